#pragma once

#include "core/FormPadrao.h"

class QComboBox;
class QLineEdit;
class TColorButton;

// The order items a store received from a date on, printed for the buyers: the items that came with other units
// or another cost, or the items marked received with nothing delivered. Reads only; lists every store.
class TPedRecebidos : public TFormBase
{
    Q_OBJECT
public:
    enum class Selecao
    {
        Divergentes,
        NaoAtendidos
    };

    TPedRecebidos(QWidget *parent, Selecao selecao);

    QComboBox *cmbLojas;
    QLineEdit *edtReceb;
    TColorButton *btcBaixa;
    TColorButton *ColorButton1;

    void FormShow();
    void btcBaixaClick();

    // The statement of the selection: the store and the first receipt date (yymmdd) bound as :loja and :data.
    static QString consulta(Selecao selecao);
    // "01-MATRIZ | SP x" gives "MATRIZ".
    static QString nomeLoja(const QString &entrada);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Selecao m_selecao;
};
