/*
 * Makes the XML import window available in the form registry by name.
 */
#include "receipt/xml/Registro.h"

#include "core/FormRegistry.h"
#include "receipt/xml/frm_ImpNFe.h"

namespace receipt::xml
{
void registraJanelas()
{
    forms::registra<TfrmImpNFe>(QStringLiteral("TfrmImpNFe"));
}
} // namespace receipt::xml
