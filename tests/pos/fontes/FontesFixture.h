#pragma once

#include "../recepcao/RecepcaoFixture.h"
#include "pos/recepcao/RecepcaoPdv.h"

#include <QFile>

// The reception's day 261210 of store 01 on a temporary share, received into Cupons; coupon 12's change is 1,50.
class FontesLoja : public RecepcaoLoja
{
protected:
    void SetUp() override
    {
        RecepcaoLoja::SetUp();
        troca(dia("Cupons_261210_001.Log"), "9999TTroco                     0,00000000012",
              "9999TTroco                     1,50000000012");
        recepcao::RecepcaoPdv r(meios());
        r.agora = [] { return QDateTime(QDate(2026, 12, 11), QTime(9, 0, 0)); };
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> terminais;
        r.recebe(QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("10/12/2026"), false, loja, terminais);
        ASSERT_TRUE(r.recebeuVendas());
        dialogs.clear();
    }
    static void troca(const QString &arquivo, const QByteArray &de, const QByteArray &para)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        f.close();
        ASSERT_TRUE(b.contains(de));
        b.replace(de, para);
        grava(arquivo, b);
    }
    static void grava(const QString &arquivo, const QByteArray &b)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    // The window's entry fields as a user fills them.
    template <class W> static void entra(W &w, const QString &loja, const QString &data, const QString &pdv)
    {
        w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, loja));
        w.edt_Data->setText(data);
        w.edt_Pdv->setText(pdv);
    }
    // The grid's filled rows from row 1, each "|"-joined.
    static QStringList grade(const StringGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
        {
            const QStringList f = fila(g, r);
            if (!f.join(QString()).isEmpty())
                out << f.join(u'|');
        }
        return out;
    }
};
