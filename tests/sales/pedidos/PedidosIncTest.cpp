#include "Pedidos.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "sales/pedidos/frm_PedidosVendaInc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace
{
class PedidosInc : public Pedidos
{
protected:
    void TearDown() override
    {
        delete janela.data();
        Pedidos::TearDown();
    }
    TfrmPedidosVendaInc *abre()
    {
        janela = new TfrmPedidosVendaInc(raiz(), meios());
        janela->show();
        return janela;
    }
    // Product by its code, then the quantity and "Inclui Item".
    void poeItem(const QString &codigo, const QString &qtde)
    {
        janela->edt_IdProd->setText(codigo);
        janela->edt_IdProdEnter();
        janela->edtQtde->setText(qtde);
        janela->Btc5Click();
    }
    void cabecalho()
    {
        escolhe(janela->CbRotas, " | 1 | CENTRO");
        janela->MudaCbVendAjud();
        escolhe(janela->CbConferentes, " | 55555555636");
    }
    QPointer<TfrmPedidosVendaInc> janela;
};

TEST_F(PedidosInc, AnOrderIsPackedStoredAndLowersStoreOnesStock)
{
    abre();
    cabecalho();
    EXPECT_EQ(janela->edtArea->text(), "ZONA CENTRAL");
    // one salesman with two helpers: the salesman listed once per helper
    EXPECT_EQ(janela->CbVendedor->count(), 2);
    EXPECT_EQ(janela->CbAjudante->itemText(1), " | 44444444525 | AJUDANTE DOIS | ");
    poeItem("123", "2");
    EXPECT_EQ(janela->StringGrid->Rows(1), (QStringList{"123", "ARROZ 5KG", "4,50", "2", "9,00", "1", "5"}));
    poeItem("456", "1,5");
    EXPECT_EQ(janela->StringGrid->Cells(3, 2), "1,500");
    janela->GeraItens();
    EXPECT_EQ(janela->pTripa, "123|4.50|2|456|10.00|1.500");
    EXPECT_EQ(janela->Publilc_tot_vendas, Money(24));

    dialogs.clear();
    dialogs.answerYes(); // Deseja Gravar
    dialogs.answerNo();  // no manifest
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(janela->Publilc_IdPedidoVenda, "Ok 1");
    EXPECT_EQ(scalar("SELECT id_rota || '/' || id_veiculo || '/[' || veiculo || ']/' || cpf_vendedor || '/' || "
                     "cpf_conferente || '/' || nome_conf || '/' || cpf_ajudante || '/' || nome_ajudante || '/' || "
                     "tot_vendas::numeric(18,2) || '/' || prestacao_contas FROM pedidos_vendas"),
              "1/0/[]/11111111200/55555555636/CONFERENTE UM/33333333414/AJUDANTE UM/24.00/0");
    EXPECT_EQ(itens(), "1/123/4.50/2.000/0.0,1/456/10.00/1.500/0.0");
    EXPECT_EQ(estoque(), "123:98.000,123:1.000,456:18.500,789:7.000");
    // cleared for the next order
    EXPECT_EQ(janela->CbRotas->currentIndex(), -1);
    EXPECT_TRUE(janela->StringGrid->Cells(0, 1).isEmpty());
}

TEST_F(PedidosInc, TheCreationFunctionRefusesWhatItCannotStoreAndWritesNothing)
{
    const QString antes = estoque();
    struct Caso
    {
        const char *rota, *tripa, *erro;
    };
    const Caso casos[] = {
        {"1", "123|4.50", "Texto itens do pedido: 2 campos, que não é múltiplo de 3"},
        {"1", "123|4,50|2", "Valor inválido em valor do item 1: \"4,50\""},
        {"1", "999|1.00|1", "Produto 999 não cadastrado"},
        {"1", "123|4.50|2|789|3.00|1", "Produto 789 sem cadastro na loja 01"},
        {"9", "123|4.50|2", "Rota 9 não cadastrada"},
        {"1", "", "Pedido sem itens"},
    };
    for (const Caso &c : casos)
    {
        db::DbQuery q(&dm.FDConnection1);
        q.setSql("SELECT ins_pedvenda_001(:r,'0','261215','10:00:00','1','2','C','3','A','1','1','',:t)");
        q.ParamByName("r").setAsString(c.rota);
        q.ParamByName("t").setAsString(c.tripa);
        try
        {
            q.Open();
            ADD_FAILURE() << c.tripa;
        }
        catch (const db::DbError &e)
        {
            EXPECT_TRUE(QString(e.what()).contains(QString::fromUtf8(c.erro))) << e.what();
        }
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM pedidos_vendas"), "0");
    EXPECT_EQ(itens(), "");
    EXPECT_EQ(estoque(), antes);
}

TEST_F(PedidosInc, AFailedCreationSaysSoAndKeepsTheTypedOrder)
{
    abre();
    cabecalho();
    poeItem("123", "2");
    exec("DELETE FROM prodext WHERE id_prod = 123 AND id_loja = 1");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnSalvarClick();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], "Erro Atualização.Tabela Vend_Rotas Inc");
    EXPECT_TRUE(dialogs.messages()[1].startsWith("Em Inglês: ")) << qPrintable(dialogs.messages()[1]);
    EXPECT_TRUE(dialogs.messages()[1].contains("Produto 123 sem cadastro na loja 01"));
    EXPECT_EQ(janela->StringGrid->Cells(0, 1), "123");
    EXPECT_EQ(janela->CbRotas->currentIndex(), 0);
}

TEST_F(PedidosInc, SaveChecksInTheirOrder)
{
    abre();
    struct Caso
    {
        std::function<void()> prepara;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[] {}, "Selecione uma Rota"},
        {[this] {
             escolhe(janela->CbRotas, " | 1 | CENTRO");
             janela->MudaCbVendAjud();
         },
         "Selecione um Conferente"},
        {[this] {
             escolhe(janela->CbConferentes, " | 66666666747");
             janela->CbVendedor->setCurrentIndex(-1);
         },
         "Selecione um Vendedor"},
        {[this] {
             janela->CbVendedor->setCurrentIndex(0);
             janela->CbAjudante->setCurrentIndex(-1);
         },
         "Selecione um Ajudante"},
        {[this] { janela->CbAjudante->setCurrentIndex(0); }, "Você não Incluiu nenhum Item"},
    };
    for (const Caso &c : casos)
    {
        c.prepara();
        dialogs.clear();
        janela->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM pedidos_vendas"), "0");
}

TEST_F(PedidosInc, ProductEntryTakesStoreOnesPriceAndChecksTheQuantity)
{
    abre();
    janela->edt_IdProd->setText("");
    janela->edt_IdProdEnter();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto Não Encontrado"});
    dialogs.clear();
    janela->edt_IdProd->setText("123");
    janela->edt_IdProdEnter();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(janela->edtVlUnit->text(), "4,50");
    EXPECT_EQ(janela->edtQtest->text(), "100");
    struct Caso
    {
        const char *qtde;
        QStringList mensagens;
        const char *fica;
    };
    const Caso casos[] = {
        {"0", {"Informe a Quantidade, por Gentileza"}, ""},
        {"2,5", {"Quantidade não é de Produto Fracionário, digite Valor Inteiro"}, ""},
        {"3", {}, "3"},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        janela->edtQtde->setText(c.qtde);
        EXPECT_EQ(janela->ValidaQtde(), c.mensagens.isEmpty()) << c.qtde;
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.qtde;
        EXPECT_EQ(janela->edtQtde->text(), c.fica) << c.qtde;
    }
    // a product without a store 1 row has no price here
    dialogs.clear();
    janela->edt_IdProd->setText("789");
    janela->edt_IdProdEnter();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Leitura 2 Prd Cheque a Internet/Firewall, por Favor"});
    dialogs.clear();
    janela->edtQtde->setText("1");
    janela->Btc5Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto sem Preço de Venda"});
    EXPECT_TRUE(janela->StringGrid->Cells(0, 1).isEmpty());
}
} // namespace
