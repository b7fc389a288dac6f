/*
 * Runs the expense and the revenue report by period with one class, whose texts, template and
 * chart come from the Plano given to the constructor. Category codes are typed and looked up with
 * Enter, or chosen in a picker with F2 or the button; pEdit carries from one handler to the next
 * which of the two code fields is meant. Printing checks dates and codes, packs them with the
 * store into one FaixaPlano, counts the movements, then opens the report statement with that same
 * range. Chart look-ups and the count go through leCategoria, which connects first.
 */
#include "finance/relatorios/frm_RelDesp.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "finance/relatorios/Periodo.h"
#include "finance/relatorios/dados/RelatoriosSql.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/despesas/frm_ConsRec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Besides choosing the texts, `receitas` decides which chart descricaoCategoria reads, which
// picker opens and which movements the range covers, so it must agree with the template named
// beside it.
const TfrmRelDesp::Plano TfrmRelDesp::Despesas = {
    .registro = QStringLiteral("TfrmRelDesp"),
    .nome = QStringLiteral("frmRelDesp"),
    .titulo = QStringLiteral("Despesas p/Período"),
    .rotuloConsulta = QStringLiteral("Consulta Despesas"),
    .naoCadastrada = QStringLiteral("Despesa não Cadastrada"),
    .modelo = QStringLiteral("Despesas.fr3"),
    .localRelatorio = QStringLiteral("Erro DataModulo1R, Select frmRelDesp"),
    .mostraErroBanco = false,
    .receitas = false,
};
const TfrmRelDesp::Plano TfrmRelDesp::Receitas = {
    .registro = QStringLiteral("TfrmRelRece"),
    .nome = QStringLiteral("frmRelRece"),
    .titulo = QStringLiteral("Receitas p/Período"),
    .rotuloConsulta = QStringLiteral("Consulta Receitas"),
    .naoCadastrada = QStringLiteral("Receita não Cadastrada"),
    .modelo = QStringLiteral("Receitas.fr3"),
    .localRelatorio = QStringLiteral("Erro DataModulo1R, Select frmRelRece"),
    .mostraErroBanco = true,
    .receitas = true,
};

// The plan is copied into m_plano before the body runs, and setupUi reads it. setupUi must also
// come before the key handlers and connects below, because it creates the code fields and two of
// the buttons they attach to.
TfrmRelDesp::TfrmRelDesp(QWidget *parent, const janelas::MeiosRelatorio &m, const Plano &plano)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.planilha = false, .limite = false}), m_plano(plano)
{
    mostraSoNaPrimeira();
    forms::nomeia(this, plano.registro);
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtDespesa, edtDesp2})
    {
        // Filters each keystroke: digits, the dot and backspace (8) pass, anything else is blanked
        // by setting k to a null QChar. Enter (13) is blanked too, after starting the look-up for
        // the field it was typed in.
        OnKeyPress(e,
                   [this, e](QObject *, QChar &k)
                   {
                       if (k == QChar(13))
                       {
                           k = QChar();
                           edtDespesaKeyPress(e);
                       }
                       else if (k != QChar(8) && k != u'.' && !k.isDigit())
                           k = QChar();
                   });
        OnKeyDown(e,
                  [this, e](QObject *, int &key, Qt::KeyboardModifiers)
                  {
                      if (key == Qt::Key_F2)
                          edtDespesaKeyUp(e);
                  });
    }
    // Only the final date is checked as it changes; a new initial date is first compared in
    // ValData when the final date changes or the print button is pressed.
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { dtpFinalChange(); });
    connect(btcConsDesp, &QPushButton::clicked, this, [this] { btcConsDespClick(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btcBaixaClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, [this] { close(); });
}

TfrmRelDesp::~TfrmRelDesp() = default;

// Creates the code and description fields and lays them out with cmbLojas, the date pickers, their
// labels and btnImprime. Those come from the base class, already built by its constructor, and are
// only placed here.
void TfrmRelDesp::setupUi()
{
    setObjectName(m_plano.nome);
    setWindowTitle(m_plano.titulo);
    edtDespesa = new QLineEdit(this);
    edtDesp2 = new QLineEdit(this);
    edtDespesa->setObjectName(QStringLiteral("edtDespesa"));
    edtDesp2->setObjectName(QStringLiteral("edtDesp2"));
    for (QLineEdit *e : {edtDespesa, edtDesp2})
    {
        setMaxLength(e, 8);
        e->setFixedWidth(90);
    }
    // The descriptions are output only: read-only and without focus, so Tab goes from one code
    // field straight to the next. Enter or the picker fills them.
    edtDescDesp = new QLineEdit(this);
    edtDesc2 = new QLineEdit(this);
    for (QLineEdit *e : {edtDescDesp, edtDesc2})
    {
        setMaxLength(e, 50);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(300);
    }
    btcConsDesp = new QPushButton(m_plano.rotuloConsulta, this);
    ColorButton1 = new QPushButton(QStringLiteral("Fechar"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(lblInicio, 1, 0);
    g->addWidget(dtpInicio, 1, 1);
    g->addWidget(lblFinal, 1, 2, Qt::AlignRight);
    g->addWidget(dtpFinal, 1, 3, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Despesa Inicial"), this), 2, 0);
    g->addWidget(edtDespesa, 2, 1);
    g->addWidget(edtDescDesp, 2, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Despesa Final"), this), 3, 0);
    g->addWidget(edtDesp2, 3, 1);
    g->addWidget(edtDesc2, 3, 2, 1, 2);
    g->addWidget(btcConsDesp, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("F2 Consulta"), this), 4, 2);
    g->setColumnStretch(4, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprime);
    b->addWidget(ColorButton1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
    resize(560, 240);
}

// Resets the window to today and to the first store. Entry 0 of lojasRede is left out of the list,
// its place taken by the "00" entry that stands for the whole chain; if the network has no other
// entry, "00" itself is selected.
void TfrmRelDesp::FormShow()
{
    pRecnos = 0;
    cmbLojas->clear();
    cmbLojas->addItem(QStringLiteral("00-Todas as lojas"));
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    cmbLojas->setCurrentIndex(cmbLojas->count() > 1 ? 1 : 0);
    const QDate hoje = relogio::hoje();
    Data_Inicial = Data_Final = hoje.toString(finrel::FormatoDia);
    // Stays in force to the end of the method, so setting the final date does not run
    // dtpFinalChange while the window is still being filled.
    const QSignalBlocker calado(dtpFinal);
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
}

// Copies the pickers into Data_Inicial and Data_Final and returns true only for two valid dates in
// order; the same day twice is accepted. On a reversed period the final date goes back to today
// but the result is still false, so the caller stops and the user has to confirm the new period.
bool TfrmRelDesp::ValData()
{
    Data_Inicial = dtpInicio->date().toString(finrel::FormatoDia);
    Data_Final = dtpFinal->date().toString(finrel::FormatoDia);
    const QDate ini = dtpInicio->date();
    const QDate fim = dtpFinal->date();
    // an emptied picker would read as no date at all
    if (!ini.isValid() || !fim.isValid())
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Valida Data"));
        return false;
    }
    if (fim < ini)
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final"), QStringLiteral("Valida Data"));
        const QDate hoje = relogio::hoje();
        Data_Final = hoje.toString(finrel::FormatoDia);
        // Without the blocker, setDate would emit dateChanged and re-enter this method through
        // dtpFinalChange; with an initial date in the future the same notice would then appear
        // twice.
        const QSignalBlocker calado(dtpFinal);
        dtpFinal->setDate(hoje);
        return false;
    }
    return true;
}

void TfrmRelDesp::dtpFinalChange()
{
    if (dtpFinal->date().isValid())
        ValData();
}

// Enter in a code field: the lambda writes the result into `descricao`, which stays empty if the
// read never ran. A failed read and an unknown code therefore end in the same notice, with the old
// description left in place.
void TfrmRelDesp::edtDespesaKeyPress(QLineEdit *campo)
{
    pEdit = campo == edtDespesa ? 1 : 2;
    std::optional<QString> descricao;
    if (!leCategoria(
            [&] {
                descricao =
                    finance::relatorios::descricaoCategoria(meios().banco.conexao(), m_plano.receitas, campo->text());
            }) ||
        !descricao)
    {
        Mensagem(m_plano.naoCadastrada, QStringLiteral("Despesas"));
        return;
    }
    (pEdit == 1 ? edtDescDesp : edtDesc2)->setText(*descricao);
    meios().banco.Desconecta();
}

void TfrmRelDesp::edtDespesaKeyUp(QLineEdit *campo)
{
    // pEdit has to be set before the click, since btcConsDespClick has no argument and learns from
    // it which pair of fields to fill.
    pEdit = campo == edtDespesa ? 1 : 2;
    btcConsDesp->click();
}

// Opens the picker of the plan's chart and copies the chosen code and description together, so no
// look-up is needed afterwards. Leaving it without a choice changes neither field. When the button
// is clicked directly, pEdit still holds the field of the last Enter or F2.
void TfrmRelDesp::btcConsDespClick()
{
    const auto conta = consulta::mostra(m_plano.receitas ? static_cast<TfrmConsDesp *>(new TfrmConsRec(this, meios()))
                                                         : new TfrmConsDesp(this, meios()));
    if (!conta)
        return;
    const bool primeira = pEdit == 1;
    (primeira ? edtDespesa : edtDesp2)->setText(conta->categoria);
    (primeira ? edtDescDesp : edtDesc2)->setText(conta->descricao);
}

bool TfrmRelDesp::leCategoria(const std::function<void()> &leitura)
{
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::ErroConexao, janelas::TituloAcessoBanco);
        return false;
    }
    const janelas::Falha falha{
        .local = QStringLiteral("Erro Select, Rel.Despesas"),
        .tituloDetalhe = m_plano.mostraErroBanco ? std::optional(QStringLiteral("Acesso ao Banco")) : std::nullopt};
    return janelas::passoBanco(this, falha, leitura);
}

// Checks, asks, counts and only then prints; each step that fails or is refused ends the run
// there. The dates are taken from the pickers again, as text made by Dat_Car, not from
// Data_Inicial and Data_Final.
void TfrmRelDesp::btcBaixaClick()
{
    if (!ValData())
        return;
    const QString primeira = edtDespesa->text();
    const QString ultima = edtDesp2->text();
    // A comparison of text, character by character: "1.05" comes before "1.1". Equal codes pass,
    // so typing one code twice reports a single category; two empty fields pass as well.
    if (ultima < primeira)
    {
        Mensagem(QStringLiteral("Despesa Inicial deve Ser Menor ou Igual a Final"), QStringLiteral("Despesas"));
        return;
    }
    const QString ini = TFuncGerais::Dat_Car(dtpInicio->date());
    const QString fim = TFuncGerais::Dat_Car(dtpFinal->date());
    if (!Confirma(QStringLiteral("Deseja Imprimir ?")))
        return;
    const QString loja = cmbLojas->currentText().left(2);
    // The first two characters of the list entry are the store: "07-..." gives 7, while "00" gives
    // nullopt, meaning no single store. Count and report share this one object, so both use the
    // same filter.
    const finance::relatorios::FaixaPlano faixa{.receitas = m_plano.receitas,
                                                .primeira = primeira,
                                                .ultima = ultima,
                                                .ini = ini,
                                                .fim = fim,
                                                .loja = loja == u"00" ? std::nullopt : std::optional(loja.toInt())};
    // A negative count stops the run without a further notice; zero goes on and is announced as 0
    // records.
    if (!leCategoria([&] { pRecnos = finance::relatorios::contaMovimentos(meios().banco.conexao(), faixa); }) ||
        pRecnos < 0)
        return;
    meios().banco.Desconecta();
    Mensagem(QStringLiteral("Serão Impressos ") + QString::number(pRecnos) + QStringLiteral(" Registros"),
             QStringLiteral("Impressão"));
    const janelas::PassoImpressao passo{
        .local = m_plano.localRelatorio, .titulo = QStringLiteral("Impressão de Despesas"), .noRelatorio = true};
    if (!abreImpressao(passo, [&] { finance::relatorios::abreMovimentos(relatorios(), faixa); }))
        return;
    if (!relatorios().CarregaRelatorio(m_plano.modelo, QStringLiteral("Impressão Rel.Despesas"), false, this))
        return;
    report::Report &rel = relatorios().frxReport11;
    rel.setVariable(QStringLiteral("Loja"), primeiraLoja());
    rel.setVariable(QStringLiteral("Cliente"), primeiraLoja());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString());
}

void TfrmRelDesp::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmRelDesp::closeEvent(QCloseEvent *event)
{
    FormClose();
    // Set before the base handles the event, so that Qt deletes the window once the close is
    // accepted. FormClose has by then let go of the shared query and the connection.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmRelDesp::avisa(const QString &texto)
{
    Mensagem(texto);
}
