#include "app/frm_BuscaMenu.h"

#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmBuscaMenu *frmBuscaMenu = nullptr;

namespace
{
// What picking an entry does to Public_Tabela.
enum class Tabela
{
    Esvazia,
    Mantem,
    Define
};

enum class Acao
{
    Abre,         // opens the window of texto, or of the entry's own class when texto is empty
    AbreConsulta, // opens it as a look-up: its property "origem" is "consulta"
    Admin,        // opens it for the administrator only; texto is the refusal for anybody else
    Mensagem      // only says texto: the screen is reached from another window
};

struct EntradaBusca
{
    const char *classe;
    Tabela tabela;
    const char *valor;
    Acao acao;
    const char *texto;
};

// Compared exactly, letter case included.
const EntradaBusca entradas[] = {
    {"TfrmAparencias", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpTransferencia", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmItensSped", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFePerda", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeVendasSimples", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelFinalizadoras", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmAvariasTrocasBaixas", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmConsNFeItens", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeDevolucao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmConsNFeFornec", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpTrocaFornec", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpTrocaPorFornec", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeEntraNFCe", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeLivre", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeEntrada", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeConsulta", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeCarta", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmCheques", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeImpostos", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmTitulosReceber", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmConsTitulosReceber", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeGrade", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmLogErros", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmDigInventario", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeInutilizacao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeCancelamento", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmProdutosGrade", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmPDVLoja", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmDadosLoja", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmCargaPdv", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmAltSenha", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmOfertasCons", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmCargaPdvMono", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmParBalanca", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRecePDV_Mono", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmFimDia", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmTaxasTef", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmPagueXleveY_Raiz", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmDadosCliente", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelABCValor", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelABCQuantidade", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelABCSecao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmProducaoGrade", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmNFeEntradaDDM", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdQtdEstoque", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelPrecoUltAlt", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelEstoquePorSecao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdutosSecao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelCategorias", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdutosVinculados", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelLogAlteracao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdutosCompostos", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelGrupEspeciais", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmEtiquetasBarras", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmVendasTef", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdutosMaisVendidos", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmFechaFin", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmAutorizaPagto", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmConsultaContasPagar", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBcoCodLanctos", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBcoLinkLanctos", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelDigBalanco", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmInvLayOutTxt", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmInvLayOutDel", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpInvTxt", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmVisualizadorEtiquetas", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelPrecoUltAltSecao", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpInvDel", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmExpProd", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdInvData", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmAtualizaIvent", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmSelecionaPagto", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmConsPagto", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBaixaContasInd", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBaixaContasMult", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmEstornoPagto", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdInvProd", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelDesp", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelProdVendICMS", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelDespesas", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBaixaRecebMult", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelReceitas", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmRelVendaProdPeriodo", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBaixaRecebCartoes", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmBaixaRecebCli", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmEstornoReceb", Tabela::Esvazia, "", Acao::Abre, ""},
    {"TfrmImpNFe", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmAltPrecosLj", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmAltPrecosTodas", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmAltPrecosProd", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmRelAltPrecos", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmRelErros", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmConfCertificados", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmTestaStatus", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmNFeVendas", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmNFeTransferencia", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmAltSenhaCompradores", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmCartoes", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmPedidosGrade", Tabela::Mantem, "", Acao::Abre, ""},
    {"TfrmUsuarios", Tabela::Define, "Usuarios", Acao::Abre, ""},
    {"TfrmComponentes", Tabela::Define, "Componentes", Acao::Abre, ""},
    {"TfrmPerfilUsuario", Tabela::Define, "PerfilUsuario", Acao::Abre, ""},
    {"TfrmCategorias", Tabela::Define, "Categorias", Acao::Abre, ""},
    {"TfrmBancos", Tabela::Define, "Bancos", Acao::Abre, ""},
    {"TfrmReceitas", Tabela::Define, "Receitas", Acao::Abre, ""},
    {"TfrmFornecCli", Tabela::Define, "FornecClientes", Acao::Abre, ""},
    {"TfrmDespesas", Tabela::Define, "Despesas", Acao::Abre, ""},
    {"TfrmNomeProdutos", Tabela::Define, "NomeProdutos", Acao::Abre, ""},
    {"TfrmUnidades", Tabela::Define, "Unidades", Acao::Abre, ""},
    {"TfrmMarcas", Tabela::Define, "Marcas", Acao::Abre, ""},
    {"TfrmNCM", Tabela::Define, "Ncm", Acao::Abre, ""},
    {"TfrmGrupamentosEspeciais", Tabela::Define, "GrEspec", Acao::Abre, ""},
    {"TfrmMotivoDevolucao", Tabela::Define, "Devolucoes", Acao::Abre, ""},
    {"TfrmSPED", Tabela::Define, "Contas_500", Acao::Abre, ""},
    {"TfrmParamNFCeFuso", Tabela::Define, "Param_NFCe", Acao::Abre, ""},
    {"TfrmNotaEntrada", Tabela::Define, "Nota", Acao::Abre, ""},
    {"TfrmDestinos", Tabela::Define, "Nota", Acao::Abre, ""},
    {"TfrmAvariasTrocas", Tabela::Define, "AvariasTrocas", Acao::Abre, ""},
    {"TfrmTransferencia", Tabela::Define, "Transferencias", Acao::Abre, ""},
    {"TfrmUnicaNota", Tabela::Define, "Notas", Acao::Abre, ""},
    {"TfrmEspelhoNotas", Tabela::Define, "Notas", Acao::Abre, ""},
    {"TfrmCompradores", Tabela::Define, "Compradores", Acao::Abre, ""},
    {"TfrmLinhaProdutos", Tabela::Define, "GrLinhaItens", Acao::Abre, ""},
    {"TfrmCodigoBarrasInc", Tabela::Define, "Ean", Acao::Abre, ""},
    {"TfrmAvariasTrocasFornec", Tabela::Define, "AvariasTrocasFornec", Acao::Abre, ""},
    {"TfrmLogAlteracoes", Tabela::Define, "Log_Alteracoes", Acao::Abre, ""},
    {"TfrmLojas", Tabela::Define, "Lojas", Acao::Admin, "O usuário atual não possui acesso ao cadastro de lojas."},
    {"TfrmPerfilFiscal", Tabela::Define, "Perfil_Fiscal", Acao::Admin,
     "O usuário atual não possui acesso ao cadastro de Perfil fiscal."},
    {"TfrmConfEmissor", Tabela::Mantem, "", Acao::Admin,
     "O usuário atual não possui acesso as configurações de emissor."},
    {"TfrmFinalizadoras", Tabela::Esvazia, "", Acao::Admin,
     "O usuário atual não possui acesso ao cadastro de finalizadoras."},
    {"TfrmPerfilPreDef", Tabela::Define, "PerfilPreDef", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de perfil de usuários\"."},
    {"TfrmConsDesp", Tabela::Define, "Despesas", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de destinos\"."},
    {"TfrmConsFornec", Tabela::Define, "FornecClientes", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de clientes e fornecedores\"."},
    {"TfrmConsMun", Tabela::Define, "Municipios", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de fornecedores e clientes.\"."},
    {"TfrmConsCategorias", Tabela::Define, "Categorias", Acao::Mensagem,
     "O acesso a esta rotina é através da guia \"Dados base do Cadastro de produtos\"."},
    {"TfrmProdutosInclusao", Tabela::Define, "Categorias", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdutos", Tabela::Define, "Produtos", Acao::Mensagem,
     "O acesso a esta rotina é através da \"grade de produtos\"."},
    {"TfrmCodigoBarras", Tabela::Define, "Ean", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmCodigoFornec", Tabela::Define, "CodigoFornec", Acao::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmKitComposto", Tabela::Define, "Composto", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdLojas", Tabela::Define, "ProdExt", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos ou Alteração de produtos\"."},
    {"TfrmCodigoBarrasAlt", Tabela::Define, "Ean", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmCodigoFornecAlt", Tabela::Define, "Fornec_Codigos", Acao::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmKitCompostoAlt", Tabela::Define, "Composto", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmProdutosAlt", Tabela::Define, "Produtos", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmConsProd", Tabela::Define, "Produtos", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmSelecionaCartoes", Tabela::Define, "Parcelas", Acao::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos cartões."},
    {"TfrmBuscaMenu", Tabela::Esvazia, "", Acao::Mensagem, "Esta rotia já está sendo acessada."},
    {"TfrmProducao", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através da grade de produção de produtos."},
    {"TfrmConsBenef", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através da guia \"Dados fiscais de Cadastro de produtos\"."},
    {"TfrmConsNatRec", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmConsNCM", Tabela::Define, "Ncm", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de produtos\"."},
    {"TfrmUsuariosLojas", Tabela::Define, "Usu_Lojas", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Cadastro de usuários\"."},
    {"TfrmParcelamento", Tabela::Define, "Parcelas", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Entrada manual de nota ou importação do XML\"."},
    {"TfrmResumoNF", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Entrada manual de nota ou importação do XML\"."},
    {"TConsulta_NFCe", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Lançamentos de Notas de Entrada via XML\"."},
    {"TfrmArmazenamento", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através da guia \"eCommerce - Armazenamento de Cadastro de Produtos\"."},
    {"TfrmNotaVePrecos", Tabela::Mantem, "", Acao::Mensagem,
     "Rotina gerada através de \"Lançamento de Notas de Entrada via XML\" ou \"Nota Fiscal de Entrada Digitada "
     "Manualmente\"."},
    {"TfrmNotaXMLEntra", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Lançamento de notas de entrada via XML\"."},
    {"TfrmNotaSemCad", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Lançamento de Notas de Entrada via XML\"."},
    {"TfrmCodigoFornecInc", Tabela::Define, "CodigoFornec", Acao::Mensagem,
     "O acesso a esta rotina é através de da guia \"Dados complementares de Cadastro de produtos\"."},
    {"TfrmSelCertificado", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Configura Certificados Digitais por Loja\"."},
    {"TfrmParcelamentoR", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Transferências NFe\"."},
    {"TfrmInfTransp", Tabela::Mantem, "", Acao::Mensagem, "O acesso a esta rotina é através de \"Entrada de NFe\"."},
    {"TfrmRetornoSefaz", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de todas as rotinas de emissão de notas."},
    {"TfrmPedidosNovo", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Manutenção de pedidos em pedidos a fornecedor\"."},
    {"TfrmDigitaPedido", Tabela::Mantem, "", Acao::Mensagem,
     "O acesso a esta rotina é através de \"Pedidos Lojas Fornecedores\"."},
    {"TfrmInfCusto", Tabela::Mantem, "", Acao::Mensagem, "O acesso a esta rotina é através de \"Pedido novos\"."},
    {"TfrmImpPedidos", Tabela::Mantem, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmAltPedidos", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmDelPedidos", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmInfPesquisa", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmConsPedidos", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de pedidos."},
    {"TfrmTalaoCheque", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através do cadastro de cheques."},
    {"TfrmNFeExibeDados", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através do grid de NFe."},
    {"TfrmPedidosXML", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de lançamentos de notas de entrada via XML ."},
    {"TfrmVincProdLoja", Tabela::Define, "Log_Alteracoes", Acao::Mensagem,
     "O acesso a esta rotina é através de cadastro de lojas."},
    {"TfrmConfigBD", Tabela::Esvazia, "", Acao::Mensagem,
     "Acesso bloqueado. Usado somente para configurar o Banco de Dados."},
    {"TfrmConsPedidosR", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através da grade de pedidos."},
    {"TConsulta_Z", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através da recepção das vendas dos PDVs."},
    {"TfrmPagueXleveY", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através do menu de ofertas/encartes/grupamentos especiais/compre x leve y."},
    {"TfrmPagueXleveY_Alt", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através do menu de ofertas/encartes/grupamentos especiais/compre x leve y."},
    {"TfrmProducao", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através da grade de produção de produtos."},
    {"TfrmVendasTefData", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através do menu rotinas financeiras/Vendas TEF."},
    {"TfrmConsBanco", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através de Cartões."},
    {"TfrmConsRec", Tabela::Esvazia, "", Acao::Mensagem, "O acesso a esta rotina é através de Cartões."},
    {"TfrmConsPagtoEfet", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Estorno de contas a pagar."},
    {"TfrmConsReceb", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Cadastro de títulos a receber."},
    {"TfrmSelecionaReceb", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos diversos."},
    {"TfrmSelecionaCartoes", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos cartões."},
    {"TfrmSelecionaRecCli", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Baixa títulos por cliente."},
    {"TfrmConsRecebEfet", Tabela::Esvazia, "", Acao::Mensagem,
     "O acesso a esta rotina é através de Estorna baixa de títulos."},
    {"TfrmConsReceitas", Tabela::Esvazia, "", Acao::Abre, "TfrmRelReceitas"},
    {"TfrmCredito", Tabela::Esvazia, "", Acao::Abre, "TfrmCreditos"},
    {"TfrmBuscaCEP", Tabela::Esvazia, "", Acao::AbreConsulta, ""},
    {"TfrmBuscaCNPJ", Tabela::Esvazia, "", Acao::AbreConsulta, ""},
};

const EntradaBusca *procura(const QString &classe)
{
    for (const EntradaBusca &e : entradas)
        if (classe == QLatin1String(e.classe))
            return &e;
    return nullptr;
}

void aplicaTabela(const EntradaBusca &e)
{
    if (e.tabela == Tabela::Esvazia)
        Public_Tabela.clear();
    else if (e.tabela == Tabela::Define)
        Public_Tabela = QString::fromUtf8(e.valor);
}
} // namespace

TfrmBuscaMenu::TfrmBuscaMenu(QWidget *parent) : QDialog(parent)
{
    setupUi();
    connect(btnFecha, &QPushButton::clicked, this, &TfrmBuscaMenu::btnFechaClick);
    connect(lstBuscaMenu, &QListWidget::itemDoubleClicked, this, [this] { lstBuscaMenuDblClick(); });
    lstBuscaMenu->installEventFilter(this);
}

TfrmBuscaMenu::~TfrmBuscaMenu()
{
    if (frmBuscaMenu == this)
        frmBuscaMenu = nullptr;
}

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

void TfrmBuscaMenu::Preenche(const QStringList &entradas)
{
    lstBuscaMenu->clear();
    lstBuscaMenu->addItems(entradas);
}

void TfrmBuscaMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

void TfrmBuscaMenu::FormShow()
{
    if (lstBuscaMenu->count() == 0)
        return;
    lstBuscaMenu->setFocus();
    lstBuscaMenu->setCurrentRow(0);
}

QString TfrmBuscaMenu::classeDaEntrada(const QString &entrada)
{
    const int at = entrada.lastIndexOf(QLatin1String(" - "));
    return at < 0 ? entrada : entrada.mid(at + 3);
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
    const QString classe = classeDaEntrada(selected.first()->text());
    const EntradaBusca *e = procura(classe);
    if (!e)
    {
        reject();
        return;
    }
    if (!DataModulo1->AcessoPerfil(classe, QString()))
        return;
    aplicaTabela(*e);
    const QString texto = QString::fromUtf8(e->texto);
    if (e->acao == Acao::Mensagem)
    {
        ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
        return;
    }
    if (e->acao == Acao::Admin && Public_Login != DataModulo1->LoginAdministrador())
    {
        ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
        return;
    }
    const QString janela = e->acao == Acao::Abre && !texto.isEmpty() ? texto : classe;
    if (!forms::findClass(janela))
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"), QString(), ui::MsgKind::Plain, this);
        return;
    }
    std::function<void(QWidget *)> prepara;
    if (e->acao == Acao::AbreConsulta)
        prepara = [](QWidget *w) { w->setProperty("origem", QStringLiteral("consulta")); };
    // Owned by the main menu: the window outlives this list.
    TFuncGerais::CriaForm(janela, false, parentWidget(), prepara);
    reject();
}

void TfrmBuscaMenu::btnFechaClick()
{
    lstBuscaMenu->clear();
    reject();
}

void TfrmBuscaMenu::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmBuscaMenu::FormClose()
{
    if (frmBuscaMenu == this)
        frmBuscaMenu = nullptr;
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
