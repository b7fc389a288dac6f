#pragma once

#include "invoicing/gestao/notas/RelNFeEmitidas.h"

// "Relatório de Status de NFe Emitidas -  RNF008": the numbers the stores reserved or issued in a period with
// their authority status, optionally of one store.
class TfrmEmissaoStatusNFe : public TRelNFeEmitidas
{
    Q_OBJECT
public:
    explicit TfrmEmissaoStatusNFe(QWidget *parent = nullptr);
    ~TfrmEmissaoStatusNFe() override;
};
