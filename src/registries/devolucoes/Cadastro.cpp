#include "registries/devolucoes/Cadastro.h"

#include "core/janelas/Crud_Padrao.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/devolucoes/Comum.h"

#include <QLineEdit>

namespace devolucoes
{
Cadastro::Cadastro(TCrudPadrao &janela, Forma forma) : m_janela(janela), m_forma(std::move(forma)) {}

void Cadastro::campos(QLineEdit *id, QLineEdit *descricao)
{
    m_id = id;
    m_descricao = descricao;
}

void Cadastro::Habilita()
{
    m_janela.TCrudPadrao::Habilita();
    if (m_janela.pBotao == janelas::Estado::Inclui)
        m_janela.Limpa();
    if (m_janela.pBotao != janelas::Estado::Inclui && m_janela.pBotao != janelas::Estado::Altera)
        return;
    m_janela.lista().grade()->setEnabled(false);
    m_descricao->setFocus();
}

void Cadastro::Desabilita()
{
    m_janela.TCrudPadrao::Desabilita();
    m_janela.lista().grade()->setEnabled(true);
}

void Cadastro::btnNovoClick()
{
    m_janela.TCrudPadrao::btnNovoClick();
    m_janela.Habilita();
}

void Cadastro::btnEditarClick()
{
    if (!id(m_id) || m_descricao->text().trimmed().isEmpty())
    {
        m_janela.Mensagem(m_forma.semRegistro, m_forma.tituloEdicao);
        m_janela.Repouso();
        return;
    }
    const qint64 n = *id(m_id);
    if (!janelas::conecta(&m_janela) ||
        !janelas::passoBanco(&m_janela, {.local = m_forma.local},
                             [&] { m_forma.leRegistro(n, m_antes); }))
        return;
    m_janela.TCrudPadrao::btnEditarClick();
    m_janela.Habilita();
}

void Cadastro::btnSalvarClick()
{
    if (!janelas::conecta(&m_janela))
        return;
    if (m_janela.pBotao == janelas::Estado::Inclui && !m_forma.incluir())
        return;
    if (m_janela.pBotao == janelas::Estado::Altera && !m_forma.alterar())
        return;
    m_antes = {};
    m_janela.lista().fimOperacao();
}

void Cadastro::btnDesfazClick()
{
    m_antes = {};
    m_janela.TCrudPadrao::btnDesfazClick();
    m_janela.Repouso();
}
} // namespace devolucoes
