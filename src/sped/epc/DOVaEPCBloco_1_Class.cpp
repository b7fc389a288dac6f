/*
 * Turns the block 1 tree into text lines and counts them by register. Each register has a table
 * that ties its layout columns to struct members; WriteFilhos walks the tree from 1001 and passes
 * each record with its table to linha, a parent before its children. The same tables are returned
 * by Tabelas, so the layout described there and the lines written come from one source. The
 * counters are reached by register code through kContadores, which serves both the reset and the
 * lookup. CriaRegistros has to run before writing, and the constructor sees to that.
 */
#include "sped/epc/DOVaEPCBloco_1_Class.h"

namespace epc
{
using sped::Campo;

namespace
{
// A credit document's split by revenue (1102, 1502) exists only for these credit situations.
bool temRateio(int cst)
{
    // Both ranges include their ends: 53, 56, 63 and 66 give true, while 52, 57, 62 and 67 give
    // false. The same test serves CST_PIS and CST_COFINS, so a change here affects 1102 and 1502
    // together.
    return (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66);
}

// An adjustment without a CNPJ is the whole company's: 14 zeros.
QString cnpj1050(const TRegistro1050 &r)
{
    // isEmpty is true for a null QString as well as for "", so a field never assigned also gives
    // the zeros. A filled CNPJ passes through as it is, punctuation included.
    return r.CNPJ.isEmpty() ? QStringLiteral("00000000000000") : r.CNPJ;
}

// A named function with the signature that a table row needs: it takes the record and returns the
// text, turning the enum into its layout code.
QString indProc1809(const TRegistro1809 &r)
{
    return OrigemProcessoToStr(r.IND_PROC);
}

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value, form.
using C1010 = Campo<TRegistro1010>;
// The order of the rows is the order of the columns in the line, so a row must be added at its
// layout position and not at the end. IND_NAT_ACAO passes 2 to match the size 002 in its layout
// text; the two are typed separately and must be changed together.
const C1010 k1010[] = {
    C1010::txt("NUM_PROC", "C 020 - O", &TRegistro1010::NUM_PROC),
    C1010::txt("ID_SEC_JUD", "C - - O", &TRegistro1010::ID_SEC_JUD),
    C1010::txt("ID_VARA", "C 002 - O", &TRegistro1010::ID_VARA),
    C1010::inteiro("IND_NAT_ACAO", "C 002* - O", &TRegistro1010::IND_NAT_ACAO, 2),
    C1010::txt("DESC_DEC_JUD", "C 100 - OC", &TRegistro1010::DESC_DEC_JUD),
    C1010::data("DT_SENT_JUD", "N 008* - OC", &TRegistro1010::DT_SENT_JUD, true),
};

using C1011 = Campo<TRegistro1011>;
// The vdec rows read QVariant members, and the last argument repeats the decimals of the layout
// text: "N - 04 OC" goes with 4 and "N - 02 OC" with 2. Bases and rates take 4 decimals,
// contribution values 2. The _SUSP rows repeat the pattern of the first group and read members of
// their own, so a change of precision has to be made in both groups.
const C1011 k1011[] = {
    C1011::txt("REG_REF", "C 004* - OC", &TRegistro1011::REG_REF),
    C1011::txt("CHAVE_DOC", "C 090 - OC", &TRegistro1011::CHAVE_DOC),
    C1011::txt("COD_PART", "C 060 - OC", &TRegistro1011::COD_PART),
    C1011::txt("COD_ITEM", "C 060 - OC", &TRegistro1011::COD_ITEM),
    C1011::data("DT_OPER", "N 008* - O", &TRegistro1011::DT_OPER, true),
    C1011::num("VL_OPER", "N - 02 O", &TRegistro1011::VL_OPER),
    C1011::inteiro("CST_PIS", "N 002* - O", &TRegistro1011::CST_PIS, 2),
    C1011::vdec("VL_BC_PIS", "N - 04 OC", &TRegistro1011::VL_BC_PIS, 4),
    C1011::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistro1011::ALIQ_PIS, 4),
    C1011::vdec("VL_PIS", "N - 02 OC", &TRegistro1011::VL_PIS, 2),
    C1011::inteiro("CST_COFINS", "N 002* - O", &TRegistro1011::CST_COFINS, 2),
    C1011::vdec("VL_BC_COFINS", "N - 04 OC", &TRegistro1011::VL_BC_COFINS, 4),
    C1011::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistro1011::ALIQ_COFINS, 4),
    C1011::vdec("VL_COFINS", "N - 02 OC", &TRegistro1011::VL_COFINS, 2),
    C1011::inteiro("CST_PIS_SUSP", "N 002* - O", &TRegistro1011::CST_PIS_SUSP, 2),
    C1011::vdec("VL_BC_PIS_SUSP", "N - 04 OC", &TRegistro1011::VL_BC_PIS_SUSP, 4),
    C1011::vdec("ALIQ_PIS_SUSP", "N 008 04 OC", &TRegistro1011::ALIQ_PIS_SUSP, 4),
    C1011::vdec("VL_PIS_SUSP", "N - 02 OC", &TRegistro1011::VL_PIS_SUSP, 2),
    C1011::inteiro("CST_COFINS_SUSP", "N 002* - O", &TRegistro1011::CST_COFINS_SUSP, 2),
    C1011::vdec("VL_BC_COFINS_SUSP", "N - 04 OC", &TRegistro1011::VL_BC_COFINS_SUSP, 4),
    C1011::vdec("ALIQ_COFINS_SUSP", "N 008 04 OC", &TRegistro1011::ALIQ_COFINS_SUSP, 4),
    C1011::vdec("VL_COFINS_SUSP", "N - 02 OC", &TRegistro1011::VL_COFINS_SUSP, 2),
    C1011::txt("COD_CTA", "C 255 - OC", &TRegistro1011::COD_CTA),
    C1011::txt("COD_CCUS", "C 255 - OC", &TRegistro1011::COD_CCUS),
    C1011::txt("DESC_DOC_OPER", "C - - OC", &TRegistro1011::DESC_DOC_OPER),
};

using C1020 = Campo<TRegistro1020>;
// DT_DEC_ADM is marked "O" here, while DT_SENT_JUD, the date of the 1010 table, is "OC".
const C1020 k1020[] = {
    C1020::txt("NUM_PROC", "C 020 - O", &TRegistro1020::NUM_PROC),
    C1020::inteiro("IND_NAT_ACAO", "C 002* - O", &TRegistro1020::IND_NAT_ACAO, 2),
    C1020::data("DT_DEC_ADM", "N 008* - O", &TRegistro1020::DT_DEC_ADM, true),
};

using C1050 = Campo<TRegistro1050>;
// The enum columns go through a lambda that converts the value to its code. The unary plus turns
// the lambda into a plain function pointer, which works just as long as it captures nothing. CNPJ
// uses cnpj1050 for the same role, so an empty value becomes the zeros of a company-wide
// adjustment.
const C1050 k1050[] = {
    C1050::data("DT_REF", "N 008* - O", &TRegistro1050::DT_REF, true),
    C1050::txt("IND_AJ_BC", "C 002* - O", +[](const TRegistro1050 &r) { return TabCodAjBaseCalcToStr(r.IND_AJ_BC); }),
    C1050::txt("CNPJ", "N 014* - O", &cnpj1050, 14),
    C1050::num("VL_AJ_TOT", "N - 02 O", &TRegistro1050::VL_AJ_TOT),
    C1050::num("VL_AJ_CST01", "N - 02 O", &TRegistro1050::VL_AJ_CST01),
    C1050::num("VL_AJ_CST02", "N - 02 O", &TRegistro1050::VL_AJ_CST02),
    C1050::num("VL_AJ_CST03", "N - 02 O", &TRegistro1050::VL_AJ_CST03),
    C1050::num("VL_AJ_CST04", "N - 02 O", &TRegistro1050::VL_AJ_CST04),
    C1050::num("VL_AJ_CST05", "N - 02 O", &TRegistro1050::VL_AJ_CST05),
    C1050::num("VL_AJ_CST06", "N - 02 O", &TRegistro1050::VL_AJ_CST06),
    C1050::num("VL_AJ_CST07", "N - 02 O", &TRegistro1050::VL_AJ_CST07),
    C1050::num("VL_AJ_CST08", "N - 02 O", &TRegistro1050::VL_AJ_CST08),
    C1050::num("VL_AJ_CST09", "N - 02 O", &TRegistro1050::VL_AJ_CST09),
    C1050::num("VL_AJ_CST49", "N - 02 O", &TRegistro1050::VL_AJ_CST49),
    C1050::num("VL_AJ_CST99", "N - 02 O", &TRegistro1050::VL_AJ_CST99),
    C1050::txt("IND_APROP", "C 002* - O",
               +[](const TRegistro1050 &r) { return IndicadorApropAjusteToStr(r.IND_APROP); }),
    C1050::txt("NUM_REC", "C 080 - OC", &TRegistro1050::NUM_REC),
    C1050::txt("INFO_COMPL", "C - - OC", &TRegistro1050::INFO_COMPL),
};

using C1100 = Campo<TRegistroControleCredito>;
// Typed on the shared base struct, so one table serves both 1100 and 1500. A column that just one
// of them needs cannot be added here, since it would appear in the lines of both; that register
// would need its own table.
const C1100 k1100[] = {
    C1100::inteiro("PER_APU_CRED", "N 006* - O", &TRegistroControleCredito::PER_APU_CRED, 6),
    C1100::inteiro("ORIG_CRED", "N 002* - O", &TRegistroControleCredito::ORIG_CRED, 2),
    C1100::txt("CNPJ_SUC", "N 014* - OC", &TRegistroControleCredito::CNPJ_SUC),
    C1100::inteiro("COD_CRED", "N 003* - O", &TRegistroControleCredito::COD_CRED, 3),
    C1100::num("VL_CRED_APU", "N - 02 O", &TRegistroControleCredito::VL_CRED_APU),
    C1100::num("VL_CRED_EXT_APU", "N - 02 OC", &TRegistroControleCredito::VL_CRED_EXT_APU),
    C1100::num("VL_TOT_CRED_APU", "N - 02 O", &TRegistroControleCredito::VL_TOT_CRED_APU),
    C1100::num("VL_CRED_DESC_PA_ANT", "N - 02 O", &TRegistroControleCredito::VL_CRED_DESC_PA_ANT),
    C1100::num("VL_CRED_PER_PA_ANT", "N - 02 OC", &TRegistroControleCredito::VL_CRED_PER_PA_ANT),
    C1100::num("VL_CRED_DCOMP_PA_ANT", "N - 02 OC", &TRegistroControleCredito::VL_CRED_DCOMP_PA_ANT),
    C1100::num("SD_CRED_DISP_EFD", "N - 02 O", &TRegistroControleCredito::SD_CRED_DISP_EFD),
    C1100::num("VL_CRED_DESC_EFD", "N - 02 OC", &TRegistroControleCredito::VL_CRED_DESC_EFD),
    C1100::num("VL_CRED_PER_EFD", "N - 02 OC", &TRegistroControleCredito::VL_CRED_PER_EFD),
    C1100::num("VL_CRED_DCOMP_EFD", "N - 02 OC", &TRegistroControleCredito::VL_CRED_DCOMP_EFD),
    C1100::num("VL_CRED_TRANS", "N - 02 OC", &TRegistroControleCredito::VL_CRED_TRANS),
    C1100::num("VL_CRED_OUT", "N - 02 OC", &TRegistroControleCredito::VL_CRED_OUT),
    C1100::num("SLD_CRED_FIM", "N - 02 OC", &TRegistroControleCredito::SLD_CRED_FIM),
};

// The document's own fields, before and after the contribution's (1101 and 1501 alike).
#define DOC_CREDITO_ANTES(R)                                                                                          \
    Campo<R>::txt("COD_PART", "C 060 - OC", &R::COD_PART),                                                            \
    Campo<R>::txt("COD_ITEM", "C 060 - OC", &R::COD_ITEM),                                                            \
    Campo<R>::txt("COD_MOD", "C 002* - OC", &R::COD_MOD),                                                             \
    Campo<R>::txt("SER", "C 004 - OC", &R::SER),                                                                      \
    Campo<R>::txt("SUB_SER", "C 003 - OC", &R::SUB_SER),                                                              \
    Campo<R>::inteiro("NUM_DOC", "N 009 - OC", &R::NUM_DOC),                                                          \
    Campo<R>::data("DT_OPER", "N 008* - O", &R::DT_OPER, true),                                                       \
    Campo<R>::txt("CHV_NFE", "N 044* - OC", &R::CHV_NFE),                                                             \
    Campo<R>::num("VL_OPER", "N - 02 O", &R::VL_OPER),                                                                \
    Campo<R>::inteiro("CFOP", "N 004* - OC", &R::CFOP, 4),                                                            \
    Campo<R>::txt("NAT_BC_CRED", "C 002* - O", &R::NAT_BC_CRED),                                                      \
    Campo<R>::inteiro("IND_ORIG_CRED", "C 001* - O", &R::IND_ORIG_CRED)
// The macro ends without a comma, as the one above does, because the table that uses it writes the
// comma after the call. The rows are built for the type R, since each table is an array of a
// single Campo type and cannot mix in rows made for the base struct.
#define DOC_CREDITO_DEPOIS(R)                                                                                         \
    Campo<R>::txt("COD_CTA", "C 255 - OC", &R::COD_CTA),                                                              \
    Campo<R>::txt("COD_CCUS", "C 255 - OC", &R::COD_CCUS),                                                            \
    Campo<R>::txt("DESC_COMPL", "C - - OC", &R::DESC_COMPL),                                                          \
    Campo<R>::inteiro("PER_ESCRIT", "N 006* - OC", &R::PER_ESCRIT, 6),                                                \
    Campo<R>::txt("CNPJ", "N 014* - O", &R::CNPJ)

// The contribution columns sit between the two groups of document columns, so the order of the
// three parts is part of the layout. The base uses dec with 3 decimals and the rate dec with 4,
// where num would follow the money format: a base of 100.125 needs its third decimal to come out
// whole.
const Campo<TRegistro1101> k1101[] = {
    DOC_CREDITO_ANTES(TRegistro1101),
    Campo<TRegistro1101>::inteiro("CST_PIS", "N 002* - O", &TRegistro1101::CST_PIS, 2),
    Campo<TRegistro1101>::dec("VL_BC_PIS", "N - 03 OC", &TRegistro1101::VL_BC_PIS, 3),
    Campo<TRegistro1101>::dec("ALIQ_PIS", "N - 04 OC", &TRegistro1101::ALIQ_PIS, 4),
    Campo<TRegistro1101>::num("VL_PIS", "N - 02 O", &TRegistro1101::VL_PIS),
    DOC_CREDITO_DEPOIS(TRegistro1101),
};
// The COFINS twin of k1101: the document columns come from the same macros, while the four rows in
// between are written out in both tables and have to be kept in step by hand.
const Campo<TRegistro1501> k1501[] = {
    DOC_CREDITO_ANTES(TRegistro1501),
    Campo<TRegistro1501>::inteiro("CST_COFINS", "N 002* - O", &TRegistro1501::CST_COFINS, 2),
    Campo<TRegistro1501>::dec("VL_BC_COFINS", "N - 03 OC", &TRegistro1501::VL_BC_COFINS, 3),
    Campo<TRegistro1501>::dec("ALIQ_COFINS", "N - 04 OC", &TRegistro1501::ALIQ_COFINS, 4),
    Campo<TRegistro1501>::num("VL_COFINS", "N - 02 O", &TRegistro1501::VL_COFINS),
    DOC_CREDITO_DEPOIS(TRegistro1501),
};
#undef DOC_CREDITO_ANTES
#undef DOC_CREDITO_DEPOIS

using C1102 = Campo<TRegistro1102>;
// The three parts are QVariant members written with 2 decimals and marked "OC", so each can be
// left unset on its own. Nothing here compares their sum with the VL_PIS of the parent 1101.
const C1102 k1102[] = {
    C1102::vdec("VL_CRED_PIS_TRIB_MI", "N - 02 OC", &TRegistro1102::VL_CRED_PIS_TRIB_MI, 2),
    C1102::vdec("VL_CRED_PIS_NT_MI", "N - 02 OC", &TRegistro1102::VL_CRED_PIS_NT_MI, 2),
    C1102::vdec("VL_CRED_PIS_EXP", "N - 02 OC", &TRegistro1102::VL_CRED_PIS_EXP, 2),
};
using C1502 = Campo<TRegistro1502>;
const C1502 k1502[] = {
    C1502::vdec("VL_CRED_COFINS_TRIB_MI", "N - 02 OC", &TRegistro1502::VL_CRED_COFINS_TRIB_MI, 2),
    C1502::vdec("VL_CRED_COFINS_NT_MI", "N - 02 OC", &TRegistro1502::VL_CRED_COFINS_NT_MI, 2),
    C1502::vdec("VL_CRED_COFINS_EXP", "N - 02 OC", &TRegistro1502::VL_CRED_COFINS_EXP, 2),
};

using C1200 = Campo<TRegistro1200>;
// Matches k1600 column by column except for the fourth, VL_CRED_PIS_DESC, which is
// VL_CRED_COFINS_DESC there. As the two structs are unrelated types, a layout change common to
// both must be made in each table.
const C1200 k1200[] = {
    C1200::inteiro("PER_APUR_ANT", "N 006* - O", &TRegistro1200::PER_APUR_ANT, 6),
    C1200::txt("NAT_CONT_REC", "C 002* - O", &TRegistro1200::NAT_CONT_REC),
    C1200::num("VL_CONT_APUR", "N - 02 O", &TRegistro1200::VL_CONT_APUR),
    C1200::num("VL_CRED_PIS_DESC", "N - 02 O", &TRegistro1200::VL_CRED_PIS_DESC),
    C1200::num("VL_CONT_DEV", "N - 02 O", &TRegistro1200::VL_CONT_DEV),
    C1200::num("VL_OUT_DED", "N - 02 O", &TRegistro1200::VL_OUT_DED),
    C1200::num("VL_CONT_EXT", "N - 02 O", &TRegistro1200::VL_CONT_EXT),
    C1200::num("VL_MUL", "N - 02 OC", &TRegistro1200::VL_MUL),
    C1200::num("VL_JUR", "N - 02 OC", &TRegistro1200::VL_JUR),
    C1200::data("DT_RECOL", "N 008* - OC", &TRegistro1200::DT_RECOL, true),
};
using C1600 = Campo<TRegistro1600>;
const C1600 k1600[] = {
    C1600::inteiro("PER_APUR_ANT", "N 006* - O", &TRegistro1600::PER_APUR_ANT, 6),
    C1600::txt("NAT_CONT_REC", "C 002* - O", &TRegistro1600::NAT_CONT_REC),
    C1600::num("VL_CONT_APUR", "N - 02 O", &TRegistro1600::VL_CONT_APUR),
    C1600::num("VL_CRED_COFINS_DESC", "N - 02 O", &TRegistro1600::VL_CRED_COFINS_DESC),
    C1600::num("VL_CONT_DEV", "N - 02 O", &TRegistro1600::VL_CONT_DEV),
    C1600::num("VL_OUT_DED", "N - 02 O", &TRegistro1600::VL_OUT_DED),
    C1600::num("VL_CONT_EXT", "N - 02 O", &TRegistro1600::VL_CONT_EXT),
    C1600::num("VL_MUL", "N - 02 OC", &TRegistro1600::VL_MUL),
    C1600::num("VL_JUR", "N - 02 OC", &TRegistro1600::VL_JUR),
    C1600::data("DT_RECOL", "N 008* - OC", &TRegistro1600::DT_RECOL, true),
};

// 1210 writes its base and rate with the layout's decimals, as 1610 does (the money mask would cut them).
using C1210 = Campo<TRegistro1210>;
// CST_PIS is an enum in this struct, so it goes through CstPisToStr as text. In 1101 the field of
// the same name is an int and uses inteiro with width 2.
const C1210 k1210[] = {
    C1210::txt("CNPJ", "N 014* - O", &TRegistro1210::CNPJ),
    C1210::txt("CST_PIS", "N 002* - O", +[](const TRegistro1210 &r) { return CstPisToStr(r.CST_PIS); }),
    C1210::txt("COD_PART", "C 060 - OC", &TRegistro1210::COD_PART),
    C1210::data("DT_OPER", "N 008* - O", &TRegistro1210::DT_OPER, true),
    C1210::num("VL_OPER", "N - 02 O", &TRegistro1210::VL_OPER),
    C1210::dec("VL_BC_PIS", "N - 03 OC", &TRegistro1210::VL_BC_PIS, 3),
    C1210::dec("ALIQ_PIS", "N - 04 OC", &TRegistro1210::ALIQ_PIS, 4),
    C1210::num("VL_PIS", "N - 02 OC", &TRegistro1210::VL_PIS),
    C1210::txt("COD_CTA", "C 255 - OC", &TRegistro1210::COD_CTA),
    C1210::txt("DESC_COMPL", "C - - OC", &TRegistro1210::DESC_COMPL),
};
using C1610 = Campo<TRegistro1610>;
// Keeps the decimals of k1210: 3 for the base, 4 for the rate and the money format for the
// amounts.
const C1610 k1610[] = {
    C1610::txt("CNPJ", "N 014* - O", &TRegistro1610::CNPJ),
    C1610::txt("CST_COFINS", "N 002* - O", +[](const TRegistro1610 &r) { return CstCofinsToStr(r.CST_COFINS); }),
    C1610::txt("COD_PART", "C 060 - OC", &TRegistro1610::COD_PART),
    C1610::data("DT_OPER", "N 008* - O", &TRegistro1610::DT_OPER, true),
    C1610::num("VL_OPER", "N - 02 O", &TRegistro1610::VL_OPER),
    C1610::dec("VL_BC_COFINS", "N - 03 OC", &TRegistro1610::VL_BC_COFINS, 3),
    C1610::dec("ALIQ_COFINS", "N - 04 OC", &TRegistro1610::ALIQ_COFINS, 4),
    C1610::num("VL_COFINS", "N - 02 OC", &TRegistro1610::VL_COFINS),
    C1610::txt("COD_CTA", "C 255 - OC", &TRegistro1610::COD_CTA),
    C1610::txt("DESC_COMPL", "C - - OC", &TRegistro1610::DESC_COMPL),
};

using C1220 = Campo<TRegistroCreditoUtilizado>;
// Typed on the shared base, which lets 1220 and 1620 records use the same four columns; the
// register code comes from the caller and not from the table.
const C1220 k1220[] = {
    C1220::inteiro("PER_APU_CRED", "N 006* - O", &TRegistroCreditoUtilizado::PER_APU_CRED, 6),
    C1220::inteiro("ORIG_CRED", "N 002* - O", &TRegistroCreditoUtilizado::ORIG_CRED, 2),
    C1220::inteiro("COD_CRED", "N 003* - O", &TRegistroCreditoUtilizado::COD_CRED, 3),
    C1220::num("VL_CRED", "N - 02 O", &TRegistroCreditoUtilizado::VL_CRED),
};

using C1300 = Campo<TRegistro1300>;
// Also used for 1700, whose struct derives from TRegistro1300 and adds no field.
const C1300 k1300[] = {
    C1300::inteiro("IND_NAT_RET", "N 002* - O", &TRegistro1300::IND_NAT_RET, 2),
    C1300::inteiro("PR_REC_RET", "N 006* - O", &TRegistro1300::PR_REC_RET, 6),
    C1300::num("VL_RET_APU", "N - 02 O", &TRegistro1300::VL_RET_APU),
    C1300::num("VL_RET_DED", "N - 02 O", &TRegistro1300::VL_RET_DED),
    C1300::num("VL_RET_PER", "N - 02 O", &TRegistro1300::VL_RET_PER),
    C1300::num("VL_RET_DCOMP", "N - 02 O", &TRegistro1300::VL_RET_DCOMP),
    C1300::num("SLD_RET", "N - 02 O", &TRegistro1300::SLD_RET),
};

using C1800 = Campo<TRegistro1800>;
// ALIQ_RET uses num because the layout gives this rate 2 decimals, unlike the rates of 1101 and
// 1210, which have 4 and use dec.
const C1800 k1800[] = {
    C1800::txt("INC_IMOB", "C 090 - O", &TRegistro1800::INC_IMOB),
    C1800::num("REC_RECEB_RET", "N - 02 O", &TRegistro1800::REC_RECEB_RET),
    C1800::num("REC_FIN_RET", "N - 02 OC", &TRegistro1800::REC_FIN_RET),
    C1800::num("BC_RET", "N - 02 OC", &TRegistro1800::BC_RET),
    C1800::num("ALIQ_RET", "N - 02 OC", &TRegistro1800::ALIQ_RET),
    C1800::num("VL_REC_UNI", "N - 02 OC", &TRegistro1800::VL_REC_UNI),
    C1800::data("DT_REC_UNI", "N 008* - OC", &TRegistro1800::DT_REC_UNI, true),
    C1800::txt("COD_REC", "C 004 - OC", &TRegistro1800::COD_REC),
};

using C1809 = Campo<TRegistro1809>;
// IND_PROC reads the enum through indProc1809, so the line carries the code text and not the
// number of the enum.
const C1809 k1809[] = {
    C1809::txt("NUM_PROC", "C 020 - O", &TRegistro1809::NUM_PROC),
    C1809::txt("IND_PROC", "C 001* - O", &indProc1809),
};

using C1900 = Campo<TRegistro1900>;
// QUANT_DOC passes no width because its layout size is open, while CFOP passes 4 for its size of
// 004. The three enum columns go through converters, and since the struct gives each enum a
// default, a record left untouched still yields a situation and both CST codes.
const C1900 k1900[] = {
    C1900::txt("CNPJ", "N 014* - O", &TRegistro1900::CNPJ),
    C1900::txt("COD_MOD", "C 002* - O", &TRegistro1900::COD_MOD),
    C1900::txt("SER", "C 004 - OC", &TRegistro1900::SER),
    C1900::txt("SUB_SER", "C 003 - OC", &TRegistro1900::SUB_SER),
    C1900::txt("COD_SIT", "N 002* - OC", +[](const TRegistro1900 &r) { return CodSitFToStr(r.COD_SIT); }),
    C1900::num("VL_TOT_REC", "N - 02 O", &TRegistro1900::VL_TOT_REC),
    C1900::inteiro("QUANT_DOC", "N - - OC", &TRegistro1900::QUANT_DOC),
    C1900::txt("CST_PIS", "N 002* - OC", +[](const TRegistro1900 &r) { return CstPisToStr(r.CST_PIS); }),
    C1900::txt("CST_COFINS", "N 002* - OC", +[](const TRegistro1900 &r) { return CstCofinsToStr(r.CST_COFINS); }),
    C1900::inteiro("CFOP", "N 004* - OC", &TRegistro1900::CFOP, 4, true),
    C1900::txt("INF_COMPL", "C - - OC", &TRegistro1900::INF_COMPL),
    C1900::txt("COD_CTA", "C 255 - OC", &TRegistro1900::COD_CTA),
};
// clang-format on

struct Contador1
{
    const char *reg;
    // Applied as this->*c.contador, which reads or writes the counter of the current block.
    int TBloco_1::*contador;
};
// A register missing from this table would not be zeroed by CriaRegistros, and Contador would
// answer 0 for it however many lines were written. A new register therefore needs a row here
// besides its field table and its call in WriteFilhos. The counters must stay accessible from
// outside the class, because the table is not a member of it.
const Contador1 kContadores[] = {
    {"1010", &TBloco_1::Registro1010Count}, {"1011", &TBloco_1::Registro1011Count},
    {"1020", &TBloco_1::Registro1020Count}, {"1050", &TBloco_1::Registro1050Count},
    {"1100", &TBloco_1::Registro1100Count}, {"1101", &TBloco_1::Registro1101Count},
    {"1102", &TBloco_1::Registro1102Count}, {"1200", &TBloco_1::Registro1200Count},
    {"1210", &TBloco_1::Registro1210Count}, {"1220", &TBloco_1::Registro1220Count},
    {"1300", &TBloco_1::Registro1300Count}, {"1500", &TBloco_1::Registro1500Count},
    {"1501", &TBloco_1::Registro1501Count}, {"1502", &TBloco_1::Registro1502Count},
    {"1600", &TBloco_1::Registro1600Count}, {"1610", &TBloco_1::Registro1610Count},
    {"1620", &TBloco_1::Registro1620Count}, {"1700", &TBloco_1::Registro1700Count},
    {"1800", &TBloco_1::Registro1800Count}, {"1809", &TBloco_1::Registro1809Count},
    {"1900", &TBloco_1::Registro1900Count},
};
}

// During construction the call resolves to the version of this class, even if a derived class
// overrides CriaRegistros, so a derived class has to set up its own additions itself.
TBloco_1::TBloco_1()
{
    CriaRegistros();
}

// The same rule holds in the destructor: an override in a derived class is not reached from here,
// as that part of the object is already gone.
TBloco_1::~TBloco_1()
{
    LiberaRegistros();
}

// The base class does its own creation first, then the counters return to zero. Without the reset
// a block created again would carry old totals forward: Registro1102Count, raised with ++ in
// WriteFilhos, would go from 3 to 4 on the first new line instead of from 0 to 1.
void TBloco_1::CriaRegistros()
{
    TBlocoEPCPadrao::CriaRegistros();
    for (const Contador1 &c : kContadores)
        this->*c.contador = 0;
}

// Compares the whole code with each row in turn and returns the counter of the first match: "1102"
// gives Registro1102Count, while "102" matches nothing. The value is the count at the moment of
// the call, so it is the final one just after the block has been written.
int TBloco_1::Contador(const QString &reg) const
{
    for (const Contador1 &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    // An unknown code gives the same 0 as a register with no lines, so the caller cannot tell the
    // two apart. The codes 1001 and 1990 also end here, as kContadores has no row for them.
    return 0;
}

// Returns 21 entries built from 18 tables, because 1500 reuses k1100, 1620 reuses k1220 and 1700
// reuses k1300. These pairings have to match the ones in WriteFilhos; otherwise the layout
// reported for a register would differ from the lines written for it.
std::vector<sped::Tabela> TBloco_1::Tabelas()
{
    return {sped::tabela("1010", k1010), sped::tabela("1011", k1011), sped::tabela("1020", k1020),
            sped::tabela("1050", k1050), sped::tabela("1100", k1100), sped::tabela("1101", k1101),
            sped::tabela("1102", k1102), sped::tabela("1200", k1200), sped::tabela("1210", k1210),
            sped::tabela("1220", k1220), sped::tabela("1300", k1300), sped::tabela("1500", k1100),
            sped::tabela("1501", k1501), sped::tabela("1502", k1502), sped::tabela("1600", k1600),
            sped::tabela("1610", k1610), sped::tabela("1620", k1220), sped::tabela("1700", k1300),
            sped::tabela("1800", k1800), sped::tabela("1809", k1809), sped::tabela("1900", k1900)};
}

// Writes the tree depth first: each record's line, then its children, then the next record at the
// same level. That order carries the hierarchy, since a child line holds no key of its parent and
// belongs to the one above it. The calls run in ascending register order, from 1010 to 1900. Each
// lista call pairs a list with its counter and with the code that writes one record.
void TBloco_1::WriteFilhos()
{
    // m_abre is dereferenced without a test, so the 1001 register must exist by now.
    TRegistro1001 &a = *m_abre;
    // The record's own line comes before the inner lista call. With two processes of two
    // operations each the lines are 1010, 1011, 1011, 1010, 1011, 1011. Registro1011Count is a
    // single total for the block and does not restart with each 1010.
    lista(a.Registro1010, Registro1010Count, [this](TRegistro1010 &r) {
        linha<TRegistro1010>("1010", r, k1010);
        lista(r.Registro1011, Registro1011Count, [this](TRegistro1011 &f) { linha<TRegistro1011>("1011", f, k1011); });
    });
    lista(a.Registro1020, Registro1020Count, [this](TRegistro1020 &r) { linha<TRegistro1020>("1020", r, k1020); });
    lista(a.Registro1050, Registro1050Count, [this](TRegistro1050 &r) { linha<TRegistro1050>("1050", r, k1050); });
    lista(a.Registro1100, Registro1100Count, [this](TRegistro1100 &r) {
        // The template argument names the base struct, so the 1100 binds to a base reference and
        // fits k1100; its document list is not part of that view and is written separately below.
        linha<TRegistroControleCredito>("1100", r, k1100);
        lista(r.Registro1101, Registro1101Count, [this](TRegistro1101 &d) {
            linha<TRegistro1101>("1101", d, k1101);
            // The test uses the CST of this document, not of the credit above it. Under one 1100,
            // a 1101 with CST 50 gets no 1102, and the next one with CST 53 gets its 1102 right
            // after it.
            if (temRateio(d.CST_PIS))
            {
                linha<TRegistro1102>("1102", d.Registro1102, k1102);
                // 1102 is an embedded member and does not pass through lista, so it is counted by
                // hand, inside the condition, to match the lines written.
                ++Registro1102Count;
            }
        });
    });
    lista(a.Registro1200, Registro1200Count, [this](TRegistro1200 &r) {
        linha<TRegistro1200>("1200", r, k1200);
        // The 1210 lines of a 1200 are finished before its first 1220, so the two lists are never
        // interleaved, whatever order they were filled in.
        lista(r.Registro1210, Registro1210Count, [this](TRegistro1210 &f) { linha<TRegistro1210>("1210", f, k1210); });
        lista(r.Registro1220, Registro1220Count,
              [this](TRegistro1220 &f) { linha<TRegistroCreditoUtilizado>("1220", f, k1220); });
    });
    lista(a.Registro1300, Registro1300Count, [this](TRegistro1300 &r) { linha<TRegistro1300>("1300", r, k1300); });
    lista(a.Registro1500, Registro1500Count, [this](TRegistro1500 &r) {
        // Same columns as 1100, with the code "1500" as the difference in the line. The documents
        // below differ more and use their own table, k1501.
        linha<TRegistroControleCredito>("1500", r, k1100);
        lista(r.Registro1501, Registro1501Count, [this](TRegistro1501 &d) {
            linha<TRegistro1501>("1501", d, k1501);
            // Here the COFINS code decides, independently of the PIS side: a document entered in
            // both 1101 and 1501 can have a split in one and not in the other if their CST codes
            // differ.
            if (temRateio(d.CST_COFINS))
            {
                linha<TRegistro1502>("1502", d.Registro1502, k1502);
                // Counted by hand for the same reason as 1102, into a counter of its own.
                ++Registro1502Count;
            }
        });
    });
    lista(a.Registro1600, Registro1600Count, [this](TRegistro1600 &r) {
        linha<TRegistro1600>("1600", r, k1600);
        lista(r.Registro1610, Registro1610Count, [this](TRegistro1610 &f) { linha<TRegistro1610>("1610", f, k1610); });
        // Each 1620 is written through the base struct with k1220; the counter is still the one of
        // 1620, so 1220 and 1620 are totalled apart.
        lista(r.Registro1620, Registro1620Count,
              [this](TRegistro1620 &f) { linha<TRegistroCreditoUtilizado>("1620", f, k1220); });
    });
    // The lambda takes a TRegistro1700, which the list holds, and linha receives it as a
    // TRegistro1300 to match the type of k1300.
    lista(a.Registro1700, Registro1700Count, [this](TRegistro1700 &r) { linha<TRegistro1300>("1700", r, k1300); });
    lista(a.Registro1800, Registro1800Count, [this](TRegistro1800 &r) {
        linha<TRegistro1800>("1800", r, k1800);
        // A 1800 with an empty process list is still written; it just has no 1809 lines under it.
        lista(r.Registro1809, Registro1809Count, [this](TRegistro1809 &f) { linha<TRegistro1809>("1809", f, k1809); });
    });
    lista(a.Registro1900, Registro1900Count, [this](TRegistro1900 &r) { linha<TRegistro1900>("1900", r, k1900); });
}
}
