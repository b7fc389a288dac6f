#include "purchasing/digitacao/frm_DigitaPedido.h"

#include "catalog/visao/frm_ListasProduto.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
// Five stores; product 123 (12 a box) in every one of them, sold in stores 1 and 3 over the last days.
class DigitaPedido : public testsupport::Logado
{
protected:
    // the sales statistics run up to yesterday and reach back over the year's end
    const relogio::Fixo fixo{QDate(2027, 1, 2)};

    void SetUp() override
    {
        Logado::SetUp();
        exec(QStringLiteral(R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '', 'LOJA DOIS'), (3, '', 'LOJA TRES'), (4, '', 'LOJA QUATRO'),
    (5, '', 'LOJA CINCO');
INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc) VALUES (1, 'TRIBUTADO', 18, '00', 0);
INSERT INTO produtos (id_produto, descricao, unidade, qtdcaixa, perfil_fiscal, cst_piscofins, ativo) VALUES
    (123, 'ARROZ 5KG', 'UN', 12, 1, 0, 0), (124, 'INATIVO', 'UN', 0, 1, 0, 1);
INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, ult_compra, ult_venda, venda, custunit)
SELECT '0000000123' || lpad(l::text, 2, '0'), 123, l, 2, '250301', '250310', 9.9, 5.5 FROM generate_series(1, 5) l;
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend) VALUES
    (1, '261230', '001', 123, 10), (3, '261230', '001', 123, 6), (3, '261231', '001', 123, 4),
    (3, '270102', '001', 123, 500);
)SQL"));
        entra(usuarioLogado());
        dialogs.clear();
    }

    static void tecla(TfrmDigitaPedido &w, QChar c)
    {
        w.StringGridKeyPress(nullptr, c);
    }
    static void digita(TfrmDigitaPedido &w, const QString &texto)
    {
        for (QChar c : texto)
            tecla(w, c);
    }
    static QString linha(const TfrmDigitaPedido &w, int r, std::initializer_list<int> cols)
    {
        QStringList l;
        for (int c : cols)
            l << w.StringGrid->Cells(c, r);
        return l.join(u'|');
    }
    // Two stores of one product handed by the opener in mode "Grupo".
    static EntradaPedido grupo(Money totalPedido = {})
    {
        EntradaPedido e{.par = QStringLiteral("Grupo"), .totalPedido = totalPedido};
        for (int r : {1, 2})
        {
            QStringList l(17);
            l[0] = QString::number(r);
            l[1] = QStringLiteral("123");
            l[2] = QStringLiteral("ARROZ 5KG UN c/ 12");
            l[5] = QStringLiteral("12");
            l[9] = QStringLiteral("2,50");
            l[14] = QStringLiteral("0,50");
            l[15] = QStringLiteral("3");
            l[16] = QStringLiteral("12");
            e.linhas << l;
        }
        return e;
    }
};

TEST_F(DigitaPedido, GridKeysTypeBoxesAndRecomputeTheRow)
{
    TfrmDigitaPedido w(grupo(Money(100)), raiz(), meios());
    w.StringGridSelectCell(10, 1);
    struct Passo
    {
        const char *teclas;
        const char *celula;
    };
    const Passo passos[] = {
        {"7", "7"},       // typing over a value replaces it
        {"x-", "7"},      // other keys are dropped
        {"2", "72"},
        {",", "72,"},
        {",", "72,"},     // a second comma is refused
        {"1234", "72,123"}, // three decimals at most
    };
    for (const Passo &p : passos)
    {
        digita(w, QString::fromLatin1(p.teclas));
        EXPECT_EQ(w.StringGrid->Cells(10, 1), QString::fromLatin1(p.celula)) << p.teclas;
    }
    w.StringGrid->setCells(10, 1, QStringLiteral("9"));
    w.PublicEntrada = false;
    digita(w, QStringLiteral("2.5"));
    tecla(w, QChar(13));
    // 2,5 boxes of 12: 30 units at 2,50; (30 + 3) / 0,5 days; the cursor on the next row
    EXPECT_EQ(linha(w, 1, {10, 11, 12, 13}), QStringLiteral("2,5|30,000|75,00|66,00"));
    EXPECT_EQ(w.PublicLinha, 2);
    EXPECT_EQ(w.edt_Total->text(), QStringLiteral("175,00"));
    EXPECT_FALSE(w.IgnoraRetorno);

    // "+" gives the product's cost to every store
    dialogs.answerModal([](QDialog *d) {
        auto *custo = static_cast<TfrmInfCusto *>(d);
        EXPECT_EQ(custo->lbl_Id->text() + u' ' + custo->edt_CustUnit->text(), QStringLiteral("Id 123 2,50"));
        custo->edt_CustUnit->setText(QStringLiteral("3,10"));
        custo->Btc_GravaClick();
        return 1;
    });
    digita(w, QStringLiteral("1"));
    tecla(w, QChar(13));
    tecla(w, u'+');
    EXPECT_EQ(linha(w, 1, {9, 12}) + u' ' + linha(w, 2, {9, 12}), QStringLiteral("3,10|93,00 3,10|37,20"));
    EXPECT_EQ(w.edt_Total->text(), QStringLiteral("230,20"));
}

TEST_F(DigitaPedido, DistributionVariantKeepsBoxesToDistributeApart)
{
    TfrmDigitaPedido2 w(EntradaPedido{.par = QStringLiteral("Grupo"),
                                      .linhas = {{QStringLiteral("1"),
                                                  QStringLiteral("123"),
                                                  QStringLiteral("ARROZ 5KG UN c/ 12"),
                                                  {},
                                                  {},
                                                  QStringLiteral("12"),
                                                  {},
                                                  {},
                                                  {},
                                                  QStringLiteral("2,00"),
                                                  {},
                                                  {},
                                                  {},
                                                  {},
                                                  {},
                                                  QStringLiteral("1,00"),
                                                  QStringLiteral("6"),
                                                  QStringLiteral("12"),
                                                  {}}}},
                        raiz(), meios());
    EXPECT_EQ(w.StringGrid->ColCount(), 19);
    EXPECT_EQ(w.StringGrid->Cells(11, 0) + u'|' + w.StringGrid->Cells(17, 0),
              QStringLiteral("Distr.Cx|Qtde.p/Embalagem"));
    w.StringGridSelectCell(10, 1);
    w.StringGrid->setCurrentIndex(w.StringGrid->model()->index(0, 10));
    digita(w, QStringLiteral("2"));
    w.StringGridSelectCell(11, 1);
    w.StringGrid->setCurrentIndex(w.StringGrid->model()->index(0, 11));
    digita(w, QStringLiteral("1,5"));
    tecla(w, QChar(13));
    // units, total and days from the "Fator" column; the distribution boxes enter none of them
    EXPECT_EQ(linha(w, 1, {10, 11, 12, 13, 14}), QStringLiteral("2|1,5|24,000|48,00|30,00"));
    EXPECT_EQ(w.edt_Total->text(), QStringLiteral("48,00"));
}

TEST_F(DigitaPedido, NothingTypedClosesWithoutItems)
{
    TfrmDigitaPedido w(grupo(), raiz(), meios());
    w.btnGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nenhum Produto foi Selecionado")});
    EXPECT_TRUE(w.IgnoraRetorno);

    TfrmDigitaPedido a(grupo(), raiz(), meios());
    a.StringGridSelectCell(10, 1);
    digita(a, QStringLiteral("1"));
    tecla(a, QChar(13));
    dialogs.answerYes();
    a.btnAbandonaClick();
    EXPECT_TRUE(a.IgnoraRetorno);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(DigitaPedido, SingleProductForOneStoreKeepsItsRow)
{
    TfrmDigitaPedido w(EntradaPedido{.par = QStringLiteral("Avulso"),
                                     .loja = QStringLiteral("03"),
                                     .dias = 30,
                                     .diasGiro = 20,
                                     .prazoEntrega = 8},
                       raiz(), meios());
    w.btnConfirmaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Informe o Id do Produto")});

    w.edt_IdProd->setText(QStringLiteral("124"));
    w.btnConfirmaClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Sem Sucesso na Consulta, Tente Novamente, por gentileza"));
    EXPECT_TRUE(w.edt_IdProd->isEnabled());

    w.edt_IdProd->setText(QStringLiteral("123"));
    w.btnConfirmaClick();
    // 10 sold in 30 days (today's sale is outside): A 0,33, stock 2, need 7,24 -> 8 units, one box
    EXPECT_EQ(w.StringGrid->Cells(1, 2), QString());
    EXPECT_EQ(linha(w, 1, {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16}),
              QStringLiteral("3|123|ARROZ 5KG UN c/ 12|01/03/2025|12|0,16|9,90|5,50|1,00|8,00|6,06|0,33|2|12"));
    EXPECT_EQ(w.edt_Desc->text() + u' ' + w.edt_Cst->text() + u' ' + w.edt_CstPis->text(),
              QStringLiteral("ARROZ 5KG 00 01"));
    EXPECT_FALSE(w.edt_IdProd->isEnabled());

    QChar c = u'0';
    w.edt_CustUnitKeyPress(nullptr, c = QChar(13));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Informe o Custo Unitário da Merdadoria p/Prosseguir"));
    w.edt_CustUnit->setText(QStringLiteral("2,5"));
    for (int vez = 0; vez < 2; ++vez)
    {
        c = QChar(13);
        w.edt_CustUnitKeyPress(nullptr, c);
    }
    EXPECT_EQ(linha(w, 1, {0, 9, 12}), QStringLiteral("3-LOJA TRES |2,5|30,00"));
    EXPECT_EQ(w.edt_Total->text(), QStringLiteral("30,00"));
}
} // namespace
