// Parties and places of the note: issuer, tax office, recipient, pick-up and delivery, authorised downloaders,
// farm products.

#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// Name that GerarDest puts in place of the recipient's own when the note is issued in the
// homologation environment, so that a test document can't be taken for one with fiscal value.
const QString HomologacaoDest = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
} // namespace

// Builds the emit group from FNFe->Emit, with the address from GerarEmitEnderEmit placed between
// the trade name and the state registration. Children stand in the XML in the order they are
// appended, so moving a statement moves its tag. Checks raise a wAlerta next to the tag they
// concern and don't stop the building: the group is returned with the doubtful value still in it.
TDOVaXmlNode TNFeXmlWriter::GerarEmit()
{
    const TNFe &nfe = *FNFe;
    const TEmit &emitente = nfe.Emit;
    TDOVaXmlNode n = CreateElement(QStringLiteral("emit"));
    n.appendChild(AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emitente.CNPJCPF, true, true));
    n.appendChild(AddNode(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, emitente.xNome,
                          QStringLiteral("Razão social ou Nome")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, emitente.xFant,
                          QStringLiteral("Nome fantasia")));
    // The address is a nested group of its own and has to come after xFant and before IE, since
    // the NF-e layout fixes the order of the tags.
    n.appendChild(GerarEmitEnderEmit());

    const QString descricaoIE = QStringLiteral("Inscrição Estadual");
    // The exact text ISENTO is a legal value in place of a number, so it skips digitos and is
    // written as it stands. The comparison is case-sensitive: any other spelling goes through
    // digitos like an ordinary registration.
    n.appendChild(AddNode(tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1,
                          emitente.IE == u"ISENTO" ? emitente.IE : digitos(emitente.IE), descricaoIE));
    // Runs only when the option is on and the note isn't issued by the tax office itself
    // (peAvulsaFisco). An empty IE gets a message of its own. Otherwise the IE is checked as
    // stored, not as digitos returned it, against the state derived from the note's cUF, not from
    // the UF in the issuer's address.
    if (Opcoes().ValidarInscricoes && nfe.Ide.procEmi != peAvulsaFisco)
    {
        if (emitente.IE.isEmpty())
            wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), descricaoIE, QStringLiteral("Nenhum valor informado"));
        else if (!DOVaDFeUtil::ValidarIE(emitente.IE, pcnConversao::CodigoUFparaUF(nfe.Ide.cUF)))
            wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), descricaoIE, ConteudoInvalido);
    }
    n.appendChild(AddNode(tcStr, QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, emitente.IEST,
                          QStringLiteral("Inscrição Estadual do Substituto tributário")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, emitente.IM,
                          QStringLiteral("Inscrição Municipal")));
    // CNAE depends on the municipal registration: with an empty IM it is left out even if
    // emitente.CNAE is filled, and no alert is raised here.
    if (!emitente.IM.isEmpty())
        n.appendChild(AddNode(tcStr, QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, emitente.CNAE,
                              QStringLiteral("Classificação Nacional de Atividades Econômicas")));
    // Versions are compared as whole numbers scaled by 100, so layout 2.00 is 200 and 3.10 is 310.
    // The tax regime code is written from 2.00 on.
    if (versao100(Versao()) >= 200)
        n.appendChild(AddNode(tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, CRTToStr(emitente.CRT),
                              QStringLiteral("Código de Regime Tributário")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C22"), QStringLiteral("ISUFEmit"), 8, 9, 0, emitente.ISUFEmit,
                          QStringLiteral("Inscrição do emitente da Suframa")));
    return n;
}

// Builds the issuer's address. Municipality code, municipality name and state come from the
// adjusted mun, never directly from the model, so the tags and the checks on them see the same
// values. Everything else is taken from EnderEmit.
TDOVaXmlNode TNFeXmlWriter::GerarEmitEnderEmit()
{
    const TenderEmit &end = FNFe->Emit.EnderEmit;
    // An issuer is treated as Brazilian in every case: the constant goes into the adjustment here
    // and into cPais below, while end.xPais is still written as the caller gave it.
    const TMunicipioUF mun = AjustarMunicipioUF(end.cMun, end.xMun, end.UF, CodigoPaisBrasil);
    TDOVaXmlNode n = CreateElement(QStringLiteral("enderEmit"));
    n.appendChild(AddNode(tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 1, end.xLgr,
                          QStringLiteral("Logradouro")));
    // The house number passes through a helper steered by the AjustarTagNro option, as it does for
    // the recipient and for the pick-up and delivery places. A change in how it is treated belongs
    // in that helper, not in one of the callers.
    n.appendChild(AddNode(tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 1,
                          DOVaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, end.nro),
                          QStringLiteral("Número do Logradouro")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
                          QStringLiteral("Complemento")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 1, end.xBairro,
                          QStringLiteral("Bairro")));
    n.appendChild(AddNode(tcInt, QStringLiteral("C10"), QStringLiteral("cMun"), 1, 7, 1, mun.cMun,
                          QStringLiteral("Código IBGE do município")));
    // The check looks at the adjusted code, the one just written. The alert leaves the cMun tag in
    // place.
    if (!DOVaDFeUtil::ValidarMunicipio(mun.cMun))
        wAlerta(QStringLiteral("C10"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
                ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("C11"), QStringLiteral("xMun"), 2, 60, 1, mun.xMun,
                          QStringLiteral("Nome do município")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("C12"), QStringLiteral("UF"), 2, 2, 1, mun.UF, QStringLiteral("Sigla da UF")));
    if (!DOVaDFeUtil::ValidarUF(mun.UF))
        wAlerta(QStringLiteral("C12"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcInt, QStringLiteral("C13"), QStringLiteral("CEP"), 8, 8, 1, end.CEP, QStringLiteral("CEP")));
    n.appendChild(AddNode(tcInt, QStringLiteral("C14"), QStringLiteral("cPais"), 4, 4, 0, CodigoPaisBrasil,
                          QStringLiteral("Código do País")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C15"), QStringLiteral("xPais"), 1, 60, 0, end.xPais,
                          QStringLiteral("Nome do País")));
    n.appendChild(AddNode(tcStr, QStringLiteral("C16"), QStringLiteral("fone"), 6, 14, 0, digitos(end.fone),
                          QStringLiteral("Telefone")));
    return n;
}

// Builds the avulsa group, the data of the tax office that issues the note on the taxpayer's
// behalf. The CNPJ decides whether the group exists at all.
TDOVaXmlNode TNFeXmlWriter::GerarAvulsa()
{
    const TAvulsa &av = FNFe->Avulsa;
    // A CNPJ made up only of blanks counts as missing. The empty node returned then tells the
    // caller that there is no group, whatever the other fields of Avulsa hold.
    if (av.CNPJ.trimmed().isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("avulsa"));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("D02"), QStringLiteral("CNPJ"), 14, 14, 1, av.CNPJ, QStringLiteral("CNPJ(MF)")));
    n.appendChild(AddNode(tcStr, QStringLiteral("D03"), QStringLiteral("xOrgao"), 1, 60, 1, av.xOrgao,
                          QStringLiteral("Orgão emitente")));
    n.appendChild(AddNode(tcStr, QStringLiteral("D04"), QStringLiteral("matr"), 1, 60, 1, av.matr,
                          QStringLiteral("Matrícula do agente")));
    n.appendChild(AddNode(tcStr, QStringLiteral("D05"), QStringLiteral("xAgente"), 1, 60, 1, av.xAgente,
                          QStringLiteral("Nome do agente")));
    n.appendChild(AddNode(tcStr, QStringLiteral("D06"), QStringLiteral("fone"), 6, 14, 0, digitos(av.fone),
                          QStringLiteral("Telefone")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("D07"), QStringLiteral("UF"), 2, 2, 1, av.UF, QStringLiteral("Sigla da UF")));
    if (!DOVaDFeUtil::ValidarUF(av.UF))
        wAlerta(QStringLiteral("D07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("D08"), QStringLiteral("nDAR"), 1, 60, 0, av.nDAR,
                          QStringLiteral("Número do Documento Arrecadação de Receita")));
    n.appendChild(AddNode(tcDat, QStringLiteral("D09"), QStringLiteral("dEmi"), 10, 10, 0, av.dEmi,
                          QStringLiteral("Data de emissão")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("D10"), QStringLiteral("vDAR"), 1, 15, 0, valor(av.vDAR),
                          QStringLiteral("Valor total constante no Documento de arrecadação de Receita")));
    n.appendChild(AddNode(tcStr, QStringLiteral("D11"), QStringLiteral("repEmi"), 1, 60, 1, av.repEmi,
                          QStringLiteral("Repartição Fiscal emitente")));
    n.appendChild(AddNode(tcDat, QStringLiteral("D12"), QStringLiteral("dPag"), 10, 10, 0, av.dPag,
                          QStringLiteral("Data de pagamento do Documento de Arrecadação")));
    return n;
}

// Builds the dest group and, unlike GerarEmit, also writes to the model: xNome and indIEDest of
// FNFe->Dest may be replaced. Code that reads the recipient after this call sees the replaced
// values. The steps depend on each other: the address yields the state used to check the IE, and
// indIEDest must be settled before the IE is decided on.
TDOVaXmlNode TNFeXmlWriter::GerarDest()
{
    TNFe &nfe = *FNFe;
    TDest &dest = nfe.Dest;
    const int v = versao100(Versao());
    const bool nfce = nfe.Ide.modelo == 65;
    TDOVaXmlNode n = CreateElement(QStringLiteral("dest"));

    const int cPais = dest.EnderDest.cPais;
    // From 3.00 on, a foreign ID or a country other than Brazil selects idEstrangeiro, and the tag
    // is asked for even if the ID is empty. A country of 0 doesn't count as foreign: with cPais 0
    // and no foreign ID, the CNPJ or CPF branch is taken. Layouts below 3.00 always take that
    // branch. Its fourth argument is false for model 65, where the consumer may stay unidentified.
    if (v >= 300 && (!dest.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != CodigoPaisBrasil)))
        n.appendChild(AddNode(tcStr, QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1,
                              dest.idEstrangeiro, QStringLiteral("Documento de Identificação do Estrangeiro")));
    else
        n.appendChild(AddNodeCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, !nfce, true));

    // The real name is overwritten in the model itself, not just in the XML, so it can't be read
    // back from FNFe afterwards.
    if (nfe.Ide.tpAmb == taHomologacao)
        dest.xNome = HomologacaoDest;
    // The sixth argument falls from 1 to 0 for model 65, because a consumer note may go out
    // without a recipient's name.
    n.appendChild(AddNode(tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfce ? 0 : 1, dest.xNome,
                          QStringLiteral("Razão social ou Nome")));

    // Filled by GerarDestEnderDest with the adjusted state and needed further down by ValidarIE.
    // It stays empty when the address is skipped.
    QString ufEndereco;
    // Only model 65 can leave the address out, and only if the street is empty. For other models
    // the group is built even from an empty address. The street isn't trimmed here, so one of
    // blanks still counts as an address.
    if (!nfce || !dest.EnderDest.xLgr.isEmpty())
        n.appendChild(GerarDestEnderDest(ufEndereco));

    // The indicator tag exists from 3.10 on. For older layouts the field is forced to
    // inContribuinte, so that an inIsento left by the caller can't suppress the IE in the next
    // condition.
    if (v >= 310)
        n.appendChild(AddNode(tcStr, QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1,
                              DOVaDFe::Conversao::indIEDestToStr(dest.indIEDest),
                              QStringLiteral("Indicador da IE do Destinatário")));
    else
        dest.indIEDest = inContribuinte;

    // An exempt recipient gets no IE tag. Otherwise a filled IE is written in every version, and
    // an empty one only below 3.00. So an empty IE yields a tag request at version 200 but none at
    // 310.
    if (dest.indIEDest != inIsento && (!dest.IE.isEmpty() || v < 300))
    {
        const QString descricao = QStringLiteral("Inscrição Estadual");
        // True for an IE that has characters but only blank ones. In model 65 such an IE produces
        // no tag, while in other models it goes through digitos like any other value.
        const bool somenteBrancos = !dest.IE.isEmpty() && dest.IE.trimmed().isEmpty();
        // An empty IE, reached here only below 3.00, and the text ISENTO are passed on untouched.
        // Everything else is cut down by digitos first.
        if (dest.IE.isEmpty() || dest.IE == u"ISENTO")
            n.appendChild(AddNode(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, dest.IE, descricao));
        else if (!(nfce && somenteBrancos))
            n.appendChild(
                AddNode(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, digitos(dest.IE), descricao));
        // Empty and ISENTO are valid entries and are not checked. The state is the one from the
        // recipient's address, so the address has to be generated before this point.
        if (Opcoes().ValidarInscricoes && !dest.IE.isEmpty() && dest.IE != u"ISENTO" &&
            !DOVaDFeUtil::ValidarIE(dest.IE, ufEndereco))
            wAlerta(QStringLiteral("E17"), QStringLiteral("IE"), descricao, ConteudoInvalido);
    }

    n.appendChild(AddNode(tcStr, QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, dest.ISUF,
                          QStringLiteral("Inscrição na SUFRAMA")));
    // An empty ISUF is normal, since the registration is optional, so only a filled one is
    // checked, and only with ValidarInscricoes on.
    if (Opcoes().ValidarInscricoes && !dest.ISUF.isEmpty() && !DOVaDFeUtil::ValidarISUF(dest.ISUF))
        wAlerta(QStringLiteral("E18"), QStringLiteral("ISUF"), QStringLiteral("Inscrição na SUFRAMA"),
                ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, dest.IM,
                          QStringLiteral("Inscrição Municipal")));
    n.appendChild(AddNode(tcStr, QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, dest.Email,
                          QStringLiteral("Endereço de E-mail")));
    return n;
}

// Builds the recipient's address and hands its state back through UF, which GerarDest needs to
// check the IE. The layout mirrors the issuer's address, but the country comes from the model, and
// CEP and xBairro are passed with looser limits than there.
TDOVaXmlNode TNFeXmlWriter::GerarDestEnderDest(QString &UF)
{
    const TEnderDest &end = FNFe->Dest.EnderDest;
    // The recipient's own country goes into the adjustment, since the address may lie abroad. The
    // adjusted values replace the raw ones in the tags, in the checks and in the state handed
    // back.
    const TMunicipioUF mun = AjustarMunicipioUF(end.cMun, end.xMun, end.UF, end.cPais);
    UF = mun.UF;
    TDOVaXmlNode n = CreateElement(QStringLiteral("enderDest"));
    n.appendChild(AddNode(tcStr, QStringLiteral("E06"), QStringLiteral("xLgr"), 2, 60, 1, end.xLgr,
                          QStringLiteral("Logradouro")));
    n.appendChild(AddNode(tcStr, QStringLiteral("E07"), QStringLiteral("nro"), 1, 60, 1,
                          DOVaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, end.nro),
                          QStringLiteral("Número do Logradouro")));
    n.appendChild(AddNode(tcStr, QStringLiteral("E08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
                          QStringLiteral("Complemento")));
    n.appendChild(AddNode(tcStr, QStringLiteral("E09"), QStringLiteral("xBairro"), 1, 60, 1, end.xBairro,
                          QStringLiteral("Bairro")));
    n.appendChild(AddNode(tcInt, QStringLiteral("E10"), QStringLiteral("cMun"), 1, 7, 1, mun.cMun,
                          QStringLiteral("Código IBGE do município")));
    if (!DOVaDFeUtil::ValidarMunicipio(mun.cMun))
        wAlerta(QStringLiteral("E10"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
                ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("E11"), QStringLiteral("xMun"), 2, 60, 1, mun.xMun,
                          QStringLiteral("Nome do município")));
    n.appendChild(
        AddNode(tcStr, QStringLiteral("E12"), QStringLiteral("UF"), 2, 2, 1, mun.UF, QStringLiteral("Sigla da UF")));
    if (!DOVaDFeUtil::ValidarUF(mun.UF))
        wAlerta(QStringLiteral("E12"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcInt, QStringLiteral("E13"), QStringLiteral("CEP"), 8, 8, 0, end.CEP, QStringLiteral("CEP")));
    n.appendChild(AddNode(tcInt, QStringLiteral("E14"), QStringLiteral("cPais"), 2, 4, 0, end.cPais,
                          QStringLiteral("Código do País")));
    // A country of 0 is not written and stands for Brazil, so it is no wrong code.
    if (end.cPais != 0 && DOVaDFeUtil::ValidarCodigoPais(end.cPais) == 0)
        wAlerta(QStringLiteral("E14"), QStringLiteral("cPais"), QStringLiteral("Código do País"), ConteudoInvalido);
    n.appendChild(AddNode(tcStr, QStringLiteral("E15"), QStringLiteral("xPais"), 2, 60, 0, end.xPais,
                          QStringLiteral("Nome do País")));
    n.appendChild(AddNode(tcStr, QStringLiteral("E16"), QStringLiteral("fone"), 6, 14, 0, digitos(end.fone),
                          QStringLiteral("Telefone")));
    return n;
}

// The pick-up and delivery places differ only in their element name and the letter of their IDs.
TDOVaXmlNode TNFeXmlWriter::GerarLocal(const TRetirada &local, const QString &grupo, QChar letra)
{
    // The street decides whether the place exists: if it is empty or blank, an empty node is
    // returned and the other fields are ignored, even when filled.
    if (local.xLgr.trimmed().isEmpty())
        return {};
    // Joins the group's letter to the rest of an ID: with letra F, id("02a") gives F02a, and with
    // G it gives G02a. Alerts use the same function, so they always name the ID of the group being
    // built.
    const auto id = [letra](const char *resto) { return QString(letra) + QLatin1String(resto); };
    const TMunicipioUF mun = AjustarMunicipioUF(local.cMun, local.xMun, local.UF, local.cPais);
    TDOVaXmlNode n = CreateElement(grupo);
    // The last argument is false here but true for the issuer, the recipient and the authorised
    // downloaders. Keep the difference when copying this call.
    n.appendChild(AddNodeCNPJCPF(id("02"), id("02a"), local.CNPJCPF, true, false));
    n.appendChild(AddNode(tcStr, id("02b"), QStringLiteral("xNome"), 2, 60, 0, local.xNome,
                          QStringLiteral("Razão social ou Nome")));
    n.appendChild(AddNode(tcStr, id("03"), QStringLiteral("xLgr"), 2, 60, 1, local.xLgr, QStringLiteral("Logradouro")));
    n.appendChild(AddNode(tcStr, id("04"), QStringLiteral("nro"), 1, 60, 1,
                          DOVaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, local.nro),
                          QStringLiteral("Número do Logradouro")));
    n.appendChild(
        AddNode(tcStr, id("05"), QStringLiteral("xCpl"), 1, 60, 0, local.xCpl, QStringLiteral("Complemento")));
    n.appendChild(
        AddNode(tcStr, id("06"), QStringLiteral("xBairro"), 2, 60, 1, local.xBairro, QStringLiteral("Bairro")));
    n.appendChild(AddNode(tcInt, id("07"), QStringLiteral("cMun"), 1, 7, 1, mun.cMun,
                          QStringLiteral("Código IBGE do município")));
    if (!DOVaDFeUtil::ValidarMunicipio(mun.cMun))
        wAlerta(id("07"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcStr, id("08"), QStringLiteral("xMun"), 2, 60, 1, mun.xMun, QStringLiteral("Nome do município")));
    n.appendChild(AddNode(tcStr, id("09"), QStringLiteral("UF"), 2, 2, 1, mun.UF, QStringLiteral("Sigla da UF")));
    if (!DOVaDFeUtil::ValidarUF(mun.UF))
        wAlerta(id("09"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), ConteudoInvalido);
    n.appendChild(AddNode(tcInt, id("10"), QStringLiteral("CEP"), 8, 8, 0, local.CEP, QStringLiteral("CEP")));
    n.appendChild(
        AddNode(tcInt, id("11"), QStringLiteral("cPais"), 1, 4, 0, local.cPais, QStringLiteral("Código do País")));
    // A country of 0 skips the check, as it does in the recipient's address. ValidarCodigoPais
    // returning 0 is what marks a code as wrong.
    if (local.cPais != 0 && DOVaDFeUtil::ValidarCodigoPais(local.cPais) == 0)
        wAlerta(id("11"), QStringLiteral("cPais"), QStringLiteral("Código do País"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcStr, id("12"), QStringLiteral("xPais"), 2, 60, 0, local.xPais, QStringLiteral("Nome do País")));
    n.appendChild(
        AddNode(tcStr, id("13"), QStringLiteral("fone"), 6, 14, 0, digitos(local.fone), QStringLiteral("Telefone")));
    n.appendChild(
        AddNode(tcStr, id("14"), QStringLiteral("email"), 1, 60, 0, local.Email, QStringLiteral("Endereço de E-mail")));
    n.appendChild(AddNode(tcStr, id("15"), QStringLiteral("IE"), 2, 14, 0, digitos(local.IE),
                          QStringLiteral("Inscrição Estadual")));
    return n;
}

// Pick-up place, with IDs that start with F. The result is an empty node when Retirada has no
// street.
TDOVaXmlNode TNFeXmlWriter::GerarRetirada()
{
    return GerarLocal(FNFe->Retirada, QStringLiteral("retirada"), u'F');
}

// Delivery place, with IDs that start with G. Entrega is passed as a const TRetirada &, so its
// type must stay compatible with that parameter. A field meant for only one of the two places
// would need a distinction inside GerarLocal.
TDOVaXmlNode TNFeXmlWriter::GerarEntrega()
{
    return GerarLocal(FNFe->Entrega, QStringLiteral("entrega"), u'G');
}

// Returns one autXML element for each entry, in the order of the collection. They come back as a
// list because they are siblings with no enclosing element; with no entries the list is empty.
TDOVaXmlNodeList TNFeXmlWriter::GerarautXML()
{
    TDOVaXmlNodeList lista;
    for (const TautXMLCollectionItem &aut : FNFe->autXML)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("autXML"));
        n.appendChild(AddNodeCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), aut.CNPJCPF, true, true));
        lista.append(n);
    }
    // The limit only raises an alert and cuts nothing off: 10 entries pass silently, while 11 give
    // one alert and still 11 elements in the list.
    if (FNFe->autXML.Count() > 10)
        AlertaOcorrencias(QStringLiteral("G50"), QStringLiteral("autXML"), QString(), 10);
    return lista;
}

// Builds the agropecuario group in one of two forms, from the prescriptions or from the transit
// guide, and returns an empty node when there is neither. A guide filled in next to prescriptions
// is dropped without an alert.
TDOVaXmlNode TNFeXmlWriter::GerarAgropecuario()
{
    const Tagropecuario &agro = FNFe->agropecuario;
    // Prescriptions and a transit guide never go together: the prescriptions win.
    if (agro.defensivo.Count() > 0)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("agropecuario"));
        // Gerardefensivo reads the same collection from FNFe and returns loose elements, which get
        // their parent only here. It also raises the alert for too many prescriptions.
        for (TDOVaXmlNode d : Gerardefensivo())
            n.appendChild(d);
        return n;
    }
    const TguiaTransito &guia = agro.guiaTransito;
    // The guide type alone decides: with tpgNenhum there is no group, even if the number or the
    // series is filled.
    if (guia.tpGuia == tpgNenhum)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("agropecuario"));
    // AddChild both creates the element and hangs it under n, so g isn't appended again. What is
    // added to g below ends up inside the group that is returned.
    TDOVaXmlNode g = AddChild(n, QStringLiteral("guiaTransito"));
    g.appendChild(AddNode(tcStr, QStringLiteral("ZF06"), QStringLiteral("tpGuia"), 0, 1, 1, TtpGuiaToStr(guia.tpGuia)));
    g.appendChild(AddNode(tcStr, QStringLiteral("ZF05"), QStringLiteral("UFGuia"), 0, 2, 1, guia.UFGuia));
    g.appendChild(AddNode(tcStr, QStringLiteral("ZF07"), QStringLiteral("serieGuia"), 1, 9, 0, guia.serieGuia));
    g.appendChild(AddNode(tcStr, QStringLiteral("ZF08"), QStringLiteral("nGuia"), 1, 9, 1, guia.nGuia));
    return n;
}

// Turns each prescription into a defensivo element with its number and the CPF of the technician
// responsible. The elements have no parent yet; GerarAgropecuario attaches them.
TDOVaXmlNodeList TNFeXmlWriter::Gerardefensivo()
{
    const TdefensivoCollection &lista = FNFe->agropecuario.defensivo;
    TDOVaXmlNodeList nodes;
    for (const TdefensivoCollectionItem &d : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("defensivo"));
        n.appendChild(AddNode(tcStr, QStringLiteral("ZF03"), QStringLiteral("nReceituario"), 1, 30, 1, d.nReceituario));
        n.appendChild(AddNode(tcStr, QStringLiteral("ZF03a"), QStringLiteral("CPFRespTec"), 1, 11, 1, d.CPFRespTec));
        nodes.append(n);
    }
    // As with autXML, the excess is reported but kept: 21 prescriptions give 21 elements and a
    // single alert, which names 20 as the limit.
    if (lista.Count() > 20)
        AlertaOcorrencias(QStringLiteral("ZF02"), QStringLiteral("defensivo"), QString(), 20);
    return nodes;
}
