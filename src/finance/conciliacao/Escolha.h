#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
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

// The block both windows open with: the store, the account's fields with the look-up button and F2's hint, and the
// period's row (its labels and dates, then `mais`).
QGridLayout *gradeEscolha(TFormBase *janela, QComboBox *lojas, const extrato::ContaBancaria &conta,
                          QToolButton *consulta, QLineEdit *inicial, QLineEdit *final,
                          std::initializer_list<QWidget *> mais);
// Binds the account's keys, the dates' exit and the look-up button (after the window's FormCreate).
void ligaEscolha(TFormBase *janela, extrato::ContaBancaria &conta, QToolButton *consulta, QLineEdit *inicial,
                 QLineEdit *final);
} // namespace conciliacao
