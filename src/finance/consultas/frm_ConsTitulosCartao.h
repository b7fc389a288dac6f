#pragma once

#include "finance/consultas/TitulosReceber.h"

// "Títulos a Receber p/Operadora Cartão": the card and ticket operators' receivable titles of a store (or of all)
// due in a period, by operator and payment state; listed and printed. Cash and other-tender operators are left out.
class TfrmConsTitulosCartao : public finance::consultas::TConsTitulosReceberBase
{
    Q_OBJECT
public:
    explicit TfrmConsTitulosCartao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmConsTitulosCartao() override;

    TRadioGroup *Rd_SelPagtos;

    finance::consultas::Comando GeraSql() override;
};
