/*
 * Works out dates, costs, margins and typed cell text for checking a received note, as free
 * functions that keep no state between calls. Money is handled as scaled integers: markups and
 * margins go through one 128-bit division, so they round alike, while the unit cost has its own
 * formula that cuts. The only thing carried from one keystroke to the next is the flag the caller
 * passes by reference.
 */
#include "receipt/xml/Conferencia.h"

#include "platform/sys/BrFormat.h"

namespace receipt::xml
{
namespace
{
constexpr int64_t Escala = Money::Scale;
// One hundred per cent as a raw value; multiplying by it before dividing leaves a percentage
// already in Money's scale.
constexpr int64_t Cem = 100 * Escala;

// n / d to the nearest integer, ties to even.
int64_t divide(__int128 n, __int128 d)
{
    // The sign is settled first because rounding works on magnitudes: 5 / 2 ties and stays at the
    // even 2, 7 / 2 ties at 3 and goes up to 4, and -7 / 2 gives -4.
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    __int128 q = n / d;
    const __int128 dobro = 2 * (n % d);
    if (dobro > d || (dobro == d && (q & 1) != 0))
        ++q;
    return int64_t(negativo ? -q : q);
}

// price x 100 / cost - 100.
Money markupSobre(Money custo, Money preco)
{
    return Money::fromRaw(divide(__int128(preco.raw()) * Cem, custo.raw()) - Cem);
}
} // namespace

std::optional<QDate> dataRecebimento(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() < 6)
        return std::nullopt;
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    // Two-digit years are taken as 20xx: "150125" becomes "15012025".
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data = QDate::fromString(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4),
                                         QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return std::nullopt;
    return data;
}

Money custoUnitario(Money total, Money quantidade)
{
    // Int(total x 10000 / quantity + 0.00005) / 10000
    const __int128 q = quantidade.raw();
    // Half of a ten-thousandth is added at the fifth decimal, far too little to round up: 20 / 3
    // still gives 6.6666.
    return Money::fromRaw(int64_t((__int128(total.raw()) * Escala * 20000 + q) / (q * 20000)));
}

VariacaoCusto variacaoCusto(Money custo, Money anterior)
{
    if (anterior.isZero())
        return VariacaoCusto::Nenhuma;
    // Raw 2000 is 0.2, so a previous cost of 10 warns above 12 or below 8; exactly 12 or 8 does
    // not.
    const Money folga = anterior * Money::fromRaw(2000);
    if (custo > anterior + folga)
        return VariacaoCusto::Superior;
    if (anterior > custo + folga)
        return VariacaoCusto::Inferior;
    return VariacaoCusto::Nenhuma;
}

bool digitaValor(QString &texto, QChar tecla, bool &entrada)
{
    if (tecla == u'.')
        tecla = u',';
    if (tecla == QChar(8))
    {
        // the editor opens with the text selected: the first backspace clears it
        const QString antes = texto;
        texto = entrada ? texto.left(texto.size() - 1) : QString();
        entrada = true;
        return texto != antes;
    }
    if (tecla != u',' && !tecla.isDigit())
        return false;
    if (!entrada)
    {
        texto = QString(tecla);
        entrada = true;
        return true;
    }
    // With "12,34" the comma is at 2 and 5 - 2 - 1 = 2 decimals are there, so another digit is
    // refused.
    const qsizetype virgula = texto.indexOf(u',');
    if (tecla == u',')
    {
        if (virgula >= 0)
            return false;
    }
    else if (virgula >= 0 && texto.size() - virgula - 1 >= 2)
        return false;
    texto += tecla;
    return true;
}

Margens margens(Money custo, Money preco, Money custoOperPerc)
{
    Margens m;
    if (custo.isZero() || preco.isZero())
        return m;
    // Cost 8, price 10 and 5 % operation give markup 25, margin 20 (over the price, not the cost),
    // operating cost 8.4 and its markup 19.0476.
    m.markup = markupSobre(custo, preco);
    m.margem = Money::fromRaw(divide(__int128(preco.raw() - custo.raw()) * Cem, preco.raw()));
    m.custoOperacao = Money::fromRaw(divide(__int128(custo.raw()) * (Cem + custoOperPerc.raw()), Cem));
    if (!m.custoOperacao.isZero())
        m.markupOperacao = markupSobre(m.custoOperacao, preco);
    return m;
}

QString textoPercentual(Money valor)
{
    return br::formatFloat(QStringLiteral("###,###,###,##0.00"), valor) + u'%';
}

Money custoBonificado(Money qtdPaga, Money custoPago, Money qtdBonificada)
{
    const Money quantidade = qtdPaga + qtdBonificada;
    if (quantidade.isZero())
        return custoPago;
    // Ten paid at 6 plus two free: 60 / 12 = 5 each.
    return (qtdPaga * custoPago) / quantidade;
}

bool cfopBonificacao(const QString &cfop)
{
    return cfop.mid(1, 3) == u"910";
}
} // namespace receipt::xml
