/*
 * Enters the receipt report windows in the form registry, each tied to a text key that spells its
 * class name.
 */
#include "receipt/relatorios/Registro.h"

#include "core/FormRegistry.h"
#include "receipt/relatorios/frm_ConsCompVend.h"
#include "receipt/relatorios/frm_EspelhoNotas.h"
#include "receipt/relatorios/frm_RelEntResumido.h"
#include "receipt/relatorios/frm_RelEnt_Sai.h"
#include "receipt/relatorios/frm_RelEnt_SaiCat.h"
#include "receipt/relatorios/frm_UnicaNota.h"

namespace receipt::relatorios
{
void registraJanelas()
{
    // The keys are plain strings, so renaming a class does not change its key; code that looks a
    // window up by name depends on the exact spelling.
    forms::registra<TfrmUnicaNota>(QStringLiteral("TfrmUnicaNota"));
    forms::registra<TfrmEspelhoNotas>(QStringLiteral("TfrmEspelhoNotas"));
    forms::registra<TConsCompVend>(QStringLiteral("TConsCompVend"));
    forms::registra<TfrmRelEnt_Sai>(QStringLiteral("TfrmRelEnt_Sai"));
    forms::registra<TfrmRelEnt_SaiCat>(QStringLiteral("TfrmRelEnt_SaiCat"));
    forms::registra<TfrmRelEntResumido>(QStringLiteral("TfrmRelEntResumido"));
}
} // namespace receipt::relatorios
