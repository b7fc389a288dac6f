#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TfrmRelABCValor : public QWidget, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelABCValor(QWidget *parent = nullptr);
    ~TfrmRelABCValor() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
