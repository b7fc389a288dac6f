#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLineEdit;
class QPushButton;

// What the bank-account look-up hands back: bank, branch and account with the bank's and branch's names.
struct ContaBancariaConsultada
{
    QString banco;
    QString agencia;
    QString conta;
    QString nomeBanco;
    QString nomeAgencia;
};

// Bank-account look-up by part of the bank's name; the chosen row is left in cBco, cAge, cCC, cNomeBco and
// cNomeAge when the window closes and handed back (all empty when nothing was listed).
class TfrmConsBanco : public TConsultaLista, public consulta::Devolve<ContaBancariaConsultada>
{
    Q_OBJECT
public:
    explicit TfrmConsBanco(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsBanco() override;

    QLineEdit *edtRazaoSocial;
    QPushButton *btnDespesas;
    int Public_Chave = 0;
    QString cBco;
    QString cAge;
    QString cCC;
    QString cNomeBco;
    QString cNomeAge;

    void btnDespesasClick();
    void StringGridClick() override;
    void FormClose();

    void done(int r) override; // Escape and the close button also leave the chosen row
    std::optional<ContaBancariaConsultada> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
