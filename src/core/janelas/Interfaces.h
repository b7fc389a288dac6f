#pragma once

#include <QString>
#include <functional>

class QWidget;

// What windows of this layer ask of windows of higher layers. Core opens those windows by class name (the window
// registry) and reaches them through these interfaces, which the windows implement; never by method-name strings.
namespace janelas
{
// The main menu (application layer): its background picture and the logged-in user it shows.
class IMenuPrincipal
{
public:
    virtual void CarregaImagem(const QString &nomeImagem) = 0;
    virtual void MostraUsuario(const QString &usuario) = 0;

protected:
    ~IMenuPrincipal() = default;
};

// The offers window (pricing area), opened by the login for the offers starting ("E") or ending ("S") today.
class IOfertas
{
public:
    virtual void defineOfertas(const QString &pTipoOferta, int PublicItens) = 0;

protected:
    ~IOfertas() = default;
};

// A window that works on the table its opener names (the advanced search): the opener hands the table over
// before the window shows.
class ITabelaAberta
{
public:
    virtual void defineTabela(const QString &tabela) = 0;

protected:
    ~ITabelaAberta() = default;
};

// A window the menu search opens as a stand-alone query, not for a registry's field (the CEP search): the opener
// says so before the window shows.
class IConsultaAvulsa
{
public:
    virtual void abreAvulsa() = 0;

protected:
    ~IConsultaAvulsa() = default;
};

// The interface a window implements, or nullptr.
template <class I> I *como(QWidget *janela)
{
    return dynamic_cast<I *>(janela);
}

// What a menu's opening hands the window it opens: the entry's table to a window that takes one, then `prepara`.
inline std::function<void(QWidget *)> comTabela(const QString &tabela, std::function<void(QWidget *)> prepara = {})
{
    return [tabela, prepara = std::move(prepara)](QWidget *w)
    {
        if (auto *t = como<ITabelaAberta>(w))
            t->defineTabela(tabela);
        if (prepara)
            prepara(w);
    };
}
} // namespace janelas
