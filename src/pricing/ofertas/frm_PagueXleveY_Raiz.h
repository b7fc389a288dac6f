#pragma once

#include "core/janelas/FormPadrao.h"
#include "pricing/ofertas/dados/PagueLeveSql.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// The buy-X-take-Y promotions, newest first, with the selected one in read-only detail fields; opens the new
// promotion window and the item editor of a promotion that has not ended.
class TfrmPagueXleveY_Raiz : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmPagueXleveY_Raiz(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPagueXleveY_Raiz() override;

    ::StringGrid *StringGrid1;
    QToolButton *img1;       // "Refresca Tela"
    QPushButton *btnInclui;  // "Inclui Nova Promoção"
    QLineEdit *edtIdPromo;
    QLineEdit *edtDescricao;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QLineEdit *edtQtdComp;
    QLineEdit *edtQtdLeva;
    QLineEdit *edtPerDesc;
    QLineEdit *edtLoja;

    void FormShow() override;
    void img1Click();
    void btnIncluiClick();
    void StringGrid1DblClick();
    void StringGrid1SelectCell(int row);
    void Transfere();
    // Lists the latest `limite` promotions from row 1 on.
    void listaPromocoes(int limite);
    // The store-list entry of a promotion's store code.
    QString entradaLoja(const QString &codigo) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_linha = 1;
    std::unique_ptr<pagueleve::PagueLeveSql> m_dados;
};
