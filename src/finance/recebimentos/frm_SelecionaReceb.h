#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

class QLineEdit;
class QToolButton;

// "Seleciona Títulos para Recebimento": the open receivables typed here or issued (never a card's) due in a period,
// marked for the batch receipt.
class TfrmSelecionaReceb : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmSelecionaReceb(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmSelecionaReceb() override;

    QToolButton *btcSeleciona; // "Seleciona Títulos Marcados"
    QToolButton *btcMarca;
    QToolButton *btcDesmarca;

    void btcSelecionaClick();

protected:
    TfrmSelecionaReceb(QWidget *parent, const janelas::MeiosJanela &m, const QString &nome);
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    bool podeMarcar(int row) override;
    void listou() override;
};

// The same picker for the customer receipt: only the titles of the customer shown in edtCnpj (all when blank).
class TfrmSelecionaRecCli : public TfrmSelecionaReceb
{
    Q_OBJECT
public:
    explicit TfrmSelecionaRecCli(QWidget *parent, const janelas::MeiosJanela &m);
    // Opened for the customer the receipt was given: its key and name shown.
    TfrmSelecionaRecCli(QWidget *parent, const janelas::MeiosJanela &m, const QString &cnpj, const QString &razao);
    ~TfrmSelecionaRecCli() override;

    QLineEdit *edtCnpj;
    QLineEdit *edtRazao;

protected:
    finance::pagamentos::Selecao selecao() const override;
};
