#pragma once

#include "pricing/precos/AltPrecosProdBase.h"

// One product's price typed once for every store, proposed from the last cost and the registered markup.
class TfrmAltPrecosIguais : public TAltPrecosProdBase
{
    Q_OBJECT
public:
    explicit TfrmAltPrecosIguais(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAltPrecosIguais() override;

    QLineEdit *edt_Preco;
    QLineEdit *edtPrecoAtual;
    QLineEdit *edtUltCusto;
    bool bPrimeiro = true;

    void edt_IdProdEnter() override;
    void Btc1Click() override;
    // A key typed into the price field (Enter as QChar(13)).
    void edt_PrecoKeyPress(QObject *Sender, QChar &Key);

protected:
    bool umPreco() const override { return true; }
    void recalcula(int row) override;
    void preencheLinha(int row, const QStringList &v) override;
    void depoisDeGravar() override;
};
