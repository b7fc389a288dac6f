#include "registries/devolucoes/frm_MotivoDevolucao.h"

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "registries/devolucoes/dados/DevolucoesSql.h"

#include <QLineEdit>

using devolucoes::DevolucoesSql;

namespace
{
const QString TituloValidacaoMotivoDevolucao = QStringLiteral("Validação devolução");
const QString TituloExclusaoMotivoDevolucao = QStringLiteral("Exclusão devolução");
const QString LocalSelectMotivoDevolucao = QStringLiteral("Erro Select frm_MotivoDevolucao, Devolucoes");
const QString LocalInsertMotivoDevolucao = QStringLiteral("Erro Insert frm_MotivoDevolucao, Devolucoes");
const QString LocalUpdateMotivoDevolucao = QStringLiteral("Erro Update frm_MotivoDevolucao, Devolucoes");
const QString TabelaMotivoDevolucao = QStringLiteral("Devolucoes");
const QString SemDescricao = QStringLiteral("Informe a descrição da devolução.");

// The rows are read through the window's module, once it exists.
TCadastroSimples::Forma formaMotivoDevolucao(const TfrmMotivoDevolucao *janela)
{
    return {.nome = QStringLiteral("frmMotivoDevolucao"),
            .titulo = QStringLiteral("Cadastro de motivos de devolução"),
            .tamanho = {820, 520},
            .total = QStringLiteral("Total de registros: "),
            .colunas = {{QStringLiteral("    Id"), 50},
                        {QStringLiteral("    Descrição"), 380},
                        {QStringLiteral("  Conta crédito"), 150},
                        {QStringLiteral("  Conta débito"), 150}},
            .le = [janela] { return DevolucoesSql(janela->dados().FDConnection1).motivos(); },
            .falhaLista = {.local = LocalSelectMotivoDevolucao}};
}

// An account of blanks only is stored empty.
QString conta(const QLineEdit *e)
{
    return e->text().trimmed().isEmpty() ? QString() : e->text();
}
} // namespace

TfrmMotivoDevolucao::TfrmMotivoDevolucao(QWidget *parent) : TCadastroSimples(formaMotivoDevolucao(this), parent)
{
    criaLista();
    criaIdEDescricao(40);
    edtCC = new QLineEdit(this);
    edtCD = new QLineEdit(this);
    defineCampos({{.widget = edtId, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtDescricao, .limpaEmRepouso = true},
                  {.widget = edtCC, .limite = 25, .limpaEmRepouso = true},
                  {.widget = edtCD, .limite = 25, .limpaEmRepouso = true}});
    poe(QStringLiteral("Id:"), edtId, 0, 0);
    poe(QStringLiteral("Descrição da devolução:"), edtDescricao, 0, 1);
    poe(QStringLiteral("Conta de crédito:"), edtCC, 0, 2);
    poe(QStringLiteral("Conta de débito:"), edtCD, 0, 3);
    edtId->setMaximumWidth(80);
    FormCreate();
}

TfrmMotivoDevolucao::~TfrmMotivoDevolucao() = default;

QList<QLineEdit *> TfrmMotivoDevolucao::camposDaLinha() const
{
    return {edtId, edtDescricao, edtCC, edtCD};
}

void TfrmMotivoDevolucao::Habilita()
{
    TCadastroSimples::Habilita();
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
    if (pBotao == janelas::Estado::Inclui)
        Limpa();
    StringGrid->setEnabled(false);
    edtDescricao->setFocus();
}

void TfrmMotivoDevolucao::Desabilita()
{
    TCadastroSimples::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmMotivoDevolucao::btnNovoClick()
{
    TCadastroSimples::btnNovoClick();
    Habilita();
}

void TfrmMotivoDevolucao::btnEditarClick()
{
    if (edtDescricao->text().trimmed().isEmpty() || !id())
    {
        Mensagem(QStringLiteral("Selecione um registro de devolução na lista abaixo."),
                 QStringLiteral("Cadastro de devoluções"));
        Repouso();
        return;
    }
    const qint64 n = *id();
    if (!conecta() ||
        !passo(LocalSelectMotivoDevolucao,
               [&]
               {
                   dados().TransfCampos(TabelaMotivoDevolucao);
                   dados().TransfDados(DevolucoesSql::sqlMotivo(), QString::number(n), 1, {{QStringLiteral("id"), n}});
               }))
        return;
    TCadastroSimples::btnEditarClick();
    Habilita();
}

void TfrmMotivoDevolucao::btnSalvarClick()
{
    if (!conecta())
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

bool TfrmMotivoDevolucao::incluir()
{
    if (edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(SemDescricao, TituloValidacaoMotivoDevolucao);
        return false;
    }
    if (!passo(LocalInsertMotivoDevolucao,
               [&] {
                   DevolucoesSql(dados().FDConnection1).incluiMotivo(edtDescricao->text(), conta(edtCC), conta(edtCD));
               }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloValidacaoMotivoDevolucao);
    return true;
}

bool TfrmMotivoDevolucao::alterar()
{
    if (!id())
    {
        Mensagem(QStringLiteral("Selecione um registro abaixo."), TituloValidacaoMotivoDevolucao);
        return false;
    }
    // an alteration may not blank the description either
    if (edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(SemDescricao, TituloValidacaoMotivoDevolucao);
        return false;
    }
    const qint64 n = *id();
    const QString descricao = edtDescricao->text();
    ResultadoLog resultado;
    if (!gravaComLog(
            LocalUpdateMotivoDevolucao,
            [&] {
                return DevolucoesSql(dados().FDConnection1).alteraMotivo(n, descricao, edtCC->text(), edtCD->text()) >
                       0;
            },
            [&]
            {
                dados().logAlt.complemento =
                    QStringLiteral("Id: ") + QString::number(n) + QStringLiteral(" Desc: ") + descricao;
                return dados().TransfDados(DevolucoesSql::sqlMotivo(), QString::number(n), 2,
                                           {{QStringLiteral("id"), n}});
            },
            resultado))
        return false;
    if (resultado.nada())
    {
        Mensagem(QStringLiteral("Este registro de devolução não existe no sistema"), TituloValidacaoMotivoDevolucao);
        return true;
    }
    if (!resultado)
    {
        Mensagem(resultado.texto, TituloValidacaoMotivoDevolucao);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso."), TituloValidacaoMotivoDevolucao);
    return true;
}

void TfrmMotivoDevolucao::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro?")))
    {
        fimOperacao();
        return;
    }
    if (!id() || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloExclusaoMotivoDevolucao);
        Repouso();
        return;
    }
    const qint64 n = *id();
    const QString descricao = edtDescricao->text().trimmed();
    ResultadoLog resultado;
    if (!conecta() ||
        !gravaComLog(
            LocalSelectMotivoDevolucao, [&] { return DevolucoesSql(dados().FDConnection1).excluiMotivo(n) > 0; },
            [&]
            {
                dados().logAlt.tabela = TabelaMotivoDevolucao;
                return dados().TransfDados(QStringLiteral("Id ") + QString::number(n) + QStringLiteral(" Desc: ") +
                                               descricao,
                                           QString::number(n), 3);
            },
            resultado))
        return;
    if (resultado.nada())
        Mensagem(QStringLiteral("Este registro de devolução não existe no sistema"), TituloExclusaoMotivoDevolucao);
    else if (!resultado)
        Mensagem(resultado.texto, TituloExclusaoMotivoDevolucao);
    else
        Mensagem(QStringLiteral("Registro excluido com sucesso"), TituloExclusaoMotivoDevolucao);
    fimOperacao();
}

void TfrmMotivoDevolucao::btnDesfazClick()
{
    TCadastroSimples::btnDesfazClick();
    Repouso();
}
