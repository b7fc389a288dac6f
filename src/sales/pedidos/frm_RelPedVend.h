#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QComboBox;
class QToolButton;
class TRadioGroup;
class TSeletorData;

// The day's route orders with their items, narrowed by settlement, salesman, checker and items left over.
class TfrmRelPedVend : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelPedVend(QWidget *parent, const janelas::MeiosRelatorio &m);

    QString Data_Inicial, Data_Final;
    TRadioGroup *rgPendentes;
    TRadioGroup *rgFaltantes;
    QComboBox *CbVendedor;
    QComboBox *CbConferentes;
    // its own speed button and hidden dates: the window takes none of the root's parts
    QToolButton *btnImprime;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;

    void FormShow() override;
    void btnImprimeClick();

protected:
    void avisa(const QString &texto) override { Mensagem(texto); }
};
