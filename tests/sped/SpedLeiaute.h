#pragma once

#include "sped/txt/SpedFields.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace testsped
{
// Every table writes the official fields of its register in order under `contexto` (a register may have one table
// per form of its line), a written number carries the layout's decimals (fewer only for the "REG FIELD" names in
// `menosDecimais`), and every register of `oficial` has a table.
inline void confereLeiaute(const std::vector<sped::Tabela> &tabelas, const QMap<QString, QString> &oficial,
                           const sped::Contexto &contexto, const QStringList &menosDecimais = {})
{
    QStringList vistos;
    for (const sped::Tabela &t : tabelas)
    {
        const QString reg = QLatin1String(t.reg);
        if (!vistos.contains(reg))
            vistos << reg;
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            if (!f->gate.aberto(contexto))
                continue;
            nomes << QLatin1String(f->nome);
            const QString campo = reg + u' ' + QLatin1String(f->nome);
            if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
                EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << campo.toStdString();
            if ((f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum) && !menosDecimais.contains(campo))
                EXPECT_TRUE(f->leiaute.tipo == 'N' &&
                            (f->mascara ? QString::fromLatin1(f->mascara).section(u'.', 1).size() == f->leiaute.dec
                                        : f->leiaute.dec == 2))
                    << campo.toStdString();
        }
        EXPECT_EQ(nomes.join(u' '), oficial.value(reg)) << reg.toStdString();
    }
    EXPECT_EQ(vistos, oficial.keys());
}
}
