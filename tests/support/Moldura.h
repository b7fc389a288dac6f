#pragma once

// A window's frame on the desktop of scripts/desktop-test.sh: the test program must be a DESKTOP test
// (velquor_test in cmake/Velquor.cmake), which links this helper.

#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace moldura
{
// The screen the desktop tests run on.
inline constexpr QSize Tela{1366, 768};

QString texto(const QRect &r);

// The client size a top-level window asked for when it was last shown, before the window manager saw it (every
// top-level window shown in the program is watched); an invalid size when it was never seen shown.
QSize pedido(const QWidget *janela);

// Shows the top-level window of `w` if hidden, waits (at most `esperaMs`) until the window manager has mapped and
// framed it and it keeps still, and says whether the whole frame, title bar and borders included, lies within the
// screen's available geometry (the screen less the panel), and whether the window kept the client size it asked
// for (a manager that shrinks a window to fit the screen cuts its contents). A window that closes or hides itself
// meanwhile leaves nothing on the screen to check. The wait runs the event loop: a window deleted on closing may be
// gone afterwards.
::testing::AssertionResult naTela(QWidget *w, int esperaMs = 5000);
} // namespace moldura
