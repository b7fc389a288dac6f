#pragma once

#include "reports/base/RelatorioBase.h"

class QComboBox;
class TRadioGroup;

// RTR006: every category, for a template that totals each section.
class TfrmRelABCSecaoSint : public TRelatorioBase
{
    Q_OBJECT
public:
    explicit TfrmRelABCSecaoSint(QWidget *parent = nullptr);
    ~TfrmRelABCSecaoSint() override;

    TRadioGroup *rgOrdem;
    QComboBox *cmbCatIni;
    QComboBox *cmbCatFim;

    void FormShow() override;
    void btnImprimeClick() override;
};
