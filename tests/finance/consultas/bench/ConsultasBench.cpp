// The payables enquiry of 50,000 titles into the grid, and the bank statement of 20,000 movements up to the
// prepared report. Built with the tests, run by hand against the test server (the VELQUOR_TEST_* variables of
// scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/finance/consultas/bench_finance_consultas [runs]

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "finance/consultas/frm_RelBcoExtrato.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestDb.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// Prepares a database, then times each enquiry in a loop of its own. It ends with 2 when the data
// module cannot connect, 1 on a missing report, wrong figures or a time over the ceiling, and 0
// otherwise.
int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform when constructed; it also replaces a
    // value given on the command line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    // Ceilings in milliseconds, held against the slowest run and not the average.
    const qint64 tetoGrade = 2000, tetoExtrato = 5000;
    QTemporaryDir pasta;
    // The temporary folder serves as the program's home and receives only the statement's layout,
    // since the payables are never printed here.
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/Extrato.fr3"),
                pasta.path() + QStringLiteral("/Relatorios/Extrato.fr3"));

    // Declared before the connections that use it, so it is destroyed after them.
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    // Due dates run over 365 days from 1 January 2026, g = 365 giving that day and g = 364 giving
    // 31 December, so every title falls in the year searched below. The spaces after the % of the
    // SQL remainders matter: QString::arg would take a % followed by a digit as a place to fill.
    // ANALYZE refreshes the planner's statistics after the bulk insert, so that the timings do not
    // hang on when the server does it.
    conn.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02');"
        "INSERT INTO fornecclientes (id_cnpj, razaosocial) SELECT lpad(g::text, 14, '0'), 'FORNECEDOR ' || g "
        "FROM generate_series(1, 2000) g;"
        "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA');"
        "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, doc, datpag, vlpago, desp_rec, "
        "id_loja, origem_receita, condicao) SELECT 'P', lpad((1 + g % 2000)::text, 14, '0'), lpad(g::text, 9, '0'), "
        "'001', '001', to_char(date '2026-01-01' + g % 365, 'YYMMDD'), 10 + g % 900, ' ', ' ', 0, '02.01.01', "
        "1 + g % 2, 'P', g % 10 FROM generate_series(1, %1) g;"
        "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
        "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
        "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0020', 'DEPOSITO');"
        "INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, codlan, cnpj, obs, idloja) "
        "SELECT '0001', '01234', '00000012345', 'D' || g, to_char(date '2026-01-01' + g % 365, 'YYMMDD'), "
        "1 + g % 300, CASE WHEN g % 3 = 0 THEN 'D' ELSE 'C' END, 'R', '0020', lpad((1 + g % 2000)::text, 14, '0'), "
        "'MOVIMENTO ' || g, 1 FROM generate_series(1, %2) g;"
        "ANALYZE;")
                        .arg(bench::tamanho(50000, 1000))
                        .arg(bench::tamanho(21000, 500)));

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    TDataModule1R relatorios;
    // The report module reads through a connection of its own, which needs the same parameters.
    relatorios.FDConnection1.setParams(database.params());
    // the windows are opened under a root, as the program opens them under its entry window
    QWidget raiz;
    // Nobody logs in here, so the session is filled by hand. The network list starts with an empty
    // entry, which puts store 01 at position 1, while the user's list starts at 0; the counts must
    // match the two stores.
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP"), QStringLiteral("02-LOJA 02 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01"), QStringLiteral("02-LOJA 02")};
    dm.sessao().qtLojas = 2;
    dm.sessao().qtLojasUsuario = 2;
    ui::ScriptedDialogs dialogs;

    // what the grid and the statement must show, summed in plain SQL
    int falhas = 0;
    // Counts the mismatch and goes on, so one execution reports them all.
    const auto falha = [&](const QString &texto) {
        std::printf("FAIL: %s\n", qPrintable(texto));
        ++falhas;
    };
    db::DbQuery soma(&conn);
    soma.Open(QStringLiteral("SELECT count(*), sum(valor) FROM parcelas WHERE tipo = 'P'"));
    const int titulos = int(soma.Fields(0).AsInteger());
    // Formatted as the window shows it, because the two totals are compared as text.
    const QString totalTitulos = br::formatFloat(QStringLiteral("###,###,##0.00"), soma.Fields(1).AsCurrency());
    // Dates stored as YYMMDD text sort in date order within a century, so BETWEEN works on them.
    // With 21,000 movements, 985 fall on 1 to 17 January and go into the opening balance, leaving
    // 20,015 to list.
    soma.Open(QStringLiteral("SELECT count(*) FROM bco_extrato WHERE datamov BETWEEN '260118' AND '261231'"));
    const int movimentos = int(soma.Fields(0).AsInteger());
    soma.Close();
    qint64 piorGrade = 0, piorExtrato = 0;
    for (int r = 0; r < runs; ++r)
    {
        // A new window for each run, built before the clock starts, so opening it is not part of
        // the time.
        TfrmConsultaContasPagar w(&raiz, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(w);
        // The first entry has to cover all stores: the titles are split between two and the check
        // below counts both.
        w.cmbLojas->setCurrentIndex(0);
        w.cmbLojasChange();
        w.edtDataIni->setText(QStringLiteral("010126"));
        w.edtDataFim->setText(QStringLiteral("311226"));
        w.Rd_Tipo->setItemIndex(0);
        QElapsedTimer t;
        t.start();
        w.Btc1Click();
        const qint64 ms = t.elapsed();
        std::printf("payables run %d: %d rows into the grid in %lld ms, total %s\n", r + 1,
                    w.StringGrid->RowCount() - 1, ms, qPrintable(w.edtValor->text()));
        piorGrade = std::max(piorGrade, ms);
        // A fast search with missing rows must not pass; the header row is taken off the count.
        if (w.StringGrid->RowCount() - 1 != titulos || w.edtValor->text() != totalTitulos)
            falha(QStringLiteral("payables: %1 rows, total %2; the stored titles %3, %4")
                      .arg(w.StringGrid->RowCount() - 1)
                      .arg(w.edtValor->text())
                      .arg(titulos)
                      .arg(totalTitulos));
    }
    for (int r = 0; r < runs; ++r)
    {
        TfrmRelBcoExtrato w(&raiz, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(w);
        w.edtBanco->setText(QStringLiteral("0001"));
        w.edtAgencia->setText(QStringLiteral("01234"));
        w.edtConta->setText(QStringLiteral("00000012345"));
        w.dtpInicio->setDate({2026, 1, 18}); // some 1,000 movements before: the opening balance
        w.dtpFinal->setDate({2026, 12, 31});
        // The answers are queued in the order they are used: first the yes to the print question,
        // then the preview.
        dialogs.answerYes();
        QElapsedTimer t;
        // Stays at -1 unless the preview opens, which is how a print that stopped early is
        // noticed.
        qint64 ms = -1;
        int paginas = 0, linhas = 0;
        // Runs inside btnImprimeClick, when the preview comes up. The time is read first, so
        // counting the lines is not measured. Each seeded movement has a remark starting with
        // "MOVIMENTO ", so the items starting with it count the movements listed.
        dialogs.answerModal(
            [&](QDialog *)
            {
                ms = t.elapsed();
                paginas = relatorios.frxReport11.pageCount();
                for (const report::PreparedPage &pg : relatorios.frxReport11.prepared().pages)
                    for (const report::PreparedItem &it : pg.items)
                        linhas += it.text.startsWith(QLatin1String("MOVIMENTO "));
                return int(QDialog::Accepted);
            });
        // Started only once the answers are in place; the preview's answer reads this same timer.
        t.start();
        w.btnImprimeClick();
        // Without a report there is nothing to measure, so the last message is shown as the reason
        // and the program ends.
        if (ms < 0)
        {
            std::printf("no report: %s\n", qPrintable(dialogs.lastMessage()));
            return 1;
        }
        std::printf("statement run %d: %lld ms to the prepared report, %d pages\n", r + 1, ms, paginas);
        piorExtrato = std::max(piorExtrato, ms);
        if (linhas != movimentos || paginas < 1)
            falha(QStringLiteral("statement: %1 movements on %2 pages; %3 in the period").arg(linhas).arg(paginas).arg(
                movimentos));
    }
    std::printf("payables worst %lld ms (ceiling %lld ms): %s\n", piorGrade, tetoGrade,
                piorGrade <= tetoGrade ? "ok" : "TOO SLOW");
    std::printf("statement worst %lld ms (ceiling %lld ms): %s\n", piorExtrato, tetoExtrato,
                piorExtrato <= tetoExtrato ? "ok" : "TOO SLOW");
    // Wrong figures fail whatever the speed; a time over the ceiling goes through
    // bench::acimaDoTeto, whose result decides.
    return falhas == 0 && !bench::acimaDoTeto(piorGrade > tetoGrade || piorExtrato > tetoExtrato) ? 0 : 1;
}
