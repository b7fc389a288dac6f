#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

// "Consulta Pagamentos Efetivados por Loja ou Todas": the paid payables due in a period; a double click hands the
// row back. Closed without one, it hands back nothing.
class TfrmConsPagtoEfet : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmConsPagtoEfet(QWidget *parent = nullptr);
    ~TfrmConsPagtoEfet() override;

    bool PublicEscolhido = false;
    QString pLojaCelula, pCnpj, pFornecedor, pNota, pSerie, pParcela, pVencimento, pValor, pDespesa, pBco, pAge,
        pConta, pPagto, pDoc, pVlPago, pIdParc;

    void StringGridDblClick(int row);

protected:
    // A look-up of the same columns and answers over other titles (the received receivables).
    TfrmConsPagtoEfet(QWidget *parent, const Modelo &modelo) : TfrmSelecaoTitulos(parent, modelo) {}
    QString condicao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }
};
