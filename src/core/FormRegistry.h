#pragma once

#include "core/Meios.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

// Window classes registered by name at start-up, so menus and start-up code can open a window from its class
// name. Look-up ignores letter case.
namespace forms
{
// Creates the window with the given owner (nullptr: owned by the application), handing it what it works with.
using Factory = std::function<QWidget *(QWidget *owner, const janelas::Meios &meios)>;

// Builds a window of class W as W(owner, meios, argumentos...), the window taking its part of the means (a window
// that prints: refused when they carry no report module), or as W(owner, argumentos...) for a window that works with
// nothing of the program's.
template <class W, class... A> W *constroi(QWidget *owner, const janelas::Meios &meios, const A &...argumentos)
{
    if constexpr (std::is_constructible_v<W, QWidget *, const janelas::Meios &, const A &...>)
        return new W(owner, meios, argumentos...);
    else
        return new W(owner, argumentos...);
}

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

// One class may serve several windows, each given what it shows and registered under a name of its own: the
// window carries that name (it names itself as it is built), the menu finds it open by it and the component
// registry lists it under it.
void nomeia(QWidget *janela, const QString &nomeRegistrado);
// The name a window carries, or its class name when it carries none.
QString nomeDe(const QWidget *janela);

// The first existing window carrying that name, or, carrying none, an instance of the class or of a class derived
// from it (a named window also answers to the classes it derives from); nullptr when none.
QWidget *findOpenWindow(const QString &className);
// The first existing window of exactly that class; nullptr when none.
QWidget *findOpenWindowOf(const QMetaObject &classe);

// The open window whose class is W itself (a window of a derived class is another window); nullptr when none.
// What a unit that reuses "the" window of a class, or a test, reaches it by.
template <class W> W *aberta()
{
    return qobject_cast<W *>(findOpenWindowOf(W::staticMetaObject));
}

// The open window of class W carrying that name; nullptr when none.
template <class W> W *aberta(const QString &nomeRegistrado)
{
    return qobject_cast<W *>(findOpenWindow(nomeRegistrado));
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

// Registers under a name of its own a window of class W built as W(owner, meios, argumentos...). A window given what it
// shows names itself from it, so one built by its caller is the same window; one given nothing is named here.
template <class W, class... A> void registraComo(const QString &nome, A... argumentos)
{
    registerClass(nome, [nome, argumentos...](QWidget *owner, const janelas::Meios &meios) -> QWidget * {
        W *w = constroi<W>(owner, meios, argumentos...);
        if constexpr (sizeof...(A) == 0)
            nomeia(w, nome);
        Q_ASSERT(nomeDe(w).compare(nome, Qt::CaseInsensitive) == 0);
        return w;
    });
}

// Registers window class W under its class name.
template <class W> void registra(const QString &className)
{
    registerClass(className, [](QWidget *owner, const janelas::Meios &meios) -> QWidget *
                  { return constroi<W>(owner, meios); });
}
} // namespace forms
