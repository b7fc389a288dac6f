#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/pagamentos/TituloUnico.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QToolButton;

namespace extrato
{
class ContaBancaria;
}

// "Baixa Contas a Pagar Individualmente": pays one authorised payable, found with TfrmConsPagto or by its typed
// key, from one bank account, through ins_pagto_001.
class TfrmBaixaContasInd : public TFormBase
{
    Q_OBJECT
public:
    TfrmBaixaContasInd(QWidget *parent, const janelas::Meios &m);
    ~TfrmBaixaContasInd() override;

    finance::pagamentos::TituloUnico titulo;
    QLineEdit *edtDescDesp;
    QToolButton *btcBaixa; // "Baixa Título"
    QToolButton *btcConsFornec;
    QToolButton *btcConsBanco;
    QToolButton *btcConsDesp;

    QString pDoc, pTipo;
    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void btcConsTitulosClick();
    // Enter in the installment: the title read by its key.
    void edtParcelaEnter();
    void edtCnpjEnter();
    void edtDespesaEnter();
    bool Valida();
    void btcBaixaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    // Reads the title of the typed key into the fields; nullopt after a database failure, false when not found.
    std::optional<bool> leTitulo();
    bool checaLoja(bool avisa);
    const janelas::Meios m_faces;
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};
