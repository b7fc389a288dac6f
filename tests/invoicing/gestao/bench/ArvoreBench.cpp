// The XML viewer's tree of a 990-item note: the file read apart, then the tree built. Built with the tests, run by
// hand, offscreen, no database:
//   QT_QPA_PLATFORM=offscreen build/tests/invoicing/gestao/bench_nfe_gestao [runs]
// Exits 1 when the median tree build passes its 1 s ceiling.

#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "support/Bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
qint64 mediana(std::vector<qint64> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    constexpr int Itens = 990;
    QFile modelo(QStringLiteral(VELQUOR_SOURCE_DIR "/tests/fixtures/nfe/gestao/arvore-nfe.xml"));
    if (!modelo.open(QIODevice::ReadOnly))
        return 2;
    QString xml = QString::fromUtf8(modelo.readAll());
    // the first item repeated, numbered 1..990, in place of the three
    const qsizetype ini = xml.indexOf(QStringLiteral("<det nItem=\"1\">"));
    const qsizetype fimItem = xml.indexOf(QStringLiteral("</det>"), ini) + 6;
    const qsizetype fim = xml.lastIndexOf(QStringLiteral("</det>")) + 6;
    const QString item = xml.mid(ini, fimItem - ini);
    QString itens;
    for (int i = 1; i <= Itens; ++i)
        itens += QString(item).replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    xml.replace(ini, fim - ini, itens);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nota-990.xml"));
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(xml.toUtf8()) < 0)
        return 2;
    saida.close();

    std::vector<qint64> leitura, arvore;
    for (int r = 0; r < runs; ++r)
    {
        TDOVaNFe nfe;
        QElapsedTimer t;
        t.start();
        if (!nfe.NotasFiscais().LoadFromFile(arquivo) || nfe.NotasFiscais()[0].NFe().Det.Count() != Itens)
            return 2;
        leitura.push_back(t.elapsed());
        QTreeWidget tree;
        t.restart();
        TfrmConsultaNFCe::montaNota(&tree, nfe.NotasFiscais()[0].NFe());
        arvore.push_back(t.elapsed());
    }
    std::printf("990 items: file read %lld ms, tree built %lld ms (median of %d)\n",
                static_cast<long long>(mediana(leitura)), static_cast<long long>(mediana(arvore)), runs);
    return bench::acimaDoTeto(mediana(arvore) > 1000) ? 1 : 0;
}
