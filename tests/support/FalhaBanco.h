#pragma once

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport
{
// Database steps of windows that fail, as a table of cases: a table the step reads is renamed away for the step and
// back; the case gives what the user is told, in order ("title | text", an untitled box under the program's name)
// and the error log's places (";" between two; empty when nothing is logged), whose texts name the missing table.
template <class Base> class ComFalhas : public Base
{
protected:
    struct Falha
    {
        const char *nome;
        const char *tabela;
        std::function<void()> passo;
        QStringList textos;
        QString locais;
    };

    void confere(std::initializer_list<Falha> casos)
    {
        for (const Falha &c : casos)
        {
            SCOPED_TRACE(c.nome);
            const QString tabela = QString::fromLatin1(c.tabela);
            this->exec(QStringLiteral("DELETE FROM erros; ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
            this->dialogs.clear();
            c.passo();
            this->exec(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
            QStringList textos;
            for (const auto &s : this->dialogs.shown())
                textos << s.title + QStringLiteral(" | ") + s.text;
            EXPECT_EQ(textos, c.textos);
            EXPECT_EQ(this->scalar(QStringLiteral("SELECT coalesce(string_agg(chamada, ';' ORDER BY id_erro), '') "
                                                  "FROM erros")),
                      c.locais);
            const QString erros = this->scalar(QStringLiteral("SELECT coalesce(string_agg(erro, ';'), '') FROM erros"));
            if (!c.locais.isEmpty())
                EXPECT_TRUE(erros.contains(tabela + QStringLiteral("\" does not exist"))) << erros.toStdString();
        }
    }
};
} // namespace testsupport
