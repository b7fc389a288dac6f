#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TDataModulo1;

// The operator enquiries' reads of a store's terminal operators and terminals, through the central module's
// Acesso_Sql (its error log and pause after a failure kept). A failure raises db::DbError with the database's text.
namespace pos::relatorios::operadores
{
// The names of the operators of the store (usu_pdv's id_lj), as stored; none when the store has no operator.
std::optional<QStringList> nomes(TDataModulo1 &dados, int lj);
// Whether the store has a terminal in pdv_loja.
bool temTerminais(TDataModulo1 &dados, int loja);
} // namespace pos::relatorios::operadores
