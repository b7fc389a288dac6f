#pragma once

#include <QEvent>
#include <QPointF>
#include <QWidget>
#include <QWindow>

// The window system's own queue (Qt's platform interface, exported by QtGui; its header is not installed here).
// Only the calls below are declared, as QtGui defines them.
class QWindowSystemInterface
{
public:
    class AsynchronousDelivery;
    template <typename Delivery>
    static bool handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                                 Qt::MouseEventSource source);
    template <typename Delivery> static bool handleCloseEvent(QWindow *window);
};

namespace testsupport
{
// What the user does while a step runs: a click or a close put in the window system's queue, where it waits for the
// next pass of the event loop as the user's own would (QTest's clicks are delivered at once). A step that lets the
// user's input through takes it in the middle; one that does not leaves it for after.
inline void cliqueNaFila(QWidget *alvo)
{
    QWidget *janela = alvo->window();
    QWindow *w = janela->windowHandle();
    const QPointF local = alvo->mapTo(janela, alvo->rect().center());
    const QPointF global = alvo->mapToGlobal(alvo->rect().center());
    using D = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<D>(w, local, global, Qt::LeftButton, Qt::LeftButton,
                                                QEvent::MouseButtonPress, Qt::NoModifier,
                                                Qt::MouseEventNotSynthesized);
    QWindowSystemInterface::handleMouseEvent<D>(w, local, global, Qt::NoButton, Qt::LeftButton,
                                                QEvent::MouseButtonRelease, Qt::NoModifier,
                                                Qt::MouseEventNotSynthesized);
}

inline void fechaNaFila(QWidget *janela)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        janela->window()->windowHandle());
}
} // namespace testsupport
