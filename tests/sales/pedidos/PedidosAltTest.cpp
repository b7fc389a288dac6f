#include "Pedidos.h"
#include "platform/ui/StringGrid.h"
#include "sales/pedidos/frm_PedidosVendaAlt.h"
#include "sales/pedidos/frm_PedidosVendaGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace
{
class PedidosAlt : public Pedidos
{
protected:
    void TearDown() override
    {
        delete janela.data();
        Pedidos::TearDown();
    }
    // The alteration window of the order, as the grid hands it over.
    TfrmPedidosVendaAlt *abre(const QString &pedido)
    {
        const QStringList v = scalar("SELECT veiculo || ';' || cpf_conferente || ';' || cpf_vendedor || ';' || "
                                     "id_rota || ';' || cpf_ajudante || ';' || tot_vendas FROM pedidos_vendas "
                                     "WHERE id_pedido = " + pedido).split(';');
        janela = new TfrmPedidosVendaAlt({.pedido = pedido,
                                          .veiculo = v[0],
                                          .conferente = v[1],
                                          .vendedor = v[2],
                                          .idRota = v[3],
                                          .ajudante = v[4],
                                          .valorTotal = Money::fromString(v[5]).value()},
                                         raiz(), meios());
        janela->show();
        return janela;
    }
    QPointer<TfrmPedidosVendaAlt> janela;
};

TEST_F(PedidosAlt, AnItemAddedAndRemovedLeavesStockAndRowsAsBefore)
{
    const QString p = cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9");
    const QString estoqueAntes = estoque();
    const QString itensAntes = itens();
    abre(p);
    EXPECT_EQ(janela->StringGrid->Rows(1).mid(0, 7), (QStringList{"123", "ARROZ 5KG", "4,50", "2", "9,00", "1", "5"}));
    janela->edt_IdProd->setText("456");
    janela->edt_IdProdEnter();
    janela->edtQtde->setText("3");
    janela->Btc5Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join('|'));
    EXPECT_EQ(janela->StringGrid->Cells(0, 2), "456");
    EXPECT_EQ(estoque(), "123:98.000,123:1.000,456:17.000,789:7.000");
    dialogs.answerYes();
    janela->StringGridDblClick(2);
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(estoque(), estoqueAntes);
    EXPECT_EQ(itens(), itensAntes);
    EXPECT_TRUE(janela->StringGrid->Cells(0, 2).isEmpty());
}

TEST_F(PedidosAlt, AStockUpdateTouchingNoRowKeepsNothing)
{
    const QString p = cria("123|4.50|2");
    abre(p);
    // typed as the product look-up leaves them: a product without a row on store 1
    janela->edt_IdProd->setText("789");
    janela->edt_DescProd->setText("FEIJAO");
    janela->edtVlUnit->setText("3,00");
    janela->edtQtde->setText("1");
    dialogs.clear();
    janela->Btc5Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não foi possível Incluir o Item"});
    EXPECT_EQ(itens(), "1/123/4.50/2.000/0.0");
    EXPECT_TRUE(janela->StringGrid->Cells(0, 2).isEmpty());
}

TEST_F(PedidosAlt, TheCloseCheckNamesTheChangeAndTheOrdersOwnHelperIsKept)
{
    const QString p = cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9, cpf_ajudante = '44444444525', nome_ajudante = 'AJUDANTE DOIS'");
    abre(p);
    EXPECT_EQ(PedidoVendaBase::chave(janela->CbAjudante), "44444444525");
    EXPECT_EQ(PedidoVendaBase::chave(janela->CbVendedor), "11111111200");
    EXPECT_FALSE(janela->CbRotas->isEnabled());
    escolhe(janela->CbConferentes, " | 66666666747");
    dialogs.clear();
    dialogs.answerNo();
    janela->close();
    EXPECT_EQ(dialogs.messages(), QStringList{"Você Alterou  Conferente p/ 66666666747"});
    EXPECT_TRUE(janela->isVisible());
    dialogs.clear();
    dialogs.answerYes(); // Deseja Gravar
    dialogs.answerNo();  // no manifest
    janela->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT cpf_ajudante || '/' || cpf_conferente || '/' || nome_conf FROM pedidos_vendas"),
              "44444444525/66666666747/CONFERENTE DOIS");
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(PedidosAlt, ClosingWithAChangedTotalSavesItWithoutAQuestion)
{
    const QString p = cria("123|4.50|2");
    abre(p);
    dialogs.clear();
    janela->close();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(scalar("SELECT tot_vendas::numeric(18,2) FROM pedidos_vendas"), "9.00");
}

TEST_F(PedidosAlt, ABlockMadeElsewhereRefusesItemChangesAndTheSave)
{
    const QString p = cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9");
    abre(p);
    exec("UPDATE pedidos_vendas SET data_imp = '261215'");
    const QString antes = estoque();
    const QString bloqueado = "Documento já Bloqueado. Impressão Definitiva já foi Selecionada";
    janela->edt_IdProd->setText("456");
    janela->edt_IdProdEnter();
    janela->edtQtde->setText("1");
    dialogs.clear();
    janela->Btc5Click();
    dialogs.answerYes();
    janela->StringGridDblClick(1);
    escolhe(janela->CbConferentes, " | 66666666747");
    dialogs.answerYes();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{bloqueado, bloqueado, bloqueado}));
    EXPECT_EQ(estoque(), antes);
    EXPECT_EQ(itens(), "1/123/4.50/2.000/0.0");
    EXPECT_EQ(scalar("SELECT cpf_conferente FROM pedidos_vendas"), "55555555636");
}
} // namespace
