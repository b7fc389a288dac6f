/*
 * Gives the fields of an electronic invoice their typed values and declares the functions that
 * move those values in and out of text. Reading a document runs from text through a StrTo function
 * to an enum member, and writing runs back through the matching ToStr function. A separate group
 * of functions yields printed descriptions instead of codes. Requests follow another path:
 * ServicoToLayOut finds the layout for a service name, LayOutToSchema finds that layout's schema,
 * and SchemaNFeToStr turns the schema into text. The header declares no variables, so callers
 * share only the enum values themselves.
 */
#pragma once

// Code types of the NF-e and NFC-e and their conversions. Almost all are pair lists: value to text takes the last
// pair of the value (blank when none), text to value ignores letter case, takes the last pair of the text and on
// no match gives ok false and the first pair's value; they never raise. Every type is one byte; ordinals are
// stored, so the member order must never change. 255 is the "no code" value of three lists.

#include "nfe/DOVaDFe.Conversao.h"

#include <QString>
#include <cstdint>

// These enums are unscoped, so their members land in the global namespace and a new name must not
// clash with a member of another enum. The "none" member sits last here, so a zeroed field reads
// as ipVista, not as ipNenhum. In lists such as TtpGuia or TtpNFCredito "none" comes first and
// zero does mean none.
enum TpcnIndicadorPagamento : std::uint8_t
{
    ipVista, ipPrazo, ipOutras, ipNenhum
};

enum TpcnDeterminacaoBaseIcms : std::uint8_t
{
    dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum
};

// Not interchangeable with TpcnDeterminacaoBaseIcms, although the names look parallel. Pauta is
// ordinal 1 there and 5 here, and MargemValorAgregado is 0 there and 4 here, so a cast from one to
// the other changes the meaning.
enum TpcnDeterminacaoBaseIcmsST : std::uint8_t
{
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta,
    dbisValordaOperacao
};

// mdiOutros is ordinal 8 and has further members after it, so it cannot serve as an upper bound
// for loops or range checks.
enum TpcnMotivoDesoneracaoICMS : std::uint8_t
{
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco
};

// Members are not in numeric order: ipi49 is ordinal 1, ipi99 is 3 and ipi01 is 4. Casting a
// numeric code to this type therefore gives the wrong member, and so does comparing with < or >.
// Use StrToCSTIPI and CSTIPIToStr.
enum TpcnCstIpi : std::uint8_t
{
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};

// Shares the ip prefix with TpcnIndicadorPagamento. ipOutros here is ordinal 5, while ipOutras
// there is 2, and as both convert silently to int a mix-up of the two can compile.
enum TpcnIndicadorProcesso : std::uint8_t
{
    ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros
};

// The ordinal is one below the layout's own code: crtSimplesNacional is 0 here but 1 in the NF-e.
// Write CRTToStr's text to the document, not the number.
enum TpcnCRT : std::uint8_t
{
    crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI
};

// Zero is the member that adds to the total, so using the value as a bool reads backwards:
// itSomaTotalNFe tests false.
enum TpcnIndicadorTotal : std::uint8_t
{
    itSomaTotalNFe, itNaoSomaTotalNFe
};

enum TpcnECFModRef : std::uint8_t
{
    ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D
};

enum TpcnISSQNcSitTrib : std::uint8_t
{
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};

enum TpcnDestinoOperacao : std::uint8_t
{
    doInterna, doInterestadual, doExterior
};

enum TpcnConsumidorFinal : std::uint8_t
{
    cfNao, cfConsumidorFinal
};

enum TpcnPresencaComprador : std::uint8_t
{
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento,
    pcOutros
};

enum TpcnTipoViaTransp : std::uint8_t
{
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
    tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};

enum TpcnTipoIntermedio : std::uint8_t
{
    tiContaPropria, tiContaOrdem, tiEncomenda
};

enum TpcnindISS : std::uint8_t
{
    iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};

// Three states, not a flag. ispPISSTNaoCompoe is 1 and so tests true like ispPISSTCompoe, which is
// 2; compare with the member by name. TIndSomaCOFINSST is laid out in the same way.
enum TIndSomaPISST : std::uint8_t
{
    ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe
};

enum TIndSomaCOFINSST : std::uint8_t
{
    iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe
};

enum TpcnFinalidadeNFe : std::uint8_t
{
    fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito
};

enum TpcnTipoOperacao : std::uint8_t
{
    toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros
};

enum TpcnCondicaoVeiculo : std::uint8_t
{
    cvAcabado, cvInacabado, cvSemiAcabado
};

// The ta prefix is also used by TtpAto, TpcnTipoAutor and TAutorizacao, so check the enum a member
// belongs to before reusing or adding a name.
enum TpcnTipoArma : std::uint8_t
{
    taUsoPermitido, taUsoRestrito
};

enum TpcnIndEscala : std::uint8_t
{
    ieRelevante, ieNaoRelevante, ieNenhum
};

// Ordinals match the layout codes only for the first five members. mfSemFrete is ordinal 5 but the
// NF-e codes it as 9, so go through modFreteToStr and StrTomodFrete.
enum TpcnModalidadeFrete : std::uint8_t
{
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};

enum TindIntermed : std::uint8_t
{
    iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador
};

enum TtpAto : std::uint8_t
{
    taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS
};

enum TindImport : std::uint8_t
{
    iiNacional, iiImportado
};

enum TmotRedAdRem : std::uint8_t
{
    motTranspColetivo, motOutros
};

enum TtpGuia : std::uint8_t
{
    tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal
};

enum TtpNFCredito : std::uint8_t
{
    tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores,
    tcTransferenciaCreditoSucessao, tcRetornoRecusaParcial
};

enum TpcnModeloDF : std::uint8_t
{
    moNFe, moNFCe
};

// Listed from oldest to newest, so a test such as versao >= ve400 means "layout 4.00 or later". A
// later version has to go at the end to keep such comparisons right.
enum TpcnVersaoDF : std::uint8_t
{
    ve200, ve300, ve310, ve400
};

enum TpcnVersaoQrCode : std::uint8_t
{
    veqr000, veqr100, veqr200, veqr300
};

// fpOutro is ordinal 17 but not the last member; fpPagamentoInstantaneoEstatico follows as 18 and
// fpTEFBookTransfer ends the list at 23. New forms belong after that. Putting one before fpOutro
// to tidy the list would make a stored 17 read back as the new form.
enum TpcnFormaPagamento : std::uint8_t
{
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
    fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
    fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior,
    fpPagInstantaneoPIXAutomatico, fpTEFBookTransfer
};

// bcOutros closes the list at ordinal 27. A new brand still has to go after it, because one
// inserted before it would take over the stored value 27.
enum TpcnBandeiraCartao : std::uint8_t
{
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal,
    bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais,
    bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros
};

enum TpcnTipoAutor : std::uint8_t
{
    taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora
};

// taNaoInformar is a third state with ordinal 2, so it tests true when used as a bool. Compare
// with taPermite explicitly, or an uninformed value passes for permission.
enum TAutorizacao : std::uint8_t
{
    taNaoPermite, taPermite, taNaoInformar
};

enum TtpMotivo : std::uint8_t
{
    tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro
};

enum TpcnIndOperacao : std::uint8_t
{
    ioConsultaCSC, ioNovoCSC, ioRevogaCSC
};

// schErro is ordinal 0, so a zeroed value reads as the error member and not as a real schema. Test
// for it before using the schema's text.
enum TSchemaNFe : std::uint8_t
{
    schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
    schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
    schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia,
    schManifDestDesconhecimento, schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega,
    schAtorInteressadoNFe, schInsucessoEntregaNFe, schCancInsucessoEntregaNFe, schConcFinanceira,
    schCancConcFinanceira, schCancGenerico, schPagIntegLibCredPresAdq, schImporALCZFM,
    schPerecPerdaRouboFurtoTranspContratFornec, schFornecNaoRealizPagAntec, schSolicApropCredPres,
    schDestItemConsPessoal, schPerecPerdaRouboFurtoTranspContratAqu, schAceiteDebitoApuracaoNotaCredito,
    schImobilizacaoItem, schSolicApropCredCombustivel, schSolicApropCredBensServicos,
    schManifPedTransfCredIBSSucessao, schManifPedTransfCredCBSSucessao, schAtualizacaoDataPrevisaoEntrega
};

// Spelling varies between LayNfe and LayNFe, and C++ names are case sensitive, so copy member
// names exactly.
enum TLayOut : std::uint8_t
{
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
    LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest,
    LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC,
    LayNFeURLQRCode, LayURLConsultaNFe, LayURLConsultaNFCe
};

// Settings and states without conversions.
enum TpcnPercentualTributos : std::uint8_t
{
    ptValorProdutos, ptValorNF, ptPersonalizado
};

// Zero means "always print" here, whereas zero means "never" in TForcarGeracaoTag and
// TpcnInformacoesDePagamento. Set these settings explicitly instead of relying on zeroed memory.
enum TpcnImprimeDescAcrescItem : std::uint8_t
{
    idaiSempre, idaiNunca, idaiComValor
};

enum TImprimirUnidQtdeValor : std::uint8_t
{
    iuComercial, iuTributavel, iuComercialETributavel
};

// Yes comes first: iirSim is 0 and iirNao is 1. Converting from or to bool inverts the answer, and
// a zeroed field reads as yes.
enum TpcnindISSRet : std::uint8_t
{
    iirSim, iirNao
};

enum TForcarGeracaoTag : std::uint8_t
{
    fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre
};

enum TpcnInformacoesDePagamento : std::uint8_t
{
    eipNunca, eipAdicionais, eipQuadro
};

enum TStatusDOVaNFe : std::uint8_t
{
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
    stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest, stDownloadNFe,
    stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};

namespace pcnConversaoNFe
{
QString IndpagToStr(TpcnIndicadorPagamento v);
// A failed match still returns an ordinary member, so the result alone cannot show the failure.
// Test ok after each call, before the same variable is passed to another conversion.
TpcnIndicadorPagamento StrToIndpag(bool &ok, const QString &s);
QString IndpagToStrEX(TpcnIndicadorPagamento v);
// Has no ok argument, so an exception is the only sign of unknown text. Callers reading outside
// data need a handler, as they do for StrToTtpGuia and StrTotpNFCredito.
TpcnIndicadorPagamento StrToIndpagEX(const QString &s);  // raises

QString modBCToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrTomodBC(bool &ok, const QString &s);
QString modBCSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool &ok, const QString &s);
QString motDesICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool &ok, const QString &s);
QString CSTIPIToStr(TpcnCstIpi v);
TpcnCstIpi StrToCSTIPI(bool &ok, const QString &s);
QString indProcToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToindProc(bool &ok, const QString &s);
QString indProcToDescrStr(TpcnIndicadorProcesso v);
QString CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool &ok, const QString &s);
QString indTotToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToindTot(bool &ok, const QString &s);
QString ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool &ok, const QString &s);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &s);
QString DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &s);
QString ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &s);
QString PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool &ok, const QString &s);
QString TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &s);
QString TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &s);
QString indISSToStr(TpcnindISS v);
TpcnindISS StrToindISS(bool &ok, const QString &s);
QString indSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToindSomaPISST(bool &ok, const QString &s);
QString indSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToindSomaCOFINSST(bool &ok, const QString &s);
QString FinNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrToFinNFe(bool &ok, const QString &s);
QString tpOPToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrTotpOP(bool &ok, const QString &s);
QString condVeicToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrTocondVeic(bool &ok, const QString &s);
QString tpArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrTotpArma(bool &ok, const QString &s);
QString IndEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToIndEscala(bool &ok, const QString &s);
QString modFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrTomodFrete(bool &ok, const QString &s);
// The freight text printed on the DANFE; member 0 and 1 read differently from layout 4.00 on.
QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao);
QString IndIntermedToStr(TindIntermed v);
TindIntermed StrToIndIntermed(bool &ok, const QString &s);
QString tpAtoToStr(TtpAto v);
TtpAto StrTotpAto(bool &ok, const QString &s);
QString indImportToStr(TindImport v);
TindImport StrToindImport(bool &ok, const QString &s);
QString motRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrTomotRedAdRem(bool &ok, const QString &s);

QString TtpGuiaToStr(TtpGuia v);
TtpGuia StrToTtpGuia(const QString &s);  // raises
QString tpNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrTotpNFCredito(const QString &s);  // raises

QString ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool &ok, const QString &s);
QString ModeloDFToPrefixo(TpcnModeloDF v);
QString VersaoDFToStr(TpcnVersaoDF v);
double VersaoDFToDbl(TpcnVersaoDF v);
// Versions come back from a number, not from text, so a version read as text has to be converted
// to double first.
TpcnVersaoDF DblToVersaoDF(bool &ok, double v);
QString VersaoQrCodeToStr(TpcnVersaoQrCode v);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);

QString FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool &ok, const QString &s);
// fpOutro with a non-blank free text (the payment's xPag) gives that text.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString &xPag);
QString BandeiraCartaoToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &s);
// Gives the descriptive text, while BandeiraCartaoToStr gives the code that StrToBandeiraCartao
// reads back. Do not write this one to a field that will be parsed.
QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v);

QString TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool &ok, const QString &s);
QString AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool &ok, const QString &s);
QString tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool &ok, const QString &s);
QString IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool &ok, const QString &s);

// Returns the event type from the included conversion header, which is why that include is needed
// here. Test ok before acting on the event.
TDOVaTipoEvento StrToTpEventoNFe(bool &ok, const QString &s);
// Takes the same enum as SchemaNFeToStr but is a separate conversion, so choose by whether an
// event or a whole message is being named.
QString SchemaEventoToStr(TSchemaNFe v);
QString SchemaNFeToStr(TSchemaNFe v);

QString LayOutToServico(TLayOut v);
TLayOut ServicoToLayOut(bool &ok, const QString &s);
TSchemaNFe LayOutToSchema(TLayOut v);

// DANFE texts of vehicle and arms codes.
QString VeiculosRestricaoStr(int v);
QString VeiculosCorDENATRANStr(const QString &v);
QString VeiculosEspecieStr(int v);
QString VeiculosTipoStr(int v);
QString VeiculosCombustivelStr(const QString &v);
QString VeiculosVinStr(const QString &v);
// Prints the condition for a reader; condVeicToStr gives the code for the document.
// VeiculosTipoOperStr pairs with tpOPToStr and ArmaTipoStr with tpArmaToStr in the same way.
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v);
QString VeiculosTipoOperStr(TpcnTipoOperacao v);
QString ArmaTipoStr(TpcnTipoArma v);
}
