/*
 * Passes the Digitacao report to TRelBalancoBase and adds no behaviour of its own.
 */
#include "stock/relatorios/frm_RelDigBalanco.h"

TfrmRelDigBalanco::TfrmRelDigBalanco(QWidget *parent) : TRelBalancoBase(parent, relbalanco::Relatorio::Digitacao)
{
}

TfrmRelDigBalanco::~TfrmRelDigBalanco() = default;
