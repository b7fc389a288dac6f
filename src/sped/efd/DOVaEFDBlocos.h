/*
 * Holds the value types that the registers of the ICMS/IPI file are filled with, the conversions
 * between them and text, and two aids for the blocks: the base of the opening registers and the
 * search for a child's parent. Many conversions work on the ordinal alone, so reordering an
 * enumeration or inserting a value in its middle changes what is written and read. A new value
 * belongs at the place its code gives it, with the limits and lists in the conversions adjusted to
 * match.
 */
#pragma once

#include "sped/txt/DOVaSped.h"

// Code types of the EFD ICMS/IPI file. The EFD-Contribuições file has its own, with many equal names.
namespace efd
{
// A type of its own lets a caller tell errors of this file from those of other SPED files, while a
// handler for EDOVaSPEDException still receives them.
class EDOVaSPEDFiscalException : public EDOVaSPEDException
{
public:
    using EDOVaSPEDException::EDOVaSPEDException;
};

// clang-format off
enum TDOVaVersaoLeiauteSPEDFiscal { vlVersao100, vlVersao101, vlVersao102, vlVersao103, vlVersao104, vlVersao105,
    vlVersao106, vlVersao107, vlVersao108, vlVersao109, vlVersao110, vlVersao111, vlVersao112, vlVersao113,
    // Versions must ascend without gaps: the code is the ordinal plus one, and the block 9 pairs
    // of block K depend on a >= comparison with vlVersao116 (code "017"). A version added at the
    // end also needs the upper limit of the loop in StrToCodVer moved.
    vlVersao114, vlVersao115, vlVersao116, vlVersao117, vlVersao118, vlVersao119 };
enum TDOVaCodFin { raOriginal, raSubstituto };
// pfNenhum stands last so that the profiles start at 0 and map to letters from "A".
enum TDOVaIndPerfil { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
enum TDOVaIndAtiv { atIndustrial, atOutros };
enum TDOVaIndMov { imComDados, imSemDados };
// Ordinals are the codes from 0 to 10; tiOutras, at 11, is read from "99" as well.
enum TDOVaTipoItem { tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado,
    tiSubproduto, tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos,
    tiOutras };
enum TDOVaIndOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum TDOVaIndEmit { edEmissaoPropria, edTerceiros };
// Ordinals are the two-digit codes "00" to "08". Those from sdCancelado (2) to
// sdDoctoNumInutilizada (5) are the states that documentoAnulado accepts.
enum TDOVaCodSit { sdRegular, sdExtempRegular, sdCancelado, sdCanceladoExtemp, sdDoctoDenegado,
    sdDoctoNumInutilizada, sdFiscalCompl, sdExtempCompl, sdRegimeEspecNEsp };
// tpSemPagamento is also read from "9". tpNenhum is the answer for a text without a usable number.
enum TDOVaIndPgto { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
enum TDOVaIndFrt { tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaRemetente,
    tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum };
// Yes comes first: "0" is read as mfSim and "1" as mfNao.
enum TDOVaIndMovFisica { mfSim, mfNao };
enum TDOVaApuracaoIPI { iaMensal, iaDecendial, iaNenhum };
enum TDOVaClasseConsumo { ccComercial, ccConsumoProprio, ccIluminacaoPublica, ccIndustrial, ccPoderPublico,
    ccResidencial, ccRural, ccServicoPublico };
enum TDOVaConhecEmbarque { ceAWB, ceMAWB, ceHAWB, ceCOMAT, ceRExpressas, ceEtiqREspressas, ceHrExpressas, ceAV7,
    ceBL, ceMBL, ceHBL, ceCTR, ceDSIC, ceComatBL, ceRWB, ceHRWB, ceTifDta, ceCP2, ceNaoIATA, ceMNaoIATA,
    ceHNaoIATA, ceCOutros };
enum TDOVaDispositivo { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };
enum TDOVaDoctoArrecada { daEstadualArrecadacao, daGNRE };
enum TDOVaDoctoImporta { diImportacao, diSimplificadaImport, diUnicaImport };
enum TDOVaExportacao { exDireta, exIndireta };
enum TDOVaTipoDocto { docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao };
// Written by a switch as empty, "0", "3" and "4", not by ordinal. A value added here without a
// case there makes the conversion throw.
enum TDOVaFinEmissaoFaturaEletronica { ffcNaoDefinida, ffcNormal, ffcSubstituicao, ffcAjuste };
// Here the ordinal is the code, "1" to "3", and the undefined value at 0 is written as an empty
// text.
enum TDOVaFinalidadeEmissaoDocumentoEletronico { fedcNaoDefinida, fedcNormal, fedcSubstituicao,
    fedcNormalComAjuste };
enum TDOVaTipoFaturamentoDocumentoEletronico { tfdeFaturamentoNormal, tfdeFaturamentoCentralizado,
    tfdeCofaturamento };
// Codes are 1, 2 and 9, chosen by a switch.
enum TDOVaIndicadorDestinatarioAcessante { iedaContribuinteICMS, iedaContribuinteIsentoInscricaoCadastroICMS,
    iedaNaoContribuinte };
// gtNenhum takes ordinal 0, so the groups run from gtA1 = "01" to gtB4b = "14"; it is written as
// an empty text.
enum TDOVaGrupoTensao { gtNenhum, gtA1, gtA2, gtA3, gtA3a, gtA4, gtAS, gtB107, gtB108, gtB209, gtB2Rural,
    gtB2Irrigacao, gtB3, gtB4a, gtB4b };
// The ordinal is the number that TipoLigacaoToInt returns, from 0 for tlNenhum to 3 for
// tlTrifasico.
enum TDOVaTpLigacao { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
enum TDOVaTpAssinante { assNenhum, assComercialIndustrial, assPodrPublico, assResidencial, assPublico,
    assSemiPublico, assOutros };
enum TDOVaIndEstoque { estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante };
enum TDOVaIndProp { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
enum TDOVaIndRec { trPropria, trTerceiro };
enum TDOVaIndReceita { recServicoPrestado, recCobrancaDebitos, recVendaMerc, recServicoPrePago, recOutrasProprias,
    recTerceiroCoFaturamento, recTerceiroOutras };
enum TDOVaIndTipoLeiaute { itlSimplificado, itlCompleto, itlRestritoSaldoEstoque };
enum TDOVaIndTipoOperacaoST { toCombustiveisLubrificantes, toLeasingVeiculos, toRecusadeRecebimento };
enum TDOVaIndVeicOper { tovVendaPConcess, tovFaturaDireta, tovVendaDireta, tovVendaDConcess, tovVendaOutros };
// tidOutros is written as "9" although its ordinal is 3; tipOutros of TDOVaIndicadorProcesso works
// the same way. A value placed before either would take the ordinal 3 as its code.
enum TDOVaIndicadorDeducao { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
enum TDOVaIndicadorObrigacao { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };
enum TDOVaIndicadorProcesso { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
enum TDOVaIndicadorFormaPagto { fpgPrePago, fpgPosPago };
enum TDOVaMedicao { medAnalogico, medDigital };
// The ordinal is the two-digit code minus one: miFinalPeriodo is read from "01",
// miControleMercadoriaSujeitaST from "06".
enum TDOVaMotInv { miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos,
    miControleMercadoriaSujeitaST };
// Must keep the order of the code list in MovimentoBensToStr, which is indexed by these ordinals.
enum TDOVaMovimentoBens { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
enum TDOVaMovimentoDIFAL { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
enum TDOVaMovimentoST { mstSemOperacaoST, mstComOperacaoST };
enum TDOVaMotivoRessarcimento { mrNenhum, mrMotivo1, mrMotivo2, mrMotivo3, mrMotivo4, mrMotivo5, mrMotivo6,
    // The explicit 9 skips 7 and 8, so that the ordinal can be printed as the code.
    mrMotivo9 = 9 };
enum TDOVaNaturezaFrete { nfNegociavel, nfNaoNegociavel };
enum TDOVaOrigemDocto { odPorcessoJudicial, odProcessoAdminist, odPerDcomp, odDocumentoFiscal, odOutros };
enum TDOVaOrigemProcesso { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
enum TDOVaServicoPrestado { spTelefonia, spComunicacaoDados, spTVAssinatura, spAcessoInternet, spMultimidia,
    spOutros };
enum TDOVaTipoAjuste { ajDebito, ajCredito };
enum TDOVaTipoArmaFogo { tafPermitido, tafRestrito };
enum TDOVaTipoBaseMedicamento { bmCalcTabeladoSugerido, bmCalMargemAgregado, bmCalListNegativa, bmCalListaPositiva,
    bmCalListNeutra };
enum TDOVaTipoProduto { tpSimilar, tpGenerico, tpMarca };
enum TDOVaTipoFreteRedespacho { frSemRedespacho, frPorContaEmitente, frPorContaDestinatario, frOutros, frNenhum };
enum TDOVaTipoNavegacao { tnInterior, tnCabotagem };
enum TDOVaTipoVeiculo { tvEmbarcacao, tvEmpuradorRebocador };
enum TDOVaTipoTarifa { tipExp, tipEnc, tipCI, tipOutra };
enum TDOVaTipoTitulo { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
enum TDOVaTipoTransporte { ttRodoviario, ttFerroviario, ttRodoFerroviario, ttAquaviario, ttDutoviario, ttAereo,
    ttOutros };
// clang-format on

// Base of every block-opening register: does the block carry data (0) or not (1).
struct TOpenBlocos
{
    virtual ~TOpenBlocos() = default;
    // Data is assumed unless this is set to imSemDados; the writer then pairs fewer registers and
    // closes block C at once.
    TDOVaIndMov IND_MOV = imComDados;
};

// The last register of a parent list, for a child's creation; with none, the error that names both.
[[noreturn]] void semPai(const char *filho, const char *pai);
template <class List>
auto *ultimoPai(const List &list, const char *filho, const char *pai)
{
    // semPai does not return, so Last() is reached only with at least one element in the list.
    if (list.Count() == 0)
        semPai(filho, pai);
    // The child goes to the newest parent, so registers must be created in file order: a parent,
    // its children, then the next parent.
    return list.Last();
}

// Value to text. gtNenhum, pfNenhum, mrNenhum, fedcNaoDefinida and ffcNaoDefinida give an empty
// text, which leaves the field without a code.
QString CodVerToStr(TDOVaVersaoLeiauteSPEDFiscal v);
QString IndOperToStr(TDOVaIndOper v);
QString IndEmitToStr(TDOVaIndEmit v);
QString CodSitToStr(TDOVaCodSit v);
QString GrupoTensaoToStr(TDOVaGrupoTensao v);
QString IndPerfilToStr(TDOVaIndPerfil v);
QString MovimentoBensToStr(TDOVaMovimentoBens v);
QString MotivoRessarcimentoToStr(TDOVaMotivoRessarcimento v);
QString IndicadorDeducaoToStr(TDOVaIndicadorDeducao v);
QString IndicadorProcessoToStr(TDOVaIndicadorProcesso v);
QString IndicadorObrigacaoToStr(TDOVaIndicadorObrigacao v);
int TipoLigacaoToInt(TDOVaTpLigacao v);
QString FinalidadeEmissaoDocEletToStr(TDOVaFinalidadeEmissaoDocumentoEletronico v);
// Throws for a value outside the enumeration, as FinalidadeEmissaoDocEletToStr and
// FinEmissaoFatEletToStr do; the conversions by ordinal make no such test.
int IndicadorDestinatarioAcessanteToInt(TDOVaIndicadorDestinatarioAcessante v);
QString IndFormaPagtoToStr(TDOVaIndicadorFormaPagto v);
QString FinEmissaoFatEletToStr(TDOVaFinEmissaoFaturaEletronica v);
QString TipoFaturamentoDOCeToStr(TDOVaTipoFaturamentoDocumentoEletronico v);
QString IndTipoOperacaoStToStr(TDOVaIndTipoOperacaoST v);

// Text to value, for filling registers from database texts. A number beyond an enumeration gives the same value
// as a text that holds no number.
TDOVaVersaoLeiauteSPEDFiscal StrToCodVer(const QString &s);
// The default is an ordinary value here, so an empty text cannot be told from "0": both give
// tpEntradaAquisicao. The same holds for StrToIndEmit, StrToCodSit, StrToIndMovFisica and
// StrToTipoItem.
TDOVaIndOper StrToIndOper(const QString &s);
TDOVaIndEmit StrToIndEmit(const QString &s);
TDOVaCodSit StrToCodSit(const QString &s);
TDOVaIndMovFisica StrToIndMovFisica(const QString &s);
TDOVaTpLigacao StrToTpLigacao(const QString &s);
TDOVaTipoItem StrToTipoItem(const QString &s);
TDOVaIndPgto StrToIndPgto(const QString &s);
TDOVaGrupoTensao StrToGrupoTensao(const QString &s);
TDOVaTpAssinante StrToTpAssinante(const QString &s);
// Has no default: a text other than "01" to "06" throws.
TDOVaMotInv StrToMotInv(const QString &s);
}
