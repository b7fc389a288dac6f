#pragma once

#include "platform/ui/Dialogs.h"

namespace aviso
{
// A message without a title over the given window.
inline void mensagem(const QString &text, QWidget *parent)
{
    ui::showMessage(text, QString(), ui::MsgKind::Plain, parent);
}
} // namespace aviso
