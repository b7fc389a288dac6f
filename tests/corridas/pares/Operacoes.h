#pragma once

#include "core/Data_Modulo1.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The operations of the shared writes as the windows run them, for the checker of every pair that meets on a table:
// each one a workstation's read (what the window shows before the user confirms) and its write (the program's own
// data unit or server function), with a point between them where the other workstation may act.
namespace pares
{
// One workstation: its own data module on its own connection, logged in as the administrator of store 01.
class Estacao
{
public:
    explicit Estacao(const db::ConnectionParams &params);
    db::DbConnection &conexao() { return m_dm.FDConnection1; }
    janelas::Meios meios() { return janelas::meiosDe(m_dm, nullptr); }

private:
    SessaoUsuario m_sessao;
    ConfiguracaoPrograma m_configuracao;
    TDataModulo1 m_dm{m_sessao, m_configuracao};
};

// What the user is told at the end: stored, or the refusal's text.
struct Resposta
{
    bool ok = false;
    QString texto;
};

struct Operacao
{
    const char *nome;      // short name, as the pairs' table gives it
    const char *descricao; // what it runs, for the table of docs/database.md
    QStringList tabelas;   // the shared tables it writes (or locks to write)
    // Reads as the window does, calls `depoisDaLeitura` (the other workstation acts there), then writes.
    std::function<Resposta(Estacao &, const std::function<void()> &depoisDaLeitura)> corre;
};

// The dialogs of every workstation recorded per thread, questions answered yes (both run at once).
void instalaDialogos();

// Every operation of the checker.
const std::vector<Operacao> &operacoes();

// The rows both workstations start from, run on a database cloned from the template; `gravacao` is the
// terminals' share (the reception's fixture day 10/12/26 with its configuration).
void preparaBase(db::DbConnection &c, const QString &gravacao);

// Each invariant's violations on the database as the run left it, one text each ("" none).
struct Invariante
{
    const char *nome;
    const char *descricao;
    QString consulta; // rows of one text column, each a violation
};
const std::vector<Invariante> &invariantes();
// The stock position every run is compared with (store|product|start, ...), read from the prepared base.
QString ledgerEstoque();

// Closes, as the end-of-day window does, every received day still open in date order; answers what refused.
QStringList fechaDiasAbertos(const db::ConnectionParams &params);
} // namespace pares
