#pragma once

#include <QString>

// Texts that more than one unit of the manual note window shows.
namespace receipt::manual
{
inline const QString kCaptionNotaEntrada = QStringLiteral("Entrada Manual de Notas");
inline const QString TituloLojaNotaEntrada = QStringLiteral("Seleção de Loja");
inline const QString MsgFinanceiroNotaEntrada = QStringLiteral("É necessário informar os Dados Financeiros da Nota");
inline const QString MsgCstIpiNotaEntrada = QStringLiteral("Cst IPI Incorreto");
} // namespace receipt::manual
