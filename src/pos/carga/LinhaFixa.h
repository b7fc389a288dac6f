#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QVarLengthArray>
#include <span>

// Fixed-width lines of the terminal, scale and price-checker files. A line is described by a table of fields and
// built by one routine: digits are zero-filled on the left and never cut (a value too long makes the line longer,
// which the callers' length checks catch), texts are cut to the width and blank-filled on the right.
namespace carga
{
enum class Forma : quint8
{
    Digitos, // zero-filled on the left, never cut
    Texto,   // cut and blank-filled on the right
    Livre    // written as given
};

struct Campo
{
    const char *nome;
    int largura;
    Forma forma;
};

QString digitos(const QString &valor, int largura);
// The digits of a text, in order (a CNPJ with its punctuation, a password).
QString soDigitos(const QString &s);
// The text as the files hold it (Windows-1252, by the rule of text leaving the program): widths and cuts are
// measured on it, one character per byte of the file.
QString convertido(QStringView valor);
// convertido, cut to the width and blank-filled on the right.
QString texto(const QString &valor, int largura);

// valor × fator (10, 100, 1000...). corta: only the integer part; otherwise the exact product, with a decimal comma
// and its remaining decimals when it is not whole.
QString vezes(Money valor, int fator, bool corta);
// Whole cents of a money value, the fraction of a cent dropped.
qint64 centavos(Money valor);
// A value cut (not rounded) to whole cents.
Money cortaCentavos(Money valor);

// One value per field, in table order.
QString monta(std::span<const Campo> campos, std::span<const QString> valores);

// A line of a field table built in place, one value after another by the rules of monta: a load makes one line per
// barcode, without a text per value.
class Linha
{
public:
    explicit Linha(std::span<const Campo> campos);

    // The next field's value.
    Linha &poe(QStringView valor);
    // The next field's value: the number's decimal digits, as QString::number writes them.
    Linha &numero(qint64 valor);
    // The next field's value: vezes(valor, fator, corta).
    Linha &vezes(Money valor, int fator, bool corta);
    QString linha() const { return QString(reinterpret_cast<const QChar *>(m_linha.data()), m_linha.size()); }

private:
    std::span<const Campo> m_campos;
    size_t m_campo = 0;
    // the characters so far; made a text once, when the line is taken
    QVarLengthArray<char16_t, 320> m_linha;
};
} // namespace carga
