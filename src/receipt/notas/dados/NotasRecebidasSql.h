#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <functional>

namespace janelas
{
class Banco;
class RegistroErros;
} // namespace janelas

// Statements of the received-note pickers. Every value is bound; a note key is taken as a literal prefix.
namespace receipt::notas
{
// The last 50 notes received (tpnf "0") from the supplier at the store, newest typing date first, with the store's
// trade name.
void preparaNotasFornecedor(db::DbQuery &q, const QString &cnpj, const QString &loja);
// Every item of the note whose key begins its id_nfi, with the product's description and the IBS/CBS profile of
// its code and classification, as the return grid needs them.
void preparaItensDevolucao(db::DbQuery &q, const QString &idNf);
// Product, quantity entered and unit cost of every item of the note.
void preparaItensBonificacao(db::DbQuery &q, const QString &idNf);
// Connects the window's central connection, prepares the statement on it and opens it; false when the
// connection or the statement failed.
bool abreConsulta(janelas::Banco &banco, janelas::RegistroErros &erros, db::DbQuery &q,
                  const std::function<void(db::DbQuery &)> &prepara);
} // namespace receipt::notas
