/*
 * Edits the single Param_NFCe settings row in place. Transfere reads the row into the controls,
 * btnEditarClick takes a snapshot of it in m_antes and opens the fields, and btnSalvarClick
 * validates, writes and reads the row back. pBotao holds the state that ties these together: a
 * save is accepted only while it is Altera. The time-zone flag is worked out from the workstation
 * rather than chosen by the user, yet it is saved with the rest. Transfere and the save each open
 * their own connection.
 */
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/ParamNfceSql.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmParamNFCeFuso::Titulo =
    QStringLiteral("Parametriza importação de NFCe para SPED - Local de Busca para Atualizações do Sistema");

namespace
{
const QString TituloAviso = QStringLiteral("Parametriza NFCe para SPED - Fuso horário");
const QString TituloBanco = QStringLiteral("Acesso ao Banco de Dados");
// The NFC-e file marker: letters, digits, "_", "-" and "." only, so it never widens the scan's mask.
const QRegularExpression MarcaArquivo(QStringLiteral("^[A-Za-z0-9_.-]{1,20}$"));

// A folder as stored: trimmed, with its final separator; none stays none (never the root).
QString comBarra(const QString &pasta)
{
    const QString p = pasta.trimmed();
    // " /srv/nfce " becomes "/srv/nfce/", while "/srv/nfce/" comes back as it is. An empty text
    // must stay empty, because adding the separator would turn "no folder" into "/".
    return p.isEmpty() || p.endsWith(u'/') ? p : p + u'/';
}
} // namespace

TfrmParamNFCeFuso::TfrmParamNFCeFuso(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    // FormShow hands this object name and the window title to AcessoPerfil, so changing either one
    // changes what the access check is asked.
    setObjectName(QStringLiteral("frmParamNFCeFuso"));
    setWindowTitle(Titulo);
    auto *corpo = new QGridLayout;
    layoutPrincipal()->addLayout(corpo);
    corpo->addWidget(janelas::rotulo(QStringLiteral("Informe o tipo de busca e o prefixo/sufixo da busca:"), this), 0, 0, 1, 2);
    gbTipoBusca = new QGroupBox(this);
    rgTipoBusca = nfe::gestao::grupoRadio(gbTipoBusca, {QStringLiteral("Busca pelo prefixo (Tipo XML_NFCe)"),
                                      QStringLiteral("Busca pelo sufixo (Tipo XML)")});
    edtPrefSuf = new QLineEdit(this);
    edtPrefSuf->setObjectName(QStringLiteral("edtPrefSuf"));
    // the marker is part of a file name as the terminals write it ("XML_NFCe", "xml", "0012"): kept as typed
    edtPrefSuf->setValidator(new QRegularExpressionValidator(MarcaArquivo, edtPrefSuf));
    corpo->addWidget(gbTipoBusca, 1, 0);
    corpo->addWidget(edtPrefSuf, 1, 1, Qt::AlignVCenter);
    gbTipoPasta = new QGroupBox(QStringLiteral("Tipo de busca na pasta selecionada:"), this);
    rgTipoPasta = nfe::gestao::grupoRadio(gbTipoPasta, {QStringLiteral("Todos os arquivos encontram-se na pasta selecionada"),
                                      QStringLiteral("Tipo PS supervisor em pasta padrão + CpDDMMAA"),
                                      QStringLiteral("Tarvela_PDV em pasta padrão + AAMMDD")});
    corpo->addWidget(gbTipoPasta, 2, 0, 1, 2);
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    btnPasta = new QToolButton(this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnPasta->setText(QStringLiteral("..."));
    corpo->addWidget(janelas::rotulo(QStringLiteral("Pasta dos arquivos NFCe"), this), 3, 0, 1, 2);
    corpo->addWidget(edtPasta, 4, 0);
    corpo->addWidget(btnPasta, 4, 1, Qt::AlignLeft);
    gbFuso = new QGroupBox(this);
    rgFuso = nfe::gestao::grupoRadio(gbFuso, {QStringLiteral("Fuso horário -03:00"), QStringLiteral("Fuso horário -02:00")});
    // The group is hidden and disabled but not idle: Transfere checks one of its buttons and
    // btnSalvarClick stores that button's id.
    gbFuso->setEnabled(false);
    gbFuso->hide();
    corpo->addWidget(janelas::rotulo(QStringLiteral("Local de Busca p/Atualização do Sistema - Novas Versões"), this), 5, 0, 1, 2);
    edtPastaVersao = new QLineEdit(this);
    edtPastaVersao->setObjectName(QStringLiteral("edtPastaVersao"));
    corpo->addWidget(edtPastaVersao, 6, 0, 1, 2);
    // one row of settings, only ever altered; the folder button works while editing
    defineCampos({{.widget = gbTipoBusca},
                  {.widget = gbTipoPasta},
                  {.widget = edtPrefSuf, .limite = 20},
                  {.widget = edtPasta},
                  {.widget = btnPasta},
                  {.widget = edtPastaVersao, .limite = 100}});
    // The picker opens at the folder now in the field. A cancelled dialog returns an empty string,
    // and the test below then keeps the old folder instead of blanking it.
    connect(btnPasta, &QToolButton::clicked, this,
            [this]
            {
                const QString p = ui::existingDirectory(QStringLiteral("Selecione a Pasta"), edtPasta->text(), this);
                if (!p.isEmpty())
                    edtPasta->setText(comBarra(p));
            });
    // Runs once the controls exist and the editable fields are declared; a control added to this
    // window belongs above this call.
    FormCreate();
    resize(620, 520);
}

TfrmParamNFCeFuso::~TfrmParamNFCeFuso() = default;

void TfrmParamNFCeFuso::closeEvent(QCloseEvent *event)
{
    // Our own release of the connection comes before the base handles the event.
    FormClose();
    TCrudPadrao::closeEvent(event);
}

QString TfrmParamNFCeFuso::pegaTimeZone()
{
    // The standard offset leaves daylight saving out, so the result doesn't change with the
    // season. For -10800 seconds the division gives -3 and the text is "-03:00"; zero gives
    // "+00:00". The division drops any part of an hour, so -12600 seconds also gives "-03:00".
    const int segundos = QTimeZone::systemTimeZone().standardTimeOffset(relogio::agora());
    const int horas = segundos / 3600;
    return QStringLiteral("%1%2:00").arg(horas < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(qAbs(horas), 2, 10, QLatin1Char('0'));
}

// The window is put at rest, with its fields closed, before the row is loaded. A refused profile
// closes it again, and that passes through closeEvent and so through FormClose.
void TfrmParamNFCeFuso::FormShow()
{
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    Desabilita();
    Transfere();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmParamNFCeFuso::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

// The settings are never created nor deleted here: New and Delete stay off in every state.
void TfrmParamNFCeFuso::Desabilita()
{
    // The base goes first, so whatever it does to the buttons is overridden by the two lines
    // below.
    TCrudPadrao::Desabilita();
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
}

void TfrmParamNFCeFuso::Habilita()
{
    TCrudPadrao::Habilita();
    // The time-zone group is not among the fields given to defineCampos, so it is closed again
    // here after the base has opened the window for editing.
    gbFuso->setEnabled(false);
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
}

void TfrmParamNFCeFuso::Transfere()
{
    // Set before connecting, so the flag follows the workstation even when the database can't be
    // reached. It is not read from the row: "-03:00" selects button 0 and any other offset button
    // 1.
    rgFuso->button(pegaTimeZone() == u"-03:00" ? 0 : 1)->setChecked(true);
    if (!janelas::conecta(this))
        return;
    // Filled inside the step and used after it. A failed read leaves it empty, the loop below does
    // nothing and the controls keep what they had.
    QList<gestao::ParamNfce> linhas;
    janelas::passoBanco(this,
                        {.local = QStringLiteral("Erro Select frm_ParamNFCeFuso, Param_NFCe"), .desconecta = false},
                        [&] { linhas = gestao::ParamNfceSql(meios().banco.conexao()).linhas(); });
    for (const gestao::ParamNfce &p : std::as_const(linhas))
    {
        // button() returns null for an id the group doesn't have, so an unexpected stored code
        // leaves the current choice alone.
        if (QAbstractButton *b = rgTipoBusca->button(p.tipoBusca))
            b->setChecked(true);
        edtPastaVersao->setText(p.pastaVersao);
        edtPasta->setText(p.pastaBusca);
        if (QAbstractButton *b = rgTipoPasta->button(p.tipoPasta))
            b->setChecked(true);
        if (p.prefSuf.isEmpty())
        {
            // setText is not held back by the validator, so this hint can be shown although it
            // breaks the marker's pattern. Its spaces make valida refuse it, which keeps the hint
            // from being saved as a marker.
            edtPrefSuf->setText(QStringLiteral("Informar o prefeixo/sufixo"));
            Mensagem(QStringLiteral("Informe o prefixo/sufixo."), TituloAviso);
            break;
        }
        edtPrefSuf->setText(p.prefSuf);
    }
    // The read step was told not to disconnect, so the connection is closed here, also after a
    // failed read or the early break.
    meios().banco.Desconecta();
}

// Left empty so that the base's handler does not run and this window can't start adding a row.
void TfrmParamNFCeFuso::btnNovoClick()
{
}

void TfrmParamNFCeFuso::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    // The snapshot has to be taken before anything is typed, since altera receives it later as the
    // state before the change.
    gestao::ParamNfceSql::antes(m_faces.alteracoes, m_antes);
    MudaEstado(janelas::Estado::Altera);
    Habilita();
}

bool TfrmParamNFCeFuso::valida()
{
    // Both checks run even when the first fails, so the user is told of both problems at once.
    bool ok = true;
    // A marker is a piece of a file name, never a pattern or a path; the read's own hint text is none.
    const QString marca = edtPrefSuf->text().trimmed();
    if (!MarcaArquivo.match(marca).hasMatch())
    {
        Mensagem(QStringLiteral("Informe o prefixo/sufixo."), TituloAviso);
        ok = false;
    }
    if (edtPasta->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o driver."), TituloAviso);
        ok = false;
    }
    return ok;
}

void TfrmParamNFCeFuso::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Altera)
        return;
    // A refused check keeps the window altering with what was typed.
    if (!valida())
        return;
    if (!janelas::conecta(this))
        return;
    // A refused change log is not a database error, so passoBanco can succeed without the row
    // being altered; this flag carries that case out of the lambda.
    bool recusado = false;
    const auto grava = [&]
    {
        gestao::ParamNfceSql dados(this->meios().banco.conexao());
        // Decides between insert and update: an empty table gets its first row from this save,
        // without a snapshot or change log being passed.
        const bool vazia = dados.vazia();
        edtPastaVersao->setText(comBarra(edtPastaVersao->text()));
        // checkedId() is -1 when no button is checked; qMax stores that as 0, the first option.
        const gestao::ParamNfce p{.tipoBusca = qMax(0, rgTipoBusca->checkedId()),
                                  .prefSuf = edtPrefSuf->text().trimmed(),
                                  .fuso = qMax(0, rgFuso->checkedId()),
                                  .tipoPasta = qMax(0, rgTipoPasta->checkedId()),
                                  .pastaBusca = comBarra(edtPasta->text()),
                                  .pastaVersao = edtPastaVersao->text()};
        if (vazia)
        {
            dados.insere(p);
            Mensagem(QStringLiteral("Registro de configuração incluido com sucesso."), TituloBanco);
            return;
        }
        if (const ResultadoLog log = dados.altera(this->m_faces.alteracoes, p, m_antes); !log)
        {
            // the change log refused its rows and took the update back with it
            recusado = true;
            Mensagem(log.texto + QStringLiteral(". Registro não alterado."), TituloBanco);
            return;
        }
        Mensagem(QStringLiteral("Registro de configuração atualizado com sucesso."),
                 QStringLiteral("Configurações NFCe/SPED/FUSO"));
    };
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Erro Update frm_ParamNFCeFuso, Param_NFCe")}, grava) ||
        recusado)
        return;
    // Reached only after a successful write. On the failures above, the snapshot and the Altera
    // state stay, so the user can correct and save again against the same "before" values.
    m_antes = {};
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    // Reads back what was stored, so the search folder appears with the separator comBarra added.
    Transfere();
}

void TfrmParamNFCeFuso::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    // The abandoned snapshot is dropped, so it can't be passed to a later save.
    m_antes = {};
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
}
