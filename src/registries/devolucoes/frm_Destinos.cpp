#include "registries/devolucoes/frm_Destinos.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/devolucoes/dados/DevolucoesSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using devolucoes::DevolucoesSql;

namespace
{
const QString TituloDestinos = QStringLiteral("Cadastro destinos");
const QString LocalSelectDestinos = QStringLiteral("Erro Select frm_Destinos, Destinos");
const QString LocalInsertDestinos = QStringLiteral("Erro Insert frm_Destinos, Destinos");
const QString LocalDeleteDestinos = QStringLiteral("Erro Delete frm_Destinos, Destinos");
const QString TabelaDestinos = QStringLiteral("Destinos");

// The rows are read through the window's module, once it exists.
TCadastroSimples::Forma formaDestinos(const TfrmDestinos *janela)
{
    return {.nome = QStringLiteral("frmDestinos"),
            .titulo = QStringLiteral("Cadastro de destinos"),
            .tamanho = {820, 520},
            .total = QStringLiteral("Total de destinos cadastrados: "),
            .colunas = {{QStringLiteral("     Id"), 50},
                        {QStringLiteral("   Descrição do destino"), 250},
                        {QStringLiteral("   Id. despesa"), 100},
                        {QStringLiteral("   Descrição da despesa"), 250}},
            .le = [janela] { return DevolucoesSql(janela->dados().FDConnection1).destinos(); },
            .falhaLista = {.local = LocalSelectDestinos}};
}
} // namespace

TfrmDestinos::TfrmDestinos(QWidget *parent) : TCadastroSimples(formaDestinos(this), parent)
{
    criaLista();
    criaIdEDescricao(40);
    edtDespesa = new QLineEdit(this);
    edtDespesa->setReadOnly(true);
    edtDescDesp = new QLineEdit(this);
    edtDescDesp->setReadOnly(true);
    btnBuscaDesp = new QPushButton(QStringLiteral("Busca Despesa"), this);
    btnBuscaDesp->setObjectName(QStringLiteral("btnBuscaDesp"));
    // the expense comes from its look-up only
    defineCampos({{.widget = edtId, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtDescricao, .limpaEmRepouso = true},
                  {.widget = edtDespesa, .limite = 8, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtDescDesp, .automatico = true, .limpaEmRepouso = true},
                  {.widget = btnBuscaDesp}});
    poe(QStringLiteral("Id:"), edtId, 0, 0);
    poe(QStringLiteral("Descrição do destino:"), edtDescricao, 0, 1);
    poe(QStringLiteral("Id da despesa:"), edtDespesa, 0, 2);
    poe(QStringLiteral("Descrição da despesa:"), edtDescDesp, 0, 3);
    poe({}, btnBuscaDesp, 0, 4);
    edtId->setMaximumWidth(80);
    edtDespesa->setMaximumWidth(100);
    connect(btnBuscaDesp, &QPushButton::clicked, this, &TfrmDestinos::btnBuscaDespClick);
    FormCreate();
}

TfrmDestinos::~TfrmDestinos() = default;

QList<QLineEdit *> TfrmDestinos::camposDaLinha() const
{
    return {edtId, edtDescricao, edtDespesa, edtDescDesp};
}

void TfrmDestinos::Habilita()
{
    TCadastroSimples::Habilita();
    if (pBotao == janelas::Estado::Inclui)
        Limpa();
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
    StringGrid->setEnabled(false);
    edtDescricao->setFocus();
}

void TfrmDestinos::Desabilita()
{
    TCadastroSimples::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmDestinos::btnNovoClick()
{
    TCadastroSimples::btnNovoClick();
    Habilita();
}

void TfrmDestinos::btnBuscaDespClick()
{
    if (const auto conta = consulta::abrePorNome<ContaConsultada>(QStringLiteral("TfrmConsDesp"), this).linha)
    {
        edtDespesa->setText(conta->categoria);
        edtDescDesp->setText(conta->descricao);
    }
}

void TfrmDestinos::btnEditarClick()
{
    if (!id() || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), QStringLiteral("Cadastro de destinos"));
        Repouso();
        return;
    }
    const qint64 n = *id();
    if (!conecta() ||
        !passo(LocalSelectDestinos,
               [&]
               {
                   dados().TransfCampos(TabelaDestinos);
                   dados().TransfDados(DevolucoesSql::sqlDestino(), QString::number(n), 1, {{QStringLiteral("id"), n}});
               }))
        return;
    TCadastroSimples::btnEditarClick();
    Habilita();
}

void TfrmDestinos::btnSalvarClick()
{
    if (!conecta())
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

bool TfrmDestinos::incluir()
{
    if (edtDescricao->text().trimmed().isEmpty() || edtDescDesp->text().trimmed().isEmpty() ||
        TFuncGerais::So_NumerosT(edtDespesa->text()).isEmpty())
    {
        Mensagem(QStringLiteral("Informe uma descrição do destino e o código da despesa."), TituloDestinos);
        return false;
    }
    if (!passo(LocalInsertDestinos,
               [&] { DevolucoesSql(dados().FDConnection1).incluiDestino(edtDescricao->text(), edtDespesa->text()); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloDestinos);
    return true;
}

bool TfrmDestinos::alterar()
{
    if (!id())
        return true;
    const qint64 n = *id();
    const QString descricao = edtDescricao->text();
    ResultadoLog resultado;
    if (!gravaComLog(
            LocalSelectDestinos,
            [&] { return DevolucoesSql(dados().FDConnection1).alteraDestino(n, descricao, edtDespesa->text()) > 0; },
            [&]
            {
                dados().logAlt.complemento =
                    QStringLiteral("Id: ") + QString::number(n) + QStringLiteral(" Desc: ") + descricao;
                return dados().TransfDados(DevolucoesSql::sqlDestino(), QString::number(n), 2,
                                           {{QStringLiteral("id"), n}});
            },
            resultado))
        return false;
    if (!resultado && !resultado.nada())
    {
        Mensagem(resultado.texto, TituloDestinos);
        return false;
    }
    if (resultado)
        Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloDestinos);
    return true;
}

void TfrmDestinos::btnDeletarClick()
{
    if (!id() || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloDestinos);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloDestinos);
    else
    {
        const qint64 n = *id();
        const QString texto = QStringLiteral("Id ") + QString::number(n) + QStringLiteral(" Descrição: ") +
                              edtDescricao->text().trimmed() + QStringLiteral(" Desp.") + edtDespesa->text();
        ResultadoLog resultado;
        if (!conecta() ||
            !gravaComLog(
                LocalDeleteDestinos, [&] { return DevolucoesSql(dados().FDConnection1).excluiDestino(n) > 0; },
                [&]
                {
                    dados().logAlt.tabela = TabelaDestinos;
                    return dados().TransfDados(texto, QString::number(n), 3);
                },
                resultado))
            return;
        if (resultado)
            Mensagem(QStringLiteral("Registro de destino excluido com sucesso."), TituloDestinos);
        else if (!resultado.nada())
            Mensagem(resultado.texto, TituloDestinos);
    }
    fimOperacao();
    btnEditar->setEnabled(false);
}

void TfrmDestinos::btnDesfazClick()
{
    TCadastroSimples::btnDesfazClick();
    Repouso();
}
