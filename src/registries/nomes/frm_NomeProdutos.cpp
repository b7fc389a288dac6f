/*
 * Sets up the generic word registry window for product base names by handing its base the table
 * description and a filled set of texts and switches; the behaviour itself is in the base.
 */
#include "registries/nomes/frm_NomeProdutos.h"

namespace
{
// Starts from the defaults of Textos and overwrites them one by one, so a field added to the
// structure keeps its default here until it is set.
TCadastroNomes::Textos textosNomeProdutos()
{
    TCadastroNomes::Textos t;
    t.objeto = QStringLiteral("frmNomeProdutos");
    t.titulo = QStringLiteral("Cadastro de nome de produtos");
    t.rotuloChave = QStringLiteral("Nome do produto");
    t.rotuloId = QStringLiteral("Id:");
    t.rotuloOrdenaNome = QStringLiteral("Nome do produto");
    t.total = QStringLiteral("Total de nomes de produtos cadastrados: ");
    t.maiusculas = true;
    t.informe = QStringLiteral("Informe o nome do produto");
    t.tituloInforme = QStringLiteral("Validação Nome do Produto");
    t.tituloValidacao = QStringLiteral("Validação Nome de Produto");
    t.jaExiste = QStringLiteral("Este nome de produto já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de produto já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de produto na lista ao lado");
    t.tituloSelecione = QStringLiteral("Alteração de nome de produto");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id do nome do produto no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome de Produto");
    t.confirmaExclusao = QStringLiteral("Tem certeza ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão de nome de produto.");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome do produto no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome de Produto");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Nome de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome de Produto");
    t.local = QStringLiteral("frm_NomeProdutos, NomeProdutos");
    // %1 takes the id and %2 the name, here and in the deletion text below; swapping the places
    // would swap the two in the result.
    t.complemento = QStringLiteral(" iD Produto: %1  Nome Produto: %2");
    t.textoExclusao = QStringLiteral(" Id Nome Prod.: %1  Descrição: %2");
    // Differs from the brands window, which sets this to false.
    t.chaveSeteDigitos = true;
    t.recarregaListas = true;
    // This text and the two after it, for a repeated key and for a failed insertion, are filled
    // here but left at their defaults by the brands window.
    t.duplicada = QStringLiteral("Chave Sequencial Duplicada. Avise ao Suporte");
    t.falhaInsercao = QStringLiteral("Não foi Prssível Gravar");
    t.tituloFalhaInsercao = QStringLiteral("Acesso Banco de Dados");
    return t;
}
} // namespace

// The table description and the texts must belong to the same registry, as nothing here checks one
// against the other. The texts are built before the base is constructed, hence a free function and
// not a method.
TfrmNomeProdutos::TfrmNomeProdutos(QWidget *parent) : TCadastroNomes(nomes::NomeProdutos, textosNomeProdutos(), parent)
{
}

TfrmNomeProdutos::~TfrmNomeProdutos() = default;
