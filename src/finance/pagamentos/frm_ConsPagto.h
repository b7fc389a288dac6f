#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

// "Consulta Pagamentos por Loja ou Todas": the open payables of a period (of one supplier when publicCnpj names
// one); a double click hands the row back, authorised ones only while the chain's authorisation switch is on.
class TfrmConsPagto : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmConsPagto(QWidget *parent = nullptr);
    ~TfrmConsPagto() override;

    QString publicCnpj;
    bool PublicAutorizado = false;
    QString pLojaCelula, pCnpj, pFornecedor, pNota, pSerie, pParcela, pVencimento, pValor, pDespesa;

    void FormShow();
    void StringGridDblClick(int row);

protected:
    QString condicao() const override;
    void liga(db::DbQuery &q) const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }
    void showEvent(QShowEvent *event) override;

private:
    QString cnpjFiltro() const;
    bool m_mostrada = false;
};

extern TfrmConsPagto *frmConsPagto;
