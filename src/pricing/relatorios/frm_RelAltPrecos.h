#pragma once

#include "core/FormPadrao.h"

class QLineEdit;
class QPushButton;

// Every store's price changes of a period, of one product or of all (RPR001).
class TfrmRelAltPrecos : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRelAltPrecos(QWidget *parent = nullptr);
    ~TfrmRelAltPrecos() override;

    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    QLineEdit *edt_IdProd;
    QLineEdit *edt_Desc;
    QPushButton *btnConsulta;
    QPushButton *btnImprime;

    void LeProduto(const QString &texto);
    void btnConsultaClick();
    void btnImprimeClick();
    // "Loja" and "Cliente": the name of the chain's first store.
    static QString primeiraLoja();
};

extern TfrmRelAltPrecos *frmRelAltPrecos;
