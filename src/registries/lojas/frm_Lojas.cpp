/*
 * Keeps the register of stores: lists them in a grid, copies the selected row to the fields, and
 * includes or alters a store for the administrator login. pBotao holds the mode, which decides
 * what a grid click, Habilita and a save do. An alteration first reads the stored record into
 * m_antes. Saving checks the fields, fills the blanks, collects them in a Loja and goes to incluir
 * or alterar. After a successful save the folders go to the configuration file, and the grid and
 * the session's stores are loaded again.
 */
#include "registries/lojas/frm_Lojas.h"

#include "core/FuncoesGerais.h"
#include "core/SessaoLojas.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"
#include "registries/comum/Conexao.h"
#include "registries/comum/Regime.h"
#include "registries/enderecos/frm_ConsMun.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace lojas;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloLojas = QStringLiteral("Cadastro de Lojas");
// Titles the refusals of the checks made before a save, while TituloGravado below titles messages
// about the outcome of the save.
const QString TituloValidacaoLojas = QStringLiteral("Validação loja");
const QString TituloGravado = QStringLiteral("Validação de Loja");
const QString Recusa = QStringLiteral("O usuário atual não pode fazer modificações no cadastro de lojas.");
const QString LocalSelectLojas = QStringLiteral("Erro Select frm_Lojas, Lojas");
const QString LocalInsertLojas = QStringLiteral("Erro Insert frm_Lojas - ins_Loja_Usuario_001, Lojas");
const QString LocalUpdateLojas = QStringLiteral("Erro Update frm_Lojas, Lojas");
// The stored regime is the text before " - ".

enum Coluna
{
    // Grid column indexes, 0 to 24, in the order of the columns from LojasSql::lista. carregaLista
    // copies each row whole, so this order, ColunasGrade and the titles in FormShow must change
    // together.
    ColId,
    ColCnpj,
    ColInscricao,
    ColRazao,
    ColFantasia,
    ColEndereco,
    ColNumero,
    ColComplemento,
    ColBairro,
    ColCidade,
    ColUf,
    ColCep,
    ColFone,
    ColCodUf,
    ColCodMun,
    ColNumFunc,
    ColNumCheck,
    ColMetros,
    ColRegime,
    ColEmail,
    ColGerente,
    ColLeitura,
    ColGravacao,
    ColSerie,
    ColCd
};

// A blank optional text is stored as one blank.
QString umBranco(QLineEdit *e)
{
    // The blank is written into the field itself because campos() reads the text from there
    // afterwards. A text that has content is left as typed, outer blanks included.
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral(" "));
    return e->text();
}

int numeroLojas(QLineEdit *e)
{
    // Only a blank field is rewritten, as "0". The save calls this for that effect and ignores the
    // number, since campos() converts the text again.
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    return TFormBase::So_Numeros(e->text()).toInt();
}
} // namespace

TfrmLojas::TfrmLojas(QWidget *parent, const janelas::Meios &m) : TCrudPadrao(parent, m), m_faces(m)
{
    // The widgets have to exist before conectaSinais connects them.
    setupUi();
    FormCreate();
    conectaSinais();
    // The refusal is told here, but the window can't close before it is shown; the flag makes
    // FormShow close it without loading anything.
    if (!administrador())
    {
        m_recusada = true;
        Mensagem(Recusa, TituloLojas);
    }
}

TfrmLojas::~TfrmLojas() = default;

bool TfrmLojas::administrador()
{
    // the login as the parameters name it, never a literal
    return !sessao().login.isEmpty() && sessao().login == m_faces.leituras.LoginAdministrador();
}

void TfrmLojas::setupUi()
{
    setObjectName(QStringLiteral("frmLojas"));
    setWindowTitle(TituloLojas);
    resize(1100, 690);

    const auto texto = [this] { return new QLineEdit(this); };
    edtId = texto();
    edtId->setReadOnly(true);
    edtCNPJ = texto();
    edtInscricao = texto();
    edtRazSoc = texto();
    edtFantasia = texto();
    edtEndereco = texto();
    edtNumero = texto();
    edtComplemento = texto();
    edtBairro = texto();
    edtCidade = texto();
    cmbUF = new QComboBox(this);
    cmbUF->addItems(registros::ufs());
    edtCEP = texto();
    edtFone = texto();
    edtCodigoUF = texto();
    edtCodMun = texto();
    edtNumFun = texto();
    edtNumCheck = texto();
    edtMetros = texto();
    cmbRegime = new QComboBox(this);
    // stgLojaClick selects regimes by position, so the first three entries must stay those of
    // codes 1, 2 and 3.
    cmbRegime->addItems(registries::regimesLoja());
    edtEmail = texto();
    edtGerente = texto();
    edtLocalLei = texto();
    edtLocalGrav = texto();
    edtSerie = texto();
    Ck_CD = new QCheckBox(QStringLiteral("Marque se Essa Loja for o Centro de Distribuição"), this);
    btnLocalLei = botao(QStringLiteral("btnLocalLei"), QStringLiteral("..."), QString(), this);
    btnLocalGrav = botao(QStringLiteral("btnLocalGrav"), QStringLiteral("..."), QString(), this);
    btnLocalLei->setMinimumWidth(30);
    btnLocalGrav->setMinimumWidth(30);
    btnMunicipio = botao(QStringLiteral("btnMunicipio"), QStringLiteral("Consulta município"), QString(), this);
    btnVincular = botao(QStringLiteral("btnVincular"), QStringLiteral("Vincular"),
                        QStringLiteral("Vincula todos os produtos a loja informada..."), this);

    // CNPJ and inscription are typed on inclusion, or to complete a store saved without them
    const auto documentos = [this] { return m_completaDocumentos; };
    // Caption, column, limit and required message of each field are declared together here. CNPJ
    // has no required message because validacoes asks for it with its own text first. Its limit of
    // 20 leaves room for punctuation, as in the 18 characters of "12.345.678/0001-95", which
    // campos() strips to 14. The "alteravel" entries are functions reading m_completaDocumentos,
    // so their answer follows the flag at the moment it is asked.
    defineCampos({
        {.widget = edtId, .rotulo = QStringLiteral("Id:"), .automatico = true},
        {.widget = edtCNPJ, .rotulo = QStringLiteral("CNPJ:"), .coluna = QStringLiteral("lojas.cnpj"), .limite = 20,
         .alteravel = documentos},
        {.widget = edtInscricao, .rotulo = QStringLiteral("Inscrição:"), .limite = 14, .alteravel = documentos,
         .obrigatorio = QStringLiteral("Informe a inscrição.")},
        {.widget = edtRazSoc, .rotulo = QStringLiteral("Razão social:"), .coluna = QStringLiteral("lojas.razao_soc"),
         .limite = 45, .obrigatorio = QStringLiteral("Informe a razão social."), .largura = 2},
        {.widget = edtFantasia, .rotulo = QStringLiteral("Nome fantasia:"), .coluna = QStringLiteral("lojas.fantasia"),
         .limite = 30, .obrigatorio = QStringLiteral("Informe o nome fantasia.")},
        {.widget = edtEndereco, .rotulo = QStringLiteral("Endereço:"), .coluna = QStringLiteral("lojas.endereco"),
         .limite = 40, .obrigatorio = QStringLiteral("Informe o endereço."), .linha = 1, .largura = 2},
        {.widget = edtNumero, .rotulo = QStringLiteral("Número:"), .coluna = QStringLiteral("lojas.numero"),
         .limite = 6, .obrigatorio = QStringLiteral("Informe o número."), .linha = 1},
        {.widget = edtComplemento, .rotulo = QStringLiteral("Complemento:"),
         .coluna = QStringLiteral("lojas.complemen"), .limite = 30, .linha = 1},
        {.widget = edtBairro, .rotulo = QStringLiteral("Bairro:"), .coluna = QStringLiteral("lojas.bairro"),
         .limite = 35, .obrigatorio = QStringLiteral("Informe o bairro."), .linha = 1},
        {.widget = edtCidade, .rotulo = QStringLiteral("Cidade/Município:"), .coluna = QStringLiteral("lojas.cidade"),
         .limite = 35, .obrigatorio = QStringLiteral("Informe a cidade."), .linha = 1},
        {.widget = cmbUF, .rotulo = QStringLiteral("UF:"), .obrigatorio = QStringLiteral("Informe o estado."),
         .linha = 2},
        {.widget = edtCEP, .rotulo = QStringLiteral("CEP:"), .coluna = QStringLiteral("lojas.cep"), .limite = 8,
         .numeros = true, .obrigatorio = QStringLiteral("Informe o CEP."), .linha = 2},
        {.widget = edtFone, .rotulo = QStringLiteral("Telefones:"), .coluna = QStringLiteral("lojas.fone"),
         .limite = 12, .linha = 2},
        {.widget = edtCodigoUF, .rotulo = QStringLiteral("Código da UF:"), .coluna = QStringLiteral("lojas.cod_uf"),
         .limite = 2, .numeros = true, .obrigatorio = QStringLiteral("Informe o Código do estado."), .linha = 2},
        {.widget = edtCodMun, .rotulo = QStringLiteral("Código do município:"),
         .coluna = QStringLiteral("lojas.cod_mun"), .limite = 5, .numeros = true,
         .obrigatorio = QStringLiteral("Informe o Código do município."), .linha = 2},
        {.widget = edtNumFun, .rotulo = QStringLiteral("Número de funcionários:"), .limite = 9, .numeros = true,
         .obrigatorio = QStringLiteral("Informe o numero de funcionários."), .linha = 3},
        {.widget = edtNumCheck, .rotulo = QStringLiteral("Número de checkouts:"), .limite = 9, .numeros = true,
         .linha = 3},
        {.widget = edtMetros, .rotulo = QStringLiteral("Metros quadrados:"), .limite = 9, .numeros = true, .linha = 3},
        {.widget = cmbRegime, .rotulo = QStringLiteral("Regime:"),
         .obrigatorio = QStringLiteral("Informe o regime tributário."), .linha = 3},
        {.widget = edtEmail, .rotulo = QStringLiteral("E-mail:"), .linha = 3},
        {.widget = edtGerente, .rotulo = QStringLiteral("Gerente:"), .linha = 3},
        // the folders and the series lie in their own grid below, captions at the left
        {.widget = edtLocalLei, .coluna = QStringLiteral("lojas.leitura"), .limite = 150},
        {.widget = edtLocalGrav, .coluna = QStringLiteral("lojas.gravacao"), .limite = 150},
        {.widget = edtSerie, .coluna = QStringLiteral("lojas.serie_atual"), .limite = 3, .automatico = true},
        {.widget = Ck_CD},
        {.widget = btnLocalLei},
        {.widget = btnLocalGrav},
        {.widget = btnMunicipio},
    });
    QGridLayout *g = gradeCampos();
    g->addWidget(btnMunicipio, 5, 5);

    auto *pastas = new QGridLayout;
    pastas->addWidget(rotulo(QStringLiteral("Local de leitura:"), this), 0, 0);
    pastas->addWidget(edtLocalLei, 0, 1);
    pastas->addWidget(btnLocalLei, 0, 2);
    pastas->addWidget(rotulo(QStringLiteral("Série Atual NFe 55"), this), 0, 3);
    pastas->addWidget(edtSerie, 0, 4);
    pastas->addWidget(rotulo(QStringLiteral("Local de gravação:"), this), 1, 0);
    pastas->addWidget(edtLocalGrav, 1, 1);
    pastas->addWidget(btnLocalGrav, 1, 2);
    pastas->addWidget(Ck_CD, 1, 3, 1, 2);
    pastas->addWidget(btnVincular, 0, 5, 2, 1);
    pastas->setColumnStretch(1, 1);

    layoutPrincipal()->addLayout(g);
    layoutPrincipal()->addLayout(pastas);
    // carregaLista writes the number of stores into lbl26.
    stgLoja = gradeComTotal(this, QStringLiteral("stgLoja"), lbl26);
}

void TfrmLojas::conectaSinais()
{
    connect(btnLocalLei, &QToolButton::clicked, this, &TfrmLojas::btnLocalLeiClick);
    connect(btnLocalGrav, &QToolButton::clicked, this, &TfrmLojas::btnLocalGravClick);
    connect(btnMunicipio, &QToolButton::clicked, this, &TfrmLojas::btnMunicipioClick);
    connect(btnVincular, &QToolButton::clicked, this, &TfrmLojas::btnVincularClick);
    connect(stgLoja, &QAbstractItemView::clicked, this, &TfrmLojas::stgLojaClick);
    TFuncGerais::DesenhaGrid(*stgLoja);
}

void TfrmLojas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmLojas::FormShow()
{
    if (m_recusada)
    {
        // Queued, since a close asked inside the show event should wait until the window has
        // finished showing.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The mode is set to rest before the grid is loaded, because stgLojaClick below does nothing
    // during an inclusion or alteration.
    Repouso();
    Limpa();
    stgLoja->setColCount(ColunasGrade);
    TFuncGerais::LimpaGrid(*stgLoja, 2);
    montaTitulos(stgLoja, {{"Id", 30},
                           {"CNPJ", 110},
                           {"Inscrição", 200},
                           {"Razão social", 200},
                           {"Nome fantasia", 200},
                           {"Endereço", 70},
                           {"Número", 140},
                           {"Complemento", 100},
                           {"Bairro", 100},
                           {"Cidade", 100},
                           {"UF", 30},
                           {"CEP", 80},
                           {"Telefones", 120},
                           {"Código UF", 70},
                           {"Código Município", 90},
                           {"Número funcionarios", 110},
                           {"Número checkouts", 100},
                           {"Área da loja", 80},
                           {"Regime tributário", 100},
                           {"E-mail", 300},
                           {"Nome do gerente", 130},
                           {"Local de carga", 150},
                           {"Local de leitura", 150},
                           {"Série Atual", 60},
                           {"É o CD ?", 60}});
    carregaLista();
    stgLojaClick();
    // This window offers no deletion of stores, so the button is hidden here and again after a
    // save or an undo.
    btnDeletar->setVisible(false);
    // carregaLista disconnects when it succeeds, so the connection is made again here for the
    // access question, which is asked only if connecting worked.
    if (!conecta(meios().banco) || !meios().acessos.AcessoPerfil(objectName(), TituloLojas))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmLojas::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
    // Set during the close event, which Qt follows with its test of the attribute; the window then
    // frees itself and must not be used again by whoever opened it.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Answers false with the grid untouched when the connection or the query fails: the step only
// fills linhas, and the cells are written after it has succeeded.
bool TfrmLojas::carregaLista()
{
    QList<QStringList> linhas;
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectLojas, .titulo = QString()},
                                               [&] { linhas = LojasSql(meios().banco.conexao()).lista(); }))
        return false;
    const int atual = stgLoja->Row();
    // Row 0 holds the titles and at least one row stays under it: 5 stores give 6 rows, no store
    // gives 2.
    stgLoja->setRowCount(qMax(2, int(linhas.size()) + 1));
    // Row 1 is blanked first because, with an empty list, the loop below writes nothing and the
    // old first store would stay on show.
    for (int c = 0; c < ColunasGrade; ++c)
        stgLoja->setCells(c, 1, QString());
    for (int i = 0; i < linhas.size(); ++i)
        stgLoja->setRows(i + 1, linhas[i]);
    lbl26->setText(QStringLiteral("Total de lojas cadastradas: ") + QString::number(linhas.size()));
    // Keeps the selected position while it still exists and goes to the first row otherwise: with
    // row 4 selected and 3 stores listed, row 1 is taken. It is the position that is kept, not the
    // store.
    stgLoja->setRow(atual >= 1 && atual <= linhas.size() ? atual : 1);
    desconecta(meios().banco);
    return true;
}

void TfrmLojas::stgLojaClick()
{
    // During an inclusion or alteration the fields hold what the user is typing, and copying a row
    // over them would lose it.
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
        return;
    const int r = stgLoja->Row();
    // Leaves out the title row, a row past the end and the blank row of an empty list, whose id
    // cell is empty.
    if (r < 1 || r >= stgLoja->RowCount() || stgLoja->Cells(ColId, r).isEmpty())
        return;
    auto cel = [&](int c) { return stgLoja->Cells(c, r); };
    edtId->setText(cel(ColId));
    edtCNPJ->setText(cel(ColCnpj));
    edtInscricao->setText(cel(ColInscricao));
    edtRazSoc->setText(cel(ColRazao));
    edtFantasia->setText(cel(ColFantasia));
    edtEndereco->setText(cel(ColEndereco));
    edtNumero->setText(cel(ColNumero));
    edtComplemento->setText(cel(ColComplemento));
    edtBairro->setText(cel(ColBairro));
    edtCidade->setText(cel(ColCidade));
    // findText answers -1 for a state that is not in the list, which leaves the box without a
    // choice.
    cmbUF->setCurrentIndex(cmbUF->findText(cel(ColUf)));
    edtCEP->setText(cel(ColCep));
    edtFone->setText(cel(ColFone));
    edtCodigoUF->setText(cel(ColCodUf));
    edtCodMun->setText(cel(ColCodMun));
    edtNumFun->setText(cel(ColNumFunc));
    edtNumCheck->setText(cel(ColNumCheck));
    edtMetros->setText(cel(ColMetros));
    const QString regime = cel(ColRegime).trimmed();
    // Turns the stored code into a list position, so "2" selects index 1; an unknown or empty code
    // selects nothing, and the required regime must then be chosen before saving.
    cmbRegime->setCurrentIndex(regime == u"1" ? 0 : regime == u"2" ? 1 : regime == u"3" ? 2 : -1);
    edtEmail->setText(cel(ColEmail));
    edtGerente->setText(cel(ColGerente));
    edtLocalLei->setText(cel(ColLeitura));
    edtLocalGrav->setText(cel(ColGravacao));
    edtSerie->setText(cel(ColSerie));
    Ck_CD->setChecked(cel(ColCd) == u"1");
}

void TfrmLojas::Habilita()
{
    TCrudPadrao::Habilita();
    // The grid is locked while a store is being typed, so the selection can't move away from the
    // store whose id is in edtId.
    stgLoja->setEnabled(pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera);
}

void TfrmLojas::Desabilita()
{
    // Cleared before the base class runs, so that the "alteravel" functions of CNPJ and
    // registration already answer false.
    m_completaDocumentos = false;
    TCrudPadrao::Desabilita();
    stgLoja->setEnabled(true);
}

void TfrmLojas::btnNovoClick()
{
    // A flag left by an earlier alteration must not reach the inclusion. Habilita comes after the
    // base handler because it reads pBotao to lock the grid.
    m_completaDocumentos = false;
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCNPJ->setFocus();
}

void TfrmLojas::btnEditarClick()
{
    // With an empty id there is no store to alter: nothing was selected, or the fields were
    // cleared by Limpa.
    if (edtId->text().trimmed().isEmpty() || edtRazSoc->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja na lista abaixo."), QStringLiteral("Cadastro de lojas"));
        return;
    }
    // a store saved without CNPJ (the first one) gets it now, under the inclusion's checks
    m_completaDocumentos = edtCNPJ->text().trimmed().isEmpty();
    TCrudPadrao::btnEditarClick();
    // The stored record is read before the fields open, since alteraComLog later needs it as the
    // state before the change. The CNPJ is passed without punctuation, the form in which it is
    // stored.
    const int id = edtId->text().toInt();
    ResultadoLog lido;
    if (!conecta(meios().banco) ||
        !passoBanco(this, {.local = LocalSelectLojas, .depois = [this] { Repouso(); }},
                    [&] { lido = lojas::antes(m_faces.alteracoes, id, semPontuacao(edtCNPJ->text()), m_antes); }))
    {
        // A failed step has already gone to rest through its own callback, but a failed connection
        // never gets that far; the test covers the second case without doing it twice.
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    // The step ran, but the answer holds no success; without a previous record to log against, the
    // alteration is not opened.
    if (!lido)
    {
        Mensagem(RegistroNaoEncontrado, TituloLojas);
        Repouso();
        return;
    }
    Habilita();
    edtRazSoc->setFocus();
}

// Stops at the first failed check with its message, from the user's right to the check digits of
// the registration. It only reads the fields, so a refusal leaves the typed text as it was.
bool TfrmLojas::validacoes()
{
    // Asked again at each save, although the constructor already asked, so the write does not
    // depend on how the window was opened.
    if (!administrador())
    {
        Mensagem(Recusa, TituloLojas);
        return false;
    }
    if (edtCNPJ->text().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o CNPJ."), TituloValidacaoLojas);
        return false;
    }
    if (!TFuncGerais::isCNPJ(edtCNPJ->text().trimmed()))
    {
        Mensagem(QStringLiteral("CNPJ não é valido."), TituloValidacaoLojas);
        return false;
    }
    if (!confereObrigatorios(TituloValidacaoLojas))
        return false;
    // The check digits depend on the state, so this comes after the required fields, among which
    // is cmbUF.
    if (!TFuncGerais::calculaDvInscricao(edtInscricao->text().trimmed(), cmbUF->currentText()))
    {
        Mensagem(QStringLiteral("Inscrição estadual incorreta."), TituloValidacaoLojas);
        return false;
    }
    return true;
}

// Takes the fields as they stand, so btnSalvarClick has to fill the blanks and normalise the
// folders before calling it.
Loja TfrmLojas::campos() const
{
    Loja l;
    // Stripped to letters and digits, the form in which the duplicate searches compare it and the
    // store keeps it.
    l.cnpj = semPontuacao(edtCNPJ->text());
    l.inscricao = semPontuacao(edtInscricao->text());
    l.razaoSoc = edtRazSoc->text();
    l.fantasia = edtFantasia->text();
    l.endereco = edtEndereco->text();
    l.numero = edtNumero->text();
    l.complemen = edtComplemento->text();
    l.bairro = edtBairro->text();
    l.cidade = edtCidade->text();
    l.uf = cmbUF->currentText();
    l.cep = edtCEP->text();
    l.fone = edtFone->text();
    l.codUf = edtCodigoUF->text();
    l.codMun = edtCodMun->text();
    // The declared limit of nine digits keeps the largest value, 999999999, within an int; a text
    // that is not a number converts to 0.
    l.numFunc = So_Numeros(edtNumFun->text()).toInt();
    l.numCheck = So_Numeros(edtNumCheck->text()).toInt();
    l.metros = So_Numeros(edtMetros->text()).toInt();
    l.regime = TFuncGerais::parteTexto(cmbRegime->currentText(), QStringLiteral(" - "));
    l.email = edtEmail->text();
    l.gerente = edtGerente->text();
    l.leitura = edtLocalLei->text();
    l.gravacao = edtLocalGrav->text();
    l.serieAtual = edtSerie->text();
    l.cd = Ck_CD->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return l;
}

void TfrmLojas::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
    if (!validacoes())
        return;
    // Done after the checks: a required number left blank, such as edtNumFun, would otherwise
    // already read "0" and no longer count as missing.
    for (QLineEdit *e : {edtComplemento, edtFone, edtEmail, edtGerente})
        umBranco(e);
    for (QLineEdit *e : {edtNumFun, edtNumCheck, edtMetros})
        numeroLojas(e);
    if (!conecta(meios().banco))
        return;
    // Written back to the fields before campos() reads them, so the database and the configuration
    // file receive the same folder, ending in "/" unless empty.
    edtLocalLei->setText(normalizaPasta(edtLocalLei->text()));
    edtLocalGrav->setText(normalizaPasta(edtLocalGrav->text()));
    const Loja l = campos();
    // Both show their own messages on failure. The return keeps the mode and the typed text, so
    // the user can correct the store and save again.
    if (!(pBotao == janelas::Estado::Inclui ? incluir(l) : alterar(l)))
        return;
    // Only reached once the database has accepted the store, so a refused save leaves the
    // configuration file alone.
    gravaIni(l);
    fimGravacao();
}

// Answers true also when a search fails, after the step has reported it: the callers stop on true,
// so a store is not written while its uniqueness is unknown. An inclusion passes 0 as excetoLoja,
// an alteration its own id, so that the store is not taken for its own duplicate.
bool TfrmLojas::duplicados(const Loja &l, int excetoLoja)
{
    bool cnpj = false;
    if (!passoBanco(this, {.local = LocalSelectLojas, .titulo = QString()},
                    [&] { cnpj = LojasSql(meios().banco.conexao()).cnpjExiste(l.cnpj, excetoLoja); }))
        return true;
    if (cnpj)
    {
        Mensagem(QStringLiteral("Este CNPJ de loja já existe no sistema"), TituloValidacaoLojas);
        return true;
    }
    bool inscricao = false;
    if (!passoBanco(this, {.local = LocalSelectLojas},
                    [&] { inscricao = LojasSql(meios().banco.conexao()).inscricaoExiste(l.inscricao, excetoLoja); }))
        return true;
    if (inscricao)
    {
        Mensagem(QStringLiteral("Inscrição da loja já existe no sistema"), TituloValidacaoLojas);
        return true;
    }
    return false;
}

bool TfrmLojas::incluir(const Loja &l)
{
    if (duplicados(l, 0))
        return false;
    QString retorno;
    if (!passoBanco(this, {.local = LocalInsertLojas},
                    [&] { retorno = LojasSql(meios().banco.conexao()).inclui(l, sessao().idUsuario); }))
        return false;
    // The step succeeding only means that the server function ran; its text tells whether the
    // store was accepted. That text is shown to the user in both cases.
    if (!db::answerOf(retorno))
    {
        Mensagem(retorno, TituloGravado);
        return false;
    }
    Mensagem(QStringLiteral("Registro gravado com sucesso\n") + retorno, TituloGravado);
    return true;
}

bool TfrmLojas::alterar(const Loja &l)
{
    const int id = edtId->text().toInt();
    // CNPJ and registration are written by an alteration only when they are being completed, so in
    // the other cases there is nothing new to compare.
    if (m_completaDocumentos && duplicados(l, id))
        return false;
    // Goes with the change-log rows and takes the CNPJ as the field shows it, not stripped as in
    // the Loja.
    const QString complemento =
        QStringLiteral(" Cnpj: ") + edtCNPJ->text() + QStringLiteral("  Razão: ") + edtRazSoc->text();
    ResultadoLog resultado;
    if (!passoBanco(this, {.local = LocalUpdateLojas},
                    [&]
                    {
                        // the update and its change-log rows are kept together or not at all
                        resultado = lojas::alteraComLog(meios().banco, m_faces.alteracoes, id, l, m_completaDocumentos,
                                                        m_antes, complemento);
                    }))
        return false;
    // An answer of nothing means that no row was updated, for instance because the store is gone.
    // It is told apart before the general failure test, whose message blames the log.
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, TituloLojas);
        return false;
    }
    if (!resultado)
    {
        // the change log failed and took the update back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloAcessoBanco);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloGravado);
    return true;
}

// Copies the saved store's two folders to the SERVIDORLOCAL section of the configuration file. The
// store is already in the database by now, so a failed write is shown to the user but does not
// undo the save.
void TfrmLojas::gravaIni(const Loja &l)
{
    IniFile ini(arquivoConfiguracao(configuracao().dirExe));
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Gravacao"), l.gravacao);
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Leitura"), l.leitura);
    QString erro;
    // the file holds the scrambled database password: owner only
    if (!ini.save(&erro, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Mensagem(QStringLiteral("Não foi possível gravar Config_Velquor.Ini: ") + erro, TituloGravado);
}

// Runs after both kinds of save. The rest mode comes first, because the closing stgLojaClick
// refuses to fill the fields while a store is being included or altered.
void TfrmLojas::fimGravacao()
{
    m_antes = {};
    Repouso();
    Limpa();
    // Its result is not needed here: on failure the grid keeps its old rows and the remaining
    // steps still run.
    carregaLista();
    // the windows opened from now on list the store as saved, without a new login
    sessaolojas::recarrega(meios());
    btnDeletar->setVisible(false);
    // carregaLista disconnects only on its successful path, and the session's reload comes after
    // it, so the query and the connection are released once more here.
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
    stgLojaClick();
}

void TfrmLojas::btnDesfazClick()
{
    // Drops the record read for the abandoned alteration, so that it can't serve as the previous
    // state of another store.
    m_antes = {};
    TCrudPadrao::btnDesfazClick();
    Repouso();
    Limpa();
    btnDeletar->setVisible(false);
}

void TfrmLojas::btnLocalLeiClick()
{
    // The user picks a file and the field takes its folder: choosing "/dados/carga/a.txt" gives
    // "/dados/carga/". Cancelling returns an empty name and leaves the field as it was.
    const QString f = ui::openFileName(QStringLiteral("Local de leitura"), edtLocalLei->text(), {}, this);
    if (!f.isEmpty())
        edtLocalLei->setText(normalizaPasta(QFileInfo(f).absolutePath()));
}

void TfrmLojas::btnLocalGravClick()
{
    // Works as the reading folder above: some file inside the wanted folder has to be chosen, and
    // only its path is kept.
    const QString f = ui::openFileName(QStringLiteral("Local de gravação"), edtLocalGrav->text(), {}, this);
    if (!f.isEmpty())
        edtLocalGrav->setText(normalizaPasta(QFileInfo(f).absolutePath()));
}

void TfrmLojas::btnMunicipioClick()
{
    // The search window is opened for one state, so without a chosen state it is refused and the
    // focus goes to the box to fill.
    if (cmbUF->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        cmbUF->setFocus();
        return;
    }
    const auto mun = consulta::mostra(new TfrmConsMun(cmbUF->currentText(), this, meios()));
    if (!mun)
        return;
    // The municipality code carries the state in its first two digits and the city in the next
    // five: "3550308" gives city "50308" and state "35". They are kept in separate fields, with
    // limits of 5 and 2.
    edtCodMun->setText(mun->codigo.mid(2, 5));
    edtCodigoUF->setText(mun->codigo.left(2));
    edtCidade->setText(mun->descricao);
}

void TfrmLojas::btnVincularClick()
{
    // The window is asked for by its class name, so this code needs no include of it; m_faces is
    // handed on to it.
    TFuncGerais::CriaForm(QStringLiteral("TfrmVincProdLoja"), false, this, m_faces);
}
