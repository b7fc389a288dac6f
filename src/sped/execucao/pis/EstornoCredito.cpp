/*
 * Works out how much PIS/COFINS credit the month's purchase returns give back.
 * estornosDasDevolucoes walks the returned items, matches them to their entry items and adds up,
 * per return note, the credit bases that creditoDaEntrada recovers from those entries. Quantity
 * that no entry covers is valued at the return note's own PIS/COFINS and named in a finding. The
 * rates are applied at the end, to the summed bases of a note. The two remaining functions only
 * build the messages for a reversal that was not posted.
 */
#include "sped/execucao/pis/EstornoCredito.h"

#include "platform/fiscal/Documentos.h"
#include "platform/sys/BrFormat.h"
#include "sped/execucao/comum/ConversaoCst.h"
#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/execucao/pis/BlocosPis.h"

#include <QHash>
#include <algorithm>

namespace sped::geracao
{
// Rebuilds a received item from the stored entry, puts it through the same conversions and returns
// its bases, or zero bases when the resulting code gives no credit. The rates are filled in for
// the conversions but not returned, because the caller applies the run's rates.
CreditoEntrada creditoDaEntrada(const ItemEntrada &e, const ProdutoSped &produto, const ExecucaoSped &run)
{
    // converted as the read converts a received item: its code decides whether it gave credit
    TReg_C170 it;
    it.CST_ICMS = e.cst;
    it.CFOP = e.cfop;
    it.CST_PIS = it.CST_COFINS = e.cstPis;
    it.VL_BC_PIS = e.VL_BC_PIS;
    it.ALIQ_PIS_PERC = e.ALIQ_PIS;
    it.VL_BC_COFINS = e.VL_BC_COFINS;
    it.ALIQ_COFINS_PERC = e.ALIQ_COFINS;
    Muda_Cst(GemeoSped::Contribuicoes, it, e.cst, produto.cred_icms, produto.cst);
    // Order matters from here: temCredito is read from the CFOP that Refaz_CFOP gives back, not
    // from the stored one, and Muda_Cst_Pis then takes it to settle the PIS code tested below.
    it.CFOP = fiscal::Refaz_CFOP(it.CFOP, e.cst);
    QString temCredito = umDe(it.CFOP, {u"1949", u"2949", u"1910", u"2910"}) ? QStringLiteral("N")
                                                                            : QStringLiteral("S");
    Muda_Cst_Pis(GemeoSped::Contribuicoes, it, produto.cstpis, temCredito,
                 {run.p_Regime, run.p_Pis, run.p_Cofins, e.modelo});
    // the credit the month of the entry counts (BuscaCreditos): codes below 70, and 98
    if (run.p_Regime != 3 || !(comparaCodigo(it.CST_PIS, u"70") < 0 || it.CST_PIS == u"98"))
        return {};
    return {it.VL_BC_PIS, it.VL_BC_COFINS};
}

namespace
{
QString numeros(const QList<EstornoNota> &notas)
{
    // Notes of different partners or series can share a number, so a number already listed is not
    // repeated.
    QStringList n;
    for (const EstornoNota &e : notas)
        if (!n.contains(e.NUM_DOC))
            n << e.NUM_DOC;
    return n.join(QStringLiteral(", "));
}
} // namespace

Estornos estornosDasDevolucoes(const QList<ItemDevolvido> &devolvidos, const QList<ItemEntrada> &entradas,
                               ExecucaoSped &run)
{
    // Keyed by return note and item number. The lists hold pointers into entradas, which must stay
    // unchanged while this function runs.
    QHash<QString, QList<const ItemEntrada *>> porItem;
    for (const ItemEntrada &e : entradas)
        porItem[e.chaveDevolucao + u'|' + e.itemDevolucao].append(&e);
    Estornos out;
    struct Soma
    {
        Money basePis, baseCofins, proprioPis, proprioCofins;
        QStringList semEntrada;
    };
    // Runs parallel to out.notas: entry i of one belongs to entry i of the other, so both are
    // appended together.
    QList<Soma> somas;
    QString chave;
    for (const ItemDevolvido &d : devolvidos)
    {
        // A new note starts when the key differs from the previous item's, so the items of one
        // note must come in sequence; a key that comes back after another note opens a second
        // entry.
        if (out.notas.isEmpty() || d.chave != chave)
        {
            out.notas.append(EstornoNota{d.NUM_DOC, d.DT_DOC, Money(), Money()});
            somas.append(Soma{});
            chave = d.chave;
        }
        Soma &s = somas.last();
        // Quantity still to be matched to entries. When the product is not in the run's table it
        // stays whole, and the item falls to the return's own values.
        Money falta = d.QTD;
        const ProdutoSped *produto = run.cds1.localiza(d.COD_ITEM);
        if (produto)
            for (const ItemEntrada *e : porItem.value(d.chave + u'|' + d.NUM_ITEM))
            {
                if (falta <= Money())
                    break;
                // Skipped because the quantity is the divisor below.
                if (e->QTD <= Money())
                    continue;
                // Returning 10 against entries of 6 and 8 takes 6 from the first, its whole base,
                // and 4 from the second, half of its base; falta goes 10, 4, 0.
                const Money parte = std::min(falta, e->QTD);
                const CreditoEntrada c = creditoDaEntrada(*e, *produto, run);
                s.basePis += c.basePis * parte / e->QTD;
                s.baseCofins += c.baseCofins * parte / e->QTD;
                // Lowered even when the entry gave no credit: a matched item without credit takes
                // nothing back and does not fall to the return's own values.
                falta = falta - parte;
            }
        // no entry found, or less than was returned: the return's own values for the rest
        if (falta > Money() || d.QTD <= Money())
        {
            // The full value is used when nothing was matched, and also when the returned quantity
            // is zero or less, which keeps the division away from zero. Otherwise it is a share:
            // 10 returned, 4 unmatched and a PIS of 5.00 give 5.00 * 4 / 10 = 2.00.
            const bool tudo = d.QTD <= Money() || falta == d.QTD;
            s.proprioPis += tudo ? d.PIS : corta(d.PIS * falta / d.QTD, 2);
            s.proprioCofins += tudo ? d.COFINS : corta(d.COFINS * falta / d.QTD, 2);
            s.semEntrada << d.COD_ITEM;
        }
    }
    for (int i = 0; i < out.notas.size(); ++i)
    {
        EstornoNota &n = out.notas[i];
        const Soma &s = somas.at(i);
        n.VL_PIS = contribuicao(s.basePis, run.p_Pis) + s.proprioPis;
        n.VL_COFINS = contribuicao(s.baseCofins, run.p_Cofins) + s.proprioCofins;
        if (!s.semEntrada.isEmpty())
            out.achados << QStringLiteral("Devolução de compra: a nota %1 não tem nota de entrada encontrada para "
                                          "os produtos %2 (nenhuma nota referenciada com o produto, ou quantidade "
                                          "devolvida maior que a de entrada); o crédito estornado (registros "
                                          "M110/M510) desses itens é o PIS/COFINS da própria nota de devolução. "
                                          "Confira as notas referenciadas na devolução.")
                               .arg(n.NUM_DOC, s.semEntrada.join(QStringLiteral(", ")));
    }
    // Must follow the loop above, since removing notes breaks the index match with somas. A
    // finding already written for a removed note stays.
    out.notas.removeIf([](const EstornoNota &n) { return n.VL_PIS.isZero() && n.VL_COFINS.isZero(); });
    return out;
}

QString estornoMaiorQueCredito(const QList<EstornoNota> &notas, Money pis, Money cofins, Money creditoPis,
                               Money creditoCofins)
{
    return QStringLiteral("Devolução de compra: o crédito a estornar das notas %1 (PIS %2, COFINS %3) é maior que o "
                          "crédito das aquisições do mês (registros M100/M500: PIS %4, COFINS %5) e não foi lançado "
                          "nos registros M110/M510. Lance o estorno à mão na escrituração.")
        .arg(numeros(notas), br::formatMoney(pis), br::formatMoney(cofins), br::formatMoney(creditoPis),
             br::formatMoney(creditoCofins));
}

QString estornoSemCredito(const QList<EstornoNota> &notas, Money pis, Money cofins)
{
    return QStringLiteral("Devolução de compra: o crédito a estornar das notas %1 (PIS %2, COFINS %3) não foi "
                          "lançado nos registros M110/M510: o mês não tem crédito de aquisições (registros "
                          "M100/M500) a reduzir. Lance o estorno à mão na escrituração.")
        .arg(numeros(notas), br::formatMoney(pis), br::formatMoney(cofins));
}
} // namespace sped::geracao
