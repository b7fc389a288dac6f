#include "receipt/manual/frm_NotaEntrada.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/NotaEntradaTextos.h"
#include "receipt/manual/dados/NotaEntradaSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using janelas::rotulo;
using receipt::manual::NotaEntradaSql;
using receipt::manual::kCaptionNotaEntrada;

// ---- The window's widgets and the item grid


// The widgets are made in the tab order: the header, its buttons, then the item area and the grid.
void TfrmNotaEntrada::setupUi()
{
    setObjectName(QStringLiteral("frmNotaEntrada"));
    setWindowTitle(kCaptionNotaEntrada);
    resize(1180, 690);
    criaCabecalho();
    criaItem();

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(dispoeCabecalho());
    raiz->addLayout(dispoeItem());
    raiz->addWidget(Grid_Item, 1);
    raiz->addLayout(dispoeBotoes());
}

// An edit of the window: its length limit and, for codes, digits only.
QLineEdit *TfrmNotaEntrada::campo(int max, bool numeros)
{
    auto *e = new QLineEdit(this);
    if (max > 0)
        setMaxLength(e, max);
    if (numeros)
        setNumbersOnly(e);
    return e;
}

// A description beside a code: shown, never typed into or focused.
QLineEdit *TfrmNotaEntrada::somenteLeitura()
{
    auto *e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void TfrmNotaEntrada::criaCabecalho()
{
    cmb_Loja = new QComboBox(this);
    edt_CnpjFab = campo(14);
    edt_RazaoFab = somenteLeitura();
    edt_Nota = campo(9, true);
    edt_Serie = campo(3, true);
    edt_Modelo = campo(2, true);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->addItems({QStringLiteral("0-Pagamento Único"), QStringLiteral("1-Pagamento Parcelado"),
                      QStringLiteral("2-Bonificação")});
    cmb_Regime = new QComboBox(this);
    cmb_Regime->addItems(receipt::regimes());
    edt_ChaveNF = campo(44);
    edt_Emissao = campo(TamanhoData);
    edt_Recebimento = campo(TamanhoData);
    edt_BaseIcms = campo(12);
    edt_ValIcms = campo(12);
    edt_BaseSt = campo(12);
    edt_ValorSt = campo(12);
    edt_Frete = campo(12);
    edt_Encargos = campo(12);
    edt_Seguro = campo(12);
    edt_Desconto = campo(12);
    edt_TotalNota = campo(12);
    edt_Ipi = campo(12);
    ColorButton1 = new TColorButton(QStringLiteral("Prossegue com Nota de Entrada"), this);
    ColorButton2 = new TColorButton(QStringLiteral("Grava Nota no Banco"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();
}

void TfrmNotaEntrada::criaItem()
{
    edt_IdProd = campo(8, true);
    btn_ConsProd = janelas::botao(QStringLiteral("btn_ConsProd"), QStringLiteral("Consulta"),
                                  QStringLiteral("Consulta Produtos (F2)"), this);
    edt_DescProd = somenteLeitura();
    edt_Cfop = campo(4, true);
    edt_DescCfop = somenteLeitura();
    edt_Origem = campo(1, true);
    edt_DescOrigem = somenteLeitura();
    lbl_Cst = new QLabel(QStringLiteral("CST "), this);
    edt_Cst = campo(2, true);
    edt_DescCst = somenteLeitura();
    edt_QtdEmb = campo(8);
    edt_Qtde = campo(10);
    edt_QtdUnid = somenteLeitura();
    edt_TotItem = campo(12);
    edt_VlFrete = campo(10);
    edt_VlSeguro = campo(10);
    edt_VlDesconto = campo(10);
    edt_VlOutros = campo(10);
    edt_Ncm = campo(8);
    edt_DescNcm = somenteLeitura();
    edt_Cest = campo(7);
    edt_Bicms = campo(10);
    edt_PerIcms = campo(10);
    edt_RedBc = campo(10);
    edt_VlIcms = campo(10);
    edt_VlDeson = campo(10);
    edt_FecpIcms = campo(10);
    edt_ValFecpIcms = campo(10);
    edt_ModBcSt = campo(1, true);
    edt_DescModBcSt = somenteLeitura();
    edt_VlBcSt = campo(10);
    edt_PerSt = campo(10);
    edt_RedSt = campo(10);
    edt_Mva = campo(10);
    edt_VlSt = campo(10);
    edt_PerFecpSt = campo(10);
    edt_VlFecpSt = campo(10);
    cmb_CstPisCof = new QComboBox(this);
    cmb_CstPisCof->addItems(receipt::cstPisCofins());
    edt_CstIPI = campo(2, true);
    edt_DescCstIpi = somenteLeitura();
    edt_BaseIPI = campo(10);
    edt_pIPI = campo(10);
    edt_VlIPI = campo(10);
    btc_IncItem = new TColorButton(QStringLiteral("Inclui Item na Nota"), this);
    Grid_Item = new ::StringGrid(this);
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
}

// One caption over its field, from column `coluna` on; the next column after its span.
void TfrmNotaEntrada::par(QGridLayout *g, int linha, int &coluna, const QString &titulo, QWidget *w, int span)
{
    g->addWidget(rotulo(titulo, this), linha, coluna);
    g->addWidget(w, linha + 1, coluna, 1, span);
    coluna += span;
}

QGridLayout *TfrmNotaEntrada::dispoeCabecalho()
{
    auto *cab = new QGridLayout;
    int c = 0;
    par(cab, 0, c, QStringLiteral("Loja"), cmb_Loja, 2);
    par(cab, 0, c, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(cab, 0, c, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(cab, 0, c, QStringLiteral("Número Nota"), edt_Nota);
    par(cab, 0, c, QStringLiteral("Série"), edt_Serie);
    par(cab, 0, c, QStringLiteral("Modelo"), edt_Modelo);
    c = 0;
    par(cab, 2, c, QStringLiteral("Pagto."), cmb_Pg, 2);
    cab->addWidget(new QLabel(QStringLiteral("Escolha a Modalidade e Pressione ENTER"), this), 4, 0, 1, 2);
    par(cab, 2, c, QStringLiteral("CRT"), cmb_Regime);
    par(cab, 2, c, QStringLiteral("Chave NFe"), edt_ChaveNF, 3);
    par(cab, 2, c, QStringLiteral("Emissão"), edt_Emissao);
    par(cab, 2, c, QStringLiteral("Recebimento"), edt_Recebimento);
    c = 0;
    par(cab, 5, c, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(cab, 5, c, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(cab, 5, c, QStringLiteral("Base Icms ST"), edt_BaseSt);
    par(cab, 5, c, QStringLiteral("Valor Icms ST"), edt_ValorSt);
    par(cab, 5, c, QStringLiteral("Frete"), edt_Frete);
    par(cab, 5, c, QStringLiteral("Encargos"), edt_Encargos);
    par(cab, 5, c, QStringLiteral("Seguro"), edt_Seguro);
    par(cab, 5, c, QStringLiteral("Desconto"), edt_Desconto);
    par(cab, 5, c, QStringLiteral("IPI"), edt_Ipi);
    par(cab, 5, c, QStringLiteral("Total Nota"), edt_TotalNota);
    return cab;
}

QGridLayout *TfrmNotaEntrada::dispoeItem()
{
    auto *it = new QGridLayout;
    int c = 0;
    par(it, 0, c, QStringLiteral("Id."), edt_IdProd);
    it->addWidget(btn_ConsProd, 1, c++);
    par(it, 0, c, QString(), edt_DescProd, 3);
    par(it, 0, c, QStringLiteral("CFOP"), edt_Cfop);
    par(it, 0, c, QString(), edt_DescCfop, 2);
    par(it, 0, c, QStringLiteral("Origem"), edt_Origem);
    par(it, 0, c, QString(), edt_DescOrigem, 2);
    c = 0;
    it->addWidget(lbl_Cst, 2, c);
    it->addWidget(edt_Cst, 3, c++);
    par(it, 2, c, QString(), edt_DescCst, 2);
    par(it, 2, c, QStringLiteral("Qtd.p/Embalagem"), edt_QtdEmb);
    par(it, 2, c, QStringLiteral("Qtde."), edt_Qtde);
    par(it, 2, c, QStringLiteral("Total em Unidades"), edt_QtdUnid);
    par(it, 2, c, QStringLiteral("Valor Total Item"), edt_TotItem);
    par(it, 2, c, QStringLiteral("Valor Frete"), edt_VlFrete);
    par(it, 2, c, QStringLiteral("Vl.Seguro"), edt_VlSeguro);
    par(it, 2, c, QStringLiteral("Vl.Desconto"), edt_VlDesconto);
    par(it, 2, c, QStringLiteral("Outros Enc."), edt_VlOutros);
    c = 0;
    par(it, 4, c, QStringLiteral("NCM"), edt_Ncm);
    par(it, 4, c, QString(), edt_DescNcm, 2);
    par(it, 4, c, QStringLiteral("Cest"), edt_Cest);
    par(it, 4, c, QStringLiteral("Vl.Base Icms"), edt_Bicms);
    par(it, 4, c, QStringLiteral("% ICMS"), edt_PerIcms);
    par(it, 4, c, QStringLiteral("% Red.BC"), edt_RedBc);
    par(it, 4, c, QStringLiteral("Valor Icms"), edt_VlIcms);
    par(it, 4, c, QStringLiteral("Vl. Deson."), edt_VlDeson);
    par(it, 4, c, QStringLiteral("% Fecp"), edt_FecpIcms);
    par(it, 4, c, QStringLiteral("Valor Fecp"), edt_ValFecpIcms);
    c = 0;
    par(it, 6, c, QStringLiteral("Mod.Bc.St"), edt_ModBcSt);
    par(it, 6, c, QString(), edt_DescModBcSt, 2);
    par(it, 6, c, QStringLiteral("Base ST"), edt_VlBcSt);
    par(it, 6, c, QStringLiteral("% Icms St"), edt_PerSt);
    par(it, 6, c, QStringLiteral("% Red.St"), edt_RedSt);
    par(it, 6, c, QStringLiteral("% MVA"), edt_Mva);
    par(it, 6, c, QStringLiteral("Valor St"), edt_VlSt);
    par(it, 6, c, QStringLiteral("% Fecp St"), edt_PerFecpSt);
    par(it, 6, c, QStringLiteral("Vl. Fecp St"), edt_VlFecpSt);
    c = 0;
    par(it, 8, c, QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 3);
    par(it, 8, c, QStringLiteral("CST Ipi"), edt_CstIPI);
    par(it, 8, c, QString(), edt_DescCstIpi, 2);
    par(it, 8, c, QStringLiteral("Base Cálc.IPI"), edt_BaseIPI);
    par(it, 8, c, QStringLiteral("% IPI"), edt_pIPI);
    par(it, 8, c, QStringLiteral("Valor IPI"), edt_VlIPI);
    it->addWidget(btc_IncItem, 9, c, 1, 2);
    return it;
}

QHBoxLayout *TfrmNotaEntrada::dispoeBotoes()
{
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("< Pressione Duplo CLick sobre a Linha que Deseja Excluir >"), this));
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    botoes->addWidget(ColorButton1);
    botoes->addWidget(ColorButton2);
    return botoes;
}

void TfrmNotaEntrada::montaGrade()
{
    Grid_Item->setColCount(NumCols);
    Grid_Item->setRowCount(10);
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    static const QStringList titulos = {
        " Id Prod", " Desc.Produto", "Qt.Emb.", " Qtde", " Unid.", "Vl.Total", "Orig.", "Cst", "Cfop", "  Frete",
        " Seguro", "Descon.", "Outros", "Base Icms", "%Icms", "Red.Bc", "Vl.Icms", "Vl.Deson", "Fecp", "Vl.Fecp",
        "Mod.St", "Base St", "% St", "% Red.St", "% MVA", "Vl.St", "Fecp St", "Vl.F.St", "N.C.M.", "Cst Pis/Cf",
        "Cst Cad", "Cfop Cad", "Ncm Cad", "Cest Cad", "Red.Bc.Cad", "Fecp Cad", "Icms Cad", "Crédito Icms?",
        "Cest NF", "Cst Pis Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.",
        "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Custo Unit", "Custo Fisc", "Custo Cad",
        "Cust.Impo", "Cst IPI", "Base IPI", "% IPI", "Valor IPI"};
    static const int larguras[] = {55, 230, 45, 45, 45, 50, 40, 30, 40, 55, 55, 55, 55, 65, 40, 54, 50, 50, 40, 45,
                                   40, 55, 40, 40, 40, 50, 40, 50, 50, 40};
    for (int col = 0; col < NumCols; ++col)
    {
        Grid_Item->setCells(col, 0, titulos[col]);
        const int largura = col < 30 ? larguras[col] : col < 53 ? 50 : 51 + (col - 53);
        Grid_Item->setColWidth(col, largura);
    }
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        for (int col = 0; col < NumCols; ++col)
            Grid_Item->setCells(col, r, QString());
}
