#pragma once

#include "core/janelas/PassoBanco.h"

#include <QList>
#include <QStringList>

class StringGrid;
class TCrudPadraoGrid;
class TFormBase;

// What the route-sales windows share: how they word a failure, the connection and the grid of a register.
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
// A register's grid emptied to 7 rows, then one row per entry from row 1.
void preencheGrade(StringGrid &grade, const QList<QStringList> &linhas);
// A register's grid row clicked: a data row into the fields (the window's Transfere).
void linhaClicada(TCrudPadraoGrid &janela);
} // namespace vendas
