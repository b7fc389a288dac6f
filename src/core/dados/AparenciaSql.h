#pragma once

#include <QByteArray>
#include <QString>

namespace db
{
class DbConnection;
}

// The program's look kept in the configuration row (configuracao_sistema).
namespace aparencia
{
// The menu picture (its path and bytes) and the program folder; answers the rows changed (0: no such id).
qint64 grava(db::DbConnection &conexao, int id, const QString &caminho, const QByteArray &imagem,
             const QString &pastaSistema);
} // namespace aparencia
