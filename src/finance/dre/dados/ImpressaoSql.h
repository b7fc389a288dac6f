#pragma once

#include "platform/db/DbTransaction.h"

#include <QString>

class TDataModule1R;

namespace db
{
class DbConnection;
}

// The DRE print: its rows are computed into the work table under a random key, printed, then removed.
namespace finance::dre
{
// No work row holds the key (a LIKE pattern) yet.
bool chaveLivre(db::DbConnection &conexao, const QString &chave);
// The computation of a layout for a store and period (yymmdd); its answer is the server function's text, which
// counts only as "OK".
struct CalculoDre
{
    QString chave, prefixo;
    int loja = 0;
    QString inicio, fim;
    int dre = 0;
};
db::FunctionAnswer calcula(db::DbConnection &conexao, const CalculoDre &calculo);
// The computed rows to print, opened on the report module's query.
void abreLinhas(TDataModule1R &relatorio, const QString &chave);
// The work rows of the key removed.
void apagaTrabalho(db::DbConnection &conexao, const QString &chave);
} // namespace finance::dre
