// The stock, product and sales reports over a catalog of 200,000 products in 3 stores: stock rows in every store,
// a year of sales (1,000,000 rows), families, composites and groupings, and the static positions of a year of
// month-ends (EST011 prints one of them). Times each print button up to the prepared report, and for the two
// longest (RT006, EST011) the prepared report to a PDF file with the memory that adds. Built with the tests,
// run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/reports/estoque/bench_estoque [scale]
// `scale` (default 1) multiplies the catalog and its stock rows, so RT006 and EST011 print that many times the rows
// and pages; the sales, composites and groupings stay as at 1, and the products added carry only the closing date
// EST011 prints. The preparation's ceiling grows with the scale, the PDF's against the preparation does not.

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/db/DbQuery.h"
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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Resident memory of the process in kilobytes: now, or its peak since the last reset.
qint64 memoriaKb(const char *campo)
{
    // Opening may fail: readAll then gives nothing and the search below finds no field.
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    // A line reads like `VmRSS:     123456 kB`: what follows the field name is trimmed and cut at
    // the first space, which leaves 123456. `campo` must carry its colon, or the colon would stay
    // in front of the number and the conversion would give 0.
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Items of the prepared pages whose text begins with `prefixo` (a product's or a section's name: one per row).
int itensCom(const report::Report &rel, QLatin1String prefixo)
{
    int n = 0;
    // The sum equals the printed rows only while each row holds exactly one text item that begins
    // with the prefix. The comparison is case sensitive, and an item with the prefix further
    // inside does not count.
    for (const report::PreparedPage &pg : rel.prepared().pages)
        for (const report::PreparedItem &it : pg.items)
            n += it.text.startsWith(prefixo);
    return n;
}

// The PDF read back: as many pages as prepared (pdfinfo) and, at the small size, as many rows (texts beginning
// with `prefixo`, through pdftotext, which takes minutes over the 11,539 pages of the measuring size).
bool conferePdf(const char *nome, const QString &arquivo, int paginas, QLatin1String prefixo, int linhas)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {arquivo});
    // A pdfinfo that does not start, runs over 60 seconds or exits with an error leaves `lido`
    // false, and the check below then fails whatever page number was read.
    const bool lido = info.waitForFinished(60000) && info.exitCode() == 0;
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    // MultilineOption lets ^ and $ match at each line of the output; without it the pattern would
    // have to fit the whole text. No match gives an empty capture, which toInt turns into 0.
    static const QRegularExpression linhaPaginas(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                 QRegularExpression::MultilineOption);
    const int noArquivo = linhaPaginas.match(saida).captured(1).toInt();
    if (!lido || noArquivo != paginas)
    {
        std::printf("FAIL: %s: the PDF has %d pages, the prepared report %d\n", nome, noArquivo, paginas);
        return false;
    }
    if (!bench::curto())
        return true;
    QProcess p;
    // The `-` sends the extracted text to standard output, so no second file is needed.
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
    {
        std::printf("FAIL: %s: pdftotext did not read the PDF\n", nome);
        return false;
    }
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    const int lidas = int(texto.count(QString(prefixo)));
    // pdftotext ends each page with a form feed, so the form feeds give the page count. `lidas`
    // counts the prefix wherever it occurs in the text, while `linhas` counts the items that begin
    // with it.
    if (texto.count(u'\f') != paginas || lidas != linhas)
    {
        std::printf("FAIL: %s: the PDF has %lld pages and %d rows, the prepared report %d and %d\n", nome,
                    static_cast<long long>(texto.count(u'\f')), lidas, paginas, linhas);
        return false;
    }
    return true;
}

// The prepared report to a PDF file: time against the preparation, and how far the peak memory rose over what the
// prepared report already held. Answers the time against the preparation, -1 when the export failed.
double medePdf(const char *nome, report::Report &rel, qint64 preparoMs, const QString &arquivo)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to what is resident now
    // Closing flushes the buffered write, so the peak is reset before the export starts. If the
    // file could not be opened, the peak below still includes whatever the process reached
    // earlier.
    clear.close();
    // The baseline is taken after the report was prepared, so the pages it already holds are not
    // charged to the export.
    const qint64 antes = memoriaKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    const bool ok = rel.exportTo(report::ExportFormat::Pdf, arquivo, report::Overwrite::Always);
    const qint64 ms = t.elapsed();
    // The file size goes from bytes to MB with a shift of 20, the memory from kB to MB with a
    // shift of 10. The ratio divides by at least 1 ms, so a preparation too short to measure does
    // not divide by zero. A preparation of 2000 ms and an export of 5000 ms print 2.5x.
    std::printf("%-28s PDF %6lld ms (%.1fx the preparation), %lld MB, peak +%lld MB over the prepared report%s\n",
                nome, ms, double(ms) / double(std::max<qint64>(1, preparoMs)), QFileInfo(arquivo).size() >> 20,
                (memoriaKb("VmHWM:") - antes) >> 10, ok ? "" : " FAILED");
    return ok ? double(ms) / double(std::max<qint64>(1, preparoMs)) : -1;
}
} // namespace

// Loads the database once, then opens the report windows one after another and sends each through
// `mede`, which adds to the shared failure count and worst times. Exits with 0 when the run
// passes, 1 on a failed report or an exceeded ceiling, and 2 when the scale is out of range or the
// data module does not connect.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int escala = argc > 1 ? std::atoi(argv[1]) : 1;
    // atoi answers 0 for a text that is not a number, so such an argument ends here too.
    if (escala < 1 || escala > 64)
    {
        std::printf("usage: bench_estoque [scale 1-64]\n");
        return 2;
    }
    // The ceiling is 5 seconds per unit of scale: scale 4 allows 20,000 ms.
    const qint64 teto = 5000LL * escala;
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    // QFile::copy does not create folders, so this one must exist before the report layouts are
    // copied. The temporary folder also receives the PDF and disappears with `pasta` at the end of
    // main.
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    for (const QString &nome : QDir(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios")).entryList({"*.fr3"}))
        QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/") + nome,
                    pasta.path() + QStringLiteral("/Relatorios/") + nome);

    // Declared before the connections that use it, so it is destroyed after them.
    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    QElapsedTimer carga;
    carga.start();
    // %1 is the base number of products, %2 the range of the composites and %3 the products times
    // the scale; chained arg calls fill them in that order. The modulo signs need the space after
    // them, or `%40` would be read as a place marker. The sale dates add 0 to 365 days to 1
    // January 2024, which stays inside that leap year. At scale 1 the second prod_estatico insert
    // runs over an empty range. ANALYZE gives the planner statistics for the new rows before the
    // reports are timed.
    conn.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02'), (3, 'LOJA 03');"
        "INSERT INTO categorias (id_categoria, descricao) SELECT '01.01.' || lpad(g::text, 2, '0') || '.01', "
        "'SECAO ' || g FROM generate_series(1, 40) g;"
        "INSERT INTO produtos (id_produto, descricao, categoria, classificacao, tipo_produto, familia, grupo_familia) "
        "SELECT g, 'PRODUTO ' || g, '01.01.' || lpad((g % 40 + 1)::text, 2, '0') || '.01', 0, g % 5, "
        "CASE WHEN g % 10 = 0 THEN 'F' || (g / 40) END, CASE WHEN g % 40 = 0 THEN '1' ELSE '0' END "
        "FROM generate_series(1, %3) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, custmed, venda) "
        "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0'), p, l, (p * 7 + l) % 500 - 20, (p % 97) / 3.0, "
        "(p % 89) / 3.0, (p % 97) / 2.0 FROM generate_series(1, %3) p, generate_series(1, 3) l;"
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
        "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, dat_encerra) "
        "SELECT lpad(p::text, 10, '0') || lpad(l::text, 2, '0') || '240630', l, '240630', (p + l) % 50 - 5, 2, 1.5, "
        "'240630' FROM generate_series(%1 + 1, %3) p, generate_series(1, 3) l;"
        "ANALYZE;")
                        .arg(bench::tamanho(200000, 2000))
                        .arg(bench::tamanho(100000, 1000))
                        .arg(qint64(bench::tamanho(200000, 2000)) * escala));
    std::printf("scale %d: data loaded in %lld ms\n", escala, carga.elapsed());

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    TDataModule1R relatorios;
    relatorios.FDConnection1.setParams(database.params());
    QWidget root; // the windows' owner
    // The chain's list has an empty entry first, so store n stands at index n; the user's list
    // begins directly with store 01.
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP"), QStringLiteral("02-LOJA 02 | SP"),
                          QStringLiteral("03-LOJA 03 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01"), QStringLiteral("02-LOJA 02"),
                                QStringLiteral("03-LOJA 03")};
    dm.sessao().qtLojas = 3;
    ui::ScriptedDialogs dialogs;

    // The rows each report must print, counted in plain SQL over the data as loaded.
    const auto conta = [&](const char *sql)
    {
        // The count goes through the loading connection, apart from the data modules the windows
        // print with.
        db::DbQuery q(&conn);
        q.Open(QString::fromLatin1(sql));
        return int(q.Fields(0).AsInteger());
    };
    constexpr double TetoPdf = 3; // the PDF against the prepared report
    qint64 pior = 0;
    double piorPdf = 0;
    int falhas = 0;
    // Runs one print button and measures up to the moment its modal dialog is answered. `rel` must
    // be the report object that this button fills, because the pages and rows are read from it
    // inside the answer. `prefixo` picks the texts to count and `linhasSql` gives the number
    // expected.
    const auto mede = [&](const char *nome, report::Report &rel, const std::function<void()> &imprime,
                          const char *prefixo, const char *linhasSql, bool pdf = false)
    {
        // Counted before the clock starts, so this query is not part of the measured time.
        const int esperadas = conta(linhasSql);
        const QLatin1String inicio(prefixo);
        QElapsedTimer t;
        qint64 ms = -1;
        int paginas = 0, linhas = 0;
        dialogs.clear();
        dialogs.answerModal(
            [&](QDialog *)
            {
                // The clock is read first; counting the rows and exporting the PDF come after it
                // and do not enter the preparation time.
                ms = t.elapsed();
                paginas = rel.pageCount();
                linhas = itensCom(rel, inicio);
                if (pdf)
                {
                    const QString arquivo = pasta.filePath(QStringLiteral("rel.pdf"));
                    const double razao = medePdf(nome, rel, ms, arquivo);
                    // A failed export gives a negative ratio and skips the check of the file. The
                    // same -1 cannot raise the worst ratio below, which starts at 0, so the
                    // failure shows through `falhas` alone.
                    if (razao < 0 || !conferePdf(nome, arquivo, paginas, inicio, linhas))
                        ++falhas;
                    piorPdf = std::max(piorPdf, razao);
                }
                return int(QDialog::Accepted);
            });
        t.start();
        imprime();
        // `ms` is still -1 when the dialog never opened; the last message then tells why, and the
        // report stays out of the worst time.
        if (ms < 0)
        {
            std::printf("FAIL: %-28s no report: %s\n", nome, qPrintable(dialogs.lastMessage()));
            ++falhas;
            return;
        }
        std::printf("%-28s %6lld ms, %d pages, %d rows\n", nome, ms, paginas, linhas);
        // The page test also catches a report without pages when no rows were expected, where the
        // two row counts would agree at 0.
        if (linhas != esperadas || paginas < 1)
        {
            std::printf("FAIL: %s: %d rows printed on %d pages, %d expected\n", nome, linhas, paginas, esperadas);
            ++falhas;
        }
        pior = std::max(pior, ms);
    };
    // Each product has five sales, all in store p % 3 + 1, and prints one row, hence DISTINCT.
    // Store 1 gets the multiples of 3: 66,666 of 200,000 products. The dates are YYMMDD text,
    // which sorts in calendar order.
    const char *const VendidosLoja1 =
        "SELECT count(DISTINCT id_prod) FROM vendas WHERE id_loja = 1 AND dat_vend BETWEEN '240101' AND '241231'";
    // Generic because the windows have different types and share only the names of their controls.
    // The store is found by the start of its text, so `loja` is the two-digit number. The row-list
    // line is printed when the click returns, ahead of the line with the report's time.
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
        // Each block destroys its window before the next one is built, so their reports are not
        // held in memory together.
        TfrmRelProdQtdEstoque w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede(
            "RT006 stock of a store", w.impressao().frxReport1, [&] { familia(w, "01"); }, "PRODUTO ",
            "SELECT count(*) FROM prodext WHERE id_loja = 1", true);
    }
    {
        TfrmRelEstoquePorSecao w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede("RT014 stock per section", w.impressao().frxReport1, [&] { familia(w, "00"); }, "SECAO ",
             "SELECT count(*) FROM categorias");
    }
    {
        TfrmRelEstoqueSecao w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.01.02.01"));
        // All three stores are printed: with 200,000 products a section has 5,000, so two sections
        // in three stores give 30,000 rows.
        mede("EST010 two sections", relatorios.frxReport11, [&] { w.btnImprimeClick(); }, "PRODUTO ",
             "SELECT count(*) FROM prodext e JOIN produtos p ON p.id_produto = e.id_prod "
             "WHERE p.categoria IN ('01.01.01.01', '01.01.02.01')");
    }
    {
        TfrmRelProdutosSecao w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        testsupport::mostra(w);
        w.cmbSecao->setCurrentIndex(0);
        w.cmbLojas->setCurrentIndex(0);
        mede("RTR015 section", w.impressao().frxReport1, [&] { w.btnImprimeClick(); }, "PRODUTO ",
             "SELECT count(*) FROM prodext e JOIN produtos p ON p.id_produto = e.id_prod "
             "WHERE p.categoria = '01.01.01.01'");
    }
    {
        TfrmRelCategorias w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede("RTR016 categories", w.impressao().frxReport1, [&] { familia(w, "00"); }, "SECAO ",
             "SELECT count(*) FROM categorias");
    }
    {
        TfrmRelProdutosVinculados w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        // the members of every family that has a head
        mede("RTR017 families", w.impressao().frxReport1, [&] { familia(w, "00"); }, "PRODUTO ",
             "SELECT count(*) FROM produtos p WHERE EXISTS (SELECT 1 FROM produtos c "
             "WHERE c.familia = p.familia AND c.grupo_familia = '1')");
    }
    {
        TfrmRelProdutosCompostos w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        // each composite's name over its items
        mede("RTR019 composites", w.impressao().frxReport1, [&] { familia(w, "00"); }, "PRODUTO ",
             "SELECT count(*) + count(DISTINCT id_prodbase) FROM composto");
    }
    {
        // The items step by 20 and take group p % 100 + 1, so they fall into groups 2, 22, 42, 62
        // and 82 alone; the other groups have none.
        TfrmRelGrupEspeciais w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede("RTG001 groupings", w.impressao().frxReport1, [&] { familia(w, "00"); }, "PRODUTO ",
             "SELECT count(*) FROM grespecitens");
    }
    {
        TfrmRelCmvEstatico w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(0);
        w.edt_Inicial->setText(QStringLiteral("01/01/2024"));
        w.edt_Final->setText(QStringLiteral("31/12/2024"));
        w.categorias.edt_Categoria->setText(QStringLiteral("01.00.00.00"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.99.99.99"));
        mede("MVE002 cost of goods sold", relatorios.frxReport11, [&] { w.Btc1Click(); }, "SECAO ",
             "SELECT count(*) FROM categorias");
    }
    {
        TfrmRelProdutosMaisVendidos w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede("RT021 best sellers, 1 store", w.impressao().frxReport1, [&] { familia(w, "01"); }, "PRODUTO ",
             VendidosLoja1);
    }
    {
        TfrmRelVendaProdPeriodo w(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)));
        mede("TRT031 sales per period", relatorios.frxReport11, [&] { familia(w, "01"); }, "PRODUTO ",
             VendidosLoja1);
    }
    {
        // Created with `new` and not deleted here: `root`, as its parent, deletes it at the
        // latest. `root` is declared after the data modules and so goes before them.
        auto *w = new TfrmProdEstatico(&root, janelas::meiosDe(dm, &relatorios));
        w->edt_Inicial->setText(QStringLiteral("30/06/2024"));
        w->edt_Final->setText(QStringLiteral("30/06/2024"));
        mede("EST011 one closing date", relatorios.frxReport11,
             [&]
             {
                 // Queued inside the action because `mede` clears the scripted answers before it
                 // runs it.
                 dialogs.answerYes();
                 w->Btc1Click();
             },
             "PRODUTO ", "SELECT count(*) FROM prod_estatico WHERE dat_fim = '240630'", true);
    }
    std::printf("scale %d: worst %lld ms (ceiling %lld ms): %s; worst PDF %.1fx the preparation (ceiling %.0fx): %s\n", escala, pior,
                teto, pior <= teto ? "ok" : "TOO SLOW", piorPdf, TetoPdf, piorPdf <= TetoPdf ? "ok" : "TOO SLOW");
    // Wrong rows, missing reports and failed PDFs fail the run by themselves; the two time
    // ceilings go through acimaDoTeto first.
    return falhas > 0 || bench::acimaDoTeto(pior > teto || piorPdf > TetoPdf) ? 1 : 0;
}
