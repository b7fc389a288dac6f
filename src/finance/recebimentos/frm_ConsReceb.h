#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

class QLineEdit;
class QToolButton;

// "Consulta Recebimentos por Loja ou Todas": every receivable title due in a period, open or received, of any
// origin, of one customer or of all; a double click hands the row back. Closed without one, it hands back nothing.
class TfrmConsReceb : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmConsReceb(QWidget *parent = nullptr);
    ~TfrmConsReceb() override;

    QLineEdit *edtCNPJ;
    QToolButton *btnConsCliente;
    QLineEdit *edtRazao;

    bool PublicEscolhido = false;
    QString pLojaCelula, pCnpj, pFornecedor, pNota, pSerie, pParcela, pVencimento, pValor, pDespesa, pId;

    void StringGridDblClick(int row);

protected:
    QString condicao() const override;
    void liga(db::DbQuery &q) const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }
};

extern TfrmConsReceb *frmConsReceb;
