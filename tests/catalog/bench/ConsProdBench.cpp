// The product look-up's description search over 200,000 products: a prefix search and a search anywhere in the
// description (leading "%"), each the statement's round trip on an open connection. Built with the tests, run by
// hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/catalog/bench_cons_prod [runs]

#include "catalog/dados/ProdutosSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
struct Medida
{
    const char *nome;
    QString digitado;
    qint64 teto;
    const char *condicao; // the same rows in plain SQL, without LIKE, the look-up's indexes or its grouping
};

// Each product has one barcode: "id|description|barcode" per row, in the look-up's order.
QStringList esperadas(db::DbConnection &conn, const char *condicao)
{
    db::DbQuery q(&conn);
    q.Open(QStringLiteral("SELECT p.id_produto || '|' || p.descricao || '|' || e.ean FROM produtos p "
                          "JOIN ean e ON e.id_prod = p.id_produto WHERE (p.ativo < 2 OR p.ativo IS NULL) AND %1 "
                          "ORDER BY p.descricao, p.id_produto")
               .arg(QString::fromLatin1(condicao)));
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

QStringList obtidas(const QList<catalog::LinhaConsulta> &linhas)
{
    QStringList r;
    for (const catalog::LinhaConsulta &l : linhas)
        r << l.id + u'|' + l.descricao + u'|' + l.ean;
    return r;
}

qint64 mediana(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 15);
    const int produtos = bench::tamanho(200000, 2000);
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    // Fifty base names, a code of eight letters and a size: a prefix of name and code lists a few dozen rows.
    conn.execScript(QStringLiteral(
        "INSERT INTO produtos (descricao, venda_padrao, ativo) "
        "SELECT (ARRAY['ARROZ','FEIJAO','LIMPOL','DETERGENTE','SABAO','AZEITE','OLEO','CAFE','ACUCAR','SAL',"
        "'FARINHA','MACARRAO','BISCOITO','LEITE','IOGURTE','QUEIJO','MANTEIGA','MARGARINA','PRESUNTO','MORTADELA',"
        "'FRANGO','CARNE','PEIXE','OVOS','BANANA','MACA','LARANJA','TOMATE','BATATA','CEBOLA','ALHO','ALFACE',"
        "'CENOURA','REFRIGERANTE','SUCO','AGUA','CERVEJA','VINHO','PAPEL','SHAMPOO','CONDICIONADOR','SABONETE',"
        "'CREME','ESCOVA','AMACIANTE','DESINFETANTE','ESPONJA','VASSOURA','RACAO','PILHA'])[g % 50 + 1] "
        "|| ' ' || upper(substr(md5(g::text), 1, 8)) || ' ' || (g % 900 + 100) || 'G', (g % 5000) / 100.0, "
        "CASE WHEN g % 97 = 0 THEN 1 END FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod, qtd_emb) SELECT '0' || " VELQUOR_GTIN_SQL("(789000000000 + id_produto)::text") ", "
        "id_produto, 1 FROM produtos;"
        "ANALYZE produtos; ANALYZE ean;")
                        .arg(produtos));

    catalog::ProdutosSql dados(conn);
    const Medida medidas[] = {
        {"prefix \"LIMPOL A\"", QStringLiteral("LIMPOL A"), 100, "left(p.descricao, 8) = 'LIMPOL A'"},
        {"anywhere \"%A1B2\"", QStringLiteral("%A1B2"), 500, "strpos(p.descricao, 'A1B2') > 0"},
        {"anywhere \"%LIMPOL\" (every 50th product)", QStringLiteral("%LIMPOL"), 500,
         "strpos(p.descricao, 'LIMPOL') > 0"}};
    int falhas = 0;
    for (const Medida &m : medidas)
    {
        catalog::BuscaConsulta busca;
        busca.valor = catalog::padraoDescricao(m.digitado);
        std::vector<qint64> tempos;
        int linhas = 0;
        const QStringList esperado = esperadas(conn, m.condicao);
        for (int i = 0; i < runs; ++i)
        {
            QElapsedTimer t;
            t.start();
            const QList<catalog::LinhaConsulta> r = dados.consulta(busca);
            tempos.push_back(t.elapsed());
            linhas = int(r.size());
            if (obtidas(r) != esperado)
            {
                std::printf("FAIL: %s: %d rows, %lld expected, or other rows\n", m.nome, linhas,
                            static_cast<long long>(esperado.size()));
                ++falhas;
            }
        }
        const qint64 med = mediana(tempos);
        std::printf("TfrmConsProd description search %s over %d products: %d rows, median %lld ms, worst %lld ms "
                    "(ceiling %lld ms, %d runs)\n",
                    m.nome, produtos, linhas, static_cast<long long>(med),
                    static_cast<long long>(*std::max_element(tempos.begin(), tempos.end())),
                    static_cast<long long>(m.teto), runs);
        if (bench::acimaDoTeto(med > m.teto))
            ++falhas;
    }
    return falhas == 0 ? 0 : 1;
}
