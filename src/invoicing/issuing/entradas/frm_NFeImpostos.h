#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The exit NF-e that adjusts the taxes of an NF-e already issued: it references that note by its access key, its
// items have quantity 1 and no value, only their tax fields carry amounts; no installments, carrier or charges.
class TfrmNFeImpostos : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeImpostos(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeImpostos() override;

    QLineEdit *edt_Referenciada = nullptr;

    void edt_CstKeyPress(QObject *Sender, QChar &Key);
    void edt_CestKeyPress(QObject *Sender, QChar &Key);
    void HabilitaLocal();
    // The product record kept by the window; the base's record split does not run, so the items carry no IBS/CBS.
    bool DesmembraRetorno(const QString &registro, const QString &tabela);

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    QWidget *focoUmaLoja() const override;
    bool prossegue() override;
    void aposLeitura(const QString &resposta) override;
    void fimLeitura() override;
    bool confereItem() override;
    bool conferePagamento() override;
    void aposAutorizada() override;

private:
    QStringList m_produto;
};
