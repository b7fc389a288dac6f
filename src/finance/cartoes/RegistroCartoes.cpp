/*
 * Registers the five window classes of the card area in the form registry, each under its own
 * class name as text. registraCartoes has to run before one of them is looked up there by name.
 */
#include "finance/cartoes/RegistroCartoes.h"

#include "core/FormRegistry.h"
#include "finance/cartoes/frm_Cartoes.h"
#include "finance/cartoes/frm_FechaFin.h"
#include "finance/cartoes/frm_BaixaRecebCartoes.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "finance/cartoes/frm_SelecionaReceber.h"

namespace finance
{
void registraCartoes()
{
    using forms::registra;
    registra<TfrmCartoes>(QStringLiteral("TfrmCartoes"));
    registra<TfrmFechaFin>(QStringLiteral("TfrmFechaFin"));
    registra<TfrmBaixaRecebCartoes>(QStringLiteral("TfrmBaixaRecebCartoes"));
    registra<TfrmSelecionaCartoes>(QStringLiteral("TfrmSelecionaCartoes"));
    registra<TfrmSelecionaReceber>(QStringLiteral("TfrmSelecionaReceber"));
}
} // namespace finance
