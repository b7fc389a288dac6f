// The item's tax frame imposto and its ICMS group: every form of the normal regime, of the Simples Nacional, the
// single-phase fuel forms, the partilha and the ST repasse.

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

#include <optional>

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// How a catalogue element is formatted: text, a rate (two or four decimals by version), money, or as given.
enum class Forma : std::uint8_t
{
    Texto,
    Aliquota,
    Valor,
    Fixa,
};

// One row of the catalogue. Each row must fill exactly one of valor and texto: e() tries texto
// first and otherwise reads the amount through valor, so a row with neither would dereference a
// null member pointer.
struct Campo
{
    const char *tag;
    const char *id;
    Forma forma;
    TDOVaTipoCampo tipo; // Texto and Fixa
    // Aliquota rows hold 0 in min and max, because e() puts in the lengths for the version's
    // number of decimals.
    short min;
    short max;
    // Default for whether the element is required (1) or optional (0). A form can replace it
    // through Ajuste::Occ.
    short occ;
    const char *descricao;
    // Pointer to member rather than a value, so the one static table serves the ICMS data of any
    // item.
    Money TICMS::*valor;
    QString (*texto)(const TICMS &);
};

// The texto functions share one signature so that the table can hold them as plain function
// pointers. They turn enum and string members into element text, which a Money member pointer
// cannot do.
QString textoOrig(const TICMS &c)
{
    return DOVaDFe::Conversao::OrigToStr(c.orig);
}
QString textoCST(const TICMS &c)
{
    return DOVaDFe::Conversao::CSTICMSToStr(c.CST);
}
QString textoCSOSN(const TICMS &c)
{
    return DOVaDFe::Conversao::CSOSNIcmsToStr(c.CSOSN);
}
QString textoModBC(const TICMS &c)
{
    return modBCToStr(c.modBC);
}
QString textoModBCST(const TICMS &c)
{
    return modBCSTToStr(c.modBCST);
}
QString textoUFST(const TICMS &c)
{
    return c.UFST;
}
QString textoCBenefRBC(const TICMS &c)
{
    return c.cBenefRBC;
}
QString textoMotDesICMS(const TICMS &c)
{
    return motDesICMSToStr(c.motDesICMS);
}
QString textoMotDesICMSST(const TICMS &c)
{
    return motDesICMSToStr(c.motDesICMSST);
}
QString textoIndDeduzDeson(const TICMS &c)
{
    return DOVaDFe::Conversao::TIndicadorExToStr(c.indDeduzDeson);
}
QString textoMotRedAdRem(const TICMS &c)
{
    return motRedAdRemToStr(c.motRedAdRem);
}

// The tag comes as a quoted string and the value from fn, so a text element need not have the same
// name as its TICMS member.
#define TXT(tag, id, min, max, occ, desc, fn)                                                                          \
    {                                                                                                                  \
        tag, id, Forma::Texto, tcStr, min, max, occ, desc, nullptr, fn                                                 \
    }
// The tag is used twice, as the element name and as the TICMS member, so the two must be spelled
// alike. tcDe4 and the two zeros are fillers that e() replaces for Aliquota rows.
#define ALIQ(tag, id, occ, desc)                                                                                       \
    {                                                                                                                  \
#tag, id, Forma::Aliquota, tcDe4, 0, 0, occ, desc, &TICMS::tag, nullptr                                        \
    }
#define VAL(tag, id, occ, desc)                                                                                        \
    {                                                                                                                  \
#tag, id, Forma::Valor, tcDe2, 1, 15, occ, desc, &TICMS::tag, nullptr                                          \
    }
// For quantities and ad rem rates whose decimals do not follow the version's rate format: e() uses
// the row's own type and lengths unless the form overrides them.
#define FIX(tag, id, tipo, min, max, occ, desc)                                                                        \
    {                                                                                                                  \
#tag, id, Forma::Fixa, tipo, min, max, occ, desc, &TICMS::tag, nullptr                                         \
    }

// The element catalogue: each form writes these attributes unless it says otherwise.
const Campo catalogo[] = {
    TXT("orig", "N11", 1, 1, 1, "Origem da mercadoria", textoOrig),
    TXT("CST", "N12", 2, 2, 1, "Código da situação tributária ", textoCST),
    TXT("CSOSN", "N12a", 3, 3, 1, "Código de Situação da Operação – Simples Nacional", textoCSOSN),
    TXT("modBC", "N13", 1, 1, 1, "Modalidade de determinação da BC do ICMS", textoModBC),
    ALIQ(pRedBC, "N14", 1, "Percentual da Redução de BC"),
    TXT("cBenefRBC", "N14a", 8, 10, 0, "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC.",
        textoCBenefRBC),
    VAL(vBC, "N15", 1, "Valor da BC do ICMS"),
    ALIQ(pICMS, "N16", 1, "Alíquota do imposto"),
    VAL(vICMSOp, "N16a", 1, "Valor do ICMS"),
    ALIQ(pDif, "N16b", 1, "Percentual do diferimento"),
    VAL(vICMSDif, "N16c", 1, "Valor do ICMS"),
    VAL(vICMS, "N17", 1, "Valor do ICMS"),
    VAL(vBCFCP, "N17a", 1, "Valor da Base de Cálculo do FCP"),
    ALIQ(pFCP, "N17b", 1, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
    VAL(vFCP, "N17c", 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
    ALIQ(pFCPDif, "N17d", 1, "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
    VAL(vFCPDif, "N17e", 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"),
    VAL(vFCPEfet, "N17f", 0, "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
    TXT("modBCST", "N18", 1, 1, 1, "Modalidade de determinação da BC do ICMS ST", textoModBCST),
    ALIQ(pMVAST, "N19", 0, "Percentual da margem de valor Adicionado do ICMS ST"),
    ALIQ(pRedBCST, "N20", 0, "Percentual da Redução de BC do ICMS ST"),
    VAL(vBCST, "N21", 1, "Valor da BC do ICMS ST"),
    ALIQ(pICMSST, "N22", 1, "Alíquota do imposto do ICMS ST"),
    VAL(vICMSST, "N23", 1, "Valor do ICMS Substituição Tributaria"),
    VAL(vBCFCPST, "N23a", 1, "Valor da Base de Cálculo do FCP por Substituição Tributária"),
    ALIQ(pFCPST, "N23b", 1, "Percentual do FCP retido por Substituição Tributária"),
    VAL(vFCPST, "N23d", 1, "Valor do FCP retido por Substituição Tributária"),
    TXT("UFST", "N24", 2, 2, 1, "UF para qual é devido o ICMS ST", textoUFST),
    ALIQ(pBCOp, "N25", 1, "Percentual da BC operação própria"),
    VAL(vBCSTRet, "N26", 1, "Valor da BC do ICMS ST Retido"),
    ALIQ(pST, "N26.1", 1, "Alíquota suportada pelo Consumidor Final"),
    VAL(vICMSSubstituto, "N26b", 1, "Valor do ICMS Substituto"),
    VAL(vICMSSTRet, "N27", 1, "Valor do ICMS Substituição Tributaria Retido"),
    VAL(vBCFCPSTRet, "N27a", 1, "Valor da Base de Cálculo do FCP por Substituição Tributária"),
    ALIQ(pFCPSTRet, "N27b", 1, "Percentual do FCP retido anteriormente por Substituição Tributária"),
    VAL(vFCPSTRet, "N27d", 1, "Valor do FCP retido por Substituição Tributária"),
    VAL(vICMSDeson, "N27a", 1, "Valor do ICMS Desoneração"),
    TXT("motDesICMS", "N28", 1, 2, 1, "Motivo da desoneração do ICMS", textoMotDesICMS),
    TXT("indDeduzDeson", "N28b", 1, 1, 0, "", textoIndDeduzDeson),
    VAL(vICMSSTDeson, "N33a", 1, "Valor do ICMS- ST desonerado"),
    TXT("motDesICMSST", "N33b", 1, 2, 1, "Motivo da desoneração do ICMS- ST", textoMotDesICMSST),
    ALIQ(pRedBCEfet, "N34", 1, "Percentual de redução da base de cálculo efetiva"),
    VAL(vBCEfet, "N35", 1, "Valor da base de cálculo efetiva"),
    ALIQ(pICMSEfet, "N36", 1, "Alíquota do ICMS efetiva"),
    VAL(vICMSEfet, "N37", 1, "Valor do ICMS efetivo"),
    FIX(qBCMono, "N15", tcDe4, 1, 15, 1, "Quantidade tributada"),
    FIX(adRemICMS, "N15", tcDe4, 1, 7, 1, "Alíquota ad rem do imposto"),
    VAL(vICMSMono, "N17", 1, "Valor do ICMS próprio"),
    FIX(qBCMonoReten, "N15", tcDe4, 1, 15, 1, "Quantidade tributada sujeita a retenção"),
    FIX(adRemICMSReten, "N15", tcDe4, 1, 7, 1, "Alíquota ad rem do imposto com retenção "),
    VAL(vICMSMonoReten, "N17", 1, "Valor do ICMS com retenção"),
    FIX(pRedAdRem, "N15", tcDe2, 1, 5, 1, "Percentual de redução do valor da alíquota adrem do ICMS"),
    TXT("motRedAdRem", "N33b", 1, 1, 1, "Motivo da redução do adrem", textoMotRedAdRem),
    VAL(vICMSMonoOp, "N15", 0, "Valor do ICMS da operação"),
    VAL(vICMSMonoDif, "N43", 0, "Valor do ICMS diferido"),
    FIX(qBCMonoDif, "N15", tcDe4, 1, 15, 0, "Quantidade tributada diferida"),
    FIX(adRemICMSDif, "N15", tcDe4, 1, 7, 0, "Alíquota ad rem do imposto diferido"),
    FIX(qBCMonoRet, "N15", tcDe4, 1, 15, 1, "Quantidade tributada retida anteriormente"),
    FIX(adRemICMSRet, "N15", tcDe4, 1, 7, 1, "Alíquota ad rem do imposto retido anteriormente"),
    VAL(vICMSMonoRet, "N17", 1, "Valor do ICMS retido anteriormente"),
    ALIQ(pCredSN, "N29", 1, "Alíquota aplicável de cálculo do crédito (Simples Nacional)."),
    VAL(vCredICMSSN, "N30", 1,
        "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"),
    VAL(vBCSTDest, "N31", 1, "BC do ICMS ST da UF de destino"),
    VAL(vICMSSTDest, "N32", 1, "Valor do ICMS ST da UF de destino"),
};

#undef TXT
#undef ALIQ
#undef VAL
#undef FIX

// Linear search by tag, which must be unique because ids repeat (N15 stands on several rows). The
// reference points into the static table and stays valid.
const Campo &campo(const char *tag)
{
    for (const Campo &c : catalogo)
        if (qstrcmp(c.tag, tag) == 0)
            return c;
    // A misspelled tag compiles and shows up here at run time, where qFatal ends the program. A
    // new element therefore needs its catalogue row before any form names it.
    qFatal("ICMS element %s is not in the catalogue", tag);
}

// What a form changes of a catalogue row.
struct Ajuste
{
    // Null keeps the row's id, which lets blocoFCP pass its default arguments straight through.
    const char *id = nullptr;
    // Optional rather than a plain number because 0 is a real setting: Occ(0) must be told apart
    // from no change.
    std::optional<short> occ;
    std::optional<TDOVaTipoCampo> tipo;
    // min and max are read only when tipo is set, so they can change only through Tipo(), together
    // with the type.
    short min = 0;
    short max = 0;
    const char *descricao = nullptr;

    // The setters return the object itself so that changes chain on a temporary, as in
    // Ajuste().Id("N15").Occ(0). The temporary lives until the call to e() ends, and e() keeps no
    // reference to it.
    Ajuste &Id(const char *v)
    {
        id = v;
        return *this;
    }
    Ajuste &Occ(short v)
    {
        occ = v;
        return *this;
    }
    Ajuste &Tipo(TDOVaTipoCampo t, short mn, short mx)
    {
        tipo = t;
        min = mn;
        max = mx;
        return *this;
    }
    Ajuste &Descricao(const char *v)
    {
        descricao = v;
        return *this;
    }
};

// The option that forces elements tied to one of the authority's rejections, for the note's environment.
bool forcar(TForcarGeracaoTag opcao, TDOVaTipoAmbiente tpAmb)
{
    // Any other option, or an environment that does not match, gives false and leaves the elements
    // to the ordinary rules.
    return opcao == fgtSempre || (opcao == fgtSomenteProducao && tpAmb == taProducao) ||
           (opcao == fgtSomenteHomologacao && tpAmb == taHomologacao);
}

// Name part after "ICMS" of the normal regime's form.
QString BuscaTag(TCSTIcms cst, int versao)
{
    // versao is compared as a whole number, 400 for layout 4.00. Several codes share one element
    // name, so the writer must still look at the CST itself to choose the content.
    switch (cst)
    {
    case cst00:
        return QStringLiteral("00");
    case cst10:
        return QStringLiteral("10");
    case cst20:
        return QStringLiteral("20");
    case cst30:
        return QStringLiteral("30");
    case cst40:
    case cst41:
    case cst50:
        return QStringLiteral("40");
    case cst51:
        return QStringLiteral("51");
    case cst60:
        return QStringLiteral("60");
    case cst70:
        return QStringLiteral("70");
    case cst80:
        return QStringLiteral("80");
    case cst81:
        return QStringLiteral("81");
    case cst90:
        return QStringLiteral("90");
    case cstPart10:
    case cstPart20:
    case cstPart90:
        return QStringLiteral("Part");
    case cstRep41:
        return QStringLiteral("ST");
    case cstRep60:
        // The one name here that depends on the version: from 400 this code shares the ST element
        // with cstRep41, before that it goes under 60.
        return versao >= 400 ? QStringLiteral("ST") : QStringLiteral("60");
    case cst02:
        return QStringLiteral("02");
    case cst15:
        return QStringLiteral("15");
    case cst53:
        return QStringLiteral("53");
    case cst61:
        return QStringLiteral("61");
    default:
        return QString();
    }
}

// Writes the elements of one ICMS form into its element, with the shared blocks of the forms.
class EscritaICMS
{
public:
    // Keeps references to the writer and the ICMS data, so the object must not outlive either.
    // formatoAliquota and aliquota4 have to agree, since one gives the decimals of a rate and the
    // other its maximum length.
    EscritaICMS(TNFeXmlWriter &writer, TDOVaXmlNode variante, const TICMS &icms, int versao,
                TDOVaTipoCampo formatoAliquota, bool aliquota4, short occ938, short occ906)
        : w(writer), node(variante), c(icms), v(versao), formatoAliq(formatoAliquota), aliquota4(aliquota4),
          regra938(occ938), regra906(occ906)
    {
    }

    // Writes one element. Settings are applied in layers: the catalogue row, then the version's
    // format for rates, then the form's Ajuste, the last one winning. Elements are appended as
    // they are called, so the order of the e() calls is the order in the XML, which the schema
    // fixes.
    void e(const char *tag, const Ajuste &a = Ajuste())
    {
        const Campo &cp = campo(tag);
        TDOVaTipoCampo tipo = cp.tipo;
        short min = cp.min;
        short max = cp.max;
        // Replaces the filler type and lengths of a rate row. With aliquota4 false, for example,
        // pICMS has a maximum of 5 instead of 7.
        if (cp.forma == Forma::Aliquota)
        {
            tipo = formatoAliq;
            min = 1;
            max = aliquota4 ? 7 : 5;
        }
        // Comes after the rate step so that a form can fix the format itself: pRedBC with
        // Tipo(tcDe2, 1, 5) stays at two decimals even when the version writes rates with four.
        if (a.tipo)
        {
            tipo = *a.tipo;
            min = a.min;
            max = a.max;
        }
        // The nfewriter:: prefix is needed because the variable being declared is also called
        // valor and would hide the function.
        const QVariant valor = cp.texto ? QVariant(cp.texto(c)) : nfewriter::valor(c.*cp.valor);
        // An Occ(0) from the form wins over a row's 1, because value_or falls back only when
        // nothing was set.
        node.appendChild(w.AddNode(tipo, nfewriter::texto(a.id ? a.id : cp.id), nfewriter::texto(cp.tag), min, max, a.occ.value_or(cp.occ),
                                   valor, nfewriter::texto(a.descricao ? a.descricao : cp.descricao)));
    }

    void origCST(short occOrig = 1)
    {
        e("orig", Ajuste().Occ(occOrig));
        e("CST");
    }

    // One positive value brings in all three elements: with vBCFCP 100 and the other two zero,
    // pFCP and vFCP are still requested as required. The ids are parameters because CST 70 labels
    // the same tags differently.
    void blocoFCP(const char *idBase = nullptr, const char *idPercentual = nullptr, const char *idValor = nullptr)
    {
        if (v >= 400 && algumPositivo({c.vBCFCP, c.pFCP, c.vFCP}))
        {
            e("vBCFCP", Ajuste().Id(idBase));
            e("pFCP", Ajuste().Id(idPercentual));
            e("vFCP", Ajuste().Id(idValor));
        }
    }

    // mvaDuasCasas fixes pMVAST at two decimals whatever the version's rate format. CST 90 and its
    // partilha form ask for it; the other callers keep the catalogue's format.
    void blocoST(bool mvaDuasCasas = false)
    {
        e("modBCST");
        e("pMVAST", mvaDuasCasas ? Ajuste().Tipo(tcDe2, 1, 5).Occ(0) : Ajuste());
        e("pRedBCST");
        e("vBCST");
        e("pICMSST");
        e("vICMSST");
    }

    // The default -2 is a marker for keeping each row's own occurrence. Passing 0, as CST 90 does,
    // makes all three elements optional.
    void blocoFCPST(short occ = -2)
    {
        if (v >= 400 && algumPositivo({c.vBCFCPST, c.pFCPST, c.vFCPST}))
            for (const char *tag : {"vBCFCPST", "pFCPST", "vFCPST"})
                e(tag, occ < -1 ? Ajuste() : Ajuste().Occ(occ));
    }

    // aPartirDe is the first version in which the calling form has this group. With a limit of 310
    // and a positive vICMSDeson, version 310 writes two elements and version 400 adds
    // indDeduzDeson.
    void blocoDesoneracao(int aPartirDe)
    {
        if (v >= aPartirDe && positivo(c.vICMSDeson))
        {
            e("vICMSDeson");
            e("motDesICMS");
            if (v >= 400)
                e("indDeduzDeson");
        }
    }

    void blocoDesoneracaoST()
    {
        if (v >= 400 && positivo(c.vICMSSTDeson))
        {
            e("vICMSSTDeson");
            e("motDesICMSST");
        }
    }

    // Shared by CST 60 and CSOSN 500. When regra938 is 1 the group is written even if all its
    // amounts are zero, and vICMSSubstituto becomes required; when it is 0 that element is
    // optional while the others remain required.
    void blocoRetido()
    {
        if (algumPositivo({c.vBCSTRet, c.pST, c.vICMSSubstituto, c.vICMSSTRet}) || regra938 == 1)
        {
            e("vBCSTRet");
            if (v >= 400)
            {
                e("pST", Ajuste().Occ(1));
                e("vICMSSubstituto", Ajuste().Occ(regra938));
            }
            e("vICMSSTRet");
        }
    }

    // Only the id of the base varies. The version is not tested here, so the caller has to do it.
    void blocoFCPRetido(const char *idBase)
    {
        if (algumPositivo({c.vBCFCPSTRet, c.pFCPSTRet, c.vFCPSTRet}))
        {
            e("vBCFCPSTRet", Ajuste().Id(idBase));
            e("pFCPSTRet");
            e("vFCPSTRet");
        }
    }

    // With regra906 at 1 the four elements are written even when all are zero; otherwise one
    // positive value is enough to write them all. There is no version test inside.
    void blocoEfetivo()
    {
        if (algumPositivo({c.pRedBCEfet, c.vBCEfet, c.pICMSEfet, c.vICMSEfet}) || regra906 == 1)
            for (const char *tag : {"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"})
                e(tag);
    }

    // Separate from blocoFCP because the deferred amounts can be present without the ordinary
    // ones. vFCPEfet is optional by its catalogue row, while the other two are required.
    void blocoFCPDiferido()
    {
        if (v >= 400 && algumPositivo({c.pFCPDif, c.vFCPDif, c.vFCPEfet}))
        {
            e("pFCPDif");
            e("vFCPDif");
            e("vFCPEfet");
        }
    }

    // Single-phase fuel forms, in every regime.
    void monofasico(TDOVaTipoCampo &formatoAliq4ou2)
    {
        // The parameter is a reference to a setting of the writer. CST 53 overwrites it and the
        // new value remains after the call; the other codes leave it alone.
        switch (c.CST)
        {
        case cst02:
            e("qBCMono");
            e("adRemICMS");
            e("vICMSMono");
            break;
        case cst15:
            for (const char *tag :
                 {"qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten"})
                e(tag);
            if (!c.qBCMono.isZero())
            {
                e("pRedAdRem");
                e("motRedAdRem");
            }
            break;
        case cst53:
            e("qBCMono");
            // Optional here, although CST 02 and 15 require the same element through the catalogue
            // row.
            e("adRemICMS", Ajuste().Occ(0));
            e("vICMSMonoOp");
            // A full deferral is written with two decimals.
            formatoAliq4ou2 = c.pDif == Money(100) ? tcDe2 : tcDe4;
            // pDif is a rate row, so Tipo() is what makes the chosen format take effect over the
            // version's. The maximum stays 7 with either format: a pDif of 100 goes out as tcDe2,
            // one of 50 as tcDe4.
            e("pDif", Ajuste().Id("N15").Tipo(formatoAliq4ou2, 1, 7).Occ(0));
            e("vICMSMonoDif");
            e("vICMSMono", Ajuste().Id("N39").Occ(0));
            e("qBCMonoDif");
            e("adRemICMSDif");
            break;
        case cst61:
            e("qBCMonoRet");
            e("adRemICMSRet");
            e("vICMSMonoRet");
            break;
        default:
            break;
        }
    }

    // The single-phase codes do not reach this method, since GerarDetImpostoICMS returns before
    // calling it. cUF and modBCNenhum matter to CST 51 alone.
    void normal(int cUF, bool modBCNenhum)
    {
        const TCSTIcms cst = c.CST;
        switch (cst)
        {
        case cst00:
            e("modBC");
            e("vBC");
            e("pICMS");
            e("vICMS");
            // blocoFCP is not used because this form has no vBCFCP: neither the test nor the
            // output includes the base.
            if (v >= 400 && algumPositivo({c.pFCP, c.vFCP}))
            {
                e("pFCP");
                e("vFCP");
            }
            break;
        case cst10:
        case cstPart10:
        {
            // A plain CST 10 also gets the partilha elements when UFST or pBCOp is filled in,
            // while cstPart10 gets them even when both are empty.
            const bool partilha = cst == cstPart10 || !c.UFST.isEmpty() || !c.pBCOp.isZero();
            e("modBC");
            e("vBC");
            // Placed after vBC, unlike CST 20, where pRedBC comes before the base. The two
            // sequences must not be merged.
            if (partilha)
                e("pRedBC", Ajuste().Tipo(tcDe2, 1, 5).Occ(0));
            e("pICMS");
            e("vICMS");
            blocoFCP();
            blocoST();
            blocoFCPST();
            if (partilha)
            {
                e("pBCOp");
                e("UFST");
            }
            blocoDesoneracaoST();
            // Written out instead of calling blocoDesoneracao because it belongs to cstPart10 and
            // not to the plain CST 10.
            if (v >= 400 && positivo(c.vICMSDeson) && cst == cstPart10)
            {
                e("vICMSDeson");
                e("motDesICMS");
                e("indDeduzDeson");
            }
            break;
        }
        case cst20:
        case cstPart20:
            e("modBC");
            e("pRedBC");
            e("vBC");
            e("pICMS");
            e("vICMS");
            blocoFCP();
            // The two codes gain this group in different versions. At 310 a positive vICMSDeson is
            // written for cst20 and left out for cstPart20; at 400 both write it, with
            // indDeduzDeson.
            if (positivo(c.vICMSDeson) && ((v >= 310 && cst == cst20) || (v >= 400 && cst == cstPart20)))
            {
                e("vICMSDeson");
                e("motDesICMS");
                if (v >= 400)
                    e("indDeduzDeson");
            }
            break;
        // This form has no own-operation base or value, so it starts directly with the ST block.
        case cst30:
            blocoST();
            blocoFCPST();
            blocoDesoneracao(310);
            break;
        case cst40:
        case cst41:
        case cst50:
            // From 310 the relieved amount has its own element. Earlier layouts carry it in vICMS,
            // and the reason is then limited to one character where the catalogue allows two.
            if (v >= 310)
            {
                if (positivo(c.vICMSDeson))
                {
                    e("vICMSDeson", Ajuste().Id("N13a"));
                    e("motDesICMS", Ajuste().Id("N13b"));
                    if (v >= 400)
                        e("indDeduzDeson", Ajuste().Id("N13c"));
                }
            }
            else
            {
                e("vICMS", Ajuste().Occ(0));
                if (positivo(c.vICMS))
                    e("motDesICMS", Ajuste().Id("N28").Tipo(tcStr, 1, 1).Occ(0));
            }
            break;
        case cst51:
        {
            // Only these states require the deferral's elements even when they are zero.
            const short occ = (cUF == 33 || cUF == 35 || cUF == 41) ? 1 : 0;
            // dbiNenhum leaves modBC out even in the states where occ is 1.
            if (!modBCNenhum)
                e("modBC", Ajuste().Occ(occ));
            e("pRedBC", Ajuste().Occ(occ));
            e("cBenefRBC");
            e("vBC", Ajuste().Occ(occ));
            e("pICMS", Ajuste().Occ(occ));
            e("vICMSOp", Ajuste().Id("N16a").Occ(occ));
            e("pDif", Ajuste().Id("N16b").Occ(occ));
            e("vICMSDif", Ajuste().Id("N16c").Occ(occ));
            e("vICMS", Ajuste().Occ(occ));
            blocoFCP();
            blocoFCPDiferido();
            break;
        }
        case cst60:
            // Layouts before 200 report the withheld tax in the ordinary ST elements. The break
            // leaves the whole switch, so the newer groups are not added as well.
            if (v < 200)
            {
                e("vBCST");
                e("vICMSST");
                break;
            }
            blocoRetido();
            if (v >= 400)
            {
                blocoFCPRetido("N23a");
                blocoEfetivo();
            }
            break;
        case cst70:
            e("modBC");
            e("pRedBC");
            e("vBC");
            e("pICMS");
            e("vICMS");
            // Same elements as in the other forms; only the ids differ.
            blocoFCP("N23a", "N23b", "N23d");
            blocoST();
            blocoFCPST();
            // The limit is 300 here, against 310 for CST 30 and 90, so the group appears one
            // layout earlier.
            blocoDesoneracao(300);
            blocoDesoneracaoST();
            break;
        case cst90:
        case cstPart90:
            outras(cst == cstPart90);
            break;
        case cstRep41:
        case cstRep60:
            repasse();
            break;
        default:
            break;
        }
    }

    // CST 90 and its partilha form.
    void outras(bool partilha)
    {
        const bool cst90 = !partilha;
        // The own-operation group depends on the base or the value, not on the rate: a pICMS of 18
        // with vBC and vICMS at zero writes nothing.
        if (algumPositivo({c.vBC, c.vICMS}))
        {
            e("modBC");
            e("vBC");
            e("pRedBC", Ajuste().Occ(0));
            e("cBenefRBC");
            e("pICMS");
            // The ids are shifted one letter from the catalogue, where vICMSOp is N16a and pDif
            // N16b.
            if (v >= 400 && cst90 && algumPositivo({c.vICMSOp, c.pDif, c.vICMSDif}))
            {
                e("vICMSOp", Ajuste().Id("N16b"));
                e("pDif", Ajuste().Id("N16c"));
                e("vICMSDif", Ajuste().Id("N16d"));
            }
            e("vICMS");
        }
        // Not done through blocoFCP because here each element is optional on its own, where
        // blocoFCP would keep all three required.
        if (v >= 400 && cst90 && algumPositivo({c.vBCFCP, c.pFCP, c.vFCP}))
            for (const char *tag : {"vBCFCP", "pFCP", "vFCP"})
                e(tag, Ajuste().Occ(0));
        blocoFCPDiferido();
        // The ST rate alone is enough to write this block, unlike CSOSN 900, which looks only at
        // the base and the value.
        if (algumPositivo({c.vBCST, c.vICMSST, c.pICMSST}))
            blocoST(true);
        if (cst90)
            blocoFCPST(0);
        blocoDesoneracao(310);
        // The partilha form writes both elements even when they are empty; CST 90 writes both as
        // soon as one of them is filled in.
        if (!c.UFST.isEmpty() || !c.pBCOp.isZero() || partilha)
        {
            e("pBCOp");
            e("UFST");
        }
        if (cst90)
            blocoDesoneracaoST();
    }

    // ST passed on to the destination state (ICMSST).
    void repasse()
    {
        // No test guards the withheld amounts here, so zeros are written too, whereas blocoRetido
        // can drop the whole group.
        e("vBCSTRet", Ajuste().Descricao("BC do ICMS ST retido"));
        if (v >= 400)
        {
            // pST follows regra938 and is optional by default, while blocoRetido requires it. That
            // is why the two sequences are kept apart.
            e("pST", Ajuste().Id("N26a").Occ(regra938));
            e("vICMSSubstituto", Ajuste().Occ(regra938));
        }
        e("vICMSSTRet");
        // blocoFCPRetido does not fit because these elements are optional and carry their own ids
        // and descriptions.
        if (algumPositivo({c.vBCFCPSTRet, c.pFCPSTRet, c.vFCPSTRet}))
        {
            e("vBCFCPSTRet", Ajuste().Id("N27a").Occ(0).Descricao("Valor da Base de Cálculo do FCP"));
            e("pFCPSTRet",
              Ajuste().Id("N27b").Occ(0).Descricao("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            e("vFCPSTRet",
              Ajuste().Id("N27c").Occ(0).Descricao("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        e("vBCSTDest");
        e("vICMSSTDest");
        blocoEfetivo();
    }

    void simplesNacional()
    {
        // Codes without a case, such as 102, 103, 300 and 400, add nothing to the orig and CSOSN
        // that the caller has already written.
        switch (c.CSOSN)
        {
        case csosn101:
            e("pCredSN");
            e("vCredICMSSN");
            break;
        case csosn201:
            blocoST();
            blocoFCPST();
            e("pCredSN");
            e("vCredICMSSN");
            break;
        case csosn202:
        case csosn203:
            blocoST();
            blocoFCPST();
            break;
        case csosn500:
            blocoRetido();
            if (v >= 400)
            {
                // Differs from CST 60 in the id of the base, N27a instead of N23a. The group
                // appears when any of the three amounts is positive.
                if (algumPositivo({c.vBCFCPSTRet, c.pFCPSTRet, c.vFCPSTRet}))
                {
                    e("vBCFCPSTRet", Ajuste().Id("N27a"));
                    e("pFCPSTRet", Ajuste().Id("N27b"));
                    e("vFCPSTRet", Ajuste().Id("N27d"));
                }
                blocoEfetivo();
            }
            break;
        case csosn900:
            if (algumPositivo({c.vBC, c.vICMS}))
            {
                e("modBC");
                e("vBC");
                e("pRedBC", Ajuste().Occ(0));
                e("pICMS");
                e("vICMS");
            }
            if (algumPositivo({c.vBCST, c.vICMSST}))
                blocoST();
            blocoFCPST();
            // The rate decides for both elements: a vCredICMSSN without a positive pCredSN is not
            // written.
            if (positivo(c.pCredSN))
            {
                e("pCredSN");
                e("vCredICMSSN");
            }
            break;
        default:
            break;
        }
    }

private:
    TNFeXmlWriter &w;
    TDOVaXmlNode node;
    const TICMS &c;
    int v;
    TDOVaTipoCampo formatoAliq;
    bool aliquota4;
    // Both rules hold 0 or 1. The number is used directly as an occurrence and also, when it is 1,
    // to force a whole group to be written.
    short regra938;
    short regra906;
};
} // namespace

// Builds the tax element of item i, a zero-based index into Det that the caller must keep in
// range. The order of the appends is the order of the groups in the XML.
TDOVaXmlNode TNFeXmlWriter::GerarDetImposto(int i)
{
    const TNFe &nfe = *FNFe;
    const TIde &ide = nfe.Ide;
    const TImposto &imp = nfe.Det[i].Imposto;
    const int v = versao100(Versao());

    TDOVaXmlNode n = CreateElement(QStringLiteral("imposto"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("M02"), QStringLiteral("vTotTrib"), 1, 15, 0, valor(imp.vTotTrib),
                          QStringLiteral("Valor Aproximado Total de Tributos")));

    // Credit and debit notes and government payments carry only the reform taxes, unless their kind says otherwise.
    const bool finalidadeEspecial =
        ide.finNFe == fnCredito || ide.finNFe == fnDebito || ide.gCompraGov.tpOperGov == togRecebimentoPag;
    // Ordinary notes pass on the first term. A credit or debit note needs one of the listed kinds:
    // a credit note of kind tcRetorno keeps the classic taxes, while a kind not listed leaves just
    // vTotTrib and the groups after this block.
    const bool tributosClassicos = !finalidadeEspecial || ide.tpNFCredito == tcRetorno ||
                                   ide.tpNFCredito == tcReducaoValores || ide.tpNFCredito == tcRetornoRecusaParcial ||
                                   ide.tpNFDebito == tdPagamentoAntecipado || ide.tpNFDebito == tdPerdaEmEstoque;
    if (tributosClassicos)
    {
        // An advance-payment debit note skips ICMS, IPI, II and ISSQN but still goes on to PIS and
        // COFINS below.
        if (!(finalidadeEspecial && ide.tpNFDebito == tdPagamentoAntecipado))
        {
            // ISSQN and ICMS exclude each other within an item. Above version 300 a service code
            // is enough to choose ISSQN; at 300 and below cSitTrib must be set.
            if (imp.ISSQN.cSitTrib != ISSQNcSitTribVazio || (v > 300 && !imp.ISSQN.cListServ.isEmpty()))
            {
                // A service item can carry IPI from version 300 on, and it has to come before
                // ISSQN.
                if (v >= 300)
                    n.appendChild(GerarDetImpostoIPI(i));
                n.appendChild(GerarDetImpostoISSQN(i));
            }
            else
            {
                n.appendChild(GerarDetImpostoICMS(i));
                n.appendChild(GerarDetImpostoIPI(i));
                n.appendChild(GerarDetImpostoII(i));
            }
        }
        n.appendChild(GerarDetImpostoPIS(i));
        n.appendChild(GerarDetImpostoPISST(i));
        n.appendChild(GerarDetImpostoCOFINS(i));
        n.appendChild(GerarDetImpostoCOFINSST(i));
        if (positivo(imp.ICMSUFDest.pICMSInterPart))
            n.appendChild(GerarDetImpostoICMSUFDest(i));
    }
    // Outside the classic block, so special notes can have it too. It needs both a CST and a
    // positive base; the IBS/CBS group that follows has no such condition.
    if (!imp.ISel.CSTIS.isEmpty() && imp.ISel.vBCIS > 0)
        n.appendChild(Gerar_ISel(imp.ISel));
    n.appendChild(Gerar_IBSCBS(imp.IBSCBS));
    return n;
}

// Returns an ICMS element holding at most one form, chosen first by the single-phase codes and
// then by the issuer's tax regime.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoICMS(int i)
{
    const TNFe &nfe = *FNFe;
    const TICMS &icms = nfe.Det[i].Imposto.ICMS;
    const int v = versao100(Versao());
    const TNFeXmlWriterOptions &op = Opcoes();
    const short regra938 = forcar(op.ForcarGerarTagRejeicao938, nfe.Ide.tpAmb) ? 1 : 0;
    // The final-consumer test applies to this rule alone; for any other buyer the option has no
    // effect.
    const short regra906 =
        nfe.Ide.indFinal == cfConsumidorFinal && forcar(op.ForcarGerarTagRejeicao906, nfe.Ide.tpAmb) ? 1 : 0;

    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMS"));
    // Each call attaches a new child to the ICMS element at once, so it must run no more than once
    // per item.
    const auto escrita = [&](const QString &nome)
    { return EscritaICMS(*this, AddChild(n, nome), icms, v, FormatoValor4ou2, FpUsar_tcDe4, regra938, regra906); };

    // Checked before the regime, so a Simples Nacional issuer with CST 61 gets ICMS61 and not an
    // ICMSSN form. The return keeps the switch on CRT from adding a second form.
    switch (icms.CST)
    {
    case cst02:
    case cst15:
    case cst53:
    case cst61:
    {
        EscritaICMS forma = escrita(QStringLiteral("ICMS") + BuscaTag(icms.CST, v));
        forma.origCST();
        forma.monofasico(FormatoAliq4ou2);
        return n;
    }
    default:
        break;
    }

    switch (nfe.Emit.CRT)
    {
    // A Simples issuer over the revenue limit is written by CST, exactly like the normal regime.
    case crtSimplesExcessoReceita:
    case crtRegimeNormal:
    {
        EscritaICMS forma = escrita(QStringLiteral("ICMS") + BuscaTag(icms.CST, v));
        forma.origCST();
        forma.normal(nfe.Ide.cUF, icms.modBC == dbiNenhum);
        break;
    }
    case crtSimplesNacional:
    case crtMEI:
    {
        EscritaICMS forma = escrita(QStringLiteral("ICMSSN") + DOVaDFe::Conversao::CSOSNToStrTagPos(icms.CSOSN));
        // For these codes the origin is optional; for the others, such as 101 or 500, it is
        // required.
        const bool origemOpcional = icms.CSOSN == csosn102 || icms.CSOSN == csosn103 || icms.CSOSN == csosn300 ||
                                    icms.CSOSN == csosn400 || icms.CSOSN == csosn900;
        forma.e("orig", Ajuste().Occ(origemOpcional ? 0 : 1));
        forma.e("CSOSN");
        forma.simplesNacional();
        break;
    }
    // Any other regime leaves the ICMS element without a form inside.
    default:
        break;
    }
    return n;
}
