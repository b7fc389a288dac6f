/*
 * Tests the window that prints expenses or revenues by category over a period, one class opened in
 * two modes. The fixture loads a few bank movements, gives each test a home folder with the report
 * templates and points the report module at the test database. A test fills in store, dates and
 * category range, queues the answers to the dialogs and then presses the button, since the dialogs
 * run inside that call. The outcome is compared as text taken from a PDF and as the messages
 * shown. Two derived fixtures reuse the data with failing reads and with a user of limited rights.
 */
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "finance/Registro.h"
#include "finance/relatorios/frm_RelDesp.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace
{
// Bank movements of two stores in January 2025: expenses in three categories, revenues, one of February.
class Categorias : public testsupport::Logado
{
protected:
    // the period opens on today and a refused one goes back to it
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    // Most rows exist to be kept or dropped by one filter: D3 lies in a higher category, D4 in
    // store 2, D5 in February, and R1 is a revenue. Changing an amount or a date here changes the
    // counts and totals written out in the tests.
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("UPDATE lojas SET fantasia = 'CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NORTE');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('01.01.01', 'ALUGUEL'), ('01.01.02', 'ENERGIA'), "
             "('02.01.01', 'FRETES');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('05.01.01', 'APLICACOES');"
             "INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'IMOBILIARIA SOL');"
             "INSERT INTO bco_extrato (datamov, doc, valor, tipo, desprec, idloja, cnpj) VALUES "
             "('250110', 'D1', 1500, 'P', '01.01.01', 1, '11222333000181'), "
             "('250111', 'D2', 320.5, 'P', '01.01.02', 1, NULL), ('250112', 'D3', 80, 'P', '02.01.01', 1, NULL), "
             "('250112', 'D4', 999, 'P', '01.01.01', 2, NULL), ('250201', 'D5', 60, 'P', '01.01.01', 1, NULL), "
             "('250115', 'R1', 45.25, 'R', '05.01.01', 1, NULL)");
        entra(usuarioLogado());
        configuracao().versaoIni = QStringLiteral("01.001.259");
        // The windows look for their templates under this folder, so a test can remove one without
        // touching the resources. The folder is new for each test, so the copies below never meet
        // an older file, which QFile::copy would refuse to overwrite.
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *n : {"Despesas.fr3", "Receitas.fr3"})
            EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + n,
                                    pasta.path() + "/Relatorios/" + n));
        // The report module has a connection of its own and needs the test database's parameters
        // to read the rows inserted above.
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise still name a deleted
        // folder when the next test runs.
        qunsetenv("VELQUOR_HOME");
        testsupport::Logado::TearDown();
    }
    // The initial date goes first because the window checks the final one as soon as it is set.
    // With today fixed at 31/12/2026, a final date of 31/01/2025 set first would fall before an
    // initial date still on today and be refused.
    static void prepara(TfrmRelDesp &w, const QString &loja, const QString &d1, const QString &d2)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.dtpInicio->setDate(QDate::fromString(d1, "dd/MM/yyyy"));
        w.dtpFinal->setDate(QDate::fromString(d2, "dd/MM/yyyy"));
    }
    // The print confirmed; the report printed to a PDF instead of the preview; its text.
    QString imprime(TfrmRelDesp &w)
    {
        const QString pdf = pasta.filePath(QStringLiteral("rel.pdf"));
        // Without this, a print that fails could pass on the text of the previous case.
        QFile::remove(pdf);
        // Both answers are queued before the click, since btcBaixaClick does not return until its
        // dialogs are closed: Yes to the question, then the callback in place of the preview. The
        // callback prints to the PDF while that call is still running.
        dialogs.answerYes();
        dialogs.answerModal(
            [this, pdf](QDialog *)
            {
                relatorios.frxReport11.printOptions.outputFileName = pdf;
                relatorios.frxReport11.printOptions.showDialog = false;
                relatorios.frxReport11.print(nullptr);
                return int(QDialog::Accepted);
            });
        w.btcBaixaClick();
        QProcess p;
        // The last argument sends the text to standard output. simplified() turns each run of
        // spaces and line breaks into one space, so the expected texts do not depend on column
        // widths.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

// Two names are registered for what the other tests build as one C++ class, TfrmRelDesp, told
// apart by the mode given to its constructor.
TEST_F(Categorias, RegisteredByClassName)
{
    finance::registraJanelas();
    for (const char *c : {"TfrmRelDesp", "TfrmRelRece"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(c))) << c;
}

// The list has three entries, one for all stores and one for each of the two, yet the window opens
// on store 01 and not on the first entry.
TEST_F(Categorias, ShowsTheChainsStoresAndToday)
{
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
    testsupport::mostra(w);
    EXPECT_EQ(w.windowTitle(), "Despesas p/Período");
    EXPECT_EQ(w.cmbLojas->itemText(0), "00-Todas as lojas");
    EXPECT_EQ(w.cmbLojas->currentText(), "01-CENTRO | x y");
    EXPECT_EQ(w.cmbLojas->count(), 3);
    EXPECT_EQ(w.dtpFinal->date(), QDate(2026, 12, 31));
    EXPECT_EQ(w.pRecnos, 0);
}

// Each case prints from a new window and compares the whole page. In the second, 01.01.01 to
// 01.09.99 takes D1 and D2, 1500 + 320.50 = 1820.50, and leaves out D3 at 02.01.01. In the third,
// code 00 adds store 2's D4 to D1, 1500 + 999 = 2499, while the heading still names CENTRO.
TEST_F(Categorias, CountsAndPrintsTheRangeOfTheStoreOrOfEveryStore)
{
    struct Caso
    {
        const char *loja, *d1, *d2, *mensagem, *texto;
    };
    const Caso casos[] = {
        // equal range: one category
        {"01", "01.01.01", "01.01.01", "Serão Impressos 1 Registros",
         "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente Valor 10/01/25 D1 "
         "01.01.01 ALUGUEL IMOBILIARIA SOL 1.500,00 Movimentos: 1 1.500,00 Página 1 de 1"},
        {"01", "01.01.01", "01.09.99", "Serão Impressos 2 Registros",
         "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente Valor 10/01/25 D1 "
         "01.01.01 ALUGUEL IMOBILIARIA SOL 1.500,00 11/01/25 D2 01.01.02 ENERGIA 320,50 Movimentos: 2 1.820,50 "
         "Página 1 de 1"},
        // every store
        {"00", "01.01.01", "01.01.01", "Serão Impressos 2 Registros",
         "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente Valor 10/01/25 D1 "
         "01.01.01 ALUGUEL IMOBILIARIA SOL 1.500,00 12/01/25 D4 01.01.01 ALUGUEL 999,00 Movimentos: 2 2.499,00 "
         "Página 1 de 1"},
        // the picker's empty text takes part as it is: nothing lies below it
        {"01", "  .  .  ", "  .  .  ", "Serão Impressos 0 Registros",
         "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente Valor Movimentos: 0 "
         "0,00 Página 1 de 1"},
    };
    for (const Caso &c : casos)
    {
        TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
        prepara(w, c.loja, "01/01/2025", "31/01/2025");
        w.edtDespesa->setText(c.d1);
        w.edtDesp2->setText(c.d2);
        EXPECT_EQ(imprime(w), c.texto) << c.loja << c.d1;
        // messages() holds the notices but not the confirmation question, so the count is its only
        // entry.
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.loja << c.d1;
        EXPECT_EQ(dialogs.lastTitle(), "Impressão");
        dialogs.clear();
    }
}

// The category range is wide, but no movement falls in March 2025. An empty result is not treated
// as an error: the count of zero is told and a page with its heading and zero totals is printed.
TEST_F(Categorias, EmptyPeriodPrintsAnEmptyReport)
{
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
    prepara(w, "01", "01/03/2025", "31/03/2025");
    w.edtDespesa->setText("01.01.01");
    w.edtDesp2->setText("99.99.99");
    EXPECT_EQ(imprime(w), "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente "
                          "Valor Movimentos: 0 0,00 Página 1 de 1");
    EXPECT_EQ(dialogs.messages(), QStringList{"Serão Impressos 0 Registros"});
}

// One window goes through three refusals in turn, so each step starts from the fields the previous
// one left.
TEST_F(Categorias, RefusalsPrintNothing)
{
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
    prepara(w, "01", "01/01/2025", "31/01/2025");
    w.edtDespesa->setText("02.01.01");
    w.edtDesp2->setText("01.01.01");
    // No answer is queued for this click, because the range is checked before the question is
    // asked.
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Despesa Inicial deve Ser Menor ou Igual a Final"});
    EXPECT_EQ(dialogs.lastTitle(), "Despesas");
    dialogs.clear();

    // the final date set before the initial one is refused at once and goes back to today
    w.dtpInicio->setDate(QDate(2025, 1, 10));
    w.dtpFinal->setDate(QDate(2025, 1, 5));
    EXPECT_EQ(dialogs.messages(), QStringList{"A data inicial não pode ser maior que a data final"});
    EXPECT_EQ(dialogs.lastTitle(), "Valida Data");
    EXPECT_EQ(w.dtpFinal->date(), QDate(2026, 12, 31));
    dialogs.clear();

    // refused confirmation
    w.edtDespesa->setText("01.01.01");
    // edtDesp2 still holds 01.01.01, so both ends of the range are now equal and the click gets as
    // far as the question.
    dialogs.answerNo();
    w.btcBaixaClick();
    // A single dialog means that the No ended the run before the count was told.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].what, ui::ScriptedDialogs::Shown::Question);
    EXPECT_EQ(dialogs.shown()[0].text, "Deseja Imprimir ?");
}

// Enter in either field looks its code up and fills the description beside it: edtDesc2 for
// edtDesp2, edtDescDesp for edtDespesa. pEdit is 2 after the look-up from edtDesp2. An unknown
// code brings a message and leaves the description empty.
TEST_F(Categorias, EnterLooksTheCategoryUp)
{
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
    testsupport::mostra(w);
    w.edtDesp2->setText("01.01.02");
    QTest::keyClick(w.edtDesp2, Qt::Key_Return);
    EXPECT_EQ(w.edtDesc2->text(), "ENERGIA");
    EXPECT_EQ(w.pEdit, 2);
    EXPECT_EQ(dialogs.messages(), QStringList());
    w.edtDespesa->setText("09.09.09");
    QTest::keyClick(w.edtDespesa, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"Despesa não Cadastrada"});
    EXPECT_EQ(dialogs.lastTitle(), "Despesas");
    EXPECT_EQ(w.edtDescDesp->text(), "");
}

// 05.01.02 is not in receitas, so the message speaks of a revenue, while its box keeps the title
// Despesas in this mode too. The print finds R1, the one movement of type R.
TEST_F(Categorias, RevenueTwinReadsTheRevenueChartAndMovements)
{
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Receitas);
    prepara(w, "01", "01/01/2025", "31/01/2025");
    EXPECT_EQ(w.windowTitle(), "Receitas p/Período");
    EXPECT_EQ(w.btcConsDesp->text(), "Consulta Receitas");
    w.edtDespesa->setText("05.01.02");
    QTest::keyClick(w.edtDespesa, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"Receita não Cadastrada"});
    EXPECT_EQ(dialogs.lastTitle(), "Despesas");
    dialogs.clear();
    w.edtDespesa->setText("05.01.01");
    QTest::keyClick(w.edtDespesa, Qt::Key_Return);
    EXPECT_EQ(w.edtDescDesp->text(), "APLICACOES");
    w.edtDesp2->setText("05.01.01");
    EXPECT_EQ(imprime(w), "Receitas p/Período Loja: CENTRO V.01.001.259 Data Documento Receita Fornecedor / Cliente "
                          "Valor 15/01/25 R1 05.01.01 APLICACOES 45,25 Movimentos: 1 45,25 Página 1 de 1");
    EXPECT_EQ(dialogs.messages(), QStringList{"Serão Impressos 1 Registros"});
}

// The count comes before the template is looked for, so it is still told. The button is pressed
// directly instead of through imprime because no preview opens to use the queued callback.
TEST_F(Categorias, MissingTemplateIsTold)
{
    QFile::remove(pasta.path() + "/Relatorios/Despesas.fr3");
    TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
    prepara(w, "01", "01/01/2025", "31/01/2025");
    w.edtDespesa->setText("01.01.01");
    w.edtDesp2->setText("01.01.01");
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Serão Impressos 1 Registros",
                                               "ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"}));
    EXPECT_EQ(dialogs.lastTitle(), "Impressão Rel.Despesas");
}
} // namespace

namespace
{
// A read of the twins that fails: what the user is told and the error log's place, as the windows always told it;
// the revenue window also shows the database's text.
class CategoriasFalhas : public testsupport::ComFalhas<Categorias>
{
};

// Each entry gives a label, the table whose read fails, the action, the dialogs expected as title
// and text joined by a bar, and the place named in the error log. A failed look-up brings the
// connection message and then the not-registered one, as an unknown code would.
TEST_F(CategoriasFalhas, EachReadSaysWhatItAlwaysSaid)
{
    // One helper serves both modes, taking from the title which chart's code to type. The code
    // exists in the fixture, so the not-registered message can come only from the failed read.
    const auto procura = [](TfrmRelDesp &w)
    {
        testsupport::mostra(w);
        w.edtDespesa->setText(w.windowTitle().startsWith("Receitas") ? "05.01.01" : "01.01.01");
        w.edtDespesaKeyPress(w.edtDespesa);
    };
    const auto imprime = [this]
    {
        TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
        prepara(w, "01", "01/01/2025", "31/01/2025");
        // The range covers D1, D2 and D3 of store 01, the 3 told in the report entry below. R1's
        // code 05.01.01 lies within it too, but R1 is a revenue.
        w.edtDespesa->setText("01.01.01");
        w.edtDesp2->setText("99.99.99");
        dialogs.answerYes();
        w.btcBaixaClick();
    };
    const QString conexao = "Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet";
    confere({
        {"expense look-up",
         "despesas",
         [&]
         {
             TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Despesas);
             procura(w);
         },
         {conexao, "Despesas | Despesa não Cadastrada"},
         "Erro Select, Rel.Despesas"},
        {"revenue look-up",
         "receitas",
         [&]
         {
             TfrmRelDesp w(raiz(), janelas::paraImprimir(meios()), TfrmRelDesp::Receitas);
             procura(w);
         },
         {conexao, "Acesso ao Banco | relation \"receitas\" does not exist", "Despesas | Receita não Cadastrada"},
         "Erro Select, Rel.Despesas"},
        {"count", "bco_extrato", imprime, {"Confirmação | Deseja Imprimir ?", conexao}, "Erro Select, Rel.Despesas"},
        // the count reads the statement alone; the report also names the chart
        {"report",
         "despesas",
         imprime,
         {"Confirmação | Deseja Imprimir ?", "Impressão | Serão Impressos 3 Registros",
          "Impressão de Despesas | Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."},
         "Erro DataModulo1R, Select frmRelDesp"},
    });
}
} // namespace

namespace
{
// A user of store 02 alone, whose profile holds only the twins' entries, opens each from the main menu: a second
// opening raises the window already open; the print covers the chain.
class CategoriasLimitado : public testsupport::ComLimitado<Categorias>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraJanelas();
    }
};

// The user belongs to store 02, yet the expense print holds D1 of store 01 beside D4 of store 02,
// because choosing 00 covers the chain.
TEST_F(CategoriasLimitado, EachTwinOpensOnceFromTheMenuAndPrints)
{
    const struct
    {
        const char *classe, *titulo, *d1, *d2, *mensagem, *texto;
    } casos[] = {
        {"TfrmRelDesp", "Despesas p/Período", "01.01.01", "01.01.01", "Serão Impressos 2 Registros",
         "Despesas p/Período Loja: CENTRO V.01.001.259 Data Documento Despesa Fornecedor / Cliente Valor 10/01/25 D1 "
         "01.01.01 ALUGUEL IMOBILIARIA SOL 1.500,00 12/01/25 D4 01.01.01 ALUGUEL 999,00 Movimentos: 2 2.499,00 "
         "Página 1 de 1"},
        {"TfrmRelRece", "Receitas p/Período", "05.01.01", "05.01.01", "Serão Impressos 1 Registros",
         "Receitas p/Período Loja: CENTRO V.01.001.259 Data Documento Receita Fornecedor / Cliente Valor 15/01/25 R1 "
         "05.01.01 APLICACOES 45,25 Movimentos: 1 45,25 Página 1 de 1"},
    };
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelDesp"), QStringLiteral("TfrmRelRece")});
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.classe);
        auto *w = abrePeloMenu<TfrmRelDesp>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QLatin1String(c.classe));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        // a second opening raises it
        EXPECT_EQ(abrePeloMenu(QLatin1String(c.classe)), w);
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(c.classe)), w);
        // Comparing pointers would not reveal an extra window left behind, so the top-level
        // widgets with this object name are counted as well.
        EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                        { return t->objectName() == w->objectName(); }),
                  1);
        prepara(*w, "00", "01/01/2025", "31/01/2025");
        w->edtDespesa->setText(QLatin1String(c.d1));
        w->edtDesp2->setText(QLatin1String(c.d2));
        EXPECT_EQ(imprime(*w), QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
        dialogs.clear();
    }
}

// A window opened from the menu while its twin is open is a window of its own, not the twin raised.
TEST_F(CategoriasLimitado, EachTwinOpensBesideTheOther)
{
    // In each pair the left window is opened first and the right one after it. The first two pairs
    // are each one C++ class in two modes, so an open window has to be found by its registered
    // name and not by its type.
    const std::pair<const char *, const char *> pares[] = {
        {"TfrmRelRece", "TfrmRelDesp"}, {"TfrmRelVendasDesp", "TfrmRelFluxo"}, {"TfrmRelReceitas", "TfrmRelDespesas"}};
    QStringList entradas;
    for (const auto &[aberta, outra] : pares)
        entradas << QLatin1String(aberta) << QLatin1String(outra);
    entraLimitado({QStringLiteral("02")}, entradas);
    for (const auto &[aberta, outra] : pares)
    {
        SCOPED_TRACE(outra);
        QWidget *primeira = abrePeloMenu(QLatin1String(aberta));
        QWidget *segunda = abrePeloMenu(QLatin1String(outra));
        ASSERT_NE(primeira, nullptr);
        ASSERT_NE(segunda, nullptr);
        EXPECT_NE(segunda, primeira);
        EXPECT_EQ(forms::nomeDe(segunda), QLatin1String(outra));
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(aberta)), primeira);
    }
}
} // namespace
