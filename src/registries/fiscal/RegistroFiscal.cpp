#include "core/FormRegistry.h"
#include "registries/Registro.h"
#include "registries/fiscal/frm_ConsBenef.h"
#include "registries/fiscal/frm_ConsCbsIbs.h"
#include "registries/fiscal/frm_ConsNCM.h"
#include "registries/fiscal/frm_ConsNatRec.h"
#include "registries/fiscal/frm_NCM.h"
#include "registries/fiscal/frm_PerfilCbsIbs.h"
#include "registries/fiscal/frm_PerfilFiscal.h"

namespace registries
{
void registraFiscal()
{
    using forms::registra;
    registra<TfrmNCM>(QStringLiteral("TfrmNCM"), &frmNCM);
    registra<TfrmConsNCM>(QStringLiteral("TfrmConsNCM"), &frmConsNCM);
    registra<TfrmPerfilFiscal>(QStringLiteral("TfrmPerfilFiscal"), &frmPerfilFiscal);
    registra<TfrmPerfilCbsIbs>(QStringLiteral("TfrmPerfilCbsIbs"), &frmPerfilCbsIbs);
    registra<TfrmConsCbsIbs>(QStringLiteral("TfrmConsCbsIbs"), &frmConsCbsIbs);
    registra<TfrmConsNatRec>(QStringLiteral("TfrmConsNatRec"), &frmConsNatRec);
    registra<TfrmConsBenef>(QStringLiteral("TfrmConsBenef"));
}
} // namespace registries
