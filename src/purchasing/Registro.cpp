/*
 * Registers the purchase-order windows with the form registry, so that they can be created from a
 * name instead of by including their class. Classes with a single role use registra, while those
 * serving several windows use registraComo with an extra value that selects the role.
 */
#include "purchasing/Registro.h"

#include "core/FormRegistry.h"
#include "purchasing/compradores/frm_Compradores.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "purchasing/grade/frm_PedRecebidos.h"
#include "purchasing/grade/frm_PedidosGrade.h"
#include "purchasing/pedidos/frm_AltPedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"
#include "purchasing/pedidos/frm_DelPedidos.h"
#include "purchasing/pedidos/frm_PedidosNovo.h"

namespace purchasing
{
void registraJanelas()
{
    // Both entries create TfrmCompradores; the descriptor passed along supplies name, title and
    // profile, and its soSenha flag selects the full registry or the password-only window.
    forms::registraComo<TfrmCompradores>(CadastroCompradores.nome, CadastroCompradores);
    forms::registraComo<TfrmCompradores>(SenhaCompradores.nome, SenhaCompradores);
    forms::registra<TfrmDigitaPedido>(QStringLiteral("TfrmDigitaPedido"));
    forms::registra<TfrmDigitaPedido2>(QStringLiteral("TfrmDigitaPedido2"));
    forms::registra<TfrmPedidosNovo>(QStringLiteral("TfrmPedidosNovo"));
    forms::registra<TfrmAltPedidos>(QStringLiteral("TfrmAltPedidos"));
    forms::registra<TfrmDelPedidos>(QStringLiteral("TfrmDelPedidos"));
    forms::registra<TfrmConsPedidos>(QStringLiteral("TfrmConsPedidos"));
    forms::registra<TfrmConsPedidosR>(QStringLiteral("TfrmConsPedidosR"));
    // One class again serves two names, the Recebidos value telling them apart.
    forms::registraComo<TfrmPedRecebidos>(QStringLiteral("TfrmPedDivergentes"),
                                          purchasing::grade::Recebidos::Divergentes);
    forms::registraComo<TfrmPedRecebidos>(QStringLiteral("TfrmPedNaoAtendidos"),
                                          purchasing::grade::Recebidos::NaoAtendidos);
    forms::registra<TfrmPedidosGrade>(QStringLiteral("TfrmPedidosGrade"));
}
} // namespace purchasing
