/*
 * Shows one product with a separate editable price for each store row. The base class handles the
 * product and the loading, while preencheLinha turns a store row into cells and recalcula derives
 * the percentages from them.
 */
#include "pricing/precos/frm_AltPrecosProd.h"

#include "catalog/dados/LeituraProduto.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

using namespace precos;
using CampoL = PrecosSql::CampoLoja;

TfrmAltPrecosProd::TfrmAltPrecosProd(QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosProdBase(Editor::Produto, parent, m)
{
    setObjectName(QStringLiteral("frmAltPrecosProd"));
    FormCreate();
    montaJanela(QStringLiteral(" Alteração de Preços por Produto"), QStringLiteral("Grava Preços"), nullptr);
    montaGrade(titulos(QStringLiteral(" Custo"), QStringLiteral(" Markup Cust"), QStringLiteral(" %Oper+Impo"),
                       QStringLiteral(" Margem c/Imp.")),
               13);
}

TfrmAltPrecosProd::~TfrmAltPrecosProd() = default;

void TfrmAltPrecosProd::preencheLinha(int row, const QStringList &v)
{
    StringGrid->setCells(ColId, row, v.value(CampoL::LIdProd));
    StringGrid->setCells(ColDescricao, row, v.value(CampoL::LDescricao));
    StringGrid->setCells(ColVenda, row, venda(numero(v.value(CampoL::LVenda))));
    // Takes the cost from LCustNota; the markup in ColPerc1 is measured against it.
    StringGrid->setCells(ColCusto, row, catalog::leitura::curtoDoBanco(v.value(CampoL::LCustNota)));
    StringGrid->setCells(ColCustoImp, row, catalog::leitura::curtoDoBanco(v.value(CampoL::LCustImpo)));
    fiscaisDaLoja(row, v);
    // Comes last because recalcula reads the price and both costs back from the cells.
    recalcula(row);
}

void TfrmAltPrecosProd::recalcula(int row)
{
    const Money v = numero(StringGrid->Cells(ColVenda, row));
    const Money custoImp = numero(StringGrid->Cells(ColCustoImp, row));
    StringGrid->setCells(ColPerc1, row, percentual(markup(v, numero(StringGrid->Cells(ColCusto, row)))));
    StringGrid->setCells(ColPerc3, row, percentual(margem(v, custoImp)));
    // Relies on pCustoOperacional already holding the product's operating percentage, since
    // preencheLinha does not set it here.
    StringGrid->setCells(ColPerc2, row, percentual(markup(v, custoOperacional(custoImp, pCustoOperacional))));
}

void TfrmAltPrecosProd::enterNaUltima()
{
    // Goes through the inherited Btc2Click, so its checks apply here as well.
    Btc2Click();
}
