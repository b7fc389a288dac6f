/*
 * Ties report window types to the text names they are registered under, in one function that does
 * nothing else. A type is passed as a template argument, so its header has to be included here.
 * Nineteen names stand for a type of their own, while three share TfrmAbcClientes and differ by
 * the mode given with them.
 */
#include "reports/Registro.h"

#include "core/FormRegistry.h"
#include "reports/abc/frm_AbcClientes.h"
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
    // The compiler does not compare the type with the text: renaming a class leaves its registered
    // name as it was, and a misspelt name still builds.
    forms::registra<TfrmRelABCValor>(QStringLiteral("TfrmRelABCValor"));
    forms::registra<TfrmRelABCQuantidade>(QStringLiteral("TfrmRelABCQuantidade"));
    forms::registra<TfrmRelABCSecao>(QStringLiteral("TfrmRelABCSecao"));
    forms::registra<TfrmRelABCSecaoSint>(QStringLiteral("TfrmRelABCSecaoSint"));
    // One class serves three names, with the enumerator choosing the variant: "TfrmAbcProdCli"
    // gives TfrmAbcClientes in its Produtos mode. The last two names are therefore not class names
    // to search for.
    forms::registraComo<TfrmAbcClientes>(QStringLiteral("TfrmAbcClientes"), TfrmAbcClientes::Clientes);
    forms::registraComo<TfrmAbcClientes>(QStringLiteral("TfrmAbcProdCli"), TfrmAbcClientes::Produtos);
    forms::registraComo<TfrmAbcClientes>(QStringLiteral("TfrmAbcCliProd"), TfrmAbcClientes::ClientesProdutos);
    forms::registra<TfrmGrafProd>(QStringLiteral("TfrmGrafProd"));
    forms::registra<TfrmStatusPro>(QStringLiteral("TfrmStatusPro"));
    forms::registra<TfrmStatusPro2>(QStringLiteral("TfrmStatusPro2"));
    // From here to TfrmRelVendaProdPeriodo no included header bears the window's name; look for
    // these classes in the grouped headers of reports/estoque.
    forms::registra<TfrmRelProdQtdEstoque>(QStringLiteral("TfrmRelProdQtdEstoque"));
    forms::registra<TfrmRelEstoquePorSecao>(QStringLiteral("TfrmRelEstoquePorSecao"));
    forms::registra<TfrmRelEstoqueSecao>(QStringLiteral("TfrmRelEstoqueSecao"));
    forms::registra<TfrmRelProdutosSecao>(QStringLiteral("TfrmRelProdutosSecao"));
    forms::registra<TfrmRelCategorias>(QStringLiteral("TfrmRelCategorias"));
    forms::registra<TfrmRelProdutosVinculados>(QStringLiteral("TfrmRelProdutosVinculados"));
    forms::registra<TfrmRelProdutosCompostos>(QStringLiteral("TfrmRelProdutosCompostos"));
    forms::registra<TfrmRelGrupEspeciais>(QStringLiteral("TfrmRelGrupEspeciais"));
    forms::registra<TfrmRelCmvEstatico>(QStringLiteral("TfrmRelCmvEstatico"));
    forms::registra<TfrmRelProdutosMaisVendidos>(QStringLiteral("TfrmRelProdutosMaisVendidos"));
    forms::registra<TfrmRelVendaProdPeriodo>(QStringLiteral("TfrmRelVendaProdPeriodo"));
    forms::registra<TfrmProdEstatico>(QStringLiteral("TfrmProdEstatico"));
}
} // namespace reports
