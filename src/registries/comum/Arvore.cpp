#include "registries/comum/Arvore.h"

#include "core/Controles.h"
#include "core/Crud_Padrao.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/comum/Conexao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace registros::arvore
{
QGroupBox *caixaBusca(QWidget *janela, const QString &rotulo, QLineEdit *texto, QPushButton *botao,
                      QListWidget *lista, QLabel *total)
{
    auto *busca = new QGroupBox(QStringLiteral("Busca"), janela);
    auto *lb = new QGridLayout(busca);
    lb->addWidget(janelas::rotulo(rotulo, janela), 0, 0, 1, 2);
    lb->addWidget(texto, 1, 0);
    lb->addWidget(botao, 1, 1);
    lb->addWidget(lista, 2, 0, 1, 2);
    lb->addWidget(total, 3, 0, 1, 2);
    return busca;
}

void alterna(QTreeWidget *arvore, bool &expandiu)
{
    if (expandiu)
        arvore->collapseAll();
    else
        arvore->expandAll();
    expandiu = !expandiu;
}

void mostraTotal(QTreeWidget *arvore, QLabel *total, qsizetype linhas)
{
    total->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(linhas));
    if (arvore->topLevelItemCount() > 0)
    {
        arvore->setCurrentItem(nullptr);
        arvore->setCurrentItem(arvore->topLevelItem(0));
    }
}

std::optional<QString> resultado(const TCrudPadrao &janela, const QListWidget *lista)
{
    if (janela.pBotao == janelas::Estado::Inclui || janela.pBotao == janelas::Estado::Altera)
        return std::nullopt;
    if (const QListWidgetItem *i = lista->currentItem())
        return i->text();
    return std::nullopt;
}

bool comCodigo(TCrudPadrao *janela, const QString &codigo, const QString &titulo)
{
    if (!TFuncGerais::So_NumerosT(codigo).isEmpty())
        return true;
    janela->Mensagem(QStringLiteral("Selecione um item na tabela."), titulo);
    janela->Repouso();
    return false;
}

void salva(TCrudPadrao *janela, const std::function<bool()> &incluir, const std::function<bool()> &alterar,
           const std::function<void()> &fim)
{
    if (!conecta(janela->dados()))
        return;
    if (janela->pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (janela->pBotao == janelas::Estado::Altera && !alterar())
        return;
    fim();
}

void fimOperacao(TCrudPadrao *janela, QTreeWidget *arvore, const std::function<bool()> &recarrega)
{
    janela->Repouso();
    arvore->setEnabled(true);
    recarrega();
    fechaConsultaCompartilhada(janela->dados());
    desconecta(janela->dados());
}

void exclui(TCrudPadrao *janela, const Exclusao &e)
{
    e.arvore->setEnabled(false);
    janela->MudaEstado(janelas::Estado::Exclui);
    if (!conecta(janela->dados()))
        return;
    if (!janela->Confirma(QStringLiteral("Deseja Excluir o Registro:")))
    {
        e.fim();
        return;
    }
    if (e.codigo.startsWith(QStringLiteral("00")) || e.descricao.trimmed().isEmpty())
    {
        janela->Mensagem(QStringLiteral("Selecione um Item p/ Excluir na relação abaixo"), e.tituloEscolha);
        return;
    }
    std::pair<bool, bool> estado;
    const janelas::Falha falha{.local = e.local};
    if (!janelas::passoBanco(janela, falha, [&] { estado = e.confere(); }))
        return;
    const auto [existe, filhos] = estado;
    if (!existe)
    {
        janela->Mensagem(e.naoExiste, e.titulo);
        return;
    }
    if (filhos)
    {
        janela->Mensagem(QStringLiteral("Existem subitens para este item selecionado.\nExclua primeiro os subitens."),
                         e.titulo);
        janela->Repouso();
        return;
    }
    if (!janelas::passoBanco(janela, falha, [&] { e.exclui(); }))
        return;
    janela->Mensagem(QStringLiteral("Registro excluido com sucesso"), e.titulo);
    e.fim();
}
} // namespace registros::arvore
