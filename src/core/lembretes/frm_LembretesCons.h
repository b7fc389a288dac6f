#pragma once

#include "core/lembretes/LembretesLista.h"

// "Lembretes na Data": the reminders of a day, five columns.
class TfrmLembretesCons : public TLembretesLista
{
    Q_OBJECT
public:
    explicit TfrmLembretesCons(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmLembretesCons() override;
};
