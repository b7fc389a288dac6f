/*
 * Writes block C: for each establishment the C010 line, then its groups of documents in layout
 * order, each parent followed directly by its children. Constant tables describe the columns, the
 * write methods settle empty and zero values in the record, and linha combines record and table.
 * RegistroC010Count marks how many establishments have been started, so WriteFilhos can run in
 * several passes and WriteDocumentosAdiantados can put C100 documents out before the rest. Both
 * depend on each group list being emptied once it is written.
 */
#include "sped/epc/DOVaEPCBloco_C_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

#include <array>

namespace epc
{
using sped::Campo;

namespace
{
// C860 group: in the file from May 2015.
constexpr int kDesdeC860 = 20150501;
// A date as a yyyymmdd number, here 1 July 2012. It ends one IND_PGTO row of tabelaC100 and starts
// the other, so both must go on using this same constant; two different dates could give a C100
// line with one column too many or too few.
constexpr int kPgtoDoisDesde = 20120701;


// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig" (Guia Prático EFD-Contribuições), value, form.
using CC010 = Campo<TRegistroC010>;
// IND_ESCRI goes out as the number of the enumerator plus one, so value 0 is written as "1".
// Reordering TDOVaIndEscrituracao would change the code in the file without any compile error.
const CC010 kC010[] = {
    CC010::txt("CNPJ", "N 014* - O", &TRegistroC010::CNPJ, 14),
    CC010::txt("IND_ESCRI", "C 001* - OC", +[](const TRegistroC010 &r) { return QString::number(int(r.IND_ESCRI) + 1); }),
};

// The code for tpSemPagamento depends on the period, so it comes from the caller: the two IND_PGTO
// rows of tabelaC100 pass "9" and "2". The codes for tpVista and tpPrazo are the same in both.
QString indPgto(const TRegistroC100 &r, const char *semPagamento)
{
    switch (r.IND_PGTO)
    {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpSemPagamento: return QLatin1String(semPagamento);
    // tpNenhum ends here and gives an empty field, which is why WriteRegistroC100 sets it on
    // cancelled documents.
    default: return {};
    }
}

using CC100 = Campo<TRegistroC100>;
// A cancelled, denied or voided document writes its amounts empty.
std::vector<CC100> tabelaC100(bool nulo)
{
    // Only the rows made with this helper see nulo, so the two versions of the table differ in
    // their amounts and in nothing else.
    auto v = [nulo](const char *nome, Money TRegistroC100::*m) { return CC100::num(nome, "N - 02 OC", m, nulo); };
    // IND_PGTO is listed twice, but one row ends at kPgtoDoisDesde where the other begins, so the
    // pair fills a single column. A document with tpSemPagamento gets "9" in the older period and
    // "2" in the newer.
    return {
        CC100::txt("IND_OPER", "C 001* - O", +[](const TRegistroC100 &r) { return IndTipoOperToStr(r.IND_OPER); }),
        CC100::txt("IND_EMIT", "C 001* - O", +[](const TRegistroC100 &r) { return sped::numeroTexto(int(r.IND_EMIT)); }),
        CC100::txt("COD_PART", "C 060 - OC", &TRegistroC100::COD_PART),
        CC100::txt("COD_MOD", "C 002* - O", &TRegistroC100::COD_MOD),
        CC100::txt("COD_SIT", "N 002* - O", +[](const TRegistroC100 &r) { return CodSitToStr(r.COD_SIT); }),
        CC100::txt("SER", "C 003 - OC", &TRegistroC100::SER),
        CC100::txt("NUM_DOC", "N 009 - O", &TRegistroC100::NUM_DOC),
        CC100::txt("CHV_NFE", "N 044* - OC", &TRegistroC100::CHV_NFE),
        CC100::data("DT_DOC", "N 008* - OC", &TRegistroC100::DT_DOC, true),
        CC100::data("DT_E_S", "N 008* - OC", &TRegistroC100::DT_E_S, true),
        v("VL_DOC", &TRegistroC100::VL_DOC),
        CC100::txt("IND_PGTO", "C 001* - OC", +[](const TRegistroC100 &r) { return indPgto(r, "9"); }).ateData(kPgtoDoisDesde),
        CC100::txt("IND_PGTO", "C 001* - OC", +[](const TRegistroC100 &r) { return indPgto(r, "2"); }).desdeData(kPgtoDoisDesde),
        v("VL_DESC", &TRegistroC100::VL_DESC),
        v("VL_ABAT_NT", &TRegistroC100::VL_ABAT_NT),
        v("VL_MERC", &TRegistroC100::VL_MERC),
        CC100::txt("IND_FRT", "C 001* - OC", +[](const TRegistroC100 &r) { return IndFrtToStr(r.IND_FRT); }),
        v("VL_FRT", &TRegistroC100::VL_FRT),
        v("VL_SEG", &TRegistroC100::VL_SEG),
        v("VL_OUT_DA", &TRegistroC100::VL_OUT_DA),
        v("VL_BC_ICMS", &TRegistroC100::VL_BC_ICMS),
        v("VL_ICMS", &TRegistroC100::VL_ICMS),
        v("VL_BC_ICMS_ST", &TRegistroC100::VL_BC_ICMS_ST),
        v("VL_ICMS_ST", &TRegistroC100::VL_ICMS_ST),
        v("VL_IPI", &TRegistroC100::VL_IPI),
        v("VL_PIS", &TRegistroC100::VL_PIS),
        v("VL_COFINS", &TRegistroC100::VL_COFINS),
        v("VL_PIS_ST", &TRegistroC100::VL_PIS_ST),
        v("VL_COFINS_ST", &TRegistroC100::VL_COFINS_ST),
    };
}
// Filled while the program starts and then shared by the C100 lines. Code that runs during the
// static initialisation of another source file may still find it empty.
const std::vector<CC100> kC100 = tabelaC100(false);
// Has the same rows in the same order as kC100, since one function builds both; a column added in
// tabelaC100 therefore reaches regular and cancelled documents alike.
const std::vector<CC100> kC100Cancelado = tabelaC100(true);

using CC110 = Campo<TRegistroC110>;
const CC110 kC110[] = {
    CC110::txt("COD_INF", "C 006 - O", &TRegistroC110::COD_INF),
    CC110::txt("TXT_COMPL", "C - - OC", &TRegistroC110::TXT_COMPL),
};

using CC120 = Campo<TRegistroC120>;
// NUM_ACDRAW loses its outer blanks and then gets exactly 20 characters: "123" becomes seventeen
// zeros followed by "123", and a longer number keeps its first 20 characters. C199 writes its
// field of the same name as it was given, so the two registers treat equal input differently.
const CC120 kC120[] = {
    CC120::txt("COD_DOC_IMP", "C 001* - O", +[](const TRegistroC120 &r) { return QString::number(int(r.COD_DOC_IMP)); }),
    CC120::txt("NUM_DOC__IMP", "C 015 - O", &TRegistroC120::NUM_DOC__IMP),
    CC120::num("PIS_IMP", "N - 02 OC", &TRegistroC120::PIS_IMP),
    CC120::num("COFINS_IMP", "N - 02 OC", &TRegistroC120::COFINS_IMP),
    // An empty or short drawback number is filled with "0" to its 20 characters.
    CC120::txt("NUM_ACDRAW", "C 020 - OC", +[](const TRegistroC120 &r) { return r.NUM_ACDRAW.trimmed().rightJustified(20, u'0', true); }),
};

using CC170 = Campo<TRegistroC170>;
// PIS and COFINS each have columns for a percentage on a base and for a rate on a quantity. Those
// the caller leaves empty reach vdec empty, because WriteRegistroC100 fills in zeros only for
// VL_PIS and VL_COFINS. IND_APUR is tested by hand, as iaVazio has to give an empty field where
// another value gives its number.
const CC170 kC170[] = {
    CC170::txt("NUM_ITEM", "N 003 - O", &TRegistroC170::NUM_ITEM),
    CC170::txt("COD_ITEM", "C 060 - O", &TRegistroC170::COD_ITEM),
    CC170::txt("DESCR_COMPL", "C - - OC", &TRegistroC170::DESCR_COMPL),
    CC170::vdec("QTD", "N - 05 OC", &TRegistroC170::QTD, 5),
    CC170::txt("UNID", "C 006 - OC", &TRegistroC170::UNID),
    CC170::num("VL_ITEM", "N - 02 O", &TRegistroC170::VL_ITEM),
    CC170::num("VL_DESC", "N - 02 OC", &TRegistroC170::VL_DESC),
    CC170::txt("IND_MOV", "C 001* - OC", +[](const TRegistroC170 &r) { return sped::numeroTexto(int(r.IND_MOV)); }),
    CC170::txt("CST_ICMS", "N 003* - OC", +[](const TRegistroC170 &r) { return CstIcmsToStr(r.CST_ICMS); }),
    CC170::txt("CFOP", "N 004* - O", &TRegistroC170::CFOP, 4),
    CC170::txt("COD_NAT", "C 010 - OC", &TRegistroC170::COD_NAT),
    CC170::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC170::VL_BC_ICMS),
    CC170::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC170::ALIQ_ICMS),
    CC170::num("VL_ICMS", "N - 02 OC", &TRegistroC170::VL_ICMS),
    CC170::num("VL_BC_ICMS_ST", "N - 02 OC", &TRegistroC170::VL_BC_ICMS_ST),
    CC170::num("ALIQ_ST", "N 006 02 OC", &TRegistroC170::ALIQ_ST),
    CC170::num("VL_ICMS_ST", "N - 02 OC", &TRegistroC170::VL_ICMS_ST),
    CC170::txt("IND_APUR", "C 001* - OC", +[](const TRegistroC170 &r) { return r.IND_APUR == iaVazio ? QString() : sped::numeroTexto(int(r.IND_APUR)); }),
    CC170::txt("CST_IPI", "C 002* - OC", +[](const TRegistroC170 &r) { return CstIpiToStr(r.CST_IPI); }),
    CC170::txt("COD_ENQ", "C 003* - OC", &TRegistroC170::COD_ENQ),
    CC170::num("VL_BC_IPI", "N - 02 OC", &TRegistroC170::VL_BC_IPI, true),
    CC170::num("ALIQ_IPI", "N 006 02 OC", &TRegistroC170::ALIQ_IPI, true),
    CC170::num("VL_IPI", "N - 02 OC", &TRegistroC170::VL_IPI, true),
    CC170::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC170>),
    CC170::vdec("VL_BC_PIS", "N - 02 OC", &TRegistroC170::VL_BC_PIS, 2),
    CC170::vdec("ALIQ_PIS_PERC", "N 008 04 OC", &TRegistroC170::ALIQ_PIS_PERC, 4),
    CC170::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC170::QUANT_BC_PIS, 3),
    CC170::vdec("ALIQ_PIS_R", "N - 04 OC", &TRegistroC170::ALIQ_PIS_R, 4),
    CC170::vnum("VL_PIS", "N - 02 OC", &TRegistroC170::VL_PIS),
    CC170::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC170>),
    CC170::vdec("VL_BC_COFINS", "N - 02 OC", &TRegistroC170::VL_BC_COFINS, 2),
    CC170::vdec("ALIQ_COFINS_PERC", "N 008 04 OC", &TRegistroC170::ALIQ_COFINS_PERC, 4),
    CC170::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC170::QUANT_BC_COFINS, 3),
    CC170::vdec("ALIQ_COFINS_R", "N - 04 OC", &TRegistroC170::ALIQ_COFINS_R, 4),
    CC170::vnum("VL_COFINS", "N - 02 OC", &TRegistroC170::VL_COFINS),
    CC170::txt("COD_CTA", "C 255 - OC", &TRegistroC170::COD_CTA),
};

// Rates carry the layout's four decimals and quantities its three (the money mask would keep two).
using CC175 = Campo<TRegistroC175>;
// C175 records go to linha untouched, so an amount left empty is not turned into zero as VL_PIS
// and VL_COFINS of C170 are.
const CC175 kC175[] = {
    CC175::txt("CFOP", "N 004* - O", &TRegistroC175::CFOP, 4),
    CC175::vnum("VL_OPR", "N - 02 O", &TRegistroC175::VL_OPR),
    CC175::vnum("VL_DESC", "N - 02 OC", &TRegistroC175::VL_DESC),
    CC175::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC175>),
    CC175::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroC175::VL_BC_PIS),
    CC175::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC175::ALIQ_PIS, 4),
    CC175::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC175::QUANT_BC_PIS, 3),
    CC175::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC175::ALIQ_PIS_QUANT, 4),
    CC175::vnum("VL_PIS", "N - 02 OC", &TRegistroC175::VL_PIS),
    CC175::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC175>),
    CC175::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroC175::VL_BC_COFINS),
    CC175::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC175::ALIQ_COFINS, 4),
    CC175::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC175::QUANT_BC_COFINS, 3),
    CC175::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC175::ALIQ_COFINS_QUANT, 4),
    CC175::vnum("VL_COFINS", "N - 02 OC", &TRegistroC175::VL_COFINS),
    CC175::txt("COD_CTA", "C 255 - OC", &TRegistroC175::COD_CTA),
    CC175::txt("INFO_COMPL", "C - - OC", &TRegistroC175::INFO_COMPL),
};

using CC180 = Campo<TRegistroC180>;
const CC180 kC180[] = {
    CC180::txt("COD_MOD", "C 002* - O", &TRegistroC180::COD_MOD, 2),
    CC180::data("DT_DOC_INI", "N 008* - O", &TRegistroC180::DT_DOC_INI, true),
    CC180::data("DT_DOC_FIN", "N 008* - O", &TRegistroC180::DT_DOC_FIN, true),
    CC180::txt("COD_ITEM", "C 060 - O", &TRegistroC180::COD_ITEM),
    CC180::txt("COD_NCM", "C 008* - OC", &TRegistroC180::COD_NCM),
    CC180::txt("EX_IPI", "C 003 - OC", &TRegistroC180::EX_IPI),
    CC180::num("VL_TOT_ITEM", "N - 02 O", &TRegistroC180::VL_TOT_ITEM),
};
using CC190 = Campo<TRegistroC190>;
// The columns match those of kC180 one by one; only the names of the two period dates differ.
const CC190 kC190[] = {
    CC190::txt("COD_MOD", "C 002* - O", &TRegistroC190::COD_MOD, 2),
    CC190::data("DT_REF_INI", "N 008* - O", &TRegistroC190::DT_REF_INI, true),
    CC190::data("DT_REF_FIN", "N 008* - O", &TRegistroC190::DT_REF_FIN, true),
    CC190::txt("COD_ITEM", "C 060 - O", &TRegistroC190::COD_ITEM),
    CC190::txt("COD_NCM", "C 008* - OC", &TRegistroC190::COD_NCM),
    CC190::txt("EX_IPI", "C 003 - OC", &TRegistroC190::EX_IPI),
    CC190::num("VL_TOT_ITEM", "N - 02 O", &TRegistroC190::VL_TOT_ITEM),
};

using CC181 = Campo<TRegistroC181>;
// CFOP is text in this record and a number in C191, hence txt here and inteiro there. The kind of
// row has to follow the type of the member in the record.
const CC181 kC181[] = {
    CC181::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC181>),
    CC181::txt("CFOP", "N 004* - O", &TRegistroC181::CFOP, 4),
    CC181::num("VL_ITEM", "N - 02 O", &TRegistroC181::VL_ITEM),
    CC181::vnum("VL_DESC", "N - 02 OC", &TRegistroC181::VL_DESC),
    CC181::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroC181::VL_BC_PIS),
    CC181::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC181::ALIQ_PIS, 4),
    CC181::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC181::QUANT_BC_PIS, 3),
    CC181::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC181::ALIQ_PIS_QUANT, 4),
    CC181::vnum("VL_PIS", "N - 02 OC", &TRegistroC181::VL_PIS),
    CC181::txt("COD_CTA", "C 255 - OC", &TRegistroC181::COD_CTA),
};
using CC185 = Campo<TRegistroC185>;
// Mirrors kC181 column by column with COFINS in place of PIS, so a layout change to one usually
// concerns the other.
const CC185 kC185[] = {
    CC185::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC185>),
    CC185::txt("CFOP", "N 004* - O", &TRegistroC185::CFOP, 4),
    CC185::num("VL_ITEM", "N - 02 O", &TRegistroC185::VL_ITEM),
    CC185::vnum("VL_DESC", "N - 02 OC", &TRegistroC185::VL_DESC),
    CC185::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroC185::VL_BC_COFINS),
    CC185::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC185::ALIQ_COFINS, 4),
    CC185::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC185::QUANT_BC_COFINS, 3),
    CC185::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC185::ALIQ_COFINS_QUANT, 4),
    CC185::vnum("VL_COFINS", "N - 02 OC", &TRegistroC185::VL_COFINS),
    CC185::txt("COD_CTA", "C 255 - OC", &TRegistroC185::COD_CTA),
};
using CC191 = Campo<TRegistroC191>;
// CNPJ_CPF_PART can hold a CNPJ of 14 digits or a CPF of 11, so the layout gives 14 as a maximum
// and the row passes no size, unlike the CNPJ in kC010.
const CC191 kC191[] = {
    CC191::txt("CNPJ_CPF_PART", "N 014 - O", &TRegistroC191::CNPJ_CPF_PART),
    CC191::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC191>),
    CC191::inteiro("CFOP", "N 004* - O", &TRegistroC191::CFOP, 4),
    CC191::num("VL_ITEM", "N - 02 O", &TRegistroC191::VL_ITEM),
    CC191::vnum("VL_DESC", "N - 02 OC", &TRegistroC191::VL_DESC),
    CC191::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroC191::VL_BC_PIS),
    CC191::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC191::ALIQ_PIS, 4),
    CC191::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC191::QUANT_BC_PIS, 3),
    CC191::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC191::ALIQ_PIS_QUANT, 4),
    CC191::vnum("VL_PIS", "N - 02 OC", &TRegistroC191::VL_PIS),
    CC191::txt("COD_CTA", "C 255 - OC", &TRegistroC191::COD_CTA),
};
using CC195 = Campo<TRegistroC195>;
// VL_COFINS goes through num, not vnum as VL_PIS does in kC191, because C195 stores it as Money.
const CC195 kC195[] = {
    CC195::txt("CNPJ_CPF_PART", "N 014 - O", &TRegistroC195::CNPJ_CPF_PART),
    CC195::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC195>),
    CC195::inteiro("CFOP", "N 004* - O", &TRegistroC195::CFOP, 4),
    CC195::num("VL_ITEM", "N - 02 O", &TRegistroC195::VL_ITEM),
    CC195::vnum("VL_DESC", "N - 02 OC", &TRegistroC195::VL_DESC),
    CC195::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroC195::VL_BC_COFINS),
    CC195::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC195::ALIQ_COFINS, 4),
    CC195::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC195::QUANT_BC_COFINS, 3),
    CC195::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC195::ALIQ_COFINS_QUANT, 4),
    CC195::num("VL_COFINS", "N - 02 OC", &TRegistroC195::VL_COFINS),
    CC195::txt("COD_CTA", "C 255 - OC", &TRegistroC195::COD_CTA),
};
using CC199 = Campo<TRegistroC199>;
const CC199 kC199[] = {
    CC199::txt("COD_DOC_IMP", "C 001* - O", +[](const TRegistroC199 &r) { return QString::number(int(r.COD_DOC_IMP)); }),
    CC199::txt("NUM_DOC__IMP", "C 015 - O", &TRegistroC199::NUM_DOC__IMP),
    CC199::num("VL_PIS_IMP", "N - 02 OC", &TRegistroC199::VL_PIS_IMP),
    CC199::num("VL_COFINS_IMP", "N - 02 OC", &TRegistroC199::VL_COFINS_IMP),
    CC199::txt("NUM_ACDRAW", "C 020 - OC", &TRegistroC199::NUM_ACDRAW),
};

using CC380 = Campo<TRegistroC380>;
// The two document numbers are optional in the layout and pass one more flag after their size;
// required numbers such as CRO and CRZ in kC405 do not pass it.
const CC380 kC380[] = {
    CC380::txt("COD_MOD", "C 002* - O", &TRegistroC380::COD_MOD, 2),
    CC380::data("DT_DOC_INI", "N 008* - O", &TRegistroC380::DT_DOC_INI, true),
    CC380::data("DT_DOC_FIN", "N 008* - O", &TRegistroC380::DT_DOC_FIN, true),
    CC380::inteiro("NUM_DOC_INI", "N 006 - OC", &TRegistroC380::NUM_DOC_INI, 6, true),
    CC380::inteiro("NUM_DOC_FIN", "N 006 - OC", &TRegistroC380::NUM_DOC_FIN, 6, true),
    CC380::num("VL_DOC", "N - 02 O", &TRegistroC380::VL_DOC),
    CC380::num("VL_DOC_CANC", "N - 02 O", &TRegistroC380::VL_DOC_CANC),
};
using CC381 = Campo<TRegistroC381>;
// Differs from kC181 in having COD_ITEM in place of CFOP and no discount column, so the two tables
// cannot be shared.
const CC381 kC381[] = {
    CC381::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC381>),
    CC381::txt("COD_ITEM", "C 060 - O", &TRegistroC381::COD_ITEM),
    CC381::num("VL_ITEM", "N - 02 O", &TRegistroC381::VL_ITEM),
    CC381::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroC381::VL_BC_PIS),
    CC381::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC381::ALIQ_PIS, 4),
    CC381::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC381::QUANT_BC_PIS, 3),
    CC381::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC381::ALIQ_PIS_QUANT, 4),
    CC381::vnum("VL_PIS", "N - 02 OC", &TRegistroC381::VL_PIS),
    CC381::txt("COD_CTA", "C 255 - OC", &TRegistroC381::COD_CTA),
};
using CC385 = Campo<TRegistroC385>;
const CC385 kC385[] = {
    CC385::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC385>),
    CC385::txt("COD_ITEM", "C 060 - O", &TRegistroC385::COD_ITEM),
    CC385::num("VL_ITEM", "N - 02 O", &TRegistroC385::VL_ITEM),
    CC385::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroC385::VL_BC_COFINS),
    CC385::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC385::ALIQ_COFINS, 4),
    CC385::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC385::QUANT_BC_COFINS, 3),
    CC385::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC385::ALIQ_COFINS_QUANT, 4),
    CC385::vnum("VL_COFINS", "N - 02 OC", &TRegistroC385::VL_COFINS),
    CC385::txt("COD_CTA", "C 255 - OC", &TRegistroC385::COD_CTA),
};
using CC395 = Campo<TRegistroC395>;
const CC395 kC395[] = {
    CC395::txt("COD_MOD", "C 002* - O", &TRegistroC395::COD_MOD),
    CC395::txt("COD_PART", "C 060 - O", &TRegistroC395::COD_PART),
    CC395::txt("SER", "C 004 - O", &TRegistroC395::SER),
    CC395::txt("SUB_SER", "C 003 - OC", &TRegistroC395::SUB_SER),
    CC395::txt("NUM_DOC", "C 006 - O", &TRegistroC395::NUM_DOC),
    CC395::data("DT_DOC", "N 008* - O", &TRegistroC395::DT_DOC, true),
    CC395::num("VL_DOC", "N - 02 O", &TRegistroC395::VL_DOC),
};
using CC396 = Campo<TRegistroC396>;
// All the values here are Money, so the rates use dec with four decimals; num, as used for the
// amounts, is for two-decimal columns and would cut a rate of 0.6543 to 0.65.
const CC396 kC396[] = {
    CC396::txt("COD_ITEM", "C 060 - O", &TRegistroC396::COD_ITEM),
    CC396::num("VL_ITEM", "N - 02 O", &TRegistroC396::VL_ITEM),
    CC396::num("VL_DESC", "N - 02 OC", &TRegistroC396::VL_DESC),
    CC396::txt("NAT_BC_CRED", "C 002* - O", +[](const TRegistroC396 &r) { return NatBcCredToStr(r.NAT_BC_CRED); }),
    CC396::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC396>),
    CC396::num("VL_BC_PIS", "N - 02 OC", &TRegistroC396::VL_BC_PIS),
    CC396::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroC396::ALIQ_PIS, 4),
    CC396::num("VL_PIS", "N - 02 OC", &TRegistroC396::VL_PIS),
    CC396::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC396>),
    CC396::num("VL_BC_COFINS", "N - 02 OC", &TRegistroC396::VL_BC_COFINS),
    CC396::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC396::ALIQ_COFINS, 4),
    CC396::num("VL_COFINS", "N - 02 OC", &TRegistroC396::VL_COFINS),
    CC396::txt("COD_CTA", "C 255 - OC", &TRegistroC396::COD_CTA),
};
using CC400 = Campo<TRegistroC400>;
const CC400 kC400[] = {
    CC400::txt("COD_MOD", "C 002* - O", &TRegistroC400::COD_MOD),
    CC400::txt("ECF_MOD", "C 020 - O", &TRegistroC400::ECF_MOD),
    CC400::txt("ECF_FAB", "C 020 - O", &TRegistroC400::ECF_FAB),
    CC400::inteiro("ECF_CX", "N 003 - O", &TRegistroC400::ECF_CX, 3),
};
using CC405 = Campo<TRegistroC405>;
const CC405 kC405[] = {
    CC405::data("DT_DOC", "N 008* - O", &TRegistroC405::DT_DOC, true),
    CC405::inteiro("CRO", "N 003 - O", &TRegistroC405::CRO, 3),
    CC405::inteiro("CRZ", "N 006 - O", &TRegistroC405::CRZ, 6),
    CC405::inteiro("NUM_COO_FIN", "N 006 - O", &TRegistroC405::NUM_COO_FIN, 6),
    CC405::num("GT_FIN", "N - 02 O", &TRegistroC405::GT_FIN),
    CC405::num("VL_BRT", "N - 02 O", &TRegistroC405::VL_BRT),
};
using CC481 = Campo<TRegistroC481>;
// Rows three to seven, VL_BC_PIS to VL_PIS, are the values that the hook's five flags refer to, in
// that order. VL_ITEM is left out of it and is written from Money as it stands.
const CC481 kC481[] = {
    CC481::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC481>),
    CC481::num("VL_ITEM", "N - 02 O", &TRegistroC481::VL_ITEM),
    CC481::vdec("VL_BC_PIS", "N - 02 OC", &TRegistroC481::VL_BC_PIS, 2),
    CC481::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC481::ALIQ_PIS, 4),
    CC481::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC481::QUANT_BC_PIS, 3),
    CC481::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC481::ALIQ_PIS_QUANT, 4),
    CC481::vdec("VL_PIS", "N - 02 OC", &TRegistroC481::VL_PIS, 2),
    CC481::txt("COD_ITEM", "C 060 - OC", &TRegistroC481::COD_ITEM),
    CC481::txt("COD_CTA", "C 255 - OC", &TRegistroC481::COD_CTA),
};
using CC485 = Campo<TRegistroC485>;
// The COFINS side of kC481; rows three to seven again follow the order of the hook's flags.
const CC485 kC485[] = {
    CC485::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC485>),
    CC485::num("VL_ITEM", "N - 02 O", &TRegistroC485::VL_ITEM),
    CC485::vdec("VL_BC_COFINS", "N - 02 OC", &TRegistroC485::VL_BC_COFINS, 2),
    CC485::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC485::ALIQ_COFINS, 4),
    CC485::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC485::QUANT_BC_COFINS, 3),
    CC485::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC485::ALIQ_COFINS_QUANT, 4),
    CC485::vdec("VL_COFINS", "N - 02 OC", &TRegistroC485::VL_COFINS, 2),
    CC485::txt("COD_ITEM", "C 060 - OC", &TRegistroC485::COD_ITEM),
    CC485::txt("COD_CTA", "C 255 - OC", &TRegistroC485::COD_CTA),
};
using CC490 = Campo<TRegistroC490>;
const CC490 kC490[] = {
    CC490::data("DT_DOC_INI", "N 008* - O", &TRegistroC490::DT_DOC_INI, true),
    CC490::data("DT_DOC_FIN", "N 008* - O", &TRegistroC490::DT_DOC_FIN, true),
    CC490::txt("COD_MOD", "C 002* - O", &TRegistroC490::COD_MOD),
};
using CC491 = Campo<TRegistroC491>;
// Here the item code and the CFOP come first, so the five hooked values are rows five to nine. The
// flags go by the member list passed to camposDoGancho, not by the row number.
const CC491 kC491[] = {
    CC491::txt("COD_ITEM", "C 060 - OC", &TRegistroC491::COD_ITEM),
    CC491::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC491>),
    CC491::inteiro("CFOP", "N 004* - OC", &TRegistroC491::CFOP, 4),
    CC491::num("VL_ITEM", "N - 02 O", &TRegistroC491::VL_ITEM),
    CC491::vdec("VL_BC_PIS", "N - 02 OC", &TRegistroC491::VL_BC_PIS, 2),
    CC491::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC491::ALIQ_PIS, 4),
    CC491::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC491::QUANT_BC_PIS, 3),
    CC491::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC491::ALIQ_PIS_QUANT, 4),
    CC491::vdec("VL_PIS", "N - 02 OC", &TRegistroC491::VL_PIS, 2),
    CC491::txt("COD_CTA", "C 255 - OC", &TRegistroC491::COD_CTA),
};
using CC495 = Campo<TRegistroC495>;
// Same positions as in kC491, with the COFINS members in the five hooked rows.
const CC495 kC495[] = {
    CC495::txt("COD_ITEM", "C 060 - OC", &TRegistroC495::COD_ITEM),
    CC495::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC495>),
    CC495::inteiro("CFOP", "N 004* - OC", &TRegistroC495::CFOP, 4),
    CC495::num("VL_ITEM", "N - 02 O", &TRegistroC495::VL_ITEM),
    CC495::vdec("VL_BC_COFINS", "N - 02 OC", &TRegistroC495::VL_BC_COFINS, 2),
    CC495::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC495::ALIQ_COFINS, 4),
    CC495::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC495::QUANT_BC_COFINS, 3),
    CC495::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC495::ALIQ_COFINS_QUANT, 4),
    CC495::vdec("VL_COFINS", "N - 02 OC", &TRegistroC495::VL_COFINS, 2),
    CC495::txt("COD_CTA", "C 255 - OC", &TRegistroC495::COD_CTA),
};

using CC500 = Campo<TRegistroC500>;
// CHV_DOCe is written only from layout version vlVersao320 on. Since it is the last row, leaving
// it out for an earlier version does not move any other column.
const CC500 kC500[] = {
    CC500::txt("COD_PART", "C 060 - O", &TRegistroC500::COD_PART),
    CC500::txt("COD_MOD", "C 002* - O", &TRegistroC500::COD_MOD, 2),
    CC500::txt("COD_SIT", "N 002* - O", +[](const TRegistroC500 &r) { return CodSitToStr(r.COD_SIT); }),
    CC500::txt("SER", "C 004 - OC", &TRegistroC500::SER),
    CC500::inteiro("SUB", "N 003 - OC", &TRegistroC500::SUB, 3),
    CC500::inteiro("NUM_DOC", "N 009 - O", &TRegistroC500::NUM_DOC, 9),
    CC500::data("DT_DOC", "N 008* - O", &TRegistroC500::DT_DOC, true),
    CC500::data("DT_ENT", "N 008* - O", &TRegistroC500::DT_ENT, true),
    CC500::num("VL_DOC", "N - 02 O", &TRegistroC500::VL_DOC),
    CC500::num("VL_ICMS", "N - 02 OC", &TRegistroC500::VL_ICMS),
    CC500::txt("COD_INF", "C 006 - OC", &TRegistroC500::COD_INF),
    CC500::num("VL_PIS", "N - 02 OC", &TRegistroC500::VL_PIS),
    CC500::num("VL_COFINS", "N - 02 OC", &TRegistroC500::VL_COFINS),
    CC500::txt("CHV_DOCe", "N 044* - OC", &TRegistroC500::CHV_DOCe).desdeVersao(vlVersao320),
};
using CC600 = Campo<TRegistroC600>;
// QTD_CONS, QTD_CANC and CONS have no size in the layout and pass none, while the other integers
// pass theirs, such as 7 for COD_MUN and 2 for COD_CONS.
const CC600 kC600[] = {
    CC600::txt("COD_MOD", "C 002* - O", &TRegistroC600::COD_MOD, 2),
    CC600::inteiro("COD_MUN", "N 007* - OC", &TRegistroC600::COD_MUN, 7),
    CC600::txt("SER", "C 004 - OC", &TRegistroC600::SER, 4),
    CC600::inteiro("SUB", "N 003 - OC", &TRegistroC600::SUB, 3),
    CC600::inteiro("COD_CONS", "N 002* - OC", &TRegistroC600::COD_CONS, 2),
    CC600::inteiro("QTD_CONS", "N - - O", &TRegistroC600::QTD_CONS),
    CC600::inteiro("QTD_CANC", "N - - OC", &TRegistroC600::QTD_CANC),
    CC600::data("DT_DOC", "N 008* - O", &TRegistroC600::DT_DOC, true),
    CC600::num("VL_DOC", "N - 02 O", &TRegistroC600::VL_DOC),
    CC600::num("VL_DESC", "N - 02 OC", &TRegistroC600::VL_DESC),
    CC600::inteiro("CONS", "N - - OC", &TRegistroC600::CONS),
    CC600::num("VL_FORN", "N - 02 OC", &TRegistroC600::VL_FORN),
    CC600::num("VL_SERV_NT", "N - 02 OC", &TRegistroC600::VL_SERV_NT),
    CC600::num("VL_TERC", "N - 02 OC", &TRegistroC600::VL_TERC),
    CC600::num("VL_DA", "N - 02 OC", &TRegistroC600::VL_DA),
    CC600::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC600::VL_BC_ICMS),
    CC600::num("VL_ICMS", "N - 02 OC", &TRegistroC600::VL_ICMS),
    CC600::num("VL_BC_ICMS_ST", "N - 02 OC", &TRegistroC600::VL_BC_ICMS_ST),
    CC600::num("VL_ICMS_ST", "N - 02 OC", &TRegistroC600::VL_ICMS_ST),
    CC600::num("VL_PIS", "N - 02 O", &TRegistroC600::VL_PIS),
    CC600::num("VL_COFINS", "N - 02 O", &TRegistroC600::VL_COFINS),
};
using CC860 = Campo<TRegistroC860>;
const CC860 kC860[] = {
    CC860::txt("COD_MOD", "C 002* - O", &TRegistroC860::COD_MOD, 2),
    CC860::inteiro("NR_SAT", "N 009* - O", &TRegistroC860::NR_SAT, 9),
    CC860::data("DT_DOC", "N 008* - O", &TRegistroC860::DT_DOC, true),
    CC860::inteiro("DOC_INI", "N 006 - O", &TRegistroC860::DOC_INI, 6),
    CC860::inteiro("DOC_FIM", "N 006 - O", &TRegistroC860::DOC_FIM, 6),
};
using CC870 = Campo<TRegistroC870>;
// Only percentage taxation has columns here. The rates may arrive empty on purpose:
// WriteRegistroC860 blanks a zero rate for an item under substitution.
const CC870 kC870[] = {
    CC870::txt("COD_ITEM", "C 060 - O", &TRegistroC870::COD_ITEM),
    CC870::txt("CFOP", "N 004* - O", &TRegistroC870::CFOP, 4),
    CC870::vnum("VL_ITEM", "N - 02 O", &TRegistroC870::VL_ITEM),
    CC870::vnum("VL_DESC", "N - 02 OC", &TRegistroC870::VL_DESC),
    CC870::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC870>),
    CC870::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroC870::VL_BC_PIS),
    CC870::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroC870::ALIQ_PIS, 4),
    CC870::vnum("VL_PIS", "N - 02 OC", &TRegistroC870::VL_PIS),
    CC870::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC870>),
    CC870::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroC870::VL_BC_COFINS),
    CC870::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroC870::ALIQ_COFINS, 4),
    CC870::vnum("VL_COFINS", "N - 02 OC", &TRegistroC870::VL_COFINS),
    CC870::txt("COD_CTA", "C 255 - OC", &TRegistroC870::COD_CTA),
};
using CC880 = Campo<TRegistroC880>;
// The quantity counterpart of kC870, with three decimals for quantities and four for the rate per
// unit. It has no discount column.
const CC880 kC880[] = {
    CC880::txt("COD_ITEM", "C 060 - O", &TRegistroC880::COD_ITEM),
    CC880::txt("CFOP", "N 004* - O", &TRegistroC880::CFOP, 4),
    CC880::vnum("VL_ITEM", "N - 02 O", &TRegistroC880::VL_ITEM),
    CC880::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroC880>),
    CC880::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroC880::QUANT_BC_PIS, 3),
    CC880::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroC880::ALIQ_PIS_QUANT, 4),
    CC880::vnum("VL_PIS", "N - 02 OC", &TRegistroC880::VL_PIS),
    CC880::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroC880>),
    CC880::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroC880::QUANT_BC_COFINS, 3),
    CC880::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroC880::ALIQ_COFINS_QUANT, 4),
    CC880::vnum("VL_COFINS", "N - 02 OC", &TRegistroC880::VL_COFINS),
    CC880::txt("COD_CTA", "C 255 - OC", &TRegistroC880::COD_CTA),
};
// clang-format on

struct ContadorC
{
    // Compared in full and with case by Contador, so "c100" does not match "C100".
    const char *reg;
    // Names a counter without belonging to an object, so the table can be constant and shared;
    // this->* joins it to the block in use.
    int TBloco_C::*contador;
};
// Builds the name and the member from one word: EPC_C(C100) gives {"C100",
// &TBloco_C::RegistroC100Count}, so the two cannot drift apart. It is undefined again right after
// the table.
#define EPC_C(n) {#n, &TBloco_C::Registro##n##Count}
// Both CriaRegistros and Contador work from this table. A register left out of it would be
// reported as 0 and would not be reset for a new tree. C800 to C830 have their entries even though
// grupoC800 refuses these registers.
const ContadorC kContadores[] = {
    {"C010", &TBloco_C::RegistroC010Count}, EPC_C(C100), EPC_C(C110), EPC_C(C111), EPC_C(C120), EPC_C(C170),
    EPC_C(C175), EPC_C(C180), EPC_C(C181), EPC_C(C185), EPC_C(C188), EPC_C(C190), EPC_C(C191), EPC_C(C195),
    EPC_C(C198), EPC_C(C199), EPC_C(C380), EPC_C(C381), EPC_C(C385), EPC_C(C395), EPC_C(C396), EPC_C(C400),
    EPC_C(C405), EPC_C(C481), EPC_C(C485), EPC_C(C489), EPC_C(C490), EPC_C(C491), EPC_C(C495), EPC_C(C499),
    EPC_C(C500), EPC_C(C501), EPC_C(C505), EPC_C(C509), EPC_C(C600), EPC_C(C601), EPC_C(C605), EPC_C(C609),
    EPC_C(C800), EPC_C(C810), EPC_C(C820), EPC_C(C830), EPC_C(C860), EPC_C(C870), EPC_C(C880), EPC_C(C890),
};
#undef EPC_C
}

TBloco_C::TBloco_C()
{
    // Runs the version of this class even when a derived object is being built, since virtual
    // calls in a constructor do not go further down.
    CriaRegistros();
}

TBloco_C::~TBloco_C()
{
    // By the same rule for virtual calls, this runs no version from a derived class, whose part is
    // already destroyed at this point.
    LiberaRegistros();
}

void TBloco_C::CriaRegistros()
{
    // The base class renews the tree first; the counters below then start again from zero to match
    // it.
    TBlocoEPCPadrao::CriaRegistros();
    // RegistroC010Count above all must be reset, because it is used as a position in the C010
    // list. An old value of 2 with one new establishment would send WriteFilhos to an item that
    // does not exist.
    for (const ContadorC &c : kContadores)
        this->*c.contador = 0;
}

int TBloco_C::Contador(const QString &reg) const
{
    for (const ContadorC &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    // An unknown name cannot be told from a register that has no lines yet; both give 0.
    return 0;
}

void TBloco_C::grupoC800(const char *reg)
{
    // Throws on each call and never returns, so a caller learns at once that the data has no place
    // in the file rather than missing it later. The argument serves only to name the register in
    // the message.
    throw EDOVaSPEDPisCofinsException(
        QStringLiteral("O registro %1 (CF-e SAT por documento) não é gravado no arquivo da EFD-Contribuições e os seus "
                       "dados seriam perdidos: informe os CF-e no registro C860!")
            .arg(QLatin1String(reg)));
}

std::vector<sped::Tabela> TBloco_C::Tabelas()
{
    // The C100 columns are in a vector built by tabelaC100, so this entry is put together by hand.
    // The regular version is enough, as the cancelled one has the same columns.
    sped::Tabela c100{"C100", {}};
    // Keeps the addresses of fields inside kC100, which stay valid because that vector is constant
    // and lives until the program ends. The loop variable has to remain a reference: with a copy,
    // &c.f would point into an object that is gone after the turn.
    for (const CC100 &c : kC100)
        c100.campos.push_back(&c.f);
    // Of the registers written with kCamposProcesso, only C111 is listed here. IND_PGTO appears
    // twice among the C100 fields, once for each period.
    return {sped::tabela("C010", kC010), c100, sped::tabela("C110", kC110), sped::tabela("C111", kCamposProcesso),
            sped::tabela("C120", kC120), sped::tabela("C170", kC170), sped::tabela("C175", kC175),
            sped::tabela("C180", kC180), sped::tabela("C181", kC181), sped::tabela("C185", kC185),
            sped::tabela("C190", kC190), sped::tabela("C191", kC191), sped::tabela("C195", kC195),
            sped::tabela("C199", kC199), sped::tabela("C380", kC380), sped::tabela("C381", kC381),
            sped::tabela("C385", kC385), sped::tabela("C395", kC395), sped::tabela("C396", kC396),
            sped::tabela("C400", kC400), sped::tabela("C405", kC405), sped::tabela("C481", kC481),
            sped::tabela("C485", kC485), sped::tabela("C490", kC490), sped::tabela("C491", kC491),
            sped::tabela("C495", kC495), sped::tabela("C500", kC500), sped::tabela("C501", kCamposCreditoPis),
            sped::tabela("C505", kCamposCreditoCofins), sped::tabela("C600", kC600), sped::tabela("C601", kCamposItemPis),
            sped::tabela("C605", kCamposItemCofins), sped::tabela("C860", kC860), sped::tabela("C870", kC870),
            sped::tabela("C880", kC880)};
}

// C010 in passes: those added since the last pass, or else what was added under the last one written.
void TBloco_C::WriteFilhos()
{
    // With four C010 in the list and RegistroC010Count at 2, items 2 and 3 are written in full and
    // the counter becomes 4. When the list has not grown, the last establishment already has its
    // C010 line, so only its groups are visited; after WriteDocumentosAdiantados that is how its
    // remaining groups come out.
    const TDOVaRegistroList<TRegistroC010> &l = m_abre->RegistroC010;
    if (l.Count() > RegistroC010Count)
    {
        for (int i = RegistroC010Count; i < l.Count(); ++i)
            WriteRegistroC010(*l.Items(i));
        // Set once after the loop, because WriteRegistroC010 does not count; this block counts
        // C010 by list position and not through lista.
        RegistroC010Count = l.Count();
    }
    else
        WriteGrupos(*l.Items(RegistroC010Count - 1));
}

void TBloco_C::WriteRegistroC010(TRegistroC010 &r)
{
    // The line and the groups are separate steps so that WriteDocumentosAdiantados can write the
    // line alone for an establishment that is still being filled.
    WriteLinhaC010(r);
    WriteGrupos(r);
}

void TBloco_C::WriteLinhaC010(TRegistroC010 &r)
{
    // Checked before the line is made and in the one method that writes C010, so both ways of
    // writing an establishment go through it.
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    linha<TRegistroC010>("C010", r, kC010);
}

// Writes the C100 documents collected so far, ahead of the rest of the block, so they need not all
// stay in memory. It can be called again and again: the opening line, the C010 lines and the
// documents each go out once, and the other groups of the last establishment wait for WriteFilhos
// or for the next establishment.
void TBloco_C::WriteDocumentosAdiantados()
{
    // Only an indicator of 0, a block with data, allows early writing; with another value nothing
    // is added and no state changes.
    if (IndMov() != 0)
        return;
    // The flag makes the opening line appear on the first call only, even if there is no
    // establishment yet.
    if (!m_abertoNoArquivo)
    {
        // The indicator is written as a fixed 0, which the test above has just confirmed.
        Add(LFill(QStringLiteral("C001")) + LFill(qint64(0)));
        // The line is added directly and not through linha, so the block's line count has to be
        // raised by hand.
        ++*QtdLin();
        m_abertoNoArquivo = true;
    }
    const TDOVaRegistroList<TRegistroC010> &l = m_abre->RegistroC010;
    // Leaves before the use of Count() - 1 below, which would be -1 for an empty list.
    if (l.Count() == 0)
        return;
    // With three C010 and RegistroC010Count at 1, the remaining groups of item 0 go out first,
    // item 1 is written complete, and item 2 gets only its C010 line. The counter then becomes 3.
    if (l.Count() > RegistroC010Count)
    {
        // an establishment is complete once the next one starts
        if (RegistroC010Count > 0)
            WriteGrupos(*l.Items(RegistroC010Count - 1));
        // Stops before the last establishment, since more data may still be added to that one.
        for (int i = RegistroC010Count; i < l.Count() - 1; ++i)
            WriteRegistroC010(*l.Items(i));
        // Its groups must wait: C180 and those after it have to follow all of its C100 documents,
        // and more of these may come.
        WriteLinhaC010(*l.Items(l.Count() - 1));
        // Tells later calls, and WriteFilhos, that the last C010 line is already in the file, so
        // it is not written twice.
        RegistroC010Count = l.Count();
    }
    // Runs on each call, with or without a new establishment. The C100 list is emptied by it, so
    // the next call starts with the documents added since.
    WriteRegistroC100(*l.Items(l.Count() - 1));
}

// The groups of an establishment in the layout's order; each list is emptied once written.
void TBloco_C::WriteGrupos(TRegistroC010 &r)
{
    // C100 has to stay first, because WriteDocumentosAdiantados may already have written some of
    // these documents right after the C010 line. The call then adds just the ones that are left.
    WriteRegistroC100(r);
    WriteRegistroC180(r);
    WriteRegistroC190(r);
    WriteRegistroC380(r);
    WriteRegistroC395(r);
    WriteRegistroC400(r);
    WriteRegistroC490(r);
    WriteRegistroC500(r);
    WriteRegistroC600(r);
    // Compares the start of the period as a number: 20150501 lets the group through, while a
    // period starting on 20150401 gets no C860 lines.
    if (sped::dataNum(DT_INI) >= kDesdeC860)
        WriteRegistroC860(r);
}

namespace
{
// The hooked coupon items: the hook sees each item and says which zero fields go empty; its flags are kept from one
// item to the next of the list.
template <class R, class Hook>
void camposDoGancho(R &r, const Hook &hook, std::array<bool, 5> &flags, const std::array<QVariant R::*, 5> &campos)
{
    // Without a hook the record stays as it is, so an empty value goes to the table empty and is
    // not turned into zero.
    if (!hook)
        return;
    // The hook runs before the values are settled, so it can still change the record. It receives
    // the five flags one by one, in the order of the members in campos: base, rate, quantity, rate
    // per unit, tax.
    hook(r, flags[0], flags[1], flags[2], flags[3], flags[4]);
    for (size_t i = 0; i < campos.size(); ++i)
    {
        // A reference to the field in the record; the type R is taken from the first argument,
        // which is what allows callers to give campos as a plain list in braces.
        QVariant &v = r.*campos[i];
        // Comes before the flag test so that empty and zero are treated alike. With the flag off
        // both end as zero, with it on both end empty, and a value such as 1.65 stays the same
        // either way.
        zeroSeVazio(v);
        if (flags[i])
            vazioSeZero(v);
    }
}
}

void TBloco_C::WriteRegistroC100(TRegistroC010 &pai)
{
    lista(pai.RegistroC100, RegistroC100Count, [this](TRegistroC100 &r) {
        // Takes in all situations between the two in the order of TDOVaCodSit, so an enumerator
        // inserted there would be treated as cancelled too. It also selects the table used for the
        // line.
        const bool cancelado = r.COD_SIT >= sdfCancelado && r.COD_SIT <= sdfInutilizado;
        if (cancelado)
        {
            // The fields are cleared in the record itself, whatever the caller put there.
            // Operation, issuer, model, series and number are left alone, because they identify
            // the document.
            r.DT_DOC = QDate();
            r.DT_E_S = QDate();
            r.IND_FRT = tfNenhum;
            r.IND_PGTO = tpNenhum;
            r.COD_PART.clear();
            // Goes through the amounts by member pointer. Dropping the values is half of the work;
            // kC100Cancelado then writes them as empty fields. An amount added to the record and
            // to tabelaC100 has to be added to this list as well.
            for (Money TRegistroC100::*m :
                 {&TRegistroC100::VL_DOC, &TRegistroC100::VL_DESC, &TRegistroC100::VL_ABAT_NT, &TRegistroC100::VL_MERC,
                  &TRegistroC100::VL_FRT, &TRegistroC100::VL_SEG, &TRegistroC100::VL_OUT_DA, &TRegistroC100::VL_BC_ICMS,
                  &TRegistroC100::VL_ICMS, &TRegistroC100::VL_BC_ICMS_ST, &TRegistroC100::VL_ICMS_ST,
                  &TRegistroC100::VL_IPI, &TRegistroC100::VL_PIS, &TRegistroC100::VL_COFINS, &TRegistroC100::VL_PIS_ST,
                  &TRegistroC100::VL_COFINS_ST})
                r.*m = Money();
            // Only a voided number loses its key. A cancelled or denied document keeps the one it
            // was given.
            if (r.COD_SIT == sdfInutilizado)
                r.CHV_NFE.clear();
        }
        // Both tables are vectors of the same type, so the choice is a reference to one of them
        // and copies nothing.
        linha<TRegistroC100>("C100", r, cancelado ? kC100Cancelado : kC100);
        // The children are written in layout order and before the next C100. This does not depend
        // on the situation, so children that a caller adds to a cancelled document are written
        // too.
        lista(r.RegistroC110, RegistroC110Count, [this](TRegistroC110 &f) { linha<TRegistroC110>("C110", f, kC110); });
        lista(r.RegistroC111, RegistroC111Count, [this](TRegistroC111 &f) { linha<TRegistroC111>("C111", f, kCamposProcesso); });
        lista(r.RegistroC120, RegistroC120Count, [this](TRegistroC120 &f) { linha<TRegistroC120>("C120", f, kC120); });
        lista(r.RegistroC170, RegistroC170Count, [this](TRegistroC170 &f) {
            // The tax amounts of an item appear as zero when not given, while its bases and rates
            // may stay empty.
            zeroSeVazio(f.VL_PIS);
            zeroSeVazio(f.VL_COFINS);
            linha<TRegistroC170>("C170", f, kC170);
        });
        lista(r.RegistroC175, RegistroC175Count, [this](TRegistroC175 &f) { linha<TRegistroC175>("C175", f, kC175); });
    });
    // Needed by WriteDocumentosAdiantados as much as by WriteGrupos: both come back to the same
    // establishment, and documents left in the list would be written again.
    pai.RegistroC100.Clear();
}

void TBloco_C::WriteRegistroC180(TRegistroC010 &pai)
{
    // All C181, C185 and C188 lines of one summary come before the next C180, as the inner lists
    // are walked inside the function for the outer record. The records are written as given,
    // without filling in zeros.
    lista(pai.RegistroC180, RegistroC180Count, [this](TRegistroC180 &r) {
        linha<TRegistroC180>("C180", r, kC180);
        lista(r.RegistroC181, RegistroC181Count, [this](TRegistroC181 &f) { linha<TRegistroC181>("C181", f, kC181); });
        lista(r.RegistroC185, RegistroC185Count, [this](TRegistroC185 &f) { linha<TRegistroC185>("C185", f, kC185); });
        lista(r.RegistroC188, RegistroC188Count, [this](TRegistroC188 &f) { linha<TRegistroC188>("C188", f, kCamposProcesso); });
    });
    // Clearing the parents is enough, since the three lists of children are members of each C180.
    pai.RegistroC180.Clear();
}

void TBloco_C::WriteRegistroC190(TRegistroC010 &pai)
{
    // Works like C180 but with four lists of children; the order C191, C195, C198, C199 is the
    // order in the file.
    lista(pai.RegistroC190, RegistroC190Count, [this](TRegistroC190 &r) {
        linha<TRegistroC190>("C190", r, kC190);
        lista(r.RegistroC191, RegistroC191Count, [this](TRegistroC191 &f) { linha<TRegistroC191>("C191", f, kC191); });
        lista(r.RegistroC195, RegistroC195Count, [this](TRegistroC195 &f) { linha<TRegistroC195>("C195", f, kC195); });
        lista(r.RegistroC198, RegistroC198Count, [this](TRegistroC198 &f) { linha<TRegistroC198>("C198", f, kCamposProcesso); });
        lista(r.RegistroC199, RegistroC199Count, [this](TRegistroC199 &f) { linha<TRegistroC199>("C199", f, kC199); });
    });
    // WriteGrupos may visit this establishment again in a later pass, which must then find only
    // new summaries.
    pai.RegistroC190.Clear();
}

void TBloco_C::WriteRegistroC380(TRegistroC010 &pai)
{
    // Writes both the PIS and the COFINS items of a summary before going on. The two lists are
    // independent, so one may be longer than the other or empty.
    lista(pai.RegistroC380, RegistroC380Count, [this](TRegistroC380 &r) {
        linha<TRegistroC380>("C380", r, kC380);
        lista(r.RegistroC381, RegistroC381Count, [this](TRegistroC381 &f) { linha<TRegistroC381>("C381", f, kC381); });
        lista(r.RegistroC385, RegistroC385Count, [this](TRegistroC385 &f) { linha<TRegistroC385>("C385", f, kC385); });
    });
    pai.RegistroC380.Clear();
}

void TBloco_C::WriteRegistroC395(TRegistroC010 &pai)
{
    // PIS and COFINS share one item register here, so a single list of children is enough.
    lista(pai.RegistroC395, RegistroC395Count, [this](TRegistroC395 &r) {
        linha<TRegistroC395>("C395", r, kC395);
        lista(r.RegistroC396, RegistroC396Count, [this](TRegistroC396 &f) { linha<TRegistroC396>("C396", f, kC396); });
    });
    pai.RegistroC395.Clear();
}

void TBloco_C::WriteRegistroC400(TRegistroC010 &pai)
{
    lista(pai.RegistroC400, RegistroC400Count, [this](TRegistroC400 &r) {
        linha<TRegistroC400>("C400", r, kC400);
        // Three levels deep: the items C481 and C485 belong to the daily C405, not to the cash
        // register, and all days of a C400 come before its C489 lines.
        lista(r.RegistroC405, RegistroC405Count, [this](TRegistroC405 &z) {
            linha<TRegistroC405>("C405", z, kC405);
            // Created anew for each C405 and cleared by the empty braces, so what the hook decided
            // for one day does not carry over to the next. PIS and COFINS have separate flags for
            // the same reason.
            std::array<bool, 5> pis{}, cofins{};
            // Captured by reference, because the flags have to last from one item to the next; a
            // copy in the lambda could not be changed by the hook.
            lista(z.RegistroC481, RegistroC481Count, [this, &pis](TRegistroC481 &f) {
                // The order of this list gives the flags their meaning: the first belongs to
                // VL_BC_PIS and the last to VL_PIS. Swapping two members would blank the wrong
                // field without any compile error.
                camposDoGancho(f, OnBeforeWriteRegistroC481, pis,
                               {&TRegistroC481::VL_BC_PIS, &TRegistroC481::ALIQ_PIS, &TRegistroC481::QUANT_BC_PIS,
                                &TRegistroC481::ALIQ_PIS_QUANT, &TRegistroC481::VL_PIS});
                linha<TRegistroC481>("C481", f, kC481);
            });
            lista(z.RegistroC485, RegistroC485Count, [this, &cofins](TRegistroC485 &f) {
                camposDoGancho(f, OnBeforeWriteRegistroC485, cofins,
                               {&TRegistroC485::VL_BC_COFINS, &TRegistroC485::ALIQ_COFINS,
                                &TRegistroC485::QUANT_BC_COFINS, &TRegistroC485::ALIQ_COFINS_QUANT,
                                &TRegistroC485::VL_COFINS});
                // Runs after the hook, so the line shows both the changes of the hook and the
                // fields blanked through its flags.
                linha<TRegistroC485>("C485", f, kC485);
            });
        });
        lista(r.RegistroC489, RegistroC489Count, [this](TRegistroC489 &f) { linha<TRegistroC489>("C489", f, kCamposProcesso); });
    });
    // The days and their items are stored inside the C400 records and go with them.
    pai.RegistroC400.Clear();
}

void TBloco_C::WriteRegistroC490(TRegistroC010 &pai)
{
    lista(pai.RegistroC490, RegistroC490Count, [this](TRegistroC490 &r) {
        linha<TRegistroC490>("C490", r, kC490);
        // Here the flags last for one C490, the direct parent of the items; C491 and C495 each
        // have their own set.
        std::array<bool, 5> pis{}, cofins{};
        lista(r.RegistroC491, RegistroC491Count, [this, &pis](TRegistroC491 &f) {
            // Uses its own hook, separate from that of C481. If none is set, the item is written
            // exactly as filled in.
            camposDoGancho(f, OnBeforeWriteRegistroC491, pis,
                           {&TRegistroC491::VL_BC_PIS, &TRegistroC491::ALIQ_PIS, &TRegistroC491::QUANT_BC_PIS,
                            &TRegistroC491::ALIQ_PIS_QUANT, &TRegistroC491::VL_PIS});
            linha<TRegistroC491>("C491", f, kC491);
        });
        lista(r.RegistroC495, RegistroC495Count, [this, &cofins](TRegistroC495 &f) {
            // Same order as for PIS: base, rate, quantity, rate per unit, tax.
            camposDoGancho(f, OnBeforeWriteRegistroC495, cofins,
                           {&TRegistroC495::VL_BC_COFINS, &TRegistroC495::ALIQ_COFINS, &TRegistroC495::QUANT_BC_COFINS,
                            &TRegistroC495::ALIQ_COFINS_QUANT, &TRegistroC495::VL_COFINS});
            linha<TRegistroC495>("C495", f, kC495);
        });
        // Written last, after all items of the summary, and without a hook.
        lista(r.RegistroC499, RegistroC499Count, [this](TRegistroC499 &f) { linha<TRegistroC499>("C499", f, kCamposProcesso); });
    });
    // The items already settled by the hooks are dropped here, so the hooks do not see them again
    // in a later pass.
    pai.RegistroC490.Clear();
}

void TBloco_C::WriteRegistroC500(TRegistroC010 &pai)
{
    // C501 and C505 use field tables shared with other registers of the same type, so a change to
    // kCamposCreditoPis or kCamposCreditoCofins is not limited to block C.
    lista(pai.RegistroC500, RegistroC500Count, [this](TRegistroC500 &r) {
        linha<TRegistroC500>("C500", r, kC500);
        lista(r.RegistroC501, RegistroC501Count, [this](TRegistroC501 &f) { linha<TRegistroC501>("C501", f, kCamposCreditoPis); });
        lista(r.RegistroC505, RegistroC505Count, [this](TRegistroC505 &f) { linha<TRegistroC505>("C505", f, kCamposCreditoCofins); });
        lista(r.RegistroC509, RegistroC509Count, [this](TRegistroC509 &f) { linha<TRegistroC509>("C509", f, kCamposProcesso); });
    });
    // As with the other groups, the counters stay as they are and only the data goes, so Contador
    // still reports the lines written.
    pai.RegistroC500.Clear();
}

void TBloco_C::WriteRegistroC600(TRegistroC010 &pai)
{
    // The same pattern with the shared item tables: PIS items, then COFINS items, then the
    // processes of each C600.
    lista(pai.RegistroC600, RegistroC600Count, [this](TRegistroC600 &r) {
        linha<TRegistroC600>("C600", r, kC600);
        lista(r.RegistroC601, RegistroC601Count, [this](TRegistroC601 &f) { linha<TRegistroC601>("C601", f, kCamposItemPis); });
        lista(r.RegistroC605, RegistroC605Count, [this](TRegistroC605 &f) { linha<TRegistroC605>("C605", f, kCamposItemCofins); });
        lista(r.RegistroC609, RegistroC609Count, [this](TRegistroC609 &f) { linha<TRegistroC609>("C609", f, kCamposProcesso); });
    });
    pai.RegistroC600.Clear();
}

void TBloco_C::WriteRegistroC860(TRegistroC010 &pai)
{
    // Reached only for periods from kDesdeC860 on. Unlike the other summaries, this one fills in
    // the empty values of its items, as described at each step.
    lista(pai.RegistroC860, RegistroC860Count, [this](TRegistroC860 &r) {
        linha<TRegistroC860>("C860", r, kC860);
        lista(r.RegistroC870, RegistroC870Count, [this](TRegistroC870 &f) {
            // Fills in the rates too, although the substitution case below may empty them again.
            // The order matters: run the other way round, a blanked rate would come back as zero.
            for (QVariant *v : {&f.VL_ITEM, &f.VL_DESC, &f.VL_BC_PIS, &f.VL_PIS, &f.VL_BC_COFINS, &f.VL_COFINS,
                                &f.ALIQ_PIS, &f.ALIQ_COFINS})
                zeroSeVazio(*v);
            // A rate of 0 under substitution (CST 05) is left empty.
            if (f.CST_PIS == stpisValorAliquotaPorST)
                vazioSeZero(f.ALIQ_PIS);
            // PIS and COFINS are tested separately, since an item can be under substitution for
            // one and not for the other. Only a zero rate is emptied; with 7.6 the rate is still
            // written.
            if (f.CST_COFINS == stcofinsValorAliquotaPorST)
                vazioSeZero(f.ALIQ_COFINS);
            linha<TRegistroC870>("C870", f, kC870);
        });
        lista(r.RegistroC880, RegistroC880Count, [this](TRegistroC880 &f) {
            // No exception for substitution here: an empty quantity or unit rate always ends as
            // zero.
            for (QVariant *v : {&f.VL_ITEM, &f.QUANT_BC_PIS, &f.ALIQ_PIS_QUANT, &f.VL_PIS, &f.QUANT_BC_COFINS,
                                &f.ALIQ_COFINS_QUANT, &f.VL_COFINS})
                zeroSeVazio(*v);
            linha<TRegistroC880>("C880", f, kC880);
        });
        lista(r.RegistroC890, RegistroC890Count, [this](TRegistroC890 &f) { linha<TRegistroC890>("C890", f, kCamposProcesso); });
    });
    // Runs only when the group was written, because the date test in WriteGrupos guards the whole
    // method.
    pai.RegistroC860.Clear();
}
}
