#pragma once

#include "platform/db/DbQuery.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// The NF-e emitter settings (conf_nfe, the row of tipreg 8). The settings row is read on the central module's
// shared query, as the window always read it; every value is bound.
namespace gestao
{
// The 39 columns in table order; the insert adds tipreg.
extern const QStringList ColunasConfEmissor;

// Opens the settings row on the shared query and tells whether there is one; a failure raises a db::DbError.
bool abreConfEmissor(janelas::Banco &banco, janelas::Leituras &leituras);
// The open row's columns, the shared query closed after.
QHash<QString, QVariant> leConfEmissor(janelas::Banco &banco);

class ConfEmissorSql
{
public:
    explicit ConfEmissorSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The row with these values (a column not given: " ").
    void insere(const QHash<QString, QVariant> &valores);
    void altera(const QHash<QString, QVariant> &valores);

private:
    db::DbQuery m_q;
};
} // namespace gestao
