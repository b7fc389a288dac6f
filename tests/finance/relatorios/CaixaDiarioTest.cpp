/*
 * Tests the financial report by date from its window to the printed page. The fixture seeds
 * coupons and operator closings, prepares a temporary program folder holding the report template,
 * and prints the preview to a PDF whose text is compared with the expected page. A run joins
 * coupon counts with the closings of the same store, day and terminal, fills the grid and then
 * prints it, so the tests check grid, totals and page. Store and period are set before the run,
 * and the modal handler that stands in for the preview must be registered before the click.
 */
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "finance/Registro.h"
#include "finance/relatorios/frm_RelFinan.h"
#include "platform/ui/StringGrid.h"
#include "support/Cadastros.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Coupons and operator closings of two stores in January 2025.
class CaixaDiario : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        // coupon key: store, day, terminal, 15-digit coupon, line type, sequence; "H" is the coupon's header line
        exec("UPDATE lojas SET fantasia = 'CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NORTE');"
             "INSERT INTO cupons (id_pk, reg) SELECT k.p || lpad(g::text, 15, '0') || t.tipo || '1', 'x' "
             "FROM (VALUES ('01250110001', 3), ('01250110002', 2), ('01250111001', 4), ('02250110001', 5), "
             "('01250201001', 7)) AS k(p, n) CROSS JOIN LATERAL generate_series(1, k.n) g "
             "CROSS JOIN (VALUES ('H'), ('I'), ('F')) AS t(tipo);"
             // two operators close terminal 001 of the 10th with equal figures; the first closing has two tenders
             + testsupport::operadores({1, 2, 3, 4, 5}) +
             "INSERT INTO ope_fecha (id_opfecha, id_ope, id_lj, pdv, data_mov, valor, valordinheiro, dif) VALUES "
             "(1, 1, 1, '001', '250110', 100, 60, -0.5), (2, 2, 1, '001', '250110', 100, 60, -0.5), "
             "(3, 3, 1, '002', '250110', 21.998, 20, 0.25), "
             // a closing without coupons, another store's closing
             "(4, 4, 1, '003', '250112', 500, 500, 0), (5, 5, 2, '001', '250110', 999, 999, 0);"
             "INSERT INTO ope_fecha_filho (id_opfecha_fk, desc_cartao, vl_fin) VALUES (1, 'DINHEIRO', 60), "
             "(1, 'VISA', 40), (2, 'DINHEIRO', 100)");
        // Logs in again now that store 02 exists, so that the session knows both stores.
        entra(usuarioLogado());
        // Fixed because the report heading prints it.
        configuracao().versao = QStringLiteral("01.001.259");
        // The program folder is a temporary one with its own copy of the template, so a test can
        // delete the template without touching the real resource.
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/Rel_Finan3.fr3",
                                pasta.path() + "/Relatorios/Rel_Finan3.fr3"));
    }
    void TearDown() override
    {
        // Unset so that later tests in the same process do not look in a folder that is deleted
        // with this fixture.
        qunsetenv("VELQUOR_HOME");
        testsupport::Logado::TearDown();
    }
    // The store is the index in the list, not its number: 0 is store 01, 1 is store 02 and -1
    // leaves none chosen. Dates are only typed, without Enter, so the run itself must read them.
    static void prepara(TfrmRelFinan &w, int loja, const QString &ini, const QString &fim)
    {
        w.show();
        w.cmbLojas->setCurrentIndex(loja);
        w.edt_Inicial->setText(ini);
        w.edt_Final->setText(fim);
    }
    // The run, its preview printed to a PDF; the PDF's text.
    QString gera(TfrmRelFinan &w)
    {
        const QString pdf = pasta.filePath(QStringLiteral("caixa.pdf"));
        // Without this, a run that printed nothing would return the text of the previous PDF.
        QFile::remove(pdf);
        dialogs.answerModal(
            [&w, pdf](QDialog *)
            {
                // Takes the place of the preview while it is open: the report is already prepared,
                // so it only has to be printed to the file.
                w.frxReport1.printOptions.outputFileName = pdf;
                w.frxReport1.print(nullptr);
                return int(QDialog::Accepted);
            });
        w.btnAtualizaClick();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        // The layout's runs of spaces and line breaks become single spaces, so the expected text
        // does not depend on column widths.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    static QList<QStringList> linhas(const TfrmRelFinan &w)
    {
        // Row 0 holds the headings and is left out.
        QList<QStringList> l;
        for (int r = 1; r < w.StringGrid1->RowCount(); ++r)
            l << w.StringGrid1->Rows(r);
        return l;
    }

    QTemporaryDir pasta;
};

TEST_F(CaixaDiario, RegisteredAndShowsTheStoresWithoutAnEntryForAll)
{
    finance::registraJanelas();
    EXPECT_TRUE(forms::findClass(QStringLiteral("TfrmRelFinan")));
    TfrmRelFinan w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Relatório Financeiro por Data");
    EXPECT_EQ(w.cmbLojas->count(), 2);
    EXPECT_EQ(w.cmbLojas->itemText(0), "01-CENTRO | x y");
    // With two stores nothing is chosen beforehand; the user has to pick one.
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    EXPECT_EQ(w.StringGrid1->Rows(0), (QStringList{" Data", " PDV", " Valor R$", " Dinheiro", " Sobra/Falta",
                                                    " Qt.Clientes", " TKT médio", " Chave"}));
    EXPECT_FALSE(w.lblAguarde->isVisible());

    // a chain of one store has it chosen
    exec("DELETE FROM lojas WHERE id_loja = 2");
    // The login is repeated after the deletion so that the session has one store left, which the
    // new window then chooses by itself.
    entra(usuarioLogado());
    TfrmRelFinan um(raiz(), janelas::paraImprimir(meios()));
    um.show();
    EXPECT_EQ(um.cmbLojas->currentText(), "01-CENTRO | x y");
}

TEST_F(CaixaDiario, DateFieldsOnEnter)
{
    // What is typed, what the field holds after Enter, and whether the date is refused. Six digits
    // are expanded to a full date; too few digits, a day 32 and an empty field are refused and
    // leave the field empty.
    struct Caso
    {
        const char *digitado, *fica;
        bool invalida;
    };
    const Caso casos[] = {
        {"100125", "10/01/2025", false}, {"10/01/2025", "10/01/2025", false}, {"1001", "", true},
        {"320125", "", true},            {"", "", true},
    };
    TfrmRelFinan w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    for (const Caso &c : casos)
    {
        w.edt_Final->setText(c.digitado);
        QTest::keyClick(w.edt_Final, Qt::Key_Return);
        EXPECT_EQ(w.edt_Final->text(), c.fica) << c.digitado;
        EXPECT_EQ(dialogs.messages(), c.invalida ? QStringList{"Data Inválida"} : QStringList()) << c.digitado;
        if (c.invalida)
        {
            EXPECT_EQ(dialogs.lastTitle(), "Entrada de Dados");
        }
        dialogs.clear();
    }
}

TEST_F(CaixaDiario, LinesPerDayAndTerminalWithTheClosingsAndTotals)
{
    TfrmRelFinan w(raiz(), janelas::paraImprimir(meios()));
    // six digits left without Enter are read as day, month and year
    prepara(w, 0, "100125", "12/01/2025");
    // Terminal 001 adds two closings: 100 + 100 = 200, cash 60 + 60 = 120, difference -0,5 - 0,5 =
    // -1. The first closing's two tenders must not count its 100 twice. The total is 200 + 21,998
    // = 221,998, printed as 222,00, and its ticket is 221,998 / 5 = 44,3996, printed as 44,40. The
    // closing of the 12th has no coupons and adds nothing.
    EXPECT_EQ(gera(w), "Movimento Financeiro p/Data MVF001 Loja: CENTRO V.01.001.259 Data PDV Total R$ Dinheiro "
                       "Sobra / Falta Nº Clientes TKT Médio "
                       "10/01/25 001 200,00 120,00 -1,00 3 66,66 "
                       "10/01/25 002 22,00 20,00 0,25 2 10,99 "
                       "11/01/25 001 4 "
                       "Resumo Valor Total: 222,00 Dinheiro: 140,00 Sobra / Falta: -0,75 Nº Clientes: 5 "
                       "TKT Médio: 44,40 Página 1 de 1");
    // the two equal closings are one line with both amounts; the line ticket is cut, not rounded; a terminal and
    // day without closing has no amounts and its customers stay out of the total
    EXPECT_EQ(linhas(w), (QList<QStringList>{{"10/01/25", "001", "200", "120", "-1", "3", "66,66", "001250110"},
                                             {"10/01/25", "002", "21,998", "20", "0,25", "2", "10,99", "002250110"},
                                             {"11/01/25", "001", "", "", "", "4", "", "001250111"}}));
    // The raw amount has four decimals: 2219980 is 221,9980, the sum before the page rounds it to
    // 222,00.
    EXPECT_EQ(w.pVlTotal, Money::fromRaw(2219980));
    // 3 + 2; the 4 customers of the 11th have no closing and are not counted.
    EXPECT_EQ(w.pClientes, Money(5));
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The window closes itself after a successful run, unlike after a failed one.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CaixaDiario, PeriodWithoutClosingsOrWithoutCoupons)
{
    struct Caso
    {
        int loja;
        const char *ini, *fim, *texto;
    };
    // On the 11th there are coupons but no closing: the line shows its 4 customers, yet the total
    // has none, and the ticket must come out as 0,00 rather than divide by zero. Store 02 gives
    // 999 / 5 = 199,80, untouched by store 01's figures for the same day and terminal.
    const Caso casos[] = {
        {0, "11/01/2025", "11/01/2025",
         "11/01/25 001 4 Resumo Valor Total: 0,00 Dinheiro: 0,00 Sobra / Falta: 0,00 Nº Clientes: 0 TKT Médio: 0,00"},
        // the closing of the 12th has no coupons: nothing printed
        {0, "12/01/2025", "31/01/2025",
         "Resumo Valor Total: 0,00 Dinheiro: 0,00 Sobra / Falta: 0,00 Nº Clientes: 0 TKT Médio: 0,00"},
        {1, "10/01/2025", "10/01/2025",
         "10/01/25 001 999,00 999,00 0,00 5 199,80 Resumo Valor Total: 999,00 Dinheiro: 999,00 Sobra / Falta: 0,00 "
         "Nº Clientes: 5 TKT Médio: 199,80"},
    };
    for (const Caso &c : casos)
    {
        TfrmRelFinan w(raiz(), janelas::paraImprimir(meios()));
        prepara(w, c.loja, c.ini, c.fim);
        const QString texto = gera(w);
        const QString cabecalho = QStringLiteral("Movimento Financeiro p/Data MVF001 Loja: CENTRO V.01.001.259 Data PDV "
                                                 "Total R$ Dinheiro Sobra / Falta Nº Clientes TKT Médio ");
        EXPECT_EQ(texto, cabecalho + c.texto + " Página 1 de 1") << c.ini;
        EXPECT_EQ(dialogs.messages(), QStringList()) << c.ini;
    }
}

TEST_F(CaixaDiario, RefusalsAndFailuresPrintNothing)
{
    TfrmRelFinan w(raiz(), janelas::paraImprimir(meios()));
    // No store chosen, with a valid period, so the message can only be about the store.
    prepara(w, -1, "10/01/2025", "12/01/2025");
    w.btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    dialogs.clear();

    w.cmbLojas->setCurrentIndex(0);
    // Left without Enter, so the date is refused by the run itself and not by the field.
    w.edt_Final->setText("3201");
    w.btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Inválida"});
    EXPECT_EQ(dialogs.lastTitle(), "Entrada de Dados");
    dialogs.clear();

    // a failed statement stops with its message: no report of half the figures
    w.edt_Final->setText("12/01/2025");
    // Renaming makes the statement on the closings fail while keeping the rows for the later run.
    exec("ALTER TABLE ope_fecha RENAME TO ope_fecha_antiga");
    w.btnAtualizaClick();
    // Stops here when the count is wrong, as the next lines read the first message.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Erro de Leitura Vl ")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains("ope_fecha")) << dialogs.messages()[0].toStdString();
    // After the failure the window stays open with the waiting label hidden, so the user can try
    // again.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.lblAguarde->isVisible());
    dialogs.clear();

    exec("ALTER TABLE ope_fecha_antiga RENAME TO ope_fecha");
    // Removes the temporary copy only; the figures can be read again, so the run gets as far as
    // looking for the template.
    QFile::remove(pasta.path() + "/Relatorios/Rel_Finan3.fr3");
    w.btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(dialogs.lastTitle(), "Impressão de grade produtos");
    // the run started again from an empty grid
    EXPECT_EQ(w.StringGrid1->RowCount(), 4);
}
} // namespace
