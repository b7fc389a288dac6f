/*
 * Converts the fiscal document enums to their code texts and back. Compile-time tables in the
 * anonymous namespace pair enum members with texts, and the plain conversions just hand one table
 * to the codetable helpers. Reading an event code is different: several event types share a code,
 * so the text goes to a converter picked by family name from a run-time list. That list is the one
 * piece of mutable state here; NFE is in it from the start, and another family must be registered
 * before its events can be read. Schema names are cut and prefixed before their look-up.
 */
#include "nfe/DOVaDFe.Conversao.h"

#include "nfe/CodeTable.h"
#include "nfe/DOVaNFe.Conversao.h"
#include "nfe/NFeEventCodes.h"

#include <vector>

using codetable::Entry;

namespace
{
// Every table is checked to list its members in order, so that an ordinal indexes its own entry.
template <typename E, std::size_t N>
using Table = std::array<Entry<E>, N>;

// Ordinal and code agree in this table: tiRetrato is ordinal 1 and writes "1". That holds for this
// list and not for the file, so go through the table rather than cast. The entry count in the type
// is written by hand, so a new enum member needs both its entry and a higher count.
constexpr Table<TDOVaTipoImpressao, 7> TDOVaTipoImpressaoArrayStrings{{
    {tiSemGeracao, u"0"}, {tiRetrato, u"1"}, {tiPaisagem, u"2"}, {tiSimplificado, u"3"}, {tiNFCe, u"4"},
    {tiMsgEletronica, u"5"}, {tiSimplificadoTipo2, u"6"},
}};
// The compiler evaluates this, so an entry out of member order stops the build instead of making
// one member write its neighbour's text. A count higher than the entries listed would leave
// zero-filled entries at the end, and those carry ordinal 0.
static_assert(codetable::inMemberOrder(TDOVaTipoImpressaoArrayStrings));

// The codes run one ahead of the ordinals: taProducao is ordinal 0 and writes "1", taHomologacao
// is ordinal 1 and writes "2". A cast to a number would therefore give taHomologacao the code of
// taProducao.
constexpr Table<TDOVaTipoAmbiente, 2> TDOVaTipoAmbienteArrayStrings{{{taProducao, u"1"}, {taHomologacao, u"2"}}};
static_assert(codetable::inMemberOrder(TDOVaTipoAmbienteArrayStrings));

// Codes are one ahead of the ordinals all the way through, from teNormal (0, "1") to teOffLine (8,
// "9").
constexpr Table<TDOVaTipoEmissao, 9> TDOVaTipoEmissaoArrayStrings{{
    {teNormal, u"1"}, {teContingencia, u"2"}, {teSCAN, u"3"}, {teDPEC, u"4"}, {teFSDA, u"5"}, {teSVCAN, u"6"},
    {teSVCRS, u"7"}, {teSVCSP, u"8"}, {teOffLine, u"9"},
}};
static_assert(codetable::inMemberOrder(TDOVaTipoEmissaoArrayStrings));

// Codes start at "0" here, so they equal the ordinals 0 to 4.
constexpr Table<TDOVaProcessoEmissao, 5> TDOVaProcessoEmissaoArrayStrings{{
    {peAplicativoContribuinte, u"0"}, {peAvulsaFisco, u"1"}, {peAvulsaContribuinte, u"2"},
    {peContribuinteAplicativoFisco, u"3"}, {peProvedorAssinaturaAutorizacao, u"4"},
}};
static_assert(codetable::inMemberOrder(TDOVaProcessoEmissaoArrayStrings));

// The texts have two characters with a leading zero, so a bare "1" is not the text of any entry.
// mdRodoviario is ordinal 0 and pairs with "01". Only the two reading functions for TModal use
// this table.
constexpr Table<TModal, 6> TModalArrayStrings{{
    {mdRodoviario, u"01"}, {mdAereo, u"02"}, {mdAquaviario, u"03"}, {mdFerroviario, u"04"}, {mdDutoviario, u"05"},
    {mdMultimodal, u"06"},
}};
static_assert(codetable::inMemberOrder(TModalArrayStrings));

// Three states, not two: the unset state has the empty text and differs from an explicit no. The
// ordinals do not follow the digits, since tieSim is 1 with "1" while tieNao is 2 with "0".
constexpr Table<TIndicadorEx, 3> TIndicadorExArrayStrings{{{tieNenhum, u""}, {tieSim, u"1"}, {tieNao, u"0"}}};
static_assert(codetable::inMemberOrder(TIndicadorExArrayStrings));

// Used for reading only; "1" belongs to ordinal 0 and "4" to ordinal 3.
constexpr Table<TSituacaoDFe, 4> TSituacaoDFeArrayStrings{{
    {snAutorizado, u"1"}, {snDenegado, u"2"}, {snCancelado, u"3"}, {snEncerrado, u"4"},
}};
static_assert(codetable::inMemberOrder(TSituacaoDFeArrayStrings));

constexpr Table<TTipoNFe, 2> TTipoNFeArrayStrings{{{tnEntrada, u"0"}, {tnSaida, u"1"}}};
static_assert(codetable::inMemberOrder(TTipoNFeArrayStrings));

// The blank member comes last, at ordinal 10, so that "0" to "9" keep ordinals 0 to 9. A
// zero-initialised field therefore means oeNacional and not blank; oeVazio has to be set
// explicitly.
constexpr Table<TOrigemMercadoria, 11> TOrigemMercadoriaArrayStrings{{
    {oeNacional, u"0"}, {oeEstrangeiraImportacaoDireta, u"1"}, {oeEstrangeiraAdquiridaBrasil, u"2"},
    {oeNacionalConteudoImportacaoSuperior40, u"3"}, {oeNacionalProcessosBasicos, u"4"},
    {oeNacionalConteudoImportacaoInferiorIgual40, u"5"}, {oeEstrangeiraImportacaoDiretaSemSimilar, u"6"},
    {oeEstrangeiraAdquiridaBrasilSemSimilar, u"7"}, {oeNacionalConteudoImportacaoSuperior70, u"8"},
    {oeReservadoParaUsoFuturo, u"9"}, {oeVazio, u""},
}};
static_assert(codetable::inMemberOrder(TOrigemMercadoriaArrayStrings));

// Here the blank member is ordinal 0, so a zero-initialised field has the empty text, unlike in
// the TOrigemMercadoria table. The codes jump, for example csosn103 is ordinal 3 and csosn201 is
// ordinal 4.
constexpr Table<TCSOSNIcms, 11> TCSOSNIcmsArrayStrings{{
    {csosnVazio, u""}, {csosn101, u"101"}, {csosn102, u"102"}, {csosn103, u"103"}, {csosn201, u"201"},
    {csosn202, u"202"}, {csosn203, u"203"}, {csosn300, u"300"}, {csosn400, u"400"}, {csosn500, u"500"},
    {csosn900, u"900"},
}};
static_assert(codetable::inMemberOrder(TCSOSNIcmsArrayStrings));

// The codes have gaps, so the ordinal cannot be worked out from the number: pis09 is ordinal 8,
// pis49 is 9, pis50 is 10 and pis99 is 32. There is no blank member, and a zero-initialised value
// means pis01.
constexpr Table<TCSTPis, 33> TCSTPisArrayStrings{{
    {pis01, u"01"}, {pis02, u"02"}, {pis03, u"03"}, {pis04, u"04"}, {pis05, u"05"}, {pis06, u"06"}, {pis07, u"07"},
    {pis08, u"08"}, {pis09, u"09"}, {pis49, u"49"}, {pis50, u"50"}, {pis51, u"51"}, {pis52, u"52"}, {pis53, u"53"},
    {pis54, u"54"}, {pis55, u"55"}, {pis56, u"56"}, {pis60, u"60"}, {pis61, u"61"}, {pis62, u"62"}, {pis63, u"63"},
    {pis64, u"64"}, {pis65, u"65"}, {pis66, u"66"}, {pis67, u"67"}, {pis70, u"70"}, {pis71, u"71"}, {pis72, u"72"},
    {pis73, u"73"}, {pis74, u"74"}, {pis75, u"75"}, {pis98, u"98"}, {pis99, u"99"},
}};
static_assert(codetable::inMemberOrder(TCSTPisArrayStrings));

// Same codes in the same order as the PIS table, so equal ordinals have equal texts in both. The
// enums are still separate types, and a code added to one has to be added to the other by hand if
// it applies to both.
constexpr Table<TCSTCofins, 33> TCSTCofinsArrayStrings{{
    {cof01, u"01"}, {cof02, u"02"}, {cof03, u"03"}, {cof04, u"04"}, {cof05, u"05"}, {cof06, u"06"}, {cof07, u"07"},
    {cof08, u"08"}, {cof09, u"09"}, {cof49, u"49"}, {cof50, u"50"}, {cof51, u"51"}, {cof52, u"52"}, {cof53, u"53"},
    {cof54, u"54"}, {cof55, u"55"}, {cof56, u"56"}, {cof60, u"60"}, {cof61, u"61"}, {cof62, u"62"}, {cof63, u"63"},
    {cof64, u"64"}, {cof65, u"65"}, {cof66, u"66"}, {cof67, u"67"}, {cof70, u"70"}, {cof71, u"71"}, {cof72, u"72"},
    {cof73, u"73"}, {cof74, u"74"}, {cof75, u"75"}, {cof98, u"98"}, {cof99, u"99"},
}};
static_assert(codetable::inMemberOrder(TCSTCofinsArrayStrings));

// The blank member in first place makes the ordinals match the codes: tiPagIntegrado is 1 and "1",
// tiPagNaoIntegrado is 2 and "2".
constexpr Table<TtpIntegra, 3> TtpIntegraArrayStrings{{
    {tiNaoInformado, u""}, {tiPagIntegrado, u"1"}, {tiPagNaoIntegrado, u"2"},
}};
static_assert(codetable::inMemberOrder(TtpIntegraArrayStrings));

// The code jumps from "2" to "9": inNaoContribuinte is ordinal 2 but writes "9".
constexpr Table<TindIEDest, 3> TindIEDestArrayStrings{{
    {inContribuinte, u"1"}, {inIsento, u"2"}, {inNaoContribuinte, u"9"},
}};
static_assert(codetable::inMemberOrder(TindIEDestArrayStrings));

// The member with code "0" is listed last, at ordinal 6. A zero-initialised value is thus
// RTISSMicroempresaMunicipal with "1", so the absence of a regime must be set as RTISSNenhum.
constexpr Table<TRegTribISSQN, 7> TRegTribISSQNArrayStrings{{
    {RTISSMicroempresaMunicipal, u"1"}, {RTISSEstimativa, u"2"}, {RTISSSociedadeProfissionais, u"3"},
    {RTISSCooperativa, u"4"}, {RTISSMEI, u"5"}, {RTISSMEEPP, u"6"}, {RTISSNenhum, u"0"},
}};
static_assert(codetable::inMemberOrder(TRegTribISSQNArrayStrings));

// A no is written "2" and not "0"; the ordinals are 0 for iiSim and 1 for iiNao, so the enum must
// not be treated as a boolean.
constexpr Table<TindIncentivo, 2> TindIncentivoArrayStrings{{{iiSim, u"1"}, {iiNao, u"2"}}};
static_assert(codetable::inMemberOrder(TindIncentivoArrayStrings));

// The number in the text equals the ordinal, but it is padded to two characters:
// tdDesenquadramentodoSN is ordinal 8 and writes "08".
constexpr Table<TtpNFDebito, 9> TtpNFDebitoArrayStrings{{
    {tdNenhum, u""}, {tdTransferenciaCreditoCooperativa, u"01"}, {tdAnulacao, u"02"},
    {tdDebitosNaoProcessadas, u"03"}, {tdMultaJuros, u"04"}, {tdTransferenciaCreditoSucessao, u"05"},
    {tdPagamentoAntecipado, u"06"}, {tdPerdaEmEstoque, u"07"}, {tdDesenquadramentodoSN, u"08"},
}};
static_assert(codetable::inMemberOrder(TtpNFDebitoArrayStrings));

// With the blank member at ordinal 0, the codes "1" to "6" equal their ordinals.
constexpr Table<TtpEnteGov, 7> TtpEnteGovArrayStrings{{
    {tcgNenhum, u""}, {tcgUniao, u"1"}, {tcgEstados, u"2"}, {tcgDistritoFederal, u"3"}, {tcgMunicipios, u"4"},
    {tcgConsorcioPublico, u"5"}, {tcgComiteGestorIBS, u"6"},
}};
static_assert(codetable::inMemberOrder(TtpEnteGovArrayStrings));

constexpr Table<TtpOperGov, 5> TtpOperGovArrayStrings{{
    {togNenhum, u""}, {togFornecimento, u"1"}, {togRecebimentoPag, u"2"}, {togFornecimentoPagRealizado, u"3"},
    {togRecebimentoPagFornecPosterior, u"4"},
}};
static_assert(codetable::inMemberOrder(TtpOperGovArrayStrings));

// cstNenhum with the empty text and cst000 with "000" are different members, at ordinals 0 and 1.
// The leading zeros are part of the code, so treating the text as a number would turn "010" into
// 10 and lose the match.
constexpr Table<TCSTIBSCBS, 19> TCSTIBSCBSArrayStrings{{
    {cstNenhum, u""}, {cst000, u"000"}, {cst010, u"010"}, {cst011, u"011"}, {cst200, u"200"}, {cst220, u"220"},
    {cst221, u"221"}, {cst222, u"222"}, {cst400, u"400"}, {cst410, u"410"}, {cst510, u"510"}, {cst515, u"515"},
    {cst550, u"550"}, {cst620, u"620"}, {cst800, u"800"}, {cst810, u"810"}, {cst811, u"811"}, {cst820, u"820"},
    {cst830, u"830"},
}};
static_assert(codetable::inMemberOrder(TCSTIBSCBSArrayStrings));

// cpNenhum holds ordinal 0, so cp01 to cp13 have the ordinals 1 to 13, written with two digits.
constexpr Table<TcCredPres, 14> TcCredPresArrayStrings{{
    {cpNenhum, u""}, {cp01, u"01"}, {cp02, u"02"}, {cp03, u"03"}, {cp04, u"04"}, {cp05, u"05"}, {cp06, u"06"},
    {cp07, u"07"}, {cp08, u"08"}, {cp09, u"09"}, {cp10, u"10"}, {cp11, u"11"}, {cp12, u"12"}, {cp13, u"13"},
}};
static_assert(codetable::inMemberOrder(TcCredPresArrayStrings));

constexpr Table<TIndAceitacao, 2> TIndAceitacaoArrayStrings{{{iaNaoAceite, u"0"}, {iaAceite, u"1"}}};
static_assert(codetable::inMemberOrder(TIndAceitacaoArrayStrings));

// The blank member pushes the codes one behind the ordinals: tcpSemCredito is ordinal 1 with "0"
// and tcpBensInformaticaOutros is ordinal 5 with "4". Blank and "0" stay distinct, the first being
// unset and the second an explicit code.
constexpr Table<TTpCredPresIBSZFM, 6> TTpCredPresIBSZFMArrayStrings{{
    {tcpNenhum, u""}, {tcpSemCredito, u"0"}, {tcpBensConsumoFinal, u"1"}, {tcpBensCapital, u"2"},
    {tcpBensIntermediarios, u"3"}, {tcpBensInformaticaOutros, u"4"},
}};
static_assert(codetable::inMemberOrder(TTpCredPresIBSZFMArrayStrings));

// Codes start at "1" for ordinal 0, and there is no blank member to stand for an unset value.
constexpr Table<TtpALCZFMCBS, 2> TtpALCZFMCBSArrayStrings{{{tpALCZFMCBSnOpInd, u"1"}, {tpALCZFMCBSOpInd, u"2"}}};
static_assert(codetable::inMemberOrder(TtpALCZFMCBSArrayStrings));

// Texts accepted when reading.
constexpr Table<TCSTIcms, 34> TCSTIcmsArrayStringsEnt{{
    {cstVazio, u""}, {cst00, u"00"}, {cst10, u"10"}, {cst20, u"20"}, {cst30, u"30"}, {cst40, u"40"},
    {cst41, u"41"}, {cst45, u"45"}, {cst50, u"50"}, {cst51, u"51"}, {cst60, u"60"}, {cst70, u"70"},
    {cst80, u"80"}, {cst81, u"81"}, {cst90, u"90"}, {cstICMSOutraUF, u"91"}, {cstICMSSN, u"SN"},
    {cstPart10, u"10part"}, {cstPart90, u"90part"}, {cstRep41, u"41rep"}, {cstRep60, u"60rep"}, {cst02, u"02"},
    {cst15, u"15"}, {cst53, u"53"}, {cst61, u"61"}, {cst01, u"01"}, {cst12, u"12"}, {cst13, u"13"},
    {cst14, u"14"}, {cst21, u"21"}, {cst72, u"72"}, {cst73, u"73"}, {cst74, u"74"}, {cstPart20, u"20part"},
}};
// The check covers the members, not their texts. The reading texts must stay distinct so that one
// text leads to one member, which is why the variants carry suffixes, as in "10part" beside "10"
// and "41rep" beside "41".
static_assert(codetable::inMemberOrder(TCSTIcmsArrayStringsEnt));

// Texts written.
constexpr Table<TCSTIcms, 34> TCSTIcmsArrayStringsSai{{
    {cstVazio, u""}, {cst00, u"00"}, {cst10, u"10"}, {cst20, u"20"}, {cst30, u"30"}, {cst40, u"40"},
    {cst41, u"41"}, {cst45, u"45"}, {cst50, u"50"}, {cst51, u"51"}, {cst60, u"60"}, {cst70, u"70"},
    {cst80, u"80"}, {cst81, u"81"}, {cst90, u"90"}, {cstICMSOutraUF, u"90"}, {cstICMSSN, u"SN"},
    {cstPart10, u"10"}, {cstPart90, u"90"}, {cstRep41, u"41"}, {cstRep60, u"60"}, {cst02, u"02"},
    {cst15, u"15"}, {cst53, u"53"}, {cst61, u"61"}, {cst01, u"01"}, {cst12, u"12"}, {cst13, u"13"},
    {cst14, u"14"}, {cst21, u"21"}, {cst72, u"72"}, {cst73, u"73"}, {cst74, u"74"}, {cstPart20, u"20"},
}};
// Six members are written with a text other than the one they are read by: cstICMSOutraUF,
// cstPart10, cstPart90, cstPart20, cstRep41 and cstRep60. Writing therefore loses the distinction:
// cstPart10 gives "10", which the reading table assigns to cst10, and cstICMSOutraUF gives "90",
// which it assigns to cst90. Do not expect a written text to lead back to the same member.
static_assert(codetable::inMemberOrder(TCSTIcmsArrayStringsSai));

// For writing only, because codes repeat: "110112" belongs to teEncerramento and teCancSubst,
// "110115" to teNaoEmbarque and teInclusaoDFe, and "240140" to teCTeSubstituicao and
// teAutorizadoSubstituicao. A reverse search in this table could not tell such pairs apart;
// StrTotpEventoDFe asks the family's converter instead. teNaoMapeado has a text too, "-99999", so
// an unmapped type does not give an empty string.
constexpr Table<TDOVaTipoEvento, 96> TDOVaTipoEventoArrayStrings{{
    {teNaoMapeado, u"-99999"}, {teCCe, u"110110"}, {teCancelamento, u"110111"},
    {teManifDestConfirmacao, u"210200"}, {teManifDestCiencia, u"210210"}, {teManifDestDesconhecimento, u"210220"},
    {teManifDestOperNaoRealizada, u"210240"}, {teEncerramento, u"110112"}, {teEPEC, u"110113"},
    {teInclusaoCondutor, u"110114"}, {teMultiModal, u"110160"}, {teRegistroPassagem, u"310620"},
    {teRegistroPassagemBRId, u"510620"}, {teEPECNFe, u"110140"}, {teRegistroCTe, u"610600"},
    {teRegistroPassagemNFeCancelado, u"610501"}, {teRegistroPassagemNFeRFID, u"610550"},
    {teCTeCancelado, u"610601"}, {teMDFeCancelado, u"610611"}, {teVistoriaSuframa, u"990900"},
    {tePedProrrog1, u"111500"}, {tePedProrrog2, u"111501"}, {teCanPedProrrog1, u"111502"},
    {teCanPedProrrog2, u"111503"}, {teEventoFiscoPP1, u"411500"}, {teEventoFiscoPP2, u"411501"},
    {teEventoFiscoCPP1, u"411502"}, {teEventoFiscoCPP2, u"411503"}, {teRegistroPassagemNFe, u"610500"},
    {teConfInternalizacao, u"990910"}, {teCTeAutorizado, u"000000"}, {teMDFeAutorizado, u"610610"},
    {tePrestDesacordo, u"610110"}, {teGTV, u"110170"}, {teMDFeAutorizado2, u"310610"},
    {teNaoEmbarque, u"110115"}, {teMDFeCancelado2, u"310611"}, {teMDFeAutorizadoComCTe, u"610614"},
    {teRegPasNfeProMDFe, u"610510"}, {teRegPasNfeProMDFeCte, u"610514"}, {teRegPasAutMDFeComCte, u"610554"},
    {teCancelamentoMDFeAutComCTe, u"610615"}, {teAverbacaoExportacao, u"790700"},
    {teAutCteComplementar, u"240130"}, {teCancCteComplementar, u"240131"}, {teCTeSubstituicao, u"240140"},
    {teCTeAnulacao, u"240150"}, {teLiberacaoEPEC, u"240160"}, {teLiberacaoPrazoCanc, u"240170"},
    {teAutorizadoRedespacho, u"440130"}, {teautorizadoRedespIntermed, u"440140"},
    {teAutorizadoSubcontratacao, u"440150"}, {teautorizadoServMultimodal, u"440160"}, {teCancSubst, u"110112"},
    {teAlteracaoPoltrona, u"110116"}, {teComprEntrega, u"110180"}, {teCancComprEntrega, u"110181"},
    {teInclusaoDFe, u"110115"}, {teAutorizadoSubstituicao, u"240140"}, {teAutorizadoAjuste, u"240150"},
    {teLiberacaoPrazoCancelado, u"240170"}, {tePagamentoOperacao, u"110116"}, {teExcessoBagagem, u"110117"},
    {teEncerramentoFisco, u"310112"}, {teComprEntregaNFe, u"110130"}, {teCancComprEntregaNFe, u"110131"},
    {teAtorInteressadoNFe, u"110150"}, {teComprEntregaCTe, u"610130"}, {teCancComprEntregaCTe, u"610131"},
    {teConfirmaServMDFe, u"110117"}, {teAlteracaoPagtoServMDFe, u"110118"}, {teCancPrestDesacordo, u"610111"},
    {teInsucessoEntregaCTe, u"110190"}, {teCancInsucessoEntregaCTe, u"110191"},
    {teInsucessoEntregaNFe, u"110192"}, {teCancInsucessoEntregaNFe, u"110193"}, {teConcFinanceira, u"110750"},
    {teCancConcFinanceira, u"110751"}, {teRegistroPassagemMDFe, u"510630"}, {teCancGenerico, u"110001"},
    {tePagIntegLibCredPresAdq, u"112110"}, {teImporALCZFM, u"112120"},
    {tePerecPerdaRouboFurtoTranspContratFornec, u"112130"}, {teFornecNaoRealizPagAntec, u"112140"},
    {teSolicApropCredPres, u"211110"}, {teDestItemConsPessoal, u"211120"},
    {tePerecPerdaRouboFurtoTranspContratAqu, u"211124"}, {teAceiteDebitoApuracaoNotaCredito, u"211128"},
    {teImobilizacaoItem, u"211130"}, {teSolicApropCredCombustivel, u"211140"},
    {teSolicApropCredBensServicos, u"211150"}, {teManifPedTransfCredIBSSucessao, u"212110"},
    {teManifPedTransfCredCBSSucessao, u"212120"}, {teAtualizacaoDataPrevisaoEntrega, u"112150"},
    {teVinculoPgto, u"110300"}, {teCancVinculoPgto, u"110301"},
}};
// Shared codes pass this check, since it looks at member order and not at whether the texts are
// unique.
static_assert(codetable::inMemberOrder(TDOVaTipoEventoArrayStrings));

// Event names: the member name without its leading "te", with four exceptions.
constexpr Table<TDOVaTipoEvento, 96> TDOVaTipoEventoDescricaoArrayStrings{{
    {teNaoMapeado, u"NaoMapeado"}, {teCCe, u"CCe"}, {teCancelamento, u"Cancelamento"},
    {teManifDestConfirmacao, u"ManifDestConfirmacao"}, {teManifDestCiencia, u"ManifDestCiencia"},
    {teManifDestDesconhecimento, u"ManifDestDesconhecimento"},
    {teManifDestOperNaoRealizada, u"ManifDestOperNaoRealizada"}, {teEncerramento, u"Encerramento"},
    {teEPEC, u"EPEC"}, {teInclusaoCondutor, u"InclusaoCondutor"}, {teMultiModal, u"MultiModal"},
    {teRegistroPassagem, u"RegistroPassagem"}, {teRegistroPassagemBRId, u"RegistroPassagemBRId"},
    {teEPECNFe, u"EPECNFe"}, {teRegistroCTe, u"RegistroCTe"},
    {teRegistroPassagemNFeCancelado, u"RegistroPassagemNFeCancelado"},
    {teRegistroPassagemNFeRFID, u"RegistroPassagemNFeRFID"}, {teCTeCancelado, u"CTeCancelado"},
    {teMDFeCancelado, u"MDFeCancelado"}, {teVistoriaSuframa, u"VistoriaSuframa"},
    {tePedProrrog1, u"PedProrrog1"}, {tePedProrrog2, u"PedProrrog2"}, {teCanPedProrrog1, u"CanPedProrrog1"},
    {teCanPedProrrog2, u"CanPedProrrog2"}, {teEventoFiscoPP1, u"EventoFiscoPP1"},
    {teEventoFiscoPP2, u"EventoFiscoPP2"}, {teEventoFiscoCPP1, u"EventoFiscoCPP1"},
    {teEventoFiscoCPP2, u"EventoFiscoCPP2"}, {teRegistroPassagemNFe, u"RegistroPassagemNFe"},
    {teConfInternalizacao, u"ConfInternalizacao"}, {teCTeAutorizado, u"CTeAutorizado"},
    {teMDFeAutorizado, u"MDFeAutorizado"}, {tePrestDesacordo, u"PrestDesacordo"}, {teGTV, u"GTV"},
    {teMDFeAutorizado2, u"MDFeAutorizado2"}, {teNaoEmbarque, u"NaoEmbarque"},
    {teMDFeCancelado2, u"MDFeCancelado2"}, {teMDFeAutorizadoComCTe, u"MDFeAutorizadoComCTe"},
    {teRegPasNfeProMDFe, u"RegPasNfeProMDFe"}, {teRegPasNfeProMDFeCte, u"RegPasNfeProMDFeCte"},
    {teRegPasAutMDFeComCte, u"RegPasAutMDFeComCte"},
    {teCancelamentoMDFeAutComCTe, u"CancelamentoMDFeAutComCTe"}, {teAverbacaoExportacao, u"AverbacaoExportacao"},
    {teAutCteComplementar, u"AutCteComplementar"}, {teCancCteComplementar, u"CancCteComplementar"},
    {teCTeSubstituicao, u"CTeSubstituicao"}, {teCTeAnulacao, u"CTeAnulacao"},
    {teLiberacaoEPEC, u"LiberacaoEPEC"}, {teLiberacaoPrazoCanc, u"LiberacaoPrazoCanc"},
    {teAutorizadoRedespacho, u"AutorizadoRedespacho"}, {teautorizadoRedespIntermed, u"AutorizadoRedespIntermed"},
    {teAutorizadoSubcontratacao, u"AutorizadoSubcontratacao"},
    {teautorizadoServMultimodal, u"AutorizadoServMultimodal"}, {teCancSubst, u"CancelamentoPorSubstituicao"},
    {teAlteracaoPoltrona, u"AlteracaoPoltrona"}, {teComprEntrega, u"ComprEntrega"},
    {teCancComprEntrega, u"CancComprEntrega"}, {teInclusaoDFe, u"InclusaoDFe"},
    {teAutorizadoSubstituicao, u"AutorizadoSubstituicao"}, {teAutorizadoAjuste, u"AutorizadoAjuste"},
    {teLiberacaoPrazoCancelado, u"LiberacaoPrazoCancelado"}, {tePagamentoOperacao, u"PagamentoOperacao"},
    {teExcessoBagagem, u"ExcessoBagagem"}, {teEncerramentoFisco, u"EncerramentoFisco"},
    {teComprEntregaNFe, u"ComprEntregaNFe"}, {teCancComprEntregaNFe, u"CancComprEntregaNFe"},
    {teAtorInteressadoNFe, u"AtorInteressadoNFe"}, {teComprEntregaCTe, u"ComprEntregaCTe"},
    {teCancComprEntregaCTe, u"CancComprEntregaCTe"}, {teConfirmaServMDFe, u"ConfirmaServMDFe"},
    {teAlteracaoPagtoServMDFe, u"AlteracaoPagtoServMDFe"}, {teCancPrestDesacordo, u"CancPrestDesacordo"},
    {teInsucessoEntregaCTe, u"InsucessoEntregaCTe"}, {teCancInsucessoEntregaCTe, u"CancInsucessoEntregaCTe"},
    {teInsucessoEntregaNFe, u"InsucessoEntregaNFe"}, {teCancInsucessoEntregaNFe, u"CancInsucessoEntregaNFe"},
    {teConcFinanceira, u"ConcFinanceira"}, {teCancConcFinanceira, u"CancConcFinanceira"},
    {teRegistroPassagemMDFe, u"RegistroPassagemMDFe"}, {teCancGenerico, u"CancGenerico"},
    {tePagIntegLibCredPresAdq, u"PagIntegLibCredPresAdq"}, {teImporALCZFM, u"ImporALCZFM"},
    {tePerecPerdaRouboFurtoTranspContratFornec, u"PerecPerdaRouboFurtoTranspContratFornec"},
    {teFornecNaoRealizPagAntec, u"FornecNaoRealizPagAntec"}, {teSolicApropCredPres, u"SolicApropCredPres"},
    {teDestItemConsPessoal, u"DestItemConsPessoal"},
    {tePerecPerdaRouboFurtoTranspContratAqu, u"PerecPerdaRouboFurtoTranspContratAqu"},
    {teAceiteDebitoApuracaoNotaCredito, u"AceiteDebitoApuracaoNotaCredito"},
    {teImobilizacaoItem, u"ImobilizacaoItem"}, {teSolicApropCredCombustivel, u"SolicApropCredCombustivel"},
    {teSolicApropCredBensServicos, u"SolicApropCredBensServicos"},
    {teManifPedTransfCredIBSSucessao, u"ManifPedTransfCredIBSSucessao"},
    {teManifPedTransfCredCBSSucessao, u"ManifPedTransfCredCBSSucessao"},
    {teAtualizacaoDataPrevisaoEntrega, u"AtualizacaoDataPrevisaoEntrega"}, {teVinculoPgto, u"VinculoPagamento"},
    {teCancVinculoPgto, u"CancVinculoPgto"},
}};
// The exceptions are teCancSubst ("CancelamentoPorSubstituicao"), teVinculoPgto
// ("VinculoPagamento") and the two members spelled with a small "a" after "te", whose names start
// with a capital. A new event needs an entry in this table as well as in the code table.
static_assert(codetable::inMemberOrder(TDOVaTipoEventoDescricaoArrayStrings));

// The texts repeat the member names with their "sch" prefix, and StrToSchemaDFe adds that prefix
// to its input when it is absent. A renamed member needs its text here considered separately, as
// the text decides which schema names are accepted.
constexpr Table<TSchemaDFe, 16> TSchemaDFeNames{{
    {schresNFe, u"schresNFe"}, {schresEvento, u"schresEvento"}, {schprocNFe, u"schprocNFe"},
    {schprocEventoNFe, u"schprocEventoNFe"}, {schresCTe, u"schresCTe"}, {schprocCTe, u"schprocCTe"},
    {schprocCTeOS, u"schprocCTeOS"}, {schprocEventoCTe, u"schprocEventoCTe"}, {schresMDFe, u"schresMDFe"},
    {schprocMDFe, u"schprocMDFe"}, {schprocEventoMDFe, u"schprocEventoMDFe"}, {schresBPe, u"schresBPe"},
    {schprocBPe, u"schprocBPe"}, {schprocEventoBPe, u"schprocEventoBPe"}, {schprocGTVe, u"schprocGTVe"},
    {schprocCTeSimp, u"schprocCTeSimp"},
}};
static_assert(codetable::inMemberOrder(TSchemaDFeNames));

// Holds the one list of family converters in a function-local static, which C++ initialises once,
// on the first call. The NFE entry stores only the function's address, so building the list does
// not run that converter.
std::vector<TStrToTpEventoDFe> &StrToTpEventoDFeList()
{
    // The NF-e family registers at start-up; doing it on first use keeps it first whatever the link order.
    static std::vector<TStrToTpEventoDFe> list{{&DOVaNFe::Conversao::StrToTpEventoNFe, QStringLiteral("NFE")}};
    // Returned by reference so that registration changes the shared list. A later registration may
    // make the vector reallocate, so do not keep references or iterators to its entries.
    return list;
}
}

// Adds a converter to the list unless its family name is already there. Names are compared in
// upper case, so "NFe" and "NFE" are the same family, and registering either one in the list above
// has no effect because NFE is seeded first. There is no locking, so finish registering before
// other threads convert events.
void registerEventConverter(std::vector<TStrToTpEventoDFe> &list, TStrToTpEventoMethod method, const QString &nome)
{
    // The upper-case form is both compared and stored; StrTotpEventoDFe converts only the
    // requested name and relies on the stored one being upper case already.
    const QString name = nome.toUpper();
    for (const auto &e : list)
        if (e.NomeDFe == name)
            return;  // the first registration of a name stays
    // Reached only when the name is new, which keeps names unique in the list. The braces fill
    // TStrToTpEventoDFe by position, method first and name second.
    list.push_back({method, name});
}

namespace DOVaDFe::Conversao
{
using namespace codetable;

// Defines the usual three functions for one type and one table: enum to text, a reading that
// reports success as a bool and fills v, and a reading that returns the value. Inside the macro,
// Table is the parameter and stands for the table variable, not for the alias template above. The
// expansion consists of whole function definitions, so the uses need no semicolon. TypeName is
// plain text passed on to strTo.
#define DFE_TABLE_CONVERSIONS(Type, Table, ToStrName, TryName, StrToName, TypeName)                                \
    QString ToStrName(Type v) { return toStr(Table, v); }                                                            \
    bool TryName(const QString &s, Type &v) { return tryStrTo(Table, s, v); }                                        \
    Type StrToName(const QString &s) { return strTo(Table, TypeName, s); }

// Each use must match the three declarations in the header, since the function names are irregular
// and cannot be built from the type name: procEmiToStr goes with StrToprocEmi and TryStrToProcEmi.
// The last argument is free text, so the compiler does not compare it with the type; the PIS entry
// has "TCSTPIS" for the type TCSTPis.
DFE_TABLE_CONVERSIONS(TDOVaTipoImpressao, TDOVaTipoImpressaoArrayStrings, TpImpToStr, TryStrToTpImp, StrToTpImp,
                      "TDOVaTipoImpressao")
DFE_TABLE_CONVERSIONS(TDOVaTipoAmbiente, TDOVaTipoAmbienteArrayStrings, TipoAmbienteToStr, TryStrToTipoAmbiente,
                      StrToTipoAmbiente, "TDOVaTipoAmbiente")
DFE_TABLE_CONVERSIONS(TDOVaTipoEmissao, TDOVaTipoEmissaoArrayStrings, TipoEmissaoToStr, TryStrToTipoEmissao,
                      StrToTipoEmissao, "TDOVaTipoEmissao")
DFE_TABLE_CONVERSIONS(TDOVaProcessoEmissao, TDOVaProcessoEmissaoArrayStrings, procEmiToStr, TryStrToProcEmi,
                      StrToprocEmi, "TDOVaProcessoEmissao")
DFE_TABLE_CONVERSIONS(TIndicadorEx, TIndicadorExArrayStrings, TIndicadorExToStr, TryStrToTIndicadorEx,
                      StrToTIndicadorEx, "TIndicadorEx")
DFE_TABLE_CONVERSIONS(TTipoNFe, TTipoNFeArrayStrings, tpNFToStr, TryStrToTpNF, StrToTpNF, "TTipoNFe")
DFE_TABLE_CONVERSIONS(TOrigemMercadoria, TOrigemMercadoriaArrayStrings, OrigToStr, TryStrToOrig, StrToOrig,
                      "TOrigemMercadoria")
DFE_TABLE_CONVERSIONS(TCSOSNIcms, TCSOSNIcmsArrayStrings, CSOSNIcmsToStr, TryStrToCSOSNIcms, StrToCSOSNIcms,
                      "TCSOSNIcms")
DFE_TABLE_CONVERSIONS(TCSTPis, TCSTPisArrayStrings, CSTPISToStr, TryStrToCSTPIS, StrToCSTPIS, "TCSTPIS")
DFE_TABLE_CONVERSIONS(TCSTCofins, TCSTCofinsArrayStrings, CSTCOFINSToStr, TryStrToCSTCOFINS, StrToCSTCOFINS,
                      "TCSTCofins")
DFE_TABLE_CONVERSIONS(TtpIntegra, TtpIntegraArrayStrings, tpIntegraToStr, TryStrTotpIntegra, StrTotpIntegra,
                      "TtpIntegra")
DFE_TABLE_CONVERSIONS(TindIEDest, TindIEDestArrayStrings, indIEDestToStr, TryStrToindIEDest, StrToindIEDest,
                      "TindIEDest")
DFE_TABLE_CONVERSIONS(TRegTribISSQN, TRegTribISSQNArrayStrings, RegTribISSQNToStr, TryStrToRegTribISSQN,
                      StrToRegTribISSQN, "TRegTribISSQN")
DFE_TABLE_CONVERSIONS(TindIncentivo, TindIncentivoArrayStrings, indIncentivoToStr, TryStrToindIncentivo,
                      StrToindIncentivo, "TindIncentivo")
DFE_TABLE_CONVERSIONS(TtpEnteGov, TtpEnteGovArrayStrings, tpEnteGovToStr, TryStrTotpEnteGov, StrTotpEnteGov,
                      "TtpEnteGov")
DFE_TABLE_CONVERSIONS(TtpOperGov, TtpOperGovArrayStrings, tpOperGovToStr, TryStrTotpOperGov, StrTotpOperGov,
                      "TtpOperGov")
DFE_TABLE_CONVERSIONS(TCSTIBSCBS, TCSTIBSCBSArrayStrings, CSTIBSCBSToStr, TryStrToCSTIBSCBS, StrToCSTIBSCBS,
                      "TCSTIBSCBS")
DFE_TABLE_CONVERSIONS(TcCredPres, TcCredPresArrayStrings, cCredPresToStr, TryStrTocCredPres, StrTocCredPres,
                      "TcCredPres")
DFE_TABLE_CONVERSIONS(TIndAceitacao, TIndAceitacaoArrayStrings, indAceitacaoToStr, TryStrToIndAceitacao,
                      StrToIndAceitacao, "TIndAceitacao")
DFE_TABLE_CONVERSIONS(TtpALCZFMCBS, TtpALCZFMCBSArrayStrings, tpALCZFMCBSToStr, TryStrTotpALCZFMCBS,
                      StrTotpALCZFMCBS, "TtpALCZFMCBS")
#undef DFE_TABLE_CONVERSIONS

bool TryStrToTpModal(const QString &s, TModal &v) { return tryStrTo(TModalArrayStrings, s, v); }
// TModal is read but not written here, so its two functions are spelled out; the macro would also
// define a text-writing function that the header does not declare.
TModal StrToTpModal(const QString &s) { return strTo(TModalArrayStrings, "TModal", s); }

// Like TModal, this type has the two reading functions and no writing one.
bool TryStrToSituacaoDFe(const QString &s, TSituacaoDFe &v) { return tryStrTo(TSituacaoDFeArrayStrings, s, v); }
TSituacaoDFe StrToSituacaoDFe(const QString &s) { return strTo(TSituacaoDFeArrayStrings, "TSituacaoDFe", s); }

// This type has a writing and a direct reading function without the bool-returning form, so the
// macro does not fit here either.
QString tpNFDebitoToStr(TtpNFDebito v) { return toStr(TtpNFDebitoArrayStrings, v); }
TtpNFDebito StrTotpNFDebito(const QString &s) { return strTo(TtpNFDebitoArrayStrings, "TtpNFDebito", s); }

// Writes through the table and so keeps blank and "0" apart: tcpNenhum gives the empty text,
// tcpSemCredito gives "0".
QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) { return toStr(TTpCredPresIBSZFMArrayStrings, v); }
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString &s)
{
    return strTo(TTpCredPresIBSZFMArrayStrings, "TTpCredPresIBSZFM", s);
}

// Uses the writing table, while the two functions below use the reading table. Swapping them would
// write texts such as "10part", or leave the suffixed members without a text to be read by.
QString CSTICMSToStr(TCSTIcms v) { return toStr(TCSTIcmsArrayStringsSai, v); }
// Takes the suffixed texts, so a caller that wants cstRep60 has to pass "60rep"; a plain "60" is
// the text of cst60.
bool TryStrToCSTICMS(const QString &s, TCSTIcms &v) { return tryStrTo(TCSTIcmsArrayStringsEnt, s, v); }
TCSTIcms StrToCSTICMS(const QString &s) { return strTo(TCSTIcmsArrayStringsEnt, "TCSTIcms", s); }

// Gives the code that names the group, which several codes share, and not the code itself. For
// csosn300 the result is "102", so the group is ICMSSN102, while CSOSNIcmsToStr still gives "300"
// for the value.
QString CSOSNToStrTagPos(TCSOSNIcms v)
{
    switch (v)
    {
    case csosn101:
        return QStringLiteral("101");
    // Four codes share group 102: 102, 103, 300 and 400.
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400:
        return QStringLiteral("102");
    case csosn201:
        return QStringLiteral("201");
    // Code 203 goes into group 202, while 201 keeps a group of its own.
    case csosn202:
    case csosn203:
        return QStringLiteral("202");
    case csosn500:
        return QStringLiteral("500");
    case csosn900:
        return QStringLiteral("900");
    // Covers csosnVazio, which has no group, and gives an empty string. A member added to the enum
    // also lands here until it gets a case, and the default label may keep the compiler from
    // warning about it.
    default:
        return QString();
    }
}

// Different types can give the same text: teEncerramento and teCancSubst both give "110112". To go
// back, use StrTotpEventoDFe with the family name.
QString TpEventoToStr(TDOVaTipoEvento v) { return toStr(TDOVaTipoEventoArrayStrings, v); }
// Gives the identifier-like name, such as "CancelamentoPorSubstituicao" for teCancSubst, where
// TpEventoToStr gives the numeric code.
QString TpEventoToDescStr(TDOVaTipoEvento v) { return toStr(TDOVaTipoEventoDescricaoArrayStrings, v); }

// Entry point for the families' own units. The list is created on demand inside this call, so it
// can be used during static initialisation, whatever the order in which units are initialised.
void RegisterStrToTpEventoDFe(TStrToTpEventoMethod method, const QString &nomeDFe)
{
    registerEventConverter(StrToTpEventoDFeList(), method, nomeDFe);
}

// Finds the family's converter by name and returns what it makes of s. The same code can thus give
// different types, depending on the rules of the family named. The converter writes ok; this
// function itself does not touch it.
TDOVaTipoEvento StrTotpEventoDFe(bool &ok, const QString &s, const QString &nomeDFe)
{
    // Stays the result when the family name is not registered or its entry has no method.
    TDOVaTipoEvento result = teNaoMapeado;
    const QString name = nomeDFe.toUpper();
    // The loop runs to the end without a break, but registration keeps names unique, so no more
    // than one converter is called.
    for (const auto &e : StrToTpEventoDFeList())
        if (e.NomeDFe == name && e.StrToTpEventoMethod)
            result = e.StrToTpEventoMethod(ok, s);
    return result;
}

// Turns a schema file name or a bare schema name into its member. For "procEventoNFe_v1.00.xsd"
// the steps give "procEventoNFe", then "schprocEventoNFe", which is the text of schprocEventoNFe.
TSchemaDFe StrToSchemaDFe(const QString &s)
{
    // Keeps what stands before the first underscore, which drops version and extension; a name
    // without an underscore is kept whole. An empty input stays empty here and becomes just "sch"
    // below, which is the name of no member.
    QString name = s.section(QLatin1Char('_'), 0, 0);
    // Accepts names with and without the prefix. The test is case-sensitive, so "SCHresNFe" would
    // get a second prefix.
    if (!name.startsWith(QLatin1String("sch")))
        name.prepend(QLatin1String("sch"));
    // The look-up reports success through this flag, and v must not be used before the flag is
    // checked.
    bool ok = false;
    const auto v = pairStrTo<TSchemaDFe>(ok, name, TSchemaDFeNames, Match::First);
    // The message shows the name as it was searched for, cut and prefixed: an input of
    // "abc_v1.xsd" is reported as "schabc".
    if (!ok)
        throw EDOVaException(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(name));
    return v;
}
}
