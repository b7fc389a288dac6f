#include "core/janelas/Crud_Padrao.h"

#include "core/janelas/Formulario.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TCrudPadrao::TCrudPadrao(QWidget *parent, const janelas::MeiosJanela &meios) : TFormBase(parent, meios)
{
    setupUi();
    // Through the virtual handlers: the window's own overrides answer the buttons.
    connect(btnNovo, &QToolButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnEditar, &QToolButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnDeletar, &QToolButton::clicked, this, [this] { btnDeletarClick(); });
    connect(btnSalvar, &QToolButton::clicked, this, &TCrudPadrao::salva);
    connect(btnDesfaz, &QToolButton::clicked, this, [this] { btnDesfazClick(); });
    FormCreate();
}

TCrudPadrao::~TCrudPadrao() = default;

void TCrudPadrao::defineLista(janelas::ListaCrud::Forma forma)
{
    m_lista = std::make_unique<janelas::ListaCrud>(*this, std::move(forma));
}

void TCrudPadrao::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (m_lista)
        m_lista->exibida();
}

void TCrudPadrao::closeEvent(QCloseEvent *event)
{
    if (m_lista)
        m_lista->fecha();
    TFormBase::closeEvent(event);
}

void TCrudPadrao::setupUi()
{
    setWindowTitle(QStringLiteral("Crud Padrão"));
    auto *barra = new QHBoxLayout;
    barra->setSpacing(6);
    const auto button = [this, barra](const char *name, QStyle::StandardPixmap icon, const QString &caption,
                                      QLabel *&label)
    {
        auto *b = new QToolButton(this);
        // named, as the screen registry lists a window's buttons by name
        b->setObjectName(QLatin1String(name));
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
    btnNovo = button("btnNovo", QStyle::SP_FileIcon, QStringLiteral("Novo"), lbl10);
    btnEditar = button("btnEditar", QStyle::SP_FileDialogDetailedView, QStringLiteral("Alterar"), lbl12);
    btnDeletar = button("btnDeletar", QStyle::SP_TrashIcon, QStringLiteral("Excluir"), lbl13);
    btnSalvar = button("btnSalvar", QStyle::SP_DialogSaveButton, QStringLiteral("Gravar"), lbl11);
    btnDesfaz = button("btnDesfaz", QStyle::SP_ArrowBack, QStringLiteral("Desfazer"), lbl14);
    barra->addStretch();
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(barra);
}

void TCrudPadrao::CoordenaBotoes(janelas::Estado state)
{
    struct Row
    {
        janelas::Estado state;
        bool novo, alterar, gravar, excluir, desfazer;
    };
    using janelas::Estado;
    static const Row rows[] = {
        {Estado::Inclui, false, false, true, false, true}, {Estado::Altera, false, false, true, false, true},
        {Estado::Exclui, false, false, false, true, true}, {Estado::Gravado, true, false, false, false, true},
        {Estado::Repouso, true, true, false, true, false},
    };
    for (const Row &r : rows)
    {
        if (state != r.state)
            continue;
        btnNovo->setEnabled(r.novo);
        btnEditar->setEnabled(r.alterar);
        btnSalvar->setEnabled(r.gravar);
        btnDeletar->setEnabled(r.excluir);
        btnDesfaz->setEnabled(r.desfazer);
        return;
    }
}

void TCrudPadrao::MudaEstado(janelas::Estado state)
{
    pBotao = state;
    CoordenaBotoes(state);
}

void TCrudPadrao::CoordenaBotoes(const QString &codigo)
{
    if (const auto e = janelas::estadoDoCodigo(codigo))
        CoordenaBotoes(*e);
}

void TCrudPadrao::MudaEstado(const QString &codigo)
{
    if (const auto e = janelas::estadoDoCodigo(codigo))
        MudaEstado(*e);
}

void TCrudPadrao::Repouso()
{
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    pLogin.clear();
}

// The base handlers run none of the field hooks: a window that uses them runs its hooks itself.
void TCrudPadrao::repousoDaBase()
{
    MudaEstado(janelas::Estado::Repouso);
    pLogin.clear();
}

void TCrudPadrao::btnNovoClick()
{
    pLogin.clear();
    MudaEstado(janelas::Estado::Inclui);
}

void TCrudPadrao::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
}

void TCrudPadrao::btnDeletarClick()
{
    MudaEstado(janelas::Estado::Exclui);
    // The base deletes nothing: the window asks its own question and deletes.
    Confirma(QStringLiteral("Deseja Excluir o Registro :"));
    repousoDaBase();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCrudPadrao::btnSalvarClick()
{
    if (!validacoes())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repousoDaBase();
}

void TCrudPadrao::salva()
{
    if (confereTamanhos())
        btnSalvarClick();
}

void TCrudPadrao::btnDesfazClick()
{
    repousoDaBase();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCrudPadrao::defineCampos(QList<CampoCrud> campos)
{
    m_tabela = std::move(campos);
    for (const CampoCrud &c : m_tabela)
    {
        if (auto *e = qobject_cast<QLineEdit *>(c.widget); e && c.limite > 0)
        {
            if (c.coluna.isEmpty())
                setMaxLength(e, c.limite);
            else
                setSavedColumn(e, c.coluna, c.limite);
        }
        if (auto *m = qobject_cast<QPlainTextEdit *>(c.widget); m && c.limite > 0 && !c.coluna.isEmpty())
            setSavedColumn(m, c.coluna, c.limite);
        if (auto *e = qobject_cast<QLineEdit *>(c.widget); e && c.numeros)
            setNumbersOnly(e);
        if (c.tecla)
            OnKeyPress(c.widget, c.tecla);
    }
}

QGridLayout *TCrudPadrao::gradeCampos()
{
    auto *g = new QGridLayout;
    QHash<int, int> proxima; // each line's next column
    for (const CampoCrud &c : m_tabela)
    {
        if (c.rotulo.isEmpty())
            continue;
        int &col = proxima[c.linha];
        g->addWidget(janelas::rotulo(c.rotulo, this), c.linha * 2, col, 1, c.largura);
        g->addWidget(c.widget, c.linha * 2 + 1, col, 1, c.largura);
        if (c.estica > 0)
            g->setColumnStretch(col, c.estica);
        col += c.largura;
    }
    return g;
}

QGridLayout *TCrudPadrao::linhasCampos()
{
    auto *g = new QGridLayout;
    int linha = 0;
    for (const CampoCrud &c : m_tabela)
    {
        if (c.rotulo.isEmpty())
            continue;
        g->addWidget(janelas::rotulo(c.rotulo, this), linha, 0);
        g->addWidget(c.widget, linha, 1);
        ++linha;
    }
    return g;
}

bool TCrudPadrao::confereObrigatorios(const QString &titulo)
{
    for (const CampoCrud &c : m_tabela)
    {
        if (c.obrigatorio.isEmpty())
            continue;
        const auto *e = qobject_cast<const QLineEdit *>(c.widget);
        const auto *b = qobject_cast<const QComboBox *>(c.widget);
        if ((e && e->text().isEmpty()) || (b && b->currentIndex() < 0))
        {
            Mensagem(c.obrigatorio, titulo);
            return false;
        }
    }
    return true;
}

namespace
{
void limpaCampo(const TCrudPadrao::CampoCrud &c)
{
    if (c.esvazia)
        c.esvazia();
    else if (auto *e = qobject_cast<QLineEdit *>(c.widget); e && c.vazio.isEmpty())
        e->clear();
    else if (e)
        e->setText(c.vazio);
    else if (auto *b = qobject_cast<QComboBox *>(c.widget))
        b->setCurrentIndex(c.indiceVazio);
    else if (auto *k = qobject_cast<QCheckBox *>(c.widget))
        k->setChecked(false);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(c.widget))
        m->clear();
}
} // namespace

void TCrudPadrao::Limpa()
{
    for (const CampoCrud &c : m_tabela)
        if (c.limpa)
            limpaCampo(c);
}

void TCrudPadrao::Habilita()
{
    for (const CampoCrud &c : m_tabela)
    {
        if (pBotao == janelas::Estado::Inclui)
            c.widget->setEnabled(!c.automatico);
        else if (pBotao == janelas::Estado::Altera)
            c.widget->setEnabled(!c.chave && !c.automatico && (!c.alteravel || c.alteravel()));
    }
}

void TCrudPadrao::Desabilita()
{
    for (const CampoCrud &c : m_tabela)
    {
        if (c.limpaEmRepouso)
            limpaCampo(c);
        if (c.repousa)
            c.widget->setEnabled(false);
    }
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
