// Totals, billing and payment: total (ICMSTot, ISSQNtot, retTrib, the reform totals, vNFTot), cobr and pag.

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// A money element of two decimals, the form of every total.
struct Total
{
    const char *id;
    const char *tag;
    // Handed to AddNode as the occurrence argument: 1 asks for the element even at zero, 0 lets it
    // be left out when it has no value.
    short occ;
    int desde; // first version that writes it, as versao100
    // A pointer to member, so a row names a field without holding a note; the value is read from
    // the current totals with t.*campo.valor.
    Money TICMSTot::*valor;
    const char *descricao;
};

// Row order is element order, because GerarTotalICMSTotal walks the table once from top to bottom.
// A new total therefore goes in at its place in the layout, not at the end. With desde 0 a row
// applies to every version; at 3.10 (310) vICMSDeson is written and vFCP, which starts at 400, is
// skipped.
const Total TotaisICMS[] = {
    {"W03", "vBC", 1, 0, &TICMSTot::vBC, "Valor da BC do ICMS"},
    {"W04", "vICMS", 1, 0, &TICMSTot::vICMS, "Valor do ICMS"},
    {"W04a", "vICMSDeson", 1, 310, &TICMSTot::vICMSDeson, "Valor do ICMS Desoneração"},
    {"W04c", "vFCPUFDest", 0, 310, &TICMSTot::vFCPUFDest, "Valor do ICMS"},
    {"W04e", "vICMSUFDest", 0, 310, &TICMSTot::vICMSUFDest, "Valor do ICMS"},
    {"W04g", "vICMSUFRemet", 0, 310, &TICMSTot::vICMSUFRemet, "Valor do ICMS"},
    {"W04h", "vFCP", 1, 400, &TICMSTot::vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"W05", "vBCST", 1, 0, &TICMSTot::vBCST, "Valor da BC do ICMS ST"},
    {"W06", "vST", 1, 0, &TICMSTot::vST, "Valor TOTAL Icms substituição Tributária"},
    {"W06a", "vFCPST", 1, 400, &TICMSTot::vFCPST, "Valor do FCP retido por Substituição Tributária"},
    {"W06b", "vFCPSTRet", 1, 400, &TICMSTot::vFCPSTRet, "Valor do FCP retido por Substituição Tributária"},
    {"W06b1", "qBCMono", 0, 400, &TICMSTot::qBCMono, "Quantidade tributada"},
    {"W06c", "vICMSMono", 0, 400, &TICMSTot::vICMSMono, "Valor do ICMS próprio"},
    {"W06c1", "qBCMonoReten", 0, 400, &TICMSTot::qBCMonoReten, "Quantidade tributada sujeita a retenção"},
    {"W06d", "vICMSMonoReten", 0, 400, &TICMSTot::vICMSMonoReten, "Valor do ICMS com retenção"},
    {"W06d1", "qBCMonoRet", 0, 400, &TICMSTot::qBCMonoRet, "Quantidade tributada retida anteriormente"},
    {"W06e", "vICMSMonoRet", 0, 400, &TICMSTot::vICMSMonoRet, "Valor do ICMS retido anteriormente"},
    {"W07", "vProd", 1, 0, &TICMSTot::vProd, "Valor Total Bruto dos Produtos ou Serviços"},
    {"W08", "vFrete", 1, 0, &TICMSTot::vFrete, "Valor Total do Frete"},
    {"W09", "vSeg", 1, 0, &TICMSTot::vSeg, "Valor Total do Seguro"},
    {"W10", "vDesc", 1, 0, &TICMSTot::vDesc, "Valor do desconto"},
    {"W11", "vII", 1, 0, &TICMSTot::vII, "Valor do Imposto de Importação"},
    {"W12", "vIPI", 1, 0, &TICMSTot::vIPI, "Valor do Imposto sobre Produtos Industrializados"},
    {"W12a", "vIPIDevol", 1, 400, &TICMSTot::vIPIDevol, "Valor do IPI Devolvido"},
    {"W13", "vPIS", 1, 0, &TICMSTot::vPIS, "Valor do PIS"},
    {"W14", "vCOFINS", 1, 0, &TICMSTot::vCOFINS, "Valor do COFINS"},
    {"W15", "vOutro", 1, 0, &TICMSTot::vOutro, "Outras Despesas Acessórias"},
    {"W16", "vNF", 1, 0, &TICMSTot::vNF, "Valor Total do DF-e"},
    {"W16a", "vTotTrib", 0, 0, &TICMSTot::vTotTrib, "Valor Aproximado Total de Tributos"},
};

// Shared by vPag and vTroco in Gerarpag, so a change to this text shows in the messages of both.
const QString DescricaoVPag = QStringLiteral("Valor do Pagamento");
} // namespace

// Appends the groups in layout order and leaves it to each of them whether it has content. ICMSTot
// is created for every note, while the ISSQN and withholding groups may come back as empty nodes,
// which are appended here without a test.
TDOVaXmlNode TNFeXmlWriter::GerarTotal()
{
    const TTotal &total = FNFe->Total;
    TDOVaXmlNode n = CreateElement(QStringLiteral("total"));
    n.appendChild(GerarTotalICMSTotal());
    n.appendChild(GerarTotalISSQNtot());
    n.appendChild(GerarTotalretTrib());
    n.appendChild(Gerar_ISTot(total.ISTot));
    n.appendChild(Gerar_IBSCBSTot(total.IBSCBSTot));
    n.appendChild(AddNode(tcDe2, QStringLiteral("W60"), QStringLiteral("vNFTot"), 1, 15, 0, total.vNFTot,
                          QStringLiteral("Valor Total da NF considerando os impostos por fora IBS, CBS e IS")));
    return n;
}

// Needs no condition of its own for any total: version and occurrence both come from the
// TotaisICMS row, so a rule for one element is changed in the table and not in this loop.
TDOVaXmlNode TNFeXmlWriter::GerarTotalICMSTotal()
{
    const TICMSTot &t = FNFe->Total.ICMSTot;
    const int v = versao100(Versao());
    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMSTot"));
    for (const Total &campo : TotaisICMS)
        if (v >= campo.desde)
            n.appendChild(AddNode(tcDe2, texto(campo.id), texto(campo.tag), 1, 15, campo.occ, valor(t.*campo.valor),
                                  texto(campo.descricao)));
    return n;
}

// Returns an empty node unless at least one of the five main amounts is positive. The deductions,
// discounts and vISSRet do not count for this test: a note with only vDeducao 10.00 gets no
// ISSQNtot at all.
TDOVaXmlNode TNFeXmlWriter::GerarTotalISSQNtot()
{
    const TISSQNtot &t = FNFe->Total.ISSQNtot;
    if (!algumPositivo({t.vServ, t.vBC, t.vISS, t.vPIS, t.vCOFINS}))
        return {};
    const int v = versao100(Versao());
    TDOVaXmlNode n = CreateElement(QStringLiteral("ISSQNtot"));
    // Fixes type, length and occurrence 0 for the group's amounts, so the calls below differ only
    // in id, tag, value and text. Their sequence is the element sequence.
    const auto opcional = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddNode(tcDe2, texto(id), texto(tag), 1, 15, 0, valor(m), texto(descricao))); };
    opcional("W18", "vServ", t.vServ,
             "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    opcional("W19", "vBC", t.vBC, "Valor da BC do ICMS");
    opcional("W20", "vISS", t.vISS, "Valor do Imposto sobre Serviço");
    opcional("W21", "vPIS", t.vPIS, "Valor do PIS");
    opcional("W22", "vCOFINS", t.vCOFINS, "Valor do COFINS");
    // Layouts before 3.10 end the group after vCOFINS; everything below belongs to 3.10 and later.
    if (v < 310)
        return n;
    // The one element here with occurrence 1: once the group exists in 3.10 or later, the service
    // date is required, even though the amounts around it are optional.
    n.appendChild(AddNode(tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, t.dCompet,
                          QStringLiteral("Data da Prestação do Serviço")));
    opcional("W22b", "vDeducao", t.vDeducao, "Valor da Dedução");
    opcional("W22c", "vOutro", t.vOutro, "Valor Outras Deduções");
    opcional("W22d", "vDescIncond", t.vDescIncond, "Valor Desconto Incondicionado");
    opcional("W22e", "vDescCond", t.vDescCond, "Valor Desconto Condicionado");
    opcional("W22f", "vISSRet", t.vISSRet, "Valor Retenção ISS");
    // RTISSNenhum stands for no special regime and has to be filtered here, before the conversion
    // to text, so that the element is left out.
    if (t.cRegTrib != RTISSNenhum)
        n.appendChild(AddNode(tcStr, QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0,
                              DOVaDFe::Conversao::RegTribISSQNToStr(t.cRegTrib),
                              QStringLiteral("Código do Regime Especial de Tributação")));
    return n;
}

// One positive amount among the seven is enough to open the group, and the rest stay optional.
// With vRetPIS 10.00 and zeros elsewhere, retTrib is created and only vRetPIS has a value to
// write.
TDOVaXmlNode TNFeXmlWriter::GerarTotalretTrib()
{
    const TretTrib &t = FNFe->Total.retTrib;
    if (!algumPositivo({t.vRetPIS, t.vRetCOFINS, t.vRetCSLL, t.vBCIRRF, t.vIRRF, t.vBCRetPrev, t.vRetPrev}))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("retTrib"));
    const auto opcional = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddNode(tcDe2, texto(id), texto(tag), 1, 15, 0, valor(m), texto(descricao))); };
    opcional("W24", "vRetPIS", t.vRetPIS, "Valor Retido do PIS");
    opcional("W25", "vRetCOFINS", t.vRetCOFINS, "Valor Retido do COFINS");
    opcional("W26", "vRetCSLL", t.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    opcional("W27", "vBCIRRF", t.vBCIRRF, "Base de Cálculo do IRRF");
    opcional("W28", "vIRRF", t.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
    opcional("W29", "vBCRetPrev", t.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
    opcional("W30", "vRetPrev", t.vRetPrev, "Valor da Retenção da Previdência Social");
    return n;
}

// Written when the invoice has a number or an amount, or when there is at least one instalment. A
// number made only of blanks counts as empty because of trimmed().
TDOVaXmlNode TNFeXmlWriter::GerarCobr()
{
    const TCobr &cobr = FNFe->Cobr;
    const TFat &fat = cobr.Fat;
    if (fat.nFat.trimmed().isEmpty() && !algumPositivo({fat.vOrig, fat.vDesc, fat.vLiq}) && cobr.Dup.Count() == 0)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("cobr"));
    // May be an empty node: with instalments but no invoice data, cobr holds only dup elements.
    n.appendChild(GerarCobrFat());
    for (TDOVaXmlNode dup : GerarCobrDup())
        n.appendChild(dup);
    return n;
}

TDOVaXmlNode TNFeXmlWriter::GerarCobrFat()
{
    const TFat &fat = FNFe->Cobr.Fat;
    // Repeats the invoice half of the test in GerarCobr, since that method also gets here when
    // only instalments exist. It runs before the option is looked at, so CamposFatObrigatorios
    // completes a fat group that has some data but does not create one out of nothing.
    if (fat.nFat.trimmed().isEmpty() && !algumPositivo({fat.vOrig, fat.vDesc, fat.vLiq}))
        return {};
    // With the option on, a 4.00 invoice group carries all four elements, zeros and an empty number included.
    const short occ = Opcoes().CamposFatObrigatorios && versao100(Versao()) >= 400 ? 1 : 0;
    TDOVaXmlNode n = CreateElement(QStringLiteral("fat"));
    n.appendChild(AddNode(tcStr, QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, occ, fat.nFat,
                          QStringLiteral("Número da fatura")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("Y04"), QStringLiteral("vOrig"), 1, 15, occ, valor(fat.vOrig),
                          QStringLiteral("Valor Original da Fatura")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("Y05"), QStringLiteral("vDesc"), 1, 15, occ, valor(fat.vDesc),
                          QStringLiteral("Valor do desconto")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("Y06"), QStringLiteral("vLiq"), 1, 15, occ, valor(fat.vLiq),
                          QStringLiteral("Valor Líquido da Fatura")));
    return n;
}

// Returns one dup element per instalment, in collection order, for GerarCobr to append after fat.
TDOVaXmlNodeList TNFeXmlWriter::GerarCobrDup()
{
    const TDupCollection &dups = FNFe->Cobr.Dup;
    // From 4.00 the number and the due date become required. vDup has a fixed 1 below and is
    // required in every version.
    const short occ = versao100(Versao()) >= 400 ? 1 : 0;
    TDOVaXmlNodeList lista;
    for (int i = 0; i < dups.Count(); ++i)
    {
        const TDupCollectionItem &d = dups[i];
        TDOVaXmlNode n = CreateElement(QStringLiteral("dup"));
        n.appendChild(AddNode(tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, occ, d.nDup,
                              QStringLiteral("Número da duplicata")));
        n.appendChild(AddNode(tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, occ, d.dVenc,
                              QStringLiteral("Data de vencimento")));
        n.appendChild(AddNode(tcDe2, QStringLiteral("Y10"), QStringLiteral("vDup"), 1, 15, 1, valor(d.vDup),
                              QStringLiteral("Valor da duplicata")));
        lista.append(n);
    }
    // Checked after the loop and only reported: with 121 instalments all 121 are in the list and
    // one alert is added.
    if (dups.Count() > 120)
        AlertaOcorrencias(QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"), 120);
    return lista;
}

// Builds two different shapes. From 4.00 the list holds a single pag with one detPag per payment
// plus the change; before that it holds one pag per payment. Three payments thus give one list
// entry at 4.00 and three at 3.10. GerarInfNFe decides whether the method is called for the note's
// model and version.
TDOVaXmlNodeList TNFeXmlWriter::Gerarpag()
{
    const TpagCollection &pagamentos = FNFe->pag;
    const bool v400 = versao100(Versao()) >= 400;
    TDOVaXmlNodeList lista;
    TDOVaXmlNode pag;
    // The element is put in the list while still empty and filled afterwards through pag, which
    // works because both handles refer to the same element. With no payments a 4.00 note still
    // gets this pag, holding at most vTroco.
    if (v400)
    {
        pag = CreateElement(QStringLiteral("pag"));
        lista.append(pag);
    }
    for (int i = 0; i < pagamentos.Count(); ++i)
    {
        const TpagCollectionItem &p = pagamentos[i];
        TDOVaXmlNode n;
        if (v400)
        {
            // From here on n is the detPag, so the code after the branch fills either shape
            // without knowing which it is. indPag is written here only from 4.00; for older
            // layouts GerarIde puts it in the header.
            n = AddChild(pag, QStringLiteral("detPag"));
            n.appendChild(AddNode(tcStr, QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0,
                                  IndpagToStrEX(p.indPag), QStringLiteral("Indicador da forma de pagamento")));
        }
        else
        {
            n = CreateElement(QStringLiteral("pag"));
            lista.append(n);
        }
        n.appendChild(AddNode(tcStr, QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1,
                              FormaPagamentoToStr(p.tPag), QStringLiteral("Forma de Pagamento")));
        n.appendChild(AddNode(tcStr, QStringLiteral("YA02a"), QStringLiteral("xPag"), 2, 60, 0, p.xPag,
                              QStringLiteral("Descrição da forma de Pagamento")));
        n.appendChild(
            AddNode(tcDe2, QStringLiteral("YA03"), QStringLiteral("vPag"), 1, 15, 1, valor(p.vPag), DescricaoVPag));
        n.appendChild(AddNode(tcDat, QStringLiteral("YA03a"), QStringLiteral("dPag"), 10, 10, 0, p.dPag,
                              QStringLiteral("Data de pagamento do Documento de Arrecadação")));
        // The two fields form a pair: if either is filled, both are requested with occurrence 1. A
        // payment with UFPag but no CNPJPag still asks for the CNPJ element instead of passing
        // over it.
        if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty())
        {
            n.appendChild(AddNode(tcStr, QStringLiteral("YA03c"), QStringLiteral("CNPJPag"), 14, 14, 1, p.CNPJPag,
                                  QStringLiteral("CNPJ Transacional do Pagamento")));
            n.appendChild(AddNode(tcStr, QStringLiteral("YA03d"), QStringLiteral("UFPag"), 2, 2, 1, p.UFPag,
                                  QStringLiteral("UF do CNPJ do estabelecimento onde o pagamento foi "
                                                 "processado/transacionado/recebido")));
        }
        // The integration type alone opens the card group. If it is not informed, a filled cAut,
        // tBand or terminal id is not written.
        if (p.tpIntegra != tiNaoInformado)
        {
            TDOVaXmlNode card = AddChild(n, QStringLiteral("card"));
            card.appendChild(AddNode(tcStr, QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1,
                                     DOVaDFe::Conversao::tpIntegraToStr(p.tpIntegra),
                                     QStringLiteral("Tipo de Integração para pagamento")));
            // The card documents are written as typed, without the CNPJ check.
            card.appendChild(AddNode(tcStr, QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, p.CNPJ,
                                     QStringLiteral("CNPJ(MF)")));
            card.appendChild(AddNode(tcStr, QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0,
                                     BandeiraCartaoToStr(p.tBand), QStringLiteral("Bandeira da Operadora de Cartão")));
            card.appendChild(AddNode(tcStr, QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 128, 0, p.cAut,
                                     QStringLiteral("Número da Autorização")));
            card.appendChild(AddNode(tcStr, QStringLiteral("YA07a"), QStringLiteral("CNPJReceb"), 14, 14, 0,
                                     p.CNPJReceb, QStringLiteral("CNPJ do beneficiário do pagamento")));
            card.appendChild(AddNode(tcStr, QStringLiteral("YA07b"), QStringLiteral("idTermPag"), 0, 40, 0, p.idTermPag,
                                     QStringLiteral("Identificador do terminal de pagamento")));
        }
    }
    // The change belongs to the whole collection, not to one payment, and has to follow the last
    // detPag, so it is appended after the loop. Older layouts have no place for it here.
    if (v400)
        pag.appendChild(AddNode(tcDe2, QStringLiteral("YA09"), QStringLiteral("vTroco"), 1, 15, 0,
                                valor(pagamentos.vTroco), DescricaoVPag));
    // Counts payments in both shapes, so at 4.00 the limit applies to the detPag elements inside
    // the single pag. As with the instalments, all of them have been written by now.
    if (pagamentos.Count() > 100)
        AlertaOcorrencias(QStringLiteral("YA01"), QStringLiteral("pag"), QString(), 100);
    return lista;
}
