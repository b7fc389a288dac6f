#include "app/frm_BuscaMenu.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Interfaces.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{
// What picking an entry does to the table handed over.
enum class Tabela
{
    Esvazia,
    Mantem,
    Define
};

enum class AcaoBusca
{
    Abre,         // opens the window of texto, or of the entry's own class when texto is empty
    AbreConsulta, // opens it as a stand-alone query (janelas::IConsultaAvulsa)
    Admin,        // opens it for the administrator only; texto is the refusal for anybody else
    Mensagem      // only says texto: the screen is reached from another window
};

struct EntradaBusca
{
    const char *classe;
    Tabela tabela;
    const char *valor;
    AcaoBusca acao;
    const char *texto;
};

// Compared exactly, letter case included.
const EntradaBusca entradas[] = {
    {"TfrmAparencias", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpTransferencia", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmItensSped", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFePerda", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeVendasSimples", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelFinalizadoras", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmAvariasTrocasBaixas", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmConsNFeItens", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeDevolucao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmConsNFeFornec", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpTrocaFornec", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpTrocaPorFornec", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeEntraNFCe", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeLivre", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeEntrada", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeConsulta", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeCarta", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmCheques", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeImpostos", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmTitulosReceber", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmConsTitulosReceber", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeGrade", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmLogErros", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmDigInventario", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeInutilizacao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeCancelamento", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmProdutosGrade", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmPDVLoja", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmDadosLoja", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmCargaPdv", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmAltSenha", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmOfertasCons", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmCargaPdvMono", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmParBalanca", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRecePDV_Mono", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmFimDia", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmTaxasTef", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmPagueXleveY_Raiz", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmDadosCliente", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelABCValor", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelABCQuantidade", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelABCSecao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmProducaoGrade", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmNFeEntradaDDM", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdQtdEstoque", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelPrecoUltAlt", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelEstoquePorSecao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdutosSecao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelCategorias", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdutosVinculados", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelLogAlteracao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdutosCompostos", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelGrupEspeciais", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmEtiquetasBarras", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmVendasTef", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdutosMaisVendidos", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmFechaFin", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmAutorizaPagto", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmConsultaContasPagar", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBcoCodLanctos", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBcoLinkLanctos", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelDigBalanco", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmInvLayOutTxt", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmInvLayOutDel", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpInvTxt", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmVisualizadorEtiquetas", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelPrecoUltAltSecao", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpInvDel", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmExpProd", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdInvData", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmAtualizaIvent", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmSelecionaPagto", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmConsPagto", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBaixaContasInd", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBaixaContasMult", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmEstornoPagto", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdInvProd", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelDesp", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelProdVendICMS", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelDespesas", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBaixaRecebMult", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelReceitas", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmRelVendaProdPeriodo", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBaixaRecebCartoes", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmBaixaRecebCli", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmEstornoReceb", Tabela::Esvazia, "", AcaoBusca::Abre, ""},
    {"TfrmImpNFe", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmAltPrecosLj", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmAltPrecosTodas", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmAltPrecosProd", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmRelAltPrecos", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmRelErros", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmConfCertificados", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmTestaStatus", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmNFeVendas", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmNFeTransferencia", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmAltSenhaCompradores", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmCartoes", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmPedidosGrade", Tabela::Mantem, "", AcaoBusca::Abre, ""},
    {"TfrmUsuarios", Tabela::Define, "Usuarios", AcaoBusca::Abre, ""},
    {"TfrmComponentes", Tabela::Define, "Componentes", AcaoBusca::Abre, ""},
    {"TfrmPerfilUsuario", Tabela::Define, "PerfilUsuario", AcaoBusca::Abre, ""},
    {"TfrmCategorias", Tabela::Define, "Categorias", AcaoBusca::Abre, ""},
    {"TfrmBancos", Tabela::Define, "Bancos", AcaoBusca::Abre, ""},
    {"TfrmReceitas", Tabela::Define, "Receitas", AcaoBusca::Abre, ""},
    {"TfrmFornecCli", Tabela::Define, "FornecClientes", AcaoBusca::Abre, ""},
    {"TfrmDespesas", Tabela::Define, "Despesas", AcaoBusca::Abre, ""},
    {"TfrmNomeProdutos", Tabela::Define, "NomeProdutos", AcaoBusca::Abre, ""},
    {"TfrmUnidades", Tabela::Define, "Unidades", AcaoBusca::Abre, ""},
    {"TfrmMarcas", Tabela::Define, "Marcas", AcaoBusca::Abre, ""},
    {"TfrmNCM", Tabela::Define, "Ncm", AcaoBusca::Abre, ""},
    {"TfrmGrupamentosEspeciais", Tabela::Define, "GrEspec", AcaoBusca::Abre, ""},
    {"TfrmMotivoDevolucao", Tabela::Define, "Devolucoes", AcaoBusca::Abre, ""},
    {"TfrmSPED", Tabela::Define, "Contas_500", AcaoBusca::Abre, ""},
    {"TfrmParamNFCeFuso", Tabela::Define, "Param_NFCe", AcaoBusca::Abre, ""},
    {"TfrmNotaEntrada", Tabela::Define, "Nota", AcaoBusca::Abre, ""},
    {"TfrmDestinos", Tabela::Define, "Nota", AcaoBusca::Abre, ""},
    {"TfrmAvariasTrocas", Tabela::Define, "AvariasTrocas", AcaoBusca::Abre, ""},
    {"TfrmTransferencia", Tabela::Define, "Transferencias", AcaoBusca::Abre, ""},
    {"TfrmUnicaNota", Tabela::Define, "Notas", AcaoBusca::Abre, ""},
    {"TfrmEspelhoNotas", Tabela::Define, "Notas", AcaoBusca::Abre, ""},
    {"TfrmCompradores", Tabela::Define, "Compradores", AcaoBusca::Abre, ""},
    {"TfrmLinhaProdutos", Tabela::Define, "GrLinhaItens", AcaoBusca::Abre, ""},
    {"TfrmCodigoBarrasInc", Tabela::Define, "Ean", AcaoBusca::Abre, ""},
    {"TfrmAvariasTrocasFornec", Tabela::Define, "AvariasTrocasFornec", AcaoBusca::Abre, ""},
    {"TfrmLogAlteracoes", Tabela::Define, "Log_Alteracoes", AcaoBusca::Abre, ""},
    {"TfrmLojas", Tabela::Define, "Lojas", AcaoBusca::Admin, "O usuário atual não possui acesso ao cadastro de lojas."},
    {"TfrmPerfilFiscal", Tabela::Define, "Perfil_Fiscal", AcaoBusca::Admin,
     "O usuário atual não possui acesso ao cadastro de Perfil fiscal."},
    {"TfrmConfEmissor", Tabela::Mantem, "", AcaoBusca::Admin,
     "O usuário atual não possui acesso as configurações de emissor."},
    {"TfrmFinalizadoras", Tabela::Esvazia, "", AcaoBusca::Admin,
     "O usuário atual não possui acesso ao cadastro de finalizadoras."},
    {"TfrmPerfilPreDef", Tabela::Define, "PerfilPreDef", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de perfil de usuários\"."},
    {"TfrmConsDesp", Tabela::Define, "Despesas", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de destinos\"."},
    {"TfrmConsFornec", Tabela::Define, "FornecClientes", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de clientes e fornecedores\"."},
    {"TfrmConsMun", Tabela::Define, "Municipios", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de fornecedores e clientes.\"."},
    {"TfrmConsCategorias", Tabela::Define, "Categorias", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da guia \"Dados base do Cadastro de produtos\"."},
    {"TfrmProdutosInclusao", Tabela::Define, "Categorias", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdutos", Tabela::Define, "Produtos", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da \"grade de produtos\"."},
    {"TfrmCodigoBarras", Tabela::Define, "Ean", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmCodigoFornec", Tabela::Define, "CodigoFornec", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmKitComposto", Tabela::Define, "Composto", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdLojas", Tabela::Define, "ProdExt", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos ou Alteração de produtos\"."},
    {"TfrmCodigoBarrasAlt", Tabela::Define, "Ean", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmCodigoFornecAlt", Tabela::Define, "Fornec_Codigos", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmKitCompostoAlt", Tabela::Define, "Composto", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdutosAlt", Tabela::Define, "Produtos", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmConsProd", Tabela::Define, "Produtos", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmSelecionaCartoes", Tabela::Define, "Parcelas", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos cartões."},
    {"TfrmBuscaMenu", Tabela::Esvazia, "", AcaoBusca::Mensagem, "Esta rotia já está sendo acessada."},
    {"TfrmProducao", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da grade de produção de produtos."},
    {"TfrmConsBenef", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da guia \"Dados fiscais de Cadastro de produtos\"."},
    {"TfrmConsNatRec", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmConsNCM", Tabela::Define, "Ncm", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmUsuariosLojas", Tabela::Define, "Usu_Lojas", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de usuários\"."},
    {"TfrmParcelamento", Tabela::Define, "Parcelas", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Entrada manual de nota ou importação do XML\"."},
    {"TfrmResumoNF", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Entrada manual de nota ou importação do XML\"."},
    {"TConsulta_NFCe", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Lançamentos de Notas de Entrada via XML\"."},
    {"TfrmArmazenamento", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da guia \"eCommerce - Armazenamento de Cadastro de Produtos\"."},
    {"TfrmNotaVePrecos", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "Rotina gerada através de \"Lançamento de Notas de Entrada via XML\" ou \"Nota Fiscal de Entrada Digitada "
     "Manualmente\"."},
    {"TfrmNotaXMLEntra", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Lançamento de notas de entrada via XML\"."},
    {"TfrmNotaSemCad", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Lançamento de Notas de Entrada via XML\"."},
    {"TfrmCodigoFornecInc", Tabela::Define, "CodigoFornec", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmSelCertificado", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Configura Certificados Digitais por Loja\"."},
    {"TfrmParcelamentoR", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Transferências NFe\"."},
    {"TfrmInfTransp", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Entrada de NFe\"."},
    {"TfrmRetornoSefaz", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de todas as rotinas de emissão de notas."},
    {"TfrmPedidosNovo", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Manutenção de pedidos em pedidos a fornecedor\"."},
    {"TfrmDigitaPedido", Tabela::Mantem, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de \"Pedidos Lojas Fornecedores\"."},
    {"TfrmInfCusto", Tabela::Mantem, "", AcaoBusca::Mensagem, "O acesso a esta rotina é através de \"Pedido novos\"."},
    {"TfrmImpPedidos", Tabela::Mantem, "", AcaoBusca::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmAltPedidos", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmDelPedidos", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmInfPesquisa", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmConsPedidos", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmTalaoCheque", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do cadastro de cheques."},
    {"TfrmNFeExibeDados", Tabela::Esvazia, "", AcaoBusca::Mensagem, "O acesso a esta rotina é através do grid de NFe."},
    {"TfrmPedidosXML", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de lançamentos de notas de entrada via XML ."},
    {"TfrmVincProdLoja", Tabela::Define, "Log_Alteracoes", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de cadastro de lojas."},
    {"TfrmConfigBD", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "Acesso bloqueado. Usado somente para configurar o Banco de Dados."},
    {"TfrmConsPedidosR", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da grade de pedidos."},
    {"TConsulta_Z", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da recepção das vendas dos PDVs."},
    {"TfrmPagueXleveY", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do menu de ofertas/encartes/grupamentos especiais/compre x leve y."},
    {"TfrmPagueXleveY_Alt", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do menu de ofertas/encartes/grupamentos especiais/compre x leve y."},
    {"TfrmProducao", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através da grade de produção de produtos."},
    {"TfrmVendasTefData", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através do menu rotinas financeiras/Vendas TEF."},
    {"TfrmConsBanco", Tabela::Esvazia, "", AcaoBusca::Mensagem, "O acesso a esta rotina é através de Cartões."},
    {"TfrmConsRec", Tabela::Esvazia, "", AcaoBusca::Mensagem, "O acesso a esta rotina é através de Cartões."},
    {"TfrmConsPagtoEfet", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Estorno de contas a pagar."},
    {"TfrmConsReceb", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Cadastro de títulos a receber."},
    {"TfrmSelecionaReceb", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos diversos."},
    {"TfrmSelecionaCartoes", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos cartões."},
    {"TfrmSelecionaRecCli", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos por cliente."},
    {"TfrmConsRecebEfet", Tabela::Esvazia, "", AcaoBusca::Mensagem,
     "O acesso a esta rotina é através de Estorna baixa de títulos."},
    {"TfrmConsReceitas", Tabela::Esvazia, "", AcaoBusca::Abre, "TfrmRelReceitas"},
    {"TfrmCredito", Tabela::Esvazia, "", AcaoBusca::Abre, "TfrmCreditos"},
    {"TfrmBuscaCEP", Tabela::Esvazia, "", AcaoBusca::AbreConsulta, ""},
    {"TfrmBuscaCNPJ", Tabela::Esvazia, "", AcaoBusca::AbreConsulta, ""},
};

const EntradaBusca *procura(const QString &classe)
{
    for (const EntradaBusca &e : entradas)
        if (classe == QLatin1String(e.classe))
            return &e;
    return nullptr;
}

void aplicaTabela(const EntradaBusca &e, QString &tabela)
{
    if (e.tabela == Tabela::Esvazia)
        tabela.clear();
    else if (e.tabela == Tabela::Define)
        tabela = QString::fromUtf8(e.valor);
}
} // namespace

TfrmBuscaMenu::TfrmBuscaMenu(QWidget *parent, const janelas::Meios &m) : QDialog(parent), m_meios(m)
{
    setupUi();
    connect(btnFecha, &QPushButton::clicked, this, &TfrmBuscaMenu::btnFechaClick);
    connect(lstBuscaMenu, &QListWidget::itemDoubleClicked, this, [this] { lstBuscaMenuDblClick(); });
    lstBuscaMenu->installEventFilter(this);
}

TfrmBuscaMenu::~TfrmBuscaMenu() = default;

void TfrmBuscaMenu::setupUi()
{
    setWindowTitle(QStringLiteral("Busca Rotinas"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("frmBuscaMenu"));
    setFixedSize(526, 332);
    setStyleSheet(QStringLiteral("QDialog#frmBuscaMenu { border: 2px solid rgb(22, 48, 66); background: white; }"));

    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlTopo"));
    topo->setAttribute(Qt::WA_StyledBackground);
    topo->setStyleSheet(QStringLiteral("QWidget#pnlTopo { background: rgb(22, 48, 66); } QLabel { color: white; }"));
    auto *titulo = new QLabel(QStringLiteral("Resultado da busca de rotinas"), topo);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    btnFecha = new QPushButton(QStringLiteral("X"), topo);
    btnFecha->setAutoDefault(false);
    btnFecha->setFlat(true);
    btnFecha->setFixedSize(28, 24);
    btnFecha->setCursor(Qt::PointingHandCursor);
    btnFecha->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *topoLay = new QHBoxLayout(topo);
    topoLay->setContentsMargins(8, 4, 4, 4);
    topoLay->addWidget(titulo, 1);
    topoLay->addWidget(btnFecha);

    lstBuscaMenu = new QListWidget(this);
    lstBuscaMenu->setFrameShape(QFrame::NoFrame);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(0);
    lay->addWidget(topo);
    lay->addWidget(lstBuscaMenu, 1);
}

namespace
{
const int PapelClasse = Qt::UserRole;
const int PapelQuadro = Qt::UserRole + 1;
} // namespace

void TfrmBuscaMenu::Preenche(const QList<menu::Rotina> &entradas)
{
    lstBuscaMenu->clear();
    quadro.clear();
    // the user's captions only; what the entry opens rides with it
    for (const menu::Rotina &r : entradas)
    {
        auto *item = new QListWidgetItem(r.legenda, lstBuscaMenu);
        item->setData(PapelClasse, r.classe);
        item->setData(PapelQuadro, r.quadro);
    }
}

void TfrmBuscaMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // a window without a frame is not always given the keyboard by the window manager: it takes it, so Enter
    // reaches the list
    activateWindow();
    FormShow();
}

void TfrmBuscaMenu::FormShow()
{
    if (lstBuscaMenu->count() == 0)
        return;
    lstBuscaMenu->setFocus();
    lstBuscaMenu->setCurrentRow(0);
}

QString TfrmBuscaMenu::classeDoItem(const QListWidgetItem *item)
{
    return item->data(PapelClasse).toString();
}

QString TfrmBuscaMenu::janelaDaEntrada(const QString &classe)
{
    const EntradaBusca *e = procura(classe);
    if (!e || e->acao == AcaoBusca::Mensagem)
        return {};
    return e->acao == AcaoBusca::Abre && *e->texto ? QString::fromUtf8(e->texto) : classe;
}

QStringList TfrmBuscaMenu::classesDasEntradas()
{
    QStringList out;
    for (const EntradaBusca &e : entradas)
        if (!out.contains(QLatin1String(e.classe)))
            out.append(QLatin1String(e.classe));
    return out;
}

void TfrmBuscaMenu::lstBuscaMenuKeyPress()
{
    lstBuscaMenuDblClick();
}

void TfrmBuscaMenu::lstBuscaMenuDblClick()
{
    const QList<QListWidgetItem *> selected = lstBuscaMenu->selectedItems();
    if (selected.isEmpty())
    {
        ui::showMessage(QStringLiteral("Selecione um item da lista."), QString(), ui::MsgKind::Plain, this);
        return;
    }
    if (const QString q = selected.first()->data(PapelQuadro).toString(); !q.isEmpty())
    {
        // a tile of the main menu: the menu acts it once this list is closed
        quadro = q;
        reject();
        return;
    }
    const QString classe = classeDoItem(selected.first());
    const EntradaBusca *e = procura(classe);
    if (!e)
    {
        // a window row of the menus: opened as its menu opens it
        if (forms::findClass(classe))
        {
            if (!m_meios.acessos.AcessoPerfil(classe, QString()))
                return;
            TFuncGerais::CriaForm(classe, false, parentWidget(), m_meios, janelas::comTabela(tabela, {}));
        }
        reject();
        return;
    }
    if (!m_meios.acessos.AcessoPerfil(classe, QString()))
        return;
    aplicaTabela(*e, tabela);
    const QString texto = QString::fromUtf8(e->texto);
    if (e->acao == AcaoBusca::Mensagem)
    {
        ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
        return;
    }
    if (e->acao == AcaoBusca::Admin && m_meios.sessao.login != m_meios.leituras.LoginAdministrador())
    {
        ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
        return;
    }
    const QString janela = janelaDaEntrada(classe);
    if (!forms::findClass(janela))
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"), QString(), ui::MsgKind::Plain, this);
        return;
    }
    std::function<void(QWidget *)> prepara;
    if (e->acao == AcaoBusca::AbreConsulta)
        prepara = [](QWidget *w)
        {
            if (auto *avulsa = janelas::como<janelas::IConsultaAvulsa>(w))
                avulsa->abreAvulsa();
        };
    // Owned by the main menu: the window outlives this list.
    TFuncGerais::CriaForm(janela, false, parentWidget(), m_meios, janelas::comTabela(tabela, prepara));
    reject();
}

void TfrmBuscaMenu::btnFechaClick()
{
    lstBuscaMenu->clear();
    reject();
}

bool TfrmBuscaMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstBuscaMenu && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            lstBuscaMenuKeyPress();
            return true;
        }
        if (key == Qt::Key_Escape)
        {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
