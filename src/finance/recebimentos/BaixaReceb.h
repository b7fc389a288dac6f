#pragma once

#include "finance/comum/BaixaTitulos.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/Money.h"

#include <memory>

class QGridLayout;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace extrato
{
class ContaBancaria;
}

namespace finance::recebimentos
{
// The base of the two receipt windows: the titles taken from a picker into a 12-column grid (store .. due date
// fixed, the amount received typed, the revenue category, the value due, id_parc, the note), the bank account, the
// document, the history code, the receipt date, the two totals and their checks. The derived window adds its own
// fields and the server call. The window lives for one receipt.
class TfrmBaixaReceb : public finance::comum::TBaixaTitulos
{
    Q_OBJECT
public:
    ~TfrmBaixaReceb() override;

    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    // edtTotal "Total Pago", edtDevido "Total Devido", btcBaixa "Baixa Título"
    QToolButton *btcConsulta; // "Seleciona Títulos"
    QToolButton *btcConsBanco;

    Money pSaldo;  // the shortfall the customer receipt may carry into a new title
    QString pLoja; // the store of the last title packed

    void FormShow() override;
    // Takes the picker's marked rows that are not listed yet; the receipt date becomes today.
    void recebeSelecao(const ::StringGrid &picker) override;
    // The checks (the last failing one shown), then the totals: none to receive refused, more or less than due
    // asked; less than due, accepted, leaves the shortfall in pSaldo.
    bool Valida() override;
    // 9 fields a title: customer, note, series, installment, amount received, category, id, note, store.
    QString GeraTripa();

protected:
    TfrmBaixaReceb(QWidget *parent, const janelas::Meios &m, const QString &nome, const QString &titulo,
                   const QString &local);
    // The server's answer: "Gravação Bem Sucedida" only after "OK"; the window closes either way.
    void concluiBaixa(bool rodou, const db::FunctionAnswer &resposta);

    QGridLayout *m_campos; // the derived window's fields go in its rows from 0
    bool m_notaEmBranco = false; // an empty note travels as one blank

private:
    void setupUi(const QString &nome, const QString &titulo);
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};
} // namespace finance::recebimentos
