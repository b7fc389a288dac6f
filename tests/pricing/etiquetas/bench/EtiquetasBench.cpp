// 2,000 gondola labels, from the changed prices of a period to the preview: the selection into the list, the label
// dataset and the template's 2,000 pages prepared with their EAN-13 symbols. Built with the tests, run by hand
// against the test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/pricing/etiquetas/bench_etiquetas [runs]

#include "core/janelas/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/etiquetas/frm_EtqBarras.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestDb.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const qint64 teto = 5000;
    const int produtos = bench::tamanho(20000, 2000), mudados = produtos / 10;
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_SOURCE_DIR "/resources/Relatorios/Et105X35-New4.fr3"),
                pasta.path() + QStringLiteral("/Relatorios/Et105X35-New4.fr3"));

    testdb::FreshDatabase database;
    db::DbConnection conn;
    conn.setParams(database.params());
    conn.open();
    // 2,000 products changed in January with a valid EAN-13 each, and 18,000 unchanged
    conn.execScript(QStringLiteral(
        "INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.01', 'MERCEARIA');"
        "INSERT INTO produtos (id_produto, descricao, categoria) SELECT g, 'PRODUTO DE GONDOLA NUMERO ' || g, "
        "'01.01.01.01' FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, dat_preco, dat_exc) SELECT lpad(g::text, 10, '0') "
        "|| '01', g, 1, (g % 500) / 10.0 + 1, CASE WHEN g <= %2 THEN '260115' ELSE '251001' END, ' ' "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("b") ", g "
        "FROM (SELECT g, '789' || lpad(g::text, 9, '0') AS b FROM generate_series(1, %1) g) x;"
        "ANALYZE;")
                        .arg(produtos)
                        .arg(mudados));

    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    QWidget raiz;
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
    dm.sessao().qtLojas = 1;
    ui::ScriptedDialogs dialogs;

    std::vector<qint64> tempos;
    int paginas = 0;
    for (int i = 0; i < runs; ++i)
    {
        auto *w = new TfrmEtqBarras(&raiz, janelas::meiosDe(dm, nullptr));
        testsupport::mostra(*w);
        w->rgSelecao->setItemIndex(3);
        w->rgSelecaoClick();
        w->dtpInicio->setDate(QDate(2026, 1, 1));
        w->dtpFim->setDate(QDate(2026, 1, 31));
        w->rgModo->setItemIndex(1);
        qint64 ate = 0;
        QElapsedTimer t;
        dialogs.answerYes();
        dialogs.answerModal([&](QDialog *) {
            ate = t.elapsed();
            paginas = w->frxReport1.pageCount();
            return int(QDialog::Accepted);
        });
        t.start();
        w->btnIncluiClick();
        const qint64 selecao = t.elapsed();
        w->btnImprimeClick();
        tempos.push_back(ate);
        std::printf("  run %d: selection %lld ms, to the preview %lld ms\n", i + 1, static_cast<long long>(selecao),
                    static_cast<long long>(ate));
        if (!dialogs.messages().isEmpty())
            std::printf("message: %s\n", qPrintable(dialogs.lastMessage()));
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 med = tempos[tempos.size() / 2];
    std::printf("TfrmEtqBarras, 2000 gondola labels to the preview: %d pages, median %lld ms, worst %lld ms "
                "(ceiling %lld ms, %d runs)\n",
                paginas, static_cast<long long>(med), static_cast<long long>(tempos.back()),
                static_cast<long long>(teto), runs);
    return !bench::acimaDoTeto(med > teto) && paginas == mudados ? 0 : 1;
}
