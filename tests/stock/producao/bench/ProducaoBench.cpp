// The collector product file for 200,000 barcodes and the count sheets of a store with 50,000 lines. Built with the
// tests, run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/stock/producao/bench_producao [runs]

#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "stock/relatorios/frm_ExpProd.h"
#include "stock/relatorios/frm_RelBalanco.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Takes its samples by value, so sorting leaves the caller's run order alone. It returns the
// element at size / 2 after sorting: with 3 runs that is index 1, the true middle, and with 4 runs
// it is index 2, the higher of the two middle ones. At least one sample must be present.
qint64 mediana(std::vector<qint64> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
} // namespace

// Prepares one database and one report module, then times the same two clicks in every run. It
// returns 2 when the connection fails, 1 when a result is wrong or too slow, and 0 otherwise.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    // Counts barcodes, not products: the script below makes Codigos / 2 products and gives each
    // two codes, so 200,000 means 100,000 products.
    const int Codigos = bench::tamanho(200000, 2000);
    const int Linhas = bench::tamanho(50000, 500);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    // 100,000 stock-controlled products with two barcodes each; the first 50,000 with a row in store 01.
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO categorias VALUES ('01.01.01.01', 'GERAL');"
        "INSERT INTO produtos (id_produto, descricao, categoria, controla_estoq) "
        "SELECT g, 'PRODUTO DE TESTE NUMERO ' || g, '01.01.01.01', '1' FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("('789' || lpad(g::text, 9, '0'))") ", g "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("('788' || lpad(g::text, 9, '0'))") ", g "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, fl_inv, qtd_inv) "
        "SELECT lpad(g::text, 10, '0') || '01', g, 1, 5, ' ', 0 FROM generate_series(1, %2) g;"
        "ANALYZE produtos; ANALYZE prodext; ANALYZE ean;")
                                    .arg(Codigos / 2)
                                    .arg(Linhas / 2));
    dm.sessao().idPerfil = QStringLiteral("8416");
    // The blank first entry puts store 01 at index 1 of the list.
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
    dm.sessao().qtLojas = 1;
    // The program folder is a temporary one, so the count sheet's template has to be copied into
    // its Relatorios folder before a sheet is printed.
    QTemporaryDir programa;
    qputenv("VELQUOR_HOME", programa.path().toUtf8());
    QDir(programa.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/RelDigBalanco.fr3"),
                programa.filePath(QStringLiteral("Relatorios/RelDigBalanco.fr3")));
    TDataModule1R relatorios;
    // The report module has a connection of its own and must be pointed at the same test database
    // as dm.
    relatorios.FDConnection1.setParams(database.params());
    QWidget root; // the windows' owner

    QTemporaryDir saida;
    std::vector<qint64> arquivo, folhas;
    // Stays false once any run gives a wrong result, so a later good run cannot hide it.
    bool certo = true;
    for (int i = 0; i < runs; ++i)
    {
        auto *w = new TfrmExpProd(&root, janelas::meiosDe(dm, &relatorios));
        testsupport::mostra(*w);
        w->edtPasta->setText(saida.path());
        // Both answers are queued ahead, because the click below does not return until the export
        // has finished.
        dialogs.answerYes();
        dialogs.answerYes();
        QElapsedTimer t;
        // Started only after the window is shown and the answers are queued, so neither is in the
        // measured time.
        t.start();
        w->btnProssegueClick();
        arquivo.push_back(t.elapsed());
        {
            QFile f(saida.filePath(QStringLiteral("Produtos.Txt")));
            // One CRLF per barcode is expected; the check is made after the time has been taken.
            certo = certo && f.open(QIODevice::ReadOnly) && f.readAll().count("\r\n") == Codigos;
        }
        delete w;

        TfrmRelBalanco folha(&root, janelas::paraImprimir(janelas::meiosDe(dm, &relatorios)), relbalanco::Relatorio::Digitacao);
        testsupport::mostra(folha);
        folha.cmbLojas->setCurrentIndex(0);
        int paginas = 0;
        // The page count is read while the preview is open, from inside the callback. If no
        // preview opens, paginas stays 0 and the run counts as wrong.
        dialogs.answerModal([&](QDialog *) {
            paginas = int(relatorios.frxReport11.prepared().pages.size());
            return int(QDialog::Accepted);
        });
        t.restart();
        folha.btnImprimeClick();
        folhas.push_back(t.elapsed());
        certo = certo && paginas > 0;
        std::printf("  run %d: file %lld ms, sheets %lld ms (%d pages)\n", i + 1, static_cast<long long>(arquivo.back()),
                    static_cast<long long>(folhas.back()), paginas);
    }
    std::printf("collector file, 200,000 barcodes: median %lld ms (ceiling 10000 ms); count sheets, 50,000 lines: "
                "median %lld ms (ceiling 15000 ms), %d runs\n",
                static_cast<long long>(mediana(arquivo)), static_cast<long long>(mediana(folhas)), runs);
    // The ceilings are exclusive: a median of exactly 10000 ms for the file still passes.
    return certo && !bench::acimaDoTeto(mediana(arquivo) > 10000 || mediana(folhas) > 15000) ? 0 : 1;
}
