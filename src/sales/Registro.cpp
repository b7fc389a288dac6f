/*
 * Registers the sales windows, from orders and quotes to routes, vehicles and sellers, under their
 * class names as text, so that they can be asked for by name.
 */
#include "sales/Registro.h"

#include "core/FormRegistry.h"
#include "sales/orcamentos/frm_OrcaCons.h"
#include "sales/orcamentos/frm_Orcamento.h"
#include "sales/orcamentos/frm_OrcamentoAlt.h"
#include "sales/pedidos/frm_PedidosVendaAlt.h"
#include "sales/pedidos/frm_PedidosVendaGrid.h"
#include "sales/pedidos/frm_PedidosVendaInc.h"
#include "sales/pedidos/frm_PedidosVendaRet.h"
#include "sales/rotas/frm_RotaGrade.h"
#include "sales/veiculos/frm_VeiculosGrid.h"
#include "sales/vendedores/frm_VendedorGrade.h"

namespace sales
{
void registraJanelas()
{
    using forms::registra;
    // The compiler does not compare the text with the type: a misspelt name still builds, but the
    // window is then not found under the name expected. A new window needs its header above and a
    // line in this list.
    registra<TfrmPedidosVendaGrid>(QStringLiteral("TfrmPedidosVendaGrid"));
    registra<TfrmPedidosVendaInc>(QStringLiteral("TfrmPedidosVendaInc"));
    registra<TfrmPedidosVendaAlt>(QStringLiteral("TfrmPedidosVendaAlt"));
    registra<TfrmPedidosVendaRet>(QStringLiteral("TfrmPedidosVendaRet"));
    registra<TfrmOrcamento>(QStringLiteral("TfrmOrcamento"));
    registra<TfrmOrcamentoAlt>(QStringLiteral("TfrmOrcamentoAlt"));
    registra<TfrmOrcaCons>(QStringLiteral("TfrmOrcaCons"));
    registra<TfrmRotaGrade>(QStringLiteral("TfrmRotaGrade"));
    registra<TfrmVeiculosGrid>(QStringLiteral("TfrmVeiculosGrid"));
    registra<TfrmVendedorGrade>(QStringLiteral("TfrmVendedorGrade"));
}
} // namespace sales
