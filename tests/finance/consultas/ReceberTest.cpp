/*
 * Runs the receivables, card and customer statement enquiries against one fixed set of December
 * 2026 titles. A test opens a window, sets period, store and filters, calls the click handlers
 * directly and compares the note numbers in the grid, then whole rows, the printed text or the
 * exported file. Messages pile up in the shared dialogs object, so they are cleared between steps,
 * and answers have to be queued before the click that uses them. A second fixture opens the
 * enquiries from the menu as a limited user and fills the partner from the look-up.
 */
#include "Consultas.h"
#include "core/janelas/Controles.h"
#include "finance/consultas/frm_ConsExtratoCli.h"
#include "finance/consultas/frm_ConsTitulosCartao.h"
#include "finance/Registro.h"
#include "finance/consultas/frm_ConsTitulosReceber.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "platform/ui/StringGrid.h"
#include "support/Limitado.h"
#include "support/Mostra.h"
#include "support/ProcuraFornecedor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Receivables of December 2026: typed titles of one customer in both stores (open, received, partly received,
// received beyond its value), an issued note's title, card titles of each operator type and of a missing operator.
class Receber : public testsupport::Consultas
{
protected:
    // The titles go in out of due date order, R3 of the 15th before R1 of the 5th, so the expected
    // lists also prove the sorting. Changing an amount, store or date here changes the totals and
    // lists of several tests.
    void SetUp() override
    {
        Consultas::SetUp();
        mercado = QStringLiteral("44555667000126");
        // The key returned for this title is kept because two tests compare a whole grid row that
        // contains it.
        r3 = titulo({.tipo = "R",
                     .cnpj = mercado,
                     .nota = "R3",
                     .vencto = "261215",
                     .valor = "100",
                     .vlpago = "40",
                     .datpag = "261215",
                     .desp = "01.01.01",
                     .origem = "T"});
        titulo({.tipo = "R",
                .cnpj = mercado,
                .nota = "R1",
                .vencto = "261205",
                .valor = "100",
                .desp = "01.01.01",
                .origem = "T",
                .obs = "PRIMEIRA"});
        titulo({.tipo = "R",
                .cnpj = mercado,
                .nota = "R2",
                .loja = 2,
                .vencto = "261210",
                .valor = "100",
                .vlpago = "100",
                .datpag = "261210",
                .desp = "01.01.01",
                .origem = "T"});
        titulo({.tipo = "R",
                .cnpj = mercado,
                .nota = "R4",
                .vencto = "261216",
                .valor = "100",
                .vlpago = "120",
                .datpag = "261216",
                .desp = "01.01.01",
                .origem = "T"});
        // The blank origin is neither "T" nor "C", so this title shows only when the origin is not
        // restricted. Its number is a CPF filled with zeros to 14 digits.
        titulo({.tipo = "R",
                .cnpj = "00012345678909",
                .nota = "R5",
                .vencto = "261212",
                .valor = "80",
                .desp = "01.01.01",
                .origem = " "});
        // A card title carries its operator's code, zero-filled to 14 digits, in place of a
        // customer's CNPJ: "999" becomes "00000000000999". The payment date follows the amount:
        // blank when nothing was paid, 20 December otherwise.
        const auto cartao =
            [&](const QString &nota, const QString &op, int loja, const QString &vencto, const QString &vlpago = "0")
        {
            titulo({.tipo = "R",
                    .cnpj = op.rightJustified(14, u'0'),
                    .nota = nota,
                    .loja = loja,
                    .vencto = vencto,
                    .valor = "100",
                    .vlpago = vlpago,
                    .datpag = vlpago == u"0" ? " " : "261220",
                    .desp = "01.01.01",
                    .origem = "C",
                    .cartao = op});
        };
        cartao("R6", visa, 1, "261206");
        cartao("R7", dinheiro, 1, "261207");
        cartao("R8", outros, 2, "261208");
        cartao("R9", alelo, 2, "261209", "30");
        cartao("R10", "999", 1, "261211");
        // Same customer and same period as the receivables, so a search that forgot the title's
        // type would list it.
        titulo({.cnpj = mercado, .nota = "P1", .vencto = "261205", .valor = "55"}); // a payable
        // Due on 10 January, outside the period the tests choose.
        titulo({.tipo = "R", .cnpj = mercado, .nota = "R0", .vencto = "270110", .valor = "9", .origem = "T"});
    }
    // Returns the note numbers from row 1 on, as row 0 is the header. The 15-column grid of the
    // customer statement holds them in column 2, the other grids in column 3. A row with both
    // columns empty is skipped, so a grid without results gives an empty list.
    static QStringList notas(const StringGrid *g)
    {
        QStringList r;
        for (int i = 1; i < g->RowCount(); ++i)
            if (!g->Cells(3, i).isEmpty() || !g->Cells(2, i).isEmpty())
                r << g->Cells(g->ColCount() == 15 ? 2 : 3, i);
        return r;
    }
    // A template because the windows are separate classes that share only the names of their two
    // date fields.
    template <class W> void periodo(W *w)
    {
        w->dtpInicio->setDate(QDate(2026, 12, 1));
        w->dtpFinal->setDate(QDate(2026, 12, 31));
    }
    QString mercado, r3;
};

TEST_F(Receber, ReceivablesByOriginCustomerOperatorAndStore)
{
    TfrmConsTitulosReceber w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->itemText(0), "00-Todas as Lojas");
    EXPECT_EQ(w.cmbCartoes->count(), 4);
    EXPECT_EQ(w.cmbCartoes->itemText(0), "|" + alelo.rightJustified(3, u'0') + " | ALELO |");
    periodo(&w);
    // No store is chosen yet, so the search must stop at the message.
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Selecione a loja na lista ao lado."}));
    dialogs.clear();
    w.cmbLojas->setCurrentIndex(0);
    w.cmbLojasChange();
    struct Caso
    {
        int origem;
        QString operador, cnpj, loja;
        QStringList notas;
    };
    // Origin 0 is typed titles, 1 is card titles and 2 leaves the origin open, which also brings
    // in R5. The lists are in due date order across stores. A CNPJ of zeros alone does not filter.
    const Caso casos[] = {
        {2, "", "", "00", {"R1", "R6", "R7", "R8", "R9", "R2", "R10", "R5", "R3", "R4"}},
        {0, "", "", "00", {"R1", "R2", "R3", "R4"}},
        {1, "", "", "00", {"R6", "R7", "R8", "R9", "R10"}},
        {1, "VISA", "", "00", {"R6"}},
        {2, "", "00012345678909", "00", {"R5"}},
        {2, "", "000", "00", {"R1", "R6", "R7", "R8", "R9", "R2", "R10", "R5", "R3", "R4"}},
        {2, "", "", "02", {"R8", "R9", "R2"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE((c.notas.join(',')).toStdString());
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, c.loja));
        w.cmbLojasChange();
        w.Rd_Origem_Receita->setItemIndex(c.origem);
        w.Rd_Origem_ReceitaClick();
        // The operator is set only where a case names one and is not undone afterwards. The later
        // cases with origin 2 therefore also prove that the VISA choice does not narrow a search
        // of other origins.
        if (!c.operador.isEmpty())
        {
            w.Rd_SelCartao->setItemIndex(1);
            w.TestaSelCartao();
            w.cmbCartoes->setCurrentIndex(w.cmbCartoes->findText(c.operador, Qt::MatchContains));
        }
        w.edtCNPJ->setText(c.cnpj);
        EXPECT_TRUE(w.btnBuscaClick());
        EXPECT_EQ(notas(w.StringGrid), c.notas);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(w.edtCNPJ->text().isEmpty()); // the zeros were emptied

    // The last case left store 02 chosen; the row numbers below count on all ten titles.
    w.cmbLojas->setCurrentIndex(0);
    w.cmbLojasChange();
    ASSERT_TRUE(w.btnBuscaClick());
    // R3 is ninth by due date, hence row 9. Its 18 columns are compared whole, so a moved or added
    // column fails here.
    EXPECT_EQ(w.StringGrid->Rows(9), QStringList({"Título Cli.", "44.555.667/0001-26", "MERCADO BOM PRECO LTDA", "R3",
                                                  "001", "001", "15/12/2026", "100", "01.01.01", "01/12/2026",
                                                  "09:00:00", "ANA", "01", r3, "", "15/12/2026", "40", ""}));
    // Row 8 is R5: the blank origin gives an empty first column, and the three leading zeros make
    // the number show as a CPF.
    EXPECT_EQ(w.StringGrid->Rows(8).mid(0, 3), QStringList({"", "123.456.789-09", "MARIA DA SILVA"}));
    // A card title shows the operator's name and leaves the CNPJ column empty.
    EXPECT_EQ(w.StringGrid->Rows(2).mid(0, 3), QStringList({"Cartão/TEF", "", "VISA CREDITO"}));
    // An unpaid title has an empty payment date but "0" as its paid amount.
    EXPECT_EQ(w.StringGrid->Rows(1).mid(15), QStringList({"", "0", "PRIMEIRA"}));

    // Moving the start first puts it past the old end for a moment; the single message expected
    // below shows that this is accepted.
    w.dtpInicio->setDate(QDate(2027, 2, 1));
    w.dtpFinal->setDate(QDate(2027, 2, 28));
    EXPECT_FALSE(w.btnBuscaClick());
    EXPECT_EQ(dialogs.messages(), QStringList({"Não Achei Movimento p/Consulta"}));
}

TEST_F(Receber, ReceivablesPrintAndNothingToPrint)
{
    TfrmConsTitulosReceber w(raiz(), meios());
    testsupport::mostra(w);
    periodo(&w);
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "01"));
    w.cmbLojasChange();
    QString texto;
    // Set up before the click: texto receives the preview's text while the print runs.
    textoDaPrevia(texto);
    w.btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(texto.contains("Títulos a Receber")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Vencimentos de 01/12/2026 a 31/12/2026")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("VISA CREDITO R6")) << qPrintable(texto);
    // The print gives the origin as its letter and the CNPJ as bare digits, unlike the grid.
    EXPECT_TRUE(
        texto.contains("15/12/2026 1 T 44555667000126 MERCADO BOM PRECO LTDA R3 001 001 100,00 15/12/2026 40,00"))
        << qPrintable(texto);
    // Store 01 holds R1, R3, R4, R6, R7 and R10 at 100 each and R5 at 80, which makes 680; the
    // paid side is 40 of R3 plus 120 of R4.
    EXPECT_TRUE(texto.contains("Total geral: 7 título(s) 680,00 160,00")) << qPrintable(texto);

    w.dtpInicio->setDate(QDate(2027, 2, 1));
    w.dtpFinal->setDate(QDate(2027, 2, 28));
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não existem registros para esta pesquisa."}));
    EXPECT_EQ(dialogs.lastTitle(), "Consulta de Títulos a Receber.");
}

TEST_F(Receber, CardEnquiryLeavesCashAndOtherTendersOut)
{
    TfrmConsTitulosCartao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_FALSE(w.btnExcel->isVisibleTo(&w));
    // The column is narrowed to nothing and not removed, so the note number stays in column 3,
    // where notas() reads it.
    EXPECT_EQ(w.StringGrid->columnWidth(1), 0);
    periodo(&w);
    // Search and print each check the store for themselves, hence the same message twice.
    w.btnBuscaClick();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Selecione a loja na lista ao lado.", "Selecione a loja na lista ao lado."}));
    dialogs.clear();
    w.cmbLojas->setCurrentIndex(0);
    w.cmbLojasChange();
    struct Caso
    {
        int pagto;
        QString operador;
        QStringList notas;
    };
    // Payment state 0 is all titles, 1 nothing paid, 2 something paid and 3 paid in part; R9, with
    // 30 of 100, answers to both 2 and 3. R7 in cash, R8 of the other tenders and R10 of the
    // missing operator stay out, and naming the cash operator finds nothing.
    const Caso casos[] = {{0, "", {"R9", "R6"}}, {1, "", {"R6"}},     {2, "", {"R9"}},
                          {3, "", {"R9"}},       {0, "VISA", {"R6"}}, {0, "DINHEIRO", {}}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.pagto);
        w.Rd_SelPagtos->setItemIndex(c.pagto);
        w.Rd_SelCartao->setItemIndex(c.operador.isEmpty() ? 0 : 1);
        w.TestaSelCartao();
        if (!c.operador.isEmpty())
            w.cmbCartoes->setCurrentIndex(w.cmbCartoes->findText(c.operador, Qt::MatchContains));
        EXPECT_EQ(w.btnBuscaClick(), !c.notas.isEmpty());
        EXPECT_EQ(notas(w.StringGrid), c.notas);
    }
    // One message in all: only the last case came back empty.
    EXPECT_EQ(dialogs.messages(), QStringList({"Não Achei Movimento p/Consulta"}));
    // The last case left the cash operator chosen, which would leave the grid empty.
    w.Rd_SelCartao->setItemIndex(0);
    w.TestaSelCartao();
    ASSERT_TRUE(w.btnBuscaClick());
    EXPECT_EQ(w.StringGrid->Rows(2).mid(0, 3), QStringList({"Cartão/TEF", "", "VISA CREDITO"}));
}

TEST_F(Receber, CardEnquiryRefusesAStoreOfAnotherUser)
{
    entra("bia", "BIA", "8416", {"01"});
    TfrmConsTitulosCartao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->itemText(0), "01-MATRIZ"); // no entry for all stores
    // Store 02 is in the list although this user lacks it, so the refusal comes when it is chosen
    // and leaves nothing selected.
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "02"));
    w.cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 02"}));
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}

TEST_F(Receber, CustomerStatementByPaymentState)
{
    TfrmConsExtratoCli w(raiz(), meios());
    testsupport::mostra(w);
    periodo(&w);
    EXPECT_FALSE(w.btnBuscaClick());
    // A single search without a customer gives this message twice, while the print further down
    // gives it once.
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Cnpj ou Cpf", "Informe o Cnpj ou Cpf"}));
    dialogs.clear();
    // typed without Enter: no name, refused
    w.edtCNPJ->setText(mercado);
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Cnpj ou Cpf"}));
    dialogs.clear();
    QChar enter(13);
    // Enter in the field is what looks the customer up and fills the name, and the search and the
    // print need that name.
    w.edtCNPJKeyPress(w.edtCNPJ, enter);
    EXPECT_EQ(w.edtRazao->text(), "MERCADO BOM PRECO LTDA");
    struct Caso
    {
        int pagto;
        QStringList notas;
    };
    // R4, with 120 received on 100, counts as paid and not as paid in part, so state 3 leaves R3
    // alone. R2 belongs to store 2: this enquiry covers both stores.
    for (const Caso &c :
         {Caso{0, {"R1", "R2", "R3", "R4"}}, Caso{1, {"R1"}}, Caso{2, {"R2", "R3", "R4"}}, Caso{3, {"R3"}}})
    {
        SCOPED_TRACE(c.pagto);
        w.Rd_SelPagtos->setItemIndex(c.pagto);
        EXPECT_TRUE(w.btnBuscaClick());
        EXPECT_EQ(notas(w.StringGrid), c.notas);
    }
    EXPECT_EQ(w.StringGrid->Rows(1),
              QStringList({"MATRIZ", r3, "R3", "001", "001", "15/12/2026", "100", "", "15/12/2026", "40", "01.01.01",
                           "01/12/2026", "09:00:00", "ANA", "01"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The loop ended on titles paid in part; without this reset the print would hold R3 only.
    w.Rd_SelPagtos->setItemIndex(0);
    QString texto;
    textoDaPrevia(texto);
    w.btnImprimeClick();
    EXPECT_TRUE(texto.contains("Extrato de Clientes")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Cliente: 44555667000126 - MERCADO BOM PRECO LTDA")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("10/12/2026 FILIAL R2 001 001 100,00 10/12/2026 100,00")) << qPrintable(texto);
    // Four titles of 100 make 400; received are 100 of R2, 40 of R3 and 120 of R4, which makes
    // 260.
    EXPECT_TRUE(texto.contains("Total geral: 4 título(s) 400,00 260,00")) << qPrintable(texto);
}

TEST_F(Receber, CustomerStatementExportsAnOdsSpreadsheet)
{
    TfrmConsExtratoCli w(raiz(), meios());
    testsupport::mostra(w);
    periodo(&w);
    w.edtCNPJ->setText(mercado);
    QChar enter(13);
    w.edtCNPJKeyPress(w.edtCNPJ, enter);
    const QString arquivo = pasta.path() + "/extrato.ods";
    dialogs.answerFile(arquivo);
    // No search is run first: the export must fetch its own titles.
    w.btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Planilha Calc(Open Office) exportada com sucesso!"}));
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    QProcess p;
    // An ODS file is a zip archive whose cells are in content.xml. The unzip program has to be
    // installed, or the wait below fails.
    p.start("unzip", {"-p", arquivo, "content.xml"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString conteudo = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains("MERCADO") || conteudo.contains("R3")) << qPrintable(conteudo.left(2000));

    // a second export to the same file is not written over without consent
    dialogs.clear();
    dialogs.answerFile(arquivo);
    dialogs.answerNo();
    // Taken before the second click, so an equal time afterwards shows that the refused export
    // left the file alone.
    const auto antes = QFileInfo(arquivo).lastModified();
    w.btnExcelClick();
    EXPECT_TRUE(dialogs.messages().isEmpty() ||
                !dialogs.messages().contains("Planilha Calc(Open Office) exportada com sucesso!"));
    EXPECT_EQ(QFileInfo(arquivo).lastModified(), antes);
}
// Opened from the menu, each enquiry takes its supplier or customer from the look-up: the CNPJ and the name of the
// row found.
class ParceiroPeloMenu : public testsupport::ComLimitado<testsupport::Consultas>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // Done before any window is asked for, since the menu opens the finance windows by class
        // name.
        finance::registraJanelas();
    }
    // The two member pointers say which fields receive the partner, because the payables window
    // names them differently from the other two.
    template <class W> void parceiroDaConsulta(const QString &classe, QLineEdit *W::*cnpj, QLineEdit *W::*razao)
    {
        SCOPED_TRACE(classe.toStdString());
        auto *w = abrePeloMenu<W>(classe);
        // A failed ASSERT leaves only this function; the test goes on with the next enquiry.
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        // Queued before the click, which does not return until the look-up is closed.
        testsupport::procuraFornecedor(dialogs, "ENERGIA");
        // The button itself is clicked, so its connection to the look-up is tested too.
        w->btnConsulta->click();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ((w->*cnpj)->text(), "11222333000181");
        EXPECT_EQ((w->*razao)->text(), "ENERGIA PAULISTA SA");
    }
};

TEST_F(ParceiroPeloMenu, EachEnquiryTakesThePartnerFromTheLookUp)
{
    // The profile has to name all three windows, as each is opened from this user's menu.
    entraLimitado({QStringLiteral("01")},
                  {"TfrmConsultaContasPagar", "TfrmConsTitulosReceber", "TfrmConsExtratoCli"});
    parceiroDaConsulta<TfrmConsultaContasPagar>("TfrmConsultaContasPagar", &TfrmConsultaContasPagar::edt_CnpjFab,
                                                &TfrmConsultaContasPagar::edt_RazaoFab);
    parceiroDaConsulta<TfrmConsTitulosReceber>("TfrmConsTitulosReceber", &TfrmConsTitulosReceber::edtCNPJ,
                                               &TfrmConsTitulosReceber::edtRazao);
    parceiroDaConsulta<TfrmConsExtratoCli>("TfrmConsExtratoCli", &TfrmConsExtratoCli::edtCNPJ,
                                           &TfrmConsExtratoCli::edtRazao);
}
} // namespace
