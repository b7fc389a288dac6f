#pragma once

#include "core/Meios.h"
#include "registries/grupamentos/dados/GrupamentosSql.h"

#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QVBoxLayout;
class TCrudPadrao;

namespace grupamentos
{
// A grid cell as text ("" for a cell never written); writing grows nothing.
QString celula(const QTableWidget *grid, int col, int row);
void poeCelula(QTableWidget *grid, int col, int row, const QString &texto);
// The row of the grid holding the code, from row 1; -1 when none.
int linhaDoCodigo(const QTableWidget *grid, const QString &codigo);
// The first data row whose code is empty; the grid's row count when none.
int primeiraLivre(const QTableWidget *grid);

// What the special groupings and the product lines share, held by each window: the tree of groups and their
// products, the grid of offered products (left), the grid of the group being edited (right), "+" and "X", and the
// three server functions. Both grids keep a title row 0 and data from row 1, as the product look-up fills them.
// The window gives its texts and steps as a value, and its registry handlers run the groups'.
class Grupos
{
public:
    struct Forma
    {
        Tipo tipo;
        QString nome;            // for the profile check
        QString titulo;          // the caption
        QString dicaNome;        // the name's hint
        QString tituloMsg;       // title of the look-up and alteration messages
        QString tituloMsgPonto;  // title of the save messages
        QString tabelaItens;     // change log of an alteration
        QString tabelaGrupo;     // change log of removals and deletions
        QString semGrupoAlterar; // alteration without a group
        QString incluido;        // success of an inclusion
        QString alterado;        // success of an alteration
        QString complemento;     // change log's complement before the code
        QString localArvore, localLista, localInsert, localUpdate, localDelete;
        // The packed list of the right grid's products, up to the first row without a code.
        std::function<QString()> listaPacotada;
        // Opens the product look-up in the window's mode and takes what it hands over.
        std::function<void()> consultaProdutos;
        // The node of a group: what goes into the product fields (none: they stay empty).
        std::function<void()> noDeGrupo = {};
    };

    // Names the window and makes and lays out the widgets.
    Grupos(TCrudPadrao &janela, janelas::Alteracoes &alteracoes, Forma forma);

    QLineEdit *edtCodigoGrupo;
    QLineEdit *edtNomeGrupo;
    QLineEdit *edtCodGrupo;
    QLineEdit *edtCodProduto;
    QLineEdit *edtDescricaoProd;
    QTreeWidget *tvGruposEspeciais;
    QTableWidget *stgProdutos;
    QTableWidget *stgSelecao;
    QPushButton *btnConsulta;
    QPushButton *btnNovoProd;
    QPushButton *btnExcluiProd;
    QVBoxLayout *esquerda; // under the left grid: the window's own controls
    QString pSelectText;

    // The window shown (FormShow the first time), and closed.
    void mostra();
    void FormShow();
    void FormClose();
    // The registry's handlers.
    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void btnConsultaClick();
    void btnNovoProdClick();
    void btnExcluiProdClick();
    void tvGruposEspeciaisChange();
    // What the window's Habilita and Desabilita add to its table's: on inclusion the fields emptied and the name
    // focused; at rest the tree open and the group's items forgotten.
    void habilita();
    void desabilita();
    void inicializaGrid();
    void inicializaGridS();
    bool recarregaTreeView();
    bool listarGrupo();

    // Adds one product to the right grid (skipping a repeated code); false when it was there already.
    bool acrescentaSelecao(const QString &codigo, const QString &descricao);
    // After a deletion, or a deletion given up: rest with both grids emptied, disconnected.
    void fimExclusao();
    // The group's deletion through its server function with its change-log row, in one transaction.
    bool excluiGrupo(const QString &tituloSucesso);
    bool conecta();

private:
    void setupUi();
    bool incluir();
    bool alterar();
    void fimOperacao();
    GrupamentosSql sql() const;
    GrupamentosComLog comLog() const;
    void desconecta();

    TCrudPadrao &m_janela;
    janelas::Alteracoes &m_alteracoes;
    const Forma m_t;
    QList<Item> m_originais; // the group's items when the alteration began
    AntesAlteracao m_antes;  // and its first item's record, for the change log
    bool m_mostrada = false;
};
} // namespace grupamentos
