#include "RelatoriosFixture.h"
#include "core/FormRegistry.h"
#include "pos/Registro.h"
#include "pos/relatorios/MovimentoPdv.h"
#include "pos/relatorios/frm_ConsFaixa.h"
#include "pos/relatorios/frm_ConsFatPDV.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{
class Faturamento : public RelatoriosLoja
{
protected:
    template <class W> QStringList roda(W &w, const QString &data = QStringLiteral("10/12/2026"))
    {
        w.show();
        entra(w, "01", data, "");
        w.Btc1Click();
        return grade(w.StringGrid1);
    }
    static QString pdv(const char *n) { return QString(10, u' ') + QLatin1String(n); }
    static QString valor(const char *v) { return QString(10, u' ') + QLatin1String(v); }
    // A band row: the first cell and the ten band amounts.
    static QString faixas(const QString &primeira, std::initializer_list<std::pair<int, const char *>> valores)
    {
        QStringList c(11, QStringLiteral("0,00"));
        c[0] = primeira;
        for (const auto &[k, v] : valores)
            c[k + 1] = QLatin1String(v);
        return c.join(u'|');
    }
};

TEST_F(Faturamento, RegisteredByClassName)
{
    pos::registraJanelas();
    for (const char *n : {"TfrmConsFatPDV", "TfrmConsFatPDVG", "TfrmConsFaixa", "TfrmConsFaixaG", "TfrmConsMovOp",
                          "TfrmConsMovOpG", "TfrmConsResOp", "TfrmConsResOpG", "TfrmSobraFalta",
                          "TfrmFechamentoOpeSintetico", "TfrmFechamentoModalidade"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(n))) << n;
}

TEST_F(Faturamento, LocalSalesLessCancellationsGlobalCouponTotals)
{
    TfrmConsFatPDV local(raiz(), meios());
    const QString hora = QFileInfo(gravacao + "/Config_Tarvela-001.Ini")
                             .lastModified()
                             .toString("dd/MM/yyyy hh:mm:ss");
    // 38,50 sold, 10,00 and 5,00 cancelled; float, payment and change lines count nothing
    EXPECT_EQ(roda(local), QStringList{pdv("001") + "|" + QString(20, u' ') + hora + "|" + valor("23,50")});
    EXPECT_EQ(local.edt_Tot->text(), "23,50");
    EXPECT_EQ(local.StringGrid1->RowCount(), 11);

    // the cancelled coupon 14 adds nothing
    TfrmConsFatPDVG global(raiz(), meios());
    EXPECT_EQ(roda(global), QStringList({pdv("001") + "|" + valor("74,50"), pdv("002") + "|" + valor("12,50")}));
    EXPECT_EQ(global.edt_Tot->text(), "87,00");
    EXPECT_EQ(dialogs.messages(), QStringList());

    // an empty date lists the terminals with empty revenue cells
    roda(local, "");
    EXPECT_EQ(local.StringGrid1->Cells(2, 1), "");
    EXPECT_EQ(local.edt_Tot->text(), "0,00");
    roda(global, "11/12/2026");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento no Banco de Dados"});
}

TEST_F(Faturamento, NineTerminalsGiveThirteenRowsAndTheGlobalGridGrows)
{
    for (int n = 2; n <= 9; ++n)
        QFile::copy(gravacao + "/Config_Tarvela-001.Ini",
                    gravacao + QStringLiteral("/Config_Tarvela-00%1.Ini").arg(n));
    TfrmConsFatPDV local(raiz(), meios());
    EXPECT_EQ(roda(local).size(), 9);
    EXPECT_EQ(local.StringGrid1->RowCount(), 13);

    // twelve terminals: none is dropped from the list
    for (int n = 3; n <= 12; ++n)
        exec(QStringLiteral("INSERT INTO cupons SELECT overlay(id_pk placing '%1' from 9 for 3), reg FROM cupons "
                            "WHERE id_pk LIKE '01261210002%'")
                 .arg(n, 3, 10, QLatin1Char('0')));
    TfrmConsFatPDVG global(raiz(), meios());
    const QStringList g = roda(global);
    ASSERT_EQ(g.size(), 12);
    EXPECT_EQ(g.last(), pdv("012") + "|" + valor("12,50"));
    EXPECT_EQ(global.edt_Tot->text(), "212,00");
}

TEST_F(Faturamento, FolderRefusals)
{
    TfrmConsFatPDV local(raiz(), meios());
    local.show();
    local.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a Loja"});
    dialogs.clear();
    QFile::remove(gravacao + "/Config_Tarvela-001.Ini");
    roda(local);
    EXPECT_EQ(dialogs.messages(), QStringList{"Não encontrei Arquivo de PDVs nessa Rede Interna"});
    EXPECT_EQ(dialogs.lastTitle(), "Loja");
    dialogs.clear();
    TfrmConsFaixa faixa(raiz(), meios());
    roda(faixa);
    EXPECT_EQ(dialogs.messages(), QStringList{"Não encontrei Arquivo de Sangrias nessa Rede Interna"});
}

TEST_F(Faturamento, HourBands)
{
    // the band limits as texts, the first minute of the day in the first band
    for (const auto &[hhmm, faixa] : {std::pair{"0000", 0}, {"0700", 0}, {"0701", 1}, {"0800", 1}, {"1200", 3}, {"1201", 4},
                                      {"2230", 9}, {"2400", 9}, {"2401", -1}, {"", -1}})
        EXPECT_EQ(relatorios::faixaDe(QString::fromLatin1(hhmm)), faixa) << hhmm;

    escreve("Flash-261210-002.Log", {flash('F', "06:00:00", "100,00"), flash('V', "07:00:59", "10,00"),
                                     flash('V', "07:01:00", "20,00"), flash('V', "22:30:00", "30,00"),
                                     flash('V', "00:00:30", "5,00"), flash('C', "12:00:00", "20,00"),
                                     flash('P', "12:00:00", "99,00")});
    // a copy beside the terminal's file is not read; a copy alone stands in for it
    QFile::copy(dia("Flash-261210-001.Log"), dia("Flash-261210-001.Arq"));
    QFile::copy(dia("Flash-261210-002.Log"), dia("Flash-261210-003.Arq"));
    TfrmConsFaixa local(raiz(), meios());
    // the cancellation at 12:00 lowers its own band, below zero
    const QString outro = faixas("", {{0, "15,00"}, {1, "20,00"}, {3, "-20,00"}, {9, "30,00"}});
    EXPECT_EQ(roda(local), QStringList({faixas("001", {{3, "23,50"}}), "002" + outro, "003" + outro,
                                        faixas("Total", {{0, "30,00"}, {1, "40,00"}, {3, "-16,50"}, {9, "60,00"}})}));
    EXPECT_EQ(local.edt_Tot->text(), "113,50");
    EXPECT_EQ(local.StringGrid1->RowCount(), 9);

    TfrmConsFaixaG global(raiz(), meios());
    EXPECT_EQ(roda(global), QStringList({faixas("001", {{3, "74,50"}}), faixas("002", {{3, "12,50"}}),
                                         faixas("Total", {{3, "87,00"}})}));
    EXPECT_EQ(global.edt_Tot->text(), "87,00");
    EXPECT_EQ(dialogs.messages(), QStringList());
}

TEST_F(Faturamento, SevenTerminalsGrowBothGrids)
{
    for (int n = 2; n <= 7; ++n)
    {
        QFile::copy(dia("Flash-261210-001.Log"), dia(QStringLiteral("Flash-261210-00%1.Log").arg(n)));
        if (n > 2)
            exec(QStringLiteral("INSERT INTO cupons SELECT overlay(id_pk placing '00%1' from 9 for 3), reg FROM "
                                "cupons WHERE id_pk LIKE '01261210002%'")
                     .arg(n));
    }
    TfrmConsFaixa local(raiz(), meios());
    TfrmConsFaixaG global(raiz(), meios());
    for (TfrmConsultaPdv *w : std::initializer_list<TfrmConsultaPdv *>{&local, &global})
    {
        w->show();
        entra(*w, "01", "10/12/2026", "");
        w->Btc1Click();
        EXPECT_EQ(w->StringGrid1->Cells(0, 8), "Total");
    }
    // the local grid grows from the seventh terminal on, the global one from the seventh change of terminal on
    EXPECT_EQ(local.StringGrid1->RowCount(), 10);
    EXPECT_EQ(global.StringGrid1->RowCount(), 9);
    EXPECT_EQ(local.edt_Tot->text(), "164,50");
    EXPECT_EQ(global.edt_Tot->text(), "149,50");
}
} // namespace
