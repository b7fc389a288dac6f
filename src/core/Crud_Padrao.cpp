#include "core/Crud_Padrao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TCrudPadrao::TCrudPadrao(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(btnNovo, &QToolButton::clicked, this, &TCrudPadrao::btnNovoClick);
    connect(btnEditar, &QToolButton::clicked, this, &TCrudPadrao::btnEditarClick);
    connect(btnDeletar, &QToolButton::clicked, this, &TCrudPadrao::btnDeletarClick);
    connect(btnSalvar, &QToolButton::clicked, this, &TCrudPadrao::btnSalvarClick);
    connect(btnDesfaz, &QToolButton::clicked, this, &TCrudPadrao::btnDesfazClick);
    FormCreate();
}

void TCrudPadrao::setupUi()
{
    setWindowTitle(QStringLiteral("Crud Padrão"));
    auto *barra = new QHBoxLayout;
    barra->setSpacing(6);
    const auto button = [this, barra](QStyle::StandardPixmap icon, const QString &caption, QLabel *&label)
    {
        auto *b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(caption);
        b->setFocusPolicy(Qt::NoFocus);
        label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addWidget(label);
        barra->addLayout(column);
        return b;
    };
    btnNovo = button(QStyle::SP_FileIcon, QStringLiteral("Novo"), lbl10);
    btnEditar = button(QStyle::SP_FileDialogDetailedView, QStringLiteral("Alterar"), lbl12);
    btnDeletar = button(QStyle::SP_TrashIcon, QStringLiteral("Excluir"), lbl13);
    btnSalvar = button(QStyle::SP_DialogSaveButton, QStringLiteral("Gravar"), lbl11);
    btnDesfaz = button(QStyle::SP_ArrowBack, QStringLiteral("Desfazer"), lbl14);
    barra->addStretch();
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(barra);
}

void TCrudPadrao::CoordenaBotoes(const QString &state)
{
    struct Row
    {
        const char *state;
        bool novo, alterar, gravar, excluir, desfazer;
    };
    static const Row rows[] = {
        {"INC", false, false, true, false, true}, {"ALT", false, false, true, false, true},
        {"EXC", false, false, false, true, true}, {"GRV", true, false, false, false, true},
        {"NUL", true, true, false, true, false},
    };
    for (const Row &r : rows)
    {
        if (state.compare(QLatin1String(r.state), Qt::CaseInsensitive) != 0)
            continue;
        btnNovo->setEnabled(r.novo);
        btnEditar->setEnabled(r.alterar);
        btnSalvar->setEnabled(r.gravar);
        btnDeletar->setEnabled(r.excluir);
        btnDesfaz->setEnabled(r.desfazer);
        if (state.compare(QLatin1String("NUL"), Qt::CaseInsensitive) == 0)
            Desabilita();
        return;
    }
}

void TCrudPadrao::btnNovoClick()
{
    pLogin.clear();
    CoordenaBotoes(QStringLiteral("INC"));
    pBotao = QStringLiteral("INC");
    Limpa();
    Habilita();
}

void TCrudPadrao::btnEditarClick()
{
    CoordenaBotoes(QStringLiteral("ALT"));
    pBotao = QStringLiteral("ALT");
    Habilita();
}

void TCrudPadrao::btnDeletarClick()
{
    CoordenaBotoes(QStringLiteral("EXC"));
    pBotao = QStringLiteral("EXC");
    // The base deletes nothing: the window asks its own question and deletes.
    Confirma(QStringLiteral("Deseja Excluir o Registro :"));
    emRepouso();
    Transfere();
    QCoreApplication::processEvents();
}

void TCrudPadrao::btnSalvarClick()
{
    if (!validacoes())
        return;
    QCoreApplication::processEvents();
    emRepouso();
}

void TCrudPadrao::btnDesfazClick()
{
    emRepouso();
    Transfere();
    QCoreApplication::processEvents();
}

void TCrudPadrao::emRepouso()
{
    CoordenaBotoes(QStringLiteral("NUL"));
    pBotao = QStringLiteral("NUL");
    Desabilita();
    pLogin.clear();
}

bool TCrudPadrao::validacoes()
{
    return true;
}

void TCrudPadrao::ChangeEnter(QObject *Sender)
{
    TFormBase::ChangeEnter(Sender);
}

void TCrudPadrao::ChangeExit(QObject *Sender)
{
    TFormBase::ChangeExit(Sender);
}

void TCrudPadrao::Datas(QObject *Sender)
{
    TFormBase::Datas(Sender);
}
