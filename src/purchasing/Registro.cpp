#include "purchasing/Registro.h"

#include "core/FormRegistry.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"

namespace purchasing
{
void registraJanelas()
{
    forms::registra<TfrmDigitaPedido>(QStringLiteral("TfrmDigitaPedido"), &frmDigitaPedido);
    forms::registra<TfrmDigitaPedido2>(QStringLiteral("TfrmDigitaPedido2"), &frmDigitaPedido2);
}
} // namespace purchasing
