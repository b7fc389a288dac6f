#pragma once

#include "core/FormPadrao.h"
#include "registries/janelas/Consulta.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace catalog
{
struct BuscaConsulta;
}

// The product look-up every window picks products with: search by id, barcode or description; the row last
// clicked (row 1 after a search) is shown in the public boxes and handed back (none when no product was taken).
// In a mode of the groupings, "Busca" with the three boxes empty hands the listed rows to the caller and closes.
class TfrmConsProd : public TFormBase,
                     public consulta::Devolve<consulta::ProdutoConsultado>,
                     public consulta::ProdutosEntregues
{
    Q_OBJECT
public:
    explicit TfrmConsProd(QWidget *parent = nullptr);
    ~TfrmConsProd() override;

    enum Coluna
    {
        ColCodigo,
        ColDescricao,
        ColPreco,
        ColEan,
        ColQtdEan,
        ColUltVenda,
        ColUltCompra,
        ColEstoque,
        ColSituacao,
        NumColunas
    };

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    QLineEdit *edt_Id;
    QLineEdit *edt_Ean;
    QLineEdit *edt_Desc;
    QLineEdit *edt_RetornaId;
    QLineEdit *edtVendaProd;
    QCheckBox *ck1;
    QPushButton *btnBusca;
    QPushButton *btnLimpa;
    // Row 0 is the title row (hidden under the header); products from row 1.
    QTableWidget *StringGrid;

    int Public_Chave = 1;

    void FormShow();
    void btnBuscaClick();
    // The products the search finds into the grid, from row 1.
    void buscaProdutos(const catalog::BuscaConsulta &busca);
    void Transfere();
    void btnLimpaClick();
    void StringGridClick();
    std::optional<consulta::ProdutoConsultado> escolhida() const override;
    void defineModo(consulta::ModoProdutos modo) override { m_modo = modo; }
    QList<consulta::Codigo> entregues() const override;

    QString Cells(int col, int row) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void setCell(int col, int row, const QString &text);
    void pintaLinha(int row);
    void limpaGrade();
    void entregaModo();
    QList<consulta::Codigo> listadas() const;

    bool m_preenchendo = false;
    consulta::ModoProdutos m_modo = consulta::ModoProdutos::Escolha;
    QList<consulta::Codigo> m_entregues; // the rows listed when "Busca" handed them over
};

using consulta::ProdutoConsultado;
// Opens the product look-up modally over `parent` and answers the product chosen in it; id 0 when none.
ProdutoConsultado consultaProduto(QWidget *parent);
