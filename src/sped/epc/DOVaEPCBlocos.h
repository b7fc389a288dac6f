/*
 * Gives each coded field of the EFD-Contribuições registers its own enum and declares the
 * functions that turn these enums into file text and back. Register structs hold the enum values,
 * and field tables call the ToStr functions when they need a field's text. The enums are unscoped,
 * so their members share the epc namespace and no name may occur twice in it. Numbering follows
 * position from 0, which makes the order of members part of their meaning. A small template finds
 * the parent to which a new child register belongs.
 */
#pragma once

#include "sped/txt/DOVaSped.h"

// Code types of the EFD-Contribuições file. Many names repeat those of the EFD ICMS/IPI file (namespace efd) with
// other values and other codes. The tables are constant; every converter is a plain function.
namespace epc
{
// Errors of use of the EFD-Contribuições file: a missing parent register, a file not started, a bad setting.
class EDOVaSPEDPisCofinsException : public EDOVaSPEDException
{
public:
    using EDOVaSPEDException::EDOVaSPEDException;
};

// The last register of a parent list, for a child's creation; with none, the error that names both.
[[noreturn]] void semPai(const char *filho, const char *pai);
// Takes any list with Count() and Last(). The result is declared auto *, so a list whose Last()
// returns something other than a raw pointer will not compile. A child is tied to the parent added
// most recently, so parents and children must be created in file order: a child made after a
// second parent goes to the second one.
template <class List>
auto *ultimoPai(const List &list, const char *filho, const char *pai)
{
    // The test has to come before Last(). No return is needed after it, because semPai is declared
    // noreturn and leaves by raising.
    if (list.Count() == 0)
        semPai(filho, pai);
    return list.Last();
}

// clang-format off
enum TDOVaVersaoLeiauteSPEDContribuicoes { vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202,
    // The values are positions, not version numbers: vlVersao202 is 4 and vlVersao310 is 5. They
    // ascend with the version, so a test such as v >= vlVersao310 works as long as a new version
    // is added in its place in the sequence.
    vlVersao310, vlVersao320 };
enum TDOVaTipoEscrit { tpEscrOriginal, tpEscrRetificadora };
// The five real situations take 0 to 4 and indNenhum, meaning none of them, is 5. A
// zero-initialised field therefore reads as indSitAbertura, not as none.
enum TDOVaIndSitEsp { indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum };
enum TDOVaIndNatPJ { indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal,
    indNatPJSocEmpresariaGeralSCP, indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum };
enum TDOVaIndAtiv { indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira,
    indAtivoImobiliaria, indAtivoOutros };
enum TDOVaCodIncTrib { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };
enum TDOVaIndAproCred { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };
enum TDOVaCodTipoCont { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };
enum TDOVaIndRegCum { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };
enum TDOVaTipoItem { tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado,
    tiSubproduto, tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos,
    tiOutras };
// With codIndiTabNaoTem at 0, the number of each member equals its table's Roman numeral:
// codIndTabIV is 4 and codIndiTabXII is 12. A member inserted in the middle would break that
// match.
enum TDOVaIndCodIncidencia { codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV,
    codIndTabVI, codIndTabVII, codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII };
enum TDOVaNaturezaConta { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };
enum TDOVaIndCTA { indCTASintetica, indCTAnalitica };
// Data present is 0 and no data is 1, so the value must not be read as a has-data boolean.
enum TDOVaIndMov { imComDados, imSemDados };
enum TDOVaIndOper { itoContratado, itoPrestado };
enum TDOVaIndEmit { iedfProprio, iedfTerceiro };
enum TDOVaCodSit { sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado,
    sdfComplementar, sdfExtComplementar, sdfEspecial };
// A separate, shorter set than TDOVaCodSit. The two types do not convert to each other, so each
// needs its own converter, CodSitFToStr for this one and CodSitToStr for the other.
enum TDOVaCodSitF { csffRegular, csfCancelado, csfOutros };
// The prefix tp is also used by TDOVaTipoEscrit and TDOVaIndTipoOper, so it does not tell which
// enum a member belongs to. All convert silently to int, and a comparison across these types can
// compile without meaning anything.
enum TDOVaIndPgto { tpVista, tpPrazo, tpSemPagamento, tpNenhum };
// The empty value comes first here, which puts the real credit bases at 1 to 18. The credit
// registers start from bccVazio, so a base that was never chosen stays distinct from
// bccAqBensRevenda.
enum TDOVaNatBcCred { bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo,
    bccEnergiaEletricaTermica, bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria,
    bccConArrendamentoMercantil, bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis,
    bccDevolucaoSujeita, bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido,
    bccAtImobCustoOrcado, bccAtPresServ, bccEstoqueAberturaBens };
// Unlike in TDOVaNatBcCred, the empty value is last: zero means opcMercadoInterno, and a field
// without an origin must be set to opcVazio explicitly.
enum TDOVaIndOrigCred { opcMercadoInterno, opcImportacao, opcVazio };
// Members run from outgoing operations (0 to 9) through operations with credit (10 to 16),
// presumed credit (17 to 24) and acquisitions without credit (25 to 30) to the remaining cases,
// with stpisNenhum at 33. The number is only a position, so text for the file has to come from
// CstPisToStr.
enum TDOVaCstPis { stpisValorAliquotaNormal, stpisValorAliquotaDiferenciada, stpisQtdeAliquotaUnidade,
    stpisMonofaticaAliquotaZero, stpisValorAliquotaPorST, stpisAliquotaZero, stpisIsentaContribuicao,
    stpisSemIncidenciaContribuicao, stpisSuspensaoContribuicao, stpisOutrasOperacoesSaida,
    stpisOperCredExcRecTribMercInt, stpisOperCredExcRecNaoTribMercInt, stpisOperCredExcRecExportacao,
    stpisOperCredRecTribNaoTribMercInt, stpisOperCredRecTribMercIntEExportacao,
    stpisOperCredRecNaoTribMercIntEExportacao, stpisOperCredRecTribENaoTribMercIntEExportacao,
    stpisCredPresAquiExcRecTribMercInt, stpisCredPresAquiExcRecNaoTribMercInt, stpisCredPresAquiExcExcRecExportacao,
    stpisCredPresAquiRecTribNaoTribMercInt, stpisCredPresAquiRecTribMercIntEExportacao,
    stpisCredPresAquiRecNaoTribMercIntEExportacao, stpisCredPresAquiRecTribENaoTribMercIntEExportacao,
    stpisOutrasOperacoes_CredPresumido, stpisOperAquiSemDirCredito, stpisOperAquiComIsensao,
    stpisOperAquiComSuspensao, stpisOperAquiAliquotaZero, stpisOperAqui_SemIncidenciaContribuicao,
    stpisOperAquiPorST, stpisOutrasOperacoesEntrada, stpisOutrasOperacoes, stpisNenhum };
// Matches TDOVaCstPis member by member, so equal positions mean equal situations: both suspension
// members are 8. Keep the two in step when adding one. They remain distinct types, so passing a
// PIS value to CstCofinsToStr is a compile error.
enum TDOVaCstCofins { stcofinsValorAliquotaNormal, stcofinsValorAliquotaDiferenciada, stcofinsQtdeAliquotaUnidade,
    stcofinsMonofaticaAliquotaZero, stcofinsValorAliquotaPorST, stcofinsAliquotaZero, stcofinsIsentaContribuicao,
    stcofinsSemIncidenciaContribuicao, stcofinsSuspensaoContribuicao, stcofinsOutrasOperacoesSaida,
    stcofinsOperCredExcRecTribMercInt, stcofinsOperCredExcRecNaoTribMercInt, stcofinsOperCredExcRecExportacao,
    stcofinsOperCredRecTribNaoTribMercInt, stcofinsOperCredRecTribMercIntEExportacao,
    stcofinsOperCredRecNaoTribMercIntEExportacao, stcofinsOperCredRecTribENaoTribMercIntEExportacao,
    stcofinsCredPresAquiExcRecTribMercInt, stcofinsCredPresAquiExcRecNaoTribMercInt,
    stcofinsCredPresAquiExcExcRecExportacao, stcofinsCredPresAquiRecTribNaoTribMercInt,
    stcofinsCredPresAquiRecTribMercIntEExportacao, stcofinsCredPresAquiRecNaoTribMercIntEExportacao,
    stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao, stcofinsOutrasOperacoes_CredPresumido,
    stcofinsOperAquiSemDirCredito, stcofinsOperAquiComIsensao, stcofinsOperAquiComSuspensao,
    stcofinsOperAquiAliquotaZero, stcofinsOperAqui_SemIncidenciaContribuicao, stcofinsOperAquiPorST,
    stcofinsOutrasOperacoesEntrada, stcofinsOutrasOperacoes, stcofinsNenhum };
// Here the none value is first, at 0, whereas the PIS and COFINS lists end with it. Three groups
// of eleven follow with the same situations in the same order: 1 to 11 without an origin in the
// name, 12 to 22 for direct import, 23 to 33 for foreign goods bought in the domestic market. The
// step is 11, so sticmsIsenta is 5 and its counterparts are 16 and 27.
enum TDOVaCstIcms { sticmsNenhum, sticmsTributadaIntegralmente, sticmsTributadaComCobracaPorST, sticmsComReducao,
    sticmsIsentaComCobracaPorST, sticmsIsenta, sticmsNaoTributada, sticmsSuspensao, sticmsDiferimento,
    sticmsCobradoAnteriormentePorST, sticmsComReducaoPorST, sticmsOutros,
    sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente,
    sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaComReducao,
    sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaIsenta,
    sticmsEstrangeiraImportacaoDiretaNaoTributada, sticmsEstrangeiraImportacaoDiretaSuspensao,
    sticmsEstrangeiraImportacaoDiretaDiferimento, sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST,
    sticmsEstrangeiraImportacaoDiretaComReducaoPorST, sticmsEstrangeiraImportacaoDiretaOutros,
    sticmsEstrangeiraAdqMercIntTributadaIntegralmente, sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntComReducao, sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntIsenta, sticmsEstrangeiraAdqMercIntNaoTributada,
    sticmsEstrangeiraAdqMercIntSuspensao, sticmsEstrangeiraAdqMercIntDiferimento,
    sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, sticmsEstrangeiraAdqMercIntComReducaoPorST,
    // From csticms300 on, the digits belong to the name and are not the value: csticms300 is 34
    // and csticms400 is 45. Each hundred from 300 to 800 repeats the same eleven endings, which
    // keeps the step of 11.
    sticmsEstrangeiraAdqMercIntOutros, csticms300, csticms310, csticms320, csticms330, csticms340, csticms341,
    csticms350, csticms351, csticms360, csticms370, csticms390, csticms400, csticms410, csticms420, csticms430,
    csticms440, csticms441, csticms450, csticms451, csticms460, csticms470, csticms490, csticms500, csticms510,
    csticms520, csticms530, csticms540, csticms541, csticms550, csticms551, csticms560, csticms570, csticms590,
    csticms600, csticms610, csticms620, csticms630, csticms640, csticms641, csticms650, csticms651, csticms660,
    csticms670, csticms690, csticms700, csticms710, csticms720, csticms730, csticms740, csticms741, csticms750,
    csticms751, csticms760, csticms770, csticms790, csticms800, csticms810, csticms820, csticms830, csticms840,
    csticms841, csticms850, csticms851, csticms860, csticms870, csticms890,
    // The ten Simples Nacional members, 100 to 109, exist once and are not repeated by origin.
    sticmsSimplesNacionalTributadaComPermissaoCredito, sticmsSimplesNacionalTributadaSemPermissaoCredito,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
    sticmsSimplesNacionalTributadaSemPermissaoCreditoComST, sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST,
    sticmsSimplesNacionalImune, sticmsSimplesNacionalNaoTributada, sticmsSimplesNacionalCobradoAnteriormentePorST,
    // The single-phase fuel members fill 110 to 121, four for each of the three origins. They lie
    // outside the origin groups above, so a range test such as 12 to 22 for direct import does not
    // catch the ones at 114 to 117.
    sticmsSimplesNacionalOutros, sticmsTributacaoMonofasicaPropriaCombustives,
    sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente };
enum TDOVaCstPisCofins { stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero,
    stpiscofinsOperIsentaContribuicao, stpiscofinsOperSemIncidenciaContribuicao,
    stpiscofinsOperComSuspensaoContribuicao, stpiscofinsOutrasOperacoesSaida, stpiscofinsOutrasDespesas,
    stpiscofinsNenhum };
// Entries take 0 to 6 and exits 7 to 13 in matching order, so an exit is its entry plus 7:
// stipiEntradaIsenta is 2 and stipiSaidaIsenta is 9. stipiVazio closes the list at 14.
enum TDOVaCstIpi { stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta,
    stipiEntradaNaoTributada, stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada,
    stipiSaidaTributadaZero, stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune, stipiSaidaComSuspensao,
    stipiOutrasSaidas, stipiVazio };
enum TDOVaOrigemProcesso { opJusticaFederal, opSecexRFB, opOutros, opNenhum };
enum TDOVaLocalExecServico { lesExecutPais, lesExecutExterior };
// Shares the prefix cc with TDOVaCodCred, which holds credit codes. This one classifies the
// contribution itself, and the two types are not interchangeable.
enum TDOVaCodCont { ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto,
    ccNaoAcumAliqBasicaAtivImobiliaria, ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica,
    ccAcumAliqDiferenciada, ccAcumAliqUnidProduto, ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria,
    ccApuradaSCPNaoCumulativa, ccApuradaSCPCumulativa, ccPISPasepSalarios };
enum TDOVaCodAj { codAjAcaoJudicial, codAjProAdministrativo, codAjLegTributaria, codAjEspRTI,
    codAjOutrasSituacaoes, codAjEstorno, codAjCPRBAdocaoRegCaixa, codAjCPRBDiferValRecPer,
    codAjCPRBAdicValDifPerAnt, codAjLCP224Isencao, codAjLCP224AliqZero, codAjLCP224ConcesCredTrib,
    codAjIcmsDestDFCompl };
enum TDOVaTabCodAjBaseCalcContrib { tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaICMSDestacado,
    tcaOutrVlrsDecJudicial, tcaOutrVlrsSemDecJudicial };
enum TDOVaIndicadorApropAjuste { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };
enum TDOVaIndTipCoop { itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos,
    itcOutras };
enum TDOVaIdentBemImob { iocEdificacoesBenfeitorias, iocInstalacoes, iocMaquinas, iocEquipamentos, iocVeiculos,
    iocOutros };
enum TDOVaIndUtilBemImob { ubiProducaoBensDestinadosVenda, ubiPrestacaoServicos, ubiLocacaoTerceiros, ubiOutros };
// The order does not follow the number of months: inr48Meses is 3 and inr6Meses is 4. Comparing
// members by size says nothing about which term is longer.
enum TDOVaIndNrParc { inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra };
enum TDOVaIndAJ { indAjReducao, indAjAcressimo };
enum TDOVaIndTpOperacaoReceita { indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida };
enum TDOVaIndTipoOper { tpEntradaAquisicao, tpSaidaPrestacao };
// tfSemCobrancaFrete states that no freight is charged, while tfNenhum stands for no choice at
// all, so one cannot replace the other.
enum TDOVaIndFrt { tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente,
    tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum };
// Yes is 0 and no is 1, so using the value directly as a condition gives the opposite of what it
// reads like.
enum TDOVaIndMovFisica { mfSim, mfNao };
enum TDOVaApuracaoIPI { iaMensal, iaDecendial, iaVazio };
enum TDOVaEmitente { edEmissaoPropria, edTerceiros };
enum TDOVaIndEscrituracao { IndEscriConsolidado, IndEscriIndividualizado };
enum TDOVaDoctoImporta { diImportacao, diSimplificadaImport };
enum TDOVaNaturezaFrtContratado { nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred,
    nfcCompraNaoGeraCred, nfcTransfAcabadosPJ, nfcTransfNaoAcabadosPJ, nfcOutras };
enum TDOVaIndRec { irPropServPrestados, irPropCobDebitos, irPropServPrePagAnterior, irPropServPrePagAtual,
    irPropServOutrosComunicacao, irCFaturamento, irServAFaturar, irNaoAcumulativa, irTerceiros, irOutras };
// Three groups by prefix: RTMI from 0, RNTMI from 9 and RE from 17. They are not parallel, since
// only RTMI has ccRTMIAtivImobiliaria and only RE has ccREPreAgroindustriaPCR. No fixed step leads
// from one group to the next: the AliqBasica members are 0, 9 and 17, the Outros members 8, 16 and
// 25.
enum TDOVaCodCred { ccRTMIAliqBasica, ccRTMIAliqDiferenciada, ccRTMIAliqUnidProduto, ccRTMIEstAbertura,
    ccRTMIAquiEmbalagem, ccRTMIPreAgroindustria, ccRTMIImportacao, ccRTMIAtivImobiliaria, ccRTMIOutros,
    ccRNTMIAliqBasica, ccRNTMIAliqDiferenciada, ccRNTMIAliqUnidProduto, ccRNTMIEstAbertura, ccRNTMIAquiEmbalagem,
    ccRNTMIPreAgroindustria, ccRNTMIImportacao, ccRNTMIOutros, ccREAliqBasica, ccREAliqDiferenciada,
    ccREAliqUnidProduto, ccREEstAbertura, ccREAquiEmbalagem, ccREPreAgroindustria, ccREPreAgroindustriaPCR,
    ccREImportacao, ccREOutros };
enum TDOVaIndNatRetFonte { indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal,
    indRetPesJuridicasDireitoPri, indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes };
enum TDOVaIndNatDeducao { indNaoAcumulativa, indAcumulativa };
enum TDOVaIndOrigemDiversas { indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM,
    indSTNaoOCFatoGeradorPres, indOutrasDeducoes };
// Differs from TDOVaIndRec only by the underscore, yet it is an unrelated type with its own
// members.
enum TDOVaInd_Rec { crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros };
enum TDOVaIndCredOri { icoOperProprias, icoEvenFusaoCisao };
enum TDOVaIndDescCred { idcTotal, idcParcial };
enum TDOVaNatCredDesc { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };
// clang-format on

// Base of every block-opening register (0001, A001 ... 9001).
struct TOpenBlocos
{
    // Lets a derived opening register be deleted through a TOpenBlocos pointer. Without it that
    // delete would be undefined behaviour.
    virtual ~TOpenBlocos() = default;
    // A new block announces data from the start, so an empty one is marked as such only once
    // imSemDados is assigned.
    TDOVaIndMov IND_MOV = imComDados;
};

// Text to value. Converters that raise do so with EDOVaSpedException; a number naming no value is refused, never cast.
TDOVaVersaoLeiauteSPEDContribuicoes StrToCodVer(const QString &s);
// All these readers take the same QString, and C++ cannot overload on the return type alone, so
// the target enum has to be part of each name.
TDOVaCodCont StrToCodCont(const QString &s);
TDOVaNaturezaConta StrToNaturezaConta(const QString &s);
TDOVaIndCTA StrToIndCTA(const QString &s);
TDOVaIndRegCum StrToIndRegCum(const QString &s);
TDOVaTipoItem StrToTipoItem(const QString &s);
TDOVaIndPgto StrToIndPgto(const QString &s);
TDOVaNatBcCred StrToNatBcCred(const QString &s);
TDOVaIndOrigCred StrToIndOrigCred(const QString &s);
TDOVaIndOper StrToIndOper(const QString &s);
TDOVaIndEmit StrToIndEmit(const QString &s);
TDOVaCodSit StrToCodSit(const QString &s);
TDOVaIndTpOperacaoReceita StrToIndTpOperacaoReceita(const QString &s);
TDOVaIndMovFisica StrToIndMovFisica(const QString &s);
TDOVaCstPis StrToCstPis(const QString &s);
TDOVaCstCofins StrToCstCofins(const QString &s);
TDOVaCstIcms StrToCstIcms(const QString &s);

// Value to text.
QString CodVerToStr(TDOVaVersaoLeiauteSPEDContribuicoes v);
QString CodContToStr(TDOVaCodCont v);
QString CodAjToStr(TDOVaCodAj v);
QString IndTipCoopToStr(TDOVaIndTipCoop v);
QString TabCodAjBaseCalcToStr(TDOVaTabCodAjBaseCalcContrib v);
QString IndicadorApropAjusteToStr(TDOVaIndicadorApropAjuste v);
// Accepts only the short TDOVaCodSitF set. A document status of type TDOVaCodSit goes through
// CodSitToStr.
QString CodSitFToStr(TDOVaCodSitF v);
QString IdentBemImobToStr(TDOVaIdentBemImob v);
QString IndUtilBemImobToStr(TDOVaIndUtilBemImob v);
QString IndNrParcToStr(TDOVaIndNrParc v);
QString OrigemProcessoToStr(TDOVaOrigemProcesso v);
QString CodSitToStr(TDOVaCodSit v);
// Called by the NAT_BC_CRED rows of both credit tables. It also receives bccVazio, the default of
// those registers, whenever no base was set.
QString NatBcCredToStr(TDOVaNatBcCred v);
QString IndOrigCredToStr(TDOVaIndOrigCred v);
QString IndFrtToStr(TDOVaIndFrt v);
QString IndAJToStr(TDOVaIndAJ v);
QString IndTpOperacaoReceitaToStr(TDOVaIndTpOperacaoReceita v);
QString IndTipoOperToStr(TDOVaIndTipoOper v);
// Serves the bill tables and the consolidation tables alike, so a changed code text shows in all
// registers built on them.
QString CstPisToStr(TDOVaCstPis v);
QString CstCofinsToStr(TDOVaCstCofins v);
QString CstPisCofinsToStr(TDOVaCstPisCofins v);
QString CstIpiToStr(TDOVaCstIpi v);
QString CstIcmsToStr(TDOVaCstIcms v);
}
