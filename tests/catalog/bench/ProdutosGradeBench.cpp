// The product grid's statements over 200,000 products (about 1.3 barcodes each, registries filled): the default
// list and five filtered searches. For each: the server's execution time (EXPLAIN ANALYZE), the round trip on an
// open connection and the time to put the rows in the grid's model; medians of the runs. Built with the tests,
// run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/catalog/bench_produtos_grade [runs]

#include "catalog/grade/FiltroGrade.h"
#include "catalog/grade/ModeloGrade.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace catalog::grade;

namespace
{
// Held against the median server time alone; the round trip and the time to fill the model are
// printed beside it but not judged.
constexpr double Teto = 100.0; // ms on the server

// Pairs a search with a second, separately written query whose rows the grid must reproduce, so a
// fast but wrong statement still fails.
struct Medida
{
    const char *nome;
    QList<CondicaoPesquisa> condicoes; // none: the default list
    const char *esperado;              // the same products in plain SQL: "id|description|brand", grid's order
};

QStringList esperadas(db::DbConnection &conn, const char *sql)
{
    db::DbQuery q(&conn);
    q.Open(QString::fromLatin1(sql));
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

// The separator and column order must match the concatenation in VELQUOR_GRADE_ESPERADA, or
// identical rows would compare as different.
QStringList obtidas(const ModeloGrade &m)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.texto(i, QStringLiteral("id_produto")) + u'|' + m.texto(i, QStringLiteral("descricao")) + u'|' +
                 m.texto(i, QStringLiteral("nomemarca"));
    return r;
}

// Both arguments are pasted between string literals, so they must be literals themselves. The
// inner joins drop a product without a brand or fiscal profile; the load gives each product both.
#define VELQUOR_GRADE_ESPERADA(cond, limite)                                                                         \
    "SELECT p.id_produto || '|' || p.descricao || '|' || m.nomemarca FROM produtos p JOIN marcas m ON m.id_marca = " \
    "p.id_marca::int JOIN perfil_fiscal f ON f.id_perfil_fiscal = p.perfil_fiscal WHERE " cond                       \
    " ORDER BY p.id_produto DESC LIMIT " limite

// Column and title come from the filter table's own row. The index from buscaMatriz is used
// directly, so coluna has to be a column of that table.
CondicaoPesquisa cond(const char *coluna, const char *op, const char *valor)
{
    const LinhaFiltro &f = tabelaFiltro()[buscaMatriz(QString::fromLatin1(coluna))];
    return {f.coluna, f.titulo, QString::fromLatin1(op), QString::fromLatin1(valor), f.codigo.left(1)};
}

// Sorts its own copy and takes the element at half the size: the third smallest of 5 runs, the
// upper of the two middle ones for an even count. Needs at least one value.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Shared by the EXPLAIN run and the timed run, so both carry the same text and binds and differ by
// the prefix alone.
void prepara(db::DbQuery &q, const Consulta &c, const QString &prefixo = {})
{
    q.setSql(prefixo + c.sql);
    for (const auto &[nome, valor] : c.binds)
        q.ParamByName(nome).setValue(valor);
}

const char *const Carga = R"SQL(
INSERT INTO nomeprodutos (nomeproduto)
    SELECT 'NOME ' || upper(substr(md5('n' || g), 1, 8)) FROM generate_series(1, 500) g;
INSERT INTO marcas (nomemarca)
    SELECT 'MARCA ' || upper(substr(md5('m' || g), 1, 8)) FROM generate_series(1, 2000) g;
INSERT INTO unidades (siglaunidade, descunidade)
    SELECT 'U' || g, 'UNIDADE ' || g FROM generate_series(1, 20) g;
INSERT INTO categorias (id_categoria, descricao, markup, custoper)
    SELECT lpad((g / 100 + 1)::text, 2, '0') || '.' || lpad((g / 10 % 10 + 1)::text, 2, '0') || '.' ||
           lpad((g % 10 + 1)::text, 2, '0') || '.01', 'CATEGORIA ' || g, 30, 5
    FROM generate_series(0, 299) g;
INSERT INTO perfil_fiscal (desc_perfil, icms, cst, redbc, fecp, cred_icms)
    SELECT 'PERFIL ' || g, (ARRAY[0, 7, 12, 18, 25])[g % 5 + 1], '00', 0, 2, 1 FROM generate_series(1, 20) g;
INSERT INTO fornecclientes (id_cnpj, razaosocial)
    SELECT lpad(g::text, 14, '0'), 'FABRICANTE ' || g FROM generate_series(1, 1000) g;
INSERT INTO produtos (descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, categoria, cnpj_fab,
                      perfil_fiscal, benef_fiscal, cfop, nat_rec, cst_piscofins, ncm, cest, imp_gondola,
                      controla_estoq, unidade, qtdcaixa, exporta_ecom, markup, ativo, venda_padrao)
    SELECT (ARRAY['ARROZ','FEIJAO','LIMPOL','DETERGENTE','SABAO','AZEITE','OLEO','CAFE','ACUCAR','SAL',
        'FARINHA','MACARRAO','BISCOITO','LEITE','IOGURTE','QUEIJO','MANTEIGA','MARGARINA','PRESUNTO','MORTADELA',
        'FRANGO','CARNE','PEIXE','OVOS','BANANA','MACA','LARANJA','TOMATE','BATATA','CEBOLA','ALHO','ALFACE',
        'CENOURA','REFRIGERANTE','SUCO','AGUA','CERVEJA','VINHO','PAPEL','SHAMPOO','CONDICIONADOR','SABONETE',
        'CREME','ESCOVA','AMACIANTE','DESINFETANTE','ESPONJA','VASSOURA','RACAO','PILHA'])[g % 50 + 1]
        || ' ' || upper(substr(md5(g::text), 1, 8)) || ' ' || (g % 900 + 100) || 'G',
        lpad((g % 500 + 1)::text, 7, '0'), lpad((g % 2000 + 1)::text, 7, '0'), lpad((g % 20 + 1)::text, 7, '0'),
        g % 900 + 100,
        lpad((g % 300 / 100 + 1)::text, 2, '0') || '.' || lpad((g % 300 / 10 % 10 + 1)::text, 2, '0') || '.' ||
            lpad((g % 10 + 1)::text, 2, '0') || '.01',
        lpad((g % 1000 + 1)::text, 14, '0'), g % 7 + 1, '', '5102', '', g % 10, '19053100', '1700100', '1', '1',
        'CX', 12, g % 2, 35, CASE WHEN g % 97 = 0 THEN 1 WHEN g % 89 = 0 THEN 2 END, (g % 5000) / 100.0
    FROM generate_series(1, %1) g;
INSERT INTO ean (ean, id_prod, qtd_emb)
    SELECT '0' || )SQL" VELQUOR_GTIN_SQL("(789000000000 + id_produto)::text") R"SQL(, id_produto, 1 FROM produtos;
INSERT INTO ean (ean, id_prod, qtd_emb)
    SELECT )SQL" VELQUOR_GTIN_SQL("(1789000000000 + id_produto)::text") R"SQL(, id_produto, 12 FROM produtos WHERE id_produto % 10 < 3;
ANALYZE;
)SQL";
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 5);
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    conn.execScript(QString::fromLatin1(Carga).arg(bench::tamanho(200000, 3000)));

    // On the full load the last search keeps 2,287 of the 4,000 ARROZ products (ids divisible by
    // 50): profiles 2, 3, 4 and 7 carry 12 % or more, assigned when g % 7 is 1, 2, 3 or 6. In the
    // default list 199983 = 89 * 2247 has ativo = 2, so the 50 rows run from 200000 down to
    // 199950.
    const Medida medidas[] = {
        {"default list (50 active, highest ids)", {},
         VELQUOR_GRADE_ESPERADA("(p.ativo < 2 OR p.ativo IS NULL)", "50")},
        {"description begins with \"LIMPOL A\"", {cond("descricao", "=", "LIMPOL A")},
         VELQUOR_GRADE_ESPERADA("left(p.descricao, 8) = 'LIMPOL A'", "4000")},
        {"barcode = 07890000012348", {cond("ean", "=", "07890000012348")},
         VELQUOR_GRADE_ESPERADA("p.id_produto IN (SELECT id_prod FROM ean WHERE ean = '07890000012348')", "4000")},
        {"category begins with \"02.03.04.01\"", {cond("categoria", "=", "02.03.04.01")},
         VELQUOR_GRADE_ESPERADA("left(p.categoria, 11) = '02.03.04.01'", "4000")},
        {"brand begins with \"MARCA A1\"", {cond("nomemarca", "=", "MARCA A1")},
         VELQUOR_GRADE_ESPERADA("left(m.nomemarca, 8) = 'MARCA A1'", "4000")},
        {"% ICMS >= 12 and description begins with \"ARROZ\"",
         {cond("icms", ">=", "12"), cond("descricao", "=", "ARROZ")},
         VELQUOR_GRADE_ESPERADA("f.icms >= 12 AND left(p.descricao, 5) = 'ARROZ'", "4000")},
    };
    static const QRegularExpression execucao(QStringLiteral("Execution Time: ([0-9.]+) ms"));
    int falhas = 0;
    for (const Medida &m : medidas)
    {
        const Consulta c = m.condicoes.isEmpty() ? Consulta{SqlPadrao, {}} : consultaFiltrada(m.condicoes);
        std::vector<double> servidor, idaVolta, grade;
        int linhas = 0;
        // Read once per search, outside the timers, since the runs change no data.
        const QStringList esperado = esperadas(conn, m.esperado);
        for (int i = 0; i < runs; ++i)
        {
            // EXPLAIN ANALYZE really executes the statement but returns plan lines in place of its
            // rows. TIMING OFF drops the clock reads per plan node and still leaves the total on
            // the Execution Time line.
            db::DbQuery plano(&conn);
            prepara(plano, c, QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) "));
            plano.Open();
            for (; !plano.Eof(); plano.Next())
            {
                const auto mt = execucao.match(plano.Fields(0).AsString());
                if (mt.hasMatch())
                    servidor.push_back(mt.captured(1).toDouble());
            }
            // A separate query without the prefix, for the time the client sees. The timer starts
            // once SQL and binds are set, so Open() alone is counted.
            db::DbQuery q(&conn);
            prepara(q, c);
            QElapsedTimer t;
            t.start();
            q.Open();
            idaVolta.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            ModeloGrade modelo;
            modelo.carrega(q);
            grade.push_back(double(t.nsecsElapsed()) / 1e6);
            linhas = modelo.rowCount();
            // Checked in each run, after both timers were read. Order counts too, and the message
            // allows for the right number of wrong rows.
            if (obtidas(modelo) != esperado)
            {
                std::printf("FAIL: %s: %d rows, %lld expected, or other rows\n", m.nome, linhas,
                            static_cast<long long>(esperado.size()));
                ++falhas;
            }
        }
        const double med = mediana(servidor);
        std::printf("%-52s %5d rows  server %7.1f ms  round trip %7.1f ms  to grid %6.1f ms  (ceiling %.0f ms on "
                    "the server, median of %d)\n",
                    m.nome, linhas, med, mediana(idaVolta), mediana(grade), Teto, runs);
        // Wrong rows and an exceeded ceiling add to the same count, so either makes the program
        // return 1.
        if (bench::acimaDoTeto(med > Teto))
            ++falhas;
    }
    return falhas == 0 ? 0 : 1;
}
