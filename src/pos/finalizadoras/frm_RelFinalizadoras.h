#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QLabel;
class StringGrid;

// The tenders, listed only: a report of the root that takes none of its parts.
class TfrmRelFinalizadoras : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelFinalizadoras(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelFinalizadoras() override;

    StringGrid *StringGrid1;
    QLabel *lblTotal;

    void FormShow() override;
    void FormClose();
    bool LeFinalizadoras();

protected:
    void closeEvent(QCloseEvent *event) override;
};
