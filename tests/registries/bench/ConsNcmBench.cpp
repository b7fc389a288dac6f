// The NCM look-up over 12,000 codes: from show to the filled grid. Built with the tests, run by hand against the
// test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/registries/bench_cons_ncm [runs]

#include "core/Data_Modulo1.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/frm_ConsNCM.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 10);
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    const int codigos = bench::tamanho(12000, 500);
    conn.execScript(QStringLiteral("INSERT INTO ncm SELECT lpad((10000000 + g * 7)::text, 8, '0'), "
                                   "'DESCRICAO DO CODIGO NCM NUMERO ' || g FROM generate_series(1, %1) g")
                                    .arg(codigos));
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    useServer(dm, database.params());
    QWidget raiz;

    std::vector<qint64> tempos;
    for (int i = 0; i < runs; ++i)
    {
        QElapsedTimer t;
        t.start();
        TfrmConsNCM janela(&raiz, janelas::meiosDe(dm, nullptr));
        janela.show();
        QCoreApplication::processEvents();
        tempos.push_back(t.elapsed());
        if (janela.StringGrid->RowCount() != codigos + 1)
        {
            std::fprintf(stderr, "grid has %d rows\n", janela.StringGrid->RowCount());
            return 1;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("TfrmConsNCM, %d codes, show to filled grid: median %lld ms, worst %lld ms (%d runs)\n", codigos,
                static_cast<long long>(tempos[tempos.size() / 2]), static_cast<long long>(tempos.back()), runs);
    return 0;
}
