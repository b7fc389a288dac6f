#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the text of a new title or subtitle of an income statement layout. The caller sets the code, the type text
// and the label, shows it modally and reads edtTitulo.
class TfrmDreInfTit : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDreInfTit(QWidget *parent = nullptr);

    QLineEdit *edtCodigo;
    QLineEdit *edtTitulo;
    QLineEdit *edtTipo;
    QLabel *lblTituloSub;
    QPushButton *btcGrava;
    QPushButton *btcAbandona;

    void btcGravaClick();
    void btcAbandonaClick();

private:
    void setupUi();
};
