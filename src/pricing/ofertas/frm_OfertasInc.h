#pragma once

#include "pricing/ofertas/OfertasPainel.h"

// A new offer: header, products typed one by one (or a whole family) into the grid, saved at once by
// ins_ofertas_001. Opened by "Novo" of the offers window and by the menus.
class TfrmOfertasInc : public TOfertasPainel
{
    Q_OBJECT
public:
    explicit TfrmOfertasInc(QWidget *parent, const janelas::Meios &m);
    ~TfrmOfertasInc() override;

    TColorButton *Btc2; // "Grava os Dados em nosso Banco de Dados"

    void FormShow() override;
    void edtDataIniKeyPress(); // Enter
    void edtDataFimKeyPress();
    bool Valida() override;
    void btcConsultaClick();
    void StringGridDblClick();
    void Btc2Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};
