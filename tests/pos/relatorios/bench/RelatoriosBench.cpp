// The global hour bands and the global operator summary over 200,000 stored coupon lines of one store day
// (ceiling 2 s each). Built with the tests, run by hand against the test server (the VELQUOR_TEST_* variables of
// scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/pos/relatorios/bench_pos_relatorios [runs]

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/ScriptedDialogs.h"
#include "pos/relatorios/frm_ConsFaixa.h"
#include "pos/relatorios/frm_ConsResOp.h"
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
    const int runs = bench::rodadas(argc, argv, 3);
    ui::ScriptedDialogs dialogs;
    testdb::FreshDatabase banco;
    TDataModulo1 dm;
    if (!conectaBench(dm, banco.params()))
        return 2;
    QWidget raiz;
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-CENTRO | x y")};
    dm.sessao().lojasUsuario = {QStringLiteral("01")};
    // terminal 001 on 10/12/2026: 10,000 coupons of a header, 16 items, total, tender and change lines, sold from
    // 06 to 22 hours; MARIA and JOAO take turns every 50 coupons
    const int cupons = bench::tamanho(10000, 200);
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1);"
        "INSERT INTO usu_pdv (nome, funcao, id_lj) VALUES ('MARIA', '1', 0), ('JOAO', '1', 0);"
        "INSERT INTO cupons (id_pk, reg) SELECT '01261210001' || lpad(c::text, 9, '0') || '1A' || "
        "CASE WHEN l = 0 THEN '0000H' WHEN l = 17 THEN '9997L' WHEN l = 18 THEN '9998F' WHEN l = 19 THEN '9999T' "
        "ELSE lpad(l::text, 4, '0') || 'V' END, "
        "CASE WHEN l = 0 THEN lpad(c::text, 9, '0') || '261210' || lpad((6 + c % 17)::text, 2, '0') || ':15:00' || "
        "'10:16:30' || repeat('3', 44) || '-nf-ATV' || lpad('10,00', 10) "
        "WHEN l = 17 THEN rpad('Valor Total Pago', 20) || lpad('10,00', 10) "
        "WHEN l = 18 THEN '001' || rpad('Dinheiro', 17) || lpad('10,00', 10) "
        "WHEN l = 19 THEN rpad('Troco', 20) || lpad('0,00', 10) || lpad(c::text, 9, '0') || ' Op.' || "
        "CASE WHEN c % 100 < 50 THEN 'MARIA' ELSE 'JOAO' END "
        "ELSE '07891000000007PRODUTO' END "
        "FROM generate_series(1, %1) c, generate_series(0, 19) l;"
        "ANALYZE")
                                    .arg(cupons));

    // every coupon paid 10,00; the operator chosen sold every other run of 50 coupons
    const QString totalDia = br::formatFloat(QStringLiteral("###,###,##0.00"), Money(10) * cupons);
    const QString totalOperador = br::formatFloat(QStringLiteral("###,###,##0.00"), Money(5) * cupons);
    int falhas = 0;
    std::vector<double> faixas, resumo;
    for (int i = 0; i < runs; ++i)
    {
        TfrmConsFaixaG f(&raiz, janelas::meiosDe(dm, nullptr));
        f.show();
        f.cb_Lojas->setCurrentIndex(0);
        f.edt_Data->setText(QStringLiteral("10/12/2026"));
        QElapsedTimer t;
        t.start();
        f.Btc1Click();
        faixas.push_back(double(t.nsecsElapsed()) / 1e9);

        TfrmConsResOpG r(&raiz, janelas::meiosDe(dm, nullptr));
        r.show();
        r.cb_Lojas->setCurrentIndex(0);
        r.edt_Data->setText(QStringLiteral("10/12/2026"));
        r.edt_Pdv->setText(QStringLiteral("1"));
        r.edt_PdvKeyPress();
        r.cbOperador->setCurrentIndex(0);
        t.restart();
        r.Btc1Click();
        resumo.push_back(double(t.nsecsElapsed()) / 1e9);
        if (i == 0)
            std::printf("  bands total %s, summary total %s\n", qPrintable(f.edt_Tot->text()),
                        qPrintable(r.edt_Tot->text()));
        if (f.edt_Tot->text() != totalDia || r.edt_Tot->text() != totalOperador)
        {
            std::printf("FAIL: bands total %s, summary total %s; the stored lines hold %s and %s\n",
                        qPrintable(f.edt_Tot->text()), qPrintable(r.edt_Tot->text()), qPrintable(totalDia),
                        qPrintable(totalOperador));
            ++falhas;
        }
    }
    if (!dialogs.messages().isEmpty())
    {
        std::fprintf(stderr, "messages: %s\n", qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
        return 4;
    }
    std::sort(faixas.begin(), faixas.end());
    std::sort(resumo.begin(), resumo.end());
    std::printf("global hour bands, 200,000 lines: median %.2f s (ceiling 2 s)\n", faixas[faixas.size() / 2]);
    std::printf("global operator summary, 200,000 lines: median %.2f s (ceiling 2 s)\n", resumo[resumo.size() / 2]);
    return falhas == 0 && !bench::acimaDoTeto(faixas[faixas.size() / 2] > 2 || resumo[resumo.size() / 2] > 2) ? 0
                                                                                                            : 1;
}
