/*
 * Writes the registers of block 1 of the EFD, the Brazilian SPED tax file, below its opening
 * register 1001. A table per register pairs field names and layout descriptions with the record
 * members, or small functions, that supply the values. WriteFilhos starts from the 1001 record in
 * m_abre and calls the top-level writers in ascending order. Writers of registers with children go
 * down to them record by record, so a child line stands under its own parent. The same tables are
 * handed out by Tabelas, while the counters filled during writing are read back through Contador.
 */
#include "sped/efd/DOVaEFDBloco_1_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
using sped::Campo;

// Names of their own: in a unity build this file shares one translation unit with the other blocks.
namespace bloco1
{
namespace
{
// The period from which 1310 carries the tank's capacity.
constexpr int kCapacidade2026 = 20260101;

// The member pointer is a template argument, so each use yields a plain function that a field
// table can hold as its getter. When the member is an enum, the number written is the enumerator's
// own value; reordering such an enum would change the file without any compile error.
template <class R, auto M>
qint64 numero(const R &r)
{
    // The explicit cast is needed for scoped enums, which do not convert to an integer on their
    // own.
    return qint64(r.*M);
}

// Non-empty and digits only, once surrounding blanks are removed.
bool soDigitos(const QString &s)
{
    // Only this copy is trimmed. The caller's string keeps its blanks, so " 123 " passes the test
    // and still holds them afterwards.
    const QString t = s.trimmed();
    // Without this test the loop below would have nothing to refuse, and an empty or blank number
    // would count as valid.
    if (t.isEmpty())
        return false;
    // The comparison with '0' and '9' is narrower than QChar::isDigit, which also accepts the
    // digits of other scripts. "12A" fails at the A, "-5" at the sign and "1.000" at the point.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// clang-format off
using C1010 = Campo<TRegistro1010>;
using R1010 = TRegistro1010;
// The entries stand in the order of the layout, because a SPED line identifies a field by its
// position. The text after the name gives type, size, decimals and O or OC. The fields bound to a
// version are the last four: three start at vlVersao112 and one at vlVersao113, so the first nine
// keep their places in older layouts.
const C1010 k1010[] = {
    C1010::txt("IND_EXP", "C 001* - O", &R1010::IND_EXP),
    C1010::txt("IND_CCRF", "C 001* - O", &R1010::IND_CCRF),
    C1010::txt("IND_COMB", "C 001* - O", &R1010::IND_COMB),
    C1010::txt("IND_USINA", "C 001* - O", &R1010::IND_USINA),
    C1010::txt("IND_VA", "C 001* - O", &R1010::IND_VA),
    C1010::txt("IND_EE", "C 001* - O", &R1010::IND_EE),
    C1010::txt("IND_CART", "C 001* - O", &R1010::IND_CART),
    C1010::txt("IND_FORM", "C 001* - O", &R1010::IND_FORM),
    C1010::txt("IND_AER", "C 001* - O", &R1010::IND_AER),
    C1010::txt("IND_GIAF1", "C 001* - O", &R1010::IND_GIAF1).desdeVersao(vlVersao112),
    C1010::txt("IND_GIAF3", "C 001* - O", &R1010::IND_GIAF3).desdeVersao(vlVersao112),
    C1010::txt("IND_GIAF4", "C 001* - O", &R1010::IND_GIAF4).desdeVersao(vlVersao112),
    C1010::txt("IND_REST_RESSARC_COMPL_ICMS", "C 001* - O", &R1010::IND_REST_RESSARC_COMPL_ICMS)
        .desdeVersao(vlVersao113),
};

// Bill of lading codes, indexed by TDOVaConhecEmbarque (no "05" nor "15" in the layout).
const char *const kTpChc[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12", "13", "14", "16",
    "17", "18", "19", "20", "91", "92", "93", "99"};
// Only the length is checked: 22 strings, so ceCOutros must be 21. A value added to the enum
// before it without a string here stops the build, but two swapped strings would pass. The gaps
// shift the index away from the code: index 4 gives "06", not "05".
static_assert(std::size(kTpChc) == ceCOutros + 1);

using C1100 = Campo<TRegistro1100>;
using R1100 = TRegistro1100;
// TP_CHC is used directly as an index into kTpChc, so it must hold a value from 0 to 21. The unary
// plus turns the lambda into an ordinary function pointer, the same kind of getter that numero
// supplies for IND_DOC and NAT_EXP.
const C1100 k1100[] = {
    C1100::inteiro("IND_DOC", "N 001* - O", numero<R1100, &R1100::IND_DOC>),
    C1100::txt("NRO_DE", "C 014 - O", &R1100::NRO_DE),
    C1100::data("DT_DE", "N 008* - O", &R1100::DT_DE, true),
    C1100::inteiro("NAT_EXP", "N 001* - O", numero<R1100, &R1100::NAT_EXP>),
    C1100::txt("NRO_RE", "N 012 - OC", &R1100::NRO_RE),
    C1100::data("DT_RE", "N 008* - OC", &R1100::DT_RE, true),
    C1100::txt("CHC_EMB", "C 018 - OC", &R1100::CHC_EMB),
    C1100::data("DT_CHC", "N 008* - OC", &R1100::DT_CHC, true),
    C1100::data("DT_AVB", "N 008* - O", &R1100::DT_AVB, true),
    C1100::txt("TP_CHC", "N 002* - O", +[](const R1100 &r) { return QString::fromLatin1(kTpChc[r.TP_CHC]); }),
    C1100::txt("PAIS", "N 003 - O", &R1100::PAIS),
};

using C1105 = Campo<TRegistro1105>;
using R1105 = TRegistro1105;
// Fields the layout calls N are still kept as text when they are identifiers. The 44 digits of
// CHV_NFE would not fit a qint64, which holds 19 at most, and a number would also drop leading
// zeros.
const C1105 k1105[] = {
    C1105::txt("COD_MOD", "C 002* - O", &R1105::COD_MOD),
    C1105::txt("SERIE", "C 003 - OC", &R1105::SERIE),
    C1105::txt("NUM_DOC", "N 009 - O", &R1105::NUM_DOC),
    C1105::txt("CHV_NFE", "N 044* - OC", &R1105::CHV_NFE),
    C1105::data("DT_DOC", "N 008* - O", &R1105::DT_DOC, true),
    C1105::txt("COD_ITEM", "C 060 - O", &R1105::COD_ITEM),
};

using C1110 = Campo<TRegistro1110>;
using R1110 = TRegistro1110;
// The 3 passed for QTD matches the "03" in its description. The two are written separately, so a
// change in the number of decimals has to be made in both.
const C1110 k1110[] = {
    C1110::txt("COD_PART", "C 060 - O", &R1110::COD_PART),
    C1110::txt("COD_MOD", "C 002* - O", &R1110::COD_MOD),
    C1110::txt("SER", "C 004 - OC", &R1110::SER),
    C1110::txt("NUM_DOC", "N 009 - O", &R1110::NUM_DOC),
    C1110::data("DT_DOC", "N 008* - O", &R1110::DT_DOC, true),
    C1110::txt("CHV_NFE", "N 044* - OC", &R1110::CHV_NFE),
    C1110::txt("NR_MEMO", "N - - OC", &R1110::NR_MEMO),
    C1110::dec("QTD", "N - 03 O", &R1110::QTD, 3),
    C1110::txt("UNID", "C 006 - O", &R1110::UNID),
};

using C1200 = Campo<TRegistro1200>;
using R1200 = TRegistro1200;
// The closing balance SLD_CRED_FIM is read from the record like the other amounts. Nothing here
// works it out from the opening balance, the credits and the use, so whoever fills the record must
// supply it.
const C1200 k1200[] = {
    C1200::txt("COD_AJ_APUR", "C 008* - O", &R1200::COD_AJ_APUR),
    C1200::num("SLD_CRED", "N - 02 O", &R1200::SLD_CRED),
    C1200::num("CRED_APR", "N - 02 O", &R1200::CRED_APR),
    C1200::num("CRED_RECEB", "N - 02 O", &R1200::CRED_RECEB),
    C1200::num("CRED_UTIL", "N - 02 O", &R1200::CRED_UTIL),
    C1200::num("SLD_CRED_FIM", "N - 02 O", &R1200::SLD_CRED_FIM),
};

using C1210 = Campo<TRegistro1210>;
using R1210 = TRegistro1210;
const C1210 k1210[] = {
    C1210::txt("TIPO_UTIL", "C 004* - O", &R1210::TIPO_UTIL),
    C1210::txt("NR_DOC", "C - - OC", &R1210::NR_DOC),
    C1210::num("VL_CRED_UTIL", "N - 02 O", &R1210::VL_CRED_UTIL),
    C1210::txt("CHV_DOCe", "N 044* - OC", &R1210::CHV_DOCe),
};

using C1250 = Campo<TRegistro1250>;
using R1250 = TRegistro1250;
const C1250 k1250[] = {
    C1250::num("VL_CREDITO_ICMS_OP", "N - 02 O", &R1250::VL_CREDITO_ICMS_OP),
    C1250::num("VL_ICMS_ST_REST", "N - 02 O", &R1250::VL_ICMS_ST_REST),
    C1250::num("VL_FCP_ST_REST", "N - 02 O", &R1250::VL_FCP_ST_REST),
    C1250::num("VL_ICMS_ST_COMPL", "N - 02 O", &R1250::VL_ICMS_ST_COMPL),
    C1250::num("VL_FCP_ST_COMPL", "N - 02 O", &R1250::VL_FCP_ST_COMPL),
};

using C1255 = Campo<TRegistro1255>;
using R1255 = TRegistro1255;
// After the reason code come the same five amounts as in 1250, in the same order, with names
// ending in _MOT. A field added to one table probably needs its partner in the other.
const C1255 k1255[] = {
    C1255::txt("COD_MOT_REST_COMPL", "C 005* - O", &R1255::COD_MOT_REST_COMPL),
    C1255::num("VL_CREDITO_ICMS_OP_MOT", "N - 02 O", &R1255::VL_CREDITO_ICMS_OP_MOT),
    C1255::num("VL_ICMS_ST_REST_MOT", "N - 02 O", &R1255::VL_ICMS_ST_REST_MOT),
    C1255::num("VL_FCP_ST_REST_MOT", "N - 02 O", &R1255::VL_FCP_ST_REST_MOT),
    C1255::num("VL_ICMS_ST_COMPL_MOT", "N - 02 O", &R1255::VL_ICMS_ST_COMPL_MOT),
    C1255::num("VL_FCP_ST_COMPL_MOT", "N - 02 O", &R1255::VL_FCP_ST_COMPL_MOT),
};

using C1300 = Campo<TRegistro1300>;
using R1300 = TRegistro1300;
// Opening stock, entries, availability, sales, losses and gains are copied from the record with
// three decimals. The derived volumes, such as VOL_DISP and ESTQ_ESCR, must already be filled in,
// since no sum is done here.
const C1300 k1300[] = {
    C1300::txt("COD_ITEM", "C 060 - O", &R1300::COD_ITEM),
    C1300::data("DT_FECH", "N 008* - O", &R1300::DT_FECH, true),
    C1300::dec("ESTQ_ABERT", "N - 03 O", &R1300::ESTQ_ABERT, 3),
    C1300::dec("VOL_ENTR", "N - 03 O", &R1300::VOL_ENTR, 3),
    C1300::dec("VOL_DISP", "N - 03 O", &R1300::VOL_DISP, 3),
    C1300::dec("VOL_SAIDAS", "N - 03 O", &R1300::VOL_SAIDAS, 3),
    C1300::dec("ESTQ_ESCR", "N - 03 O", &R1300::ESTQ_ESCR, 3),
    C1300::dec("VAL_AJ_PERDA", "N - 03 O", &R1300::VAL_AJ_PERDA, 3),
    C1300::dec("VAL_AJ_GANHO", "N - 03 O", &R1300::VAL_AJ_GANHO, 3),
    C1300::dec("FECH_FISICO", "N - 03 O", &R1300::FECH_FISICO, 3),
};

using C1310 = Campo<TRegistro1310>;
using R1310 = TRegistro1310;
// The eight volumes repeat those of 1300, this time for one tank. CAP_TANQUE depends on a date and
// not on a layout version, hence desdeData with kCapacidade2026 where other tables use
// desdeVersao. It comes last, so the earlier fields keep their positions in periods before that
// date.
const C1310 k1310[] = {
    C1310::txt("NUM_TANQUE", "C 003 - O", &R1310::NUM_TANQUE),
    C1310::dec("ESTQ_ABERT", "N - 03 O", &R1310::ESTQ_ABERT, 3),
    C1310::dec("VOL_ENTR", "N - 03 O", &R1310::VOL_ENTR, 3),
    C1310::dec("VOL_DISP", "N - 03 O", &R1310::VOL_DISP, 3),
    C1310::dec("VOL_SAIDAS", "N - 03 O", &R1310::VOL_SAIDAS, 3),
    C1310::dec("ESTQ_ESCR", "N - 03 O", &R1310::ESTQ_ESCR, 3),
    C1310::dec("VAL_AJ_PERDA", "N - 03 O", &R1310::VAL_AJ_PERDA, 3),
    C1310::dec("VAL_AJ_GANHO", "N - 03 O", &R1310::VAL_AJ_GANHO, 3),
    C1310::dec("FECH_FISICO", "N - 03 O", &R1310::FECH_FISICO, 3),
    C1310::inteiro("CAP_TANQUE", "N 006 - O", &R1310::CAP_TANQUE, 6).desdeData(kCapacidade2026),
};

using C1320 = Campo<TRegistro1320>;
using R1320 = TRegistro1320;
// The closing reading VAL_FECHA comes before the opening reading VAL_ABERT. Putting them in the
// more natural order would exchange two columns of the file, and as both are read the same way the
// compiler would not notice.
const C1320 k1320[] = {
    C1320::txt("NUM_BICO", "N - - O", &R1320::NUM_BICO),
    C1320::txt("NR_INTERV", "N - - OC", &R1320::NR_INTERV),
    C1320::txt("MOT_INTERV", "C 050 - OC", &R1320::MOT_INTERV),
    C1320::txt("NOM_INTERV", "C 030 - OC", &R1320::NOM_INTERV),
    C1320::txt("CNPJ_INTERV", "N 014* - OC", &R1320::CNPJ_INTERV),
    C1320::txt("CPF_INTERV", "N 011* - OC", &R1320::CPF_INTERV),
    C1320::dec("VAL_FECHA", "N - 03 O", &R1320::VAL_FECHA, 3),
    C1320::dec("VAL_ABERT", "N - 03 O", &R1320::VAL_ABERT, 3),
    C1320::dec("VOL_AFERI", "N - 03 OC", &R1320::VOL_AFERI, 3),
    C1320::dec("VOL_VENDAS", "N - 03 O", &R1320::VOL_VENDAS, 3),
};

using C1350 = Campo<TRegistro1350>;
using R1350 = TRegistro1350;
const C1350 k1350[] = {
    C1350::txt("SERIE", "C - - O", &R1350::SERIE),
    C1350::txt("FABRICANTE", "C 060 - O", &R1350::FABRICANTE),
    C1350::txt("MODELO", "C - - O", &R1350::MODELO),
    C1350::inteiro("TIPO_MEDICAO", "C 001 - O", numero<R1350, &R1350::TIPO_MEDICAO>),
};

using C1360 = Campo<TRegistro1360>;
const C1360 k1360[] = {
    C1360::txt("NUM_LACRE", "C 020 - O", &TRegistro1360::NUM_LACRE),
    C1360::data("DT_APLICACAO", "N 008* - O", &TRegistro1360::DT_APLICACAO, true),
};

using C1370 = Campo<TRegistro1370>;
// NUM_BICO and NUM_TANQUE use the same names as the fields of 1320 and 1310. No code here compares
// them, so the caller has to keep the numbers consistent between the registers.
const C1370 k1370[] = {
    C1370::txt("NUM_BICO", "N 003 - O", &TRegistro1370::NUM_BICO),
    C1370::txt("COD_ITEM", "C 060 - O", &TRegistro1370::COD_ITEM),
    C1370::txt("NUM_TANQUE", "C 003 - O", &TRegistro1370::NUM_TANQUE),
};

using C1390 = Campo<TRegistro1390>;
const C1390 k1390[] = {
    C1390::txt("COD_PROD", "N 002* - O", &TRegistro1390::COD_PROD),
};

using C1391 = Campo<TRegistro1391>;
using R1391 = TRegistro1391;
// The register grew twice, each time at its end. The first 16 fields have no version bound, three
// more start at vlVersao113 and another three at vlVersao117, which makes 16, 19 or 22 fields
// after the register code. A new field belongs after these, with its own desdeVersao.
const C1391 k1391[] = {
    C1391::data("DT_REGISTRO", "C 008* - O", &R1391::DT_REGISTRO, true),
    C1391::num("QTD_MOID", "N - 02 OC", &R1391::QTD_MOID),
    C1391::num("ESTQ_INI", "N - 02 O", &R1391::ESTQ_INI),
    C1391::num("QTD_PRODUZ", "N - 02 OC", &R1391::QTD_PRODUZ),
    C1391::num("ENT_ANID_HID", "N - 02 OC", &R1391::ENT_ANID_HID),
    C1391::num("OUTR_ENTR", "N - 02 OC", &R1391::OUTR_ENTR),
    C1391::num("PERDA", "N - 02 OC", &R1391::PERDA),
    C1391::num("CONS", "N - 02 OC", &R1391::CONS),
    C1391::num("SAI_ANI_HID", "N - 02 OC", &R1391::SAI_ANI_HID),
    C1391::num("SAIDAS", "N - 02 OC", &R1391::SAIDAS),
    C1391::num("ESTQ_FIN", "N - 02 O", &R1391::ESTQ_FIN),
    C1391::num("ESTQ_INI_MEL", "N - 02 OC", &R1391::ESTQ_INI_MEL),
    C1391::num("PROD_DIA_MEL", "N - 02 OC", &R1391::PROD_DIA_MEL),
    C1391::num("UTIL_MEL", "N - 02 OC", &R1391::UTIL_MEL),
    C1391::num("PROD_ALC_MEL", "N - 02 OC", &R1391::PROD_ALC_MEL),
    C1391::txt("OBS", "C - - OC", &R1391::OBS),
    C1391::txt("COD_ITEM", "C 060 - O", &R1391::COD_ITEM).desdeVersao(vlVersao113),
    // The layout's codes have two digits ("02"): a bare "2" would be refused.
    C1391::inteiro("TP_RESIDUO", "N 002* - O", &R1391::TP_RESIDUO, 2).desdeVersao(vlVersao113),
    C1391::num("QTD_RESIDUO", "N - 02 O", &R1391::QTD_RESIDUO).desdeVersao(vlVersao113),
    C1391::num("QTD_RESIDUO_DDG", "N - 02 O", &R1391::QTD_RESIDUO_DDG).desdeVersao(vlVersao117),
    C1391::num("QTD_RESIDUO_WDG", "N - 02 O", &R1391::QTD_RESIDUO_WDG).desdeVersao(vlVersao117),
    C1391::num("QTD_RESIDUO_CANA", "N - 02 O", &R1391::QTD_RESIDUO_CANA).desdeVersao(vlVersao117),
};

using C1400 = Campo<TRegistro1400>;
using R1400 = TRegistro1400;
// Both codes are trimmed before use, unlike most text fields in these tables, which are given as
// plain member pointers.
const C1400 k1400[] = {
    C1400::txt("COD_ITEM_IPM", "C 060 - O", +[](const R1400 &r) {
        // The specific code wins and COD_ITEM is the fallback. Trimming comes first so that a
        // field of blanks counts as empty: with COD_ITEM_IPM "  " and COD_ITEM "A1 " the result is
        // "A1".
        const QString ipm = r.COD_ITEM_IPM.trimmed();
        return ipm.isEmpty() ? r.COD_ITEM.trimmed() : ipm;
    }),
    C1400::txt("MUN", "N 007* - O", +[](const R1400 &r) { return r.MUN.trimmed(); }),
    C1400::num("VALOR", "N - 02 O", &R1400::VALOR),
};

// Consumption classes "01" to "08", indexed by TDOVaClasseConsumo.
QString classeConsumo(const TRegistro1500 &r)
{
    // The enum starts at 0 and the codes at 1, hence the + 1. Width 2 with '0' as fill gives the
    // leading zero: value 0 becomes "01" and value 7 becomes "08". The result depends on the
    // enum's order, so new classes can only go at its end.
    return QStringLiteral("%1").arg(int(r.COD_CONS) + 1, 2, 10, QLatin1Char('0'));
}

using C1500 = Campo<TRegistro1500>;
using R1500 = TRegistro1500;
// Enums whose codes do not follow from their position go through a conversion function, as COD_SIT
// and COD_GRUPO_TENSAO do. COD_CONS can be calculated, so it uses classeConsumo instead.
const C1500 k1500[] = {
    C1500::txt("IND_OPER", "C 001* - O", &R1500::IND_OPER),
    C1500::txt("IND_EMIT", "C 001* - O", &R1500::IND_EMIT),
    C1500::txt("COD_PART", "C 060 - O", &R1500::COD_PART),
    C1500::txt("COD_MOD", "C 002* - O", &R1500::COD_MOD),
    C1500::txt("COD_SIT", "N 002* - O", +[](const R1500 &r) { return CodSitToStr(r.COD_SIT); }),
    C1500::txt("SER", "C 004 - OC", &R1500::SER),
    C1500::txt("SUB", "N 003 - OC", &R1500::SUB),
    C1500::txt("COD_CONS", "C 002* - O", classeConsumo),
    C1500::txt("NUM_DOC", "N 009 - O", &R1500::NUM_DOC),
    C1500::data("DT_DOC", "N 008* - O", &R1500::DT_DOC, true),
    C1500::data("DT_E_S", "N 008* - O", &R1500::DT_E_S, true),
    C1500::num("VL_DOC", "N - 02 O", &R1500::VL_DOC),
    C1500::num("VL_DESC", "N - 02 OC", &R1500::VL_DESC),
    C1500::num("VL_FORN", "N - 02 O", &R1500::VL_FORN),
    C1500::num("VL_SERV_NT", "N - 02 OC", &R1500::VL_SERV_NT),
    C1500::num("VL_TERC", "N - 02 OC", &R1500::VL_TERC),
    C1500::num("VL_DA", "N - 02 OC", &R1500::VL_DA),
    C1500::num("VL_BC_ICMS", "N - 02 OC", &R1500::VL_BC_ICMS),
    C1500::num("VL_ICMS", "N - 02 OC", &R1500::VL_ICMS),
    C1500::num("VL_BC_ICMS_ST", "N - 02 OC", &R1500::VL_BC_ICMS_ST),
    C1500::num("VL_ICMS_ST", "N - 02 OC", &R1500::VL_ICMS_ST),
    C1500::txt("COD_INF", "C 006 - OC", &R1500::COD_INF),
    C1500::num("VL_PIS", "N - 02 OC", &R1500::VL_PIS),
    C1500::num("VL_COFINS", "N - 02 OC", &R1500::VL_COFINS),
    // No connection type is an empty field, as in C500 (never "1", single-phase).
    C1500::txt("TP_LIGACAO", "N 001* - OC", +[](const R1500 &r) {
        // The test has to come before the conversion, so that tlNenhum does not reach
        // TipoLigacaoToInt and come back as the number of some connection type.
        return r.TP_LIGACAO == tlNenhum ? QString() : QString::number(TipoLigacaoToInt(r.TP_LIGACAO));
    }),
    C1500::txt("COD_GRUPO_TENSAO", "C 002* - OC", +[](const R1500 &r) { return GrupoTensaoToStr(r.COD_GRUPO_TENSAO); }),
};

using C1510 = Campo<TRegistro1510>;
using R1510 = TRegistro1510;
// IND_REC is a character field in the layout but a number in the record, so numero supplies it and
// the enum value itself is the code. CST_ICMS and CFOP pass their sizes, 3 and 4, in agreement
// with their descriptions.
const C1510 k1510[] = {
    C1510::txt("NUM_ITEM", "N 003 - O", &R1510::NUM_ITEM),
    C1510::txt("COD_ITEM", "C 060 - O", &R1510::COD_ITEM),
    C1510::txt("COD_CLASS", "N 004* - O", &R1510::COD_CLASS),
    C1510::dec("QTD", "N - 03 OC", &R1510::QTD, 3),
    C1510::txt("UNID", "C 006 - OC", &R1510::UNID),
    C1510::num("VL_ITEM", "N - 02 O", &R1510::VL_ITEM),
    C1510::num("VL_DESC", "N - 02 OC", &R1510::VL_DESC),
    C1510::txt("CST_ICMS", "N 003* - O", &R1510::CST_ICMS, 3),
    C1510::txt("CFOP", "N 004* - O", &R1510::CFOP, 4),
    C1510::num("VL_BC_ICMS", "N - 02 OC", &R1510::VL_BC_ICMS),
    C1510::num("ALIQ_ICMS", "N 006 02 OC", &R1510::ALIQ_ICMS),
    C1510::num("VL_ICMS", "N - 02 OC", &R1510::VL_ICMS),
    C1510::num("VL_BC_ICMS_ST", "N - 02 OC", &R1510::VL_BC_ICMS_ST),
    C1510::num("ALIQ_ST", "N - 02 OC", &R1510::ALIQ_ST),
    C1510::num("VL_ICMS_ST", "N - 02 OC", &R1510::VL_ICMS_ST),
    C1510::inteiro("IND_REC", "C 001* - O", numero<R1510, &R1510::IND_REC>),
    C1510::txt("COD_PART", "C 060 - OC", &R1510::COD_PART),
    C1510::num("VL_PIS", "N - 02 OC", &R1510::VL_PIS),
    C1510::num("VL_COFINS", "N - 02 OC", &R1510::VL_COFINS),
    C1510::txt("COD_CTA", "C - - OC", &R1510::COD_CTA),
};

using C1600 = Campo<TRegistro1600>;
const C1600 k1600[] = {
    C1600::txt("COD_PART", "C 060 - O", &TRegistro1600::COD_PART),
    C1600::num("TOT_CREDITO", "N - 02 O", &TRegistro1600::TOT_CREDITO),
    C1600::num("TOT_DEBITO", "N - 02 O", &TRegistro1600::TOT_DEBITO),
};

using C1601 = Campo<TRegistro1601>;
// Neither 1600 nor 1601 is tied to a layout version here, and WriteFilhos calls the writers of
// both. Which of them belongs in a given period is therefore decided by whoever fills the two
// lists.
const C1601 k1601[] = {
    C1601::txt("COD_PART_IP", "C 060 - O", &TRegistro1601::COD_PART_IP),
    C1601::txt("COD_PART_IT", "C 060 - OC", &TRegistro1601::COD_PART_IT),
    C1601::num("TOT_VS", "N - 02 O", &TRegistro1601::TOT_VS),
    C1601::num("TOT_ISS", "N - 02 O", &TRegistro1601::TOT_ISS),
    C1601::num("TOT_OUTROS", "N - 02 O", &TRegistro1601::TOT_OUTROS),
};

// The numbers are checked by the register's writer, with messages of its own.
using C1700 = Campo<TRegistro1700>;
using R1700 = TRegistro1700;
// The three fields marked checadoNoRegistro correspond to the three Check calls in
// WriteRegistro1700. Removing a check there while leaving the mark here, or the other way round,
// would break that pairing.
const C1700 k1700[] = {
    C1700::txt("COD_DISP", "C 002* - O", +[](const R1700 &r) { return QString::number(int(r.COD_DISP)); }, 2),
    C1700::txt("COD_MOD", "C 002* - O", &R1700::COD_MOD, 2),
    C1700::txt("SER", "C 004 - OC", &R1700::SER, 4),
    C1700::txt("SUB", "C 003 - OC", &R1700::SUB, 3),
    C1700::txt("NUM_DOC_INI", "N 012 - O", &R1700::NUM_DOC_INI, 12).checadoNoRegistro(),
    C1700::txt("NUM_DOC_FIN", "N 012 - O", &R1700::NUM_DOC_FIN, 12).checadoNoRegistro(),
    C1700::txt("NUM_AUT", "N 060 - O", &R1700::NUM_AUT, 60).checadoNoRegistro(),
};

using C1710 = Campo<TRegistro1710>;
// Same arrangement as in 1700, with two marked numbers and two checks in WriteRegistro1710.
const C1710 k1710[] = {
    C1710::txt("NUM_DOC_INI", "N 012 - O", &TRegistro1710::NUM_DOC_INI, 12).checadoNoRegistro(),
    C1710::txt("NUM_DOC_FIN", "N 012 - O", &TRegistro1710::NUM_DOC_FIN, 12).checadoNoRegistro(),
};

// Every value is an empty field when zero.
using C1800 = Campo<TRegistro1800>;
using R1800 = TRegistro1800;
// The final true in each entry asks for this; the num entries of the other tables leave it out. An
// empty field still keeps its separators, so a zero VL_PASS does not move VL_FAT into its place.
const C1800 k1800[] = {
    C1800::num("VL_CARGA", "N - 02 O", &R1800::VL_CARGA, true),
    C1800::num("VL_PASS", "N - 02 O", &R1800::VL_PASS, true),
    C1800::num("VL_FAT", "N - 02 O", &R1800::VL_FAT, true),
    C1800::num("IND_RAT", "N 008 06 O", &R1800::IND_RAT, true),
    C1800::num("VL_ICMS_ANT", "N - 02 O", &R1800::VL_ICMS_ANT, true),
    C1800::num("VL_BC_ICMS", "N - 02 O", &R1800::VL_BC_ICMS, true),
    C1800::num("VL_ICMS_APUR", "N - 02 O", &R1800::VL_ICMS_APUR, true),
    C1800::num("VL_BC_ICMS_APUR", "N - 02 O", &R1800::VL_BC_ICMS_APUR, true),
    C1800::num("VL_DIF", "N - 02 O", &R1800::VL_DIF, true),
};

using C1900 = Campo<TRegistro1900>;
const C1900 k1900[] = {
    C1900::txt("IND_APUR_ICMS", "C 001* - O", &TRegistro1900::IND_APUR_ICMS, 1),
    C1900::txt("DESCR_COMPL_OUT_APUR", "C - - O", &TRegistro1900::DESCR_COMPL_OUT_APUR),
};

using C1910 = Campo<TRegistro1910>;
const C1910 k1910[] = {
    C1910::data("DT_INI", "N 008* - O", &TRegistro1910::DT_INI, true),
    C1910::data("DT_FIN", "N 008* - O", &TRegistro1910::DT_FIN, true),
};

using C1920 = Campo<TRegistro1920>;
using R1920 = TRegistro1920;
// Twelve amounts are read the same way, so a swapped pair would compile and put a value in the
// wrong column. The name in quotes and the member have to be kept equal by hand. The balances and
// VL_ICMS_RECOLHER_OA come from the record and are not recalculated.
const C1920 k1920[] = {
    C1920::num("VL_TOT_TRANSF_DEBITOS_OA", "N - 02 O", &R1920::VL_TOT_TRANSF_DEBITOS_OA),
    C1920::num("VL_TOT_AJ_DEBITOS_OA", "N - 02 O", &R1920::VL_TOT_AJ_DEBITOS_OA),
    C1920::num("VL_ESTORNOS_CRED_OA", "N - 02 O", &R1920::VL_ESTORNOS_CRED_OA),
    C1920::num("VL_TOT_TRANSF_CREDITOS_OA", "N - 02 O", &R1920::VL_TOT_TRANSF_CREDITOS_OA),
    C1920::num("VL_TOT_AJ_CREDITOS_OA", "N - 02 O", &R1920::VL_TOT_AJ_CREDITOS_OA),
    C1920::num("VL_ESTORNOS_DEB_OA", "N - 02 O", &R1920::VL_ESTORNOS_DEB_OA),
    C1920::num("VL_SLD_CREDOR_ANT_OA", "N - 02 O", &R1920::VL_SLD_CREDOR_ANT_OA),
    C1920::num("VL_SLD_APURADO_OA", "N - 02 O", &R1920::VL_SLD_APURADO_OA),
    C1920::num("VL_TOT_DED", "N - 02 O", &R1920::VL_TOT_DED),
    C1920::num("VL_ICMS_RECOLHER_OA", "N - 02 O", &R1920::VL_ICMS_RECOLHER_OA),
    C1920::num("VL_SLD_CREDOR_TRANSP_OA", "N - 02 O", &R1920::VL_SLD_CREDOR_TRANSP_OA),
    C1920::num("DEB_ESP_OA", "N - 02 O", &R1920::DEB_ESP_OA),
};

using C1921 = Campo<TRegistro1921>;
const C1921 k1921[] = {
    C1921::txt("COD_AJ_APUR", "C 008* - O", &TRegistro1921::COD_AJ_APUR),
    C1921::txt("DESCR_COMPL_AJ", "C - - OC", &TRegistro1921::DESCR_COMPL_AJ),
    C1921::num("VL_AJ_APUR", "N - 02 O", &TRegistro1921::VL_AJ_APUR),
};

using C1922 = Campo<TRegistro1922>;
const C1922 k1922[] = {
    C1922::txt("NUM_DA", "C - - OC", &TRegistro1922::NUM_DA),
    C1922::txt("NUM_PROC", "C 060 - OC", &TRegistro1922::NUM_PROC),
    C1922::txt("IND_PROC", "C 001* - OC", &TRegistro1922::IND_PROC),
    C1922::txt("PROC", "C - - OC", &TRegistro1922::PROC),
    C1922::txt("TXT_COMPL", "C - - OC", &TRegistro1922::TXT_COMPL),
};

using C1923 = Campo<TRegistro1923>;
using R1923 = TRegistro1923;
const C1923 k1923[] = {
    C1923::txt("COD_PART", "C 060 - O", &R1923::COD_PART),
    C1923::txt("COD_MOD", "C 002* - O", &R1923::COD_MOD),
    C1923::txt("SER", "C 004 - OC", &R1923::SER),
    C1923::txt("SUB", "N 003 - OC", &R1923::SUB),
    C1923::txt("NUM_DOC", "N 009 - O", &R1923::NUM_DOC),
    C1923::data("DT_DOC", "N 008* - O", &R1923::DT_DOC, true),
    C1923::txt("COD_ITEM", "C 060 - OC", &R1923::COD_ITEM),
    C1923::num("VL_AJ_ITEM", "N - 02 O", &R1923::VL_AJ_ITEM),
    C1923::txt("CHV_DOCe", "N 044* - OC", &R1923::CHV_DOCe),
};

using C1925 = Campo<TRegistro1925>;
const C1925 k1925[] = {
    C1925::txt("COD_INF_ADIC", "C 008* - O", &TRegistro1925::COD_INF_ADIC),
    C1925::num("VL_INF_ADIC", "N - 02 O", &TRegistro1925::VL_INF_ADIC),
    C1925::txt("DESCR_COMPL_AJ", "C - - OC", &TRegistro1925::DESCR_COMPL_AJ),
};

using C1926 = Campo<TRegistro1926>;
using R1926 = TRegistro1926;
// MES_REF is text because a month and year such as "012024" would lose its leading zero as a
// number, and the layout wants exactly six digits.
const C1926 k1926[] = {
    C1926::txt("COD_OR", "C 003* - O", &R1926::COD_OR),
    C1926::num("VL_OR", "N - 02 O", &R1926::VL_OR),
    C1926::data("DT_VCTO", "N 008* - O", &R1926::DT_VCTO, true),
    C1926::txt("COD_REC", "C - - O", &R1926::COD_REC),
    C1926::txt("NUM_PROC", "C 060 - OC", &R1926::NUM_PROC),
    C1926::txt("IND_PROC", "C 001* - OC", &R1926::IND_PROC),
    C1926::txt("PROC", "C - - OC", &R1926::PROC),
    C1926::txt("TXT_COMPL", "C - - OC", &R1926::TXT_COMPL),
    C1926::txt("MES_REF", "N 006* - O", &R1926::MES_REF),
};

using C1960 = Campo<TRegistro1960>;
using R1960 = TRegistro1960;
const C1960 k1960[] = {
    C1960::txt("IND_AP", "N 002* - O", &R1960::IND_AP),
    C1960::num("G1_01", "N - 02 O", &R1960::G1_01),
    C1960::num("G1_02", "N - 02 O", &R1960::G1_02),
    C1960::num("G1_03", "N - 02 O", &R1960::G1_03),
    C1960::num("G1_04", "N - 02 O", &R1960::G1_04),
    C1960::num("G1_05", "N - 02 O", &R1960::G1_05),
    C1960::num("G1_06", "N - 02 O", &R1960::G1_06),
    C1960::num("G1_07", "N - 02 O", &R1960::G1_07),
    C1960::num("G1_08", "N - 02 O", &R1960::G1_08),
    C1960::num("G1_09", "N - 02 O", &R1960::G1_09),
    C1960::num("G1_10", "N - 02 O", &R1960::G1_10),
    C1960::num("G1_11", "N - 02 O", &R1960::G1_11),
};

using C1970 = Campo<TRegistro1970>;
using R1970 = TRegistro1970;
// G3_T stands between G3_07 and G3_08. Sorting the entries by name would move it and shift the
// fields around it.
const C1970 k1970[] = {
    C1970::txt("IND_AP", "N 002* - O", &R1970::IND_AP),
    C1970::num("G3_01", "N - 02 O", &R1970::G3_01),
    C1970::num("G3_02", "N - 02 O", &R1970::G3_02),
    C1970::num("G3_03", "N - 02 O", &R1970::G3_03),
    C1970::num("G3_04", "N - 02 O", &R1970::G3_04),
    C1970::num("G3_05", "N - 02 O", &R1970::G3_05),
    C1970::num("G3_06", "N - 02 O", &R1970::G3_06),
    C1970::num("G3_07", "N - 02 O", &R1970::G3_07),
    C1970::num("G3_T", "N - 02 O", &R1970::G3_T),
    C1970::num("G3_08", "N - 02 O", &R1970::G3_08),
    C1970::num("G3_09", "N - 02 O", &R1970::G3_09),
};

using C1975 = Campo<TRegistro1975>;
// The numbering goes on from the parent: 1970 ends at G3_09 and this child register takes G3_10 to
// G3_12.
const C1975 k1975[] = {
    C1975::num("ALIQ_IMP_BASE", "N - 02 O", &TRegistro1975::ALIQ_IMP_BASE),
    C1975::num("G3_10", "N - 02 O", &TRegistro1975::G3_10),
    C1975::num("G3_11", "N - 02 O", &TRegistro1975::G3_11),
    C1975::num("G3_12", "N - 02 O", &TRegistro1975::G3_12),
};

using C1980 = Campo<TRegistro1980>;
using R1980 = TRegistro1980;
const C1980 k1980[] = {
    C1980::txt("IND_AP", "N 002* - O", &R1980::IND_AP),
    C1980::num("G4_01", "N - 02 O", &R1980::G4_01),
    C1980::num("G4_02", "N - 02 O", &R1980::G4_02),
    C1980::num("G4_03", "N - 02 O", &R1980::G4_03),
    C1980::num("G4_04", "N - 02 O", &R1980::G4_04),
    C1980::num("G4_05", "N - 02 O", &R1980::G4_05),
    C1980::num("G4_06", "N - 02 O", &R1980::G4_06),
    C1980::num("G4_07", "N - 02 O", &R1980::G4_07),
    C1980::num("G4_08", "N - 02 O", &R1980::G4_08),
    C1980::num("G4_09", "N - 02 O", &R1980::G4_09),
    C1980::num("G4_10", "N - 02 O", &R1980::G4_10),
    C1980::num("G4_11", "N - 02 O", &R1980::G4_11),
    C1980::num("G4_12", "N - 02 O", &R1980::G4_12),
};
// clang-format on

// The block 9 pairs' order.
using Contadores = std::pair<const char *, int TBloco_1::*>;
// Each code is tied to its counter through a member pointer, so one list serves both for resetting
// the counters and for finding them by code. It holds the same 36 registers as Tabelas. A new
// register needs an entry here, or its counter is neither reset by CriaRegistros nor found by
// Contador.
const Contadores kContadores[] = {
    {"1010", &TBloco_1::Registro1010Count}, {"1100", &TBloco_1::Registro1100Count},
    {"1105", &TBloco_1::Registro1105Count}, {"1110", &TBloco_1::Registro1110Count},
    {"1200", &TBloco_1::Registro1200Count}, {"1210", &TBloco_1::Registro1210Count},
    {"1250", &TBloco_1::Registro1250Count}, {"1255", &TBloco_1::Registro1255Count},
    {"1300", &TBloco_1::Registro1300Count}, {"1310", &TBloco_1::Registro1310Count},
    {"1320", &TBloco_1::Registro1320Count}, {"1350", &TBloco_1::Registro1350Count},
    {"1360", &TBloco_1::Registro1360Count}, {"1370", &TBloco_1::Registro1370Count},
    {"1390", &TBloco_1::Registro1390Count}, {"1391", &TBloco_1::Registro1391Count},
    {"1400", &TBloco_1::Registro1400Count}, {"1500", &TBloco_1::Registro1500Count},
    {"1510", &TBloco_1::Registro1510Count}, {"1600", &TBloco_1::Registro1600Count},
    {"1601", &TBloco_1::Registro1601Count}, {"1700", &TBloco_1::Registro1700Count},
    {"1710", &TBloco_1::Registro1710Count}, {"1800", &TBloco_1::Registro1800Count},
    {"1900", &TBloco_1::Registro1900Count}, {"1910", &TBloco_1::Registro1910Count},
    {"1920", &TBloco_1::Registro1920Count}, {"1921", &TBloco_1::Registro1921Count},
    {"1922", &TBloco_1::Registro1922Count}, {"1923", &TBloco_1::Registro1923Count},
    {"1925", &TBloco_1::Registro1925Count}, {"1926", &TBloco_1::Registro1926Count},
    {"1960", &TBloco_1::Registro1960Count}, {"1970", &TBloco_1::Registro1970Count},
    {"1975", &TBloco_1::Registro1975Count}, {"1980", &TBloco_1::Registro1980Count},
};
}
}

using namespace bloco1;

TBloco_1::TBloco_1()
{
    // Called from a constructor, this runs the version of this class even if a derived class
    // overrides it.
    CriaRegistros();
}

TBloco_1::~TBloco_1()
{
    // Runs in the destructor's body, while the members of this class and its base still exist.
    LiberaRegistros();
}

// Brings the block to its starting state: first the base class's share, then the counters declared
// for block 1.
void TBloco_1::CriaRegistros()
{
    // The method of the same name here hides the base's, so it must be called explicitly for its
    // part to be done.
    TBlocoEFDPadrao::CriaRegistros();
    // The writers add to the counters, as the += in WriteRegistro1700 shows. Without this reset,
    // the additions would start from an undefined or leftover value.
    zeraContadores(*this, kContadores);
}

// The counts grow while the block is written, so a caller that needs totals must ask after
// WriteFilhos has run. Until then a known register answers with the zero set by CriaRegistros.
int TBloco_1::Contador(const QString &reg) const
{
    return contadorPorCodigo(*this, kContadores, reg);
}

// Lists the tables of the whole block, with no filter by state, version or period, so 1960 to 1980
// appear here even when WriteFilhos would skip them. The field arrays have static lifetime and
// outlast the returned vector.
std::vector<sped::Tabela> TBloco_1::Tabelas()
{
    using sped::tabela;
    return {tabela("1010", k1010), tabela("1100", k1100), tabela("1105", k1105), tabela("1110", k1110),
            tabela("1200", k1200), tabela("1210", k1210), tabela("1250", k1250), tabela("1255", k1255),
            tabela("1300", k1300), tabela("1310", k1310), tabela("1320", k1320), tabela("1350", k1350),
            tabela("1360", k1360), tabela("1370", k1370), tabela("1390", k1390), tabela("1391", k1391),
            tabela("1400", k1400), tabela("1500", k1500), tabela("1510", k1510), tabela("1600", k1600),
            tabela("1601", k1601), tabela("1700", k1700), tabela("1710", k1710), tabela("1800", k1800),
            tabela("1900", k1900), tabela("1910", k1910), tabela("1920", k1920), tabela("1921", k1921),
            tabela("1922", k1922), tabela("1923", k1923), tabela("1925", k1925), tabela("1926", k1926),
            tabela("1960", k1960), tabela("1970", k1970), tabela("1975", k1975), tabela("1980", k1980)};
}

// The order of the calls is the order of the lines in the file. Only direct children of 1001 are
// called here; 1105, 1310 and other deeper registers are written by their parents. Calling one of
// those from here would detach it from its parent record.
void TBloco_1::WriteFilhos()
{
    // m_abre is dereferenced without a test, so the 1001 record must exist before this method is
    // called.
    TRegistro1001 &r = *m_abre;
    WriteRegistro1010(r);
    WriteRegistro1100(r);
    WriteRegistro1200(r);
    WriteRegistro1250(r);
    WriteRegistro1300(r);
    WriteRegistro1350(r);
    WriteRegistro1390(r);
    WriteRegistro1400(r);
    WriteRegistro1500(r);
    WriteRegistro1600(r);
    WriteRegistro1601(r);
    WriteRegistro1700(r);
    WriteRegistro1800(r);
    WriteRegistro1900(r);
    // Pernambuco's programmes, from layout "013".
    const TRegistro0000 *r0 = Bloco_0 ? Bloco_0->Registro0000() : nullptr;
    // The state and layout version come from register 0000 of block 0. If that block is not linked
    // or has no 0000, r0 is null and the three registers are left out, as they are for a state
    // such as "SP". Their records then produce neither lines nor counts, and no message is given.
    // The comparison is case-sensitive, so UF must be exactly "PE".
    if (r0 && r0->COD_VER >= vlVersao112 && r0->UF == u"PE")
    {
        WriteRegistro1960(r);
        WriteRegistro1970(r);
        WriteRegistro1980(r);
    }
}

// The pattern for a register without children: lista receives the code, the records, the field
// table and the counter to keep. The other writers of this kind differ only in these four
// arguments.
void TBloco_1::WriteRegistro1010(TRegistro1001 &r)
{
    lista<TRegistro1010>("1010", r.Registro1010, k1010, Registro1010Count);
}

// The extra function is run for a parent record to write its children. A 1105 line carries no
// reference to its 1100 and belongs to it by position alone, so two 1100 records with one 1105
// each must come out as 1100, 1105, 1100, 1105.
void TBloco_1::WriteRegistro1100(TRegistro1001 &r)
{
    lista<TRegistro1100>("1100", r.Registro1100, k1100, Registro1100Count,
                         [this](TRegistro1100 &p) { WriteRegistro1105(p); });
}

// The middle of three levels: called for one 1100 at a time, it passes each 1105 on to
// WriteRegistro1110.
void TBloco_1::WriteRegistro1105(TRegistro1100 &r)
{
    lista<TRegistro1105>("1105", r.Registro1105, k1105, Registro1105Count,
                         [this](TRegistro1105 &p) { WriteRegistro1110(p); });
}

void TBloco_1::WriteRegistro1110(TRegistro1105 &r)
{
    lista<TRegistro1110>("1110", r.Registro1110, k1110, Registro1110Count);
}

void TBloco_1::WriteRegistro1200(TRegistro1001 &r)
{
    lista<TRegistro1200>("1200", r.Registro1200, k1200, Registro1200Count,
                         [this](TRegistro1200 &p) { WriteRegistro1210(p); });
}

void TBloco_1::WriteRegistro1210(TRegistro1200 &r)
{
    lista<TRegistro1210>("1210", r.Registro1210, k1210, Registro1210Count);
}

void TBloco_1::WriteRegistro1250(TRegistro1001 &r)
{
    lista<TRegistro1250>("1250", r.Registro1250, k1250, Registro1250Count,
                         [this](TRegistro1250 &p) { WriteRegistro1255(p); });
}

void TBloco_1::WriteRegistro1255(TRegistro1250 &r)
{
    lista<TRegistro1255>("1255", r.Registro1255, k1255, Registro1255Count);
}

// Three levels deep: 1300, then its tanks in 1310, then their nozzles in 1320. One 1300 with two
// tanks of three nozzles each gives 1 + 2 + 6 = 9 lines. WriteRegistro1320 is then called twice,
// so its counter has to add up to 6 across the calls.
void TBloco_1::WriteRegistro1300(TRegistro1001 &r)
{
    lista<TRegistro1300>("1300", r.Registro1300, k1300, Registro1300Count,
                         [this](TRegistro1300 &p) { WriteRegistro1310(p); });
}

void TBloco_1::WriteRegistro1310(TRegistro1300 &r)
{
    lista<TRegistro1310>("1310", r.Registro1310, k1310, Registro1310Count,
                         [this](TRegistro1310 &p) { WriteRegistro1320(p); });
}

void TBloco_1::WriteRegistro1320(TRegistro1310 &r)
{
    lista<TRegistro1320>("1320", r.Registro1320, k1320, Registro1320Count);
}

void TBloco_1::WriteRegistro1350(TRegistro1001 &r)
{
    // All 1360 lines of a pump come before its first 1370 line, and both groups come before the
    // next 1350.
    lista<TRegistro1350>("1350", r.Registro1350, k1350, Registro1350Count, [this](TRegistro1350 &p) {
        WriteRegistro1360(p);
        WriteRegistro1370(p);
    });
}

void TBloco_1::WriteRegistro1360(TRegistro1350 &r)
{
    lista<TRegistro1360>("1360", r.Registro1360, k1360, Registro1360Count);
}

void TBloco_1::WriteRegistro1370(TRegistro1350 &r)
{
    lista<TRegistro1370>("1370", r.Registro1370, k1370, Registro1370Count);
}

void TBloco_1::WriteRegistro1390(TRegistro1001 &r)
{
    lista<TRegistro1390>("1390", r.Registro1390, k1390, Registro1390Count,
                         [this](TRegistro1390 &p) { WriteRegistro1391(p); });
}

void TBloco_1::WriteRegistro1391(TRegistro1390 &r)
{
    lista<TRegistro1391>("1391", r.Registro1391, k1391, Registro1391Count);
}

void TBloco_1::WriteRegistro1400(TRegistro1001 &r)
{
    lista<TRegistro1400>("1400", r.Registro1400, k1400, Registro1400Count);
}

void TBloco_1::WriteRegistro1500(TRegistro1001 &r)
{
    lista<TRegistro1500>("1500", r.Registro1500, k1500, Registro1500Count,
                         [this](TRegistro1500 &p) { WriteRegistro1510(p); });
}

void TBloco_1::WriteRegistro1510(TRegistro1500 &r)
{
    lista<TRegistro1510>("1510", r.Registro1510, k1510, Registro1510Count);
}

void TBloco_1::WriteRegistro1600(TRegistro1001 &r)
{
    lista<TRegistro1600>("1600", r.Registro1600, k1600, Registro1600Count);
}

void TBloco_1::WriteRegistro1601(TRegistro1001 &r)
{
    lista<TRegistro1601>("1601", r.Registro1601, k1601, Registro1601Count);
}

// Goes through the records itself instead of using lista, because the numbers are checked with
// messages naming the field. It therefore also has to do the line total, the children and the
// counter on its own.
void TBloco_1::WriteRegistro1700(TRegistro1001 &r)
{
    // The text is filled in two steps. arg replaces %1 with the name of the field and leaves "%s"
    // alone, which stands for the rejected number passed to Check in braces. arg returns a new
    // string, so msg can be used again for the next field.
    const QString msg = QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para %1");
    for (TRegistro1700 &reg : r.Registro1700)
    {
        // Reported, and written whatever the checks found.
        Check(soDigitos(reg.NUM_DOC_INI), msg.arg(u"Documento Inicial"), {reg.NUM_DOC_INI});
        Check(soDigitos(reg.NUM_DOC_FIN), msg.arg(u"Documento Final"), {reg.NUM_DOC_FIN});
        Check(soDigitos(reg.NUM_AUT), msg.arg(u"Número Autorização"), {reg.NUM_AUT});
        // The parent line has to be written before WriteRegistro1710 is called, or the cancelled
        // documents would land under the previous 1700.
        escreveLinha("1700", reg, k1700, contexto());
        // The closing record's total counts lines of all registers in the block, so it rises once
        // per line written, apart from the register's own counter.
        ++m_fecha->QTD_LIN_1;
        WriteRegistro1710(reg);
    }
    // Every record in the list has been written by now, whatever its checks found, so the list's
    // size equals the number of lines added.
    Registro1700Count += r.Registro1700.Count();
}

// Called once for each 1700 with that record's list. It follows the same steps as its parent,
// without a level below.
void TBloco_1::WriteRegistro1710(TRegistro1700 &r)
{
    // A text of its own, so that a message about a cancelled range can be told apart from one
    // about the 1700 range, whose field names are the same.
    const QString msg = QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para %1");
    for (TRegistro1710 &reg : r.Registro1710)
    {
        Check(soDigitos(reg.NUM_DOC_INI), msg.arg(u"Documento Inicial"), {reg.NUM_DOC_INI});
        Check(soDigitos(reg.NUM_DOC_FIN), msg.arg(u"Documento Final"), {reg.NUM_DOC_FIN});
        escreveLinha("1710", reg, k1710, contexto());
        ++m_fecha->QTD_LIN_1;
    }
    // The += matters here because the method runs several times per file. Two 1700 records with 2
    // and 3 cancelled ranges must give 5; a plain assignment would leave 3.
    Registro1710Count += r.Registro1710.Count();
}

void TBloco_1::WriteRegistro1800(TRegistro1001 &r)
{
    lista<TRegistro1800>("1800", r.Registro1800, k1800, Registro1800Count);
}

// Top of the deepest chain in the block, five levels from 1900 through 1910, 1920 and 1921 to 1922
// or 1923. Each level is written under its own parent record.
void TBloco_1::WriteRegistro1900(TRegistro1001 &r)
{
    lista<TRegistro1900>("1900", r.Registro1900, k1900, Registro1900Count,
                         [this](TRegistro1900 &p) { WriteRegistro1910(p); });
}

void TBloco_1::WriteRegistro1910(TRegistro1900 &r)
{
    lista<TRegistro1910>("1910", r.Registro1910, k1910, Registro1910Count,
                         [this](TRegistro1910 &p) { WriteRegistro1920(p); });
}

void TBloco_1::WriteRegistro1920(TRegistro1910 &r)
{
    // The order of the three calls gives ascending codes under each 1920. Every 1921 is finished
    // with its own children before the first 1925, so a 1922 or 1923 line cannot end up after a
    // 1925 or 1926.
    lista<TRegistro1920>("1920", r.Registro1920, k1920, Registro1920Count, [this](TRegistro1920 &p) {
        WriteRegistro1921(p);
        WriteRegistro1925(p);
        WriteRegistro1926(p);
    });
}

void TBloco_1::WriteRegistro1921(TRegistro1920 &r)
{
    // For each adjustment the 1922 lines come first and the 1923 lines after them, before the next
    // 1921 begins.
    lista<TRegistro1921>("1921", r.Registro1921, k1921, Registro1921Count, [this](TRegistro1921 &p) {
        WriteRegistro1922(p);
        WriteRegistro1923(p);
    });
}

void TBloco_1::WriteRegistro1922(TRegistro1921 &r)
{
    lista<TRegistro1922>("1922", r.Registro1922, k1922, Registro1922Count);
}

void TBloco_1::WriteRegistro1923(TRegistro1921 &r)
{
    lista<TRegistro1923>("1923", r.Registro1923, k1923, Registro1923Count);
}

void TBloco_1::WriteRegistro1925(TRegistro1920 &r)
{
    lista<TRegistro1925>("1925", r.Registro1925, k1925, Registro1925Count);
}

void TBloco_1::WriteRegistro1926(TRegistro1920 &r)
{
    lista<TRegistro1926>("1926", r.Registro1926, k1926, Registro1926Count);
}

// Tests neither the state nor the version. That condition is in WriteFilhos and covers 1970 and
// 1980 as well, so a call from elsewhere would bypass it.
void TBloco_1::WriteRegistro1960(TRegistro1001 &r)
{
    lista<TRegistro1960>("1960", r.Registro1960, k1960, Registro1960Count);
}

// 1975 is reached only through its 1970 parent, so the condition in WriteFilhos holds for it too.
void TBloco_1::WriteRegistro1970(TRegistro1001 &r)
{
    lista<TRegistro1970>("1970", r.Registro1970, k1970, Registro1970Count,
                         [this](TRegistro1970 &p) { WriteRegistro1975(p); });
}

void TBloco_1::WriteRegistro1975(TRegistro1970 &r)
{
    lista<TRegistro1975>("1975", r.Registro1975, k1975, Registro1975Count);
}

// The last register WriteFilhos writes, and like 1960 it has no children.
void TBloco_1::WriteRegistro1980(TRegistro1001 &r)
{
    lista<TRegistro1980>("1980", r.Registro1980, k1980, Registro1980Count);
}
}
