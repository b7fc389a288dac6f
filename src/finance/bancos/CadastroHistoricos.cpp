#include "finance/bancos/CadastroHistoricos.h"

#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

TCadastroHistoricos::TCadastroHistoricos(QWidget *parent) : TCrudPadrao(parent) {}

TCadastroHistoricos::~TCadastroHistoricos() = default;

void TCadastroHistoricos::StringGridClick()
{
    if (pBotao == janelas::Estado::Repouso)
        Transfere();
}

void TCadastroHistoricos::Habilita()
{
    TCrudPadrao::Habilita();
    StringGrid->setEnabled(false);
}

void TCadastroHistoricos::Desabilita()
{
    TCrudPadrao::Desabilita();
    StringGrid->setEnabled(true);
}

void TCadastroHistoricos::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    campoInicial()->setFocus();
}

void TCadastroHistoricos::btnSalvarClick()
{
    const janelas::Estado operacao = pBotao;
    extrato::salvaHistorico(
        this, StringGrid, [this] { return Validacoes(); }, [this, operacao] { return Gravar(operacao); },
        [this]
        {
            Carrega();
            Transfere();
        });
}

QString TCadastroHistoricos::semAcesso()
{
    return QStringLiteral("ERR de Acesso a Tabela Históricos");
}

janelas::Falha TCadastroHistoricos::falhaGravacao(const db::DbError &erro, const QString &local, const QString &texto,
                                                  QString &recusa)
{
    if (erro.isUniqueViolation())
    {
        recusa = semAcesso();
        return {.local = {},
                .texto = extrato::HistoricoJaCadastrado,
                .titulo = extrato::TituloValidacoes,
                .registra = false,
                .desconecta = false};
    }
    recusa = QStringLiteral("ERR de Acesso a Tabela ") + janelas::textoErro(erro);
    return {.local = local, .texto = texto, .titulo = QStringLiteral("Erro Gravando Tabela "), .desconecta = false};
}
