#include "core/FormRegistry.h"


#include <QApplication>
#include <QHash>
#include <QWidget>

namespace forms
{
namespace
{
constexpr char PropriedadeNome[] = "velquorNomeRegistrado";

QHash<QString, RegisteredClass> &registry()
{
    static QHash<QString, RegisteredClass> classes;
    return classes;
}
} // namespace

void registerClass(const QString &className, Factory factory)
{
    registry().insert(className.toLower(), {className, std::move(factory)});
}

void unregisterClass(const QString &className)
{
    registry().remove(className.toLower());
}

std::optional<RegisteredClass> findClass(const QString &name)
{
    const auto it = registry().constFind(name.toLower());
    if (it == registry().constEnd())
        return std::nullopt;
    return *it;
}

QStringList registeredClasses()
{
    QStringList names;
    for (const RegisteredClass &c : std::as_const(registry()))
        names.append(c.className);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void nomeia(QWidget *janela, const QString &nomeRegistrado)
{
    janela->setProperty(PropriedadeNome, nomeRegistrado);
}

QString nomeDe(const QWidget *janela)
{
    const QString nome = janela->property(PropriedadeNome).toString();
    return nome.isEmpty() ? QString::fromLatin1(janela->metaObject()->className()) : nome;
}

QWidget *findOpenWindow(const QString &className)
{
    const QByteArray name = className.toLatin1();
    for (QWidget *w : QApplication::topLevelWidgets())
    {
        const QString nome = w->property(PropriedadeNome).toString();
        if (nome.isEmpty() ? w->inherits(name.constData())
                           : nome.compare(className, Qt::CaseInsensitive) == 0 ||
                                 (className != QLatin1String(w->metaObject()->className()) &&
                                  w->inherits(name.constData())))
            return w;
    }
    return nullptr;
}

QWidget *findOpenWindowOf(const QMetaObject &classe)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->metaObject() == &classe)
            return w;
    return nullptr;
}

} // namespace forms
