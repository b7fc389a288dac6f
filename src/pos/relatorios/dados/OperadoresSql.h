#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace janelas
{
class Leituras;
}

// The operator enquiries' reads of a store's terminal operators and terminals, through the central module's
// Acesso_Sql (its error log and pause after a failure kept). A failure raises db::DbError with the database's text.
namespace pos::relatorios::operadores
{
// The names of the operators of the store (usu_pdv's id_lj), as stored; none when the store has no operator.
std::optional<QStringList> nomes(janelas::Leituras &leituras, int lj);
// Whether the store has a terminal in pdv_loja.
bool temTerminais(janelas::Leituras &leituras, int loja);
} // namespace pos::relatorios::operadores
