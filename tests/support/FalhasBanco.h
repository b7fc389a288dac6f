#pragma once

#include "platform/db/DbConnection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace testsupport
{
// A connection pointed at a port where no server listens: it is closed and its next opening fails.
inline void semServidor(db::DbConnection &c)
{
    db::ConnectionParams fora = c.params();
    fora.port = QStringLiteral("1");
    c.close();
    c.setParams(fora);
}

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

// A window fixture (on testsupport::Logado) that runs tables of failing database steps: a table the step reads (or
// "FUNCTION name", a server function it calls) is renamed away for the step and back (Logado::semTabela).
template <class Base> class ComFalhas : public Base
{
protected:
    // A case told by the error log's places only (";" between two; empty when nothing is logged), whose texts name
    // the missing table; every box shown counts ("title | text", an untitled box under the program's name).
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
            const QString tabela = semLog(c.tabela, c.passo);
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

    // Cases told by the whole error-log lines; messages and questions count.
    void confereLinhas(std::initializer_list<FalhaTabela> casos)
    {
        for (const FalhaTabela &c : casos)
        {
            SCOPED_TRACE(c.nome);
            semLog(c.tabela, c.passo);
            EXPECT_EQ(textos(), c.textos);
            EXPECT_EQ(erros(), c.erro);
        }
    }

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

private:
    // The step with the error log and the boxes emptied first, its table renamed away; answers the table's name.
    QString semLog(const char *tabela, const std::function<void()> &passo)
    {
        this->exec(QStringLiteral("DELETE FROM erros"));
        this->dialogs.clear();
        return this->semTabela(QString::fromLatin1(tabela), passo);
    }
};
} // namespace testsupport
