#include "catalog/visao/frm_Produtos.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

TfrmProdutos::TfrmProdutos(QWidget *parent) : TVisaoProduto(false, parent)
{
    setObjectName(QStringLiteral("frmProdutos"));
    setWindowTitle(QStringLiteral("Visualização Completa do Cadastro de Produtos"));

    QWidget *base = edt_DescProd->parentWidget();
    Grid_Lojas = new StringGrid(base);
    Grid_Lojas->setObjectName(QStringLiteral("Grid_Lojas"));
    Grid_Lojas->setToolTip(QStringLiteral("Duplo Click sobre nome da Loja para dados da Loja Específica e Definição de "
                                          "Área de Depósito, caso o Usuário tenha autorização"));
    Grid_Lojas->verticalHeader()->setDefaultSectionSize(22);
    Grid_Lojas->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect) { desenhaLojas(p, c, r, rect); });
    m_baseExtra->addWidget(Grid_Lojas, 0, 0);

    QWidget *ecommerce = edt_DescExport->parentWidget();
    Grid_Lojas2 = new StringGrid(ecommerce);
    Grid_Lojas2->setObjectName(QStringLiteral("Grid_Lojas2"));
    Grid_Lojas2->setToolTip(QStringLiteral("Duplo Click na Loja Desejada para Definir Área de Depósito e área de "
                                           "Gondola da Loja, bem como Dados Específicos."));
    Grid_Lojas2->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*Grid_Lojas2);
    m_ecommerceExtra->addWidget(Grid_Lojas2, 0, 0);
    inicializaGrid_Lojas2();
    inicializaGrid_Lojas();

    connect(Grid_Lojas, &QAbstractItemView::doubleClicked, this, [this] { Grid_LojasDblClick(Grid_Lojas); });
    connect(Grid_Lojas2, &QAbstractItemView::doubleClicked, this, [this] { Grid_LojasDblClick(Grid_Lojas2); });
}

TfrmProdutos::~TfrmProdutos() = default;

void TfrmProdutos::inicializaGrid_Lojas()
{
    Grid_Lojas->setColCount(11);
    janelas::montaTitulos(Grid_Lojas, {{" Id Loja", 70},
                                       {" Nome Fantasia", 345},
                                       {" Stat", 35},
                                       {" Venda R$", 80},
                                       {" Cust.Unit.", 80},
                                       {" Markup %", 80},
                                       {" Margem %", 80},
                                       {" Ult.Venda", 80},
                                       {" Ult.Compra", 80},
                                       {" ABC", 80},
                                       {"Estoque Unid", 80}});
    TFuncGerais::LimpaGrid(*Grid_Lojas, 7);
}

void TfrmProdutos::inicializaGrid_Lojas2()
{
    Grid_Lojas2->setColCount(10);
    for (int c = 0; c < 10; ++c)
        Grid_Lojas2->setColWidth(c, 64);
    Grid_Lojas2->setRowCount(7);
}

void TfrmProdutos::shapeGrids()
{
    inicializaGrid_Lojas();
}

void TfrmProdutos::mostraLojas(const catalog::leitura::Produto &p)
{
    TFuncGerais::LimpaGrid(*Grid_Lojas, 7);
    int r = 1;
    for (const QStringList &l : p.lojas)
    {
        Grid_Lojas->setRows(r, l);
        ++r;
        if (Grid_Lojas->RowCount() < r + 1)
            Grid_Lojas->setRowCount(r + 1);
    }
    // The second grid keeps its own row count: it takes the rows that fit.
    for (int row = 0; row < qMin(Grid_Lojas->RowCount(), Grid_Lojas2->RowCount()); ++row)
        for (int c = 0; c < 10; ++c)
            Grid_Lojas2->setCells(c, row, Grid_Lojas->Cells(c, row));
}

void TfrmProdutos::desenhaLojas(QPainter &painter, int col, int row, const QRect &rect)
{
    TFuncGerais::DesenhaGrid(*Grid_Lojas, col, row, rect, painter);
    const QString t = Grid_Lojas->Cells(col, row);
    if (row == 0 || col != 2)
        return;
    // The status in bold, on its own colour when the store row is deactivated or deleted.
    if (t == u" EXC" || t == u" DES")
        painter.fillRect(rect, t == u" EXC" ? QColor(255, 149, 149) : QColor(255, 255, 138));
    QFont f = Grid_Lojas->font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
}

void TfrmProdutos::Grid_LojasDblClick(StringGrid *grid)
{
    int r = grid->Row();
    if (r == 0)
        r = 1;
    const QString codigo = TFuncGerais::completaZerosEsquerda(grid->Cells(0, r), 2);
    if (TFuncGerais::So_NumerosT(codigo).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe a Loja, por Gentileza"), QStringLiteral("Seleção de Loja"));
        return;
    }
    MostraProdLojas(codigo + QStringLiteral(" - ") + Grid_Lojas->Cells(1, r));
}

void TfrmProdutos::MostraProdLojas(const QString &loja)
{
    const qint64 id = TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong();
    const ProdutoNaLoja naLoja{lbl_Id->text(), lbl_descricao->text(), loja, perfilFiscalTexto(), custoOperacional()};
    if (!forms::aberta<TfrmProdLojas>())
    {
        HabilitaImagem(true);
        dados().logAlt.tabela = QStringLiteral("ProdExt");
        dados().logAlt.complemento = QStringLiteral(" Id Prod: ") + lbl_Id->text() + u' ' + lbl_descricao->text() +
                                     QStringLiteral(" Loja: ") + loja;
        TfrmProdLojas::abre(id, naLoja, this);
        HabilitaImagem(false);
        return;
    }
    TfrmProdLojas::abre(id, naLoja, this);
}
