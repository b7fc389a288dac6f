/*
 * Shows one buyer's vouchers in a grid and keeps the buyer's limit, balance and consumption in the
 * window's own fields. defineComprador has to run before the buttons are used, because the queries
 * and the settlement take the CPF and amounts it stores. Btc1Click lists vouchers from an optional
 * date and then has AtualizaDivida recompute the debt. ColorButton1Click passes the pending
 * vouchers to the settlement dialog and copies its balance back. Whichever path ran last,
 * escolhida hands the current balance and consumption to the caller.
 */
#include "finance/convenios/frm_ConsVale.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "finance/convenios/Vales.h"
#include "finance/convenios/frm_BaixaVales.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int LinhasConsVale = 10; // title row and nine vouchers; more vouchers add rows
} // namespace

TfrmConsVale::TfrmConsVale(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    // The widgets are created here, so this comes before the key handler and the connections,
    // which use their pointers.
    setupUi();
    FormCreate();
    OnKeyDown(edt_Data,
              [this](QObject *, int &key, Qt::KeyboardModifiers)
              {
                  if (key == Qt::Key_Return || key == Qt::Key_Enter)
                      edt_DataEnter();
              });
    connect(Btc1, &QToolButton::clicked, this, &TfrmConsVale::Btc1Click);
    // Closing through QWidget::close sends a close event, so closeEvent still runs when the user
    // leaves by this button.
    connect(Btc3, &QToolButton::clicked, this, &QWidget::close);
    connect(ColorButton1, &QToolButton::clicked, this, &TfrmConsVale::ColorButton1Click);
}

TfrmConsVale::~TfrmConsVale() = default;

void TfrmConsVale::setupUi()
{
    setObjectName(QStringLiteral("frmConsVale"));
    setWindowTitle(QStringLiteral("Consulta Vales"));
    // no border icons: "Retorna" is the way out
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1010, 420);
    lblFuncionario = new QLabel(this);
    QFont f = lblFuncionario->font();
    f.setBold(true);
    lblFuncionario->setFont(f);
    edt_Data = new QLineEdit(this);
    edt_Data->setObjectName(QStringLiteral("edt_Data"));
    setMaxLength(edt_Data, 10);
    edt_Data->setFixedWidth(90);
    edtLimite = new QLineEdit(this);
    edtSaldo = new QLineEdit(this);
    for (QLineEdit *e : {edtLimite, edtSaldo})
    {
        e->setReadOnly(true);
        e->setFixedWidth(110);
        e->setAlignment(Qt::AlignRight);
    }
    Btc1 = janelas::botao(QStringLiteral("Btc1"), QStringLiteral("Consulta"), {}, this);
    Btc3 = janelas::botao(QStringLiteral("Btc3"), QStringLiteral("Retorna"), {}, this);
    ColorButton1 = janelas::botao(QStringLiteral("ColorButton1"), QStringLiteral("Baixa Vales"), {}, this);
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(8);
    StringGrid1->setFixedCols(1);
    StringGrid1->setRowCount(LinhasConsVale);
    janelas::montaTitulos(StringGrid1, {{" Data", 64},
                                        {" Hora", 64},
                                        {" PDV", 45},
                                        {" Valor", 80},
                                        {" Valor Pg", 80},
                                        {" Saldo Dt.Compra", 120},
                                        {" Operadora", 180},
                                        {" NFCe", 280}});
    TFuncGerais::DesenhaGrid(*StringGrid1);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    g->addWidget(edt_Data, 1, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Limite"), this), 0, 1);
    g->addWidget(edtLimite, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Saldo Atual"), this), 0, 2);
    g->addWidget(edtSaldo, 1, 2);
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btc1);
    botoes->addWidget(ColorButton1);
    botoes->addStretch(1);
    botoes->addWidget(Btc3);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblFuncionario);
    v->addLayout(g);
    v->addWidget(StringGrid1, 1);
    v->addLayout(botoes);
}

// The amounts are kept twice: as Money for later arithmetic and as the caller's ready-made texts
// for display. The texts are not derived from the numbers here, so the caller must supply both in
// agreement.
void TfrmConsVale::defineComprador(const fornecedores::CompradorVales &comprador)
{
    lblFuncionario->setText(comprador.nome);
    pCpf_Funcionario = comprador.cpf;
    pLimite_Funcionario = comprador.limite;
    pSaldo_Funcionario = comprador.saldo;
    pConsumo_Funcionario = comprador.consumo;
    edtLimite->setText(comprador.textoLimite);
    edtSaldo->setText(comprador.textoSaldo);
}

// The result holds a value even if nothing was queried; it then carries the figures received from
// defineComprador.
std::optional<fornecedores::DividaComprador> TfrmConsVale::escolhida() const
{
    return fornecedores::DividaComprador{pSaldo_Funcionario, pConsumo_Funcionario};
}

void TfrmConsVale::edt_DataEnter()
{
    edt_Data->setText(TFuncGerais::Verifica_FormataData(edt_Data->text()));
}

void TfrmConsVale::Btc1Click()
{
    // a date typed without Enter is read as Enter reads it
    if (!edt_Data->text().trimmed().isEmpty() && !edt_Data->text().contains(u'/'))
    {
        edt_DataEnter();
        // An empty text after formatting stops the query. Going on would pass an empty start date,
        // the same value as a field deliberately left blank.
        if (edt_Data->text().isEmpty())
            return;
    }
    const QString desde = edt_Data->text().trimmed().isEmpty() ? QString() : TFuncGerais::StrToDataInv(edt_Data->text());
    // Clearing comes before the query, so a failure or an empty result does not leave the previous
    // search's vouchers on display.
    TFuncGerais::LimpaGrid(*StringGrid1, LinhasConsVale);
    QList<vales::Vale> lista;
    if (!vales::passo(this, [&] { lista = vales::doComprador(meios().banco, pCpf_Funcionario, desde, false); }))
        return;
    if (lista.isEmpty())
    {
        Mensagem(QStringLiteral("Não Encontramos Movimento"));
        return;
    }
    // Row 0 holds the titles, so the vouchers need one extra row. Nine vouchers give max(10, 10) =
    // 10 rows, and twelve give max(10, 13) = 13.
    StringGrid1->setRowCount(qMax(LinhasConsVale, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid1->setRows(i + 1, lista[i].celulas());
    // Reached only when vouchers were listed; with an empty list the balance shown stays as it
    // was. The result is not needed, since a failure leaves the amounts unchanged.
    AtualizaDivida();
}

// Passes the known consumption along with the CPF, then derives the balance as limit minus debt: a
// limit of 500.00 and a debt of 120.00 give 380.00. A debt above the limit gives a negative
// balance.
bool TfrmConsVale::AtualizaDivida()
{
    // The step writes to a local value, so a failure returns before any member or the balance
    // field has changed.
    Money divida;
    if (!vales::passo(this,
                      [&] { divida = vales::atualizaDivida(meios().banco, pCpf_Funcionario, pConsumo_Funcionario); }))
        return false;
    pConsumo_Funcionario = divida;
    pSaldo_Funcionario = pLimite_Funcionario - divida;
    edtSaldo->setText(br::formatFloat(vales::FormatoValor, pSaldo_Funcionario));
    return true;
}

void TfrmConsVale::ColorButton1Click()
{
    QList<vales::Vale> lista;
    // The start date is left empty, so the date typed in the window plays no part in choosing the
    // pending vouchers.
    if (!vales::passo(this, [&] { lista = vales::doComprador(meios().banco, pCpf_Funcionario, {}, true); }))
        return;
    if (lista.isEmpty())
    {
        Mensagem(QStringLiteral("Não Encontramos Movimento Pendente"));
        return;
    }
    // The QPointer turns null if the dialog is destroyed while its modal loop runs, for instance
    // together with its parent. The check after execModal then avoids reading from or deleting a
    // dead object.
    QPointer<TfrmBaixaVales> baixa = new TfrmBaixaVales({.cpf = pCpf_Funcionario,
                                                         .nome = lblFuncionario->text(),
                                                         .limite = pLimite_Funcionario,
                                                         .saldo = pSaldo_Funcionario,
                                                         .consumo = pConsumo_Funcionario,
                                                         .pendentes = lista},
                                                        this, meios());
    ui::execModal(baixa);
    if (!baixa)
        return;
    // The balance has to be read before the dialog is deleted. Copying the amounts into the
    // members makes escolhida return the state after settlement, and the next AtualizaDivida start
    // from the new consumption.
    const SaldoDosVales depois = baixa->saldo();
    edtSaldo->setText(depois.saldoTexto);
    pSaldo_Funcionario = depois.saldo;
    pConsumo_Funcionario = depois.consumo;
    delete baixa.data();
}

// The release comes before the base class handles the event, so it takes place whether or not the
// base accepts the close.
void TfrmConsVale::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
