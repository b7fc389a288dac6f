#include "reports/Registro.h"

#include "core/FormRegistry.h"
#include "reports/abc/frm_AbcCliProd.h"
#include "reports/abc/frm_AbcClientes.h"
#include "reports/abc/frm_AbcProdCli.h"
#include "reports/abc/frm_RelABCQuantidade.h"
#include "reports/abc/frm_RelABCSecao.h"
#include "reports/abc/frm_RelABCSecaoSint.h"
#include "reports/abc/frm_RelABCValor.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "reports/estatistica/frm_StatusPro2.h"
#include "reports/estoque/frm_Listagens.h"
#include "reports/estoque/frm_ProdEstatico.h"
#include "reports/estoque/frm_RelEstoque.h"
#include "reports/estoque/frm_RelFaixaCategoria.h"
#include "reports/estoque/frm_RelVendas.h"

namespace reports
{
void registraJanelas()
{
    forms::registra<TfrmRelABCValor>(QStringLiteral("TfrmRelABCValor"), &frmRelABCValor);
    forms::registra<TfrmRelABCQuantidade>(QStringLiteral("TfrmRelABCQuantidade"), &frmRelABCQuantidade);
    forms::registra<TfrmRelABCSecao>(QStringLiteral("TfrmRelABCSecao"), &frmRelABCSecao);
    forms::registra<TfrmRelABCSecaoSint>(QStringLiteral("TfrmRelABCSecaoSint"), &frmRelABCSecaoSint);
    forms::registra<TfrmAbcClientes>(QStringLiteral("TfrmAbcClientes"), &frmAbcClientes);
    forms::registra<TfrmAbcProdCli>(QStringLiteral("TfrmAbcProdCli"), &frmAbcProdCli);
    forms::registra<TfrmAbcCliProd>(QStringLiteral("TfrmAbcCliProd"), &frmAbcCliProd);
    forms::registra<TfrmGrafProd>(QStringLiteral("TfrmGrafProd"), &frmGrafProd);
    forms::registra<TfrmStatusPro>(QStringLiteral("TfrmStatusPro"), &frmStatusPro);
    forms::registra<TfrmStatusPro2>(QStringLiteral("TfrmStatusPro2"), &frmStatusPro2);
    forms::registra<TfrmRelProdQtdEstoque>(QStringLiteral("TfrmRelProdQtdEstoque"), &frmRelProdQtdEstoque);
    forms::registra<TfrmRelEstoquePorSecao>(QStringLiteral("TfrmRelEstoquePorSecao"), &frmRelEstoquePorSecao);
    forms::registra<TfrmRelEstoqueSecao>(QStringLiteral("TfrmRelEstoqueSecao"), &frmRelEstoqueSecao);
    forms::registra<TfrmRelProdutosSecao>(QStringLiteral("TfrmRelProdutosSecao"), &frmRelProdutosSecao);
    forms::registra<TfrmRelCategorias>(QStringLiteral("TfrmRelCategorias"), &frmRelCategorias);
    forms::registra<TfrmRelProdutosVinculados>(QStringLiteral("TfrmRelProdutosVinculados"), &frmRelProdutosVinculados);
    forms::registra<TfrmRelProdutosCompostos>(QStringLiteral("TfrmRelProdutosCompostos"), &frmRelProdutosCompostos);
    forms::registra<TfrmRelGrupEspeciais>(QStringLiteral("TfrmRelGrupEspeciais"), &frmRelGrupEspeciais);
    forms::registra<TfrmRelCmvEstatico>(QStringLiteral("TfrmRelCmvEstatico"), &frmRelCmvEstatico);
    forms::registra<TfrmRelProdutosMaisVendidos>(QStringLiteral("TfrmRelProdutosMaisVendidos"),
                                                 &frmRelProdutosMaisVendidos);
    forms::registra<TfrmRelVendaProdPeriodo>(QStringLiteral("TfrmRelVendaProdPeriodo"), &frmRelVendaProdPeriodo);
    forms::registra<TfrmProdEstatico>(QStringLiteral("TfrmProdEstatico"), &frmProdEstatico);
}
} // namespace reports
