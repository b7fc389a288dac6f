#include "app/Entrada.h"

#include "app/SingleInstance.h"
#include "core/FormRegistry.h"
#include "core/Imagens.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TFormEntrada::TFormEntrada(QWidget *parent, const janelas::Meios &meios)
    : QWidget(parent), lockPath(SingleInstance::defaultLockPath()), m_meios(meios)
{
    setupUi();
    connect(Timer1, &QTimer::timeout, this, &TFormEntrada::Timer1Timer);
}

TFormEntrada::~TFormEntrada() = default;

void TFormEntrada::setupUi()
{
    setWindowTitle(QStringLiteral("Entrada do sistema"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    Image1 = new QLabel(this);
    Image1->setPixmap(imagens::marca(QSize(460, 240), QStringLiteral("Retaguarda")));

    pb1 = new QProgressBar(this);
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    pb1->setFixedHeight(10);
    // The picture stays in place when the bar goes.
    QSizePolicy keep = pb1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pb1->setSizePolicy(keep);
    pb1->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgba(255,255,255,200); border: 1px solid #1f5f6a; border-radius: 5px; }"
        "QProgressBar::chunk { background: #2a9d8f; border-radius: 4px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(Image1);
    layout->addWidget(pb1);

    // Started when the window shows, so it never runs under the first-run window.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
}

void TFormEntrada::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TFormEntrada::FormShow()
{
    if (configGravada)
    {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (pb1->value() < 100)
        Timer1->start();
}

void TFormEntrada::Timer1Timer()
{
    pb1->setValue(pb1->value() + 2);
    if (pb1->value() != 100)
        return;
    Timer1->stop();
    pb1->setEnabled(false);
    pb1->hide();
    if (!ChecaExe())
    {
        close();
        QCoreApplication::quit();
        return;
    }
    if (!m_login)
        if (const auto login = forms::findClass(QStringLiteral("TTelaLogin")))
            m_login = login->create(this, m_meios);
    Timer1->setInterval(0);
    if (m_login)
        m_login->show();
}

bool TFormEntrada::ChecaExe()
{
    if (!m_lock)
        m_lock = std::make_unique<SingleInstance>(lockPath);
    return m_lock->tryLock();
}
