#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

// The users window's statements and typed rows, on a query of its own over the given connection.
namespace usuarios
{
struct Usuario
{
    QString id;
    QString nome;
    QString login;
    QString usuCad;
    QString datCad; // dd/mm/yyyy
    QString usuAlt;
    QString datAlt; // dd/mm/yyyy
    QString tipo;
    QString perfil;

    // The grid's columns in order.
    QStringList linha() const { return {id, nome, login, usuCad, datCad, usuAlt, datAlt, tipo, perfil}; }
};

struct Loja
{
    QString codigo;
    QString nome;
    QString cnpj;
};

struct Perfil
{
    QString id;
    QString descricao;
};

class UsuariosSql
{
public:
    explicit UsuariosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<Usuario> lista();                  // by name
    QList<Loja> lojas();                     // every store of the chain, by trade name (`fantasia`)
    QList<Loja> lojasDoUsuario(int usuario); // the stores the user is linked to, by code (`razao_soc`)
    QList<Perfil> perfis();                  // by description
    bool loginExiste(const QString &login);
    // Name and profile, stamped with who changed them and today; answers the rows changed (0: the user is gone).
    qint64 altera(int usuario, const QString &nome, int perfil, const QString &usuAlt);

private:
    QList<Loja> lojasDe(); // the prepared statement's rows
    db::DbQuery m_q;
};
} // namespace usuarios
