// The stock, product and sales reports over a catalog of 200,000 products in 3 stores: stock rows in every store,
// a year of sales (1,000,000 rows), families, composites and groupings, and the static positions of a year of
// month-ends (EST011 prints one of them). Times each print button up to the prepared report, and for the two
// longest (RT006, EST011) the prepared report to a PDF file with the memory that adds. Built with the tests,
// run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/reports/estoque/bench_estoque

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/estoque/frm_Listagens.h"
#include "reports/estoque/frm_ProdEstatico.h"
#include "reports/estoque/frm_RelEstoque.h"
#include "reports/estoque/frm_RelFaixaCategoria.h"
#include "reports/estoque/frm_RelVendas.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestDb.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace
{
// Resident memory of the process in kilobytes: now, or its peak since the last reset.
qint64 memoriaKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The prepared report to a PDF file: time against the preparation, and how far the peak memory rose over what the
// prepared report already held.
void medePdf(const char *nome, report::Report &rel, qint64 preparoMs, const QString &arquivo)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to what is resident now
    clear.close();
    const qint64 antes = memoriaKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    const bool ok = rel.exportTo(report::ExportFormat::Pdf, arquivo, report::Overwrite::Always);
    const qint64 ms = t.elapsed();
    std::printf("%-28s PDF %6lld ms (%.1fx the preparation), %lld MB, peak +%lld MB over the prepared report%s\n",
                nome, ms, double(ms) / double(std::max<qint64>(1, preparoMs)), QFileInfo(arquivo).size() >> 20,
                (memoriaKb("VmHWM:") - antes) >> 10, ok ? "" : " FAILED");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 teto = 5000;
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    for (const QString &nome : QDir(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios")).entryList({"*.fr3"}))
        QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/") + nome,
                    pasta.path() + QStringLiteral("/Relatorios/") + nome);

    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    QElapsedTimer carga;
    carga.start();
    conn.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02'), (3, 'LOJA 03');"
        "INSERT INTO categorias (id_categoria, descricao) SELECT '01.01.' || lpad(g::text, 2, '0') || '.01', "
        "'SECAO ' || g FROM generate_series(1, 40) g;"
        "INSERT INTO produtos (id_produto, descricao, categoria, classificacao, tipo_produto, familia, grupo_familia) "
        "SELECT g, 'PRODUTO ' || g, '01.01.' || lpad((g % 40 + 1)::text, 2, '0') || '.01', 0, g % 5, "
        "CASE WHEN g % 10 = 0 THEN 'F' || (g / 40) END, CASE WHEN g % 40 = 0 THEN '1' ELSE '0' END "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, custmed, venda) "
        "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0'), p, l, (p * 7 + l) % 500 - 20, (p % 97) / 3.0, "
        "(p % 89) / 3.0, (p % 97) / 2.0 FROM generate_series(1, %1) p, generate_series(1, 3) l;"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, custmed, custunit, ean) "
        "SELECT p % 3 + 1, to_char(date '2024-01-01' + ((p * 7 + d * 73) % 366), 'YYMMDD'), '00' || d, p, d, d, "
        "(p % 997) / 10.0 + d, 1.5, 2, '789' || lpad(p::text, 10, '0') "
        "FROM generate_series(1, %1) p, generate_series(1, 5) d;"
        "INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda) "
        "SELECT b, b + i, i, '1', i % 5, 1 FROM generate_series(1, %2, 10) b, generate_series(1, 3) i;"
        "INSERT INTO grespec (id_grespec, descgr) SELECT g, 'GRUPO ' || g FROM generate_series(1, 100) g;"
        "INSERT INTO grespecitens (id_grespec, id_produto, descproduto, data_inc, usu_inc) "
        "SELECT p % 100 + 1, p, 'PRODUTO ' || p, '240101', 'ana' FROM generate_series(1, %1, 20) p;"
        "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, dat_encerra) "
        "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0') || d, l, d, (p + l) % 50 - 5, 2, 1.5, d "
        "FROM generate_series(1, %1) p, generate_series(1, 3) l, "
        "unnest(ARRAY['240131','240229','240331','240430','240531','240630','240731','240831','240930','241031',"
        "'241130','241231']) d;"
        "ANALYZE;")
                        .arg(bench::tamanho(200000, 2000))
                        .arg(bench::tamanho(100000, 1000)));
    std::printf("data loaded in %lld ms\n", carga.elapsed());

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    TDataModule1R relatorios;
    relatorios.FDConnection1.setParams(database.params());
    QWidget root; // the windows' owner
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP"), QStringLiteral("02-LOJA 02 | SP"),
                          QStringLiteral("03-LOJA 03 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01"), QStringLiteral("02-LOJA 02"),
                                QStringLiteral("03-LOJA 03")};
    dm.sessao().qtLojas = 3;
    ui::ScriptedDialogs dialogs;

    qint64 pior = 0;
    bool semRelatorio = false;
    const auto mede = [&](const char *nome, report::Report &rel, const std::function<void()> &imprime,
                          bool pdf = false)
    {
        QElapsedTimer t;
        qint64 ms = -1;
        int paginas = 0;
        dialogs.clear();
        dialogs.answerModal(
            [&](QDialog *)
            {
                ms = t.elapsed();
                paginas = rel.pageCount();
                if (pdf)
                    medePdf(nome, rel, ms, pasta.filePath(QStringLiteral("rel.pdf")));
                return int(QDialog::Accepted);
            });
        t.start();
        imprime();
        if (ms < 0)
        {
            std::printf("%-28s no report: %s\n", nome, qPrintable(dialogs.lastMessage()));
            semRelatorio = true;
            return;
        }
        std::printf("%-28s %6lld ms, %d pages\n", nome, ms, paginas);
        pior = std::max(pior, ms);
    };
    const auto familia = [](auto &w, const char *loja)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(w.cmbLojas->findText(QLatin1String(loja), Qt::MatchStartsWith));
        w.dtpInicio->setDate({2024, 1, 1});
        w.dtpFinal->setDate({2024, 12, 31});
        w.btnImprimeClick();
        std::printf("  %lld rows in the row list\n", qint64(w.impressao().listaRegistros.size()));
    };

    {
        TfrmRelProdQtdEstoque w(&root, janelas::meiosDe(dm, &relatorios));
        mede(
            "RT006 stock of a store", w.impressao().frxReport1, [&] { familia(w, "01"); }, true);
    }
    {
        TfrmRelEstoquePorSecao w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RT014 stock per section", w.impressao().frxReport1, [&] { familia(w, "00"); });
    }
    {
        TfrmRelEstoqueSecao w(&root, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.01.02.01"));
        mede("EST010 two sections", relatorios.frxReport11, [&] { w.btnImprimeClick(); });
    }
    {
        TfrmRelProdutosSecao w(&root, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(w);
        w.cmbSecao->setCurrentIndex(0);
        w.cmbLojas->setCurrentIndex(0);
        mede("RTR015 section", w.impressao().frxReport1, [&] { w.btnImprimeClick(); });
    }
    {
        TfrmRelCategorias w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RTR016 categories", w.impressao().frxReport1, [&] { familia(w, "00"); });
    }
    {
        TfrmRelProdutosVinculados w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RTR017 families", w.impressao().frxReport1, [&] { familia(w, "00"); });
    }
    {
        TfrmRelProdutosCompostos w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RTR019 composites", w.impressao().frxReport1, [&] { familia(w, "00"); });
    }
    {
        TfrmRelGrupEspeciais w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RTG001 groupings", w.impressao().frxReport1, [&] { familia(w, "00"); });
    }
    {
        TfrmRelCmvEstatico w(&root, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.edt_Inicial->setText(QStringLiteral("01/01/2024"));
        w.edt_Final->setText(QStringLiteral("31/12/2024"));
        w.categorias.edt_Categoria->setText(QStringLiteral("01.00.00.00"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.99.99.99"));
        mede("MVE002 cost of goods sold", relatorios.frxReport11, [&] { w.Btc1Click(); });
    }
    {
        TfrmRelProdutosMaisVendidos w(&root, janelas::meiosDe(dm, &relatorios));
        mede("RT021 best sellers, 1 store", w.impressao().frxReport1, [&] { familia(w, "01"); });
    }
    {
        TfrmRelVendaProdPeriodo w(&root, janelas::meiosDe(dm, &relatorios));
        mede("TRT031 sales per period", relatorios.frxReport11, [&] { familia(w, "01"); });
    }
    {
        auto *w = new TfrmProdEstatico(&root, janelas::meiosDe(dm, &relatorios));
        w->edt_Inicial->setText(QStringLiteral("30/06/2024"));
        w->edt_Final->setText(QStringLiteral("30/06/2024"));
        mede("EST011 one closing date", relatorios.frxReport11,
             [&]
             {
                 dialogs.answerYes();
                 w->Btc1Click();
             },
             true);
    }
    std::printf("worst %lld ms (ceiling %lld ms): %s\n", pior, teto, pior <= teto ? "ok" : "TOO SLOW");
    return semRelatorio || bench::acimaDoTeto(pior > teto) ? 1 : 0;
}
