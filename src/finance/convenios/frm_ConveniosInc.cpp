#include "finance/convenios/frm_ConveniosInc.h"

TfrmConveniosInc::TfrmConveniosInc(QWidget *parent) : TConveniosEdicao(true, parent)
{
    setObjectName(QStringLiteral("frmConveniosInc"));
    setWindowTitle(QStringLiteral("Inclusão de Novos Convênios"));
}

TfrmConveniosInc::~TfrmConveniosInc() = default;
