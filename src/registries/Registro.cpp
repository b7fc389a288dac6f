#include "registries/Registro.h"

#include "core/FormRegistry.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/departamentos/frm_DepSec.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/despesas/frm_ConsRec.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/devolucoes/frm_Destinos.h"
#include "registries/devolucoes/frm_MotivoDevolucao.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "registries/grupamentos/frm_GrupamentosEspeciais.h"
#include "registries/grupamentos/frm_LinhaProdutos.h"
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
    registra<TfrmBuscaCEP>(QStringLiteral("TfrmBuscaCEP"), &frmBuscaCEP);
    registra<TfrmBuscaCNPJ>(QStringLiteral("TfrmBuscaCNPJ"), &frmBuscaCNPJ);
    registra<TfrmConsDesp>(QStringLiteral("TfrmConsDesp"), &frmConsDesp);
    registra<TfrmConsRec>(QStringLiteral("TfrmConsRec"), &frmConsRec);
    registra<TfrmConsFornec>(QStringLiteral("TfrmConsFornec"), &frmConsFornec);
    registra<TfrmCategorias>(QStringLiteral("TfrmCategorias"), &frmCategorias);
    registra<TfrmDepSec>(QStringLiteral("TfrmDepSec"), &frmDepSec);
    registra<TfrmMotivoDevolucao>(QStringLiteral("TfrmMotivoDevolucao"), &frmMotivoDevolucao);
    registra<TfrmDestinos>(QStringLiteral("TfrmDestinos"), &frmDestinos);
    registra<TfrmGrupamentosEspeciais>(QStringLiteral("TfrmGrupamentosEspeciais"), &frmGrupamentosEspeciais);
    registra<TfrmLinhaProdutos>(QStringLiteral("TfrmLinhaProdutos"), &frmLinhaProdutos);
    registra<TfrmNomeProdutos>(QStringLiteral("TfrmNomeProdutos"), &frmNomeProdutos);
    registra<TfrmMarcas>(QStringLiteral("TfrmMarcas"), &frmMarcas);
    registra<TfrmUnidades>(QStringLiteral("TfrmUnidades"), &frmUnidades);
    registra<TfrmBancos>(QStringLiteral("TfrmBancos"), &frmBancos);
    registra<TfrmLojas>(QStringLiteral("TfrmLojas"), &frmLojas);
    registra<TfrmDadosLoja>(QStringLiteral("TfrmDadosLoja"), &frmDadosLoja);
}
} // namespace registries
