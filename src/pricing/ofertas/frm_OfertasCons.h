#pragma once

#include "pricing/ofertas/OfertasPainel.h"

class QPushButton;

// Offers and flyers: the latest offers of a store, the items of one, products added to an offer that has not
// ended (each stored at once by ins_ofertas_002), stored items deleted (del_ofertas_001), and "Novo" for a new
// offer. The header of the offer shown is read-only.
class TfrmOfertasCons : public TOfertasPainel
{
    Q_OBJECT
public:
    explicit TfrmOfertasCons(QWidget *parent, const janelas::Meios &m);
    ~TfrmOfertasCons() override;

    QLineEdit *edtQtde;        // "Qtde.Ofertas em Cadas Consulta"
    TColorButton *ColorButton1; // "Confirme a Loja p/ Consultar as Ofertas"
    QComboBox *cmbOfertas;
    TColorButton *ColorButton2; // "Confirme a Oferta p/ Alterar ou Consultar"
    QPushButton *btnNovo;
    QPushButton *btnEditar;
    QPushButton *btnDesfaz;

    int pId_Oferta = 0;

    void FormShow() override;
    void ColorButton1Click();
    void ColorButton2Click();
    void btnNovoClick();
    void btnEditarClick();
    void btnDesfazClick();
    void btcConsOferta();
    void StringGridDblClick();
    bool Valida() override;
    void Limpa();
    void FormClose();

protected:
    bool buscaPorId() const override { return false; }
    void closeEvent(QCloseEvent *event) override;

private:
    void habilitaEntrada(bool on);
};
