#include "core/janelas/frm_Mensagens.h"

#include "core/janelas/ColorButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmMensagens::TfrmMensagens(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(btnProssegue, &QPushButton::clicked, this, &TfrmMensagens::btnProssegueClick);
    connect(btnSim, &QPushButton::clicked, this, &TfrmMensagens::btnSimClick);
    connect(btnNao, &QPushButton::clicked, this, &TfrmMensagens::btnNaoClick);
    FormCreate();
}

void TfrmMensagens::setupUi()
{
    setWindowTitle(QStringLiteral(" Mensagem"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(211, 235, 235));
    setPalette(pal);

    QFont labelFont(QStringLiteral("Segoe UI Symbol"));
    labelFont.setPointSize(10);
    lbl1 = new QLabel(QStringLiteral("M1"), this);
    lbl2 = new QLabel(this);
    for (QLabel *l : {lbl1, lbl2})
    {
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(272);
        l->setWordWrap(true);
    }

    const auto button = [this](const QString &caption)
    {
        auto *b = new TColorButton(caption, this);
        b->setBackColor(QColor(198, 236, 255));
        b->setForeColor(Qt::black);
        b->setHoverColor(QColor(225, 245, 255));
        b->setMinimumSize(75, 25);
        return b;
    };
    btnProssegue = button(QStringLiteral("Ok"));
    btnSim = button(QStringLiteral("Sim"));
    btnNao = button(QStringLiteral("Não"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnProssegue);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnNao);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(lbl1, 0, Qt::AlignHCenter);
    layout->addWidget(lbl2, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(293, 100);
    resize(293, 100);
}

std::pair<QString, QString> TfrmMensagens::divideMensagem(const QString &text)
{
    if (text.size() <= 32)
        return {text, QString()};
    for (qsizetype i = 32; i >= 0; --i)
        if (text[i] == u' ' || text[i] == u'-')
            return {text.left(i + 1), text.mid(i + 1)};
    return {text.left(32), text.mid(32)};
}

void TfrmMensagens::FormShow()
{
    const bool twoButtons = pTipo != 0;
    btnProssegue->setVisible(!twoButtons);
    btnSim->setVisible(twoButtons);
    btnNao->setVisible(twoButtons);
    if (!twoButtons)
        btnProssegue->setFocus();
    else
        (pBotaoDefault ? btnSim : btnNao)->setFocus();
    const auto [first, second] = divideMensagem(pMensagens);
    lbl1->setText(first);
    lbl2->setText(second);
}

void TfrmMensagens::btnProssegueClick()
{
    accept();
}

void TfrmMensagens::btnSimClick()
{
    pBotaoDefault = true;
    accept();
}

void TfrmMensagens::btnNaoClick()
{
    pBotaoDefault = false;
    reject();
}
