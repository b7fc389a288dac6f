#pragma once

#include "invoicing/gestao/eventos/EventoNFeBase.h"

// Asks the authority for its record of an issued note: status, protocol and reason; writes nothing.
class TfrmNFeConsulta : public TEventoNFeBase
{
    Q_OBJECT
public:
    explicit TfrmNFeConsulta(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeConsulta() override;

    void Btc1Click();
    // The message for the user: the reason, or the error's text.
    QString Consultar(const QString &chave);
};
