// The global coupon enquiry over 200,000 stored lines of one store day (ceiling 2 s) and the product enquiry over
// 31 days of 10 terminals, 1.5 million coupon lines (ceiling 5 s). Built with the tests, run by hand against the
// test server (the VELQUOR_TEST_* variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/pos/fontes/bench_pos_fontes [runs]

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/consultas/frm_ConsCupons.h"
#include "pos/consultas/frm_ConsProdOp.h"
#include "pos/fontes/FontesPdv.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
const char *const Cnpj = "11222333000181";
constexpr int Terminais = 10;
constexpr int Dias = 31;
const int LinhasPorArquivo = bench::tamanho(1500000 / (Terminais * Dias), 50);

QByteArray linha(const QString &s)
{
    return s.leftJustified(103, u' ').toLatin1() + "\r\n";
}

// Coupons of 20 items of 1,000 barcodes with their tender and change lines.
QByteArray arquivo(const QString &pdv, int linhas)
{
    QByteArray out;
    for (int feitas = 0, cupom = 1; feitas < linhas; ++cupom)
    {
        const QString numero = QString::number(cupom).rightJustified(9, u'0');
        out += linha(QStringLiteral("0000H") + numero + QStringLiteral("26121010:15:0010:16:30332612") +
                     QLatin1String(Cnpj) + QStringLiteral("65") + pdv + numero + QStringLiteral("1123456780-nf-ATV100,00"));
        for (int i = 1; i <= 20; ++i, ++feitas)
        {
            const QString corpo = QString::number(789100000000LL + feitas % 1000);
            out += linha(QString::number(i).rightJustified(4, u'0') + u'V' +
                         (corpo + QString::number(fiscal::digitoGtin(corpo))).rightJustified(14, u'0') +
                         QStringLiteral("PRODUTO").leftJustified(40) + QStringLiteral("5,00").rightJustified(10) +
                         QStringLiteral("1,000").rightJustified(10) + QStringLiteral("5,00").rightJustified(10));
        }
        out += linha(QStringLiteral("9998F001Dinheiro              100,00"));
        out += linha(QStringLiteral("9999TTroco                     0,00") + numero + QStringLiteral(" Op.MARIA"));
        feitas += 3;
    }
    return out;
}
} // namespace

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
    QTemporaryDir pasta;
    const QString gravacao = pasta.path();
    testfiles::writeBytes(gravacao + QStringLiteral("/Config_Tarvela-001.Ini"),
                          QByteArray("[EMITENTE]\r\nEmit_Cnpj=") + Cnpj + "\r\n[TEF]\r\nTemTEF=0\r\n");
    const int cupons = bench::tamanho(10000, 100);
    // product 1's sales in the files: its barcode's item lines, each of 5,00
    qsizetype vendasProduto = 0;
    for (int d = 1; d <= Dias; ++d)
    {
        const QString data = QDate(2026, 12, d).toString(QStringLiteral("yyMMdd"));
        QDir(gravacao).mkdir(data);
        for (int t = 1; t <= Terminais; ++t)
        {
            const QString pdv = QString::number(t).rightJustified(3, u'0');
            const QByteArray bytes = arquivo(pdv, LinhasPorArquivo);
            vendasProduto += bytes.count("V07891000000007PRODUTO");
            testfiles::writeBytes(gravacao + u'/' + data + QStringLiteral("/Cupons_") + data + u'_' + pdv +
                                      QStringLiteral(".Log"),
                                  bytes);
        }
    }
    // 200,000 stored lines of terminal 001 on 10/12/2026: 10,000 coupons of a header, 17 items and two closing lines
    dm.FDConnection1.execScript(
        QStringLiteral(
            "UPDATE lojas SET cnpj = '%1', gravacao = '%2/' WHERE id_loja = 1;"
            "INSERT INTO produtos (id_produto, descricao) VALUES (1, 'PRODUTO') ON CONFLICT DO NOTHING;"
            "INSERT INTO ean (ean, id_prod, qtd_emb) VALUES ('07891000000007', 1, 1);"
            "INSERT INTO cupons (id_pk, reg) SELECT '01261210001' || lpad(c::text, 9, '0') || '1A' || "
            "CASE WHEN l = 0 THEN '0000H' WHEN l = 18 THEN '9998F0' WHEN l = 19 THEN '9999T' "
            "ELSE lpad(l::text, 4, '0') || 'V' END, "
            "CASE WHEN l = 0 THEN lpad(c::text, 9, '0') || '26121010:15:00' ELSE '07891000000007PRODUTO' END "
            "FROM generate_series(1, %3) c, generate_series(0, 19) l;"
            "ANALYZE")
            .arg(QLatin1String(Cnpj), gravacao)
            .arg(cupons));

    int falhas = 0;
    const auto falha = [&](const QString &texto) {
        std::printf("FAIL: %s\n", qPrintable(texto));
        ++falhas;
    };
    std::vector<double> global, produto;
    for (int i = 0; i < runs; ++i)
    {
        TfrmConsCuponsG g(&raiz, janelas::meiosDe(dm, nullptr));
        g.show();
        g.cb_Lojas->setCurrentIndex(0);
        g.edt_Data->setText(QStringLiteral("10/12/2026"));
        g.edt_Pdv->setText(QStringLiteral("1"));
        QElapsedTimer t;
        t.start();
        g.Btc1Click();
        global.push_back(double(t.nsecsElapsed()) / 1e9);
        // the titles, then each coupon's 20 stored lines and its separator
        int cabecalhos = 0, itens = 0;
        for (int r = 1; r < g.StringGrid1->RowCount(); ++r)
        {
            cabecalhos += g.StringGrid1->Cells(0, r) == u"H";
            itens += g.StringGrid1->Cells(0, r) == u"V" && g.StringGrid1->Cells(3, r) == u"07891000000007";
        }
        if (g.StringGrid1->RowCount() != 1 + cupons * 21 || cabecalhos != cupons || itens != cupons * 17)
            falha(QStringLiteral("global enquiry: %1 rows, %2 coupons, %3 items; not %4, %5, %6")
                      .arg(g.StringGrid1->RowCount())
                      .arg(cabecalhos)
                      .arg(itens)
                      .arg(1 + cupons * 21)
                      .arg(cupons)
                      .arg(cupons * 17));
        t.restart();
        fontes::leCupons(&g, dm, QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("001"));
        std::printf("  the stored lines read again alone: %.2f s\n", double(t.nsecsElapsed()) / 1e9);

        TfrmConsProdOp p(&raiz, janelas::meiosDe(dm, nullptr));
        p.show();
        p.cb_Lojas->setCurrentIndex(0);
        p.edt_IdProd->setText(QStringLiteral("1"));
        p.edt_IdProdKeyPress();
        p.edtDataIni->setText(QStringLiteral("01/12/2026"));
        p.edtDataFim->setText(QStringLiteral("31/12/2026"));
        t.restart();
        p.Btc1Click();
        produto.push_back(double(t.nsecsElapsed()) / 1e9);
        int vendas = 0;
        for (int r = 1; r < p.StringGrid1->RowCount(); ++r)
            vendas += p.StringGrid1->Cells(5, r) == u"07891000000007" && p.StringGrid1->Cells(7, r) == u"5,00";
        const QString total = br::formatFloat(QStringLiteral("###,###,##0.00"), Money(5) * int(vendasProduto));
        if (p.StringGrid1->RowCount() != 1 + vendasProduto || vendas != vendasProduto || p.edt_Tot->text() != total)
            falha(QStringLiteral("product enquiry: %1 rows, %2 sales of 5,00, total %3; the files hold %4 sales, %5")
                      .arg(p.StringGrid1->RowCount() - 1)
                      .arg(vendas)
                      .arg(p.edt_Tot->text())
                      .arg(vendasProduto)
                      .arg(total));
    }
    if (!dialogs.messages().isEmpty())
    {
        std::fprintf(stderr, "messages: %s\n", qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
        return 4;
    }
    std::sort(global.begin(), global.end());
    std::sort(produto.begin(), produto.end());
    std::printf("global coupon enquiry, 200,000 lines: median %.2f s (ceiling 2 s)\n", global[global.size() / 2]);
    std::printf("product enquiry, 31 days x 10 terminals: median %.2f s (ceiling 5 s)\n", produto[produto.size() / 2]);
    return falhas == 0 && !bench::acimaDoTeto(global[global.size() / 2] > 2 || produto[produto.size() / 2] > 5) ? 0
                                                                                                             : 1;
}
