/*
 * Builds the window for buy-X-take-Y promotions and holds the steps its derived windows combine. A
 * barcode typed or picked from the product search fills the entry fields; confere then checks the
 * entry and header, aceitaItem asks the database about the product and other promotions, and
 * poeLinha copies the fields into a grid row. The derived windows supply the store and decide what
 * the include button and a double click do. Barcodes are compared as 14-digit texts, so padding
 * has to come before the grid and database checks.
 */
#include "pricing/ofertas/PagueLeveBase.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/Comum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloItens = QStringLiteral("Itens Promoção");

} // namespace

// tipoEscolhido takes the first character of the chosen entry as the type code, so each text has
// to begin with its letter.
const QStringList &TPagueLeveBase::TiposItem()
{
    static const QStringList tipos{QStringLiteral("P - Produto a ser Pago"),
                                   QStringLiteral("A - Pode ser Pago ou Ofertado"),
                                   QStringLiteral("O - Produto a ser Ofertado")};
    return tipos;
}

// Makes and connects the widgets but does not lay them out: montaJanela needs the store widget,
// which comes from the derived window.
TPagueLeveBase::TPagueLeveBase(QWidget *parent, const janelas::MeiosJanela &m, int colunas) : TFormBase(parent, m)
{
    setWindowTitle(QStringLiteral(" Pague X e Leve Y Grátis ou com Desconto"));
    edtDescPromo = ofertas::campo(this, "edtDescPromo", 360);
    dtpInicio = novoSeletorData(this);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim = novoSeletorData(this);
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    edtQtdComp = ofertas::campo(this, "edtQtdComp", 70);
    edtQtdLeva = ofertas::campo(this, "edtQtdLeva", 70);
    edtPerDesc = ofertas::campo(this, "edtPerDesc", 70);
    edtEan = ofertas::campo(this, "edtEan", 130);
    setMaxLength(edtEan, 14);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Produtos (F2)"), this);
    edtIdProd = ofertas::campo(this, "edtIdProd", 60);
    edtIdProd->setVisible(false);
    edtDescItem = ofertas::campo(this, "edtDescItem", 300);
    edtDescItem->setReadOnly(true);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(TiposItem());
    // Undoes the selection the combo makes when filled; confere refuses the item while the index
    // is below 0.
    cmbTipo->setCurrentIndex(-1);
    btnInclui = new QPushButton(QStringLiteral("Inclui Item na Grade"), this);
    btnInclui->setObjectName(QStringLiteral("btnInclui"));
    btn_GravaBanco = new QPushButton(QStringLiteral("Grava no Banco de Dados"), this);
    btn_GravaBanco->setObjectName(QStringLiteral("btn_GravaBanco"));
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(colunas);
    StringGrid1->setFixedCols(1);
    // One title row and ten rows for items; BuscaVago adds more when they are full.
    StringGrid1->setRowCount(11);
    // ColItem is 4, so a grid of 5 columns has the item id column and one of 4 does not.
    // montaJanela and poeLinha use the same comparison.
    if (colunas > ColItem)
        janelas::montaTitulos(StringGrid1, {{" iD Prod", 80}, {" EAN", 110}, {" Descrição", 290},
                                            {" Tipo Produto", 200}, {" Id Registro", 90}});
    else
        janelas::montaTitulos(StringGrid1,
                              {{" iD Prod", 80}, {" EAN", 110}, {" Descrição", 290}, {" Tipo Produto", 200}});
    TFuncGerais::DesenhaGrid(*StringGrid1);

    OnKeyPress(edtQtdComp, [this](QObject *s, QChar &k) { SoNumeros(s, k); });
    OnKeyPress(edtQtdLeva, [this](QObject *s, QChar &k) { SoNumeros(s, k); });
    OnKeyPress(edtPerDesc, [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); });
    OnKeyPress(edtEan, [this](QObject *, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            edtEanKeyPress();
        }
    });
    OnKeyDown(edtEan, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F2)
            btnConsultaClick();
    });
    connect(btnConsulta, &QToolButton::clicked, this, &TPagueLeveBase::btnConsultaClick);
    // This slot and the double-click one are virtual: the call reaches the derived window's
    // version when the signal fires, although the connection is made in the base constructor.
    connect(btnInclui, &QPushButton::clicked, this, &TPagueLeveBase::btnIncluiClick);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TPagueLeveBase::StringGrid1DblClick);
    connect(StringGrid1, &::StringGrid::celulaClicada, this, [this](int, int row) { StringGrid1SelectCell(row); });
}

// Installs the window's main layout, so it is to be called once, with a store widget that already
// exists. From top to bottom come the header, the item entry, the grid and the save button.
void TPagueLeveBase::montaJanela(QWidget *loja)
{
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    const auto linha = [&](int col, const QString &rotulo, QWidget *w) {
        g->addWidget(janelas::rotulo(rotulo, this), 0, col);
        g->addWidget(w, 1, col);
    };
    linha(0, QStringLiteral("Descrição da Promoção"), edtDescPromo);
    linha(1, QStringLiteral("Início"), dtpInicio);
    linha(2, QStringLiteral("Fim"), dtpFim);
    linha(3, QStringLiteral("Qtd.Comprada"), edtQtdComp);
    linha(4, QStringLiteral("Qtd.Ofertada"), edtQtdLeva);
    linha(5, QStringLiteral("% Desconto"), edtPerDesc);
    linha(6, QStringLiteral("Loja"), loja);
    g->setColumnStretch(7, 1);
    v->addLayout(g);
    auto *e = new QGridLayout;
    e->addWidget(janelas::rotulo(QStringLiteral("Código de Barras"), this), 0, 0, 1, 2);
    e->addWidget(janelas::rotulo(QStringLiteral("Item"), this), 0, 2);
    e->addWidget(janelas::rotulo(QStringLiteral("Tipo de Produto"), this), 0, 3);
    e->addWidget(edtEan, 1, 0);
    e->addWidget(btnConsulta, 1, 1);
    e->addWidget(edtDescItem, 1, 2);
    e->addWidget(cmbTipo, 1, 3);
    e->addWidget(btnInclui, 1, 4);
    e->setColumnStretch(5, 1);
    v->addLayout(e);
    // The stretch of 1 gives the grid the extra height when the window grows.
    v->addWidget(StringGrid1, 1);
    auto *r = new QHBoxLayout;
    r->addStretch(1);
    r->addWidget(btn_GravaBanco);
    v->addLayout(r);
    resize(StringGrid1->ColCount() > ColItem ? 900 : 820, 520);
}

bool TPagueLeveBase::conecta()
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    // Created at the first successful connection and reused afterwards; before that sql() has
    // nothing to dereference.
    if (!m_dados)
        m_dados = std::make_unique<pagueleve::PagueLeveSql>(TFormBase::meios().banco.conexao());
    return true;
}

// The operation name goes into both the log place and the message: "EAN" gives "PagueXleveY EAN"
// and "Erro de Leitura 2 EAN Cheque a Internet/Firewall, por Favor". False covers a missing
// connection as well as a failed step.
bool TPagueLeveBase::leitura(const QString &operacao, const std::function<void()> &passo)
{
    if (!conecta())
        return false;
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("PagueXleveY ") + operacao,
                                .texto = QStringLiteral("Erro de Leitura 2 ") + operacao +
                                         QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                                .titulo = QStringLiteral("Erro Lendo Tabela")},
                               passo);
}

// Pads the digits to 14 and writes them back before reading, so the field, the query and the grid
// use the same form: "789" becomes "00000000000789". A failed read leaves the product fields as
// they were.
void TPagueLeveBase::edtEanKeyPress()
{
    const QString ean = TFuncGerais::ZeroEsquerda(So_Numeros(edtEan->text()), 14);
    edtEan->setText(ean);
    std::optional<pagueleve::ProdutoEan> p;
    if (!leitura(QStringLiteral("EAN"), [&] { p = sql().produto(ean); }))
        return;
    if (p)
    {
        edtIdProd->setText(p->produto);
        edtDescItem->setText(p->descricao);
        return;
    }
    Mensagem(QStringLiteral("Código de Barras não Cadastrado"), QStringLiteral("Acessa Banco EAN"));
    // Drops the id of the product found before, which does not belong to this barcode.
    edtIdProd->clear();
    edtDescItem->setText(QStringLiteral("Não Cadastrado"));
}

void TPagueLeveBase::btnConsultaClick()
{
    // Without a product chosen the result is empty and the entry fields stay unchanged.
    if (const auto p = consulta::abre<TfrmConsProd>(this, meios()))
    {
        edtIdProd->setText(QString::number(p->id));
        edtDescItem->setText(p->descricao);
        edtEan->setText(p->ean);
    }
}

void TPagueLeveBase::StringGrid1SelectCell(int row)
{
    pLinha = row;
}

// The comparison is exact, so the barcode must be passed padded just as poeLinha stored it.
int TPagueLeveBase::ChecaEanGrade(const QString &ean) const
{
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(ColEan, r) == ean)
            return r;
    return -1;
}

// With 11 rows and rows 1 to 10 filled, the grid grows to 12 rows and the new row 11 is returned.
int TPagueLeveBase::BuscaVago()
{
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(ColEan, r).trimmed().isEmpty())
            return r;
    StringGrid1->setRowCount(StringGrid1->RowCount() + 1);
    return StringGrid1->RowCount() - 1;
}

QString TPagueLeveBase::tipoEscolhido() const
{
    return cmbTipo->currentIndex() < 0 ? QString() : cmbTipo->currentText().left(1);
}

// Reads the widgets afresh at each call, so confere and aceitaItem see the current entries. The
// store comes from the derived window through codigoLoja.
pagueleve::Promocao TPagueLeveBase::cabecalho() const
{
    pagueleve::Promocao p;
    p.inicio = TFuncGerais::Dat_Car(dtpInicio->date());
    p.fim = TFuncGerais::Dat_Car(dtpFim->date());
    p.qtComp = precos::numero(edtQtdComp->text());
    p.qtLeva = precos::numero(edtQtdLeva->text());
    p.perDesc = precos::numero(edtPerDesc->text());
    p.descricao = edtDescPromo->text().trimmed();
    p.loja = codigoLoja();
    return p;
}

// All the tests run and each failure overwrites falha, so later tests take precedence. With an
// entirely blank entry, the message asks for the product type, the last test, and not for the
// item, the first one.
bool TPagueLeveBase::confere(bool comDatas)
{
    // Padded here as well, because a barcode can be typed without Enter; aceitaItem later reads
    // the field as it stands.
    edtEan->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtEan->text()), 14));
    const pagueleve::Promocao p = cabecalho();
    QString falha;
    if (edtDescItem->text().trimmed().size() < 3)
        falha = QStringLiteral("Informe Corretamente o Item");
    if (p.descricao.size() < 3)
        falha = QStringLiteral("Informe a Descrição para Promoção");
    // Both dates count as part of the period: an end equal to the start is accepted, and so is a
    // start today.
    if (comDatas && dtpFim->date() < dtpInicio->date())
        falha = QStringLiteral("Data Final deverá ser Maior ou Igual a Inicial");
    if (comDatas && dtpInicio->date() < relogio::hoje())
        falha = QStringLiteral("Data Inicial não pode ser Menor que a Atual");
    if (p.qtComp < Money(1))
        falha = QStringLiteral("Informe Quantidade a ser Comprada Maior ou igual a 1");
    if (p.qtLeva < Money(1))
        falha = QStringLiteral("Informe Quantidade a ser Ofertada Maior ou igual a 1");
    // Accepts 1 to 100, both included: 0.5 is reported as missing and 101 as incorrect.
    if (p.perDesc < Money(1))
        falha = QStringLiteral("Informe % de Desconto");
    else if (p.perDesc > Money(100))
        falha = QStringLiteral("% de Desconto Incorreto");
    // The padded field is not empty even when nothing was typed, so the test is on its number,
    // which is then 0.
    if (So_Numeros(edtEan->text()).toLongLong() <= 0)
        falha = QStringLiteral("Informe o Código de Barras");
    if (cmbTipo->currentIndex() < 0)
        falha = QStringLiteral("Selecione o Tipo de Produto, P O ou A");
    if (falha.isEmpty())
        return true;
    Mensagem(falha, ofertas::TituloInclusao);
    return false;
}

// Expects a padded barcode in the field, as confere leaves it. A failed read refuses the item too,
// so nothing is accepted unchecked.
bool TPagueLeveBase::aceitaItem(int propria)
{
    const QString ean = edtEan->text();
    const pagueleve::Promocao p = cabecalho();
    std::optional<QString> espec;
    if (!leitura(QStringLiteral("ChecaFracionado"), [&] { espec = sql().especProduto(ean); }))
        return false;
    // Only a product whose espec begins with 0 passes; one with an empty result is refused with
    // the same message.
    if (!espec || !espec->startsWith(u'0'))
    {
        Mensagem(QStringLiteral("Produtos Fracionados não podem ser Utilizados nesse Tipo de Promoção"), TituloItens);
        return false;
    }
    int outra = 0;
    if (!leitura(QStringLiteral("ChecaPromo"), [&] { outra = sql().conflito(ean, p.inicio, p.fim, p.loja, propria); }))
        return false;
    // A value above 0 is the id of the other promotion, shown so that the user can find it.
    if (outra > 0)
    {
        Mensagem(QStringLiteral("Item já Cadastrado em  Outra Promoção Ativa, Id ") + QString::number(outra),
                 TituloItens);
        return false;
    }
    return true;
}

// Copies the product from the entry fields, so it has to run before they are cleared or changed.
// An existing row is overwritten.
void TPagueLeveBase::poeLinha(int row, const QString &tipoTexto, const QString &item)
{
    StringGrid1->setCells(ColProduto, row, edtIdProd->text());
    StringGrid1->setCells(ColEan, row, edtEan->text());
    StringGrid1->setCells(ColDescricao, row, edtDescItem->text());
    StringGrid1->setCells(ColTipo, row, tipoTexto);
    // With four columns there is no item id cell, and item is ignored.
    if (StringGrid1->ColCount() > ColItem)
        StringGrid1->setCells(ColItem, row, item);
}
