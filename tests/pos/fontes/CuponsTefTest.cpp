#include "../recepcao/RecepcaoFixture.h"
#include "pos/consultas/RefazCupom.h"
#include "pos/consultas/frm_CuponsTef.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void grava(const QString &arquivo, const QByteArray &b)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// The coupon file of 09/12/2026 on terminal 001: two cards on coupon 12, a contingency coupon 13.
class CuponsTef : public RecepcaoLoja
{
protected:
    void SetUp() override
    {
        RecepcaoLoja::SetUp();
        cupons = gravacao + "/261209/Cupons_261209_001.Log";
        tmpFile = gravacao + "/261209/Cupons_261209_001.Tmp";
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/fontes/tef";
        copia(origem, gravacao + "/261209");
        QFile::rename(gravacao + "/261209/Cupons_261210_001.Log", cupons);
        QFile::remove(gravacao + "/261209/esperado.Log");
        esperado = conteudo(origem + "/esperado.Log");
    }
    void roda(const QString &loja = "01")
    {
        TfrmCuponsTef w(raiz(), meios());
        w.show();
        w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, loja));
        w.edtData->setText("091226");
        w.edtDataKeyPress();
        w.edtPDV->setText("1");
        w.edtPDVExit();
        w.btnConsultaClick();
        habilitado = w.btnConsulta->isEnabled();
    }
    QString cupons, tmpFile;
    QByteArray esperado;
    bool habilitado = true;
};

TEST_F(CuponsTef, CardLinesBecomeTheXmlPayments)
{
    roda();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(conteudo(cupons), esperado);
    EXPECT_FALSE(QFile::exists(tmpFile));
    EXPECT_FALSE(habilitado);
}

TEST_F(CuponsTef, FileWithoutCardLinesStaysIdentical)
{
    for (const char *nome : {"Cupons_261210_001.Log", "Cupons_261210_002.Log"})
    {
        const QByteArray original = conteudo(dia(nome));
        const auto r = consultas::refazCupom(dia(nome), gravacao + "/261210", QString(nome).mid(14, 3));
        EXPECT_TRUE(r.concluido) << nome;
        EXPECT_EQ(r.mensagens, QStringList()) << nome;
        EXPECT_EQ(conteudo(dia(nome)), original) << nome;
    }
}

TEST_F(CuponsTef, StoppedRunLeavesTheCouponFileAsItWas)
{
    const QByteArray original = conteudo(cupons);
    QFile::remove(gravacao + "/261209/33261211222333000181650010000000121425405053-001-OK.Xml");
    roda();
    EXPECT_FALSE(habilitado);
    dialogs.clear();
    // one run per opening: the next opening tries again
    roda();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não Achei o XML Chave 33261211222333000181650010000000121425405053",
                                               "Avise ao Suporte ou tente mais tarde, por gentileza"}));
    EXPECT_EQ(conteudo(cupons), original);
    dialogs.clear();

    const QString xml = "/33261211222333000181650010000000121425405053-001-OK.Xml";
    QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/fontes/tef" + xml, gravacao + "/261209" + xml);
    QByteArray comErro = original;
    comErro.insert(original.indexOf("0000H000000013"), "ERR leitura interrompida\r\n");
    grava(cupons, comErro);
    roda();
    EXPECT_EQ(dialogs.messages(), QStringList({"Problemas ao Tentar Refazer o Cupom",
                                               "Avise ao Suporte ou tente mais tarde, por gentileza"}));
    EXPECT_EQ(conteudo(cupons), comErro);
    EXPECT_TRUE(QFile::exists(tmpFile));
}

TEST_F(CuponsTef, StoreAndFileChecks)
{
    TfrmCuponsTef w(raiz(), meios());
    w.show();
    w.btnConsultaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a Loja"});
    dialogs.clear();
    QFile::remove(cupons);
    roda();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não pude Encontrar o Cupom na Data"});
    EXPECT_TRUE(habilitado);
}

TEST(LinhaCartao, NetworkCutToSeventeenAndPassedOverWhenUnusable)
{
    EXPECT_EQ(consultas::linhaCartao("BANCO COOPERATIVO DO BRASIL", "1.234,5"),
              QString("9998F005BANCO COOPERATIVO1234,5").leftJustified(103));
    EXPECT_EQ(consultas::linhasCartoes("Rede: |NSU:1|Valor :5,00|Rede:X|NSU:2|Rede:Y|NSU:3|Valor :2,00"),
              QStringList{QString("9998F005Y                2,00").leftJustified(103)});
    QString muitas;
    for (int i = 0; i < 150; ++i)
        muitas += "Rede:R|NSU:1|Valor :1,00|";
    EXPECT_EQ(consultas::linhasCartoes(muitas).size(), 101);
}
} // namespace
