#pragma once

#include "platform/db/DbQuery.h"

#include <QString>

class TDataModule1R;
struct ResultadoBanco;
namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

namespace db
{
class DbConnection;
}

// The statements of the two log viewers: the latest rows, the rows of a period (:ini, :fim) and one row's
// detail (:id).
namespace logs
{
struct ConsultasLog
{
    QString ultimos;
    QString periodo;
    QString detalhe;
};

const ConsultasLog &consultasErros();
const ConsultasLog &consultasAlteracoes();

// A log viewer's rows, opened on a query of their own (the connection opened first when closed); a failure throws
// db::DbError. Each answers the open query, which the window walks and closes.
class LeituraLog
{
public:
    LeituraLog(db::DbConnection &conexao, const ConsultasLog &consultas);

    db::DbQuery &ultimos();
    db::DbQuery &periodo(const QString &ini, const QString &fim);
    db::DbQuery &detalhe(qint64 id);

private:
    db::DbQuery &prepara(const QString &sql);

    db::DbConnection &m_conexao;
    const ConsultasLog &m_consultas;
    db::DbQuery m_q;
};

// The error report: whether the period (yymmdd) holds errors, read on the central module's shared query as its
// steps read it (a failure answers the database's text), then its rows opened on the report module's query.
ResultadoBanco haErrosNoPeriodo(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ini,
                                const QString &fim, bool &ha);
void abreErrosDoPeriodo(TDataModule1R &relatorio, const QString &ini, const QString &fim);
} // namespace logs
