/*
 * Registers the fiscal windows with the form registry, each type under its class name as text.
 */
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
// The names are plain strings that the compiler does not check against the types, so renaming a
// class leaves its registered name unchanged until the string is edited too.
void registraFiscal()
{
    using forms::registra;
    registra<TfrmNCM>(QStringLiteral("TfrmNCM"));
    registra<TfrmConsNCM>(QStringLiteral("TfrmConsNCM"));
    registra<TfrmPerfilFiscal>(QStringLiteral("TfrmPerfilFiscal"));
    registra<TfrmPerfilCbsIbs>(QStringLiteral("TfrmPerfilCbsIbs"));
    registra<TfrmConsCbsIbs>(QStringLiteral("TfrmConsCbsIbs"));
    registra<TfrmConsNatRec>(QStringLiteral("TfrmConsNatRec"));
    registra<TfrmConsBenef>(QStringLiteral("TfrmConsBenef"));
}
} // namespace registries
