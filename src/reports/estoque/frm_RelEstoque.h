#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class QComboBox;
class TRadioGroup;

// RT006: the products of one store, largest stock first or highest unit cost first, each with its stock value.
class TfrmRelProdQtdEstoque : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelProdQtdEstoque(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelProdQtdEstoque() override;

    TRadioGroup *rdQtValor;

    void FormShow();
    void btnImprimeClick();
};

// RT014: one line per category with its total stock, largest total first.
class TfrmRelEstoquePorSecao : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelEstoquePorSecao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelEstoquePorSecao() override;

    QComboBox *cmbCatIni;
    QComboBox *cmbCatFim;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
