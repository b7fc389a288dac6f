/*
 * Turns the block F tree into lines, guided by tables that pair each layout field with the member
 * or function that gives its value. Writing enters at WriteFilhos, goes through the F010 records
 * and, for each, through its operation lists; a parent's line comes before those of its children,
 * since a line's parent is known only by its position. The counters are reset by CriaRegistros,
 * updated during writing and looked up by register name in Contador. Two outside values change the
 * result: the start date DT_INI and the tax regime held in block 0.
 */
#include "sped/epc/DOVaEPCBloco_F_Class.h"

#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/txt/DOVaTXTUtils.h"

#include <array>

namespace epc
{
using sped::Campo;

namespace
{
// Revenue received (F500, F510, F525) and accrued (F550 with F559) are in the file from 2012 on.
constexpr int kDesdeReceitas = 20120101;

// Works for any record with an IND_ORIG_CRED member, which lets F100, F120 and F130 share it
// without a common base. Each instantiation can be named in a field table as a plain function.
template <class R>
QString origCred(const R &r)
{
    return IndOrigCredToStr(r.IND_ORIG_CRED);
}
template <class R>
QString identBem(const R &r)
{
    return IdentBemImobToStr(r.IDENT_BEM_IMOB);
}
template <class R>
QString utilBem(const R &r)
{
    return IndUtilBemImobToStr(r.IND_UTIL_BEM_IMOB);
}

// Maps an enum's ordinal to its layout code. N comes from the array itself, so the limit follows
// the table when entries are added. An ordinal outside it gives an empty string: natRecNenhum is
// 2, kIndNatRec has entries 0 and 1, and the field stays blank.
template <size_t N>
QString codigo(const char *const (&tabela)[N], int ordinal)
{
    // The sign is tested before the cast, because a negative int turned into size_t becomes a huge
    // number.
    return ordinal >= 0 && size_t(ordinal) < N ? QLatin1String(tabela[ordinal]) : QString();
}
// Position, not value, ties an entry to its enumerator, and the codes are not consecutive: ordinal
// 4 gives \"05\" but ordinal 5 gives \"99\".
const char *const kIndRec[] = {"01", "02", "03", "04", "05", "99"};
const char *const kIndNatRet[] = {"01", "02", "03", "04", "05", "99"};
const char *const kIndNatRec[] = {"0", "1"};
const char *const kIndOriDed[] = {"01", "02", "03", "04", "99"};
const char *const kIndNatDed[] = {"0", "1"};
// Gaps in the numbering make the table necessary, as no arithmetic on the ordinal would do:
// ordinal 5 is \"106\", 6 is \"108\", 8 is \"199\" and 9 is \"201\". A code inserted in the middle
// must have its enumerator inserted at the same place, or every later credit is written under its
// neighbour's code.
const char *const kCodCred[] = {"101", "102", "103", "104", "105", "106", "108", "109", "199", "201", "202", "203",
                                "204", "205", "206", "208", "299", "301", "302", "303", "304", "305", "306", "307",
                                "308", "399"};

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value, form.
using CF010 = Campo<TRegistroF010>;
const CF010 kF010[] = {
    CF010::txt("CNPJ", "N 014* - O", &TRegistroF010::CNPJ, 14),
};

using CF100 = Campo<TRegistroF100>;
// Entries stand in the order of the fields in the line, and whoever reads the file finds a field
// by position, so an entry added or moved shifts those after it. The unary + turns a lambda
// without captures into a plain function pointer, the same kind of argument as
// &cstPis<TRegistroF100>.
const CF100 kF100[] = {
    CF100::txt("IND_OPER", "C 001* - O", +[](const TRegistroF100 &r) { return IndTpOperacaoReceitaToStr(r.IND_OPER); }),
    CF100::txt("COD_PART", "C 060 - OC", &TRegistroF100::COD_PART),
    CF100::txt("COD_ITEM", "C 060 - OC", &TRegistroF100::COD_ITEM),
    CF100::data("DT_OPER", "N 008* - O", &TRegistroF100::DT_OPER, true),
    CF100::num("VL_OPER", "N - 02 O", &TRegistroF100::VL_OPER),
    CF100::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF100>),
    CF100::dec("VL_BC_PIS", "N - 04 OC", &TRegistroF100::VL_BC_PIS, 4),
    CF100::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroF100::ALIQ_PIS, 4),
    CF100::num("VL_PIS", "N - 02 OC", &TRegistroF100::VL_PIS),
    CF100::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF100>),
    CF100::dec("VL_BC_COFINS", "N - 04 OC", &TRegistroF100::VL_BC_COFINS, 4),
    CF100::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroF100::ALIQ_COFINS, 4),
    CF100::num("VL_COFINS", "N - 02 OC", &TRegistroF100::VL_COFINS),
    CF100::txt("NAT_BC_CRED", "C 002* - OC", &natBcCred<TRegistroF100>),
    CF100::txt("IND_ORIG_CRED", "C 001* - OC", &origCred<TRegistroF100>),
    CF100::txt("COD_CTA", "C 255 - OC", &TRegistroF100::COD_CTA),
    CF100::txt("COD_CCUS", "C 255 - OC", &TRegistroF100::COD_CCUS),
    CF100::txt("DESC_DOC_OPER", "C - - OC", &TRegistroF100::DESC_DOC_OPER),
};

using CF120 = Campo<TRegistroF120>;
// The bases use num with the layout's two decimals, not dec with four as in F100; the rates keep
// four in both.
const CF120 kF120[] = {
    CF120::txt("NAT_BC_CRED", "C 002* - O", &natBcCred<TRegistroF120>),
    CF120::txt("IDENT_BEM_IMOB", "N 002* - O", &identBem<TRegistroF120>),
    CF120::txt("IND_ORIG_CRED", "C 001* - OC", &origCred<TRegistroF120>),
    CF120::txt("IND_UTIL_BEM_IMOB", "N 001* - O", &utilBem<TRegistroF120>),
    CF120::num("VL_OPER_DEP", "N - 02 O", &TRegistroF120::VL_OPER_DEP),
    CF120::num("PARC_OPER_NAO_BC_CRED", "N - 02 OC", &TRegistroF120::PARC_OPER_NAO_BC_CRED),
    CF120::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF120>),
    CF120::num("VL_BC_PIS", "N - 02 O", &TRegistroF120::VL_BC_PIS),
    CF120::dec("ALIQ_PIS", "N 008 04 O", &TRegistroF120::ALIQ_PIS, 4),
    CF120::num("VL_PIS", "N - 02 O", &TRegistroF120::VL_PIS),
    CF120::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF120>),
    CF120::num("VL_BC_COFINS", "N - 02 O", &TRegistroF120::VL_BC_COFINS),
    CF120::dec("ALIQ_COFINS", "N 008 04 O", &TRegistroF120::ALIQ_COFINS, 4),
    CF120::num("VL_COFINS", "N - 02 O", &TRegistroF120::VL_COFINS),
    CF120::txt("COD_CTA", "C 255 - OC", &TRegistroF120::COD_CTA),
    CF120::txt("COD_CCUS", "C 255 - OC", &TRegistroF120::COD_CCUS),
    CF120::txt("DESC_BEM_IMOB", "C - - OC", &TRegistroF120::DESC_BEM_IMOB),
};

using CF130 = Campo<TRegistroF130>;
// VL_BC_CRED is the credit base of the acquisition, while VL_BC_PIS and VL_BC_COFINS are written
// separately. All three are taken from the record as they are, with no comparison between them.
const CF130 kF130[] = {
    CF130::txt("NAT_BC_CRED", "C 002* - O", &natBcCred<TRegistroF130>),
    CF130::txt("IDENT_BEM_IMOB", "N 002* - O", &identBem<TRegistroF130>),
    CF130::txt("IND_ORIG_CRED", "C 001* - OC", &origCred<TRegistroF130>),
    CF130::txt("IND_UTIL_BEM_IMOB", "N 001* - O", &utilBem<TRegistroF130>),
    CF130::txt("MES_OPER_AQUIS", "N 006 - OC", &TRegistroF130::MES_OPER_AQUIS),
    CF130::num("VL_OPER_AQUIS", "N - 02 O", &TRegistroF130::VL_OPER_AQUIS),
    CF130::num("PARC_OPER_NAO_BC_CRED", "N - 02 OC", &TRegistroF130::PARC_OPER_NAO_BC_CRED, true),
    CF130::num("VL_BC_CRED", "N - 02 O", &TRegistroF130::VL_BC_CRED),
    CF130::txt("IND_NR_PARC", "N 001* - O", +[](const TRegistroF130 &r) { return IndNrParcToStr(r.IND_NR_PARC); }),
    CF130::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF130>),
    CF130::num("VL_BC_PIS", "N - 02 O", &TRegistroF130::VL_BC_PIS),
    CF130::dec("ALIQ_PIS", "N 008 04 O", &TRegistroF130::ALIQ_PIS, 4),
    CF130::num("VL_PIS", "N - 02 O", &TRegistroF130::VL_PIS),
    CF130::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF130>),
    CF130::num("VL_BC_COFINS", "N - 02 O", &TRegistroF130::VL_BC_COFINS),
    CF130::dec("ALIQ_COFINS", "N 008 04 O", &TRegistroF130::ALIQ_COFINS, 4),
    CF130::num("VL_COFINS", "N - 02 O", &TRegistroF130::VL_COFINS),
    CF130::txt("COD_CTA", "C 255 - OC", &TRegistroF130::COD_CTA),
    CF130::txt("COD_CCUS", "C 255 - OC", &TRegistroF130::COD_CCUS),
    CF130::txt("DESC_BEM_IMOB", "C - - OC", &TRegistroF130::DESC_BEM_IMOB),
};

using CF150 = Campo<TRegistroF150>;
// No process references follow an F150, so this table covers all that is written for one.
const CF150 kF150[] = {
    CF150::txt("NAT_BC_CRED", "C 002* - O", &natBcCred<TRegistroF150>),
    CF150::num("VL_TOT_EST", "N - 02 O", &TRegistroF150::VL_TOT_EST),
    CF150::num("EST_IMP", "N - 02 OC", &TRegistroF150::EST_IMP),
    CF150::num("VL_BC_EST", "N - 02 O", &TRegistroF150::VL_BC_EST),
    CF150::num("VL_BC_MEN_EST", "N - 02 O", &TRegistroF150::VL_BC_MEN_EST),
    CF150::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF150>),
    CF150::dec("ALIQ_PIS", "N 008 04 O", &TRegistroF150::ALIQ_PIS, 4),
    CF150::num("VL_CRED_PIS", "N - 02 O", &TRegistroF150::VL_CRED_PIS),
    CF150::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF150>),
    CF150::dec("ALIQ_COFINS", "N 008 04 O", &TRegistroF150::ALIQ_COFINS, 4),
    CF150::num("VL_CRED_COFINS", "N - 02 O", &TRegistroF150::VL_CRED_COFINS),
    CF150::txt("DESC_EST", "C 100 - OC", &TRegistroF150::DESC_EST),
    CF150::txt("COD_CTA", "C 255 - OC", &TRegistroF150::COD_CTA),
};

using CF200 = Campo<TRegistroF200>;
// IND_OPER, UNID_IMOB and IND_NAT_EMP are written from the caller's text without a code table, so
// a wrong code is not caught by a lookup. PERC_REC_RECEB has two decimals, unlike the four of the
// rates.
const CF200 kF200[] = {
    CF200::txt("IND_OPER", "N 002* - O", &TRegistroF200::IND_OPER),
    CF200::txt("UNID_IMOB", "N 002* - O", &TRegistroF200::UNID_IMOB),
    CF200::txt("IDENT_EMP", "C - - O", &TRegistroF200::IDENT_EMP),
    CF200::txt("DESC_UNID_IMOB", "C 090 - OC", &TRegistroF200::DESC_UNID_IMOB),
    CF200::txt("NUM_CONT", "C 090 - OC", &TRegistroF200::NUM_CONT),
    CF200::txt("CPF_CNPJ_ADQU", "C 014 - O", &TRegistroF200::CPF_CNPJ_ADQU),
    CF200::data("DT_OPER", "N 008* - O", &TRegistroF200::DT_OPER, true),
    CF200::num("VL_TOT_VEND", "N - 02 O", &TRegistroF200::VL_TOT_VEND),
    CF200::num("VL_REC_ACUM", "N - 02 OC", &TRegistroF200::VL_REC_ACUM),
    CF200::num("VL_TOT_REC", "N - 02 O", &TRegistroF200::VL_TOT_REC),
    CF200::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF200>),
    CF200::num("VL_BC_PIS", "N - 02 OC", &TRegistroF200::VL_BC_PIS),
    CF200::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroF200::ALIQ_PIS, 4),
    CF200::num("VL_PIS", "N - 02 OC", &TRegistroF200::VL_PIS),
    CF200::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF200>),
    CF200::num("VL_BC_COFINS", "N - 02 OC", &TRegistroF200::VL_BC_COFINS),
    CF200::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroF200::ALIQ_COFINS, 4),
    CF200::num("VL_COFINS", "N - 02 OC", &TRegistroF200::VL_COFINS),
    CF200::num("PERC_REC_RECEB", "N - 02 OC", &TRegistroF200::PERC_REC_RECEB),
    CF200::txt("IND_NAT_EMP", "N 001* - O", &TRegistroF200::IND_NAT_EMP),
    CF200::txt("INF_COMP", "C 090 - OC", &TRegistroF200::INF_COMP),
};

using CF205 = Campo<TRegistroF205>;
// The accumulated, discounted and future credits are separate inputs; the writer does not check
// that they add up.
const CF205 kF205[] = {
    CF205::num("VL_CUS_INC_ACUM_ANT", "N - 02 O", &TRegistroF205::VL_CUS_INC_ACUM_ANT),
    CF205::num("VL_CUS_INC_PER_ESC", "N - 02 O", &TRegistroF205::VL_CUS_INC_PER_ESC),
    CF205::num("VL_CUS_INC_ACUM", "N - 02 O", &TRegistroF205::VL_CUS_INC_ACUM),
    CF205::num("VL_EXC_BC_CUS_INC_ACUM", "N - 02 O", &TRegistroF205::VL_EXC_BC_CUS_INC_ACUM),
    CF205::num("VL_BC_CUS_INC", "N - 02 O", &TRegistroF205::VL_BC_CUS_INC),
    CF205::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF205>),
    CF205::dec("ALIQ_PIS", "N 008 04 O", &TRegistroF205::ALIQ_PIS, 4),
    CF205::num("VL_CRED_PIS_ACUM", "N - 02 O", &TRegistroF205::VL_CRED_PIS_ACUM),
    CF205::num("VL_CRED_PIS_DESC_ANT", "N - 02 O", &TRegistroF205::VL_CRED_PIS_DESC_ANT),
    CF205::num("VL_CRED_PIS_DESC", "N - 02 O", &TRegistroF205::VL_CRED_PIS_DESC),
    CF205::num("VL_CRED_PIS_DESC_FUT", "N - 02 O", &TRegistroF205::VL_CRED_PIS_DESC_FUT),
    CF205::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF205>),
    CF205::dec("ALIQ_COFINS", "N 008 04 O", &TRegistroF205::ALIQ_COFINS, 4),
    CF205::num("VL_CRED_COFINS_ACUM", "N - 02 O", &TRegistroF205::VL_CRED_COFINS_ACUM),
    CF205::num("VL_CRED_COFINS_DESC_ANT", "N - 02 O", &TRegistroF205::VL_CRED_COFINS_DESC_ANT),
    CF205::num("VL_CRED_COFINS_DESC", "N - 02 O", &TRegistroF205::VL_CRED_COFINS_DESC),
    CF205::num("VL_CRED_COFINS_DESC_FUT", "N - 02 O", &TRegistroF205::VL_CRED_COFINS_DESC_FUT),
};

using CF210 = Campo<TRegistroF210>;
// The rates and credits used are conditional in the layout, while the costs, the credit base and
// both CSTs are required.
const CF210 kF210[] = {
    CF210::num("VL_CUS_ORC", "N - 02 O", &TRegistroF210::VL_CUS_ORC),
    CF210::num("VL_EXC", "N - 02 O", &TRegistroF210::VL_EXC),
    CF210::num("VL_CUS_ORC_AJU", "N - 02 O", &TRegistroF210::VL_CUS_ORC_AJU),
    CF210::num("VL_BC_CRED", "N - 02 O", &TRegistroF210::VL_BC_CRED),
    CF210::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroF210>),
    CF210::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroF210::ALIQ_PIS, 4),
    CF210::num("VL_CRED_PIS_UTIL", "N - 02 OC", &TRegistroF210::VL_CRED_PIS_UTIL),
    CF210::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroF210>),
    CF210::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroF210::ALIQ_COFINS, 4),
    CF210::num("VL_CRED_COFINS_UTIL", "N - 02 OC", &TRegistroF210::VL_CRED_COFINS_UTIL),
};

// F500 and F550 (percentage rates) differ in the revenue's name only; F510 and F560 (rates per unit) also in
// CFOP, "0000" for none in F510. Quantities and unit rates keep the layout's decimals in both.
template <class R>
std::array<Campo<R>, 15> receita(const char *nomeRec, Money R::*rec)
{
    using C = Campo<R>;
    // The entries must match the 15 of the return type; a sixteenth does not compile. Most members
    // belong to the base struct, and their pointers convert to pointers into R, so one body serves
    // both registers. Bases go through dec with two decimals here, not num.
    return {C::num(nomeRec, "N - 02 O", rec),
            C::txt("CST_PIS", "N 002* - O", &cstPis<R>),
            C::num("VL_DESC_PIS", "N - 02 OC", &R::VL_DESC_PIS),
            C::dec("VL_BC_PIS", "N - 02 OC", &R::VL_BC_PIS, 2),
            C::dec("ALIQ_PIS", "N 008 04 OC", &R::ALIQ_PIS, 4),
            C::num("VL_PIS", "N - 02 OC", &R::VL_PIS),
            C::txt("CST_COFINS", "N 002* - O", &cstCofins<R>),
            C::num("VL_DESC_COFINS", "N - 02 OC", &R::VL_DESC_COFINS),
            C::dec("VL_BC_COFINS", "N - 02 OC", &R::VL_BC_COFINS, 2),
            C::dec("ALIQ_COFINS", "N 008 04 OC", &R::ALIQ_COFINS, 4),
            C::num("VL_COFINS", "N - 02 OC", &R::VL_COFINS),
            C::txt("COD_MOD", "C 002 - OC", &R::COD_MOD),
            C::inteiro("CFOP", "N 004* - OC", &R::CFOP, 4, true),
            C::txt("COD_CTA", "C 255 - OC", &R::COD_CTA),
            C::txt("INFO_COMPL", "C - - OC", &R::INFO_COMPL)};
}
// Kept apart from receita because the members have other names and other precision: three decimals
// for quantities and four for unit rates, against two for the value bases there. cfopVazio chooses
// how a CFOP of 0 appears.
template <class R>
std::array<Campo<R>, 15> receitaQuant(const char *nomeRec, Money R::*rec, bool cfopVazio)
{
    using C = Campo<R>;
    return {C::num(nomeRec, "N - 02 O", rec),
            C::txt("CST_PIS", "N 002* - O", &cstPis<R>),
            C::num("VL_DESC_PIS", "N - 02 OC", &R::VL_DESC_PIS),
            C::dec("QUANT_BC_PIS", "N - 03 OC", &R::QUANT_BC_PIS, 3),
            C::dec("ALIQ_PIS_QUANT", "N - 04 OC", &R::ALIQ_PIS_QUANT, 4),
            C::num("VL_PIS", "N - 02 OC", &R::VL_PIS),
            C::txt("CST_COFINS", "N 002* - O", &cstCofins<R>),
            C::num("VL_DESC_COFINS", "N - 02 OC", &R::VL_DESC_COFINS),
            C::dec("QUANT_BC_COFINS", "N - 03 OC", &R::QUANT_BC_COFINS, 3),
            C::dec("ALIQ_COFINS_QUANT", "N - 04 OC", &R::ALIQ_COFINS_QUANT, 4),
            C::num("VL_COFINS", "N - 02 OC", &R::VL_COFINS),
            C::txt("COD_MOD", "C 002 - OC", &R::COD_MOD),
            C::inteiro("CFOP", "N 004* - OC", &R::CFOP, 4, cfopVazio),
            C::txt("COD_CTA", "C 255 - OC", &R::COD_CTA),
            C::txt("INFO_COMPL", "C - - OC", &R::INFO_COMPL)};
}
// The printed field name and the member pointer are passed side by side and must refer to the same
// field, since nothing ties the text to the member.
const auto kF500 = receita<TRegistroF500>("VL_REC_CAIXA", &TRegistroF500::VL_REC_CAIXA);
const auto kF550 = receita<TRegistroF550>("VL_REC_COMP", &TRegistroF550::VL_REC_COMP);
// The last argument is the only difference in form between these two: with CFOP 0, F510 writes
// \"0000\" and F560 leaves the field empty.
const auto kF510 = receitaQuant<TRegistroF510>("VL_REC_CAIXA", &TRegistroF510::VL_REC_CAIXA, false);
const auto kF560 = receitaQuant<TRegistroF560>("VL_REC_COMP", &TRegistroF560::VL_REC_COMP, true);

using CF525 = Campo<TRegistroF525>;
// Carries a CST for each contribution but no base, rate or amount for them.
const CF525 kF525[] = {
    CF525::num("VL_REC", "N - 02 O", &TRegistroF525::VL_REC),
    CF525::txt("IND_REC", "C 002* - O", +[](const TRegistroF525 &r) { return codigo(kIndRec, r.IND_REC); }),
    CF525::txt("CNPJ_CPF", "C 014 - OC", &TRegistroF525::CNPJ_CPF),
    CF525::txt("NUM_DOC", "C 060 - OC", &TRegistroF525::NUM_DOC),
    CF525::txt("COD_ITEM", "C 060 - OC", &TRegistroF525::COD_ITEM),
    CF525::num("VL_REC_DET", "N - 02 O", &TRegistroF525::VL_REC_DET),
    CF525::txt("CST_PIS", "N 002* - OC", &cstPis<TRegistroF525>),
    CF525::txt("CST_COFINS", "N 002* - OC", &cstCofins<TRegistroF525>),
    CF525::txt("INFO_COMPL", "C - - OC", &TRegistroF525::INFO_COMPL),
    CF525::txt("COD_CTA", "C 255 - OC", &TRegistroF525::COD_CTA),
};

using CF600 = Campo<TRegistroF600>;
// VL_BC_RET has four decimals while the withheld amounts have two. IND_NAT_REC is the field that
// can be blank by choice, because codigo finds no entry for natRecNenhum.
const CF600 kF600[] = {
    CF600::txt("IND_NAT_RET", "N 002* - O", +[](const TRegistroF600 &r) { return codigo(kIndNatRet, r.IND_NAT_RET); }),
    CF600::data("DT_RET", "N 008* - O", &TRegistroF600::DT_RET, true),
    CF600::dec("VL_BC_RET", "N - 04 O", &TRegistroF600::VL_BC_RET, 4),
    CF600::num("VL_RET", "N - 02 O", &TRegistroF600::VL_RET),
    CF600::txt("COD_REC", "C 004 - OC", &TRegistroF600::COD_REC),
    CF600::txt("IND_NAT_REC", "N 001* - OC", +[](const TRegistroF600 &r) { return codigo(kIndNatRec, r.IND_NAT_REC); }),
    CF600::txt("CNPJ", "N 014* - O", &TRegistroF600::CNPJ),
    CF600::num("VL_RET_PIS", "N - 02 O", &TRegistroF600::VL_RET_PIS),
    CF600::num("VL_RET_COFINS", "N - 02 O", &TRegistroF600::VL_RET_COFINS),
    CF600::txt("IND_DEC", "N 001* - O", &TRegistroF600::IND_DEC),
};

using CF700 = Campo<TRegistroF700>;
// Both indicators are looked up by ordinal, and the two tables are not alike: kIndOriDed starts at
// \"01\" while kIndNatDed starts at \"0\".
const CF700 kF700[] = {
    CF700::txt("IND_ORI_DED", "N 002* - O", +[](const TRegistroF700 &r) { return codigo(kIndOriDed, r.IND_ORI_DED); }),
    CF700::txt("IND_NAT_DED", "N 001* - O", +[](const TRegistroF700 &r) { return codigo(kIndNatDed, r.IND_NAT_DED); }),
    CF700::num("VL_DED_PIS", "N - 02 O", &TRegistroF700::VL_DED_PIS),
    CF700::num("VL_DED_COFINS", "N - 02 O", &TRegistroF700::VL_DED_COFINS),
    CF700::num("VL_BC_OPER", "N - 02 OC", &TRegistroF700::VL_BC_OPER),
    CF700::txt("CNPJ", "N 014* - OC", &TRegistroF700::CNPJ),
    CF700::txt("INF_COMP", "C 090 - OC", &TRegistroF700::INF_COMP),
};

using CF800 = Campo<TRegistroF800>;
// IND_NAT_EVEN and PA_CONT_CRED come straight from the caller's text; of the codes here only
// COD_CRED is translated from an enum.
const CF800 kF800[] = {
    CF800::txt("IND_NAT_EVEN", "N 002* - O", &TRegistroF800::IND_NAT_EVEN),
    CF800::data("DT_EVEN", "N 008* - O", &TRegistroF800::DT_EVEN, true),
    CF800::txt("CNPJ_SUCED", "N 014* - O", &TRegistroF800::CNPJ_SUCED),
    CF800::txt("PA_CONT_CRED", "N 006* - O", &TRegistroF800::PA_CONT_CRED),
    CF800::txt("COD_CRED", "N 003* - O", +[](const TRegistroF800 &r) { return codigo(kCodCred, r.COD_CRED); }),
    CF800::num("VL_CRED_PIS", "N - 02 O", &TRegistroF800::VL_CRED_PIS),
    CF800::num("VL_CRED_COFINS", "N - 02 O", &TRegistroF800::VL_CRED_COFINS),
    CF800::num("PER_CRED_CIS", "N - 02 OC", &TRegistroF800::PER_CRED_CIS),
};
// clang-format on

struct ContadorF
{
    // Compared as Latin-1 text in Contador, so it must be spelled exactly as callers ask for it.
    const char *reg;
    int TBloco_F::*contador;
};
// A register left out here would keep its old count when the tree is created again, and Contador
// would answer 0 for it. F001 and F990 have no row, so asking for them gives 0.
const ContadorF kContadores[] = {
    {"F010", &TBloco_F::RegistroF010Count}, {"F100", &TBloco_F::RegistroF100Count},
    {"F111", &TBloco_F::RegistroF111Count}, {"F120", &TBloco_F::RegistroF120Count},
    {"F129", &TBloco_F::RegistroF129Count}, {"F130", &TBloco_F::RegistroF130Count},
    {"F139", &TBloco_F::RegistroF139Count}, {"F150", &TBloco_F::RegistroF150Count},
    {"F200", &TBloco_F::RegistroF200Count}, {"F205", &TBloco_F::RegistroF205Count},
    {"F210", &TBloco_F::RegistroF210Count}, {"F211", &TBloco_F::RegistroF211Count},
    {"F500", &TBloco_F::RegistroF500Count}, {"F509", &TBloco_F::RegistroF509Count},
    {"F510", &TBloco_F::RegistroF510Count}, {"F519", &TBloco_F::RegistroF519Count},
    {"F525", &TBloco_F::RegistroF525Count}, {"F550", &TBloco_F::RegistroF550Count},
    {"F559", &TBloco_F::RegistroF559Count}, {"F560", &TBloco_F::RegistroF560Count},
    {"F569", &TBloco_F::RegistroF569Count}, {"F600", &TBloco_F::RegistroF600Count},
    {"F700", &TBloco_F::RegistroF700Count}, {"F800", &TBloco_F::RegistroF800Count},
};
}

// The call is made here because a base constructor could not reach this class's override. During
// construction it runs this version even for an object of a further derived class.
TBloco_F::TBloco_F()
{
    CriaRegistros();
}

// Releases the records while this class's own members still exist.
TBloco_F::~TBloco_F()
{
    LiberaRegistros();
}

// Starts over with an empty tree and zero counts. WriteRegistroF200 only adds to
// RegistroF205Count, so without the reset a second run would continue from the first one's total.
void TBloco_F::CriaRegistros()
{
    TBlocoEPCPadrao::CriaRegistros();
    for (const ContadorF &c : kContadores)
        this->*c.contador = 0;
}

// Compares names exactly, including case, over the 24 rows. An unknown name gives 0, which a
// caller can't tell apart from a known register with no records.
int TBloco_F::Contador(const QString &reg) const
{
    for (const ContadorF &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    return 0;
}

// Exposes the same field tables that the writing methods use, so a description built from them
// can't drift from the lines. It covers the same 24 registers as kContadores; a new register needs
// an entry in both.
std::vector<sped::Tabela> TBloco_F::Tabelas()
{
    using sped::tabela;
    // Eight registers share this table, each listed under its own name.
    const auto &proc = kCamposProcesso;
    // Tables held in a std::array, the four built by the revenue templates, name their record type
    // explicitly; for the plain arrays it is deduced.
    return {tabela("F010", kF010), tabela("F100", kF100), tabela("F111", proc), tabela("F120", kF120),
            tabela("F129", proc), tabela("F130", kF130), tabela("F139", proc), tabela("F150", kF150),
            tabela("F200", kF200), tabela("F205", kF205), tabela("F210", kF210), tabela("F211", proc),
            tabela<TRegistroF500>("F500", kF500), tabela("F509", proc), tabela<TRegistroF510>("F510", kF510),
            tabela("F519", proc), tabela("F525", kF525), tabela<TRegistroF550>("F550", kF550), tabela("F559", proc),
            tabela<TRegistroF560>("F560", kF560), tabela("F569", proc), tabela("F600", kF600), tabela("F700", kF700),
            tabela("F800", kF800)};
}

// Writes the process references of one parent. P changes with the parent, but each element is
// passed as its TRegistroProcesso base, so one field table serves them all. The caller must pair
// reg with the counter of the same register, as nothing checks that they agree.
template <class P>
void TBloco_F::processos(const char *reg, const TDOVaRegistroList<P> &l, int &contador)
{
    // reg is captured as a pointer, which is enough because the callers pass string literals. The
    // counter goes to lista by reference and is not needed in the lambda.
    lista(l, contador, [this, reg](P &p) { linha<TRegistroProcesso>(reg, p, kCamposProcesso); });
}

// Dereferences m_abre, so CriaRegistros must have run; the constructor sees to that.
void TBloco_F::WriteFilhos()
{
    lista(m_abre->RegistroF010, RegistroF010Count, [this](TRegistroF010 &r) { WriteRegistroF010(r); });
}

// Writes one establishment and all it owns. The next F010 starts only after the last operation of
// this one, which is what keeps operations under the right establishment in a flat file.
void TBloco_F::WriteRegistroF010(TRegistroF010 &r)
{
    // An invalid CNPJ is handed to Check to be reported, with the number filling the %s. No branch
    // here depends on the outcome, so the record is not skipped by this method.
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    linha<TRegistroF010>("F010", r, kF010);
    // The F111 lines are written inside the lambda, right after their own F100. With two F100 of
    // one reference each, the order is F100, F111, F100, F111; a separate pass afterwards would
    // attach both references to the second F100.
    lista(r.RegistroF100, RegistroF100Count, [this](TRegistroF100 &f) {
        linha<TRegistroF100>("F100", f, kF100);
        processos("F111", f.RegistroF111, RegistroF111Count);
    });
    lista(r.RegistroF120, RegistroF120Count, [this](TRegistroF120 &f) {
        linha<TRegistroF120>("F120", f, kF120);
        processos("F129", f.RegistroF129, RegistroF129Count);
    });
    lista(r.RegistroF130, RegistroF130Count, [this](TRegistroF130 &f) {
        linha<TRegistroF130>("F130", f, kF130);
        processos("F139", f.RegistroF139, RegistroF139Count);
    });
    // No children, so the line is all there is to write.
    lista(r.RegistroF150, RegistroF150Count, [this](TRegistroF150 &f) { linha<TRegistroF150>("F150", f, kF150); });
    // Has its own method because part of what follows the F200 line depends on block 0.
    lista(r.RegistroF200, RegistroF200Count, [this](TRegistroF200 &f) { WriteRegistroF200(f); });
    // Compares dates as yyyymmdd numbers: a file starting on 31 December 2011 gives 20111231,
    // below 20120101, and the four lists inside are passed over with their process references.
    // Their counters then stay at the 0 set by CriaRegistros, even if the caller added records.
    // DT_INI must therefore be set before writing.
    if (sped::dataNum(DT_INI) >= kDesdeReceitas)
    {
        lista(r.RegistroF500, RegistroF500Count, [this](TRegistroF500 &f) {
            linha<TRegistroF500>("F500", f, kF500);
            processos("F509", f.RegistroF509, RegistroF509Count);
        });
        lista(r.RegistroF510, RegistroF510Count, [this](TRegistroF510 &f) {
            linha<TRegistroF510>("F510", f, kF510);
            processos("F519", f.RegistroF519, RegistroF519Count);
        });
        // F525 is a detail of received revenue with no process list, so it needs only its own
        // line.
        lista(r.RegistroF525, RegistroF525Count, [this](TRegistroF525 &f) { linha<TRegistroF525>("F525", f, kF525); });
        lista(r.RegistroF550, RegistroF550Count, [this](TRegistroF550 &f) {
            linha<TRegistroF550>("F550", f, kF550);
            processos("F559", f.RegistroF559, RegistroF559Count);
        });
    }
    // Stands outside the date condition, so the start date has no effect on it.
    lista(r.RegistroF560, RegistroF560Count, [this](TRegistroF560 &f) {
        linha<TRegistroF560>("F560", f, kF560);
        processos("F569", f.RegistroF569, RegistroF569Count);
    });
    // F600, F700 and F800 have no children and, like F560, do not depend on the start date.
    lista(r.RegistroF600, RegistroF600Count, [this](TRegistroF600 &f) { linha<TRegistroF600>("F600", f, kF600); });
    lista(r.RegistroF700, RegistroF700Count, [this](TRegistroF700 &f) { linha<TRegistroF700>("F700", f, kF700); });
    lista(r.RegistroF800, RegistroF800Count, [this](TRegistroF800 &f) { linha<TRegistroF800>("F800", f, kF800); });
}

// Writes a property sale followed by its F205, F210 and F211 lines, in that order. Block 0 is read
// at this moment, so its regime must be set before block F is written.
void TBloco_F::WriteRegistroF200(TRegistroF200 &r)
{
    linha<TRegistroF200>("F200", r, kF200);
    // A cumulative regime has no incurred-cost credit.
    const bool cumulativo =
        Bloco_0 && Bloco_0->Registro0001()->Registro0110.COD_INC_TRIB == codEscrOpIncCumulativo;
    // Without a Bloco_0 the regime counts as not cumulative, because the && stops at the null
    // pointer, and the F205 is written. With one, Registro0001() is dereferenced without a test,
    // so block 0 must have its records created.
    if (!cumulativo)
    {
        // Written even if the caller never touched the F205, since the record is part of the F200
        // and has no mark for being unused.
        linha<TRegistroF205>("F205", r.RegistroF205, kF205);
        // Counted by hand because a single record held by value does not pass through lista, which
        // is given the counter for the others.
        ++RegistroF205Count;
    }
    // Depends only on its list; the regime test above does not apply to it or to the F211 lines.
    lista(r.RegistroF210, RegistroF210Count, [this](TRegistroF210 &f) { linha<TRegistroF210>("F210", f, kF210); });
    processos("F211", r.RegistroF211, RegistroF211Count);
}
}
