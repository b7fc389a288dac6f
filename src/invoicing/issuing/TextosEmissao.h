#pragma once

#include <QString>

// Message titles shared by the issuing base window's units.
namespace emissao
{
inline const QString TituloLeitura = QStringLiteral("Erro Lendo Tabela");
}
