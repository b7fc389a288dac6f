#pragma once

#include "catalog/padroniza/dados/PadronizaSql.h"
#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class StringGrid;
class TColorButton;

// The bulk standardisation windows: a product list found by category (brands: by manufacturer) or by a piece of
// the description, rows ticked with Enter, Space or a click in the selection cell, and the ticked products sent
// with the standard value to the window's server function.
class TPadronizaBase : public TFormBase
{
    Q_OBJECT
public:
    ::StringGrid *StringGrid;
    QLabel *lblMarcar;
    TColorButton *Btc2;
    TColorButton *btcConsCat;
    TColorButton *btcConsDesc;
    QLineEdit *edtDesc;
    QLineEdit *edtCategoria = nullptr;
    QLineEdit *edtDescCategoria = nullptr;
    QLineEdit *edtCnpj = nullptr;
    QLineEdit *edtRazao = nullptr;
    QLabel *lbl_IdentProduto = nullptr;
    QComboBox *Cb_IdentProd = nullptr;
    TColorButton *BtcRecarrega = nullptr;
    QLineEdit *edt_QtdUnidade = nullptr;
    QLineEdit *edtCat = nullptr;
    QLineEdit *edtDescCat = nullptr;
    TColorButton *ColorButton1 = nullptr;
    QLabel *lblComplemento = nullptr;

    void FormShow() override;
    void btcConsCatClick();
    void btcConsDescClick();
    void BtcRecarregaClick();
    void ColorButton1Click();
    void Btc2Click();
    // The standard-value list rebuilt; false when it could not be read or is empty.
    bool carregaPadroes();
    // The grid refilled with the products the filter finds; false when they could not be read or there are none.
    bool carregaProdutos(padroniza::Filtro filtro, const QString &valor);
    int ContaSelecionados() const;
    QString GeraTripa() const;
    // Ticks or unticks a row, as Enter, Space or a click in the selection cell do.
    void marca(int row);

    int colSeleciona() const;

protected:
    TPadronizaBase(padroniza::Padrao padrao, const QString &titulo, QWidget *parent, const janelas::MeiosJanela &m);
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi(const QString &titulo);
    void montaGrade();
    void desenhaCelula(QPainter &painter, int col, int row, const QRect &rect);
    // The category look-up into the two boxes; false when the user kept the old choice.
    bool escolheCategoria(QLineEdit *codigo, QLineEdit *descricao);
    QString padraoEscolhido() const;

    padroniza::Padrao m_padrao;
};
