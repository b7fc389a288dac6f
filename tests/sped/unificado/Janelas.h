#pragma once

#include "support/Logado.h"

#include <QStringList>

// The SPED settings and unification windows, logged in as the administrator of store 01.
class JanelasSped : public testsupport::Logado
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
