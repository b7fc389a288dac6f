/*
 * Records a movement together with its counter-entry in a second account, sending both halves to
 * the database in one function call. Block 1 holds the receiving account with a revenue category,
 * and block 2 the paying account with an expense category; document, date, amount and store are
 * typed once for both. A Variante chooses the texts, the database function and which block stands
 * on top, so the credit and debit windows share all the logic. pCredDeb remembers the block last
 * used, for the one account-lookup button they share. Saving checks both blocks before anything is
 * written, and the fields are emptied only after a positive answer.
 */
#include "finance/bancos/frm_BcoEntraContra.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The credit window: false keeps block 1, the receiving account, on top, and the named database
// function is the one btcBaixaClick later hands to lancaPar.
TfrmBcoEntraContra::TfrmBcoEntraContra(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraContra(parent, m,
                         {QStringLiteral("frmBcoEntraContra"),
                          QStringLiteral("Movimentação de Entrada c/Contra Partida"),
                          QStringLiteral("ins_bcoentracp_001"), false, QString()})
{
}

// m_var is set before the body runs because local() reads the window name from it. Both account
// helpers must then exist before setupUi, which takes their fields, and the widgets must exist
// before conectaSinais connects them.
TfrmBcoEntraContra::TfrmBcoEntraContra(QWidget *parent, const janelas::Meios &m, const Variante &v)
    : TFormBase(parent, m), m_var(v), m_faces(m)
{
    m_conta1 = std::make_unique<extrato::ContaBancaria>(this, m_faces, local());
    m_conta2 = std::make_unique<extrato::ContaBancaria>(this, m_faces, local());
    setupUi();
    FormCreate();
    conectaSinais();
}

TfrmBcoEntraContra::~TfrmBcoEntraContra() = default;

// The debit window puts block 2 on top and calls another function. The roles do not move with the
// position: block 1 is still the revenue side and block 2 the expense side, in the checks as in
// the saved pair.
TfrmBcoSaiContra::TfrmBcoSaiContra(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraContra(parent, m,
                         {QStringLiteral("frmBcoSaiContra"), QStringLiteral("Movimentação de Saída c/Contra Partida"),
                          QStringLiteral("ins_bcosaidacp_001"), true, QStringLiteral("Despesas")})
{
}

TfrmBcoSaiContra::~TfrmBcoSaiContra() = default;

QString TfrmBcoEntraContra::local() const
{
    return QStringLiteral("Erro Select ") + m_var.nome;
}

// Any number other than 2 gives the first block, so the result is always a valid account helper.
extrato::ContaBancaria &TfrmBcoEntraContra::blocoDe(int n) const
{
    return n == 2 ? *m_conta2 : *m_conta1;
}

void TfrmBcoEntraContra::setupUi()
{
    setObjectName(m_var.nome);
    setWindowTitle(m_var.titulo);
    resize(900, 560);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    // Aliases of the fields inside the two account helpers. Names without a number belong to block
    // 1 and those ending in 2 to block 2, wherever the blocks stand on the screen.
    edtBanco = m_conta1->edtBanco;
    edtAgencia = m_conta1->edtAgencia;
    edtConta = m_conta1->edtConta;
    edtNomeBanco = m_conta1->edtNomeBanco;
    edtNomeAgencia = m_conta1->edtNomeAgencia;
    edtBanco2 = m_conta2->edtBanco;
    edtAgencia2 = m_conta2->edtAgencia;
    edtConta2 = m_conta2->edtConta;
    edtNomeBanco2 = m_conta2->edtNomeBanco;
    edtNomeAgencia2 = m_conta2->edtNomeAgencia;
    edtDoc = registros::campo(this, "bco_extrato.doc", 8, true);
    edtDoc->setFixedWidth(100);
    edtValorPago = registros::campo(this, 14);
    edtValorPago->setFixedWidth(120);
    edtValorPago->setAlignment(Qt::AlignRight);
    edtDataPagto = registros::campo(this, 6, true);
    edtDataPagto->setFixedWidth(100);
    edtValor2 = registros::campo(this, 14);
    edtValor2->setFixedWidth(120);
    edtValor2->setAlignment(Qt::AlignRight);
    // Read-only because it mirrors edtValorPago: copiaValor fills it, and the amount that is saved
    // is read from edtValorPago.
    edtValor2->setReadOnly(true);
    cmbLanctos = new QComboBox(this);
    cmbLanctos2 = new QComboBox(this);
    edtObs = registros::campo(this, "bco_extrato.obs", 45);
    edtObs2 = registros::campo(this, "bco_extrato.obs", 45);
    edtDespesa = registros::campo(this, "bco_extrato.desprec", 8);
    edtDespesa2 = registros::campo(this, "bco_extrato.desprec", 8);
    edtDescDesp = registros::campo(this, 40);
    edtDescDesp2 = registros::campo(this, 40);
    for (QLineEdit *e : {edtDespesa, edtDespesa2})
        e->setFixedWidth(90);
    edtDescDesp->setReadOnly(true);
    edtDescDesp2->setReadOnly(true);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Grava"), QString(), this);
    btcConsHist =
        janelas::botao(QStringLiteral("btcConsHist"), QStringLiteral("Consulta Histórico/Banco"), QString(), this);
    ColorButton1 =
        janelas::botao(QStringLiteral("ColorButton1"), QStringLiteral("Consulta Histórico/Banco"), QString(), this);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta Conta"), QString(), this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("Consulta"), QString(), this);
    btcConsDesp2 = janelas::botao(QStringLiteral("btcConsDesp2"), QStringLiteral("Consulta"), QString(), this);

    // Gathers the widgets of one account block so that monta can lay out both with the same code.
    // A widget placed in the wrong slot here would appear in the other account's box.
    struct Bloco
    {
        extrato::ContaBancaria *conta;
        QComboBox *lanctos;
        QToolButton *hist;
        const char *rotulo;
        QLineEdit *categoria;
        QLineEdit *descricao;
        QToolButton *picker;
        QLineEdit *obs;
    };
    const Bloco b1{m_conta1.get(), cmbLanctos, btcConsHist, "Receita", edtDespesa, edtDescDesp, btcConsDesp, edtObs};
    const Bloco b2{m_conta2.get(), cmbLanctos2,  ColorButton1, "Despesa",
                   edtDespesa2,    edtDescDesp2, btcConsDesp2, edtObs2};
    // Builds one account box. The box on top also receives the fields that exist once for both
    // accounts: document, amount, date and the lookup button. The lower box shows the copied
    // amount instead. Since those shared widgets can sit in only one layout, exactly one of the
    // two calls must pass emCima as true.
    auto monta = [this](const Bloco &b, bool emCima, const QString &titulo)
    {
        auto *caixa = new QGroupBox(titulo, this);
        auto *g = new QGridLayout(caixa);
        int l = 0;
        g->addWidget(janelas::rotulo(QStringLiteral("Banco"), this), l, 0);
        g->addWidget(b.conta->edtBanco, l, 1);
        g->addWidget(b.conta->edtNomeBanco, l++, 2, 1, 2);
        g->addWidget(janelas::rotulo(QStringLiteral("Agência"), this), l, 0);
        g->addWidget(b.conta->edtAgencia, l, 1);
        g->addWidget(b.conta->edtNomeAgencia, l++, 2, 1, 2);
        g->addWidget(janelas::rotulo(QStringLiteral("Conta"), this), l, 0);
        g->addWidget(b.conta->edtConta, l++, 1, 1, 2, Qt::AlignLeft);
        g->addWidget(janelas::rotulo(QStringLiteral("Cód. Lançamento"), this), l, 0);
        g->addWidget(b.lanctos, l, 1, 1, 2);
        g->addWidget(b.hist, l++, 3);
        g->addWidget(janelas::rotulo(QString::fromUtf8(b.rotulo), this), l, 0);
        g->addWidget(b.categoria, l, 1);
        g->addWidget(b.descricao, l, 2);
        g->addWidget(b.picker, l++, 3);
        g->addWidget(janelas::rotulo(QStringLiteral("Observação"), this), l, 0);
        g->addWidget(b.obs, l++, 1, 1, 3);
        if (emCima)
        {
            auto *d = new QGridLayout;
            d->addWidget(janelas::rotulo(QStringLiteral("N.Documento"), this), 0, 0);
            d->addWidget(edtDoc, 0, 1);
            d->addWidget(janelas::rotulo(QStringLiteral("Valor"), this), 1, 0);
            d->addWidget(edtValorPago, 1, 1);
            d->addWidget(janelas::rotulo(QStringLiteral("Data de Pagamento"), this), 2, 0);
            d->addWidget(edtDataPagto, 2, 1);
            d->addWidget(btnConsulta, 3, 1);
            d->setRowStretch(4, 1);
            // By now l has counted the six rows from bank to note, so the side grid spans rows 0
            // to 5 in column 4, just right of the note, which ends in column 3. Rows added above
            // are covered without changing this line.
            g->addLayout(d, 0, 4, l, 1);
        }
        else
        {
            g->addWidget(janelas::rotulo(QStringLiteral("Valor"), this), 0, 4);
            g->addWidget(edtValor2, 0, 5);
        }
        g->setColumnStretch(2, 1);
        return caixa;
    };
    auto *topo = new QHBoxLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this));
    topo->addWidget(cmbLojas);
    topo->addWidget(janelas::rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this));
    topo->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    const QString Primeira = QStringLiteral("Conta de Entrada");
    const QString Segunda = QStringLiteral("Conta de Saída");
    // Only the order on screen changes here; each block keeps its title, its category plan and its
    // place in the saved pair.
    if (m_var.segundaEmCima)
    {
        v->addWidget(monta(b2, true, Segunda));
        v->addWidget(monta(b1, false, Primeira));
    }
    else
    {
        v->addWidget(monta(b1, true, Primeira));
        v->addWidget(monta(b2, false, Segunda));
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btcBaixa);
    v->addStretch(1);
    v->addLayout(botoes);
}

void TfrmBcoEntraContra::conectaSinais()
{
    // Each block hands its helper an action that refreshes the copied amount and records the
    // block's number. That number is how btnConsulta, a single button for two accounts, knows
    // which one to look up.
    m_conta1->liga(
        [this]
        {
            copiaValor();
            pCredDeb = 1;
        });
    m_conta2->liga(
        [this]
        {
            copiaValor();
            pCredDeb = 2;
        });
    connect(cmbLojas, &QComboBox::activated, this, &TfrmBcoEntraContra::cmbLojasChange);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBcoEntraContra::btcBaixaClick);
    connect(btcConsHist, &QToolButton::clicked, this, &TfrmBcoEntraContra::btcConsHistClick);
    connect(ColorButton1, &QToolButton::clicked, this, &TfrmBcoEntraContra::ColorButton1Click);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmBcoEntraContra::btnConsultaClick);
    connect(btcConsDesp, &QToolButton::clicked, this, &TfrmBcoEntraContra::btcConsDespClick);
    connect(btcConsDesp2, &QToolButton::clicked, this, &TfrmBcoEntraContra::btcConsDesp2Click);
    extrato::ligaValorData(this, edtValorPago, edtDataPagto);
    // Each category field is tied to its own lookup and picker, so revenue codes are searched only
    // for block 1 and expense codes only for block 2.
    extrato::ligaCategoria(
        this, edtDespesa, [this] { edtDespesaEnter(); }, [this] { btcConsDespClick(); });
    extrato::ligaCategoria(
        this, edtDespesa2, [this] { edtDespesa2Enter(); }, [this] { btcConsDesp2Click(); });
}

// For display only: the saved pair carries a single amount, read from edtValorPago. It is called
// from several handlers because no signal connected here keeps the two fields equal while the user
// types.
void TfrmBcoEntraContra::copiaValor()
{
    edtValor2->setText(edtValorPago->text());
}

void TfrmBcoEntraContra::FormShow()
{
    // filled once: a showing while it fills, or with its entries there, keeps what is typed
    if (m_preenchendo || cmbLanctos->count() != 0)
        return;
    // Covers a second showing that arrives while the first still reads the codes, when cmbLanctos
    // may be empty and its count would not stop a second fill.
    m_preenchendo = true;
    extrato::preencheLojas(cmbLojas, meios().sessao, pLoja);
    edtDataPagto->setText(br::formatDate(relogio::hoje()));
    extrato::preencheLanctos(this, cmbLanctos, local());
    // The second list is copied from the first, texts and data alike, so both accounts offer the
    // same codes after one read. It is emptied first so that a repeated fill cannot duplicate
    // entries.
    cmbLanctos2->clear();
    for (int i = 0; i < cmbLanctos->count(); ++i)
        cmbLanctos2->addItem(cmbLanctos->itemText(i), cmbLanctos->itemData(i));
    // Adding the first item to an empty combo box selects it. Without this reset the second
    // account would start with a code the user never chose, and Valida would accept it.
    cmbLanctos2->setCurrentIndex(-1);
    // Until a field of either block reports its use, the shared lookup button works on block 1.
    pCredDeb = 1;
    m_preenchendo = false;
}

void TfrmBcoEntraContra::cmbLojasChange()
{
    if (cmbLojas->currentIndex() >= 0)
        extrato::checaLoja(this, cmbLojas, pLoja);
}

// Besides the lookup, this marks block 1 as the one in use and refreshes the copied amount. A
// found revenue category fills the description; otherwise the notice is shown and the code is
// emptied.
void TfrmBcoEntraContra::edtDespesaEnter()
{
    copiaValor();
    pCredDeb = 1;
    if (const auto texto = extrato::textoCategoria(this, extrato::Plano::Receitas, edtDespesa->text(), local()))
    {
        edtDescDesp->setText(*texto);
        return;
    }
    Mensagem(QStringLiteral("Receita não Cadastrada"), QStringLiteral("Receitas"));
    edtDespesa->clear();
}

// The same steps for the expense side, which marks block 2: after Enter here, btnConsulta searches
// the paying account.
void TfrmBcoEntraContra::edtDespesa2Enter()
{
    copiaValor();
    pCredDeb = 2;
    if (const auto texto = extrato::textoCategoria(this, extrato::Plano::Despesas, edtDespesa2->text(), local()))
    {
        edtDescDesp2->setText(*texto);
        return;
    }
    Mensagem(QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"));
    edtDespesa2->clear();
}

void TfrmBcoEntraContra::btnConsultaClick()
{
    blocoDe(pCredDeb).consulta();
}

void TfrmBcoEntraContra::btcConsDespClick()
{
    extrato::escolheCategoria(this, extrato::Plano::Receitas, edtDespesa, edtDescDesp);
}

void TfrmBcoEntraContra::btcConsDesp2Click()
{
    extrato::escolheCategoria(this, extrato::Plano::Despesas, edtDespesa2, edtDescDesp2);
}

void TfrmBcoEntraContra::btcConsHistClick()
{
    extrato::consultaHistoricoBanco(this, m_faces, edtBanco, edtNomeBanco, cmbLanctos, edtDespesa, local());
}

// Each block has its own history button, so the fields passed are fixed and pCredDeb plays no
// part, unlike in btnConsultaClick.
void TfrmBcoEntraContra::ColorButton1Click()
{
    extrato::consultaHistoricoBanco(this, m_faces, edtBanco2, edtNomeBanco2, cmbLanctos2, edtDespesa2, local());
}

// Returns at the first failure, so one notice is shown at a time. The order is store, both
// accounts, both categories, document, codes, note, amount and date. On the way it rewrites both
// category descriptions from what was read, so they match the codes about to be saved.
bool TfrmBcoEntraContra::Valida()
{
    // Shows the notice and returns false, so a check can report and leave in one statement. Checks
    // that give no title use the default one.
    const auto falha = [this](const char *texto, const QString &titulo = {})
    {
        Mensagem(QString::fromUtf8(texto), titulo);
        return false;
    };
    if (cmbLojas->currentIndex() < 0)
        return falha("Informe a Loja", QStringLiteral("Loja"));
    if (!extrato::checaLoja(this, cmbLojas, pLoja))
        return false;
    // both accounts are checked here: a counter-entry into an unknown account would be written nowhere
    for (extrato::ContaBancaria *c : {m_conta1.get(), m_conta2.get()})
    {
        // No value means the check could not be answered and ends the validation without a further
        // notice here; false means the account is not registered. Block 1 is checked first, and
        // block 2 only if it passes.
        const std::optional<bool> conta = c->confere();
        if (!conta)
            return false;
        if (!*conta)
            return falha("Banco/Agência/Conta não Cadastrados", QStringLiteral("Banco, Ag, Conta"));
    }
    if (edtDespesa->text().trimmed().isEmpty())
        return falha("Informe a Receita");
    if (edtDespesa2->text().trimmed().isEmpty())
        return falha("Informe a Despesa");
    // One flag serves both category reads. It can be reused because a failure in the first one
    // returns at once, so it is still false when the second begins. It keeps a failed read from
    // being reported as an unregistered category.
    bool falhou = false;
    const auto despesa = extrato::textoCategoria(this, extrato::Plano::Despesas, edtDespesa2->text(), local(), &falhou);
    if (falhou)
        return false;
    if (!despesa)
        return falha("Despesa não Cadastrada", m_var.tituloDespesaNaoCadastrada);
    edtDescDesp2->setText(*despesa);
    const auto receita = extrato::textoCategoria(this, extrato::Plano::Receitas, edtDespesa->text(), local(), &falhou);
    if (falhou)
        return false;
    if (!receita)
        return falha("Receita não Cadastrada");
    edtDescDesp->setText(*receita);
    if (edtDoc->text().trimmed().isEmpty())
        return falha("Informe o Documento", QStringLiteral("Doc"));
    // Both halves need a code of their own; choosing one for the top account does not fill the
    // other.
    if (extrato::codigoLancto(cmbLanctos).isEmpty() || extrato::codigoLancto(cmbLanctos2).isEmpty())
        return falha("Selecione um Código de Lançamento", QStringLiteral("Lancto"));
    // Only the first note has a minimum, five characters without outer spaces. The second may be
    // left blank, which btcBaixaClick handles before saving.
    if (edtObs->text().trimmed().size() < 5)
        return falha("Informe Observação", QStringLiteral("Obs"));
    if (TFuncGerais::moneyOf(edtValorPago->text()) <= Money())
        return falha("Informe o Valor do Documento", QStringLiteral("Valor"));
    if (extrato::dataDigitadaInvertida(edtDataPagto->text()).isEmpty())
        return falha("Data Inválida", QStringLiteral("Entrada de Dados"));
    return true;
}

void TfrmBcoEntraContra::btcBaixaClick()
{
    if (!confereTamanhos())
        return;
    // The question comes before the checks, and a no skips them, so Valida's database reads happen
    // only for a confirmed save.
    if (!Confirma(QStringLiteral("Confirma Lançamento ?")) || !Valida())
        return;
    // A blank note is sent as a single space. Valida has already required five characters in
    // edtObs, so in practice only edtObs2 changes here. The space stays in the field if the save
    // then fails.
    for (QLineEdit *obs : {edtObs, edtObs2})
        if (obs->text().trimmed().isEmpty())
            obs->setText(QStringLiteral(" "));
    copiaValor();
    // Starts without a text, and that is how the code below recognises that the database function
    // was never called.
    db::FunctionAnswer resposta;
    const auto chama = [&]
    {
        if (!janelas::conecta(this))
            return;
        // Date, document, amount and store appear only in the first half, since they are common to
        // both. Accounts, categories, codes and notes go separately. The numbers follow the
        // blocks, not the screen: in the debit window the account on top still goes in the fields
        // ending in 2.
        const extrato::MovimentoPar m{.banco1 = m_conta1->banco(),
                                      .agencia1 = m_conta1->agencia(),
                                      .conta1 = m_conta1->conta(),
                                      .datamov1 = extrato::dataDigitadaInvertida(edtDataPagto->text()),
                                      .doc1 = edtDoc->text(),
                                      .valor1 = TFuncGerais::moneyOf(edtValorPago->text()),
                                      .desprec1 = edtDespesa->text(),
                                      .codlan1 = extrato::codigoLancto(cmbLanctos),
                                      .obs1 = edtObs->text(),
                                      .idloja1 = extrato::numeroLoja(cmbLojas->currentText()),
                                      .banco2 = m_conta2->banco(),
                                      .agencia2 = m_conta2->agencia(),
                                      .conta2 = m_conta2->conta(),
                                      .desprec2 = edtDespesa2->text(),
                                      .codlan2 = extrato::codigoLancto(cmbLanctos2),
                                      .obs2 = edtObs2->text()};
        resposta = extrato::lancaPar(meios().banco.conexao(), m_var.funcao, m);
    };
    // nothing is emptied, so the user can save again
    const janelas::Falha falha{.local = QStringLiteral("Erro Grava ") + m_var.nome,
                               .texto = QStringLiteral("%1"),
                               .titulo = QStringLiteral("Banco de Dados"),
                               .depois = [this] { Mensagem(janelas::ErroConexao, QStringLiteral("Banco de Dados")); }};
    if (!janelas::passoBanco(this, falha, chama))
        return;
    // The step can end normally without an answer, when conecta returns false and chama leaves
    // early. Nothing was written then, so neither a refusal nor a success is announced.
    if (resposta.text.isNull())
        return;
    // The function ran but answered no: its own text is shown and the fields stay as typed for
    // another try.
    if (!resposta)
    {
        Mensagem(resposta.text, QStringLiteral("Gravação"));
        return;
    }
    Mensagem(QStringLiteral("Lançamento Gravado"), QStringLiteral("Gravação"));
    edtDoc->clear();
    cmbLanctos->setCurrentIndex(-1);
    cmbLanctos2->setCurrentIndex(-1);
    for (QLineEdit *e : {edtDespesa, edtDespesa2, edtValorPago, edtValor2, edtObs, edtObs2})
        e->clear();
    edtDataPagto->setText(br::formatDate(relogio::hoje()));
    // the account on top stays for the next movement
    extrato::ContaBancaria &outra = m_var.segundaEmCima ? *m_conta1 : *m_conta2;
    extrato::ContaBancaria &emCima = m_var.segundaEmCima ? *m_conta2 : *m_conta1;
    // Only the lower account loses its codes. In the debit window block 2 is on top, so block 1 is
    // emptied and the cursor goes to edtBanco2; in the credit window it is the reverse.
    outra.limpaCodigos();
    emCima.edtBanco->setFocus();
}

void TfrmBcoEntraContra::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Goes through FormClose first, so the shared query is released before the base class handles the
// event.
void TfrmBcoEntraContra::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
