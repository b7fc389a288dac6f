#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <QStringList>

class QWidget;

// Window classes registered by name at start-up, so menus and start-up code can open a window from its class
// name. Look-up ignores letter case.
namespace forms
{
// Creates the window with the given owner (nullptr: owned by the application).
using Factory = std::function<QWidget *(QWidget *owner)>;

struct RegisteredClass
{
    QString className; // as registered, the window's own class name
    Factory create;
};

// A second registration under the same name replaces the first.
void registerClass(const QString &className, Factory factory);
void unregisterClass(const QString &className);
std::optional<RegisteredClass> findClass(const QString &name);
// Every registered class name as registered, sorted.
QStringList registeredClasses();

// The first existing window that is an instance of the class or of a class derived from it; nullptr when none.
QWidget *findOpenWindow(const QString &className);

// Registers window class W under its class name; with `global`, the window made is also kept in the unit's
// global variable (which the window's destructor empties).
template <class W> void registra(const QString &className, W **global = nullptr)
{
    registerClass(className,
                  [global](QWidget *owner) -> QWidget *
                  {
                      auto *w = new W(owner);
                      if (global)
                          *global = w;
                      return w;
                  });
}
} // namespace forms
