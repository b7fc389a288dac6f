#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The NF-e that moves goods between two stores of one group: the destination store is the recipient and must be
// registered as a customer too; by default the note generates no receivable.
class TfrmNFeTransferencia : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeTransferencia(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeTransferencia() override;

    QComboBox *cb_LojaDest = nullptr;
    QString pLojaDest;

    void cb_LojaDestChange();
    void Habilita2();
    void Btc4Click() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool preseleciona() const override { return false; }
    bool prossegue() override;
    bool regimeAceito() override;
    void fimLeitura() override {}
    bool conferePagamento() override;
    bool mostraNumeroDeNovo() const override { return false; }
};
