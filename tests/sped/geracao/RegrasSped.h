#pragma once

#include "core/FuncoesGeraisDoc.h"
#include "sped/epc/DOVaEPCBloco_M_Class.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

// The validator's rules the month files must keep, checked on the written file itself.
namespace testsupport
{
// The lines of a file as their fields, REG first (index 0 is the register, as field 01 of the guide is).
inline QList<QStringList> registros(const QByteArray &arquivo)
{
    QList<QStringList> out;
    for (QByteArray l : arquivo.split('\n'))
    {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.size() < 2)
            continue;
        out << QString::fromLatin1(l.mid(1, l.size() - 2)).split(u'|');
    }
    return out;
}

// A number field in cents.
inline qint64 centavos(const QString &campo)
{
    QString t = campo;
    return qRound64(t.replace(u',', u'.').toDouble() * 100);
}

inline bool gtinValido(const QString &c)
{
    if (c.isEmpty())
        return true;
    if (c.size() != 8 && c.size() != 12 && c.size() != 13 && c.size() != 14)
        return false;
    int soma = 0;
    for (int i = 0; i < c.size() - 1; ++i)
    {
        if (!c[i].isDigit())
            return false;
        const int peso = (c.size() - 1 - i) % 2 == 1 ? 3 : 1; // from the right, the digit next to the check one is 3
        soma += c[i].digitValue() * peso;
    }
    return c.back().isDigit() && (10 - soma % 10) % 10 == c.back().digitValue();
}

// Both files: every COD_PART of a document has its 0150, whose CNPJ or CPF (when given) has right check digits;
// every 0200 is referenced by some register (the fields given by register), every 0190 by a 0200, C170 or H010; no
// 0220 converts its item's own unit; COD_BARRA is a GTIN or empty.
inline void conferePartesEItens(const QList<QStringList> &regs, const QHash<QString, int> &referencias)
{
    QSet<QString> partes, referenciados, unidades;
    for (const QStringList &r : regs)
    {
        if (r[0] == "0150")
        {
            partes.insert(r[1]);
            // EFD ICMS/IPI 0150: CNPJ 4, CPF 5; EFD-Contribuições the same
            if (!r.value(4).isEmpty())
            {
                EXPECT_TRUE(TFuncGeraisDoc::isCNPJ(r[4])) << r.join('|').toStdString();
            }
            if (!r.value(5).isEmpty())
            {
                EXPECT_TRUE(r[5].size() == 11 && TFuncGeraisDoc::isCPF(r[5])) << r.join('|').toStdString();
            }
        }
        if (referencias.contains(r[0]))
            referenciados.insert(r.value(referencias[r[0]]));
        if (r[0] == "0200")
            unidades.insert(r.value(5));
        if (r[0] == "C170")
            unidades.insert(r.value(5));
        if (r[0] == "H010")
            unidades.insert(r.value(2));
    }
    for (const QStringList &r : regs)
        if (r[0] == "0190")
        {
            EXPECT_TRUE(unidades.contains(r[1])) << "0190 sem referência: " << r.join('|').toStdString();
        }
    QString unidade; // UNID_INV of the last 0200
    for (const QStringList &r : regs)
    {
        if (r[0] == "C100" || r[0] == "C500" || r[0] == "D500" || r[0] == "A100")
        {
            const QString parte = r.value(r[0] == "C500" && r.size() == 15 ? 1 : 3); // EFD-Contribuições C500
            if (!parte.isEmpty())
            {
                EXPECT_TRUE(partes.contains(parte)) << r.join('|').toStdString();
            }
        }
        if (r[0] == "0200")
        {
            unidade = r[5];
            EXPECT_TRUE(referenciados.contains(r[1])) << "0200 sem referência: " << r.join('|').toStdString();
            EXPECT_TRUE(gtinValido(r[3])) << r.join('|').toStdString();
            EXPECT_NE(r[3], r[1]) << "COD_BARRA com o código interno: " << r.join('|').toStdString();
        }
        if (r[0] == "0220")
        {
            EXPECT_NE(r[1], unidade) << "0220 converte a unidade do item nela mesma";
        }
    }
}

// EFD ICMS/IPI: C500 and D500 VL_ICMS equal the sum of their C590/D590; E110's credits are the entries' ICMS of
// C190, C590 and D590.
inline void confereIcms(const QList<QStringList> &regs)
{
    qint64 creditos = 0, somaFilhos = 0, pai = -1;
    QString regPai;
    auto fecha = [&]
    {
        if (pai >= 0)
        {
            EXPECT_EQ(somaFilhos, pai) << regPai.toStdString() << " VL_ICMS difere da soma dos analíticos";
        }
        pai = -1;
        somaFilhos = 0;
    };
    for (const QStringList &r : regs)
    {
        if (r[0] == "C500" || r[0] == "D500" || r[0] == "C990" || r[0] == "D990")
            fecha();
        if (r[0] == "C500")
            pai = centavos(r[19]), regPai = r[0];
        if (r[0] == "D500")
            pai = centavos(r[18]), regPai = r[0];
        if (r[0] == "C590" || r[0] == "D590")
            somaFilhos += centavos(r[6]);
        if ((r[0] == "C190" || r[0] == "C590" || r[0] == "D590") && r[2] < "5000")
            creditos += centavos(r[6]);
        if (r[0] == "E110")
        {
            EXPECT_EQ(centavos(r[5]), creditos) << "E110 VL_TOT_CREDITOS";
        }
    }
}

// EFD-Contribuições: a regular month has no special situation; an item of CST 01/02 carries its base times its
// rate (a cent either way), one of CST 04, 06 to 09 (no contribution due) or 70 to 75 no base or value; every
// decimal field of block M has the layout's decimals.
inline void confereContribuicoes(const QList<QStringList> &regs)
{
    static const std::vector<sped::Tabela> tabelas = epc::TBloco_M::Tabelas();
    for (const QStringList &r : regs)
    {
        if (r[0] == "0000")
        {
            EXPECT_EQ(r[3], "") << "IND_SIT_ESP";
        }
        // C170: CST_PIS 25, VL_BC_PIS 26, ALIQ 27, VL_PIS 30 (COFINS 31, 32, 33, 36); C175: 4, 5, 6, 9 (10 ...)
        const bool c170 = r[0] == "C170", c175 = r[0] == "C175";
        if (c170 || c175)
            for (int lado = 0; lado < 2; ++lado)
            {
                const int cst = c170 ? 24 + lado * 6 : 4 + lado * 6;
                const qint64 base = centavos(r[cst + 1]);
                const qint64 valor = centavos(r[cst + 5]);
                // the rate in ten-thousandths of a percent: base times rate rounded once, as the NF-e figures it
                const qint64 aliq = qRound64(QString(r[cst + 2]).replace(u',', u'.').toDouble() * 10000);
                if (r[cst] == "01" || r[cst] == "02")
                {
                    EXPECT_EQ(valor, (base * aliq + 500000) / 1000000) << r.join('|').toStdString();
                }
                if ((r[cst] >= "70" && r[cst] <= "75") || (r[cst] >= "04" && r[cst] <= "09"))
                {
                    EXPECT_EQ(valor + base, 0) << r.join('|').toStdString();
                }
            }
        if (!r[0].startsWith(u'M'))
            continue;
        for (const sped::Tabela &t : tabelas)
            if (r[0] == QLatin1StringView(t.reg) && r.size() == int(t.campos.size()) + 1)
                for (int i = 0; i < int(t.campos.size()); ++i)
                {
                    const sped::Leiaute &l = t.campos[size_t(i)]->leiaute;
                    const QString &v = r[i + 1];
                    if (l.tipo != 'N' || l.dec <= 0 || v.isEmpty())
                        continue;
                    const int virgula = int(v.indexOf(u','));
                    EXPECT_EQ(virgula < 0 ? 0 : int(v.size()) - virgula - 1, int(l.dec))
                        << r.join('|').toStdString() << " campo " << t.campos[size_t(i)]->nome;
                }
    }
}
} // namespace testsupport
