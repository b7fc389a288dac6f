#include "app/frm_ConfigBD.h"

#include "core/janelas/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QString DefaultLogFolder = QStringLiteral("/mnt/Tarvela_Servidor/Gravacao/");

void erro(QWidget *parent, const QString &text)
{
    ui::showMessage(text, QStringLiteral("Erro"), ui::MsgKind::Error, parent);
}
} // namespace

TfrmConfigBD::TfrmConfigBD(TDataModulo1 &dados, QWidget *parent) : QDialog(parent), m_dados(dados)
{
    setupUi();
    connect(btnPegaIP, &QPushButton::clicked, this, &TfrmConfigBD::btnPegaIPClick);
    connect(btnCriaINI, &QPushButton::clicked, this, &TfrmConfigBD::btnCriaINIClick);
}

TfrmConfigBD::~TfrmConfigBD() = default;

void TfrmConfigBD::setupUi()
{
    setWindowTitle(QStringLiteral("Configuração do Banco de Dados"));

    lblTitulo = new QLabel(
        QStringLiteral("Este procedimento cria o arquivo Config_Velquor.Ini na pasta de instalação do sistema."), this);
    lblTitulo->setWordWrap(true);
    QFont bold = lblTitulo->font();
    bold.setBold(true);
    lblTitulo->setFont(bold);
    QPalette red = lblTitulo->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    lblTitulo->setPalette(red);

    edtIP = new QLineEdit(this);
    edtIP->setReadOnly(true);
    btnPegaIP = new QPushButton(QStringLiteral("Obter o IP desta máquina"), this);
    btnPegaIP->setMinimumWidth(btnPegaIP->fontMetrics().horizontalAdvance(btnPegaIP->text()) + 32);
    edtCaminho = new QLineEdit(this);
    edtCaminhoServLog = new QLineEdit(DefaultLogFolder, this);
    edtPorta = new QLineEdit(this);
    edtPorta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPorta));
    edtPorta->setToolTip(QStringLiteral("Aporta deverá ser preferencialmente 5432."));
    edtIPServidor = new QLineEdit(this);
    edtUsuario = new QLineEdit(this);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edtNomeBD = new QLineEdit(this);
    btnCriaINI = new QPushButton(QStringLiteral("Gera arquivo INI"), this);
    btnCriaINI->setMinimumWidth(160);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    const auto add = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr)
    {
        auto *l = new QLabel(caption, this);
        l->setBuddy(control);
        grid->addWidget(l, row, 0, Qt::AlignRight);
        grid->addWidget(control, row, 1, 1, beside ? 1 : 2);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    add(QStringLiteral("IP deste computador:"), edtIP, btnPegaIP);
    add(QStringLiteral("Caminho do Banco de Dados:"), edtCaminho);
    add(QStringLiteral("Caminho gravação de logs:"), edtCaminhoServLog);
    add(QStringLiteral("Porta:"), edtPorta);
    add(QStringLiteral("Host para conexão:"), edtIPServidor);
    add(QStringLiteral("Usário:"), edtUsuario);
    add(QStringLiteral("Senha:"), edtSenha);
    add(QStringLiteral("Nome do Banco de Dados:"), edtNomeBD);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCriaINI);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addWidget(lblTitulo);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(600, sizeHint().height());

    m_chain = {edtIP,         btnPegaIP,  edtCaminho, edtCaminhoServLog, edtPorta,
               edtIPServidor, edtUsuario, edtSenha,   edtNomeBD,         btnCriaINI};
    for (qsizetype i = 0; i + 1 < m_chain.size(); ++i)
        setTabOrder(m_chain[i], m_chain[i + 1]);
    for (QWidget *w : m_chain)
        if (qobject_cast<QLineEdit *>(w))
            w->installEventFilter(this);
    btnCriaINI->setDefault(false);
    btnCriaINI->setAutoDefault(true);
}

bool TfrmConfigBD::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const qsizetype i = m_chain.indexOf(static_cast<QWidget *>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && i >= 0 && i + 1 < m_chain.size())
        {
            m_chain[i + 1]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmConfigBD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Over the shown window, not before it.
    QTimer::singleShot(0, this, &TfrmConfigBD::FormShow);
}

void TfrmConfigBD::FormShow()
{
    ui::showMessage(QStringLiteral("Configure o arquivo INI e reinicie o sistema"), QStringLiteral("Informação"),
                    ui::MsgKind::Information, this);
}

void TfrmConfigBD::btnPegaIPClick()
{
    edtIP->setText(GetIP());
}

QString TfrmConfigBD::GetIP()
{
    // The host name's address, unless it is a loopback one (Debian maps the host name to 127.0.1.1): then the
    // first address of a network interface.
    QHostAddress loopback;
    const auto ipv4 = [](const QHostAddress &a) { return a.protocol() == QAbstractSocket::IPv4Protocol; };
    for (const QHostAddress &a : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        if (ipv4(a))
        {
            if (!a.isLoopback())
                return a.toString();
            if (loopback.isNull())
                loopback = a;
        }
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (ipv4(a) && !a.isLoopback())
            return a.toString();
    return loopback.isNull() ? QString() : loopback.toString();
}

bool TfrmConfigBD::validaCampos()
{
    struct Check
    {
        bool failed;
        QLineEdit *focus;
        const char *message;
    };
    const auto empty = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    const auto badIp = [](const QLineEdit *e) { return !TFuncGerais::ChecaIP(e->text().trimmed()); };
    const Check checks[] = {
        {empty(edtIP), edtIP, "Informe o IP da máquina."},
        {badIp(edtIP), edtIP, "IP da máquina inválido."},
        {empty(edtCaminho), edtCaminho, "Informe o caminho do Banco de Dados."},
        {empty(edtPorta), edtPorta, "Informe a porta do Banco de Dados."},
        {empty(edtIPServidor), edtIPServidor, "Informe o IP do servidor do Banco de Dados."},
        {badIp(edtIPServidor), edtIPServidor, "IP do servidor inválido."},
        {empty(edtUsuario), edtUsuario, "Informe o usuário do Banco de Dados."},
        {empty(edtSenha), edtSenha, "Informe a senha do usuário do Banco de Dados."},
        {empty(edtNomeBD), edtNomeBD, "Informe o nome do Banco de Dados."},
        {empty(edtCaminhoServLog), edtCaminhoServLog, "Informe o caminho do Servidor Contingências Gravação de Logs."},
    };
    for (const Check &c : checks)
        if (c.failed)
        {
            erro(this, QString::fromUtf8(c.message));
            return false;
        }
    // The file keeps the password through a scrambler that only knows letters, digits and ".-_@#$%&"; any other
    // character would silently vanish from the stored password.
    if (m_dados.DecryptSTR(m_dados.EncryptSTR(edtSenha->text(), 11), 11) != edtSenha->text())
    {
        erro(this, QStringLiteral("A senha do usuário do Banco de Dados só pode ter letras sem acento, números e os "
                                  "caracteres . - _ @ # $ % &"));
        return false;
    }
    return true;
}

void TfrmConfigBD::btnCriaINIClick()
{
    if (!validaCampos())
        return;
    m_dados.Public_Db = edtNomeBD->text();
    m_dados.Public_User = edtUsuario->text();
    m_dados.Public_Pass = edtSenha->text();
    m_dados.Public_Server = edtIPServidor->text();
    m_dados.Public_Port = edtPorta->text();
    m_dados.configuracao().dirExe = programdir::path();
    QString error;
    if (!m_dados.GravaIniFile(m_dados.configuracao().dirExe, &error))
    {
        erro(this, QStringLiteral("Não foi possível gravar o arquivo ") +
                       arquivoConfiguracao(m_dados.configuracao().dirExe) + QStringLiteral(": ") + error);
        return;
    }
    ui::showMessage(QStringLiteral("Reinicie o sistema."), QStringLiteral("Informação"), ui::MsgKind::Information,
                    this);
    accept();
    QCoreApplication::quit();
}

void TfrmConfigBD::FormClose()
{
    fechaConsultaCompartilhada(m_dados);
    if (m_dados.FDConnection1.connected())
        m_dados.FDConnection1.close();
}

void TfrmConfigBD::reject()
{
    // The close button and Escape: the start goes on without a configuration file.
    FormClose();
    QDialog::reject();
}

bool TfrmConfigBD::Executa(TDataModulo1 &dados)
{
    QPointer<TfrmConfigBD> window = new TfrmConfigBD(dados);
    ui::execModal(window);
    const bool gravado = window && window->result() == QDialog::Accepted;
    delete window.data();
    return gravado;
}
