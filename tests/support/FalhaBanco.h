#pragma once

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport
{
// Database steps of windows that fail, as a table of cases: a table the step reads (or "FUNCTION name", a server
// function it calls) is renamed away for the step and back; the case gives what the user is told, in order ("title |
// text", an untitled box under the program's name) and the error log's places (";" between two; empty when nothing is
// logged), whose texts name the missing table.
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
            const QStringList objeto = QString::fromLatin1(c.tabela).split(u' ');
            const QString tipo = objeto.size() > 1 ? objeto[0] : QStringLiteral("TABLE");
            const QString tabela = objeto.last();
            this->exec(QStringLiteral("DELETE FROM erros; ALTER %1 %2 RENAME TO %2_fora").arg(tipo, tabela));
            this->dialogs.clear();
            c.passo();
            this->exec(QStringLiteral("ALTER %1 %2_fora RENAME TO %2").arg(tipo, tabela));
            QStringList textos;
            for (const auto &s : this->dialogs.shown())
                textos << s.title + QStringLiteral(" | ") + s.text;
            EXPECT_EQ(textos, c.textos);
            EXPECT_EQ(this->scalar(QStringLiteral("SELECT coalesce(string_agg(chamada, ';' ORDER BY id_erro), '') "
                                                  "FROM erros")),
                      c.locais);
            const QString erros = this->scalar(QStringLiteral("SELECT coalesce(string_agg(erro, ';'), '') FROM erros"));
            // the log keeps the text's start: the missing table's or function's name
            if (!c.locais.isEmpty())
            {
                EXPECT_TRUE(erros.contains(tabela)) << erros.toStdString();
            }
        }
    }
};
} // namespace testsupport
