#pragma once

#include "core/FormPadrao.h"

class QLineEdit;
class QPushButton;

// The authority's answer to a sent note: status, reason, receipt and protocol, read only.
class TfrmRetornoSefaz : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRetornoSefaz(QWidget *parent = nullptr);
    ~TfrmRetornoSefaz() override;

    QLineEdit *edt_Status = nullptr;
    QLineEdit *edt_Motivo = nullptr;
    QLineEdit *edt_Recibo = nullptr;
    QLineEdit *edt_Protocolo = nullptr;
    QPushButton *btn_Retorna = nullptr;
};
