// A fixed-width collector file of 50,000 lines (50,000 products, each with a barcode and a row in store 01) read,
// related and uploaded by the import window. Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/stock/inventario/bench_inventario [runs]

#include "core/VarGlobais.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/frm_ImpInvTxt.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int Linhas = bench::tamanho(50000, 500);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    QWidget root; // the windows' owner
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO produtos (id_produto, descricao) SELECT g, 'PRODUTO ' || g FROM generate_series(1, %1) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, fl_inv, qtd_inv) "
        "SELECT lpad(g::text, 10, '0') || '01', g, 1, 0, ' ', 0 FROM generate_series(1, %1) g;"
        "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("('789' || lpad(g::text, 9, '0'))") ", g "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO invent_layout VALUES ('PADRAO', 1, 13, 15, 19, 20, 22, '3. ddmmaa      dia, mês, ano', "
        "24, 29, 31, 32);"
        "ANALYZE produtos; ANALYZE prodext; ANALYZE ean;")
                                    .arg(Linhas));
    dm.sessao().idPerfil = QStringLiteral("8416");
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
    dm.sessao().qtLojas = 1;

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("01coletor.txt"));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        for (int g = 1; g <= Linhas; ++g)
        {
            const QString corpo = QStringLiteral("789%1").arg(g, 9, 10, QLatin1Char('0'));
            f.write((corpo + QString::number(fiscal::digitoGtin(corpo)) + QStringLiteral(" 00002500 150324 07\r\n"))
                        .toLatin1());
        }
    }

    std::vector<qint64> tempos;
    int validados = 0;
    for (int i = 0; i < runs; ++i)
    {
        auto *w = new TfrmImpInvTxt(&root, janelas::meiosDe(dm, nullptr));
        w->show();
        w->cmbLayOut->setCurrentIndex(0);
        w->cmbLayOutClick();
        w->cmbTipo->setCurrentIndex(1);
        w->cmbTipoInv->setCurrentIndex(2);
        dialogs.answerFile(arquivo);
        dialogs.answerYes();
        dialogs.answerYes();
        QElapsedTimer t;
        t.start();
        w->Btc_AvulsoClick();
        const qint64 leitura = t.elapsed();
        validados = w->validados();
        w->btcAtualizaClick();
        tempos.push_back(t.elapsed());
        std::printf("  run %d: read and related %lld ms, uploaded %lld ms\n", i + 1, static_cast<long long>(leitura),
                    static_cast<long long>(tempos.back() - leitura));
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    const bool enviados = dialogs.messages().count(QStringLiteral("Dados Importados com Sucesso")) == runs;
    std::printf("50,000-line file read, related and uploaded, %d lines related: median %lld ms, worst %lld ms "
                "(ceiling 10000 ms, %d runs)\n",
                validados, static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs);
    return validados == Linhas && enviados && !bench::acimaDoTeto(mediana > 10000) ? 0 : 1;
}
