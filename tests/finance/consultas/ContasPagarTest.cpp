#include "Consultas.h"
#include "core/janelas/Controles.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace
{
class ContasPagar : public testsupport::Consultas
{
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        const QString energia = QStringLiteral("11222333000181"), agua = QStringLiteral("99888777000100");
        titulo({.cnpj = energia, .nota = "000000001", .vencto = "261205", .valor = "100"});
        titulo({.cnpj = energia,
                .nota = "000000001",
                .parcela = "002",
                .vencto = "261220",
                .valor = "200",
                .doc = "AU001",
                .origem = "A"});
        titulo({.cnpj = agua,
                .nota = "000000002",
                .loja = 2,
                .vencto = "261210",
                .valor = "100",
                .vlpago = "103.50",
                .datpag = "261211",
                .doc = "AU002",
                .desp = "02.01.02",
                .condicao = 9,
                .origem = "A"});
        titulo({.cnpj = agua,
                .nota = "000000003",
                .vencto = "261215",
                .valor = "50",
                .vlpago = "45",
                .datpag = "261215",
                .desp = "02.01.02",
                .condicao = 2});
        titulo({.cnpj = "55555555000191",
                .nota = "000000004",
                .loja = 2,
                .vencto = "261201",
                .valor = "10",
                .condicao = 0});
        titulo({.cnpj = energia, .nota = "000000009", .vencto = "270105", .valor = "999"});
        titulo({.tipo = "R", .cnpj = energia, .nota = "000000008", .vencto = "261206", .valor = "77", .origem = "T"});
        w = new TfrmConsultaContasPagar(raiz(), meios());
        testsupport::mostra(*w);
        escolheLoja("00");
        w->edtDataIni->setText("011226");
        w->edtDataFim->setText("311226");
    }
    void TearDown() override
    {
        delete w;
        Consultas::TearDown();
    }
    void escolheLoja(const QString &loja)
    {
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        w->cmbLojasChange();
    }
    // The listed rows as "note/installment".
    QStringList listados() const
    {
        QStringList r;
        for (int i = 1; i < w->StringGrid->RowCount(); ++i)
            if (!w->StringGrid->Cells(0, i).isEmpty())
                r << w->StringGrid->Cells(3, i).trimmed() + u'/' + w->StringGrid->Cells(5, i).trimmed();
        return r;
    }
    TfrmConsultaContasPagar *w = nullptr;
};

TEST_F(ContasPagar, FiltersListTheirInstallmentsWithTotals)
{
    struct Caso
    {
        int tipo;
        int condicao; // -1: every condition
        QString cnpj, despesa, loja;
        QStringList linhas;
        QString valor, pago;
    };
    const QStringList todas = {"000000004/001", "000000001/001", "000000002/001", "000000003/001", "000000001/002"};
    const Caso casos[] = {
        {0, -1, "", "", "00", todas, "460,00", "148,50"},
        {1, -1, "", "", "00", {"000000004/001", "000000001/001", "000000001/002"}, "310,00", "0,00"},
        {2, -1, "", "", "00", {"000000002/001", "000000003/001"}, "150,00", "148,50"},
        {3, -1, "", "", "00", {"000000001/002"}, "200,00", "0,00"},
        {4, -1, "", "", "00", {"000000004/001", "000000001/001", "000000003/001"}, "160,00", "45,00"},
        {0, 9, "", "", "00", {"000000002/001"}, "100,00", "103,50"},
        {0, -1, "99888777000100", "", "00", {"000000002/001", "000000003/001"}, "150,00", "148,50"},
        {0, -1, "1234567890", "", "00", todas, "460,00", "148,50"},
        {0, -1, "", "020101", "00", {"000000004/001", "000000001/001", "000000001/002"}, "310,00", "0,00"},
        {0, -1, "", "", "02", {"000000004/001", "000000002/001"}, "110,00", "103,50"},
        {0, 5, "", "", "00", {}, "0,00", "0,00"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.tipo * 100 + c.condicao);
        escolheLoja(c.loja);
        w->Rd_Tipo->setItemIndex(c.tipo);
        w->cbCondicao->setCurrentIndex(c.condicao < 0 ? w->cbCondicao->count() - 1 : c.condicao);
        w->edt_CnpjFab->setText(c.cnpj);
        w->edtDespesa->setText(c.despesa);
        EXPECT_TRUE(w->Btc1Click());
        EXPECT_EQ(listados(), c.linhas);
        EXPECT_EQ(w->edtValor->text(), c.valor);
        EXPECT_EQ(w->edtPago->text(), c.pago);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ContasPagar, RowsShowStoreSupplierDatesAndCategory)
{
    w->Rd_Tipo->setItemIndex(0);
    ASSERT_TRUE(w->Btc1Click());
    EXPECT_EQ(w->StringGrid->Rows(1),
              QStringList({"02-FILIAL", " 55555555000191", " Não Encontrado no Cadastro", " 000000004", " 001", " 001",
                           " 01/12/2026", " 10,00", " ", " 0,00", " ENERGIA ELETRICA", "  ", "  ", "  ", "  ", ""}));
    EXPECT_EQ(w->StringGrid->Rows(3),
              QStringList({"02-FILIAL", " 99888777000100", " AGUA LTDA", " 000000002", " 001", " 001", " 10/12/2026",
                           " 100,00", " 11/12/2026", " 103,50", " AGUA E ESGOTO", "  ", "  ", "  ", " AU002", ""}));
    // a press on the due-date header, then a double click: chronological, not by text
    w->StringGridMouseDown(6);
    EXPECT_TRUE(w->p_eData);
    w->StringGridDblClick();
    EXPECT_EQ(w->StringGrid->Cells(6, 1).trimmed(), "01/12/2026");
    EXPECT_EQ(w->StringGrid->Cells(6, 5).trimmed(), "20/12/2026");
    w->StringGridMouseDown(2);
    w->StringGridDblClick();
    EXPECT_EQ(w->StringGrid->Cells(2, 1), " AGUA LTDA");
}

TEST_F(ContasPagar, RefusalsOfTheSearch)
{
    w->edtDataFim->clear();
    EXPECT_FALSE(w->Btc1Click());
    w->edtDataIni->setText("311226");
    w->edtDataFim->setText("011226");
    EXPECT_FALSE(w->Btc1Click());
    w->edtDataFim->setText("311226");
    w->cmbLojas->setCurrentIndex(-1);
    w->pLoja.clear();
    EXPECT_FALSE(w->Btc1Click());
    EXPECT_EQ(dialogs.messages(), QStringList({"As duas Datas Deverão ser Informadas",
                                               "Data Final deve ser Maior ou Igual a Inicial", "Selecie a Loja"}));
    dialogs.clear();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Selecione uma loja."}));
}

TEST_F(ContasPagar, PrintPicksTheTemplateByStateAndOrder)
{
    struct Caso
    {
        int tipo, ordem;
        QString modelo;
    };
    for (const Caso &c : {Caso{1, 0, "ConsultaContasPagar-6.fr3"}, Caso{1, 1, "ConsultaContasPagar-4F.fr3"},
                          Caso{0, 1, "ConsultaContasPagar-4F.fr3"}, Caso{2, 0, "ConsultaContasPagar-6PA.fr3"},
                          Caso{2, 1, "ConsultaContasPagar-6P2A.fr3"}})
    {
        w->Rd_Tipo->setItemIndex(c.tipo);
        w->RdTipRel->setItemIndex(c.ordem);
        EXPECT_EQ(w->modelo(), c.modelo);
    }
}

TEST_F(ContasPagar, PaidPrintCarriesSurchargesAndDiscounts)
{
    w->Rd_Tipo->setItemIndex(2);
    QString texto;
    textoDaPrevia(texto);
    w->btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // 100,00 paid with 103,50: 3,50 of surcharge; 50,00 paid with 45,00: 5,00 of discount
    EXPECT_EQ(w->acrescimosDescontos(), std::make_pair(Money::fromRaw(35000), Money::fromRaw(50000)));
    EXPECT_TRUE(texto.contains("Contas Pagas por Vencimento")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Loja: MATRIZ")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Vencimentos de 01/12/2026 a 31/12/2026")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("10/12/2026 2 AGUA LTDA 000000002 001 001 AGUA E ESGOTO 100,00 11/12/2026 103,50"))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Acréscimos: 3,50")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Descontos: 5,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Total geral: 2 título(s) 150,00 148,50")) << qPrintable(texto);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join('\n'));
}

TEST_F(ContasPagar, PrintBySupplierGroupsAndAMissingTemplateStops)
{
    w->Rd_Tipo->setItemIndex(1);
    w->RdTipRel->setItemIndex(1);
    QString texto;
    textoDaPrevia(texto);
    w->btnImprimeClick();
    EXPECT_TRUE(texto.contains("11222333000181 - ENERGIA PAULISTA SA")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Subtotal 300,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Total geral: 3 título(s) 310,00")) << qPrintable(texto);

    QFile::remove(pasta.path() + "/Relatorios/ConsultaContasPagar-4F.fr3");
    dialogs.clear();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Não Localizei o Relatório " + pasta.path() + "/Relatorios/ConsultaContasPagar-4F.fr3",
                           "Avise ao Suporte, por Favor"}));
}
} // namespace
