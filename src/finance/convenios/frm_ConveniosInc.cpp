#include "finance/convenios/frm_ConveniosInc.h"

TfrmConveniosInc *frmConveniosInc = nullptr;

TfrmConveniosInc::TfrmConveniosInc(QWidget *parent) : TConveniosEdicao(true, parent)
{
    setObjectName(QStringLiteral("frmConveniosInc"));
    setWindowTitle(QStringLiteral("Inclusão de Novos Convênios"));
    frmConveniosInc = this;
}

TfrmConveniosInc::~TfrmConveniosInc()
{
    if (frmConveniosInc == this)
        frmConveniosInc = nullptr;
}
