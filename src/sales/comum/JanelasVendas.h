#pragma once

#include "core/janelas/ListaCrud.h"
#include "core/janelas/PassoBanco.h"

#include <QList>
#include <QStringList>
#include <functional>

class TCrudPadraoGrid;
class TFormBase;

// What the route-sales windows share: how they word a failure, the connection and the list of a register.
namespace vendas
{
// What these windows say about a failure: one message, nothing logged, the connection kept.
janelas::Falha soMensagem(const QString &texto, const QString &titulo = {});
// A reading that failed, as the route-sales windows tell it: one message naming the reading, nothing logged and the
// connection kept.
janelas::Falha leituraFalhou(const QString &tag);
// A step that could not reach the database: "Sem Conexão c/Banco de Dados", nothing logged, the connection kept.
janelas::Falha semConexao();
// The window's connection; false after the lost-connection notice.
bool conecta(TFormBase *janela);
// A register's list on the window's grid, read at every show: the grid emptied to 7 rows, one row per entry from
// row 1 and 7 blank rows past them, the connection kept, no check but the menu's, then the first row into the fields;
// a row clicked goes into the fields (the window's Transfere); on closing the window lets its data unit go
// (`larga`) and the connection is dropped.
janelas::ListaCrud::Forma lista(TCrudPadraoGrid &janela, std::function<QList<QStringList>()> le,
                                std::function<void()> larga);
// The first row into the fields (the window's Transfere).
void primeiraLinha(TCrudPadraoGrid &janela);
} // namespace vendas
