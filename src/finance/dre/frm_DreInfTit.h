#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the text of a new title or subtitle of an income statement layout. The layout hands it the code, the type
// text and the label at construction, shows it modally and reads the text (titulo()).
class TfrmDreInfTit : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDreInfTit(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmDreInfTit(const QString &codigo, const QString &tipo, const QString &rotulo, QWidget *parent,
                  const janelas::MeiosJanela &m);

    QString titulo() const;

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
