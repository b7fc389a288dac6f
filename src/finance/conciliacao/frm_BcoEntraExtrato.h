#pragma once

#include "finance/bancos/frm_BcoEntra.h"

#include <optional>

// The bank line the reconciliation records: the account as the window shows it, the store's index in its list, and
// the line's document, amount, date and memo as shown.
struct LinhaDoExtrato
{
    QString banco = {};
    QString agencia = {};
    QString conta = {};
    QString nomeBanco = {};
    QString nomeAgencia = {};
    int loja = -1;
    QString doc = {};
    QString valor = {};
    QString data = {};
    QString obs = {};
};

// The movement recorded: its id in the statement and its history code and text.
struct ExtratoGravado
{
    QString idExtrato = {};
    QString historico = {};
};

// A movement that the bank's statement file shows and ours lacks, recorded from the reconciliation: a credit with a
// revenue category (this window) or a debit with an expense category (TfrmBcoSaiExtrato). The account, store,
// document, amount and date come from the bank line and are locked; the caller reads back what was recorded
// (gravado()).
class TfrmBcoEntraExtrato : public TfrmBcoEntra
{
    Q_OBJECT
public:
    explicit TfrmBcoEntraExtrato(QWidget *parent, const janelas::Meios &m);
    explicit TfrmBcoEntraExtrato(const LinhaDoExtrato &linha, QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoEntraExtrato() override;

    // The movement recorded; none when the window closed without one.
    std::optional<ExtratoGravado> gravado() const;

    int pIndex = -1;
    bool pRetorno = false;
    QString pidextrato;
    QString pHistorico;

    // "Grava": validates and writes the row; the window closes after a save.
    void Grava();
    bool ValidaExtrato();

protected:
    TfrmBcoEntraExtrato(QWidget *parent, const janelas::Meios &m, const Lado &lado);
    void poeLinha(const LinhaDoExtrato &linha);
    static Lado credito();
    static Lado debito();
    void FormShow() override;

private:
    void prepara();
};

class TfrmBcoSaiExtrato : public TfrmBcoEntraExtrato
{
    Q_OBJECT
public:
    explicit TfrmBcoSaiExtrato(QWidget *parent, const janelas::Meios &m);
    explicit TfrmBcoSaiExtrato(const LinhaDoExtrato &linha, QWidget *parent, const janelas::Meios &m);
};
