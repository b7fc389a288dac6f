/*
 * Configures the shared agreement editor for inclusion by passing true to its base and naming the
 * window.
 */
#include "finance/convenios/frm_ConveniosInc.h"

TfrmConveniosInc::TfrmConveniosInc(QWidget *parent, const janelas::MeiosJanela &m) : TConveniosEdicao(true, parent, m)
{
    setObjectName(QStringLiteral("frmConveniosInc"));
    setWindowTitle(QStringLiteral("Inclusão de Novos Convênios"));
}

TfrmConveniosInc::~TfrmConveniosInc() = default;
