#include "core/janelas/Contexto.h"

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"

#include <QObject>
#include <QVariant>
#include <stdexcept>

namespace janelas
{
namespace
{
constexpr const char *Propriedade = "velquor.contexto";

// Owns an attached context; a child of the object it is attached to, so it lives as long as that object.
class Portador : public QObject
{
public:
    Portador(QObject *raiz, const Contexto &c) : QObject(raiz), contexto(c) {}
    Contexto contexto;
};

// Until every window is opened under an owner carrying the context, one without falls back to the process's
// modules; VELQUOR_CONTEXTO_ESTRITO=1 turns the fallback off, to find such windows.
bool estrito()
{
    static const bool e = qEnvironmentVariableIntValue("VELQUOR_CONTEXTO_ESTRITO") == 1;
    return e;
}

const Contexto *global()
{
    static Contexto c;
    if (estrito() || (!DataModulo1 && !DataModule1R))
        return nullptr;
    c.dados = DataModulo1;
    c.relatorios = DataModule1R;
    return &c;
}

void marca(QObject *objeto, const Contexto *contexto)
{
    objeto->setProperty(Propriedade, QVariant::fromValue(static_cast<const void *>(contexto)));
}

const Contexto *naCadeia(const QObject *objeto)
{
    for (const QObject *o = objeto; o; o = o->parent())
    {
        const QVariant v = o->property(Propriedade);
        if (v.isValid())
            return static_cast<const Contexto *>(v.value<const void *>());
    }
    return nullptr;
}
} // namespace

void anexa(QObject *raiz, const Contexto &contexto)
{
    auto *p = raiz->findChild<Portador *>(QString(), Qt::FindDirectChildrenOnly);
    if (p)
        p->contexto = contexto;
    else
        p = new Portador(raiz, contexto);
    marca(raiz, &p->contexto);
}

void herdaDoDono(QObject *janela, const QObject *dono)
{
    if (const Contexto *c = naCadeia(dono))
        marca(janela, c);
}

const Contexto *contextoDe(const QObject *objeto)
{
    if (const Contexto *c = naCadeia(objeto))
        return c;
    return global();
}

TDataModulo1 &dadosDe(const QObject *objeto)
{
    const Contexto *c = contextoDe(objeto);
    if (!c || !c->dados)
        throw std::logic_error("janela aberta sem o módulo de dados");
    return *c->dados;
}

TDataModule1R &relatoriosDe(const QObject *objeto)
{
    const Contexto *c = contextoDe(objeto);
    if (!c || !c->relatorios)
        throw std::logic_error("janela aberta sem o módulo de relatórios");
    return *c->relatorios;
}
} // namespace janelas
