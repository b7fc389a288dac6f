/*
 * Takes the items of a purchase order in a grid with a row per product and store, in a plain
 * layout or one with quantities to distribute. poeEntrada loads the supplier and the order's
 * terms; in Grupo mode it also brings the lines, otherwise leProduto reads one product, suggests
 * quantities and opens the cost field, whose Enter opens the grid. The cells are the working
 * state: the calculations read stock, factor and average back from them through m_col, which must
 * agree with the titles in montaGrade. The outcome stays in the grid and in IgnoraRetorno; nothing
 * is saved to the database here.
 */
#include "purchasing/digitacao/frm_DigitaPedido.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/digitacao/ItensPedidoSql.h"
#include "purchasing/sugestao/Sugestao.h"
#include "registries/comum/Regime.h"
#include "registries/janelas/AbreConsulta.h"

#include <QApplication>
#include <QColor>
#include <QSignalBlocker>
#include <QPalette>
#include <QHeaderView>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace
{
const QString Total2 = QStringLiteral("###,###,###,##0.00");
// Three decimals for the units, because StringGridKeyPress accepts up to three in a typed
// quantity.
const QString Total3 = QStringLiteral("###,###,###,##0.000");
const QString Valor = QStringLiteral("###,###,##0.00");
const QString TituloCusto = QStringLiteral("Custo Unitário da Mercadoria");

// Turns "007" into "7" but "000" into "0": the last character stays, so a zero never becomes
// blank. leProduto relies on it to match the order's store "01" with a row that says "1".
QString semZerosAEsquerda(QString t)
{
    t = t.trimmed();
    while (t.size() > 1 && t.startsWith(u'0'))
        t.remove(0, 1);
    return t;
}

// Fewer than six characters cannot be an inverted date, so a store that never bought or sold the
// product gets a blank cell.
QString dataCurtaDigitacao(const QString &invertida)
{
    if (invertida.trimmed().size() < 6)
        return {};
    return br::formatDate(TFuncGerais::Car_Dat(invertida.trimmed()));
}
} // namespace

// The plain layout: the numbers are the grid columns of factor, units, total, days, average and
// stock, as montaGrade titles them. Column 16, the one without a title, holds the factor. The two
// flags leave inactive products out and the distribution column off.
TfrmDigitaPedido::TfrmDigitaPedido(QWidget *parent, const janelas::Meios &m)
    : TfrmDigitaPedido(parent, m, {{16, 11, 12, 13, 14, 15}, true, false})
{
}

// setupUi has to come first, since montaGrade and the connections use the widgets it creates.
// m_distribui is already set by then, and montaGrade chooses the layout by it.
TfrmDigitaPedido::TfrmDigitaPedido(QWidget *parent, const janelas::Meios &m, const Variante &v)
    : TFormBase(parent, m), m_faces(m), m_col(v.col), m_somenteAtivos(v.somenteAtivos), m_distribui(v.distribui)
{
    setupUi();
    montaGrade();
    connect(btnConsProd, &QToolButton::clicked, this, [this] { btnConsProdClick(); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnAbandona, &QPushButton::clicked, this, [this] { btnAbandonaClick(); });
    OnKeyDown(edt_IdProd, &TfrmDigitaPedido::edt_IdProdKeyDown);
    OnKeyPress(edt_IdProd, &TFormBase::SoNumeros);
    OnKeyPress(edt_CustUnit, &TfrmDigitaPedido::edt_CustUnitKeyPress);
    OnKeyPress(StringGrid, &TfrmDigitaPedido::StringGridKeyPress);
    connect(StringGrid, &::StringGrid::celulaAtual, this, &TfrmDigitaPedido::StringGridSelectCell);
    FormCreate();
}

TfrmDigitaPedido::TfrmDigitaPedido(const EntradaPedido &entrada, QWidget *parent, const janelas::Meios &m)
    : TfrmDigitaPedido(parent, m)
{
    poeEntrada(entrada);
}

TfrmDigitaPedido::~TfrmDigitaPedido() = default;

// The Public_ values are stored before poeNotas runs, because it builds the deadline, turnover and
// average texts from them. In Grupo mode the product fields and the confirm button are hidden and
// the lines arrive ready; any other mode leaves the product to be typed.
void TfrmDigitaPedido::poeEntrada(const EntradaPedido &entrada)
{
    Public_TotalPedido = entrada.totalPedido;
    edt_Cnpj->setText(entrada.cnpj);
    edt_RazaoSocial->setText(entrada.razaoSocial);
    edt_Endereco->setText(entrada.endereco);
    lbl_TipoEntrega->setText(entrada.tipoEntrega);
    edt_Obs1->setText(entrada.obs1);
    edt_Obs2->setText(entrada.obs2);
    Public_Dias = entrada.dias;
    Public_DiasGiro = entrada.diasGiro;
    Public_PrazoEntrega = entrada.prazoEntrega;
    Public_Sugestao = entrada.sugestao;
    pLoja = entrada.loja;
    Public_Par = entrada.par;
    poeNotas(entrada);
    const bool avulso = entrada.par != u"Grupo";
    for (QWidget *c : std::initializer_list<QWidget *>{edt_IdProd, btnConsProd, edt_Desc, edt_Cst, edt_Icms, edt_RedBc,
                                                       edt_CstPis, btnConfirma})
        c->setVisible(avulso);
    if (!avulso)
        poeLinhas(entrada.linhas);
}

void TfrmDigitaPedido::poeNotas(const EntradaPedido &entrada)
{
    // dark red: the supplier is outside the store's state; teal: inside it
    const QColor vermelho(165, 0, 0), verde(0x40, 0x80, 0x80);
    auto pinta = [](QLabel *l, const QColor &cor)
    {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    };
    lbl_Local->setText(entrada.foraDoEstado ? QStringLiteral("CUIDADO: Empresa fora do Estado, crédito reduzido")
                                            : QStringLiteral("OK, Empresa dentro do Estado"));
    pinta(lbl_Local, entrada.foraDoEstado ? vermelho : verde);
    lbl_Prazo->setText(QStringLiteral("Prazo de Entrega estimado em ") + QString::number(Public_PrazoEntrega) +
                       QStringLiteral(" Dias"));
    lbl_Giro->setText(QStringLiteral("Tempo Estimado para o Giro da Mercdoria em ") + QString::number(Public_DiasGiro) +
                      QStringLiteral(" Dias"));
    lbl_Media->setText(QStringLiteral("Cálculo da Venda Média nos Últimos ") + QString::number(Public_Dias) +
                       QStringLiteral(" Dias"));
    lbl_Sugestao->setText(QStringLiteral("Sugestão de Compras baseada em: ") + entrada.sugestaoTexto);
    lbl_Regime->setText(QStringLiteral("Empresa no Regime de ") + entrada.regime);
    // The regime arrives as text, so it is compared with the text of regime 1, which is the one
    // shown in red.
    pinta(lbl_Regime, entrada.regime == registries::textoRegime(1) ? vermelho : verde);
}

void TfrmDigitaPedido::poeLinhas(const QList<QStringList> &linhas)
{
    ::StringGrid *g = StringGrid;
    const int n = int(linhas.size());
    const int colunas = g->ColCount();
    g->setRowCount(1);
    g->setRowCount(n + 1);
    g->verticalHeader()->setDefaultSectionSize(22);
    StringGridModel *m = g->gridModel();
    {
        // one repaint for the whole line
        const QSignalBlocker bloqueio(m);
        for (int r = 1; r <= n; ++r)
            g->setRows(r, linhas[r - 1]);
    }
    // The view heard of none of the cells set while the model was blocked, so this one signal
    // reports them together. Model row 0 is grid row 1: three lines are reported as model rows 0
    // to 2. An empty list has no last row to point to and is skipped.
    if (n > 0)
        emit m->dataChanged(m->index(0, 0), m->index(n - 1, colunas - 1));
}

void TfrmDigitaPedido::setupUi()
{
    setWindowTitle(QStringLiteral(" Digitação de Pedidos por Produto / Loja"));
    // no close box: the window ends through its two buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1203, 640);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    // Fields are read-only unless asked otherwise, and a width of 0 leaves the field to stretch
    // with the layout. Of the fields made here, just the product id and the unit cost can be typed
    // in.
    auto edit = [this](int largura, bool leitura = true) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(leitura);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edt_Cnpj = edit(140);
    edt_RazaoSocial = edit(0);
    edt_Endereco = edit(0);
    lbl_TipoEntrega = new QLabel(this);
    edt_Obs1 = edit(0);
    edt_Obs2 = edit(0);
    topo->addWidget(janelas::rotulo(QStringLiteral("Fornecedor"), this), 0, 0);
    topo->addWidget(edt_Cnpj, 0, 1);
    topo->addWidget(edt_RazaoSocial, 0, 2, 1, 3);
    topo->addWidget(lbl_TipoEntrega, 0, 5, 1, 3);
    topo->addWidget(janelas::rotulo(QStringLiteral("Endereço"), this), 1, 0);
    topo->addWidget(edt_Endereco, 1, 1, 1, 4);
    topo->addWidget(janelas::rotulo(QStringLiteral("Observações"), this), 2, 0);
    topo->addWidget(edt_Obs1, 2, 1, 1, 4);
    topo->addWidget(edt_Obs2, 2, 5, 1, 3);

    edt_IdProd = edit(90, false);
    setMaxLength(edt_IdProd, 14);
    btnConsProd = janelas::botao(QStringLiteral("btnConsProd"), QStringLiteral("..."),
                                 QStringLiteral("Consulta produtos (F2)"), this);
    edt_Desc = edit(0);
    edt_Cst = edit(40);
    edt_Icms = edit(60);
    edt_RedBc = edit(60);
    edt_CstPis = edit(40);
    btnConfirma = new QPushButton(QStringLiteral("Confirma Item"), this);
    lbl_CustoUnit = janelas::rotulo(QStringLiteral("Custo Unitário"), this);
    edt_CustUnit = edit(90, false);
    setMaxLength(edt_CustUnit, 8);
    edt_CustUnit->setAlignment(Qt::AlignRight);
    img_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    img_Aguarde->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    topo->addWidget(janelas::rotulo(QStringLiteral("Id.Produto"), this), 3, 0);
    auto *produto = new QHBoxLayout;
    produto->addWidget(edt_IdProd);
    produto->addWidget(btnConsProd);
    produto->addStretch();
    btnConsProd->setFixedWidth(30);
    topo->addLayout(produto, 3, 1);
    topo->addWidget(edt_Desc, 3, 2, 1, 3);
    auto *fiscal = new QHBoxLayout;
    fiscal->addWidget(janelas::rotulo(QStringLiteral("CST"), this));
    fiscal->addWidget(edt_Cst);
    fiscal->addWidget(janelas::rotulo(QStringLiteral("ICMS %"), this));
    fiscal->addWidget(edt_Icms);
    fiscal->addWidget(janelas::rotulo(QStringLiteral("Red.BC %"), this));
    fiscal->addWidget(edt_RedBc);
    fiscal->addWidget(janelas::rotulo(QStringLiteral("CST PIS/COFINS"), this));
    fiscal->addWidget(edt_CstPis);
    fiscal->addStretch();
    topo->addLayout(fiscal, 3, 5, 1, 3);
    auto *custo = new QHBoxLayout;
    custo->addWidget(btnConfirma);
    custo->addWidget(lbl_CustoUnit);
    custo->addWidget(edt_CustUnit);
    custo->addWidget(img_Aguarde);
    custo->addStretch();
    topo->addLayout(custo, 4, 1, 1, 7);
    topo->setColumnStretch(2, 1);
    layout->addLayout(topo);

    auto *notas = new QGridLayout;
    // Pointers to the members themselves, so that the loop can both create the labels and place
    // them three to a row: lbl_Media, at index 4, lands in row 1, column 1.
    QLabel **rotulos[] = {&lbl_Local, &lbl_Prazo, &lbl_Giro, &lbl_Regime, &lbl_Media, &lbl_Sugestao};
    for (int i = 0; i < 6; ++i)
    {
        *rotulos[i] = new QLabel(this);
        QFont f = (*rotulos[i])->font();
        f.setBold(true);
        (*rotulos[i])->setFont(f);
        notas->addWidget(*rotulos[i], i / 3, i % 3);
    }
    layout->addLayout(notas);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    layout->addWidget(StringGrid, 1);

    // Kept in a member because the distribution window later inserts a button of its own into this
    // row.
    m_botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("Gravar Itens"), this);
    btnAbandona = new QPushButton(QStringLiteral("Abandona Procedimento"), this);
    edt_Total = edit(140);
    edt_Total->setAlignment(Qt::AlignRight);
    m_botoes->addWidget(btnGravar);
    m_botoes->addWidget(btnAbandona);
    m_botoes->addStretch();
    m_botoes->addWidget(janelas::rotulo(QStringLiteral("Esses Itens R$"), this));
    m_botoes->addWidget(edt_Total);
    layout->addLayout(m_botoes);

    // The cost stays out of sight until leProduto has found a product. In Grupo mode that never
    // happens, and costs are changed with the + key in the grid.
    lbl_CustoUnit->hide();
    edt_CustUnit->hide();
    img_Aguarde->hide();
}

// The column positions here are a contract: m_col, given by the constructors, points at them, and
// columns 0, 1, 2, 9 and 10 are used by number elsewhere. The distribution layout puts "Distr.Cx"
// at 11, which moves units, total, days, average and stock one place to the right.
void TfrmDigitaPedido::montaGrade()
{
    StringGrid->setRowCount(14);
    // Columns 0 to 9 are fixed, so the first one open to the cursor is 10, the boxes to buy.
    StringGrid->setFixedCols(10);
    if (m_distribui)
    {
        StringGrid->setColCount(19);
        janelas::montaTitulos(StringGrid, {{" Loja", 150}, {" Id.Prod", 50}, {" Descrição do Produto", 294},
                                           {"Últ.Compra", 64}, {" Últ.Venda", 64}, {"Fator", 50}, {"Estoq.Cxs", 65},
                                           {"Venda R$", 55}, {"Cust.Atu.", 55}, {" Vl.Unit.", 60}, {"Comp.Cx", 60},
                                           {"Distr.Cx", 60}, {"Comp.Und", 60}, {"Val.Total", 64}, {"Dias Est.", 58},
                                           {"Vend.Média Dia", 100}, {"Estoque em Und", 110},
                                           {"Qtde.p/Embalagem", 110}, {"Qtde.p/Distrib.Lojas", 110}});
    }
    else
    {
        StringGrid->setColCount(17);
        janelas::montaTitulos(StringGrid, {{" Loja", 160}, {" Id.Prod", 50}, {" Descrição do Produto", 294},
                                           {"Últ.Compra", 64}, {" Últ.Venda", 64}, {"Fator", 65}, {"Estoq.Cxs", 65},
                                           {"Venda R$", 55}, {"Cust.Atu.", 55}, {" Vl.Unit.", 60}, {"Comp.Cx", 60},
                                           {"Comp.Und", 60}, {"Val.Total", 64}, {"Dias Est.", 58},
                                           {"Vend.Média Dia", 100}, {"Estoque em Und", 110}, {"", 64}});
    }
    for (int r = 0; r < 14; ++r)
        StringGrid->setRowHeight(r, 22);
    TFuncGerais::DesenhaGrid(*StringGrid);
}

// Column 11 is the boxes to distribute in one layout but the calculated units in the other, so it
// takes typing only when m_distribui is on.
bool TfrmDigitaPedido::editavel(int col) const
{
    return col == 10 || (m_distribui && col == 11);
}

// Each showing starts with clean flags. In Avulso mode the grid stays disabled until
// edt_CustUnitKeyPress accepts a cost, so no quantity can be typed before there is a product and a
// price; with ready lines the grid opens at once.
void TfrmDigitaPedido::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    IgnoraRetorno = false;
    PublicEntrada = false;
    img_Aguarde->hide();
    if (Public_Par == u"Avulso")
    {
        StringGrid->setEnabled(false);
        edt_IdProd->setEnabled(true);
        btnConfirma->setEnabled(true);
        edt_IdProd->setFocus();
    }
    else
    {
        StringGrid->setEnabled(true);
        StringGrid->setFocus();
    }
}

// m_fechando is up only while fecha runs, so a reject from elsewhere does nothing.
void TfrmDigitaPedido::reject()
{
    // Esc and the window manager do not close it
    if (m_fechando)
        TFormBase::reject();
}

// Saving and abandoning both end through this same reject, so the dialog's result does not tell
// them apart; IgnoraRetorno does, and must be settled before the call.
void TfrmDigitaPedido::fecha()
{
    m_fechando = true;
    TFormBase::reject();
    m_fechando = false;
}

// Fills in the id and description only; the product is read when the user confirms. A lookup
// closed without a choice leaves the fields as they were.
void TfrmDigitaPedido::btnConsProdClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, m_faces))
    {
        edt_IdProd->setText(QString::number(p->id));
        edt_Desc->setText(p->descricao);
    }
}

void TfrmDigitaPedido::edt_IdProdKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
    {
        // The key is consumed, so F2 does nothing further in the field.
        Key = 0;
        btnConsProdClick();
    }
}

void TfrmDigitaPedido::btnConfirmaClick()
{
    const QString digitos = So_Numeros(edt_IdProd->text());
    // An empty field and one with nothing but zeros both convert to 0 and are refused. The field's
    // 14 characters always fit in 64 bits.
    if (digitos.toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe o Id do Produto"), QStringLiteral("Código da Mercadoria"));
        return;
    }
    leProduto(digitos.toLongLong());
}

namespace
{
// A failed read of the item window: logged under its part, the connection kept.
janelas::Falha leitura(const QString &parte)
{
    return {.local = QStringLiteral("Erro Select DigitaPedido, ") + parte,
            .texto =
                QStringLiteral("Erro de Leitura 2 ") + parte + QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
            .titulo = QStringLiteral("Erro Lendo Tabela"),
            .desconecta = false};
}
} // namespace

// Reads the product, fills a row per store, adds the suggestion and drops the rows of other
// stores, in that order: the suggestion needs stock and factor already in the cells. On success
// the product is locked and the cost field takes over; if the product read fails or finds nothing,
// the id and the button stay open for another try.
void TfrmDigitaPedido::leProduto(qint64 produto)
{
    const purchasing::JanelaEstatistica janela = purchasing::janelaEstatistica(Public_Dias, relogio::hoje());
    edt_Desc->setText(QStringLiteral("Aguarde, por favor ..."));
    // The description doubles as the waiting notice, so both ways out of this method must restore
    // its colour and replace its text.
    edt_Desc->setStyleSheet(QStringLiteral("color: darkred"));
    img_Aguarde->show();
    // Lets the notice be painted before the reads block the window. User input is held back, so a
    // second click cannot start another read in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QList<purchasing::ProdutoLoja> linhas;
    bool lido = janelas::conecta(this);
    if (lido)
        lido = janelas::passoBanco(
            this, leitura(QStringLiteral("Itens")),
            [&] { linhas = purchasing::produtoNasLojas(meios().banco.conexao(), produto, !m_somenteAtivos); });
    // A failed connection, a failed read and a product that does not exist, or is inactive where
    // only active ones are taken, all end here with the same message.
    if (!lido || linhas.isEmpty())
    {
        edt_Desc->clear();
        edt_Desc->setStyleSheet(QStringLiteral("color: navy"));
        Mensagem(QStringLiteral("Sem Sucesso na Consulta, Tente Novamente, por gentileza"),
                 QStringLiteral("Consulta Item"));
        img_Aguarde->hide();
        return;
    }

    // The product and fiscal fields repeat in each store's row, so the first row is enough for the
    // header.
    const purchasing::ProdutoLoja &p = linhas.first();
    edt_Desc->setText(p.descricao);
    edt_Cst->setText(p.cst);
    edt_Icms->setText(br::formatMoney(TFuncGerais::moneyOf(p.icms)));
    edt_RedBc->setText(br::formatMoney(TFuncGerais::moneyOf(p.redBc)));
    edt_CstPis->setText(TFuncGerais::Cst_Pis(So_Numeros(p.cstPisCofins).toInt()));

    // The grid only grows: 20 stores need 21 rows with the titles, while 3 stores leave the
    // remaining rows of the initial 14 blank. That is why later loops skip rows without a product.
    if (StringGrid->RowCount() < int(linhas.size()) + 1)
        StringGrid->setRowCount(int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i)
    {
        const purchasing::ProdutoLoja &l = linhas[i];
        const int r = i + 1;
        const Money caixa = TFuncGerais::moneyOf(l.qtdCaixa);
        // A box quantity of 0 counts as 1, so the division below is always possible: 30 units in
        // boxes of 12 are 2.5 boxes, and with a quantity of 0 they are 30.
        const Money b = caixa.isZero() ? Money(1) : caixa;
        const Money estoque = TFuncGerais::moneyOf(l.estoque);
        StringGrid->setCells(0, r, l.loja);
        StringGrid->setCells(1, r, l.id);
        StringGrid->setCells(
            2, r, l.descricao + u' ' + l.unidade + QStringLiteral(" c/ ") + purchasing::textoCurtoVirgula(b));
        StringGrid->setCells(3, r, dataCurtaDigitacao(l.ultCompra));
        StringGrid->setCells(4, r, dataCurtaDigitacao(l.ultVenda));
        StringGrid->setCells(5, r, purchasing::textoCurtoVirgula(caixa));
        StringGrid->setCells(6, r, purchasing::textoCurtoVirgula(purchasing::trunca2(estoque / b)));
        StringGrid->setCells(7, r, br::formatMoney(TFuncGerais::moneyOf(l.venda)));
        StringGrid->setCells(8, r, br::formatMoney(TFuncGerais::moneyOf(l.custo)));
        // Wipes cost, quantities and results left by an earlier read. It has to run before stock
        // and factor are written, since their cells can lie in the same range.
        for (int c = 9; c < StringGrid->ColCount(); ++c)
            StringGrid->setCells(c, r, {});
        StringGrid->setCells(m_col.estoque, r, purchasing::textoCurtoVirgula(estoque));
        // Column 5 shows the box quantity as registered, while the separate factor column holds
        // the usable one, with 1 in place of 0. Where the factor is column 5 itself, the cell is
        // already written.
        if (m_col.fator != 5)
            StringGrid->setCells(m_col.fator, r, purchasing::textoCurtoVirgula(b));
    }

    // the suggestion per store; a failed read leaves the rows without it
    QList<purchasing::VendaLoja> vendas;
    if (janelas::passoBanco(
            this, leitura(QStringLiteral("ItensVenda")),
            [&] { vendas = purchasing::vendasDoProduto(meios().banco.conexao(), produto, janela.inicio, janela.fim); }))
        for (const purchasing::VendaLoja &v : vendas)
            for (int r = 1; r < StringGrid->RowCount(); ++r)
            {
                // Store and product are compared as text, which works because column 0 still holds
                // the bare store id; the store's name is added to it only when the cost is
                // entered.
                if (StringGrid->Cells(0, r) != v.loja || StringGrid->Cells(1, r) != v.produto)
                    continue;
                const purchasing::Sugestao s =
                    purchasing::sugere(*Money::fromString(v.total), Public_Dias, Public_DiasGiro, Public_PrazoEntrega,
                                       Public_Sugestao, TFuncGerais::moneyOf(StringGrid->Cells(m_col.estoque, r)),
                                       TFuncGerais::moneyOf(StringGrid->Cells(m_col.fator, r)));
                StringGrid->setCells(m_col.media, r, br::formatFloat(Valor, s.media));
                StringGrid->setCells(m_col.dias, r, br::formatFloat(Valor, s.diasEstoque));
                // The suggested boxes go straight into the editable column, as a starting value
                // the user may type over. The total stays blank until a cost is applied.
                StringGrid->setCells(10, r, br::formatFloat(Valor, s.caixas));
                StringGrid->setCells(m_col.unidades, r, br::formatFloat(Valor, s.unidades));
            }

    // an order for one store keeps that store's row only
    if (pLoja.trimmed() != u"00" && !pLoja.trimmed().isEmpty())
        for (int r = StringGrid->RowCount() - 1; r >= 1; --r)
            if (!StringGrid->Cells(1, r).isEmpty() &&
                semZerosAEsquerda(StringGrid->Cells(0, r).section(u'-', 0, 0)) != semZerosAEsquerda(pLoja))
                removeLinha(r);

    edt_Desc->setStyleSheet(QStringLiteral("color: navy"));
    img_Aguarde->hide();
    // From here the product cannot be changed; the id and the button are enabled again when the
    // window is next shown in Avulso mode.
    edt_IdProd->setEnabled(false);
    btnConfirma->setEnabled(false);
    lbl_CustoUnit->show();
    edt_CustUnit->show();
    edt_CustUnit->setEnabled(true);
    edt_CustUnit->setFocus();
}

// Copies each lower row one place up and cuts off the last one. A caller removing several rows has
// to go from the bottom up, as leProduto does, or it would skip the row that moves into the gap.
void TfrmDigitaPedido::removeLinha(int row)
{
    const int n = StringGrid->RowCount();
    for (int r = row; r < n - 1; ++r)
        StringGrid->setRows(r, StringGrid->Rows(r + 1));
    StringGrid->setRowCount(n - 1);
}

// Filters what may be typed in the cost and, on Enter, applies it to the filled rows and opens the
// grid. Setting Key to a null character discards the keystroke. A point is turned into a comma,
// and a second comma is refused.
void TfrmDigitaPedido::edt_CustUnitKeyPress(QObject *, QChar &Key)
{
    const QString t = edt_CustUnit->text();
    if (Key == u'.')
        Key = u',';
    if (Key == u',')
    {
        if (t.contains(u','))
            Key = QChar(0);
        return;
    }
    if (Key.isDigit())
    {
        // Allows five decimals: "1,2345" still takes a digit, "1,23456" does not.
        if (t.contains(u',') && t.size() - t.indexOf(u',') > 5)
            Key = QChar(0);
        return;
    }
    if (Key == QChar(8))
        return;
    if (Key != QChar(13))
    {
        Key = QChar(0);
        return;
    }
    Key = QChar(0);
    const QString custo = So_Numerosv(t);
    // A cost of zero or less keeps the focus here and the grid closed.
    if (TFuncGerais::moneyOf(custo) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Custo Unitário da Merdadoria p/Prosseguir"), TituloCusto);
        return;
    }
    // A disabled widget cannot take the focus, so the grid is enabled first.
    StringGrid->setEnabled(true);
    StringGrid->setFocus();
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // A row without a description has no product and gets neither cost nor store name.
        if (StringGrid->Cells(2, r).size() <= 1)
            continue;
        aplicaCusto(r, t);
        // Only the part before the dash is kept, so a second Enter rebuilds "01-Centro" from "01"
        // instead of adding the name twice.
        const QString loja = StringGrid->Cells(0, r).section(u'-', 0, 0);
        const int n = loja.trimmed().toInt();
        QString nome;
        // The store number is the index into lojasRede, and the name runs from the fourth
        // character to the bar: "01-Centro|x" gives "Centro". A number of 0 or beyond the list
        // leaves the name empty.
        if (n > 0 && n < sessao().lojasRede.size())
            nome = sessao().lojasRede[n].mid(3).section(u'|', 0, 0);
        StringGrid->setCells(0, r, loja + u'-' + nome);
    }
    TotalItens();
}

// Sets a row's cost and its total: 3 boxes of 12 at 2,50 are 36 units and 90,00. Without boxes the
// total is zero. The sum is left to the caller, which runs TotalItens once after its last row.
void TfrmDigitaPedido::aplicaCusto(int row, const QString &custo)
{
    StringGrid->setCells(9, row, custo);
    const Money caixas = TFuncGerais::moneyOf(StringGrid->Cells(10, row));
    Money total;
    if (!caixas.isZero())
    {
        Money b = TFuncGerais::moneyOf(StringGrid->Cells(m_col.fator, row));
        if (b.isZero())
            b = Money(1);
        total = purchasing::trunca2(TFuncGerais::moneyOf(custo) * (caixas * b));
    }
    StringGrid->setCells(m_col.total, row, br::formatFloat(Total2, total));
}

// Keeps the cursor on the cells open to typing and remembers which one it is. A move to column 12
// of row 3 is sent to column 10 of that row, and PublicLinha is recorded when the cursor arrives
// there. The correction is queued so that it runs after the grid has finished the move that raised
// this call.
void TfrmDigitaPedido::StringGridSelectCell(int col, int row)
{
    if (!editavel(col))
    {
        // only the quantity columns take the cursor
        QMetaObject::invokeMethod(StringGrid, [this, row] { StringGrid->setCol(10); StringGrid->setRow(row); },
                                  Qt::QueuedConnection);
        return;
    }
    // typing starts afresh in every other cell
    if (row != PublicLinha || col != m_coluna)
        PublicEntrada = false;
    PublicLinha = row;
    m_coluna = col;
}

// Types into the cell by hand: the key is copied and consumed at once, and the text is built from
// it here. PublicEntrada tells whether typing in the cell has begun, so the first digit replaces
// the old value and the next ones are appended: 1, 2, comma, 5 over "3,00" leaves "12,5".
void TfrmDigitaPedido::StringGridKeyPress(QObject *, QChar &Key)
{
    const QChar tecla = Key;
    Key = QChar(0);
    if (tecla == u'-')
        return;
    if (tecla == u'+')
    {
        // The cost dialog belongs to ready-made lines; in the other mode the cost comes from its
        // own field.
        if (Public_Par != u"Grupo" || PublicLinha < 1)
            return;
        TfrmInfCusto dialogo({.id = StringGrid->Cells(1, PublicLinha),
                              .descricao = StringGrid->Cells(2, PublicLinha),
                              .custo = So_Numerosv(StringGrid->Cells(9, PublicLinha))},
                             this, m_faces);
        ui::execModal(&dialogo);
        const QString custo = dialogo.custo();
        // One product may fill several rows, one per store, so the new cost goes to all rows with
        // its id and the sum is redone once afterwards.
        const QString produto = StringGrid->Cells(1, PublicLinha);
        for (int r = 1; r < StringGrid->RowCount(); ++r)
            if (StringGrid->Cells(1, r) == produto)
                aplicaCusto(r, custo);
        TotalItens();
        return;
    }
    if (tecla == QChar(13) || tecla == QChar(8))
    {
        PublicEntrada = false;
        if (PublicLinha < 1)
            PublicLinha = 1;
        // Digits change only their own cell; the row's units, total and days follow here, on Enter
        // or Backspace.
        RecalculaLinha(PublicLinha);
        const int proxima = PublicLinha + 1 < StringGrid->RowCount() ? PublicLinha + 1 : PublicLinha;
        // On the last row, or before a row without a product, the cursor has nowhere to go down to
        // and stays.
        if (!StringGrid->Cells(2, proxima).isEmpty())
        {
            StringGrid->setRow(proxima);
            PublicLinha = proxima;
            PublicEntrada = false;
        }
        return;
    }
    if (PublicLinha < 1)
    {
        // nothing chosen yet: the key only moves the cursor down
        StringGrid->setRow(qMin(StringGrid->Row() + 1, StringGrid->RowCount() - 1));
        return;
    }
    const int col = editavel(StringGrid->Col()) ? StringGrid->Col() : 10;
    const QString celula = StringGrid->Cells(col, PublicLinha);
    if (tecla == u',' || tecla == u'.')
    {
        if (!celula.contains(u','))
        {
            // Once typing has begun, "12" becomes "12,". As the first key, the comma drops the old
            // text, just as a first digit does.
            StringGrid->setCells(col, PublicLinha, (PublicEntrada ? celula : QString()) + u',');
            PublicEntrada = true;
        }
        return;
    }
    if (tecla.isDigit())
    {
        if (!PublicEntrada)
        {
            StringGrid->setCells(col, PublicLinha, QString(tecla));
            PublicEntrada = true;
        }
        else if (!(celula.contains(u',') && celula.size() - celula.indexOf(u',') > 3))
            StringGrid->setCells(col, PublicLinha, celula + tecla);
    }
}

// Recalculates a row from its own cells. With 3 boxes of 12 at 2,50, a stock of 24 and an average
// of 2 a day: 36 units, 90,00 and (36 + 24) / 2 = 30 days. The boxes to distribute in column 11
// take no part.
void TfrmDigitaPedido::RecalculaLinha(int row)
{
    Money b = TFuncGerais::moneyOf(StringGrid->Cells(m_col.fator, row));
    if (b.isZero())
        b = Money(1);
    const Money custo = TFuncGerais::moneyOf(StringGrid->Cells(9, row));
    const Money unidades = TFuncGerais::moneyOf(StringGrid->Cells(10, row)) * b;
    const Money total = purchasing::trunca2(unidades * custo);
    StringGrid->setCells(m_col.total, row, br::formatFloat(Total2, total));
    StringGrid->setCells(m_col.unidades, row, br::formatFloat(Total3, unidades));

    Money media = TFuncGerais::moneyOf(StringGrid->Cells(m_col.media, row));
    // An average above this limit is treated as none, and without an average the days stay at
    // zero, which also avoids dividing by zero.
    if (media > Money(88888888))
        media = Money();
    // When Public_Sugestao is 1 the stock is left out, and the example above gives 36 / 2 = 18
    // days.
    const Money estoque = Public_Sugestao == 1 ? Money() : TFuncGerais::moneyOf(StringGrid->Cells(m_col.estoque, row));
    Money dias;
    if (!media.isZero())
        dias = purchasing::trunca2((unidades + estoque) / media);
    // A negative stock larger than the purchase would give negative days; the cell shows zero
    // instead.
    if (dias < Money())
        dias = Money();
    StringGrid->setCells(m_col.dias, row, br::formatFloat(Valor, dias));
    TotalItens();
}

// Shows this window's items added to the rest of the order but returns the items alone: with
// 1.000,00 already ordered and 90,00 here, the field shows 1.090,00 and the result is 90,00. It
// also sets IgnoraRetorno whenever the items sum to zero, so each call overwrites that flag.
Money TfrmDigitaPedido::TotalItens()
{
    Money soma;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(m_col.total, r).trimmed().isEmpty())
            soma += TFuncGerais::moneyOf(StringGrid->Cells(m_col.total, r));
    IgnoraRetorno = soma.isZero();
    edt_Total->setText(br::formatFloat(Total2, soma + Public_TotalPedido));
    return soma;
}

// The sum is redone first, which also refreshes IgnoraRetorno. Without any value the window closes
// after the message with the flag on; otherwise it closes only if the user agrees, with the flag
// off.
void TfrmDigitaPedido::btnGravarClick()
{
    if (TotalItens().isZero())
    {
        Mensagem(QStringLiteral("Nenhum Produto foi Selecionado"), QStringLiteral("Inclusão de Itens no Pedido"));
        fecha();
        return;
    }
    if (Confirma(QStringLiteral("Podemos Incluir no Pedido ?")))
        fecha();
}

void TfrmDigitaPedido::btnAbandonaClick()
{
    if (!Confirma(QStringLiteral("Deseja Realmente Abandonar o Procedimento ?")))
        return;
    // Set after the question and right before closing, since any later TotalItens would overwrite
    // it.
    IgnoraRetorno = true;
    fecha();
}

// The distribution layout: the factor is column 5 itself, and units to stock sit in 12 to 16,
// after the extra column 11. Its flags also let inactive products in. The title and width set here
// replace those the base constructor has already given.
TfrmDigitaPedido2::TfrmDigitaPedido2(QWidget *parent, const janelas::Meios &m)
    : TfrmDigitaPedido(parent, m, {{5, 12, 13, 14, 15, 16}, false, true})
{
    setWindowTitle(QStringLiteral(" Digitação de Pedidos por Produto / Loja informando a Quantidade de Distribuição"));
    resize(1247, height());
    btnProdutosIncRed = janelas::botao(QStringLiteral("btnProdutosIncRed"), QStringLiteral("Cadastro Reduzido"),
                                       QStringLiteral("Cadastro reduzido de produtos"), this);
    // Position 2 is right after the save and abandon buttons and before the stretch, so the three
    // stay together on the left.
    linhaBotoes()->insertWidget(2, btnProdutosIncRed);
    connect(btnProdutosIncRed, &QToolButton::clicked, this, [this] { btnProdutosIncRedClick(); });
}

TfrmDigitaPedido2::TfrmDigitaPedido2(const EntradaPedido &entrada, QWidget *parent, const janelas::Meios &m)
    : TfrmDigitaPedido2(parent, m)
{
    poeEntrada(entrada);
}

TfrmDigitaPedido2::~TfrmDigitaPedido2() = default;

// Opens the reduced product registry by its registered name. Nothing comes back from it into the
// fields here, so the product still has to be typed or looked up.
void TfrmDigitaPedido2::btnProdutosIncRedClick()
{
    registries::abreConsulta(QStringLiteral("TfrmProdutosIncRed"), this, m_faces, {}, {});
}
