#include "receipt/Registro.h"

#include "core/FormRegistry.h"
#include "receipt/parcelamento/frm_Parcelamento.h"

namespace receipt
{
void registraJanelas()
{
    forms::registra<TfrmParcelamento>(QStringLiteral("TfrmParcelamento"), &frmParcelamento);
}
} // namespace receipt
