#pragma once

#include <QWidget>

namespace testsupport
{
// Shows a window as its opening does (a widget made as no window of its own is made one, as the menu's opening
// makes it); one already shown is hidden first and shown anew, as the menu shows a hidden window again, so its show
// step runs as at a second opening.
inline void mostra(QWidget &janela)
{
    if (!janela.isWindow())
        janela.setWindowFlag(Qt::Window);
    if (janela.isVisible())
        janela.hide();
    janela.show();
}
} // namespace testsupport
