/*
 * Recomputes the totals of a fiscal note from its own XML and returns the first disagreement as a
 * sentence for the user, or an empty text when all agree. Two tables pair each header total with a
 * function that takes one item's share, and confereItens runs through them. Divergencia then goes
 * on to the note total, the payments and the instalments, stopping at the first finding. Elements
 * are found by local name, and a missing one counts as zero, so an absent total agrees with items
 * that do not have the value either.
 */
#include "nfe/xml/NFeConferenciaTotais.h"

#include "nfe/xml/DOVaXmlDom.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Money.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace NFeConferenciaTotais
{
namespace
{
// The element at the path below `no`; "*" stands for the one group whatever its name (ICMS00, PISAliq, ...).
template <class Caminho> TDOVaXmlNode em(TDOVaXmlNode no, const Caminho &caminho)
{
    // A step that finds nothing leaves a null node, which ends the walk at the next step or is
    // returned after the last. Callers pass the result on unchecked, because valor and texto
    // accept null.
    for (const char *passo : caminho)
    {
        if (!no)
            return {};
        if (qstrcmp(passo, "*") == 0)
        {
            // Takes the first child: {"ICMS", "*", "vBC"} reads vBC from whichever group the item
            // has below ICMS. An empty parent gives null.
            const QList<TDOVaXmlNode> filhos = no.childNodes();
            no = filhos.isEmpty() ? TDOVaXmlNode() : filhos.first();
        }
        else
            no = no.childByLocalName(passo);
    }
    return no;
}

// A missing element and a content that is no number both read as zero; no error is raised here.
Money valor(const TDOVaXmlNode &no)
{
    return no ? Money::fromString(no.textContent()).value_or(Money()) : Money();
}

Money valor(const TDOVaXmlNode &pai, const char *nome)
{
    return valor(pai ? pai.childByLocalName(nome) : TDOVaXmlNode());
}

QString texto(const TDOVaXmlNode &no)
{
    return no ? no.textContent().trimmed() : QString();
}

QString texto(const TDOVaXmlNode &pai, const char *nome)
{
    return texto(pai ? pai.childByLocalName(nome) : TDOVaXmlNode());
}

// Depth first and in document order, with the starting node included, so infNFe is found whether
// it is the root itself or lies inside one or more envelopes.
TDOVaXmlNode acha(const TDOVaXmlNode &no, const char *nome)
{
    if (!no || no.localName() == QLatin1String(nome))
        return no;
    for (const TDOVaXmlNode &filho : no.childNodes())
        if (const TDOVaXmlNode achado = acha(filho, nome))
            return achado;
    return {};
}

// "<what disagrees>: nota 18,00, itens 16,20"
QString diverge(const QString &oQue, const char *rotuloA, Money a, const char *rotuloB, Money b)
{
    return oQue + QStringLiteral(": ") + QLatin1String(rotuloA) + u' ' + br::formatMoney(a) + QStringLiteral(", ") +
           QLatin1String(rotuloB) + u' ' + br::formatMoney(b);
}

// A header total and what each item gives to it.
struct Total
{
    const char *nome;                               // as the user reads it
    const char *rotulo;                             // the tag, with its group where the tag name repeats
    // These are bare pointers, as are the tags kept by the functions below. The tables outlive
    // every call, so only string literals may go in.
    std::vector<const char *> noTotal;              // path below total
    std::function<Money(const TDOVaXmlNode &)> doItem; // the item's part (det)
};

using Passos = std::initializer_list<const char *>;

// A braced list cannot be deduced by the template, so this overload gives it a type. The explicit
// em<Passos> selects the template; a plain call would come back here and never end.
TDOVaXmlNode em(const TDOVaXmlNode &no, Passos caminho)
{
    return em<Passos>(no, caminho);
}

// An item without imposto gives a null node, which em and valor carry through to zero.
Money doImposto(const TDOVaXmlNode &det, Passos caminho)
{
    return valor(em(det.childByLocalName("imposto"), caminho));
}

// Makes the item function for a tag of the ICMS group. The "*" is needed because the group's name
// changes with the item's tax situation, while the tags inside keep theirs.
std::function<Money(const TDOVaXmlNode &)> icms(const char *tag)
{
    return [tag](const TDOVaXmlNode &det) { return doImposto(det, {"ICMS", "*", tag}); };
}

std::function<Money(const TDOVaXmlNode &)> prod(const char *tag)
{
    return [tag](const TDOVaXmlNode &det) { return valor(em(det, {"prod", tag})); };
}

// PIS and COFINS of the header sum the items under ICMS only (services under ISSQN have their own total).
std::function<Money(const TDOVaXmlNode &)> contribuicao(const char *grupo, const char *tag)
{
    return [grupo, tag](const TDOVaXmlNode &det)
    {
        // An item without ICMS gives zero here even when it has a PIS or COFINS of its own.
        const TDOVaXmlNode imposto = det.childByLocalName("imposto");
        return imposto && imposto.childByLocalName("ICMS") ? valor(em(imposto, {grupo, "*", tag})) : Money();
    };
}

// The order of the rows decides which disagreement the user sees first. Header and item do not
// always share a tag: vST sums the items' vICMSST. The vProd row counts only items whose indTot is
// 1, so goods that do not form part of the total are left out.
const std::vector<Total> &totaisICMS()
{
    // Built once, on the first call, and shared from then on; the rows hold no data of any note.
    static const std::vector<Total> t = {
        {"Total da BC do ICMS", "vBC", {"ICMSTot", "vBC"}, icms("vBC")},
        {"Total do ICMS", "vICMS", {"ICMSTot", "vICMS"}, icms("vICMS")},
        {"Total do ICMS Desonerado", "vICMSDeson", {"ICMSTot", "vICMSDeson"}, icms("vICMSDeson")},
        {"Total do FCP da UF de Destino", "vFCPUFDest", {"ICMSTot", "vFCPUFDest"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"ICMSUFDest", "vFCPUFDest"}); }},
        {"Total do ICMS da UF de Destino", "vICMSUFDest", {"ICMSTot", "vICMSUFDest"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"ICMSUFDest", "vICMSUFDest"}); }},
        {"Total do ICMS da UF do Remetente", "vICMSUFRemet", {"ICMSTot", "vICMSUFRemet"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"ICMSUFDest", "vICMSUFRemet"}); }},
        {"Total do FCP", "vFCP", {"ICMSTot", "vFCP"}, icms("vFCP")},
        {"Total da BC do ICMS ST", "vBCST", {"ICMSTot", "vBCST"}, icms("vBCST")},
        {"Total do ICMS ST", "vST", {"ICMSTot", "vST"}, icms("vICMSST")},
        {"Total do FCP ST", "vFCPST", {"ICMSTot", "vFCPST"}, icms("vFCPST")},
        {"Total do FCP ST Retido Anteriormente", "vFCPSTRet", {"ICMSTot", "vFCPSTRet"}, icms("vFCPSTRet")},
        {"Total da Quantidade do ICMS Monofásico", "qBCMono", {"ICMSTot", "qBCMono"}, icms("qBCMono")},
        {"Total do ICMS Monofásico", "vICMSMono", {"ICMSTot", "vICMSMono"}, icms("vICMSMono")},
        {"Total da Quantidade do ICMS Monofásico com Retenção", "qBCMonoReten", {"ICMSTot", "qBCMonoReten"},
         icms("qBCMonoReten")},
        {"Total do ICMS Monofásico com Retenção", "vICMSMonoReten", {"ICMSTot", "vICMSMonoReten"},
         icms("vICMSMonoReten")},
        {"Total da Quantidade do ICMS Monofásico Retido Anteriormente", "qBCMonoRet", {"ICMSTot", "qBCMonoRet"},
         icms("qBCMonoRet")},
        {"Total do ICMS Monofásico Retido Anteriormente", "vICMSMonoRet", {"ICMSTot", "vICMSMonoRet"},
         icms("vICMSMonoRet")},
        {"Total dos Produtos", "vProd", {"ICMSTot", "vProd"},
         [](const TDOVaXmlNode &d)
         { return texto(em(d, {"prod", "indTot"})) == u"1" ? valor(em(d, {"prod", "vProd"})) : Money(); }},
        {"Total do Frete", "vFrete", {"ICMSTot", "vFrete"}, prod("vFrete")},
        {"Total do Seguro", "vSeg", {"ICMSTot", "vSeg"}, prod("vSeg")},
        {"Total do Desconto", "vDesc", {"ICMSTot", "vDesc"}, prod("vDesc")},
        {"Total do II", "vII", {"ICMSTot", "vII"}, [](const TDOVaXmlNode &d) { return doImposto(d, {"II", "vII"}); }},
        {"Total do IPI", "vIPI", {"ICMSTot", "vIPI"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"IPI", "IPITrib", "vIPI"}); }},
        {"Total do IPI Devolvido", "vIPIDevol", {"ICMSTot", "vIPIDevol"},
         [](const TDOVaXmlNode &d) { return valor(em(d, {"impostoDevol", "IPI", "vIPIDevol"})); }},
        {"Total do PIS", "vPIS", {"ICMSTot", "vPIS"}, contribuicao("PIS", "vPIS")},
        {"Total da COFINS", "vCOFINS", {"ICMSTot", "vCOFINS"}, contribuicao("COFINS", "vCOFINS")},
        {"Total de Outras Despesas", "vOutro", {"ICMSTot", "vOutro"}, prod("vOutro")},
        {"Total dos Tributos", "vTotTrib", {"ICMSTot", "vTotTrib"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"vTotTrib"}); }},
    };
    return t;
}

// The steps are copied into a vector because an initializer_list does not own its elements: they
// are gone once the table is built, while the returned function runs much later. The path given
// starts below imposto/IBSCBS.
std::function<Money(const TDOVaXmlNode &)> ibscbs(Passos caminho)
{
    std::vector<const char *> passos{"imposto", "IBSCBS"};
    passos.insert(passos.end(), caminho.begin(), caminho.end());
    return [passos](const TDOVaXmlNode &det) { return valor(em(det, passos)); };
}

// The reform totals (written when an item carries IBS/CBS).
const std::vector<Total> &totaisIBSCBS()
{
    // The same tag occurs under several groups here, so the label carries the group: "gIBSUF/vDif"
    // and "gCBS/vDif" would otherwise read alike. A note without these groups passes, because both
    // sides are zero.
    static const std::vector<Total> t = {
        {"Total da BC do IBS/CBS", "vBCIBSCBS", {"IBSCBSTot", "vBCIBSCBS"}, ibscbs({"gIBSCBS", "vBC"})},
        {"Total do Diferimento do IBS da UF", "gIBSUF/vDif", {"IBSCBSTot", "gIBS", "gIBSUF", "vDif"},
         ibscbs({"gIBSCBS", "gIBSUF", "gDif", "vDif"})},
        {"Total da Devolução do IBS da UF", "gIBSUF/vDevTrib", {"IBSCBSTot", "gIBS", "gIBSUF", "vDevTrib"},
         ibscbs({"gIBSCBS", "gIBSUF", "gDevTrib", "vDevTrib"})},
        {"Total do IBS da UF", "vIBSUF", {"IBSCBSTot", "gIBS", "gIBSUF", "vIBSUF"},
         ibscbs({"gIBSCBS", "gIBSUF", "vIBSUF"})},
        {"Total do Diferimento do IBS do Município", "gIBSMun/vDif", {"IBSCBSTot", "gIBS", "gIBSMun", "vDif"},
         ibscbs({"gIBSCBS", "gIBSMun", "gDif", "vDif"})},
        {"Total da Devolução do IBS do Município", "gIBSMun/vDevTrib", {"IBSCBSTot", "gIBS", "gIBSMun", "vDevTrib"},
         ibscbs({"gIBSCBS", "gIBSMun", "gDevTrib", "vDevTrib"})},
        {"Total do IBS do Município", "vIBSMun", {"IBSCBSTot", "gIBS", "gIBSMun", "vIBSMun"},
         ibscbs({"gIBSCBS", "gIBSMun", "vIBSMun"})},
        {"Total do IBS", "vIBS", {"IBSCBSTot", "gIBS", "vIBS"}, ibscbs({"gIBSCBS", "vIBS"})},
        {"Total do Crédito Presumido do IBS", "gIBS/vCredPres", {"IBSCBSTot", "gIBS", "vCredPres"},
         ibscbs({"gCredPresOper", "gIBSCredPres", "vCredPres"})},
        {"Total do Crédito Presumido em Condição Suspensiva do IBS", "gIBS/vCredPresCondSus",
         {"IBSCBSTot", "gIBS", "vCredPresCondSus"}, ibscbs({"gCredPresOper", "gIBSCredPres", "vCredPresCondSus"})},
        {"Total do Diferimento da CBS", "gCBS/vDif", {"IBSCBSTot", "gCBS", "vDif"},
         ibscbs({"gIBSCBS", "gCBS", "gDif", "vDif"})},
        {"Total da Devolução da CBS", "gCBS/vDevTrib", {"IBSCBSTot", "gCBS", "vDevTrib"},
         ibscbs({"gIBSCBS", "gCBS", "gDevTrib", "vDevTrib"})},
        {"Total da CBS", "vCBS", {"IBSCBSTot", "gCBS", "vCBS"}, ibscbs({"gIBSCBS", "gCBS", "vCBS"})},
        {"Total do Crédito Presumido da CBS", "gCBS/vCredPres", {"IBSCBSTot", "gCBS", "vCredPres"},
         ibscbs({"gCredPresOper", "gCBSCredPres", "vCredPres"})},
        {"Total do Crédito Presumido em Condição Suspensiva da CBS", "gCBS/vCredPresCondSus",
         {"IBSCBSTot", "gCBS", "vCredPresCondSus"}, ibscbs({"gCredPresOper", "gCBSCredPres", "vCredPresCondSus"})},
        {"Total do IBS Estornado", "vIBSEstCred", {"IBSCBSTot", "gEstornoCred", "vIBSEstCred"},
         ibscbs({"gEstornoCred", "vIBSEstCred"})},
        {"Total da CBS Estornada", "vCBSEstCred", {"IBSCBSTot", "gEstornoCred", "vCBSEstCred"},
         ibscbs({"gEstornoCred", "vCBSEstCred"})},
        {"Total do Imposto Seletivo", "vIS", {"ISTot", "vIS"},
         [](const TDOVaXmlNode &d) { return doImposto(d, {"IS", "vIS"}); }},
    };
    return t;
}

// Each header total alone against the sum of its items; the totals are written with two decimals.
QString confereItens(const TDOVaXmlNode &infNFe, const TDOVaXmlNode &total, const std::vector<Total> &totais)
{
    // Fetched once for the whole table, since every row goes over the same items.
    const QList<TDOVaXmlNode> itens = infNFe.childrenByLocalName("det");
    for (const Total &t : totais)
    {
        Money soma;
        for (const TDOVaXmlNode &det : itens)
            soma += t.doItem(det);
        // Rounded after adding, not item by item: three items of 0.334 make 1.002 and give 1.00,
        // while rounding each one first would give 0.99.
        soma = soma.rounded(2);
        const Money nota = valor(em(total, t.noTotal));
        // Exact comparison without tolerance: a difference of one cent is reported. Only the first
        // failing row is returned.
        if (nota != soma)
            return diverge(QString::fromUtf8(t.nome) + QStringLiteral(" (") + QLatin1String(t.rotulo) +
                               QStringLiteral(") não confere com os itens"),
                           "nota", nota, "itens", soma);
    }
    return {};
}

// vNF from its parts. The relieved ICMS of an item with indDeduzDeson 1 comes off, of one with 0 stays in; an item
// without the indicator may have it either way, as before the indicator existed.
QString confereTotalDaNota(const TDOVaXmlNode &infNFe, const TDOVaXmlNode &total, const TDOVaXmlNode &tot)
{
    // deduz is relief that certainly comes off the total; livre is relief of items that do not
    // say. Relief marked with another indicator value goes into neither and so stays in the total.
    Money deduz, livre;
    for (const TDOVaXmlNode &det : infNFe.childrenByLocalName("det"))
    {
        // An item without an ICMS group gives null here; its relief then reads as zero and changes
        // neither sum.
        const TDOVaXmlNode grupo = em(det, {"imposto", "ICMS", "*"});
        const TDOVaXmlNode indicador = grupo ? grupo.childByLocalName("indDeduzDeson") : TDOVaXmlNode();
        const Money deson = valor(grupo, "vICMSDeson");
        if (!indicador)
            livre += deson;
        else if (texto(indicador) == u"1")
            deduz += deson;
    }
    // The parts are the header's own totals, which confereItens has already matched with the
    // items. Only the relief is summed from the items, because the header does not tell which part
    // of it is deducted.
    Money partes = valor(tot, "vProd") - valor(tot, "vDesc") + valor(tot, "vST") + valor(tot, "vFCPST") +
                   valor(tot, "vFrete") + valor(tot, "vSeg") + valor(tot, "vOutro") + valor(tot, "vII") +
                   valor(tot, "vIPI") + valor(tot, "vIPIDevol") - deduz;
    // Services have their total outside ICMSTot; a note without ISSQNtot adds zero.
    partes += valor(total.childByLocalName("ISSQNtot"), "vServ");
    const Money vNF = valor(tot, "vNF");
    // With products of 100.00 and an unmarked relief of 18.00, a vNF of 100.00 and one of 82.00
    // are both accepted. It is all or nothing: 91.00 would be reported.
    if (vNF == partes || (!livre.isZero() && vNF == partes - livre))
        return {};
    // The amount shown as the items' is the one with the unmarked relief left in.
    return diverge(QStringLiteral("Total da Nota (vNF) não confere com os itens"), "nota", vNF, "itens", partes);
}

// Checks the payment lines against the note total passed in. A note without a pag group, or with
// nothing but tPag 90 lines, has no amount to compare and passes.
QString conferePagamento(const TDOVaXmlNode &infNFe, Money vNF)
{
    const QString finNFe = texto(infNFe.childByLocalName("ide"), "finNFe");
    const TDOVaXmlNode pag = infNFe.childByLocalName("pag");
    if (!pag)
        return {};
    Money soma;
    bool pago = false;
    for (const TDOVaXmlNode &det : pag.childrenByLocalName("detPag"))
    {
        const Money vPag = valor(det, "vPag");
        if (texto(det, "tPag") == u"90")
        {
            // A line that declares no payment must not carry an amount; this is reported at once,
            // before any sum is looked at.
            if (!vPag.isZero())
                return QStringLiteral("Pagamento (vPag) informado em nota Sem Pagamento (tPag 90): ") +
                       br::formatMoney(vPag);
            continue;
        }
        // Records that a real means of payment exists, even one with a zero amount, so that such a
        // note does not pass as unpaid.
        pago = true;
        soma += vPag;
    }
    if (!pago)
        return {};
    // Comes before the comparison of amounts: for these two purposes a real payment is wrong
    // whatever its value.
    if (finNFe == u"3" || finNFe == u"4")
        return QStringLiteral("Meio de Pagamento (tPag) de nota de ajuste ou devolução deve ser 90 (Sem Pagamento)");
    // Payments must cover the note, and what is left after the change must not exceed it. For a
    // note of 95.00, paying 100.00 with vTroco 5.00 passes, while 3.00 leaves 97.00 and is
    // reported. Without change the sum has to match exactly.
    if (soma < vNF || soma - valor(pag, "vTroco") > vNF)
        return diverge(QStringLiteral("Pagamento (vPag) não confere com o Total da Nota (vNF)"), "nota", vNF,
                       "pagamento", soma);
    return {};
}

// Applies only when there are instalments; an invoice without any dup is not looked at.
QString confereParcelas(const TDOVaXmlNode &infNFe)
{
    const TDOVaXmlNode cobr = infNFe.childByLocalName("cobr");
    const QList<TDOVaXmlNode> dups = cobr ? cobr.childrenByLocalName("dup") : QList<TDOVaXmlNode>();
    if (dups.isEmpty())
        return {};
    Money soma;
    for (const TDOVaXmlNode &dup : dups)
        soma += valor(dup, "vDup");
    // A missing fat or vLiq reads as zero, so instalments that add up to an amount are then
    // reported.
    const Money vLiq = valor(cobr.childByLocalName("fat"), "vLiq");
    if (soma == vLiq)
        return {};
    return diverge(QStringLiteral("Parcelas (vDup) não conferem com a Fatura (vLiq)"), "fatura", vLiq, "parcelas",
                   soma);
}
} // namespace

// Parses into a document that lives only for this call, which is enough because the answer is a
// text of its own. Whatever the parser raises goes on to the caller.
QString Divergencia(const QString &xml)
{
    TDOVaXmlDocument doc;
    doc.parse(xml);
    return Divergencia(doc);
}

// The checks run from the parts to the whole, each only while erro is still empty. The order
// matters: confereTotalDaNota uses the header totals as its parts and depends on their having been
// compared with the items before.
QString Divergencia(const TDOVaXmlDocument &doc)
{
    const TDOVaXmlNode infNFe = acha(doc.root(), "infNFe");
    const TDOVaXmlNode total = infNFe ? infNFe.childByLocalName("total") : TDOVaXmlNode();
    const TDOVaXmlNode tot = total ? total.childByLocalName("ICMSTot") : TDOVaXmlNode();
    // A null node is handed down the three steps above, so a document without infNFe or without
    // total ends in this message too.
    if (!tot)
        return QStringLiteral("Nota sem Totais (ICMSTot)");
    QString erro = confereItens(infNFe, total, totaisICMS());
    if (erro.isEmpty())
        erro = confereItens(infNFe, total, totaisIBSCBS());
    // the note total rule does not apply to imports (a CFOP beginning with 3)
    bool importacao = false;
    // One such item is enough to exempt the whole note from the vNF rule.
    for (const TDOVaXmlNode &det : infNFe.childrenByLocalName("det"))
        importacao = importacao || texto(em(det, {"prod", "CFOP"})).startsWith(u'3');
    if (erro.isEmpty() && !importacao)
        erro = confereTotalDaNota(infNFe, total, tot);
    // Payments and instalments are checked for imports as well; only the composition of vNF is
    // skipped for them.
    if (erro.isEmpty())
        erro = conferePagamento(infNFe, valor(tot, "vNF"));
    if (erro.isEmpty())
        erro = confereParcelas(infNFe);
    return erro;
}
} // namespace NFeConferenciaTotais
