// Imports a 5,000-line statement file against 5,000 entries of the account and pairs them automatically.

#include "../Ofx.h"
#include "core/VarGlobais.h"
#include "finance/BenchSeed.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/Bench.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace benchfin;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int linhas = bench::tamanho(5000, 200);
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaLoja01(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    // the windows are opened under a root, as the program opens them under its entry window
    QWidget raiz;
    consulta(dm, QStringLiteral("INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', "
                                "'00123', 'CENTRO', '00000012345', '', '', '0') RETURNING 1"));
    // entry g: day 1 + g % 28 of January, amount 10 + g % 700 (many entries share amount and date), credit or debit
    consulta(dm, QStringLiteral("WITH x AS (INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, "
                                "tipo, codlan, conc) SELECT '0001', '00123', '00000012345', g::text, '2401' || "
                                "lpad((1 + g % 28)::text, 2, '0'), 10 + g % 700, CASE WHEN g % 3 = 0 THEN 'D' ELSE "
                                "'C' END, 'R', 'TRF1', ' ' FROM generate_series(1, %1) g RETURNING 1) "
                                "SELECT count(*) FROM x")
                     .arg(linhas));
    QStringList transacoes;
    for (int g = linhas; g >= 1; --g) // the file in the other order
        transacoes << QStringLiteral("%1|2024%2|%3%4.00|%5|%6|LANCAMENTO %6")
                          .arg(g % 3 == 0 ? "DEBIT" : "CREDIT")
                          .arg(QStringLiteral("01%1").arg(1 + g % 28, 2, 10, QChar(u'0')))
                          .arg(g % 3 == 0 ? "-" : "")
                          .arg(10 + g % 700)
                          .arg(QStringLiteral("2024%1").arg(g, 16, 10, QChar(u'0')))
                          .arg(g);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("extrato.ofx"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(ofx::sgml(QStringLiteral("001"), QStringLiteral("00000012345"), transacoes));
    f.close();
    qputenv("VELQUOR_HOME", dir.path().toUtf8());

    std::vector<double> ms;
    for (int run = 0; run < runs; ++run)
    {
        ui::ScriptedDialogs dialogs;
        TfrmBcoConcilia w(&raiz, janelas::meiosDe(dm, nullptr));
        testsupport::mostra(w);
        w.edtBanco->setText(QStringLiteral("0001"));
        w.edtAgencia->setText(QStringLiteral("00123"));
        w.edtConta->setText(QStringLiteral("00000012345"));
        w.edtInicial->setText(QStringLiteral("01/01/2024"));
        w.edtFinal->setText(QStringLiteral("31/01/2024"));
        w.btcExtratoClick();
        QElapsedTimer t;
        t.start();
        const bool ok = w.importa(arquivo);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        const auto pareados = std::count_if(w.lanctos().cbegin(), w.lanctos().cend(),
                                            [](const TfrmBcoConcilia::Lancto &l) { return l.linha >= 0; });
        if (!ok || w.linhas().size() != linhas || pareados != linhas)
        {
            std::fprintf(stderr, "read %d lines, paired %d of %d entries: %s\n", int(w.linhas().size()),
                         int(pareados), int(w.lanctos().size()), qPrintable(dialogs.messages().join(u';')));
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("import and pair %d lines against %d entries: median %.0f ms, best %.0f ms (%d runs)\n", linhas,
                linhas, ms[ms.size() / 2], ms.front(), runs);
    return bench::acimaDoTeto(ms[ms.size() / 2] > 2000) ? 1 : 0;
}
