#pragma once

#include "core/Crud_PadraoGrid.h"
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

// The two kit/composite item editors: the grid editor of a product not yet saved and the table editor of an
// existing one share the item look-up, the composite walk, the quantity rules, the totals and the grid editing.
class TKitCompostoBase : public TCrudPadraoGrid
{
    Q_OBJECT
public:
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

    void FormShow();
    void btnNovoClick() override;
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
    TKitCompostoBase(bool tabela, QWidget *parent, const ProdutoDoKit &produto);

    // Whether the typed id may be an item at all (the table editor refuses the base product); shows the refusal.
    virtual bool idAceito() { return true; }
    // Writes the loaded item; false keeps the grid as it was.
    virtual bool gravaItem() { return true; }
    virtual QString tituloSemPeso() const = 0;
    virtual QString textoSemId() const = 0;
    virtual QString textoSemQuantidade() const = 0;

    // Grid columns of the item's unit and registered quantity.
    int colUnidade() const { return m_tabela ? 8 : 6; }
    int colQtdCad() const { return colUnidade() + 1; }
    QString local() const;
    // The current row for a save: the first free row, else a new last row.
    int linhaLivre();
    void escreveLinha(int row);

    void showEvent(QShowEvent *event) override;

    bool m_tabela;
    bool m_carregado = false;  // the boxes hold an item loaded by Enter (or the look-up)

private:
    void setupUi();
    bool m_mostrada = false;
};
