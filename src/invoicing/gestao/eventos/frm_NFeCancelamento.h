#pragma once

#include "invoicing/gestao/eventos/EventoNFeBase.h"

// Cancels an authorised note: the cancellation event, then the stored note deleted and its NFe_Lojas row marked
// "[CAN]" in one transaction, and the event printed.
class TfrmNFeCancelamento : public TEventoNFeBase
{
    Q_OBJECT
public:
    explicit TfrmNFeCancelamento(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeCancelamento() override;

    void Btc1Click();
    void Cancelamento(const QString &chave, const QString &cnpjLoja, const QString &protocolo, const QString &justificativa);
    // The note deleted and marked together; false after its message.
    bool AtualizaTabelas(const QString &cnpjLoja);

private:
    // A reply copy of an earlier registered cancellation of that key: its text, or empty.
    QString copiaRegistrada(const QString &chave) const;
    void linhaMotivo(const QString &resposta);
};
