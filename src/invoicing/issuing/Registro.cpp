#include "invoicing/issuing/Registro.h"

#include "core/FormRegistry.h"
#include "invoicing/issuing/devolucao/frm_NFeDevolucao.h"
#include "invoicing/issuing/devolucao/frm_NFeEntraNFCe.h"
#include "invoicing/issuing/entradas/frm_NFeEntrada.h"
#include "invoicing/issuing/entradas/frm_NFeEntradaDDM.h"
#include "invoicing/issuing/entradas/frm_NFeImpostos.h"
#include "invoicing/issuing/entradas/frm_NFeLivre.h"
#include "invoicing/issuing/vendas/frm_NFePerda.h"
#include "invoicing/issuing/vendas/frm_NFeTransferencia.h"
#include "invoicing/issuing/vendas/frm_NFeVendas.h"
#include "invoicing/issuing/vendas/frm_NFeVendasSimples.h"

namespace nfe::issuing
{
void registraJanelas()
{
    forms::registra<TfrmNFeVendas>(QStringLiteral("TfrmNFeVendas"));
    forms::registra<TfrmNFeVendasSimples>(QStringLiteral("TfrmNFeVendasSimples"));
    forms::registra<TfrmNFeTransferencia>(QStringLiteral("TfrmNFeTransferencia"));
    forms::registra<TfrmNFePerda>(QStringLiteral("TfrmNFePerda"));
    forms::registra<TfrmNFeLivre>(QStringLiteral("TfrmNFeLivre"));
    forms::registra<TfrmNFeEntrada>(QStringLiteral("TfrmNFeEntrada"));
    forms::registra<TfrmNFeImpostos>(QStringLiteral("TfrmNFeImpostos"));
    forms::registra<TfrmNFeEntradaDDM>(QStringLiteral("TfrmNFeEntradaDDM"));
    forms::registra<TfrmNFeDevolucao>(QStringLiteral("TfrmNFeDevolucao"));
    forms::registra<TfrmNFeEntraNFCe>(QStringLiteral("TfrmNFeEntraNFCe"));
}
} // namespace nfe::issuing
