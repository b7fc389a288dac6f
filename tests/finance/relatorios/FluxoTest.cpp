/*
 * Tests the window that prints money figures day by day, one class opened either as cash flow or
 * as sales against expenses. The fixture spreads its records over dates inside and outside 31/01
 * to 01/02/2026, so a figure taken from the wrong date or kind shows up in the rows. The print
 * button checks the dates, fills one record per day, asks for confirmation and prints rows staged
 * in a local file; the tests stop it at several of these points. Rows are read from the dataset
 * behind the preview and the page from a PDF. The last fixture prints from the menu as a user of
 * one store.
 */
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "finance/Registro.h"
#include "finance/relatorios/frm_RelFluxo.h"
#include "support/Cadastros.h"
#include "support/Limitado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Two stores; sales of three days; notes "V", "v", "T", "d", "D" and a received note; payables of the note, a
// hand-typed payable (paid), a receivable, a paid receivable and a card receivable holding its fee text.
class Fluxo : public testsupport::Logado
{
protected:
    // The date columns differ on purpose: E1 is issued on 25/01 but received on 31/01, and payable
    // 003 is due on 15/01 but paid on 01/02. An unpaid installment holds a single space in datpag,
    // not NULL.
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("UPDATE lojas SET fantasia = 'CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NORTE');"
             "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, val_vend) VALUES "
             "(1, '260130', '001', 1, 999), (1, '260131', '001', 1, 100), (1, '260131', '001', 2, 50), "
             "(2, '260131', '001', 1, 10), (1, '260201', '002', 1, 20);"
             "INSERT INTO nota (id_nf, loja, cnpj, nota, serie, emissao, recebimento, vltotal, tipo_nf) VALUES "
             "('E1', '01', '11222333000181', '1', '1', '260125', '260131', 300, 'E'), "
             "('V1', '01', '00000000000191', '10', '1', '260131', NULL, 40, 'V'), "
             "('V2', '02', '00000000000191', '11', '1', '260131', NULL, 5, 'v'), "
             "('T1', '01', '00000000000191', '12', '1', '260201', NULL, 15, 'T'), "
             "('d1', '01', '00000000000191', '13', '1', '260201', NULL, 32.5, 'd'), "
             "('D1', '01', '00000000000191', '14', '1', '260201', NULL, 7, 'D');"
             + testsupport::parceiros({"99888777000100"}) +
             "INSERT INTO notacontas (id_nf, cnpj, nota, serie, vltotal) VALUES ('C1', '99888777000100', '9', '1', 70);"
             "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, datpag, vlpago, origem_receita) "
             "VALUES ('P', '11222333000181', '1', '1', '001', '260131', 100, ' ', 0, NULL), "
             "('P', '11222333000181', '1', '1', '002', '260201', 200, ' ', 0, NULL), "
             "('P', '11222333000181', '1', '1', '003', '260115', 55, '260201', 55, NULL), "
             "('P', '99888777000100', '9', '1', '001', '260201', 70, '260131', 70, NULL), "
             "('R', '00000000000191', '20', '1', '001', '260131', 25, ' ', 0, NULL), "
             "('R', '00000000000191', '21', '1', '001', '260110', 8, '260201', 8, NULL), "
             "('R', '00000000000191', '22', '1', '001', '260215', 12, '260131', 0, 'C')");
        entra(usuarioLogado());
        configuracao().versaoIni = QStringLiteral("01.001.259");
        // The templates and the staging files both live under this folder, so each test starts
        // with no staged rows.
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *n : {"Rel_Fluxo.fr3", "Rel_VendasDesp.fr3"})
            EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + n,
                                    pasta.path() + "/Relatorios/" + n));
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        testsupport::Logado::TearDown();
    }

    // The fields get plain text and no Enter, which leaves the checking of the dates to the print
    // button.
    static void datas(TfrmRelFluxo &w, const char *ini, const char *fim)
    {
        w.edt_Inicial->setText(QString::fromLatin1(ini));
        w.edt_Final->setText(QString::fromLatin1(fim));
    }
    // The print confirmed; the rows the report received, and the text of its PDF.
    QList<QStringList> imprime(TfrmRelFluxo &w, QString *texto = nullptr)
    {
        // Yes to the question and the callback for the preview are queued before the click, as
        // both dialogs run inside it. The callback copies the rows while the preview is open, each
        // in the order of d.fields(), with the date first. When texto is null, the PDF and
        // pdftotext are skipped.
        QList<QStringList> lidas;
        const QString pdf = pasta.filePath(QStringLiteral("rel.pdf"));
        QFile::remove(pdf);
        dialogs.answerYes();
        dialogs.answerModal(
            [&](QDialog *)
            {
                report::TableDataset &d = w.frxDBDataset1;
                for (d.First(); !d.Eof(); d.Next())
                {
                    QStringList l;
                    for (const QString &f : d.fields())
                        l << d.value(f).toString();
                    lidas << l;
                }
                if (texto)
                {
                    w.frxReport11.printOptions.outputFileName = pdf;
                    w.frxReport11.printOptions.showDialog = false;
                    w.frxReport11.print(nullptr);
                }
                return int(QDialog::Accepted);
            });
        // click() goes through the button's signal, whereas other tests call btcIncluirClick
        // directly, so this covers the button's connection too.
        w.btnImprime->click();
        if (texto)
        {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            *texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        }
        return lidas;
    }

    QTemporaryDir pasta;
};

// Both modes can be open side by side, and the mode alone decides the title.
TEST_F(Fluxo, RegisteredByClassName)
{
    finance::registraJanelas();
    for (const char *c : {"TfrmRelFluxo", "TfrmRelVendasDesp"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(c))) << c;
    TfrmRelFluxo f(raiz(), meios(), TfrmRelFluxo::Fluxo);
    TfrmRelFluxo v(raiz(), meios(), TfrmRelFluxo::VendasDesp);
    EXPECT_EQ(f.windowTitle(), "Impressão de Fluxo Financeiro - FLU001");
    EXPECT_EQ(v.windowTitle(), "Vendas x Despesas - VDD001");
}

// After the date come sales, returns, net sales, purchases, payables of notes, other expenses and
// receivables. Sales of 31/01 are 100 + 50 + 10 = 160 over both stores. On 01/02 the return is
// note d1's 32.50 without D1's 7, so the net is 20 - 32.50 = -12.50. Installments count on their
// due date, paid or not: the hand-typed 70 stands on 01/02 though it was paid on 31/01.
TEST_F(Fluxo, CashFlowStagesOneRowPerDayAndPrintsThem)
{
    TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
    datas(w, "31/01/2026", "01/02/2026");
    QString texto;
    EXPECT_EQ(imprime(w, &texto), (QList<QStringList>{{"31/01/2026", "160", "0", "160", "300", "100", "0", "25"},
                                                     {"01/02/2026", "20", "32,5", "-12,5", "0", "200", "70", "0"}}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(dialogs.shown()[0].text, "Podemos Imprimir ?");
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("fluxofin.db"))));
    EXPECT_EQ(texto, "Fluxo Financeiro - FLU001 Loja: CENTRO V.01.001.259 Data Vendas Devoluções Venda Líquida Compras "
                     "Notas a Pagar Outras Desp. A Receber 31/01/2026 160,00 0,00 160,00 300,00 100,00 0,00 25,00 "
                     "01/02/2026 20,00 32,50 -12,50 0,00 200,00 70,00 0,00 Totais 180,00 32,50 147,50 300,00 300,00 "
                     "70,00 25,00 Página 1 de 1");

    // one day, without movement: zeros; the file still open from the last print is refilled
    datas(w, "05/02/2026", "05/02/2026");
    EXPECT_EQ(imprime(w), (QList<QStringList>{{"05/02/2026", "0", "0", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(dialogs.messages(), QStringList());
}

// Here installments count on the day they were paid: 70 on 31/01, and 55 + 8 = 63 on 01/02. The
// third figure after the date adds up the notes other than E1: 40 + 5 = 45 on 31/01, and 32.50 +
// 15 + 7 = 54.50 on 01/02. D1's 7 therefore counts there, while the returns stay at 32.50.
TEST_F(Fluxo, SalesAgainstExpensesCountsPaidInstallmentsOnly)
{
    TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::VendasDesp);
    datas(w, "31/01/2026", "01/02/2026");
    QString texto;
    // desppagas: the paid payable and the paid receivable; not the card receivable's fee text, open with vlpago 0
    EXPECT_EQ(imprime(w, &texto), (QList<QStringList>{{"31/01/2026", "160", "0", "45", "0", "0", "70", "0", "45"},
                                                     {"01/02/2026", "20", "32,5", "54,5", "0", "0", "63", "15", "0"}}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("comprasxdesp.db"))));
    EXPECT_EQ(texto, "Vendas x Despesas - VDD001 Loja: CENTRO V.01.001.259 Data Vendas PDV Vendas NFe Devoluções "
                     "Transferências Notas Desp. Pagas 31/01/2026 160,00 45,00 0,00 0,00 45,00 70,00 01/02/2026 20,00 "
                     "0,00 32,50 15,00 54,50 63,00 Totais 180,00 45,00 32,50 15,00 99,50 133,00 Página 1 de 1");
}

// 010226 is refused, so this button does not read six digits as a date. In the last case the text
// 05/02/2026 sorts before 15/01/2026, so comparing the texts instead of the dates would let it
// pass.
TEST_F(Fluxo, DateChecksStopBeforeAnything)
{
    const struct
    {
        const char *ini, *fim, *mensagem;
    } casos[] = {
        {"", "01/02/2026", "As duas Datas Devem ser Informadas Corretamente"},
        {"010226", "01/02/2026", "As duas Datas Devem ser Informadas Corretamente"},
        {"31/01/2026", "", "As duas Datas Devem ser Informadas Corretamente"},
        {"99/99/9999", "01/02/2026", "As duas Datas Devem ser Informadas Corretamente"},
        {"05/02/2026", "15/01/2026", "Data Inicial Menor que Final"},
    };
    for (const auto &c : casos)
    {
        TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
        datas(w, c.ini, c.fim);
        w.btcIncluirClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.ini << " " << c.fim;
        EXPECT_EQ(dialogs.shown().size(), 1);
        // The daily records are built only after the date checks have passed.
        EXPECT_TRUE(w.Reg_Fluxo.isEmpty());
        dialogs.clear();
    }
    // a period across months is accepted: one record per calendar day
    TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
    datas(w, "15/01/2026", "05/02/2026");
    dialogs.answerNo();
    w.btcIncluirClick();
    EXPECT_EQ(dialogs.messages(), QStringList());
    // 15/01 to 31/01 makes 17 days and 01/02 to 05/02 five more, hence 22.
    ASSERT_EQ(w.Reg_Fluxo.size(), 22);
    EXPECT_EQ(w.Reg_Fluxo.first().DatReg, "15/01/2026");
    EXPECT_EQ(w.Reg_Fluxo.last().DatReg, "05/02/2026");
    // The index counts from zero, so 31/01 is at 31 - 15 = 16. A day outside the period gives -1,
    // and so does the single space that an unpaid installment holds as its payment date.
    EXPECT_EQ(w.AchaData("260131"), 16);
    EXPECT_EQ(w.AchaData("260301"), -1);
    EXPECT_EQ(w.AchaData(" "), -1);
}

// The records are filled before the question is asked, so the figures are there after a No, but no
// row reaches the local file.
TEST_F(Fluxo, AnswerNoStagesNothing)
{
    TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
    datas(w, "31/01/2026", "01/02/2026");
    dialogs.answerNo();
    w.btcIncluirClick();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(w.Reg_Fluxo.size(), 2);
    // The raw value of Money carries four decimals, so 32.50 is 325000.
    EXPECT_EQ(w.Reg_Fluxo[1].DevCli, Money::fromRaw(325000));
    report::StagingLocal s(QStringLiteral("fluxofin.db"), QStringLiteral("fluxo"), {});
    report::TableDataset lidas(QStringLiteral("x"), {});
    // An empty text means the read brought no error, so the zero rows below do not come from a
    // failed read.
    EXPECT_EQ(s.le(lidas), QString());
    EXPECT_EQ(lidas.rowCount(), 0);
}

TEST_F(Fluxo, FailedStatementStopsWithItsMessage)
{
    // Renaming the table makes one of the statements behind the records fail. No answer is queued,
    // because the run has to end before the question.
    exec("ALTER TABLE notacontas RENAME TO notacontas_fora");
    TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
    datas(w, "31/01/2026", "01/02/2026");
    w.btcIncluirClick();
    // no zeros printed: the statement's own message, logged, and no question asked
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString texto = QStringLiteral("relation \"notacontas\" does not exist");
    EXPECT_EQ(dialogs.messages(), QStringList{texto});
    // string_agg joins the matching rows with commas, so equality also shows that the error was
    // logged once.
    EXPECT_EQ(scalar("SELECT string_agg(erro, ',') FROM erros WHERE chamada = 'Erro Consulta Diversos'"), texto);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("fluxofin.db"))));
}

TEST_F(Fluxo, StagingAndTemplateFailuresStopThePrint)
{
    // the staging file cannot be created: two plain boxes
    {
        // A folder with the staging file's name takes its place, so SQLite cannot open it as a
        // database.
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("fluxofin.db/x")));
        TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::Fluxo);
        datas(w, "31/01/2026", "31/01/2026");
        w.btcIncluirClick();
        const QStringList m = dialogs.messages();
        ASSERT_EQ(m.size(), 2);
        EXPECT_TRUE(m[0].startsWith("Não Consegui Criar o Banco Local ")) << m[0].toStdString();
        EXPECT_EQ(m[1], "Avise a Manutenção, Sqlite Local");
        dialogs.clear();
    }
    // the template missing here and in the update folder
    {
        // This folder is never created, so the second place to look for the template has none
        // either.
        sessao().pastaVersao = pasta.filePath(QStringLiteral("versao/"));
        QFile::remove(pasta.filePath(QStringLiteral("Relatorios/Rel_VendasDesp.fr3")));
        TfrmRelFluxo w(raiz(), meios(), TfrmRelFluxo::VendasDesp);
        datas(w, "31/01/2026", "31/01/2026");
        dialogs.answerYes();
        w.btcIncluirClick();
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{"Relatório " + pasta.path() + "/Relatorios/Rel_VendasDesp.fr3 Não Encontrado",
                               "Avise ao Suporte, por Favor"}));
        sessao().pastaVersao.clear();
    }
}

// A user of store 02 alone, whose profile holds only the two prints' entries, prints each from the main menu: the
// chain's money, every store's, with no store asked for.
class FluxoLimitado : public testsupport::ComLimitado<Fluxo>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraJanelas();
    }
};

// One day gives one row, equal to the first row expected by the tests above. The 160 is 150 of
// store 01 and 10 of store 02, so the user's single store does not narrow the sums.
TEST_F(FluxoLimitado, PrintedFromTheMenu)
{
    const struct
    {
        const char *classe;
        QStringList dia;
    } casos[] = {
        {"TfrmRelFluxo", {"31/01/2026", "160", "0", "160", "300", "100", "0", "25"}},
        {"TfrmRelVendasDesp", {"31/01/2026", "160", "0", "45", "0", "0", "70", "0", "45"}},
    };
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelFluxo"), QStringLiteral("TfrmRelVendasDesp")});
    for (const auto &c : casos)
    {
        auto *w = abrePeloMenu<TfrmRelFluxo>(QString::fromLatin1(c.classe));
        ASSERT_NE(w, nullptr) << c.classe;
        testsupport::fotografa(w, QString::fromLatin1(c.classe));
        // a second opening raises it
        EXPECT_EQ(abrePeloMenu(QString::fromLatin1(c.classe)), w);
        EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                        { return t->objectName() == w->objectName(); }),
                  1);
        // the print after the two dates
        EXPECT_EQ(w->edt_Final->nextInFocusChain(), w->btnImprime);
        datas(*w, "31/01/2026", "31/01/2026");
        EXPECT_EQ(imprime(*w), QList<QStringList>{c.dia}) << c.classe;
        EXPECT_EQ(dialogs.messages(), QStringList()) << c.classe;
        // With no answer left over, both the question and the preview are known to have come up.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        dialogs.clear();
    }
}
} // namespace
