#pragma once

#include "../DataModuloTestBase.h"

#include <QComboBox>

// A window test on a fresh database: the central data module in place and the administrator logged in on
// store 01 (the seed's user 1, profile 8416).
class JanelaDbTest : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        DataModulo1 = &dm;
        entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"));
    }
    void TearDown() override
    {
        DataModulo1 = nullptr;
        DataModuloDbTest::TearDown();
    }

    // Logged-in state of a user linked to the given stores of the chain (codes "01", "02", ...).
    void entra(const QString &login, const QString &nome, const QString &perfil,
               const QStringList &lojasDoUsuario = {QStringLiteral("01")})
    {
        Public_Login = login;
        PublicNomeUsuario = nome;
        PublicId_perfil_fk = perfil;
        vetLojasT = {QString()};
        const QString lojas = scalar(QStringLiteral(
            "SELECT string_agg(lpad(id_loja::text, 2, '0') || '-' || fantasia, ';' ORDER BY id_loja) FROM lojas"));
        for (const QString &l : lojas.split(u';'))
            vetLojasT << l + QStringLiteral(" | x y");
        vetLojas.clear();
        for (const QString &l : lojas.split(u';'))
            if (lojasDoUsuario.contains(l.left(2)))
                vetLojas << l;
        PublicQtLojas = int(vetLojasT.size()) - 1;
        PublicQtLjUsu = int(vetLojas.size());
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
};
