/*
 * Turns the fixed-column text lines of the terminals into the figures of the revenue, hour-band
 * and operator enquiries. Cash-event lines pass through vendaOuCancela, which gives both the plain
 * total and the bands the same signed amounts. Coupon lines are grouped from a header, "H" at
 * column 5, to a "9999" line, which names the operator; only there is it known whose coupon it
 * was. The functions keep no state between calls, so what accumulates does so in the caller's
 * lists and sums.
 */
#include "pos/relatorios/MovimentoPdv.h"

#include "pos/fontes/FontesPdv.h"

namespace relatorios
{
using fontes::col;

// Each lower limit repeats the upper limit of the band before; a gap between them would drop sales
// from the bands.
const std::array<Faixa, NumFaixas> Faixas{{
    {" Até as 07 hs", "0000", "0700"},
    {" 07 as 08 hs", "0700", "0800"},
    {" 08 as 10 hs", "0800", "1000"},
    {" 10 as 12 hs", "1000", "1200"},
    {" 12 as 14 hs", "1200", "1400"},
    {" 14 as 16 hs", "1400", "1600"},
    {" 16 as 18 hs", "1600", "1800"},
    {" 18 as 20 hs", "1800", "2000"},
    {" 20 as 22 hs", "2000", "2200"},
    {" 22 as 24 hs", "2200", "2400"},
}};

int faixaDe(const QString &hhmm)
{
    // the first minute of the day belongs to the first band: otherwise its sales would count in no band
    if (hhmm == QLatin1String("0000"))
        return 0;
    // Texts of four digits compare like numbers: "0800" falls in band 1 and "0801" in band 2.
    for (int k = 0; k < NumFaixas; ++k)
        if (hhmm > QLatin1String(Faixas[k].de) && hhmm <= QLatin1String(Faixas[k].ate))
            return k;
    return -1;
}

namespace
{
// A sale ("V") or a cancellation ("C", negated) of a cash-event line; false for the other lines.
bool vendaOuCancela(const QString &l, Money *valor)
{
    if (l.startsWith(u'V'))
        *valor = fontes::valor(col(l, 21, 30));
    else if (l.startsWith(u'C'))
        *valor = -fontes::valor(col(l, 21, 30));
    else
        return false;
    return true;
}
} // namespace

Money faturamento(const QStringList &linhas)
{
    Money soma;
    Money v;
    for (const QString &l : linhas)
        if (vendaOuCancela(l, &v))
            soma += v;
    return soma;
}

void somaFaixas(const QStringList &linhas, Bandas &bandas, Money &total)
{
    Money v;
    for (const QString &l : linhas)
    {
        if (!vendaOuCancela(l, &v))
            continue;
        // Added before the band is looked up, so a sale with an unreadable time still counts in
        // the total. Neither sum is cleared here, which lets several terminals be added up.
        total += v;
        const int k = faixaDe(col(l, 12, 13) + col(l, 15, 16));
        if (k >= 0)
            bandas[k] += v;
    }
}

QString chaveOperador(const QString &nome)
{
    // Keys are compared whole, so both sides need this form: " ANA " becomes "ANA" and 22 blanks.
    return nome.trimmed().left(25).leftJustified(25, u' ');
}

QString operadorDaLinha(const QString &linha)
{
    // the name follows the "Op." mark: the terminals do not always write it at the same column
    return chaveOperador(fontes::aposMarca(linha, QStringLiteral("Op.")));
}

QList<qsizetype> cuponsDoOperador(const QStringList &linhas, const QString &chave)
{
    QList<qsizetype> out;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i)
    {
        const QString &l = linhas[i];
        // The operator is unknown until the change line, so only the start is remembered; a coupon
        // without a change line yields nothing.
        if (col(l, 5, 5) == u"H")
            inicio = i;
        else if (inicio >= 0 && l.startsWith(QLatin1String("9999")) && operadorDaLinha(l) == chave)
        {
            for (qsizetype j = inicio; j <= i; ++j)
                out << j;
            inicio = -1; // a coupon is taken once
        }
    }
    return out;
}

void juntaFinalizadora(QList<RegFin> &lista, const QString &linha)
{
    const QString ind = col(linha, 1, 4);
    if (ind != u"9998" && ind != u"9999")
        return;
    QString codigo = col(linha, 6, 8);
    QString descr = col(linha, 9, 25).trimmed();
    if (ind == u"9999")
    {
        codigo = QStringLiteral("000");
        descr = QStringLiteral("Troco");
    }
    const Money valor = fontes::valor(col(linha, 26, 35));
    // Matched by description, not code: two "DINHEIRO" lines of 10.00 and 5.00 make one entry of
    // 15.00 under the first line's code.
    for (RegFin &r : lista)
        if (r.DESCR == descr)
        {
            r.VL_FIN += valor;
            return;
        }
    lista.append({codigo, descr, valor});
}

void descontaTroco(QList<RegFin> &lista)
{
    RegFin *dinheiro = nullptr;
    const RegFin *troco = nullptr;
    for (RegFin &r : lista)
    {
        if (r.INDICE == u"001")
            dinheiro = &r;
        else if (r.INDICE == u"000")
            troco = &r;
    }
    // Cash of 50.00 with change of 12.30 becomes 37.70. The change entry stays, so a second call
    // would deduct it again.
    if (dinheiro && troco)
        dinheiro->VL_FIN -= troco->VL_FIN;
}

QList<LinhaResumo> blocosDoOperador(const QStringList &linhas, const QString &chave)
{
    QList<LinhaResumo> out;
    QList<RegFin> fin;
    bool aberto = false;
    QString ultimo;
    // Ends a block and resets the tenders, so the next block starts from zero.
    const auto fecha = [&]
    {
        for (const RegFin &r : fin)
            out.append({r.INDICE, r.DESCR, r.VL_FIN, true});
        out.append({QString(), QStringLiteral("Último Cupom as ") + ultimo, Money()});
        out.append({QString(8, u'-'), QString(35, u'-'), Money()});
        fin.clear();
        aberto = false;
    };
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i)
    {
        const QString &l = linhas[i];
        if (col(l, 5, 5) == u"H")
            inicio = i;
        if (!l.startsWith(QLatin1String("9999")))
            continue;
        if (operadorDaLinha(l) != chave)
        {
            // Another operator's coupon ends the run: coupons by A, A, B, A give A two blocks.
            if (aberto)
                fecha();
            continue;
        }
        if (inicio < 0)
            continue;
        for (qsizetype j = inicio; j <= i; ++j)
        {
            const QString &lj = linhas[j];
            if (j == inicio && !aberto)
            {
                out.append({QString(), QStringLiteral("Primeiro Cupom as ") + col(lj, 21, 28), Money()});
                aberto = true;
            }
            const QString ind = col(lj, 1, 4);
            if (ind == u"0000")
                ultimo = col(lj, 21, 28);
            else if (ind == u"9998")
                juntaFinalizadora(fin, lj);
        }
        inicio = -1;
    }
    // The last run has no other operator after it to close it.
    if (aberto)
        fecha();
    return out;
}
} // namespace relatorios
