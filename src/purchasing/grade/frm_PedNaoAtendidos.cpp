/*
 * Presets the received-items print to the undelivered selection under its own object name.
 */
#include "purchasing/grade/frm_PedNaoAtendidos.h"

TfrmPedNaoAtendidos::TfrmPedNaoAtendidos(QWidget *parent) : TPedRecebidos(parent, Selecao::NaoAtendidos)
{
    setObjectName(QStringLiteral("frmPedNaoAtendidos"));
}

TfrmPedNaoAtendidos::~TfrmPedNaoAtendidos() = default;
