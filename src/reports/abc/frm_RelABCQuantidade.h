#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TfrmRelABCQuantidade : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelABCQuantidade(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelABCQuantidade() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
