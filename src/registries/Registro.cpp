/*
 * Enters the registry windows in the form registry, each under a text name. registraJanelas has to
 * run before a window can be found by one of these names. Most entries pair a name with its own
 * class, while three names share TfrmNomes and differ in the value registered with them.
 */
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
#include "registries/nomes/frm_Nomes.h"

namespace registries
{
void registraJanelas()
{
    // The fiscal windows are registered by their own function, called from here so that one call
    // covers both groups.
    registraFiscal();

    using forms::registra;
    // The text is the key used for lookup and isn't tied to the class by the compiler: renaming a
    // class leaves the old key working, while changing the text breaks whoever asks for it.
    registra<TfrmFornecCli>(QStringLiteral("TfrmFornecCli"));
    registra<TfrmBuscaCEP>(QStringLiteral("TfrmBuscaCEP"));
    registra<TfrmBuscaCNPJ>(QStringLiteral("TfrmBuscaCNPJ"));
    registra<TfrmConsDesp>(QStringLiteral("TfrmConsDesp"));
    registra<TfrmConsRec>(QStringLiteral("TfrmConsRec"));
    registra<TfrmConsFornec>(QStringLiteral("TfrmConsFornec"));
    registra<TfrmCategorias>(QStringLiteral("TfrmCategorias"));
    registra<TfrmDepSec>(QStringLiteral("TfrmDepSec"));
    registra<TfrmMotivoDevolucao>(QStringLiteral("TfrmMotivoDevolucao"));
    registra<TfrmDestinos>(QStringLiteral("TfrmDestinos"));
    registra<TfrmGrupamentosEspeciais>(QStringLiteral("TfrmGrupamentosEspeciais"));
    registra<TfrmLinhaProdutos>(QStringLiteral("TfrmLinhaProdutos"));
    // One class serves product names, brands and units; the Cadastro value tells it which. These
    // keys aren't class names, so a search for a class called TfrmMarcas finds nothing here.
    forms::registraComo<TfrmNomes>(QStringLiteral("TfrmNomeProdutos"), nomes::Cadastro::NomeProdutos);
    forms::registraComo<TfrmNomes>(QStringLiteral("TfrmMarcas"), nomes::Cadastro::Marcas);
    forms::registraComo<TfrmNomes>(QStringLiteral("TfrmUnidades"), nomes::Cadastro::Unidades);
    registra<TfrmBancos>(QStringLiteral("TfrmBancos"));
    registra<TfrmLojas>(QStringLiteral("TfrmLojas"));
    registra<TfrmDadosLoja>(QStringLiteral("TfrmDadosLoja"));
}
} // namespace registries
