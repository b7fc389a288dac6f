#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class TFormBase;

namespace extrato
{
class ContaBancaria;
}

namespace conciliacao
{
struct Periodo
{
    QString de, ate; // "yymmdd"
};

// The choice the reconciliation and the enquiry start from: a store the user may use, a registered account (its
// fields zero-padded) and a period; nullopt after the refusal's message.
std::optional<Periodo> confereEscolha(TFormBase *janela, QComboBox *lojas, QString &pLoja,
                                      extrato::ContaBancaria &conta, QLineEdit *inicial, QLineEdit *final);
} // namespace conciliacao
