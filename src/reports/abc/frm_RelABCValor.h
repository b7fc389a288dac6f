#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TfrmRelABCValor : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelABCValor(QWidget *parent = nullptr);
    ~TfrmRelABCValor() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
