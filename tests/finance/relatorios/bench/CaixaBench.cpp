// The daily cash report of a store over 300,000 coupons: the run from the button to the prepared report.

#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "finance/BenchSeed.h"
#include "finance/relatorios/frm_RelFinan.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "support/Bench.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace benchfin;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int cupons = bench::tamanho(300000, 3000); // every day and terminal still has coupons
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaLoja01(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    // the windows are opened under a root, as the program opens them under its entry window
    QWidget raiz;
    // coupon g: day 1 + g % 30 of January 2025, terminal 1 + g / 30 % 10; a header and two item lines each; another
    // store's coupons beside them
    consulta(dm, QStringLiteral("WITH x AS (INSERT INTO cupons (id_pk, reg) SELECT l.loja || '2501' || "
                                "lpad((1 + g % 30)::text, 2, '0') || lpad((1 + g / 30 % 10)::text, 3, '0') || "
                                "lpad(g::text, 15, '0') || t.tipo || '1', 'x' FROM generate_series(1, %1) g "
                                "CROSS JOIN (VALUES ('H'), ('I'), ('F')) AS t(tipo) CROSS JOIN (VALUES ('01'), "
                                "('02')) AS l(loja) RETURNING 1) SELECT count(*) FROM x")
                     .arg(cupons));
    // two operators close every terminal and day
    consulta(dm, QStringLiteral("WITH x AS (INSERT INTO usu_pdv (id_usu_pdv, nome) SELECT o * 100 + p, 'OPERADOR' "
                                "FROM generate_series(1, 10) p, generate_series(1, 2) o RETURNING 1) "
                                "SELECT count(*) FROM x"));
    consulta(dm, QStringLiteral("WITH x AS (INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov, valor, "
                                "valordinheiro, dif) SELECT o * 100 + p, 1, lpad(p::text, 3, '0'), '2501' || lpad(d::text, 2, "
                                "'0'), 1000 + p + d, 400, 0.5 FROM generate_series(1, 30) d, generate_series(1, 10) p, "
                                "generate_series(1, 2) o RETURNING 1) SELECT count(*) FROM x"));
    consulta(dm, QStringLiteral("ANALYZE cupons"));
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/Rel_Finan3.fr3"),
                dir.path() + QStringLiteral("/Relatorios/Rel_Finan3.fr3"));
    qputenv("VELQUOR_HOME", dir.path().toUtf8());

    std::vector<double> ms;
    // the report window is handed the report module, which this run's print does not reach
    TDataModule1R relatorios;
    for (int run = 0; run < runs; ++run)
    {
        ui::ScriptedDialogs dialogs;
        TfrmRelFinan w(&raiz, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        w.show();
        w.edt_Inicial->setText(QStringLiteral("01/01/2025"));
        w.edt_Final->setText(QStringLiteral("31/01/2025"));
        QElapsedTimer t;
        double decorrido = -1;
        dialogs.answerModal(
            [&](QDialog *)
            {
                decorrido = double(t.nsecsElapsed()) / 1e6;
                return int(QDialog::Accepted);
            });
        t.start();
        w.btnAtualizaClick();
        if (decorrido < 0 || w.StringGrid1->RowCount() != 301 || w.pClientes != Money(cupons))
        {
            std::fprintf(stderr, "lines %d, customers %s: %s\n", w.StringGrid1->RowCount() - 1,
                         qPrintable(w.pClientes.toString()), qPrintable(dialogs.messages().join(u';')));
            return 1;
        }
        ms.push_back(decorrido);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("daily cash, %d coupons, 300 lines: median %.0f ms, best %.0f ms (%d runs)\n", cupons,
                ms[ms.size() / 2], ms.front(), runs);
    return bench::acimaDoTeto(ms[ms.size() / 2] > 3000) ? 1 : 0;
}
