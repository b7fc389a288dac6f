/*
 * Lists the bank statement lines stored for one account and period, and shows the movement of ours
 * that a chosen line was paired with. The search checks the store, account and dates, reads the
 * lines through ConciliacaoSql, disconnects and fills the grid. A double click takes the movement
 * id, bank text and amount back out of the grid's cells, so the column order ties the two steps
 * together. The detail window receives these with the account texts and reads the movement itself
 * when it is shown.
 */
#include "finance/conciliacao/frm_BcoExtratoImp.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/conciliacao/Escolha.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Used by the account fields, the search and the detail window alike, so their failures carry the
// same text.
const QString LocalExtratoImp = QStringLiteral("Erro Select, Cons.Extrato Banco");
const QString TituloBanco = QStringLiteral("Banco de Dados");

// Turns a year-month-day text into a display date. The century is fixed: "240315" is read as 15
// March 2024 and "990101" as 1 January 2099. Text that makes no real date gives an invalid QDate,
// and that is what formatDate receives.
QString dataInvertida(const QString &yymmdd)
{
    return br::formatDate(QDate::fromString(QStringLiteral("20") + yymmdd, QStringLiteral("yyyyMMdd")));
}
} // namespace

TfrmBcoExtratoImp::TfrmBcoExtratoImp(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmBcoExtratoImp"));
    setWindowTitle(QStringLiteral("Consulta Extratos Bancários Importados"));
    resize(900, 560);
    // Has to exist before the lines below, since the five account fields are taken from it and the
    // window's pointers are second names for the same edits.
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m, LocalExtratoImp);
    using janelas::rotulo;
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setMinimumWidth(240);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtInicial = new QLineEdit(this);
    edtFinal = new QLineEdit(this);
    edtInicial->setFixedWidth(100);
    edtFinal->setFixedWidth(100);
    btcExtrato = janelas::botao(QStringLiteral("btcExtrato"), QStringLiteral("Consulta Extratos Importados OFX"), {},
                                this);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), {}, this);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(7);
    // btcExtratoClick writes its cells in this order, and StringGrid1DblClick reads columns 1, 3
    // and 4 by number. Moving a column means changing both.
    janelas::montaTitulos(StringGrid1, {{" Conc.", 50},
                                        {" Id Extrat.", 75},
                                        {" Data", 80},
                                        {" Histórico do Banco", 250},
                                        {" Valor", 95},
                                        {" No.Doc.", 95},
                                        {" Id Bco", 170}});
    // The count includes the title row, so an empty grid shows 14 blank lines.
    StringGrid1->setRowCount(15);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QGridLayout *g =
        conciliacao::gradeEscolha(this, cmb_Loja, *m_conta, btnConsulta, edtInicial, edtFinal, {btcExtrato});
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(rotulo(QStringLiteral("< Duplo Click sobre o Item que desejamos  visualizar no Lançamento Original do "
                                       "Sistema>"),
                        this));
    v->addWidget(StringGrid1, 1);

    FormCreate();
    conciliacao::ligaEscolha(this, *m_conta, btnConsulta, edtInicial, edtFinal);
    connect(btcExtrato, &QToolButton::clicked, this, &TfrmBcoExtratoImp::btcExtratoClick);
    // The second argument of the signal is the row; the column doesn't matter, so a double click
    // anywhere on a line opens it.
    connect(StringGrid1, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGrid1DblClick(row); });
}

// Defined here because the header just forward-declares ContaBancaria, and unique_ptr needs the
// full type to delete it.
TfrmBcoExtratoImp::~TfrmBcoExtratoImp() = default;

void TfrmBcoExtratoImp::FormShow()
{
    pLoja = QStringLiteral("00");
    extrato::preencheLojas(cmb_Loja, meios().sessao, pLoja);
}

void TfrmBcoExtratoImp::btcExtratoClick()
{
    const std::optional<conciliacao::Periodo> periodo =
        conciliacao::confereEscolha(this, cmb_Loja, pLoja, *m_conta, edtInicial, edtFinal);
    // The grid has not been touched yet, so a refused choice leaves the previous result on show.
    if (!periodo)
        return;
    const QString de = periodo->de;
    const QString ate = periodo->ate;
    QList<conciliacao::LinhaGuardada> linhas;
    const bool foi = janelas::passoBanco(this, {.local = LocalExtratoImp, .titulo = TituloBanco},
                                         [&]
                                         {
                                             // The key is bank and account joined with no
                                             // separator; the agency is not part of it. Without a
                                             // connection linhas stays empty.
                                             if (janelas::conecta(this))
                                                 linhas = conciliacao::ConciliacaoSql(meios().banco.conexao())
                                                              .guardadas(m_conta->banco() + m_conta->conta(), de, ate);
                                         });
    // Runs after a failed read too. The rows are already held in linhas, so filling the grid needs
    // no connection.
    meios().banco.Desconecta();
    // Cutting back to the title row first keeps lines of the previous search from staying below a
    // shorter result. The grid then grows to at least 15 rows: 3 lines give 15, 20 lines give 21.
    // After a failed read it is left blank.
    StringGrid1->setRowCount(1);
    StringGrid1->setRowCount(qMax(15, int(linhas.size()) + 1));
    if (!foi)
        return;
    for (int r = 0; r < linhas.size(); ++r)
    {
        const conciliacao::LinhaGuardada &l = linhas[r];
        // The first column says "Sim" when the line has a movement id above zero, which is also
        // what the double click requires. The last column shows 19 characters of the key from
        // position 15, or fewer if the key is shorter.
        StringGrid1->setRows(r + 1, {l.idExtrato > 0 ? QStringLiteral("Sim") : QString(), QString::number(l.idExtrato),
                                     dataInvertida(l.dtposted), l.memo, br::formatMoney(l.vlr), l.checknum,
                                     l.chave.mid(15, 19)});
    }
}

void TfrmBcoExtratoImp::StringGrid1DblClick(int row)
{
    // Row 0 holds the titles.
    if (row < 1 || row >= StringGrid1->RowCount())
        return;
    // A blank filler row converts to 0, as does an unpaired line whose id is 0, so neither opens a
    // window.
    const int id = TFormBase::So_Numeros(StringGrid1->Cells(1, row)).toInt();
    if (id <= 0)
        return;
    // The sign of the amount decides the type: -150,00 gives "P", while 150,00 and zero give "R".
    // The type matters beyond the label, because the detail read is made with it together with the
    // id.
    QPointer<TfrmBcoExtratoImpCons> w = new TfrmBcoExtratoImpCons(
        {.reg = QString::number(id),
         .tipo = TFuncGerais::moneyOf(StringGrid1->Cells(4, row)) < Money() ? QStringLiteral("P") : QStringLiteral("R"),
         .historico = StringGrid1->Cells(3, row),
         .banco = edtBanco->text(),
         .agencia = edtAgencia->text(),
         .conta = edtConta->text(),
         .nomeBanco = edtNomeBanco->text(),
         .nomeAgencia = edtNomeAgencia->text()},
        this, meios());
    ui::execModal(w);
    // QPointer turns null if the window was already destroyed while it ran, and deleting null does
    // nothing.
    delete w.data();
    edtBanco->setFocus();
}

void TfrmBcoExtratoImp::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

TfrmBcoExtratoImpCons::TfrmBcoExtratoImpCons(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmBcoExtratoImpCons"));
    setWindowTitle(QStringLiteral("Lançamento Original do Extrato Importado"));
    resize(760, 420);
    // Makes a read-only field; a width of 0 means no fixed width, so the layout decides.
    const auto campo = [this](int largura)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    edtCnpj = campo(140);
    edtRazao = campo(0);
    edtNota = campo(100);
    edtSerie = campo(50);
    edtParcela = campo(50);
    edtLoja = campo(50);
    edtBanco = campo(60);
    edtAgencia = campo(70);
    edtConta = campo(120);
    edtNomeBanco = campo(0);
    edtNomeAgencia = campo(0);
    edtDoc = campo(140);
    edtCodLan = campo(60);
    edtDescLan = campo(0);
    edtDespesa = campo(90);
    edtDescDesp = campo(0);
    edtValorPago = campo(120);
    edtValorPago->setAlignment(Qt::AlignRight);
    edtDataPagto = campo(100);
    edtObs = campo(0);
    edtHistBco = campo(0);
    // Kept in a member, unlike the other labels, because FormShow changes its text to match the
    // type.
    lblPagRec = janelas::rotulo(QStringLiteral("Data de Recebimento"), this);
    using janelas::rotulo;
    auto *g = new QGridLayout(this);
    int l = 0;
    // Adds one row of label, field and optional description, then moves l on. Rows built by hand
    // below must advance l themselves, or the next row would land on top of them.
    const auto linha = [&](const QString &texto, QWidget *a, QWidget *b = nullptr)
    {
        g->addWidget(rotulo(texto, this), l, 0);
        g->addWidget(a, l, 1);
        if (b)
            g->addWidget(b, l, 2);
        ++l;
    };
    linha(QStringLiteral("Cnpj"), edtCnpj, edtRazao);
    auto *titulo = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{edtNota, rotulo(QStringLiteral("Série"), this), edtSerie,
                                                       rotulo(QStringLiteral("Parcela"), this), edtParcela,
                                                       rotulo(QStringLiteral("Loja"), this), edtLoja})
        titulo->addWidget(w);
    titulo->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Título"), this), l, 0);
    // Number, series, instalment and store share one row, which spans the two columns right of the
    // label.
    g->addLayout(titulo, l++, 1, 1, 2);
    linha(QStringLiteral("Banco"), edtBanco, edtNomeBanco);
    linha(QStringLiteral("Agência"), edtAgencia, edtNomeAgencia);
    linha(QStringLiteral("Conta"), edtConta);
    linha(QStringLiteral("Num.Doc"), edtDoc);
    linha(QStringLiteral("Código Lançamento"), edtCodLan, edtDescLan);
    linha(QStringLiteral("Despesa"), edtDespesa, edtDescDesp);
    linha(QStringLiteral("Valor Pago"), edtValorPago);
    g->addWidget(lblPagRec, l, 0);
    g->addWidget(edtDataPagto, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Observação"), this), l, 0);
    g->addWidget(edtObs, l++, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Histórico do Banco"), this), l, 0);
    g->addWidget(edtHistBco, l++, 1, 1, 2);
    g->setColumnStretch(2, 1);
    // l is now 12, one past the last row used, so spare height goes below the fields instead of
    // spreading them apart.
    g->setRowStretch(l, 1);
    FormCreate();
}

// Fills in just the account texts. The rest waits for FormShow, which needs m_linha for the id,
// the type and the bank's text.
TfrmBcoExtratoImpCons::TfrmBcoExtratoImpCons(const LinhaImportada &linha, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmBcoExtratoImpCons(parent, m)
{
    m_linha = linha;
    edtBanco->setText(linha.banco);
    edtAgencia->setText(linha.agencia);
    edtConta->setText(linha.conta);
    edtNomeBanco->setText(linha.nomeBanco);
    edtNomeAgencia->setText(linha.nomeAgencia);
}

// Reads the movement by id and type each time it runs. d stays empty if the connection fails, and
// the step's own result covers a database error; either way the message appears and the movement
// fields are not filled.
void TfrmBcoExtratoImpCons::FormShow()
{
    lblPagRec->setText(m_linha.tipo == u"P" ? QStringLiteral("Data de Pagamento") : QStringLiteral("Data de Recebimento"));
    std::optional<conciliacao::Detalhe> d;
    const bool foi = janelas::passoBanco(
        this, {.local = LocalExtratoImp, .titulo = TituloBanco},
        [&]
        {
            if (janelas::conecta(this))
                d = conciliacao::ConciliacaoSql(meios().banco.conexao()).detalhe(m_linha.reg.toInt(), m_linha.tipo);
        });
    meios().banco.Desconecta();
    if (!foi || !d)
    {
        Mensagem(QStringLiteral("Problemas no Acesso, tente mais tarde, por favor."), QStringLiteral("Consulta"));
        return;
    }
    // A movement whose cnpj is fourteen zeros leaves the company and title fields blank; the
    // fields after this block are filled regardless.
    if (d->cnpj != u"00000000000000")
    {
        edtCnpj->setText(d->cnpj);
        edtRazao->setText(d->razao);
        edtNota->setText(d->nota);
        edtSerie->setText(d->serie);
        edtParcela->setText(d->pc);
    }
    edtLoja->setText(d->idloja);
    edtDoc->setText(d->doc);
    edtCodLan->setText(d->codlan);
    edtDescLan->setText(d->descLancto);
    edtDespesa->setText(d->desprec);
    edtDescDesp->setText(d->descCategoria);
    edtValorPago->setText(br::formatMoney(d->valor));
    edtDataPagto->setText(dataInvertida(d->datamov));
    edtObs->setText(d->obs);
    // The bank's text comes from the grid line that was double-clicked, not from the movement just
    // read.
    edtHistBco->setText(m_linha.historico);
}

void TfrmBcoExtratoImpCons::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
