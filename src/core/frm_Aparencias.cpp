/*
 * Shows a notice that the routine is discontinued, with one button to close it, while the former
 * controls live on in a hidden container with their slots connected. In those slots the picture
 * search fills the path field, and applying checks the id and the file, hands the picture to an
 * open main menu and then writes the configuration row. The database work goes through the
 * module's connection, and closing the window releases the module's shared query.
 */
#include "core/frm_Aparencias.h"

#include "core/AvisoSimples.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "core/dados/AparenciaSql.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBancoMostra.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
// "Imagens/" is appended without a separator, so the folder before it has to end in "/".
QString pastaImagens(const ConfiguracaoPrograma &configuracao)
{
    return (configuracao.dirExe.isEmpty() ? programdir::path() : configuracao.dirExe) + QStringLiteral("Imagens/");
}

} // namespace

TfrmAparencias::TfrmAparencias(QWidget *parent, const janelas::MeiosJanela &m) : QDialog(parent), m_meios(m)
{
    // Has to come first: the connections below need the buttons it creates.
    setupUi();
    connect(Button1, &QPushButton::clicked, this, &TfrmAparencias::btnDescartarClick);
    connect(btnDescartar, &QPushButton::clicked, this, &TfrmAparencias::btnDescartarClick);
    connect(btnBuscaImagem, &QPushButton::clicked, this, &TfrmAparencias::btnBuscaImagemClick);
    connect(btnPastaSistema, &QPushButton::clicked, this, &TfrmAparencias::btnPastaSistemaClick);
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmAparencias::btnAplicarClick);
}

TfrmAparencias::~TfrmAparencias() = default;

void TfrmAparencias::setupUi()
{
    setWindowTitle(QStringLiteral("Aparência do sistema."));
    // CustomizeWindowHint drops the default title bar set, leaving the title, system menu and
    // close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The window destroys itself once closed, so whoever opens it must create it with new and not
    // keep a plain pointer past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(613, 107);

    lblAviso = new QLabel(QStringLiteral("Rotina Descontinuada. Mantida a Chamada por Compatibilidade Apenas"), this);
    QFont f = lblAviso->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    lblAviso->setFont(f);
    lblAviso->setAlignment(Qt::AlignCenter);
    Button1 = new QPushButton(QStringLiteral("Fechar"), this);
    Button1->setDefault(true);
    Button1->setMinimumWidth(100);

    // The discontinued controls: never shown, never focused.
    m_descontinuados = new QWidget(this);
    // Left empty, this field makes btnAplicarClick stop at its first check.
    edtId = new QLineEdit(m_descontinuados);
    edtFundoSistema = new QLineEdit(m_descontinuados);
    edtFundoSistema->setReadOnly(true);
    btnBuscaImagem = new QPushButton(QStringLiteral("Procurar..."), m_descontinuados);
    edtPastaSistema = new QLineEdit(m_descontinuados);
    edtPastaSistema->setEnabled(false);
    btnPastaSistema = new QPushButton(QStringLiteral("Procurar..."), m_descontinuados);
    btnPastaSistema->setEnabled(false);
    edtPasta = new QLineEdit(m_descontinuados);
    edtPasta->setEnabled(false);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar Modificações"), m_descontinuados);
    btnDescartar = new QPushButton(QStringLiteral("Descartar Modificações"), m_descontinuados);
    auto *antigos = new QGridLayout(m_descontinuados);
    antigos->addWidget(new QLabel(QStringLiteral("Id da configuração."), m_descontinuados), 0, 0);
    antigos->addWidget(edtId, 0, 1);
    antigos->addWidget(new QLabel(QStringLiteral("Caminho da imagem de fundo do sistema."), m_descontinuados), 1, 0);
    antigos->addWidget(edtFundoSistema, 1, 1);
    antigos->addWidget(btnBuscaImagem, 1, 2);
    antigos->addWidget(new QLabel(QStringLiteral("Pasta do sistema."), m_descontinuados), 2, 0);
    antigos->addWidget(edtPastaSistema, 2, 1);
    antigos->addWidget(btnPastaSistema, 2, 2);
    antigos->addWidget(edtPasta, 3, 1);
    antigos->addWidget(btnAplicar, 4, 1);
    antigos->addWidget(btnDescartar, 4, 2);
    // Runs after the last old control is created, because findChildren sees just the children that
    // exist at that moment.
    for (QWidget *w : m_descontinuados->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    // Hiding the container hides its children too. It is also kept out of the window's layout
    // below, so it takes no space in the fixed size.
    m_descontinuados->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(lblAviso);
    layout->addStretch();
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
}

void TfrmAparencias::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TfrmAparencias::FormShow()
{
    // Centres on the area free of task bars. For an area of 1920 by 1040 at the origin the centres
    // are (959, 519) and (306, 53), so the window goes to (653, 466). Without a screen it stays
    // where it is.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    Button1->setFocus();
}

void TfrmAparencias::btnBuscaImagemClick()
{
    aviso::mensagem(QStringLiteral("O ideal é qua a imagem tenha 1870 pixels de largura por 511 pixels de altura."),
                    this);
    // Serves first as the folder where the file dialog starts; a choice then replaces it with the
    // full picture path.
    caminhoArquivo = pastaImagens(m_meios.configuracao);
    const QString escolhido =
        ui::openFileName(QStringLiteral("Abrir Figura"), caminhoArquivo, QStringLiteral("JPEG (*.jpg)"), this);
    if (escolhido.isEmpty())
        return;
    // Only the name counts: the picture is expected in the program's pictures folder.
    caminhoArquivo = pastaImagens(m_meios.configuracao) + QFileInfo(escolhido).fileName();
    // With the program in C:/App/, choosing D:/Fotos/fundo.jpg puts C:/App/Imagens/fundo.jpg here.
    // The file is not copied, so applying finds it just when a picture of that name is already in
    // that folder.
    edtFundoSistema->setText(caminhoArquivo);
}

void TfrmAparencias::btnPastaSistemaClick()
{
    // The dialog picks a file, and the folder holding that file becomes the value; cancelling
    // keeps the old one.
    const QString escolhido =
        ui::openFileName(QStringLiteral("Abrir Pasta"), QString(), QStringLiteral("outro (*.otr)"), this);
    if (!escolhido.isEmpty())
        edtPastaSistema->setText(QFileInfo(escolhido).absolutePath());
}

void TfrmAparencias::btnAplicarClick()
{
    bool idValido = false;
    // Empty text or something like "12a" clears idValido; the number alone would be 0 and could
    // not be told from a typed 0.
    const int id = edtId->text().trimmed().toInt(&idValido);
    const QString caminho = edtFundoSistema->text().trimmed();
    // Checked before anything changes: a bad id or picture writes no row and leaves the menu as it is.
    if (!idValido)
    {
        aviso::mensagem(QStringLiteral("Informe o Id da configuração."), this);
        return;
    }
    // Opening the file doubles as the test that it exists and can be read. It closes itself when
    // the method returns.
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
    {
        aviso::mensagem(QStringLiteral("Imagem não encontrada: ") + caminho, this);
        return;
    }
    // Read whole before the database step, so that step works on bytes already in memory.
    const QByteArray imagem = arquivo.readAll();

    // The menu is found by class name and reached through its interface; with no menu open this is
    // skipped and the row is still written.
    if (QWidget *menu = forms::findOpenWindow(QStringLiteral("TFormMenuPrincipal")))
        if (auto *m = janelas::como<janelas::IMenuPrincipal>(menu))
            m->CarregaImagem(caminho);

    janelas::Banco &banco = m_meios.banco;
    // Declared outside the step because the lambda fills it by reference and the row count is
    // tested after the step ends.
    qint64 gravadas = 0;
    // Shows the first text over this window and ignores the second argument.
    const auto mostra = [this](const QString &texto, const QString &) { aviso::mensagem(texto, this); };
    if (!janelas::passoBanco(m_meios, mostra, {.local = QStringLiteral("Erro Insert frm_Teste, frm_Teste")},
                             [&]
                             {
                                 // The connection is opened before its reference is taken and the
                                 // statement run. A failure in here is handled by passoBanco,
                                 // whose false answer leaves the method with the window still
                                 // open.
                                 banco.abre();
                                 db::DbConnection &conexao = banco.conexao();
                                 fechaConsultaCompartilhada(banco);
                                 gravadas =
                                     aparencia::grava(conexao, id, caminho, imagem, edtPastaSistema->text().trimmed());
                             }))
        return;
    // The statement ran but matched no id. This is not a database error, so it gets its own
    // message, and the window stays open for another id.
    if (gravadas == 0)
    {
        aviso::mensagem(QStringLiteral("Id da configuração não encontrado."), this);
        return;
    }
    aviso::mensagem(QStringLiteral("Registro gravado com sucesso"), this);
    // The shared query is closed before the connection it runs on is dropped.
    fechaConsultaCompartilhada(banco);
    banco.Desconecta();
    // Leads to closeEvent, and from there to FormClose.
    close();
}

void TfrmAparencias::btnDescartarClick()
{
    // Nothing has to be undone, since the row is written by btnAplicarClick alone.
    close();
}

void TfrmAparencias::closeEvent(QCloseEvent *event)
{
    // The release hangs on the close event, so the buttons and the title bar's close button share
    // it.
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmAparencias::FormClose()
{
    // Lets go of the module's shared query, which other windows use as well, so that this window
    // leaves no result open on it.
    liberaConsultaCompartilhada(m_meios.banco);
}
