// Reception of 300,000 sale lines over 10 terminals: coupon files read, CNPJ checked, sales zeroed and stored,
// coupon lines stored, terminals stamped, tenders stored. Built with the tests, run by hand against the test
// server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/pos/recepcao/bench_recepcao_vendas [runs]

#include "core/Data_Modulo1.h"
#include "platform/ui/ScriptedDialogs.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "support/DataModuloDb.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
const char *const Cnpj = "11222333000181";
constexpr int Terminais = 10;
constexpr int Linhas = 300000;
constexpr int ItensPorCupom = 20;

QByteArray linha(const QString &s)
{
    return s.leftJustified(103, u' ').toLatin1() + "\r\n";
}

// One coupon file: headers, sale lines of 1,000 barcodes, a tender and a change line per coupon.
QByteArray cuponsDoTerminal(int pdv, int itens)
{
    QByteArray out;
    const QString serie = QString::number(pdv).rightJustified(3, u'0');
    for (int feitos = 0, cupom = 1; feitos < itens; ++cupom)
    {
        const QString numero = QString::number(cupom).rightJustified(9, u'0');
        const QString chave = QStringLiteral("332612") + QLatin1String(Cnpj) + QStringLiteral("65") + serie + numero +
                              QStringLiteral("1123456780");
        out += linha(QStringLiteral("0000H") + numero + QStringLiteral("26121010:15:0010:16:30") + chave +
                     QStringLiteral("-nf-ATV") + QStringLiteral("100,00"));
        for (int i = 1; i <= ItensPorCupom && feitos < itens; ++i, ++feitos)
            out += linha(QString::number(i).rightJustified(4, u'0') + u'V' +
                         QString::number(7891000000000LL + feitos % 1000).rightJustified(14, u'0') +
                         QStringLiteral("PRODUTO").leftJustified(40) + QStringLiteral("5,00").rightJustified(10) +
                         QStringLiteral("1,000").rightJustified(10) + QStringLiteral("5,00").rightJustified(10) +
                         QStringLiteral("000 18,0510201"));
        out += linha(QStringLiteral("9998F001Dinheiro              100,00"));
        out += linha(QStringLiteral("9999TTroco                     0,00") + numero);
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    ui::ScriptedDialogs dialogs;
    testdb::FreshDatabase banco;
    TDataModulo1 dm;
    useServer(dm, banco.params());
    dm.failureDelayMs = 0;
    if (!dm.Conecta())
        return 2;
    DataModulo1 = &dm;
    QTemporaryDir pasta;
    const QString gravacao = pasta.path();
    QDir(gravacao).mkdir(QStringLiteral("261210"));
    testfiles::writeBytes(gravacao + QStringLiteral("/Config_Tarvela-001.Ini"),
                          QByteArray("[EMITENTE]\r\nEmit_Cnpj=") + Cnpj + "\r\n[TEF]\r\nTemTEF=0\r\n");
    for (int t = 1; t <= Terminais; ++t)
        testfiles::writeBytes(gravacao + QStringLiteral("/261210/Cupons_261210_") +
                                  QString::number(t).rightJustified(3, u'0') + QStringLiteral(".Log"),
                              cuponsDoTerminal(t, Linhas / Terminais));
    dm.FDConnection1.execScript(
        QStringLiteral("UPDATE lojas SET cnpj = '%1', gravacao = '%2' WHERE id_loja = 1;"
                       "INSERT INTO pdv_loja (id_loja, numpdv) SELECT 1, g FROM generate_series(1, %3) g;"
                       "INSERT INTO ean (ean, id_prod, qtd_emb) SELECT lpad((7891000000000 + g)::text, 14, '0'), "
                       "g + 1, 1 FROM generate_series(0, 999) g;"
                       "ANALYZE")
            .arg(QLatin1String(Cnpj), gravacao)
            .arg(Terminais));

    std::vector<double> tempos;
    for (int i = 0; i < runs; ++i)
    {
        recepcao::RecepcaoPdv r(&dm);
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> terminais;
        QElapsedTimer t;
        t.start();
        const auto resultado = r.recebe(QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("10/12/2026"),
                                        false, loja, terminais);
        tempos.push_back(double(t.nsecsElapsed()) / 1e9);
        if (resultado != recepcao::RecepcaoPdv::Resultado::Concluido)
        {
            std::fprintf(stderr, "reception failed: %s\n", qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
            return 4;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("reception of %d sale lines over %d terminals: median %.2f s, best %.2f s (%d runs)\n", Linhas,
                Terminais, tempos[tempos.size() / 2], tempos.front(), runs);
    return 0;
}
