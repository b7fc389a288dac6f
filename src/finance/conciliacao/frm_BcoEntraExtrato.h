#pragma once

#include "finance/bancos/frm_BcoEntra.h"

// A movement that the bank's statement file shows and ours lacks, recorded from the reconciliation: a credit with a
// revenue category (this window) or a debit with an expense category (TfrmBcoSaiExtrato). The account, store,
// document, amount and date come from the bank line and are locked; the caller reads back pRetorno, pidextrato and
// pHistorico.
class TfrmBcoEntraExtrato : public TfrmBcoEntra
{
    Q_OBJECT
public:
    explicit TfrmBcoEntraExtrato(QWidget *parent = nullptr);
    ~TfrmBcoEntraExtrato() override;

    int pIndex = -1;
    bool pRetorno = false;
    QString pidextrato;
    QString pHistorico;

    // "Grava": validates and writes the row; the window closes after a save.
    void Grava();
    bool ValidaExtrato();

protected:
    TfrmBcoEntraExtrato(QWidget *parent, const Lado &lado);
    static Lado credito();
    static Lado debito();
    void showEvent(QShowEvent *event) override;

private:
    void prepara();
    bool m_mostrada = false;
};

class TfrmBcoSaiExtrato : public TfrmBcoEntraExtrato
{
    Q_OBJECT
public:
    explicit TfrmBcoSaiExtrato(QWidget *parent = nullptr);
};
