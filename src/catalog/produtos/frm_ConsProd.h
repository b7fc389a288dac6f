#pragma once

#include "core/FormPadrao.h"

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
// clicked (row 1 after a search) is handed to the public boxes. In the modes "GrupamentosEspeciais",
// "LinhaProdutos" and "Compradores", "Busca" with the three boxes empty hands the listed rows to the caller.
class TfrmConsProd : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(QString vemDeOutroForm MEMBER vemDeOutroForm)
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
    QString vemDeOutroForm;

    void FormShow();
    void btnBuscaClick();
    void BuscaSql(const catalog::BuscaConsulta &busca, const QString &operacao);
    void Transfere();
    void btnLimpaClick();
    void StringGridClick();

    QString Cells(int col, int row) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void setCell(int col, int row, const QString &text);
    void pintaLinha(int row);
    void limpaGrade();
    void entregaModo();

    bool m_preenchendo = false;
};

extern TfrmConsProd *frmConsProd;

// What the look-up handed back; id 0 when nothing was chosen.
struct ProdutoConsultado
{
    qint64 id = 0;
    QString descricao;
    QString ean;
};
// Opens the product look-up modally over `parent` and answers the product chosen in it.
ProdutoConsultado consultaProduto(QWidget *parent);
