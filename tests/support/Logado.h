#pragma once

#include "support/DataModuloDb.h"

#include <QComboBox>
#include <functional>

namespace testsupport
{
// The one logged-in fixture of the window tests: the central data module on a fresh database (windows opened under
// raiz() take it), the dialogs scripted, and the logged-in state filled as the login fills it. A suite picks its user by
// overriding usuarioLogado(); a test changes user with entra(). Everything is reset in TearDown.
class Logado : public DataModuloDbTest
{
protected:
    struct Usuario
    {
        QString login;
        QString nome;
        QString perfil = QStringLiteral("8416");    // the all-access profile
        QStringList lojas = {QStringLiteral("01")}; // the user's stores; none leaves the store lists empty
        int id = 0;
    };

    // The built-in administrator on store 01.
    virtual Usuario usuarioLogado() const { return {QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR")}; }

    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        entra(usuarioLogado());
    }
    void TearDown() override
    {
        DataModuloDbTest::TearDown();
    }

    void entra(const Usuario &u)
    {
        sessao().idUsuario = u.id;
        sessao().login = u.login;
        sessao().nomeUsuario = u.nome;
        sessao().idPerfil = u.perfil;
        sessao().lojasRede.clear();
        sessao().lojasUsuario.clear();
        if (!u.lojas.isEmpty())
        {
            // the chain's stores "NN-name | f3 f4" after an empty entry; the user's as "NN-name"
            sessao().lojasRede << QString();
            const QString lojas = scalar(QStringLiteral("SELECT string_agg(lpad(id_loja::text, 2, '0') || '-' || "
                                                        "fantasia, ';' ORDER BY id_loja) FROM lojas"));
            for (const QString &l : lojas.split(u';'))
            {
                sessao().lojasRede << l + QStringLiteral(" | x y");
                if (u.lojas.contains(l.left(2)))
                    sessao().lojasUsuario << l;
            }
        }
        sessao().qtLojas = qMax(0, int(sessao().lojasRede.size()) - 1);
        sessao().qtLojasUsuario = int(sessao().lojasUsuario.size());
    }
    // A user linked to the given stores of the chain (codes "01", "02", ...).
    void entra(const QString &login, const QString &nome, const QString &perfil,
               const QStringList &lojasDoUsuario = {QStringLiteral("01")})
    {
        entra(Usuario{login, nome, perfil, lojasDoUsuario});
    }

    // Index of the first item that begins with the text.
    static int item(const QComboBox *c, const QString &inicio)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio))
                return i;
        return -1;
    }

    QString md5(const QString &texto) { return scalar(QStringLiteral("SELECT md5('") + texto + QStringLiteral("')")); }

    // Runs `passo` with the table (or "FUNCTION name", a server function) renamed away, so a statement on it fails;
    // it is back after. Answers its name.
    QString semTabela(const QString &objeto, const std::function<void()> &passo)
    {
        const QStringList partes = objeto.split(u' ');
        const QString tipo = partes.size() > 1 ? partes[0] : QStringLiteral("TABLE");
        const QString nome = partes.last();
        exec(QStringLiteral("ALTER %1 %2 RENAME TO %2_fora").arg(tipo, nome));
        passo();
        exec(QStringLiteral("ALTER %1 %2_fora RENAME TO %2").arg(tipo, nome));
        return nome;
    }
};
} // namespace testsupport
