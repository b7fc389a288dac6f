#include "support/Moldura.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace moldura
{
namespace
{
// The client size of each top-level window when it is shown: the show event comes before the window is mapped.
class Vigia : public QObject
{
public:
    QHash<const QObject *, QSize> pedidos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
        {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow())
            {
                if (!pedidos.contains(w))
                    connect(w, &QObject::destroyed, this, [this, w] { pedidos.remove(w); });
                pedidos.insert(w, w->size());
            }
        }
        return false;
    }
};

Vigia *vigia()
{
    static Vigia *v = [] {
        auto *novo = new Vigia;
        novo->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(novo);
        return novo;
    }();
    return v;
}

// Every window shown from the start of the program is watched.
void vigiaDesdeOInicio()
{
    vigia();
}
Q_COREAPP_STARTUP_FUNCTION(vigiaDesdeOInicio)

// Whether the window manager has framed the window: its frame is larger than its client area.
bool emoldurada(const QWidget *janela)
{
    return janela->isVisible() && janela->windowHandle() && janela->windowHandle()->isExposed() &&
           janela->frameGeometry() != janela->geometry();
}
} // namespace

QString texto(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QSize pedido(const QWidget *janela)
{
    return vigia()->pedidos.value(janela);
}

::testing::AssertionResult naTela(QWidget *w, int esperaMs)
{
    const QPointer<QWidget> janela(w->window());
    const std::string nome = (janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                              : janela->objectName())
                                 .toStdString();
    if (QGuiApplication::platformName() != u"xcb")
        return ::testing::AssertionFailure() << nome << ": not on a desktop (run it through scripts/desktop-test.sh)";
    vigia();
    if (!janela->isVisible())
        janela->show();
    // a window without decorations (a popup, a frameless one) is never framed
    const bool semMoldura = janela->windowFlags().testAnyFlags(Qt::FramelessWindowHint) ||
                            janela->windowType() == Qt::Popup || janela->windowType() == Qt::ToolTip ||
                            janela->windowType() == Qt::SplashScreen;
    if (!QTest::qWaitFor([&] { return !janela || (semMoldura ? janela->isVisible() : emoldurada(janela)); },
                         esperaMs))
        return ::testing::AssertionFailure() << nome << ": the window manager framed no window in " << esperaMs
                                             << " ms";
    // the manager may still move it where it places windows: until it keeps still
    QRect antes;
    static_cast<void>(QTest::qWaitFor(
        [&]
        {
            if (!janela)
                return true;
            const QRect agora = janela->frameGeometry();
            const bool parada = agora == antes;
            antes = agora;
            QTest::qWait(50);
            return parada;
        },
        esperaMs));
    if (!janela)
        return ::testing::AssertionFailure() << nome << ": closed before it was framed";
    const QScreen *tela = janela->screen();
    if (tela->geometry().size() != Tela)
        return ::testing::AssertionFailure() << nome << ": the screen is " << tela->geometry().width() << "x"
                                             << tela->geometry().height() << ", not 1366x768";
    const QRect area = tela->availableGeometry();
    const QRect frame = janela->frameGeometry();
    const QRect cliente = janela->geometry();
    if (!area.contains(frame))
        return ::testing::AssertionFailure() << nome << ": frame " << texto(frame).toStdString() << " (client "
                                             << texto(cliente).toStdString() << ") outside the screen's "
                                             << texto(area).toStdString();
    if (const QSize p = pedido(janela); p.isValid() && p != cliente.size())
        return ::testing::AssertionFailure() << nome << ": asked a client area of " << p.width() << "x" << p.height()
                                             << ", the window manager gave " << cliente.width() << "x"
                                             << cliente.height() << " to keep its frame on the screen";
    return ::testing::AssertionSuccess();
}
} // namespace moldura
