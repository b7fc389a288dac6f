/*
 * Turns one row of the product statement into the terminal's record line. registroProduto first
 * settles the prices, then the product type, the tax codes and the benefit code, and last writes
 * the values through a Linha. Later decisions rest on earlier ones: the store's own CST picks the
 * CFOP, rates and benefit before a Simples store's codes replace what is written. Nothing is
 * looked up here, so the result depends only on the row, the store's regime and the optional
 * loyalty price.
 */
#include "pos/carga/RegistroProduto.h"

#include "pos/carga/LinhaFixa.h"

#include <algorithm>
#include <iterator>

namespace carga
{
namespace
{
// The widths add up to 280, which is TamanhoRegistro. Digitos and Livre fields do not cut, and
// Livre does not pad either, so a value of another length there changes the length of the whole
// record.
constexpr Campo Campos[] = {
    {"ean", 14, Forma::Livre},          {"descricao", 40, Forma::Texto},    {"unidade", 3, Forma::Texto},
    {"venda", 10, Forma::Digitos},      {"fidelidade", 10, Forma::Digitos}, {"modo", 1, Forma::Texto},
    {"confirma", 1, Forma::Texto},      {"tipo", 1, Forma::Texto},          {"fraciona", 1, Forma::Texto},
    {"controlado", 1, Forma::Texto},    {"registro_ms", 13, Forma::Livre},  {"desconto", 1, Forma::Texto},
    {"vendedor", 1, Forma::Texto},      {"c", 1, Forma::Texto},             {"comissao", 4, Forma::Digitos},
    {"fabricacao", 1, Forma::Texto},    {"icms", 5, Forma::Digitos},        {"origem", 1, Forma::Livre},
    {"cst", 3, Forma::Texto},           {"cfop", 4, Forma::Livre},          {"cst_piscofins", 2, Forma::Livre},
    {"pis", 5, Forma::Digitos},         {"cofins", 5, Forma::Digitos},      {"ncm", 8, Forma::Texto},
    {"cst_ipi", 2, Forma::Livre},       {"ipi", 5, Forma::Livre},           {"ibpt", 5, Forma::Digitos},
    {"qtd_atac", 4, Forma::Digitos},    {"desc_atac", 4, Forma::Digitos},   {"cest", 7, Forma::Texto},
    {"n", 1, Forma::Livre},             {"zeros", 3, Forma::Livre},         {"mensagem", 40, Forma::Texto},
    {"quantidade", 1, Forma::Texto},    {"ibpt_est", 5, Forma::Digitos},    {"fim_fidelidade", 6, Forma::Livre},
    {"redbc", 4, Forma::Digitos},       {"fecp", 2, Forma::Digitos},        {"beneficio", 10, Forma::Texto},
    {"cst_ibs_cbs", 3, Forma::Livre},   {"class_ibs_cbs", 6, Forma::Livre}, {"pibs_suf", 6, Forma::Digitos},
    {"pred_ibs_suf", 6, Forma::Digitos}, {"pibs_mun", 6, Forma::Digitos},   {"pred_ibs_mun", 6, Forma::Digitos},
    {"pcbs", 6, Forma::Digitos},        {"pred_cbs", 6, Forma::Digitos},
};
// Values are matched to fields by position alone, so a field added or removed here needs the same
// change in the sequence of writes in registroProduto.
static_assert(std::size(Campos) == 47);

Money converte(Money valor, const LinhaProduto &p)
{
    // A package quantity of zero or less counts as 1, which also keeps the division away from
    // zero. With 10.00 and a quantity of 4, multiDiv "0" gives 40.00 and other values give 2.50.
    const Money q = p.qtdEmb > Money(0) ? p.qtdEmb : Money(1);
    return cortaCentavos(p.multiDiv == QLatin1String("0") ? valor * q : valor / q);
}

qsizetype semBrancosADireita(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return n;
}

bool ascii(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

QStringView cstPisCofinsEm(int indice)
{
    // The index is a position, not the code: 3 gives "04", but 4 gives "06".
    static constexpr QStringView Codigos[] = {u"01", u"02", u"03", u"04", u"06", u"07", u"08", u"09", u"49", u"99"};
    return indice >= 0 && indice < int(std::size(Codigos)) ? Codigos[indice] : QStringView();
}
} // namespace

QString cstPisCofins(int indice)
{
    return cstPisCofinsEm(indice).toString();
}

Money precoVenda(const LinhaProduto &p)
{
    Money preco = converte(p.venda, p);
    if (p.perDesc > Money(0))
    {
        // price × (1 − per_desc ÷ 100) to the fourth decimal (half up), then cut to cents
        const qint64 c = centavos(preco);
        // With 9.99 and 15 percent: 999 × 850000 = 849150000, then 84915 at the fourth decimal,
        // cut to 8.49. Rounding before the cut matters just below a cent: 8.48996 becomes 8.4900
        // and stays 8.49, where a direct cut would give 8.48.
        const qint64 fator = 100 * Money::Scale - p.perDesc.raw(); // (100 − per_desc) with four decimals
        const qint64 num = c * fator;                              // value × 10^8
        const qint64 quartaDecimal = (num + 5000) / 10000;         // value × 10^4
        preco = cortaCentavos(Money::fromRaw(quartaDecimal));
    }
    return preco;
}

Registro registroProduto(const LinhaProduto &p, const RegimeLoja &loja, const Fidelidade *fidelidade)
{
    const Money venda = precoVenda(p);
    Money fiel = venda;
    QString fimFiel = QStringLiteral("000101");
    if (fidelidade)
    {
        // The loyalty price gets the package conversion but not the barcode's discount. If it
        // comes out as zero the sale price stays in the field, while the end date is still the
        // loyalty row's.
        const Money convertido = converte(fidelidade->venda, p);
        if (!convertido.isZero())
            fiel = convertido;
        fimFiel = fidelidade->dataFim;
    }

    const bool peso = p.espec != QLatin1String("0");
    QStringView tipo = u"V", fraciona = u"N", controlado = u"N";
    QString registroMs = QStringLiteral("0000000000000");
    if (p.tipoProduto == 3)
    {
        tipo = u"K";
        fraciona = u"S";
    }
    else if (p.tipoProduto == 1)
        tipo = u"R";
    else if (p.tipoProduto == 2)
    {
        // The field is Livre and does not pad, so the text is brought to its 13 characters here.
        registroMs = texto(p.registroMs.toString(), 13);
        if (p.medControlado == QLatin1String("1"))
            controlado = u"S";
    }

    // The CST as the file holds it, three characters. A code of plain characters is itself, cut or blank-filled,
    // which its field does; any other goes through the conversion first.
    QString cstConvertido;
    QStringView cst = p.cstIcms;
    if (!ascii(cst))
    {
        cstConvertido = texto(p.cstIcms.toString(), 3);
        cst = cstConvertido;
    }
    // This view keeps the row's own code. The Simples branch below points cst at another text, and
    // the later tests on codCst must still see the original.
    const QStringView codCst = cst.left(2);
    // A CFOP with fewer than four characters other than blanks is replaced by one chosen from the
    // CST.
    QStringView cfop = p.cfop;
    if (cfop.size() - cfop.count(u' ') < 4)
        cfop = (codCst == QLatin1String("10") || codCst == QLatin1String("30") || codCst == QLatin1String("60"))
                   ? u"5405"
                   : u"5102";
    QStringView cstPis = cstPisCofinsEm(p.cstPisCofins);
    Money pis, cofins;
    // Codes "01" to "03" take the store's rates outside regime "1"; the others leave both at zero.
    // The empty test is needed because an empty text sorts before "04".
    if (!cstPis.isEmpty() && cstPis < QLatin1String("04") && loja.regime != QLatin1String("1"))
    {
        pis = loja.pis;
        cofins = loja.cofins;
    }
    const bool importado = p.origem == QLatin1String("1") || p.origem == QLatin1String("2") ||
                           p.origem == QLatin1String("6") || p.origem == QLatin1String("7");

    QStringView beneficio = p.beneficio;
    // A stored benefit code of eight or more characters is kept. Otherwise the later tests
    // override the earlier ones: CST 20 with a reduction of 35 and "PAO DE FORMA" passes through
    // RJ802164 and RJ802328 and ends as RJ802266. The words match anywhere in the description, so
    // "BIS" also catches "BISCOITO".
    if ((codCst == QLatin1String("20") || codCst == QLatin1String("40")) && semBrancosADireita(beneficio) < 8)
    {
        beneficio = codCst == QLatin1String("20") ? u"RJ802164  " : u"RJ801016  ";
        if (p.redbc == Money(35))
            beneficio = u"RJ802328  ";
        const QString alto = p.descricao.toString().toUpper();
        if (codCst == QLatin1String("20") &&
            (alto.contains(QLatin1String("MASSA")) || alto.contains(QLatin1String("PAO")) ||
             alto.contains(QLatin1String("BIS"))))
            beneficio = u"RJ802266  ";
    }

    // the Simples store's fixed codes, and whether its reductions and rates are written as zeros
    const bool simples = loja.regime == QLatin1String("1");
    if (simples)
    {
        if (codCst == QLatin1String("60"))
        {
            cst = u"500";
            cfop = u"5405";
        }
        else
        {
            cst = u"102";
            cfop = u"5102";
        }
        // An index outside the table left the code empty, and that becomes "99" here too.
        if (cstPis != QLatin1String("04"))
            cstPis = u"99";
    }
    const bool semReducao = simples && codCst != QLatin1String("60");

    QStringView vendedor = u"N";
    if (p.solicitaVendedor == 1)
        vendedor = u"S";
    // Tested last, so commission type 1 wins over the seller request.
    if (p.tipoComissao == 1)
        vendedor = u"V";
    const QStringView quantidade = p.multiplicacao == 1 ? u"N" : p.multiplicacao == 2 ? u"A" : u"S";

    // one value per field, in the table's order
    Linha l(Campos);
    l.poe(p.ean);
    l.poe(p.descricao);
    l.poe(peso ? u"KG" : u"UN");
    // Prices go out as whole cents: 8.49 becomes "0000000849".
    l.numero(centavos(venda));
    l.numero(centavos(fiel));
    l.poe(peso ? u"F" : u"I");
    l.poe(p.confirmaPreco == 1 ? u"S" : u"N");
    l.poe(tipo);
    l.poe(fraciona);
    l.poe(controlado);
    l.poe(registroMs);
    l.poe(p.permiteDesconto == 0 ? u"N" : u"S");
    l.poe(vendedor);
    l.poe(u"C");
    // 2.50 gives "0250". A third decimal is not dropped: 2.555 gives "255,5", one character over
    // the field, and the record grows by one.
    l.vezes(p.comissao, 100, false);
    l.poe(p.fabMercadoria != 0 ? u"P" : u"T");
    // Both rates share one field: 18 plus 2 gives "02000". Decimals beyond the second are cut.
    l.vezes(p.icms + p.fecp, 100, true);
    l.poe(p.origem);
    l.poe(cst);
    l.poe(cfop);
    l.poe(cstPis);
    // rates as digits of their field (zero-filled to five)
    if (simples)
        l.poe(u"00000").poe(u"00000");
    else
        l.vezes(pis, 1000, true).vezes(cofins, 1000, true);
    l.poe(p.ncm);
    l.poe(u"53");
    l.poe(u"00000");
    l.vezes(importado ? p.impimp : p.impnac, 100, true);
    l.vezes(p.qtdAtac, 1, false);
    l.vezes(p.descAtac, 100, false);
    l.poe(p.cest);
    l.poe(u"N");
    l.poe(u"000");
    l.poe(p.mensagem);
    l.poe(quantidade);
    l.vezes(p.impest, 100, true);
    l.poe(fimFiel);
    // The zeros must fill both fields, redbc and fecp, to keep the positions that follow.
    // Elsewhere a fecp of 2 is written as "20".
    if (semReducao)
        l.poe(u"0000").poe(u"00");
    else
        l.vezes(p.redbc, 100, false).vezes(p.fecp, 10, false);
    l.poe(beneficio);
    l.poe(p.cstIbsCbs);
    l.poe(p.classIbsCbs);
    l.vezes(p.pibsSuf, 1000, false);
    l.vezes(p.predIbsSuf, 1000, false);
    l.vezes(p.pibsMun, 1000, false);
    l.vezes(p.predIbsMun, 1000, false);
    l.vezes(p.pcbs, 1000, false);
    l.vezes(p.predCbs, 1000, false);
    return {l.linha(), venda};
}
} // namespace carga
