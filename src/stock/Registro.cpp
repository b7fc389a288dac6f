/*
 * Ties text names to the stock window classes in the form registry. Entries made with registra use
 * the class name itself, while registraComo puts one class under several names and gives each name
 * its own enum value. The names are plain strings, so the compiler checks the class and the value
 * but not the text: renaming a class leaves its registered name as it was.
 */
#include "stock/Registro.h"

#include "core/FormRegistry.h"
#include "stock/avarias/frm_AvariasTrocas.h"
#include "stock/avarias/frm_AvariasTrocasBaixas.h"
#include "stock/avarias/frm_AvariasTrocasFornec.h"
#include "stock/avarias/frm_ImpTroca.h"
#include "stock/desmembra/frm_DesagregaCons.h"
#include "stock/desmembra/frm_DesagregaSimula.h"
#include "stock/desmembra/frm_Desmembra.h"
#include "stock/inventario/frm_AtualizaIvent.h"
#include "stock/inventario/frm_AtualizaIventCat.h"
#include "stock/inventario/frm_DigInventario.h"
#include "stock/inventario/frm_ImpInvDel.h"
#include "stock/inventario/frm_ImpInvTxt.h"
#include "stock/inventario/frm_InvLayOut.h"
#include "stock/producao/frm_Producao.h"
#include "stock/producao/frm_ProducaoGrade.h"
#include "stock/relatorios/frm_ExpProd.h"
#include "stock/relatorios/frm_RelBalanco.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "stock/transferencia/frm_ImpTransferencia.h"
#include "stock/transferencia/frm_Transferencia.h"

namespace stock
{
void registraJanelas()
{
    forms::registra<TfrmDigInventario>(QStringLiteral("TfrmDigInventario"));
    // One layout window serves two names, and the value fixes which kind of layout it works on.
    // The bare class name TfrmInvLayOut is not registered here, so only the two longer names lead
    // to it.
    forms::registraComo<TfrmInvLayOut>(QStringLiteral("TfrmInvLayOutTxt"), inventario::TipoLayout::Fixo);
    forms::registraComo<TfrmInvLayOut>(QStringLiteral("TfrmInvLayOutDel"), inventario::TipoLayout::Delimitado);
    forms::registra<TfrmImpInvTxt>(QStringLiteral("TfrmImpInvTxt"));
    forms::registra<TfrmImpInvDel>(QStringLiteral("TfrmImpInvDel"));
    forms::registra<TfrmAtualizaIvent>(QStringLiteral("TfrmAtualizaIvent"));
    forms::registra<TfrmAtualizaIventCat>(QStringLiteral("TfrmAtualizaIventCat"));
    forms::registra<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"));
    forms::registra<TfrmAvariasTrocasFornec>(QStringLiteral("TfrmAvariasTrocasFornec"));
    forms::registra<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"));
    // The two names differ by little, but the first makes the supplier optional and the second
    // makes it mandatory, so swapping the values would change what the window demands.
    forms::registraComo<TfrmImpTroca>(QStringLiteral("TfrmImpTrocaFornec"), TfrmImpTroca::Fornecedor::Opcional);
    forms::registraComo<TfrmImpTroca>(QStringLiteral("TfrmImpTrocaPorFornec"), TfrmImpTroca::Fornecedor::Obrigatorio);
    forms::registra<TfrmDesmembra>(QStringLiteral("TfrmDesmembra"));
    forms::registra<TfrmDesagregaCons>(QStringLiteral("TfrmDesagregaCons"));
    forms::registra<TfrmDesagregaSimula>(QStringLiteral("TfrmDesagregaSimula"));
    forms::registra<TfrmTransferencia>(QStringLiteral("TfrmTransferencia"));
    forms::registra<TfrmExpProdutos>(QStringLiteral("TfrmExpProdutos"));
    forms::registra<TfrmImpTransferencia>(QStringLiteral("TfrmImpTransferencia"));
    // Three reports share one window class, told apart by the Relatorio value. A further report of
    // this kind needs a new enum value and a line of its own here.
    forms::registraComo<TfrmRelBalanco>(QStringLiteral("TfrmRelDigBalanco"), relbalanco::Relatorio::Digitacao);
    forms::registraComo<TfrmRelBalanco>(QStringLiteral("TfrmRelProdInvData"), relbalanco::Relatorio::InvData);
    forms::registraComo<TfrmRelBalanco>(QStringLiteral("TfrmRelProdInvProd"), relbalanco::Relatorio::InvProd);
    forms::registra<TfrmExpProd>(QStringLiteral("TfrmExpProd"));
    forms::registra<TfrmProducao>(QStringLiteral("TfrmProducao"));
    forms::registra<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"));
}
} // namespace stock
