// The category entry/exit report for a month of a chain of 20,000 products in two stores: 40,000 received items,
// 4,000 issued items and 1,200,000 sales rows, every category, every store. Times "Gera Relatório" up to the
// preview (statements, merge, local staging, report prepared). Built with the tests, run by hand against the test
// server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/receipt/relatorios/bench_ent_sai_cat [runs]

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/sys/Money.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "receipt/relatorios/frm_RelEnt_SaiCat.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestDb.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The report's lines against the month as loaded, summed in plain SQL: a line per product moved, the received
// quantities and values, the issued and sold quantities and values.
int confere(db::DbConnection &conn, const QList<TfrmRelEnt_SaiCat::Linha> &linhas)
{
    // One row of five numbers comes back: the product count, then four sums in the order of
    // `somas`. UNION drops duplicates, so a product with both notes and sales counts once. No
    // period or category filter is needed, because the rows loaded below fall inside what the
    // report is asked for.
    db::DbQuery q(&conn);
    q.Open(QStringLiteral(
        "SELECT (SELECT count(*) FROM (SELECT id_prod FROM nota_items UNION SELECT id_prod FROM vendas) m),"
        " (SELECT sum(qtd_entrada) FROM nota_items WHERE tpnf = '0'), (SELECT sum(vprod) FROM nota_items WHERE tpnf = '0'),"
        " (SELECT sum(qtd_entrada) FROM nota_items WHERE tpnf = '1') + (SELECT sum(qtd_vend) FROM vendas),"
        " (SELECT sum(vprod) FROM nota_items WHERE tpnf = '1') + (SELECT sum(val_vend) FROM vendas)"));
    Money somas[4];
    for (const TfrmRelEnt_SaiCat::Linha &l : linhas)
    {
        // A line may have entries without exits or the reverse; the missing side adds zero.
        somas[0] += l.qtdEnt.value_or(Money());
        somas[1] += l.valEnt.value_or(Money());
        somas[2] += l.qtdSai.value_or(Money());
        somas[3] += l.valSai.value_or(Money());
    }
    int falhas = 0;
    if (linhas.size() != q.Fields(0).AsInteger())
    {
        std::printf("FAIL: %lld lines, %lld products moved\n", static_cast<long long>(linhas.size()),
                    static_cast<long long>(q.Fields(0).AsInteger()));
        ++falhas;
    }
    const char *const nomes[] = {"received quantity", "received value", "issued and sold quantity",
                                 "issued and sold value"};
    // Column 0 is the product count, so sum i stands in column i + 1. The comparison is exact,
    // with no tolerance.
    for (int i = 0; i < 4; ++i)
        if (somas[i] != q.Fields(i + 1).AsCurrency())
        {
            std::printf("FAIL: %s %s, the month's %s\n", nomes[i], qPrintable(somas[i].toString()),
                        qPrintable(q.Fields(i + 1).AsCurrency().toString()));
            ++falhas;
        }
    // The number of mismatches, at most five; main adds them up over the runs.
    return falhas;
}
} // namespace

// Exits with 2 when the module cannot connect, 1 when a figure is wrong or the time limit is
// reported as exceeded, and 0 otherwise.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    // Milliseconds, held against the median of the runs.
    const qint64 teto = 10000;
    QTemporaryDir pasta;
    // Set before the first report window is created, with a copy of the one template this report
    // needs.
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/Rel_EntSaiCat.fr3"),
                pasta.path() + QStringLiteral("/Relatorios/Rel_EntSaiCat.fr3"));

    testdb::FreshDatabase database;
    // A connection apart from the module's own: it loads the data and later runs the check, so
    // neither goes through the code being timed.
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    // Product g goes to category g % 99 + 1, so product 1 is in 01.01.02.01. Receipts g and g +
    // 20000 hit the same product, two per product. Issued items start their ids above 100000,
    // clear of the receipts' ids. Days run from 1 to 30, within the requested month. Sales are 2
    // stores x 30 days x products: 1,200,000 rows at 20000 products, 30,000 at 500. ANALYZE
    // refreshes the planner's statistics after the bulk load, so the timings do not rest on
    // outdated ones.
    conn.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02');"
        "INSERT INTO categorias (id_categoria, descricao) SELECT '01.01.' || lpad(c::text, 2, '0') || '.01', "
        "'CATEGORIA ' || c FROM generate_series(1, 99) c;"
        "INSERT INTO produtos (id_produto, descricao, categoria, venda_padrao) SELECT g, 'PRODUTO ' || g, "
        "'01.01.' || lpad((g % 99 + 1)::text, 2, '0') || '.01', (g % 500) / 10.0 + 1 FROM generate_series(1, 20000) g;"
        "INSERT INTO nota_items (id_nfi, tpnf, loja, cnpj, nota, serie, sequencia, cfop, recebimento, dtdg, "
        "qtd_entrada, id_prod, custunit, vprod, tipo_nf) SELECT lpad(g::text, 29, '0'), '0', "
        "lpad((g % 2 + 1)::text, 2, '0'), '11222333000181', lpad((g / 100)::text, 9, '0'), '001', "
        "lpad((g % 100)::text, 3, '0'), '5102', '2405' || lpad((g % 30 + 1)::text, 2, '0'), "
        "'2405' || lpad((g % 30 + 1)::text, 2, '0'), g % 12 + 1, g % 20000 + 1, 3.339, (g % 12 + 1) * 3.339, 'E' "
        "FROM generate_series(1, 40000) g;"
        "INSERT INTO nota_items (id_nfi, tpnf, loja, cnpj, nota, serie, sequencia, cfop, recebimento, dtdg, "
        "qtd_entrada, id_prod, custunit, vprod, tipo_nf) SELECT lpad((100000 + g)::text, 29, '0'), '1', '01', "
        "'99888777000100', lpad((g / 100)::text, 9, '0'), '002', lpad((g % 100)::text, 3, '0'), '5102', "
        "'2405' || lpad((g % 30 + 1)::text, 2, '0'), '2405' || lpad((g % 30 + 1)::text, 2, '0'), 1, g * 5, 0, 10, "
        "'S' FROM generate_series(1, 4000) g;"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) "
        "SELECT l, '2405' || lpad(d::text, 2, '0'), '001', p, 1, 1, 9.9, '240601' "
        "FROM generate_series(1, 2) l, generate_series(1, 30) d, generate_series(1, %1) p;"
        "ANALYZE;")
                        .arg(bench::tamanho(20000, 500)));

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    QWidget root; // the windows' owner
    // The first entry is blank, so store 1 stands at index 1 and store 2 at index 2.
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP"), QStringLiteral("02-LOJA 02 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01"), QStringLiteral("02-LOJA 02")};
    dm.sessao().qtLojas = 2;
    ui::ScriptedDialogs dialogs;

    // the three statements on their own, for the share of the database in the whole
    {
        receipt::relatorios::RelatoriosSql sql(dm.FDConnection1);
        using G = receipt::relatorios::RelatoriosSql::Grupo;
        for (const auto &[nome, g] : {std::pair{"entries", G::Entradas}, std::pair{"issued notes", G::SaidasNotas},
                                      std::pair{"sales", G::Vendas}})
        {
            QElapsedTimer t;
            t.start();
            // The size is taken from the returned groups, so the time includes fetching them and
            // not just running the statement.
            const auto n = sql.grupos(g, QStringLiteral("240501"), QStringLiteral("240531"),
                                      QStringLiteral("01.01.01.01"), QStringLiteral("01.01.99.01"), QString())
                               .size();
            std::printf("  statement %s: %lld groups, %lld ms\n", nome, static_cast<long long>(n),
                        static_cast<long long>(t.elapsed()));
        }
    }
    std::vector<qint64> tempos;
    int linhas = 0, falhas = 0;
    // the report window is handed the report module, which its row list does not reach
    TDataModule1R relatorios;
    for (int i = 0; i < runs; ++i)
    {
        // A new window per run, so no run finds rows staged in the window by the one before. It is
        // created and shown before the clock starts.
        auto *w = new TfrmRelEnt_SaiCat(&root, janelas::paraImprimir(janelas::paraImprimir(janelas::meiosDe(dm, &relatorios))));
        testsupport::mostra(*w);
        // The check sums both stores, so this choice has to cover both or the totals would not
        // agree.
        w->cmbLojas->setCurrentIndex(0);
        w->edt_Inicial->setText(QStringLiteral("01/05/2024"));
        w->edt_Final->setText(QStringLiteral("31/05/2024"));
        w->edt_Categoria1->setText(QStringLiteral("01.01.01.01"));
        w->edt_Categoria2->setText(QStringLiteral("01.01.99.01"));
        // Accepts the preview as soon as it opens. Without a queued answer the click would have no
        // one to close the dialog.
        dialogs.answerModal([&](QDialog *) { return int(QDialog::Accepted); });
        QElapsedTimer t;
        t.start();
        w->btnAtualizaClick();
        // Read right after the click returns, so the check against the database stays out of the
        // measured time.
        tempos.push_back(t.elapsed());
        linhas = int(w->linhas.size());
        // Must come before the window is deleted, as the lines belong to it.
        falhas += confere(conn, w->linhas);
        // A message is printed for the person running this, but does not by itself change the exit
        // code.
        if (!dialogs.messages().isEmpty())
            std::printf("message: %s\n", qPrintable(dialogs.lastMessage()));
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    // With three runs this is the second fastest; with an even number it is the slower of the two
    // middle ones.
    const qint64 med = tempos[tempos.size() / 2];
    std::printf("TfrmRelEnt_SaiCat, a month of 20000 products in two stores: %d lines, median %lld ms, worst %lld ms "
                "(ceiling %lld ms, %d runs)\n",
                linhas, static_cast<long long>(med), static_cast<long long>(tempos.back()),
                static_cast<long long>(teto), runs);
    // Wrong figures fail the run however fast it was. The worst time is printed but not judged.
    return falhas == 0 && !bench::acimaDoTeto(med > teto) ? 0 : 1;
}
