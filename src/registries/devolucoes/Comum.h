#pragma once

#include "core/ResultadoLog.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class TFormBase;

// What the return reasons and destinations share besides their list.
namespace devolucoes
{
// The id field as a whole number; nullopt when it is none.
std::optional<qint64> id(const QLineEdit *campo);
// A save of the data unit that writes a statement and its change-log rows in one transaction: `resultado` done,
// nothing changed or the log's failure. False after a database error (shown and logged under `local`).
bool gravaComLog(TFormBase *janela, const QString &local, const std::function<ResultadoLog()> &grava,
                 ResultadoLog &resultado);
} // namespace devolucoes
