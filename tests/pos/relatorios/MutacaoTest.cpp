#include "RelatoriosFixture.h"
#include "../recepcao/Mutacao.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/relatorios/MovimentoPdv.h"
#include "pos/relatorios/frm_ConsFaixa.h"
#include "pos/relatorios/frm_ConsFatPDV.h"
#include "pos/relatorios/frm_ConsMovOp.h"
#include "pos/relatorios/frm_ConsResOp.h"

#include <gtest/gtest.h>
#include <random>

// Mutated coupon and cash-event files: a sound read, never a crash or a hang.
namespace
{
QByteArray muta(std::mt19937 &rng, const QByteArray &b)
{
    static const QByteArray especiais("|\r\n\0:.,-HVCT9O\xEF\xC3", 16);
    return ::muta(rng, b, especiais);
}
QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Mutacao : public RelatoriosLoja
{
};

TEST_F(Mutacao, ReadersOverMutatedLines)
{
    const QByteArray cupons = le(dia("Cupons_261210_001.Log"));
    const QByteArray flash = le(dia("Flash-261210-001.Log"));
    const QString chave = relatorios::chaveOperador("MARIA");
    std::mt19937 rng(98);
    for (int i = 0; i < 3000; ++i)
    {
        const QStringList c = recepcao::linhasDe(muta(rng, cupons));
        const QStringList f = recepcao::linhasDe(muta(rng, flash));
        relatorios::Bandas b{};
        Money total;
        relatorios::somaFaixas(f, b, total);
        Money soma;
        for (Money v : b)
            soma += v;
        // only a time outside the day leaves a sale out of the bands
        if (std::all_of(f.cbegin(), f.cend(), [](const QString &l)
                        {
                            return !(l.startsWith(u'V') || l.startsWith(u'C')) ||
                                   relatorios::faixaDe(l.mid(11, 2) + l.mid(14, 2)) >= 0;
                        }))
        {
            ASSERT_EQ(soma, total) << i;
        }
        ASSERT_EQ(relatorios::faturamento(f), total) << i;

        const QList<qsizetype> sel = relatorios::cuponsDoOperador(c, chave);
        for (qsizetype k = 0; k < sel.size(); ++k)
            ASSERT_TRUE(sel[k] >= 0 && sel[k] < c.size() && (k == 0 || sel[k] > sel[k - 1])) << i;
        QList<relatorios::RegFin> fin;
        for (qsizetype k : sel)
            relatorios::juntaFinalizadora(fin, c[k]);
        relatorios::descontaTroco(fin);
        const QList<relatorios::LinhaResumo> blocos = relatorios::blocosDoOperador(c, chave);
        ASSERT_TRUE(blocos.isEmpty() || blocos.last().primeiro == QString(8, u'-')) << i;
    }
}

TEST_F(Mutacao, WindowsOverMutatedDayFiles)
{
    const QByteArray cupons = le(dia("Cupons_261210_001.Log"));
    const QByteArray flash = le(dia("Flash-261210-001.Log"));
    TfrmConsFatPDV fat(raiz(), meios());
    TfrmConsFaixa faixa(raiz(), meios());
    TfrmConsMovOp mov(raiz(), meios());
    for (TfrmConsultaPdv *w : std::initializer_list<TfrmConsultaPdv *>{&fat, &faixa, &mov})
    {
        w->show();
        entra(*w, "01", "10/12/2026", "1");
    }
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i)
    {
        grava(dia("Cupons_261210_001.Log"), muta(rng, cupons));
        grava(dia("Flash-261210-001.Log"), muta(rng, flash));
        fat.Btc1Click();
        faixa.Btc1Click();
        ASSERT_FALSE(fat.edt_Tot->text().isEmpty()) << i;
        ASSERT_EQ(faixa.StringGrid1->Cells(0, 2), "Total") << i;
        TfrmConsResOp res(raiz(), meios()); // one summary per window
        for (TfrmConsOperador *w : std::initializer_list<TfrmConsOperador *>{&mov, &res})
        {
            w->show();
            escolhe(*w, "01", "1", "MARIA");
            w->Btc1Click();
        }
        // at worst the operator is not found in the damaged file
        for (const QString &m : dialogs.messages())
            ASSERT_EQ(m, "Não Achei Movimento do Operador na Data") << i;
        dialogs.clear();
    }
}
} // namespace
