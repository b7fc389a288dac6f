#include "FontesFixture.h"
#include "pos/consultas/frm_ConsSangria.h"
#include "pos/consultas/frm_ConsultaZ.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace
{
// A withdrawal line of a cash-event file.
QByteArray sangria(const char *hora, const char *valor, const char *resto)
{
    return QByteArray("S10/12/2026") + hora + "C" + QByteArray(valor).rightJustified(10) + " " +
           QByteArray("MARIA").leftJustified(25) + QByteArray("JOSE").leftJustified(25) + resto + "\r\n";
}

class ArquivosDia : public FontesLoja
{
};

TEST_F(ArquivosDia, WithdrawalsOfEveryTerminalEachCountedOnce)
{
    QFile f(dia("Flash-261210-001.Log"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(sangria("11:00:00", "50,00", "001Sangria Parcial") + sangria("12:30:00", "20,00", "Retirada Gerente"));
    f.close();
    // a copy beside the log and a terminal whose log is missing
    ASSERT_TRUE(QFile::copy(dia("Flash-261210-001.Log"), dia("Flash-261210-001.Arq")));
    grava(dia("Flash-261210-002.Arq"), sangria("15:00:00", "7,25", "000Troco Devolvido"));
    const QStringList esperado{"11:00:00|001|01Sangria Parcial|50,00|MARIA|JOSE",
                               "12:30:00|001|Retirada Gerente|20,00|MARIA|JOSE",
                               "15:00:00|002|000Troco Devolvido|7,25|MARIA|JOSE"};

    TfrmConsSangria w(raiz(), meios());
    w.show();
    for (const char *pdv : {"", "0", "000"})
    {
        dialogs.clear();
        entra(w, "01", "10/12/2026", pdv);
        w.Btc1Click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Todos os PDVs Serão Exibidos"}) << pdv;
        EXPECT_EQ(grade(w.StringGrid1), esperado) << pdv;
        EXPECT_EQ(w.edt_Tot->text(), "77,25");
    }
    dialogs.clear();
    entra(w, "01", "10/12/2026", "2");
    w.Btc1Click();
    EXPECT_EQ(grade(w.StringGrid1), QStringList{esperado[2]});
    EXPECT_EQ(w.edt_Tot->text(), "7,25");
    entra(w, "01", "10/12/2026", "3");
    w.Btc1Click();
    EXPECT_EQ(grade(w.StringGrid1), QStringList());
    EXPECT_EQ(w.edt_Tot->text(), "0,00");
    EXPECT_EQ(dialogs.messages(), QStringList());

    QFile::remove(gravacao + "/Config_Tarvela-001.Ini");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não encontrei Arquivo de Sangrias nessa Rede Interna"});
}

TEST_F(ArquivosDia, DayClosingKeepsItsSpacing)
{
    TfrmConsultaZ w(raiz(), meios());
    w.show();
    entra(w, "01", "10/12/2026", "1");
    w.btnConsultaClick();
    EXPECT_EQ(w.Memo1->toPlainText(),
              "REDUCAO Z - CAIXA 001\nMOVIMENTO 10/12/2026\nTOTAL VENDIDO      74,50\nCANCELADOS         25,00");
    EXPECT_EQ(w.edt_Gravacao->text(), gravacao + "/");
    entra(w, "01", "10/12/2026", "2");
    w.btnConsultaClick();
    EXPECT_EQ(w.Memo1->toPlainText(), "");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não encontrei o Arquivo na Rede Local"});
    EXPECT_EQ(dialogs.lastTitle(), "Z");
}

TEST_F(ArquivosDia, EventLogOneRowPerLine)
{
    QByteArray log;
    for (int i = 1; i <= 10; ++i)
        log += QByteArray::number(i).rightJustified(2, '0') + QByteArray("AbreCupom").leftJustified(22) +
               QByteArray(10, ' ') + "10:0" + QByteArray::number(i % 10) + ":00" + "Cupom aberto " +
               QByteArray(250, 'x') + "\r\n";
    grava(dia("log-261210-001.log"), log);
    TfrmConsLogs w(raiz(), meios());
    w.show();
    entra(w, "01", "10/12/2026", "1");
    w.Btc1Click();
    const QStringList g = grade(w.StringGrid1);
    ASSERT_EQ(g.size(), 10);
    EXPECT_EQ(g[9], "10|AbreCupom|10:00:00|Cupom aberto " + QString(187, u'x'));
    entra(w, "01", "10/12/2026", "2");
    w.Btc1Click();
    EXPECT_EQ(grade(w.StringGrid1), QStringList());
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei o Arquivo de Cupons na Rede Local"});
}
} // namespace
