#pragma once

#include "sped/efd/DOVaSpedFiscal.h"

#include <QStringList>

namespace testsped
{
// The golden files' month: January 2024 of the store 11222333000181 (layout "017", profile A), the file in `pasta`,
// the findings into `reported`.
inline void abreJaneiro2024(efd::TDOVaSPEDFiscal &sped, const QString &pasta, QStringList &reported)
{
    sped.SetOnError([&reported](const QString &m) { reported << m; });
    sped.SetPath(pasta);
    sped.SetArquivo(QStringLiteral("SpedFiscal_Janeiro-2024_11222333000181.Txt"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    efd::TRegistro0000 *r0 = sped.Bloco_0().Registro0000New();
    r0->COD_VER = efd::vlVersao116;
    r0->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
    r0->CNPJ = QStringLiteral("11222333000181");
    r0->UF = QStringLiteral("RJ");
    r0->IE = QStringLiteral("99999993");
    r0->COD_MUN = 3304557;
    r0->IND_PERFIL = efd::pfPerfilA;
    r0->IND_ATIV = efd::atOutros;
}
}
