#pragma once

#include <QWidget>

namespace testsupport
{
// Shows a window as its opening does; one already shown is hidden first and shown anew, as the menu shows a hidden
// window again, so its show step runs as at a second opening.
inline void mostra(QWidget &janela)
{
    if (janela.isVisible())
        janela.hide();
    janela.show();
}
} // namespace testsupport
