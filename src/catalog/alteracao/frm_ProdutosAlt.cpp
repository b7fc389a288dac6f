#include "catalog/alteracao/frm_ProdutosAlt.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace
{
const QString SelecaoLojaProdutosAlt = QStringLiteral("Seleção de Loja");
}

TfrmProdutosAlt::TfrmProdutosAlt(QWidget *parent, const janelas::Meios &m) : TProdutosAltBase(false, parent, m)
{
    setObjectName(QStringLiteral("frmProdutosAlt"));
    setWindowTitle(titulo());
    lblLojasGrade = janelas::rotulo(QStringLiteral("Duplo Click para Selecionar a Loja e Ver Detalhes do Produtos e "
                                                   "Armazenamento Gondola e Depósito"),
                                    this);
    lblLojasGrade->setMinimumWidth(1);
    Grid_Lojas = new StringGrid(this);
    Grid_Lojas->setObjectName(QStringLiteral("Grid_Lojas"));
    Grid_Lojas->verticalHeader()->setDefaultSectionSize(22);
    Grid_Lojas->setMinimumWidth(160);
    m_baseExtra->addWidget(lblLojasGrade, 0, 0);
    m_baseExtra->addWidget(Grid_Lojas, 1, 0);
    connect(Grid_Lojas, &QAbstractItemView::doubleClicked, this, &TfrmProdutosAlt::Grid_LojasDblClick);
    connect(cb_Lojas, &QComboBox::activated, this, &TfrmProdutosAlt::btn_RecalculaClick);
    // Deactivated and deleted store rows on their own colour; status and cost in bold.
    Grid_Lojas->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant {
        const QString texto = Grid_Lojas->Cells(col, row);
        if (role == Qt::BackgroundRole)
        {
            if (row > 0 && col == 2 && texto == u" EXC")
                return QColor(255, 149, 149);
            if (row > 0 && col == 2 && texto == u" DES")
                return QColor(255, 255, 138);
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        }
        if (role == Qt::FontRole && (col == 2 || col == 4 || row == 0))
        {
            QFont f = Grid_Lojas->font();
            f.setBold(true);
            return f;
        }
        return {};
    };
}

TfrmProdutosAlt::~TfrmProdutosAlt() = default;

QString TfrmProdutosAlt::titulo() const
{
    return QStringLiteral(" Alteração Cadastro de Produtos");
}

QString TfrmProdutosAlt::erroListas() const
{
    return QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta");
}

QString TfrmProdutosAlt::erroProduto() const
{
    return erroListas();
}

QString TfrmProdutosAlt::produtoAusente() const
{
    return QStringLiteral("Não Consegui acessar o Bando de Produtos");
}

QString TfrmProdutosAlt::erroImagem() const
{
    // The picture chosen in this window is only chosen by the save's picture button, which is not here yet.
    return QStringLiteral("Erro de Conexão c/ Servidor/Internet 3 ") + pNomeImagem;
}

void TfrmProdutosAlt::Habilita()
{
    edt_Markup->setEnabled(true);
}

void TfrmProdutosAlt::preparaLojas()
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
    Grid_Lojas->setRowCount(6);
}

void TfrmProdutosAlt::mostraLojas(const catalog::leitura::Produto &p)
{
    TFuncGerais::LimpaGrid(*Grid_Lojas, 7);
    int r = 1;
    for (const QStringList &l : p.lojas)
    {
        if (r >= Grid_Lojas->RowCount())
            Grid_Lojas->setRowCount(r + 1);
        Grid_Lojas->setRows(r, l);
        ++r;
    }
}

void TfrmProdutosAlt::Grid_LojasDblClick()
{
    Public_Chave = Grid_Lojas->Row();
    const QString id = Public_Chave > 0 ? Grid_Lojas->Cells(0, Public_Chave).trimmed() : QString();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Informe a Loja, por Gentileza"), SelecaoLojaProdutosAlt);
        return;
    }
    const QString codigo = TFuncGerais::completaZerosEsquerda(id, 2);
    MostraProdLojas(codigo + QStringLiteral(" - ") + Grid_Lojas->Cells(1, Public_Chave));
}

void TfrmProdutosAlt::MostraProdLojas(const QString &loja)
{
    // this window reads no category operating cost, so none is shown
    const ProdutoNaLoja dados{lbl_Id->text(),
                              lbl_descricao->text(),
                              loja,
                              inclusao::campos::perfilDoItem(cmb_PerfilFiscal) + cmb_CstPisCof->currentText().left(2) + u'|',
                              {}};
    TfrmProdLojas::abre(qint64(codigoProduto), dados, this, m_faces);
}
