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

// The frame as the platform window has it now: a widget's own copy is taken at its last move or resize, which may
// come before the window manager has told its frame's extents.
QRect moldura(const QWidget *janela)
{
    return janela->windowHandle() ? janela->windowHandle()->frameGeometry() : janela->frameGeometry();
}

// Whether the window manager has framed the window: its frame is larger than its client area.
bool emoldurada(const QWidget *janela)
{
    return janela->isVisible() && janela->windowHandle() && janela->windowHandle()->isExposed() &&
           moldura(janela) != janela->geometry();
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
    // a window that closes or hides itself once shown leaves nothing on the screen
    const auto fora = [&] { return !janela || !janela->isVisible(); };
    if (!QTest::qWaitFor([&] { return fora() || semMoldura || emoldurada(janela); }, esperaMs))
        return ::testing::AssertionFailure()
               << nome << ": the window manager framed no window in " << esperaMs << " ms (client "
               << texto(janela->geometry()).toStdString() << ", frame " << texto(moldura(janela)).toStdString()
               << ", exposed " << (janela->windowHandle() && janela->windowHandle()->isExposed()) << ", state "
               << int(janela->windowState()) << ", flags " << std::hex << int(janela->windowFlags()) << std::dec
               << ", modal " << int(janela->windowModality()) << ")";
    // the manager may still move it where it places windows: until it keeps still
    QRect antes;
    static_cast<void>(QTest::qWaitFor(
        [&]
        {
            if (fora())
                return true;
            const QRect agora = moldura(janela);
            const bool parada = agora == antes;
            antes = agora;
            QTest::qWait(50);
            return parada;
        },
        esperaMs));
    if (fora())
        return ::testing::AssertionSuccess();
    const QScreen *tela = janela->screen();
    if (tela->geometry().size() != Tela)
        return ::testing::AssertionFailure() << nome << ": the screen is " << tela->geometry().width() << "x"
                                             << tela->geometry().height() << ", not 1366x768";
    const QRect area = tela->availableGeometry();
    const QRect frame = moldura(janela);
    const QRect cliente = janela->geometry();
    if (!area.contains(frame))
        return ::testing::AssertionFailure() << nome << ": frame " << texto(frame).toStdString() << " (client "
                                             << texto(cliente).toStdString() << ") outside the screen's "
                                             << texto(area).toStdString();
    // a window whose frame would not fit is shrunk by the manager: the size it asked for is what counts
    const QSize margens = frame.size() - cliente.size();
    if (const QSize p = pedido(janela);
        p.isValid() && (p.width() + margens.width() > area.width() || p.height() + margens.height() > area.height()))
        return ::testing::AssertionFailure() << nome << ": asked a client area of " << p.width() << "x" << p.height()
                                             << ", whose frame (" << margens.width() << "x" << margens.height()
                                             << " more) exceeds the screen's " << texto(area).toStdString()
                                             << "; the window manager gave it " << cliente.width() << "x"
                                             << cliente.height();
    return ::testing::AssertionSuccess();
}
} // namespace moldura
