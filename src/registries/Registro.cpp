#include "registries/Registro.h"

#include "core/FormRegistry.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/fornecedores/frm_FornecCli.h"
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
    registra<TfrmBuscaCEP>(QStringLiteral("TfrmBuscaCEP"), &frmBuscaCEP);
    registra<TfrmBuscaCNPJ>(QStringLiteral("TfrmBuscaCNPJ"), &frmBuscaCNPJ);
    registra<TfrmConsDesp>(QStringLiteral("TfrmConsDesp"), &frmConsDesp);
    registra<TfrmCategorias>(QStringLiteral("TfrmCategorias"), &frmCategorias);
    registra<TfrmNomeProdutos>(QStringLiteral("TfrmNomeProdutos"), &frmNomeProdutos);
    registra<TfrmMarcas>(QStringLiteral("TfrmMarcas"), &frmMarcas);
    registra<TfrmUnidades>(QStringLiteral("TfrmUnidades"), &frmUnidades);
}
} // namespace registries
