#pragma once

#include "reports/abc/AbcSecao.h"

class QComboBox;

// RTR006: every category, for a template that totals each section.
class TfrmRelABCSecaoSint : public TAbcSecao
{
    Q_OBJECT
public:
    explicit TfrmRelABCSecaoSint(QWidget *parent = nullptr);
    ~TfrmRelABCSecaoSint() override;

    QComboBox *cmbCatIni;
    QComboBox *cmbCatFim;

    void FormShow() override;
    void btnImprimeClick() override;
};
