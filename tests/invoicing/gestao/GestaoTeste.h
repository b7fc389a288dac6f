#pragma once

#include "support/Logado.h"

#include <QStringList>

// The NF-e management windows on a fresh database, logged in as the administrator of store 01.
class GestaoTeste : public testsupport::Logado
{
protected:
    // "title | text" of every message and question shown, in order.
    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                t << s.title + QStringLiteral(" | ") + s.text;
        return t;
    }
};
