/*
 * Lets one bank movement be typed, checked and saved as a single insert, for the credit side and,
 * through a small subclass, the debit side. The two windows share all the code; a Lado value gives
 * them their texts, category plan and the two codes stored with the row. An account helper owns
 * the bank, branch and account lookups, while this form handles store, category, document, amount
 * and date. Saving runs in a fixed order: field sizes, confirmation, Valida, then movimento builds
 * the record that is inserted. The entries are emptied only after a successful insert.
 */
#include "finance/bancos/frm_BcoEntra.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The credit side: it delegates to the shared constructor with the revenue plan and the codes "C"
// and "R", which movimento copies into tp and tipo. tituloDetalhe is not given, so it keeps its
// unset default and falhaLeitura passes that on.
TfrmBcoEntra::TfrmBcoEntra(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntra(parent, m,
                   Lado{QStringLiteral("frmBcoEntra"), QStringLiteral("Movimentação de Entrada"),
                        QStringLiteral("Receita"), extrato::Plano::Receitas, QStringLiteral("Receita não Cadastrada"),
                        QStringLiteral("Receitas"), QStringLiteral("C"), QStringLiteral("R")})
{
}

// The order in the body matters. setupUi takes its account fields from m_conta, so the helper must
// exist first, and conectaSinais connects widgets that setupUi creates; swapping the calls would
// use pointers not yet set.
TfrmBcoEntra::TfrmBcoEntra(QWidget *parent, const janelas::Meios &m, const Lado &lado)
    : TFormBase(parent, m), m_lado(lado), m_faces(m)
{
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, QStringLiteral("Erro Select ") + m_lado.nome);
    setupUi();
    FormCreate();
    conectaSinais();
}

// Defined here because the header only forward-declares ContaBancaria, and the unique_ptr needs
// the complete type to delete it.
TfrmBcoEntra::~TfrmBcoEntra() = default;

// The debit side differs only in data: expense plan, its own texts, and the codes "D" and "P". It
// overrides no check or save step, so a change to Valida or btcBaixaClick in the base reaches both
// windows.
TfrmBcoSai::TfrmBcoSai(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntra(parent, m,
                   Lado{QStringLiteral("frmBcoSai"), QStringLiteral("Movimentação de Saída"), QStringLiteral("Despesa"),
                        extrato::Plano::Despesas, QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"),
                        QStringLiteral("D"), QStringLiteral("P")})
{
}

TfrmBcoSai::~TfrmBcoSai() = default;

void TfrmBcoEntra::setupUi()
{
    setObjectName(m_lado.nome);
    setWindowTitle(m_lado.titulo);
    resize(760, 360);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    // These five pointers are aliases of the account helper's own fields, kept so the layout and
    // the handlers can name them directly. They must not be replaced by new widgets, or movimento
    // would still read the account from m_conta.
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    // typed up to 8 digits; a bank line's document, set by the reconciliation, is saved whole
    edtDoc = registros::campo(this, 0, true);
    setSavedTextColumn(edtDoc, QStringLiteral("bco_extrato.doc"), 8);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    cmbLanctos->setEditable(false);
    edtValorPago = registros::campo(this, 14);
    edtValorPago->setFixedWidth(120);
    edtValorPago->setAlignment(Qt::AlignRight);
    edtDataPagto = registros::campo(this, 6, true);
    edtDataPagto->setFixedWidth(100);
    edtObs = registros::campo(this, "bco_extrato.obs", 45);
    edtDespesa = registros::campo(this, "bco_extrato.desprec", 8);
    edtDespesa->setFixedWidth(90);
    edtDescDesp = registros::campo(this, 40);
    edtDescDesp->setReadOnly(true);
    lblDespesa = janelas::rotulo(m_lado.rotulo, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Grava"), QString(), this);
    btcConsHist =
        janelas::botao(QStringLiteral("btcConsHist"), QStringLiteral("Consulta Histórico/Banco"), QString(), this);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QString(), this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("Consulta"), QString(), this);

    auto *g = new QGridLayout;
    // l is the current grid row, and the last widget added to a row advances it with l++. The
    // store sits in row 0, the bank in row 1, and so on down to the note in row 9; a new row needs
    // exactly one increment.
    int l = 0;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), l, 0);
    g->addWidget(cmbLojas, l++, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Banco"), this), l, 0);
    g->addWidget(edtBanco, l, 1);
    g->addWidget(edtNomeBanco, l, 2);
    g->addWidget(btnConsulta, l++, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Agência"), this), l, 0);
    g->addWidget(edtAgencia, l, 1);
    g->addWidget(edtNomeAgencia, l++, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Conta"), this), l, 0);
    g->addWidget(edtConta, l, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this), l++, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("N.Documento"), this), l, 0);
    g->addWidget(edtDoc, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Cód. Lançamento"), this), l, 0);
    g->addWidget(cmbLanctos, l, 1, 1, 2);
    g->addWidget(btcConsHist, l++, 3);
    g->addWidget(lblDespesa, l, 0);
    g->addWidget(edtDespesa, l, 1);
    g->addWidget(edtDescDesp, l, 2);
    g->addWidget(btcConsDesp, l++, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Valor"), this), l, 0);
    g->addWidget(edtValorPago, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Data de Pagamento"), this), l, 0);
    g->addWidget(edtDataPagto, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Observação"), this), l, 0);
    g->addWidget(edtObs, l++, 1, 1, 3);
    g->setColumnStretch(2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btcBaixa);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(botoes);
}

void TfrmBcoEntra::conectaSinais()
{
    m_conta->liga();
    // activated fires only when the user picks an entry, so filling the list or setting its index
    // from code in FormShow does not run the store check.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmBcoEntra::cmbLojasChange);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBcoEntra::btcBaixaClick);
    connect(btcConsHist, &QToolButton::clicked, this, &TfrmBcoEntra::btcConsHistClick);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmBcoEntra::btnConsultaClick);
    connect(btcConsDesp, &QToolButton::clicked, this, &TfrmBcoEntra::btcConsDespClick);
    extrato::ligaValorData(this, edtValorPago, edtDataPagto);
    // The category field gets two actions: the lookup of the typed code, and the same picker that
    // the btcConsDesp button opens.
    extrato::ligaCategoria(
        this, edtDespesa, [this] { edtDespesaEnter(); }, [this] { btcConsDespClick(); });
}

janelas::Falha TfrmBcoEntra::falhaLeitura() const
{
    return {.local = QStringLiteral("Erro Select ") + m_lado.nome, .tituloDetalhe = m_lado.tituloDetalhe};
}

void TfrmBcoEntra::FormShow()
{
    // filled once: a showing while it fills, or with its entries there, keeps what is typed
    if (m_preenchendo || cmbLanctos->count() != 0)
        return;
    // Set before the lists are read, because cmbLanctos may still be empty if the window is shown
    // again meanwhile, and the count alone would then let a second fill start. If the list ends up
    // empty, the next showing tries again.
    m_preenchendo = true;
    extrato::preencheLojas(cmbLojas, meios().sessao, pLoja);
    edtDataPagto->setText(br::formatDate(relogio::hoje()));
    extrato::preencheLanctos(this, cmbLanctos, falhaLeitura());
    m_preenchendo = false;
}

void TfrmBcoEntra::cmbLojasChange()
{
    if (cmbLojas->currentIndex() >= 0)
        extrato::checaLoja(this, cmbLojas, pLoja);
}

void TfrmBcoEntra::edtDespesaEnter()
{
    const std::optional<QString> texto =
        extrato::textoCategoria(this, m_lado.plano, edtDespesa->text(), falhaLeitura());
    // A found category only refreshes the description beside the code. Otherwise the notice is
    // shown and the code is emptied, so it has to be typed or picked again.
    if (texto)
    {
        edtDescDesp->setText(*texto);
        return;
    }
    Mensagem(m_lado.naoCadastrada, m_lado.tituloCategoria);
    edtDespesa->clear();
}

void TfrmBcoEntra::btnConsultaClick()
{
    m_conta->consulta();
}

void TfrmBcoEntra::btcConsDespClick()
{
    extrato::escolheCategoria(this, m_lado.plano, edtDespesa, edtDescDesp);
}

void TfrmBcoEntra::btcConsHistClick()
{
    extrato::consultaHistoricoBanco(this, m_faces, edtBanco, edtNomeBanco, cmbLanctos, edtDespesa, falhaLeitura());
}

// Stops at the first check that fails, so the user sees one notice at a time. Store and account
// come first, then validaLancamento covers the category to the amount, and the date is last. A
// pass also leaves the category description refreshed.
bool TfrmBcoEntra::Valida()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        return false;
    }
    if (!extrato::checaLoja(this, cmbLojas, pLoja))
        return false;
    // Three outcomes: no value means the check gave no answer, and saving stops without a further
    // notice here; false means the account is not registered and is reported; true lets the checks
    // go on.
    const std::optional<bool> conta = m_conta->confere();
    if (!conta)
        return false;
    if (!*conta)
    {
        Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco, Ag, Conta"));
        return false;
    }
    if (!validaLancamento(QStringLiteral("Informe a Despesa"), QStringLiteral("Despesas")))
        return false;
    // movimento uses this same conversion for datamov, so a movement built after a pass never
    // carries an empty date.
    if (extrato::dataDigitadaInvertida(edtDataPagto->text()).isEmpty())
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        return false;
    }
    return true;
}

bool TfrmBcoEntra::validaLancamento(const QString &falta, const QString &tituloFalta)
{
    if (edtDespesa->text().trimmed().isEmpty())
    {
        Mensagem(falta, tituloFalta);
        return false;
    }
    // Tells a failed read apart from a category that does not exist. Both stop the save, but after
    // a failure the user must not be told that the category is unregistered.
    bool falhou = false;
    const std::optional<QString> texto =
        extrato::textoCategoria(this, m_lado.plano, edtDespesa->text(), falhaLeitura(), &falhou);
    if (falhou)
        return false;
    if (!texto)
    {
        Mensagem(m_lado.naoCadastrada, m_lado.tituloCategoria);
        return false;
    }
    edtDescDesp->setText(*texto);
    if (edtDoc->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Documento"), QStringLiteral("Doc"));
        return false;
    }
    if (extrato::codigoLancto(cmbLanctos).isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Código de Lançamento"), QStringLiteral("Lancto"));
        return false;
    }
    // Spaces at either end do not count: "Taxa " has four characters left and is refused, while
    // "Taxas" has five and passes.
    if (edtObs->text().trimmed().size() < 5)
    {
        Mensagem(QStringLiteral("Informe Observação"), QStringLiteral("Obs"));
        return false;
    }
    if (TFuncGerais::moneyOf(edtValorPago->text()) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Valor do Documento"), QStringLiteral("Valor"));
        return false;
    }
    return true;
}

// Copies the fields without checking them, so Valida must have passed first. Document, category
// and note go as typed: Valida trims them only for its tests, so outer spaces are kept. The store
// number is taken from the text of the chosen entry.
extrato::Movimento TfrmBcoEntra::movimento() const
{
    extrato::Movimento m;
    m.banco = m_conta->banco();
    m.agencia = m_conta->agencia();
    m.conta = m_conta->conta();
    m.doc = edtDoc->text();
    m.datamov = extrato::dataDigitadaInvertida(edtDataPagto->text());
    m.valor = TFuncGerais::moneyOf(edtValorPago->text());
    m.desprec = edtDespesa->text();
    m.tp = m_lado.tp;
    m.tipo = m_lado.tipo;
    m.codlan = extrato::codigoLancto(cmbLanctos);
    m.obs = edtObs->text();
    m.idloja = extrato::numeroLoja(cmbLojas->currentText());
    return m;
}

void TfrmBcoEntra::btcBaixaClick()
{
    if (!confereTamanhos())
        return;
    // Answering no skips Valida through the short circuit, so its lookups and notices come only
    // after the user has confirmed.
    if (!Confirma(QStringLiteral("Confirma Lançamento ?")) || !Valida())
        return;
    const extrato::Movimento m = movimento();
    // Becomes true only once the insert has returned. It stays false when the connection is not
    // made or the insert is interrupted, and the success notice and clearing are then skipped.
    bool gravou = false;
    extrato::Lancado l;
    // on a failure the fields stay as typed, so the user can correct and save again
    janelas::passoBanco(this,
                        {.local = QStringLiteral("Erro Insert ") + m_lado.nome,
                         .texto = QStringLiteral("Erro de Gravação Tabela,Tente Novamente"),
                         .titulo = QStringLiteral("Banco de Dados"),
                         .tituloDetalhe = QStringLiteral("Banco de Dados")},
                        [&]
                        {
                            if (janelas::conecta(this))
                            {
                                l = extrato::ExtratoSql(meios().banco.conexao()).insereMovimento(m);
                                gravou = true;
                            }
                        });
    // Runs whether or not the row was written, and before the result notices below, so the
    // connection is not held while one of them waits for the user.
    meios().banco.Desconecta();
    if (!gravou)
        return;
    if (!l.recusa.isEmpty())
    {
        // the account deleted since it was chosen: nothing written, the fields kept
        Mensagem(l.recusa, QStringLiteral("Banco de Dados"));
        return;
    }
    Mensagem(QStringLiteral("Lançamento Gravado"), QStringLiteral("Gravação"));
    limpaMovimento();
}

// Store and account are left alone, so several movements of the same account can be typed in a
// row. The date returns to today even if another one was used for the saved movement.
void TfrmBcoEntra::limpaMovimento()
{
    edtDoc->clear();
    cmbLanctos->setCurrentIndex(-1);
    edtDespesa->clear();
    edtValorPago->clear();
    edtObs->clear();
    edtDataPagto->setText(br::formatDate(relogio::hoje()));
    edtBanco->setFocus();
}

void TfrmBcoEntra::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Runs the form's own release step before the base class handles the closing.
void TfrmBcoEntra::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
