// The whole-catalog revision's update of 30,000 products from 30,000 grid rows, timed from the call to its end
// (profile choice, conversion and the batches). Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/fiscal/bench_fiscal_revisao_atualiza [runs]

#include "fiscal/revisao/AtualizaCatalogo.h"
#include "support/Bench.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int Produtos = bench::tamanho(30000, 500);
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    conn.execScript(QStringLiteral(
        "INSERT INTO produtos (id_produto, descricao, ncm, cest, origem, fim_fidelizado) "
        "SELECT g, 'PRODUTO ' || g, '00000000', ' ', 0, ' ' FROM generate_series(1, %1) g")
                        .arg(Produtos));
    // 200 profiles, as a chain keeps them; the rows use the last ones of the list.
    QStringList perfis;
    for (int p = 1; p <= 200; ++p)
        perfis << QStringLiteral("|%1|PERFIL %2|%3.0000|00|%4.0000|0.0000|1|N|3|").arg(p).arg(p, 3, 10, QLatin1Char('0'))
                      .arg(p % 25).arg(p / 25);

    std::vector<qint64> tempos;
    for (int run = 0; run < runs; ++run)
    {
        std::vector<QStringList> linhas;
        linhas.reserve(Produtos);
        for (int id = 1; id <= Produtos; ++id)
        {
            QStringList l(58);
            l[0] = QString::number(id);
            l[1] = QStringLiteral("PRODUTO %1").arg(id);
            l[3] = QStringLiteral("2106.90.%1").arg(id % 100, 2, 10, QLatin1Char('0'));
            l[5] = QStringLiteral("17.001.%1").arg(id % 100, 2, 10, QLatin1Char('0'));
            l[7] = QString::number(id % 3);
            l[9] = QStringLiteral("00");
            l[11] = QStringLiteral("5102");
            l[13] = QString::number(24 - run);
            l[15] = QStringLiteral("0");
            l[17] = QStringLiteral("7,0000");
            l[25] = QStringLiteral("35.25");
            l[33] = QStringLiteral("18,00");
            l[37] = QStringLiteral("06");
            l[43] = QString::number(id % 7);
            linhas.push_back(std::move(l));
        }
        QElapsedTimer t;
        t.start();
        const auto r = revisao::atualizaCatalogo(conn, linhas, perfis, QDate::currentDate(), {});
        tempos.push_back(t.elapsed());
        if (!r.ok || r.gravados != Produtos)
        {
            std::fprintf(stderr, "update failed: %s\n", qPrintable(r.mensagens.join(QStringLiteral(" / "))));
            return 2;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("%d products updated: median %.2f s, best %.2f s, worst %.2f s (ceiling 15 s, %d runs)\n",
                Produtos, mediana / 1000.0, tempos.front() / 1000.0, tempos.back() / 1000.0, runs);
    return bench::acimaDoTeto(mediana > 15000) ? 1 : 0;
}
