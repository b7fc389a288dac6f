#pragma once

#include "invoicing/issuing/GlobaisEmissao.h"
#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The entry NF-e a store issues in its own name (disaggregation, purchase from a rural producer, use and
// consumption): the store is its own recipient, the note references an NF-e by its access key and its
// installments become payables.
class TfrmNFeEntrada : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeEntrada(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeEntrada() override;

    QLineEdit *edt_Referenciada = nullptr;
    // The window's copy of the installments, the one the send sums.
    MatrizParcelas pMatriz_Parc;
    // The store whose registry row is read at proceed.
    QString pLojaDest;

    void Btc4Click() override;
    void Habilita2();
    // The recipient through the base's registry read; false after its messages.
    bool Validacoes() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    QWidget *focoUmaLoja() const override;
    bool prossegue() override;
    bool regimeAceito() override { return true; }
    void fimLeitura() override {}
    bool confereCfop() override;
    void aposGravar() override;
    bool conferePagamento() override;
    bool antesDeEnviar() override;

    // The key accepted again as it stands; it becomes the note's reference.
    bool tomaChave();
    void desabilitaEncargos();
    // The recipient checked, then the item fields opened; false after the messages.
    bool liberaItens();
    // The store's entry in "CRT Destinatário".
    void mostraCrt();
};
