/*
 * Shows the bank accounts in a tree and lets the user add, change or delete one. Choosing an
 * account node rebuilds its key from the node texts and reads the row into the fields. The state
 * in `pBotao` decides whether the tree is locked and whether saving inserts or updates. An
 * alteration has to begin by reading the record into `m_antes`, because the save hands it to the
 * change log. Statements run inside `passoBanco` after `conecta`, and a finished operation goes
 * through `voltaRepouso`, which reloads the tree and disconnects.
 */
#include "registries/bancos/frm_Bancos.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "registries/bancos/dados/BancosSql.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/comum/Conexao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

using namespace bancos;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloBancos = QStringLiteral("Cadastro de Bancos/Agências/Conta Corrente");
const QString TituloValidacaoBancos = QStringLiteral("Validação Bancos");
const QString TituloExclusaoBancos = QStringLiteral("Exclusão Bancos");
const QString TituloAcessoBancos = QStringLiteral("Acesso ao Banco");
const QString LocalSelectBancos = QStringLiteral("Erro Select frm_Bancos, Bancos");
const QString LocalEntrada = QStringLiteral("Erro Select, BaixaContasInd");
const QString LocalAltera = QStringLiteral("Erro Open SQL frmLogin, Usuário");
const QString LocalDeleteBancos = QStringLiteral("Erro Delete frm_Bancos, Bancos");
// Eleven zeros, the padded width of an account number, so it can be compared with the result of
// `ZeroEsquerda(..., 11)`.
const QString ContaZero = QStringLiteral("00000000000"); // a bank-only row
// The stored document kind is the entry's first character.
const QStringList TiposDoc = {u"0-Normal, todas as Transações"_qs, u"1-Somente DDA"_qs, u"2-Somente TEF"_qs,
                              u"3-Somente TED ou DOC"_qs};

// The key field shows no account (empty, or its separators only).
bool semConta(const QLineEdit *e)
{
    // Looks for a digit instead of testing for empty text, so a field holding just ".." also
    // counts as having no account.
    const QString t = e->text();
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Text of an account node, for example "00012 - Centro - 00000001234". `tvCategoriaChange` cuts
// the agency and the account back out of it, so the " - " separator, the padding and the order of
// the parts must change in both places together.
QString contaTexto(const Conta &c)
{
    return TFuncGerais::ZeroEsquerda(c.agencia.trimmed(), 5) + QStringLiteral(" - ") + c.nomeAgencia +
           QStringLiteral(" - ") + TFuncGerais::ZeroEsquerda(c.conta.trimmed(), 11);
}
} // namespace

// `conectaSinais` comes after `setupUi` because it connects widgets that are created there.
TfrmBancos::TfrmBancos(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m) : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    FormCreate();
    conectaSinais();
}

TfrmBancos::~TfrmBancos() = default;

void TfrmBancos::setupUi()
{
    setObjectName(QStringLiteral("frmBancos"));
    setWindowTitle(TituloBancos);
    resize(915, 446);

    edtId_Banco = new QLineEdit(this);
    edtId_Banco->setReadOnly(true);
    edtId_Banco->setEnabled(false);
    edtBanco = new QLineEdit(this);
    edtNomeBanco = new QLineEdit(this);
    edtAgencia = new QLineEdit(this);
    edtNomeAgencia = new QLineEdit(this);
    edtConta = new QLineEdit(this);
    edtDebito = new QLineEdit(this);
    edtCredito = new QLineEdit(this);
    cmbTipo = new QComboBox(this);
    cmbTipo->addItems(TiposDoc);
    // No kind is preselected, and `incluir` refuses to save while the index is still -1, so the
    // user has to choose one.
    cmbTipo->setCurrentIndex(-1);
    btnConsulta = botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QString(), this);
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    tvCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbl3 = new QLabel(this);

    // bank, agency and account are the key: typed on inclusion only
    defineCampos({
        {.widget = edtId_Banco, .rotulo = QStringLiteral("Banco/Agência/Conta"), .automatico = true},
        {.widget = edtBanco, .rotulo = QStringLiteral("Código Banco"), .coluna = QStringLiteral("bancos.cd_banco"),
         .limite = 4, .chave = true, .numeros = true},
        {.widget = edtNomeBanco, .rotulo = QStringLiteral("Nome do Banco"),
         .coluna = QStringLiteral("bancos.desc_banco"), .limite = 40, .chave = true},
        {.widget = edtAgencia, .rotulo = QStringLiteral("Código Agência"),
         .coluna = QStringLiteral("bancos.cod_agencia"), .limite = 5, .chave = true, .numeros = true},
        {.widget = edtNomeAgencia, .rotulo = QStringLiteral("Nome Agência"),
         .coluna = QStringLiteral("bancos.desc_agencia"), .limite = 40, .chave = true},
        {.widget = edtConta, .rotulo = QStringLiteral("Conta Corrente"), .coluna = QStringLiteral("bancos.cod_conta"),
         .limite = 11, .chave = true, .numeros = true},
        {.widget = edtDebito, .rotulo = QStringLiteral("Conta Débito Efetivação"),
         .coluna = QStringLiteral("bancos.cc_debito"), .limite = 40},
        {.widget = edtCredito, .rotulo = QStringLiteral("Conta Crédito Efetivação"),
         .coluna = QStringLiteral("bancos.cc_credito"), .limite = 40},
        {.widget = cmbTipo, .rotulo = QStringLiteral("Tipo Documento")},
    });
    QGridLayout *campos = linhasCampos();
    campos->addWidget(btnConsulta, 1, 2);
    // The stretch goes to the row after the last one in use, which takes the spare height and
    // keeps the field rows together at the top.
    campos->setRowStretch(campos->rowCount(), 1);
    campos->setColumnStretch(1, 1);

    auto *direita = new QVBoxLayout;
    direita->addWidget(tvCategoria, 1);
    direita->addWidget(lbl3);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(campos, 1);
    corpo->addLayout(direita, 1);
    layoutPrincipal()->addLayout(corpo, 1);
}

void TfrmBancos::conectaSinais()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmBancos::btnConsultaClick);
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmBancos::tvCategoriaChange);
    // Clicking the node that is already current does not emit `currentItemChanged`, so this
    // connection is what reads the account again. A click on another node emits both signals and
    // fills the fields twice with the same row.
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmBancos::tvCategoriaChange);
    OnExit(edtBanco, &TFormBase::RotZer);
    OnExit(edtAgencia, &TFormBase::RotZer);
    OnExit(edtConta, &TfrmBancos::edtContaExit);
    // Builds the key handler shared by the two code fields: Enter (character 13) is swallowed and
    // runs the given check, while other keys go to `SoNumeros`. The member pointer is captured by
    // value because the returned handler outlives this call.
    auto enter = [this](void (TfrmBancos::*checa)())
    {
        return [this, checa](QObject *s, QChar &k)
        {
            if (k == QChar(13))
            {
                k = QChar();
                (this->*checa)();
                return;
            }
            SoNumeros(s, k);
        };
    };
    OnKeyPress(edtBanco, enter(&TfrmBancos::edtBancoEnter));
    OnKeyPress(edtAgencia, enter(&TfrmBancos::edtAgenciaEnter));
    OnKeyDown(edtBanco,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  // F2 in the bank code opens the same lookup as the button; the key is zeroed so
                  // that it counts as handled, and other keys go on to `keydown`.
                  if (k == Qt::Key_F2)
                  {
                      k = 0;
                      btnConsultaClick();
                      return;
                  }
                  keydown(s, k, m);
              });
}

void TfrmBancos::closeEvent(QCloseEvent *event)
{
    m_antes = {};
    FormClose();
    TCrudPadrao::closeEvent(event);
}

// The order matters: `recarregaTreeView` disconnects when it succeeds, so the connection is opened
// again afterwards for the access check. Without a connection the profile is not asked, and the
// window closes in either case.
void TfrmBancos::FormShow()
{
    pSelectText.clear();
    Repouso();
    recarregaTreeView();
    if (!conecta(meios().banco) || !meios().acessos.AcessoPerfil(objectName(), TituloBancos))
        close();
}

void TfrmBancos::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
    // Qt looks at this attribute after the close event has been handled, so setting it during the
    // close is early enough for the window to be deleted.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Rebuilds the tree from the table and selects the first bank. When the connection or the query
// fails it returns false with the tree already emptied and the fields untouched.
bool TfrmBancos::recarregaTreeView()
{
    QList<Conta> contas;
    {
        // Clearing the tree moves its current item; with the signals blocked, `tvCategoriaChange`
        // does not run for nodes that are being removed.
        const QSignalBlocker calado(tvCategoria);
        tvCategoria->clear();
    }
    if (!conecta(meios().banco) ||
        !passoBanco(this, {.local = LocalSelectBancos}, [&] { contas = BancosSql(meios().banco.conexao()).lista(); }))
        return false;
    // Accounts are grouped by comparing each one with the last bank node, which works because
    // `lista` returns them by key and rows of one bank are adjacent. Rows with the same code but a
    // different bank name get separate nodes, since the whole text is compared.
    QTreeWidgetItem *banco = nullptr;
    {
        const QSignalBlocker calado(tvCategoria);
        for (const Conta &c : contas)
        {
            const QString texto = c.id.section(u'.', 0, 0) + QStringLiteral(" - ") + c.nomeBanco;
            if (!banco || banco->text(0) != texto)
                banco = new QTreeWidgetItem(tvCategoria, {texto});
            new QTreeWidgetItem(banco, {contaTexto(c)});
        }
        tvCategoria->expandAll();
    }
    // Counts account rows, not bank nodes: two banks with three accounts each give 6.
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(contas.size()));
    desconecta(meios().banco);
    // Selecting the item runs `tvCategoriaChange` through its signal; an empty tree has nothing to
    // select, so it is called directly to clear the fields. The first item is a bank node with an
    // empty key, so nothing is read after the disconnection above.
    if (tvCategoria->topLevelItemCount() > 0)
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
    else
        tvCategoriaChange();
    return true;
}

// Turns the chosen node into a key: parent "0001 - Nome" and child "00012 - Centro - 00000001234"
// give "0001.00012.00000001234". The account is the last section counted from the end, so an
// agency name containing " - " does not disturb it. A bank node has no parent and leaves the key
// empty.
void TfrmBancos::tvCategoriaChange()
{
    Limpa();
    pSelectText.clear();
    const QTreeWidgetItem *no = tvCategoria->currentItem();
    if (no && no->parent())
    {
        const QString contaNo = no->text(0);
        pSelectText = no->parent()->text(0).section(QStringLiteral(" - "), 0, 0) + u'.' +
                      contaNo.section(QStringLiteral(" - "), 0, 0) + u'.' + contaNo.section(QStringLiteral(" - "), -1);
    }
    mostraConta(pSelectText);
}

// Fills the fields from the row with this key. It does not clear the others first, so
// `tvCategoriaChange` calls `Limpa` beforehand. With an empty key, a failed read or a missing row,
// just the key and bank code fields are written.
void TfrmBancos::mostraConta(const QString &chave)
{
    edtId_Banco->setText(chave);
    edtBanco->setText(chave.section(u'.', 0, 0));
    if (chave.isEmpty())
        return;
    Conta c;
    bool achou = false;
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectBancos},
                                               [&] { achou = BancosSql(meios().banco.conexao()).le(chave, c); }))
        return;
    if (!achou)
        return;
    edtNomeBanco->setText(c.nomeBanco);
    edtAgencia->setText(c.agencia);
    edtNomeAgencia->setText(c.nomeAgencia);
    edtConta->setText(c.conta);
    edtDebito->setText(c.debito);
    edtCredito->setText(c.credito);
    cmbTipo->setCurrentIndex(-1);
    // Matches on the first character, which is what is stored: "2" selects "2-Somente TEF". An
    // empty or unknown kind leaves the box at -1.
    for (int i = 0; i < TiposDoc.size(); ++i)
        if (!c.tipoDoc.isEmpty() && TiposDoc[i].startsWith(c.tipoDoc.left(1)))
            cmbTipo->setCurrentIndex(i);
}

QString TfrmBancos::chaveMostrada() const
{
    QString k = edtId_Banco->text();
    k.remove(u' ');
    return k;
}

void TfrmBancos::Habilita()
{
    TCrudPadrao::Habilita();
    // a deletion shows the fields as an alteration does
    if (pBotao == janelas::Estado::Exclui)
        for (const CampoCrud &c : tabelaCampos())
            if (!c.automatico)
                c.widget->setEnabled(!c.chave);
    // The tree is locked while a record is being added, changed or deleted, because choosing
    // another node would overwrite the fields and the key in use.
    tvCategoria->setEnabled(pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera &&
                            pBotao != janelas::Estado::Exclui);
}

void TfrmBancos::Desabilita()
{
    TCrudPadrao::Desabilita();
    tvCategoria->setEnabled(true);
}

// Common end of an operation. A successful reload already clears the fields by selecting a bank
// node; `limpa` clears them even when the reload fails. Disconnecting comes last, since the reload
// needs the connection.
void TfrmBancos::voltaRepouso(bool limpa)
{
    m_antes = {};
    Repouso();
    if (limpa)
        Limpa();
    recarregaTreeView();
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
}

void TfrmBancos::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtBanco->setFocus();
}

void TfrmBancos::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (semConta(edtId_Banco))
    {
        Mensagem(QStringLiteral("Selecione um item na tabela."), TituloValidacaoBancos);
        Repouso();
        return;
    }
    // Key and bank code are taken before the database step, and `antes` stores the current record
    // in `m_antes` for the later save. The state changes to Altera only once that has worked, so a
    // failure never leaves the fields open for editing.
    const QString chave = chaveMostrada();
    const QString banco = edtBanco->text().trimmed();
    ResultadoLog lido;
    if (!conecta(meios().banco) ||
        !passoBanco(this, {.local = LocalSelectBancos, .depois = [this] { Repouso(); }},
                    [&] { lido = bancos::antes(m_faces.alteracoes, chave, banco, m_antes); }))
    {
        // A failed `conecta` never reaches `passoBanco`, so its `.depois` cannot run; the state
        // test covers that case without going to rest twice.
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    if (!lido)
    {
        Mensagem(RegistroNaoEncontrado, TituloBancos);
        voltaRepouso(false);
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    edtDebito->setFocus();
}

// Pads the typed code to the stored width, "1" becoming "0001", and looks for rows of that bank. A
// known bank gives its name from the first row and locks it, so new accounts repeat the registered
// name; otherwise the name is opened for typing.
void TfrmBancos::edtBancoEnter()
{
    const QString codigo = TFuncGerais::ZeroEsquerda(So_Numeros(edtBanco->text()), 4);
    edtBanco->setText(codigo);
    QList<Conta> linhas;
    passoBanco(this, {.local = LocalEntrada},
               [&]
               {
                   if (conecta(meios().banco))
                       linhas = BancosSql(meios().banco.conexao()).doBanco(codigo);
               });
    if (!linhas.isEmpty())
    {
        edtNomeBanco->setText(linhas.first().nomeBanco);
        edtNomeBanco->setEnabled(false);
        edtAgencia->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Banco não Cadastrado"), QStringLiteral("Banco"));
    edtNomeBanco->setEnabled(true);
    edtNomeBanco->setFocus();
}

void TfrmBancos::edtAgenciaEnter()
{
    const QString codigo = TFuncGerais::ZeroEsquerda(So_Numeros(edtAgencia->text()), 5);
    edtAgencia->setText(codigo);
    QList<Conta> linhas;
    passoBanco(this, {.local = LocalEntrada},
               [&]
               {
                   // The bank code is padded again here because the user may reach the agency
                   // without pressing Enter in the bank field, which is where it is normally
                   // padded.
                   if (conecta(meios().banco))
                       linhas = BancosSql(meios().banco.conexao())
                                    .daAgencia(TFuncGerais::ZeroEsquerda(edtBanco->text().trimmed(), 4), codigo);
               });
    if (!linhas.isEmpty())
    {
        edtNomeAgencia->setText(linhas.first().nomeAgencia);
        edtNomeAgencia->setEnabled(false);
        edtConta->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Banco/Agência não Cadastrados"));
    edtNomeAgencia->setEnabled(true);
    edtNomeAgencia->setFocus();
}

// Runs when the account field loses focus. The number is searched under any bank and agency, so
// one registered at another bank is refused too. Padding comes before the comparison with
// `ContaZero`, so a typed "0" is accepted as the bank-only account.
void TfrmBancos::edtContaExit(QObject *Sender)
{
    ChangeExit(Sender);
    // only a typed number is checked; the all-zero account is every bank's bank-only row
    if (pBotao != janelas::Estado::Inclui || edtConta->text().trimmed().isEmpty())
        return;
    const QString conta = TFuncGerais::ZeroEsquerda(So_Numeros(edtConta->text()), 11);
    edtConta->setText(conta);
    if (conta == ContaZero)
        return;
    QList<Conta> linhas;
    // When the lookup fails the number stays in the field; `incluir` still tests the complete key
    // before inserting.
    if (!conecta(meios().banco) || !passoBanco(this, {.local = LocalSelectBancos},
                                               [&] { linhas = BancosSql(meios().banco.conexao()).daConta(conta); }))
        return;
    if (linhas.isEmpty())
        return;
    Mensagem(QStringLiteral("Conta Corrente já Cadastrada"), QStringLiteral("Cadastro de Bancos"));
    edtConta->clear();
    edtConta->setFocus();
}

// Copies the three codes but not the names. Focus goes to the bank code when it is open, so that
// Enter there and then in the agency fills the names through the usual checks.
void TfrmBancos::btnConsultaClick()
{
    const auto conta = consulta::abre<TfrmConsBanco>(this, meios());
    if (!conta)
        return;
    edtBanco->setText(conta->banco);
    edtAgencia->setText(conta->agencia);
    edtConta->setText(conta->conta);
    if (edtBanco->isEnabled())
        edtBanco->setFocus();
}

// Gathers the fields into a record with padded codes: "1", "12" and "1234" become the key
// "0001.00012.00000001234", 22 characters with the dots. With no kind selected, `tipoDoc` is
// empty.
Conta TfrmBancos::campos() const
{
    Conta c;
    c.banco = TFuncGerais::ZeroEsquerda(edtBanco->text().trimmed(), 4);
    c.agencia = TFuncGerais::ZeroEsquerda(edtAgencia->text().trimmed(), 5);
    c.conta = TFuncGerais::ZeroEsquerda(edtConta->text().trimmed(), 11);
    c.id = chave(c.banco, c.agencia, c.conta);
    c.nomeBanco = edtNomeBanco->text();
    c.nomeAgencia = edtNomeAgencia->text();
    c.debito = edtDebito->text();
    c.credito = edtCredito->text();
    c.tipoDoc = cmbTipo->currentIndex() >= 0 ? cmbTipo->currentText().left(1) : QString();
    return c;
}

// A false result means that either the fields stay open for correction or the called method has
// already gone back to rest, so `voltaRepouso` is not repeated here.
void TfrmBancos::btnSalvarClick()
{
    if (pBotao == janelas::Estado::Inclui)
    {
        if (incluir())
            voltaRepouso(false);
        return;
    }
    if (pBotao == janelas::Estado::Altera)
    {
        if (alterar())
            voltaRepouso(false);
        return;
    }
    voltaRepouso(false);
}

bool TfrmBancos::incluir()
{
    for (const QLineEdit *e : {edtBanco, edtNomeBanco, edtAgencia, edtNomeAgencia, edtConta})
        if (e->text().isEmpty() || cmbTipo->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Informe Bco/Agência/Cc e a descrição completa do banco / agência"));
            return false;
        }
    const Conta c = campos();
    edtId_Banco->setText(c.id);
    // An account needs a real agency above it: agency "00000" with account "00000000123" is
    // refused, while "00000" with the all-zero account passes as the bank-only row.
    if (c.agencia == u"00000" && c.conta != ContaZero)
    {
        Mensagem(QStringLiteral("Categoria sem Instância Superior"), TituloValidacaoBancos);
        return false;
    }
    bool existe = false;
    if (!conecta(meios().banco) ||
        !passoBanco(this, {.local = LocalSelectBancos, .texto = SemConexao, .titulo = TituloBancos},
                    [&] { existe = BancosSql(meios().banco.conexao()).existe(c.id); }))
        return false;
    // A duplicate key ends the inclusion and returns to rest, unlike the refusals above, which
    // keep what was typed.
    if (existe)
    {
        Mensagem(QStringLiteral("Banco/Agência/Conta já Cadastrado"));
        voltaRepouso(false);
        return false;
    }
    if (!passoBanco(this, semConexao(LocalSelectBancos), [&] { BancosSql(meios().banco.conexao()).inclui(c); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloAcessoBancos);
    return true;
}

bool TfrmBancos::alterar()
{
    Conta c = campos();
    // The key loaded with the record replaces the one `campos` builds from the code fields, so the
    // update goes to the account whose earlier state is in `m_antes`.
    c.id = chaveMostrada();
    const QString complemento = QStringLiteral("Banco: ") + edtBanco->text().trimmed() + QStringLiteral(" Agência: ") +
                                edtAgencia->text().trimmed() + u' ' + edtNomeAgencia->text().trimmed() +
                                QStringLiteral(" CC: ") + edtConta->text().trimmed();
    ResultadoLog resultado;
    if (!conecta(meios().banco) ||
        !passoBanco(this, semConexao(LocalAltera),
                    [&]
                    { resultado = bancos::alteraComLog(meios().banco, m_faces.alteracoes, c, m_antes, complemento); }))
        return false;
    // Tested before the general failure because no updated row means the account is no longer
    // there: the screen goes back to rest, whereas a log failure keeps the fields open for another
    // attempt.
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, TituloBancos);
        voltaRepouso(false);
        return false;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloConexao);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloAcessoBancos);
    return true;
}

void TfrmBancos::btnDeletarClick()
{
    // The state changes before the question, so the tree is already locked while the user decides;
    // answering no undoes this through `voltaRepouso`.
    MudaEstado(janelas::Estado::Exclui);
    Habilita();
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro :")))
    {
        voltaRepouso(true);
        return;
    }
    if (semConta(edtId_Banco))
    {
        Mensagem(QStringLiteral("Selecione um Item p/ Excluir na Árvore a Direita"), QStringLiteral("Exclusão de Bancos"));
        return;
    }
    const QString chave = chaveMostrada();
    bool existe = false;
    // The account may have been removed after the tree was loaded, so it is looked up again before
    // the deletion.
    if (!conecta(meios().banco) || !passoBanco(this, semConexao(LocalSelectBancos),
                                               [&] { existe = BancosSql(meios().banco.conexao()).existe(chave); }))
        return;
    if (!existe)
    {
        Mensagem(QStringLiteral("Este id de banco não existe no sistema"), TituloExclusaoBancos);
        voltaRepouso(false);
        return;
    }
    const QString banco = edtBanco->text().trimmed();
    const QString texto = QStringLiteral("Banco ") + banco + QStringLiteral(" Agência: ") + edtAgencia->text().trimmed() +
                          u' ' + edtNomeAgencia->text().trimmed() + QStringLiteral(" CC: ") + edtConta->text().trimmed();
    ResultadoLog resultado;
    // Starts as accepted, so a false value after the step can only come from the deletion itself.
    db::FunctionAnswer recusa{QStringLiteral("Ok"), true};
    if (!passoBanco(this,
                    {.local = LocalDeleteBancos,
                     .texto = QStringLiteral("01 Erro de Conexão c/Banco, Tente gravar novamente por Favor"),
                     .titulo = QStringLiteral("Erro Gravando Tabela, cheque Rede/Internet")},
                    [&]
                    {
                        // the deletion and its change-log row are kept together or not at all
                        resultado =
                            bancos::excluiComLog(meios().banco, m_faces.alteracoes, chave, banco, texto, recusa);
                    }))
        return;
    // The refusal is tested first because it changes nothing and its text says where the account
    // is in use; `resultado` matters only when the deletion was not refused.
    if (!recusa)
    {
        Mensagem(recusa.text, TituloExclusaoBancos);
        voltaRepouso(false);
        return;
    }
    if (!resultado)
    {
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloConexao);
        return;
    }
    Mensagem(QStringLiteral("Registro excluido com sucesso"), TituloExclusaoBancos);
    voltaRepouso(false);
}

// Gives up the operation without reloading the tree. The node stays current while the fields are
// empty, and clicking it again reads the account back through `itemClicked`.
void TfrmBancos::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    m_antes = {};
    Repouso();
    Limpa();
}
