#pragma once

#include "invoicing/gestao/eventos/EventoNFeBase.h"

// Sends a correction letter for an authorised note; an accepted letter is recorded in Carta_Correcao, copied to
// the NF-e XML folder and printed.
class TfrmNFeCarta : public TEventoNFeBase
{
    Q_OBJECT
public:
    explicit TfrmNFeCarta(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeCarta() override;

    // what carta_correcao.carta keeps
    static constexpr int MaximoCarta = 300;

    void Btc1Click();
    void CartaCorrecao(const QString &chave, const QString &sequencia, const QString &texto);
    // The next sequence of the note's letters ("02" for the first); empty after a failed read's message.
    QString ProximaSequencia();
};
