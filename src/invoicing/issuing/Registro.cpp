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
    forms::registra<TfrmNFeVendas>(QStringLiteral("TfrmNFeVendas"), &frmNFeVendas);
    forms::registra<TfrmNFeVendasSimples>(QStringLiteral("TfrmNFeVendasSimples"), &frmNFeVendasSimples);
    forms::registra<TfrmNFeTransferencia>(QStringLiteral("TfrmNFeTransferencia"), &frmNFeTransferencia);
    forms::registra<TfrmNFePerda>(QStringLiteral("TfrmNFePerda"), &frmNFePerda);
    forms::registra<TfrmNFeLivre>(QStringLiteral("TfrmNFeLivre"), &frmNFeLivre);
    forms::registra<TfrmNFeEntrada>(QStringLiteral("TfrmNFeEntrada"), &frmNFeEntrada);
    forms::registra<TfrmNFeImpostos>(QStringLiteral("TfrmNFeImpostos"), &frmNFeImpostos);
    forms::registra<TfrmNFeEntradaDDM>(QStringLiteral("TfrmNFeEntradaDDM"), &frmNFeEntradaDDM);
    forms::registra<TfrmNFeDevolucao>(QStringLiteral("TfrmNFeDevolucao"), &frmNFeDevolucao);
    forms::registra<TfrmNFeEntraNFCe>(QStringLiteral("TfrmNFeEntraNFCe"), &frmNFeEntraNFCe);
}
} // namespace nfe::issuing
