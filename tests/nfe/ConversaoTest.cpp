/*
 * Checks the converters between enum members and the texts used in fiscal documents, mostly
 * through tables of cases run in a loop. A round trip shows that writing and reading agree but not
 * that the text is right, so sample members are also compared with literal codes. Refused texts
 * must raise EDOVaException, whose message a helper turns into a string that can be compared. Some
 * questions are put to both dfe and pcnConversao because their answers differ. Event converters
 * sit in lists that outlive a single call, so in that test the order of registrations and lookups
 * matters.
 */
#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaException.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

#include <gtest/gtest.h>

#include <functional>

namespace dfe = DOVaDFe::Conversao;
namespace nfe = pcnConversaoNFe;

namespace
{
// Every member of a table-driven type written and read back gives itself.
template <typename E>
void expectRoundTrip(int count, QString (*toStr)(E), E (*strTo)(const QString &), const char *name)
{
    // The cast needs members numbered from 0 to count - 1 without gaps. The check also needs a
    // distinct text for each member. TCSTIcms could not pass here: cstPart10 writes "10", and "10"
    // reads back as cst10.
    for (int i = 0; i < count; ++i)
    {
        const E v = static_cast<E>(i);
        // If strTo refuses the text it raises instead of returning, which leaves the test body, so
        // the types listed after the failing one are not checked in that run.
        EXPECT_EQ(strTo(toStr(v)), v) << name << " member " << i;
    }
}

// Takes the call unevaluated, because the exception has to arise inside the try block. An
// exception of a type not derived from EDOVaException passes through to the test framework.
QString errorOf(const std::function<void()> &call)
{
    try
    {
        call();
    }
    catch (const EDOVaException &e)
    {
        return e.Message();
    }
    // Reached when the call returns normally. The marker equals none of the expected messages, so
    // a missing exception shows up as a failed comparison.
    return QStringLiteral("(no error)");
}

TEST(DFeConversao, EveryTableDrivenMemberRoundTrips)
{
    // The counts are typed by hand and not tied to the enums. A member added at the end stays
    // untested until its count is raised, while a count that is too high casts to a value without
    // a member.
    expectRoundTrip<TDOVaTipoImpressao>(7, dfe::TpImpToStr, dfe::StrToTpImp, "TpImp");
    expectRoundTrip<TDOVaTipoAmbiente>(2, dfe::TipoAmbienteToStr, dfe::StrToTipoAmbiente, "TipoAmbiente");
    expectRoundTrip<TDOVaTipoEmissao>(9, dfe::TipoEmissaoToStr, dfe::StrToTipoEmissao, "TipoEmissao");
    expectRoundTrip<TDOVaProcessoEmissao>(5, dfe::procEmiToStr, dfe::StrToprocEmi, "procEmi");
    expectRoundTrip<TIndicadorEx>(3, dfe::TIndicadorExToStr, dfe::StrToTIndicadorEx, "TIndicadorEx");
    expectRoundTrip<TTipoNFe>(2, dfe::tpNFToStr, dfe::StrToTpNF, "tpNF");
    // The eleven members include oeVazio, whose text is empty. It survives the round trip because
    // StrToOrig accepts an empty text, which StrToTpNF, for example, refuses.
    expectRoundTrip<TOrigemMercadoria>(11, dfe::OrigToStr, dfe::StrToOrig, "Orig");
    expectRoundTrip<TCSOSNIcms>(11, dfe::CSOSNIcmsToStr, dfe::StrToCSOSNIcms, "CSOSN");
    expectRoundTrip<TCSTPis>(33, dfe::CSTPISToStr, dfe::StrToCSTPIS, "CSTPIS");
    expectRoundTrip<TCSTCofins>(33, dfe::CSTCOFINSToStr, dfe::StrToCSTCOFINS, "CSTCOFINS");
    expectRoundTrip<TtpIntegra>(3, dfe::tpIntegraToStr, dfe::StrTotpIntegra, "tpIntegra");
    expectRoundTrip<TindIEDest>(3, dfe::indIEDestToStr, dfe::StrToindIEDest, "indIEDest");
    expectRoundTrip<TRegTribISSQN>(7, dfe::RegTribISSQNToStr, dfe::StrToRegTribISSQN, "RegTribISSQN");
    expectRoundTrip<TindIncentivo>(2, dfe::indIncentivoToStr, dfe::StrToindIncentivo, "indIncentivo");
    expectRoundTrip<TtpNFDebito>(9, dfe::tpNFDebitoToStr, dfe::StrTotpNFDebito, "tpNFDebito");
    expectRoundTrip<TtpEnteGov>(7, dfe::tpEnteGovToStr, dfe::StrTotpEnteGov, "tpEnteGov");
    expectRoundTrip<TtpOperGov>(5, dfe::tpOperGovToStr, dfe::StrTotpOperGov, "tpOperGov");
    expectRoundTrip<TCSTIBSCBS>(19, dfe::CSTIBSCBSToStr, dfe::StrToCSTIBSCBS, "CSTIBSCBS");
    expectRoundTrip<TcCredPres>(14, dfe::cCredPresToStr, dfe::StrTocCredPres, "cCredPres");
    expectRoundTrip<TIndAceitacao>(2, dfe::indAceitacaoToStr, dfe::StrToIndAceitacao, "indAceitacao");
    expectRoundTrip<TTpCredPresIBSZFM>(6, dfe::TpCredPresIBSZFMToStr, dfe::StrToTpCredPresIBSZFM, "CredPresZFM");
    expectRoundTrip<TtpALCZFMCBS>(2, dfe::tpALCZFMCBSToStr, dfe::StrTotpALCZFMCBS, "tpALCZFMCBS");
    expectRoundTrip<TtpGuia>(8, nfe::TtpGuiaToStr, nfe::StrToTtpGuia, "TtpGuia");
    expectRoundTrip<TtpNFCredito>(7, nfe::tpNFCreditoToStr, nfe::StrTotpNFCredito, "tpNFCredito");
    expectRoundTrip<TpcnIndicadorPagamento>(4, nfe::IndpagToStrEX, nfe::StrToIndpagEX, "IndpagEX");
}

TEST(DFeConversao, CodesOfSampleMembers)
{
    // The conversions run while the array is built, before the first comparison. Members that a
    // round trip cannot separate belong here, such as cstPart10 with "10". The rows for cst01 show
    // that the two namespaces are not interchangeable: dfe gives "01" and pcnConversao gives an
    // empty text.
    const std::pair<QString, const char *> cases[] = {
        {dfe::TpImpToStr(tiSimplificadoTipo2), "6"},
        {dfe::TipoAmbienteToStr(taProducao), "1"},
        {dfe::TipoEmissaoToStr(teOffLine), "9"},
        {dfe::procEmiToStr(peProvedorAssinaturaAutorizacao), "4"},
        {dfe::TIndicadorExToStr(tieNao), "0"},
        {dfe::tpNFToStr(tnSaida), "1"},
        {dfe::OrigToStr(oeNacionalConteudoImportacaoSuperior70), "8"},
        {dfe::OrigToStr(oeVazio), ""},
        {dfe::CSOSNIcmsToStr(csosn500), "500"},
        {dfe::CSTPISToStr(pis49), "49"},
        {dfe::CSTCOFINSToStr(cof75), "75"},
        {dfe::tpIntegraToStr(tiPagNaoIntegrado), "2"},
        {dfe::indIEDestToStr(inNaoContribuinte), "9"},
        {dfe::RegTribISSQNToStr(RTISSNenhum), "0"},
        {dfe::indIncentivoToStr(iiNao), "2"},
        {dfe::tpNFDebitoToStr(tdPerdaEmEstoque), "07"},
        {dfe::tpEnteGovToStr(tcgComiteGestorIBS), "6"},
        {dfe::tpOperGovToStr(togRecebimentoPagFornecPosterior), "4"},
        {dfe::CSTIBSCBSToStr(cst515), "515"},
        {dfe::cCredPresToStr(cp13), "13"},
        {dfe::indAceitacaoToStr(iaAceite), "1"},
        {dfe::TpCredPresIBSZFMToStr(tcpSemCredito), "0"},
        {dfe::tpALCZFMCBSToStr(tpALCZFMCBSOpInd), "2"},
        {dfe::CSTICMSToStr(cstPart10), "10"},
        {dfe::CSTICMSToStr(cstICMSOutraUF), "90"},
        {dfe::CSTICMSToStr(cst01), "01"},
        {dfe::CSTICMSToStr(cstPart20), "20"},
        {pcnConversao::CSTICMSToStr(cst01), ""},
        {pcnConversao::CSTICMSToStr(cstPart20), "20"},
        {pcnConversao::TpEmisToStr(teSVCRS), "7"},
        {pcnConversao::CSTPISToStr(pis99), "99"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all the
    // wrong codes.
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, QString::fromUtf8(expected));

    TModal modal{};
    // The Try form reports success in its result and delivers the member through the reference,
    // while the StrTo form below returns the member itself and raises on a bad text.
    EXPECT_TRUE(dfe::TryStrToTpModal(QStringLiteral("06"), modal));
    EXPECT_EQ(modal, mdMultimodal);
    EXPECT_EQ(dfe::StrToSituacaoDFe(QStringLiteral("3")), snCancelado);
}

TEST(DFeConversao, TableTextsCompareWholeAndWithLetterCase)
{
    // The texts read are not always the texts written. cstPart10 is written as "10" but is read
    // from "10part", and cstICMSOutraUF is written as "90" but is read from "91". Feeding written
    // codes back would therefore turn these members into others.
    EXPECT_EQ(dfe::StrToCSTICMS(QStringLiteral("SN")), cstICMSSN);
    EXPECT_EQ(dfe::StrToCSTICMS(QStringLiteral("10")), cst10);
    EXPECT_EQ(dfe::StrToCSTICMS(QStringLiteral("10part")), cstPart10);
    EXPECT_EQ(dfe::StrToCSTICMS(QStringLiteral("91")), cstICMSOutraUF);
    EXPECT_EQ(dfe::StrToCSTICMS(QStringLiteral("41rep")), cstRep41);
    EXPECT_EQ(dfe::StrToOrig(QString()), oeVazio);

    // Starts at taHomologacao because a converter that trimmed " 1" would store taProducao. The
    // unchanged value proves both that the space counts and that a refused text leaves the output
    // alone.
    TDOVaTipoAmbiente untouched = taHomologacao;
    EXPECT_FALSE(dfe::TryStrToTipoAmbiente(QStringLiteral(" 1"), untouched));
    EXPECT_EQ(untouched, taHomologacao);
}

TEST(DFeConversao, InvalidTextsRaiseWithTheTypeNameAndTheTextAsPassed)
{
    // Each call is wrapped in a lambda so that it runs inside errorOf and not while the table is
    // built. The message repeats the text unchanged: " 1" gives two spaces after the colon, and an
    // empty text leaves the message ending in a space. Width counts as well, so "7" is refused
    // where "07" is the code.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[] { dfe::StrToCSTICMS(QStringLiteral("sn")); }, "Valor string inválido para TCSTIcms: sn"},
        {[] { dfe::StrToTpNF(QString()); }, "Valor string inválido para TTipoNFe: "},
        {[] { dfe::StrToCSTPIS(QStringLiteral("7")); }, "Valor string inválido para TCSTPIS: 7"},
        {[] { dfe::StrToCSTCOFINS(QStringLiteral("00")); }, "Valor string inválido para TCSTCofins: 00"},
        {[] { dfe::StrToTipoAmbiente(QStringLiteral(" 1")); }, "Valor string inválido para TDOVaTipoAmbiente:  1"},
        {[] { dfe::StrToTpImp(QStringLiteral("7")); }, "Valor string inválido para TDOVaTipoImpressao: 7"},
        {[] { dfe::StrToTipoEmissao(QStringLiteral("0")); }, "Valor string inválido para TDOVaTipoEmissao: 0"},
        {[] { dfe::StrToprocEmi(QStringLiteral("5")); }, "Valor string inválido para TDOVaProcessoEmissao: 5"},
        {[] { dfe::StrToTpModal(QStringLiteral("1")); }, "Valor string inválido para TModal: 1"},
        {[] { dfe::StrToTIndicadorEx(QStringLiteral("2")); }, "Valor string inválido para TIndicadorEx: 2"},
        {[] { dfe::StrToSituacaoDFe(QString()); }, "Valor string inválido para TSituacaoDFe: "},
        {[] { dfe::StrToOrig(QStringLiteral("10")); }, "Valor string inválido para TOrigemMercadoria: 10"},
        {[] { dfe::StrToCSOSNIcms(QStringLiteral("104")); }, "Valor string inválido para TCSOSNIcms: 104"},
        {[] { dfe::StrTotpIntegra(QStringLiteral("3")); }, "Valor string inválido para TtpIntegra: 3"},
        {[] { dfe::StrToindIEDest(QStringLiteral("3")); }, "Valor string inválido para TindIEDest: 3"},
        {[] { dfe::StrToRegTribISSQN(QStringLiteral("7")); }, "Valor string inválido para TRegTribISSQN: 7"},
        {[] { dfe::StrToindIncentivo(QStringLiteral("0")); }, "Valor string inválido para TindIncentivo: 0"},
        {[] { dfe::StrTotpNFDebito(QStringLiteral("7")); }, "Valor string inválido para TtpNFDebito: 7"},
        {[] { dfe::StrTotpEnteGov(QStringLiteral("7")); }, "Valor string inválido para TtpEnteGov: 7"},
        {[] { dfe::StrTotpOperGov(QStringLiteral("5")); }, "Valor string inválido para TtpOperGov: 5"},
        {[] { dfe::StrToCSTIBSCBS(QStringLiteral("0")); }, "Valor string inválido para TCSTIBSCBS: 0"},
        {[] { dfe::StrTocCredPres(QStringLiteral("1")); }, "Valor string inválido para TcCredPres: 1"},
        {[] { dfe::StrToIndAceitacao(QString()); }, "Valor string inválido para TIndAceitacao: "},
        {[] { dfe::StrToTpCredPresIBSZFM(QStringLiteral("5")); }, "Valor string inválido para TTpCredPresIBSZFM: 5"},
        {[] { dfe::StrTotpALCZFMCBS(QStringLiteral("0")); }, "Valor string inválido para TtpALCZFMCBS: 0"},
        {[] { nfe::StrToTtpGuia(QStringLiteral("8")); }, "Valor string inválido para TtpGuia: 8"},
        {[] { nfe::StrTotpNFCredito(QStringLiteral("1")); }, "Valor string inválido para TtpNFCredito: 1"},
        {[] { nfe::StrToIndpagEX(QStringLiteral("3")); }, "Valor string inválido para TpcnIndicadorPagamento: 3"},
    };
    // The expected messages are UTF-8 because of the accent in "inválido", so they must be decoded
    // as such before the comparison.
    for (const auto &[call, message] : cases)
        EXPECT_EQ(errorOf(call), QString::fromUtf8(message));
    // The exception to the rows above: for this type an empty text is a value of its own and
    // raises nothing.
    EXPECT_EQ(nfe::StrToTtpGuia(QString()), tpgNenhum);
}

TEST(DFeConversao, EventCodesNamesAndSchemaSuffixes)
{
    // Two members share the code 110112, so the code alone does not identify the event. Their
    // descriptions have to be taken from the member, not from the code.
    EXPECT_EQ(dfe::TpEventoToStr(teEncerramento), "110112");
    EXPECT_EQ(dfe::TpEventoToStr(teCancSubst), "110112");
    EXPECT_EQ(dfe::TpEventoToStr(teNaoMapeado), "-99999");
    EXPECT_EQ(dfe::TpEventoToStr(teCancVinculoPgto), "110301");
    EXPECT_EQ(dfe::TpEventoToDescStr(teCancSubst), "CancelamentoPorSubstituicao");
    EXPECT_EQ(dfe::TpEventoToDescStr(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
    EXPECT_EQ(dfe::TpEventoToDescStr(teVinculoPgto), "VinculoPagamento");
    EXPECT_EQ(dfe::TpEventoToDescStr(teCCe), "CCe");
    // An event without a description in pcnConversao gives an empty text and no exception, so a
    // caller has to check for it.
    EXPECT_EQ(pcnConversao::TpEventoToDescStr(teInsucessoEntregaNFe), "");
    EXPECT_EQ(pcnConversao::TpEventoToDescStr(teCancelamento), "Cancelamento");

    // Gives the code that names the XML group, not the member's own code. Several codes share one
    // group: 400 is written in the group of 102, and 203 in that of 202.
    EXPECT_EQ(dfe::CSOSNToStrTagPos(csosn400), "102");
    EXPECT_EQ(dfe::CSOSNToStrTagPos(csosn203), "202");
    EXPECT_EQ(dfe::CSOSNToStrTagPos(csosn101), "101");
    EXPECT_EQ(dfe::CSOSNToStrTagPos(csosnVazio), "");
}

TDOVaTipoEvento alwaysCCe(bool &ok, const QString &)
{
    ok = true;
    return teCCe;
}

TEST(DFeConversao, EventConvertersAreRegisteredPerFamily)
{
    bool ok = false;
    // The family name is matched without regard to case: "nfe" here and "NFe" below reach the same
    // converter.
    EXPECT_EQ(dfe::StrTotpEventoDFe(ok, QStringLiteral("110111"), QStringLiteral("nfe")), teCancelamento);
    EXPECT_TRUE(ok);
    // With a known family and an unknown code, the converter itself clears the flag. This differs
    // from an unknown family, where no converter runs.
    EXPECT_EQ(dfe::StrTotpEventoDFe(ok, QStringLiteral("999999"), QStringLiteral("NFe")), teNaoMapeado);
    EXPECT_FALSE(ok);

    // The lookup before left ok false. Setting it to true is what makes the next check meaningful,
    // because both calls return teNaoMapeado. Callers should therefore clear the flag before a
    // lookup.
    ok = true;
    EXPECT_EQ(dfe::StrTotpEventoDFe(ok, QStringLiteral("110111"), QStringLiteral("CTe")), teNaoMapeado);
    EXPECT_TRUE(ok);  // a family without a converter leaves the flag as the caller set it

    // A second registration of a name is ignored; a new family is added.
    dfe::RegisterStrToTpEventoDFe(alwaysCCe, QStringLiteral("NFE"));
    EXPECT_EQ(dfe::StrTotpEventoDFe(ok, QStringLiteral("110111"), QStringLiteral("NFe")), teCancelamento);
    dfe::RegisterStrToTpEventoDFe(alwaysCCe, QStringLiteral("Teste"));
    EXPECT_EQ(dfe::StrTotpEventoDFe(ok, QStringLiteral("1"), QStringLiteral("TESTE")), teCCe);

    // ASSERT is needed here, since calling front() on an empty list in the next check would be
    // undefined behaviour.
    ASSERT_FALSE(pcnConversao::StrToTpEventoDFeList().empty());
    EXPECT_EQ(pcnConversao::StrToTpEventoDFeList().front().NomeDFe, "NFE");
    pcnConversao::RegisterStrToTpEventoDFe(alwaysCCe, QStringLiteral("nfe"));
    // The size stays 1 although "Teste" was registered through dfe above, so the two namespaces
    // keep separate lists. A converter needed in both has to be registered twice.
    EXPECT_EQ(pcnConversao::StrToTpEventoDFeList().size(), 1u);

    // Both NF-e converters hold the same 51 codes.
    EXPECT_EQ(nfe::StrToTpEventoNFe(ok, QStringLiteral("112150")), teAtualizacaoDataPrevisaoEntrega);
    EXPECT_TRUE(ok);
    EXPECT_EQ(nfe::StrToTpEventoNFe(ok, QStringLiteral("110116")), teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(DFeConversao, SchemaNamesOfDistributionDocuments)
{
    // The part from the underscore on is cut off, the prefix "sch" is added if missing, and the
    // name is matched without regard to case.
    EXPECT_EQ(dfe::StrToSchemaDFe(QStringLiteral("procNFe_v4.00.xsd")), schprocNFe);
    EXPECT_EQ(dfe::StrToSchemaDFe(QStringLiteral("schresEvento")), schresEvento);
    EXPECT_EQ(dfe::StrToSchemaDFe(QStringLiteral("RESNFE_v1.01.xsd")), schresNFe);
    // The prefix test is case-sensitive. "SCH" does not count as the prefix, so another one is put
    // in front and the message shows "schSCHresNFe".
    EXPECT_EQ(errorOf([] { dfe::StrToSchemaDFe(QStringLiteral("SCHresNFe")); }),
              "\"schSCHresNFe\" não é um valor TSchemaDFe válido.");
}

TEST(DFeConversao, GenericPairListsTakeTheFirstOrTheLastMatch)
{
    bool ok = false;
    // The value 1 belongs to "A", so dfe ignores case and stops at the first hit, before it gets
    // to the exact "a" with value 3.
    EXPECT_EQ(dfe::StrToEnumerado<int>(ok, QStringLiteral("a"), {u"A", u"b", u"a"}, {1, 2, 3}), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pcnConversao::StrToEnumerado<int>(ok, QStringLiteral("a"), {u"A", u"b", u"a"}, {1, 2, 3}), 3);
    EXPECT_TRUE(ok);
    // Without a match the first value of the list comes back, here 7. It looks like a valid
    // result, so only the flag shows the failure.
    EXPECT_EQ(pcnConversao::StrToEnumerado<int>(ok, QStringLiteral("z"), {u"A", u"b"}, {7, 8}), 7);
    EXPECT_FALSE(ok);
    // The value 5 stands at the first and third positions, and the text of the later one wins.
    EXPECT_EQ(pcnConversao::EnumeradoToStr<int>(5, {u"x", u"y", u"z"}, {5, 6, 5}), "z");
    EXPECT_EQ(pcnConversao::EnumeradoToStr<int>(9, {u"x"}, {5}), "");

    // The unknown "3" falls back to taProducao, the production environment. A caller that ignored
    // the flag would take a bad setting for production.
    EXPECT_EQ(pcnConversao::StrToTpAmb(ok, QStringLiteral("3")), taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pcnConversao::StrToTpAmb(ok, QStringLiteral("2")), taHomologacao);
    EXPECT_TRUE(ok);
}

TEST(DFeConversao, StateTableKeepsCodesAtTheSamePositions)
{
    // The two arrays are linked by index alone, so an entry inserted into one and not the other
    // shifts the pairs after it. Checking positions 24 and 26 exposes a shift that happens earlier
    // in the table.
    EXPECT_STREQ(pcnConversao::DFeUF[24], "SP");
    EXPECT_EQ(pcnConversao::DFeUFCodigo[24], 35);
    EXPECT_STREQ(pcnConversao::DFeUF[26], "TO");
    EXPECT_EQ(pcnConversao::DFeUFCodigo[26], 17);
}
}
