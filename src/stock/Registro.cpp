#include "stock/Registro.h"

#include "core/FormRegistry.h"
#include "stock/avarias/frm_AvariasTrocas.h"
#include "stock/avarias/frm_AvariasTrocasBaixas.h"
#include "stock/avarias/frm_AvariasTrocasFornec.h"
#include "stock/avarias/frm_ImpTrocaFornec.h"
#include "stock/desmembra/frm_DesagregaCons.h"
#include "stock/desmembra/frm_DesagregaSimula.h"
#include "stock/desmembra/frm_Desmembra.h"

namespace stock
{
void registraJanelas()
{
    forms::registra<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"), &frmAvariasTrocas);
    forms::registra<TfrmAvariasTrocasFornec>(QStringLiteral("TfrmAvariasTrocasFornec"), &frmAvariasTrocasFornec);
    forms::registra<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"), &frmAvariasTrocasBaixas);
    forms::registra<TfrmImpTrocaFornec>(QStringLiteral("TfrmImpTrocaFornec"), &frmImpTrocaFornec);
    forms::registra<TfrmImpTrocaPorFornec>(QStringLiteral("TfrmImpTrocaPorFornec"), &frmImpTrocaPorFornec);
    forms::registra<TfrmDesmembra>(QStringLiteral("TfrmDesmembra"), &frmDesmembra);
    forms::registra<TfrmDesagregaCons>(QStringLiteral("TfrmDesagregaCons"));
    forms::registra<TfrmDesagregaSimula>(QStringLiteral("TfrmDesagregaSimula"), &frmDesagregaSimula);
}
} // namespace stock
