#pragma once

#include "pricing/precos/AltPrecosBase.h"

class QLabel;
class QLineEdit;
class QToolButton;

// Repricing one product in every store that holds it: the product, its category and barcode, the offer warnings,
// one row per store and the product's price family.
class TAltPrecosProdBase : public TAltPrecosBase
{
    Q_OBJECT
public:
    QLineEdit *edt_IdProd;
    QToolButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edtCat;
    QLineEdit *edtDescCat;
    QLineEdit *edtMarkupCad;
    QLineEdit *edtMarkup;
    QLineEdit *edtCustoOperacional;
    QLabel *DOVaBarCode1;
    ::StringGrid *StringGrid_Vinculos;
    QLabel *lbl3;

    QString pFamilia;
    QString pTemFamilia;
    Money pCustoOperacional;
    QString p_Loja;
    QString p_NomeLoja;
    QString pPublic_cUF;

    void btn_ConsProdClick();
    // Enter in the id field: reads the product and loads its rows.
    virtual void edt_IdProdEnter();
    void LeProduto();
    virtual void Btc1Click();
    void Btc2Click();

protected:
    TAltPrecosProdBase(precos::Editor editor, QWidget *parent, const janelas::MeiosJanela &m);
    void montaJanela(const QString &titulo, const QString &gravar, QLayout *preco);
    virtual bool umPreco() const { return false; }
    // Fills a grid row from a store row of the product.
    virtual void preencheLinha(int row, const QStringList &v) = 0;
    virtual void depoisDeGravar();
    QString nome() const;  // "AltPrecosProd" or "AltPrecosIguais"
    QStringList titulos(const QString &c3, const QString &c5, const QString &c6, const QString &c7) const;
    // Columns 8 to 28 of a store row: the tax data, the store, its stored price and id.
    void fiscaisDaLoja(int row, const QStringList &v);

    Money m_ultimoCustoImp;
    Money m_ultimaVenda;

private:
    void montaFamilia(int linhas);
    void carregaFamilia();
};
