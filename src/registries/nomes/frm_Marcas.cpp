/*
 * Sets up the generic word registry window for brands by handing its base the brands' table
 * description and a filled set of texts and switches; the behaviour itself is in the base.
 */
#include "registries/nomes/frm_Marcas.h"

namespace
{
// Returns the set by value, ready to be moved into the base's constructor call. The texts
// duplicada, falhaInsercao and tituloFalhaInsercao, which the product names window fills, keep
// their defaults here.
TCadastroNomes::Textos textosMarcas()
{
    TCadastroNomes::Textos t;
    t.objeto = QStringLiteral("frmMarcas");
    t.titulo = QStringLiteral("Cadastro de marcas");
    t.rotuloChave = QStringLiteral("Nome da marca");
    t.rotuloId = QStringLiteral("Id:");
    t.rotuloOrdenaNome = QStringLiteral("Marca");
    t.total = QStringLiteral("Total de nomes de marcas cadastradas: ");
    t.maiusculas = true;
    t.informe = QStringLiteral("Informe o nome da marca");
    t.tituloInforme = QStringLiteral("Validação Nome da Marca");
    t.tituloValidacao = QStringLiteral("Validação Nome da Marca");
    t.jaExiste = QStringLiteral("Este nome de marca já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de marca já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de marca na lista abaixo.");
    t.tituloSelecione = QStringLiteral("Alteração Marca");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id do nome da marca  no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome de Marca");
    t.confirmaExclusao = QStringLiteral("Tem certeza excluir o registro ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão Nome da Marca");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome da marca no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome da Marca");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Marca de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome da Marca");
    t.local = QStringLiteral("frm_Marcas, Marcas");
    // The numbered places are filled in order, id first and brand second; a changed text must keep
    // both.
    t.complemento = QStringLiteral(" Id Marca: %1  Marca: %2");
    t.textoExclusao = QStringLiteral("Id Marca: %1 Marca: %2");
    t.chaveSeteDigitos = false;
    t.recarregaListas = true;
    return t;
}
} // namespace

// The texts come from a free function because the arguments are evaluated before the base exists,
// when no member of this window may be used yet. The table description is a program-wide constant,
// so it outlives the window.
TfrmMarcas::TfrmMarcas(QWidget *parent) : TCadastroNomes(nomes::Marcas, textosMarcas(), parent) {}

TfrmMarcas::~TfrmMarcas() = default;
