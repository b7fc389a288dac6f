// "Gera Descrição" of the reduced registration over 200,000 products: the description, the family look-up and the
// family's offer (sel_Produtos_006, declined). Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/catalog/bench_produtos_increduzida [runs]

#include "catalog/inclusao/frm_ProdutosIncRed.h"
#include "core/VarGlobais.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 20);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    // the windows open under a root, as under the entry window
    QWidget root;
    // 200,000 products in 20,000 families of ten; the family generated is one of them
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) SELECT g, 'NOME ' || g FROM generate_series(1, 2000) g;"
        "INSERT INTO marcas (id_marca, nomemarca) SELECT g, 'MARCA ' || g FROM generate_series(1, 10) g;"
        "INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (1, 'UN', 'UNIDADE');"
        "INSERT INTO produtos (id_produto, descricao, familia, grupo_familia, categoria, ncm) "
        "SELECT g, 'PRODUTO ' || g, lpad((g % 2000 + 1)::text, 7, '0') || lpad((g / 2000 % 10 + 1)::text, 7, '0') "
        "|| '0000001' || '1,00', '0', '01.02.03.04', '19053100' FROM generate_series(1, %1) g;"
        "ANALYZE produtos;")
                                    .arg(bench::tamanho(200000, 10000))); // 10,000 still hold the family
    TfrmProdutosIncRed w(&root, janelas::meiosDe(dm, nullptr));
    w.show();
    QApplication::processEvents();
    w.Cb_IdentProd->setCurrentIndex(w.Cb_IdentProd->findText(QStringLiteral("NOME 12-0000012")));
    w.Cb_Marca->setCurrentIndex(w.Cb_Marca->findText(QStringLiteral("MARCA 3-0000003")));
    w.Cb_IdentUnidade->setCurrentIndex(0);
    std::vector<qint64> tempos;
    for (int i = 0; i < runs; ++i)
    {
        w.edt_QtdUnidade->setText(QStringLiteral("1"));
        dialogs.answerNo(); // the family's offer
        QElapsedTimer t;
        t.start();
        w.btn_GeraDescricaoClick();
        tempos.push_back(t.elapsed());
    }
    const bool gerou = w.public_GerouDescricao && dialogs.allAnswersUsed();
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("generation with the family look-up over 200,000 products: median %lld ms, worst %lld ms "
                "(ceiling 50 ms, %d runs)%s\n",
                static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs,
                gerou ? "" : " - the family was not offered");
    w.close();
    return gerou && !bench::acimaDoTeto(mediana > 50) ? 0 : 1;
}
