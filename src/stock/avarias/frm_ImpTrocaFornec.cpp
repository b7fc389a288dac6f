/*
 * Two thin windows over TImpTrocaBase that differ in the flag they pass to it, true for the
 * one-supplier report, and in their object names and titles.
 */
#include "stock/avarias/frm_ImpTrocaFornec.h"

TfrmImpTrocaFornec::TfrmImpTrocaFornec(QWidget *parent) : TImpTrocaBase(false, parent)
{
    setObjectName(QStringLiteral("frmImpTrocaFornec"));
    setWindowTitle(QStringLiteral("Imprime Trocas de Fornecedores Por Período - RTR011 b"));
}

TfrmImpTrocaFornec::~TfrmImpTrocaFornec() = default;

TfrmImpTrocaPorFornec::TfrmImpTrocaPorFornec(QWidget *parent) : TImpTrocaBase(true, parent)
{
    setObjectName(QStringLiteral("frmImpTrocaPorFornec"));
    setWindowTitle(QStringLiteral("Imprime Trocas Por Fornecedor - RTR011"));
}

TfrmImpTrocaPorFornec::~TfrmImpTrocaPorFornec() = default;
