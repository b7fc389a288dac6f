#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace testsupport
{
// A window's database step that fails because the table it reads is gone: what the user is told ("title | text",
// in order) and the error log's lines ("place / text"; empty when it logs nothing).
struct FalhaTabela
{
    const char *nome;
    const char *tabela; // renamed away for the step, then back
    std::function<void()> passo;
    QStringList textos;
    QString erro;
};

// A window fixture (on testsupport::Logado) that runs a table of such failures.
template <class Base> class ComFalhas : public Base
{
protected:
    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : this->dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                t << s.title + QStringLiteral(" | ") + s.text;
        return t;
    }
    QString erros()
    {
        return this->scalar(QStringLiteral(
            "SELECT coalesce(string_agg(chamada || ' / ' || erro, ';' ORDER BY id_erro), '') FROM erros"));
    }
    void confere(std::initializer_list<FalhaTabela> casos)
    {
        for (const FalhaTabela &c : casos)
        {
            SCOPED_TRACE(c.nome);
            const QString tabela = QString::fromLatin1(c.tabela);
            this->exec(QStringLiteral("DELETE FROM erros; ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
            this->dialogs.clear();
            c.passo();
            this->exec(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
            EXPECT_EQ(textos(), c.textos);
            EXPECT_EQ(erros(), c.erro);
        }
    }
};
} // namespace testsupport
