/*
 * Lets the user pick SPED text files one at a time and then merge the accepted ones, leaving the
 * rules of both steps to unificacao. Each picked path either comes back with a refusal text or
 * changes the period, root and name that are copied into the read-only fields. The merge takes
 * nothing from the widgets, as the accepted files are held in unificacao. It runs on the interface
 * thread, and callbacks set in the constructor bring its warnings and progress lines back to the
 * window.
 */
#include "sped/geracao/unificado/frm_GeraUnificado.h"

#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "sped/txt/SpedPasta.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

const QString TfrmGeraUnificado::Titulo = QStringLiteral("Unifica Sped de Contribuições, Matriz e Filiais");

TfrmGeraUnificado::TfrmGeraUnificado(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmGeraUnificado"));
    setWindowTitle(Titulo);
    // Builds a field that is for display only: NoFocus also keeps it out of the tab order, so the
    // keyboard moves between the controls that can be used.
    const auto exibe = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    btcSeleciona = new QPushButton(QStringLiteral("Seleciona Sped p/ Unificação"), this);
    btcSeleciona->setObjectName(QStringLiteral("btcSeleciona"));
    ColorButton1 = new QPushButton(QStringLiteral("Unifica Sped de Contribuições"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    edtIni = exibe("edtIni");
    edtFim = exibe("edtFim");
    edtCnpj = exibe("edtCnpj");
    edtRazao = exibe("edtRazao");
    memoTXT = new QPlainTextEdit(this);
    memoTXT->setObjectName(QStringLiteral("memoTXT"));
    memoTXT->setReadOnly(true);
    memoTXT->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *g = new QGridLayout(this);
    g->addWidget(btcSeleciona, 0, 0, 1, 2);
    g->addWidget(ColorButton1, 0, 2, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Início"), this), 1, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Fim"), this), 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CNPJ"), this), 1, 2);
    g->addWidget(edtIni, 2, 0);
    g->addWidget(edtFim, 2, 1);
    g->addWidget(edtCnpj, 2, 2);
    g->addWidget(edtRazao, 3, 0, 1, 4);
    g->addWidget(memoTXT, 4, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);

    connect(btcSeleciona, &QPushButton::clicked, this, &TfrmGeraUnificado::btcSelecionaClick);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmGeraUnificado::ColorButton1Click);
    // Both callbacks capture this, which holds because unificacao is a member and is destroyed
    // along with the window.
    unificacao.aviso = [this](const QString &t) { Mensagem(t, QStringLiteral("Sped")); };
    unificacao.log = [this](const QString &t)
    {
        memoTXT->appendPlainText(t);
        // The merge does not return to the event loop until it ends, so the new line is painted
        // from here. Clicks and keys stay queued meanwhile, so they cannot start a second action
        // in the middle of a run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    FormCreate();
    resize(680, 460);
}

TfrmGeraUnificado::~TfrmGeraUnificado() = default;

void TfrmGeraUnificado::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmGeraUnificado::FormShow()
{
    memoTXT->clear();
}

void TfrmGeraUnificado::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmGeraUnificado::btcSelecionaClick()
{
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione Sped "), sped::pastaSped(),
                                             QStringLiteral("Sped (*.txt *.TXT *.Txt)"), this);
    // An empty path and one that is not a regular file, such as a folder, get the same message,
    // and neither reaches the check.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
    {
        Mensagem(QStringLiteral("Arquivo Sped não Encontrado"), QStringLiteral("Arquivo TXT"));
        return;
    }
    BuscaValida(arquivo);
}

bool TfrmGeraUnificado::BuscaValida(const QString &caminho)
{
    const QString recusa = unificacao.BuscaValida(caminho);
    if (!recusa.isEmpty())
    {
        // A refusal leaves the fields and the list on screen as they were.
        Mensagem(recusa, QStringLiteral("Sped"));
        return false;
    }
    edtCnpj->setText(unificacao.edtCnpj);
    edtRazao->setText(unificacao.edtRazao);
    edtIni->setText(unificacao.edtIni);
    edtFim->setText(unificacao.edtFim);
    memoTXT->appendPlainText(caminho);
    // The focus goes back to the button so that the next branch's file can be picked straight away
    // from the keyboard.
    btcSeleciona->setFocus();
    return false;
}

void TfrmGeraUnificado::ColorButton1Click()
{
    if (!Confirma(QStringLiteral("Confirma a Unificação dos Speds")))
        return;
    // Asked before the buttons are disabled, so after a refusal the user can still add files and
    // try again.
    const QString recusa = unificacao.confereInicio();
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, QStringLiteral("Sped"));
        return;
    }
    btcSeleciona->setEnabled(false);
    ColorButton1->setEnabled(false);
    // The result goes to the folder where the file dialog starts.
    const auto res = unificacao.unifica(sped::pastaSped());
    if (!res.erro.isEmpty())
        Mensagem(res.erro, QStringLiteral("Sped"));
}
