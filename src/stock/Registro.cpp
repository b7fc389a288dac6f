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
    forms::registra<TfrmDigInventario>(QStringLiteral("TfrmDigInventario"));
    forms::registra<TfrmInvLayOutTxt>(QStringLiteral("TfrmInvLayOutTxt"));
    forms::registra<TfrmInvLayOutDel>(QStringLiteral("TfrmInvLayOutDel"));
    forms::registra<TfrmImpInvTxt>(QStringLiteral("TfrmImpInvTxt"));
    forms::registra<TfrmImpInvDel>(QStringLiteral("TfrmImpInvDel"));
    forms::registra<TfrmAtualizaIvent>(QStringLiteral("TfrmAtualizaIvent"));
    forms::registra<TfrmAtualizaIventCat>(QStringLiteral("TfrmAtualizaIventCat"));
    forms::registra<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"));
    forms::registra<TfrmAvariasTrocasFornec>(QStringLiteral("TfrmAvariasTrocasFornec"));
    forms::registra<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"));
    forms::registra<TfrmImpTrocaFornec>(QStringLiteral("TfrmImpTrocaFornec"));
    forms::registra<TfrmImpTrocaPorFornec>(QStringLiteral("TfrmImpTrocaPorFornec"));
    forms::registra<TfrmDesmembra>(QStringLiteral("TfrmDesmembra"));
    forms::registra<TfrmDesagregaCons>(QStringLiteral("TfrmDesagregaCons"));
    forms::registra<TfrmDesagregaSimula>(QStringLiteral("TfrmDesagregaSimula"));
    forms::registra<TfrmTransferencia>(QStringLiteral("TfrmTransferencia"));
    forms::registra<TfrmExpProdutos>(QStringLiteral("TfrmExpProdutos"));
    forms::registra<TfrmImpTransferencia>(QStringLiteral("TfrmImpTransferencia"));
    forms::registra<TfrmRelDigBalanco>(QStringLiteral("TfrmRelDigBalanco"));
    forms::registra<TfrmRelProdInvData>(QStringLiteral("TfrmRelProdInvData"));
    forms::registra<TfrmRelProdInvProd>(QStringLiteral("TfrmRelProdInvProd"));
    forms::registra<TfrmExpProd>(QStringLiteral("TfrmExpProd"));
    forms::registra<TfrmProducao>(QStringLiteral("TfrmProducao"));
    forms::registra<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"));
}
} // namespace stock
