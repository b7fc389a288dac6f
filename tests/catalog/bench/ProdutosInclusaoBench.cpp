// The product inclusion window made ready (built, lists loaded, shown) over 20,000 base names, 5,000 brands,
// 500 sale units and 200 fiscal profiles. Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/catalog/bench_produtos_inclusao [runs]

#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "core/VarGlobais.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 5);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    // the windows open under a root, as under the entry window
    QWidget root;
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO nomeprodutos (nomeproduto) SELECT 'NOME ' || g FROM generate_series(1, 20000) g;"
        "INSERT INTO marcas (nomemarca) SELECT 'MARCA ' || g FROM generate_series(1, 5000) g;"
        "INSERT INTO unidades (siglaunidade, descunidade) SELECT 'U' || g, 'UNIDADE ' || g FROM generate_series(1, 500) g;"
        "INSERT INTO perfil_fiscal (desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc) "
        "SELECT 'PERFIL ' || g, g % 25, '00', 0, 0, 1, 'T', 3 FROM generate_series(1, 200) g;"));
    dm.sessao().idPerfil = QStringLiteral("8416");
    dm.BuscaProdMarcas(); // the login's lists
    std::vector<qint64> tempos;
    int itens = 0, falhas = 0;
    for (int i = 0; i < runs; ++i)
    {
        QElapsedTimer t;
        t.start();
        auto *w = new TfrmProdutosInclusao(&root, janelas::meiosDe(dm, nullptr));
        w->show();
        QApplication::processEvents();
        tempos.push_back(t.elapsed());
        itens = w->Cb_IdentProd->count() + w->Cb_Marca->count() + w->Cb_IdentUnidade->count() +
                w->cmb_PerfilFiscal->count();
        // each list holds every stored entry once
        const int contagens[] = {w->Cb_IdentProd->count(), w->Cb_Marca->count(), w->Cb_IdentUnidade->count(),
                                 w->cmb_PerfilFiscal->count()};
        const int esperadas[] = {20000, 5000, 500, 200};
        for (int k = 0; k < 4; ++k)
            if (contagens[k] != esperadas[k])
            {
                std::printf("FAIL: list %d has %d entries, not %d\n", k + 1, contagens[k], esperadas[k]);
                ++falhas;
            }
        w->close();
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("window ready with %d list entries: median %lld ms, worst %lld ms (ceiling 500 ms, %d runs)\n", itens,
                static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs);
    return falhas == 0 && !bench::acimaDoTeto(mediana > 500) ? 0 : 1;
}
