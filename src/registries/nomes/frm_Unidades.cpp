/*
 * Builds the captions, messages and switches of the units registry and hands them, with the
 * nomes::Unidades table, to TCadastroNomes. Nothing here handles a click or runs SQL: the window's
 * behaviour comes from the base class, and this code only feeds its constructor.
 */
#include "registries/nomes/frm_Unidades.h"

namespace
{
TCadastroNomes::Textos textosUnidades()
{
    // Default-initialised, so a flag without an initialiser of its own holds no defined value
    // until assigned; the flags below are set even where they are false.
    TCadastroNomes::Textos t;
    t.objeto = QStringLiteral("frmUnidades");
    t.titulo = QStringLiteral("Cadastro de unidades/pesos/medidas");
    t.rotuloChave = QStringLiteral("Sigla do produto");
    t.rotuloDescricao = QStringLiteral("Nome do produto");
    t.rotuloId = QStringLiteral("Código");
    t.total = QStringLiteral("Total de descrições de unidades cadastradas: ");
    t.maiusculas = false;
    t.informe = QStringLiteral("Informe o nome da unidade e sua sigla");
    t.tituloInforme = QStringLiteral("Validação Nome de Unidade");
    t.tituloValidacao = QStringLiteral("Validação Nome de Unidade");
    t.jaExiste = QStringLiteral("Este nome de unidade já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de unidade já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de unidade na lista ao lado");
    t.tituloSelecione = QStringLiteral("Alteração de Unidade");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id da unidade no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome da Unidade");
    t.confirmaExclusao = QStringLiteral("Tem certeza ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão de Unidade.");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome da unidade no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome da Unidade");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Unidade de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome de Unidade");
    t.local = QStringLiteral("frm_Unidades, Unidades");
    // %1 and %2 are places for QString::arg: 12 and Caixa give " Cód.Unidades: 12  Descrição:
    // Caixa", leading space included.
    t.complemento = QStringLiteral(" Cód.Unidades: %1  Descrição: %2");
    t.textoExclusao = QStringLiteral("Id %1 Descrição: %2");
    t.chaveSeteDigitos = false;
    t.recarregaListas = false;
    return t;
}
} // namespace

// The Textos value is a temporary that ends with the base constructor call, so a reference to it
// kept past that point would dangle.
TfrmUnidades::TfrmUnidades(QWidget *parent) : TCadastroNomes(nomes::Unidades, textosUnidades(), parent) {}

TfrmUnidades::~TfrmUnidades() = default;
