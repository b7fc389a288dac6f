#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

// What the registry windows' layouts repeat.
namespace registros
{
// The states in the order of the pick lists (the stored value is the text itself).
const QStringList &ufs();

// A single-line edit with its typing limit (0: none), digits only when asked.
QLineEdit *campo(QWidget *pai, int limite, bool numeros = false);
// The same for a field saved in a column ("table.column"): the limit holds for any text, and the column test checks it.
QLineEdit *campo(QWidget *pai, const char *coluna, int limite, bool numeros = false);
} // namespace registros
