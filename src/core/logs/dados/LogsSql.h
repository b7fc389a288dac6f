#pragma once

#include <QString>

class TDataModule1R;
struct ResultadoBanco;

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

// The error report: whether the period (yymmdd) holds errors, read on the central module's shared query as its
// steps read it (a failure answers the database's text), then its rows opened on the report module's query.
ResultadoBanco haErrosNoPeriodo(const QString &ini, const QString &fim, bool &ha);
void abreErrosDoPeriodo(TDataModule1R &relatorio, const QString &ini, const QString &fim);
} // namespace logs
