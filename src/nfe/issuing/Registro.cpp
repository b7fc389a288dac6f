/*
 * Registers four issuing windows (two for sales, one for transfers, one for losses) with the form
 * registry, pairing each class name as text with the address of that window's global variable.
 */
#include "nfe/issuing/Registro.h"

#include "core/FormRegistry.h"
#include "nfe/issuing/vendas/frm_NFePerda.h"
#include "nfe/issuing/vendas/frm_NFeTransferencia.h"
#include "nfe/issuing/vendas/frm_NFeVendas.h"
#include "nfe/issuing/vendas/frm_NFeVendasSimples.h"

namespace nfe::issuing
{
void registraJanelas()
{
    forms::registra<TfrmNFeVendas>(QStringLiteral("TfrmNFeVendas"), &frmNFeVendas);
    forms::registra<TfrmNFeVendasSimples>(QStringLiteral("TfrmNFeVendasSimples"), &frmNFeVendasSimples);
    forms::registra<TfrmNFeTransferencia>(QStringLiteral("TfrmNFeTransferencia"), &frmNFeTransferencia);
    forms::registra<TfrmNFePerda>(QStringLiteral("TfrmNFePerda"), &frmNFePerda);
}
} // namespace nfe::issuing
