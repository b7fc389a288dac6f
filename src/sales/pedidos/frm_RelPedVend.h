#pragma once

#include "core/FormPadrao.h"

class QComboBox;
class QToolButton;
class TRadioGroup;
class TSeletorData;

// The day's route orders with their items, narrowed by settlement, salesman, checker and items left over.
class TfrmRelPedVend : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRelPedVend(QWidget *parent, const janelas::Meios &m);

    QString Data_Inicial, Data_Final;
    TRadioGroup *rgPendentes;
    TRadioGroup *rgFaltantes;
    QComboBox *CbVendedor;
    QComboBox *CbConferentes;
    QToolButton *btnImprime;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;

    void FormShow() override;
    void btnImprimeClick();

};
