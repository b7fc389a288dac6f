// The value ABC of a year for every store over a catalog of 200,000 products: 1,000,000 sales rows (each product
// on five days of the year, in one of two stores). Times the print button up to the prepared report (statement,
// curve, template laid out). Built with the tests, run by hand against the test server (the VELQUOR_TEST_*
// variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/reports/abc/bench_abc_valor [runs]

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/abc/CurvaAbc.h"
#include "reports/abc/frm_RelABCValor.h"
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
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const qint64 teto = 5000;
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/ABCValor-3.fr3"),
                pasta.path() + QStringLiteral("/Relatorios/ABCValor-3.fr3"));

    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    conn.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02');"
        "INSERT INTO produtos (id_produto, descricao, categoria, tipo_produto) SELECT g, 'PRODUTO ' || g, "
        "'01.01.01.01', g % 5 FROM generate_series(1, %1) g;"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend) "
        "SELECT p % 2 + 1, to_char(date '2024-01-01' + ((p * 7 + d * 73) % 366), 'YYMMDD'), '00' || d, p, d, d, "
        "(p % 997) / 10.0 + d FROM generate_series(1, %1) p, generate_series(1, 5) d;"
        "ANALYZE;")
                        .arg(bench::tamanho(200000, 2000)));

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    TDataModule1R relatorios;
    relatorios.FDConnection1.setParams(database.params());
    QWidget root; // the windows' owner
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP"), QStringLiteral("02-LOJA 02 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01"), QStringLiteral("02-LOJA 02")};
    dm.sessao().qtLojas = 2;
    ui::ScriptedDialogs dialogs;

    // the statement on its own, for the database's share of the whole
    {
        db::DbQuery q(&conn);
        q.setSql(abc::comandoCurva(abc::Por::Valor, 0).join(u'\n'));
        q.ParamByName(QStringLiteral("DTI")).setAsString(QStringLiteral("240101"));
        q.ParamByName(QStringLiteral("DTF")).setAsString(QStringLiteral("241231"));
        q.ParamByName(QStringLiteral("LIM")).setNull();
        QElapsedTimer t;
        t.start();
        q.Open();
        std::printf("statement: %d rows in %lld ms\n", q.RecordCount(), t.elapsed());
    }

    // a row per product sold in the year, in any store
    db::DbQuery vendidos(&conn);
    vendidos.Open(QStringLiteral("SELECT count(DISTINCT id_prod) FROM vendas WHERE dat_vend BETWEEN '240101' AND '241231'"));
    const int esperadas = int(vendidos.Fields(0).AsInteger());
    vendidos.Close();
    int falhas = 0;
    qint64 pior = 0;
    for (int r = 0; r < runs; ++r)
    {
        TfrmRelABCValor w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.dtpInicio->setDate({2024, 1, 1});
        w.dtpFinal->setDate({2024, 12, 31});
        QElapsedTimer t;
        qint64 ms = -1;
        int paginas = 0, linhas = 0;
        dialogs.answerModal(
            [&](QDialog *)
            {
                ms = t.elapsed();
                paginas = relatorios.frxReport11.pageCount();
                for (const report::PreparedPage &pg : relatorios.frxReport11.prepared().pages)
                    for (const report::PreparedItem &it : pg.items)
                        linhas += it.text.startsWith(QLatin1String("PRODUTO "));
                return int(QDialog::Accepted);
            });
        t.start();
        w.btnImprimeClick();
        if (ms < 0)
        {
            std::printf("no report: %s\n", qPrintable(dialogs.lastMessage()));
            return 1;
        }
        std::printf("run %d: %lld ms to the prepared report, %d pages, %d rows\n", r + 1, ms, paginas, linhas);
        if (linhas != esperadas)
        {
            std::printf("FAIL: %d rows printed, %d products sold\n", linhas, esperadas);
            ++falhas;
        }
        pior = std::max(pior, ms);
    }
    std::printf("worst %lld ms (ceiling %lld ms): %s\n", pior, teto, pior <= teto ? "ok" : "TOO SLOW");
    return falhas == 0 && !bench::acimaDoTeto(pior > teto) ? 0 : 1;
}
