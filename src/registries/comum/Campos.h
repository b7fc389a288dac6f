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
} // namespace registros
