/*
 * Writes block M of the EFD-Contribuições file, first the PIS half and then its COFINS twin, from
 * the tree under M001. The field tables turn one register into one line; registers with a shared
 * base struct share its table, and the code passed to linha tells them apart. lista walks a list
 * together with its counter, while registers held as single members are written by linha and
 * counted by hand. Children go out right after their parent. cooperativa reads block 0, so that
 * block must be linked and filled before the writing starts.
 */
#include "sped/epc/DOVaEPCBloco_M_Class.h"

#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/epc/DOVaEPCRegistros.h"

namespace epc
{
using sped::Campo;

namespace
{
// Indexed by the ordinal of NAT_CRED_DESC, so the texts must follow the order of the enumeration:
// ordinal 0 gives "01" and ordinal 3 gives "04".
const char *const kNatCredDesc[] = {"01", "02", "03", "04"};

// Origin and use of a credit (M100, M500): the enumeration's ordinal.
template <class R>
QString indCredOri(const R &r)
{
    // The enumeration's values are thus part of the file format: an enumerator with value 1 goes
    // out as "1", and reordering the enumeration would change what is written.
    return QString::number(int(r.IND_CRED_ORI));
}
template <class R>
QString indDescCred(const R &r)
{
    // No zero filling, so the text fits the layout's size of one character only while the ordinals
    // stay below 10.
    return QString::number(int(r.IND_DESC_CRED));
}

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value, form. Quantities and rates keep the layout's
// decimals; amounts go through the money mask.
using CM100 = Campo<TRegistroM100>;
// The order of the rows is the order of the fields in the line. vnum and vdec read the QVariant
// fields and num the Money ones, so the form of a row must match the type of its member. COD_CRED
// is passed without a size and must come with its three characters.
const CM100 kM100[] = {
    CM100::txt("COD_CRED", "C 003* - O", &TRegistroM100::COD_CRED),
    CM100::txt("IND_CRED_ORI", "N 001* - O", &indCredOri<TRegistroM100>),
    CM100::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroM100::VL_BC_PIS),
    CM100::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroM100::ALIQ_PIS, 4),
    CM100::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroM100::QUANT_BC_PIS, 3),
    CM100::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroM100::ALIQ_PIS_QUANT, 4),
    CM100::num("VL_CRED", "N - 02 O", &TRegistroM100::VL_CRED),
    CM100::num("VL_AJUS_ACRES", "N - 02 O", &TRegistroM100::VL_AJUS_ACRES),
    CM100::num("VL_AJUS_REDUC", "N - 02 O", &TRegistroM100::VL_AJUS_REDUC),
    CM100::num("VL_CRED_DIF", "N - 02 O", &TRegistroM100::VL_CRED_DIF),
    CM100::num("VL_CRED_DISP", "N - 02 O", &TRegistroM100::VL_CRED_DISP),
    CM100::txt("IND_DESC_CRED", "C 001* - O", &indDescCred<TRegistroM100>),
    CM100::vnum("VL_CRED_DESC", "N - 02 OC", &TRegistroM100::VL_CRED_DESC),
    CM100::num("SLD_CRED", "N - 02 O", &TRegistroM100::SLD_CRED),
};

using CM105 = Campo<TRegistroM105>;
// natBcCred and cstPis are templates over the register, so the same conversion serves the other
// registers that have a field of that name, such as M505 for the first and M400 for the second.
const CM105 kM105[] = {
    CM105::txt("NAT_BC_CRED", "C 002* - O", &natBcCred<TRegistroM105>),
    CM105::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroM105>),
    CM105::vnum("VL_BC_PIS_TOT", "N - 02 OC", &TRegistroM105::VL_BC_PIS_TOT),
    CM105::vnum("VL_BC_PIS_CUM", "N - 02 OC", &TRegistroM105::VL_BC_PIS_CUM),
    CM105::vnum("VL_BC_PIS_NC", "N - 02 OC", &TRegistroM105::VL_BC_PIS_NC),
    CM105::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroM105::VL_BC_PIS),
    CM105::vdec("QUANT_BC_PIS_TOT", "N - 03 OC", &TRegistroM105::QUANT_BC_PIS_TOT, 3),
    CM105::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroM105::QUANT_BC_PIS, 3),
    CM105::txt("DESC_CRED", "C 060 - OC", &TRegistroM105::DESC_CRED),
};

using CDetPis = Campo<TRegistroDetAjustePis>;
// Serves M115 and M225. DET_BC_CRED and DET_ALIQ are Money but go through dec with 3 and 4
// decimals: a rate of 1.6525 would not keep its last two digits under the money mask.
const CDetPis kDetPis[] = {
    CDetPis::num("DET_VALOR_AJ", "N - 02 O", &TRegistroDetAjustePis::DET_VALOR_AJ),
    CDetPis::txt("CST_PIS", "N 002* - OC", &cstPis<TRegistroDetAjustePis>),
    CDetPis::dec("DET_BC_CRED", "N - 03 OC", &TRegistroDetAjustePis::DET_BC_CRED, 3),
    CDetPis::dec("DET_ALIQ", "N 008 04 OC", &TRegistroDetAjustePis::DET_ALIQ, 4),
    CDetPis::data("DT_OPER_AJ", "N 008* - O", &TRegistroDetAjustePis::DT_OPER_AJ, true),
    CDetPis::txt("DESC_AJ", "C - - OC", &TRegistroDetAjustePis::DESC_AJ),
    CDetPis::txt("COD_CTA", "C 255 - OC", &TRegistroDetAjustePis::COD_CTA),
    CDetPis::txt("INFO_COMPL", "C - - OC", &TRegistroDetAjustePis::INFO_COMPL),
};

// From layout "005" the base's adjustments come before the rate.
using CM210 = Campo<TRegistroM210>;
// Fifteen fields, of which the three marked desdeVersao belong to the layout from vlVersao310 on,
// leaving twelve for an older one. The mark lets one table cover both layouts with the fields in
// their proper place. The unary plus turns the lambda into a plain function pointer, a form txt
// takes beside a pointer to member.
const CM210 kM210[] = {
    CM210::txt("COD_CONT", "C 002* - O", +[](const TRegistroM210 &r) { return CodContToStr(r.COD_CONT); }),
    CM210::num("VL_REC_BRT", "N - 02 O", &TRegistroM210::VL_REC_BRT),
    CM210::num("VL_BC_CONT", "N - 02 O", &TRegistroM210::VL_BC_CONT),
    CM210::num("VL_AJUS_ACRES_BC_PIS", "N - 02 O", &TRegistroM210::VL_AJUS_ACRES_BC_PIS).desdeVersao(vlVersao310),
    CM210::num("VL_AJUS_REDUC_BC_PIS", "N - 02 O", &TRegistroM210::VL_AJUS_REDUC_BC_PIS).desdeVersao(vlVersao310),
    CM210::num("VL_BC_CONT_AJUS", "N - 02 O", &TRegistroM210::VL_BC_CONT_AJUS).desdeVersao(vlVersao310),
    CM210::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroM210::ALIQ_PIS, 4),
    CM210::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroM210::QUANT_BC_PIS, 3),
    CM210::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroM210::ALIQ_PIS_QUANT, 4),
    CM210::num("VL_CONT_APUR", "N - 02 O", &TRegistroM210::VL_CONT_APUR),
    CM210::num("VL_AJUS_ACRES", "N - 02 O", &TRegistroM210::VL_AJUS_ACRES),
    CM210::num("VL_AJUS_REDUC", "N - 02 O", &TRegistroM210::VL_AJUS_REDUC),
    CM210::vnum("VL_CONT_DIFER", "N - 02 OC", &TRegistroM210::VL_CONT_DIFER),
    CM210::vnum("VL_CONT_DIFER_ANT", "N - 02 OC", &TRegistroM210::VL_CONT_DIFER_ANT),
    CM210::num("VL_CONT_PER", "N - 02 O", &TRegistroM210::VL_CONT_PER),
};

using CM400 = Campo<TRegistroM400>;
// VL_TOT_REC goes out as the caller filled it; it is not added up from the M410 below.
const CM400 kM400[] = {
    CM400::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroM400>),
    CM400::num("VL_TOT_REC", "N - 02 O", &TRegistroM400::VL_TOT_REC),
    CM400::txt("COD_CTA", "C 255 - OC", &TRegistroM400::COD_CTA),
    CM400::txt("DESC_COMPL", "C - - OC", &TRegistroM400::DESC_COMPL),
};

using CM500 = Campo<TRegistroM500>;
// Row for row the table of M100 under COFINS names, so a change to the layout they have in common
// has to be made in both.
const CM500 kM500[] = {
    CM500::txt("COD_CRED", "C 003* - O", &TRegistroM500::COD_CRED),
    CM500::txt("IND_CRED_ORI", "N 001* - O", &indCredOri<TRegistroM500>),
    CM500::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroM500::VL_BC_COFINS),
    CM500::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroM500::ALIQ_COFINS, 4),
    CM500::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroM500::QUANT_BC_COFINS, 3),
    CM500::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroM500::ALIQ_COFINS_QUANT, 4),
    CM500::num("VL_CRED", "N - 02 O", &TRegistroM500::VL_CRED),
    CM500::num("VL_AJUS_ACRES", "N - 02 O", &TRegistroM500::VL_AJUS_ACRES),
    CM500::num("VL_AJUS_REDUC", "N - 02 O", &TRegistroM500::VL_AJUS_REDUC),
    CM500::num("VL_CRED_DIFER", "N - 02 O", &TRegistroM500::VL_CRED_DIFER),
    CM500::num("VL_CRED_DISP", "N - 02 O", &TRegistroM500::VL_CRED_DISP),
    CM500::txt("IND_DESC_CRED", "C 001* - O", &indDescCred<TRegistroM500>),
    CM500::vnum("VL_CRED_DESC", "N - 02 OC", &TRegistroM500::VL_CRED_DESC),
    CM500::num("SLD_CRED", "N - 02 O", &TRegistroM500::SLD_CRED),
};

using CM505 = Campo<TRegistroM505>;
// Same rows as M105: the four amounts in the money form and the two quantities with three
// decimals, all six read from QVariant and so able to be missing.
const CM505 kM505[] = {
    CM505::txt("NAT_BC_CRED", "C 002* - O", &natBcCred<TRegistroM505>),
    CM505::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroM505>),
    CM505::vnum("VL_BC_COFINS_TOT", "N - 02 OC", &TRegistroM505::VL_BC_COFINS_TOT),
    CM505::vnum("VL_BC_COFINS_CUM", "N - 02 OC", &TRegistroM505::VL_BC_COFINS_CUM),
    CM505::vnum("VL_BC_COFINS_NC", "N - 02 OC", &TRegistroM505::VL_BC_COFINS_NC),
    CM505::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroM505::VL_BC_COFINS),
    CM505::vdec("QUANT_BC_COFINS_TOT", "N - 03 OC", &TRegistroM505::QUANT_BC_COFINS_TOT, 3),
    CM505::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroM505::QUANT_BC_COFINS, 3),
    CM505::txt("DESC_CRED", "C 060 - OC", &TRegistroM505::DESC_CRED),
};

using CDetCofins = Campo<TRegistroDetAjusteCofins>;
// Serves M515 and M625. The rows are typed on the base struct, so a member added to M515 alone
// could not be written from here.
const CDetCofins kDetCofins[] = {
    CDetCofins::num("DET_VALOR_AJ", "N - 02 O", &TRegistroDetAjusteCofins::DET_VALOR_AJ),
    CDetCofins::txt("CST_COFINS", "N 002* - OC", &cstCofins<TRegistroDetAjusteCofins>),
    CDetCofins::dec("DET_BC_CRED", "N - 03 OC", &TRegistroDetAjusteCofins::DET_BC_CRED, 3),
    CDetCofins::dec("DET_ALIQ", "N 008 04 OC", &TRegistroDetAjusteCofins::DET_ALIQ, 4),
    CDetCofins::data("DT_OPER_AJ", "N 008* - O", &TRegistroDetAjusteCofins::DT_OPER_AJ, true),
    CDetCofins::txt("DESC_AJ", "C - - OC", &TRegistroDetAjusteCofins::DESC_AJ),
    CDetCofins::txt("COD_CTA", "C 255 - OC", &TRegistroDetAjusteCofins::COD_CTA),
    CDetCofins::txt("INFO_COMPL", "C - - OC", &TRegistroDetAjusteCofins::INFO_COMPL),
};

using CM610 = Campo<TRegistroM610>;
// Twin of M210, with its three fields tied to vlVersao310 in the same places. The marks must agree
// in both tables, or the PIS and COFINS lines of one file would follow different layouts.
const CM610 kM610[] = {
    CM610::txt("COD_CONT", "C 002* - O", +[](const TRegistroM610 &r) { return CodContToStr(r.COD_CONT); }),
    CM610::num("VL_REC_BRT", "N - 02 O", &TRegistroM610::VL_REC_BRT),
    CM610::num("VL_BC_CONT", "N - 02 O", &TRegistroM610::VL_BC_CONT),
    CM610::num("VL_AJUS_ACRES_BC_COFINS", "N - 02 O", &TRegistroM610::VL_AJUS_ACRES_BC_COFINS).desdeVersao(vlVersao310),
    CM610::num("VL_AJUS_REDUC_BC_COFINS", "N - 02 O", &TRegistroM610::VL_AJUS_REDUC_BC_COFINS).desdeVersao(vlVersao310),
    CM610::num("VL_BC_CONT_AJUS", "N - 02 O", &TRegistroM610::VL_BC_CONT_AJUS).desdeVersao(vlVersao310),
    CM610::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroM610::ALIQ_COFINS, 4),
    CM610::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroM610::QUANT_BC_COFINS, 3),
    CM610::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroM610::ALIQ_COFINS_QUANT, 4),
    CM610::num("VL_CONT_APUR", "N - 02 O", &TRegistroM610::VL_CONT_APUR),
    CM610::num("VL_AJUS_ACRES", "N - 02 O", &TRegistroM610::VL_AJUS_ACRES),
    CM610::num("VL_AJUS_REDUC", "N - 02 O", &TRegistroM610::VL_AJUS_REDUC),
    CM610::vnum("VL_CONT_DIFER", "N - 02 OC", &TRegistroM610::VL_CONT_DIFER),
    CM610::vnum("VL_CONT_DIFER_ANT", "N - 02 OC", &TRegistroM610::VL_CONT_DIFER_ANT),
    CM610::num("VL_CONT_PER", "N - 02 O", &TRegistroM610::VL_CONT_PER),
};

using CM800 = Campo<TRegistroM800>;
// The same four fields as M400, in a table of its own because the CST has another name and type.
const CM800 kM800[] = {
    CM800::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroM800>),
    CM800::num("VL_TOT_REC", "N - 02 O", &TRegistroM800::VL_TOT_REC),
    CM800::txt("COD_CTA", "C 255 - OC", &TRegistroM800::COD_CTA),
    CM800::txt("DESC_COMPL", "C - - OC", &TRegistroM800::DESC_COMPL),
};

using CAjuste = Campo<TRegistroAjusteM>;
// Serves M110, M220, M510 and M620. The codes of IND_AJ and COD_AJ are decided by the conversion
// functions, not by this table.
const CAjuste kAjuste[] = {
    CAjuste::txt("IND_AJ", "C 001* - O", +[](const TRegistroAjusteM &r) { return IndAJToStr(r.IND_AJ); }),
    CAjuste::num("VL_AJ", "N - 02 O", &TRegistroAjusteM::VL_AJ),
    CAjuste::txt("COD_AJ", "C 002* - O", +[](const TRegistroAjusteM &r) { return CodAjToStr(r.COD_AJ); }),
    CAjuste::txt("NUM_DOC", "C - - OC", &TRegistroAjusteM::NUM_DOC),
    CAjuste::txt("DESCR_AJ", "C - - OC", &TRegistroAjusteM::DESCR_AJ),
    CAjuste::data("DT_REF", "N 008* - OC", &TRegistroAjusteM::DT_REF, true),
};

using CCons = Campo<TRegistroConsolidacaoM>;
// Serves M200 and M600. All twelve amounts are obligatory in the layout and go out as the caller
// filled them: no total is worked out from the others here, so the caller must keep them
// consistent.
const CCons kConsolidacao[] = {
    CCons::num("VL_TOT_CONT_NC_PER", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CONT_NC_PER),
    CCons::num("VL_TOT_CRED_DESC", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CRED_DESC),
    CCons::num("VL_TOT_CRED_DESC_ANT", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CRED_DESC_ANT),
    CCons::num("VL_TOT_CONT_NC_DEV", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CONT_NC_DEV),
    CCons::num("VL_RET_NC", "N - 02 O", &TRegistroConsolidacaoM::VL_RET_NC),
    CCons::num("VL_OUT_DED_NC", "N - 02 O", &TRegistroConsolidacaoM::VL_OUT_DED_NC),
    CCons::num("VL_CONT_NC_REC", "N - 02 O", &TRegistroConsolidacaoM::VL_CONT_NC_REC),
    CCons::num("VL_TOT_CONT_CUM_PER", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CONT_CUM_PER),
    CCons::num("VL_RET_CUM", "N - 02 O", &TRegistroConsolidacaoM::VL_RET_CUM),
    CCons::num("VL_OUT_DED_CUM", "N - 02 O", &TRegistroConsolidacaoM::VL_OUT_DED_CUM),
    CCons::num("VL_CONT_CUM_REC", "N - 02 O", &TRegistroConsolidacaoM::VL_CONT_CUM_REC),
    CCons::num("VL_TOT_CONT_REC", "N - 02 O", &TRegistroConsolidacaoM::VL_TOT_CONT_REC),
};

// Field and revenue code left-filled with zeros to their sizes.
using CDeb = Campo<TRegistroDebitoM>;
// Serves M205 and M605. The last argument is the size to reach: NUM_CAMPO "8" goes out as "08" and
// COD_REC "1234" as "001234".
const CDeb kDebito[] = {
    CDeb::txt("NUM_CAMPO", "C 002* - O", &TRegistroDebitoM::NUM_CAMPO, 2),
    CDeb::txt("COD_REC", "C 006* - O", &TRegistroDebitoM::COD_REC, 6),
    CDeb::num("VL_DEBITO", "N - 02 O", &TRegistroDebitoM::VL_DEBITO),
};

using CCoop = Campo<TRegistroCooperativaM>;
// Serves M211 and M611, the single registers held inside M210 and M610.
const CCoop kCooperativa[] = {
    CCoop::txt("IND_TIP_COOP", "N 002* - O",
               +[](const TRegistroCooperativaM &r) { return IndTipCoopToStr(r.IND_TIP_COOP); }),
    CCoop::num("VL_BC_CONT_ANT_EXC_COOP", "N - 02 O", &TRegistroCooperativaM::VL_BC_CONT_ANT_EXC_COOP),
    CCoop::num("VL_EXC_COOP_GER", "N - 02 OC", &TRegistroCooperativaM::VL_EXC_COOP_GER),
    CCoop::num("VL_EXC_ESP_COOP", "N - 02 OC", &TRegistroCooperativaM::VL_EXC_ESP_COOP),
    CCoop::num("VL_BC_CONT", "N - 02 O", &TRegistroCooperativaM::VL_BC_CONT),
};

using CAjBase = Campo<TRegistroAjusteBaseM>;
// Serves M215 and M615. CNPJ is passed without a size, so no zero filling is asked for and the
// caller must give the 14 digits.
const CAjBase kAjusteBase[] = {
    CAjBase::txt("IND_AJ_BC", "C 001* - O", +[](const TRegistroAjusteBaseM &r) { return IndAJToStr(r.IND_AJ_BC); }),
    CAjBase::num("VL_AJ_BC", "N - 02 O", &TRegistroAjusteBaseM::VL_AJ_BC),
    CAjBase::txt("COD_AJ_BC", "C 002* - O",
                 +[](const TRegistroAjusteBaseM &r) { return TabCodAjBaseCalcToStr(r.COD_AJ_BC); }),
    CAjBase::txt("NUM_DOC", "C - - OC", &TRegistroAjusteBaseM::NUM_DOC),
    CAjBase::txt("DESCR_AJ_BC", "C - - OC", &TRegistroAjusteBaseM::DESCR_AJ_BC),
    CAjBase::data("DT_REF", "N 008* - OC", &TRegistroAjusteBaseM::DT_REF, true),
    CAjBase::txt("COD_CTA", "C 255 - OC", &TRegistroAjusteBaseM::COD_CTA),
    CAjBase::txt("CNPJ", "N 014* - O", &TRegistroAjusteBaseM::CNPJ),
    CAjBase::txt("INFO_COMPL", "C - - OC", &TRegistroAjusteBaseM::INFO_COMPL),
};

using CDif = Campo<TRegistroDiferimentoM>;
// Serves M230 and M630. COD_CRED is optional here, though obligatory in M100 and M500. CNPJ must
// come complete, as no size is passed for it.
const CDif kDiferimento[] = {
    CDif::txt("CNPJ", "N 014* - O", &TRegistroDiferimentoM::CNPJ),
    CDif::num("VL_VEND", "N - 02 O", &TRegistroDiferimentoM::VL_VEND),
    CDif::num("VL_NAO_RECEB", "N - 02 O", &TRegistroDiferimentoM::VL_NAO_RECEB),
    CDif::num("VL_CONT_DIF", "N - 02 O", &TRegistroDiferimentoM::VL_CONT_DIF),
    CDif::num("VL_CRED_DIF", "N - 02 OC", &TRegistroDiferimentoM::VL_CRED_DIF),
    CDif::txt("COD_CRED", "C 003* - OC", &TRegistroDiferimentoM::COD_CRED),
};

using CDifer = Campo<TRegistroDiferidaM>;
// Serves M300 and M700. PER_APUR is text passed without a size, so the caller must give its six
// characters.
const CDifer kDiferida[] = {
    CDifer::txt("COD_CONT", "C 002* - O", +[](const TRegistroDiferidaM &r) { return CodContToStr(r.COD_CONT); }),
    CDifer::num("VL_CONT_APUR_DIFER", "N - 02 O", &TRegistroDiferidaM::VL_CONT_APUR_DIFER),
    CDifer::txt("NAT_CRED_DESC", "C 002* - OC", +[](const TRegistroDiferidaM &r) {
        // The remainder keeps the index inside the four texts: ordinal 2 gives 2 % 4 = 2, hence
        // "03".
        return QString::fromLatin1(kNatCredDesc[size_t(r.NAT_CRED_DESC) % std::size(kNatCredDesc)]); }),
    CDifer::num("VL_CRED_DESC_DIFER", "N - 02 OC", &TRegistroDiferidaM::VL_CRED_DESC_DIFER),
    CDifer::num("VL_CONT_DIFER_ANT", "N - 02 O", &TRegistroDiferidaM::VL_CONT_DIFER_ANT),
    CDifer::txt("PER_APUR", "N 006* - O", &TRegistroDiferidaM::PER_APUR),
    CDifer::data("DT_RECEB", "N 008* - OC", &TRegistroDiferidaM::DT_RECEB, true),
};

using CM350 = Campo<TRegistroM350>;
// The payroll's rate has two decimals in the layout, so unlike the rates with four it can go
// through num.
const CM350 kM350[] = {
    CM350::num("VL_TOT_FOL", "N - 02 O", &TRegistroM350::VL_TOT_FOL),
    CM350::num("VL_EXC_BC", "N - 02 O", &TRegistroM350::VL_EXC_BC),
    CM350::num("VL_TOT_BC", "N - 02 O", &TRegistroM350::VL_TOT_BC),
    CM350::num("ALIQ_PIS_FOL", "N 006 02 O", &TRegistroM350::ALIQ_PIS_FOL),
    CM350::num("VL_TOT_CONT_FOL", "N - 02 O", &TRegistroM350::VL_TOT_CONT_FOL),
};

using CNat = Campo<TRegistroNaturezaReceitaM>;
// Serves M410 and M810. NAT_REC is passed without a size and must come with its three characters.
const CNat kNatureza[] = {
    CNat::txt("NAT_REC", "C 003* - O", &TRegistroNaturezaReceitaM::NAT_REC),
    CNat::num("VL_REC", "N - 02 O", &TRegistroNaturezaReceitaM::VL_REC),
    CNat::txt("COD_CTA", "C 255 - OC", &TRegistroNaturezaReceitaM::COD_CTA),
    CNat::txt("DESC_COMPL", "C - - OC", &TRegistroNaturezaReceitaM::DESC_COMPL),
};
// clang-format on

struct ContadorM
{
    const char *reg;
    // A pointer to member, not to one counter: the table is shared by all objects of the class,
    // and this picks the counter of the one at hand.
    int TBloco_M::*contador;
};
// Every register code written below needs its row. A counter without one would keep its old value
// when the registers are created again, and Contador would answer 0 for it.
const ContadorM kContadores[] = {
    {"M100", &TBloco_M::RegistroM100Count}, {"M105", &TBloco_M::RegistroM105Count},
    {"M110", &TBloco_M::RegistroM110Count}, {"M115", &TBloco_M::RegistroM115Count},
    {"M200", &TBloco_M::RegistroM200Count}, {"M205", &TBloco_M::RegistroM205Count},
    {"M210", &TBloco_M::RegistroM210Count}, {"M211", &TBloco_M::RegistroM211Count},
    {"M215", &TBloco_M::RegistroM215Count}, {"M220", &TBloco_M::RegistroM220Count},
    {"M225", &TBloco_M::RegistroM225Count}, {"M230", &TBloco_M::RegistroM230Count},
    {"M300", &TBloco_M::RegistroM300Count}, {"M350", &TBloco_M::RegistroM350Count},
    {"M400", &TBloco_M::RegistroM400Count}, {"M410", &TBloco_M::RegistroM410Count},
    {"M500", &TBloco_M::RegistroM500Count}, {"M505", &TBloco_M::RegistroM505Count},
    {"M510", &TBloco_M::RegistroM510Count}, {"M515", &TBloco_M::RegistroM515Count},
    {"M600", &TBloco_M::RegistroM600Count}, {"M605", &TBloco_M::RegistroM605Count},
    {"M610", &TBloco_M::RegistroM610Count}, {"M611", &TBloco_M::RegistroM611Count},
    {"M615", &TBloco_M::RegistroM615Count}, {"M620", &TBloco_M::RegistroM620Count},
    {"M625", &TBloco_M::RegistroM625Count}, {"M630", &TBloco_M::RegistroM630Count},
    {"M700", &TBloco_M::RegistroM700Count}, {"M800", &TBloco_M::RegistroM800Count},
    {"M810", &TBloco_M::RegistroM810Count},
};
}

TBloco_M::TBloco_M()
{
    // During construction the virtual call runs this class's version, so the counters are covered
    // as well.
    CriaRegistros();
}

TBloco_M::~TBloco_M()
{
    // Runs before the base's destructor, while the members of this class still exist.
    LiberaRegistros();
}

void TBloco_M::CriaRegistros()
{
    // The base handles the registers; the counters belong to this class and must return to 0 with
    // them, or a second file would start from the totals of the first.
    TBlocoEPCPadrao::CriaRegistros();
    for (const ContadorM &c : kContadores)
        this->*c.contador = 0;
}

int TBloco_M::Contador(const QString &reg) const
{
    // The comparison is exact: "M105" finds its counter, while "m105" gives 0, as do M001 and
    // M990, which have no row.
    for (const ContadorM &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    return 0;
}

std::vector<sped::Tabela> TBloco_M::Tabelas()
{
    using sped::tabela;
    // These are the arrays the writing uses, so the layouts given out cannot drift from the lines.
    // A shared table appears under each of its codes: kAjuste four times, for M110, M220, M510 and
    // M620.
    return {tabela("M100", kM100), tabela("M105", kM105), tabela("M110", kAjuste), tabela("M115", kDetPis),
            tabela("M200", kConsolidacao), tabela("M205", kDebito), tabela("M210", kM210),
            tabela("M211", kCooperativa), tabela("M215", kAjusteBase), tabela("M220", kAjuste),
            tabela("M225", kDetPis), tabela("M230", kDiferimento), tabela("M300", kDiferida), tabela("M350", kM350),
            tabela("M400", kM400), tabela("M410", kNatureza), tabela("M500", kM500), tabela("M505", kM505),
            tabela("M510", kAjuste), tabela("M515", kDetCofins), tabela("M600", kConsolidacao),
            tabela("M605", kDebito), tabela("M610", kM610), tabela("M611", kCooperativa),
            tabela("M615", kAjusteBase), tabela("M620", kAjuste), tabela("M625", kDetCofins),
            tabela("M630", kDiferimento), tabela("M700", kDiferida), tabela("M800", kM800),
            tabela("M810", kNatureza)};
}

bool TBloco_M::cooperativa() const
{
    // Without block 0 the answer is false, so M211 and M611 are left out and the null pointer is
    // not followed.
    return Bloco_0 && Bloco_0->Registro0000()->IND_NAT_PJ == indNatPJSocCooperativa;
}

void TBloco_M::WriteFilhos()
{
    // PIS covers M100 to M410 and COFINS M500 to M810, so this order of calls keeps the registers
    // in the order of their codes.
    WritePis();
    WriteCofins();
}

void TBloco_M::WritePis()
{
    TRegistroM001 &a = *m_abre;
    lista(a.RegistroM100, RegistroM100Count, [this](TRegistroM100 &r) {
        // The M105 come before the M110, and each M110 is followed by its own M115: two M110 with
        // one detail each give M110, M115, M110, M115.
        linha<TRegistroM100>("M100", r, kM100);
        lista(r.RegistroM105, RegistroM105Count, [this](TRegistroM105 &f) { linha<TRegistroM105>("M105", f, kM105); });
        lista(r.RegistroM110, RegistroM110Count, [this](TRegistroM110 &f) {
            // The template argument names the base struct because kAjuste is typed on it; the M110
            // is passed as its base.
            linha<TRegistroAjusteM>("M110", f, kAjuste);
            lista(f.RegistroM115, RegistroM115Count,
                  [this](TRegistroM115 &d) { linha<TRegistroDetAjustePis>("M115", d, kDetPis); });
        });
    });
    // The consolidation is always there, amounts zero or not.
    linha<TRegistroConsolidacaoM>("M200", a.RegistroM200, kConsolidacao);
    // M200 is not in a list, so no lista raises its counter; without this step Contador would miss
    // the line.
    ++RegistroM200Count;
    lista(a.RegistroM200.RegistroM205, RegistroM205Count,
          [this](TRegistroM205 &f) { linha<TRegistroDebitoM>("M205", f, kDebito); });
    lista(a.RegistroM200.RegistroM210, RegistroM210Count, [this](TRegistroM210 &r) {
        linha<TRegistroM210>("M210", r, kM210);
        // Asked for each M210 in turn. The M211 line has to stand here, after its M210 and before
        // the M215, and its amounts play no part in the decision.
        if (cooperativa())
        {
            linha<TRegistroCooperativaM>("M211", r.RegistroM211, kCooperativa);
            ++RegistroM211Count;
        }
        lista(r.RegistroM215, RegistroM215Count,
              [this](TRegistroM215 &f) { linha<TRegistroAjusteBaseM>("M215", f, kAjusteBase); });
        // Same pattern as M110 with its M115, and the same two tables; only the codes and the
        // counters differ.
        lista(r.RegistroM220, RegistroM220Count, [this](TRegistroM220 &f) {
            linha<TRegistroAjusteM>("M220", f, kAjuste);
            lista(f.RegistroM225, RegistroM225Count,
                  [this](TRegistroM225 &d) { linha<TRegistroDetAjustePis>("M225", d, kDetPis); });
        });
        lista(r.RegistroM230, RegistroM230Count,
              [this](TRegistroM230 &f) { linha<TRegistroDiferimentoM>("M230", f, kDiferimento); });
    });
    // M300 hangs on M001, not on M200, so it comes after the last M210 and all that lies under it.
    lista(a.RegistroM300, RegistroM300Count,
          [this](TRegistroM300 &r) { linha<TRegistroDiferidaM>("M300", r, kDiferida); });
    // The payroll's PIS only when there is a payroll.
    if (a.RegistroM350.VL_TOT_FOL > Money())
    {
        // A zero or negative total leaves out both the line and the count; the other amounts of
        // M350 are not looked at.
        linha<TRegistroM350>("M350", a.RegistroM350, kM350);
        ++RegistroM350Count;
    }
    lista(a.RegistroM400, RegistroM400Count, [this](TRegistroM400 &r) {
        // The parent's line must come first, as an M410 line carries no key of its M400: two M400
        // with one M410 each give M400, M410, M400, M410.
        linha<TRegistroM400>("M400", r, kM400);
        lista(r.RegistroM410, RegistroM410Count,
              [this](TRegistroM410 &f) { linha<TRegistroNaturezaReceitaM>("M410", f, kNatureza); });
    });
}

// Same walk as WritePis over the COFINS registers, with one difference: there is no counterpart of
// M350 between M700 and M800. A change to the nesting in one half usually belongs in the other as
// well.
void TBloco_M::WriteCofins()
{
    TRegistroM001 &a = *m_abre;
    lista(a.RegistroM500, RegistroM500Count, [this](TRegistroM500 &r) {
        linha<TRegistroM500>("M500", r, kM500);
        lista(r.RegistroM505, RegistroM505Count, [this](TRegistroM505 &f) { linha<TRegistroM505>("M505", f, kM505); });
        lista(r.RegistroM510, RegistroM510Count, [this](TRegistroM510 &f) {
            linha<TRegistroAjusteM>("M510", f, kAjuste);
            lista(f.RegistroM515, RegistroM515Count,
                  [this](TRegistroM515 &d) { linha<TRegistroDetAjusteCofins>("M515", d, kDetCofins); });
        });
    });
    // Written without a condition, as M200 is, so a tree with empty lists still gives both
    // consolidation lines.
    linha<TRegistroConsolidacaoM>("M600", a.RegistroM600, kConsolidacao);
    ++RegistroM600Count;
    lista(a.RegistroM600.RegistroM605, RegistroM605Count,
          [this](TRegistroM605 &f) { linha<TRegistroDebitoM>("M605", f, kDebito); });
    lista(a.RegistroM600.RegistroM610, RegistroM610Count, [this](TRegistroM610 &r) {
        linha<TRegistroM610>("M610", r, kM610);
        if (cooperativa())
        {
            linha<TRegistroCooperativaM>("M611", r.RegistroM611, kCooperativa);
            // Raised by hand because M611 is a member of M610, not a list. In a cooperative's file
            // there is one for each M610; otherwise it stays at 0.
            ++RegistroM611Count;
        }
        lista(r.RegistroM615, RegistroM615Count,
              [this](TRegistroM615 &f) { linha<TRegistroAjusteBaseM>("M615", f, kAjusteBase); });
        lista(r.RegistroM620, RegistroM620Count, [this](TRegistroM620 &f) {
            // The table is the one of M110, M220 and M510, so the code passed here is what makes
            // this an M620 line.
            linha<TRegistroAjusteM>("M620", f, kAjuste);
            lista(f.RegistroM625, RegistroM625Count,
                  [this](TRegistroM625 &d) { linha<TRegistroDetAjusteCofins>("M625", d, kDetCofins); });
        });
        lista(r.RegistroM630, RegistroM630Count,
              [this](TRegistroM630 &f) { linha<TRegistroDiferimentoM>("M630", f, kDiferimento); });
    });
    // Hangs on M001 like its twin M300, so it waits until the M610 and their children are out.
    lista(a.RegistroM700, RegistroM700Count,
          [this](TRegistroM700 &r) { linha<TRegistroDiferidaM>("M700", r, kDiferida); });
    // Last list of the block. Unlike block I, nothing is cleared after writing and no position is
    // kept, so one call covers the whole tree and a second call would write it again.
    lista(a.RegistroM800, RegistroM800Count, [this](TRegistroM800 &r) {
        linha<TRegistroM800>("M800", r, kM800);
        lista(r.RegistroM810, RegistroM810Count,
              [this](TRegistroM810 &f) { linha<TRegistroNaturezaReceitaM>("M810", f, kNatureza); });
    });
}
}
