#pragma once

#include <QString>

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

// The interface a window implements, or nullptr.
template <class I> I *como(QWidget *janela)
{
    return dynamic_cast<I *>(janela);
}
} // namespace janelas
