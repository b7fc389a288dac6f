#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TfrmRelABCValor : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelABCValor(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelABCValor() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
