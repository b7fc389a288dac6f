#pragma once

#include <QObject>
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
// The first existing window of exactly that class; nullptr when none.
QWidget *findOpenWindowOf(const QMetaObject &classe);

// The open window whose class is W itself (a window of a derived class is another window); nullptr when none.
// What a unit that reuses "the" window of a class, or a test, reaches it by.
template <class W> W *aberta()
{
    return qobject_cast<W *>(findOpenWindowOf(W::staticMetaObject));
}

// Brings the open window of class W forward and answers it; nullptr when none is open.
template <class W> W *trazAberta()
{
    W *w = aberta<W>();
    if (w)
    {
        w->show();
        w->raise();
    }
    return w;
}

// Registers window class W under its class name.
template <class W> void registra(const QString &className)
{
    registerClass(className, [](QWidget *owner) -> QWidget * { return new W(owner); });
}
} // namespace forms
