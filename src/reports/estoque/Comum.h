#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace janelas
{
class BaseRelatorio;
}

namespace db
{
class DbField;
class DbQuery;
}

namespace estoque
{
// The shortest text of a number in the locale: decimal comma, no thousands, no trailing zeros ("12,5", "3").
QString numeroCurto(Money v);
// A database number as that text; a null reads 0.
QString numeroCurto(const db::DbField &f);
// The category look-up hands back its blank mask ("  .  .  .  ") when closed without a choice: no code.
bool categoriaVazia(const QString &codigo);
// A typed date field of the windows with date edits.
QLineEdit *campoData(QWidget *pai, const char *nome);
// The period's pickers and labels hidden: the report has no period.
void escondeDatas(janelas::BaseRelatorio *w);
// Enter in the row limit moves the focus to the print button.
void enterImprime(janelas::BaseRelatorio *w);
// The row limit :LIM; none binds null, every row.
void limita(db::DbQuery &q, std::optional<int> lim);
} // namespace estoque
