/*
 * Pays several payables from one bank account in a single server call. Titles marked in
 * TfrmSelecionaPagto are copied into the grid, where each row carries its own paid amount,
 * category and amount due. Rows without a category can be completed one by one with F2 or together
 * from edtDespesa. The account, date and note are shared by the whole batch, while GeraTripa turns
 * the rows into one text. The grid's column numbers link the copying, the category editing and
 * that text, so they must be changed together.
 */
#include "finance/pagamentos/frm_BaixaContasMult.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "finance/pagamentos/BaixaLote.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/pagamentos/frm_SelecionaPagto.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString LocalBaixaMult = QStringLiteral("Erro Select, BaixaContasMult");
constexpr int LinhasBaixaMult = 14;
constexpr int ColPagoMult = 7;
constexpr int ColDespesa = 8;
// Paid amount, category and amount due, in grid columns 7, 8 and 9. The base window and this one
// both work from these numbers, and recebeSelecao has to fill the columns to match.
constexpr finance::pagamentos::ColunasBaixa ColunasMult{ColPagoMult, ColDespesa, 9};
} // namespace

TfrmBaixaContasMult::TfrmBaixaContasMult(QWidget *parent, const janelas::Meios &m)
    : TBaixaTitulos(parent, m,
                    {.cols = ColunasMult,
                     .linhas = LinhasBaixaMult,
                     .local = LocalBaixaMult,
                     .semCategoria =
                         QStringLiteral("ATENÇÃO: Existe Título sem Despesa Corretamente Definida. Acerte, por favor")})
{
    // Comes before setupUi, which takes the account fields from this object.
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, LocalBaixaMult);
    setupUi();
    FormCreate();
    m_conta->liga();
    OnExit(edtDataPagto, &TFormBase::Datas);
    ligaBaixa();
    // Enter has no action of its own here, because a typed category is looked up only when
    // btcSubstituiClick is about to use it.
    extrato::ligaCategoria(
        this, edtDespesa, [] {}, [this] { btcConsDesp->click(); });
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { finance::pagamentos::desenhaTitulos(*StringGrid, col, row, rect, p, -1); });
    connect(btcSeleciona, &QToolButton::clicked, this, &TfrmBaixaContasMult::btcSelecionaClick);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBaixaContasMult::btcBaixaClick);
    connect(btcSubstitui, &QToolButton::clicked, this, &TfrmBaixaContasMult::btcSubstituiClick);
    connect(btcConsBanco, &QToolButton::clicked, this, [this] { m_conta->consulta(); });
    connect(btcConsDesp, &QToolButton::clicked, this,
            [this] { extrato::escolheCategoria(this, extrato::Plano::Despesas, edtDespesa, edtDescDesp); });
}

TfrmBaixaContasMult::~TfrmBaixaContasMult() = default;

void TfrmBaixaContasMult::setupUi()
{
    setObjectName(QStringLiteral("frmBaixaContasMult"));
    setWindowTitle(QStringLiteral("Baixa Múltiplos Títulos"));
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtDoc = registros::campo(this, 8, true);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    edtDataPagto = registros::campo(this, 10);
    edtDataPagto->setFixedWidth(100);
    edtObs = registros::campo(this, "bco_extrato.obs", 40);
    edtDespesa = registros::campo(this, 8);
    edtDespesa->setFixedWidth(90);
    edtDescDesp = registros::campo(this, 40);
    edtDescDesp->setReadOnly(true);
    edtTotal = registros::campo(this, 20);
    edtDevido = registros::campo(this, 20);
    finance::pagamentos::comoTotais({edtTotal, edtDevido});
    // The 11 columns correspond to the 11 entries of the mapping in recebeSelecao.
    criaGrade(11, finance::pagamentos::TitulosBaixa);
    btcSeleciona = janelas::botao(QStringLiteral("btcSeleciona"), QStringLiteral("Seleciona Títulos"), {}, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Baixa Título"), {}, this);
    btcSubstitui =
        janelas::botao(QStringLiteral("btcSubstitui"), QStringLiteral("Substitui Despesas Não Informadas"), {}, this);
    btcConsBanco = janelas::botao(QStringLiteral("btcConsBanco"), QStringLiteral("..."), {}, this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("..."), {}, this);
    btcConsBanco->setFixedWidth(32);
    btcConsDesp->setFixedWidth(32);

    using janelas::rotulo;
    QGridLayout *g = finance::pagamentos::gradeConta(this, *m_conta, btcConsBanco, edtDoc, cmbLanctos, edtDataPagto,
                                                     QStringLiteral("Data Pagamento"));
    g->addWidget(rotulo(QStringLiteral("Observação"), this), 3, 0);
    g->addWidget(edtObs, 3, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Despesa"), this), 3, 4);
    auto *desp = new QHBoxLayout;
    desp->addWidget(edtDespesa);
    desp->addWidget(btcConsDesp);
    desp->addWidget(edtDescDesp, 1);
    g->addLayout(desp, 3, 5, 1, 2);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btcSeleciona);
    acoes->addWidget(btcSubstitui);
    acoes->addStretch(1);
    QHBoxLayout *rodape = finance::pagamentos::rodapeBaixa(this, nullptr, QStringLiteral("Total Pago"), edtTotal,
                                                           QStringLiteral("Total Devido"), edtDevido, btcBaixa);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(acoes);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(1100, 600);
}

void TfrmBaixaContasMult::btcSelecionaClick()
{
    selecionaTitulos<TfrmSelecionaPagto>();
}

void TfrmBaixaContasMult::recebeSelecao(const ::StringGrid &p)
{
    // The position in the list is the column of this grid and the number is the picker's column it
    // comes from. Picker column 7 appears twice, so a title of 100,00 starts with 100,00 both as
    // paid (column 7) and as due (column 9), and only the paid one is meant to differ later. The
    // category in column 8 comes from picker column 10, and column 10 here from picker column 9.
    finance::pagamentos::acrescentaMarcados(p, *StringGrid, {0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 9});
    titulosRecebidos(edtBanco);
}

// Handles F2 on the category cell of a row that holds a title. False means the key was not used
// here, and true that it was dealt with, even when no category was chosen.
bool TfrmBaixaContasMult::teclaPropria(QKeyEvent *e)
{
    if (e->key() != Qt::Key_F2 || StringGrid->Col() != ColDespesa || !ehTitulo(StringGrid->Row()))
        return false;
    // The category picker writes into line edits, so two temporary ones, never shown, receive its
    // result.
    QLineEdit id, texto;
    extrato::escolheCategoria(this, extrato::Plano::Despesas, &id, &texto);
    // Only a complete code of 8 characters reaches the cell. Leaving the picker without a choice
    // keeps the category the row had.
    if (id.text().trimmed().size() == 8)
        StringGrid->setCells(ColDespesa, StringGrid->Row(), id.text().trimmed());
    return true;
}

// Puts the category of edtDespesa in the rows that have none. It changes the grid only, and
// nothing is stored until btcBaixaClick.
void TfrmBaixaContasMult::btcSubstituiClick()
{
    const QString despesa = edtDespesa->text().trimmed();
    if (despesa.size() < 8)
    {
        Mensagem(QStringLiteral("Informe a Despesa ou F2 p/Consultar"));
        return;
    }
    // a category typed by hand is sought first, so no row gets one that does not exist
    bool falhou = false;
    const std::optional<QString> texto =
        extrato::textoCategoria(this, extrato::Plano::Despesas, despesa, LocalBaixaMult, &falhou);
    // A failed read ends here, apart from the case below, so it is not shown as an unknown
    // category.
    if (falhou)
        return;
    if (!texto)
    {
        Mensagem(QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"));
        return;
    }
    edtDescDesp->setText(*texto);
    if (!Confirma(QStringLiteral("Confirma a Gravação ?")))
        return;
    // Row 0 holds the headings. A row is filled when its category is shorter than 8 characters and
    // column 2 has more than two, which leaves out blank rows. A row that already has a complete
    // category keeps it.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(ColDespesa, r).trimmed().size() < 8 && StringGrid->Cells(2, r).trimmed().size() > 2)
            StringGrid->setCells(ColDespesa, r, despesa);
}

bool TfrmBaixaContasMult::Valida()
{
    // The date is put in its final form before checaLancamento reads it.
    formataData();
    const QString msg = finance::pagamentos::checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto);
    // The message found so far is passed on together with the account, and confereBaixa completes
    // the checks. Only whether it returns a value matters here, not the value itself.
    return confereBaixa(msg, m_conta.get()).has_value();
}

QString TfrmBaixaContasMult::GeraTripa() const
{
    // Each title gives nine fields in this fixed order, with the paid amount fifth and the amount
    // due last. The category is cut to 8 characters and the store cell to its two-digit number. A
    // changed order here has to be matched where the text is taken apart.
    return tripa([](int, const Celula &c)
                 {
                     return QStringList{c(1),
                                        c(3),
                                        c(4),
                                        c(5),
                                        finance::pagamentos::valorServidor(c(ColPagoMult)),
                                        c(ColDespesa).left(8),
                                        c(10),
                                        c(0).left(2),
                                        finance::pagamentos::valorServidor(c(ColunasMult.valor))};
                 });
}

void TfrmBaixaContasMult::btcBaixaClick()
{
    if (!confereTamanhos())
        return;
    if (!podeBaixar())
        return;
    // An empty note is sent as a single space, and the field itself is changed, so the user sees
    // the same content.
    if (edtObs->text().trimmed().isEmpty())
        edtObs->setText(QStringLiteral(" "));
    // The total is added up again from the title rows and not read from edtTotal. Rows paid with
    // 100,00 and 49,50 give 149,50, the same amounts GeraTripa sends one by one. The second sum,
    // of the amounts due, is not needed here.
    const Money pago = finance::pagamentos::totais(*StringGrid, ColPagoMult, ColunasMult.valor,
                                                   [this](int r) { return ehTitulo(r); })
                           .first;
    // The order identifies the values, as the list has no names. The account, date, total and note
    // come once for the batch, and the titles follow in the last item.
    const QStringList args = {edtBanco->text(),
                              edtAgencia->text(),
                              edtConta->text(),
                              edtDoc->text(),
                              TFuncGerais::StrToDataInv(edtDataPagto->text()),
                              pago.toString(2),
                              edtObs->text(),
                              extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario),
                              GeraTripa()};
    db::FunctionAnswer resposta;
    const bool rodou =
        janelas::passoBanco(this, finance::pagamentos::falhaBaixa(this, LocalBaixaMult),
                            [&]
                            {
                                if (janelas::conecta(this))
                                    resposta = finance::pagamentos::PagtoSql(meios().banco.conexao()).pagaLote(args);
                            });
    // Both results are needed: rodou tells whether the database step ran through, and resposta
    // what the server answered. After a failed step resposta may still be in its initial state.
    finance::pagamentos::concluiBaixa(this, rodou, resposta);
}
