#pragma once

#include "platform/ui/ScriptedDialogs.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace testsupport
{
// Answers the next modal window with the supplier/customer look-up: the name `busca` searched (the first row found
// stays chosen), or, when null, closed with nothing listed.
inline void procuraFornecedor(ui::ScriptedDialogs &dialogs, const char *busca)
{
    dialogs.answerModal(
        [busca](QDialog *d)
        {
            auto *f = qobject_cast<TfrmConsFornec *>(d);
            EXPECT_NE(f, nullptr);
            if (f && busca)
            {
                f->edtRazaoSocial->setText(QString::fromUtf8(busca));
                f->btnDespesasClick();
            }
            return 0;
        });
}
} // namespace testsupport
