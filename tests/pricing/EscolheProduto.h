#pragma once

#include "catalog/produtos/frm_ConsProd.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDialog>

namespace testsupport
{
// The next modal window answered as the product look-up with `id` and `descricao` taken; any other is refused.
inline void escolheProduto(ui::ScriptedDialogs &dialogs, const QString &id, const QString &descricao)
{
    dialogs.answerModal(
        [id, descricao](QDialog *d)
        {
            auto *c = dynamic_cast<TfrmConsProd *>(d);
            if (!c)
                return int(QDialog::Rejected);
            c->edt_RetornaId->setText(id);
            c->edt_Desc->setText(descricao);
            return int(QDialog::Accepted);
        });
}
} // namespace testsupport
