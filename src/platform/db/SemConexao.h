#pragma once

#include <QString>

namespace db
{
// The notice of a database out of reach: a connection not opened, or a statement that failed on it. The windows
// and the SPED runs, which draw nothing, say it alike.
inline const QString SemConexao = QStringLiteral("Sem Conexão com Banco de Dados");
} // namespace db
