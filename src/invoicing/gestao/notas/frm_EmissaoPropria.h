#pragma once

#include "invoicing/gestao/notas/RelNFeEmitidas.h"

class QButtonGroup;
class QGroupBox;

// "Relatório NFe Emitidas -  RNF002": the items of the stores' outgoing notes emitted in a period, optionally of
// one type of note and one store.
class TfrmEmissaoPropria : public TRelNFeEmitidas
{
    Q_OBJECT
public:
    explicit TfrmEmissaoPropria(QWidget *parent = nullptr);
    ~TfrmEmissaoPropria() override;

    QGroupBox *rgTipo;
    QButtonGroup *grupoTipo;
    // The type code filtered on; empty for every own note.
    QString tipo() const override;
};
