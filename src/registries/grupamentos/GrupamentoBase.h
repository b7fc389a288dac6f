#pragma once

#include "core/Crud_Padrao.h"
#include "registries/grupamentos/dados/GrupamentosSql.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// What the special groupings and the product lines share: the tree of groups and their products, the grid of
// offered products (left), the grid of the group being edited (right), "+" and "X", and the three server
// functions. Both grids keep a title row 0 and data from row 1, as the product look-up fills them.
class TGrupamentoBase : public TCrudPadrao
{
    Q_OBJECT
public:
    struct Textos
    {
        grupamentos::Tipo tipo;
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
    };

    TGrupamentoBase(Textos textos, QWidget *parent);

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
    QString pSelectText;

    void FormShow();
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnConsultaClick();
    void btnNovoProdClick();
    void btnExcluiProdClick();
    void tvGruposEspeciaisChange();
    void Habilita() override;
    void Desabilita() override;
    void inicializaGrid();
    void inicializaGridS();
    bool recarregaTreeView();
    bool listarGrupo();

    // A grid cell as text ("" for a cell never written); writing grows nothing.
    static QString celula(const QTableWidget *grid, int col, int row);
    static void poeCelula(QTableWidget *grid, int col, int row, const QString &texto);
    // The row of the grid holding the code, from row 1; -1 when none.
    static int linhaDoCodigo(const QTableWidget *grid, const QString &codigo);
    // The first data row whose code is empty; the grid's row count when none.
    static int primeiraLivre(const QTableWidget *grid);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The packed list of the right grid's products, up to the first row without a code.
    virtual QString listaPacotada() const = 0;
    // Opens the product look-up in the window's mode and takes what it hands over.
    virtual void consultaProdutos() = 0;
    // The node of a group: what goes into the product fields.
    virtual void noDeGrupo() = 0;
    // Adds one product to the right grid (skipping a repeated code); false when it was there already.
    bool acrescentaSelecao(const QString &codigo, const QString &descricao);
    void fimOperacao();
    void fimExclusao();
    // The group's deletion through its server function with its change-log row, in one transaction.
    bool excluiGrupo(const QString &tituloSucesso);
    grupamentos::GrupamentosSql sql() const;
    bool conecta();
    void desconecta();
    const Textos m_t;
    QList<grupamentos::Item> m_originais; // the group's items when the alteration began
    QVBoxLayout *m_esquerda;              // under the left grid: the window's own controls

private:
    void setupUi();
    bool incluir();
    bool alterar();
    bool m_mostrada = false;
};
