// Linking 200,000 products to a new store (ins_produto_loja_001) and the two store-wide recalculations over a
// store with 2,000,000 sales rows in the period (50,000 products sold on each of 40 days). Built with the tests,
// run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/catalog/bench_prod_lojas [runs]

#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/FuncoesGerais.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
qint64 mediana(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times `passo` `runs` times (each after `prepara`, untimed); prints the figures and answers whether the median
// stays within the ceiling.
bool mede(const char *nome, int runs, qint64 teto, const std::function<void()> &prepara,
          const std::function<QString()> &passo)
{
    std::vector<qint64> tempos;
    QString resultado;
    for (int i = 0; i < runs; ++i)
    {
        prepara();
        QElapsedTimer t;
        t.start();
        resultado = passo();
        tempos.push_back(t.elapsed());
    }
    const qint64 med = mediana(tempos);
    std::printf("%s: %s, median %lld ms, worst %lld ms (ceiling %lld ms, %d runs)\n", nome, qPrintable(resultado),
                static_cast<long long>(med), static_cast<long long>(*std::max_element(tempos.begin(), tempos.end())),
                static_cast<long long>(teto), runs);
    return !bench::acimaDoTeto(med > teto);
}
// What the three steps wrote, read back and compared with the figures worked out here from how the data was made:
// every product linked to store 2 at its standard price; for each of the first `vendidos` products of store 3,
// sold p % 7 + 1 units worth (p % 9973) + d on day d of 40, its daily average over 41 days and its class (shares in
// descending order of value, equal values sharing their running sum: A up to 80 %, B up to 95 %, C above).
int confere(db::DbConnection &conn, int produtos, int vendidos)
{
    int falhas = 0;
    auto falha = [&](const QString &texto) {
        std::printf("FAIL: %s\n", qPrintable(texto));
        ++falhas;
    };
    db::DbQuery q(&conn);
    q.Open(QStringLiteral("SELECT count(*), count(DISTINCT e.id_prod), count(*) FILTER (WHERE e.venda = p.venda_padrao "
                          "AND e.id_prodext = lpad(p.id_produto::text, 10, '0') || '02') FROM prodext e "
                          "JOIN produtos p ON p.id_produto = e.id_prod WHERE e.id_loja = 2"));
    if (q.Fields(0).AsInteger() != produtos || q.Fields(1).AsInteger() != produtos ||
        q.Fields(2).AsInteger() != produtos)
        falha(QStringLiteral("store 2 has %1 rows (%2 products, %3 as made), not %4")
                  .arg(q.Fields(0).AsInteger())
                  .arg(q.Fields(1).AsInteger())
                  .arg(q.Fields(2).AsInteger())
                  .arg(produtos));
    q.Close();

    std::vector<qint64> valor(vendidos + 1);
    qint64 total = 0;
    for (int p = 1; p <= vendidos; ++p)
    {
        valor[p] = 40LL * (p % 9973) + 820;
        total += valor[p];
    }
    std::vector<int> ordem(vendidos);
    for (int i = 0; i < vendidos; ++i)
        ordem[i] = i + 1;
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return valor[a] > valor[b]; });
    std::vector<char> classe(vendidos + 1, 'C');
    qint64 acumulado = 0;
    for (size_t i = 0; i < ordem.size();)
    {
        size_t j = i;
        while (j < ordem.size() && valor[ordem[j]] == valor[ordem[i]])
            acumulado += valor[ordem[j++]];
        const char c = acumulado * 100 <= total * 80 ? 'A' : acumulado * 100 <= total * 95 ? 'B' : 'C';
        for (; i < j; ++i)
            classe[ordem[i]] = c;
    }

    q.Open(QStringLiteral("SELECT id_prod, media_dia, coalesce(abc, '-') FROM prodext WHERE id_loja = 3 "
                          "ORDER BY id_prod"));
    int lidos = 0, medias = 0, classes = 0;
    for (; !q.Eof(); q.Next())
    {
        const qint64 p = q.Fields(0).AsInteger();
        const Money media = q.Fields(1).AsCurrency();
        const QString abc = q.Fields(2).AsString();
        ++lidos;
        if (p > vendidos)
            continue;
        // 40 * (p % 7 + 1) / 41 to the column's four decimals
        const qint64 bruto = 40LL * (p % 7 + 1) * Money::Scale * 10 / 41;
        if (media.raw() != (bruto + 5) / 10)
            ++medias;
        if (abc != QChar::fromLatin1(classe[p]))
            ++classes;
    }
    q.Close();
    if (lidos != produtos || medias || classes)
        falha(QStringLiteral("store 3: %1 rows of %2, %3 averages and %4 classes other than worked out")
                  .arg(lidos)
                  .arg(produtos)
                  .arg(medias)
                  .arg(classes));
    return falhas;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int produtos = bench::tamanho(200000, 2000), vendidos = bench::tamanho(50000, 500);
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();

    const QDate hoje = QDate::currentDate();
    const QString inicio = TFuncGerais::Dat_Car(hoje.addDays(-40));
    const QString fim = TFuncGerais::Dat_Car(hoje);
    QElapsedTimer carga;
    carga.start();
    // Indexes that no timed statement reads are left out, and the sales key is built after the load, which is
    // quicker than keeping it row by row. Store 3 sells the first 50,000 products on each of the last 40 days.
    conn.execScript(QStringLiteral(
        "DROP INDEX produtos_descricao_prefixo, produtos_descricao_trgm, vendas_dat_atu, vendas_prod;"
        "ALTER TABLE vendas DROP CONSTRAINT vendas_loja_data_pdv_prod_key;"
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NOVA'), (3, 'VENDAS');"
        "INSERT INTO produtos (descricao, venda_padrao) "
        "SELECT 'PRODUTO ' || g, (g % 5000) / 100.0 FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, ativo, id_prod, id_loja, media_dia) "
        "SELECT lpad(id_produto::text, 10, '0') || '03', 1, id_produto, 3, 0 FROM produtos;"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend) "
        "SELECT 3, to_char(current_date - d, 'YYMMDD'), '001', p, p % 7 + 1, p % 7 + 1, (p % 9973) + d "
        "FROM generate_series(1, 40) d, generate_series(1, %2) p;"
        "ALTER TABLE vendas ADD CONSTRAINT vendas_loja_data_pdv_prod_key UNIQUE (id_loja, dat_vend, serie, id_prod);"
        "ANALYZE produtos; ANALYZE prodext; ANALYZE vendas;")
                        .arg(produtos)
                        .arg(vendidos));
    std::printf("data: %d products, %d sales rows in %lld ms\n", produtos, vendidos * 40,
                static_cast<long long>(carga.elapsed()));

    catalog::ProdLojasSql dados(conn);
    bool ok = mede(
        "ins_produto_loja_001, 200000 products to a new store", runs, 10000,
        [&] { conn.execScript(QStringLiteral("DELETE FROM prodext WHERE id_loja = 2")); },
        [&] { return dados.geraProdutos(QStringLiteral("02"), fim, QStringLiteral("BENCH"), QString()); });
    ok = mede(
             "average daily sales, store with 2000000 sales rows in the period", runs, 5000, [] {},
             [&] { return QString::number(dados.recalculaMedias(3, inicio, fim, 41)) + QStringLiteral(" rows"); }) &&
         ok;
    ok = mede(
             "ABC classes, store with 2000000 sales rows in the period", runs, 5000, [] {},
             [&] { return QString::number(dados.recalculaAbc(3, inicio, fim)) + QStringLiteral(" rows"); }) &&
         ok;
    const bool certo = confere(conn, produtos, vendidos) == 0;
    return ok && certo ? 0 : 1;
}
