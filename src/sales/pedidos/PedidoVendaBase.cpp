/*
 * Base of the route order windows: it builds the form, turns database rows into list entries and
 * grid rows, and leaves the saving itself to overridden methods. Route and people entries carry
 * key and text in one string, which is split again to search, compare and save. A product goes
 * from the code field through the quantity check into the item grid, and the order's total is
 * summed from that grid. For an existing order, recebePedido and carregaListas must run before
 * carregaPedido, and the received values are what podeFechar later compares with. Readings go
 * through le, which turns a failure into a message and a false result.
 */
#include "sales/pedidos/PedidoVendaBase.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"
#include "sales/pedidos/frm_ImprimePedDespacho.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Delimits the fields of a list entry. The text is split again by Le_Campo, so a change here must
// match what that function expects.
const QString kSeparadorPedido = QStringLiteral(" | ");
const QString Formato2 = QStringLiteral("###,###,##0.00");

// Key "7" with text "Centro" becomes " | 7 | Centro | ", where field 1 is the key and field 2 the
// text.
QString entrada(const QString &chave, const QString &texto)
{
    return kSeparadorPedido + chave + kSeparadorPedido + texto + kSeparadorPedido;
}
} // namespace

PedidoVendaBase::PedidoVendaBase(bool retorno, QWidget *parent, const janelas::MeiosRelatorio &m)
    : TFormBase(parent, m), m_retorno(retorno), m_faces(m)
{
    setupUi();
    // The activated signal fires on a choice made by the user, not on setCurrentIndex. Code that
    // places the route itself therefore has to call MudaCbVendAjud, as carregaPedido does.
    connect(CbRotas, &QComboBox::activated, this, [this] { MudaCbVendAjud(); });
    connect(btn_ConsProd, &QToolButton::clicked, this, [this] { btn_ConsProdClick(); });
    connect(Btc5, &QPushButton::clicked, this, [this] { Btc5Click(); });
    connect(ColorButton1, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSalvar, &QToolButton::clicked, this, [this] { btnSalvarClick(); });
    // Leaving by this button goes through closeEvent, so the closing check applies here as well.
    connect(btnDesfaz, &QToolButton::clicked, this, &QWidget::close);
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });
    FormCreate();
    OnKeyPress(edt_IdProd, [this](QObject *s, QChar &k) {
        // Enter runs the product look-up and is replaced by a zero character; other keys go
        // through the digit filter.
        if (k == QChar(13))
        {
            k = QChar(0);
            edt_IdProdEnter();
            return;
        }
        SoNumeros(s, k);
    });
    OnKeyDown(edt_IdProd, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F2)
            btn_ConsProdClick();
    });
    OnKeyPress(edtQtde, [this](QObject *s, QChar &k) {
        if (k == QChar(13))
        {
            // Enter is dropped only when the quantity is refused; an accepted quantity lets the
            // key go on.
            if (!ValidaQtde())
                k = QChar(0);
            return;
        }
        SoNumerosDecimais3(s, k);
    });
}

PedidoVendaBase::~PedidoVendaBase() = default;

void PedidoVendaBase::setupUi()
{
    resize(1000, 640);
    // Read-only boxes also refuse focus, so the Tab key passes over them. A limit of 0 leaves the
    // length unset.
    const auto caixa = [this](bool leitura, int limite = 0) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(leitura);
        if (leitura)
            e->setFocusPolicy(Qt::NoFocus);
        if (limite)
            setMaxLength(e, limite);
        return e;
    };
    const auto lista = [this] {
        auto *c = new QComboBox(this);
        c->setEditable(false);
        c->setMinimumContentsLength(18);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    CbRotas = lista();
    CbVendedor = lista();
    CbAjudante = lista();
    CbConferentes = lista();
    CbVeiculos = lista();
    edtIdPedido = caixa(true);
    edtArea = caixa(true);
    // In the return window the code and the quantity are for display, hence read-only.
    edt_IdProd = caixa(m_retorno, 8);
    btn_ConsProd = janelas::botao(QStringLiteral("btn_ConsProd"), QStringLiteral("F2 Consulta"), {}, this);
    btn_ConsProd->setVisible(!m_retorno);
    edt_DescProd = caixa(true);
    edtQtVol = caixa(true);
    edtVlUnit = caixa(true);
    edtQtde = caixa(m_retorno, 12);
    edtVlTotal = caixa(true);
    edtProduto = caixa(true);
    edtMarca = caixa(true);
    edtGramatura = caixa(true);
    edtUnidade = caixa(true);
    edtQtdUnidade = caixa(true);
    edtPesoLiquido = caixa(true);
    edtQtest = caixa(true);
    edtTipoProduto = caixa(true);
    // Hidden, yet needed: it keeps the product kind that ValidaQtde reads to decide whether a
    // fraction is accepted.
    edtTipoProduto->setVisible(false);

    auto *g = new QGridLayout;
    // Puts the label in column c and the field in c + 1, so labels sit in the even columns and
    // fields in the odd ones. That is why the stretch further down goes to columns 1, 3 and 5.
    const auto poe = [&](const char *texto, QWidget *w, int r, int c, int span = 1) {
        g->addWidget(janelas::rotulo(QString::fromUtf8(texto), this), r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    poe("Id Pedido", edtIdPedido, 0, 0);
    poe("Rota", CbRotas, 0, 2);
    poe("Área", edtArea, 0, 4);
    poe("Vendedor", CbVendedor, 1, 0);
    poe("Ajudante", CbAjudante, 1, 2);
    poe(m_retorno ? "Conferente Retorno" : "Conferente", CbConferentes, 1, 4);
    poe("Veículo", CbVeiculos, 2, 0, 3);

    auto *cod = new QHBoxLayout;
    cod->addWidget(edt_IdProd);
    cod->addWidget(btn_ConsProd);
    g->addWidget(janelas::rotulo(QStringLiteral("ID"), this), 3, 0);
    g->addLayout(cod, 3, 1);
    poe("Descrição Mercadoria", edt_DescProd, 3, 2, 3);
    if (m_retorno)
    {
        edtQtdeVend = caixa(true);
        edtQtdeDevolv = caixa(true);
        poe("Qtde", edtQtde, 4, 0);
        poe("Qt.Vendida", edtQtdeVend, 4, 2);
        poe("Qt.Devolv.", edtQtdeDevolv, 4, 4);
        // These boxes have no place in the return layout but must still exist, because LimpaItens
        // and the product look-up write to them without a null test. Unhidden, they would show
        // over the form as loose children.
        for (QLineEdit *w : {edtQtVol, edtVlUnit, edtVlTotal, edtProduto, edtMarca,
                           edtGramatura, edtUnidade, edtQtdUnidade, edtPesoLiquido, edtQtest})
            w->setVisible(false);
    }
    else
    {
        poe("Qt.Volumes", edtQtVol, 4, 0);
        poe("Valor R$", edtVlUnit, 4, 2);
        poe("Qtde", edtQtde, 4, 4);
        poe("Total R$", edtVlTotal, 5, 0);
        poe("Produto", edtProduto, 5, 2);
        poe("Marca", edtMarca, 5, 4);
        poe("Gramatura", edtGramatura, 6, 0);
        poe("Unidade Compra", edtUnidade, 6, 2);
        poe("Qtd.na Unidade Compra", edtQtdUnidade, 6, 4);
        poe("Peso Líquido em Kg", edtPesoLiquido, 7, 0);
        poe("Estoque em Unidades", edtQtest, 7, 2);
    }
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->verticalHeader()->setDefaultSectionSize(23);
    TFuncGerais::DesenhaGrid(*StringGrid);

    Btc5 = new QPushButton(QStringLiteral("Inclui Item"), this);
    Btc5->setObjectName(QStringLiteral("Btc5"));
    Btc5->setVisible(!m_retorno);
    ColorButton1 = new TColorButton(QStringLiteral("Grava / Imprime Pedido"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    ColorButton1->setVisible(!m_retorno);
    btnSalvar = janelas::botao(QStringLiteral("btnSalvar"), QStringLiteral("Gravar"), {}, this);
    btnDesfaz = janelas::botao(QStringLiteral("btnDesfaz"), QStringLiteral("Sair"), {}, this);
    lblNota = new QLabel(QStringLiteral("< Pressione Duplo Click do mouse sobre a Linha que Deseja Excluir >"), this);
    lblNota->setVisible(!m_retorno);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btc5);
    botoes->addWidget(lblNota);
    botoes->addStretch();
    // Print and close-out buttons exist in the return window alone; elsewhere their pointers stay
    // null. They are created here without a connection.
    if (m_retorno)
    {
        btnImprime = janelas::botao(QStringLiteral("btnImprime"), QStringLiteral("Imprime"), {}, this);
        btnBloqueia = janelas::botao(QStringLiteral("btnBloqueia"), QStringLiteral("Encerra"), {}, this);
        botoes->addWidget(btnImprime);
        botoes->addWidget(btnBloqueia);
    }
    botoes->addWidget(ColorButton1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnDesfaz);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    v->addLayout(botoes);
}

// Creates the data object at first use and keeps it until closeEvent drops it. Don't hold the
// returned reference across a close; call sql() again instead.
pedidos::PedidosSql &PedidoVendaBase::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<pedidos::PedidosSql>(meios().banco.conexao());
    return *m_dados;
}

void PedidoVendaBase::closeEvent(QCloseEvent *event)
{
    // The check applies once an order number is shown; without one there is no stored order to
    // compare with.
    if (!edtIdPedido->text().isEmpty() && !podeFechar())
    {
        event->ignore();
        return;
    }
    // The data object holds a query on the connection, so it goes before the disconnect.
    m_dados.reset();
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}

// Shows the notice itself when there is no connection, so callers just return.
bool PedidoVendaBase::conecta()
{
    if (janelas::conecta(this))
        return true;
    janelas::avisaSemConexao(this);
    return false;
}

void PedidoVendaBase::falhaLeitura(const QString &tag)
{
    Mensagem(vendas::leituraFalhou(tag).texto);
}

// The step is not run when the connection fails. False therefore covers both no connection and a
// failed reading, each already reported, and the caller should leave without a further message.
bool PedidoVendaBase::le(const QString &tag, const std::function<void()> &passo)
{
    return conecta() && janelas::passoBanco(this, vendas::leituraFalhou(tag), passo);
}

void PedidoVendaBase::semConexaoGravacao()
{
    Mensagem(janelas::SemConexaoBanco);
}

namespace
{
const QString FalhaGravacaoPedido = QStringLiteral("Erro Atualização.Tabela Vend_Rotas Inc");
} // namespace

void PedidoVendaBase::falhaGravacao(const QString &erro)
{
    Mensagem(FalhaGravacaoPedido);
    Mensagem(QStringLiteral("Em Inglês: ") + erro);
}

// Shows the fixed message first and the database's own text after it. That text is copied into the
// closure, because the exception object may be gone when the second message is shown.
bool PedidoVendaBase::gravaPedido(const std::function<void()> &passo)
{
    const auto falha = [this](const db::DbError &e)
    {
        janelas::Falha f = vendas::soMensagem(FalhaGravacaoPedido);
        f.depois = [this, erro = janelas::textoErro(e)] { Mensagem(QStringLiteral("Em Inglês: ") + erro); };
        return f;
    };
    return janelas::passoBancoPorErro(this, falha, passo);
}

QString PedidoVendaBase::chave(const QComboBox *c)
{
    return TFuncGerais::Le_Campo(1, c->currentText()).trimmed();
}

QString PedidoVendaBase::textoEntrada(const QComboBox *c)
{
    return TFuncGerais::Le_Campo(2, c->currentText()).trimmed();
}

// Reads three lists one after the other and stops at the first failure, leaving the later lists as
// they were. The route rows stay in Reg_Rotas, since MudaCbVendAjud takes salesmen and helpers
// from them without a new reading.
bool PedidoVendaBase::carregaListas()
{
    Reg_Rotas.clear();
    if (!le(QStringLiteral("Rot"), [this] { Reg_Rotas = sql().rotas(); }))
        return false;
    CbRotas->clear();
    // A route comes once per salesman and helper, so only the first row of a run is added: ids 3,
    // 3, 5 give two entries. This works because the statement sorts by description and route id,
    // which keeps equal ids adjacent.
    for (int i = 0; i < Reg_Rotas.size(); ++i)
        if (i == 0 || Reg_Rotas[i].idRota != Reg_Rotas[i - 1].idRota)
            CbRotas->addItem(entrada(QString::number(Reg_Rotas[i].idRota), Reg_Rotas[i].descricao));
    // Adding to an empty list selects its first entry. Going back to -1 makes the user choose, and
    // ChecaCampos tests for exactly this value.
    CbRotas->setCurrentIndex(-1);
    QList<QPair<QString, QString>> conferentes;
    if (!le(QStringLiteral("Cnf"), [&] { conferentes = sql().conferentes(); }))
        return false;
    CbConferentes->clear();
    // A row with a null key or name arrives as an empty pair and becomes a blank entry instead of
    // one made of separators.
    for (const auto &c : conferentes)
        CbConferentes->addItem(c.first.isEmpty() && c.second.isEmpty() ? QString() : entrada(c.first, c.second));
    CbConferentes->setCurrentIndex(-1);
    QStringList veiculos;
    if (!le(QStringLiteral("Vei"), [&] { veiculos = sql().veiculos(); }))
        return false;
    CbVeiculos->clear();
    CbVeiculos->addItems(veiculos);
    CbVeiculos->setCurrentIndex(-1);
    return true;
}

// Rebuilds the salesman and helper lists from the rows of the chosen route and shows its area.
// Both lists get one entry per matching row, so a salesman with two helpers is listed twice. When
// no row matches, both lists end up empty and the area keeps its text.
void PedidoVendaBase::MudaCbVendAjud()
{
    const int rota = TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(1, CbRotas->currentText())).toInt();
    CbVendedor->clear();
    CbAjudante->clear();
    for (const pedidos::RegRota &r : Reg_Rotas)
    {
        if (r.idRota != rota)
            continue;
        edtArea->setText(r.area);
        CbVendedor->addItem(entrada(r.cpfVendedor, r.nomeVendedor));
        CbAjudante->addItem(entrada(r.cpfAjudante, r.nomeAjudante));
    }
    // The first row's salesman and helper are the default; carregaPedido moves the lists to the
    // order's own people afterwards.
    CbVendedor->setCurrentIndex(CbVendedor->count() > 0 ? 0 : -1);
    CbAjudante->setCurrentIndex(CbAjudante->count() > 0 ? 0 : -1);
}

void PedidoVendaBase::LimpaItens()
{
    for (QLineEdit *e : {edt_IdProd, edt_DescProd, edtQtVol, edtVlUnit, edtQtde, edtVlTotal, edtProduto, edtMarca,
                         edtGramatura, edtUnidade, edtQtdUnidade, edtPesoLiquido, edtQtest, edtTipoProduto, edtArea})
        e->clear();
}

// Loads the product of the typed code in stages. A code that is empty, not positive or unknown
// clears the entry and returns to the code field; a product lacking a needed value keeps what was
// filled before that point and shows the reading failure message.
void PedidoVendaBase::edt_IdProdEnter()
{
    const QString codigo = edt_IdProd->text().trimmed();
    const auto naoEncontrado = [this] {
        Mensagem(QStringLiteral("Produto Não Encontrado"));
        LimpaItens();
        edt_IdProd->setFocus();
    };
    // an empty code finds no product; it never reaches the statement
    if (codigo.isEmpty() || TFuncGerais::So_NumerosT(codigo).toLongLong() <= 0)
    {
        naoEncontrado();
        return;
    }
    // nothing of the product read before stays beside the new code
    for (QLineEdit *e : {edt_DescProd, edtQtVol, edtVlUnit, edtVlTotal, edtProduto, edtMarca, edtGramatura,
                         edtUnidade, edtQtdUnidade, edtPesoLiquido, edtQtest, edtTipoProduto})
        e->clear();
    std::optional<pedidos::ProdutoPedido> p;
    if (!le(QStringLiteral("Prd"), [&] { p = sql().produto(TFuncGerais::So_NumerosT(codigo).toLongLong()); }))
        return;
    if (!p)
    {
        naoEncontrado();
        return;
    }
    edt_DescProd->setText(p->descricao);
    edtQtVol->setText(p->vendaFidel);
    // a product without store 1's price, stock or box quantity cannot be loaded past that value
    if (!p->venda)
    {
        falhaLeitura(QStringLiteral("Prd"));
        return;
    }
    edtVlUnit->setText(br::formatFloat(Formato2, *p->venda));
    edtProduto->setText(p->nomeProduto);
    edtMarca->setText(p->marca);
    edtGramatura->setText(p->unidadeDesc);
    // Null here is not zero: a stock of 0 loads normally, while a missing one stops the loading
    // before the unit, weight and kind are filled.
    if (!p->qtest || !p->qtdCaixa)
    {
        falhaLeitura(QStringLiteral("Prd"));
        return;
    }
    edtQtest->setText(TFuncGerais::Retorna_IntFra(*p->qtest));
    edtQtdUnidade->setText(TFuncGerais::Retorna_IntFra(*p->qtdCaixa));
    edtUnidade->setText(p->unidade);
    edtPesoLiquido->setText(p->pesoLiq);
    // Set near the end, so a product whose loading stopped earlier has an empty kind, and
    // ValidaQtde then asks for a whole quantity.
    edtTipoProduto->setText(p->especProduto);
    edtQtde->setFocus();
}

// Copies just code and description from the look-up window. Price, stock and kind are not read
// yet; focus goes back to the code so that Enter runs edt_IdProdEnter. A cancelled look-up leaves
// the fields alone.
void PedidoVendaBase::btn_ConsProdClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, m_faces))
    {
        edt_IdProd->setText(QString::number(p->id));
        edt_DescProd->setText(p->descricao);
    }
    edt_IdProd->setFocus();
}

// Checks the quantity and also writes the line total and the reformatted quantity into the form.
// Btc5Click calls it again before adding, so the total in the grid row matches the current
// quantity and price.
bool PedidoVendaBase::ValidaQtde()
{
    const Money qtde = TFuncGerais::moneyOf(edtQtde->text());
    if (qtde.isZero())
    {
        Mensagem(QStringLiteral("Informe a Quantidade, por Gentileza"));
        edtQtde->clear();
        return false;
    }
    bool ok = true;
    // The product is rounded to cents before the test: 2,5 at 10,40 gives 26,00, while 0,001 at
    // 1,00 rounds to 0,00 and is refused. A negative quantity is refused by the same comparison.
    const Money total = (qtde * TFuncGerais::moneyOf(edtVlUnit->text())).rounded(2);
    if (total <= Money())
    {
        Mensagem(QStringLiteral("Produto sem Preço de Venda"));
        edtQtde->clear();
        ok = false;
    }
    edtVlTotal->setText(br::formatFloat(Formato2, total));
    const Money lida = TFuncGerais::moneyOf(edtQtde->text());
    edtQtde->setText(TFuncGerais::Retorna_IntFra(lida));
    // A remainder against Scale means decimals: 3 leaves none, 2,5 leaves half a Scale. Kind "1"
    // is the one that accepts fractions.
    if (edtTipoProduto->text().trimmed() != u"1" && lida.raw() % Money::Scale != 0)
    {
        Mensagem(QStringLiteral("Quantidade não é de Produto Fracionário, digite Valor Inteiro"));
        edtQtde->clear();
        ok = false;
    }
    return ok;
}

void PedidoVendaBase::escreveLinha(int row, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        StringGrid->setCells(c, row, celulas[c]);
}

// Takes the entered product into the grid. The database work of gravaItem comes first, so when it
// fails the grid gets no row and the entry stays filled for another try.
void PedidoVendaBase::Btc5Click()
{
    if (!ValidaQtde())
    {
        edtQtde->setFocus();
        return;
    }
    // The two-character minimum matters later: SomaItens and ChecaCampos count a row only when its
    // description is longer than one character.
    if (edt_IdProd->text().trimmed().isEmpty() || edt_DescProd->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe um Produto"));
        edt_IdProd->setFocus();
        return;
    }
    QString chaveItem;
    if (!gravaItem(chaveItem))
        return;
    // The order fixes the grid columns: 0 code, 1 description, 2 price, 3 quantity, 4 total, 5
    // volumes, 6 weight. SomaItens reads columns 1 and 4, so moving a value here means changing it
    // there.
    QStringList celulas{edt_IdProd->text(), edt_DescProd->text(), edtVlUnit->text(), edtQtde->text(),
                        edtVlTotal->text(), edtQtVol->text(), edtPesoLiquido->text()};
    // The default gravaItem leaves the key empty, and column 7 is then not written; an override
    // that stores the item supplies it.
    if (!chaveItem.isEmpty())
        celulas << chaveItem;
    escreveLinha(TFuncGerais::BuscaGridLivre(*StringGrid), celulas);
    LimpaItens();
    edt_IdProd->setFocus();
}

// Row 0 is the heading, and a row without a code is empty; both are ignored. removeItem runs
// before the grid changes, so a refusal keeps the row visible.
void PedidoVendaBase::StringGridDblClick(int row)
{
    if (row < 1 || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir Esse Item ?")))
        return;
    if (!removeItem(row))
        return;
    TFuncGerais::GridDeleteLinha(row, *StringGrid);
    LimpaItens();
    edt_IdProd->setFocus();
}

// Adds column 4 of the rows in use and also leaves the sum in Publilc_tot_vendas. An override must
// set that field too, because podeFechar copies it right after calling this method.
Money PedidoVendaBase::SomaItens()
{
    Money total;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(1, r).size() > 1)
            total += TFuncGerais::moneyOf(StringGrid->Cells(4, r));
    Publilc_tot_vendas = total;
    return total;
}

bool PedidoVendaBase::ChecaGravacao()
{
    return ChecaCampos() && Confirma(QStringLiteral("Deseja Gravar o Pedido ?"));
}

// Stops at the first thing lacking, tells the user and moves the focus there. The vehicle is not
// demanded.
bool PedidoVendaBase::ChecaCampos()
{
    const auto falta = [this](const char *texto, QWidget *w) {
        Mensagem(QString::fromUtf8(texto));
        // carregaPedido disables the route list, and a disabled widget cannot take the focus.
        if (w->isEnabled())
            w->setFocus();
        return false;
    };
    if (CbRotas->currentIndex() < 0)
        return falta("Selecione uma Rota", CbRotas);
    if (CbConferentes->currentIndex() < 0)
        return falta("Selecione um Conferente", CbConferentes);
    if (CbVendedor->currentIndex() < 0)
        return falta("Selecione um Vendedor", CbVendedor);
    if (CbAjudante->currentIndex() < 0)
        return falta("Selecione um Ajudante", CbAjudante);
    bool algum = false;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        algum = algum || StringGrid->Cells(1, r).size() > 1;
    if (!algum)
        return falta("Você não Incluiu nenhum Item", edt_IdProd);
    return true;
}

// Both save buttons end here and ask for confirmation; podeFechar is the caller that saves with
// false.
void PedidoVendaBase::btnSalvarClick()
{
    grava(true);
}

// Splits the people entries into key and name and sums the grid afresh. The vehicle is taken
// whole, since its entries are plain text without separators.
pedidos::Cabecalho PedidoVendaBase::cabecalho()
{
    pedidos::Cabecalho c;
    c.cpfVendedor = chave(CbVendedor);
    c.cpfConferente = chave(CbConferentes);
    c.nomeConf = textoEntrada(CbConferentes);
    c.cpfAjudante = chave(CbAjudante);
    c.nomeAjudante = textoEntrada(CbAjudante);
    c.veiculo = CbVeiculos->currentText().trimmed();
    c.total = SomaItens();
    return c;
}

// Keeps the order as it was when opened. carregaPedido uses these values to place the lists, and
// podeFechar uses them to detect changes, so call this before either.
void PedidoVendaBase::recebePedido(const PedidoDaGrade &pedido)
{
    edtIdPedido->setText(pedido.pedido);
    p_Veiculo = pedido.veiculo;
    p_conferente = pedido.conferente;
    p_vendedor = pedido.vendedor;
    p_idRota = pedido.idRota;
    p_ajudante = pedido.ajudante;
    p_ValorTotal = pedido.valorTotal;
}

void PedidoVendaBase::abreManifesto(int tipo, const QString &pedido)
{
    TfrmImprimePedDespacho m({.pedido = TFuncGerais::So_NumerosT(pedido),
                              .rota = TFuncGerais::Le_Campo(2, CbRotas->currentText()),
                              .vendedor = TFuncGerais::Le_Campo(2, CbVendedor->currentText()),
                              .tipo = tipo,
                              .bloqueado = false},
                             this, m_faces);
    ui::execModal(&m);
}

// Places the form on the order received by recebePedido. The lists must already be filled, because
// values are searched among their entries; one that is not found leaves its list at -1, except
// salesman and helper, which stay on the route's first.
bool PedidoVendaBase::carregaPedido()
{
    QList<pedidos::ItemPedido> itens;
    const qint64 pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong();
    if (!le(QStringLiteral("Grd"), [&] { itens = sql().itens(pedido); }))
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, 11);
    preencheItens(itens);
    const QString veiculo = p_Veiculo.trimmed();
    CbVeiculos->setCurrentIndex(-1);
    for (int i = 0; i < CbVeiculos->count(); ++i)
        if (CbVeiculos->itemText(i).trimmed() == veiculo)
        {
            CbVeiculos->setCurrentIndex(i);
            break;
        }
    const auto acha = [](QComboBox *c, const QString &valor) {
        c->setCurrentIndex(-1);
        for (int i = 0; i < c->count(); ++i)
            if (TFuncGerais::Le_Campo(1, c->itemText(i)).trimmed() == valor.trimmed())
            {
                c->setCurrentIndex(i);
                return;
            }
    };
    acha(CbRotas, p_idRota);
    acha(CbConferentes, p_conferente);
    // Has to follow the placing of the route, whose text it reads, and come before the salesman
    // and helper search, whose lists it refills.
    MudaCbVendAjud();
    // the order's own salesman and helper, not the route's first, when the route still lists them
    for (auto [lista, valor] : {std::pair{CbVendedor, p_vendedor}, std::pair{CbAjudante, p_ajudante}})
        for (int i = 0; i < lista->count(); ++i)
            if (TFuncGerais::Le_Campo(1, lista->itemText(i)).trimmed() == valor.trimmed())
            {
                lista->setCurrentIndex(i);
                break;
            }
    // The route of an existing order is fixed; its people lists were built from it.
    CbRotas->setEnabled(false);
    return true;
}

// Decides in order: a changed total is saved at once without a question, an order already saved
// closes, and otherwise changed vehicle or people are listed and the user decides. The answer yes
// abandons the changes; no keeps the window open.
bool PedidoVendaBase::podeFechar()
{
    if (SomaItens() != p_ValorTotal)
    {
        // SomaItens has just set Publilc_tot_vendas, so this makes the new sum the reference
        // before the save.
        p_ValorTotal = Publilc_tot_vendas;
        grava(false);
        return true;
    }
    if (bJaGravou)
        return true;
    QString mudou;
    if (CbVeiculos->currentText().trimmed() != p_Veiculo.trimmed())
        mudou = p_Veiculo.trimmed() + QStringLiteral(" para ") + CbVeiculos->currentText().trimmed();
    // Compares keys, not names. A salesman or helper no longer listed for the route also counts as
    // changed, since carregaPedido left the list on another entry.
    const auto compara = [&](const QComboBox *c, const QString &antes, const char *rotuloTexto) {
        if (chave(c) != antes.trimmed())
            mudou += QString::fromUtf8(rotuloTexto) + chave(c);
    };
    compara(CbConferentes, p_conferente, " Conferente p/ ");
    compara(CbVendedor, p_vendedor, " Vendedor p/ ");
    compara(CbAjudante, p_ajudante, " Ajudante p/ ");
    // Any single change is longer than two characters: a vehicle set from empty to "ABC" already
    // gives " para ABC", nine characters. A short text therefore means that nothing changed.
    if (mudou.size() <= 2)
        return true;
    Mensagem(QStringLiteral("Você Alterou ") + mudou);
    return Confirma(QStringLiteral("Abandona sem Gravar esses Dados ?"));
}
