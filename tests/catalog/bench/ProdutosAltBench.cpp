// The product alteration window (several stores) from opening to ready, for a product sold in 50 stores, with 20
// barcodes and a family of 30 members. Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/catalog/bench_produtos_alt [runs]

#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "core/VarGlobais.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The first column's trimmed texts of a grid's filled rows (row 0 is the titles).
QStringList coluna(const StringGrid &g, int col)
{
    QStringList r;
    for (int i = 1; i < g.RowCount(); ++i)
        if (!g.Cells(0, i).trimmed().isEmpty())
            r << g.Cells(col, i).trimmed();
    return r;
}

// What the window shows of the product: a row per store (class A in each), its 20 barcodes, the 29 other members
// of its family.
int confere(TfrmProdutosAlt &w, const QStringList &eans)
{
    int falhas = 0;
    auto compara = [&](const char *nome, QStringList obtido, QStringList esperado) {
        obtido.sort();
        esperado.sort();
        if (obtido != esperado)
        {
            std::printf("FAIL: %s: [%s], not [%s]\n", nome, qPrintable(obtido.join(u',')),
                        qPrintable(esperado.join(u',')));
            ++falhas;
        }
    };
    QStringList membros, classes;
    for (int g = 1; g < 30; ++g)
        membros << QString::number(5000 + g);
    for (int l = 1; l <= 50; ++l)
        classes << QStringLiteral("A");
    compara("barcodes", coluna(*w.Grid_Ean, 0), eans);
    compara("family", coluna(*w.Grid_Vinculos, 0), membros);
    compara("stores' classes", coluna(*w.Grid_Lojas, 9), classes);
    return falhas;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 9);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    // the windows open under a root, as under the entry window
    QWidget root;
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) SELECT g, 'LOJA ' || g FROM generate_series(2, 50) g;"
        "INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (5, 'UN', 'UNIDADE');"
        "INSERT INTO produtos (id_produto, descricao, id_nomeproduto, id_marca, id_unidade, familia, grupo_familia,"
        " venda_padrao, tipo_produto, peso_liq, ativo, qtdcaixa)"
        " SELECT 5000 + g, 'PRODUTO ' || g, '0000012', '0000034', '0000005', 'FAMILIA', '1', 10, 0, 1, 0, 12"
        " FROM generate_series(0, 29) g;"
        "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce,"
        " tip_preco) SELECT " VELQUOR_GTIN_SQL("('7890000' || lpad(g::text, 5, '0'))") ", 5000, g, 0, 5, 1, 10, 3, 1, 1"
        " FROM generate_series(1, 20) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, ult_venda, ult_compra, abc, qtest,"
        " ativo) SELECT '00000050' || lpad(g::text, 2, '0'), 5000, g, 10, 8, '261201', '261101', 'A', 10, 0"
        " FROM generate_series(1, 50) g;"));
    dm.sessao().idPerfil = QStringLiteral("8416");
    dm.sessao().nomesProduto = {QStringLiteral("PRODUTO-12")};
    dm.sessao().marcas = {QStringLiteral("MARCA-34")};
    dm.sessao().lojasRede = {QString()};
    for (int i = 1; i <= 50; ++i)
        dm.sessao().lojasRede << QStringLiteral("%1-LOJA %1").arg(i, 2, 10, QLatin1Char('0'));
    // the barcodes as stored (the window closes the connection it found)
    QStringList eans;
    {
        db::DbQuery q(&dm.FDConnection1);
        q.Open(QStringLiteral("SELECT ean FROM ean WHERE id_prod = 5000"));
        for (; !q.Eof(); q.Next())
            eans << q.Fields(0).AsString();
    }
    std::vector<qint64> tempos;
    int linhas = 0, falhas = 0;
    for (int i = 0; i < runs; ++i)
    {
        QElapsedTimer t;
        t.start();
        auto *w = new TfrmProdutosAlt(&root, janelas::meiosDe(dm, nullptr));
        w->defineProduto(5000, {});
        w->show();
        QApplication::processEvents();
        tempos.push_back(t.elapsed());
        linhas = w->Grid_Lojas->RowCount() + w->Grid_Ean->RowCount() + w->Grid_Vinculos->RowCount();
        falhas += confere(*w, eans);
        w->close();
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("alteration window ready with %d grid rows: median %lld ms, worst %lld ms (ceiling 300 ms, %d runs)\n",
                linhas, static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs);
    return falhas == 0 && !bench::acimaDoTeto(mediana > 300) ? 0 : 1;
}
