#pragma once

#include "core/ResultadoLog.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}
struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
}

// The tenders' statements.
namespace finalizadoras
{
// One tender's fields as the registry writes them.
struct Finalizadora
{
    QString codigo, descricao, tipo, troco, contraVale, complemento;
};

// Every tender by id: id, code, description, kind, change, voucher, related key, as stored. Throws db::DbError.
QList<QStringList> lista(db::DbConnection &conn);
// The same rows in the order the table gives them, as the tenders' listing prints them.
QList<QStringList> listaComoGravada(db::DbConnection &conn);
void inclui(db::DbConnection &conn, const Finalizadora &f);
// False when the row is gone.
bool altera(db::DbConnection &conn, int id, const Finalizadora &f);
// The tender as it stands: the before-image its alteration's change log compares with.
ResultadoLog antesDaAlteracao(janelas::Alteracoes &alteracoes, int id, AntesAlteracao &antes);
// altera and the change-log rows against `antes`, in one transaction: nothing() when the row is gone, nothing kept
// when the log refuses.
ResultadoLog altera(db::DbConnection &conn, janelas::Alteracoes &alteracoes, int id, const Finalizadora &f,
                    const AntesAlteracao &antes);

// One tender by :id, as the change log reads it.
extern const QString SqlRegistro;
// The tender's deletion and its change-log row (`descricao`) in one transaction.
ResultadoLog exclui(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int id, const QString &descricao);
} // namespace finalizadoras
