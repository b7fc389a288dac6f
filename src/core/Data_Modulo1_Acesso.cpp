/*
 * Answers whether the session's user may open a program or work for a store, and supplies the
 * system parameters those answers rest on. AcessoPerfil compares the session's profile with the
 * full-access one from parametroSistema and otherwise looks the program up through Acesso_Sql.
 * ChecaUsuLoja needs only the session's store lists. The profile lookups run on the shared Qry1,
 * so a caller must be done with that query's rows before asking.
 */
#include "core/Data_Modulo1.h"

#include "core/VarGlobais.h"
#include "platform/ui/Dialogs.h"

#include <QSet>

// A default used because the row is absent is kept like a stored value, so a row added later is
// not seen by this module. A default given for a closed connection or a failed read is not kept,
// and the next call tries again.
QString TDataModulo1::parametroSistema(const QString &key, const QString &defaultValue)
{
    if (const auto it = m_parametros.constFind(key); it != m_parametros.constEnd())
        return *it;
    if (!FDConnection1.connected())
        return defaultValue;
    // A query of its own leaves the statement and rows of Qry1 as the caller had them.
    db::DbQuery q(&FDConnection1);
    try
    {
        q.setSql(QStringLiteral("SELECT valor FROM parametros_sistema WHERE chave = :chave"));
        q.ParamByName(QStringLiteral("chave")).setAsString(key);
        q.Open();
        const QString value = q.Eof() ? defaultValue : q.Fields(0).AsString();
        m_parametros.insert(key, value);
        return value;
    }
    catch (const db::DbError &)
    {
        return defaultValue;
    }
}

QString TDataModulo1::PerfilAcessoTotal()
{
    return parametroSistema(QStringLiteral("perfil_acesso_total"), QStringLiteral("8416"));
}

QString TDataModulo1::LoginAdministrador()
{
    return parametroSistema(QStringLiteral("login_administrador"), QStringLiteral("quilpo"));
}

bool TDataModulo1::AcessoPerfil(const QString &name, const QString &caption)
{
    const bool acessoTotal = sessao().idPerfil.trimmed() == PerfilAcessoTotal();
    const QString answer =
        acessoTotal ? QStringLiteral("EOF")
                    : Acesso_Sql(QStringLiteral("SELECT nivel, programa, acesso FROM perfilitens "
                                                "WHERE id_perfil_fk = :perfil AND programa = :programa"),
                                 QStringLiteral("Aces"),
                                 {{QStringLiteral("perfil"), sessao().idPerfil.trimmed()},
                                  {QStringLiteral("programa"), name}});
    bool allowed;
    // Only "1" grants here; another stored value, or "ERR" from a failed read, refuses.
    if (answer != u"EOF")
        allowed = answer.trimmed() == u"1" || acessoTotal;
    else
    {
        // A program the profile has no row for is entered in perfilprogramas under its caption. ON
        // CONFLICT lets two stations do this at once without an error.
        const Binds nome{{QStringLiteral("nome"), name}};
        if (Acesso_Sql(QStringLiteral("SELECT id_prog FROM perfilprogramas WHERE id_prog = :nome"),
                       QStringLiteral("Prg"), nome) == u"EOF")
            GravaForm(QStringLiteral("INSERT INTO perfilprogramas (id_prog, desc_prog) VALUES (:nome, :caption) "
                                     "ON CONFLICT (id_prog) DO NOTHING"),
                      {{QStringLiteral("nome"), name}, {QStringLiteral("caption"), caption}});
        allowed = acessoTotal;
    }
    if (!allowed)
        ui::showMessage(QStringLiteral("Usuário / Perfil sem Acesso ao Programa"));
    return allowed;
}

bool TDataModulo1::GravaForm(const QString &sql, const Binds &binds)
{
    return executaAtualizacao(sql, binds, QStringLiteral("PerfilProgramas"));
}

bool TDataModulo1::ChecaUsuLoja(const QString &code) const
{
    QSet<QString> mine;
    for (const QString &entry : sessao().lojasUsuario)
        mine.insert(entry.left(2));
    if (code == u"00")
    {
        // every store of the chain must be among the user's
        QSet<QString> chain;
        for (const QString &entry : sessao().lojasRede)
            if (!entry.isEmpty())
                chain.insert(entry.left(2));
        // The count of distinct codes must also reach qtLojas, so a store list loaded only in part
        // does not pass for the whole chain.
        return !chain.isEmpty() && chain.size() >= sessao().qtLojas && mine.contains(chain);
    }
    return code.size() == 2 && mine.contains(code);
}
