#include "nfe/xml/NFeConferenciaTotais.h"

#include "nfe/xml/DOVaXmlDom.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Money.h"

namespace NFeConferenciaTotais
{
namespace
{
Money valor(const TDOVaXmlNode &pai, const char *nome)
{
    const TDOVaXmlNode no = pai ? pai.childByLocalName(nome) : TDOVaXmlNode();
    return no ? Money::fromString(no.textContent()).value_or(Money()) : Money();
}

QString texto(const TDOVaXmlNode &pai, const char *nome)
{
    const TDOVaXmlNode no = pai ? pai.childByLocalName(nome) : TDOVaXmlNode();
    return no ? no.textContent().trimmed() : QString();
}

// The tax group inside ICMS, PIS or COFINS (ICMS00, PISAliq, ...): the first element there.
TDOVaXmlNode grupo(const TDOVaXmlNode &imposto, const char *nome)
{
    const TDOVaXmlNode tributo = imposto ? imposto.childByLocalName(nome) : TDOVaXmlNode();
    if (!tributo)
        return {};
    const QList<TDOVaXmlNode> filhos = tributo.childNodes();
    return filhos.isEmpty() ? TDOVaXmlNode() : filhos.first();
}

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

struct Itens
{
    Money vProd, vICMS, vST, vFCP, vPIS, vCOFINS, vIPI;
    bool importacao = false; // the note total rule does not apply to imports
};

Itens somaItens(const TDOVaXmlNode &infNFe)
{
    Itens s;
    for (const TDOVaXmlNode &det : infNFe.childrenByLocalName("det"))
    {
        const TDOVaXmlNode prod = det.childByLocalName("prod");
        if (texto(prod, "indTot") == u"1")
            s.vProd += valor(prod, "vProd");
        if (texto(prod, "CFOP").startsWith(u'3'))
            s.importacao = true;
        const TDOVaXmlNode imposto = det.childByLocalName("imposto");
        const TDOVaXmlNode icms = grupo(imposto, "ICMS");
        s.vICMS += valor(icms, "vICMS");
        s.vST += valor(icms, "vICMSST");
        s.vFCP += valor(icms, "vFCP");
        s.vPIS += valor(grupo(imposto, "PIS"), "vPIS");
        s.vCOFINS += valor(grupo(imposto, "COFINS"), "vCOFINS");
        const TDOVaXmlNode ipi = imposto ? imposto.childByLocalName("IPI") : TDOVaXmlNode();
        s.vIPI += valor(ipi ? ipi.childByLocalName("IPITrib") : TDOVaXmlNode(), "vIPI");
    }
    return s;
}

QString confereItens(const TDOVaXmlNode &tot, const Itens &s)
{
    const struct
    {
        const char *nome, *tag;
        Money soma;
    } totais[] = {
        {"Total dos Produtos", "vProd", s.vProd}, {"Total do ICMS", "vICMS", s.vICMS},
        {"Total do ICMS ST", "vST", s.vST},       {"Total do FCP", "vFCP", s.vFCP},
        {"Total do PIS", "vPIS", s.vPIS},         {"Total da COFINS", "vCOFINS", s.vCOFINS},
        {"Total do IPI", "vIPI", s.vIPI},
    };
    for (const auto &t : totais)
        if (valor(tot, t.tag) != t.soma)
            return diverge(QString::fromUtf8(t.nome) + QStringLiteral(" (") + QLatin1String(t.tag) +
                               QStringLiteral(") não confere com os itens"),
                           "nota", valor(tot, t.tag), "itens", t.soma);
    return {};
}

// The authority also accepts a note total that keeps the relieved ICMS in.
QString confereTotalDaNota(const TDOVaXmlNode &total, const TDOVaXmlNode &tot)
{
    Money partes = valor(tot, "vProd") - valor(tot, "vDesc") + valor(tot, "vST") + valor(tot, "vFCPST") +
                   valor(tot, "vFrete") + valor(tot, "vSeg") + valor(tot, "vOutro") + valor(tot, "vII") +
                   valor(tot, "vIPI") + valor(tot, "vIPIDevol");
    partes += valor(total.childByLocalName("ISSQNtot"), "vServ");
    const Money vNF = valor(tot, "vNF");
    if (vNF == partes || vNF == partes - valor(tot, "vICMSDeson"))
        return {};
    return diverge(QStringLiteral("Total da Nota (vNF) não confere com os itens"), "nota", vNF, "itens", partes);
}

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
            if (!vPag.isZero())
                return QStringLiteral("Pagamento (vPag) informado em nota Sem Pagamento (tPag 90): ") +
                       br::formatMoney(vPag);
            continue;
        }
        pago = true;
        soma += vPag;
    }
    if (!pago)
        return {};
    if (finNFe == u"3" || finNFe == u"4")
        return QStringLiteral("Meio de Pagamento (tPag) de nota de ajuste ou devolução deve ser 90 (Sem Pagamento)");
    if (soma < vNF || soma - valor(pag, "vTroco") > vNF)
        return diverge(QStringLiteral("Pagamento (vPag) não confere com o Total da Nota (vNF)"), "nota", vNF,
                       "pagamento", soma);
    return {};
}

QString confereParcelas(const TDOVaXmlNode &infNFe)
{
    const TDOVaXmlNode cobr = infNFe.childByLocalName("cobr");
    const QList<TDOVaXmlNode> dups = cobr ? cobr.childrenByLocalName("dup") : QList<TDOVaXmlNode>();
    if (dups.isEmpty())
        return {};
    Money soma;
    for (const TDOVaXmlNode &dup : dups)
        soma += valor(dup, "vDup");
    const Money vLiq = valor(cobr.childByLocalName("fat"), "vLiq");
    if (soma == vLiq)
        return {};
    return diverge(QStringLiteral("Parcelas (vDup) não conferem com a Fatura (vLiq)"), "fatura", vLiq, "parcelas",
                   soma);
}
} // namespace

QString Divergencia(const QString &xml)
{
    TDOVaXmlDocument doc;
    doc.parse(xml);
    const TDOVaXmlNode infNFe = acha(doc.root(), "infNFe");
    const TDOVaXmlNode total = infNFe ? infNFe.childByLocalName("total") : TDOVaXmlNode();
    const TDOVaXmlNode tot = total ? total.childByLocalName("ICMSTot") : TDOVaXmlNode();
    if (!tot)
        return QStringLiteral("Nota sem Totais (ICMSTot)");
    const Itens itens = somaItens(infNFe);
    QString erro = confereItens(tot, itens);
    if (erro.isEmpty() && !itens.importacao)
        erro = confereTotalDaNota(total, tot);
    if (erro.isEmpty())
        erro = conferePagamento(infNFe, valor(tot, "vNF"));
    if (erro.isEmpty())
        erro = confereParcelas(infNFe);
    return erro;
}
} // namespace NFeConferenciaTotais
