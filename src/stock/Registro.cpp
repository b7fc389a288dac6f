#include "stock/Registro.h"

#include "core/FormRegistry.h"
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
    forms::registra<TfrmRelDigBalanco>(QStringLiteral("TfrmRelDigBalanco"), &frmRelDigBalanco);
    forms::registra<TfrmRelProdInvData>(QStringLiteral("TfrmRelProdInvData"), &frmRelProdInvData);
    forms::registra<TfrmRelProdInvProd>(QStringLiteral("TfrmRelProdInvProd"), &frmRelProdInvProd);
    forms::registra<TfrmExpProd>(QStringLiteral("TfrmExpProd"), &frmExpProd);
    forms::registra<TfrmProducao>(QStringLiteral("TfrmProducao"), &frmProducao);
    forms::registra<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"), &frmProducaoGrade);
}
} // namespace stock
