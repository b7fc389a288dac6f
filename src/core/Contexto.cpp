#include "core/Contexto.h"

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace janelas
{
namespace
{
constexpr const char *Propriedade = "velquor.contexto";
constexpr const char *Proprio = "velquor.contexto.proprio"; // attached here, not taken from an owner

// Shared by the object it is attached to and every window opened under it, so that a window destroyed after its
// owner's other children (or after the owner) still finds it, and a context changed on the root reaches them all.
using Partilhado = std::shared_ptr<Contexto>;

Partilhado naCadeia(const QObject *objeto)
{
    for (const QObject *o = objeto; o; o = o->parent())
    {
        const QVariant v = o->property(Propriedade);
        if (v.isValid())
            return v.value<Partilhado>();
    }
    return nullptr;
}
} // namespace

void anexa(QObject *raiz, const Contexto &dado)
{
    Contexto contexto = dado;
    if (contexto.dados && !contexto.sessao)
        contexto.sessao = &contexto.dados->sessao();
    if (contexto.dados && !contexto.configuracao)
        contexto.configuracao = &contexto.dados->configuracao();
    // changed in place on the object it was attached to, so the windows already opened under it see the change
    if (raiz->property(Proprio).toBool())
    {
        *raiz->property(Propriedade).value<Partilhado>() = contexto;
        return;
    }
    raiz->setProperty(Propriedade, QVariant::fromValue(std::make_shared<Contexto>(contexto)));
    raiz->setProperty(Proprio, true);
}

void herdaDoDono(QObject *janela, const QObject *dono)
{
    if (Partilhado c = naCadeia(dono))
        janela->setProperty(Propriedade, QVariant::fromValue(c));
}

const Contexto *contextoDe(const QObject *objeto)
{
    return naCadeia(objeto).get();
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

SessaoUsuario &sessaoDe(const QObject *objeto)
{
    const Contexto *c = contextoDe(objeto);
    if (!c || !c->sessao)
        throw std::logic_error("janela aberta sem a sessão");
    return *c->sessao;
}

ConfiguracaoPrograma &configuracaoDe(const QObject *objeto)
{
    const Contexto *c = contextoDe(objeto);
    if (!c || !c->configuracao)
        throw std::logic_error("janela aberta sem a configuração");
    return *c->configuracao;
}

Meios meiosDe(const QObject *objeto)
{
    TDataModulo1 &dados = dadosDe(objeto);
    const Contexto *c = contextoDe(objeto);
    return {dados, dados, dados, dados, dados, dados, sessaoDe(objeto), configuracaoDe(objeto), dados, c->relatorios};
}

void anexaMeios(QObject *janela, const Meios &meios)
{
    anexa(janela, {&meios.dados, meios.relatorios, &meios.sessao, &meios.configuracao});
}
} // namespace janelas
