#pragma once

#include <QString>
#include <QStringList>

struct SessaoUsuario;
namespace janelas
{
struct MeiosJanela;
}

namespace sessaolojas
{
// The stores and the user as the login's server function answers them, read before they reach the session.
struct Lida
{
    QStringList lojasT; // the chain's stores, before the empty entry
    int idUsuario = 0;
    QString nome;
    QString login;
    QString tipo;
    int idLoja = 0;
    QStringList lojas; // the user's stores, in the server's order
};

// retLojas (records "code|name|third|fourth * ") and retUsuarioLojas (id | name | login | (not kept) | type, then
// store id | store name per store, closed by "*").
Lida le(const QString &retLojas, const QString &retUsuarioLojas);

// The chain's stores and the user's into the session, each list sorted, the chain's after an empty entry.
void poe(SessaoUsuario &sessao, const Lida &lida);

// The chain's stores and the logged-in user's read again into the session, so that a store saved after the login
// is listed by every window opened afterwards. On a failed read the session keeps what it had and false is
// answered (the caller's own step reports nothing more: the save itself went through).
bool recarrega(const janelas::MeiosJanela &m);
} // namespace sessaolojas
