#include "purchasing/grade/frm_PedDivergentes.h"

TfrmPedDivergentes *frmPedDivergentes = nullptr;

TfrmPedDivergentes::TfrmPedDivergentes(QWidget *parent) : TPedRecebidos(parent, Selecao::Divergentes)
{
    setObjectName(QStringLiteral("frmPedDivergentes"));
}

TfrmPedDivergentes::~TfrmPedDivergentes()
{
    if (frmPedDivergentes == this)
        frmPedDivergentes = nullptr;
}
