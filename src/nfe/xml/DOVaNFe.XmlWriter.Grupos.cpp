// The item's taxes other than ICMS and the reform groups (IPI, II, PIS, COFINS and their ST forms, ISSQN, the
// destination state's share ICMSUFDest), and the item's small groups: returned tax, observations, presumed credits.

#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// Descriptions used by more than one tax. The quantity texts serve PIS and COFINS in both their
// normal and their ST forms.
const QString DescricaoCST = QStringLiteral("Código da situação tributária");
const QString DescricaoVBC = QStringLiteral("Valor da BC do ICMS");
const QString DescricaoQBCProd = QStringLiteral("BC da CIDE");
const QString DescricaoVAliqProd = QStringLiteral("Valor da alíquota (em reais)");

// Builds the alert for an item that has both the rate and the quantity fields filled. The argument
// is the name of the rate tag: "pPIS" gives a text about <vBC> and <pPIS>.
QString formasEmConjunto(const char *aliquota)
{
    return QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                          "<vAliqProd>")
        .arg(QLatin1String(aliquota));
}

// PIS and COFINS share one layout; only names, IDs and descriptions differ.
struct Contribuicao
{
    const char *grupo;    // "PIS"
    const char *aliquota; // "pPIS"
    const char *valor;    // "vPIS"
    const char *ids[6];   // CST, vBC, rate, qBCProd, vAliqProd, value
    const char *descricaoAliquota;
    const char *descricaoValor;
    const char *idAlerta;
};

// The IDs are read by position, not by number. The tax amount comes last in the array although its
// ID is Q09, because ids[5] is the amount; putting them in numerical order would attach the wrong
// ID to three fields.
const Contribuicao PIS{
    "PIS",          "pPIS", "vPIS", {"Q06", "Q07", "Q08", "Q10", "Q11", "Q09"}, "Alíquota do PIS (em percentual)",
    "Valor do PIS", "Q05",
};
const Contribuicao COFINS{"COFINS",
                          "pCOFINS",
                          "vCOFINS",
                          {"S06", "S07", "S08", "S09", "S10", "S11"},
                          "Alíquota da COFINS (em percentual)",
                          "Valor do COFINS",
                          "S05"};

// The values of one item in a form common to PIS and COFINS. It is filled by position, and the
// five amounts have the same type, so swapping two of them would compile and write wrong figures.
// The order here has valor in third place.
struct ValoresContribuicao
{
    QString CST;
    int ordem; // position of the CST in its enumeration: 0..1 rate, 2 quantity, 3..8 untaxed, 9.. other
    Money vBC, aliquota, valor, qBCProd, vAliqProd;
};

// The ST forms of PIS and COFINS.
struct ContribuicaoST
{
    // There is no CST in the ST forms, so the positions in ids are one lower than in Contribuicao:
    // the base is ids[0] here and ids[1] there. The last position holds the indicator.
    const char *grupo;
    const char *aliquota;
    const char *valor;
    const char *indicador;
    const char *ids[6]; // vBC, rate, qBCProd, vAliqProd, value, indicator
    const char *descricaoAliquota;
    const char *descricaoValor;
    const char *descricaoIndicador;
    const char *idAlerta;
    const char *descricaoAlerta;
};

// The rate and value tags are those of the normal PIS; the group name and the IDs set the two
// apart.
const ContribuicaoST PISST{"PISST",
                           "pPIS",
                           "vPIS",
                           "indSomaPISST",
                           {"R02", "R03", "R04", "R05", "R06", "R07"},
                           "Alíquota do PIS (em percentual)",
                           "Valor do PIS",
                           "Indica se o valor do PIS ST compõe o valor total da NF-e",
                           "R01",
                           "Grupo PIS outras operações"};
const ContribuicaoST COFINSST{"COFINSST",
                              "pCOFINS",
                              "vCOFINS",
                              "indSomaCOFINSST",
                              {"T02", "T03", "T04", "T05", "T06", "T07"},
                              "Alíquota da COFINS (em percentual)",
                              "Valor do COFINS",
                              "Indica se o valor da COFINS ST compõe o valor total da NF-e",
                              "T01",
                              "Grupo de COFINS Substituição Tributária"};

// Also filled by position, but in another order than ValoresContribuicao: the amount due stands
// after the quantity fields, not before them. Lists of values cannot be copied from one struct to
// the other.
struct ValoresContribuicaoST
{
    Money vBC, aliquota, qBCProd, vAliqProd, valor;
    QString indicador; // empty when not informed
};
} // namespace

// Writes a rate with four or two decimals, as the writer has been set up. The format and the
// maximum length must change together: 7 leaves room for three whole digits and four decimals, 5
// for three and two, so a rate of 100 fits either way.
TDOVaXmlNode TNFeXmlWriter::AddAliquota(const QString &ID, const QString &TAG, const QVariant &valor,
                                        const QString &Descricao)
{
    return AddNode(FormatoValor4ou2, ID, TAG, 1, FpUsar_tcDe4 ? 7 : 5, 1, valor, Descricao);
}

// Decides first whether the item has an IPI group, then writes the common fields, and last one of
// two children: IPINT with just the CST, or IPITrib with the calculation. Notes of a model other
// than 55 and those printed as tiSimplificadoTipo2 get no group. The item is taken by non-const
// reference because a missing legal code is filled in on the note itself.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoIPI(int i)
{
    const TIde &ide = FNFe->Ide;
    TIPI &ipi = FNFe->Det[i].Imposto.IPI;
    if (ide.modelo != 55 || ide.tpImp == tiSimplificadoTipo2)
        return {};
    // These four codes lead to IPITrib and the remaining ones to IPINT. An untaxed item gets a
    // group only if the option GerarTagIPIparaNaoTributado is on.
    const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
    if (!Opcoes().GerarTagIPIparaNaoTributado && !tributado)
        return {};
    // An item with no IPI data at all has no group; a seal or producer alone still gets one, so nothing is lost.
    if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && todosZero({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI}) &&
        ipi.qSelo == 0 && ipi.cSelo.isEmpty() && ipi.CNPJProd.isEmpty() && ipi.clEnq.isEmpty())
        return {};

    // The class for cigarettes and beverages was dropped in layout 4.00, so it is written for
    // versions below 400.
    const int v = versao100(Versao());
    TDOVaXmlNode n = CreateElement(QStringLiteral("IPI"));
    if (v < 400)
        n.appendChild(AddNode(tcStr, QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
                              QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas")));
    n.appendChild(AddNode(tcStr, QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
                          QStringLiteral("CNPJ do produtor da mercadoria, quando diferente do emitente")));
    n.appendChild(AddNode(tcStr, QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo,
                          QStringLiteral("Código do selo")));
    n.appendChild(AddNode(tcInt, QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
                          QStringLiteral("Quantidade de selo de controle")));
    // The layout requires a legal code; 999 is the code of "no specific one".
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = QStringLiteral("999");
    // After the step above cEnq has a value. The default was stored in the item, so later readers
    // of this note see 999 too, and generating the XML again gives the same result.
    n.appendChild(AddNode(tcStr, QStringLiteral("O06"), QStringLiteral("cEnq"), 3, 3, 1, ipi.cEnq,
                          QStringLiteral("Código de Enquadramento Legal do IPI")));

    // A lambda, because the CST goes into either of the two children and a new node is needed
    // where it is used.
    const auto cst = [&] {
        return AddNode(tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CSTIPIToStr(ipi.CST),
                       DescricaoCST);
    };
    if (!tributado)
    {
        TDOVaXmlNode nt = AddChild(n, QStringLiteral("IPINT"));
        nt.appendChild(cst());
        return n;
    }

    // One positive field of a pair is enough to select its form. If both pairs are filled, an
    // alert is raised and the quantity form is written: with vBC 100.00, pIPI 5 and qUnid 2, the
    // group has qUnid and vUnid but neither vBC nor pIPI. If both pairs are zero, the rate form is
    // written with zeros.
    const bool porAliquota = positivo(ipi.pIPI + ipi.vBC);
    const bool porUnidade = positivo(ipi.vUnid + ipi.qUnid);
    if (porAliquota && porUnidade)
        wAlerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), QStringLiteral("IPI Tributável"),
                QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e "
                               "<vUnid>"));
    TDOVaXmlNode trib = AddChild(n, QStringLiteral("IPITrib"));
    trib.appendChild(cst());
    if (porUnidade)
    {
        trib.appendChild(AddNode(tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, valor(ipi.qUnid),
                                 QStringLiteral("Quantidade total na unidade padrão para tributação (somente para os "
                                                "produtos tributados por unidade)")));
        trib.appendChild(AddNode(tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, valor(ipi.vUnid),
                                 QStringLiteral("Valor por Unidade Tributável")));
    }
    else
    {
        trib.appendChild(
            AddNode(tcDe2, QStringLiteral("O10"), QStringLiteral("vBC"), 1, 15, 1, valor(ipi.vBC), DescricaoVBC));
        trib.appendChild(AddAliquota(QStringLiteral("O13"), QStringLiteral("pIPI"), valor(ipi.pIPI),
                                     QStringLiteral("Alíquota do IPI")));
    }
    // The amount closes the group in both forms. It is taken from the item as given and not
    // calculated from the fields above.
    trib.appendChild(AddNode(tcDe2, QStringLiteral("O14"), QStringLiteral("vIPI"), 1, 15, 1, valor(ipi.vIPI),
                             QStringLiteral("Valor do Imposto sobre Produtos Industrializados")));
    return n;
}

// The group appears if one of the four amounts is positive or if the CFOP starts with 3, the
// series for entries from abroad. An item with CFOP 3102 and no amounts therefore gets II with
// four zeros, while one with CFOP 5102 and no amounts gets nothing.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoII(int i)
{
    const TDetCollectionItem &item = FNFe->Det[i];
    const TII &ii = item.Imposto.II;
    // An import always carries the group, zeros included.
    if (!algumPositivo({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF}) && !item.Prod.CFOP.trimmed().startsWith(u'3'))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("II"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("P02"), QStringLiteral("vBC"), 1, 15, 1, valor(ii.vBc), DescricaoVBC));
    n.appendChild(AddNode(tcDe2, QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, 15, 1, valor(ii.vDespAdu),
                          QStringLiteral("Valor das despesas aduaneiras")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("P04"), QStringLiteral("vII"), 1, 15, 1, valor(ii.vII),
                          QStringLiteral("Valor do Imposto de Importação")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("P04"), QStringLiteral("vIOF"), 1, 15, 1, valor(ii.vIOF),
                          QStringLiteral("Valor do Imposto sobre operações Financeiras")));
    return n;
}

namespace
{
// PIS, COFINS and their ST forms; rates take the version's decimals.
class EscritaContribuicao
{
public:
    // The writer is held by reference, so an object of this class must not outlive it; the
    // functions below use it as a temporary. The group node is a copy, and the callers return
    // their own n after the children were added through this one, so both have to refer to the
    // same element.
    EscritaContribuicao(TNFeXmlWriter &writer, TDOVaXmlNode grupo, TDOVaTipoCampo formatoAliquota, bool aliquota4)
        : w(writer), n(grupo), formato(formatoAliquota), maxAliquota(aliquota4 ? 7 : 5)
    {
    }

    // One child chosen by the CST.
    void porCST(const Contribuicao &c, const ValoresContribuicao &v)
    {
        // Creates the child, attaches it and writes the CST as its first field. The tag is made of
        // two parts: "PIS" and "Aliq" give PISAliq. The node is returned after it has been
        // attached, and what the callers add to it later still ends up in the tree.
        const auto filho = [&](const char *sufixo)
        {
            TDOVaXmlNode g = w.CreateElement(texto(c.grupo) + texto(sufixo));
            n.appendChild(g);
            g.appendChild(w.AddNode(tcStr, texto(c.ids[0]), QStringLiteral("CST"), 2, 2, 1, v.CST, DescricaoCST));
            return g;
        };
        // The rate form in layout order: base, rate, amount. It serves both the Aliq child and the
        // Outr child.
        const auto porAliquota = [&](TDOVaXmlNode g)
        {
            g.appendChild(
                w.AddNode(tcDe2, texto(c.ids[1]), QStringLiteral("vBC"), 1, 15, 1, valor(v.vBC), DescricaoVBC));
            g.appendChild(aliquota(texto(c.ids[2]), texto(c.aliquota), v.aliquota, texto(c.descricaoAliquota)));
            g.appendChild(valorDe(c.ids[5], c.valor, v.valor, c.descricaoValor));
        };
        // The quantity form, with the amount after the two quantity fields. The Qtde child and the
        // Outr child share it.
        const auto porQuantidade = [&](TDOVaXmlNode g)
        {
            quantidade(g, c.ids[3], c.ids[4], v.qBCProd, v.vAliqProd);
            g.appendChild(valorDe(c.ids[5], c.valor, v.valor, c.descricaoValor));
        };

        // The chain depends on the order of the CST enumeration, as each test assumes that the
        // previous ones failed. Position 5, for instance, fails the first two and ends in NT,
        // which carries nothing but the CST. Inserting a value in the middle of the enumeration
        // would move the later codes into the wrong child.
        if (v.ordem <= 1)
            porAliquota(filho("Aliq"));
        else if (v.ordem == 2)
            porQuantidade(filho("Qtde"));
        else if (v.ordem <= 8)
            filho("NT");
        else
        {
            // The CST does not fix the form in this group, so the filled fields do. Quantity wins
            // when both pairs are filled, after the alert, and the rate form with zeros is written
            // when neither is.
            const bool porQtde = positivo(v.vAliqProd + v.qBCProd);
            if (positivo(v.aliquota + v.vBC) && porQtde)
                w.wAlerta(texto(c.idAlerta), texto(c.grupo) + QStringLiteral("Outr"),
                          QStringLiteral("Grupo PIS outras operações"), formasEmConjunto(c.aliquota));
            TDOVaXmlNode g = filho("Outr");
            if (porQtde)
                porQuantidade(g);
            else
                porAliquota(g);
        }
    }

    // The ST form: by rate or, when both are given, by quantity.
    void substituicao(const ContribuicaoST &c, const ValoresContribuicaoST &v, bool porQtde)
    {
        // The caller has already chosen the form and raised any alert, so this method just writes.
        // The fields go directly into the group, without a child per CST as in porCST.
        if (porQtde)
            quantidade(n, c.ids[2], c.ids[3], v.qBCProd, v.vAliqProd);
        else
        {
            n.appendChild(
                w.AddNode(tcDe2, texto(c.ids[0]), QStringLiteral("vBC"), 1, 15, 1, valor(v.vBC), DescricaoVBC));
            n.appendChild(aliquota(texto(c.ids[1]), texto(c.aliquota), v.aliquota, texto(c.descricaoAliquota)));
        }
        n.appendChild(valorDe(c.ids[4], c.valor, v.valor, c.descricaoValor));
        // An empty indicator means that the version has no such field or that the note gives none;
        // the element is then left out.
        if (!v.indicador.isEmpty())
            n.appendChild(w.AddNode(tcStr, texto(c.ids[5]), texto(c.indicador), 1, 1, 1, v.indicador,
                                    texto(c.descricaoIndicador)));
    }

private:
    // The format and length were set in the constructor, so the normal and ST rates of both taxes
    // follow the same number of decimals as AddAliquota.
    TDOVaXmlNode aliquota(const QString &id, const QString &tag, Money m, const QString &descricao)
    {
        return w.AddNode(formato, id, tag, 1, maxAliquota, 1, valor(m), descricao);
    }
    TDOVaXmlNode valorDe(const char *id, const char *tag, Money m, const char *descricao)
    {
        return w.AddNode(tcDe2, texto(id), texto(tag), 1, 15, 1, valor(m), texto(descricao));
    }
    // The quantity base and the rate in reais have four decimals in every version, so they use
    // tcDe4 and not the format of the percentage rates.
    void quantidade(TDOVaXmlNode g, const char *idQ, const char *idAliq, Money qBCProd, Money vAliqProd)
    {
        g.appendChild(
            w.AddNode(tcDe4, texto(idQ), QStringLiteral("qBCProd"), 1, 16, 1, valor(qBCProd), DescricaoQBCProd));
        g.appendChild(w.AddNode(tcDe4, texto(idAliq), QStringLiteral("vAliqProd"), 1, 15, 1, valor(vAliqProd),
                                DescricaoVAliqProd));
    }

    TNFeXmlWriter &w;
    TDOVaXmlNode n;
    TDOVaTipoCampo formato;
    short maxAliquota;
};

// An NFC-e leaves out a zero PIS or COFINS unless its CST is one of the untaxed or "other" ones.
bool contribuicaoOmitida(bool nfce, const ValoresContribuicao &v)
{
    // Both conditions count: the five amounts must be zero and the CST must lie outside the listed
    // ones. For a note that is not model 55, an item at position 0 with zeros is omitted, while
    // the same item with CST 49 is written. On model 55 the result is false whatever the values.
    const bool naoTributadoOuOutras = (v.ordem >= 3 && v.ordem <= 8) || v.CST == u"49" || v.CST == u"99";
    return nfce && todosZero({v.vBC, v.aliquota, v.valor, v.qBCProd, v.vAliqProd}) && !naoTributadoOuOutras;
}

// Chooses the form for PISST and COFINSST, raises the alert if both pairs are filled and returns
// an empty node if neither is. The formats are passed in, since this is a free function and not a
// member of the writer.
TDOVaXmlNode contribuicaoST(TNFeXmlWriter &w, TDOVaTipoCampo formatoAliquota, bool aliquota4, const ContribuicaoST &c,
                            const ValoresContribuicaoST &v)
{
    const bool porAliquota = positivo(v.aliquota + v.vBC);
    const bool porQtde = positivo(v.vAliqProd + v.qBCProd);
    if (porAliquota && porQtde)
        w.wAlerta(texto(c.idAlerta), texto(c.grupo), texto(c.descricaoAlerta), formasEmConjunto(c.aliquota));
    // A value alone fits neither form.
    if (!porAliquota && !porQtde)
        return {};
    TDOVaXmlNode n = w.CreateElement(texto(c.grupo));
    EscritaContribuicao(w, n, formatoAliquota, aliquota4).substituicao(c, v, porQtde);
    return n;
}
} // namespace

// Copies the item's data into the common struct, asks whether the group is to be left out, and
// lets porCST write the single child. The cast to int supplies the position that porCST branches
// on, so the enumeration order matters here.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoPIS(int i)
{
    const TPIS &pis = FNFe->Det[i].Imposto.PIS;
    const ValoresContribuicao v{DOVaDFe::Conversao::CSTPISToStr(pis.CST),
                                int(pis.CST),
                                pis.vBC,
                                pis.pPIS,
                                pis.vPIS,
                                pis.qBCProd,
                                pis.vAliqProd};
    if (contribuicaoOmitida(FNFe->Ide.modelo != 55, v))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("PIS"));
    EscritaContribuicao(*this, n, FormatoValor4ou2, FpUsar_tcDe4).porCST(PIS, v);
    return n;
}

// The same path as PIS, with the COFINS table and conversion. Its enumeration has to keep the same
// positions as the one for PIS, because both run through the same tests in porCST.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINS(int i)
{
    const TCOFINS &cofins = FNFe->Det[i].Imposto.COFINS;
    const ValoresContribuicao v{DOVaDFe::Conversao::CSTCOFINSToStr(cofins.CST),
                                int(cofins.CST),
                                cofins.vBC,
                                cofins.pCOFINS,
                                cofins.vCOFINS,
                                cofins.qBCProd,
                                cofins.vAliqProd};
    if (contribuicaoOmitida(FNFe->Ide.modelo != 55, v))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("COFINS"));
    EscritaContribuicao(*this, n, FormatoValor4ou2, FpUsar_tcDe4).porCST(COFINS, v);
    return n;
}

// The indicator was introduced with layout 4.00. For an earlier version, or with ispNenhum, an
// empty string is passed and no element is written: a 3.10 note with the indicator set simply
// lacks it. The values follow the order of ValoresContribuicaoST, the amount after the quantity
// fields.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoPISST(int i)
{
    const TPISST &st = FNFe->Det[i].Imposto.PISST;
    const bool indicador = versao100(Versao()) >= 400 && st.indSomaPISST != ispNenhum;
    return contribuicaoST(*this, FormatoValor4ou2, FpUsar_tcDe4, PISST,
                          {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS,
                           indicador ? indSomaPISSTToStr(st.indSomaPISST) : QString()});
}

// Differs from the PIS form in the source fields, the table and the value iscNenhum, which marks
// the indicator as not given.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINSST(int i)
{
    const TCOFINSST &st = FNFe->Det[i].Imposto.COFINSST;
    const bool indicador = versao100(Versao()) >= 400 && st.indSomaCOFINSST != iscNenhum;
    return contribuicaoST(*this, FormatoValor4ou2, FpUsar_tcDe4, COFINSST,
                          {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS,
                           indicador ? indSomaCOFINSSTToStr(st.indSomaCOFINSST) : QString()});
}

// Three layouts share the first five fields: base, rate, amount, municipality and service code. A
// 2.x note then adds cSitTrib, and one from 3.10 on adds deductions, discounts, retention and the
// liability fields. The group depends on those first five fields; a deduction or discount alone
// does not open it.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoISSQN(int i)
{
    const TISSQN &iss = FNFe->Det[i].Imposto.ISSQN;
    if (!positivo(iss.vBC) && !positivo(iss.vAliq) && !positivo(iss.vISSQN) && iss.cMunFG <= 0 &&
        iss.cListServ.isEmpty())
        return {};
    const int v = versao100(Versao());
    TDOVaXmlNode n = CreateElement(QStringLiteral("ISSQN"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("U02"), QStringLiteral("vBC"), 1, 15, 1, valor(iss.vBC),
                          QStringLiteral("Valor da Base de Cálculo do ISSQN")));
    n.appendChild(
        AddAliquota(QStringLiteral("U03"), QStringLiteral("vAliq"), valor(iss.vAliq), QStringLiteral("Alíquota")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, 15, 1, valor(iss.vISSQN),
                          QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza")));
    const QString descricaoMunicipio = QStringLiteral("Código do Município FG");
    n.appendChild(
        AddNode(tcInt, QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, iss.cMunFG, descricaoMunicipio));
    // The municipality is required once the group exists, so it is checked without first asking
    // whether it is filled.
    if (!DOVaDFeUtil::ValidarMunicipio(iss.cMunFG))
        wAlerta(QStringLiteral("U05"), QStringLiteral("cMunFG"), descricaoMunicipio, ConteudoInvalido);

    const QString descricaoLista = QStringLiteral("Lista Prestação de Serviços");
    // The dot makes the code one character longer from 3.10: exactly 5 characters there, against 3
    // or 4 before.
    n.appendChild(AddNode(tcStr, QStringLiteral("U06"), QStringLiteral("cListServ"), v >= 310 ? 5 : 3, v >= 310 ? 5 : 4,
                          1, iss.cListServ, descricaoLista));
    if (Opcoes().ValidarListaServicos && !iss.cListServ.isEmpty())
    {
        // From 3.10 the code is written "14.01" and checked as 1401.
        const QString codigo = v >= 310 ? iss.cListServ.left(2) + iss.cListServ.mid(3, 2) : iss.cListServ;
        // The conversion to a number brings both spellings together: "01.07" becomes "0107" and
        // then 107, the same as "107" in an older layout. Text that is not numeric converts to 0,
        // and that 0 is what gets checked.
        if (!DOVaDFeUtil::ValidarCListServ(codigo.toInt()))
            wAlerta(QStringLiteral("U06"), QStringLiteral("cListServ"), descricaoLista, ConteudoInvalido);
    }

    // The ID U07 belongs to cSitTrib here and to vDeducao from 3.10. The version ranges do not
    // overlap, so a note contains one or the other.
    if (v >= 200 && v < 300)
        n.appendChild(AddNode(tcStr, QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1,
                              ISSQNcSitTribToStr(iss.cSitTrib), QStringLiteral("Código de Tributação do ISSQN")));
    if (v < 310)
        return n;
    // These five amounts are passed with 0 where the required ones have 1, which marks them as
    // optional. The calls below set their order.
    const auto opcional = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddNode(tcDe2, texto(id), texto(tag), 1, 15, 0, valor(m), texto(descricao))); };
    opcional("U07", "vDeducao", iss.vDeducao, "Valor da Dedução");
    opcional("U08", "vOutro", iss.vOutro, "Valor Outras Deduções");
    opcional("U09", "vDescIncond", iss.vDescIncond, "Valor Desconto Incondicionado");
    opcional("U10", "vDescCond", iss.vDescCond, "Valor Desconto Condicionado");
    opcional("U12", "vISSRet", iss.vISSRet, "Valor Retenção ISS");
    n.appendChild(AddNode(tcStr, QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1, indISSToStr(iss.indISS),
                          QStringLiteral("Indicador da Exigibilidade do ISS")));
    n.appendChild(AddNode(tcStr, QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, iss.cServico,
                          QStringLiteral("Código do Serviço")));
    n.appendChild(AddNode(tcInt, QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, iss.cMun,
                          QStringLiteral("Código IBGE do município")));
    n.appendChild(AddNode(tcInt, QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, iss.cPais,
                          QStringLiteral("Código do País")));
    n.appendChild(AddNode(tcStr, QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, iss.nProcesso,
                          QStringLiteral("Número do Processo")));
    n.appendChild(AddNode(tcStr, QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1,
                          DOVaDFe::Conversao::indIncentivoToStr(iss.indIncentivo),
                          QStringLiteral("Indicador de Incentivo Fiscal")));
    return n;
}

// There is no test for missing data: calling the method creates the group, with zeros where
// nothing was given. The caller has to decide beforehand whether the item needs it.
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoICMSUFDest(int i)
{
    const TICMSUFDest &uf = FNFe->Det[i].Imposto.ICMSUFDest;
    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMSUFDest"));
    const auto valorDe = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddNode(tcDe2, texto(id), texto(tag), 1, 15, 1, valor(m), texto(descricao))); };
    // Rates go through AddAliquota and so take the decimals of the version, while the amounts
    // above have two.
    const auto aliquota = [&](const char *id, const char *tag, Money m, const char *descricao)
    { n.appendChild(AddAliquota(texto(id), texto(tag), valor(m), texto(descricao))); };

    valorDe("NA03", "vBCUFDest", uf.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
    // The separate base for the poverty fund exists from layout 4.00 on and has its place right
    // after the general base, hence the condition in the middle of the sequence.
    if (versao100(Versao()) >= 400)
        valorDe("NA04", "vBCFCPUFDest", uf.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
    aliquota("NA05", "pFCPUFDest", uf.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    aliquota("NA07", "pICMSUFDest", uf.pICMSUFDest, "Alíquota interna da UF do destinatário");
    // The interstate rate keeps two decimals in every version.
    n.appendChild(AddNode(tcDe2, QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, 5, 1, valor(uf.pICMSInter),
                          QStringLiteral("Alíquota interestadual das UF envolvidas")));
    aliquota("NA11", "pICMSInterPart", uf.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    valorDe("NA13", "vFCPUFDest", uf.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    valorDe("NA15", "vICMSUFDest", uf.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
    valorDe("NA17", "vICMSUFRemet", uf.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
    return n;
}

// Writes the returned percentage and, one level deeper in an IPI element, the returned tax. As
// with ICMSUFDest, the decision to write the group lies with the caller, since zeros are not
// filtered here.
TDOVaXmlNode TNFeXmlWriter::GerarDetDevol(int i)
{
    const TDetCollectionItem &item = FNFe->Det[i];
    TDOVaXmlNode n = CreateElement(QStringLiteral("impostoDevol"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("U51"), QStringLiteral("pDevol"), 1, 5, 1, valor(item.pDevol),
                          QStringLiteral("Percentual da Mercadoria Devolvida")));
    TDOVaXmlNode ipi = AddChild(n, QStringLiteral("IPI"));
    ipi.appendChild(AddNode(tcDe2, QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, 15, 1, valor(item.vIPIDevol),
                            QStringLiteral("Valor do IPI Devolvido")));
    return n;
}

// Common to the note's observations and the item's, which differ in element name and IDs. The
// field name is an attribute and bypasses AddNode, so its length and presence are checked here by
// hand; the text is a normal element.
TDOVaXmlNode TNFeXmlWriter::GerarObservacao(const QString &grupo, const QString &xCampo, const QString &xTexto,
                                            const QString &idCampo, const QString &idTexto)
{
    TDOVaXmlNode n = CreateElement(grupo);
    n.setAttribute(QStringLiteral("xCampo"), xCampo);
    const QString descricao = QStringLiteral("Identificação do Campo");
    // The checks use the trimmed name, but the attribute keeps the name as given. Twenty letters
    // followed by a space pass, while 21 letters raise an alert and are still written in full.
    const QString campo = xCampo.trimmed();
    if (campo.size() > 20)
        wAlerta(idCampo, QStringLiteral("xCampo"), descricao, QStringLiteral("Tamanho maior que o máximo permitido"));
    else if (campo.isEmpty())
        wAlerta(idCampo, QStringLiteral("xCampo"), descricao, QStringLiteral("Nenhum valor informado"));
    n.appendChild(
        AddNode(tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, xTexto, QStringLiteral("Conteúdo do Campo")));
    return n;
}

// The text decides for each of the two observations, so a field name without a text produces
// nothing. Unlike the lists in infAdic, an item has at most one observation of each kind.
TDOVaXmlNode TNFeXmlWriter::GerarDetObsItem(int i)
{
    const TDetCollectionItem &item = FNFe->Det[i];
    if (item.obsCont.xTexto.isEmpty() && item.obsFisco.xTexto.isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("obsItem"));
    if (!item.obsCont.xTexto.isEmpty())
        n.appendChild(GerarObservacao(QStringLiteral("obsCont"), item.obsCont.xCampo, item.obsCont.xTexto,
                                      QStringLiteral("VA03"), QStringLiteral("VA04")));
    if (!item.obsFisco.xTexto.isEmpty())
        n.appendChild(GerarObservacao(QStringLiteral("obsFisco"), item.obsFisco.xCampo, item.obsFisco.xTexto,
                                      QStringLiteral("VA06"), QStringLiteral("VA07")));
    return n;
}

// Returns one gCred per presumed credit of the item, with code, percentage and amount all
// required. The limit of 4 is checked after the loop: a fifth credit adds an alert and stays in
// the list.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdgCred(int i)
{
    const TCredPresumidoCollection &creditos = FNFe->Det[i].Prod.CredPresumido;
    TDOVaXmlNodeList lista;
    for (int k = 0; k < creditos.Count(); ++k)
    {
        const TCredPresumidoCollectionItem &c = creditos[k];
        TDOVaXmlNode n = CreateElement(QStringLiteral("gCred"));
        n.appendChild(
            AddNode(tcStr, QStringLiteral("I05h"), QStringLiteral("cCredPresumido"), 8, 10, 1, c.cCredPresumido,
                    QStringLiteral("Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item")));
        n.appendChild(AddAliquota(QStringLiteral("I05i"), QStringLiteral("pCredPresumido"), c.pCredPresumido,
                                  QStringLiteral("Percentual do Crédito Presumido")));
        n.appendChild(AddNode(tcDe2, QStringLiteral("I05j"), QStringLiteral("vCredPresumido"), 1, 15, 1,
                              c.vCredPresumido, QStringLiteral("Valor do Crédito Presumido")));
        lista.append(n);
    }
    if (creditos.Count() > 4)
        AlertaOcorrencias(QStringLiteral("I05g"), QStringLiteral("gCred"),
                          QStringLiteral("Quantidade de Documento Fiscal"), 4);
    return lista;
}
