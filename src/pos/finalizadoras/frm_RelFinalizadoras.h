#pragma once

#include "core/FormPadrao.h"

class QLabel;
class StringGrid;

// The tenders, listed only.
class TfrmRelFinalizadoras : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRelFinalizadoras(QWidget *parent, const janelas::Meios &m);
    ~TfrmRelFinalizadoras() override;

    StringGrid *StringGrid1;
    QLabel *lblTotal;

    void FormShow() override;
    void FormClose();
    bool LeFinalizadoras();

protected:
    void closeEvent(QCloseEvent *event) override;
};
