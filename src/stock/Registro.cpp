#include "stock/Registro.h"

#include "core/FormRegistry.h"
#include "stock/avarias/frm_AvariasTrocas.h"
#include "stock/avarias/frm_AvariasTrocasBaixas.h"
#include "stock/avarias/frm_AvariasTrocasFornec.h"
#include "stock/avarias/frm_ImpTrocaFornec.h"
#include "stock/desmembra/frm_DesagregaCons.h"
#include "stock/desmembra/frm_DesagregaSimula.h"
#include "stock/desmembra/frm_Desmembra.h"
#include "stock/inventario/frm_AtualizaIvent.h"
#include "stock/inventario/frm_AtualizaIventCat.h"
#include "stock/inventario/frm_DigInventario.h"
#include "stock/inventario/frm_ImpInvDel.h"
#include "stock/inventario/frm_ImpInvTxt.h"
#include "stock/inventario/frm_InvLayOutDel.h"
#include "stock/inventario/frm_InvLayOutTxt.h"
#include "stock/producao/frm_Producao.h"
#include "stock/producao/frm_ProducaoGrade.h"
#include "stock/relatorios/frm_ExpProd.h"
#include "stock/relatorios/frm_RelDigBalanco.h"
#include "stock/relatorios/frm_RelProdInv.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "stock/transferencia/frm_ImpTransferencia.h"
#include "stock/transferencia/frm_Transferencia.h"

namespace stock
{
void registraJanelas()
{
    forms::registra<TfrmDigInventario>(QStringLiteral("TfrmDigInventario"), &frmDigInventario);
    forms::registra<TfrmInvLayOutTxt>(QStringLiteral("TfrmInvLayOutTxt"), &frmInvLayOutTxt);
    forms::registra<TfrmInvLayOutDel>(QStringLiteral("TfrmInvLayOutDel"), &frmInvLayOutDel);
    forms::registra<TfrmImpInvTxt>(QStringLiteral("TfrmImpInvTxt"), &frmImpInvTxt);
    forms::registra<TfrmImpInvDel>(QStringLiteral("TfrmImpInvDel"), &frmImpInvDel);
    forms::registra<TfrmAtualizaIvent>(QStringLiteral("TfrmAtualizaIvent"), &frmAtualizaIvent);
    forms::registra<TfrmAtualizaIventCat>(QStringLiteral("TfrmAtualizaIventCat"), &frmAtualizaIventCat);
    forms::registra<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"), &frmAvariasTrocas);
    forms::registra<TfrmAvariasTrocasFornec>(QStringLiteral("TfrmAvariasTrocasFornec"), &frmAvariasTrocasFornec);
    forms::registra<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"), &frmAvariasTrocasBaixas);
    forms::registra<TfrmImpTrocaFornec>(QStringLiteral("TfrmImpTrocaFornec"), &frmImpTrocaFornec);
    forms::registra<TfrmImpTrocaPorFornec>(QStringLiteral("TfrmImpTrocaPorFornec"), &frmImpTrocaPorFornec);
    forms::registra<TfrmDesmembra>(QStringLiteral("TfrmDesmembra"), &frmDesmembra);
    forms::registra<TfrmDesagregaCons>(QStringLiteral("TfrmDesagregaCons"));
    forms::registra<TfrmDesagregaSimula>(QStringLiteral("TfrmDesagregaSimula"), &frmDesagregaSimula);
    forms::registra<TfrmTransferencia>(QStringLiteral("TfrmTransferencia"), &frmTransferencia);
    forms::registra<TfrmExpProdutos>(QStringLiteral("TfrmExpProdutos"), &frmExpProdutos);
    forms::registra<TfrmImpTransferencia>(QStringLiteral("TfrmImpTransferencia"), &frmImpTransferencia);
    forms::registra<TfrmRelDigBalanco>(QStringLiteral("TfrmRelDigBalanco"), &frmRelDigBalanco);
    forms::registra<TfrmRelProdInvData>(QStringLiteral("TfrmRelProdInvData"), &frmRelProdInvData);
    forms::registra<TfrmRelProdInvProd>(QStringLiteral("TfrmRelProdInvProd"), &frmRelProdInvProd);
    forms::registra<TfrmExpProd>(QStringLiteral("TfrmExpProd"), &frmExpProd);
    forms::registra<TfrmProducao>(QStringLiteral("TfrmProducao"), &frmProducao);
    forms::registra<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"), &frmProducaoGrade);
}
} // namespace stock
