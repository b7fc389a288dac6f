// Builds a note of 990 items (the layout's maximum) from the item grid, as the send road does before signing.

#include "core/Data_Modulo1.h"
#include "invoicing/issuing/Base_NFe.h"
#include "nfe/model/pcnNFe.h"
#include "platform/ui/StringGrid.h"
#include "support/Bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 10);

    // The program folder with the approximate-tax table the items look up.
    QTemporaryDir home;
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    QFile::copy(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/issuing/Impostometro-SP.Csv"),
                home.path() + QStringLiteral("/Impostometro-SP.Csv"));

    TDataModulo1 dados; // never connected: the items are worked out in memory
    TBaseNFe janela(nullptr, janelas::meiosDe(dados, nullptr));
    EstadoEmissao e;
    e.tipo_nf = QStringLiteral("V");
    e.tpnf = QStringLiteral("1");
    e.natop = QStringLiteral("Venda");
    e.UF_Loja = QStringLiteral("SP");
    e.Parc2 = {{QStringLiteral("1"), QStringLiteral("270113"), QStringLiteral("99000,00")}};
    janela.DefineEstado(e);
    janela.Public_Recebimento = 1;
    janela.pCNPJ = QStringLiteral("11222333000181");
    janela.pInscricao = QStringLiteral("110042490114");
    janela.pRazao_Soc = QStringLiteral("EMPRESA TESTE LTDA");
    janela.Pcep = QStringLiteral("01001000");
    janela.Pcod_uf = QStringLiteral("35");
    janela.Pcod_mun = QStringLiteral("50308");
    janela.Public_Regime_Loja = QStringLiteral("3");
    janela.pDCNPJ = QStringLiteral("98765432000198");
    janela.pDTipoCliente = QStringLiteral("0");
    janela.pDTipoICMS = QStringLiteral("1");
    janela.pDIE = QStringLiteral("110042490114");
    janela.PDcep = QStringLiteral("01310100");
    janela.PDcod_uf = QStringLiteral("35");
    janela.PDcod_mun = QStringLiteral("50308");
    janela.pDUF = QStringLiteral("SP");
    janela.pnNota = 42;
    janela.pnSerie = 1;
    janela.edt_TotalNota->setText(QStringLiteral("99000,00"));
    janela.edt_TotProd->setText(QStringLiteral("99000,00"));

    // Items of every kind the building distinguishes: CST 00 with FCP, 20 with relief, 40, 51, 60 and IPI.
    const char *csts[] = {"00", "20", "40", "51", "60", "00"};
    StringGrid grid;
    grid.setColCount(82);
    grid.setRowCount(991);
    for (int l = 1; l <= 990; ++l)
    {
        for (int c = 0; c < 82; ++c)
            grid.setCells(c, l, QStringLiteral("0"));
        const QString cst = QLatin1String(csts[l % 6]);
        grid.setCells(0, l, QString::number(1000 + l));
        grid.setCells(1, l, QStringLiteral("PRODUTO %1").arg(l));
        grid.setCells(3, l, QStringLiteral("2"));
        grid.setCells(4, l, l % 2 ? QStringLiteral("2") : QStringLiteral("2,5"));
        grid.setCells(5, l, QStringLiteral("100"));
        grid.setCells(13, l, QStringLiteral("100"));
        grid.setCells(14, l, QStringLiteral("18"));
        grid.setCells(15, l, cst == u"20" ? QStringLiteral("35") : QStringLiteral("0"));
        grid.setCells(16, l, QStringLiteral("18"));
        grid.setCells(18, l, QStringLiteral("2"));
        grid.setCells(19, l, QStringLiteral("2"));
        grid.setCells(28, l, l % 3 ? QStringLiteral("10063021") : QStringLiteral("22030000"));
        grid.setCells(30, l, cst);
        grid.setCells(31, l, QStringLiteral("5102"));
        grid.setCells(40, l, QStringLiteral("50"));
        for (int c : {41, 45})
            grid.setCells(c, l, QStringLiteral("01"));
        grid.setCells(42, l, QStringLiteral("100"));
        grid.setCells(43, l, QStringLiteral("1,65"));
        grid.setCells(44, l, QStringLiteral("1,65"));
        grid.setCells(46, l, QStringLiteral("100"));
        grid.setCells(47, l, QStringLiteral("7,6"));
        grid.setCells(48, l, QStringLiteral("7,6"));
        grid.setCells(53, l, l % 5 ? QString() : QStringLiteral("50"));
        grid.setCells(56, l, l % 5 ? QStringLiteral("0") : QStringLiteral("5"));
        grid.setCells(57, l, QString());
        grid.setCells(58, l, QString());
        grid.setCells(59, l, QStringLiteral("3"));
        grid.setCells(62, l, QStringLiteral("100"));
        grid.setCells(70, l, QStringLiteral("200"));
        grid.setCells(71, l, QStringLiteral("200001"));
        grid.setCells(72, l, QStringLiteral("0,9"));
        grid.setCells(74, l, QStringLiteral("0,36"));
        grid.setCells(78, l, QStringLiteral("0,1"));
        grid.setCells(80, l, QStringLiteral("0,04"));
    }

    std::vector<double> tempos;
    for (int r = 0; r < runs; ++r)
    {
        janela.DOVaNFe1.NotasFiscais().Clear();
        QElapsedTimer t;
        t.start();
        if (!janela.ConfiguraDestinatario(janela.DOVaNFe1, grid))
            return 3;
        tempos.push_back(t.nsecsElapsed() / 1e9);
    }
    if (janela.DOVaNFe1.NotasFiscais()[0].NFe().Det.Count() != 990)
        return 4;
    std::sort(tempos.begin(), tempos.end());
    std::printf("NF-e built from the item grid, 990 items, %d runs: best %.3f s, median %.3f s, worst %.3f s\n", runs,
                tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return 0;
}
