/*
 * Converts the NF-e enumerations to and from their layout codes and gives descriptions for
 * printing. Constant tables pair each value with a text; a macro builds a writing and a reading
 * function from the same table, so both directions stay in step. Tables used by position, and
 * description tables that run parallel to code tables, are checked while compiling. Vehicle texts
 * are looked up by number instead and fall back to the code followed by a "not defined" wording.
 * No function here changes shared state, so there is no required call order.
 */
#include "nfe/pcnConversaoNFe.h"

#include "nfe/CodeTable.h"
#include "nfe/NFeEventCodes.h"

#include <cmath>

using codetable::Entry;

namespace
{
// Checks that two tables list the same values in the same order; the texts are not compared. Both
// arrays share the one N, so tables of different length do not compile at all. It keeps a
// description table from missing a value that its code table has.
template <typename E, std::size_t N>
constexpr bool sameValues(const std::array<Entry<E>, N> &a, const std::array<Entry<E>, N> &b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (a[i].value != b[i].value)
            return false;
    return true;
}

// The partner of a blank text in tables that tie the blank to no named member. Callers that read a
// blank there can receive this value, so a switch over the enum has to cope with 255.
template <typename E>
constexpr E noCode = static_cast<E>(255);

// In member order, so the raising conversion indexes it as a table too.
constexpr auto TpcnIndicadorPagamentoArrayStrings = std::to_array<Entry<TpcnIndicadorPagamento>>({
    {ipVista, u"0"}, {ipPrazo, u"1"}, {ipOutras, u"2"}, {ipNenhum, u""},
});
// Guards the positional use by IndpagToStrEX and StrToIndpagEX: moving an entry stops the build
// instead of shifting the codes.
static_assert(codetable::inMemberOrder(TpcnIndicadorPagamentoArrayStrings));

// Here the blank text belongs to a named member, dbiNenhum, so "not informed" has its own value.
constexpr auto modBCPairs = std::to_array<Entry<TpcnDeterminacaoBaseIcms>>({
    {dbiMargemValorAgregado, u"0"}, {dbiPauta, u"1"}, {dbiPrecoTabelado, u"2"}, {dbiValorOperacao, u"3"},
    {dbiNenhum, u""},
});

// Unlike modBCPairs, the blank is tied to noCode, so a blank text is still a listed one but yields
// no named member.
constexpr auto modBCSTPairs = std::to_array<Entry<TpcnDeterminacaoBaseIcmsST>>({
    {dbisPrecoTabelado, u"0"}, {dbisListaNegativa, u"1"}, {dbisListaPositiva, u"2"}, {dbisListaNeutra, u"3"},
    {dbisMargemValorAgregado, u"4"}, {dbisPauta, u"5"}, {dbisValordaOperacao, u"6"},
    {noCode<TpcnDeterminacaoBaseIcmsST>, u""},
});

// Codes jump from 12 to 16 and then to 90, so a code is not a position and must be looked up
// through its pair.
constexpr auto motDesICMSPairs = std::to_array<Entry<TpcnMotivoDesoneracaoICMS>>({
    {mdiTaxi, u"1"}, {mdiDeficienteFisico, u"2"}, {mdiProdutorAgropecuario, u"3"}, {mdiFrotistaLocadora, u"4"},
    {mdiDiplomaticoConsular, u"5"}, {mdiAmazoniaLivreComercio, u"6"}, {mdiSuframa, u"7"},
    {mdiVendaOrgaosPublicos, u"8"}, {mdiOutros, u"9"}, {mdiDeficienteCondutor, u"10"},
    {mdiDeficienteNaoCondutor, u"11"}, {mdiOrgaoFomento, u"12"}, {mdiOlimpiadaRio2016, u"16"},
    {mdiSolicitadoFisco, u"90"}, {noCode<TpcnMotivoDesoneracaoICMS>, u""},
});

// The entries are not in numeric order: "99" stands before "01". No blank is listed, so an empty
// text has no entry of its own.
constexpr auto CSTIPIPairs = std::to_array<Entry<TpcnCstIpi>>({
    {ipi00, u"00"}, {ipi49, u"49"}, {ipi50, u"50"}, {ipi99, u"99"}, {ipi01, u"01"}, {ipi02, u"02"}, {ipi03, u"03"},
    {ipi04, u"04"}, {ipi05, u"05"}, {ipi51, u"51"}, {ipi52, u"52"}, {ipi53, u"53"}, {ipi54, u"54"}, {ipi55, u"55"},
});

// The code skips from 4 to 9, so ipOutros stands at index 5 with the text "9".
constexpr auto indProcPairs = std::to_array<Entry<TpcnIndicadorProcesso>>({
    {ipSEFAZ, u"0"}, {ipJusticaFederal, u"1"}, {ipJusticaEstadual, u"2"}, {ipSecexRFB, u"3"}, {ipCONFAZ, u"4"},
    {ipOutros, u"9"},
});
// Printing texts for the same values; an indicator added to indProcPairs needs an entry at the
// same place here.
constexpr auto indProcDescr = std::to_array<Entry<TpcnIndicadorProcesso>>({
    {ipSEFAZ, u"SEFAZ"}, {ipJusticaFederal, u"JUSTIÇA FEDERAL"}, {ipJusticaEstadual, u"JUSTIÇA ESTADUAL"},
    {ipSecexRFB, u"SECEX / RFB"}, {ipCONFAZ, u"CONFAZ"}, {ipOutros, u"OUTROS"},
});
// Fails the build when a process indicator is added to, or moved in, one of the two tables only.
static_assert(sameValues(indProcPairs, indProcDescr));

// The blank pair comes first, so "3" is what crtRegimeNormal writes and a blank still reads.
constexpr auto CRTPairs = std::to_array<Entry<TpcnCRT>>({
    {crtRegimeNormal, u""}, {crtSimplesNacional, u"1"}, {crtSimplesExcessoReceita, u"2"}, {crtRegimeNormal, u"3"},
    {crtMEI, u"4"},
});

// There is no blank pair, so a missing indicator is not a listed text and the reader's ok flag
// matters.
constexpr auto indTotPairs = std::to_array<Entry<TpcnIndicadorTotal>>({
    {itNaoSomaTotalNFe, u"0"}, {itSomaTotalNFe, u"1"},
});

// The blank is a regular entry with its own member, which keeps "no reference" apart from a text
// that is not listed.
constexpr auto ECFModRefPairs = std::to_array<Entry<TpcnECFModRef>>({
    {ECFModRefVazio, u""}, {ECFModRef2B, u"2B"}, {ECFModRef2C, u"2C"}, {ECFModRef2D, u"2D"},
});

// The codes are letters, listed in upper case; the blank again has its own member.
constexpr auto ISSQNcSitTribPairs = std::to_array<Entry<TpcnISSQNcSitTrib>>({
    {ISSQNcSitTribVazio, u""}, {ISSQNcSitTribNORMAL, u"N"}, {ISSQNcSitTribRETIDA, u"R"},
    {ISSQNcSitTribSUBSTITUTA, u"S"}, {ISSQNcSitTribISENTA, u"I"},
});

constexpr auto DestinoOperacaoPairs = std::to_array<Entry<TpcnDestinoOperacao>>({
    {doInterna, u"1"}, {doInterestadual, u"2"}, {doExterior, u"3"},
});

constexpr auto ConsumidorFinalPairs = std::to_array<Entry<TpcnConsumidorFinal>>({
    {cfNao, u"0"}, {cfConsumidorFinal, u"1"},
});

// pcOutros is "9" although it follows "5"; the codes between are not listed.
constexpr auto PresencaCompradorPairs = std::to_array<Entry<TpcnPresencaComprador>>({
    {pcNao, u"0"}, {pcPresencial, u"1"}, {pcInternet, u"2"}, {pcTeleatendimento, u"3"}, {pcEntregaDomicilio, u"4"},
    {pcPresencialForaEstabelecimento, u"5"}, {pcOutros, u"9"},
});

// Codes have no leading zero: tvMaritima is listed as "1", not "01", and two digits start at "10".
constexpr auto TipoViaTranspPairs = std::to_array<Entry<TpcnTipoViaTransp>>({
    {tvMaritima, u"1"}, {tvFluvial, u"2"}, {tvLacustre, u"3"}, {tvAerea, u"4"}, {tvPostal, u"5"},
    {tvFerroviaria, u"6"}, {tvRodoviaria, u"7"}, {tvConduto, u"8"}, {tvMeiosProprios, u"9"},
    {tvEntradaSaidaFicta, u"10"}, {tvCourier, u"11"}, {tvEmMaos, u"12"}, {tvPorReboque, u"13"},
});

constexpr auto TipoIntermedioPairs = std::to_array<Entry<TpcnTipoIntermedio>>({
    {tiContaPropria, u"1"}, {tiContaOrdem, u"2"}, {tiEncomenda, u"3"},
});

constexpr auto indISSPairs = std::to_array<Entry<TpcnindISS>>({
    {iiExigivel, u"1"}, {iiNaoIncidencia, u"2"}, {iiIsencao, u"3"}, {iiExportacao, u"4"}, {iiImunidade, u"5"},
    {iiExigSuspDecisaoJudicial, u"6"}, {iiExigSuspProcessoAdm, u"7"},
});

// Three states are kept apart: blank for not informed, "0" for an explicit no and "1" for yes.
// Merging the blank with "0" would lose that difference when a note is read and written back.
constexpr auto indSomaPISSTPairs = std::to_array<Entry<TIndSomaPISST>>({
    {ispNenhum, u""}, {ispPISSTNaoCompoe, u"0"}, {ispPISSTCompoe, u"1"},
});

// Has the same three states as indSomaPISSTPairs, with its own enum.
constexpr auto indSomaCOFINSSTPairs = std::to_array<Entry<TIndSomaCOFINSST>>({
    {iscNenhum, u""}, {iscCOFINSSTNaoCompoe, u"0"}, {iscCOFINSSTCompoe, u"1"},
});

constexpr auto FinNFePairs = std::to_array<Entry<TpcnFinalidadeNFe>>({
    {fnNormal, u"1"}, {fnComplementar, u"2"}, {fnAjuste, u"3"}, {fnDevolucao, u"4"}, {fnCredito, u"5"},
    {fnDebito, u"6"},
});

// toOutros carries "0" but stands last, so the position must not be taken for the code.
constexpr auto tpOPPairs = std::to_array<Entry<TpcnTipoOperacao>>({
    {toVendaConcessionaria, u"1"}, {toFaturamentoDireto, u"2"}, {toVendaDireta, u"3"}, {toOutros, u"0"},
});
// The texts repeat the code in front, so a changed code in tpOPPairs has to be changed here by
// hand; the check below compares values only.
constexpr auto tpOPDescr = std::to_array<Entry<TpcnTipoOperacao>>({
    {toVendaConcessionaria, u"1-VENDA CONCESSIONÁRIA"}, {toFaturamentoDireto, u"2-FAT. DIRETO CONS. FINAL"},
    {toVendaDireta, u"3-VENDA DIRETA"}, {toOutros, u"0-OUTROS"},
});
static_assert(sameValues(tpOPPairs, tpOPDescr));

constexpr auto condVeicPairs = std::to_array<Entry<TpcnCondicaoVeiculo>>({
    {cvAcabado, u"1"}, {cvInacabado, u"2"}, {cvSemiAcabado, u"3"},
});
constexpr auto condVeicDescr = std::to_array<Entry<TpcnCondicaoVeiculo>>({
    {cvAcabado, u"1-ACABADO"}, {cvInacabado, u"2-INACABADO"}, {cvSemiAcabado, u"3-SEMI-ACABADO"},
});
static_assert(sameValues(condVeicPairs, condVeicDescr));

constexpr auto tpArmaPairs = std::to_array<Entry<TpcnTipoArma>>({{taUsoPermitido, u"0"}, {taUsoRestrito, u"1"}});
constexpr auto tpArmaDescr = std::to_array<Entry<TpcnTipoArma>>({
    {taUsoPermitido, u"0-USO PERMITIDO"}, {taUsoRestrito, u"1-USO RESTRITO"},
});
static_assert(sameValues(tpArmaPairs, tpArmaDescr));

// Uses "S" and "N" instead of digits, with the blank tied to ieNenhum.
constexpr auto IndEscalaPairs = std::to_array<Entry<TpcnIndEscala>>({
    {ieRelevante, u"S"}, {ieNaoRelevante, u"N"}, {ieNenhum, u""},
});

// mfSemFrete is "9" and follows "4" directly, so the codes are not positions.
constexpr auto modFretePairs = std::to_array<Entry<TpcnModalidadeFrete>>({
    {mfContaEmitente, u"0"}, {mfContaDestinatario, u"1"}, {mfContaTerceiros, u"2"}, {mfProprioRemetente, u"3"},
    {mfProprioDestinatario, u"4"}, {mfSemFrete, u"9"},
});
// The wording for 0 and 1 here is used for versions other than ve400; modFreteToDesStr replaces
// those two for ve400.
constexpr auto modFreteDescr = std::to_array<Entry<TpcnModalidadeFrete>>({
    {mfContaEmitente, u"0 - EMITENTE"}, {mfContaDestinatario, u"1 - DEST/REM"},
    {mfContaTerceiros, u"2 - TERCEIROS"}, {mfProprioRemetente, u"3 - PROP/REMT"},
    {mfProprioDestinatario, u"4 - PROP/DEST"}, {mfSemFrete, u"9 - SEM FRETE"},
});
static_assert(sameValues(modFretePairs, modFreteDescr));

// The blank and "0" mean different things here: iiSemOperacao is blank, while "0" states an
// operation without an intermediary.
constexpr auto IndIntermedPairs = std::to_array<Entry<TindIntermed>>({
    {iiSemOperacao, u""}, {iiOperacaoSemIntermediador, u"0"}, {iiOperacaoComIntermediador, u"1"},
});

// The codes have two digits and gaps: 08, 10, 12, 14, 15. The zero in "08" is part of the text, so
// writing the code as a plain number would lose it.
constexpr auto tpAtoPairs = std::to_array<Entry<TtpAto>>({
    {taNenhum, u""}, {taTermoAcordo, u"08"}, {taRegimeEspecial, u"10"}, {taAutorizacaoEspecifica, u"12"},
    {taAjusteSNIEF, u"14"}, {taConvenioICMS, u"15"},
});

constexpr auto indImportPairs = std::to_array<Entry<TindImport>>({{iiNacional, u"0"}, {iiImportado, u"1"}});

// Just two codes, "1" and "9", with no blank entry for an absent reason.
constexpr auto motRedAdRemPairs = std::to_array<Entry<TmotRedAdRem>>({
    {motTranspColetivo, u"1"}, {motOutros, u"9"},
});

// The blank stands first, so each code equals its position: tpgGTA is at index 1 with "1".
// TtpGuiaToStr and StrToTtpGuia work from this table.
constexpr auto TtpGuiaArrayStrings = std::to_array<Entry<TtpGuia>>({
    {tpgNenhum, u""}, {tpgGTA, u"1"}, {tpgTTA, u"2"}, {tpgDTA, u"3"}, {tpgATV, u"4"}, {tpgPTV, u"5"},
    {tpgGTV, u"6"}, {tpgGuiaFlorestal, u"7"},
});
// A guide type inserted out of place would pair members with the wrong codes; this stops the build
// instead.
static_assert(codetable::inMemberOrder(TtpGuiaArrayStrings));

// Position and code agree here too, but the texts have two digits: index 3 is "03".
constexpr auto TtpNFCreditoArrayStrings = std::to_array<Entry<TtpNFCredito>>({
    {tcNenhum, u""}, {tcMultaJuros, u"01"}, {tcApropriacaoCreditoPresumido, u"02"}, {tcRetorno, u"03"},
    {tcReducaoValores, u"04"}, {tcTransferenciaCreditoSucessao, u"05"}, {tcRetornoRecusaParcial, u"06"},
});
static_assert(codetable::inMemberOrder(TtpNFCreditoArrayStrings));

constexpr auto ModeloDFPairs = std::to_array<Entry<TpcnModeloDF>>({{moNFe, u"55"}, {moNFCe, u"65"}});

// These texts carry two decimals, as in "3.10". A new version also needs a case in VersaoDFToDbl
// and a range in DblToVersaoDF, which do not read this table.
constexpr auto VersaoDFPairs = std::to_array<Entry<TpcnVersaoDF>>({
    {ve200, u"2.00"}, {ve300, u"3.00"}, {ve310, u"3.10"}, {ve400, u"4.00"},
});

// The texts are for writing; VersaoQrCodeToDbl takes its number from the enum value, not from
// here.
constexpr auto VersaoQrCodePairs = std::to_array<Entry<TpcnVersaoQrCode>>({
    {veqr000, u"0"}, {veqr100, u"1"}, {veqr200, u"2"}, {veqr300, u"3"},
});

// Member order, not code order: "20" follows "99", and "23" follows "91". New forms belong where
// their member stands in the enum, even if the list then looks unsorted.
constexpr auto FormaPagamentoPairs = std::to_array<Entry<TpcnFormaPagamento>>({
    {fpDinheiro, u"01"}, {fpCheque, u"02"}, {fpCartaoCredito, u"03"}, {fpCartaoDebito, u"04"},
    {fpCreditoLoja, u"05"}, {fpValeAlimentacao, u"10"}, {fpValeRefeicao, u"11"}, {fpValePresente, u"12"},
    {fpValeCombustivel, u"13"}, {fpDuplicataMercantil, u"14"}, {fpBoletoBancario, u"15"},
    {fpDepositoBancario, u"16"}, {fpPagamentoInstantaneo, u"17"}, {fpTransfBancario, u"18"},
    {fpProgramaFidelidade, u"19"}, {fpSemPagamento, u"90"}, {fpRegimeEspecial, u"98"}, {fpOutro, u"99"},
    {fpPagamentoInstantaneoEstatico, u"20"}, {fpCreditoEmLojaPorDevolucao, u"21"}, {fpFalhaHardware, u"22"},
    {fpPagamentoPosterior, u"91"}, {fpPagInstantaneoPIXAutomatico, u"23"}, {fpTEFBookTransfer, u"24"},
});
// Descriptions in the same order as the codes above. The text of fpOutro is only a fallback, since
// FormaPagamentoToDescricao prefers the caller's own wording.
constexpr auto FormaPagamentoDescr = std::to_array<Entry<TpcnFormaPagamento>>({
    {fpDinheiro, u"Dinheiro"}, {fpCheque, u"Cheque"}, {fpCartaoCredito, u"Cartão de Crédito"},
    {fpCartaoDebito, u"Cartão de Débito"}, {fpCreditoLoja, u"Cartão da Loja (Private Label)"},
    {fpValeAlimentacao, u"Vale Alimentação"}, {fpValeRefeicao, u"Vale Refeição"},
    {fpValePresente, u"Vale Presente"}, {fpValeCombustivel, u"Vale Combustível"},
    {fpDuplicataMercantil, u"Duplicata Mercantil"}, {fpBoletoBancario, u"Boleto Bancário"},
    {fpDepositoBancario, u"Deposito Bancário"}, {fpPagamentoInstantaneo, u"PIX - Dinâmico"},
    {fpTransfBancario, u"Transferência Bancária"}, {fpProgramaFidelidade, u"Programa Fidelidade"},
    {fpSemPagamento, u"Sem Pagamento"}, {fpRegimeEspecial, u"Regime Especial NFF"}, {fpOutro, u"Outro"},
    {fpPagamentoInstantaneoEstatico, u"PIX - Estático"}, {fpCreditoEmLojaPorDevolucao, u"Crédito em Loja"},
    {fpFalhaHardware, u"Falha de hardware do sistema emissor"}, {fpPagamentoPosterior, u"Pagamento Posterior"},
    {fpPagInstantaneoPIXAutomatico, u"PIX - Automatico"}, {fpTEFBookTransfer, u"TEF - Book Transfer"},
});
// The two checks work together: the codes are in member order and the descriptions follow the
// codes, so the descriptions are in member order as well.
static_assert(codetable::inMemberOrder(FormaPagamentoPairs) && sameValues(FormaPagamentoPairs, FormaPagamentoDescr));

// Codes run from 01 to 27 and then jump to 99. The closing blank pair is a listed text for a card
// without a brand and carries noCode.
constexpr auto BandeiraCartaoPairs = std::to_array<Entry<TpcnBandeiraCartao>>({
    {bcVisa, u"01"}, {bcMasterCard, u"02"}, {bcAmericanExpress, u"03"}, {bcSorocred, u"04"}, {bcDinersClub, u"05"},
    {bcElo, u"06"}, {bcHipercard, u"07"}, {bcAura, u"08"}, {bcCabal, u"09"}, {bcAlelo, u"10"},
    {bcBanesCard, u"11"}, {bcCalCard, u"12"}, {bcCredz, u"13"}, {bcDiscover, u"14"}, {bcGoodCard, u"15"},
    {bcGreenCard, u"16"}, {bcHiper, u"17"}, {bcJcB, u"18"}, {bcMais, u"19"}, {bcMaxVan, u"20"},
    {bcPolicard, u"21"}, {bcRedeCompras, u"22"}, {bcSodexo, u"23"}, {bcValeCard, u"24"}, {bcVerocheque, u"25"},
    {bcVR, u"26"}, {bcTicket, u"27"}, {bcOutros, u"99"}, {noCode<TpcnBandeiraCartao>, u""},
});
constexpr auto BandeiraCartaoDescr = std::to_array<Entry<TpcnBandeiraCartao>>({
    {bcVisa, u"Visa"}, {bcMasterCard, u"MasterCard"}, {bcAmericanExpress, u"AmericanExpress"},
    {bcSorocred, u"Sorocred"}, {bcDinersClub, u"Diners Club"}, {bcElo, u"Elo"}, {bcHipercard, u"Hipercard"},
    {bcAura, u"Aura"}, {bcCabal, u"Cabal"}, {bcAlelo, u"Alelo"}, {bcBanesCard, u"BanesCard"},
    {bcCalCard, u"CalCard"}, {bcCredz, u"Credz"}, {bcDiscover, u"Discover"}, {bcGoodCard, u"GoodCard"},
    {bcGreenCard, u"GreenCard"}, {bcHiper, u"Hiper"}, {bcJcB, u"JcB"}, {bcMais, u"Mais"}, {bcMaxVan, u"MaxVan"},
    {bcPolicard, u"Policard"}, {bcRedeCompras, u"RedeCompras"}, {bcSodexo, u"Sodexo"}, {bcValeCard, u"ValeCard"},
    {bcVerocheque, u"Verocheque"}, {bcVR, u"VR"}, {bcTicket, u"Ticket"}, {bcOutros, u"Outros"},
    {noCode<TpcnBandeiraCartao>, u""},
});
// Only agreement between the two tables is checked. The last pair has value 255 at index 28, so
// value and position differ there.
static_assert(sameValues(BandeiraCartaoPairs, BandeiraCartaoDescr));

// taEmpresaSucessora, "8", comes after "9", and "4" and "7" are not listed, so neither sorting nor
// indexing by code works here.
constexpr auto TipoAutorPairs = std::to_array<Entry<TpcnTipoAutor>>({
    {taEmpresaEmitente, u"1"}, {taEmpresaDestinataria, u"2"}, {taEmpresa, u"3"}, {taFisco, u"5"}, {taRFB, u"6"},
    {taOutros, u"9"}, {taEmpresaSucessora, u"8"},
});

// The blank is tied to taNaoInformar, which keeps "leave it out" apart from the explicit "0" of
// taNaoPermite.
constexpr auto AutorizacaoPairs = std::to_array<Entry<TAutorizacao>>({
    {taNaoPermite, u"0"}, {taPermite, u"1"}, {taNaoInformar, u""},
});

constexpr auto tpMotivoPairs = std::to_array<Entry<TtpMotivo>>({
    {tmNaoEncontrado, u"1"}, {tmRecusa, u"2"}, {tmInexistente, u"3"}, {tmOutro, u"4"},
});

constexpr auto IndOperacaoPairs = std::to_array<Entry<TpcnIndOperacao>>({
    {ioConsultaCSC, u"1"}, {ioNovoCSC, u"2"}, {ioRevogaCSC, u"3"},
});

// The one list of event codes, read by StrToTpEventoNFe and handed out by nfeEventCodes.
// teNaoMapeado is an ordinary entry at the front. A new event changes the length, which is part of
// the accessor's type, so the 51 there must follow. An event with its own schema also needs its
// "e" text in SchemaEventoPairs.
constexpr auto NFeEventCodes = std::to_array<Entry<TDOVaTipoEvento>>({
    {teNaoMapeado, u"-99999"}, {teCCe, u"110110"}, {teCancelamento, u"110111"}, {teCancSubst, u"110112"},
    {teEPECNFe, u"110140"}, {tePedProrrog1, u"111500"}, {tePedProrrog2, u"111501"}, {teCanPedProrrog1, u"111502"},
    {teCanPedProrrog2, u"111503"}, {teManifDestConfirmacao, u"210200"}, {teManifDestCiencia, u"210210"},
    {teManifDestDesconhecimento, u"210220"}, {teManifDestOperNaoRealizada, u"210240"}, {teRegistroCTe, u"610600"},
    {teMDFeAutorizadoComCTe, u"610614"}, {teAverbacaoExportacao, u"790700"}, {teVistoriaSuframa, u"990900"},
    {teConfInternalizacao, u"990910"}, {teComprEntrega, u"110180"}, {teRegPasAutMDFeComCte, u"610554"},
    {teRegPasNfeProMDFe, u"610510"}, {teCancelamentoMDFeAutComCTe, u"610615"}, {teMDFeAutorizado, u"610610"},
    {teComprEntregaNFe, u"110130"}, {teCancComprEntregaNFe, u"110131"}, {teAtorInteressadoNFe, u"110150"},
    {teComprEntregaCTe, u"610130"}, {teCancComprEntregaCTe, u"610131"}, {teCTeCancelado, u"610601"},
    {teInsucessoEntregaNFe, u"110192"}, {teCancInsucessoEntregaNFe, u"110193"},
    {teRegPasNfeProMDFeCte, u"610514"}, {teRegistroPassagemNFe, u"610500"}, {teConcFinanceira, u"110750"},
    {teCancConcFinanceira, u"110751"}, {teRegistroPassagemMDFe, u"510630"}, {teCancGenerico, u"110001"},
    {tePagIntegLibCredPresAdq, u"112110"}, {teImporALCZFM, u"112120"},
    {tePerecPerdaRouboFurtoTranspContratFornec, u"112130"}, {teFornecNaoRealizPagAntec, u"112140"},
    {teSolicApropCredPres, u"211110"}, {teDestItemConsPessoal, u"211120"},
    {tePerecPerdaRouboFurtoTranspContratAqu, u"211124"}, {teAceiteDebitoApuracaoNotaCredito, u"211128"},
    {teImobilizacaoItem, u"211130"}, {teSolicApropCredCombustivel, u"211140"},
    {teSolicApropCredBensServicos, u"211150"}, {teManifPedTransfCredIBSSucessao, u"212110"},
    {teManifPedTransfCredCBSSucessao, u"212120"}, {teAtualizacaoDataPrevisaoEntrega, u"112150"},
});

// Each text is "e" followed by a code found in NFeEventCodes: 110111 of teCancelamento becomes
// "e110111" for schcancNFe. Nothing checks the two tables against each other, so a code must be
// kept equal by hand. Schemas that are not for a single event, such as schNfe, have no entry.
constexpr auto SchemaEventoPairs = std::to_array<Entry<TSchemaNFe>>({
    {schCancGenerico, u"e110001"}, {schEnvCCe, u"e110110"}, {schcancNFe, u"e110111"}, {schCancSubst, u"e110112"},
    {schEnvEPEC, u"e110140"}, {schPedProrrog1, u"e111500"}, {schPedProrrog2, u"e111501"},
    {schCanPedProrrog1, u"e111502"}, {schCanPedProrrog2, u"e111503"}, {schManifDestConfirmacao, u"e210200"},
    {schManifDestCiencia, u"e210210"}, {schManifDestDesconhecimento, u"e210220"},
    {schManifDestOperNaoRealizada, u"e210240"}, {schCompEntrega, u"e110130"}, {schCancCompEntrega, u"e110131"},
    {schAtorInteressadoNFe, u"e110150"}, {schInsucessoEntregaNFe, u"e110192"},
    {schCancInsucessoEntregaNFe, u"e110193"}, {schConcFinanceira, u"e110750"},
    {schCancConcFinanceira, u"e110751"}, {schPagIntegLibCredPresAdq, u"e112110"}, {schImporALCZFM, u"e112120"},
    {schPerecPerdaRouboFurtoTranspContratFornec, u"e112130"}, {schFornecNaoRealizPagAntec, u"e112140"},
    {schSolicApropCredPres, u"e211110"}, {schDestItemConsPessoal, u"e211120"},
    {schPerecPerdaRouboFurtoTranspContratAqu, u"e211124"}, {schAceiteDebitoApuracaoNotaCredito, u"e211128"},
    {schImobilizacaoItem, u"e211130"}, {schSolicApropCredCombustivel, u"e211140"},
    {schSolicApropCredBensServicos, u"e211150"}, {schManifPedTransfCredIBSSucessao, u"e212110"},
    {schManifPedTransfCredCBSSucessao, u"e212120"}, {schAtualizacaoDataPrevisaoEntrega, u"e112150"},
});

// Member names without their "sch" prefix.
constexpr auto SchemaNFeNames = std::to_array<Entry<TSchemaNFe>>({
    {schErro, u"Erro"}, {schNfe, u"Nfe"}, {schcancNFe, u"cancNFe"}, {schInutNFe, u"InutNFe"},
    {schEnvCCe, u"EnvCCe"}, {schEnvEventoCancNFe, u"EnvEventoCancNFe"}, {schEnvConfRecebto, u"EnvConfRecebto"},
    {schEnvEPEC, u"EnvEPEC"}, {schconsReciNFe, u"consReciNFe"}, {schconsSitNFe, u"consSitNFe"},
    {schconsStatServ, u"consStatServ"}, {schconsCad, u"consCad"}, {schenvEvento, u"envEvento"},
    {schconsNFeDest, u"consNFeDest"}, {schdownloadNFe, u"downloadNFe"}, {schretEnviNFe, u"retEnviNFe"},
    {schadmCscNFCe, u"admCscNFCe"}, {schdistDFeInt, u"distDFeInt"}, {scheventoEPEC, u"eventoEPEC"},
    {schCancSubst, u"CancSubst"}, {schPedProrrog1, u"PedProrrog1"}, {schPedProrrog2, u"PedProrrog2"},
    {schCanPedProrrog1, u"CanPedProrrog1"}, {schCanPedProrrog2, u"CanPedProrrog2"},
    {schManifDestConfirmacao, u"ManifDestConfirmacao"}, {schManifDestCiencia, u"ManifDestCiencia"},
    {schManifDestDesconhecimento, u"ManifDestDesconhecimento"},
    {schManifDestOperNaoRealizada, u"ManifDestOperNaoRealizada"}, {schCompEntrega, u"CompEntrega"},
    {schCancCompEntrega, u"CancCompEntrega"}, {schAtorInteressadoNFe, u"AtorInteressadoNFe"},
    {schInsucessoEntregaNFe, u"InsucessoEntregaNFe"}, {schCancInsucessoEntregaNFe, u"CancInsucessoEntregaNFe"},
    {schConcFinanceira, u"ConcFinanceira"}, {schCancConcFinanceira, u"CancConcFinanceira"},
    {schCancGenerico, u"CancGenerico"}, {schPagIntegLibCredPresAdq, u"PagIntegLibCredPresAdq"},
    {schImporALCZFM, u"ImporALCZFM"},
    {schPerecPerdaRouboFurtoTranspContratFornec, u"PerecPerdaRouboFurtoTranspContratFornec"},
    {schFornecNaoRealizPagAntec, u"FornecNaoRealizPagAntec"}, {schSolicApropCredPres, u"SolicApropCredPres"},
    {schDestItemConsPessoal, u"DestItemConsPessoal"},
    {schPerecPerdaRouboFurtoTranspContratAqu, u"PerecPerdaRouboFurtoTranspContratAqu"},
    {schAceiteDebitoApuracaoNotaCredito, u"AceiteDebitoApuracaoNotaCredito"},
    {schImobilizacaoItem, u"ImobilizacaoItem"}, {schSolicApropCredCombustivel, u"SolicApropCredCombustivel"},
    {schSolicApropCredBensServicos, u"SolicApropCredBensServicos"},
    {schManifPedTransfCredIBSSucessao, u"ManifPedTransfCredIBSSucessao"},
    {schManifPedTransfCredCBSSucessao, u"ManifPedTransfCredCBSSucessao"},
    {schAtualizacaoDataPrevisaoEntrega, u"AtualizacaoDataPrevisaoEntrega"},
});
// SchemaNFeToStr uses this as a table by member, so a schema added to the enum needs its name at
// the matching place.
static_assert(codetable::inMemberOrder(SchemaNFeNames));

// The three address layouts have no service name.
constexpr auto ServicoPairs = std::to_array<Entry<TLayOut>>({
    {LayNfeRecepcao, u"NfeRecepcao"}, {LayNfeRetRecepcao, u"NfeRetRecepcao"},
    {LayNfeCancelamento, u"NfeCancelamento"}, {LayNfeInutilizacao, u"NfeInutilizacao"},
    {LayNfeConsulta, u"NfeConsultaProtocolo"}, {LayNfeStatusServico, u"NfeStatusServico"},
    {LayNfeCadastro, u"NfeConsultaCadastro"}, {LayNFeCCe, u"RecepcaoEvento"}, {LayNFeEvento, u"RecepcaoEvento"},
    {LayNFeEventoAN, u"RecepcaoEvento"}, {LayNFeConsNFeDest, u"NfeConsultaDest"},
    {LayNFeDownloadNFe, u"NfeDownloadNF"}, {LayNfeAutorizacao, u"NfeAutorizacao"},
    {LayNfeRetAutorizacao, u"NfeRetAutorizacao"}, {LayAdministrarCSCNFCe, u"AdministrarCSCNFCe"},
    {LayDistDFeInt, u"NFeDistribuicaoDFe"}, {LayNFCeEPEC, u"EventoEPEC"},
});

// Ties a service layout to the schema of its message. The layout is stored only so that the order
// can be proved while compiling.
struct LayOutSchema
{
    // Must equal the entry's index, because LayOutToSchema never compares it.
    TLayOut layout;
    // schErro here means that the layout has no schema.
    TSchemaNFe schema;
};
// Several layouts may share a schema: the three event layouts give schenvEvento, and both
// LayNfeRecepcao and LayNfeAutorizacao give schNfe. The address layouts at the end are listed with
// schErro so that the table has no holes.
constexpr LayOutSchema LayOutSchemas[] = {
    {LayNfeRecepcao, schNfe}, {LayNfeRetRecepcao, schconsReciNFe}, {LayNfeCancelamento, schcancNFe},
    {LayNfeInutilizacao, schInutNFe}, {LayNfeConsulta, schconsSitNFe}, {LayNfeStatusServico, schconsStatServ},
    {LayNfeCadastro, schconsCad}, {LayNFeCCe, schenvEvento}, {LayNFeEvento, schenvEvento},
    {LayNFeEventoAN, schenvEvento}, {LayNFeConsNFeDest, schconsNFeDest}, {LayNFeDownloadNFe, schdownloadNFe},
    {LayNfeAutorizacao, schNfe}, {LayNfeRetAutorizacao, schretEnviNFe}, {LayAdministrarCSCNFCe, schadmCscNFCe},
    {LayDistDFeInt, schdistDFeInt}, {LayNFCeEPEC, scheventoEPEC}, {LayNFeURLQRCode, schErro},
    {LayURLConsultaNFe, schErro}, {LayURLConsultaNFCe, schErro},
};
// Proves that entry i describes layout i, on which the unsearched access in LayOutToSchema
// depends.
constexpr bool layOutSchemasInOrder()
{
    for (std::size_t i = 0; i < std::size(LayOutSchemas); ++i)
        if (static_cast<std::size_t>(LayOutSchemas[i].layout) != i)
            return false;
    // The loop alone would accept a table cut short at the end; this ties the length to the last
    // layout. With LayURLConsultaNFCe at index 19 the table must have 20 entries. A layout placed
    // after it needs this bound moved.
    return std::size(LayOutSchemas) == LayURLConsultaNFCe + 1;
}
static_assert(layOutSchemasInOrder());

// Found by code, not by position: code 9 stands at index 5. Code 0 is a real entry here, unlike in
// the colour and fuel tables.
constexpr auto RestricaoTexts = std::to_array<Entry<int>>({
    {0, u"0-NÃO HÁ"}, {1, u"1-ALIENAÇÃO FIDUCIÁRIA"}, {2, u"2-RESERVA DE DOMICÍLIO"},
    {3, u"3-RESERVA DE DOMÍNIO"}, {4, u"4-PENHOR DE VEÍCULOS"}, {9, u"9-OUTRAS"},
});

// The printed prefix has two digits while the key is a number, so "4" and "04" both print
// "04-BRANCA".
constexpr auto CorDENATRANTexts = std::to_array<Entry<int>>({
    {1, u"01-AMARELO"}, {2, u"02-AZUL"}, {3, u"03-BEGE"}, {4, u"04-BRANCA"}, {5, u"05-CINZA"},
    {6, u"06-DOURADA"}, {7, u"07-GRENÁ"}, {8, u"08-LARANJA"}, {9, u"09-MARROM"}, {10, u"10-PRATA"},
    {11, u"11-PRETA"}, {12, u"12-ROSA"}, {13, u"13-ROXA"}, {14, u"14-VERDE"}, {15, u"15-VERMELHA"},
    {16, u"16-FANTASIA"},
});

// Starts at 1, so 0 has no text and prints through the fallback of codeText.
constexpr auto EspecieTexts = std::to_array<Entry<int>>({
    {1, u"01-PASSAGEIRO"}, {2, u"02-CARGA"}, {3, u"03-MISTO"}, {4, u"04-CORRIDA"}, {5, u"05-TRAÇÃO"},
    {6, u"06-ESPECIAL"}, {7, u"07-COLEÇÃO"},
});

// Codes 1 to 26 without a gap; lookup still goes by the stored code, so the order does not affect
// the result.
constexpr auto TipoVeiculoTexts = std::to_array<Entry<int>>({
    {1, u"01-BICICLETA"}, {2, u"02-CICLOMOTOR"}, {3, u"03-MOTONETA"}, {4, u"04-MOTOCICLETA"}, {5, u"05-TRICICLO"},
    {6, u"06-AUTOMÓVEL"}, {7, u"07-MICROONIBUS"}, {8, u"08-ONIBUS"}, {9, u"09-BONDE"}, {10, u"10-REBOQUE"},
    {11, u"11-SEMI-REBOQUE"}, {12, u"12-CHARRETE"}, {13, u"13-CAMIONETA"}, {14, u"14-CAMINHÃO"},
    {15, u"15-CARROÇA"}, {16, u"16-CARRO DE MÃO"}, {17, u"17-CAMINHÃO TRATOR"}, {18, u"18-TRATOR DE RODAS"},
    {19, u"19-TRATOR DE ESTEIRAS"}, {20, u"20-TRATOR MISTO"}, {21, u"21-QUADRICICLO"},
    {22, u"22-CHASSI/PLATAFORMA"}, {23, u"23-CAMINHONETE"}, {24, u"24-SIDE-CAR"}, {25, u"25-UTILITÁRIO"},
    {26, u"26-MOTOR-CASA"},
});

// Covers codes 1 to 27 with wording of its own. TveicProd::CombDescricao has a separate table that
// ends at 18, so a change to one does not reach the other.
constexpr auto CombustivelTexts = std::to_array<Entry<int>>({
    {1, u"01-ÁLCOOL"}, {2, u"02-GASOLINA"}, {3, u"03-DIESEL"}, {4, u"04-GASOGÊNIO"}, {5, u"05-GÁS METANO"},
    {6, u"06-ELETRICO/F INTERNA"}, {7, u"07-ELETRICO/F EXTERNA"}, {8, u"08-GASOLINA/GNC"},
    {9, u"09-ÁLCOOL/GNC"}, {10, u"10-DIESEL / GNC"}, {11, u"11-VIDE CAMPO OBSERVAÇÃO"}, {12, u"12-ÁLCOOL/GNV"},
    {13, u"13-GASOLINA/GNV"}, {14, u"14-DIESEL/GNV"}, {15, u"15-GÁS NATURAL VEICULAR"},
    {16, u"16-ÁLCOOL/GASOLINA"}, {17, u"17-GASOLINA/ÁLCOOL/GNV"}, {18, u"18-GASOLINA/ELÉTRICO"},
    {19, u"19-GASOLINA/ÁLCOOL/ELÉTRICO"}, {20, u"20-GÁS/NATURAL/LIQUEFEITO"}, {21, u"21-DIESEL/ELÉTRICO"},
    {22, u"22-HÍBRIDO"}, {23, u"23-HÍBRIDO PLUG-IN"}, {24, u"24-ELÉTRICO"}, {25, u"25-CÉLULA COMBUSTÍVEL"},
    {26, u"26-HÍBRIDO/GÁS NATURAL VEICULAR"}, {27, u"27-ETANOL/ELÉTRICO"},
});

// A code without a text prints as the code followed directly by the words.
template <std::size_t N>
QString codeText(const std::array<Entry<int>, N> &texts, int code, const QString &asPassed, const char *words)
{
    // A plain search from the front: the first entry with the code wins, so a duplicate further
    // down would never be seen.
    for (const auto &e : texts)
        if (e.value == code)
            return e.text.toString();
    // asPassed is the caller's own form of the code, so "099" prints as "099" plus the words, not
    // as 99. The words hold accents and are decoded as UTF-8.
    return asPassed + QString::fromUtf8(words);
}

// Reads a code that arrives as text, ignoring blanks around it. Text that is no number gives 0,
// which suits its two callers: neither the colour nor the fuel table has a code 0, so such text
// ends in the fallback wording.
int wholeNumber(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}
}

// Returns a reference to the constant table, so nothing is copied and it stays valid for the whole
// run. The 51 must equal the number of entries in NFeEventCodes, or this does not compile.
const std::array<Entry<TDOVaTipoEvento>, 51> &nfeEventCodes() { return NFeEventCodes; }

namespace pcnConversaoNFe
{
using namespace codetable;

// One use defines two functions over one table: value to text, and text to value with an ok flag.
// Both names are passed in because they follow no single pattern. The macro is removed after the
// last use so that it stays local to this block.
#define PAIR_CONVERSIONS(Type, Pairs, ToStrName, StrToName)                                                        \
    QString ToStrName(Type v) { return pairToStr(Pairs, v); }                                                        \
    Type StrToName(bool &ok, const QString &s) { return pairStrTo(ok, s, Pairs); }

// This table serves two styles: the pair made here reports failure through ok, while IndpagToStrEX
// and StrToIndpagEX below use the raising conversion. The last use, ServicoPairs, has the text
// "RecepcaoEvento" for three layouts, so ServicoToLayOut cannot give back the layout that was
// written.
PAIR_CONVERSIONS(TpcnIndicadorPagamento, TpcnIndicadorPagamentoArrayStrings, IndpagToStr, StrToIndpag)
PAIR_CONVERSIONS(TpcnDeterminacaoBaseIcms, modBCPairs, modBCToStr, StrTomodBC)
PAIR_CONVERSIONS(TpcnDeterminacaoBaseIcmsST, modBCSTPairs, modBCSTToStr, StrTomodBCST)
PAIR_CONVERSIONS(TpcnMotivoDesoneracaoICMS, motDesICMSPairs, motDesICMSToStr, StrTomotDesICMS)
PAIR_CONVERSIONS(TpcnCstIpi, CSTIPIPairs, CSTIPIToStr, StrToCSTIPI)
PAIR_CONVERSIONS(TpcnIndicadorProcesso, indProcPairs, indProcToStr, StrToindProc)
PAIR_CONVERSIONS(TpcnCRT, CRTPairs, CRTToStr, StrToCRT)
PAIR_CONVERSIONS(TpcnIndicadorTotal, indTotPairs, indTotToStr, StrToindTot)
PAIR_CONVERSIONS(TpcnECFModRef, ECFModRefPairs, ECFModRefToStr, StrToECFModRef)
PAIR_CONVERSIONS(TpcnISSQNcSitTrib, ISSQNcSitTribPairs, ISSQNcSitTribToStr, StrToISSQNcSitTrib)
PAIR_CONVERSIONS(TpcnDestinoOperacao, DestinoOperacaoPairs, DestinoOperacaoToStr, StrToDestinoOperacao)
PAIR_CONVERSIONS(TpcnConsumidorFinal, ConsumidorFinalPairs, ConsumidorFinalToStr, StrToConsumidorFinal)
PAIR_CONVERSIONS(TpcnPresencaComprador, PresencaCompradorPairs, PresencaCompradorToStr, StrToPresencaComprador)
PAIR_CONVERSIONS(TpcnTipoViaTransp, TipoViaTranspPairs, TipoViaTranspToStr, StrToTipoViaTransp)
PAIR_CONVERSIONS(TpcnTipoIntermedio, TipoIntermedioPairs, TipoIntermedioToStr, StrToTipoIntermedio)
PAIR_CONVERSIONS(TpcnindISS, indISSPairs, indISSToStr, StrToindISS)
PAIR_CONVERSIONS(TIndSomaPISST, indSomaPISSTPairs, indSomaPISSTToStr, StrToindSomaPISST)
PAIR_CONVERSIONS(TIndSomaCOFINSST, indSomaCOFINSSTPairs, indSomaCOFINSSTToStr, StrToindSomaCOFINSST)
PAIR_CONVERSIONS(TpcnFinalidadeNFe, FinNFePairs, FinNFeToStr, StrToFinNFe)
PAIR_CONVERSIONS(TpcnTipoOperacao, tpOPPairs, tpOPToStr, StrTotpOP)
PAIR_CONVERSIONS(TpcnCondicaoVeiculo, condVeicPairs, condVeicToStr, StrTocondVeic)
PAIR_CONVERSIONS(TpcnTipoArma, tpArmaPairs, tpArmaToStr, StrTotpArma)
PAIR_CONVERSIONS(TpcnIndEscala, IndEscalaPairs, IndEscalaToStr, StrToIndEscala)
PAIR_CONVERSIONS(TpcnModalidadeFrete, modFretePairs, modFreteToStr, StrTomodFrete)
PAIR_CONVERSIONS(TindIntermed, IndIntermedPairs, IndIntermedToStr, StrToIndIntermed)
PAIR_CONVERSIONS(TtpAto, tpAtoPairs, tpAtoToStr, StrTotpAto)
PAIR_CONVERSIONS(TindImport, indImportPairs, indImportToStr, StrToindImport)
PAIR_CONVERSIONS(TmotRedAdRem, motRedAdRemPairs, motRedAdRemToStr, StrTomotRedAdRem)
PAIR_CONVERSIONS(TpcnModeloDF, ModeloDFPairs, ModeloDFToStr, StrToModeloDF)
PAIR_CONVERSIONS(TpcnFormaPagamento, FormaPagamentoPairs, FormaPagamentoToStr, StrToFormaPagamento)
PAIR_CONVERSIONS(TpcnBandeiraCartao, BandeiraCartaoPairs, BandeiraCartaoToStr, StrToBandeiraCartao)
PAIR_CONVERSIONS(TpcnTipoAutor, TipoAutorPairs, TipoAutorToStr, StrToTipoAutor)
PAIR_CONVERSIONS(TAutorizacao, AutorizacaoPairs, AutorizacaoToStr, StrToAutorizacao)
PAIR_CONVERSIONS(TtpMotivo, tpMotivoPairs, tpMotivoToStr, StrTotpMotivo)
PAIR_CONVERSIONS(TpcnIndOperacao, IndOperacaoPairs, IndOperacaoToStr, StrToIndOperacao)
PAIR_CONVERSIONS(TLayOut, ServicoPairs, LayOutToServico, ServicoToLayOut)
#undef PAIR_CONVERSIONS

TDOVaTipoEvento StrToTpEventoNFe(bool &ok, const QString &s) { return pairStrTo(ok, s, NFeEventCodes); }

QString IndpagToStrEX(TpcnIndicadorPagamento v) { return toStr(TpcnIndicadorPagamentoArrayStrings, v); }
// Has no ok flag, unlike StrToIndpag; the type name is handed to strTo along with the table and
// the text.
TpcnIndicadorPagamento StrToIndpagEX(const QString &s)
{
    return strTo(TpcnIndicadorPagamentoArrayStrings, "TpcnIndicadorPagamento", s);
}

// Same values as indProcToStr but with the wording for people; its result is not a code that
// StrToindProc lists.
QString indProcToDescrStr(TpcnIndicadorProcesso v) { return pairToStr(indProcDescr, v); }

QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao)
{
    // Only modes 0 and 1 have another wording in version 4.00: mfContaEmitente gives "0 -
    // REMETENTE" with ve400 and "0 - EMITENTE" with ve310. The test is for equality, so any other
    // version takes the table's words.
    if (versao == ve400)
    {
        if (v == mfContaEmitente)
            return QStringLiteral("0 - REMETENTE");
        if (v == mfContaDestinatario)
            return QStringLiteral("1 - DESTINATARIO");
    }
    // Reached for every mode of the other versions, and for ve400 with the modes that kept their
    // wording, such as "9 - SEM FRETE".
    return pairToStr(modFreteDescr, v);
}

QString TtpGuiaToStr(TtpGuia v) { return toStr(TtpGuiaArrayStrings, v); }
// Like StrToIndpagEX, it has no ok flag, so callers cannot treat it like the StrTo functions made
// by the macro.
TtpGuia StrToTtpGuia(const QString &s) { return strTo(TtpGuiaArrayStrings, "TtpGuia", s); }
QString tpNFCreditoToStr(TtpNFCredito v) { return toStr(TtpNFCreditoArrayStrings, v); }
TtpNFCredito StrTotpNFCredito(const QString &s) { return strTo(TtpNFCreditoArrayStrings, "TtpNFCredito", s); }

QString ModeloDFToPrefixo(TpcnModeloDF v)
{
    // Everything other than moNFCe takes the "NFe" prefix, so a further model would need its own
    // branch.
    return v == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

QString VersaoDFToStr(TpcnVersaoDF v) { return pairToStr(VersaoDFPairs, v); }

double VersaoDFToDbl(TpcnVersaoDF v)
{
    // The numbers match the limits in DblToVersaoDF, so each of the four versions converts to a
    // number and back to itself. 3.1 has no exact binary form, but the same literal is used on
    // both sides and compares equal.
    switch (v)
    {
    case ve200:
        return 2.0;
    case ve300:
        return 3.0;
    case ve310:
        return 3.1;
    case ve400:
        return 4.0;
    }
    // Reached only by a value outside the four cases. Passing this 0 on to DblToVersaoDF would
    // give ve200, not a failure.
    return 0;
}

// Maps ranges, not exact numbers: 3.05 gives ve300, 3.5 gives ve310 and 5 gives ve400. A true ok
// therefore does not mean that the number is a published version.
TpcnVersaoDF DblToVersaoDF(bool &ok, double v)
{
    ok = true;
    // Every number below 3 ends here, including 0 and negative ones, with ok left true.
    if (v == 2 || v < 3)
        return ve200;
    if (v >= 3 && v < 3.1)
        return ve300;
    // The lower limit is included, so 3.1 itself is ve310, while the range before stops just short
    // of it.
    if (v >= 3.1 && v < 4)
        return ve310;
    if (v >= 4)
        return ve400;
    ok = false;  // only a value that is not a number gets here
    // Comparisons with NaN are all false, so no range took it; ve310 is only a filler that goes
    // with ok false.
    return ve310;
}

QString VersaoQrCodeToStr(TpcnVersaoQrCode v) { return pairToStr(VersaoQrCodePairs, v); }
// The enum's own numeric value is the result, so reordering or renumbering the members changes the
// number even if VersaoQrCodePairs stays the same.
double VersaoQrCodeToDbl(TpcnVersaoQrCode v) { return static_cast<double>(v); }

QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString &xPag)
{
    // The caller's text counts only for fpOutro and only if something is left after trimming; it
    // is returned untrimmed. Blanks alone give "Outro", and for fpDinheiro the text is ignored.
    if (v == fpOutro && !xPag.trimmed().isEmpty())
        return xPag;
    return pairToStr(FormaPagamentoDescr, v);
}

QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v) { return pairToStr(BandeiraCartaoDescr, v); }

// Gives the "e" form from SchemaEventoPairs, while SchemaNFeToStr gives the member's name:
// schEnvCCe is "e110110" here and "EnvCCe" there.
QString SchemaEventoToStr(TSchemaNFe v) { return pairToStr(SchemaEventoPairs, v); }
QString SchemaNFeToStr(TSchemaNFe v) { return toStr(SchemaNFeNames, v); }

TSchemaNFe LayOutToSchema(TLayOut v)
{
    // In an unsigned type a negative value turns into a huge one, so the single upper test covers
    // both ends. Values from 0 to 19 index the table directly, and anything else gives schErro,
    // the same answer as for the address layouts.
    const auto i = static_cast<std::size_t>(v);
    return i < std::size(LayOutSchemas) ? LayOutSchemas[i].schema : schErro;
}

QString VeiculosRestricaoStr(int v)
{
    // The code is already a number, so it is turned back into text for the fallback: 4 gives
    // "4-PENHOR DE VEÍCULOS" and 7 gives "7NÃO DEFINIDO".
    return codeText(RestricaoTexts, v, QString::number(v), "NÃO DEFINIDO");
}

QString VeiculosCorDENATRANStr(const QString &v)
{
    // The number is used for the search and the original text for the fallback: "99" gives "99NÃO
    // DEFINIDA", and an empty text gives the words alone.
    return codeText(CorDENATRANTexts, wholeNumber(v), v, "NÃO DEFINIDA");
}

QString VeiculosEspecieStr(int v) { return codeText(EspecieTexts, v, QString::number(v), "NÃO DEFINIDA"); }
// Differs from VeiculosEspecieStr in its table and in the gender of the fallback word, which
// agrees with the noun described.
QString VeiculosTipoStr(int v) { return codeText(TipoVeiculoTexts, v, QString::number(v), "NÃO DEFINIDO"); }

QString VeiculosCombustivelStr(const QString &v)
{
    // Works like the colour lookup: " 3 " finds "03-DIESEL", while "28" is past the last code and
    // gives "28NÃO DEFINIDO".
    return codeText(CombustivelTexts, wholeNumber(v), v, "NÃO DEFINIDO");
}

QString VeiculosVinStr(const QString &v)
{
    // The comparison is exact, so "r" or "R " is not recognised. Unlike the numeric lookups, the
    // fallback below does not repeat the text that was passed.
    if (v == QLatin1String("R"))
        return QStringLiteral("R-REMARCADO");
    if (v == QLatin1String("N"))
        return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

// This and the next two print from the description tables, whose values are checked against the
// code tables, so a value that can be written also has a printed text.
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v) { return pairToStr(condVeicDescr, v); }
QString VeiculosTipoOperStr(TpcnTipoOperacao v) { return pairToStr(tpOPDescr, v); }
QString ArmaTipoStr(TpcnTipoArma v) { return pairToStr(tpArmaDescr, v); }
}
