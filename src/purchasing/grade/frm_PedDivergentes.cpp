/*
 * Presets the received-items print to the divergent selection under its own object name.
 */
#include "purchasing/grade/frm_PedDivergentes.h"

TfrmPedDivergentes::TfrmPedDivergentes(QWidget *parent) : TPedRecebidos(parent, Selecao::Divergentes)
{
    setObjectName(QStringLiteral("frmPedDivergentes"));
}

TfrmPedDivergentes::~TfrmPedDivergentes() = default;
