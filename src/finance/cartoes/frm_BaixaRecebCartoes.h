#pragma once

#include "finance/comum/BaixaTitulos.h"

class QToolButton;
class StringGrid;

// "Baixa Títulos - Cartões": card receivables picked with TfrmSelecionaCartoes, each with the amount received,
// settled at once through ins_recebcar_001 with a history code, a receipt date, a document and the operator's fee
// of each title. The window lives for one batch.
class TfrmBaixaRecebCartoes : public finance::comum::TBaixaTitulos
{
    Q_OBJECT
public:
    explicit TfrmBaixaRecebCartoes(QWidget *parent, const janelas::Meios &m);
    ~TfrmBaixaRecebCartoes() override;

    // btcBaixa "Baixa Títulos", edtTotal "Total Recebido", edtDevido "Total a Receber"
    QToolButton *btcConsulta; // "Seleciona Títulos"

    void btcConsultaClick();
    void recebeSelecao(const ::StringGrid &picker) override;
    int BuscaGrid(const QString &chave) const;
    bool Valida() override;
    QString GeraTripa() const;
    // Saves; true when the server settled the titles. The window closes after any attempt that passed the checks.
    bool btcBaixaClick();

private:
    void setupUi();
};
