#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class QComboBox;
class TRadioGroup;

// RTR006: every category, for a template that totals each section.
class TfrmRelABCSecaoSint : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelABCSecaoSint(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelABCSecaoSint() override;

    TRadioGroup *rgOrdem;
    QComboBox *cmbCatIni;
    QComboBox *cmbCatFim;

    void FormShow();
    void btnImprimeClick();
};
