#include "registries/devolucoes/CadastroBase.h"

#include "core/Data_Modulo1.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/devolucoes/Comum.h"

#include <QLineEdit>

TCadastroDevolucoes::TCadastroDevolucoes(QWidget *parent) : TCrudPadrao(parent) {}

TCadastroDevolucoes::~TCadastroDevolucoes() = default;

void TCadastroDevolucoes::Habilita()
{
    TCrudPadrao::Habilita();
    if (pBotao == janelas::Estado::Inclui)
        Limpa();
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
        return;
    lista().grade()->setEnabled(false);
    edtDescricao->setFocus();
}

void TCadastroDevolucoes::Desabilita()
{
    TCrudPadrao::Desabilita();
    lista().grade()->setEnabled(true);
}

void TCadastroDevolucoes::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Habilita();
}

void TCadastroDevolucoes::edita(const Edicao &edicao)
{
    if (!devolucoes::id(edtId) || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(edicao.semRegistro, edicao.titulo);
        Repouso();
        return;
    }
    const qint64 n = *devolucoes::id(edtId);
    if (!janelas::conecta(this) ||
        !janelas::passoBanco(this, {.local = edicao.local},
                             [&]
                             {
                                 dados().TransfCampos(edicao.tabela);
                                 dados().TransfDados(edicao.sql, QString::number(n), 1, {{QStringLiteral("id"), n}});
                             }))
        return;
    TCrudPadrao::btnEditarClick();
    Habilita();
}

void TCadastroDevolucoes::btnSalvarClick()
{
    if (!janelas::conecta(this))
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    lista().fimOperacao();
}

void TCadastroDevolucoes::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
}
