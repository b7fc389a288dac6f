#pragma once

#include <QString>

class TDataModule1R;

// The statement of the buyers' receipt prints.
namespace purchasing::grade
{
// Which received order items a print lists.
enum class Recebidos
{
    Divergentes, // delivered with other units or another cost
    NaoAtendidos // marked received with nothing delivered
};

// The store's items of `selecao` received from `data` (yymmdd) on, by receipt, order and product, opened on the
// report module's query. Throws db::DbError.
void abreRecebidos(TDataModule1R &relatorio, Recebidos selecao, int loja, const QString &data);
} // namespace purchasing::grade
