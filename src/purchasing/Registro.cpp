#include "purchasing/Registro.h"

#include "core/FormRegistry.h"
#include "purchasing/compradores/frm_Compradores.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"

namespace purchasing
{
void registraJanelas()
{
    forms::registra<TfrmCompradores>(QStringLiteral("TfrmCompradores"), &frmCompradores);
    forms::registra<TfrmAltSenhaCompradores>(QStringLiteral("TfrmAltSenhaCompradores"), &frmAltSenhaCompradores);
    forms::registra<TfrmDigitaPedido>(QStringLiteral("TfrmDigitaPedido"), &frmDigitaPedido);
    forms::registra<TfrmDigitaPedido2>(QStringLiteral("TfrmDigitaPedido2"), &frmDigitaPedido2);
}
} // namespace purchasing
