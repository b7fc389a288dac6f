#pragma once

#include "platform/db/DbTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}

// The terminal operators' and the terminal routines' statements. Every call throws db::DbError.
namespace operadores
{
struct OperadorPdv
{
    qint64 loja = 0; // position in the store list (id_lj)
    QString nome, senha, funcao, id;
};
// Every operator by store and name.
QList<OperadorPdv> lista(db::DbConnection &conn);
// Reads the operator of that name (padded as stored) in the store, then answers whether another operator of the
// store (any but `id`; 0 for none) holds the password.
bool senhaUsadaNaLoja(db::DbConnection &conn, const QString &nome, int loja, const QString &senha, int id);
void inclui(db::DbConnection &conn, const QString &nome, const QString &senha, const QString &funcao, int loja,
            const QString &hoje);
void alteraSenha(db::DbConnection &conn, int id, const QString &senha, const QString &hoje);
// Deletes the operator unless an operator closing names it; the refusal says where.
db::FunctionAnswer exclui(db::DbConnection &conn, int id);

struct Rotina
{
    int id = 0;
    QString descricao, funcao;
};
// Every routine: id, description, authorisation letter, as stored.
QList<QStringList> rotinas(db::DbConnection &conn);
// The routines' descriptions and authorisation letters, all or none.
void gravaRotinas(db::DbConnection &conn, const QList<Rotina> &rotinas, const QString &hoje);
} // namespace operadores
