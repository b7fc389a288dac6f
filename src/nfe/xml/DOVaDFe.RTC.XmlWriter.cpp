/*
 * Builds the XML elements of the IBS, CBS and IS groups from the model structures, for items,
 * totals, identification and payments. Gerar_IBSCBS writes an item's codes, then picks the group
 * by document model and tax situation code, and the nested builders return detached elements that
 * their callers append. An empty node stands for a group left out. Order matters: the government
 * purchase builder stores the reducer and entity type that the items consult, and a classified
 * item raises the flag without which Gerar_IBSCBSTot writes nothing. Amounts are written as given;
 * nothing here adds or recalculates them.
 */
#include "nfe/xml/DOVaDFe.RTC.XmlWriter.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFeIBSCBS.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using nfewriter::algumPositivo;

using namespace DOVaDFe::Conversao;

// Groups named in the layout's prefixable list go through CreateElement; the others are made in the document
// as they are, so a prefix set for the writer does not reach them.

namespace
{
// Descriptions handed to AddNode along with the tag and value. They are gathered here because
// item, total and credit builders use the same wording.
const QString DescricaoValorIBS = QStringLiteral("Valor da IBS");
const QString DescricaoValorCBS = QStringLiteral("Valor da CBS");
const QString DescricaoBase = QStringLiteral("Valor da Base de Calculo IBS/CBS");
const QString DescricaoDiferimento = QStringLiteral("Valor do Diferimento");
const QString DescricaoDevolvido = QStringLiteral("Valor do tributo devolvido");
const QString DescricaoCredPres = QStringLiteral("Valor do Crédito Presumido");
const QString DescricaoCredPresCondSus = QStringLiteral("Valor do Crédito Presumido em condição suspensiva.");
// Ends in a space because the callers append the limit itself, which gives a message ending in
// "Máximo 99".
const QString OcorrenciasMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// Total sub-group occurrence: 1 always, 0 only with a value above zero, anything else never.
bool ocorre(int modo, std::initializer_list<double> valores)
{
    // With modo 0 and values 0, 0 and 12.50 the group is written; with modo 0 and zeros alone it
    // is not. With modo 1 the values are not looked at, so a group of zeros goes out.
    return modo == 1 || (modo == 0 && algumPositivo(valores));
}

QString competenciaRTCXmlWriter(const QDateTime &data)
{
    // The result has the seven characters that both competApur fields ask for: 15 March 2026
    // becomes "2026-03". An invalid date gives an empty string instead, and the callers still hand
    // that to AddNode with occurrence 1.
    return data.isValid() ? data.date().toString(QStringLiteral("yyyy-MM")) : QString();
}

// Strips the punctuation of a formatted registration number but keeps letters, so an alphanumeric
// one survives. "12.345.678/0001-90" becomes "12345678000190", the fourteen characters CNPJReceb
// asks for. Letter case is left as it came, and accented letters are dropped because they fall
// outside both ranges.
QString letrasEDigitosRTCXmlWriter(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit() || (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z') || (c.toLatin1() >= 'a' && c.toLatin1() <= 'z'))
            r += c;
    return r;
}
} // namespace

TDFeRTCXmlWriter::TDFeRTCXmlWriter() = default;

std::unique_ptr<TDOVaXmlWriterOptions> TDFeRTCXmlWriter::CreateOptions()
{
    // Returns the base options type unchanged; this writer adds no options of its own. The
    // unique_ptr passes ownership to the caller.
    return std::make_unique<TDOVaXmlWriterOptions>();
}

TDOVaXmlNode TDFeRTCXmlWriter::Elemento(const QString &nome)
{
    // The new element belongs to the writer's document but has no place in the tree until a caller
    // appends it. A builder may therefore drop it or return it freely.
    return Document().createElement(nome);
}

// Common form of a money field: two decimals and a size from 1 to 15. Use it for amounts, so that
// the format is the same across the groups; occ is the occurrence passed on to AddNode.
TDOVaXmlNode TDFeRTCXmlWriter::Valor(const QString &ID, const QString &TAG, double v, const QString &Descricao,
                                     short occ)
{
    return AddNode(tcDe2, ID, TAG, 1, 15, occ, v, Descricao);
}

// Common form of a rate: four decimals and a size from 1 to 7. A quantity also has four decimals
// but needs up to 15 characters, so the builders send quantities to AddNode directly instead of
// through here.
TDOVaXmlNode TDFeRTCXmlWriter::Aliquota(const QString &ID, const QString &TAG, double v, const QString &Descricao,
                                        short occ)
{
    return AddNode(tcDe4, ID, TAG, 1, 7, occ, v, Descricao);
}

// ---------------------------------------------------------------------------------------------------------------
// Item groups.

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBS(const TIBSCBS &IBSCBS)
{
    // The credit groups need the element of a classified item; without one they are left out with it.
    if (IBSCBS.CST == cstNenhum || IBSCBS.cClassTrib.isEmpty())
        return {};
    // Raised only once the item has passed the check above, so a document whose items all lack a
    // code or classification gets no IBSCBSTot. The items must be generated before the totals for
    // this to work.
    FpGerarGrupoIBSCBSTot = true;
    TDOVaXmlNode n = CreateElement(QStringLiteral("IBSCBS"));
    // The two codes come before the model's own group and are present whichever group follows,
    // even when none does.
    n.appendChild(AddNode(tcStr, QStringLiteral("#1"), QStringLiteral("CST"), 3, 3, 1, CSTIBSCBSToStr(IBSCBS.CST),
                          QStringLiteral("Código da situação tributária")));
    n.appendChild(AddNode(tcStr, QStringLiteral("#2"), QStringLiteral("cClassTrib"), 6, 6, 1, IBSCBS.cClassTrib,
                          QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
    // Written only for a donation, always with the literal 1. For the other values the tag is left
    // out rather than written as a zero, and the NFeABI model does not receive it at all.
    if (IBSCBS.indDoacao == tieSim && FModelosDFe != mdfNFeABI)
        n.appendChild(AddNode(tcStr, QStringLiteral("#3"), QStringLiteral("indDoacao"), 1, 1, 0, QStringLiteral("1"),
                              QStringLiteral("Informar quando doação")));

    // The document model decides which helper judges the tax situation code, because the models
    // accept different codes. There is no default branch: a model not listed gets the codes above
    // and no tax group.
    switch (FModelosDFe)
    {
    // Both models share one helper, which checks the model again for the codes that only mdfNFe
    // may detail.
    case mdfNFe:
    case mdfNFCe:
        n.appendChild(Gerar_IBSCBSNFe(IBSCBS));
        break;
    case mdfBPe:
    case mdfBPeTA:
    case mdfBPeTM:
        n.appendChild(Gerar_IBSCBSBPe(IBSCBS));
        break;
    case mdfCTe:
    case mdfCTeSimp:
    case mdfCTeOS:
    // GTVe is routed here with the CTe family, but the helper opens no group for it, whatever the
    // code.
    case mdfGTVe:
        n.appendChild(Gerar_IBSCBSCTe(IBSCBS));
        break;
    case mdfNF3e:
        n.appendChild(Gerar_IBSCBSNF3e(IBSCBS));
        break;
    case mdfNFAg:
        n.appendChild(Gerar_IBSCBSNFAg(IBSCBS));
        break;
    case mdfNFGas:
        n.appendChild(Gerar_IBSCBSNFGas(IBSCBS));
        break;
    case mdfNFCom:
        n.appendChild(Gerar_IBSCBSNFCom(IBSCBS));
        break;
    case mdfNFeABI:
        n.appendChild(Gerar_IBSCBSNFeABI(IBSCBS));
        break;
    }

    // A stock-loss debit note reverses credits on every item, zeros included.
    if (algumPositivo({IBSCBS.gEstornoCred.vIBSEstCred, IBSCBS.gEstornoCred.vCBSEstCred}) ||
        (FModelosDFe == mdfNFe && FtpNFDebito == tdPerdaEmEstoque))
        n.appendChild(Gerar_gEstornoCred(IBSCBS.gEstornoCred));
    // The presumed credit groups exist here only for mdfNFe and exclude each other. When both are
    // filled, gCredPresOper wins and gCredPresIBSZFM is not written.
    if (FModelosDFe == mdfNFe)
    {
        if (IBSCBS.gCredPresOper.cCredPres != cpNenhum)
            n.appendChild(Gerar_gCredPresOper(IBSCBS.gCredPresOper));
        else if (IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum)
            n.appendChild(Gerar_gCredPresIBSZFM(IBSCBS.gCredPresIBSZFM));
    }
    // The element comes back unattached, and the caller has to append it to the item.
    return n;
}

// Maps the tax situation code to the one group that details it. An empty result is a normal
// outcome and leaves IBSCBS with its codes alone.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNFe(const TIBSCBS &IBSCBS)
{
    switch (IBSCBS.CST)
    {
    // These two codes carry the ordinary group in both models, so no model check is needed.
    case cst000:
    case cst200:
        return Gerar_gIBSCBS(IBSCBS.gIBSCBS);
    // For these codes mdfNFe gets the same ordinary group, while mdfNFCe gets none. An NFCe item
    // with code 510 thus ends up with CST and cClassTrib only.
    case cst510:
    case cst515:
    case cst550:
    case cst830:
        return FModelosDFe == mdfNFe ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
    // Single-phase taxation replaces the ordinary group. The builder may itself return an empty
    // node when no quantity, base or withheld value is above zero.
    case cst620:
        return Gerar_gIBSCBSMono(IBSCBS.gIBSCBSMono);
    // A credit transfer has no base or rates, just the two amounts, so it has its own group in
    // place of gIBSCBS.
    case cst800:
        return FModelosDFe == mdfNFe ? Gerar_gTransfCred(IBSCBS.gTransfCred) : TDOVaXmlNode();
    case cst811:
        return FModelosDFe == mdfNFe ? Gerar_gAjusteCompet(IBSCBS.gAjusteCompet) : TDOVaXmlNode();
    // A code without a case here is not an error: the item is still classified, it only has
    // nothing further to detail.
    default:
        return {};
    }
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSBPe(const TIBSCBS &IBSCBS)
{
    const TCSTIBSCBS cst = IBSCBS.CST;
    // The conditional picks a whole rule, not just its first comparison: mdfBPeTM accepts 200
    // alone, and the other two models accept 000, 200 and 222. Code 222 therefore yields a group
    // for mdfBPe and none for mdfBPeTM.
    const bool grupo = FModelosDFe == mdfBPeTM ? cst == cst200 : cst == cst000 || cst == cst200 || cst == cst222;
    return grupo ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSCTe(const TIBSCBS &IBSCBS)
{
    const TCSTIBSCBS cst = IBSCBS.CST;
    // Starts as false so that a model with no branch below, such as mdfGTVe, writes no group. CTe
    // and CTeSimp accept 000 and 200, and CTeOS also accepts 222.
    bool grupo = false;
    if (FModelosDFe == mdfCTe || FModelosDFe == mdfCTeSimp)
        grupo = cst == cst000 || cst == cst200;
    else if (FModelosDFe == mdfCTeOS)
        grupo = cst == cst000 || cst == cst200 || cst == cst222;
    return grupo ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNF3e(const TIBSCBS &IBSCBS)
{
    const TCSTIBSCBS cst = IBSCBS.CST;
    // Codes 510 and 830 are accepted here without a further model check, unlike in the NFe helper,
    // because only mdfNF3e is sent to this function.
    const bool grupo = cst == cst000 || cst == cst200 || cst == cst510 || cst == cst830;
    return grupo ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNFAg(const TIBSCBS &IBSCBS)
{
    // Only code 000 is detailed for this model. A 200 item, which most of the other helpers
    // accept, keeps its codes and no group.
    return IBSCBS.CST == cst000 ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNFGas(const TIBSCBS &IBSCBS)
{
    // Same rule as for NFAg, held in a separate function so that either model can gain codes
    // without touching the other.
    return IBSCBS.CST == cst000 ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNFCom(const TIBSCBS &IBSCBS)
{
    // Accepts the same two codes as CTe and CTeSimp.
    return IBSCBS.CST == cst000 || IBSCBS.CST == cst200 ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSNFeABI(const TIBSCBS &IBSCBS)
{
    const TCSTIBSCBS cst = IBSCBS.CST;
    // This model goes to its own builder, because its gIBSCBS carries extra values ahead of the
    // base. Code 000 is not among the accepted ones.
    return cst == cst200 || cst == cst220 || cst == cst221 ? Gerar_gIBSCBSNFeABI(IBSCBS.gIBSCBS) : TDOVaXmlNode();
}

// The order of the appends is the order of the tags in the XML: base, state share, municipal
// share, IBS total, CBS, then the optional groups. Moving a line here changes the layout of the
// document.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSCBS(const TgIBSCBS &gIBSCBS)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSCBS"));
    n.appendChild(Valor(QStringLiteral("#4"), QStringLiteral("vBC"), gIBSCBS.vBC, DescricaoBase));
    n.appendChild(Gerar_gIBSUF(gIBSCBS.gIBSUF));
    n.appendChild(Gerar_gIBSMun(gIBSCBS.gIBSMun));
    // Taken from the model as it stands, not summed from vIBSUF and vIBSMun. Whoever fills the
    // model has to keep the three consistent.
    n.appendChild(Valor(QStringLiteral("#26a"), QStringLiteral("vIBS"), gIBSCBS.vIBS, DescricaoValorIBS));
    n.appendChild(Gerar_gCBS(gIBSCBS.gCBS));
    // The regular taxation group hangs on its own code alone. Rates or amounts filled without
    // CSTReg are not written.
    if (gIBSCBS.gTribRegular.CSTReg != cstNenhum)
        n.appendChild(Gerar_gTribRegular(gIBSCBS.gTribRegular));
    // Needs both a state rate above zero and an entity type, which gCompraGovComChaves stored
    // while the identification was written. The municipal and CBS rates do not open the group by
    // themselves.
    if (gIBSCBS.gTribCompraGov.pAliqIBSUF > 0 && FtpEnteGov != tcgNenhum)
        n.appendChild(Gerar_gTribCompraGov(gIBSCBS.gTribCompraGov));
    return n;
}

// Variant of Gerar_gIBSCBS with four values ahead of vBC. It writes neither vIBS nor gTribRegular,
// so a change to the common builder does not carry over to this one.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSCBSNFeABI(const TgIBSCBS &gIBSCBS)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSCBS"));
    // Walks the tags in the order they must appear. The pairs need one common type for the braced
    // list to compile, so a new entry must also be a text literal with a double. The five values
    // share one ID and one description.
    for (const auto &[tag, valor] :
         {std::pair{"vOperacIndiv", gIBSCBS.vOperacIndiv}, std::pair{"vTornaIndiv", gIBSCBS.vTornaIndiv},
          std::pair{"vRedAjusteIndiv", gIBSCBS.vRedAjusteIndiv}, std::pair{"vRedSocialIndiv", gIBSCBS.vRedSocialIndiv},
          std::pair{"vBC", gIBSCBS.vBC}})
        n.appendChild(Valor(QStringLiteral("#4"), QLatin1String(tag), valor, DescricaoBase));
    n.appendChild(Gerar_gIBSUF(gIBSCBS.gIBSUF));
    n.appendChild(Gerar_gIBSMun(gIBSCBS.gIBSMun));
    n.appendChild(Gerar_gCBS(gIBSCBS.gCBS));
    if (gIBSCBS.gTribCompraGov.pAliqIBSUF > 0 && FtpEnteGov != tcgNenhum)
        n.appendChild(Gerar_gTribCompraGov(gIBSCBS.gTribCompraGov));
    return n;
}

// Appends the optional groups to the element its caller is building, in the order deferral,
// refund, reduction. The state, municipal and CBS builders call it between their rate and their
// amount, so the groups land between those two tags.
void TDFeRTCXmlWriter::GruposDaAliquota(TDOVaXmlNode &n, const TgDif &gDif, const TgDevTrib &gDevTrib,
                                        const TgRed &gRed)
{
    // For the NFeABI model deferral and refund are suppressed even when filled, while the
    // reduction group below still follows its usual test.
    const bool abi = FModelosDFe == mdfNFeABI;
    // The percentage decides: a vDif filled without pDif is not written.
    if (gDif.pDif > 0 && !abi)
        n.appendChild(Gerar_gDif(gDif));
    // Here the amount decides, not the percentage, so a pDevTrib with no vDevTrib opens no group.
    if (gDevTrib.vDevTrib > 0 && !abi)
        n.appendChild(Gerar_gDevTrib(gDevTrib));
    // A government purchase reduces every rate, so the group is due even with zero reductions.
    if (algumPositivo({gRed.pRedAliq, gRed.pAliqEfet, FpRedutor}))
        n.appendChild(Gerar_gRed(gRed));
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSUF(const TgIBSUFValores &gIBSUF)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSUF"));
    // The rate comes first and vIBSUF last. GruposDaAliquota has to be called between the two to
    // keep that order.
    n.appendChild(Aliquota(QStringLiteral("#6"), QStringLiteral("pIBSUF"), gIBSUF.pIBSUF,
                           QStringLiteral("Alíquota do IBS de competência das UF")));
    GruposDaAliquota(n, gIBSUF.gDif, gIBSUF.gDevTrib, gIBSUF.gRed);
    n.appendChild(Valor(QStringLiteral("#23"), QStringLiteral("vIBSUF"), gIBSUF.vIBSUF,
                        QStringLiteral("Valor do IBS de competência da UF")));
    return n;
}

// Municipal counterpart of Gerar_gIBSUF, with the same sequence and the same shared groups. A
// change in the sequence of one normally belongs in the other as well.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSMun(const TgIBSMunValores &gIBSMun)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSMun"));
    n.appendChild(Aliquota(QStringLiteral("#6"), QStringLiteral("pIBSMun"), gIBSMun.pIBSMun,
                           QStringLiteral("Alíquota do IBS de competência do Município")));
    GruposDaAliquota(n, gIBSMun.gDif, gIBSMun.gDevTrib, gIBSMun.gRed);
    n.appendChild(Valor(QStringLiteral("#23"), QStringLiteral("vIBSMun"), gIBSMun.vIBSMun,
                        QStringLiteral("Valor do IBS de competência do Município")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCBS(const TgCBSValores &gCBS)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gCBS"));
    n.appendChild(
        Aliquota(QStringLiteral("#44"), QStringLiteral("pCBS"), gCBS.pCBS, QStringLiteral("Alíquota da CBS")));
    GruposDaAliquota(n, gCBS.gDif, gCBS.gDevTrib, gCBS.gRed);
    // Exists only under CBS and comes after the shared groups and before vCBS. Either the rate or
    // the amount opens it; the type and the process number alone do not.
    if (algumPositivo({gCBS.gALCZFMCBS.pAliqEfetRegCBS, gCBS.gALCZFMCBS.vTribRegCBS}))
        n.appendChild(Gerar_gALCZFMCBS(gCBS.gALCZFMCBS));
    n.appendChild(Valor(QStringLiteral("#61"), QStringLiteral("vCBS"), gCBS.vCBS, DescricaoValorCBS));
    return n;
}

// Called once pDif is known to be above zero, so it does no test of its own. vDif may still be
// zero at this point.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gDif(const TgDif &gDif)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gDif"));
    n.appendChild(Aliquota(QStringLiteral("#10"), QStringLiteral("pDif"), gDif.pDif,
                           QStringLiteral("Percentual de diferimento")));
    n.appendChild(Valor(QStringLiteral("#11"), QStringLiteral("vDif"), gDif.vDif, DescricaoDiferimento));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gDevTrib(const TgDevTrib &gDevTrib)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gDevTrib"));
    // The percentage goes with occurrence 0, unlike the amount below it, because the group is
    // opened by vDevTrib and may come without a percentage.
    n.appendChild(Valor(QStringLiteral("#12"), QStringLiteral("pDevTrib"), gDevTrib.pDevTrib,
                        QStringLiteral("Percentual de devolução do IBS"), 0));
    n.appendChild(Valor(QStringLiteral("#13"), QStringLiteral("vDevTrib"), gDevTrib.vDevTrib, DescricaoDevolvido));
    return n;
}

// Both children are requested whatever their values. A government purchase can bring the group
// here with both at zero: with a stored reducer of 5 and no reductions in the item, gRed still
// goes out.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gRed(const TgRed &gRed)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gRed"));
    n.appendChild(Aliquota(QStringLiteral("#15"), QStringLiteral("pRedAliq"), gRed.pRedAliq,
                           QStringLiteral("Percentual da redução de alíquota")));
    n.appendChild(Aliquota(QStringLiteral("#16"), QStringLiteral("pAliqEfet"), gRed.pAliqEfet,
                           QStringLiteral("Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de "
                                          "Cálculo")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gALCZFMCBS(const TgALCZFMCBS &gALCZFMCBS)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gALCZFMCBS"));
    n.appendChild(AddNode(tcStr, QStringLiteral("UB66b"), QStringLiteral("tpALCZFMCBS"), 1, 1, 1,
                          tpALCZFMCBSToStr(gALCZFMCBS.tpALCZFMCBS),
                          QStringLiteral("Tipo de aplicação da alíquota zero da CBS")));
    // Passed with occurrence 0, as an item may have no process number, and with a size from 8 to
    // 12 characters when it has one.
    n.appendChild(AddNode(tcStr, QStringLiteral("UB66c"), QStringLiteral("nProcSuframa"), 8, 12, 0,
                          gALCZFMCBS.nProcSuframa,
                          QStringLiteral("Número do processo na Suframa para o item comercializado")));
    n.appendChild(Aliquota(QStringLiteral("UB66d"), QStringLiteral("pAliqEfetRegCBS"), gALCZFMCBS.pAliqEfetRegCBS,
                           QStringLiteral("Percentual efetivo sem a redução")));
    n.appendChild(Valor(QStringLiteral("UB66e"), QStringLiteral("vTribRegCBS"), gALCZFMCBS.vTribRegCBS,
                        QStringLiteral("Valor efetivo sem a redução")));
    return n;
}

// States the tax that regular rules would give: its own code and classification, then a rate and
// an amount for each of state, municipality and CBS. The caller has already checked that CSTReg is
// set.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gTribRegular(const TgTribRegular &g)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gTribRegular"));
    const QString aliquota = QStringLiteral("Valor da alíquota");
    const QString tributo = QStringLiteral("Valor do Tributo");
    n.appendChild(AddNode(tcStr, QStringLiteral("#56"), QStringLiteral("CSTReg"), 3, 3, 1, CSTIBSCBSToStr(g.CSTReg),
                          QStringLiteral("Código da situação tributária")));
    n.appendChild(AddNode(tcStr, QStringLiteral("#57"), QStringLiteral("cClassTribReg"), 6, 6, 1, g.cClassTribReg,
                          QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
    n.appendChild(Aliquota(QStringLiteral("#58"), QStringLiteral("pAliqEfetRegIBSUF"), g.pAliqEfetRegIBSUF, aliquota));
    n.appendChild(Valor(QStringLiteral("#59"), QStringLiteral("vTribRegIBSUF"), g.vTribRegIBSUF, tributo));
    n.appendChild(
        Aliquota(QStringLiteral("#60"), QStringLiteral("pAliqEfetRegIBSMun"), g.pAliqEfetRegIBSMun, aliquota));
    n.appendChild(Valor(QStringLiteral("#61"), QStringLiteral("vTribRegIBSMun"), g.vTribRegIBSMun, tributo));
    n.appendChild(Aliquota(QStringLiteral("#62"), QStringLiteral("pAliqEfetRegCBS"), g.pAliqEfetRegCBS, aliquota));
    n.appendChild(Valor(QStringLiteral("#63"), QStringLiteral("vTribRegCBS"), g.vTribRegCBS, tributo));
    return n;
}

// Same rate and amount pairs as gTribRegular, without codes of its own. The caller checks only the
// state rate, so the municipal and CBS pairs may arrive here as zeros.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gTribCompraGov(const TgTribCompraGov &g)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gTribCompraGov"));
    const QString id = QStringLiteral("#1");
    n.appendChild(Aliquota(id, QStringLiteral("pAliqIBSUF"), g.pAliqIBSUF, QStringLiteral("Aliquota do IBS UF")));
    n.appendChild(
        Valor(id, QStringLiteral("vTribIBSUF"), g.vTribIBSUF, QStringLiteral("Valor da Tributação do IBS UF")));
    n.appendChild(
        Aliquota(id, QStringLiteral("pAliqIBSMun"), g.pAliqIBSMun, QStringLiteral("Aliquota do IBS Municipal")));
    n.appendChild(Valor(id, QStringLiteral("vTribIBSMun"), g.vTribIBSMun,
                        QStringLiteral("Valor da Tributação do IBS Municipal")));
    n.appendChild(Aliquota(id, QStringLiteral("pAliqCBS"), g.pAliqCBS, QStringLiteral("Aliquota do CBS")));
    n.appendChild(Valor(id, QStringLiteral("vTribCBS"), g.vTribCBS, QStringLiteral("Valor da Tributação do CBS")));
    return n;
}

// Serves both the item and the total. It tests nothing, because a stock-loss debit note needs the
// group even when both amounts are zero; callers that want it only with values must check first.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gEstornoCred(const TgEstornoCred &gEstornoCred)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gEstornoCred"));
    n.appendChild(Valor(QStringLiteral("#1"), QStringLiteral("vIBSEstCred"), gEstornoCred.vIBSEstCred,
                        QStringLiteral("Valor do IBS a ser estornado")));
    n.appendChild(Valor(QStringLiteral("#1"), QStringLiteral("vCBSEstCred"), gEstornoCred.vCBSEstCred,
                        QStringLiteral("Valor do CBS a ser estornado")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCredPresOper(const TgCredPresOper &gCredPresOper)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gCredPresOper"));
    n.appendChild(Valor(QStringLiteral("#1"), QStringLiteral("vBCCredPres"), gCredPresOper.vBCCredPres,
                        QStringLiteral("Valor da Base de Cálculo do Crédito Presumido da Operação")));
    n.appendChild(AddNode(tcStr, QStringLiteral("#1"), QStringLiteral("cCredPres"), 2, 2, 1,
                          cCredPresToStr(gCredPresOper.cCredPres), QStringLiteral("Valor do CBS a ser estornado")));
    // The IBS and CBS credits have the same shape, so one builder writes both and only the group
    // name differs. Each is opened by its percentage: an amount filled without pCredPres is not
    // written.
    if (gCredPresOper.gIBSCredPres.pCredPres > 0)
        n.appendChild(Gerar_gIBSCBSCredPres(gCredPresOper.gIBSCredPres, QStringLiteral("gIBSCredPres")));
    if (gCredPresOper.gCBSCredPres.pCredPres > 0)
        n.appendChild(Gerar_gIBSCBSCredPres(gCredPresOper.gCBSCredPres, QStringLiteral("gCBSCredPres")));
    return n;
}

// Grupo becomes the element name, gIBSCredPres or gCBSCredPres. With vCredPresCondSus at 10 and
// vCredPres at 8, only the first is written; with the suspended value at zero, vCredPres is
// written even if it is zero too.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSCBSCredPres(const TgIBSCBSCredPres &gCredPres, const QString &Grupo)
{
    TDOVaXmlNode n = Elemento(Grupo);
    n.appendChild(Aliquota(QStringLiteral("UB57"), QStringLiteral("pCredPres"), gCredPres.pCredPres,
                           QStringLiteral("Percentual do Crédito Presumido")));
    // A suspended credit is written in place of the ordinary one, never beside it.
    if (gCredPres.vCredPresCondSus > 0)
        n.appendChild(Valor(QStringLiteral("UB59"), QStringLiteral("vCredPresCondSus"), gCredPres.vCredPresCondSus,
                            DescricaoCredPresCondSus));
    else
        n.appendChild(
            Valor(QStringLiteral("UB58"), QStringLiteral("vCredPres"), gCredPres.vCredPres, DescricaoCredPres));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCredPresIBSZFM(const TCredPresIBSZFM &gCredPresIBSZFM)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gCredPresIBSZFM"));
    // The month of assessment, reduced from a full date; the day and the time do not reach the
    // XML.
    n.appendChild(AddNode(tcStr, QStringLiteral("UB132"), QStringLiteral("competApur"), 7, 7, 1,
                          competenciaRTCXmlWriter(gCredPresIBSZFM.competApur)));
    n.appendChild(AddNode(tcStr, QStringLiteral("UB133"), QStringLiteral("tpCredPresIBSZFM"), 1, 15, 1,
                          TpCredPresIBSZFMToStr(gCredPresIBSZFM.tpCredPresIBSZFM),
                          QStringLiteral("Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo "
                                         "do crédito presumido na ZFM")));
    n.appendChild(Valor(QStringLiteral("UB134"), QStringLiteral("vCredPresIBSZFM"), gCredPresIBSZFM.vCredPresIBSZFM,
                        QStringLiteral("Valor do crédito presumido calculado sobre o saldo devedor apurado")));
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Single-phase taxation (CST 620): by quantity (ad rem) or by value (ad valorem), for IBS and for CBS.

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSCBSMono(const TgIBSCBSMono &g)
{
    // Values only the single groups hold would be lost in the separate ones.
    if (g.gruposUnicos ||
        algumPositivo({g.gIBSMonoAdRem.gMonoRet.qBCMonoRet, g.gIBSMonoAdRem.gMonoRet.adRemIBSRet,
                       g.gCBSMonoAdRem.gMonoRet.adRemCBSRet, g.gMonoDif.pDifIBS, g.gMonoDif.vIBSMonoDif,
                       g.gMonoDif.pDifCBS, g.gMonoDif.vCBSMonoDif}))
        return gIBSCBSMonoEmGruposUnicos(g);

    // From here on the IBS and CBS are written in separate groups. A group counts as present
    // through a standard or withholding quantity, or through the amount withheld earlier.
    // gpBioDiferenca is not among the tests, so it goes out only next to one of these.
    const bool ibsAdRem = algumPositivo({g.gIBSMonoAdRem.gMonoPadrao.qBCMono, g.gIBSMonoAdRem.gMonoReten.qBCMonoReten,
                                         g.gIBSMonoAdRem.gMonoRet.vIBSMonoRet});
    // The ad valorem test looks at value bases where the ad rem one looks at quantities; the
    // amount withheld earlier is tested in the same way in both.
    const bool ibsAdValorem =
        algumPositivo({g.gIBSMonoAdValorem.gMonoPadrao.vBCMono, g.gIBSMonoAdValorem.gMonoReten.vBCMonoReten,
                       g.gIBSMonoAdValorem.gMonoRet.vIBSMonoRet});
    const bool cbsAdRem = algumPositivo({g.gCBSMonoAdRem.gMonoPadrao.qBCMono, g.gCBSMonoAdRem.gMonoReten.qBCMonoReten,
                                         g.gCBSMonoAdRem.gMonoRet.vCBSMonoRet});
    const bool cbsAdValorem =
        algumPositivo({g.gCBSMonoAdValorem.gMonoPadrao.vBCMono, g.gCBSMonoAdValorem.gMonoReten.vBCMonoReten,
                       g.gCBSMonoAdValorem.gMonoRet.vCBSMonoRet});
    // With none of the four present the whole group is dropped, including the two item totals, and
    // the item keeps its codes only.
    if (!ibsAdRem && !ibsAdValorem && !cbsAdRem && !cbsAdValorem)
        return {};

    TDOVaXmlNode n = Elemento(QStringLiteral("gIBSCBSMono"));
    // Quantity takes precedence over value: if both IBS groups are filled, only gIBSMonoAdRem is
    // written. The choice for CBS is made separately, so one item may combine IBS by quantity with
    // CBS by value.
    if (ibsAdRem)
        n.appendChild(Gerar_gIBSMonoAdRem(g.gIBSMonoAdRem));
    else if (ibsAdValorem)
        n.appendChild(Gerar_gIBSMonoAdValorem(g.gIBSMonoAdValorem));
    if (cbsAdRem)
        n.appendChild(Gerar_gCBSMonoAdRem(g.gCBSMonoAdRem));
    else if (cbsAdValorem)
        n.appendChild(Gerar_gCBSMonoAdValorem(g.gCBSMonoAdValorem));
    // The item totals close the group and are requested even when zero. They come from the model
    // and are not checked against the groups above.
    n.appendChild(Valor(QStringLiteral("UB104"), QStringLiteral("vTotIBSMonoItem"), g.vTotIBSMonoItem,
                        QStringLiteral("Total de IBS Monofásico.")));
    n.appendChild(Valor(QStringLiteral("UB105"), QStringLiteral("vTotCBSMonoItem"), g.vTotCBSMonoItem,
                        QStringLiteral("Total da CBS Monofásica")));
    return n;
}

// Writes IBS and CBS side by side in shared groups. The caller comes here when the model asks for
// it, or when a quantity or rate withheld earlier, or a deferral, is filled: Gerar_gMonoRetIBS and
// Gerar_gMonoRetCBS write just the amount, and no separate group holds gMonoDif. Only the ad rem
// groups, gMonoDif and the item totals are read here.
TDOVaXmlNode TDFeRTCXmlWriter::gIBSCBSMonoEmGruposUnicos(const TgIBSCBSMono &g)
{
    // The reader fills the quantity-based IBS and CBS groups from the single ones; each single group is written
    // when it carries a value.
    const auto quantidade = [](double ibs, double cbs) { return ibs > 0 ? ibs : cbs; };
    // Shorthands that take plain literals. IDs and tags are ASCII and go through QLatin1String,
    // but the descriptions contain accents, which would be garbled unless decoded as UTF-8.
    // Quantities have occurrence 1 here, while the separate standard and withholding groups pass
    // 0.
    const auto qtde = [this](const char *id, const char *tag, double v, const char *descricao)
    { return AddNode(tcDe4, QLatin1String(id), QLatin1String(tag), 1, 15, 1, v, QString::fromUtf8(descricao)); };
    const auto aliq = [this](const char *id, const char *tag, double v, const char *descricao)
    { return Aliquota(QLatin1String(id), QLatin1String(tag), v, QString::fromUtf8(descricao)); };
    const auto valor = [this](const char *id, const char *tag, double v, const char *descricao)
    { return Valor(QLatin1String(id), QLatin1String(tag), v, QString::fromUtf8(descricao)); };

    TDOVaXmlNode n = Elemento(QStringLiteral("gIBSCBSMono"));
    const TgMonoPadraoIBSQtde &padraoIBS = g.gIBSMonoAdRem.gMonoPadrao;
    const TgMonoPadraoCBSQtde &padraoCBS = g.gCBSMonoAdRem.gMonoPadrao;
    // Any one of the six values opens the group, and then all five tags are requested. An item
    // with CBS only therefore still names the IBS tags, with zeros.
    if (algumPositivo({padraoIBS.qBCMono, padraoCBS.qBCMono, padraoIBS.adRemIBS, padraoCBS.adRemCBS,
                       padraoIBS.vIBSMono, padraoCBS.vCBSMono}))
    {
        TDOVaXmlNode p = Elemento(QStringLiteral("gMonoPadrao"));
        // There is one quantity tag for both taxes. The IBS quantity is used when it is above
        // zero, otherwise the CBS one: 0 and 120 give 120, while 100 and 120 give 100.
        p.appendChild(qtde("UB85", "qBCMono", quantidade(padraoIBS.qBCMono, padraoCBS.qBCMono),
                           "Quantidade tributada na monofasia"));
        // In this group both rates come first and both amounts follow. The two withholding groups
        // below pair each rate with its amount instead, so the lines cannot be copied from one to
        // another unchanged.
        p.appendChild(aliq("UB86", "adRemIBS", padraoIBS.adRemIBS, "Alíquota ad rem do IBS"));
        p.appendChild(aliq("UB87", "adRemCBS", padraoCBS.adRemCBS, "Alíquota ad rem da CBS"));
        p.appendChild(valor("UB88", "vIBSMono", padraoIBS.vIBSMono, "Valor do IBS monofásico"));
        p.appendChild(valor("UB89", "vCBSMono", padraoCBS.vCBSMono, "Valor da CBS monofásica"));
        n.appendChild(p);
    }
    const TgMonoRetenIBSQtde &retenIBS = g.gIBSMonoAdRem.gMonoReten;
    const TgMonoRetenCBSQtde &retenCBS = g.gCBSMonoAdRem.gMonoReten;
    if (algumPositivo({retenIBS.qBCMonoReten, retenCBS.qBCMonoReten, retenIBS.adRemIBSReten, retenCBS.adRemCBSReten,
                       retenIBS.vIBSMonoReten, retenCBS.vCBSMonoReten}))
    {
        TDOVaXmlNode r = Elemento(QStringLiteral("gMonoReten"));
        // Same choice of quantity as in the standard group, IBS first and CBS as the fallback.
        r.appendChild(qtde("UB91", "qBCMonoReten", quantidade(retenIBS.qBCMonoReten, retenCBS.qBCMonoReten),
                           "Quantidade tributada sujeita a retenção"));
        r.appendChild(
            aliq("UB92", "adRemIBSReten", retenIBS.adRemIBSReten, "Alíquota ad rem do IBS sujeito a retenção"));
        r.appendChild(valor("UB93", "vIBSMonoReten", retenIBS.vIBSMonoReten,
                            "Valor do IBS monofásico sujeito a retenção"));
        r.appendChild(
            aliq("UB93a", "adRemCBSReten", retenCBS.adRemCBSReten, "Alíquota ad rem da CBS sujeita a retenção"));
        r.appendChild(valor("UB94", "vCBSMonoReten", retenCBS.vCBSMonoReten,
                            "Valor da CBS monofásica sujeita a retenção"));
        n.appendChild(r);
    }
    const TgMonoRetIBS &retIBS = g.gIBSMonoAdRem.gMonoRet;
    const TgMonoRetCBS &retCBS = g.gCBSMonoAdRem.gMonoRet;
    // Covers tax withheld at an earlier stage. Quantity and rates are written here next to the
    // amounts, which is the detail the separate gMonoRet groups leave out.
    if (algumPositivo({retIBS.qBCMonoRet, retCBS.qBCMonoRet, retIBS.adRemIBSRet, retCBS.adRemCBSRet,
                       retIBS.vIBSMonoRet, retCBS.vCBSMonoRet}))
    {
        TDOVaXmlNode r = Elemento(QStringLiteral("gMonoRet"));
        r.appendChild(qtde("UB95", "qBCMonoRet", quantidade(retIBS.qBCMonoRet, retCBS.qBCMonoRet),
                           "Quantidade tributada retida anteriormente"));
        r.appendChild(aliq("UB96", "adRemIBSRet", retIBS.adRemIBSRet, "Alíquota ad rem do IBS retido anteriormente"));
        r.appendChild(valor("UB97", "vIBSMonoRet", retIBS.vIBSMonoRet, "Valor do IBS retido anteriormente"));
        r.appendChild(
            aliq("UB98", "adRemCBSRet", retCBS.adRemCBSRet, "Alíquota ad rem da CBS retida anteriormente"));
        r.appendChild(valor("UB99", "vCBSMonoRet", retCBS.vCBSMonoRet, "Valor da CBS retida anteriormente"));
        n.appendChild(r);
    }
    // Deferral has one structure for both taxes, kept outside the IBS and CBS groups, so no
    // merging is needed.
    const TgMonoDif &dif = g.gMonoDif;
    if (algumPositivo({dif.pDifIBS, dif.vIBSMonoDif, dif.pDifCBS, dif.vCBSMonoDif}))
    {
        TDOVaXmlNode d = Elemento(QStringLiteral("gMonoDif"));
        d.appendChild(aliq("UB101", "pDifIBS", dif.pDifIBS, "Percentual do diferimento do imposto monofásico"));
        d.appendChild(valor("UB102", "vIBSMonoDif", dif.vIBSMonoDif, "Valor do IBS monofásico diferido"));
        d.appendChild(aliq("UB103", "pDifCBS", dif.pDifCBS, "Percentual do diferimento do imposto monofásico"));
        d.appendChild(valor("UB103a", "vCBSMonoDif", dif.vCBSMonoDif, "Valor da CBS monofásica diferida"));
        n.appendChild(d);
    }
    // Written even if none of the four groups above was opened. When the model asks for single
    // groups, the element can therefore hold just these two totals.
    n.appendChild(Valor(QStringLiteral("UB104"), QStringLiteral("vTotIBSMonoItem"), g.vTotIBSMonoItem,
                        QStringLiteral("Total de IBS Monofásico.")));
    n.appendChild(Valor(QStringLiteral("UB105"), QStringLiteral("vTotCBSMonoItem"), g.vTotCBSMonoItem,
                        QStringLiteral("Total da CBS Monofásica")));
    return n;
}

// Each sub-group has its own test and they are written in a fixed order. The standard, withholding
// and biofuel groups depend on their quantity, but gMonoRet depends on its amount, the only field
// it writes.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSMonoAdRem(const TgIBSMonoAdRem &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gIBSMonoAdRem"));
    if (g.gMonoPadrao.qBCMono > 0)
        n.appendChild(Gerar_gMonoPadraoIBSQtde(g.gMonoPadrao));
    if (g.gMonoReten.qBCMonoReten > 0)
        n.appendChild(Gerar_gMonoRetenIBSQtde(g.gMonoReten));
    if (g.gMonoRet.vIBSMonoRet > 0)
        n.appendChild(Gerar_gMonoRetIBS(g.gMonoRet));
    if (g.gpBioDiferenca.qBCBioComb > 0)
        n.appendChild(Gerar_gpBioDiferencaIBS(g.gpBioDiferenca));
    return n;
}

// Differs from the ad rem version in testing value bases instead of quantities. The earlier
// withholding and the biofuel difference use the same builders in both, as those groups do not
// depend on how the rate is expressed.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSMonoAdValorem(const TgIBSMonoAdValorem &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gIBSMonoAdValorem"));
    if (g.gMonoPadrao.vBCMono > 0)
        n.appendChild(Gerar_gMonoPadraoIBSAliq(g.gMonoPadrao));
    if (g.gMonoReten.vBCMonoReten > 0)
        n.appendChild(Gerar_gMonoRetenIBSAliq(g.gMonoReten));
    if (g.gMonoRet.vIBSMonoRet > 0)
        n.appendChild(Gerar_gMonoRetIBS(g.gMonoRet));
    if (g.gpBioDiferenca.qBCBioComb > 0)
        n.appendChild(Gerar_gpBioDiferencaIBS(g.gpBioDiferenca));
    return n;
}

// CBS counterpart of Gerar_gIBSMonoAdRem, with the same tests and the same order.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCBSMonoAdRem(const TgCBSMonoAdRem &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gCBSMonoAdRem"));
    if (g.gMonoPadrao.qBCMono > 0)
        n.appendChild(Gerar_gMonoPadraoCBSQtde(g.gMonoPadrao));
    if (g.gMonoReten.qBCMonoReten > 0)
        n.appendChild(Gerar_gMonoRetenCBSQtde(g.gMonoReten));
    if (g.gMonoRet.vCBSMonoRet > 0)
        n.appendChild(Gerar_gMonoRetCBS(g.gMonoRet));
    if (g.gpBioDiferenca.qBCBioComb > 0)
        n.appendChild(Gerar_gpBioDiferencaCBS(g.gpBioDiferenca));
    return n;
}

// CBS counterpart of Gerar_gIBSMonoAdValorem. The sub-groups keep the names used for IBS, so only
// the parent element tells the two taxes apart.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCBSMonoAdValorem(const TgCBSMonoAdValorem &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gCBSMonoAdValorem"));
    if (g.gMonoPadrao.vBCMono > 0)
        n.appendChild(Gerar_gMonoPadraoCBSAliq(g.gMonoPadrao));
    if (g.gMonoReten.vBCMonoReten > 0)
        n.appendChild(Gerar_gMonoRetenCBSAliq(g.gMonoReten));
    if (g.gMonoRet.vCBSMonoRet > 0)
        n.appendChild(Gerar_gMonoRetCBS(g.gMonoRet));
    if (g.gpBioDiferenca.qBCBioComb > 0)
        n.appendChild(Gerar_gpBioDiferencaCBS(g.gpBioDiferenca));
    return n;
}

// The caller opens this group only for a quantity above zero, so a rate or an amount on its own
// does not bring it here.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoPadraoIBSQtde(const TgMonoPadraoIBSQtde &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoPadrao"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB85"), QStringLiteral("qBCMono"), 1, 15, 0, g.qBCMono,
                          QStringLiteral("Quantidade tributada")));
    n.appendChild(Aliquota(QStringLiteral("UB86"), QStringLiteral("adRemIBS"), g.adRemIBS,
                           QStringLiteral("Alíquota ad rem do IBS")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vIBSMono"), g.vIBSMono,
                        QStringLiteral("Valor do IBS monofásico")));
    return n;
}

// Same shape as the IBS group with the CBS rate and amount. The quantity is repeated under the
// same tag, since each tax has its own parent and its own copy in the model.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoPadraoCBSQtde(const TgMonoPadraoCBSQtde &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoPadrao"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB85"), QStringLiteral("qBCMono"), 1, 15, 0, g.qBCMono,
                          QStringLiteral("Quantidade tributada")));
    n.appendChild(Aliquota(QStringLiteral("UB86"), QStringLiteral("adRemCBS"), g.adRemCBS,
                           QStringLiteral("Alíqutoa ad rem da CBS")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vCBSMono"), g.vCBSMono,
                        QStringLiteral("Valor da CBS monofásica")));
    return n;
}

// Covers tax this item is due to withhold, as opposed to gMonoRet, which reports tax withheld
// earlier.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetenIBSQtde(const TgMonoRetenIBSQtde &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoReten"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB91"), QStringLiteral("qBCMonoReten"), 1, 15, 0, g.qBCMonoReten,
                          QStringLiteral("Quantidade tributada sujeita a retenção")));
    n.appendChild(Aliquota(QStringLiteral("UB92"), QStringLiteral("adRemIBSReten"), g.adRemIBSReten,
                           QStringLiteral("Alíquota ad rem do imposto sujeito a retenção")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vIBSMonoReten"), g.vIBSMonoReten,
                        QStringLiteral("Valor do IBS monofásico sujeito a retenção")));
    return n;
}

// CBS side of the withholding by quantity; again the quantity comes from the CBS structure, not
// from the IBS one.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetenCBSQtde(const TgMonoRetenCBSQtde &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoReten"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB91"), QStringLiteral("qBCMonoReten"), 1, 15, 0, g.qBCMonoReten,
                          QStringLiteral("Quantidade tributada sujeita a retenção")));
    n.appendChild(Aliquota(QStringLiteral("UB92"), QStringLiteral("adRemCBSReten"), g.adRemCBSReten,
                           QStringLiteral("Alíquota ad rem da CBS sujeita à retenção")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vCBSMonoReten"), g.vCBSMonoReten,
                        QStringLiteral("Valor total da CBS monofásica sujeita a retenção")));
    return n;
}

// By value, the IBS is split into a state and a municipal rate, each followed by its amount, and
// vIBSMono closes the group. That last figure comes from the model and is not added up from the
// two parts here.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoPadraoIBSAliq(const TgMonoPadraoIBSAliq &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoPadrao"));
    n.appendChild(Valor(QStringLiteral("UB85"), QStringLiteral("vBCMono"), g.vBCMono,
                        QStringLiteral("Valor tributado na monofasia"), 0));
    n.appendChild(Aliquota(QStringLiteral("UB86"), QStringLiteral("pAliqMonoUF"), g.pAliqMonoUF,
                           QStringLiteral("Alíquota ad valorem do IBS Estadual")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vIBSMonoUF"), g.vIBSMonoUF,
                        QStringLiteral("Valor do IBS monofásico Estadual")));
    n.appendChild(Aliquota(QStringLiteral("UB88"), QStringLiteral("pAliqMonoMun"), g.pAliqMonoMun,
                           QStringLiteral("Alíquota ad valorem do IBS Municipal")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vIBSMonoMun"), g.vIBSMonoMun,
                        QStringLiteral("Valor do IBS monofásico do Municipal")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vIBSMono"), g.vIBSMono,
                        QStringLiteral("Valor do IBS monofásico")));
    return n;
}

// CBS has a single rate, so there is no split and no separate total as in the IBS group.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoPadraoCBSAliq(const TgMonoPadraoCBSAliq &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoPadrao"));
    n.appendChild(Valor(QStringLiteral("UB85"), QStringLiteral("vBCMono"), g.vBCMono,
                        QStringLiteral("Valor tributado na monofasia"), 0));
    n.appendChild(Aliquota(QStringLiteral("UB86"), QStringLiteral("pAliqMonoCBS"), g.pAliqMonoCBS,
                           QStringLiteral("Alíquota ad valorem da CBS")));
    n.appendChild(Valor(QStringLiteral("UB88"), QStringLiteral("vCBSMono"), g.vCBSMono,
                        QStringLiteral("Valor da CBS monofásica")));
    return n;
}

// Withholding has one IBS rate, without the state and municipal split of the standard group.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetenIBSAliq(const TgMonoRetenIBSAliq &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoReten"));
    n.appendChild(Valor(QStringLiteral("UB91"), QStringLiteral("vBCMonoReten"), g.vBCMonoReten,
                        QStringLiteral("Valor tributado sujeito à retenção na monofasia"), 0));
    n.appendChild(Aliquota(QStringLiteral("UB92"), QStringLiteral("pAliqMonoReten"), g.pAliqMonoReten,
                           QStringLiteral("Alíquota ad valorem do IBS sujeito à retenção")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vIBSMonoReten"), g.vIBSMonoReten,
                        QStringLiteral("Valor do IBS monofásico sujeito a retenção")));
    return n;
}

// The base and rate tags have the same names as in the IBS version, and only the amount tag names
// the tax.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetenCBSAliq(const TgMonoRetenCBSAliq &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoReten"));
    n.appendChild(Valor(QStringLiteral("UB91"), QStringLiteral("vBCMonoReten"), g.vBCMonoReten,
                        QStringLiteral("Valor tributado sujeito à retenção na monofasia"), 0));
    n.appendChild(Aliquota(QStringLiteral("UB92"), QStringLiteral("pAliqMonoReten"), g.pAliqMonoReten,
                           QStringLiteral("Alíquota ad valorem do IBS sujeito à retenção")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vCBSMonoReten"), g.vCBSMonoReten,
                        QStringLiteral("Valor total da CBS monofásica sujeita a retenção")));
    return n;
}

// Writes the amount alone, although the structure also holds a quantity and a rate.
// Gerar_gIBSCBSMono diverts to the single groups when either of those is filled, so that they are
// not lost here.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetIBS(const TgMonoRetIBS &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoRet"));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vIBSMonoRet"), g.vIBSMonoRet,
                        QStringLiteral("Valor do IBS monofásico retido anteriormente")));
    return n;
}

// As on the IBS side, only the amount is written; a CBS rate withheld earlier sends the item to
// the single groups instead.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoRetCBS(const TgMonoRetCBS &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMonoRet"));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vCBSMonoRet"), g.vCBSMonoRet,
                        QStringLiteral("Valor da CBS monofásica retida anteriormente")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gpBioDiferencaIBS(const TgpBioDiferencaIBS &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gpBioDiferenca"));
    // The quantity has occurrence 1 here, since callers open the group only when it is above zero.
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB93"), QStringLiteral("qBCBioComb"), 1, 15, 1, g.qBCBioComb,
                          QStringLiteral("Quantidade de Biocombustível (EAC) a recolher ou a ressarcir")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vIBSDiferenca"), g.vIBSDiferenca,
                        QStringLiteral("Valor do IBS correspondente a diferença em relação ao pBioObrigatorio")));
    return n;
}

// CBS counterpart of the IBS biofuel group, with the quantity under the same tag and the amount
// under its own.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gpBioDiferencaCBS(const TgpBioDiferencaCBS &g)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gpBioDiferenca"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB93"), QStringLiteral("qBCBioComb"), 1, 15, 1, g.qBCBioComb,
                          QStringLiteral("Quantidade de Biocombustível (EAC) a recolher ou a ressarcir")));
    n.appendChild(Valor(QStringLiteral("UB93"), QStringLiteral("vCBSDiferenca"), g.vCBSDiferenca,
                        QStringLiteral("Valor da CBS correspondente a diferença em relação ao pBioObrigatorio")));
    return n;
}

// Group for CST 800, reached only from an mdfNFe item. It does no test, so a transfer with both
// amounts at zero still produces the element.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gTransfCred(const TgTransfCred &gTransfCred)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gTransfCred"));
    n.appendChild(Valor(QStringLiteral("UB85"), QStringLiteral("vIBS"), gTransfCred.vIBS, DescricaoValorIBS));
    n.appendChild(Valor(QStringLiteral("UB86"), QStringLiteral("vCBS"), gTransfCred.vCBS, DescricaoValorCBS));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gAjusteCompet(const TgAjusteCompet &gAjusteCompet)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gAjusteCompet"));
    // The month the adjustment belongs to, in the same seven-character form as in gCredPresIBSZFM.
    n.appendChild(AddNode(tcStr, QStringLiteral("UB112"), QStringLiteral("competApur"), 7, 7, 1,
                          competenciaRTCXmlWriter(gAjusteCompet.competApur)));
    n.appendChild(Valor(QStringLiteral("UB113"), QStringLiteral("vIBS"), gAjusteCompet.vIBS, DescricaoValorIBS));
    n.appendChild(Valor(QStringLiteral("UB114"), QStringLiteral("vCBS"), gAjusteCompet.vCBS, DescricaoValorCBS));
    return n;
}

// Builds the selective tax of an item. The element has no condition: it is created even when both
// codes are empty, so the caller decides whether the item has this tax.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_ISel(const TgIS &ISel)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("IS"));
    n.appendChild(AddNode(tcStr, QStringLiteral("UB03"), QStringLiteral("CSTIS"), 3, 3, 1, ISel.CSTIS,
                          QStringLiteral("Código da situação tributária")));
    n.appendChild(AddNode(tcStr, QStringLiteral("UB04"), QStringLiteral("cClassTribIS"), 6, 6, 1, ISel.cClassTribIS,
                          QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
    // With no base, percentage, quantity, amount or unit the group stops after the two codes. That
    // is how an item that is classified but not taxed is written, without a row of zeros.
    if (!algumPositivo({ISel.vBCIS, ISel.pIS, ISel.qTrib, ISel.vIS}) && ISel.uTrib.isEmpty())
        return n;
    n.appendChild(Valor(QStringLiteral("UB06"), QStringLiteral("vBCIS"), ISel.vBCIS,
                        QStringLiteral("Valor da Base de Cálculo do Imposto Seletivo")));
    // Does not go through Aliquota, because this percentage has two decimals and at most 5
    // characters where the other rates have four decimals and 7.
    n.appendChild(AddNode(tcDe2, QStringLiteral("UB07"), QStringLiteral("pIS"), 1, 5, 1, ISel.pIS,
                          QStringLiteral("Alíquota do Imposto Seletivo (percentual)")));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB08"), QStringLiteral("adRemIS"), 1, 5, 0, ISel.adRemIS,
                          QStringLiteral("Alíquota do Imposto Seletivo (por valor)")));
    n.appendChild(AddNode(tcDe4, QStringLiteral("UB08a"), QStringLiteral("pISEspec"), 1, 7, 0, ISel.pISEspec,
                          QStringLiteral("Alíquota específica do Imposto Seletivo")));
    // Unit and quantity go together: either one opens the pair. A unit without a quantity still
    // writes uTrib, with qTrib passed as occurrence 0.
    if (!ISel.uTrib.isEmpty() || ISel.qTrib > 0)
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("UB09"), QStringLiteral("uTrib"), 1, 6, 1, ISel.uTrib,
                              QStringLiteral("Unidade Tributável")));
        n.appendChild(AddNode(tcDe4, QStringLiteral("UB10"), QStringLiteral("qTrib"), 1, 15, 0, ISel.qTrib,
                              QStringLiteral("Quantidade Tributável")));
    }
    n.appendChild(
        Valor(QStringLiteral("UB11"), QStringLiteral("vIS"), ISel.vIS, QStringLiteral("Valor do Imposto Seletivo")));
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Totals.

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_ISTot(const TISTot &ISTot)
{
    // The total does not depend on the items having written an IS group; only its own amount
    // counts, and zero or less gives no element.
    if (ISTot.vIS <= 0)
        return {};
    TDOVaXmlNode n = Elemento(QStringLiteral("ISTot"));
    n.appendChild(Valor(QStringLiteral("W35"), QStringLiteral("vIS"), ISTot.vIS,
                        QStringLiteral("Valor Total do Imposto Seletivo")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_IBSCBSTot(const TIBSCBSTot &IBSCBSTot)
{
    // The flag comes from Gerar_IBSCBS, not from the amounts. Totals filled for a document without
    // a classified item are left out, and zero totals are written when such an item exists.
    if (!FpGerarGrupoIBSCBSTot)
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("IBSCBSTot"));
    n.appendChild(Valor(QStringLiteral("#1"), QStringLiteral("vBCIBSCBS"), IBSCBSTot.vBCIBSCBS,
                        QStringLiteral("Total da Base de cálculo do IBS/CBS")));
    const TgIBS &ibs = IBSCBSTot.gIBS;
    // The occurrence mode for this sub-group is a writer setting. In mode 0, deferral, refunds or
    // credits are enough even if vIBS is zero, as when the whole tax is deferred.
    if (ocorre(FNrOcorrgIBSTot, {ibs.vIBS, ibs.gIBSUFTot.vDif, ibs.gIBSMunTot.vDif, ibs.gIBSUFTot.vDevTrib,
                                 ibs.gIBSMunTot.vDevTrib, ibs.vCredPres, ibs.vCredPresCondSus}))
        n.appendChild(Gerar_gIBSTot(ibs));
    const TgCBS &cbs = IBSCBSTot.gCBS;
    if (ocorre(FNrOcorrgCBSTot, {cbs.vCBS, cbs.vDif, cbs.vDevTrib, cbs.vCredPres, cbs.vCredPresCondSus}))
        n.appendChild(Gerar_gCBSTot(cbs));
    const TgMono &mono = IBSCBSTot.gMono;
    // Has its own mode, so single-phase totals can be required or suppressed without affecting the
    // other two sub-groups.
    if (ocorre(FNrOcorrgMonoTot, {mono.vIBSMono, mono.vCBSMono, mono.vIBSMonoReten, mono.vCBSMonoReten,
                                  mono.vIBSMonoRet, mono.vCBSMonoRet}))
        n.appendChild(Gerar_gMonoTot(mono));
    // Ruled by the amounts alone, with no occurrence mode. A stock-loss debit note forces the
    // group on its items but not here, so zero totals leave it out.
    if (algumPositivo({IBSCBSTot.gEstornoCred.vIBSEstCred, IBSCBSTot.gEstornoCred.vCBSEstCred}))
        n.appendChild(Gerar_gEstornoCredTot(IBSCBSTot.gEstornoCred));
    return n;
}

// The state and municipal totals are written without a test of their own, so both are present,
// zeros included, once gIBS is opened.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSTot(const TgIBS &gIBS)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBS"));
    n.appendChild(Gerar_gIBSUFTot(gIBS.gIBSUFTot));
    n.appendChild(Gerar_gIBSMunTot(gIBS.gIBSMunTot));
    n.appendChild(Valor(QStringLiteral("#15"), QStringLiteral("vIBS"), gIBS.vIBS,
                        QStringLiteral("Total do IBS (IBS UF + IBS Mun)")));
    // The presumed credit totals belong to these two models only. Here the ordinary and the
    // suspended credit stand side by side, unlike in the item, where one replaces the other.
    if (FModelosDFe == mdfNFe || FModelosDFe == mdfNFCe)
    {
        n.appendChild(Valor(QStringLiteral("#15"), QStringLiteral("vCredPres"), gIBS.vCredPres, DescricaoCredPres));
        n.appendChild(Valor(QStringLiteral("#15"), QStringLiteral("vCredPresCondSus"), gIBS.vCredPresCondSus,
                            DescricaoCredPresCondSus));
    }
    return n;
}

// Shares the element name gIBSUF with the item group but holds totals of deferral, refund and tax,
// with no rates.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSUFTot(const TgIBSUFTot &gIBSUFTot)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSUF"));
    n.appendChild(Valor(QStringLiteral("#4"), QStringLiteral("vDif"), gIBSUFTot.vDif, DescricaoDiferimento));
    n.appendChild(Valor(QStringLiteral("#5"), QStringLiteral("vDevTrib"), gIBSUFTot.vDevTrib, DescricaoDevolvido));
    n.appendChild(Valor(QStringLiteral("#7"), QStringLiteral("vIBSUF"), gIBSUFTot.vIBSUF,
                        QStringLiteral("Valor do IBS de competência da UF")));
    return n;
}

// Same three totals for the municipal share. The repeated vDif and vDevTrib tags are told apart by
// their parent element.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSMunTot(const TgIBSMunTot &gIBSMunTot)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSMun"));
    n.appendChild(Valor(QStringLiteral("#9"), QStringLiteral("vDif"), gIBSMunTot.vDif, DescricaoDiferimento));
    n.appendChild(Valor(QStringLiteral("#10"), QStringLiteral("vDevTrib"), gIBSMunTot.vDevTrib, DescricaoDevolvido));
    n.appendChild(Valor(QStringLiteral("#12"), QStringLiteral("vIBSMun"), gIBSMunTot.vIBSMun,
                        QStringLiteral("Valor do IBS de competência do Município")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCBSTot(const TgCBS &gCBS)
{
    TDOVaXmlNode n = CreateElement(QStringLiteral("gCBS"));
    n.appendChild(Valor(QStringLiteral("#17"), QStringLiteral("vDif"), gCBS.vDif, DescricaoDiferimento));
    n.appendChild(Valor(QStringLiteral("#18"), QStringLiteral("vDevTrib"), gCBS.vDevTrib, DescricaoDevolvido));
    n.appendChild(Valor(QStringLiteral("#21"), QStringLiteral("vCBS"), gCBS.vCBS, DescricaoValorCBS));
    // Same model rule as in gIBS; the two checks need to stay in step so that IBS and CBS show the
    // same credit tags.
    if (FModelosDFe == mdfNFe || FModelosDFe == mdfNFCe)
    {
        n.appendChild(Valor(QStringLiteral("#15"), QStringLiteral("vCredPres"), gCBS.vCredPres, DescricaoCredPres));
        n.appendChild(Valor(QStringLiteral("#15"), QStringLiteral("vCredPresCondSus"), gCBS.vCredPresCondSus,
                            DescricaoCredPresCondSus));
    }
    return n;
}

// Three pairs of IBS and CBS amounts: standard, subject to withholding and withheld earlier. The
// caller's test uses the same six fields, so a new total would have to be added in both places to
// open the group.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gMonoTot(const TgMono &gMono)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gMono"));
    n.appendChild(Valor(QStringLiteral("W58"), QStringLiteral("vIBSMono"), gMono.vIBSMono,
                        QStringLiteral("Valor do IBS monofásico")));
    n.appendChild(Valor(QStringLiteral("W59"), QStringLiteral("vCBSMono"), gMono.vCBSMono,
                        QStringLiteral("Valor da CBS monofásica")));
    n.appendChild(Valor(QStringLiteral("W58"), QStringLiteral("vIBSMonoReten"), gMono.vIBSMonoReten,
                        QStringLiteral("Valor do IBS monofásico sujeito a retenção")));
    n.appendChild(Valor(QStringLiteral("W59"), QStringLiteral("vCBSMonoReten"), gMono.vCBSMonoReten,
                        QStringLiteral("Valor total da CBS monofásica sujeita a retenção")));
    n.appendChild(Valor(QStringLiteral("W58"), QStringLiteral("vIBSMonoRet"), gMono.vIBSMonoRet,
                        QStringLiteral("Valor do IBS monofásico retido anteriormente")));
    n.appendChild(Valor(QStringLiteral("W59"), QStringLiteral("vCBSMonoRet"), gMono.vCBSMonoRet,
                        QStringLiteral("Valor da CBS monofásica retida anteriormente")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gEstornoCredTot(const TgEstornoCred &gEstornoCred)
{
    // The total has the same two tags as the item group, so it is built by the same function and
    // cannot drift from it.
    return Gerar_gEstornoCred(gEstornoCred);
}

// ---------------------------------------------------------------------------------------------------------------
// Identification and referenced documents.

TDOVaXmlNode TDFeRTCXmlWriter::gCompraGovComChaves(const QString &grupo, TtpEnteGov tpEnteGov, double pRedutor,
                                                   TtpOperGov tpOperGov, const QStringList &chaves)
{
    // The items read these whether or not the group itself is written.
    FpRedutor = pRedutor;
    // Both fields are replaced on each call, so the items see the purchase of the document being
    // written. They are stored before the return below: with a reducer of zero the group is
    // dropped, yet an entity type still lets the items write gTribCompraGov.
    FtpEnteGov = tpEnteGov;
    if (pRedutor <= 0)
        return {};
    TDOVaXmlNode n = Elemento(grupo);
    n.appendChild(AddNode(tcStr, QStringLiteral("B32"), QStringLiteral("tpEnteGov"), 1, 1, 1, tpEnteGovToStr(tpEnteGov),
                          QStringLiteral("Tipo de Ente governamental")));
    n.appendChild(Aliquota(QStringLiteral("B33"), QStringLiteral("pRedutor"), pRedutor,
                           QStringLiteral("Percentual de redução de aliquota em compra governamental")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B34"), QStringLiteral("tpOperGov"), 1, 1, 1, tpOperGovToStr(tpOperGov),
                          QStringLiteral("Tipo de Operação com o ente governamental")));
    // Writes one refDFeAnt tag for each earlier document, in list order. An access key has exactly
    // 44 characters. An empty list adds nothing, and the group stands without references.
    for (const QString &chave : chaves)
        n.appendChild(AddNode(tcStr, QStringLiteral("B35"), QStringLiteral("refDFeAnt"), 44, 44, 1, chave,
                              QStringLiteral("Chave do DFe")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCompraGov(const TgCompraGov &gCompraGov)
{
    // Flattens the model's collection to plain keys, so that the full and the reduced structure
    // can share one builder.
    QStringList chaves;
    for (int i = 0; i < gCompraGov.refDFeAnt.Count(); ++i)
        chaves.append(gCompraGov.refDFeAnt[i].refDFeChave);
    return gCompraGovComChaves(QStringLiteral("gCompraGov"), gCompraGov.tpEnteGov, gCompraGov.pRedutor,
                               gCompraGov.tpOperGov, chaves);
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gCompraGovReduzido(const TgCompraGovReduzido &gCompraGov)
{
    QStringList chaves;
    // The reduced structure names its list and its key field differently, but the XML is the same
    // gCompraGov group.
    for (int i = 0; i < gCompraGov.refDFe.Count(); ++i)
        chaves.append(gCompraGov.refDFe[i].refDFeAnt);
    return gCompraGovComChaves(QStringLiteral("gCompraGov"), gCompraGov.tpEnteGov, gCompraGov.pRedutor,
                               gCompraGov.tpOperGov, chaves);
}

// Shared by the two forms of the advance payment group, which differ only in the tag given to each
// key. Without keys there is no group, as it would have no content.
TDOVaXmlNode TDFeRTCXmlWriter::gPagAntecipadoComChaves(const QStringList &chaves, const QString &tag)
{
    if (chaves.isEmpty())
        return {};
    const QString descricao = QStringLiteral("NFe Referenciada");
    TDOVaXmlNode n = Elemento(QStringLiteral("gPagAntecipado"));
    for (const QString &chave : chaves)
        n.appendChild(AddNode(tcStr, QStringLiteral("BC02"), tag, 44, 44, 1, chave, descricao));
    // The limit is 99: with 99 keys nothing is reported, with 100 the alert is raised. The alert
    // does not shorten the list, so the keys are already in the element.
    if (chaves.size() >= 100)
        wAlerta(QStringLiteral("BB02"), tag, descricao, OcorrenciasMaximo + QStringLiteral("99"));
    return n;
}

// Uses the refNFe tag for each key; Gerar_gPagAntecipadoIde reads the same collection and writes
// chDFePagAnt instead.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gPagAntecipado(const TgPagAntecipado &gPagAntecipado)
{
    QStringList chaves;
    for (int i = 0; i < gPagAntecipado.refNFe.Count(); ++i)
        chaves.append(gPagAntecipado.refNFe[i].refDFEChave);
    return gPagAntecipadoComChaves(chaves, QStringLiteral("refNFe"));
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gPagAntecipadoIde(const TgPagAntecipado &gPagAntecipado)
{
    QStringList chaves;
    for (int i = 0; i < gPagAntecipado.refNFe.Count(); ++i)
        chaves.append(gPagAntecipado.refNFe[i].refDFEChave);
    return gPagAntecipadoComChaves(chaves, QStringLiteral("chDFePagAnt"));
}

// Item form of the group, pointing to a single document and optionally to one of its items. It
// does not test for an empty key, so the caller must call it only for items that have an advance
// payment.
TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gPagAntecipadoProd(const TgPagAntecipadoProd &gPagAntecipado)
{
    TDOVaXmlNode n = Elemento(QStringLiteral("gPagAntecipado"));
    n.appendChild(AddNode(tcStr, QStringLiteral("#171"), QStringLiteral("chDFePagAnt"), 44, 44, 1,
                          gPagAntecipado.chDFePagAnt,
                          QStringLiteral("Chave de acesso do DF-e de antecipação de pagamento")));
    n.appendChild(AddNode(tcInt, QStringLiteral("#172"), QStringLiteral("nItemPagAnt"), 1, 3, 0,
                          gPagAntecipado.nItemPagAnt,
                          QStringLiteral("Nùmero do item do DF-e de antecipação para refência direta a um item")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_DFeReferenciado(const TDFeReferenciado &DFeReferenciado)
{
    // A key made of blanks counts as missing and gives no element.
    if (DFeReferenciado.chaveAcesso.trimmed().isEmpty())
        return {};
    const QString descricao = QStringLiteral("Chave de acesso do DF-e referenciado");
    TDOVaXmlNode n = Elemento(QStringLiteral("DFeReferenciado"));
    n.appendChild(AddNode(tcStr, QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), 44, 44, 1,
                          DFeReferenciado.chaveAcesso, descricao));
    // An invalid key is reported through an alert, and the element is written all the same. The
    // caller gets the node and the message together.
    if (!DOVaDFeUtil::ValidarChave(DFeReferenciado.chaveAcesso))
        wAlerta(QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), descricao, QStringLiteral("Conteúdo inválido"));
    n.appendChild(AddNode(tcInt, QStringLiteral("VB03"), QStringLiteral("nItem"), 1, 3, 0, DFeReferenciado.nItem,
                          QStringLiteral("Numero do item")));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_pgto(const TpgtoCollectionItem &pgto, const QString &Item)
{
    TDOVaXmlNode n = Elemento(Item);
    // The payment number and the transaction are attributes of the element, not child tags. They
    // bypass AddNode, so no size or occurrence is given for them.
    n.setAttribute(QStringLiteral("nPag"), QString::number(pgto.nPag));
    n.setAttribute(QStringLiteral("idTransacao"), pgto.idTransacao);
    n.appendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("tpMeioPgto"), 2, 2, 1, pgto.tpMeioPgto));
    // Punctuation is removed before the size applies, since a formatted number would be longer
    // than the 14 characters expected. The provider's base number below gets the same treatment
    // for its 8.
    n.appendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("CNPJReceb"), 14, 14, 1,
                          letrasEDigitosRTCXmlWriter(pgto.CNPJReceb)));
    n.appendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("CNPJBasePSP"), 8, 8, 1,
                          letrasEDigitosRTCXmlWriter(pgto.CNPJBasePSP)));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_pgtoVinc(const TpgtoVinc &pgtoVinc, const QString &Grupo, const QString &Item)
{
    const int total = pgtoVinc.pgto.Count();
    // At least one payment is required. An empty list raises the alert and returns no element,
    // instead of an empty group.
    if (total == 0)
    {
        wAlerta(QStringLiteral("#42"), QStringLiteral("pgto"), QString(),
                QStringLiteral("Número de ocorrências menor que o mínimo permitido - Mínimo 1"));
        return {};
    }
    TDOVaXmlNode n = Elemento(Grupo);
    // Item is the element name for each payment and Grupo the name around them, so documents that
    // name these elements differently can share the code.
    for (int i = 0; i < total; ++i)
        n.appendChild(Gerar_pgto(pgtoVinc.pgto[i], Item));
    // As with the advance payment keys, the hundredth entry raises the alert, and the payments
    // beyond the limit stay in the element.
    if (total >= 100)
        wAlerta(QStringLiteral("#42"), QStringLiteral("pgto"), QString(), OcorrenciasMaximo + QStringLiteral("99"));
    return n;
}

TDOVaXmlNode TDFeRTCXmlWriter::Gerar_gIBSCBSSemProcJur(const TgIBSCBSSemProcJud &gIBSCBS)
{
    // Reuses the element name gIBSCBS for a flat list: the base and three tax amounts directly
    // under it, with no rates or nested groups. The loop fixes the tag order, and the four fields
    // share one ID.
    TDOVaXmlNode n = CreateElement(QStringLiteral("gIBSCBS"));
    for (const auto &[tag, valor] : {std::pair{"vBC", gIBSCBS.vBC}, std::pair{"vIBSUF", gIBSCBS.vIBSUF},
                                     std::pair{"vIBSMun", gIBSCBS.vIBSMun}, std::pair{"vCBS", gIBSCBS.vCBS}})
        n.appendChild(Valor(QStringLiteral("#4"), QLatin1String(tag), valor, QString()));
    return n;
}
