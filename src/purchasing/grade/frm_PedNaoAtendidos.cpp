#include "purchasing/grade/frm_PedNaoAtendidos.h"

TfrmPedNaoAtendidos *frmPedNaoAtendidos = nullptr;

TfrmPedNaoAtendidos::TfrmPedNaoAtendidos(QWidget *parent) : TPedRecebidos(parent, Selecao::NaoAtendidos)
{
    setObjectName(QStringLiteral("frmPedNaoAtendidos"));
}

TfrmPedNaoAtendidos::~TfrmPedNaoAtendidos()
{
    if (frmPedNaoAtendidos == this)
        frmPedNaoAtendidos = nullptr;
}
