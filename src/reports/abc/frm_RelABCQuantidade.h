#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TfrmRelABCQuantidade : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelABCQuantidade(QWidget *parent = nullptr);
    ~TfrmRelABCQuantidade() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
