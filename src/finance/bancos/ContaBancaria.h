#pragma once

#include "core/Meios.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class TFormBase;

namespace extrato
{
// The bank-account block of the finance windows: bank (4 digits), agency (5) and account (11), zero-padded and
// compared as texts with the registered accounts, with the bank's and agency's names. Enter in a field checks it,
// F2 in any of the three (or the window's button, through consulta) opens the account look-up, on `meios`.
class ContaBancaria
{
public:
    ContaBancaria(TFormBase *janela, const janelas::MeiosJanela &meios, const QString &local);

    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    // Whether Enter empties a code it refuses; a window that only reads keeps it for the user to mend.
    bool limpaRecusado = true;

    // Binds the keys of the three fields (after the window's FormCreate); `antes` runs before Enter's check and
    // before F2's look-up.
    void liga(const std::function<void()> &antes = {});

    void enterBanco();
    void enterAgencia();
    void enterConta();
    // The account look-up: the three fields get the chosen row and the bank field the focus.
    void consulta();
    // Pads the three fields and answers whether the account is registered (its names then shown); nullopt after a
    // database failure.
    std::optional<bool> confere();
    // Empties the three codes (the names stay).
    void limpaCodigos();

    QString banco() const;
    QString agencia() const;
    QString conta() const;

private:
    // Shows the names of a registered account in the fields; nullopt after a database failure.
    std::optional<bool> nomesDaConta();
    bool passo(const std::function<void()> &f);
    TFormBase *m_janela;
    const janelas::MeiosJanela m_meios; // handed on to the account look-up
    QString m_local;
};
} // namespace extrato
