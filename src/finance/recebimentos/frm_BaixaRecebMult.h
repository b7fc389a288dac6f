#pragma once

#include "finance/recebimentos/BaixaReceb.h"

// "Baixa Títulos Diversos": several open receivables, picked with TfrmSelecionaReceb, received into one account
// with one credit through ins_recebdiv_001, each title with its own amount.
class TfrmBaixaRecebMult : public finance::recebimentos::TfrmBaixaReceb
{
    Q_OBJECT
public:
    explicit TfrmBaixaRecebMult(QWidget *parent, const janelas::Meios &m);
    ~TfrmBaixaRecebMult() override;

    QLineEdit *edtObs; // hidden; always one blank

    void btcConsultaClick();
    void btcBaixaClick();
};
