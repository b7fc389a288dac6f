#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The entry NF-e of goods a customer brings back after buying them with an NFC-e at one of the store's terminals:
// the coupon is found in the terminal's coupon file of the day, its NFC-e XML fills the item grid, the item codes
// become product ids and the note references the NFC-e key. The store is its own recipient; no installments.
class TfrmNFeEntraNFCe : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeEntraNFCe(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeEntraNFCe() override;

    QLineEdit *edt_PDV = nullptr;
    QLineEdit *edt_Cupom = nullptr;
    QLineEdit *edt_Data = nullptr;
    QLineEdit *edt_ServPDV = nullptr;
    QLineEdit *edt_Referenciada = nullptr;

    // The store's folders, read at proceed.
    QString Public_Leitura;
    QString Public_Gravacao;

    void Btc1Click() override;
    bool Validacoes() override;
    void Habilita2();
    void edt_PDVKeyPress(QObject *Sender, QChar &Key);
    void edt_DataKeyPress(QObject *Sender, QChar &Key);
    void Btc_TranspClick();
    // Fills the item grid from the coupon's NFC-e XML; false when the file is missing or no NF-e.
    bool CarregaXML(const QString &arquivo);
    // The item codes of the grid, "|"-joined in row order.
    QString TripaEAN() const;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool conferePagamento() override;

private:
    bool m_validado = false;
};
