#include "catalog/kits/frm_KitComposto.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "support/FalhasBanco.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// 10 composite (loss 10 %) of 12 and of the composite 20 (gain 10 %), which holds 11 and 12; 11 and 12 simple
// items with weight and cost in store 1; 40 and 41 hold each other; 51 holds the composite 50; 60 a kit.
const char *FixtureKitCompostoTest = R"SQL(
INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (1, 'KG', 'QUILO'), (2, 'UN', 'UNIDADE');
INSERT INTO produtos (id_produto, descricao, tipo_produto, nivel, venda_padrao, peso_liq, tipo_perda, perda_ganho,
                      id_unidade, qtd_unidade) VALUES
    (10, 'MASSA PRONTA', 4, '2', 9, 0, 0, 10, '0000001', 1),
    (11, 'FARINHA', 0, '1', 3, 1, 2, 0, '0000001', 1),
    (12, 'OVOS', 0, '1', 5, 0.5, 2, 0, '0000002', 0),
    (13, 'SAL SEM PESO', 0, '1', 1, 0, 2, 0, '0000001', 1),
    (20, 'RECHEIO', 4, '2', 7, 0, 1, 10, '0000001', 1),
    (30, 'TORTA', 4, '2', 20, 0, 0, 5, '0000001', 1),
    (31, 'BOLO', 4, '2', 20, 0, 0, 5, '0000001', 1),
    (40, 'CICLO A', 4, '2', 1, 0, 2, 0, '0000001', 1),
    (41, 'CICLO B', 4, '2', 1, 0, 2, 0, '0000001', 1),
    (50, 'BASE', 4, '2', 1, 0, 2, 0, '0000001', 1),
    (51, 'CONTEM BASE', 4, '2', 1, 0, 2, 0, '0000001', 1),
    (60, 'KIT PRESENTE', 3, '2', 30, 1, 2, 0, '0000002', 1);
INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES
    ('000000001001', 10, 1, 7), ('000000001101', 11, 1, 2), ('000000001201', 12, 1, 4),
    ('000000001102', 11, 2, 99);
INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda) VALUES
    (10, 12, 1, '1', 0, 0.5), (10, 20, 0.5, '2', 4, 0.5), (20, 11, 2, '1', 0, 2), (20, 12, 1, '1', 0, 0.5),
    (30, 10, 1, '2', 4, 1), (40, 41, 1, '2', 4, 1), (41, 40, 1, '2', 4, 1), (51, 50, 1, '2', 4, 1),
    (50, 11, 1, '1', 0, 1);
)SQL";

class KitComposto : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(QString::fromUtf8(FixtureKitCompostoTest));
    }
    void removeItem(TfrmKitComposto &w);

    static void enter(TfrmKitComposto &w, QLineEdit *box, const QString &text)
    {
        box->setText(text);
        if (box == w.edt_Id)
            w.idDigitado();
        else
            w.quantidadeDigitada();
    }
    static QStringList linha(const StringGrid &g, int row, int cols)
    {
        QStringList l;
        for (int c = 0; c < cols; ++c)
            l << g.Cells(c, row);
        return l;
    }
};

TEST_F(KitComposto, KitTakesWholeQuantitiesAndNoKitItem)
{
    TfrmKitComposto w(raiz(), meios());
    w.Public_Nivel = QStringLiteral("3 Kit");
    w.edt_TipoComposicao->setText(QStringLiteral("3.KIT de Produtos"));
    w.show();
    EXPECT_FALSE(w.edtFinal->isVisible());
    EXPECT_FALSE(w.lblPErcentual->isVisible());
    w.btnNovoClick();

    enter(w, w.edt_Id, QStringLiteral("60"));
    EXPECT_EQ(dialogs.lastMessage(), "Não é possível utilizar KIT na Composição");
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão de Item no Kit/Composto");
    EXPECT_EQ(w.edt_Id->text(), "");

    enter(w, w.edt_Id, QStringLiteral("99"));
    EXPECT_EQ(dialogs.lastMessage(), "ERR Produto Não Encontrado");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de Produtos");

    enter(w, w.edt_Id, QStringLiteral("12"));
    EXPECT_EQ(w.edt_descricao->text(), "OVOS");
    EXPECT_EQ(w.edt_CustoCad->text(), "4,000");
    EXPECT_EQ(w.edtPesoCad->text(), "0,5000");
    EXPECT_EQ(w.edtQtdCad->text(), "1");  // no registered quantity reads as 1
    dialogs.clear();
    enter(w, w.edt_Quantidade, QStringLiteral("2,5"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Para KIT somente Valores Inteiros são Permitidos"});
    EXPECT_EQ(dialogs.lastTitle(), "Digitação Quantidade KIT");
    EXPECT_EQ(w.edt_Quantidade->text(), "");

    dialogs.answerYes();
    enter(w, w.edt_Quantidade, QStringLiteral("2"));
    EXPECT_EQ(linha(*w.StringGrid, 1, 8),
              (QStringList{"12", "OVOS", "2,00000", "1", "0", "1,0000", "UNIDADE", "1"}));
    EXPECT_EQ(w.pBotao, "NUL");
    EXPECT_EQ(w.edtPesoTot->text(), "1");

    // the same item again is refused on Enter
    w.btnNovoClick();
    enter(w, w.edt_Id, QStringLiteral("12"));
    EXPECT_EQ(dialogs.lastMessage(), "Código já Existente");
    EXPECT_EQ(dialogs.lastTitle(), "Verificação Id");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(scalar("SELECT count(*) FROM composto WHERE id_proditem = 12"), "2");  // the grid editor writes nothing
}

TEST_F(KitComposto, QuantityKeyFilter)
{
    TfrmKitComposto w(raiz(), meios());
    struct Caso
    {
        const char *texto;
        QChar tecla;
        QChar fica;
    } casos[] = {{"1", u'.', u','}, {"1,5", u',', QChar()}, {"1,12345", u'6', QChar()}, {"1,1234", u'5', u'5'},
                 {"12", u'a', QChar()}, {"12", QChar(8), QChar(8)}};
    for (const Caso &c : casos)
    {
        w.edt_Quantidade->setText(QString::fromUtf8(c.texto));
        QChar k = c.tecla;
        w.edt_QuantidadeKeyPress(w.edt_Quantidade, k);
        EXPECT_EQ(k, c.fica) << c.texto;
    }
}

TEST_F(KitComposto, ValidationShowsTheLastFailingCheck)
{
    TfrmKitComposto w(raiz(), meios());
    w.show();
    w.btnNovoClick();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o Peso Líquido em KG do "});
    EXPECT_EQ(dialogs.lastTitle(), "Validações Usuário");
    EXPECT_EQ(w.edt_Quantidade->text(), "1");

    dialogs.clear();
    enter(w, w.edt_Id, QStringLiteral("13"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o Peso Líquido em KG do SAL SEM PESO"});
    EXPECT_EQ(dialogs.lastTitle(), "Peso Líquido em KG no Cadatro do Item");
}

TEST_F(KitComposto, LossAndGainTotals)
{
    TfrmKitComposto w(raiz(), meios());
    w.StringGrid->setCells(0, 1, QStringLiteral("11"));
    w.StringGrid->setCells(1, 1, QStringLiteral("FARINHA"));
    w.StringGrid->setCells(5, 1, QStringLiteral("1,5000"));
    w.StringGrid->setCells(1, 2, QStringLiteral("X"));  // a description under 2 characters does not count
    w.StringGrid->setCells(5, 2, QStringLiteral("9,0000"));
    w.edtGanhoPerda->setText(QStringLiteral("10"));
    const struct
    {
        const char *tipo, *final;
    } casos[] = {{"0", "1,35"}, {"1", "1,65"}, {"2", "1,5"}, {"", "0"}};
    for (const auto &c : casos)
    {
        w.edtTipoGanhoPerda->setText(QString::fromUtf8(c.tipo));
        w.SomaPeso();
        EXPECT_EQ(w.edtPesoTot->text(), "1,5");
        EXPECT_EQ(w.edtFinal->text(), c.final) << c.tipo;
    }
}

TEST_F(KitComposto, TwoLevelCompositeCostAndWeight)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    w.lbl_idProd->setText(QStringLiteral("31"));
    w.show();
    w.btnNovoClick();
    enter(w, w.edt_Id, QStringLiteral("10"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w.edt_CustoCad->text(), "8,000");
    EXPECT_EQ(w.edtPesoCad->text(), "1,8250");  // each level's loss or gain on its own simple items
    EXPECT_EQ(w.edt_PesoCad1->text(), "1,7500");
    EXPECT_EQ(w.lblPesoCad->text(), "Peso Corrigido");

    dialogs.answerYes();
    enter(w, w.edt_Quantidade, QStringLiteral("2"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Kit / Compostos");
    EXPECT_EQ(scalar("SELECT qtde || ';' || nivel || ';' || tipo || ';' || venda FROM composto "
                     "WHERE id_prodbase = 31"),
              "2.0000;2;4;3.6500");
    EXPECT_EQ(scalar("SELECT custunit FROM prodext WHERE id_prodext = '000000001001'"), "8.0000");
    EXPECT_EQ(linha(*w.StringGrid, 1, 6), (QStringList{"10", "MASSA PRONTA", "2,00000", "2", "4", "3,6500"}));
}

TEST_F(KitComposto, FailedInsertChangesNoCost)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    w.lbl_idProd->setText(QStringLiteral("30")); // already holds 10, though the grid does not show it
    w.show();
    w.btnNovoClick();
    enter(w, w.edt_Id, QStringLiteral("10"));
    dialogs.answerYes();
    enter(w, w.edt_Quantidade, QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    EXPECT_EQ(dialogs.lastTitle(), "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT custunit FROM prodext WHERE id_prodext = '000000001001'"), "7.0000");
    EXPECT_EQ(scalar("SELECT count(*) FROM composto WHERE id_prodbase = 30"), "1");
    EXPECT_EQ(w.StringGrid->Cells(0, 1), "");
    EXPECT_EQ(w.pBotao, "NUL");
}

TEST_F(KitComposto, ProductContainingTheBaseIsRefused)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    w.lbl_idProd->setText(QStringLiteral("50"));
    w.show();
    for (const char *id : {"50", "51"})
    {
        dialogs.clear();
        w.btnNovoClick();
        enter(w, w.edt_Id, QString::fromUtf8(id));
        EXPECT_EQ(dialogs.messages(), QStringList{"Código Inválido"}) << id;
        EXPECT_EQ(dialogs.lastTitle(), "Verificação Id");
        EXPECT_EQ(w.edt_Id->text(), id);
    }
}

TEST_F(KitComposto, CyclicCompositionIsWalkedToAnEnd)
{
    SomaComposto soma;
    EXPECT_TRUE(dm.SomaPesoComposto(QStringLiteral("40"), QStringLiteral("01"), Money(1), soma));
    EXPECT_EQ(soma.custo, Money());
    EXPECT_EQ(soma.peso, Money());
}

TEST_F(KitComposto, LookUpLoadsTheItemAtOnce)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    w.lbl_idProd->setText(QStringLiteral("31"));
    w.show();
    w.btnNovoClick();
    enter(w, w.edt_Id, QStringLiteral("11"));  // a loaded item whose cost must not reach the next one
    dialogs.answerModal([](QDialog *d) {
        static_cast<TfrmConsProd *>(d)->edt_RetornaId->setText(QStringLiteral("12"));
        return 1;
    });
    w.btnConsultaClick();
    EXPECT_EQ(w.edt_descricao->text(), "OVOS");
    EXPECT_EQ(w.edt_CustoCad->text(), "4,000");
    dialogs.answerYes();
    enter(w, w.edt_Quantidade, QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT custunit FROM prodext WHERE id_prodext = '000000001201'"), "4.0000");
    EXPECT_EQ(scalar("SELECT custunit FROM prodext WHERE id_prodext = '000000001101'"), "2.0000");
}

// The table's editor of product 30 with its item 10 chosen, asked to remove it.
void KitComposto::removeItem(TfrmKitComposto &w)
{
    w.lbl_idProd->setText(QStringLiteral("30"));
    w.lbl_DescProd->setText(QStringLiteral("TORTA"));
    w.StringGrid->setRows(1, {"10", "MASSA PRONTA", "1,00000", "2", "4", "1,0000", "", "", "", ""});
    w.show();
    w.StringGrid->setRow(1);
    w.StringGridClick();
    dialogs.answerYes();
    w.btnDeletarClick();
}

TEST_F(KitComposto, DeletionRemovesTheRowAndLogsIt)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    removeItem(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído com Sucesso"});
    EXPECT_EQ(scalar("SELECT count(*) FROM composto WHERE id_prodbase = 30"), "0");
    EXPECT_EQ(scalar("SELECT tabela || ';' || codigo || ';' || operacao || ';' || de_para FROM log_alteracoes"),
              "Composto;30;E; Cód.Produto: 30  Descrição: TORTA   Cód.Item: 10  Desc.Item: MASSA PRONTA Qt.1,00000");
    EXPECT_EQ(w.StringGrid->Cells(0, 1), "");
    EXPECT_EQ(w.pBotao, "NUL");
}
// A change-log row the database refuses takes the removal back: the item stays, in the table and in the grid.
using KitLog = testsupport::ComLogRecusado<KitComposto>;

TEST_F(KitLog, ARemovalWhoseLogIsRefusedKeepsTheItem)
{
    recusaLog();
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    confere({{"exclusão", [&] { removeItem(w); }, testsupport::NaoExcluido}}, "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT count(*) FROM composto WHERE id_prodbase = 30"), "1");
    EXPECT_EQ(w.StringGrid->Cells(0, 1), "10");
    EXPECT_EQ(w.pBotao, "NUL");
}

// An item another workstation removed meanwhile is said to be gone, not a lost connection; nothing is logged.
TEST_F(KitComposto, AnItemRemovedMeanwhileIsSaidToBeGone)
{
    TfrmKitComposto w(raiz(), meios(), {}, kits::Editor::Tabela);
    exec("DELETE FROM composto WHERE id_prodbase = 30");
    removeItem(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro não encontrado no Banco de Dados."});
    EXPECT_EQ(dialogs.lastTitle(), "Kit / Compostos");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(w.pBotao, "NUL");
}

// The item look-up fails: the editor of a new composition answers in its own box with the server's text, the
// product's table says the connection notice and then that no product was found; both log the look-up and drop the
// connection.
using KitFalhas = testsupport::ComFalhas<KitComposto>;

TEST_F(KitFalhas, ItemLookUpThatFails)
{
    TfrmKitComposto nova(raiz(), meios());
    nova.show();
    nova.btnNovoClick();
    TfrmKitComposto tabela(raiz(), meios(), {}, kits::Editor::Tabela);
    tabela.lbl_idProd->setText(QStringLiteral("31"));
    tabela.show();
    tabela.btnNovoClick();
    const QString log = QStringLiteral("ChecaProduto, KitComposto / relation \"produtos\" does not exist");
    confereLinhas({
        {"composição nova",
         "produtos",
         [&] { enter(nova, nova.edt_Id, QStringLiteral("11")); },
         {QStringLiteral("Cadastro de Produtos | ERRO Acesso ao Banco relation \"produtos\" does not exist")},
         log},
        {"tabela do produto",
         "produtos",
         [&] { enter(tabela, tabela.edt_Id, QStringLiteral("11")); },
         {QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados"),
          QStringLiteral("Cadastro de Produtos | ERR Produto Não Encontrado")},
         log},
    });
    EXPECT_EQ(nova.edt_Id->text(), QString());
}
} // namespace
