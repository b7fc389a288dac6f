// Saving 500 changed price rows (one product in 500 stores, the default price and the online-shop stamp) through
// the one price write. Built with the tests, run by hand against the test server (the VELQUOR_TEST_* variables of
// scripts/test.sh):
//   build/tests/pricing/bench_grava_precos [runs]

#include "core/FuncoesGerais.h"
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

namespace
{
// Reads back what a run wrote: every store price, its dated log row, the default price and the online-shop stamp.
int confere(db::DbConnection &conn, int run, Money lida, Money nova, const QDate &dia)
{
    db::DbQuery q(&conn);
    q.setSql(QStringLiteral(
        "SELECT (SELECT count(*) FROM prodext WHERE id_loja = 1 AND venda = :nova AND dat_preco = :dia),"
        " (SELECT count(*) FROM alt_precos WHERE id_loja = 1 AND datpreco = :dia AND preco_ant = :lida"
        "  AND preco_atu = :nova AND cust_impo = 1 AND id_usuario = 1),"
        " (SELECT count(*) FROM alt_precos),"
        " (SELECT count(*) FROM produtos WHERE venda_padrao = :nova),"
        " (SELECT count(*) FROM ecommerce WHERE dat_preco = :dia)"));
    q.ParamByName(QStringLiteral("nova")).setAsCurrency(nova);
    q.ParamByName(QStringLiteral("lida")).setAsCurrency(lida);
    q.ParamByName(QStringLiteral("dia")).setAsString(TFuncGerais::Dat_Car(dia));
    q.Open();
    const qint64 esperado[] = {500, 500, 500 * (run + 1), 500, 500};
    const char *const nomes[] = {"store prices", "log rows of the run", "log rows in all", "default prices",
                                 "online-shop stamps"};
    int falhas = 0;
    for (int i = 0; i < 5; ++i)
        if (q.Fields(i).AsInteger() != esperado[i])
        {
            std::printf("FAIL: run %d: %s %lld, not %lld\n", run + 1, nomes[i],
                        static_cast<long long>(q.Fields(i).AsInteger()), static_cast<long long>(esperado[i]));
            ++falhas;
        }
    q.Close();
    return falhas;
}
} // namespace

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
    int falhas = 0;
    // Each run changes every price again: the price read is the one the run before stored, as a window would read
    // it, so the write's check of what it overwrites passes.
    Money lida(1);
    for (int run = 0; run < runs; ++run)
    {
        precos::Gravacao g;
        const Money nova = Money(2) + Money(run);
        for (int i = 1; i <= Linhas; ++i)
        {
            g.linhas << precos::linhaGravacao(i, QStringLiteral("01"), lida, nova, Money(1));
            g.ecommerce << i;
        }
        g.padroes = precos::padroesDistintos(g.linhas);
        const QDate dia(2026, 3, 1 + run % 28);
        QElapsedTimer t;
        t.start();
        const precos::ResultadoGravacao r =
            precos::gravaPrecos(conn, precos::Editor::Produto, g, 1, dia, QTime::currentTime());
        tempos.push_back(t.elapsed());
        for (int passo = 0; passo < 4; ++passo)
            if (r.lotes[passo] != Linhas)
            {
                std::printf("FAIL: step %d touched %lld rows, not %d\n", passo + 1,
                            static_cast<long long>(r.lotes[passo]), Linhas);
                ++falhas;
            }
        falhas += confere(conn, run, lida, nova, dia);
        lida = nova;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("price write of %d rows: median %lld ms, worst %lld ms (ceiling %lld ms, %d runs)\n", Linhas,
                static_cast<long long>(mediana), static_cast<long long>(tempos.back()), static_cast<long long>(Teto),
                runs);
    return falhas == 0 && !bench::acimaDoTeto(mediana > Teto) ? 0 : 1;
}
