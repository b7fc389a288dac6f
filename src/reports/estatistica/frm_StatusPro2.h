#pragma once

#include "core/janelas/FormPadrao.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class TColorButton;

// "Ativa / Desativo produtos baseado em Datas de Venda e Compra": the status of every store's rows whose last
// purchase lies on or before a base date, changed at once, with one change-log row.
class TfrmStatusPro2 : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmStatusPro2(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmStatusPro2() override;

    QLineEdit *edtDataIni;
    QGroupBox *Rg;
    QButtonGroup *RgItens; // " Ação": 0 activate, 1 hide, 2 exclude; none chosen at first
    TColorButton *btcAlterar;
    QLabel *lblExplica;

    void edtDataIniKeyPress();
    void btcAlterarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_mostrado = false;
};
