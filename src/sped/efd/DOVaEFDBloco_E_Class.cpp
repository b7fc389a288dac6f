/*
 * Writes block E by walking the record tree from E001 and formatting each record from a constant
 * table of fields. The tables come first, built by shared templates where several registers have
 * the same fields, and the writers then pair each register with its list, its table and its
 * counter. Each writer passes a callback that writes the children, so a record's descendants
 * follow its own line. The layout version and the file's end date decide which registers, tables
 * and fields are used. The counters are zeroed in `CriaRegistros`, which must run before writing.
 */
#include "sped/efd/DOVaEFDBloco_E_Class.h"

namespace efd
{
using sped::Campo;

namespace
{
// From this period start the fiscal document of an ICMS adjustment ends with its key.
constexpr int kApuracaoChave2017 = 20170101;
// The rate-difference assessment of files ending up to this day has 13 fields; later ones 21.
constexpr int kApuracaoDifal2016 = 20161231;

// The process origin as the text codes of E112, E116, E250 and E316 ("9" others; none is an empty field).
QString origemProcesso(TDOVaOrigemProcesso v)
{
    // There is no default branch on purpose of coverage: a value outside the listed ones, like
    // `opNenhum`, drops out of the switch and yields an empty string.
    switch (v)
    {
    case opSefaz: return QStringLiteral("0");
    case opJusticaFederal: return QStringLiteral("1");
    case opJusticaEstadual: return QStringLiteral("2");
    case opSecexRFB: return QStringLiteral("3");
    case opOutros: return QStringLiteral("9");
    case opNenhum: break;
    }
    return {};
}

// The process origin as the numbers of E230 and E312, where none is "9" as others.
qint64 origemProcessoNumero(TDOVaOrigemProcesso v)
{
    // Relies on the order of the enumeration: the origins up to `opSecexRFB` must come first, with
    // their numeric values equal to the file's codes. Reordering them would change the digits
    // written here, while `origemProcesso` would stay right.
    return v <= opSecexRFB ? qint64(v) : qint64(9);
}

// Adjustment of an assessment (E111, E220, E311).
template <class R>
std::vector<Campo<R>> tabelaAjuste()
{
    using C = Campo<R>;
    // Works for any record that has these three member names; renaming one in E111, E220 or E311
    // breaks the build for that type.
    return {
        C::txt("COD_AJ_APUR", "C 008* - O", &R::COD_AJ_APUR),
        C::txt("DESCR_COMPL_AJ", "C - - OC", &R::DESCR_COMPL_AJ),
        C::num("VL_AJ_APUR", "N - 02 O", &R::VL_AJ_APUR),
    };
}

// Process or collection document of an adjustment: origin as a text code (E112) or as a number (E230, E312).
template <class R>
std::vector<Campo<R>> tabelaProcesso(bool numero)
{
    using C = Campo<R>;
    // For E230 and E312 the members belong to their base E112, and the pointers convert to the
    // derived type by themselves. The unary plus turns each lambda into a plain function pointer.
    // Both branches of the choice give one field in the same position, so `numero` changes how the
    // origin is written but not the shape of the line.
    return {
        C::txt("NUM_DA", "C - - OC", &R::NUM_DA),
        C::txt("NUM_PROC", "C 060 - OC", &R::NUM_PROC),
        numero ? C::inteiro("IND_PROC", "N 001* - OC", +[](const R &r) { return origemProcessoNumero(r.IND_PROC); })
               : C::txt("IND_PROC", "C 001* - OC", +[](const R &r) { return origemProcesso(r.IND_PROC); }),
        C::txt("PROC", "C - - OC", &R::PROC),
        C::txt("TXT_COMPL", "C - - OC", &R::TXT_COMPL),
    };
}

// Fiscal document of an adjustment (E113, E240, E531), its key last where `chave` lets it in.
template <class R>
std::vector<Campo<R>> tabelaDocumento(const char *codPart, const Campo<R> &chave)
{
    using C = Campo<R>;
    // The key arrives as a complete field, so the caller decides its name and from when it
    // applies: E113 limits it by date, E240 by layout, E531 not at all. Being last, it can be
    // absent without moving the other fields. `codPart` is a parameter because E240 describes the
    // participant differently from the other two.
    return {
        C::txt("COD_PART", codPart, &R::COD_PART),
        C::txt("COD_MOD", "C 002* - O", &R::COD_MOD),
        C::txt("SER", "C 004 - OC", &R::SER),
        C::txt("SUB", "N 003 - OC", &R::SUB),
        C::txt("NUM_DOC", "N 009 - O", &R::NUM_DOC),
        C::data("DT_DOC", "N 008* - O", &R::DT_DOC, true),
        C::txt("COD_ITEM", "C 060 - OC", &R::COD_ITEM),
        C::num("VL_AJ_ITEM", "N - 02 O", &R::VL_AJ_ITEM),
        chave,
    };
}

// Obligation to pay (E116, E250, E316); MES_REF from the layout `mesRef` on.
template <class R>
std::vector<Campo<R>> tabelaObrigacao(int mesRef)
{
    using C = Campo<R>;
    // `MES_REF` is last, so the layouts without it get a shorter line and the other eight fields
    // keep their places. The process origin is text here for all three registers, also for E250
    // and E316, whose neighbours E230 and E312 use numbers.
    return {
        C::txt("COD_OR", "C 003* - O", &R::COD_OR),
        C::num("VL_OR", "N - 02 O", &R::VL_OR),
        C::data("DT_VCTO", "N 008* - O", &R::DT_VCTO, true),
        C::txt("COD_REC", "C - - O", &R::COD_REC),
        C::txt("NUM_PROC", "C 060 - OC", &R::NUM_PROC),
        C::txt("IND_PROC", "C 001* - OC", +[](const R &r) { return origemProcesso(r.IND_PROC); }),
        C::txt("PROC", "C - - OC", &R::PROC),
        C::txt("TXT_COMPL", "C - - OC", &R::TXT_COMPL),
        C::txt("MES_REF", "N 006* - O", &R::MES_REF).desdeVersao(mesRef),
    };
}

// Assessment period of one state (E200, E300).
template <class R>
std::vector<Campo<R>> tabelaPeriodoUf(const char *uf)
{
    using C = Campo<R>;
    // Only the description of the state differs between E200 and E300, so it is passed in and the
    // dates are shared.
    return {
        C::txt("UF", uf, &R::UF),
        C::data("DT_INI", "N 008* - O", &R::DT_INI, true),
        C::data("DT_FIN", "N 008* - O", &R::DT_FIN, true),
    };
}

// clang-format off
using E100 = Campo<TRegistroE100>;
// Registers with a shape of their own have a plain array instead of a template; the writers and
// `Tabelas` accept both arrays and vectors.
const E100 kE100[] = {
    E100::data("DT_INI", "N 008* - O", &TRegistroE100::DT_INI, true),
    E100::data("DT_FIN", "N 008* - O", &TRegistroE100::DT_FIN, true),
};

using E110 = Campo<TRegistroE110>;
using RE110 = TRegistroE110;
// The order of the entries is the order of the fields in the line. Moving one here changes the
// file, while moving a member in the struct does not.
const E110 kE110[] = {
    E110::num("VL_TOT_DEBITOS", "N - 02 O", &RE110::VL_TOT_DEBITOS),
    E110::num("VL_AJ_DEBITOS", "N - 02 O", &RE110::VL_AJ_DEBITOS),
    E110::num("VL_TOT_AJ_DEBITOS", "N - 02 O", &RE110::VL_TOT_AJ_DEBITOS),
    E110::num("VL_ESTORNOS_CRED", "N - 02 O", &RE110::VL_ESTORNOS_CRED),
    E110::num("VL_TOT_CREDITOS", "N - 02 O", &RE110::VL_TOT_CREDITOS),
    E110::num("VL_AJ_CREDITOS", "N - 02 O", &RE110::VL_AJ_CREDITOS),
    E110::num("VL_TOT_AJ_CREDITOS", "N - 02 O", &RE110::VL_TOT_AJ_CREDITOS),
    E110::num("VL_ESTORNOS_DEB", "N - 02 O", &RE110::VL_ESTORNOS_DEB),
    E110::num("VL_SLD_CREDOR_ANT", "N - 02 O", &RE110::VL_SLD_CREDOR_ANT),
    E110::num("VL_SLD_APURADO", "N - 02 O", &RE110::VL_SLD_APURADO),
    E110::num("VL_TOT_DED", "N - 02 O", &RE110::VL_TOT_DED),
    E110::num("VL_ICMS_RECOLHER", "N - 02 O", &RE110::VL_ICMS_RECOLHER),
    E110::num("VL_SLD_CREDOR_TRANSPORTAR", "N - 02 O", &RE110::VL_SLD_CREDOR_TRANSPORTAR),
    E110::num("DEB_ESP", "N - 02 O", &RE110::DEB_ESP),
};

// These vectors are filled when the program starts, in the order in which they stand in the file.
// A table that reads another one must therefore come after it.
const std::vector<Campo<TRegistroE111>> kE111 = tabelaAjuste<TRegistroE111>();
// `false` selects the text codes, so an E112 without origin has an empty field where E230 and E312
// have 9.
const std::vector<Campo<TRegistroE112>> kE112 = tabelaProcesso<TRegistroE112>(false);

using E113 = Campo<TRegistroE113>;
// Must stay above `kE113v003`, which copies its entries by index: 0 to 5 run from COD_PART to
// DT_DOC, 6 is COD_ITEM and 7 is VL_AJ_ITEM. Entry 8, the key limited by date, is left out there
// and replaced by one without a limit, placed seventh. Adding or moving a field in
// `tabelaDocumento` shifts these indexes and would silently change the "003" line.
const std::vector<E113> kE113 = tabelaDocumento<TRegistroE113>(
    "C 060 - OC", E113::txt("CHV_DOCe", "N 044* - OC", &TRegistroE113::CHV_NFE).desdeData(kApuracaoChave2017));
// Layout "003": the key right after the date.
const E113 kE113v003[] = {
    kE113[0], kE113[1], kE113[2], kE113[3], kE113[4], kE113[5],
    E113::txt("CHV_DOCe", "N 044* - OC", &TRegistroE113::CHV_NFE),
    kE113[6], kE113[7],
};

using E115 = Campo<TRegistroE115>;
const E115 kE115[] = {
    E115::txt("COD_INF_ADIC", "C 008* - O", &TRegistroE115::COD_INF_ADIC),
    E115::num("VL_INF_ADIC", "N - 02 O", &TRegistroE115::VL_INF_ADIC),
    E115::txt("DESCR_COMPL_AJ", "C - - OC", &TRegistroE115::DESCR_COMPL_AJ),
};

// With `vlVersao101` standing for "002" and `vlVersao102` for "003", this makes "004" the first
// layout whose E116 ends with the reference month.
const std::vector<Campo<TRegistroE116>> kE116 = tabelaObrigacao<TRegistroE116>(vlVersao103);

const std::vector<Campo<TRegistroE200>> kE200 = tabelaPeriodoUf<TRegistroE200>("C 002* - O");

using E210 = Campo<TRegistroE210>;
using RE210 = TRegistroE210;
// The indicator is written as the enumerator's own number, so the values of `TDOVaMovimentoST` are
// part of the file format.
const E210 kE210[] = {
    E210::inteiro("IND_MOV_ST", "C 001 - O", +[](const RE210 &r) { return qint64(r.IND_MOV_ST); }),
    E210::num("VL_SLD_CRED_ANT_ST", "N - 02 O", &RE210::VL_SLD_CRED_ANT_ST),
    E210::num("VL_DEVOL_ST", "N - 02 O", &RE210::VL_DEVOL_ST),
    E210::num("VL_RESSARC_ST", "N - 02 O", &RE210::VL_RESSARC_ST),
    E210::num("VL_OUT_CRED_ST", "N - 02 O", &RE210::VL_OUT_CRED_ST),
    E210::num("VL_AJ_CREDITOS_ST", "N - 02 O", &RE210::VL_AJ_CREDITOS_ST),
    E210::num("VL_RETENCAO_ST", "N - 02 O", &RE210::VL_RETENCAO_ST),
    E210::num("VL_OUT_DEB_ST", "N - 02 O", &RE210::VL_OUT_DEB_ST),
    E210::num("VL_AJ_DEBITOS_ST", "N - 02 O", &RE210::VL_AJ_DEBITOS_ST),
    E210::num("VL_SLD_DEV_ANT_ST", "N - 02 O", &RE210::VL_SLD_DEV_ANT_ST),
    E210::num("VL_DEDUCOES_ST", "N - 02 O", &RE210::VL_DEDUCOES_ST),
    E210::num("VL_ICMS_RECOL_ST", "N - 02 O", &RE210::VL_ICMS_RECOL_ST),
    E210::num("VL_SLD_CRED_ST_TRANSPORTAR", "N - 02 O", &RE210::VL_SLD_CRED_ST_TRANSPORTAR),
    E210::num("DEB_ESP_ST", "N - 02 O", &RE210::DEB_ESP_ST),
};

const std::vector<Campo<TRegistroE220>> kE220 = tabelaAjuste<TRegistroE220>();
const std::vector<Campo<TRegistroE230>> kE230 = tabelaProcesso<TRegistroE230>(true);
using E240 = Campo<TRegistroE240>;
// The key depends on the layout and not on the period: an E240 may have it while an E113 of the
// same file, for a period before 2017, does not.
const std::vector<E240> kE240 = tabelaDocumento<TRegistroE240>(
    "C 060 - O", E240::txt("CHV_DOCe", "N 044* - OC", &TRegistroE240::CHV_NFE).desdeVersao(vlVersao104));
const std::vector<Campo<TRegistroE250>> kE250 = tabelaObrigacao<TRegistroE250>(vlVersao103);

const std::vector<Campo<TRegistroE300>> kE300 = tabelaPeriodoUf<TRegistroE300>("C 002 - O");

using E310 = Campo<TRegistroE310>;
using RE310 = TRegistroE310;
// A named function because both E310 tables use it; the field is called IND_MOV_DIFAL in one and
// IND_MOV_FCP_DIFAL in the other, with the same value.
qint64 movimentoDifal(const RE310 &r)
{
    return qint64(r.IND_MOV_DIFAL);
}
// Two poverty-fund totals sit among the rate-difference fields here, each next to the matching
// total. The rest of the FCP members are not written in this form, even when filled.
const E310 kE310Ate2016[] = {
    E310::inteiro("IND_MOV_DIFAL", "C - - O", movimentoDifal),
    E310::num("VL_SLD_CRED_ANT_DIFAL", "N - 02 O", &RE310::VL_SLD_CRED_ANT_DIF),
    E310::num("VL_TOT_DEBITOS_DIFAL", "N - 02 O", &RE310::VL_TOT_DEBITOS_DIFAL),
    E310::num("VL_OUT_DEB_DIFAL", "N - 02 O", &RE310::VL_OUT_DEB_DIFAL),
    E310::num("VL_TOT_DEB_FCP", "N - 02 O", &RE310::VL_TOT_DEB_FCP),
    E310::num("VL_TOT_CREDITOS_DIFAL", "N - 02 O", &RE310::VL_TOT_CREDITOS_DIFAL),
    E310::num("VL_TOT_CRED_FCP", "N - 02 O", &RE310::VL_TOT_CRED_FCP),
    E310::num("VL_OUT_CRED_DIFAL", "N - 02 O", &RE310::VL_OUT_CRED_DIFAL),
    E310::num("VL_SLD_DEV_ANT_DIFAL", "N - 02 O", &RE310::VL_SLD_DEV_ANT_DIFAL),
    E310::num("VL_DEDUCOES_DIFAL", "N - 02 O", &RE310::VL_DEDUCOES_DIFAL),
    E310::num("VL_RECOL", "N - 02 O", &RE310::VL_RECOL),
    E310::num("VL_SLD_CRED_TRANSPORTAR", "N - 02 O", &RE310::VL_SLD_CRED_TRANSPORTAR),
    E310::num("DEB_ESP_DIFAL", "N - 02 O", &RE310::DEB_ESP_DIFAL),
};
// The indicator, ten rate-difference fields and then ten for the poverty fund make the 21.
// `VL_RECOL` and `VL_SLD_CRED_TRANSPORTAR` are not among them, so values left there do not reach
// the later files.
const E310 kE310[] = {
    E310::inteiro("IND_MOV_FCP_DIFAL", "C - - O", movimentoDifal),
    E310::num("VL_SLD_CRED_ANT_DIFAL", "N - 02 O", &RE310::VL_SLD_CRED_ANT_DIF),
    E310::num("VL_TOT_DEBITOS_DIFAL", "N - 02 O", &RE310::VL_TOT_DEBITOS_DIFAL),
    E310::num("VL_OUT_DEB_DIFAL", "N - 02 O", &RE310::VL_OUT_DEB_DIFAL),
    E310::num("VL_TOT_CREDITOS_DIFAL", "N - 02 O", &RE310::VL_TOT_CREDITOS_DIFAL),
    E310::num("VL_OUT_CRED_DIFAL", "N - 02 O", &RE310::VL_OUT_CRED_DIFAL),
    E310::num("VL_SLD_DEV_ANT_DIFAL", "N - 02 O", &RE310::VL_SLD_DEV_ANT_DIFAL),
    E310::num("VL_DEDUCOES_DIFAL", "N - 02 O", &RE310::VL_DEDUCOES_DIFAL),
    E310::num("VL_RECOL_DIFAL", "N - 02 O", &RE310::VL_RECOL_DIFAL),
    E310::num("VL_SLD_CRED_TRANSPORTAR_DIFAL", "N - 02 O", &RE310::VL_SLD_CRED_TRANSPORTAR_DIFAL),
    E310::num("DEB_ESP_DIFAL", "N - 02 O", &RE310::DEB_ESP_DIFAL),
    E310::num("VL_SLD_CRED_ANT_FCP", "N - 02 O", &RE310::VL_SLD_CRED_ANT_FCP),
    E310::num("VL_TOT_DEB_FCP", "N - 02 O", &RE310::VL_TOT_DEB_FCP),
    E310::num("VL_OUT_DEB_FCP", "N - 02 O", &RE310::VL_OUT_DEB_FCP),
    E310::num("VL_TOT_CRED_FCP", "N - 02 O", &RE310::VL_TOT_CRED_FCP),
    E310::num("VL_OUT_CRED_FCP", "N - 02 O", &RE310::VL_OUT_CRED_FCP),
    E310::num("VL_SLD_DEV_ANT_FCP", "N - 02 O", &RE310::VL_SLD_DEV_ANT_FCP),
    E310::num("VL_DEDUCOES_FCP", "N - 02 O", &RE310::VL_DEDUCOES_FCP),
    E310::num("VL_RECOL_FCP", "N - 02 O", &RE310::VL_RECOL_FCP),
    E310::num("VL_SLD_CRED_TRANSPORTAR_FCP", "N - 02 O", &RE310::VL_SLD_CRED_TRANSPORTAR_FCP),
    E310::num("DEB_ESP_FCP", "N - 02 O", &RE310::DEB_ESP_FCP),
};

const std::vector<Campo<TRegistroE311>> kE311 = tabelaAjuste<TRegistroE311>();
const std::vector<Campo<TRegistroE312>> kE312 = tabelaProcesso<TRegistroE312>(true);

using E313 = Campo<TRegistroE313>;
// Spelled out by hand because `tabelaDocumento` can only put the key last, and here it stands
// between the number and the date.
const E313 kE313[] = {
    E313::txt("COD_PART", "C 060 - OC", &TRegistroE313::COD_PART),
    E313::txt("COD_MOD", "C 002* - O", &TRegistroE313::COD_MOD),
    E313::txt("SER", "C 004 - OC", &TRegistroE313::SER),
    E313::txt("SUB", "N 003 - OC", &TRegistroE313::SUB),
    E313::txt("NUM_DOC", "N 009 - O", &TRegistroE313::NUM_DOC),
    E313::txt("CHV_DOCe", "N 044* - OC", &TRegistroE313::CHV_DOCe),
    E313::data("DT_DOC", "N 008* - O", &TRegistroE313::DT_DOC, true),
    E313::txt("COD_ITEM", "C 060 - OC", &TRegistroE313::COD_ITEM),
    E313::num("VL_AJ_ITEM", "N - 02 O", &TRegistroE313::VL_AJ_ITEM),
};

// The limit never holds the month back: the group is written only from `vlVersao109` on, which is
// already past `vlVersao100`.
const std::vector<Campo<TRegistroE316>> kE316 = tabelaObrigacao<TRegistroE316>(vlVersao100);

using E500 = Campo<TRegistroE500>;
const E500 kE500[] = {
    E500::inteiro("IND_APUR", "C 001* - O", +[](const TRegistroE500 &r) { return qint64(r.IND_APUR); }),
    E500::data("DT_INI", "N 008* - O", &TRegistroE500::DT_INI, true),
    E500::data("DT_FIN", "N 008* - O", &TRegistroE500::DT_FIN, true),
};

using E510 = Campo<TRegistroE510>;
const E510 kE510[] = {
    E510::txt("CFOP", "N 004* - O", &TRegistroE510::CFOP, 4),
    E510::txt("CST_IPI", "C 002* - O", &TRegistroE510::CST_IPI),
    E510::num("VL_CONT_IPI", "N - 02 O", &TRegistroE510::VL_CONT_IPI),
    E510::num("VL_BC_IPI", "N - 02 O", &TRegistroE510::VL_BC_IPI),
    E510::num("VL_IPI", "N - 02 O", &TRegistroE510::VL_IPI),
};

using E520 = Campo<TRegistroE520>;
const E520 kE520[] = {
    E520::num("VL_SD_ANT_IPI", "N - 02 O", &TRegistroE520::VL_SD_ANT_IPI),
    E520::num("VL_DEB_IPI", "N - 02 O", &TRegistroE520::VL_DEB_IPI),
    E520::num("VL_CRED_IPI", "N - 02 O", &TRegistroE520::VL_CRED_IPI),
    E520::num("VL_OD_IPI", "N - 02 O", &TRegistroE520::VL_OD_IPI),
    E520::num("VL_OC_IPI", "N - 02 O", &TRegistroE520::VL_OC_IPI),
    E520::num("VL_SC_IPI", "N - 02 O", &TRegistroE520::VL_SC_IPI),
    E520::num("VL_SD_IPI", "N - 02 O", &TRegistroE520::VL_SD_IPI),
};

using E530 = Campo<TRegistroE530>;
const E530 kE530[] = {
    E530::inteiro("IND_AJ", "C 001* - O", +[](const TRegistroE530 &r) { return qint64(r.IND_AJ); }),
    E530::num("VL_AJ", "N - 02 O", &TRegistroE530::VL_AJ),
    E530::txt("COD_AJ", "C 003* - O", &TRegistroE530::COD_AJ),
    E530::inteiro("IND_DOC", "C 001* - O", +[](const TRegistroE530 &r) {
        // "Others" has a fixed code of 9 whatever its place in the enumeration; the remaining
        // origins go out as their enumerator's number.
        return r.IND_DOC == odOutros ? qint64(9) : qint64(r.IND_DOC);
    }),
    E530::txt("NUM_DOC", "C - - OC", &TRegistroE530::NUM_DOC),
    E530::txt("DESCR_AJ", "C - - O", &TRegistroE530::DESCR_AJ),
};

using E531 = Campo<TRegistroE531>;
// No `desdeVersao` or `desdeData` here, so the key is part of the line in every layout and period.
const std::vector<E531> kE531 =
    tabelaDocumento<TRegistroE531>("C 060 - OC", E531::txt("CHV_NFE", "N 044* - OC", &TRegistroE531::CHV_NFE));
// clang-format on

using ContadoresBlocoE = std::pair<const char *, int TBloco_E::*>;
// One entry for each register between E001 and E990, tying its code to its counter. Both the
// zeroing and the lookup by code go through this table, so a new register needs an entry here:
// without it the counter would keep the total of the previous file and could not be found by code.
const ContadoresBlocoE kContadoresBlocoE[] = {
    {"E100", &TBloco_E::RegistroE100Count}, {"E110", &TBloco_E::RegistroE110Count},
    {"E111", &TBloco_E::RegistroE111Count}, {"E112", &TBloco_E::RegistroE112Count},
    {"E113", &TBloco_E::RegistroE113Count}, {"E115", &TBloco_E::RegistroE115Count},
    {"E116", &TBloco_E::RegistroE116Count}, {"E200", &TBloco_E::RegistroE200Count},
    {"E210", &TBloco_E::RegistroE210Count}, {"E220", &TBloco_E::RegistroE220Count},
    {"E230", &TBloco_E::RegistroE230Count}, {"E240", &TBloco_E::RegistroE240Count},
    {"E250", &TBloco_E::RegistroE250Count}, {"E300", &TBloco_E::RegistroE300Count},
    {"E310", &TBloco_E::RegistroE310Count}, {"E311", &TBloco_E::RegistroE311Count},
    {"E312", &TBloco_E::RegistroE312Count}, {"E313", &TBloco_E::RegistroE313Count},
    {"E316", &TBloco_E::RegistroE316Count}, {"E500", &TBloco_E::RegistroE500Count},
    {"E510", &TBloco_E::RegistroE510Count}, {"E520", &TBloco_E::RegistroE520Count},
    {"E530", &TBloco_E::RegistroE530Count}, {"E531", &TBloco_E::RegistroE531Count},
};
}

TBloco_E::TBloco_E()
{
    // During construction a virtual call reaches this class's version and not that of a derived
    // class, so a derived block has to prepare its own additions in its own constructor.
    CriaRegistros();
}

TBloco_E::~TBloco_E()
{
    LiberaRegistros();
}

void TBloco_E::CriaRegistros()
{
    // The qualified name calls the base step; without it the method would call itself without end.
    // Zeroing follows so that a rebuilt block starts counting again and does not add to the old
    // totals.
    TBlocoEFDPadrao::CriaRegistros();
    zeraContadores(*this, kContadoresBlocoE);
}

int TBloco_E::Contador(const QString &reg) const
{
    // Reads the counters as they are now, so the answer means lines written only once the block
    // has been written.
    return contadorPorCodigo(*this, kContadoresBlocoE, reg);
}

void TBloco_E::WriteFilhos()
{
    // The calls are in the order of the register numbers, which is the order of the groups in the
    // file.
    WriteRegistroE100(*m_abre);
    WriteRegistroE200(*m_abre);
    // The rate-difference group comes with layout "010": before it, neither written nor counted.
    if (contexto().versao >= vlVersao109)
        WriteRegistroE300(*m_abre);
    // Outside the condition above: the IPI group is written in every layout.
    WriteRegistroE500(*m_abre);
}

void TBloco_E::WriteFechamento()
{
    // Without a closing record nothing happens at all: no line, no count and no hook.
    if (!m_fecha)
        return;
    hookLine(OnBeforeWriteRegistroE990);
    // The E990 line counts itself, so this has to come before the text is built: a count of 11
    // becomes 12 and the line says 12. Running the method twice on the same record would raise it
    // again.
    ++m_fecha->QTD_LIN_E;
    QString texto = LFill(QStringLiteral("E990")) + LFill(qint64(m_fecha->QTD_LIN_E));
    // The handler runs once the line is complete, with the count already in it, and before the
    // line is added.
    if (OnWriteRegistroE990)
        OnWriteRegistroE990(texto);
    Add(texto);
    // Too late to influence the total: a handler that changes `QTD_LIN_E` here no longer alters
    // the text already built.
    hookLine(OnAfterWriteRegistroE990);
}

void TBloco_E::WriteRegistroE100(TRegistroE001 &r)
{
    // The callback runs for each record, which keeps the tree's order: two periods give E100, E110
    // and its children, then the second E100 and its own E110. Writing all the E100 lines first
    // would lose track of which assessment belongs to which period.
    lista<TRegistroE100>("E100", r.RegistroE100, kE100, RegistroE100Count, [this](TRegistroE100 &x) {
        WriteRegistroE110(x);
    });
}

void TBloco_E::WriteRegistroE110(TRegistroE100 &r)
{
    // A reference, so the hooks and child writers work on the record in the tree and not on a
    // copy.
    TRegistroE110 &reg = r.RegistroE110;
    // The assessment is a single record and not a list, so it uses `linha` and its counter is
    // raised by hand below; `lista` is given the counter to handle itself. The line must come
    // before the three child writers, or the adjustments would precede their assessment.
    linha<TRegistroE110>("E110", reg, kE110);
    WriteRegistroE111(reg);
    WriteRegistroE115(reg);
    WriteRegistroE116(reg);
    ++RegistroE110Count;
}

void TBloco_E::WriteRegistroE111(TRegistroE110 &r)
{
    // Under each E111 all the processes come first and then all the fiscal documents, whatever
    // order they were added in.
    lista<TRegistroE111>("E111", r.RegistroE111, kE111, RegistroE111Count, [this](TRegistroE111 &x) {
        WriteRegistroE112(x);
        WriteRegistroE113(x);
    });
}

void TBloco_E::WriteRegistroE112(TRegistroE111 &r)
{
    // No callback: E112 is a leaf of the tree.
    lista<TRegistroE112>("E112", r.RegistroE112, kE112, RegistroE112Count);
}

void TBloco_E::WriteRegistroE113(TRegistroE111 &r)
{
    // Tests for this one layout and not for "from here on". In "003" the key is the seventh field
    // and COD_ITEM moves to eighth; the other layouts keep COD_ITEM seventh and have the key
    // ninth, for periods from 2017 on. Both branches use the same code and counter, so the count
    // does not depend on the form.
    if (contexto().versao == vlVersao102)
        lista<TRegistroE113>("E113", r.RegistroE113, kE113v003, RegistroE113Count);
    else
        lista<TRegistroE113>("E113", r.RegistroE113, kE113, RegistroE113Count);
}

void TBloco_E::WriteRegistroE115(TRegistroE110 &r)
{
    lista<TRegistroE115>("E115", r.RegistroE115, kE115, RegistroE115Count);
}

// Only this register is held back in that layout; E110, E111 and E115 are still written. Since the
// whole call is skipped, the counter stays at zero even if the list has records.
void TBloco_E::WriteRegistroE116(TRegistroE110 &r)
{
    // Layout "002" has no E116; "001" takes the form of "003", so that every count is a line of the file.
    if (contexto().versao != vlVersao101)
        lista<TRegistroE116>("E116", r.RegistroE116, kE116, RegistroE116Count);
}

void TBloco_E::WriteRegistroE200(TRegistroE001 &r)
{
    // Unlike the ICMS period, which has its one E110, a state's period goes through a list, so
    // each E200 is followed by as many E210 as were added.
    lista<TRegistroE200>("E200", r.RegistroE200, kE200, RegistroE200Count, [this](TRegistroE200 &x) {
        WriteRegistroE210(x);
    });
}

void TBloco_E::WriteRegistroE210(TRegistroE200 &r)
{
    // All the adjustments with their documents come before the first obligation to pay, mirroring
    // E111 and E116 on the ICMS side.
    lista<TRegistroE210>("E210", r.RegistroE210, kE210, RegistroE210Count, [this](TRegistroE210 &x) {
        WriteRegistroE220(x);
        WriteRegistroE250(x);
    });
}

void TBloco_E::WriteRegistroE220(TRegistroE210 &r)
{
    // Same pattern as E111: processes, then documents, grouped under their own adjustment.
    lista<TRegistroE220>("E220", r.RegistroE220, kE220, RegistroE220Count, [this](TRegistroE220 &x) {
        WriteRegistroE230(x);
        WriteRegistroE240(x);
    });
}

void TBloco_E::WriteRegistroE230(TRegistroE220 &r)
{
    lista<TRegistroE230>("E230", r.RegistroE230, kE230, RegistroE230Count);
}

void TBloco_E::WriteRegistroE240(TRegistroE220 &r)
{
    // One table serves all layouts; the limit attached to the key in `kE240` does what E113 needs
    // a second table for.
    lista<TRegistroE240>("E240", r.RegistroE240, kE240, RegistroE240Count);
}

void TBloco_E::WriteRegistroE250(TRegistroE210 &r)
{
    // Layouts "001" and "002" take the form of "003", so that every count is a line of the file.
    lista<TRegistroE250>("E250", r.RegistroE250, kE250, RegistroE250Count);
}

void TBloco_E::WriteRegistroE300(TRegistroE001 &r)
{
    // Has no layout test of its own: `WriteFilhos` makes it, so any other caller would have to
    // repeat it.
    lista<TRegistroE300>("E300", r.RegistroE300, kE300, RegistroE300Count, [this](TRegistroE300 &x) {
        WriteRegistroE310(x);
    });
}

void TBloco_E::WriteRegistroE310(TRegistroE300 &r)
{
    // `campos` can be pointed at either table although their lengths differ, which lets the single
    // `lista` call below serve both forms.
    sped::Campos<TRegistroE310> campos = kE310;
    // `DT_FIN` is the block's own date and not `r.DT_FIN` of the E300, so all assessments in a
    // file have the same form. The date is compared as a year-month-day number: 31 December 2016
    // gives 20161231 and the 13 fields, 1 January 2017 gives 20170101 and the 21.
    if (sped::dataNum(DT_FIN) <= kApuracaoDifal2016)
        campos = kE310Ate2016;
    lista<TRegistroE310>("E310", r.RegistroE310, campos, RegistroE310Count, [this](TRegistroE310 &x) {
        WriteRegistroE311(x);
        WriteRegistroE316(x);
    });
}

void TBloco_E::WriteRegistroE311(TRegistroE310 &r)
{
    // The children do not depend on the form chosen for E310; E311 and what lies below it are the
    // same before and after 2017.
    lista<TRegistroE311>("E311", r.RegistroE311, kE311, RegistroE311Count, [this](TRegistroE311 &x) {
        WriteRegistroE312(x);
        WriteRegistroE313(x);
    });
}

void TBloco_E::WriteRegistroE312(TRegistroE311 &r)
{
    lista<TRegistroE312>("E312", r.RegistroE312, kE312, RegistroE312Count);
}

void TBloco_E::WriteRegistroE313(TRegistroE311 &r)
{
    // Needs no choice of table as in E113, because the key has the same place in every layout that
    // has this group.
    lista<TRegistroE313>("E313", r.RegistroE313, kE313, RegistroE313Count);
}

void TBloco_E::WriteRegistroE316(TRegistroE310 &r)
{
    lista<TRegistroE316>("E316", r.RegistroE316, kE316, RegistroE316Count);
}

void TBloco_E::WriteRegistroE500(TRegistroE001 &r)
{
    // All the E510 totals of a period come before its E520, so the consolidation is complete
    // before the assessment starts.
    lista<TRegistroE500>("E500", r.RegistroE500, kE500, RegistroE500Count, [this](TRegistroE500 &x) {
        WriteRegistroE510(x);
        WriteRegistroE520(x);
    });
}

void TBloco_E::WriteRegistroE510(TRegistroE500 &r)
{
    lista<TRegistroE510>("E510", r.RegistroE510, kE510, RegistroE510Count);
}

void TBloco_E::WriteRegistroE520(TRegistroE500 &r)
{
    // Amounts are written as set: the adjustments in E530 are not summed into the E520 fields.
    lista<TRegistroE520>("E520", r.RegistroE520, kE520, RegistroE520Count, [this](TRegistroE520 &x) {
        WriteRegistroE530(x);
    });
}

void TBloco_E::WriteRegistroE530(TRegistroE520 &r)
{
    // The documents go right below their own adjustment, which is the only link between the two in
    // the file.
    lista<TRegistroE530>("E530", r.RegistroE530, kE530, RegistroE530Count, [this](TRegistroE530 &x) {
        WriteRegistroE531(x);
    });
}

void TBloco_E::WriteRegistroE531(TRegistroE530 &r)
{
    lista<TRegistroE531>("E531", r.RegistroE531, kE531, RegistroE531Count);
}

std::vector<sped::Tabela> TBloco_E::Tabelas()
{
    // Generic so that it takes the arrays as well as the vectors, whatever the record type.
    auto de = [](const char *reg, const auto &campos) {
        sped::Tabela t{reg, {}};
        // The loop variable must be a reference: the address of `c.f` is kept in the result, and
        // with a copy it would dangle after each turn. It stays valid after the return because the
        // tables live as long as the program.
        for (const auto &c : campos)
            t.campos.push_back(&c.f);
        return t;
    };
    // E310 appears twice, once for each form, so the 25 entries cover 24 registers and the code
    // alone does not identify a table.
    return {de("E100", kE100), de("E110", kE110), de("E111", kE111), de("E112", kE112), de("E113", kE113),
            de("E115", kE115), de("E116", kE116), de("E200", kE200), de("E210", kE210), de("E220", kE220),
            de("E230", kE230), de("E240", kE240), de("E250", kE250), de("E300", kE300), de("E310", kE310Ate2016),
            de("E310", kE310), de("E311", kE311), de("E312", kE312), de("E313", kE313), de("E316", kE316),
            de("E500", kE500), de("E510", kE510), de("E520", kE520), de("E530", kE530), de("E531", kE531)};
}
}
