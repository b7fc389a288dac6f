#include "receipt/Registro.h"

#include "core/FormRegistry.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/relatorios/Registro.h"
#include "receipt/xml/Registro.h"

namespace receipt
{
void registraJanelas()
{
    forms::registra<TfrmNotaEntrada>(QStringLiteral("TfrmNotaEntrada"), &frmNotaEntrada);
    forms::registra<TfrmParcelamento>(QStringLiteral("TfrmParcelamento"), &frmParcelamento);
    relatorios::registraJanelas();
    xml::registraJanelas();
}
} // namespace receipt
