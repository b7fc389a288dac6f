#pragma once

#include <QString>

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
} // namespace logs
