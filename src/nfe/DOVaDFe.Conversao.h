/*
 * Declares the enums shared by the electronic fiscal documents, the functions that turn them into
 * code texts and back, and the hook by which each document family supplies its own event-code
 * reader. The usual set per type is a function that gives the text, a Try form that returns a bool
 * and fills its reference argument, and a form that returns the value itself; some types have only
 * part of the set. Families first register an event converter by name, and event texts are then
 * read through that name. The enums are unscoped, so their member names share the global scope and
 * must be unique across them all.
 */
#pragma once

// Code types shared by the DF-e family and their table-driven conversions. Every type is one byte; ordinals
// are stored, so the member order must never change.

#include <QString>
#include <cstdint>
#include <initializer_list>

// This enum has no text conversion among the functions declared below.
enum TModelosDFe : std::uint8_t
{
    mdfBPe, mdfBPeTM, mdfBPeTA, mdfCTe, mdfCTeOS, mdfCTeSimp, mdfGTVe, mdfNF3e, mdfNFAg, mdfNFCom, mdfNFe,
    mdfNFeABI, mdfNFCe, mdfNFGas
};

// Ordinals do not track the number in the member name: tcDe8 is 13 and tcDe10 is 14, with no tcDe9
// between them. Do not compute that number by subtracting from the ordinal.
enum TDOVaTipoCampo : std::uint8_t
{
    tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10,
    tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA, tcBoolStr, tcDatBol
};

enum TDOVaTagAssinatura : std::uint8_t
{
    taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada
};

enum TPosRecibo : std::uint8_t
{
    prCabecalho, prRodape, prEsquerda
};

enum TPosReciboLayout : std::uint8_t
{
    prlPadrao, prlBarra
};

// StrToSchemaDFe finds a member by the text of its name, so a new member also needs an entry in
// the name table, in the same place in the order.
enum TSchemaDFe : std::uint8_t
{
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
    schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe, schprocGTVe,
    schprocCTeSimp
};

enum TDOVaTipoImpressao : std::uint8_t
{
    tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica, tiSimplificadoTipo2
};

enum TDOVaTipoAmbiente : std::uint8_t
{
    taProducao, taHomologacao
};

// Shares the "te" prefix with TDOVaTipoEvento. As both enums are unscoped, a new name such as
// teEPEC here would clash with the one there and fail to compile.
enum TDOVaTipoEmissao : std::uint8_t
{
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};

enum TDOVaProcessoEmissao : std::uint8_t
{
    peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco,
    peProvedorAssinaturaAutorizacao
};

enum TModal : std::uint8_t
{
    mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal
};

// Three states: tieNenhum is ordinal 0, so a zero-initialised field is unset and not a no. Do not
// test it as a boolean, since tieNao is ordinal 2 and converts to true.
enum TIndicadorEx : std::uint8_t
{
    tieNenhum, tieSim, tieNao
};

enum TSituacaoDFe : std::uint8_t
{
    snAutorizado, snDenegado, snCancelado, snEncerrado
};

enum TTipoNFe : std::uint8_t
{
    tnEntrada, tnSaida
};

// oeVazio comes last, so a zero-initialised field is oeNacional; set oeVazio explicitly for a
// blank.
enum TOrigemMercadoria : std::uint8_t
{
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo, oeVazio
};

enum TCSOSNIcms : std::uint8_t
{
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};

// The numbers in the names are codes, not ordinals: pis49 follows pis09 and has ordinal 9. Use the
// conversion functions instead of arithmetic.
enum TCSTPis : std::uint8_t
{
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
    pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98,
    pis99
};

enum TCSTCofins : std::uint8_t
{
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
    cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98,
    cof99
};

enum TtpIntegra : std::uint8_t
{
    tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado
};

enum TindIEDest : std::uint8_t
{
    inContribuinte, inIsento, inNaoContribuinte
};

// RTISSNenhum is the last member although its code is "0"; zero-initialised storage gives
// RTISSMicroempresaMunicipal.
enum TRegTribISSQN : std::uint8_t
{
    RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI,
    RTISSMEEPP, RTISSNenhum
};

enum TindIncentivo : std::uint8_t
{
    iiSim, iiNao
};

enum TtpNFDebito : std::uint8_t
{
    tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
    tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};

enum TtpEnteGov : std::uint8_t
{
    tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios, tcgConsorcioPublico, tcgComiteGestorIBS
};

enum TtpOperGov : std::uint8_t
{
    togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoPagRealizado, togRecebimentoPagFornecPosterior
};

// cst000 here and cst00 in TCSTIcms are different members of different enums. The three-digit
// names keep the two sets from clashing in the shared scope, and likewise cstNenhum stands beside
// cstVazio.
enum TCSTIBSCBS : std::uint8_t
{
    cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550,
    cst620, cst800, cst810, cst811, cst820, cst830
};

enum TcCredPres : std::uint8_t
{
    cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13
};

enum TIndAceitacao : std::uint8_t
{
    iaNaoAceite, iaAceite
};

enum TTpCredPresIBSZFM : std::uint8_t
{
    tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios, tcpBensInformaticaOutros
};

enum TtpALCZFMCBS : std::uint8_t
{
    tpALCZFMCBSnOpInd, tpALCZFMCBSOpInd
};

// Members do not stand in code order: cst02 is ordinal 21 and cst01 is 25, both after cst90 at 14.
// Comparing with less-than, or testing for a range of codes, therefore gives wrong answers. The
// Part and Rep members are variants that are read by suffixed texts but written with the plain
// two-digit code.
enum TCSTIcms : std::uint8_t
{
    cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01, cst12,
    cst13, cst14, cst21, cst72, cst73, cst74, cstPart20
};

// teNaoMapeado is ordinal 0, so a zero-initialised event type counts as unmapped. The ordinals run
// from 0 to 95, well within one byte. A new member goes at the end and needs an entry in both the
// code table and the name table. Different members may have the same code, because each family
// gives the codes its own meaning.
enum TDOVaTipoEvento : std::uint8_t
{
    teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
    teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
    teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
    teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
    teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2,
    teRegistroPassagemNFe, teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV,
    teMDFeAutorizado2, teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte, teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao,
    teAutCteComplementar, teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC,
    teLiberacaoPrazoCanc, teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao,
    teautorizadoServMultimodal, teCancSubst, teAlteracaoPoltrona, teComprEntrega, teCancComprEntrega,
    teInclusaoDFe, teAutorizadoSubstituicao, teAutorizadoAjuste, teLiberacaoPrazoCancelado, tePagamentoOperacao,
    teExcessoBagagem, teEncerramentoFisco, teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe,
    teComprEntregaCTe, teCancComprEntregaCTe, teConfirmaServMDFe, teAlteracaoPagtoServMDFe, teCancPrestDesacordo,
    teInsucessoEntregaCTe, teCancInsucessoEntregaCTe, teInsucessoEntregaNFe, teCancInsucessoEntregaNFe,
    teConcFinanceira, teCancConcFinanceira, teRegistroPassagemMDFe, teCancGenerico, tePagIntegLibCredPresAdq,
    teImporALCZFM, tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
    teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu, teAceiteDebitoApuracaoNotaCredito,
    teImobilizacaoItem, teSolicApropCredCombustivel, teSolicApropCredBensServicos, teManifPedTransfCredIBSSucessao,
    teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega, teVinculoPgto, teCancVinculoPgto
};

// A family's converter from event-code text to event type; it sets ok.
using TStrToTpEventoMethod = TDOVaTipoEvento (*)(bool &ok, const QString &s);

// One registered family. Entries are built by position as method and name, so the order of the two
// fields matters.
struct TStrToTpEventoDFe
{
    // A plain function pointer, so a converter cannot carry state. An entry with null here is
    // skipped when events are read, which then gives teNaoMapeado.
    TStrToTpEventoMethod StrToTpEventoMethod = nullptr;
    QString NomeDFe;  // upper case
};

namespace DOVaDFe::Conversao
{
QString TpImpToStr(TDOVaTipoImpressao v);
// The Try form reports through its return value whether the text was found, which suits input that
// may be wrong; v should be used only after true.
bool TryStrToTpImp(const QString &s, TDOVaTipoImpressao &v);
TDOVaTipoImpressao StrToTpImp(const QString &s);

QString TipoAmbienteToStr(TDOVaTipoAmbiente v);
bool TryStrToTipoAmbiente(const QString &s, TDOVaTipoAmbiente &v);
TDOVaTipoAmbiente StrToTipoAmbiente(const QString &s);

QString TipoEmissaoToStr(TDOVaTipoEmissao v);
bool TryStrToTipoEmissao(const QString &s, TDOVaTipoEmissao &v);
TDOVaTipoEmissao StrToTipoEmissao(const QString &s);

QString procEmiToStr(TDOVaProcessoEmissao v);
bool TryStrToProcEmi(const QString &s, TDOVaProcessoEmissao &v);
TDOVaProcessoEmissao StrToprocEmi(const QString &s);

// TModal has no function that writes its text, only the two that read it.
bool TryStrToTpModal(const QString &s, TModal &v);
TModal StrToTpModal(const QString &s);

QString TIndicadorExToStr(TIndicadorEx v);
bool TryStrToTIndicadorEx(const QString &s, TIndicadorEx &v);
TIndicadorEx StrToTIndicadorEx(const QString &s);

bool TryStrToSituacaoDFe(const QString &s, TSituacaoDFe &v);
TSituacaoDFe StrToSituacaoDFe(const QString &s);

QString tpNFToStr(TTipoNFe v);
bool TryStrToTpNF(const QString &s, TTipoNFe &v);
TTipoNFe StrToTpNF(const QString &s);

QString OrigToStr(TOrigemMercadoria v);
bool TryStrToOrig(const QString &s, TOrigemMercadoria &v);
TOrigemMercadoria StrToOrig(const QString &s);

QString CSOSNIcmsToStr(TCSOSNIcms v);
bool TryStrToCSOSNIcms(const QString &s, TCSOSNIcms &v);
TCSOSNIcms StrToCSOSNIcms(const QString &s);
// Suffix of the Simples Nacional ICMS group name ("ICMSSN" + suffix).
QString CSOSNToStrTagPos(TCSOSNIcms v);

QString CSTPISToStr(TCSTPis v);
bool TryStrToCSTPIS(const QString &s, TCSTPis &v);
TCSTPis StrToCSTPIS(const QString &s);

QString CSTCOFINSToStr(TCSTCofins v);
bool TryStrToCSTCOFINS(const QString &s, TCSTCofins &v);
TCSTCofins StrToCSTCOFINS(const QString &s);

QString tpIntegraToStr(TtpIntegra v);
bool TryStrTotpIntegra(const QString &s, TtpIntegra &v);
TtpIntegra StrTotpIntegra(const QString &s);

QString indIEDestToStr(TindIEDest v);
bool TryStrToindIEDest(const QString &s, TindIEDest &v);
TindIEDest StrToindIEDest(const QString &s);

QString RegTribISSQNToStr(TRegTribISSQN v);
bool TryStrToRegTribISSQN(const QString &s, TRegTribISSQN &v);
TRegTribISSQN StrToRegTribISSQN(const QString &s);

QString indIncentivoToStr(TindIncentivo v);
bool TryStrToindIncentivo(const QString &s, TindIncentivo &v);
TindIncentivo StrToindIncentivo(const QString &s);

QString tpNFDebitoToStr(TtpNFDebito v);
// No Try form exists for this type, so callers read it directly.
TtpNFDebito StrTotpNFDebito(const QString &s);

QString tpEnteGovToStr(TtpEnteGov v);
bool TryStrTotpEnteGov(const QString &s, TtpEnteGov &v);
TtpEnteGov StrTotpEnteGov(const QString &s);

QString tpOperGovToStr(TtpOperGov v);
bool TryStrTotpOperGov(const QString &s, TtpOperGov &v);
TtpOperGov StrTotpOperGov(const QString &s);

QString CSTIBSCBSToStr(TCSTIBSCBS v);
bool TryStrToCSTIBSCBS(const QString &s, TCSTIBSCBS &v);
TCSTIBSCBS StrToCSTIBSCBS(const QString &s);

QString cCredPresToStr(TcCredPres v);
bool TryStrTocCredPres(const QString &s, TcCredPres &v);
TcCredPres StrTocCredPres(const QString &s);

QString indAceitacaoToStr(TIndAceitacao v);
bool TryStrToIndAceitacao(const QString &s, TIndAceitacao &v);
TIndAceitacao StrToIndAceitacao(const QString &s);

QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString &s);

QString tpALCZFMCBSToStr(TtpALCZFMCBS v);
bool TryStrTotpALCZFMCBS(const QString &s, TtpALCZFMCBS &v);
TtpALCZFMCBS StrTotpALCZFMCBS(const QString &s);

// Writes the written column; reads the read column ("10part", "91", "41rep", ...).
QString CSTICMSToStr(TCSTIcms v);
// Reads the suffixed texts that CSTICMSToStr does not write. Passing a written text back may give
// another member: cstPart20 is written "20", and "20" is read as cst20.
bool TryStrToCSTICMS(const QString &s, TCSTIcms &v);
TCSTIcms StrToCSTICMS(const QString &s);

// Gives the numeric code as text, with "-99999" for teNaoMapeado; TpEventoToDescStr gives the
// event's name instead.
QString TpEventoToStr(TDOVaTipoEvento v);
QString TpEventoToDescStr(TDOVaTipoEvento v);

// Event codes are shared between families, so text-to-event goes through the family's registered converter.
void RegisterStrToTpEventoDFe(TStrToTpEventoMethod method, const QString &nomeDFe);
// nomeDFe is matched without regard to letter case, so "cte" finds a family registered as "CTe".
// An unregistered name gives teNaoMapeado, and no converter runs to write ok.
TDOVaTipoEvento StrTotpEventoDFe(bool &ok, const QString &s, const QString &nomeDFe);

// "resNFe_v1.01.xsd" gives schresNFe; raises for a name that is no member.
TSchemaDFe StrToSchemaDFe(const QString &s);

// Pair-list look-up where the first equal text (letter case ignored) wins; no match gives ok false and the
// first value.
template <typename E>
E StrToEnumerado(bool &ok, const QString &s, std::initializer_list<const char16_t *> texts,
                 std::initializer_list<E> values)
{
    // Set at the start so that a search without a match reports false whatever the caller passed
    // in.
    ok = false;
    // Both lists are walked in step, so text and value pair up by position: with texts "A", "B"
    // and values x, y, the input "b" gives y.
    auto v = values.begin();
    // Stops at the end of the shorter list, so surplus texts or values are ignored. fromUtf16 gets
    // no length and reads up to the terminating zero, so each text must be zero-terminated, as a
    // u"" literal is.
    for (auto t = texts.begin(); t != texts.end() && v != values.end(); ++t, ++v)
        if (QString::fromUtf16(*t).compare(s, Qt::CaseInsensitive) == 0)
        {
            ok = true;
            // Returning at once is what makes the first of several equal texts win; with "1"
            // listed twice, the second value is unreachable.
            return *v;
        }
    // The fallback looks like a normal result, so callers must check ok to tell it from a real
    // match on the first text. With no values at all, E{} gives ordinal 0 rather than reading from
    // an empty list.
    return values.size() ? *values.begin() : E{};
}
}
