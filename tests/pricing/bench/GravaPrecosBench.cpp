// Saving 500 changed price rows (one product in 500 stores, the default price and the online-shop stamp) through
// the one price write. Built with the tests, run by hand against the test server (the VELQUOR_TEST_* variables of
// scripts/test.sh):
//   build/tests/pricing/bench_grava_precos [runs]

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "pricing/dados/Precos.h"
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
    const int runs = bench::rodadas(argc, argv, 5);
    constexpr int Linhas = 500;
    constexpr qint64 Teto = 1000;
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    db::DbQuery q(&conn);
    q.ExecSQL(QStringLiteral("INSERT INTO produtos (id_produto, descricao, venda_padrao) SELECT g, 'PRODUTO ' || g, 1 "
                             "FROM generate_series(1, 500) g"));
    q.ExecSQL(QStringLiteral("INSERT INTO prodext (id_prodext, id_prod, id_loja, venda) "
                             "SELECT lpad(g::text, 10, '0') || '01', g, 1, 1 FROM generate_series(1, 500) g"));
    q.ExecSQL(QStringLiteral("INSERT INTO ecommerce (id_prod_fk) SELECT g FROM generate_series(1, 500) g"));

    std::vector<qint64> tempos;
    for (int run = 0; run < runs; ++run)
    {
        precos::Gravacao g;
        const Money nova = Money(2) + Money::fromRaw(run);
        for (int i = 1; i <= Linhas; ++i)
        {
            g.linhas << precos::linhaGravacao(i, QStringLiteral("01"), Money(1), nova, Money(1));
            g.ecommerce << i;
        }
        g.padroes = precos::padroesDistintos(g.linhas);
        QElapsedTimer t;
        t.start();
        precos::gravaPrecos(conn, precos::Editor::Produto, g, 1, QDate::currentDate(), QTime::currentTime());
        tempos.push_back(t.elapsed());
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("price write of %d rows: median %lld ms, worst %lld ms (ceiling %lld ms, %d runs)\n", Linhas,
                static_cast<long long>(mediana), static_cast<long long>(tempos.back()), static_cast<long long>(Teto),
                runs);
    return bench::acimaDoTeto(mediana > Teto) ? 1 : 0;
}
