#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "platform/sys/Money.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The product whose items an editor shows, as the window that opens it hands it over; what is left empty shows
// nothing.
struct ProdutoDoKit
{
    QString id;         // the table editor's product
    QString descricao;
    QString nivel;      // the kind of product as its list shows it: "3 Kit", "4 Produto Composto"
    QString composicao; // "3.KIT de Produtos" or "4.Produto Composto"
    QString chamada;    // the table editor's call: the composition again
    QString rotuloPerda, tipoPerda, percentualPerda; // a composite's loss or gain: its caption, kind and percentage
};

namespace kits
{
// Which item editor a window is; each carries its own name ("TfrmKitComposto", "TfrmKitCompostoAlt").
enum class Editor
{
    Grade,  // the items of a product not yet saved: the caller's grid only, nothing written
    Tabela  // the items of an existing product: each inclusion and removal written at once
};
} // namespace kits

// The kit/composite item editor, given which of the two it is: both share the item look-up, the composite walk,
// the quantity rules, the totals and the grid editing; the table editor also refuses an item that would hold its
// product and writes (and logs) each step.
class TfrmKitComposto : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmKitComposto(QWidget *parent, const janelas::Meios &m, const ProdutoDoKit &produto = {},
                             kits::Editor editor = kits::Editor::Grade);
    ~TfrmKitComposto() override;

    // Grid columns of an item line.
    enum Coluna
    {
        ColId,
        ColDescricao,
        ColQuantidade,
        ColNivel,
        ColTipo,
        ColPeso
    };

    Money pPesoLiq;
    Money pCustoComposto; // the product's unit cost: its own, or its items' for a composite
    Money pQtdUnidade;
    QString pDescUnidade;
    QString Public_Nivel;

    QLineEdit *edt_Id;
    QPushButton *btnConsulta;
    QLineEdit *edt_descricao;
    QLineEdit *edt_Quantidade;
    QLineEdit *edt_nivel;
    QLineEdit *edt_Tipo;
    QLineEdit *edt_TipoComposicao;
    QLabel *lblPesoCad;
    QLineEdit *edtPesoCad;
    QLabel *lblPesoCad1;
    QLineEdit *edt_PesoCad1;
    QLineEdit *edtPeso;
    QLineEdit *edt_CustoCad;
    QLineEdit *edt_Custo;
    QLineEdit *edtUnidCad;
    QLineEdit *edtQtdCad;
    QLabel *lblTotais;
    QLabel *lblGanhoPerda;
    QLabel *lblTotal;
    QLabel *lblRendimento;
    QLineEdit *edtPesoTot;
    QLineEdit *edtFinal;
    QLabel *lblPErcentual;
    QLabel *Label1;
    QLabel *lbl_DescProd;
    QLineEdit *edtTipoGanhoPerda;
    QLineEdit *edtGanhoPerda;
    QLineEdit *edt_TipoChamada;
    QLabel *Img_Produto01;
    QLabel *lbl_idProd = nullptr; // the table editor's product

    void FormShow() override;
    void btnNovoClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;
    void edt_IdKeyPress(QObject *Sender, QChar &Key);
    void edt_IdKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edt_QuantidadeKeyPress(QObject *Sender, QChar &Key);
    void btnConsultaClick();
    void Transf_DadosProdutos(const QString &id);
    QString ChecaProduto(const QString &id);
    bool ChecaEanGrade();
    void Mostra(const QString &produto);
    void StringGridClick();
    void SomaPeso();
    void Transfere() override;
    void Limpa() override;      // the table's fields, and the item read again
    void Habilita() override;   // the table's fields, the grid locked, the focus on the id
    void Desabilita() override; // the table's fields, and the grid free again
    void Aguarde(bool mostra);

    // The Enter step of the id box and of the quantity box.
    void idDigitado();
    void quantidadeDigitada();

    // Number read from a box or a look-up field: digits and one decimal comma (a lone dot is the comma).
    static Money valor(const QString &texto);
    // Shortest decimal text with the decimal comma: 1,35; 5.
    static QString decimalCurto(Money v);

protected:

private:
    void setupUi();
    // Whether the typed id may be an item at all (the table editor refuses the product and what holds it); shows
    // the refusal.
    bool idAceito();
    // Writes the loaded item (the table editor); false keeps the grid as it was.
    bool gravaItem();
    // The table editor's removal of the current item, with its change-log row.
    void excluiItem();
    // Grid columns of the item's unit and registered quantity.
    int colUnidade() const { return m_tabela ? 8 : 6; }
    int colQtdCad() const { return colUnidade() + 1; }
    // The current row for a save: the first free row, else a new last row.
    int linhaLivre();
    void escreveLinha(int row);

    bool m_tabela;
    const janelas::Meios m_faces;
    bool m_carregado = false; // the boxes hold an item loaded by Enter (or the look-up)
};
