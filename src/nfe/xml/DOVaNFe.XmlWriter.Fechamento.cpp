// Transport, intermediary, additional information, export, purchase, sugar cane, technical responsible and the
// protocol of an authorised note.

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaDateTime.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// These descriptions are shared so that an element and the alert raised about it carry the same
// text. DescricaoUF also serves the carrier and both kinds of vehicle, so a change here shows in
// all three places.
const QString DescricaoUF = QStringLiteral("Sigla da UF");
const QString DescricaoPlaca = QStringLiteral("Placa do Veículo");
const QString DescricaoRNTC = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");
// Used for the state of departure in both layouts of the export group, whichever tag GerarExporta
// picks.
const QString DescricaoEmbarque = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
const QString DescricaoLocalEmbarque = QStringLiteral("Local onde ocorrerá o embarque dos produtos");

} // namespace

// The group is returned even for a note with no carrier, vehicle or volume, because modFrete is
// appended without a condition. The helpers for carrier, retained tax and vehicle return an empty
// node when they have nothing to write, and that node is appended here untested. A new helper
// added to this sequence has to keep to the same convention.
TDOVaXmlNode TNFeXmlWriter::GerarTransp()
{
    const TTransp &t = FNFe->Transp;
    TDOVaXmlNode n = CreateElement(QStringLiteral("transp"));
    n.appendChild(AddNode(tcStr, QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1, modFreteToStr(t.modFrete),
                          QStringLiteral("Modalidade do Frete")));
    n.appendChild(GerarTranspTransporta());
    n.appendChild(GerarTranspRetTransp());
    n.appendChild(GerarTranspVeicTransp());
    // Trailers and volumes come back as lists because they may repeat. Their elements are siblings
    // directly under transp, with no wrapping element, and they keep the order of the collection.
    for (TDOVaXmlNode reboque : GerarTranspReboque())
        n.appendChild(reboque);
    n.appendChild(AddNode(tcStr, QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao,
                          QStringLiteral("Identificação do vagão")));
    n.appendChild(AddNode(tcStr, QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa,
                          QStringLiteral("Identificação da balsa")));
    for (TDOVaXmlNode vol : GerarTranspVol())
        n.appendChild(vol);
    return n;
}

// Returns an empty node unless at least one of the six carrier fields holds something other than
// blanks. Once the group exists, name, tax registration, address and city are handed to AddNode
// even when empty, with the 0 that marks an optional field. CNPJCPF and UF have their own tests
// instead.
TDOVaXmlNode TNFeXmlWriter::GerarTranspTransporta()
{
    const TTransporta &t = FNFe->Transp.Transporta;
    bool informada = false;
    // Walks pointers to the fields, so no string is copied. Trimming makes a field of spaces count
    // as empty, which keeps a record padded with blanks from producing a group.
    for (const QString *campo : {&t.CNPJCPF, &t.xNome, &t.IE, &t.xEnder, &t.xMun, &t.UF})
        informada = informada || !campo->trimmed().isEmpty();
    if (!informada)
        return {};

    TDOVaXmlNode n = CreateElement(QStringLiteral("transporta"));
    if (!t.CNPJCPF.trimmed().isEmpty())
        n.appendChild(AddNodeCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, true, true));
    n.appendChild(AddNode(tcStr, QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, t.xNome,
                          QStringLiteral("Razão social ou Nome")));
    const QString descricaoIE = QStringLiteral("Inscrição Estadual");
    // The word ISENTO stands for an exempt carrier and has to bypass digitos, which handles
    // numeric registrations. The comparison ignores surrounding blanks but not case.
    const bool isento = t.IE.trimmed() == u"ISENTO";
    n.appendChild(AddNode(tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0, isento ? t.IE : digitos(t.IE),
                          descricaoIE));
    // The check needs the option switched on, a filled registration and a carrier that is not
    // exempt. It receives the registration as typed together with the carrier's UF, since the rule
    // depends on the state. A failure adds an alert; the element appended above stays in the
    // group.
    if (!isento && Opcoes().ValidarInscricoes && !t.IE.isEmpty() && !DOVaDFeUtil::ValidarIE(t.IE, t.UF))
        wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), descricaoIE, ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, t.xEnder,
                          QStringLiteral("Endereço Completo")));
    n.appendChild(AddNode(tcStr, QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, t.xMun,
                          QStringLiteral("Nome do município")));
    // The test encloses the validation as well as the element, so a carrier without a state raises
    // no alert about it.
    if (!t.UF.trimmed().isEmpty())
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, t.UF, DescricaoUF));
        if (!DOVaDFeUtil::ValidarUF(t.UF))
            wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), DescricaoUF, ConteudoInvalido);
    }
    return n;
}

// One positive amount, a CFOP or a municipality code above zero is enough to open the group, and
// then all six fields are written as required ones. With vServ at 100.00 and the rest unset, the
// group still carries vBCRet, pICMSRet and vICMSRet as zeros.
TDOVaXmlNode TNFeXmlWriter::GerarTranspRetTransp()
{
    const TretTransp &r = FNFe->Transp.retTransp;
    if (!algumPositivo({r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet}) && r.CFOP.trimmed().isEmpty() && r.cMunFG <= 0)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("retTransp"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("X12"), QStringLiteral("vServ"), 1, 15, 1, valor(r.vServ),
                          QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / "
                                         "Valor do Serviço")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("X13"), QStringLiteral("vBCRet"), 1, 15, 1, valor(r.vBCRet),
                          QStringLiteral("BC da Retenção do ICMS")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, 5, 1, valor(r.pICMSRet),
                          QStringLiteral("Alíquota da Retenção")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("X15"), QStringLiteral("vICMSRet"), 1, 15, 1, valor(r.vICMSRet),
                          QStringLiteral("Valor do ICMS Retido")));
    n.appendChild(AddNode(tcEsp, QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, digitos(r.CFOP),
                          QStringLiteral("CFOP")));
    const QString descricaoMunicipio = QStringLiteral("Código do Município FG");
    // The code is numeric in the model but is passed as text with a fixed length of 7, so the
    // length rule applies to its digits. The validation below works on the number itself.
    n.appendChild(AddNode(tcStr, QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1, QString::number(r.cMunFG),
                          descricaoMunicipio));
    if (!DOVaDFeUtil::ValidarMunicipio(r.cMunFG))
        wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), descricaoMunicipio, ConteudoInvalido);
    return n;
}

// Shared by the towing vehicle and the trailers, which have the same three fields. The caller
// supplies the element name and the field IDs, because alerts must point to X19 to X21 for the
// vehicle and to X23 to X25 for a trailer. It has no test for missing data: calling it creates the
// group.
TDOVaXmlNode TNFeXmlWriter::GerarVeiculo(const QString &grupo, const QString &placa, const QString &UF,
                                         const QString &RNTC, const QString &idPlaca, const QString &idUF,
                                         const QString &idRNTC)
{
    TDOVaXmlNode n = CreateElement(grupo);
    n.appendChild(AddNode(tcStr, idPlaca, QStringLiteral("placa"), 6, 7, 1, placa, DescricaoPlaca));
    n.appendChild(AddNode(tcStr, idUF, QStringLiteral("UF"), 2, 2, 0, UF, DescricaoUF));
    // The state is optional here, unlike the plate, so a missing one is skipped and a filled one
    // that fails validation gives an alert.
    if (!UF.isEmpty() && !DOVaDFeUtil::ValidarUF(UF))
        wAlerta(idUF, QStringLiteral("UF"), DescricaoUF, ConteudoInvalido);
    n.appendChild(AddNode(tcStr, idRNTC, QStringLiteral("RNTC"), 1, 20, 0, RNTC, DescricaoRNTC));
    return n;
}

// The test for missing data sits here and not in GerarVeiculo, because a trailer in the collection
// gets its element even when its fields are blank.
TDOVaXmlNode TNFeXmlWriter::GerarTranspVeicTransp()
{
    const TveicTransp &v = FNFe->Transp.veicTransp;
    if (v.placa.trimmed().isEmpty() && v.UF.trimmed().isEmpty() && v.RNTC.trimmed().isEmpty())
        return {};
    return GerarVeiculo(QStringLiteral("veicTransp"), v.placa, v.UF, v.RNTC, QStringLiteral("X19"),
                        QStringLiteral("X20"), QStringLiteral("X21"));
}

// Builds one element per trailer, in collection order. The limit of 5 leads to an alert and does
// not shorten the list: with 6 trailers there is one alert and all 6 elements are returned.
TDOVaXmlNodeList TNFeXmlWriter::GerarTranspReboque()
{
    const TReboqueCollection &reboques = FNFe->Transp.Reboque;
    if (reboques.Count() > 5)
        AlertaOcorrencias(QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"), 5);
    TDOVaXmlNodeList lista;
    for (int i = 0; i < reboques.Count(); ++i)
        lista.append(GerarVeiculo(QStringLiteral("reboque"), reboques[i].placa, reboques[i].UF, reboques[i].RNTC,
                                  QStringLiteral("X23"), QStringLiteral("X24"), QStringLiteral("X25")));
    return lista;
}

// Creates one vol element per item, and an empty collection gives an empty list, so transp then
// has no vol at all. Of the fields, qVol alone is passed as required; the descriptions and both
// weights are optional.
TDOVaXmlNodeList TNFeXmlWriter::GerarTranspVol()
{
    const TVolCollection &volumes = FNFe->Transp.Vol;
    TDOVaXmlNodeList lista;
    for (int i = 0; i < volumes.Count(); ++i)
    {
        const TVolCollectionItem &vol = volumes[i];
        TDOVaXmlNode n = CreateElement(QStringLiteral("vol"));
        n.appendChild(AddNode(tcInt, QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, vol.qVol,
                              QStringLiteral("Quantidade de volumes transportados")));
        n.appendChild(AddNode(tcStr, QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, vol.esp,
                              QStringLiteral("Espécie dos volumes transportados")));
        n.appendChild(AddNode(tcStr, QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, vol.marca,
                              QStringLiteral("Marca dos volumes transportados")));
        n.appendChild(AddNode(tcStr, QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, vol.nVol,
                              QStringLiteral("Numeração dos volumes transportados")));
        n.appendChild(AddNode(tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0, valor(vol.pesoL),
                              QStringLiteral("Peso Líquido (em kg)")));
        n.appendChild(AddNode(tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0, valor(vol.pesoB),
                              QStringLiteral("Peso Bruto (em kg)")));
        // The seals close the volume, after the weights. The index is handed on because
        // GerarTranspVolLacres looks the volume up again in the note.
        for (TDOVaXmlNode lacre : GerarTranspVolLacres(i))
            n.appendChild(lacre);
        lista.append(n);
    }
    return lista;
}

// The index i must be a valid position in Transp.Vol, as it is used without a check. Each seal
// gets a lacres element of its own with a single nLacre, so three seals give three sibling lacres
// elements.
TDOVaXmlNodeList TNFeXmlWriter::GerarTranspVolLacres(int i)
{
    const TLacresCollection &lacres = FNFe->Transp.Vol[i].Lacres;
    TDOVaXmlNodeList lista;
    for (int k = 0; k < lacres.Count(); ++k)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("lacres"));
        n.appendChild(AddNode(tcStr, QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1, lacres[k].nLacre,
                              QStringLiteral("Número dos Lacres")));
        lista.append(n);
    }
    return lista;
}

// The group exists from layout 4.00 on, which versao100 gives as 400; for an earlier version the
// data is left out without an alert. Joining the two trimmed strings tests both at once: either
// one opens the group, and then both are passed as required fields.
TDOVaXmlNode TNFeXmlWriter::GerarInfIntermed()
{
    const TinfIntermed &inf = FNFe->infIntermed;
    if (versao100(Versao()) < 400 || (inf.CNPJ.trimmed() + inf.idCadIntTran.trimmed()).isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("infIntermed"));
    n.appendChild(AddNode(tcStr, QStringLiteral("YB02"), QStringLiteral("CNPJ"), 14, 14, 1, inf.CNPJ,
                          QStringLiteral("CNPJ do Intermediador da Transação")));
    n.appendChild(AddNode(tcStr, QStringLiteral("YB03"), QStringLiteral("idCadIntTran"), 2, 60, 1, inf.idCadIntTran,
                          QStringLiteral("Nome do usuário ou identificação do perfil do vendedor no site do "
                                         "intermediador")));
    return n;
}

// The condition lists all five sources of content, so infAdic is never created with nothing in it.
// Texts count when they are more than blanks, while the three lists count by size alone. A source
// added to the group has to be added to this test too, or it would be lost when it is the only one
// filled.
TDOVaXmlNode TNFeXmlWriter::GerarInfAdic()
{
    const TInfAdic &inf = FNFe->InfAdic;
    if (inf.infAdFisco.trimmed().isEmpty() && inf.infCpl.trimmed().isEmpty() && inf.obsCont.Count() == 0 &&
        inf.obsFisco.Count() == 0 && inf.procRef.Count() == 0)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("infAdic"));
    n.appendChild(AddNode(tcStr, QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, inf.infAdFisco,
                          QStringLiteral("Informações adicionais de interesse do Fisco")));
    n.appendChild(AddNode(tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, inf.infCpl,
                          QStringLiteral("Informações complementares de interesse do Contribuinte")));
    // A braced list is evaluated from left to right, so the elements and any alerts come out as
    // obsCont, obsFisco and procRef. All three lists are complete before the first child is
    // appended.
    for (const TDOVaXmlNodeList &lista : {GerarInfAdicObsCont(), GerarInfAdicObsFisco(), GerarInfAdicProcRef()})
        for (TDOVaXmlNode filho : lista)
            n.appendChild(filho);
    return n;
}

// GerarObservacao does the work for each entry; this method supplies the element name, the IDs Z05
// and Z06 and the limit of 10. Entries beyond the tenth are still returned, with one alert for the
// whole list.
TDOVaXmlNodeList TNFeXmlWriter::GerarInfAdicObsCont()
{
    const TobsContCollection &obs = FNFe->InfAdic.obsCont;
    if (obs.Count() > 10)
        AlertaOcorrencias(QStringLiteral("Z04"), QStringLiteral("obsCont"),
                          QStringLiteral("Observações de interesse do Contribuite"), 10);
    TDOVaXmlNodeList lista;
    for (int i = 0; i < obs.Count(); ++i)
        lista.append(GerarObservacao(QStringLiteral("obsCont"), obs[i].xCampo, obs[i].xTexto, QStringLiteral("Z05"),
                                     QStringLiteral("Z06")));
    return lista;
}

// Same procedure as GerarInfAdicObsCont, kept apart because the collection type, the element name
// and the IDs differ.
TDOVaXmlNodeList TNFeXmlWriter::GerarInfAdicObsFisco()
{
    const TobsFiscoCollection &obs = FNFe->InfAdic.obsFisco;
    if (obs.Count() > 10)
        AlertaOcorrencias(QStringLiteral("Z07"), QStringLiteral("obsFisco"),
                          QStringLiteral("Observações de interesse do Fisco"), 10);
    TDOVaXmlNodeList lista;
    for (int i = 0; i < obs.Count(); ++i)
        lista.append(GerarObservacao(QStringLiteral("obsFisco"), obs[i].xCampo, obs[i].xTexto, QStringLiteral("Z08"),
                                     QStringLiteral("Z09")));
    return lista;
}

// Returns one procRef per process. The count is checked after the loop, so an alert about more
// than 100 entries follows those raised while the entries were built.
TDOVaXmlNodeList TNFeXmlWriter::GerarInfAdicProcRef()
{
    const TprocRefCollection &processos = FNFe->InfAdic.procRef;
    TDOVaXmlNodeList lista;
    for (int i = 0; i < processos.Count(); ++i)
    {
        const TprocRefCollectionItem &p = processos[i];
        TDOVaXmlNode n = CreateElement(QStringLiteral("procRef"));
        n.appendChild(AddNode(tcStr, QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, p.nProc,
                              QStringLiteral("Identificador do processo ou ato concessório")));
        n.appendChild(AddNode(tcStr, QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1, indProcToStr(p.indProc),
                              QStringLiteral("Indicador da origem do processo")));
        // The value taNenhum means that no type of act was given, and the element is then skipped
        // instead of being converted to text.
        if (p.tpAto != taNenhum)
            n.appendChild(AddNode(tcStr, QStringLiteral("Z13"), QStringLiteral("tpAto"), 2, 2, 0, tpAtoToStr(p.tpAto),
                                  QStringLiteral("Tipo do Ato Concessório")));
        lista.append(n);
    }
    if (processos.Count() > 100)
        AlertaOcorrencias(QStringLiteral("Z10"), QStringLiteral("procRef"),
                          QStringLiteral("Observações de interesse do Fisco"), 100);
    return lista;
}

// The group was renamed in layout 3.10, and the note holds separate fields for the two layouts.
// The version picks the source fields and the tags together, so values in the other pair are
// ignored. In version 4.00 a note with UFSaidaPais "SP" writes UFSaidaPais, even if UFembarq is
// filled as well. The dispatch location alone does not open the group.
TDOVaXmlNode TNFeXmlWriter::GerarExporta()
{
    const TExporta &e = FNFe->exporta;
    const bool desde310 = versao100(Versao()) >= 310;
    // Both operands are members of the note, so the references bind to them without a copy and
    // stay valid while the method runs.
    const QString &uf = desde310 ? e.UFSaidaPais : e.UFembarq;
    const QString &local = desde310 ? e.xLocExporta : e.xLocEmbarq;
    if ((uf.trimmed() + local.trimmed()).isEmpty())
        return {};
    const QString tagUF = desde310 ? QStringLiteral("UFSaidaPais") : QStringLiteral("UFEmbarq");
    TDOVaXmlNode n = CreateElement(QStringLiteral("exporta"));
    n.appendChild(AddNode(tcStr, QStringLiteral("ZA02"), tagUF, 2, 2, 1, uf, DescricaoEmbarque));
    // The state is checked even when it is empty, since a location alone can open the group while
    // the state is still required in it.
    if (!DOVaDFeUtil::ValidarUF(uf))
        wAlerta(QStringLiteral("ZA02"), tagUF, DescricaoEmbarque, ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("ZA03"),
                          desde310 ? QStringLiteral("xLocExporta") : QStringLiteral("xLocEmbarq"), 1, 60, 1, local,
                          DescricaoLocalEmbarque));
    if (desde310)
        n.appendChild(AddNode(tcStr, QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0, e.xLocDespacho,
                              QStringLiteral("Local de Despacho")));
    return n;
}

// The three references are joined to test them at once, and any one of them opens the group. Each
// is optional by itself, so a note with just an order number has that as its only content.
TDOVaXmlNode TNFeXmlWriter::GerarCompra()
{
    const TCompra &c = FNFe->compra;
    if ((c.xNEmp.trimmed() + c.xPed.trimmed() + c.xCont.trimmed()).isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("compra"));
    n.appendChild(AddNode(tcStr, QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp,
                          QStringLiteral("Nota de Empenho")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed, QStringLiteral("Pedido")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont, QStringLiteral("Contrato")));
    return n;
}

// The harvest, the reference month, a daily supply or a deduction opens the group; the totals
// alone do not. The order of the statements is the order of the elements: the daily entries come
// before the quantity totals, and the deductions stand between those and the money totals.
TDOVaXmlNode TNFeXmlWriter::GerarCana()
{
    const Tcana &c = FNFe->cana;
    if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("cana"));
    n.appendChild(AddNode(tcStr, QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra,
                          QStringLiteral("Identificação da safra")));
    n.appendChild(AddNode(tcStr, QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref,
                          QStringLiteral("Mês e ano de referência")));
    for (TDOVaXmlNode dia : GerarforDia())
        n.appendChild(dia);
    // Each call appends to n at once, so the three calls below also fix the order of the totals.
    // The quantities are plain doubles and go in directly, while the Money amounts further down
    // pass through valor first.
    const auto quantidade = [&](const char *id, const char *tag, double q, const char *descricao)
    { n.appendChild(AddNode(tcDe10, texto(id), texto(tag), 1, 21, 1, q, texto(descricao))); };
    quantidade("ZC07", "qTotMes", c.qTotMes, "Quantidade Total do Mês");
    quantidade("ZC08", "qTotAnt", c.qTotAnt, "Quantidade Total Anterior");
    quantidade("ZC09", "qTotGer", c.qTotGer, "Quantidade Total Geral");
    for (TDOVaXmlNode deduc : GerarDeduc())
        n.appendChild(deduc);
    const auto valorDe = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddNode(tcDe2, texto(id), texto(tag), 1, 15, 1, valor(m), texto(descricao))); };
    valorDe("ZC13", "vFor", c.vFor, "Valor dos Fornecimentos");
    valorDe("ZC14", "vTotDed", c.vTotDed, "Valor Total da Dedução");
    valorDe("ZC15", "vLiqFor", c.vLiqFor, "Valor Líquido dos Fornecimentos");
    return n;
}

// Returns one forDia for each recorded day. The limit of 31 is the greatest number of days in a
// month; more entries raise one alert and are still all written.
TDOVaXmlNodeList TNFeXmlWriter::GerarforDia()
{
    const TForDiaCollection &dias = FNFe->cana.fordia;
    if (dias.Count() > 31)
        AlertaOcorrencias(QStringLiteral("ZC04"), QStringLiteral("forDia"),
                          QStringLiteral("Grupo de Fornecimento diário de cana"), 31);
    TDOVaXmlNodeList lista;
    for (int i = 0; i < dias.Count(); ++i)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("forDia"));
        // The day is an attribute of the element and not a child, so it does not pass through
        // AddNode and takes no part in its length and occurrence rules.
        n.setAttribute(QStringLiteral("dia"), QString::number(dias[i].dia));
        n.appendChild(AddNode(tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1, valor(dias[i].qtde),
                              QStringLiteral("Quantidade")));
        lista.append(n);
    }
    return lista;
}

// Up to 10 deductions pass without an alert. Each becomes its own deduc element with a description
// and an amount, both required, and GerarCana places them between the quantity and the money
// totals.
TDOVaXmlNodeList TNFeXmlWriter::GerarDeduc()
{
    const TDeducCollection &deducoes = FNFe->cana.deduc;
    if (deducoes.Count() > 10)
        AlertaOcorrencias(QStringLiteral("ZC10"), QStringLiteral("deduc"),
                          QStringLiteral("Grupo de Deduções – Taxas e Contribuições"), 10);
    TDOVaXmlNodeList lista;
    for (int i = 0; i < deducoes.Count(); ++i)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("deduc"));
        n.appendChild(AddNode(tcStr, QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1, deducoes[i].xDed,
                              QStringLiteral("Descrição da Dedução")));
        n.appendChild(AddNode(tcDe2, QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, 15, 1, valor(deducoes[i].vDed),
                              QStringLiteral("Valor da Dedução")));
        lista.append(n);
    }
    return lista;
}

// The CNPJ decides whether the group exists; contact, e-mail and phone without it are not written.
// Once it is there, those three are required fields.
TDOVaXmlNode TNFeXmlWriter::GerarinfRespTec()
{
    const TinfRespTec &r = FNFe->infRespTec;
    if (r.CNPJ.isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("infRespTec"));
    n.appendChild(AddNodeCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true));
    n.appendChild(AddNode(tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
                          QStringLiteral("Nome da pessoa a ser contatada")));
    n.appendChild(AddNode(tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
                          QStringLiteral("Endereço de E-mail")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone")));
    // Only the hash leaves the writer; the code itself goes into no element, alert or message.
    if (IdCSRT != 0 && !CSRT.isEmpty())
    {
        // The identifier and the hash are written as a pair or not at all, as the receiver needs
        // the identifier to know which code the hash was made with.
        n.appendChild(AddNode(tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
                              QStringLiteral("Identificador do código de segurança do responsável técnico")));
        // The hash is calculated from the code and the access key, so FpChaveNFe must hold this
        // note's key before the method runs. A key set later would leave a hash that does not
        // belong to the note.
        n.appendChild(AddNode(tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1,
                              DOVaDFeUtil::CalcularHashCSRT(CSRT, FpChaveNFe),
                              QStringLiteral("Hash do token do código de segurança do responsável técnico")));
    }
    return n;
}

// Builds the protocol group from procNFe. There is no test for missing data, so the call itself
// decides that the element exists, and a note without an answer would get one with blank contents.
TDOVaXmlNode TNFeXmlWriter::GerarProtNFe()
{
    const TNFe &nfe = *FNFe;
    const TProcDFe &p = nfe.procNFe;
    TDOVaXmlNode n = CreateElement(QStringLiteral("protNFe"));
    // Two fixed decimals turn a version of 4 into "4.00", the form the attribute takes.
    n.setAttribute(QStringLiteral("versao"), QString::number(Versao(), 'f', 2));
    // The fields are added to inf after it has been attached to n, so the code relies on both
    // names referring to the same element in the tree.
    TDOVaXmlNode inf = AddChild(n, QStringLiteral("infProt"));

    // An invalid date leaves this string empty, and dhRecbto is then written without content. From
    // 3.10 the time is formatted with a time zone taken from the issuer's state; for earlier
    // versions it is first adjusted to that state's local time and then written by DateTimeTodh.
    QString recebimento;
    if (p.dhRecbto.isValid())
        recebimento = versao100(Versao()) >= 310 ? DOVaDateTime::DateTimeWithTimeZone(p.dhRecbto, nfe.Ide.cUF)
                                                 : DOVaDateTime::DateTimeTodh(DOVaDateTime::AjustarDataHoraParaUf(
                                                       p.dhRecbto, pcnConversao::CodigoUFparaUF(nfe.Ide.cUF)));
    // The authority's answer is copied as received, without the field rule.
    const std::pair<const char *, QString> campos[] = {
        {"tpAmb", DOVaDFe::Conversao::TipoAmbienteToStr(p.tpAmb)},
        {"verAplic", p.verAplic},
        {"chNFe", p.chDFe},
        {"dhRecbto", recebimento},
        {"nProt", p.nProt},
        {"digVal", p.digVal},
        {"cStat", QString::number(p.cStat)},
        {"xMotivo", p.xMotivo},
    };
    // The array order is the element order, so a new field belongs at its place in the array. An
    // empty value still produces its element.
    for (const auto &[tag, conteudo] : campos)
        AddChild(inf, texto(tag)).setContent(conteudo);
    return n;
}
