#pragma once

#include "platform/db/DbTransaction.h"

#include <QString>

namespace db
{
class DbConnection;
}

// Deleting a registry row that documents may refer to: the server locks the row, refuses while anything uses it
// and deletes otherwise (del_cadastro_001). `cadastro` is the registry's table: "fornecclientes", "bancos",
// "pdv_loja" or "usu_pdv"; `chave` its key. Success is "Ok"; a refusal's text says where the row is used
// ("Fornecedor/Cliente não pode ser Excluído, está em uso em: Notas Fiscais") or that it is gone. A DbError passes
// through.
namespace registros
{
db::FunctionAnswer excluiCadastro(db::DbConnection &conexao, const QString &cadastro, const QString &chave);
} // namespace registros
