#pragma once

#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <optional>

// The arithmetic and the typing rules of the conference of a received note and of its price window. No window, no
// database.
namespace receipt::xml
{
// The receipt date as typed ("150125", "15/01/2025"); nothing when it is no date (fewer than six characters, an
// impossible day).
std::optional<QDate> dataRecebimento(const QString &texto);

// Item total over quantity, cut (not rounded) to four decimals; the quantity must not be zero.
Money custoUnitario(Money total, Money quantidade);

enum class VariacaoCusto
{
    Nenhuma,
    Superior,
    Inferior
};
// More than 20 % above or below the previous cost; a previous cost of zero never warns.
VariacaoCusto variacaoCusto(Money custo, Money anterior);

// One typed character into a quantity or price cell: a point becomes a comma, a second comma and a third decimal
// are refused, the first digit of a freshly entered cell replaces its text, backspace removes the last character.
// `entrada` tells whether the cell was typed into already. Answers whether the text changed.
bool digitaValor(QString &texto, QChar tecla, bool &entrada);

// Markups and margin over the cost with taxes, each rounded to four decimals; all zero when the cost or the price is
// zero, and the markup with operation zero when the operating cost leaves nothing (-100 %).
struct Margens
{
    Money markup, margem, custoOperacao, markupOperacao;
};
Margens margens(Money custo, Money preco, Money custoOperPerc);
// "###,###,###,##0.00%".
QString textoPercentual(Money valor);

// Unit cost of a paid quantity once a free quantity is spread over it.
Money custoBonificado(Money qtdPaga, Money custoPago, Money qtdBonificada);
// A bonus line: CFOP whose characters 2 to 4 are "910".
bool cfopBonificacao(const QString &cfop);
} // namespace receipt::xml
