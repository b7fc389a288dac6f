#include "stock/avarias/frm_ImpTrocaFornec.h"

TfrmImpTrocaFornec *frmImpTrocaFornec = nullptr;
TfrmImpTrocaPorFornec *frmImpTrocaPorFornec = nullptr;

TfrmImpTrocaFornec::TfrmImpTrocaFornec(QWidget *parent) : TImpTrocaBase(false, parent)
{
    frmImpTrocaFornec = this;
    setObjectName(QStringLiteral("frmImpTrocaFornec"));
    setWindowTitle(QStringLiteral("Imprime Trocas de Fornecedores Por Período - RTR011 b"));
}

TfrmImpTrocaFornec::~TfrmImpTrocaFornec()
{
    if (frmImpTrocaFornec == this)
        frmImpTrocaFornec = nullptr;
}

TfrmImpTrocaPorFornec::TfrmImpTrocaPorFornec(QWidget *parent) : TImpTrocaBase(true, parent)
{
    frmImpTrocaPorFornec = this;
    setObjectName(QStringLiteral("frmImpTrocaPorFornec"));
    setWindowTitle(QStringLiteral("Imprime Trocas Por Fornecedor - RTR011"));
}

TfrmImpTrocaPorFornec::~TfrmImpTrocaPorFornec()
{
    if (frmImpTrocaPorFornec == this)
        frmImpTrocaPorFornec = nullptr;
}
