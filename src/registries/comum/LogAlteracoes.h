#pragma once

#include "core/ResultadoLog.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
} // namespace janelas

// A registry's change and its change-log rows in one transaction on the central connection, kept together or not
// at all: `muda` answering false (no row changed) answers nothing; a refused statement raises; a log row that
// cannot be written answers the log's failure and nothing is kept.
namespace registros
{
using BindsLog = QList<std::pair<QString, QVariant>>;

// An alteration: a row for each column that differs between `antes` and the record `sql` reads after the change,
// under the code `antes` was read with.
ResultadoLog alteraComLog(janelas::Alteracoes &alteracoes, const std::function<bool()> &muda,
                          const AntesAlteracao &antes, const QString &sql, const BindsLog &binds,
                          const QString &complemento = {});
// A deletion: its row, `descricao` of `tabela`'s record `codigo`.
ResultadoLog excluiComLog(janelas::Alteracoes &alteracoes, const std::function<bool()> &exclui, const QString &tabela,
                          const QString &codigo, const QString &descricao, const QString &complemento = {});
} // namespace registros
