#pragma once

#include "core/janelas/FormPadrao.h"

#include <QString>

class QLineEdit;
class QPushButton;

// The authority's answer to a sent note: status, reason, receipt and protocol, read only.
class TfrmRetornoSefaz : public TFormBase
{
    Q_OBJECT
public:
    // What the authority answered, as the sending window read it.
    struct Retorno
    {
        QString status, motivo, recibo, protocolo;
    };
    explicit TfrmRetornoSefaz(const Retorno &retorno, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmRetornoSefaz() override;

    QLineEdit *edt_Status = nullptr;
    QLineEdit *edt_Motivo = nullptr;
    QLineEdit *edt_Recibo = nullptr;
    QLineEdit *edt_Protocolo = nullptr;
    QPushButton *btn_Retorna = nullptr;
};
