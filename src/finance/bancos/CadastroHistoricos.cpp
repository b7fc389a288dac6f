#include "finance/bancos/CadastroHistoricos.h"

#include "core/janelas/Crud_Padrao.h"
#include "finance/bancos/Historicos.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

namespace extrato
{
CadastroHistoricos::CadastroHistoricos(TCrudPadrao &janela, Forma forma) : m_janela(janela), m_forma(std::move(forma))
{
}

void CadastroHistoricos::campos(::StringGrid *grade, QWidget *inicial)
{
    m_grade = grade;
    m_inicial = inicial;
}

void CadastroHistoricos::StringGridClick()
{
    if (m_janela.pBotao == janelas::Estado::Repouso)
        m_janela.Transfere();
}

void CadastroHistoricos::Habilita()
{
    m_janela.TCrudPadrao::Habilita();
    m_grade->setEnabled(false);
}

void CadastroHistoricos::Desabilita()
{
    m_janela.TCrudPadrao::Desabilita();
    m_grade->setEnabled(true);
}

void CadastroHistoricos::btnNovoClick()
{
    m_janela.TCrudPadrao::btnNovoClick();
    m_janela.Limpa();
    m_janela.Habilita();
    m_inicial->setFocus();
}

void CadastroHistoricos::btnSalvarClick()
{
    const janelas::Estado operacao = m_janela.pBotao;
    salvaHistorico(
        &m_janela, m_grade, [this] { return m_forma.validacoes(); },
        [this, operacao] { return m_forma.gravar(operacao); },
        [this]
        {
            m_forma.carrega();
            m_janela.Transfere();
        });
}

QString semAcessoHistoricos()
{
    return QStringLiteral("ERR de Acesso a Tabela Históricos");
}

janelas::Falha falhaGravacaoHistorico(const db::DbError &erro, const QString &local, const QString &texto,
                                      QString &recusa)
{
    if (erro.isUniqueViolation())
    {
        recusa = semAcessoHistoricos();
        return {.local = {},
                .texto = HistoricoJaCadastrado,
                .titulo = TituloValidacoes,
                .registra = false,
                .desconecta = false};
    }
    recusa = QStringLiteral("ERR de Acesso a Tabela ") + janelas::textoErro(erro);
    return {.local = local, .texto = texto, .titulo = QStringLiteral("Erro Gravando Tabela "), .desconecta = false};
}
} // namespace extrato
