#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The sale NF-e of a Simples Nacional store: a CSOSN per item, the ICMS credit of CSOSN 101 as a rate only, no
// billing group, and a DANFE printed again once the note is authorised.
class TfrmNFeVendasSimples : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeVendasSimples(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeVendasSimples() override;

    void edt_NcmKeyPress(QObject *Sender, QChar &Key);
    void SoNumerosDecimais(QObject *Sender, QChar &Key);
    bool DesmembraRetorno(const QString &registro, const QString &tabela);

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool prossegue() override;
    bool regimeAceito() override;
    void aposLeitura(const QString &resposta) override;
    void fimLeitura() override {}
    bool confereItem() override;
    bool conferePagamento() override;
    void aposAutorizada() override;

private:
    // CSOSN 400, 102, 103, 300 or 500: no ICMS at all.
    bool semIcms() const;
};
