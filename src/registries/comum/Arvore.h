#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;
class TCrudPadrao;

// What the two tree registries (categories; departments and sections) do alike: a search box at the left, the
// code and description over the tree at the right, and the same steps around a save or a delete.
namespace registros::arvore
{
// The search box: its caption line, the text with its button, the results and their count.
QGroupBox *caixaBusca(QWidget *janela, const QString &rotulo, QLineEdit *texto, QPushButton *botao,
                      QListWidget *lista, QLabel *total);

// The whole tree expanded or collapsed, in turn.
void alterna(QTreeWidget *arvore, bool &expandiu);

// The tree listed: the count under it, its first node chosen (so the fields show it).
void mostraTotal(QTreeWidget *arvore, QLabel *total, qsizetype linhas);

// A search result's text, taken only when neither including nor altering (it would replace the code being edited).
std::optional<QString> resultado(const TCrudPadrao &janela, const QListWidget *lista);

// The start of an alteration: with no code chosen, "Selecione um item na tabela." under `titulo` and rest.
bool comCodigo(TCrudPadrao *janela, const QString &codigo, const QString &titulo);

// Save by the state, then the end of the operation; a failed step stops it.
void salva(TCrudPadrao *janela, const std::function<bool()> &incluir, const std::function<bool()> &alterar,
           const std::function<void()> &fim);

// After a save or a delete: rest, the tree enabled and read again, the shared query closed, disconnected.
void fimOperacao(TCrudPadrao *janela, QTreeWidget *arvore, const std::function<bool()> &recarrega);

// The delete of the chosen node, asked first; a node with children is refused.
struct Exclusao
{
    QTreeWidget *arvore;
    QString codigo;       // as chosen, trimmed
    QString descricao;
    QString tituloEscolha; // caption of "Selecione um Item p/ Excluir na relação abaixo"
    QString titulo;       // caption of the other messages
    QString local;        // where a failed step is logged
    QString naoExiste;    // the message when the node is gone
    // Whether the node exists and has children; then its delete.
    std::function<std::pair<bool, bool>()> confere;
    std::function<void()> exclui;
    std::function<void()> fim; // fimOperacao
};
void exclui(TCrudPadrao *janela, const Exclusao &e);
} // namespace registros::arvore
