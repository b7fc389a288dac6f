/*
 * Gives TRelBalancoBase the report to print, InvData or InvProd; the two classes differ in that
 * value and add no behaviour.
 */
#include "stock/relatorios/frm_RelProdInv.h"

TfrmRelProdInvData::TfrmRelProdInvData(QWidget *parent) : TRelBalancoBase(parent, relbalanco::Relatorio::InvData)
{
}

TfrmRelProdInvData::~TfrmRelProdInvData() = default;

TfrmRelProdInvProd::TfrmRelProdInvProd(QWidget *parent) : TRelBalancoBase(parent, relbalanco::Relatorio::InvProd)
{
}

TfrmRelProdInvProd::~TfrmRelProdInvProd() = default;
