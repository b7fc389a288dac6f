/*
 * Ties a digital certificate, its PFX path and its password to each store. Moving through the grid
 * copies a store into the fields; Alterar takes a snapshot of the stored state and unlocks them;
 * the "..." button beside the serial number opens the PFX and brings in the certificate's data;
 * Gravar checks and saves. pLinha, set by Transfere, names the row the other steps work on, while
 * m_antes, m_senhaAntes and m_loja carry the state from before the edit to the change log. The
 * password is scrambled in the database and masked in the grid.
 */
#include "invoicing/gestao/config/frm_ConfCertificados.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/dados/CertificadosSql.h"
#include "invoicing/issuing/SenhaCertificado.h"
#include "platform/dfessl/DFeSSL.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloLeituraConfCertificados = QStringLiteral("Erro Lendo Tabela");

gestao::CertificadosSql dadosCertificados(db::DbConnection &conexao)
{
    return gestao::CertificadosSql(conexao);
}

// The stored scrambled password of a store; empty when unreadable.
QString senhaGuardada(db::DbConnection &conexao, int loja)
{
    return dadosCertificados(conexao).senhaGuardada(loja);
}

// Fields are read-only unless the caller says otherwise, since most are filled by code. A maximum
// of 0 means no length limit.
QLineEdit *campoConfCertificados(QWidget *pai, const char *nome, int maximo, bool somenteLeitura = true)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(somenteLeitura);
    if (maximo > 0)
        TFormBase::setMaxLength(e, maximo);
    return e;
}
} // namespace

// A picker with a title row and a single data row, which the caller fills before showing it. The
// row stays blank when no certificate could be read.
TfrmSelCertificado::TfrmSelCertificado(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmSelCertificado"));
    setWindowTitle(QStringLiteral(" Seleção de Certificados Digitais"));
    auto *raiz = new QVBoxLayout(this);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setColCount(5);
    StringGrid1->setRowCount(2);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    janelas::montaTitulos(StringGrid1, {{"Num.Série", 220}, {"Razão Social", 250}, {"CNPJ", 120}, {"Validade", 80},
                                        {"Certificadora", 150}});
    raiz->addWidget(StringGrid1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancel);
    raiz->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 300);
}

// Builds the window with its fields locked. m_faces keeps the change log and the cipher that
// saving and reading the password need later.
TfrmConfCertificados::TfrmConfCertificados(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Cifra> &m)
    : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmConfCertificados"));
    setWindowTitle(QStringLiteral(" Configura Certificados Digitais por Loja"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Clique sobre a Loja Desejada e Depois em ALTERAR, no Final clique em GRAVAR"), this));
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(7);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    raiz->addWidget(StringGrid1, 1);

    auto *g = new QGridLayout;
    edtCnpj = campoConfCertificados(this, "edtCnpj", 0);
    edtFantasia = campoConfCertificados(this, "edtFantasia", 0);
    edtNumSerie = campoConfCertificados(this, "edtNumSerie", 60);
    // The one field open to typing, at most 20 characters and shown masked.
    edtSenha = campoConfCertificados(this, "edtSenha", 20, false);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtCaminho = campoConfCertificados(this, "edtCaminho", 180);
    edtValidade = campoConfCertificados(this, "edtValidade", 0);
    edtRazaoCert = campoConfCertificados(this, "edtRazaoCert", 0);
    edtCnpjCert = campoConfCertificados(this, "edtCnpjCert", 0);
    btn1 = new QToolButton(this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setText(QStringLiteral("..."));
    btnCaminhoCert = new QToolButton(this);
    btnCaminhoCert->setObjectName(QStringLiteral("btnCaminhoCert"));
    btnCaminhoCert->setText(QStringLiteral("..."));
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj Loja"), this), 0, 0);
    g->addWidget(edtCnpj, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Nome Fantasia"), this), 0, 2);
    g->addWidget(edtFantasia, 0, 3, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Senha"), this), 1, 0);
    g->addWidget(edtSenha, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Caminho Certificado"), this), 1, 2);
    g->addWidget(edtCaminho, 1, 3);
    g->addWidget(btnCaminhoCert, 1, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Número de Série"), this), 2, 0);
    g->addWidget(edtNumSerie, 2, 1, 1, 2);
    g->addWidget(btn1, 2, 3, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Validade"), this), 3, 0);
    g->addWidget(edtValidade, 3, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Razão S.Certificado"), this), 4, 0);
    g->addWidget(edtRazaoCert, 4, 1, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("CNPJ Certificado"), this), 5, 0);
    g->addWidget(edtCnpjCert, 5, 1);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnEditar = new QPushButton(QStringLiteral("Alterar"), this);
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnDesfaz = new QPushButton(QStringLiteral("Desfazer"), this);
    for (QPushButton *b : {btnEditar, btnSalvar, btnDesfaz})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(btnEditar, &QPushButton::clicked, this, &TfrmConfCertificados::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfCertificados::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmConfCertificados::btnDesfazClick);
    connect(btn1, &QToolButton::clicked, this, &TfrmConfCertificados::btn1Click);
    connect(btnCaminhoCert, &QToolButton::clicked, this, &TfrmConfCertificados::btnCaminhoCertClick);
    // Any move of the current cell reloads the fields; only the row matters.
    connect(StringGrid1, &::StringGrid::celulaAtual, this, [this](int, int row) { Transfere(row); });
    FormCreate();
    // Comes after all controls exist, so the window starts with Alterar as the way in.
    Desabilita();
    resize(960, 560);
}

TfrmConfCertificados::~TfrmConfCertificados() = default;

void TfrmConfCertificados::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// Rebuilds the grid from the database and is used both on opening and after a save. False means no
// connection or a failed read, with only the titles left in the grid.
bool TfrmConfCertificados::SelectGrade()
{
    // Leaves just the title row, so a second call does not append the stores again.
    StringGrid1->setRowCount(1);
    janelas::montaTitulos(StringGrid1, {{" IdLoja", 45}, {" Nome Fantasia", 295}, {" Cnpj", 95}, {" Serie", 85},
                                        {" Senha", 88}, {" Validade", 78}, {" Caminho Certificado", 230}});
    if (!janelas::conecta(this))
        return false;
    QList<QStringList> lojas;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Open Query, ConfCertificados"),
                              .texto = QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor, Tente "
                                                      "Novamente"),
                              .titulo = TituloLeituraConfCertificados,
                              .desconecta = false},
                             [&] { lojas = dadosCertificados(meios().banco.conexao()).lojas(); }))
        return false;
    for (const QStringList &l : std::as_const(lojas))
    {
        // The current count is the index of the next row: with only the titles it is 1, and the
        // grid then grows to 2.
        const int r = StringGrid1->RowCount();
        StringGrid1->setRowCount(r + 1);
        // The password column never shows the stored text.
        const QString senha = l[4].trimmed().isEmpty() ? QString() : QStringLiteral("******");
        // The query's column order differs from the grid's: name and CNPJ change places, and the
        // store number is padded to two digits, "3" to "03". Transfere reads by grid column, so
        // the two must change together.
        StringGrid1->setRows(r, {TFuncGerais::completaZerosEsquerda(l[0], 2), l[2], l[1], l[3], senha, l[5], l[6]});
    }
    return true;
}

void TfrmConfCertificados::FormShow()
{
    SelectGrade();
    const QString semConfiguracao = QStringLiteral("Erro Conexão c/ Banco, Cheque Internet, tente Novamente");
    bool tem = true;
    // the log names the statement, not the database's text
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Open Query"),
                              .texto = semConfiguracao,
                              .titulo = TituloLeituraConfCertificados,
                              .desconecta = false,
                              .textoRegistro = QStringLiteral("Conexão com Banco, SELECT ConfEmissor")},
                             [&] { tem = dadosCertificados(meios().banco.conexao()).temConfiguracao(); }))
        return;
    // A missing configuration only brings a warning; the window goes on.
    if (!tem)
        Mensagem(semConfiguracao, TituloLeituraConfCertificados);
    Desabilita();
    // Access is asked for by object name and title, so changing either one in the constructor
    // changes what is checked.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

// The shared query is released before the connection is dropped; closeEvent runs this ahead of the
// base class.
void TfrmConfCertificados::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

// Copies a grid row into the fields. The row is remembered even when it is the title row or out of
// range, and btnEditarClick then refuses a value of 0 or less.
void TfrmConfCertificados::Transfere(int linha)
{
    pLinha = linha;
    if (linha <= 0 || linha >= StringGrid1->RowCount())
        return;
    const QString loja = StringGrid1->Cells(0, linha);
    // The grid holds only asterisks, so the password is read from the database and unscrambled.
    // "03" converts to store 3.
    const QString senha = m_faces.cifra.SenhaLida(senhaGuardada(meios().banco.conexao(), loja.toInt()));
    edtCaminho->setText(StringGrid1->Cells(6, linha));
    edtSenha->setText(senha);
    edtCnpj->setText(StringGrid1->Cells(2, linha));
    edtValidade->setText(StringGrid1->Cells(5, linha));
    edtFantasia->setText(StringGrid1->Cells(1, linha));
    edtNumSerie->setText(StringGrid1->Cells(3, linha));
    // These two describe an opened PFX and are not stored in the grid. Emptying them means the
    // certificate must be selected again before btnSalvarClick accepts a save.
    edtRazaoCert->clear();
    edtCnpjCert->clear();
}

// Opens the password and the two "..." buttons for editing. The casts give the list a single
// element type, which a braced list of different widget classes would lack.
void TfrmConfCertificados::Habilita()
{
    btnEditar->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(btnSalvar), static_cast<QWidget *>(btnDesfaz),
                       static_cast<QWidget *>(edtSenha), static_cast<QWidget *>(btn1),
                       static_cast<QWidget *>(btnCaminhoCert)})
        w->setEnabled(true);
    edtSenha->setFocus();
}

void TfrmConfCertificados::Desabilita()
{
    btnEditar->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(btnSalvar), static_cast<QWidget *>(btnDesfaz),
                       static_cast<QWidget *>(edtSenha), static_cast<QWidget *>(btnCaminhoCert)})
        w->setEnabled(false);
}

// Starts an edit of the store in pLinha. No row, a text without digits or store 0 is refused.
void TfrmConfCertificados::btnEditarClick()
{
    const QString loja = pLinha > 0 ? TFuncGerais::So_NumerosT(StringGrid1->Cells(0, pLinha)) : QString();
    if (loja.isEmpty() || loja.toInt() == 0)
    {
        Mensagem(QStringLiteral("Selecione a Loja Desejada na Grade"), QStringLiteral("Seleção de Certificado Digital"));
        return;
    }
    // Must come before the fields are unlocked: the change log compares the save against this
    // snapshot.
    gestao::CertificadosSql::antes(m_faces.alteracoes, edtCnpj->text(), m_antes);
    m_loja = loja.toInt();
    // Kept in its stored, scrambled form, because registraSenha compares it with the stored text
    // after the save.
    m_senhaAntes = senhaGuardada(meios().banco.conexao(), m_loja);
    Habilita();
}

void TfrmConfCertificados::btnCaminhoCertClick()
{
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione o Certificado"), programdir::path(),
                                             QStringLiteral("Arquivos PFX (*.pfx);;Todos os Arquivos (*.*)"), this);
    // A cancelled dialog gives an empty name, and the present path is kept.
    if (!arquivo.isEmpty())
        edtCaminho->setText(arquivo);
}

// Reads the certificate from the chosen PFX and, once the user accepts, copies its data into the
// fields. A file that cannot be opened brings a notice and then the picker with its blank row.
void TfrmConfCertificados::btn1Click()
{
    TfrmSelCertificado picker(this, meios());
    // The certificate of the chosen PFX, opened with the typed password; no CNPJ leaves the one empty row.
    janelas::passoFalivel(
        this, janelas::soAviso(QStringLiteral("%1"), QStringLiteral("Seleção de Certificado Digital")),
        [&]
        {
            TDFeSSL &ssl = DOVaNFe1.SSL();
            // The SSL object is shared through DOVaNFe1, so a certificate loaded earlier is let go
            // before the new path and password are set.
            ssl.DescarregarCertificado();
            ssl.SetArquivoPFX(edtCaminho->text().trimmed());
            ssl.SetSenha(emissao::bytesSenhaCertificado(edtSenha->text()));
            if (!edtCaminho->text().trimmed().isEmpty() && !ssl.CertCNPJ().isEmpty())
                picker.StringGrid1->setRows(1, {ssl.CertNumeroSerie(), ssl.CertRazaoSocial(), ssl.CertCNPJ(),
                                                ssl.CertDataVenc().date().toString(QStringLiteral("dd/MM/yyyy")),
                                                ssl.CertIssuerName()});
        });
    picker.StringGrid1->setRow(1);
    if (ui::execModal(&picker) == QDialog::Accepted)
    {
        // Row 0 holds the titles and no selection can give a negative index; both fall back to row
        // 1.
        const int r = qMax(1, picker.StringGrid1->Row());
        // Accepting a blank row empties these fields, and btnSalvarClick then refuses the save for
        // lack of a serial number.
        edtNumSerie->setText(picker.StringGrid1->Cells(0, r));
        edtValidade->setText(picker.StringGrid1->Cells(3, r));
        edtCnpjCert->setText(picker.StringGrid1->Cells(2, r));
        edtRazaoCert->setText(picker.StringGrid1->Cells(1, r));
    }
}

// Saves the certificate and its change-log entry together. rodou tells that the database step ran
// without failing and log that the entry was accepted; the save counts only with both.
bool TfrmConfCertificados::GravaCertificado(const QString &complemento)
{
    ResultadoLog log;
    const bool rodou = janelas::passoBanco(
        this,
        {.local = QStringLiteral("ExecSql Gravação ConfCertificado"),
         .texto = QStringLiteral("Erro de Gravação ConfCertificado %1"),
         .titulo = QStringLiteral("Erro Gravando Tabela "),
         .desconecta = false},
        [&]
        {
            // The store comes from the grid row, and the password is scrambled here, so the typed
            // text is not what gets stored.
            const gestao::Certificado c{TFuncGerais::So_NumerosT(StringGrid1->Cells(0, pLinha)).toInt(),
                                        edtNumSerie->text(), m_faces.cifra.SenhaGuardada(edtSenha->text()),
                                        edtValidade->text(), edtCaminho->text()};
            log = dadosCertificados(meios().banco.conexao())
                      .grava(m_faces.alteracoes, c, edtCnpj->text(), m_antes, complemento);
        });
    // a refused change-log row took the certificate back with it
    return rodou && log;
}

// Records who changed a store's password and when, but not the password. It compares the stored
// text before and after, so a save that failed or left that text alone records nothing.
void TfrmConfCertificados::registraSenha()
{
    if (senhaGuardada(meios().banco.conexao(), m_loja) == m_senhaAntes)
        return;
    const gestao::TrocaSenha troca{
        TFuncGerais::Dat_Car(relogio::hoje()), relogio::hora().toString(QStringLiteral("HH:mm:ss")),
        sessao().nomeUsuario, edtCnpj->text(),
        QStringLiteral(" Cód.Id_campo: ") + edtCnpj->text() + QStringLiteral("  Descrição: ") + edtFantasia->text()};
    // a change log that could not be written is only logged as an error
    janelas::passoBanco(
        this, {.local = QStringLiteral("TransfDados em DataModulo1 passo 3"), .desconecta = false, .avisa = false},
        [&] { dadosCertificados(meios().banco.conexao()).registraTrocaSenha(troca); });
}

// An empty password or path only draws a warning; a missing certificate or a CNPJ other than the
// store's stops the save.
void TfrmConfCertificados::btnSalvarClick()
{
    if (edtSenha->text().trimmed().isEmpty())
        Mensagem(QStringLiteral("Não é obrigatório Informar a Senha, porém, aconselhável"), QStringLiteral("Senha Certificado"));
    if (edtCaminho->text().trimmed().isEmpty())
        Mensagem(QStringLiteral("Não é obrigatório Informar o Caminho do Certificado, porém, aconselhável"),
                 QStringLiteral("Caminho do Certificado"));
    // edtCnpjCert is filled only by btn1Click, so this forces the PFX to be opened during the
    // edit. Seven characters or fewer count as no CNPJ.
    if (edtNumSerie->text().trimmed().isEmpty() || edtCnpjCert->text().trimmed().size() <= 7)
    {
        Mensagem(QStringLiteral("A Seleção do Certificado é obritatória"), QStringLiteral("Número de Série do Certificado"));
        return;
    }
    // Compares plain text, so both sides must be written the same way: the same number with and
    // without punctuation counts as different.
    if (edtCnpj->text().trimmed() != edtCnpjCert->text().trimmed())
    {
        Mensagem(QStringLiteral("Cnpj do Certificado Difere do Cnpj da Loja"), QStringLiteral("CNPJ do Certificado"));
        return;
    }
    // Kept aside because SelectGrade rebuilds the grid, and a change of current cell can run
    // Transfere and overwrite the fields. They are put back before registraSenha, which writes
    // both into its entry.
    const QString cnpj = edtCnpj->text();
    const QString fantasia = edtFantasia->text();
    if (GravaCertificado(QStringLiteral(" Cód.Id_campo: ") + cnpj + QStringLiteral("  Descrição: ") + fantasia))
    {
        // The snapshot is spent once saved. After a failure it stays, so a new attempt is still
        // compared with the original state.
        m_antes = {};
        Mensagem(QStringLiteral("Configurações Gravadas c/Sucesso"), QStringLiteral("Gravação Arquivo Certificados"));
        Desabilita();
        SelectGrade();
    }
    else
        Mensagem(QStringLiteral("Problemas na Gravação da Tabela de Certificados/Loja"),
                 QStringLiteral("Gravação Arquivo Configurações"));
    edtCnpj->setText(cnpj);
    edtFantasia->setText(fantasia);
    registraSenha();
    // Desabilita does not touch this button, so it is turned off here whatever the outcome.
    btn1->setEnabled(false);
}

// Nothing reaches the database before Gravar, so undoing only drops the snapshot and locks the
// fields.
void TfrmConfCertificados::btnDesfazClick()
{
    m_antes = {};
    Desabilita();
}
