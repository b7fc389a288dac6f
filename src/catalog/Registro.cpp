/*
 * Ties each catalog window class to a text name in the forms registry, so that a menu or another
 * window can open it by name without including its header. The windows named here are registered
 * directly; those of the visao and alteracao areas are added by their own functions, called at the
 * end. A window can be opened by name once this has run, so it belongs to the program's start.
 */
#include "catalog/Registro.h"

#include "catalog/alteracao/Registro.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/codigos/frm_CodigoFornec.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/codigos/frm_CodigoFornecInc.h"
#include "catalog/padroniza/frm_BotaCategoria.h"
#include "catalog/padroniza/frm_BotaComplemento.h"
#include "catalog/padroniza/frm_BotaGramatura.h"
#include "catalog/padroniza/frm_BotaMarca.h"
#include "catalog/padroniza/frm_BotaProd.h"
#include "catalog/padroniza/frm_BuscaAvancada.h"
#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/inclusao/frm_ProdutosIncRed.h"
#include "catalog/inclusao/frm_ProdutosInclusaoMono.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "catalog/lojas/frm_VincProdLoja.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/Registro.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    // The compiler checks the class between the angle brackets but not the text beside it: a
    // misspelt name still builds, and the window is then not found under the name its openers use.
    // Both must be changed together when a class is renamed.
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"));
    forms::registra<TfrmCodigoBarras>(QStringLiteral("TfrmCodigoBarras"));
    forms::registra<TfrmCodigoBarrasAlt>(QStringLiteral("TfrmCodigoBarrasAlt"));
    forms::registra<TfrmCodigoBarrasInc>(QStringLiteral("TfrmCodigoBarrasInc"));
    forms::registra<TfrmCodigoFornec>(QStringLiteral("TfrmCodigoFornec"));
    forms::registra<TfrmCodigoFornecAlt>(QStringLiteral("TfrmCodigoFornecAlt"));
    forms::registra<TfrmCodigoFornecInc>(QStringLiteral("TfrmCodigoFornecInc"));
    forms::registra<TfrmBotaProd>(QStringLiteral("TfrmBotaProd"));
    forms::registra<TfrmBotaMarca>(QStringLiteral("TfrmBotaMarca"));
    forms::registra<TfrmBotaGramatura>(QStringLiteral("TfrmBotaGramatura"));
    forms::registra<TfrmBotaComplemento>(QStringLiteral("TfrmBotaComplemento"));
    forms::registra<TfrmBotaCategoria>(QStringLiteral("TfrmBotaCategoria"));
    forms::registra<TfrmBuscaAvancada>(QStringLiteral("TfrmBuscaAvancada"));
    forms::registra<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"));
    forms::registra<TfrmProdLojas>(QStringLiteral("TfrmProdLojas"));
    forms::registra<TfrmVincProdLoja>(QStringLiteral("TfrmVincProdLoja"));
    forms::registra<TfrmProdutosInclusao>(QStringLiteral("TfrmProdutosInclusao"));
    forms::registra<TfrmProdutosIncRed>(QStringLiteral("TfrmProdutosIncRed"));
    forms::registra<TfrmProdutosInclusaoMono>(QStringLiteral("TfrmProdutosInclusaoMono"));
    // These two share this function's name, so the namespace in front is what keeps the call from
    // coming back here. A new window of either area is added in that area's function.
    visao::registraJanelas();
    alteracao::registraJanelas();
}
} // namespace catalog
