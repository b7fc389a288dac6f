#pragma once

#include "core/Lembretes.h"

#include <QString>

namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// The writes of the reminder window, on the central module's query as its steps run them (OpenQry,
// QueryExecSQL): their failures raise modulo::FalhaModulo with the module's text, a wrong value name db::DbError.
namespace lembretes
{
enum class Gravacao
{
    Inclui,
    Altera,
    Exclui
};

// A reminder as the window writes it.
struct Digitado
{
    QString dtEvento; // yymmdd
    int repeticao = 0;
    int visibilitade = 0;
    int idUsu = 0;
    QString descricao;
    int idSemana = 1;
    qint64 id = 0; // the reminder changed or deleted
};

// The shared query loaded with the write and its values.
void prepara(janelas::Banco &banco, Gravacao g, const Digitado &d);
// Runs what `prepara` loaded: an insert answers the new id; a change or delete that found no reminder (deleted
// meanwhile by someone else) fails as the module's does, with "Lembrete não encontrado.".
QString grava(janelas::Banco &banco, janelas::Leituras &leituras, Gravacao g);

// The reminders of a day that the user sees, read on the central module's query as its steps read it: a connection
// that does not open or a statement that fails raises modulo::FalhaModulo; a failure while reading the rows raises
// db::DbError.
QList<Lembrete> leDoDia(janelas::Banco &banco, janelas::Leituras &leituras, const QDate &dia, int idUsuario);
} // namespace lembretes
