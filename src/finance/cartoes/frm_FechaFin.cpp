/*
 * Closes the takings of one shop, day and till: it loads what the till sold by tender, spreads it
 * over the registered cards, lets the operator correct the amounts and sends the result to the
 * database. The window alternates between choosing and editing, switched by estadoEscolha.
 * Btc1Click loads the grid and sets pVendaFinanceira, each change of amount leads to Totaliza, and
 * ColorButton1Click packs the rows through GeraTripa and registers them. The grid itself is the
 * working store, so its column numbers are shared by almost every step. pNumLoja, set while
 * loading, is used again when registering.
 */
#include "finance/cartoes/frm_FechaFin.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pos/bloqueio/BloqueioProc.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Data rows the grid starts with; the heading in row 0 comes on top, hence the + 1 wherever this
// is used as a row count.
constexpr int LinhasFechaFin = 19;
// The one column the operator types in: the amount assigned to the card on the same row.
constexpr int ColValorFechaFin = 5;
const QString TituloFechamento = QStringLiteral("Fechamento Financeiro por Caixa");
const QString ErroLendo = QStringLiteral("Erro Lendo Tabela");

// GeraTripa looks for the card's day text inside these entries and sends the first character of
// the first one that contains it. Both the order and the leading digit therefore matter: "DIAS"
// occurs in several entries, and gives 1 only because that entry comes first.
const QStringList RegrasFechaFin = {
    QStringLiteral("1-Respeita prazo em DIAS"),           QStringLiteral("2-Prazo em dias na primeira SEGUNDA"),
    QStringLiteral("3-Prazo em dias na primeira TERÇA"),  QStringLiteral("4-Prazo em dias na primeira QUARTA"),
    QStringLiteral("5-Prazo em dias na primeira QUINTA"), QStringLiteral("6-Prazo em dias na primeira SEXTA"),
    QStringLiteral("7-Dia especificado em Vencimento")};

QString campo(const QString &t)
{
    return TFuncGerais::campoTripa(t);
}

finance::cartoes::CartoesSql dadosFechamento(db::DbConnection &conexao)
{
    return finance::cartoes::CartoesSql(conexao);
}
} // namespace

// The order matters: setupUi creates the widgets that the key handlers, the connections and the
// amount editor then refer to.
TfrmFechaFin::TfrmFechaFin(QWidget *parent, const janelas::Com<janelas::Leituras> &m) : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    // Enter completes and checks the date; other keys pass through SoNumeros, which receives the
    // character by reference and so can change it.
    OnKeyPress(edtData,
               [this](QObject *s, QChar &k)
               {
                   if (k == QChar(13))
                       edtDataEnter();
                   else
                       SoNumeros(s, k);
               });
    OnKeyPress(edtCaixa,
               [this](QObject *s, QChar &k)
               {
                   if (k == QChar(13))
                       edtCaixaEnter();
                   else
                       SoNumeros(s, k);
               });
    // activated fires only when the user picks an entry, so selections made by code do not run the
    // permission check.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmFechaFin::cmbLojasChange);
    connect(Btc1, &QToolButton::clicked, this, [this] { Btc1Click(); });
    connect(ColorButton1, &QToolButton::clicked, this, [this] { ColorButton1Click(); });
    // The editor works on the amount column and is handed Totaliza as its callback, so the over
    // and short can follow what is typed.
    m_editor = std::make_unique<finance::pagamentos::EditorValor>(StringGrid, ColValorFechaFin, [this] { Totaliza(); });
    StringGrid->installEventFilter(this);
    // only the amount column takes the cursor
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, StringGrid,
            [this](const QModelIndex &atual)
            {
                // Keeps the row and moves the cursor back to the amount column. The move raises
                // currentChanged again, but the column then matches and the test ends the
                // recursion.
                if (atual.isValid() && atual.column() != ColValorFechaFin)
                    StringGrid->setCurrentIndex(StringGrid->model()->index(atual.row(), ColValorFechaFin));
            });
    StringGrid->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect)
        {
            p.fillRect(rect, TFuncGerais::CorLinhaGrid(row));
            QFont f = StringGrid->font();
            // Bold for the heading row and for columns 2 to 5, which hold the tender, its total,
            // the destination card and the amount.
            f.setBold(row == 0 || (col >= 2 && col <= 5));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(rect.adjusted(6, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, StringGrid->Cells(col, row));
        });
}

TfrmFechaFin::~TfrmFechaFin() = default;

void TfrmFechaFin::setupUi()
{
    setObjectName(QStringLiteral("frmFechaFin"));
    setWindowTitle(QStringLiteral("Fechamento Financeiro p/ Data, Caixa"));
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(240);
    edtData = registros::campo(this, 10);
    edtData->setFixedWidth(100);
    edtCaixa = registros::campo(this, 3);
    edtCaixa->setFixedWidth(50);
    Btc1 = janelas::botao(QStringLiteral("Btc1"), QStringLiteral("Prossegue"), {}, this);
    edtFinan = new QLineEdit(this);
    edtLiquida = new QLineEdit(this);
    edtSobra = new QLineEdit(this);
    edtFalta = new QLineEdit(this);
    edtFin = new QLineEdit(this);
    edtInf = new QLineEdit(this);
    // Calculated figures, filled by loading and by Totaliza, so the operator can read but not type
    // them.
    for (QLineEdit *e : {edtFinan, edtLiquida, edtSobra, edtFalta, edtFin, edtInf})
    {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
    }
    lblBanco = new QLabel(this);
    lblAgencia = new QLabel(this);
    lblAguarde = janelas::rotulo(QStringLiteral("Aguarde..."), this);
    lblAguarde->setVisible(false);
    ColorButton1 = janelas::botao(QStringLiteral("ColorButton1"), QStringLiteral("Gravar Financeiro"), {}, this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(20);
    // Columns 0 to 4 stay in view while the rest scroll, which makes the amount column the first
    // one that moves.
    StringGrid->setFixedCols(5);
    StringGrid->setRowCount(LinhasFechaFin + 1);
    // Each row holds two unrelated lists side by side. Columns 0 to 3 describe a tender sold at
    // the till, while 4 and 6 to 19 describe a registered card; column 5 belongs to the card.
    // Changing the order here means changing the numbers used in loading, searching and GeraTripa.
    janelas::montaTitulos(StringGrid, {{" Id", 30},
                                       {" Qtde.Pagtos", 80},
                                       {" Finalizadora PDV", 150},
                                       {" Valor Total", 100},
                                       {" Finalizadora Destino", 170},
                                       {" Valor Fin.Destino", 120},
                                       {" Id Cartão", 70},
                                       {" Taxa%", 60},
                                       {" Dia Semana", 200},
                                       {" Banco", 50},
                                       {" Agência", 60},
                                       {" Conta", 100},
                                       {" Cód.Receita", 90},
                                       {" Cc.Cr.Prov.", 90},
                                       {" Cc.Db.Prov.", 90},
                                       {" Cc.Cr.Efet.", 90},
                                       {" Cc.Db.Efet.", 90},
                                       {" Vencimento", 80},
                                       {" Id Lj", 50},
                                       {" Cartão Relacionado", 140}});

    using janelas::rotulo;
    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Loja:"), this));
    topo->addWidget(cmbLojas);
    topo->addWidget(rotulo(QStringLiteral("Data:"), this));
    topo->addWidget(edtData);
    topo->addWidget(rotulo(QStringLiteral("Caixa:"), this));
    topo->addWidget(edtCaixa);
    topo->addWidget(Btc1);
    topo->addWidget(lblAguarde);
    topo->addStretch(1);
    auto *valores = new QHBoxLayout;
    valores->addWidget(rotulo(QStringLiteral("Venda Financeira:"), this));
    valores->addWidget(edtFinan);
    valores->addWidget(rotulo(QStringLiteral("Venda Líquida"), this));
    valores->addWidget(edtLiquida);
    valores->addWidget(rotulo(QStringLiteral("Sobra:"), this));
    valores->addWidget(edtSobra);
    valores->addWidget(rotulo(QStringLiteral("Falta:"), this));
    valores->addWidget(edtFalta);
    valores->addStretch(1);
    auto *conta = new QHBoxLayout;
    conta->addWidget(lblBanco);
    conta->addSpacing(20);
    conta->addWidget(lblAgencia);
    conta->addStretch(1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(edtFin);
    rodape->addWidget(edtInf);
    rodape->addSpacing(20);
    rodape->addWidget(ColorButton1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(valores);
    v->addLayout(conta);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(1150, 640);
}

// Returns the window to its starting state and then looks up the account for over and short. The
// five account fields are emptied first, so nothing from an earlier showing survives when the
// lookup finds no account.
void TfrmFechaFin::FormShow()
{
    m_editor->reinicia();
    pBco.clear();
    pAgen.clear();
    pCC.clear();
    pDesp.clear();
    pRece.clear();
    {
        // Silences the combo while it is refilled, since clearing and adding entries would
        // otherwise emit its change signals.
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->clear();
        // Starts at 1, leaving out the first entry of the list. Only the text before " |" is
        // shown, and its first two characters later serve as the shop code.
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmbLojas->addItem(sessao().lojasRede[i].section(QStringLiteral(" |"), 0, 0).trimmed());
        // With a single shop it is chosen at once and pLoja is set with it; with several, nothing
        // is selected and the operator must pick.
        cmbLojas->setCurrentIndex(cmbLojas->count() == 1 ? 0 : -1);
        pLoja = cmbLojas->count() == 1 ? cmbLojas->itemText(0).left(2) : QString();
    }
    Limpa();
    estadoEscolha(true);
    lblBanco->setText(QStringLiteral("Banco Não Parametrizado"));
    lblAgencia->setText(QStringLiteral("Agência/Conta Não Especificados"));
    // When there is no connection or no account, the step returns early and the two labels keep
    // the "not set" texts written just above.
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_FechaFin, Par_SobraFalta")},
                        [&]
                        {
                            if (!janelas::conecta(this))
                                return;
                            const auto c = dadosFechamento(meios().banco.conexao()).contaSobraFalta();
                            if (!c)
                                return;
                            lblBanco->setText(QStringLiteral("Banco ") + c->banco + u' ' + c->nomeBanco);
                            lblAgencia->setText(QStringLiteral("Agência ") + c->agencia + u' ' + c->nomeAgencia +
                                                QStringLiteral(" Cc ") + c->conta);
                            pBco = c->banco;
                            pAgen = c->agencia;
                            pCC = c->conta;
                            pDesp = c->despesa;
                            pRece = c->receita;
                        });
}

// The choice controls and the grid with its save button are enabled in turn, never together, so
// shop, date and till cannot change under a loaded day.
void TfrmFechaFin::estadoEscolha(bool escolhendo)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmbLojas, edtData, edtCaixa, Btc1})
        w->setEnabled(escolhendo);
    StringGrid->setEnabled(!escolhendo);
    ColorButton1->setEnabled(!escolhendo);
}

// Accepts the picked shop only if the user has access to it. Otherwise the selection and pLoja are
// both emptied, which makes Btc1Click refuse to load until another shop is chosen.
void TfrmFechaFin::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    pLoja = cmbLojas->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(-1);
    }
    pLoja.clear();
    // The list is reopened only while the combo is on screen.
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

// Turns what was typed into dd/MM/yyyy, or clears the field with a notice. For example, 150324 has
// six digits, becomes 15032024 and is shown as 15/03/2024; 31022024 is no real date and is
// refused.
void TfrmFechaFin::edtDataEnter()
{
    const QString t = edtData->text().trimmed();
    // Five characters or fewer cannot hold day, month and year, so an entry such as 01/03 stops
    // here.
    if (!t.isEmpty() && t.size() <= 5)
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        edtData->clear();
        return;
    }
    QString d = So_Numeros(t);
    // A two-digit year is taken as 20xx: the first four digits stay, "20" goes in and the year
    // follows.
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    if (t.isEmpty() || !data.isValid())
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        edtData->clear();
        return;
    }
    edtData->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// Gives the till exactly three characters, as the searches expect: 7 becomes 007 and a blank field
// becomes 000.
void TfrmFechaFin::edtCaixaEnter()
{
    edtCaixa->setText(So_Numeros(edtCaixa->text()).right(3).rightJustified(3, u'0'));
}

// The same form of the sale date serves the day's reads, the due dates in GeraTripa and the
// registration.
QString TfrmFechaFin::dataInv() const
{
    return TFuncGerais::StrToDataInv(edtData->text());
}

// Empties the grid and the calculated figures only. Shop, date and till keep their values, so the
// next till of the same day can be loaded without retyping them.
void TfrmFechaFin::Limpa()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasFechaFin + 1);
    for (QLineEdit *e : {edtFinan, edtLiquida, edtSobra, edtFalta, edtFin, edtInf})
        e->clear();
}

// Loads one shop, day and till. The inputs are checked first, then the tenders and the closed
// mark, and only then is the lock taken and the card side filled. Returns true only when the grid
// is ready for editing; on the earlier exits the choice controls are left as they were.
bool TfrmFechaFin::Btc1Click()
{
    if (!TFuncGerais::Valida_Data(edtData->text()))
    {
        Mensagem(QStringLiteral("Informe Corretamente a Data"), QStringLiteral("Validação Data"));
        edtData->setFocus();
        return false;
    }
    // a date typed without Enter is read as the user sees it once confirmed
    edtData->setText(TFuncGerais::Verifica_FormataData(edtData->text()));
    edtCaixaEnter();
    const QString data = dataInv();
    const QString caixa = edtCaixa->text();
    // Padded to two characters, so 1 becomes 01 and a blank becomes 00. Comparing text with "01"
    // works because the padding puts both sides at the same width.
    pNumLoja = pLoja.rightJustified(2, u'0');
    if (cmbLojas->currentIndex() < 0 || pLoja.isEmpty() || pNumLoja < u"01")
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Informe a Loja"));
        cmbLojas->setFocus();
        return false;
    }
    Limpa();
    m_editor->reinicia();

    // one read of the day; false when it failed (the window said so)
    const auto le = [this](const QString &tag, const std::function<void()> &leitura)
    {
        // The connection is tried again before each read, so one that drops midway is noticed at
        // the next read.
        if (!janelas::conecta(this))
        {
            janelas::avisaSemConexao(this);
            return false;
        }
        const QString segunda =
            QStringLiteral("Erro de Leitura 2 ") + tag + QStringLiteral(" Cheque a Internet/Firewall, por Favor");
        return janelas::passoBanco(this,
                                   {.local = {},
                                    .texto = QStringLiteral("%1"),
                                    .titulo = ErroLendo,
                                    .depois = [this, segunda] { Mensagem(segunda, ErroLendo); },
                                    .registra = false},
                                   leitura);
    };
    const auto linhaDoGrid = [this](int n)
    {
        // Adds a row when a list outgrows the grid. With 19 data rows the row count is 20, so item
        // 20 raises it to 21.
        if (n >= StringGrid->RowCount())
            StringGrid->setRowCount(n + 1);
    };

    // The TEF and sale reads take the shop as a number, while the tender and closing reads use the
    // padded text.
    const int loja = pNumLoja.toInt();
    QList<finance::cartoes::Finalizadora> finalizadoras;
    // The key runs shop, date and till together, so the padding matters: shop 1 and till 7 give
    // 01, the date, 007 and then %.
    le(QStringLiteral("FinalizadorasPdv"),
       [&] { finalizadoras = dadosFechamento(meios().banco.conexao()).finalizadoras(pNumLoja + data + caixa + u'%'); });
    int n = 0;
    for (const finance::cartoes::Finalizadora &f : finalizadoras)
    {
        linhaDoGrid(++n);
        StringGrid->setCells(0, n, QString());
        StringGrid->setCells(1, n, f.qtde);
        StringGrid->setCells(2, n, f.descricao);
        StringGrid->setCells(3, n, finance::pagamentos::valorGrade(f.total));
    }
    // Without tenders there is nothing to distribute, so loading ends before the lock is
    // requested.
    if (finalizadoras.isEmpty())
    {
        Mensagem(QStringLiteral("Não achei Movimento na Data/Caixa"));
        return false;
    }
    bool fechado = false;
    le(QStringLiteral("MovFechaFim"),
       [&] { fechado = dadosFechamento(meios().banco.conexao()).caixaFechado(pNumLoja + data + u'%', caixa); });
    // A till already closed is not opened for editing again; its tenders stay visible, but the
    // grid is not enabled.
    if (fechado)
    {
        Mensagem(QStringLiteral("Movimento desse Caixa já encontra-se encerrado"));
        return false;
    }
    lblAguarde->setVisible(true);
    // Covers the filling of the card side, and is released once the grid is ready, before the
    // operator types any amounts.
    pos::BloqueioProc bloqueio(pos::Procedimento::FechaFin, pNumLoja, this, m_faces);
    bloqueio.agora = agora;
    if (!bloqueio.Inicia())
    {
        lblAguarde->setVisible(false);
        return false;
    }
    QList<finance::cartoes::CartaoFechamento> cartoes;
    le(QStringLiteral("Cartoes"), [&] { cartoes = dadosFechamento(meios().banco.conexao()).cartoes(); });
    // Counting restarts at row 1: cards are written beside the tenders without any relation
    // between the two on a row.
    n = 0;
    for (const finance::cartoes::CartaoFechamento &c : cartoes)
    {
        linhaDoGrid(++n);
        StringGrid->setCells(4, n, c.descricao);
        StringGrid->setCells(6, n, c.id);
        StringGrid->setCells(7, n, br::formatFloat(QStringLiteral("0.####"), c.taxa));
        StringGrid->setCells(8, n, c.diaSemana);
        // The remaining card values go in order from column 9 on. Thus resto[8] lands in column
        // 17, read as the days to pay, and resto[10] in column 19, where BuscaCartao looks for the
        // terminal's name.
        for (int i = 0; i < c.resto.size(); ++i)
            StringGrid->setCells(i + 9, n, c.resto[i]);
    }
    cNaoCad.clear();
    QList<std::pair<QString, Money>> tef;
    le(QStringLiteral("Tef"), [&] { tef = dadosFechamento(meios().banco.conexao()).tef(loja, data, caixa); });
    for (const auto &[nome, valor] : tef)
    {
        // A name without a card row is collected for the notice further down instead of stopping
        // the load.
        const int r = BuscaCartao(nome);
        if (r > 0)
            StringGrid->setCells(ColValorFechaFin, r, finance::pagamentos::valorGrade(valor));
        else
            cNaoCad += QStringLiteral(", ") + nome;
    }
    std::optional<Money> venda;
    le(QStringLiteral("Venda"), [&] { venda = dadosFechamento(meios().banco.conexao()).venda(loja, data, caixa); });
    // When the read brings no sale the field stays blank, which differs from showing a zero.
    if (venda)
        edtLiquida->setText(finance::pagamentos::valorGrade(*venda));
    // Runs after the TEF amounts, so a tender described like a card replaces an amount already
    // placed on that card's row.
    BuscaFin();
    // The total of the tenders is the fixed reference for over and short, so it must be set before
    // Totaliza runs.
    pVendaFinanceira = SomaColuna(3);
    edtFinan->setText(finance::pagamentos::valorGrade(pVendaFinanceira));
    edtFin->setText(finance::pagamentos::valorGrade(pVendaFinanceira));
    Totaliza();
    if (!cNaoCad.isEmpty())
        Mensagem(QStringLiteral("Cartões não Relacionados: ") + cNaoCad,
                 QStringLiteral("Cartões TEF Não Relacionados"));
    estadoEscolha(false);
    bloqueio.Libera();
    lblAguarde->setVisible(false);
    // A difference between the net sale and the tenders only warns; the day remains open for
    // editing.
    if (TFuncGerais::moneyOf(edtLiquida->text()) != TFuncGerais::moneyOf(edtFinan->text()))
    {
        Mensagem(QStringLiteral("CUIDADO: Venda Líquida não Bate com Venda Financeira"));
        Mensagem(QStringLiteral("ATENÇÃO: Avise aos Responsáveis pela Recepção de Vendas ou a Manutenção"));
    }
    StringGrid->setFocus();
    StringGrid->setRow(1);
    StringGrid->setCol(ColValorFechaFin);
    return true;
}

// Finds the grid row of a name reported by the terminal, or -1. Cash is looked up by the card's
// own description in column 4, other names by the related name in column 19. Case is ignored when
// recognising DINHEIRO, but the cell must match the name exactly.
int TfrmFechaFin::BuscaCartao(const QString &nome) const
{
    const int col = nome.toUpper() == u"DINHEIRO" ? 4 : 19;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(col, r) == nome)
            return r;
    return -1;
}

// Copies each tender's total to the first card with the same description, ignoring case. A tender
// "Dinheiro" of 150,00 on row 1 and a card "DINHEIRO" on row 4 put 150,00 in row 4, column 5. A
// tender with no such card is left out and so counts towards the shortage.
void TfrmFechaFin::BuscaFin()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const QString tender = StringGrid->Cells(2, r);
        // Also skips rows without a tender; an empty text would otherwise match the first row that
        // has no card.
        if (tender.size() <= 1)
            continue;
        for (int d = 1; d < StringGrid->RowCount(); ++d)
            if (StringGrid->Cells(4, d).compare(tender, Qt::CaseInsensitive) == 0)
            {
                StringGrid->setCells(ColValorFechaFin, d, StringGrid->Cells(3, r));
                break;
            }
    }
}

// Adds the filled cells of a column, starting below the heading; a column with no values gives the
// initial Money value.
Money TfrmFechaFin::SomaColuna(int col) const
{
    Money soma;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(col, r).trimmed().isEmpty())
            soma += TFuncGerais::moneyOf(StringGrid->Cells(col, r));
    return soma;
}

// Compares the tenders with what was assigned to cards, so at most one of the two boxes is above
// zero. With 1000 sold, 950 assigned gives a shortage of 50 and no surplus; 1020 gives a surplus
// of 20 and no shortage.
void TfrmFechaFin::Totaliza()
{
    const Money informado = SomaColuna(ColValorFechaFin);
    const Money d = pVendaFinanceira - informado;
    edtFalta->setText(finance::pagamentos::valorGrade(d > Money() ? d : Money()));
    edtSobra->setText(finance::pagamentos::valorGrade(d > Money() ? Money() : d.abs()));
    edtInf->setText(finance::pagamentos::valorGrade(informado));
}

// Passes a key to the amount editor only on a data row of the amount column, and returns false
// anywhere else.
bool TfrmFechaFin::StringGridKeyPress(QChar k)
{
    if (StringGrid->Row() < 1 || StringGrid->Col() != ColValorFechaFin)
        return false;
    return m_editor->tecla(k);
}

// Sees the grid's key presses before the grid does and turns them into single characters: 13 for
// either Enter key, 8 for Backspace, otherwise the first character of the key's text.
bool TfrmFechaFin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        auto *e = static_cast<QKeyEvent *>(event);
        QChar k;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            k = QChar(13);
        else if (e->key() == Qt::Key_Backspace)
            k = QChar(8);
        else if (!e->text().isEmpty())
            k = e->text().at(0);
        // Keys that carry a character end here, even if the editor rejects them, so the grid's own
        // handling never acts on them. Keys without text, such as the arrows, go on and move the
        // cursor.
        if (!k.isNull())
        {
            StringGridKeyPress(k);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

// Packs the rows into one text of eleven fields each. Fields and rows share the same | separator,
// so a reader can only tell rows apart by counting; a blank value must still occupy its place, and
// adding a field shifts all that follow.
QString TfrmFechaFin::GeraTripa() const
{
    const QDate venda = TFuncGerais::Car_Dat(dataInv());
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto c = [this, r](int col) { return StringGrid->Cells(col, r); };
        // A row needs both an amount and a card id. An amount of zero still counts, because only
        // blank text is skipped.
        if (c(ColValorFechaFin).isEmpty() || c(6).trimmed().isEmpty())
            continue;
        // Reduces the card's day text to one character: "Sexta" is found in the sixth entry and
        // gives 6. Blank text is contained in the very first entry and gives 1.
        QString regra = c(8);
        for (const QString &t : RegrasFechaFin)
            if (t.contains(c(8), Qt::CaseInsensitive))
            {
                regra = t.left(1);
                break;
            }
        // Text longer than one character matched no rule and falls back to 1, payment by plain
        // days.
        if (regra.size() > 1)
            regra = QStringLiteral("1");
        // The due date is the sale date plus the days in column 17: 30 days from 15/03 gives
        // 14/04, and a blank gives the sale date itself. The weekday rule is not applied to this
        // date; it only travels beside it.
        const QString dias = So_Numeros(c(17));
        const QString taxa = TFuncGerais::moneyOf(c(7)).toString(4);
        campos << c(6).trimmed().rightJustified(6, u'0') << campo(c(4))
               << TFuncGerais::moneyOf(c(ColValorFechaFin)).toString(2) << regra << campo(c(9)) << campo(c(10))
               << campo(c(11)) << campo(c(12)) << dias << TFuncGerais::Dat_Car(venda.addDays(dias.toInt()))
               << (c(7).trimmed().isEmpty() ? QStringLiteral("0") : taxa);
    }
    return campos.join(u'|');
}

// Confirms, checks the shop and registers the day. A refusal or failure returns false with the
// grid still loaded, so the operator can correct it and try again; only success clears it.
bool TfrmFechaFin::ColorButton1Click()
{
    // an amount typed without Enter counts, and so do the over and short it gives
    m_editor->reinicia();
    Totaliza();
    // Read back from the boxes only after Totaliza has refreshed them, so the questions and the
    // registration use the same figures the operator sees.
    const Money sobra = TFuncGerais::moneyOf(edtSobra->text());
    const Money falta = TFuncGerais::moneyOf(edtFalta->text());
    if (sobra > Money() &&
        !Confirma(QStringLiteral("Deseja fechar mesmo com a Sobra de R$ ") + edtSobra->text() + QStringLiteral(" ?")))
        return false;
    if (falta > Money() &&
        !Confirma(QStringLiteral("Deseja fechar mesmo com a Falta de R$ ") + edtFalta->text() + QStringLiteral(" ?")))
        return false;
    if (sobra.isZero() && falta.isZero() && !Confirma(QStringLiteral("Deseja fechar o Movimento ?")))
        return false;
    // A shortage above this limit needs a second confirmation; one exactly at the limit does not.
    if (falta > Money(1000))
    {
        Mensagem(QStringLiteral("Cuidado, os dados foram digitados corretamente ?"), TituloFechamento);
        if (!Confirma(QStringLiteral("Deseja fechar o caixa, Realmente ?")))
            return false;
    }
    // Stays false both when the shop is not found and when the read could not be made, so the two
    // cases end in the same notice.
    bool lojaLida = false;
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_FechaFin, Lojas")},
                        [&]
                        {
                            if (janelas::conecta(this))
                                lojaLida = dadosFechamento(meios().banco.conexao()).lojaExiste(pNumLoja.toInt());
                        });
    if (!lojaLida)
    {
        Mensagem(QStringLiteral("Não Pude Acessar a Tabela de Lojas: ") + pNumLoja,
                 QStringLiteral("Acesso ao Banco Lojas"));
        return false;
    }
    const QString tripa = GeraTripa();
    db::FunctionAnswer registrado;
    // the statement that failed: the notice, then the server's reason under the window's title; nothing logged
    const janelas::Falha falha{.local = {},
                               .texto = janelas::SemConexao,
                               .titulo = janelas::TituloConexao,
                               .tituloDetalhe = QStringLiteral("Fechamento Financeiro"),
                               .registra = false,
                               .desconecta = false};
    // the server's reason follows the notices, under the window's title
    if (!finance::pagamentos::abreConexao(this, [this](const QString &motivo)
                                          { Mensagem(motivo, QStringLiteral("Fechamento Financeiro")); }))
        return false;
    // Two separate outcomes follow: passou says whether the call ran, and registrado holds the
    // server's verdict on the day. Both must be good before anything is cleared.
    const bool passou = janelas::passoBanco(
        this, falha,
        [&]
        {
            registrado = finance::cartoes::fechaDia(
                meios().banco, m_faces.leituras,
                {{QStringLiteral("xid_loja"), pNumLoja},
                 {QStringLiteral("xdat_vend"), dataInv()},
                 {QStringLiteral("xpdv"), edtCaixa->text()},
                 {QStringLiteral("xvend_liq"), TFuncGerais::moneyOf(edtLiquida->text()).toString(2)},
                 {QStringLiteral("xvend_fin"), TFuncGerais::moneyOf(edtFinan->text()).toString(2)},
                 {QStringLiteral("xsobra"), sobra.toString(2)},
                 {QStringLiteral("xfalta"), falta.toString(2)},
                 {QStringLiteral("xcnpj"), QStringLiteral("00000000000000")},
                 {QStringLiteral("xusuario"), sessao().nomeUsuario},
                 {QStringLiteral("xhora"), agora().time().toString(QStringLiteral("hh:mm:ss"))},
                 {QStringLiteral("lBco"), pBco},
                 {QStringLiteral("lAgen"), pAgen},
                 {QStringLiteral("lCC"), pCC},
                 {QStringLiteral("lDesp"), pDesp},
                 {QStringLiteral("lRece"), pRece},
                 {QStringLiteral("tripa_itens"), tripa}});
        });
    if (!passou)
        return false;
    // the server's answer decides: anything but "OK" is its reason, and the day stays loaded
    if (!registrado)
    {
        Mensagem(registrado.text, QStringLiteral("Fechamento Financeiro"));
        return false;
    }
    Mensagem(QStringLiteral("Movimento Financeiro Registrado com Sucesso"), TituloFechamento);
    Limpa();
    estadoEscolha(true);
    // Shop and date are kept, so the cursor goes to the till, ready for the next one of the same
    // day.
    edtCaixa->setFocus();
    return true;
}

void TfrmFechaFin::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// The shared query is released before the base class handles the closing.
void TfrmFechaFin::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
