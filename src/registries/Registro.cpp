#include "registries/Registro.h"

#include "core/FormRegistry.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "registries/lojas/frm_DadosLoja.h"
#include "registries/lojas/frm_Lojas.h"
#include "registries/nomes/frm_Marcas.h"
#include "registries/nomes/frm_NomeProdutos.h"
#include "registries/nomes/frm_Unidades.h"

namespace registries
{
void registraJanelas()
{
    registraFiscal();

    using forms::registra;
    registra<TfrmFornecCli>(QStringLiteral("TfrmFornecCli"), &frmFornecCli);
    registra<TfrmCategorias>(QStringLiteral("TfrmCategorias"), &frmCategorias);
    registra<TfrmNomeProdutos>(QStringLiteral("TfrmNomeProdutos"), &frmNomeProdutos);
    registra<TfrmMarcas>(QStringLiteral("TfrmMarcas"), &frmMarcas);
    registra<TfrmUnidades>(QStringLiteral("TfrmUnidades"), &frmUnidades);
    registra<TfrmBancos>(QStringLiteral("TfrmBancos"), &frmBancos);
    registra<TfrmLojas>(QStringLiteral("TfrmLojas"), &frmLojas);
    registra<TfrmDadosLoja>(QStringLiteral("TfrmDadosLoja"), &frmDadosLoja);
}
} // namespace registries
