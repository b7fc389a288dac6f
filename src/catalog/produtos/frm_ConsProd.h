#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace catalog
{
struct BuscaConsulta;
}

// The product look-up every window picks products with: search by id, barcode or description; the row last
// clicked (row 1 after a search) is shown in the public boxes and handed back (none when no product was taken).
// In a mode of the groupings, "Busca" with the three boxes empty hands the listed rows to the caller and closes.
class TfrmConsProd : public TConsultaLista,
                     public consulta::Devolve<consulta::ProdutoConsultado>,
                     public consulta::ProdutosEntregues
{
    Q_OBJECT
public:
    explicit TfrmConsProd(QWidget *parent, const janelas::MeiosJanela &m);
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

    int Public_Chave = 1;

    void FormShow() override;
    void btnBuscaClick();
    // The products the search finds into the grid, from row 1.
    void buscaProdutos(const catalog::BuscaConsulta &busca);
    void Transfere();
    void btnLimpaClick();
    void StringGridClick() override;
    std::optional<consulta::ProdutoConsultado> escolhida() const override;
    void defineModo(consulta::ModoProdutos modo) override { m_modo = modo; }
    QList<consulta::Codigo> entregues() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    // A cell's colours and font: rows alternate, the status flags an excluded or deactivated product.
    QVariant estilo(int col, int row, int role) const;
    void entregaModo();
    QList<consulta::Codigo> listadas() const;

    bool m_preenchendo = false;
    consulta::ModoProdutos m_modo = consulta::ModoProdutos::Escolha;
    QList<consulta::Codigo> m_entregues; // the rows listed when "Busca" handed them over
};

using consulta::ProdutoConsultado;
// Opens the product look-up modally over `dono`, handing it `meios`, and answers the product chosen in it; id 0
// when none.
ProdutoConsultado consultaProduto(QWidget *dono, const janelas::MeiosJanela &meios);
