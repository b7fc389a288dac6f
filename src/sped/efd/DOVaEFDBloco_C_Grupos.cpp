// Block C after the C100 group: consumer sales on paper (C300, C350), fiscal printers (C400, C495), utility bills
// (C500, C600, C700) and electronic coupons (C800, C860).
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDTabelasComuns.h"
#include "sped/txt/DOVaTXTUtils.h"

namespace efd
{
using sped::Campo;

namespace
{
// From this period start the coupon numbers of fiscal printers have nine digits (six before).
constexpr int kCoo2013 = 20131001;
// From this period start Bahia asks for C425 instead of C495.
const QDate kBahia2014(2014, 1, 1);

// The restitution or complement of tax-substitution ICMS of an item (C330, C380, C430, C480), with CST_ICMS and
// CFOP where the register has them. Quantity and unit values carry the layout's six decimals.
template <class R>
std::vector<Campo<R>> tabelaRestituicao()
{
    using C = Campo<R>;
    // Row order is the order of the fields in the line, so moving a row here moves a field in the
    // file. The dec rows read plain numbers and the vdec rows members that can be unset as well as
    // zero.
    std::vector<C> t = {
        C::txt("COD_MOT_REST_COMPL", "C 005* - O", &R::COD_MOT_REST_COMPL),
        C::dec("QUANT_CONV", "N - 06 O", &R::QUANT_CONV, 6),
        C::txt("UNID", "C 006 - O", &R::UNID),
        C::dec("VL_UNIT_CONV", "N - 06 O", &R::VL_UNIT_CONV, 6),
        C::dec("VL_UNIT_ICMS_NA_OPERACAO_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_NA_OPERACAO_CONV, 6),
        C::dec("VL_UNIT_ICMS_OP_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_OP_CONV, 6),
        C::dec("VL_UNIT_ICMS_OP_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6),
        C::dec("VL_UNIT_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6),
        C::dec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6),
        C::vdec("VL_UNIT_ICMS_ST_CONV_REST", "N - 06 OC", &R::VL_UNIT_ICMS_ST_CONV_REST, 6),
        C::vdec("VL_UNIT_FCP_ST_CONV_REST", "N - 06 OC", &R::VL_UNIT_FCP_ST_CONV_REST, 6),
        C::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", "N - 06 OC", &R::VL_UNIT_ICMS_ST_CONV_COMPL, 6),
        C::vdec("VL_UNIT_FCP_ST_CONV_COMPL", "N - 06 OC", &R::VL_UNIT_FCP_ST_CONV_COMPL, 6),
    };
    // Settled at compile time for each register: one without a CST_ICMS member gets the 13 rows
    // above, one with it gets 15, the two codes closing the line. Only CST_ICMS is tested, so a
    // register that has it must have CFOP too, or the template does not compile.
    if constexpr (requires { &R::CST_ICMS; })
    {
        t.push_back(C::txt("CST_ICMS", "N 003* - O", &R::CST_ICMS));
        t.push_back(C::txt("CFOP", "N 004* - O", &R::CFOP));
    }
    return t;
}

// These tables are built once, while the program's static objects are set up. Code that runs in
// another source file's static initialisers cannot rely on them being filled yet, as C++ sets no
// order between files.
const std::vector<Campo<TRegistroC330>> k330 = tabelaRestituicao<TRegistroC330>();
const std::vector<Campo<TRegistroC380>> k380 = tabelaRestituicao<TRegistroC380>();
const std::vector<Campo<TRegistroC430>> k430 = tabelaRestituicao<TRegistroC430>();
const std::vector<Campo<TRegistroC480>> k480 = tabelaRestituicao<TRegistroC480>();

// The same for electronic coupons (C815, C880): the unit values of C880 carry the three decimals of its layout.
template <class R>
std::vector<Campo<R>> tabelaRestituicaoCFe(const char *leiauteUnit, int decUnit)
{
    using C = Campo<R>;
    // leiauteUnit and decUnit state the same precision twice and must be changed together: "N - 06
    // OC" goes with 6 and "N - 03 OC" with 3. VL_UNIT_CONV picks between two full rows because its
    // layout ends in O, not OC, and so cannot use leiauteUnit; a decUnit other than 6 gives it
    // three decimals. QUANT_CONV stays at six decimals in both cases.
    return {
        C::txt("COD_MOT_REST_COMPL", "C 005* - O", &R::COD_MOT_REST_COMPL),
        C::dec("QUANT_CONV", "N - 06 O", &R::QUANT_CONV, 6),
        C::txt("UNID", "C 006 - O", &R::UNID),
        decUnit == 6 ? C::dec("VL_UNIT_CONV", "N - 06 O", &R::VL_UNIT_CONV, 6)
                     : C::dec("VL_UNIT_CONV", "N - 03 O", &R::VL_UNIT_CONV, 3),
        C::vdec("VL_UNIT_ICMS_NA_OPERACAO_CONV", leiauteUnit, &R::VL_UNIT_ICMS_NA_OPERACAO_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_OP_CONV", leiauteUnit, &R::VL_UNIT_ICMS_OP_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_OP_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_ICMS_OP_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_ICMS_ST_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_CONV_REST", leiauteUnit, &R::VL_UNIT_ICMS_ST_CONV_REST, decUnit),
        C::vdec("VL_UNIT_FCP_ST_CONV_REST", leiauteUnit, &R::VL_UNIT_FCP_ST_CONV_REST, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", leiauteUnit, &R::VL_UNIT_ICMS_ST_CONV_COMPL, decUnit),
        C::vdec("VL_UNIT_FCP_ST_CONV_COMPL", leiauteUnit, &R::VL_UNIT_FCP_ST_CONV_COMPL, decUnit),
    };
}

// The arguments hold the whole difference between the two registers: a unit value of 1.234567 goes
// out with six decimals in a C815 and with three in a C880.
const std::vector<Campo<TRegistroC815>> k815 = tabelaRestituicaoCFe<TRegistroC815>("N - 06 OC", 6);
const std::vector<Campo<TRegistroC880>> k880 = tabelaRestituicaoCFe<TRegistroC880>("N - 03 OC", 3);

// clang-format off
using C300 = Campo<TRegistroC300>;
// In the layout text the parts are type (C text, N digits), width, decimals and duty: a star marks
// a fixed width, a dash stands where there is no limit or no decimals, O is a required field and
// OC one required only when there is something to inform. The num rows of this file have two
// decimals; dec rows state their own number, which must agree with the layout text.
const C300 k300[] = {
    C300::txt("COD_MOD", "C 002* - O", &TRegistroC300::COD_MOD, 2),
    C300::txt("SER", "C 004 - O", &TRegistroC300::SER),
    C300::txt("SUB", "C 003 - OC", &TRegistroC300::SUB),
    C300::txt("NUM_DOC_INI", "N 006 - O", &TRegistroC300::NUM_DOC_INI),
    C300::txt("NUM_DOC_FIN", "N 006 - O", &TRegistroC300::NUM_DOC_FIN),
    C300::data("DT_DOC", "N 008* - O", &TRegistroC300::DT_DOC, true),
    C300::num("VL_DOC", "N - 02 O", &TRegistroC300::VL_DOC),
    C300::num("VL_PIS", "N - 02 OC", &TRegistroC300::VL_PIS),
    C300::num("VL_COFINS", "N - 02 OC", &TRegistroC300::VL_COFINS),
    C300::txt("COD_CTA", "C - - OC", &TRegistroC300::COD_CTA),
};

using C310 = Campo<TRegistroC310>;
// One line per cancelled number within the range from NUM_DOC_INI to NUM_DOC_FIN of the C300
// above.
const C310 k310[] = {
    C310::txt("NUM_DOC_CANC", "N - - O", &TRegistroC310::NUM_DOC_CANC),
};

using C320 = Campo<TRegistroC320>;
// Sums the C300 above per CST_ICMS, CFOP and ALIQ_ICMS. The base and the tax are O here but OC in
// k321 and k390, so the rows cannot be shared although their names match.
const C320 k320[] = {
    C320::txt("CST_ICMS", "N 003* - O", &TRegistroC320::CST_ICMS, 3),
    C320::txt("CFOP", "N 004* - O", &TRegistroC320::CFOP, 4),
    C320::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC320::ALIQ_ICMS),
    C320::num("VL_OPR", "N - 02 O", &TRegistroC320::VL_OPR),
    C320::num("VL_BC_ICMS", "N - 02 O", &TRegistroC320::VL_BC_ICMS),
    C320::num("VL_ICMS", "N - 02 O", &TRegistroC320::VL_ICMS),
    C320::num("VL_RED_BC", "N - 02 O", &TRegistroC320::VL_RED_BC),
    C320::txt("COD_OBS", "C 006 - OC", &TRegistroC320::COD_OBS),
};

using C321 = Campo<TRegistroC321>;
// There is no item number: a line stands for the day's total of one item within the C320 above,
// not for a position on a note.
const C321 k321[] = {
    C321::txt("COD_ITEM", "C 060 - O", &TRegistroC321::COD_ITEM),
    C321::dec("QTD", "N - 03 O", &TRegistroC321::QTD, 3),
    C321::txt("UNID", "C 006 - O", &TRegistroC321::UNID),
    C321::num("VL_ITEM", "N - 02 O", &TRegistroC321::VL_ITEM),
    C321::num("VL_DESC", "N - 02 OC", &TRegistroC321::VL_DESC),
    C321::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC321::VL_BC_ICMS),
    C321::num("VL_ICMS", "N - 02 OC", &TRegistroC321::VL_ICMS),
    C321::num("VL_PIS", "N - 02 OC", &TRegistroC321::VL_PIS),
    C321::num("VL_COFINS", "N - 02 OC", &TRegistroC321::VL_COFINS),
};

using C350 = Campo<TRegistroC350>;
// CNPJ_CPF has a width of 14 without a star because it takes either number: 14 digits for a CNPJ,
// 11 for a CPF.
const C350 k350[] = {
    C350::txt("SER", "C 003 - OC", &TRegistroC350::SER),
    C350::txt("SUB_SER", "C 003 - OC", &TRegistroC350::SUB_SER),
    C350::txt("NUM_DOC", "N 006 - O", &TRegistroC350::NUM_DOC),
    C350::data("DT_DOC", "N 008* - O", &TRegistroC350::DT_DOC, true),
    C350::txt("CNPJ_CPF", "N 014 - OC", &TRegistroC350::CNPJ_CPF),
    C350::num("VL_MERC", "N - 02 O", &TRegistroC350::VL_MERC),
    C350::num("VL_DOC", "N - 02 O", &TRegistroC350::VL_DOC),
    C350::num("VL_DESC", "N - 02 OC", &TRegistroC350::VL_DESC),
    C350::num("VL_PIS", "N - 02 OC", &TRegistroC350::VL_PIS),
    C350::num("VL_COFINS", "N - 02 OC", &TRegistroC350::VL_COFINS),
    C350::txt("COD_CTA", "C - - OC", &TRegistroC350::COD_CTA),
};

using C370 = Campo<TRegistroC370>;
// Begins with NUM_ITEM, which k321 lacks, since these rows list the items of one note. The ICMS
// amounts are not here; they come summed by tax code in the C390 lines of the same note.
const C370 k370[] = {
    C370::txt("NUM_ITEM", "N 003 - O", &TRegistroC370::NUM_ITEM, 3),
    C370::txt("COD_ITEM", "C 060 - O", &TRegistroC370::COD_ITEM),
    C370::dec("QTD", "N - 03 O", &TRegistroC370::QTD, 3),
    C370::txt("UNID", "C 006 - O", &TRegistroC370::UNID),
    C370::num("VL_ITEM", "N - 02 O", &TRegistroC370::VL_ITEM),
    C370::num("VL_DESC", "N - 02 OC", &TRegistroC370::VL_DESC),
};

using C390 = Campo<TRegistroC390>;
const C390 k390[] = {
    C390::txt("CST_ICMS", "N 003* - O", &TRegistroC390::CST_ICMS, 3),
    C390::txt("CFOP", "N 004* - O", &TRegistroC390::CFOP, 4),
    C390::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC390::ALIQ_ICMS),
    C390::num("VL_OPR", "N - 02 O", &TRegistroC390::VL_OPR),
    C390::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC390::VL_BC_ICMS),
    C390::num("VL_ICMS", "N - 02 OC", &TRegistroC390::VL_ICMS),
    C390::num("VL_RED_BC", "N - 02 OC", &TRegistroC390::VL_RED_BC),
    C390::txt("COD_OBS", "C 006 - OC", &TRegistroC390::COD_OBS),
};

using C400 = Campo<TRegistroC400>;
// The rows come from a shared template, as do those of k595, k597, k855, k895 and k857: a change
// to such a template reaches every register built from it.
const std::vector<C400> k400 = tabelaEcf<TRegistroC400>();

using C405 = Campo<TRegistroC405>;
// NUM_COO_FIN appears twice with opposite limits on kCoo2013, so one of the two rows applies to a
// given period: a period starting on that day gets the nine-digit row, one starting a month
// earlier the six-digit row. Both limits must move together, or some periods would get two fields
// or none.
const C405 k405[] = {
    C405::data("DT_DOC", "N 008* - O", &TRegistroC405::DT_DOC, true),
    C405::inteiro("CRO", "N 003 - O", &TRegistroC405::CRO, 3),
    C405::inteiro("CRZ", "N 006 - O", &TRegistroC405::CRZ, 6),
    C405::inteiro("NUM_COO_FIN", "N 006 - O", &TRegistroC405::NUM_COO_FIN, 6).ateData(kCoo2013),
    C405::inteiro("NUM_COO_FIN", "N 009 - O", &TRegistroC405::NUM_COO_FIN, 9).desdeData(kCoo2013),
    C405::num("GT_FIN", "N - 02 O", &TRegistroC405::GT_FIN),
    C405::num("VL_BRT", "N - 02 O", &TRegistroC405::VL_BRT),
};

using C410 = Campo<TRegistroC410>;
const C410 k410[] = {
    C410::num("VL_PIS", "N - 02 OC", &TRegistroC410::VL_PIS),
    C410::num("VL_COFINS", "N - 02 OC", &TRegistroC410::VL_COFINS),
};

using C420 = Campo<TRegistroC420>;
const C420 k420[] = {
    C420::txt("COD_TOT_PAR", "C 007 - O", &TRegistroC420::COD_TOT_PAR),
    C420::num("VLR_ACUM_TOT", "N - 02 O", &TRegistroC420::VLR_ACUM_TOT),
    C420::inteiro("NR_TOT", "N 002 - OC", &TRegistroC420::NR_TOT, 2, true),
    C420::txt("DESCR_NR_TOT", "C - - OC", &TRegistroC420::DESCR_NR_TOT),
};

using C425 = Campo<TRegistroC425>;
// COD_ITEM is the key that WriteRegistroC425 looks for among the 0200 records before the line goes
// out.
const C425 k425[] = {
    C425::txt("COD_ITEM", "C 060 - O", &TRegistroC425::COD_ITEM),
    C425::dec("QTD", "N - 03 O", &TRegistroC425::QTD, 3),
    C425::txt("UNID", "C 006 - O", &TRegistroC425::UNID),
    C425::num("VL_ITEM", "N - 02 O", &TRegistroC425::VL_ITEM),
    C425::num("VL_PIS", "N - 02 OC", &TRegistroC425::VL_PIS),
    C425::num("VL_COFINS", "N - 02 OC", &TRegistroC425::VL_COFINS),
};

// A cancelled coupon carries only its model, situation and number: its date and value may be empty.
using C460 = Campo<TRegistroC460>;
// NUM_DOC is split by date as NUM_COO_FIN is in k405, here for the coupon's own number, so the two
// tables have to change together. DT_DOC and VL_DOC are O in the layout and can still go out
// empty; these are the two rows marked checadoNoRegistro.
const C460 k460[] = {
    C460::txt("COD_MOD", "C 002* - O", &TRegistroC460::COD_MOD),
    C460::txt("COD_SIT", "N 002* - O", codSitDe<TRegistroC460>),
    C460::txt("NUM_DOC", "N 006 - O", &TRegistroC460::NUM_DOC, 6).ateData(kCoo2013),
    C460::txt("NUM_DOC", "N 009 - O", &TRegistroC460::NUM_DOC, 9).desdeData(kCoo2013),
    C460::data("DT_DOC", "N 008* - O", &TRegistroC460::DT_DOC, true).checadoNoRegistro(),
    C460::num("VL_DOC", "N - 02 O", &TRegistroC460::VL_DOC, true).checadoNoRegistro(),
    C460::num("VL_PIS", "N - 02 OC", &TRegistroC460::VL_PIS, true),
    C460::num("VL_COFINS", "N - 02 OC", &TRegistroC460::VL_COFINS, true),
    C460::txt("CPF_CNPJ", "N 014 - OC", &TRegistroC460::CPF_CNPJ),
    C460::txt("NOM_ADQ", "C 060 - OC", &TRegistroC460::NOM_ADQ),
};

using C465 = Campo<TRegistroC465>;
// CHV_CFE is handled as text because its 44 digits do not fit a 64-bit integer, which ends at 19
// digits.
const C465 k465[] = {
    C465::txt("CHV_CFE", "N 044 - O", &TRegistroC465::CHV_CFE),
    C465::txt("NUM_CCF", "N 009 - O", &TRegistroC465::NUM_CCF),
};

using C470 = Campo<TRegistroC470>;
// The line has no item number, so the order in which the caller adds the C470 records is the order
// of the coupon's items in the file.
const C470 k470[] = {
    C470::txt("COD_ITEM", "C 060 - O", &TRegistroC470::COD_ITEM),
    C470::dec("QTD", "N - 03 O", &TRegistroC470::QTD, 3),
    C470::dec("QTD_CANC", "N - 03 OC", &TRegistroC470::QTD_CANC, 3),
    C470::txt("UNID", "C 006 - O", &TRegistroC470::UNID),
    C470::num("VL_ITEM", "N - 02 O", &TRegistroC470::VL_ITEM),
    C470::txt("CST_ICMS", "N 003* - O", &TRegistroC470::CST_ICMS, 3),
    C470::txt("CFOP", "N 004* - O", &TRegistroC470::CFOP, 4),
    C470::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC470::ALIQ_ICMS),
    C470::num("VL_PIS", "N - 02 OC", &TRegistroC470::VL_PIS),
    C470::num("VL_COFINS", "N - 02 OC", &TRegistroC470::VL_COFINS),
};

using C490 = Campo<TRegistroC490>;
// Sums the reduction by CST_ICMS, CFOP and ALIQ_ICMS, where C420 sums it by totaliser. The caller
// fills both, as neither is worked out from the other here.
const C490 k490[] = {
    C490::txt("CST_ICMS", "N 003* - O", &TRegistroC490::CST_ICMS, 3),
    C490::txt("CFOP", "N 004* - O", &TRegistroC490::CFOP, 4),
    C490::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC490::ALIQ_ICMS),
    C490::num("VL_OPR", "N - 02 O", &TRegistroC490::VL_OPR),
    C490::num("VL_BC_ICMS", "N - 02 O", &TRegistroC490::VL_BC_ICMS),
    C490::num("VL_ICMS", "N - 02 O", &TRegistroC490::VL_ICMS),
    C490::txt("COD_OBS", "C 006 - OC", &TRegistroC490::COD_OBS),
};

using C495 = Campo<TRegistroC495>;
// Stands directly under C001, so the line names no printer and no day: the figures of an item are
// its totals for the whole period.
const C495 k495[] = {
    C495::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC495::ALIQ_ICMS),
    C495::txt("COD_ITEM", "C 060 - O", &TRegistroC495::COD_ITEM),
    C495::dec("QTD", "N - 03 O", &TRegistroC495::QTD, 3),
    C495::dec("QTD_CANC", "N - 03 OC", &TRegistroC495::QTD_CANC, 3),
    C495::txt("UNID", "C 006 - O", &TRegistroC495::UNID),
    C495::num("VL_ITEM", "N - 02 O", &TRegistroC495::VL_ITEM),
    C495::num("VL_DESC", "N - 02 OC", &TRegistroC495::VL_DESC),
    C495::num("VL_CANC", "N - 02 OC", &TRegistroC495::VL_CANC),
    C495::num("VL_ACMO", "N - 02 OC", &TRegistroC495::VL_ACMO),
    C495::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC495::VL_BC_ICMS),
    C495::num("VL_ICMS", "N - 02 OC", &TRegistroC495::VL_ICMS),
    C495::num("VL_ISEN", "N - 02 OC", &TRegistroC495::VL_ISEN),
    C495::num("VL_NT", "N - 02 OC", &TRegistroC495::VL_NT),
    C495::num("VL_ICMS_ST", "N - 02 OC", &TRegistroC495::VL_ICMS_ST),
};
// The utility bill's line by layout: A before "014" (26 fields), B for "014" and "015" (32), C from "016" (39).
QString finDoce(const TRegistroC500 &r)
{
    // The purpose code belongs to the electronic bill, model "66". For 06, 28 and 29 the field
    // keeps its place in the line but is empty, and FIN_DOCe is not even converted.
    return r.COD_MOD == u"66" ? FinalidadeEmissaoDocEletToStr(r.FIN_DOCe) : QString();
}

qint64 indDest(const TRegistroC500 &r)
{
    // An acquisition gives 0 without looking at IND_DEST, so whatever the caller left there does
    // not reach the line.
    return r.IND_OPER == tpEntradaAquisicao ? 0 : IndicadorDestinatarioAcessanteToInt(r.IND_DEST);
}

using C500 = Campo<TRegistroC500>;
using R500 = TRegistroC500;
// The 26 rows without a version limit form layout A, the six from vlVersao113 bring it to 32 and
// the seven from vlVersao115 to 39; later fields stand at the end so that older lines keep their
// order. IND_OPER and IND_EMIT write the enum's own number, so reordering either enum would change
// the file, while TP_LIGACAO and COD_GRUPO_TENSAO go through conversion functions.
const C500 k500[] = {
    C500::inteiro("IND_OPER", "C 001* - O", +[](const R500 &r) { return qint64(r.IND_OPER); }),
    C500::inteiro("IND_EMIT", "C 001* - O", +[](const R500 &r) { return qint64(r.IND_EMIT); }),
    C500::txt("COD_PART", "C 060 - O", &R500::COD_PART),
    C500::txt("COD_MOD", "C 002* - O", &R500::COD_MOD, 2),
    C500::txt("COD_SIT", "N 002* - O", codSitDe<R500>),
    C500::txt("SER", "C 004 - OC", &R500::SER),
    C500::txt("SUB", "N 003 - OC", &R500::SUB),
    C500::txt("COD_CONS", "C 002* - OC", &R500::COD_CONS),
    C500::txt("NUM_DOC", "N 009 - O", &R500::NUM_DOC, 9),
    C500::data("DT_DOC", "N 008* - O", &R500::DT_DOC, true),
    C500::data("DT_E_S", "N 008* - O", &R500::DT_E_S, true),
    C500::num("VL_DOC", "N - 02 O", &R500::VL_DOC),
    C500::num("VL_DESC", "N - 02 OC", &R500::VL_DESC),
    C500::num("VL_FORN", "N - 02 O", &R500::VL_FORN),
    C500::num("VL_SERV_NT", "N - 02 OC", &R500::VL_SERV_NT),
    C500::num("VL_TERC", "N - 02 OC", &R500::VL_TERC),
    C500::num("VL_DA", "N - 02 OC", &R500::VL_DA),
    C500::num("VL_BC_ICMS", "N - 02 OC", &R500::VL_BC_ICMS),
    C500::num("VL_ICMS", "N - 02 OC", &R500::VL_ICMS),
    C500::num("VL_BC_ICMS_ST", "N - 02 OC", &R500::VL_BC_ICMS_ST),
    C500::num("VL_ICMS_ST", "N - 02 OC", &R500::VL_ICMS_ST),
    C500::txt("COD_INF", "C 006 - OC", &R500::COD_INF),
    C500::num("VL_PIS", "N - 02 OC", &R500::VL_PIS, true),
    C500::num("VL_COFINS", "N - 02 OC", &R500::VL_COFINS, true),
    C500::inteiro("TP_LIGACAO", "N 001* - OC", +[](const R500 &r) { return qint64(TipoLigacaoToInt(r.TP_LIGACAO)); },
                  0, true),
    C500::txt("COD_GRUPO_TENSAO", "C 002* - OC", +[](const R500 &r) { return GrupoTensaoToStr(r.COD_GRUPO_TENSAO); }),
    C500::txt("CHV_DOCe", "N 044* - OC", &R500::CHV_DOCe).desdeVersao(vlVersao113),
    C500::txt("FIN_DOCe", "N 001* - OC", finDoce).desdeVersao(vlVersao113),
    C500::txt("CHV_DOCe_REF", "N 044* - OC", &R500::CHV_DOCe_REF).desdeVersao(vlVersao113),
    C500::inteiro("IND_DEST", "N 001* - OC", indDest, 0, true).desdeVersao(vlVersao113),
    C500::txt("COD_MUN_DEST", "N 007* - OC", &R500::COD_MUN_DEST).desdeVersao(vlVersao113),
    C500::txt("COD_CTA", "C - - OC", &R500::COD_CTA).desdeVersao(vlVersao113),
    C500::txt("COD_MOD_DOC_REF", "N 002* - OC", &R500::COD_MOD_DOC_REF).desdeVersao(vlVersao115),
    C500::txt("HASH_DOC_REF", "C 032 - OC", &R500::HASH_DOC_REF).desdeVersao(vlVersao115),
    C500::txt("SER_DOC_REF", "C 004 - OC", &R500::SER_DOC_REF).desdeVersao(vlVersao115),
    C500::txt("NUM_DOC_REF", "N 009 - OC", &R500::NUM_DOC_REF).desdeVersao(vlVersao115),
    C500::txt("MES_DOC_REF", "N 006* - OC", &R500::MES_DOC_REF).desdeVersao(vlVersao115),
    C500::vnum("ENER_INJET", "N - 02 OC", &R500::ENER_INJET).desdeVersao(vlVersao115),
    C500::vnum("OUTRAS_DED", "N - 02 OC", &R500::OUTRAS_DED).desdeVersao(vlVersao115),
};

using C510 = Campo<TRegistroC510>;
using R510 = TRegistroC510;
// IND_REC goes out as the number of its enum value, so the order of that enum is part of the file
// format. QTD and UNID are OC for a single bill's item but O in the consolidated k610.
const C510 k510[] = {
    C510::txt("NUM_ITEM", "N 003 - O", &R510::NUM_ITEM, 3),
    C510::txt("COD_ITEM", "C 060 - O", &R510::COD_ITEM),
    C510::txt("COD_CLASS", "N 004* - OC", &R510::COD_CLASS, 4),
    C510::dec("QTD", "N - 03 OC", &R510::QTD, 3),
    C510::txt("UNID", "C 006 - OC", &R510::UNID),
    C510::num("VL_ITEM", "N - 02 O", &R510::VL_ITEM),
    C510::num("VL_DESC", "N - 02 OC", &R510::VL_DESC),
    C510::txt("CST_ICMS", "N 003* - O", &R510::CST_ICMS, 3),
    C510::txt("CFOP", "N 004* - O", &R510::CFOP, 4),
    C510::num("VL_BC_ICMS", "N - 02 OC", &R510::VL_BC_ICMS),
    C510::num("ALIQ_ICMS", "N 006 02 OC", &R510::ALIQ_ICMS),
    C510::num("VL_ICMS", "N - 02 OC", &R510::VL_ICMS),
    C510::num("VL_BC_ICMS_ST", "N - 02 OC", &R510::VL_BC_ICMS_ST),
    C510::num("ALIQ_ST", "N 006 02 OC", &R510::ALIQ_ST),
    C510::num("VL_ICMS_ST", "N - 02 OC", &R510::VL_ICMS_ST),
    C510::inteiro("IND_REC", "C 001* - O", +[](const R510 &r) { return qint64(r.IND_REC); }),
    C510::txt("COD_PART", "C 060 - OC", &R510::COD_PART),
    C510::num("VL_PIS", "N - 02 OC", &R510::VL_PIS),
    C510::num("VL_COFINS", "N - 02 OC", &R510::VL_COFINS),
    C510::txt("COD_CTA", "C - - OC", &R510::COD_CTA),
};

using C590 = Campo<TRegistroC590>;
using R590 = TRegistroC590;
const C590 k590[] = {
    C590::txt("CST_ICMS", "N 003* - O", &R590::CST_ICMS, 3),
    C590::txt("CFOP", "N 004* - O", &R590::CFOP, 4),
    C590::num("ALIQ_ICMS", "N 006 02 OC", &R590::ALIQ_ICMS),
    C590::num("VL_OPR", "N - 02 O", &R590::VL_OPR),
    C590::num("VL_BC_ICMS", "N - 02 OC", &R590::VL_BC_ICMS),
    C590::num("VL_ICMS", "N - 02 OC", &R590::VL_ICMS),
    C590::num("VL_BC_ICMS_ST", "N - 02 OC", &R590::VL_BC_ICMS_ST),
    C590::num("VL_ICMS_ST", "N - 02 OC", &R590::VL_ICMS_ST),
    C590::num("VL_RED_BC", "N - 02 OC", &R590::VL_RED_BC),
    C590::txt("COD_OBS", "C 006 - OC", &R590::COD_OBS),
};

using C591 = Campo<TRegistroC591>;
// Carries no key of its own: the two amounts belong to the CST_ICMS, CFOP and ALIQ_ICMS of the
// C590 line just above.
const C591 k591[] = {
    C591::num("VL_FCP_OP", "N - 02 OC", &TRegistroC591::VL_FCP_OP),
    C591::num("VL_FCP_ST", "N - 02 OC", &TRegistroC591::VL_FCP_ST),
};

using C595 = Campo<TRegistroC595>;
const std::vector<C595> k595 = tabelaObservacao<TRegistroC595>();
// C857 and C897 have the same line: one table for both.
const std::vector<Campo<TRegistroC597>> k597 = tabelaAjusteObservacao<TRegistroC597>();

using C600 = Campo<TRegistroC600>;
using R600 = TRegistroC600;
// One line stands for many bills, so it has quantities where k500 has a bill number: QTD_CONS for
// those summed and QTD_CANC for those cancelled, whose numbers follow as C601 lines.
const C600 k600[] = {
    C600::txt("COD_MOD", "C 002* - O", &R600::COD_MOD, 2),
    C600::txt("COD_MUN", "N 007* - O", &R600::COD_MUN, 7),
    C600::txt("SER", "C 004 - OC", &R600::SER, 4),
    C600::txt("SUB", "N 003 - OC", &R600::SUB, 3),
    C600::txt("COD_CONS", "C 002* - O", &R600::COD_CONS, 2),
    C600::inteiro("QTD_CONS", "N - - O", &R600::QTD_CONS),
    C600::inteiro("QTD_CANC", "N - - OC", &R600::QTD_CANC),
    C600::data("DT_DOC", "N 008* - O", &R600::DT_DOC, true),
    C600::num("VL_DOC", "N - 02 O", &R600::VL_DOC),
    C600::num("VL_DESC", "N - 02 OC", &R600::VL_DESC),
    C600::inteiro("CONS", "N - - OC", &R600::CONS),
    C600::num("VL_FORN", "N - 02 OC", &R600::VL_FORN),
    C600::num("VL_SERV_NT", "N - 02 OC", &R600::VL_SERV_NT),
    C600::num("VL_TERC", "N - 02 OC", &R600::VL_TERC),
    C600::num("VL_DA", "N - 02 OC", &R600::VL_DA),
    C600::num("VL_BC_ICMS", "N - 02 OC", &R600::VL_BC_ICMS),
    C600::num("VL_ICMS", "N - 02 OC", &R600::VL_ICMS),
    C600::num("VL_BC_ICMS_ST", "N - 02 OC", &R600::VL_BC_ICMS_ST),
    C600::num("VL_ICMS_ST", "N - 02 OC", &R600::VL_ICMS_ST),
    C600::num("VL_PIS", "N - 02 OC", &R600::VL_PIS),
    C600::num("VL_COFINS", "N - 02 OC", &R600::VL_COFINS),
};

using C601 = Campo<TRegistroC601>;
const C601 k601[] = {
    C601::txt("NUM_DOC_CANC", "N 009 - O", &TRegistroC601::NUM_DOC_CANC),
};

// The consolidated quantity keeps the layout's three decimals.
using C610 = Campo<TRegistroC610>;
using R610 = TRegistroC610;
const C610 k610[] = {
    C610::txt("COD_CLASS", "N 004* - OC", &R610::COD_CLASS, 4),
    C610::txt("COD_ITEM", "C 060 - O", &R610::COD_ITEM),
    C610::dec("QTD", "N - 03 O", &R610::QTD, 3),
    C610::txt("UNID", "C 006 - O", &R610::UNID),
    C610::num("VL_ITEM", "N - 02 O", &R610::VL_ITEM),
    C610::num("VL_DESC", "N - 02 OC", &R610::VL_DESC),
    C610::txt("CST_ICMS", "N 003* - O", &R610::CST_ICMS, 3),
    C610::txt("CFOP", "N 004* - O", &R610::CFOP, 4),
    C610::num("ALIQ_ICMS", "N 006 02 OC", &R610::ALIQ_ICMS),
    C610::num("VL_BC_ICMS", "N - 02 OC", &R610::VL_BC_ICMS),
    C610::num("VL_ICMS", "N - 02 OC", &R610::VL_ICMS),
    C610::num("VL_BC_ICMS_ST", "N - 02 OC", &R610::VL_BC_ICMS_ST),
    C610::num("VL_ICMS_ST", "N - 02 OC", &R610::VL_ICMS_ST),
    C610::num("VL_PIS", "N - 02 OC", &R610::VL_PIS),
    C610::num("VL_COFINS", "N - 02 OC", &R610::VL_COFINS),
    C610::txt("COD_CTA", "C - - OC", &R610::COD_CTA),
};

using C690 = Campo<TRegistroC690>;
using R690 = TRegistroC690;
// VL_RED_BC stands before the two ST amounts here but after them in k590 and k790. The order is
// part of the line, so the three tables cannot be merged or copied over one another.
const C690 k690[] = {
    C690::txt("CST_ICMS", "N 003* - O", &R690::CST_ICMS, 3),
    C690::txt("CFOP", "N 004* - O", &R690::CFOP, 4),
    C690::num("ALIQ_ICMS", "N 006 02 OC", &R690::ALIQ_ICMS),
    C690::num("VL_OPR", "N - 02 O", &R690::VL_OPR),
    C690::num("VL_BC_ICMS", "N - 02 O", &R690::VL_BC_ICMS),
    C690::num("VL_ICMS", "N - 02 O", &R690::VL_ICMS),
    C690::num("VL_RED_BC", "N - 02 O", &R690::VL_RED_BC),
    C690::num("VL_BC_ICMS_ST", "N - 02 O", &R690::VL_BC_ICMS_ST),
    C690::num("VL_ICMS_ST", "N - 02 O", &R690::VL_ICMS_ST),
    C690::txt("COD_OBS", "C 006 - OC", &R690::COD_OBS),
};

using C700 = Campo<TRegistroC700>;
using R700 = TRegistroC700;
// Describes a whole file of bills, hence a range of order numbers and a range of dates instead of
// one of each. The amounts are in the C790 lines below it.
const C700 k700[] = {
    C700::txt("COD_MOD", "C 002* - O", &R700::COD_MOD, 2),
    C700::txt("SER", "C 004 - OC", &R700::SER, 4),
    C700::inteiro("NRO_ORD_INI", "N 009 - O", &R700::NRO_ORD_INI, 9),
    C700::inteiro("NRO_ORD_FIN", "N 009 - O", &R700::NRO_ORD_FIN, 9),
    C700::data("DT_DOC_INI", "N 008* - O", &R700::DT_DOC_INI, true),
    C700::data("DT_DOC_FIN", "N 008* - O", &R700::DT_DOC_FIN, true),
    C700::txt("NOM_MEST", "C 033 - OC", &R700::NOM_MEST),
    C700::txt("CHV_COD_DIG", "C 032 - O", &R700::CHV_COD_DIG),
};

using C790 = Campo<TRegistroC790>;
using R790 = TRegistroC790;
const C790 k790[] = {
    C790::txt("CST_ICMS", "N 003* - O", &R790::CST_ICMS, 3),
    C790::txt("CFOP", "N 004* - O", &R790::CFOP, 4),
    C790::num("ALIQ_ICMS", "N 006 02 OC", &R790::ALIQ_ICMS),
    C790::num("VL_OPR", "N - 02 O", &R790::VL_OPR),
    C790::num("VL_BC_ICMS", "N - 02 O", &R790::VL_BC_ICMS),
    C790::num("VL_ICMS", "N - 02 O", &R790::VL_ICMS),
    C790::num("VL_BC_ICMS_ST", "N - 02 O", &R790::VL_BC_ICMS_ST),
    C790::num("VL_ICMS_ST", "N - 02 O", &R790::VL_ICMS_ST),
    C790::num("VL_RED_BC", "N - 02 O", &R790::VL_RED_BC),
    C790::txt("COD_OBS", "C 006 - OC", &R790::COD_OBS),
};

using C791 = Campo<TRegistroC791>;
// Splits by UF the ST base and the ST tax that the C790 above gives as one sum each.
const C791 k791[] = {
    C791::txt("UF", "C 002* - O", &TRegistroC791::UF),
    C791::num("VL_BC_ICMS_ST", "N - 02 O", &TRegistroC791::VL_BC_ICMS_ST),
    C791::num("VL_ICMS_ST", "N - 02 O", &TRegistroC791::VL_ICMS_ST),
};
// An electronic coupon: a cancelled, denied or voided one ("02" to "05") leaves its date and zero values empty.
std::vector<Campo<TRegistroC800>> tabelaC800(bool canc)
{
    using C = Campo<TRegistroC800>;
    using R = TRegistroC800;
    // canc is the may-be-empty flag of the date and of the num rows: with it set, a zero VL_CFE
    // leaves an empty field, without it the zero is written. The vnum rows take no such flag,
    // because their values can be unset; WriteRegistroC800 does that for a cancelled coupon.
    return {
        C::txt("COD_MOD", "C 002 - O", &R::COD_MOD, 2),
        C::txt("COD_SIT", "N 002 - O", codSitDe<R>),
        C::txt("NUM_CFE", "N 006 - O", &R::NUM_CFE, 6),
        C::data("DT_DOC", "N 008 - O", &R::DT_DOC, canc).checadoNoRegistro(),
        C::num("VL_CFE", "N - 02 O", &R::VL_CFE, canc).checadoNoRegistro(),
        C::vnum("VL_PIS", "N - 02 OC", &R::VL_PIS),
        C::vnum("VL_COFINS", "N - 02 OC", &R::VL_COFINS),
        C::txt("CNPJ_CPF", "N 014 - OC", &R::CNPJ_CPF),
        C::txt("NR_SAT", "N 009 - O", &R::NR_SAT, 9),
        C::txt("CHV_CFE", "N 044 - O", &R::CHV_CFE),
        C::num("VL_DESC", "N - 02 O", &R::VL_DESC, canc).checadoNoRegistro(),
        C::num("VL_MERC", "N - 02 O", &R::VL_MERC, canc).checadoNoRegistro(),
        C::num("VL_OUT_DA", "N - 02 O", &R::VL_OUT_DA, canc).checadoNoRegistro(),
        C::num("VL_ICMS", "N - 02 O", &R::VL_ICMS, canc).checadoNoRegistro(),
        C::vnum("VL_PIS_ST", "N - 02 O", &R::VL_PIS_ST).checadoNoRegistro(),
        C::vnum("VL_COFINS_ST", "N - 02 O", &R::VL_COFINS_ST).checadoNoRegistro(),
    };
}

// Both forms are built once and WriteRegistroC800 picks one per coupon, which spares building 16
// rows for each line. Number and order of the fields are the same in both.
const std::vector<Campo<TRegistroC800>> k800 = tabelaC800(false);
const std::vector<Campo<TRegistroC800>> k800Cancelado = tabelaC800(true);

// Item quantities keep the layout's five decimals.
using C810 = Campo<TRegistroC810>;
// There are no tax amounts per item: they come by tax code in the C850 lines of the same coupon.
const C810 k810[] = {
    C810::txt("NUM_ITEM", "N 003 - O", &TRegistroC810::NUM_ITEM),
    C810::txt("COD_ITEM", "C 060 - O", &TRegistroC810::COD_ITEM),
    C810::dec("QTD", "N - 05 O", &TRegistroC810::QTD, 5),
    C810::txt("UNID", "C 006 - O", &TRegistroC810::UNID),
    C810::num("VL_ITEM", "N - 02 O", &TRegistroC810::VL_ITEM),
    C810::txt("CST_ICMS", "N 003* - O", &TRegistroC810::CST_ICMS),
    C810::txt("CFOP", "N 004* - O", &TRegistroC810::CFOP),
};

// C850 and C890 are the same register.
using C850 = Campo<TRegistroC850>;
// One table can serve both registers only while the two names stand for one record type, as its
// rows point to that type's members. Giving C890 a field of its own would mean giving it its own
// table.
const C850 k850[] = {
    C850::txt("CST_ICMS", "N 003* - O", &TRegistroC850::CST_ICMS, 3),
    C850::txt("CFOP", "N 004* - O", &TRegistroC850::CFOP, 4),
    C850::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC850::ALIQ_ICMS),
    C850::num("VL_OPR", "N - 02 O", &TRegistroC850::VL_OPR),
    C850::num("VL_BC_ICMS", "N - 02 O", &TRegistroC850::VL_BC_ICMS),
    C850::num("VL_ICMS", "N - 02 O", &TRegistroC850::VL_ICMS),
    C850::txt("COD_OBS", "C 006 - OC", &TRegistroC850::COD_OBS),
};

// k855 and k895 come from the same template and are still two tables, because the rows are tied to
// the members of one record type each.
const std::vector<Campo<TRegistroC855>> k855 = tabelaObservacao<TRegistroC855>();
const std::vector<Campo<TRegistroC895>> k895 = tabelaObservacao<TRegistroC895>();
const std::vector<Campo<TRegistroC857>> k857 = tabelaAjusteObservacao<TRegistroC857>();

using C860 = Campo<TRegistroC860>;
// A summary is told apart by its equipment and its day; DOC_INI and DOC_FIN give the range of
// coupons it covers.
const C860 k860[] = {
    C860::txt("COD_MOD", "C 002 - O", &TRegistroC860::COD_MOD, 2),
    C860::txt("NR_SAT", "N 009 - O", &TRegistroC860::NR_SAT),
    C860::data("DT_DOC", "N 008 - O", &TRegistroC860::DT_DOC, true),
    C860::txt("DOC_INI", "N 006 - O", &TRegistroC860::DOC_INI),
    C860::txt("DOC_FIM", "N 006 - O", &TRegistroC860::DOC_FIN),
};

using C870 = Campo<TRegistroC870>;
// Has the quantity precision of k810 but neither NUM_ITEM nor a value: a line gives the day's
// quantity of an item for one CST_ICMS and CFOP.
const C870 k870[] = {
    C870::txt("COD_ITEM", "C 060 - O", &TRegistroC870::COD_ITEM),
    C870::dec("QTD", "N - 05 O", &TRegistroC870::QTD, 5),
    C870::txt("UNID", "C 006 - O", &TRegistroC870::UNID),
    C870::txt("CST_ICMS", "N 003* - O", &TRegistroC870::CST_ICMS),
    C870::txt("CFOP", "N 004* - O", &TRegistroC870::CFOP),
};

// A C880 with nothing in it is no record: the layout leaves it to the state.
bool preenchido(const TRegistroC880 &r)
{
    // The variants are tested apart because zero is a value for them: a VL_UNIT_ICMS_OP_CONV set
    // to 0 makes the record count as filled, while QUANT_CONV at 0 says nothing, as a plain number
    // cannot tell zero from never set. A field added to C880 has to be added here as well, or a
    // record holding just that field would not be written.
    const QVariant *variantes[] = {&r.VL_UNIT_ICMS_NA_OPERACAO_CONV, &r.VL_UNIT_ICMS_OP_CONV,
                                   &r.VL_UNIT_ICMS_OP_ESTOQUE_CONV,  &r.VL_UNIT_ICMS_ST_ESTOQUE_CONV,
                                   &r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, &r.VL_UNIT_ICMS_ST_CONV_REST,
                                   &r.VL_UNIT_FCP_ST_CONV_REST,     &r.VL_UNIT_ICMS_ST_CONV_COMPL,
                                   &r.VL_UNIT_FCP_ST_CONV_COMPL};
    if (!r.COD_MOT_REST_COMPL.isEmpty() || !r.UNID.isEmpty() || r.QUANT_CONV != 0 || r.VL_UNIT_CONV != 0)
        return true;
    // isValid is false for a variant that was never given a value; isNull also rules out one that
    // has a type but a null value.
    for (const QVariant *v : variantes)
        if (v->isValid() && !v->isNull())
            return true;
    return false;
}
// clang-format on
}

TRegistroC310 *TBloco_C::RegistroC310New()
{
    // Tested first so that the caller gets a message naming C310 and C300 instead of the list's
    // index error.
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaSpedException(
            QStringLiteral("O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return m_abre->RegistroC300.Last()->RegistroC310.New();
}

TRegistroC320 *TBloco_C::RegistroC320New()
{
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaSpedException(
            QStringLiteral("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return m_abre->RegistroC300.Last()->RegistroC320.New();
}

TRegistroC321 *TBloco_C::RegistroC321New()
{
    // The tests run from the top down, because Last() on an empty C300 list would fail before the
    // C320 test could be made.
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaSpedException(QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um registro "
                                            "C300, e não existe nenhum C300 pai!"));
    TRegistroC300 *c300 = m_abre->RegistroC300.Last();
    // Only the last C300 is searched. If the first C300 has a C320 and a second C300 was just
    // added without one, this throws rather than hanging the C321 under the first.
    if (c300->RegistroC320.Count() == 0)
        throw EDOVaSpedException(
            QStringLiteral("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"));
    return c300->RegistroC320.Last()->RegistroC321.New();
}

TRegistroC330 *TBloco_C::RegistroC330New()
{
    // One test per ancestor, C300, then C320, then C321, each with its own message, so the text
    // tells which level is missing. Each step moves into the last record of the level above, so an
    // item under an earlier C320 does not count.
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaSpedException(QStringLiteral("O registro C330 deve ser filho de um registro C321 filho de um registro "
                                            "C320 filho de um registro C300, e não existe nenhum C300 pai!"));
    TRegistroC300 *c300 = m_abre->RegistroC300.Last();
    if (c300->RegistroC320.Count() == 0)
        throw EDOVaSpedException(QStringLiteral("O registro C330 deve ser filho do registro C321 filho de um registro "
                                            "C320, e não existe nenhum C320 pai!"));
    TRegistroC320 *c320 = c300->RegistroC320.Last();
    if (c320->RegistroC321.Count() == 0)
        throw EDOVaSpedException(
            QStringLiteral("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"));
    return c320->RegistroC321.Last()->RegistroC330.New();
}

bool TBloco_C::perfil(TDOVaIndPerfil p) const
{
    // Each pointer is tested before the next is followed. Without a block 0 or its 0000 record the
    // answer is false for every profile, so the profile checks stay silent.
    return Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->IND_PERFIL == p;
}

void TBloco_C::checaPerfil(int itens, TDOVaIndPerfil p, const char *mensagem)
{
    // Callers pass pfPerfilA or pfPerfilB; another value would be named PerfilB here. The
    // condition has already found the problem, hence Check(false). The size is only compared with
    // zero, so a list of 3 records in the given profile brings one message, not three. The text
    // holds accents and arrives as a plain char pointer, so it is read as UTF-8.
    if (itens > 0 && perfil(p))
        Check(false, QString::fromUtf8(mensagem),
              {p == pfPerfilA ? QStringLiteral("PerfilA") : QStringLiteral("PerfilB")});
}

// C300: daily summaries of consumer sale notes.

void TBloco_C::WriteRegistroC300(TRegistroC001 &r)
{
    // Comes before the first line of the group and returns nothing, so the records are still
    // written after it unless Check itself stops the file.
    checaPerfil(r.RegistroC300.Count(), pfPerfilA,
                "O RegistroC300, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC300 &reg : r.RegistroC300)
    {
        // The parent's line must come before its children's: in this format a child belongs to the
        // nearest parent line above it, so a C310 written first would be read as part of the
        // previous C300.
        linha<TRegistroC300>("C300", reg, k300);
        WriteRegistroC310(reg);
        WriteRegistroC320(reg);
    }
    // The size has to be taken before Clear, or the counter would grow by zero. Clearing keeps a
    // later pass from writing and counting the same records again; the C310 and C320 lists need no
    // Clear, as they go with their C300.
    RegistroC300Count += r.RegistroC300.Count();
    r.RegistroC300.Clear();
}

void TBloco_C::WriteRegistroC310(TRegistroC300 &r)
{
    // Runs once per C300, so in profile A two summaries that both have cancelled numbers bring
    // this message twice.
    checaPerfil(r.RegistroC310.Count(), pfPerfilA,
                "O RegistroC310, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    // C310 has no children, so the list needs no loop here: lista writes its records with the
    // table and updates the counter it is given.
    lista<TRegistroC310>("C310", r.RegistroC310, k310, RegistroC310Count);
}

void TBloco_C::WriteRegistroC320(TRegistroC300 &r)
{
    checaPerfil(r.RegistroC320.Count(), pfPerfilA,
                "O RegistroC320, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC320 &reg : r.RegistroC320)
    {
        linha<TRegistroC320>("C320", reg, k320);
        WriteRegistroC321(reg);
    }
    // There is no Clear at this level: the list belongs to a C300 that WriteRegistroC300 is still
    // walking and drops at the end.
    RegistroC320Count += r.RegistroC320.Count();
}

void TBloco_C::WriteRegistroC321(TRegistroC320 &r)
{
    checaPerfil(r.RegistroC321.Count(), pfPerfilA,
                "O RegistroC321, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC321 &reg : r.RegistroC321)
    {
        linha<TRegistroC321>("C321", reg, k321);
        // A C330 refers to one item, so it goes out right after that item's line and not after the
        // whole C321 list.
        WriteRegistroC330(reg);
    }
    RegistroC321Count += r.RegistroC321.Count();
}

void TBloco_C::WriteRegistroC330(TRegistroC321 &r)
{
    lista<TRegistroC330>("C330", r.RegistroC330, k330, RegistroC330Count);
}

// C350: single consumer sale notes.

void TBloco_C::WriteRegistroC350(TRegistroC001 &r)
{
    // The reverse of C300: single notes are reported in profile B and daily summaries in profile
    // A, so a file with both kinds gets one of the two messages under either profile.
    checaPerfil(r.RegistroC350.Count(), pfPerfilB,
                "O RegistroC350, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC350 &reg : r.RegistroC350)
    {
        linha<TRegistroC350>("C350", reg, k350);
        // Items with their C380 lines come first and the tax totals after them, as the registers
        // under one parent go out in rising order of number.
        WriteRegistroC370(reg);
        WriteRegistroC390(reg);
    }
    RegistroC350Count += r.RegistroC350.Count();
    r.RegistroC350.Clear();
}

void TBloco_C::WriteRegistroC370(TRegistroC350 &r)
{
    checaPerfil(r.RegistroC370.Count(), pfPerfilB,
                "O RegistroC370, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC370 &reg : r.RegistroC370)
    {
        linha<TRegistroC370>("C370", reg, k370);
        WriteRegistroC380(reg);
    }
    RegistroC370Count += r.RegistroC370.Count();
}

void TBloco_C::WriteRegistroC380(TRegistroC370 &r)
{
    lista<TRegistroC380>("C380", r.RegistroC380, k380, RegistroC380Count);
}

void TBloco_C::WriteRegistroC390(TRegistroC350 &r)
{
    checaPerfil(r.RegistroC390.Count(), pfPerfilB,
                "O RegistroC390, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    lista<TRegistroC390>("C390", r.RegistroC390, k390, RegistroC390Count);
}

// C400: fiscal printers and their daily reductions.

void TBloco_C::WriteRegistroC400(TRegistroC001 &r)
{
    // There is no profile test at this level. Further down, C425 is tested for profile A, and
    // C460, C465 and C470 for profile B.
    for (TRegistroC400 &reg : r.RegistroC400)
    {
        linha<TRegistroC400>("C400", reg, k400);
        WriteRegistroC405(reg);
    }
    RegistroC400Count += r.RegistroC400.Count();
    r.RegistroC400.Clear();
}

void TBloco_C::WriteRegistroC405(TRegistroC400 &r)
{
    for (TRegistroC405 &reg : r.RegistroC405)
    {
        linha<TRegistroC405>("C405", reg, k405);
        // The four children are finished before the next C405 line, since none of their lines
        // names the reduction it belongs to; only its place in the file ties it to the right one.
        WriteRegistroC410(reg);
        WriteRegistroC420(reg);
        WriteRegistroC460(reg);
        WriteRegistroC490(reg);
    }
    RegistroC405Count += r.RegistroC405.Count();
}

void TBloco_C::WriteRegistroC410(TRegistroC405 &r)
{
    lista<TRegistroC410>("C410", r.RegistroC410, k410, RegistroC410Count);
}

void TBloco_C::WriteRegistroC420(TRegistroC405 &r)
{
    for (TRegistroC420 &reg : r.RegistroC420)
    {
        linha<TRegistroC420>("C420", reg, k420);
        WriteRegistroC425(reg);
    }
    RegistroC420Count += r.RegistroC420.Count();
}

void TBloco_C::WriteRegistroC425(TRegistroC420 &r)
{
    // Tests the same two things as checaPerfil, with a text of its own that calls the register not
    // required instead of not allowed.
    if (r.RegistroC425.Count() > 0 && perfil(pfPerfilA))
        Check(false, QStringLiteral("O RegistroC425, não é obrigatório no %s."), {QStringLiteral("PerfilA")});
    // Fetched once for the whole list. With no block 0, or no 0001 record in it, the pointer is
    // null and the item check is skipped, while the lines are still written.
    const TRegistro0001 *r0001 = Bloco_0 ? Bloco_0->Registro0001() : nullptr;
    for (TRegistroC425 &reg : r.RegistroC425)
    {
        // The item must be in the 0200 table of block 0, so those records have to be filled before
        // block C is written. The message names the code that was not found.
        if (r0001)
            Check(r0001->Registro0200.LocalizaRegistro(reg.COD_ITEM),
                  QStringLiteral("(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!"), {reg.COD_ITEM});
        linha<TRegistroC425>("C425", reg, k425);
        WriteRegistroC430(reg);
    }
    RegistroC425Count += r.RegistroC425.Count();
}

void TBloco_C::WriteRegistroC430(TRegistroC425 &r)
{
    lista<TRegistroC430>("C430", r.RegistroC430, k430, RegistroC430Count);
}

void TBloco_C::WriteRegistroC460(TRegistroC405 &r)
{
    checaPerfil(r.RegistroC460.Count(), pfPerfilB,
                "O RegistroC460, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC460 &reg : r.RegistroC460)
    {
        // OnWriteRegistroC460 goes along with each line. It is the one event C460 has; there are
        // no hooks before or after its list.
        linha<TRegistroC460>("C460", reg, k460, OnWriteRegistroC460);
        WriteRegistroC465(reg);
        WriteRegistroC470(reg);
    }
    RegistroC460Count += r.RegistroC460.Count();
}

void TBloco_C::WriteRegistroC465(TRegistroC460 &r)
{
    // Called once per C460 before the list is looked at, so the hook also runs for a coupon
    // without a C465, and so does the closing one below. A handler must not take the call as a
    // sign that lines follow.
    hookLine(OnBeforeWriteRegistroC465);
    checaPerfil(r.RegistroC465.Count(), pfPerfilB,
                "O RegistroC465, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    lista<TRegistroC465>("C465", r.RegistroC465, k465, RegistroC465Count, nullptr, OnWriteRegistroC465);
    hookLine(OnAfterWriteRegistroC465);
}

void TBloco_C::WriteRegistroC470(TRegistroC460 &r)
{
    hookLine(OnBeforeWriteRegistroC470);
    checaPerfil(r.RegistroC470.Count(), pfPerfilB,
                "O RegistroC470, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC470 &reg : r.RegistroC470)
    {
        // C470 has children, so its list is walked here and the event goes to linha one line at a
        // time, whereas the childless C465 hands its event to lista.
        linha<TRegistroC470>("C470", reg, k470, OnWriteRegistroC470);
        WriteRegistroC480(reg);
    }
    RegistroC470Count += r.RegistroC470.Count();
    // Comes after the count is updated, so a handler that reads RegistroC470Count finds this
    // coupon's items in it.
    hookLine(OnAfterWriteRegistroC470);
}

void TBloco_C::WriteRegistroC480(TRegistroC470 &r)
{
    lista<TRegistroC480>("C480", r.RegistroC480, k480, RegistroC480Count);
}

void TBloco_C::WriteRegistroC490(TRegistroC405 &r)
{
    lista<TRegistroC490>("C490", r.RegistroC490, k490, RegistroC490Count);
}

void TBloco_C::WriteRegistroC495(TRegistroC001 &r)
{
    // The state is read only behind the two null tests. Without block 0 or its 0000 record the
    // answer is no, and the Bahia rule is skipped.
    const bool bahia = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->UF == u"BA";
    // The limit includes its own day: a period starting on kBahia2014 is reported, one starting a
    // month earlier is not. The C495 lines are written in both cases unless Check stops the file,
    // as nothing returns here.
    if (r.RegistroC495.Count() > 0 && bahia && DT_INI >= kBahia2014)
        Check(false, QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                    "registro devem apresentar o registro C425."));
    // lista has added the size to the counter by the time it returns, so the list can be cleared
    // right after.
    lista<TRegistroC495>("C495", r.RegistroC495, k495, RegistroC495Count);
    r.RegistroC495.Clear();
}

// C500: utility bills.

void TBloco_C::WriteRegistroC500(TRegistroC001 &r)
{
    // Built once for the whole list. The comparison ignores case, which makes no difference for
    // the four codes here, as they have digits only.
    const QStringList modelos = {QStringLiteral("06"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("66")};
    for (TRegistroC500 &reg : r.RegistroC500)
    {
        // The valid values in the message are written out by hand, so a model added to modelos has
        // to be added there too.
        Check(modelos.contains(reg.COD_MOD, Qt::CaseInsensitive),
              QStringLiteral("Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !"),
              {reg.COD_MOD, QStringLiteral("[06, 28, 29, 66]")});
        // Model and code are tested as a pair, because which codes are valid depends on the model:
        // 06 and 28 use the list in the message, 29 a table of its own.
        Check(funChecaCOD_CONS(reg.COD_MOD, reg.COD_CONS),
              QStringLiteral("Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores "
                             "válidos são \"%s\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela "
                             "4.4.2 do Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !"),
              {QStringLiteral("[01, 02, 03, 04, 05, 06, 07, 08]")});
        // A code outside its table stops the file whatever the layout writes of it.
        FinalidadeEmissaoDocEletToStr(reg.FIN_DOCe);
        // finDoce converts the purpose only for model "66" and indDest the recipient only for
        // bills that are not acquisitions. Without these two calls, whose results are dropped, a
        // wrong IND_DEST on an acquisition would pass unseen. They stand before linha so that the
        // error comes before the bill's line.
        IndicadorDestinatarioAcessanteToInt(reg.IND_DEST);
        linha<TRegistroC500>("C500", reg, k500);
        WriteRegistroC510(reg);
        WriteRegistroC590(reg);
        WriteRegistroC595(reg);
    }
    RegistroC500Count += r.RegistroC500.Count();
    r.RegistroC500.Clear();
}

void TBloco_C::WriteRegistroC510(TRegistroC500 &r)
{
    hookLine(OnBeforeWriteRegistroC510);
    checaPerfil(r.RegistroC510.Count(), pfPerfilB,
                "O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
                "COTEPE 09/08");
    // The lines and the count are done when lista returns, so the closing hook sees
    // RegistroC510Count with this bill's items in it.
    lista<TRegistroC510>("C510", r.RegistroC510, k510, RegistroC510Count, nullptr, OnWriteRegistroC510);
    hookLine(OnAfterWriteRegistroC510);
}

void TBloco_C::WriteRegistroC590(TRegistroC500 &r)
{
    for (TRegistroC590 &reg : r.RegistroC590)
    {
        linha<TRegistroC590>("C590", reg, k590);
        WriteRegistroC591(reg);
    }
    RegistroC590Count += r.RegistroC590.Count();
}

void TBloco_C::WriteRegistroC591(TRegistroC590 &r)
{
    lista<TRegistroC591>("C591", r.RegistroC591, k591, RegistroC591Count);
}

void TBloco_C::WriteRegistroC595(TRegistroC500 &r)
{
    for (TRegistroC595 &reg : r.RegistroC595)
    {
        linha<TRegistroC595>("C595", reg, k595);
        // The adjustments belong to the observation just written and do not repeat its code, so
        // they must follow it before the next C595.
        WriteRegistroC597(reg);
    }
    RegistroC595Count += r.RegistroC595.Count();
}

void TBloco_C::WriteRegistroC597(TRegistroC595 &r)
{
    lista<TRegistroC597>("C597", r.RegistroC597, k597, RegistroC597Count);
}

// C600: daily consolidation of utility sales.

void TBloco_C::WriteRegistroC600(TRegistroC001 &r)
{
    // Profile A here, while the items of single bills (C510) are tested for profile B: daily
    // totals and item detail are alternatives, as with C300 and C350.
    checaPerfil(r.RegistroC600.Count(), pfPerfilA,
                "O RegistroC600, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
                "COTEPE 09/08");
    for (TRegistroC600 &reg : r.RegistroC600)
    {
        linha<TRegistroC600>("C600", reg, k600);
        // Cancelled numbers, items and tax totals go out in this order before the next C600. Each
        // writer tests the profile for its own list, so in profile A a single C600 with all three
        // kinds of children brings four messages.
        WriteRegistroC601(reg);
        WriteRegistroC610(reg);
        WriteRegistroC690(reg);
    }
    RegistroC600Count += r.RegistroC600.Count();
    r.RegistroC600.Clear();
}

void TBloco_C::WriteRegistroC601(TRegistroC600 &r)
{
    checaPerfil(r.RegistroC601.Count(), pfPerfilA,
                "O RegistroC601, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
                "COTEPE 09/08");
    lista<TRegistroC601>("C601", r.RegistroC601, k601, RegistroC601Count);
}

void TBloco_C::WriteRegistroC610(TRegistroC600 &r)
{
    checaPerfil(r.RegistroC610.Count(), pfPerfilA,
                "O RegistroC610, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
                "COTEPE 09/08");
    lista<TRegistroC610>("C610", r.RegistroC610, k610, RegistroC610Count);
}

void TBloco_C::WriteRegistroC690(TRegistroC600 &r)
{
    checaPerfil(r.RegistroC690.Count(), pfPerfilA,
                "O RegistroC690, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO "
                "COTEPE 09/08");
    lista<TRegistroC690>("C690", r.RegistroC690, k690, RegistroC690Count);
}

// C700: summaries of the digital files of utility bills.

void TBloco_C::WriteRegistroC700(TRegistroC001 &r)
{
    // This group has no profile test: its lines go out whatever profile block 0 names.
    for (TRegistroC700 &reg : r.RegistroC700)
    {
        linha<TRegistroC700>("C700", reg, k700);
        WriteRegistroC790(reg);
    }
    RegistroC700Count += r.RegistroC700.Count();
    r.RegistroC700.Clear();
}

void TBloco_C::WriteRegistroC790(TRegistroC700 &r)
{
    for (TRegistroC790 &reg : r.RegistroC790)
    {
        linha<TRegistroC790>("C790", reg, k790);
        WriteRegistroC791(reg);
    }
    RegistroC790Count += r.RegistroC790.Count();
}

void TBloco_C::WriteRegistroC791(TRegistroC790 &r)
{
    lista<TRegistroC791>("C791", r.RegistroC791, k791, RegistroC791Count);
}

// C800: electronic coupons (SAT).

void TBloco_C::WriteRegistroC800(TRegistroC001 &r)
{
    for (TRegistroC800 &reg : r.RegistroC800)
    {
        // Decided for each coupon from its COD_SIT, since valid and cancelled coupons come mixed
        // in one list.
        const bool canc = documentoAnulado(reg.COD_SIT);
        if (canc)
        {
            // The rows of these four take no may-be-empty flag, so the values themselves are
            // unset: a coupon with VL_PIS at 1.65 and situation "02" goes out with that field
            // empty. This changes the caller's record, which is dropped at the end of this method.
            reg.VL_PIS = QVariant();
            reg.VL_COFINS = QVariant();
            reg.VL_PIS_ST = QVariant();
            reg.VL_COFINS_ST = QVariant();
        }
        linha<TRegistroC800>("C800", reg, canc ? k800Cancelado : k800);
        // What hangs under the coupon is written whatever its situation; a cancelled one has lines
        // below it only when the caller added some.
        WriteRegistroC810(reg);
        WriteRegistroC850(reg);
        WriteRegistroC855(reg);
    }
    RegistroC800Count += r.RegistroC800.Count();
    r.RegistroC800.Clear();
}

void TBloco_C::WriteRegistroC810(TRegistroC800 &r)
{
    for (TRegistroC810 &reg : r.RegistroC810)
    {
        linha<TRegistroC810>("C810", reg, k810);
        WriteRegistroC815(reg);
    }
    // This sum also answers for C815: 5 items give 10 lines, 5 of each register, with the counter
    // at 5 for both. A C810 line written without its C815 would put the count for C815 out of step
    // with the file.
    RegistroC810Count += r.RegistroC810.Count();
}

// Every item carries its one C815 (the layout has no C810 without it); its block 9 pair takes C810's count.
void TBloco_C::WriteRegistroC815(TRegistroC810 &r)
{
    linha<TRegistroC815>("C815", r.RegistroC815, k815);
}

void TBloco_C::WriteRegistroC850(TRegistroC800 &r)
{
    lista<TRegistroC850>("C850", r.RegistroC850, k850, RegistroC850Count);
}

void TBloco_C::WriteRegistroC855(TRegistroC800 &r)
{
    // The layout decides, not the data: before vlVersao116 the records are neither written nor
    // counted, so the counters stay in step with the lines. C857 needs no test of its own, as it
    // is reached only from here.
    if (contexto().versao < vlVersao116)
        return;
    for (TRegistroC855 &reg : r.RegistroC855)
    {
        linha<TRegistroC855>("C855", reg, k855);
        WriteRegistroC857(reg);
    }
    RegistroC855Count += r.RegistroC855.Count();
}

void TBloco_C::WriteRegistroC857(TRegistroC855 &r)
{
    lista<TRegistroC857>("C857", r.RegistroC857, k857, RegistroC857Count);
}

// C860: daily summaries per SAT equipment.

void TBloco_C::WriteRegistroC860(TRegistroC001 &r)
{
    for (TRegistroC860 &reg : r.RegistroC860)
    {
        linha<TRegistroC860>("C860", reg, k860);
        // C880 does not appear in this sequence because WriteRegistroC870 writes it straight after
        // the C870 it belongs to.
        WriteRegistroC870(reg);
        WriteRegistroC890(reg);
        WriteRegistroC895(reg);
    }
    RegistroC860Count += r.RegistroC860.Count();
    r.RegistroC860.Clear();
}

void TBloco_C::WriteRegistroC870(TRegistroC860 &r)
{
    for (TRegistroC870 &reg : r.RegistroC870)
    {
        linha<TRegistroC870>("C870", reg, k870);
        WriteRegistroC880(reg);
    }
    RegistroC870Count += r.RegistroC870.Count();
}

void TBloco_C::WriteRegistroC880(TRegistroC870 &r)
{
    // An untouched record gives no line. With 4 items of which 1 has data, RegistroC870Count ends
    // at 4 and RegistroC880Count at 1.
    if (!preenchido(r.RegistroC880))
        return;
    linha<TRegistroC880>("C880", r.RegistroC880, k880);
    // Counted one by one, as there is no list whose size could be added; the increment has to stay
    // behind the early return.
    ++RegistroC880Count;
}

void TBloco_C::WriteRegistroC890(TRegistroC860 &r)
{
    // Only the table is borrowed from C850; the name in the line and the counter are C890's own.
    lista<TRegistroC890>("C890", r.RegistroC890, k850, RegistroC890Count);
}

void TBloco_C::WriteRegistroC895(TRegistroC860 &r)
{
    // The same limit as in WriteRegistroC855, repeated because the two registers have different
    // parents; if it changes, it changes in both places.
    if (contexto().versao < vlVersao116)
        return;
    for (TRegistroC895 &reg : r.RegistroC895)
    {
        linha<TRegistroC895>("C895", reg, k895);
        WriteRegistroC897(reg);
    }
    RegistroC895Count += r.RegistroC895.Count();
}

void TBloco_C::WriteRegistroC897(TRegistroC895 &r)
{
    lista<TRegistroC897>("C897", r.RegistroC897, k857, RegistroC897Count);
}

std::vector<sped::Tabela> TBloco_C::tabelasGrupos()
{
    using sped::tabela;
    // A table used by the writers above has to be listed here too, or the layout checks do not see
    // it. C800 comes twice, once per form, and k850 and k857 each appear under both registers they
    // serve. tabela takes the plain arrays and tabelaDe the vectors.
    return {
        tabela("C300", k300), tabela("C310", k310), tabela("C320", k320), tabela("C321", k321), tabelaDe("C330", k330),
        tabela("C350", k350), tabela("C370", k370), tabelaDe("C380", k380), tabela("C390", k390),
        tabelaDe("C400", k400), tabela("C405", k405), tabela("C410", k410), tabela("C420", k420), tabela("C425", k425),
        tabelaDe("C430", k430), tabela("C460", k460), tabela("C465", k465), tabela("C470", k470),
        tabelaDe("C480", k480), tabela("C490", k490), tabela("C495", k495), tabela("C500", k500), tabela("C510", k510),
        tabela("C590", k590), tabela("C591", k591), tabelaDe("C595", k595), tabelaDe("C597", k597),
        tabela("C600", k600), tabela("C601", k601), tabela("C610", k610), tabela("C690", k690), tabela("C700", k700),
        tabela("C790", k790), tabela("C791", k791), tabelaDe("C800", k800), tabelaDe("C800", k800Cancelado),
        tabela("C810", k810), tabelaDe("C815", k815), tabela("C850", k850), tabelaDe("C855", k855),
        tabelaDe("C857", k857), tabela("C860", k860), tabela("C870", k870), tabelaDe("C880", k880),
        tabela("C890", k850), tabelaDe("C895", k895), tabelaDe("C897", k857),
    };
}
}
