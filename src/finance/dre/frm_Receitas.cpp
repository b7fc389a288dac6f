#include "finance/dre/frm_Receitas.h"

#include "core/janelas/PassoBanco.h"

namespace
{
const TfrmDespesas::Plano PlanoReceitas = {
    .nome = QStringLiteral("frmReceitas"),
    .titulo = QStringLiteral("Cadastro de receitas"),
    .tabela = QStringLiteral("Receitas"),
    .colId = QStringLiteral("id_receita"),
    .colDesc = QStringLiteral("desc_rece"),
    .tamanhoConta = 20,
    .rotuloLog = QStringLiteral("Receita"),
    .tituloValidacao = QStringLiteral("Validação Receitas"),
    .informe = QStringLiteral("Informe corretamente o id(Completo) e a descrição da receita"),
    .semSuperior = QStringLiteral("Receita sem Instância Superior"),
    .jaExiste = QStringLiteral("Este id de Receita já existe no sistema"),
    .naoExiste = QStringLiteral("Este id de Receita não existe no sistema"),
    .tituloAlterado = QStringLiteral("Acesso Receitas"),
    .tituloSelecione = QStringLiteral("Exclusão Receita"),
    .tituloExclusao = QStringLiteral("Exclusão Receita"),
    .tituloSubitens = QStringLiteral("Exclusão Receita"),
    .falhaUpdate = janelas::SemConexao,
    .tituloFalhaUpdate = janelas::TituloConexao,
    .local = QStringLiteral("frm_Receitas, Receitas"),
    .checaPerfil = false,
};
} // namespace

TfrmReceitas::TfrmReceitas(QWidget *parent) : TfrmDespesas(parent, PlanoReceitas)
{
}

TfrmReceitas::~TfrmReceitas() = default;
