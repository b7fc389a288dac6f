#include "FontesFixture.h"
#include "../recepcao/Mutacao.h"
#include "pos/consultas/RefazCupom.h"
#include "pos/consultas/frm_ConsCanc.h"
#include "pos/consultas/frm_ConsCupons.h"
#include "pos/consultas/frm_ConsSangria.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <random>

// Mutated terminal files: a clear message or a sound read, never a crash or a hang.
namespace
{
QByteArray muta(std::mt19937 &rng, const QByteArray &b)
{
    static const QByteArray especiais("|\r\n\0<>&,-HSC9\xEF\xC3", 15);
    return ::muta(rng, b, especiais);
}
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Mutacao : public FontesLoja
{
};

TEST_F(Mutacao, EnquiriesOverMutatedDayFiles)
{
    const QByteArray cupons = le(dia("Cupons_261210_001.Log"));
    const QByteArray flash = le(dia("Flash-261210-001.Log")) +
                             "S10/12/202611:00:00C     50,00 MARIA                    JOSE                     "
                             "001Sangria\r\n";
    TfrmConsCupons c(raiz(), meios());
    TfrmConsCanc k(raiz(), meios());
    TfrmConsSangria s(raiz(), meios());
    for (TfrmConsultaPdv *w : std::initializer_list<TfrmConsultaPdv *>{&c, &k, &s})
    {
        w->show();
        entra(*w, "01", "10/12/2026", "1");
    }
    std::mt19937 rng(97);
    for (int i = 0; i < 500; ++i)
    {
        grava(dia("Cupons_261210_001.Log"), muta(rng, cupons));
        grava(dia("Flash-261210-001.Log"), muta(rng, flash));
        c.edtCupom->setText(i % 3 ? QString() : QStringLiteral("000000012"));
        c.Btc1Click();
        k.Btc1Click();
        s.Btc1Click();
        ASSERT_FALSE(c.edt_Tot->text().isEmpty());
        ASSERT_FALSE(k.edt_Tot->text().isEmpty());
        ASSERT_FALSE(s.edt_Tot->text().isEmpty());
        ASSERT_EQ(dialogs.messages().size(), 0) << i << dialogs.messages().join(';').toStdString();
    }
}

TEST_F(Mutacao, CardLinesOverMutatedCouponAndXml)
{
    const QString fixtures = qEnvironmentVariable("VELQUOR_FIXTURES") + "/fontes/tef";
    const QString pasta = gravacao + "/261209";
    copia(fixtures, pasta);
    const QByteArray cupons = le(fixtures + "/Cupons_261210_001.Log");
    const QString xml = "/33261211222333000181650010000000121425405053-001-OK.Xml";
    const QByteArray nfce = le(fixtures + xml);
    const QString arquivo = pasta + "/Cupons_261209_001.Log";
    std::mt19937 rng(107);
    int refeitos = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const QByteArray original = muta(rng, cupons);
        grava(arquivo, original);
        grava(pasta + xml, i % 2 ? muta(rng, nfce) : nfce);
        const consultas::Refeito r = consultas::refazCupom(arquivo, pasta, "001");
        if (!r.concluido)
        {
            // stopped or nothing to write: the coupon file as it was
            ASSERT_EQ(le(arquivo), original) << i;
            continue;
        }
        ++refeitos;
        ASSERT_TRUE(r.mensagens.isEmpty());
        for (const QString &l : recepcao::linhasDe(le(arquivo)))
            ASSERT_FALSE(l.mid(8, 13) == u"MULTIPLOS TEF" && le(arquivo).contains("9998F005CIELO")) << i;
    }
    EXPECT_GT(refeitos, 50);
}
} // namespace
