/*
 * Writes block D by walking the record tree under TRegistroD001, each record followed at once by
 * its children, since position alone tells which parent a line belongs to. Static field tables map
 * each register's columns to record members, and date or version bounds on an entry decide whether
 * it applies. D100, D500 and D700 run their own loops, because they pick a table or check values
 * per record; the other writers hand list, table and counter to lista(). Counters are zeroed in
 * CriaRegistros() and grow during writing. Tabelas() exposes the same tables through pointers, so
 * the tables must outlive its callers.
 */
#include "sped/efd/DOVaEFDBloco_D_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDTabelasComuns.h"

#include <QRegularExpression>

namespace efd
{
using sped::Campo;

// Names of their own: in a unity build this file shares one translation unit with the other blocks.
namespace blocoD
{
namespace
{
// Period starts that change a field's codes or presence.
constexpr int kFrete2012 = 20120701;
// From this date the D100 line has the municipalities of origin and destination. The table holds
// 25 entries, two of which are alternatives for IND_FRT, so a line has 22 fields after the
// register code before 2018 and 24 from then on.
constexpr int kMunicipio2018 = 20180101;

// Field source that gives an empty text whatever the record holds. Void lines use it so that a
// column keeps its place while its value is withheld.
template <class R>
QString vazio(const R &)
{
    return {};
}

// Passes on the enumerator's own number, which makes the enum values the codes in the file:
// renumbering them would change the output. D100 and D500 share this; D700 goes through
// IndOperToStr() instead.
template <class R>
qint64 indOper(const R &r)
{
    return qint64(r.IND_OPER);
}

// Shared by D100, D180 and D500, with the same dependence on the enum's numbers as indOper(). D700
// uses IndEmitToStr().
template <class R>
qint64 indEmit(const R &r)
{
    return qint64(r.IND_EMIT);
}

// D100 freight codes before July 2012 and from it; indexed by TDOVaIndFrt.
const char *const kFreteAte2012[] = {"1", "2", "0", "1", "2", "9"};
// Must match the table above position for position. Entry 0 is "1" before the change and "0" after
// it; entry 2 is "0" before and "2" after. In both tables entries 3 and 4 repeat entries 0 and 1,
// so the file does not tell those enum values apart.
const char *const kFrete[] = {"0", "1", "2", "0", "1", "9"};

// The parameter is a reference to an array of exactly six, so a table of another length does not
// compile. A new TDOVaIndFrt value needs an entry in both tables, or the index would run past
// their end.
QString indFrt(const TRegistroD100 &r, const char *const (&codigos)[6])
{
    // tfNenhum is answered before the lookup, so no table entry is ever read for it.
    return r.IND_FRT == tfNenhum ? QString() : QLatin1String(codigos[r.IND_FRT]);
}

// A voided number has no key.
QString chaveCte(const TRegistroD100 &r)
{
    // Just this one situation drops the key. Other void documents still write it, which is why
    // CHV_CTE uses this function in the regular and the void table alike.
    return r.COD_SIT == sdDoctoNumInutilizada ? QString() : r.CHV_CTE;
}

// The D100 line: regular, or void (identification only, every other field empty).
std::vector<Campo<TRegistroD100>> tabelaD100(bool anuladoDoc)
{
    using C = Campo<TRegistroD100>;
    using R = TRegistroD100;
    // The void variant keeps the name, the layout text and the position and changes only the
    // source, so both tables have the same columns. A void D100 thus writes 8 of its fields: the
    // two indicators, model, situation, series, subseries, number and key. The lambdas capture by
    // reference and must not be kept beyond this function.
    auto texto = [&](const char *nome, const char *leiaute, QString R::*m) {
        return anuladoDoc ? C::txt(nome, leiaute, vazio<R>).checadoNoRegistro() : C::txt(nome, leiaute, m);
    };
    // For a void document an amount becomes a text entry, so the field comes out empty, not as
    // zero, even when the record still holds 150.00.
    auto valor = [&](const char *nome, const char *leiaute, Money R::*m) {
        return anuladoDoc ? C::txt(nome, leiaute, vazio<R>).checadoNoRegistro() : C::num(nome, leiaute, m);
    };
    // On a void D100 both dates go blank, DT_DOC included. D500 differs on this point.
    auto data = [&](const char *nome, const char *leiaute, QDate R::*m) {
        return anuladoDoc ? C::txt(nome, leiaute, vazio<R>).checadoNoRegistro() : C::data(nome, leiaute, m, true);
    };
    // Takes the code function as a parameter because IND_FRT stands twice in the list below, once
    // up to kFrete2012 and once from it. Both bounds must name the same date: otherwise a period
    // could get both entries or neither, and the later fields would move by one position.
    auto frete = [&](C::Texto codigos) {
        return anuladoDoc ? C::txt("IND_FRT", "C 001* - OC", vazio<R>) : C::txt("IND_FRT", "C 001* - OC", codigos);
    };
    // clang-format off
    return {
        C::inteiro("IND_OPER", "C 001* - O", indOper<R>),
        C::inteiro("IND_EMIT", "C 001* - O", indEmit<R>),
        texto("COD_PART", "C 060 - O", &R::COD_PART),
        C::txt("COD_MOD", "C 002* - O", &R::COD_MOD),
        C::txt("COD_SIT", "N 002* - O", codSitDe<R>),
        C::txt("SER", "C 004 - OC", &R::SER),
        C::txt("SUB", "C 003 - OC", &R::SUB),
        C::txt("NUM_DOC", "N 009 - O", &R::NUM_DOC),
        C::txt("CHV_CTE", "N 044* - OC", chaveCte),
        data("DT_DOC", "N 008* - O", &R::DT_DOC),
        data("DT_A_P", "N 008* - OC", &R::DT_A_P),
        texto("TP_CT-e", "N 001* - OC", &R::TP_CT_e),
        texto("CHV_CTE_REF", "N 044* - OC", &R::CHV_CTE_REF),
        valor("VL_DOC", "N - 02 O", &R::VL_DOC),
        valor("VL_DESC", "N - 02 OC", &R::VL_DESC),
        frete(+[](const R &r) { return indFrt(r, kFreteAte2012); }).ateData(kFrete2012),
        frete(+[](const R &r) { return indFrt(r, kFrete); }).desdeData(kFrete2012),
        valor("VL_SERV", "N - 02 O", &R::VL_SERV),
        valor("VL_BC_ICMS", "N - 02 OC", &R::VL_BC_ICMS),
        valor("VL_ICMS", "N - 02 OC", &R::VL_ICMS),
        valor("VL_NT", "N - 02 OC", &R::VL_NT),
        texto("COD_INF", "C 006 - OC", &R::COD_INF),
        texto("COD_CTA", "C - - OC", &R::COD_CTA),
        texto("COD_MUN_ORIG", "N 007* - OC", &R::COD_MUN_ORIG).desdeData(kMunicipio2018),
        texto("COD_MUN_DEST", "N 007* - OC", &R::COD_MUN_DEST).desdeData(kMunicipio2018),
    };
    // clang-format on
}

// Gives the table for one document. Both variants are built once, on the first call, and live
// until the program ends; Tabelas() relies on that, since it hands out pointers into them.
const std::vector<Campo<TRegistroD100>> &k100(bool anuladoDoc)
{
    static const std::vector<Campo<TRegistroD100>> regular = tabelaD100(false);
    static const std::vector<Campo<TRegistroD100>> anulada = tabelaD100(true);
    return anuladoDoc ? anulada : regular;
}

// clang-format off
using C101 = Campo<TRegistroD101>;
// The order of the entries is the order of the fields in the line, here and in the tables that
// follow, so moving an entry moves a column. Each entry pairs the layout's name for a field with
// the member it is read from.
const C101 k101[] = {
    C101::num("VL_FCP_UF_DEST", "N - 02 O", &TRegistroD101::VL_FCP_UF_DEST),
    C101::num("VL_ICMS_UF_DEST", "N - 02 O", &TRegistroD101::VL_ICMS_UF_DEST),
    C101::num("VL_ICMS_UF_REM", "N - 02 O", &TRegistroD101::VL_ICMS_UF_REM),
};

using C110 = Campo<TRegistroD110>;
// NUM_ITEM is read from MUN_ITEM and comes first, although the record declares COD_ITEM before it.
const C110 k110[] = {
    C110::inteiro("NUM_ITEM", "N 003 - O", &TRegistroD110::MUN_ITEM, 3),
    C110::txt("COD_ITEM", "C 060 - O", &TRegistroD110::COD_ITEM),
    C110::num("VL_SERV", "N - 02 O", &TRegistroD110::VL_SERV),
    C110::num("VL_OUT", "N - 02 OC", &TRegistroD110::VL_OUT),
};

using C120 = Campo<TRegistroD120>;
const C120 k120[] = {
    C120::txt("COD_MUN_ORIG", "N 007* - O", &TRegistroD120::COD_MUN_ORIG),
    C120::txt("COD_MUN_DEST", "N 007* - O", &TRegistroD120::COD_MUN_DEST),
    C120::txt("VEIC_ID", "C 007 - OC", &TRegistroD120::VEIC_ID),
    C120::txt("UF_ID", "C 002 - OC", &TRegistroD120::UF_ID),
};

using C130 = Campo<TRegistroD130>;
using R130 = TRegistroD130;
// IND_FRT_RED goes through a code table because its codes do not run on evenly: position 2 gives
// "2", but position 3 gives "9".
const C130 k130[] = {
    C130::txt("COD_PART_CONSG", "C 060 - OC", &R130::COD_PART_CONSG),
    C130::txt("COD_PART_RED", "C 060 - OC", &R130::COD_PART_RED),
    C130::txt("IND_FRT_RED", "C 001* - O", +[](const R130 &r) {
        // One entry per TDOVaTipoFreteRedespacho value, in the order of the enum. The index is not
        // checked, so a new enumerator needs its entry here at the same position.
        static const char *const codigos[] = {"0", "1", "2", "9", ""};
        return QString::fromLatin1(codigos[r.IND_FRT_RED]);
    }),
    C130::txt("COD_MUN_ORIG", "N 007* - O", &R130::COD_MUN_ORIG),
    C130::txt("COD_MUN_DEST", "N 007* - O", &R130::COD_MUN_DEST),
    C130::txt("VEIC_ID", "C 007 - OC", &R130::VEIC_ID),
    C130::num("VL_LIQ_FRT", "N - 02 O", &R130::VL_LIQ_FRT),
    C130::num("VL_SEC_CAT", "N - 02 OC", &R130::VL_SEC_CAT),
    C130::num("VL_DESP", "N - 02 OC", &R130::VL_DESP),
    C130::num("VL_PEDG", "N - 02 OC", &R130::VL_PEDG),
    C130::num("VL_OUT", "N - 02 OC", &R130::VL_OUT),
    C130::num("VL_FRT", "N - 02 O", &R130::VL_FRT),
    C130::txt("UF_ID", "C 002 - OC", &R130::UF_ID),
};

using C140 = Campo<TRegistroD140>;
using R140 = TRegistroD140;
// IND_VEIC and IND_NAV are written as enumerator numbers. The unary plus turns a lambda into a
// plain function pointer, which works only without captures, so such a source can depend on the
// record alone.
const C140 k140[] = {
    C140::txt("COD_PART_CONSG", "C 060 - OC", &R140::COD_PART_CONSG),
    C140::txt("COD_MUN_ORIG", "N 007* - O", &R140::COD_MUN_ORIG),
    C140::txt("COD_MUN_DEST", "N 007* - O", &R140::COD_MUN_DEST),
    C140::inteiro("IND_VEIC", "C 001* - O", +[](const R140 &r) { return qint64(r.IND_VEIC); }),
    C140::txt("VEIC_ID", "C - - OC", &R140::VEIC_ID),
    C140::inteiro("IND_NAV", "C 001* - O", +[](const R140 &r) { return qint64(r.IND_NAV); }),
    C140::txt("VIAGEM", "N - - OC", &R140::VIAGEM),
    C140::num("VL_FRT_LIQ", "N - 02 O", &R140::VL_FRT_LIQ),
    C140::num("VL_DESP_PORT", "N - 02 OC", &R140::VL_DESP_PORT),
    C140::num("VL_DESP_CAR_DESC", "N - 02 OC", &R140::VL_DESP_CAR_DESC),
    C140::num("VL_OUT", "N - 02 OC", &R140::VL_OUT),
    C140::num("VL_FRT_BRT", "N - 02 O", &R140::VL_FRT_BRT),
    C140::num("VL_FRT_MM", "N - 02 OC", &R140::VL_FRT_MM),
};

using C150 = Campo<TRegistroD150>;
using R150 = TRegistroD150;
const C150 k150[] = {
    C150::txt("COD_MUN_ORIG", "N 007* - O", &R150::COD_MUN_ORIG),
    C150::txt("COD_MUN_DEST", "N 007* - O", &R150::COD_MUN_DEST),
    C150::txt("VEIC_ID", "C - - OC", &R150::VEIC_ID),
    C150::txt("VIAGEM", "N - - OC", &R150::VIAGEM),
    C150::inteiro("IND_TFA", "C 001* - O", +[](const R150 &r) {
        // tipOutra has to come out as 9, which its place in the enum need not give; the other
        // values are written as their own number.
        return r.IND_TFA == tipOutra ? qint64(9) : qint64(r.IND_TFA);
    }),
    C150::num("VL_PESO_TX", "N - 02 O", &R150::VL_PESO_TX),
    C150::num("VL_TX_TERR", "N - 02 OC", &R150::VL_TX_TERR),
    C150::num("VL_TX_RED", "N - 02 OC", &R150::VL_TX_RED),
    C150::num("VL_OUT", "N - 02 OC", &R150::VL_OUT),
    C150::num("VL_TX_ADV", "N - 02 OC", &R150::VL_TX_ADV),
};

using C160 = Campo<TRegistroD160>;
using R160 = TRegistroD160;
const C160 k160[] = {
    C160::txt("DESPACHO", "C - - OC", &R160::DESPACHO),
    C160::txt("CNPJ_CPF_REM", "N 014 - OC", &R160::CNPJ_CPF_REM),
    C160::txt("IE_REM", "C 014 - OC", &R160::IE_REM),
    C160::txt("COD_MUN_ORI", "N 007* - O", &R160::COD_MUN_ORI),
    C160::txt("CNPJ_CPF_DEST", "N 014 - OC", &R160::CNPJ_CPF_DEST),
    C160::txt("IE_DEST", "C 014 - OC", &R160::IE_DEST),
    C160::txt("COD_MUN_DEST", "N 007* - O", &R160::COD_MUN_DEST),
};

using C161 = Campo<TRegistroD161>;
using R161 = TRegistroD161;
// The two CNPJ_CPF fields are read from CNPJ_COL and CNPJ_ENTG, whose names are narrower than the
// layout's.
const C161 k161[] = {
    C161::inteiro("IND_CARGA", "N 001* - O", +[](const R161 &r) {
        // The same special case as the rate type in D150: ttOutros becomes 9 and the rest keep
        // their enum number.
        return r.IND_CARGA == ttOutros ? qint64(9) : qint64(r.IND_CARGA);
    }),
    C161::txt("CNPJ_CPF_COL", "C 014 - OC", &R161::CNPJ_COL),
    C161::txt("IE_COL", "C 014 - OC", &R161::IE_COL),
    C161::txt("COD_MUN_COL", "N 007* - O", &R161::COD_MUN_COL),
    C161::txt("CNPJ_CPF_ENTG", "C 014 - OC", &R161::CNPJ_ENTG),
    C161::txt("IE_ENTG", "C 014 - OC", &R161::IE_ENTG),
    C161::txt("COD_MUN_ENTG", "N 007* - O", &R161::COD_MUN_ENTG),
};

using C162 = Campo<TRegistroD162>;
using R162 = TRegistroD162;
const C162 k162[] = {
    C162::txt("COD_MOD", "C 002* - OC", &R162::COD_MOD),
    C162::txt("SER", "C 004 - OC", &R162::SER),
    C162::txt("NUM_DOC", "N 009 - O", &R162::NUM_DOC),
    C162::data("DT_DOC", "N 008* - OC", &R162::DT_DOC, true),
    C162::num("VL_DOC", "N - 02 OC", &R162::VL_DOC),
    C162::num("VL_MERC", "N - 02 OC", &R162::VL_MERC),
    C162::inteiro("QTD_VOL", "N - - O", &R162::QTD_VOL),
    C162::num("PESO_BRT", "N - 02 OC", &R162::PESO_BRT),
    C162::num("PESO_LIQ", "N - 02 OC", &R162::PESO_LIQ),
};

using C170 = Campo<TRegistroD170>;
using R170 = TRegistroD170;
// IND_NAT_FRT writes the enumerator number with no special case, so a value added to that enum
// reaches the file unchanged.
const C170 k170[] = {
    C170::txt("COD_PART_CONSG", "C 060 - OC", &R170::COD_PART_CONSG),
    C170::txt("COD_PART_RED", "C 060 - OC", &R170::COD_PART_RED),
    C170::txt("COD_MUN_ORIG", "N 007* - O", &R170::COD_MUN_ORIG),
    C170::txt("COD_MUN_DEST", "N 007* - O", &R170::COD_MUN_DEST),
    C170::txt("OTM", "C - - O", &R170::OTM),
    C170::inteiro("IND_NAT_FRT", "C 001* - O", +[](const R170 &r) { return qint64(r.IND_NAT_FRT); }),
    C170::num("VL_LIQ_FRT", "N - 02 O", &R170::VL_LIQ_FRT),
    C170::num("VL_GRIS", "N - 02 OC", &R170::VL_GRIS),
    C170::num("VL_PDG", "N - 02 OC", &R170::VL_PDG),
    C170::num("VL_OUT", "N - 02 OC", &R170::VL_OUT),
    C170::num("VL_FRT", "N - 02 O", &R170::VL_FRT),
    C170::txt("VEIC_ID", "C 007 - OC", &R170::VEIC_ID),
    C170::txt("UF_ID", "C 002 - OC", &R170::UF_ID),
};

using C180 = Campo<TRegistroD180>;
using R180 = TRegistroD180;
// CNPJ_CPF_EMIT is read from CNPJ_EMIT. There is no void variant: whatever the situation of the
// D100 above, a D180 line is written with all its fields.
const C180 k180[] = {
    C180::txt("NUM_SEQ", "N - - O", &R180::NUM_SEQ),
    C180::inteiro("IND_EMIT", "C 001* - O", indEmit<R180>),
    C180::txt("CNPJ_CPF_EMIT", "N 014 - O", &R180::CNPJ_EMIT),
    C180::txt("UF_EMIT", "C 002* - O", &R180::UF_EMIT),
    C180::txt("IE_EMIT", "C 014 - OC", &R180::IE_EMIT),
    C180::txt("COD_MUN_ORIG", "N 007* - O", &R180::COD_MUN_ORIG),
    C180::txt("CNPJ_CPF_TOM", "N 014 - O", &R180::CNPJ_CPF_TOM),
    C180::txt("UF_TOM", "C 002* - O", &R180::UF_TOM),
    C180::txt("IE_TOM", "C 014 - OC", &R180::IE_TOM),
    C180::txt("COD_MUN_DEST", "N 007* - O", &R180::COD_MUN_DEST),
    C180::txt("COD_MOD", "C 002* - O", &R180::COD_MOD),
    C180::txt("SER", "C 004 - O", &R180::SER),
    C180::txt("SUB", "N 003 - OC", &R180::SUB),
    C180::txt("NUM_DOC", "N 009 - O", &R180::NUM_DOC),
    C180::data("DT_DOC", "N 008* - O", &R180::DT_DOC, true),
    C180::num("VL_DOC", "N - 02 O", &R180::VL_DOC),
};

using C190 = Campo<TRegistroD190>;
using R190 = TRegistroD190;
// CFOP is private in this record, so no member pointer can be given and the entry reads it through
// the accessor. By then SetCFOP() has already cleaned the text.
const C190 k190[] = {
    C190::txt("CST_ICMS", "N 003* - O", &R190::CST_ICMS),
    C190::txt("CFOP", "N 004* - O", +[](const R190 &r) { return r.CFOP(); }),
    C190::num("ALIQ_ICMS", "N 006 02 OC", &R190::ALIQ_ICMS),
    C190::num("VL_OPR", "N - 02 O", &R190::VL_OPR),
    C190::num("VL_BC_ICMS", "N - 02 O", &R190::VL_BC_ICMS),
    C190::num("VL_ICMS", "N - 02 O", &R190::VL_ICMS),
    C190::num("VL_RED_BC", "N - 02 O", &R190::VL_RED_BC),
    C190::txt("COD_OBS", "C 006 - OC", &R190::COD_OBS),
};

using C195 = Campo<TRegistroD195>;
// D195 and D735 take their tables from one template, and D197 and D737 from another, so a change
// in either template reaches two registers. These vectors are filled during static initialisation;
// code that runs in another file's static initialisation may find them still empty.
const std::vector<C195> k195 = tabelaObservacao<TRegistroD195>();
const std::vector<Campo<TRegistroD197>> k197 = tabelaAjusteObservacao<TRegistroD197>();

using C300 = Campo<TRegistroD300>;
using R300 = TRegistroD300;
// CST_ICMS and CFOP come before the date and the amounts, because a D300 line already sums up a
// range of documents that share them. CFOP is read directly from the member, with no setter in
// between.
const C300 k300[] = {
    C300::txt("COD_MOD", "C 002* - O", &R300::COD_MOD),
    C300::txt("SER", "C 004 - O", &R300::SER),
    C300::txt("SUB", "N 004 - OC", &R300::SUB),
    C300::txt("NUM_DOC_INI", "N 006 - O", &R300::NUM_DOC_INI),
    C300::txt("NUM_DOC_FIN", "N - - O", &R300::NUM_DOC_FIN),
    C300::txt("CST_ICMS", "N 003* - O", &R300::CST_ICMS),
    C300::txt("CFOP", "N 004* - O", &R300::CFOP),
    C300::num("ALIQ_ICMS", "N 006 02 OC", &R300::ALIQ_ICMS),
    C300::data("DT_DOC", "N 008* - O", &R300::DT_DOC, true),
    C300::num("VL_OPR", "N - 02 O", &R300::VL_OPR),
    C300::num("VL_DESC", "N - 02 OC", &R300::VL_DESC),
    C300::num("VL_SERV", "N - 02 O", &R300::VL_SERV),
    C300::num("VL_SEG", "N - 02 OC", &R300::VL_SEG),
    C300::num("VL_OUT_DESP", "N - 02 OC", &R300::VL_OUT_DESP),
    C300::num("VL_BC_ICMS", "N - 02 O", &R300::VL_BC_ICMS),
    C300::num("VL_ICMS", "N - 02 O", &R300::VL_ICMS),
    C300::num("VL_RED_BC", "N - 02 O", &R300::VL_RED_BC),
    C300::txt("COD_OBS", "C 006 - OC", &R300::COD_OBS),
    C300::txt("COD_CTA", "C - - OC", &R300::COD_CTA),
};

using C301 = Campo<TRegistroD301>;
const C301 k301[] = {
    C301::txt("NUM_DOC_CANC", "N - - O", &TRegistroD301::NUM_DOC_CANC),
};

// Values per municipality of origin (D310, D420).
template <class R>
std::vector<Campo<R>> tabelaMunicipio()
{
    using C = Campo<R>;
    // The entries name the members of R, so D310 and D420 must both keep these four with matching
    // types. A renamed or missing member stops the build when the table is instantiated.
    return {
        C::txt("COD_MUN_ORIG", "N 007* - O", &R::COD_MUN_ORIG),
        C::num("VL_SERV", "N - 02 O", &R::VL_SERV),
        C::num("VL_BC_ICMS", "N - 02 OC", &R::VL_BC_ICMS),
        C::num("VL_ICMS", "N - 02 OC", &R::VL_ICMS),
    };
}
const std::vector<Campo<TRegistroD310>> k310 = tabelaMunicipio<TRegistroD310>();
const std::vector<Campo<TRegistroD420>> k420 = tabelaMunicipio<TRegistroD420>();

using C350 = Campo<TRegistroD350>;
const std::vector<C350> k350 = tabelaEcf<TRegistroD350>();

using C355 = Campo<TRegistroD355>;
const C355 k355[] = {
    C355::data("DT_DOC", "N 008* - O", &TRegistroD355::DT_DOC, true),
    C355::inteiro("CRO", "N 003 - O", &TRegistroD355::CRO, 3),
    C355::inteiro("CRZ", "N 006 - O", &TRegistroD355::CRZ, 6),
    // Six digits at least; a longer counter (the layout allows nine) is written whole.
    C355::txt("NUM_COO_FIN", "N 009 - O", +[](const TRegistroD355 &r) {
        // Pads on the left and never cuts: 57 becomes "000057", while 1234567 already has seven
        // digits and stays "1234567".
        return QString::number(r.NUM_COO_FIN).rightJustified(6, u'0');
    }),
    C355::num("GT_FIN", "N - 02 O", &TRegistroD355::GT_FIN),
    C355::num("VL_BRT", "N - 02 O", &TRegistroD355::VL_BRT),
};

using C360 = Campo<TRegistroD360>;
const C360 k360[] = {
    C360::num("VL_PIS", "N - 02 OC", &TRegistroD360::VL_PIS),
    C360::num("VL_COFINS", "N - 02 OC", &TRegistroD360::VL_COFINS),
};

using C365 = Campo<TRegistroD365>;
const C365 k365[] = {
    C365::txt("COD_TOT_PAR", "C 007 - O", &TRegistroD365::COD_TOT_PAR),
    C365::num("VLR_ACUM_TOT", "N - 02 O", &TRegistroD365::VLR_ACUM_TOT),
    C365::txt("NR_TOT", "N 002 - OC", &TRegistroD365::NR_TOT),
    C365::txt("DESCR_NR_TOT", "C - - OC", &TRegistroD365::DESCR_NR_TOT),
};

using C370 = Campo<TRegistroD370>;
const C370 k370[] = {
    C370::txt("COD_MUN_ORIG", "N 007* - O", &TRegistroD370::COD_MUN_ORIG),
    C370::num("VL_SERV", "N - 02 O", &TRegistroD370::VL_SERV),
    C370::inteiro("QTD_BILH", "N - - O", &TRegistroD370::QTD_BILH),
    C370::num("VL_BC_ICMS", "N - 02 OC", &TRegistroD370::VL_BC_ICMS),
    C370::num("VL_ICMS", "N - 02 OC", &TRegistroD370::VL_ICMS),
};

using C390 = Campo<TRegistroD390>;
using R390 = TRegistroD390;
// Two taxes share this line. The ICMS rate comes early, then base, rate and value of the ISSQN,
// and only after them base and value of the ICMS, so entries copied from another table would land
// in the wrong column.
const C390 k390[] = {
    C390::txt("CST_ICMS", "N 003* - O", &R390::CST_ICMS),
    C390::txt("CFOP", "N 004* - O", &R390::CFOP),
    C390::num("ALIQ_ICMS", "N 006 02 OC", &R390::ALIQ_ICMS),
    C390::num("VL_OPR", "N - 02 O", &R390::VL_OPR),
    C390::num("VL_BC_ISSQN", "N - 02 OC", &R390::VL_BC_ISSQN),
    C390::num("ALIQ_ISSQN", "N 006 02 OC", &R390::ALIQ_ISSQN),
    C390::num("VL_ISSQN", "N - 02 OC", &R390::VL_ISSQN),
    C390::num("VL_BC_ICMS", "N - 02 O", &R390::VL_BC_ICMS),
    C390::num("VL_ICMS", "N - 02 O", &R390::VL_ICMS),
    C390::txt("COD_OBS", "C 006 - OC", &R390::COD_OBS),
};

using C400 = Campo<TRegistroD400>;
using R400 = TRegistroD400;
// The one table serves every COD_SIT: unlike D100 and D500, this register has no void variant, and
// its amounts are written in each case.
const C400 k400[] = {
    C400::txt("COD_PART", "C 060 - O", &R400::COD_PART),
    C400::txt("COD_MOD", "C 002* - O", &R400::COD_MOD),
    C400::txt("COD_SIT", "N 002* - O", codSitDe<R400>),
    C400::txt("SER", "C 004 - OC", &R400::SER),
    C400::txt("SUB", "N 003 - OC", &R400::SUB),
    C400::txt("NUM_DOC", "N 006 - O", &R400::NUM_DOC),
    C400::data("DT_DOC", "N 008* - O", &R400::DT_DOC, true),
    C400::num("VL_DOC", "N - 02 O", &R400::VL_DOC),
    C400::num("VL_DESC", "N - 02 OC", &R400::VL_DESC),
    C400::num("VL_SERV", "N - 02 O", &R400::VL_SERV),
    C400::num("VL_BC_ICMS", "N - 02 OC", &R400::VL_BC_ICMS),
    C400::num("VL_ICMS", "N - 02 OC", &R400::VL_ICMS),
    C400::num("VL_PIS", "N - 02 OC", &R400::VL_PIS),
    C400::num("VL_COFINS", "N - 02 OC", &R400::VL_COFINS),
    C400::txt("COD_CTA", "C - - OC", &R400::COD_CTA),
};

using C410 = Campo<TRegistroD410>;
using R410 = TRegistroD410;
const C410 k410[] = {
    C410::txt("COD_MOD", "C 002* - O", &R410::COD_MOD),
    C410::txt("SER", "C 004 - O", &R410::SER),
    C410::txt("SUB", "N 003 - OC", &R410::SUB),
    C410::txt("NUM_DOC_INI", "N 006 - O", &R410::NUM_DOC_INI),
    C410::txt("NUM_DOC_FIN", "N - - O", &R410::NUM_DOC_FIN),
    C410::data("DT_DOC", "N 008* - O", &R410::DT_DOC, true),
    C410::txt("CST_ICMS", "N 003* - O", &R410::CST_ICMS),
    C410::txt("CFOP", "N 004* - O", &R410::CFOP),
    C410::num("ALIQ_ICMS", "N 006 02 OC", &R410::ALIQ_ICMS),
    C410::num("VL_OPR", "N - 02 O", &R410::VL_OPR),
    C410::num("VL_DESC", "N - 02 OC", &R410::VL_DESC),
    C410::num("VL_SERV", "N - 02 O", &R410::VL_SERV),
    C410::num("VL_BC_ICMS", "N - 02 OC", &R410::VL_BC_ICMS),
    C410::num("VL_ICMS", "N - 02 OC", &R410::VL_ICMS),
};

using C411 = Campo<TRegistroD411>;
const C411 k411[] = {
    C411::txt("NUM_DOC_CANC", "N - - O", &TRegistroD411::NUM_DOC_CANC),
};

// The D500 line: regular, or void (identification and date only, every other field empty).
std::vector<Campo<TRegistroD500>> tabelaD500(bool anuladoDoc)
{
    using C = Campo<TRegistroD500>;
    using R = TRegistroD500;
    // Same scheme as in tabelaD100(). Of the 23 fields a void D500 keeps 8: the two indicators,
    // model, situation, series, subseries, number and DT_DOC. DT_A_P and TP_ASSINANTE make the
    // choice in their own conditional expressions in the list.
    auto texto = [&](const char *nome, const char *leiaute, QString R::*m) {
        return anuladoDoc ? C::txt(nome, leiaute, vazio<R>).checadoNoRegistro() : C::txt(nome, leiaute, m);
    };
    // The extra flag is handed on to num(). The list sets it for VL_PIS and VL_COFINS and leaves
    // it off for the other amounts; in the void table it has no effect.
    auto valor = [&](const char *nome, const char *leiaute, Money R::*m, bool nulo) {
        return anuladoDoc ? C::txt(nome, leiaute, vazio<R>).checadoNoRegistro() : C::num(nome, leiaute, m, nulo);
    };
    // Used only in the regular table, where the enumerator's number is the code. The void table
    // takes vazio for the same column.
    auto assinante = +[](const R &r) { return qint64(r.TP_ASSINANTE); };
    // clang-format off
    return {
        C::inteiro("IND_OPER", "C 001* - O", indOper<R>),
        C::inteiro("IND_EMIT", "C 001* - O", indEmit<R>),
        texto("COD_PART", "C 060 - O", &R::COD_PART),
        C::txt("COD_MOD", "C 002* - O", &R::COD_MOD),
        C::txt("COD_SIT", "N 002* - O", codSitDe<R>),
        C::txt("SER", "C 004 - OC", &R::SER),
        C::txt("SUB", "C 003 - OC", &R::SUB),
        C::txt("NUM_DOC", "N 009 - O", &R::NUM_DOC),
        C::data("DT_DOC", "N 008* - O", &R::DT_DOC, true),
        anuladoDoc ? C::txt("DT_A_P", "N 008* - OC", vazio<R>) : C::data("DT_A_P", "N 008* - OC", &R::DT_A_P, true),
        valor("VL_DOC", "N - 02 O", &R::VL_DOC, false),
        valor("VL_DESC", "N - 02 OC", &R::VL_DESC, false),
        valor("VL_SERV", "N - 02 O", &R::VL_SERV, false),
        valor("VL_SERV_NT", "N - 02 OC", &R::VL_SERV_NT, false),
        valor("VL_TERC", "N - 02 OC", &R::VL_TERC, false),
        valor("VL_DA", "N - 02 OC", &R::VL_DA, false),
        valor("VL_BC_ICMS", "N - 02 OC", &R::VL_BC_ICMS, false),
        valor("VL_ICMS", "N - 02 OC", &R::VL_ICMS, false),
        texto("COD_INF", "C 006 - OC", &R::COD_INF),
        valor("VL_PIS", "N - 02 OC", &R::VL_PIS, true),
        valor("VL_COFINS", "N - 02 OC", &R::VL_COFINS, true),
        texto("COD_CTA", "C - - OC", &R::COD_CTA),
        anuladoDoc ? C::txt("TP_ASSINANTE", "N 001* - OC", vazio<R>)
                   : C::inteiro("TP_ASSINANTE", "N 001* - OC", assinante, 0, true),
    };
    // clang-format on
}

// Built on first use and kept for the life of the program, for the same reason as k100().
const std::vector<Campo<TRegistroD500>> &k500(bool anuladoDoc)
{
    static const std::vector<Campo<TRegistroD500>> regular = tabelaD500(false);
    static const std::vector<Campo<TRegistroD500>> anulada = tabelaD500(true);
    return anuladoDoc ? anulada : regular;
}

using C510 = Campo<TRegistroD510>;
using R510 = TRegistroD510;
// Here the ICMS base comes before the rate, the reverse of D610, and the class code follows the
// item code. Compare both tables before copying entries from one to the other.
const C510 k510[] = {
    C510::txt("NUM_ITEM", "N 003 - O", &R510::NUM_ITEM),
    C510::txt("COD_ITEM", "C 060 - O", &R510::COD_ITEM),
    C510::txt("COD_CLASS", "N 004* - O", &R510::COD_CLASS),
    // Quantities keep the layout's three decimals.
    C510::num("QTD", "N - 03 O", &R510::QTD, false, "#0.000"),
    C510::txt("UNID", "C 006 - O", &R510::UNID),
    C510::num("VL_ITEM", "N - 02 O", &R510::VL_ITEM),
    C510::num("VL_DESC", "N - 02 OC", &R510::VL_DESC),
    C510::txt("CST_ICMS", "N 003* - O", &R510::CST_ICMS, 3),
    C510::txt("CFOP", "N 004* - O", &R510::CFOP, 4),
    C510::num("VL_BC_ICMS", "N - 02 OC", &R510::VL_BC_ICMS),
    C510::num("ALIQ_ICMS", "N 006 02 OC", &R510::ALIQ_ICMS),
    C510::num("VL_ICMS", "N - 02 OC", &R510::VL_ICMS),
    C510::num("VL_BC_ICMS_UF", "N - 02 OC", &R510::VL_BC_ICMS_UF),
    C510::num("VL_ICMS_UF", "N - 02 OC", &R510::VL_ICMS_UF),
    C510::inteiro("IND_REC", "C 001* - O", +[](const R510 &r) {
        // recTerceiroOutras is the one value not written as its enum number; it becomes 9.
        return r.IND_REC == recTerceiroOutras ? qint64(9) : qint64(r.IND_REC);
    }),
    C510::txt("COD_PART", "C 060 - OC", &R510::COD_PART),
    C510::num("VL_PIS", "N - 02 OC", &R510::VL_PIS),
    C510::num("VL_COFINS", "N - 02 OC", &R510::VL_COFINS),
    C510::txt("COD_CTA", "C - - OC", &R510::COD_CTA),
};

using C530 = Campo<TRegistroD530>;
using R530 = TRegistroD530;
const C530 k530[] = {
    C530::inteiro("IND_SERV", "C 001* - O", +[](const R530 &r) {
        // spOutros becomes 9; the remaining services keep their enum number.
        return r.IND_SERV == spOutros ? qint64(9) : qint64(r.IND_SERV);
    }),
    C530::data("DT_INI_SERV", "N 008* - OC", &R530::DT_INI_SERV, true),
    C530::data("DT_FIN_SERV", "N 008* - OC", &R530::DT_FIN_SERV, true),
    C530::txt("PER_FISCAL", "N 006* - O", &R530::PER_FISCAL),
    C530::txt("COD_AREA", "C - - OC", &R530::COD_AREA),
    C530::txt("TERMINAL", "N - - OC", &R530::TERMINAL),
};

using C590 = Campo<TRegistroD590>;
using R590 = TRegistroD590;
// The columns are the same as those of tabelaAnaliticoUF() below, in the same order. That template
// still cannot serve this record, because it needs members called VL_BC_ICMS_UF and VL_ICMS_UF.
const C590 k590[] = {
    C590::txt("CST_ICMS", "N 003* - O", &R590::CST_ICMS, 3),
    C590::txt("CFOP", "N 004* - O", &R590::CFOP, 4),
    C590::num("ALIQ_ICMS", "N 006 02 OC", &R590::ALIQ_ICMS),
    C590::num("VL_OPR", "N - 02 O", &R590::VL_OPR),
    C590::num("VL_BC_ICMS", "N - 02 O", &R590::VL_BC_ICMS),
    C590::num("VL_ICMS", "N - 02 O", &R590::VL_ICMS),
    C590::num("VL_BC_ICMS_UF", "N - 02 O", &R590::VL_BC_ICMS_ST),
    C590::num("VL_ICMS_UF", "N - 02 O", &R590::VL_ICMS_ST),
    C590::num("VL_RED_BC", "N - 02 O", &R590::VL_RED_BC),
    C590::txt("COD_OBS", "C 006 - OC", &R590::COD_OBS),
};

using C600 = Campo<TRegistroD600>;
using R600 = TRegistroD600;
// SUB and COD_CONS are ints and cannot hold leading zeros, so their entries state widths of 3 and
// 2. QTD_CONS is a plain quantity and has no width.
const C600 k600[] = {
    C600::txt("COD_MOD", "C 002* - O", &R600::COD_MOD),
    C600::txt("COD_MUN", "N 007* - O", &R600::COD_MUN, 7),
    C600::txt("SER", "C 004 - O", &R600::SER, 4),
    C600::inteiro("SUB", "N 003 - OC", &R600::SUB, 3),
    C600::inteiro("COD_CONS", "N 002* - O", &R600::COD_CONS, 2),
    C600::inteiro("QTD_CONS", "N - - O", &R600::QTD_CONS),
    C600::data("DT_DOC", "N 008* - O", &R600::DT_DOC, true),
    C600::num("VL_DOC", "N - 02 O", &R600::VL_DOC),
    C600::num("VL_DESC", "N - 02 OC", &R600::VL_DESC),
    C600::num("VL_SERV", "N - 02 O", &R600::VL_SERV),
    C600::num("VL_SERV_NT", "N - 02 OC", &R600::VL_SERV_NT),
    C600::num("VL_TERC", "N - 02 OC", &R600::VL_TERC),
    C600::num("VL_DA", "N - 02 OC", &R600::VL_DA),
    C600::num("VL_BC_ICMS", "N - 02 OC", &R600::VL_BC_ICMS),
    C600::num("VL_ICMS", "N - 02 OC", &R600::VL_ICMS),
    C600::num("VL_PIS", "N - 02 OC", &R600::VL_PIS),
    C600::num("VL_COFINS", "N - 02 OC", &R600::VL_COFINS),
};

using C610 = Campo<TRegistroD610>;
using R610 = TRegistroD610;
// Resembles the D510 item but is not the same line: the class code comes first and is a number,
// the rate comes before the base, and VL_RED_BC is added after the other-state amounts. There is
// no item number.
const C610 k610[] = {
    C610::inteiro("COD_CLASS", "N 004* - O", &R610::COD_CLASS, 4),
    C610::txt("COD_ITEM", "C 060 - O", &R610::COD_ITEM),
    C610::num("QTD", "N - 03 O", &R610::QTD, false, "#0.000"),
    C610::txt("UNID", "C 006 - O", &R610::UNID),
    C610::num("VL_ITEM", "N - 02 O", &R610::VL_ITEM),
    C610::num("VL_DESC", "N - 02 OC", &R610::VL_DESC),
    C610::txt("CST_ICMS", "N 003* - O", &R610::CST_ICMS, 3),
    C610::txt("CFOP", "N 004* - O", &R610::CFOP, 4),
    C610::num("ALIQ_ICMS", "N 006 02 OC", &R610::ALIQ_ICMS),
    C610::num("VL_BC_ICMS", "N - 02 OC", &R610::VL_BC_ICMS),
    C610::num("VL_ICMS", "N - 02 OC", &R610::VL_ICMS),
    C610::num("VL_BC_ICMS_UF", "N - 02 OC", &R610::VL_BC_ICMS_UF),
    C610::num("VL_ICMS_UF", "N - 02 OC", &R610::VL_ICMS_UF),
    C610::num("VL_RED_BC", "N - 02 OC", &R610::VL_RED_BC),
    C610::num("VL_PIS", "N - 02 OC", &R610::VL_PIS),
    C610::num("VL_COFINS", "N - 02 OC", &R610::VL_COFINS),
    C610::txt("COD_CTA", "C - - OC", &R610::COD_CTA),
};

// The analytic totals of a consolidation (D690, D696).
template <class R>
std::vector<Campo<R>> tabelaAnaliticoUF()
{
    using C = Campo<R>;
    // Differs from tabelaAnalitico() by the two other-state amounts between VL_ICMS and VL_RED_BC.
    // D690 and D696 must both offer all ten members, or the instantiation fails to compile.
    return {
        C::txt("CST_ICMS", "N 003* - O", &R::CST_ICMS, 3),
        C::txt("CFOP", "N 004* - O", &R::CFOP, 4),
        C::num("ALIQ_ICMS", "N 006 02 OC", &R::ALIQ_ICMS),
        C::num("VL_OPR", "N - 02 O", &R::VL_OPR),
        C::num("VL_BC_ICMS", "N - 02 O", &R::VL_BC_ICMS),
        C::num("VL_ICMS", "N - 02 O", &R::VL_ICMS),
        C::num("VL_BC_ICMS_UF", "N - 02 O", &R::VL_BC_ICMS_UF),
        C::num("VL_ICMS_UF", "N - 02 O", &R::VL_ICMS_UF),
        C::num("VL_RED_BC", "N - 02 O", &R::VL_RED_BC),
        C::txt("COD_OBS", "C 006 - OC", &R::COD_OBS),
    };
}
const std::vector<Campo<TRegistroD690>> k690 = tabelaAnaliticoUF<TRegistroD690>();
const std::vector<Campo<TRegistroD696>> k696 = tabelaAnaliticoUF<TRegistroD696>();

using C695 = Campo<TRegistroD695>;
using R695 = TRegistroD695;
// The numbers and dates come in pairs, first and last of the range. Nothing here checks that the
// first is not greater than the last, so the caller has to supply them in order.
const C695 k695[] = {
    C695::txt("COD_MOD", "C 002* - O", &R695::COD_MOD),
    C695::txt("SER", "C 004 - O", &R695::SER),
    C695::inteiro("NRO_ORD_INI", "N 009 - O", &R695::NRO_ORD_INI, 9),
    C695::inteiro("NRO_ORD_FIN", "N 009 - O", &R695::NRO_ORD_FIN, 9),
    C695::data("DT_DOC_INI", "N 008* - O", &R695::DT_DOC_INI, true),
    C695::data("DT_DOC_FIN", "N 008* - O", &R695::DT_DOC_FIN, true),
    C695::txt("NOM_MEST", "C 033 - O", &R695::NOM_MEST),
    C695::txt("CHV_COD_DIG", "C 032 - O", &R695::CHV_COD_DIG),
};

using C697 = Campo<TRegistroD697>;
const C697 k697[] = {
    C697::txt("UF", "C 002* - O", &TRegistroD697::UF, 2),
    C697::num("VL_BC_ICMS", "N - 02 O", &TRegistroD697::VL_BC_ICMS),
    C697::num("VL_ICMS", "N - 02 O", &TRegistroD697::VL_ICMS),
};

// From layout "019" a purpose or billing code is one character, an undefined purpose "0".
template <class R>
QString umCaractere(const R &r, QString (*codigo)(const R &))
{
    const QString c = codigo(r);
    // An empty code gives "0", "3" stays "3" and "12" is cut to "1". Testing for empty first
    // matters, since left(1) of an empty text would leave the field empty.
    return c.isEmpty() ? QStringLiteral("0") : c.left(1);
}
// Has a name of its own because the table uses it twice: directly for layouts before vlVersao118
// and through umCaractere() from that version on.
QString finDoce(const TRegistroD700 &r)
{
    return FinEmissaoFatEletToStr(r.FIN_DOCe);
}
// Serves the two TIP_FAT entries in the same way as finDoce() serves those of FIN_DOCe.
QString tipFat(const TRegistroD700 &r)
{
    return TipoFaturamentoDOCeToStr(r.TIP_FAT);
}

using C700 = Campo<TRegistroD700>;
using R700 = TRegistroD700;
// FIN_DOCe and TIP_FAT each stand twice with bounds that meet at vlVersao118, so one entry of each
// pair applies to a given layout; change the bounds of a pair together. DED is added from the same
// version. The 33 entries thus give 30 fields before vlVersao118 and 31 from it on.
const C700 k700[] = {
    C700::txt("IND_OPER", "C 001* - O", +[](const R700 &r) { return IndOperToStr(r.IND_OPER); }),
    C700::txt("IND_EMIT", "C 001* - O", +[](const R700 &r) { return IndEmitToStr(r.IND_EMIT); }),
    C700::txt("COD_PART", "C 060 - OC", &R700::COD_PART),
    C700::txt("COD_MOD", "C 002* - O", &R700::COD_MOD, 2),
    C700::txt("COD_SIT", "N 002* - O", codSitDe<R700>),
    C700::txt("SER", "N 003 - O", &R700::SER),
    C700::txt("NUM_DOC", "N 009 - O", &R700::NUM_DOC, 9),
    C700::data("DT_DOC", "N 008* - O", &R700::DT_DOC, true),
    C700::data("DT_E_S", "N 008* - OC", &R700::DT_E_S, true),
    C700::num("VL_DOC", "N - 02 O", &R700::VL_DOC),
    C700::num("VL_DESC", "N - 02 OC", &R700::VL_DESC),
    C700::num("VL_SERV", "N - 02 O", &R700::VL_SERV),
    C700::num("VL_SERV_NT", "N - 02 OC", &R700::VL_SERV_NT),
    C700::num("VL_TERC", "N - 02 OC", &R700::VL_TERC),
    C700::num("VL_DA", "N - 02 OC", &R700::VL_DA),
    C700::num("VL_BC_ICMS", "N - 02 OC", &R700::VL_BC_ICMS),
    C700::num("VL_ICMS", "N - 02 OC", &R700::VL_ICMS),
    C700::txt("COD_INF", "C 006 - OC", &R700::COD_INF),
    C700::num("VL_PIS", "N - 02 OC", &R700::VL_PIS, true),
    C700::num("VL_COFINS", "N - 02 OC", &R700::VL_COFINS, true),
    C700::txt("CHV_DOCe", "N 044* - O", &R700::CHV_DOCe),
    C700::txt("FIN_DOCe", "N 001* - O", finDoce).ateVersao(vlVersao118),
    C700::txt("FIN_DOCe", "N 001* - O", +[](const R700 &r) { return umCaractere(r, finDoce); })
        .desdeVersao(vlVersao118),
    C700::txt("TIP_FAT", "N 001* - O", tipFat).ateVersao(vlVersao118),
    C700::txt("TIP_FAT", "N 001* - O", +[](const R700 &r) { return umCaractere(r, tipFat); })
        .desdeVersao(vlVersao118),
    C700::txt("COD_MOD_DOC_REF", "N 002* - OC", &R700::COD_MOD_DOC_REF),
    C700::txt("CHV_DOCe_REF", "N 044* - OC", &R700::CHV_DOCe_REF),
    C700::txt("HASH_DOC_REF", "C 032 - OC", &R700::HASH_DOC_REF),
    C700::txt("SER_DOC_REF", "C 004 - OC", &R700::SER_DOC_REF),
    C700::txt("NUM_DOC_REF", "N 009 - OC", &R700::NUM_DOC_REF),
    C700::txt("MES_DOC_REF", "N 006* - OC", &R700::MES_DOC_REF),
    C700::txt("COD_MUN_DEST", "N 007* - OC", &R700::COD_MUN_DEST),
    C700::num("DED", "N - 02 OC", &R700::DED, true).desdeVersao(vlVersao118),
};

// The analytic totals of an electronic invoice or of its consolidation (D730, D760).
template <class R>
std::vector<Campo<R>> tabelaAnalitico()
{
    using C = Campo<R>;
    // The same eight columns as in D190. CFOP is read through a member pointer here, so R needs it
    // as a public member, which is why D190 cannot use this template.
    return {
        C::txt("CST_ICMS", "N 003* - O", &R::CST_ICMS, 3),
        C::txt("CFOP", "N 004* - O", &R::CFOP, 4),
        C::num("ALIQ_ICMS", "N 006 02 OC", &R::ALIQ_ICMS),
        C::num("VL_OPR", "N - 02 O", &R::VL_OPR),
        C::num("VL_BC_ICMS", "N - 02 O", &R::VL_BC_ICMS),
        C::num("VL_ICMS", "N - 02 O", &R::VL_ICMS),
        C::num("VL_RED_BC", "N - 02 O", &R::VL_RED_BC),
        C::txt("COD_OBS", "C 006 - OC", &R::COD_OBS),
    };
}
const std::vector<Campo<TRegistroD730>> k730 = tabelaAnalitico<TRegistroD730>();
const std::vector<Campo<TRegistroD760>> k760 = tabelaAnalitico<TRegistroD760>();

template <class R>
std::vector<Campo<R>> tabelaFcp()
{
    // The braces build a vector of one entry, which gives D731 and D761 a table of the same form
    // as the longer ones.
    return {Campo<R>::num("VL_FCP_OP", "N - 02 O", &R::VL_FCP_OP)};
}
const std::vector<Campo<TRegistroD731>> k731 = tabelaFcp<TRegistroD731>();
const std::vector<Campo<TRegistroD761>> k761 = tabelaFcp<TRegistroD761>();

using C735 = Campo<TRegistroD735>;
const std::vector<C735> k735 = tabelaObservacao<TRegistroD735>();

const std::vector<Campo<TRegistroD737>> k737 = tabelaAjusteObservacao<TRegistroD737>();

using C750 = Campo<TRegistroD750>;
using R750 = TRegistroD750;
// QTD_CONS is rounded to a whole number before it is divided by the scale: 12.6 becomes 13, while
// dividing alone would cut it to 12. VL_PIS and VL_COFINS stand twice, and only the flag given to
// num() differs between the versions. The 18 entries give 15 fields before vlVersao118 and 16 from
// it on. VL_DESC follows VL_TERC here, unlike in D700.
const C750 k750[] = {
    C750::txt("COD_MOD", "C 002* - O", &R750::COD_MOD, 2),
    C750::txt("SER", "N 003 - O", &R750::SER),
    C750::data("DT_DOC", "N 008* - O", &R750::DT_DOC, true),
    // A count of documents: the layout has no decimals for it.
    C750::inteiro("QTD_CONS", "N - - O", +[](const R750 &r) { return qint64(r.QTD_CONS.rounded(0).raw() / Money::Scale); }),
    C750::txt("IND_PREPAGO", "N 001 - O", +[](const R750 &r) { return IndFormaPagtoToStr(r.IND_PREPAGO); }),
    C750::num("VL_DOC", "N - 02 O", &R750::VL_DOC),
    C750::num("VL_SERV", "N - 02 O", &R750::VL_SERV),
    C750::num("VL_SERV_NT", "N - 02 O", &R750::VL_SERV_NT),
    C750::num("VL_TERC", "N - 02 O", &R750::VL_TERC),
    C750::num("VL_DESC", "N - 02 O", &R750::VL_DESC),
    C750::num("VL_DA", "N - 02 O", &R750::VL_DA),
    C750::num("VL_BC_ICMS", "N - 02 O", &R750::VL_BC_ICMS),
    C750::num("VL_ICMS", "N - 02 O", &R750::VL_ICMS),
    C750::num("VL_PIS", "N - 02 OC", &R750::VL_PIS).ateVersao(vlVersao118),
    C750::num("VL_PIS", "N - 02 OC", &R750::VL_PIS, true).desdeVersao(vlVersao118),
    C750::num("VL_COFINS", "N - 02 OC", &R750::VL_COFINS).ateVersao(vlVersao118),
    C750::num("VL_COFINS", "N - 02 OC", &R750::VL_COFINS, true).desdeVersao(vlVersao118),
    C750::num("DED", "N - 02 OC", &R750::DED, true).desdeVersao(vlVersao118),
};
// clang-format on

using Contadores = std::pair<const char *, int TBloco_D::*>;
// In the order of block 9's pairs.
const Contadores kContadores[] = {
    {"D100", &TBloco_D::RegistroD100Count}, {"D101", &TBloco_D::RegistroD101Count},
    {"D110", &TBloco_D::RegistroD110Count}, {"D120", &TBloco_D::RegistroD120Count},
    {"D130", &TBloco_D::RegistroD130Count}, {"D140", &TBloco_D::RegistroD140Count},
    {"D150", &TBloco_D::RegistroD150Count}, {"D160", &TBloco_D::RegistroD160Count},
    {"D161", &TBloco_D::RegistroD161Count}, {"D162", &TBloco_D::RegistroD162Count},
    {"D170", &TBloco_D::RegistroD170Count}, {"D180", &TBloco_D::RegistroD180Count},
    {"D190", &TBloco_D::RegistroD190Count}, {"D195", &TBloco_D::RegistroD195Count},
    {"D197", &TBloco_D::RegistroD197Count}, {"D300", &TBloco_D::RegistroD300Count},
    {"D301", &TBloco_D::RegistroD301Count}, {"D310", &TBloco_D::RegistroD310Count},
    {"D350", &TBloco_D::RegistroD350Count}, {"D355", &TBloco_D::RegistroD355Count},
    {"D360", &TBloco_D::RegistroD360Count}, {"D365", &TBloco_D::RegistroD365Count},
    {"D370", &TBloco_D::RegistroD370Count}, {"D390", &TBloco_D::RegistroD390Count},
    {"D400", &TBloco_D::RegistroD400Count}, {"D410", &TBloco_D::RegistroD410Count},
    {"D411", &TBloco_D::RegistroD411Count}, {"D420", &TBloco_D::RegistroD420Count},
    {"D500", &TBloco_D::RegistroD500Count}, {"D510", &TBloco_D::RegistroD510Count},
    {"D530", &TBloco_D::RegistroD530Count}, {"D590", &TBloco_D::RegistroD590Count},
    {"D600", &TBloco_D::RegistroD600Count}, {"D610", &TBloco_D::RegistroD610Count},
    {"D690", &TBloco_D::RegistroD690Count}, {"D695", &TBloco_D::RegistroD695Count},
    {"D696", &TBloco_D::RegistroD696Count}, {"D697", &TBloco_D::RegistroD697Count},
    {"D700", &TBloco_D::RegistroD700Count}, {"D730", &TBloco_D::RegistroD730Count},
    {"D731", &TBloco_D::RegistroD731Count}, {"D735", &TBloco_D::RegistroD735Count},
    {"D737", &TBloco_D::RegistroD737Count}, {"D750", &TBloco_D::RegistroD750Count},
    {"D760", &TBloco_D::RegistroD760Count}, {"D761", &TBloco_D::RegistroD761Count},
};
}
}

using namespace blocoD;

// The one place where m_CFOP is set. Records with a plain CFOP member have no such step.
void TRegistroD190::SetCFOP(const QString &value)
{
    // Compares with the cleaned text: setting "5933" again ends here, whereas setting "5.933"
    // again repeats the cleaning and stores the same result.
    if (value == m_CFOP)
        return;
    QString limpo = value;
    // Removes just the characters in the class. Anything else stays, letters included, so "5.933
    // A" becomes "5933A".
    limpo.remove(QRegularExpression(QStringLiteral("[ (),\\-./]")));
    m_CFOP = limpo;
}

// During construction the call reaches this class's CriaRegistros(), even if a derived class has a
// version of its own.
TBloco_D::TBloco_D()
{
    CriaRegistros();
}

// Here too a derived class's version would not be reached, because that part of the object is
// already gone when this destructor runs.
TBloco_D::~TBloco_D()
{
    LiberaRegistros();
}

// Runs the base class's step first and then resets the counters. The writers add to the counters
// and never set them, so without the reset a new run would go on from the old totals.
void TBloco_D::CriaRegistros()
{
    TBlocoEFDPadrao::CriaRegistros();
    // Works through kContadores, so a new register needs an entry there as well as a member;
    // otherwise its counter is not reset here and Contador() does not find it.
    zeraContadores(*this, kContadores);
}

int TBloco_D::Contador(const QString &reg) const
{
    // Uses the same table of code and member pairs as the reset, so no separate chain of
    // comparisons has to be kept up to date.
    return contadorPorCodigo(*this, kContadores, reg);
}

// The calls go in ascending register order, and that order is what ends up in the file. m_abre is
// used without a test, so it must exist before this is called.
void TBloco_D::WriteFilhos()
{
    WriteRegistroD100(*m_abre);
    WriteRegistroD300(*m_abre);
    WriteRegistroD350(*m_abre);
    WriteRegistroD400(*m_abre);
    WriteRegistroD500(*m_abre);
    WriteRegistroD600(*m_abre);
    WriteRegistroD695(*m_abre);
    // This call and the next can stand here without a condition, because both writers return at
    // once for layouts that do not have their register.
    WriteRegistroD700(*m_abre);
    WriteRegistroD750(*m_abre);
}

// Has its own loop because the table depends on each document's situation, while lista() is given
// one table for a whole list.
void TBloco_D::WriteRegistroD100(TRegistroD001 &r)
{
    // Runs once per call, not once per document, and also when the list is empty. The per-line
    // event is the one passed to escreveLinha().
    hookLine(OnBeforeWriteRegistroD100);
    for (TRegistroD100 &reg : r.RegistroD100)
    {
        // The choice between the regular and the void table is made anew for each document, so
        // both kinds can be mixed in one list.
        escreveLinha("D100", reg, k100(documentoAnulado(reg.COD_SIT)), contexto(), OnWriteRegistroD100);
        // The children must follow before the next D100 is written, or they would belong to the
        // wrong document. These calls are made for void documents too, so child lists that hold
        // records are written after them as well.
        WriteRegistroD101(reg);
        WriteRegistroD110(reg);
        WriteRegistroD130(reg);
        WriteRegistroD140(reg);
        WriteRegistroD150(reg);
        WriteRegistroD160(reg);
        WriteRegistroD170(reg);
        WriteRegistroD180(reg);
        WriteRegistroD190(reg);
        WriteRegistroD195(reg);
        // One for the D100 line just written; it does not include the lines of the children.
        ++m_fecha->QTD_LIN_D;
    }
    hookLine(OnAfterWriteRegistroD100);
    // Added after the hook above, so a handler of OnAfterWriteRegistroD100 that reads this counter
    // does not yet see the documents of this call. The list itself is left filled.
    RegistroD100Count += r.RegistroD100.Count();
}

void TBloco_D::WriteRegistroD101(TRegistroD100 &r)
{
    lista<TRegistroD101>("D101", r.RegistroD101, k101, RegistroD101Count);
}

// Called once per D100, so the two hooks around the list run for each document, including one
// without items.
void TBloco_D::WriteRegistroD110(TRegistroD100 &r)
{
    hookLine(OnBeforeWriteRegistroD110);
    // The callback writes the D120 lines of an item, and the last argument is the event for the
    // D110 line. Reaching the children by callback keeps them next to their own item.
    lista<TRegistroD110>("D110", r.RegistroD110, k110, RegistroD110Count,
                         [this](TRegistroD110 &reg) { WriteRegistroD120(reg); }, OnWriteRegistroD110);
    hookLine(OnAfterWriteRegistroD110);
}

void TBloco_D::WriteRegistroD120(TRegistroD110 &r)
{
    lista<TRegistroD120>("D120", r.RegistroD120, k120, RegistroD120Count);
}

void TBloco_D::WriteRegistroD130(TRegistroD100 &r)
{
    lista<TRegistroD130>("D130", r.RegistroD130, k130, RegistroD130Count);
}

void TBloco_D::WriteRegistroD140(TRegistroD100 &r)
{
    lista<TRegistroD140>("D140", r.RegistroD140, k140, RegistroD140Count);
}

void TBloco_D::WriteRegistroD150(TRegistroD100 &r)
{
    lista<TRegistroD150>("D150", r.RegistroD150, k150, RegistroD150Count);
}

void TBloco_D::WriteRegistroD160(TRegistroD100 &r)
{
    // Both child lists are handled in one callback: a D160 with two D161 and one D162 gives the
    // lines D160, D161, D161, D162 before the next D160 starts.
    lista<TRegistroD160>("D160", r.RegistroD160, k160, RegistroD160Count, [this](TRegistroD160 &reg) {
        WriteRegistroD161(reg);
        WriteRegistroD162(reg);
    });
}

void TBloco_D::WriteRegistroD161(TRegistroD160 &r)
{
    lista<TRegistroD161>("D161", r.RegistroD161, k161, RegistroD161Count);
}

void TBloco_D::WriteRegistroD162(TRegistroD160 &r)
{
    lista<TRegistroD162>("D162", r.RegistroD162, k162, RegistroD162Count);
}

void TBloco_D::WriteRegistroD170(TRegistroD100 &r)
{
    lista<TRegistroD170>("D170", r.RegistroD170, k170, RegistroD170Count);
}

void TBloco_D::WriteRegistroD180(TRegistroD100 &r)
{
    lista<TRegistroD180>("D180", r.RegistroD180, k180, RegistroD180Count);
}

void TBloco_D::WriteRegistroD190(TRegistroD100 &r)
{
    lista<TRegistroD190>("D190", r.RegistroD190, k190, RegistroD190Count);
}

void TBloco_D::WriteRegistroD195(TRegistroD100 &r)
{
    // Passing the D197 writer as a callback keeps the adjustments under their own observation.
    // Written after the whole list, they would all fall under the last D195.
    lista<TRegistroD195>("D195", r.RegistroD195, k195, RegistroD195Count,
                         [this](TRegistroD195 &reg) { WriteRegistroD197(reg); });
}

void TBloco_D::WriteRegistroD197(TRegistroD195 &r)
{
    lista<TRegistroD197>("D197", r.RegistroD197, k197, RegistroD197Count);
}

void TBloco_D::WriteRegistroD300(TRegistroD001 &r)
{
    // For each D300 the cancelled numbers of D301 come first, then the values per municipality of
    // D310.
    lista<TRegistroD300>("D300", r.RegistroD300, k300, RegistroD300Count, [this](TRegistroD300 &reg) {
        WriteRegistroD301(reg);
        WriteRegistroD310(reg);
    });
}

void TBloco_D::WriteRegistroD301(TRegistroD300 &r)
{
    lista<TRegistroD301>("D301", r.RegistroD301, k301, RegistroD301Count);
}

void TBloco_D::WriteRegistroD310(TRegistroD300 &r)
{
    lista<TRegistroD310>("D310", r.RegistroD310, k310, RegistroD310Count);
}

// Starts a chain of nested callbacks: each D350 writes its D355 records, each of those its D365
// records, and each of those its D370 records, before the next record of the upper level begins.
void TBloco_D::WriteRegistroD350(TRegistroD001 &r)
{
    lista<TRegistroD350>("D350", r.RegistroD350, k350, RegistroD350Count,
                         [this](TRegistroD350 &reg) { WriteRegistroD355(reg); });
}

void TBloco_D::WriteRegistroD355(TRegistroD350 &r)
{
    // D365 comes with its own D370 lines, so D390 appears only after the last D370 of this day's
    // record.
    lista<TRegistroD355>("D355", r.RegistroD355, k355, RegistroD355Count, [this](TRegistroD355 &reg) {
        WriteRegistroD360(reg);
        WriteRegistroD365(reg);
        WriteRegistroD390(reg);
    });
}

void TBloco_D::WriteRegistroD360(TRegistroD355 &r)
{
    lista<TRegistroD360>("D360", r.RegistroD360, k360, RegistroD360Count);
}

void TBloco_D::WriteRegistroD365(TRegistroD355 &r)
{
    // The callback puts D370 under the totaliser it splits up, one level below the siblings D360
    // and D390.
    lista<TRegistroD365>("D365", r.RegistroD365, k365, RegistroD365Count,
                         [this](TRegistroD365 &reg) { WriteRegistroD370(reg); });
}

void TBloco_D::WriteRegistroD370(TRegistroD365 &r)
{
    lista<TRegistroD370>("D370", r.RegistroD370, k370, RegistroD370Count);
}

void TBloco_D::WriteRegistroD390(TRegistroD355 &r)
{
    lista<TRegistroD390>("D390", r.RegistroD390, k390, RegistroD390Count);
}

void TBloco_D::WriteRegistroD400(TRegistroD001 &r)
{
    // D410 brings its D411 lines along, so D420 starts only after the cancelled numbers of the
    // last D410.
    lista<TRegistroD400>("D400", r.RegistroD400, k400, RegistroD400Count, [this](TRegistroD400 &reg) {
        WriteRegistroD410(reg);
        WriteRegistroD420(reg);
    });
}

void TBloco_D::WriteRegistroD410(TRegistroD400 &r)
{
    lista<TRegistroD410>("D410", r.RegistroD410, k410, RegistroD410Count,
                         [this](TRegistroD410 &reg) { WriteRegistroD411(reg); });
}

void TBloco_D::WriteRegistroD411(TRegistroD410 &r)
{
    lista<TRegistroD411>("D411", r.RegistroD411, k411, RegistroD411Count);
}

void TBloco_D::WriteRegistroD420(TRegistroD400 &r)
{
    lista<TRegistroD420>("D420", r.RegistroD420, k420, RegistroD420Count);
}

// Loops by itself for the same reason as WriteRegistroD100, but with no hooks around the list and
// no event for the line.
void TBloco_D::WriteRegistroD500(TRegistroD001 &r)
{
    for (TRegistroD500 &reg : r.RegistroD500)
    {
        // As for D100, the situation of each bill picks the table. The void one still has the
        // date.
        escreveLinha("D500", reg, k500(documentoAnulado(reg.COD_SIT)), contexto());
        WriteRegistroD510(reg);
        WriteRegistroD530(reg);
        WriteRegistroD590(reg);
        ++m_fecha->QTD_LIN_D;
    }
    // Adds the size of the list in one step after the loop. If an exception leaves the loop early,
    // the lines already written are in QTD_LIN_D but not in this counter.
    RegistroD500Count += r.RegistroD500.Count();
}

void TBloco_D::WriteRegistroD510(TRegistroD500 &r)
{
    hookLine(OnBeforeWriteRegistroD510);
    // D510 has no children; nullptr fills the place of the child callback so that the line event
    // can be given after it.
    lista<TRegistroD510>("D510", r.RegistroD510, k510, RegistroD510Count, nullptr, OnWriteRegistroD510);
    hookLine(OnAfterWriteRegistroD510);
}

void TBloco_D::WriteRegistroD530(TRegistroD500 &r)
{
    lista<TRegistroD530>("D530", r.RegistroD530, k530, RegistroD530Count);
}

void TBloco_D::WriteRegistroD590(TRegistroD500 &r)
{
    lista<TRegistroD590>("D590", r.RegistroD590, k590, RegistroD590Count);
}

// The one writer here that depends on data from another block. Block 0 must already hold its
// register 0000 with the right profile when this runs.
void TBloco_D::WriteRegistroD600(TRegistroD001 &r)
{
    // If block 0 or its register 0000 is missing, this is false and D600 is written without the
    // profile test.
    const bool perfilA = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->IND_PERFIL == pfPerfilA;
    // An empty list passes under profile A; only actual records are refused. The throw comes
    // before the first D600 line, but D100 to D500 have already been through their writers by
    // then.
    if (r.RegistroD600.Count() > 0 && perfilA)
        throw EDOVaSPEDFiscalException(
            QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    lista<TRegistroD600>("D600", r.RegistroD600, k600, RegistroD600Count, [this](TRegistroD600 &reg) {
        WriteRegistroD610(reg);
        WriteRegistroD690(reg);
    });
}

void TBloco_D::WriteRegistroD610(TRegistroD600 &r)
{
    lista<TRegistroD610>("D610", r.RegistroD610, k610, RegistroD610Count);
}

void TBloco_D::WriteRegistroD690(TRegistroD600 &r)
{
    lista<TRegistroD690>("D690", r.RegistroD690, k690, RegistroD690Count);
}

// Three levels: each D695 is followed by its D696 totals, and each of those by its D697 lines per
// state.
void TBloco_D::WriteRegistroD695(TRegistroD001 &r)
{
    lista<TRegistroD695>("D695", r.RegistroD695, k695, RegistroD695Count,
                         [this](TRegistroD695 &reg) { WriteRegistroD696(reg); });
}

void TBloco_D::WriteRegistroD696(TRegistroD695 &r)
{
    lista<TRegistroD696>("D696", r.RegistroD696, k696, RegistroD696Count,
                         [this](TRegistroD696 &reg) { WriteRegistroD697(reg); });
}

void TBloco_D::WriteRegistroD697(TRegistroD696 &r)
{
    lista<TRegistroD697>("D697", r.RegistroD697, k697, RegistroD697Count);
}

void TBloco_D::WriteRegistroD700(TRegistroD001 &r)
{
    // The electronic communication invoices exist from layout "017" on.
    if (contexto().versao < vlVersao116)
        return;
    // Runs its own loop so that each invoice is checked just before its line is written. Invoices
    // earlier in the list have already been written by the time a later one is examined.
    for (TRegistroD700 &reg : r.RegistroD700)
    {
        // The record leaves COD_MOD empty by default, so the caller must set it to "62". The list
        // in braces supplies the two texts of the message in order: the value found, then the
        // accepted ones.
        Check(reg.COD_MOD.compare(QStringLiteral("62"), Qt::CaseInsensitive) == 0,
              QStringLiteral("Registro D700: O código do modelo \"%s\" não está na lista de valores válidos \"%s\"!"),
              {reg.COD_MOD, QStringLiteral("[62]")});
        // The check works on the two-character code, not on the enumerator, because the message
        // has to show that same text. A record left at its default situation, sdRegular, is tested
        // like any other.
        const QString sit = CodSitToStr(reg.COD_SIT);
        Check(sit == u"00" || sit == u"08",
              QStringLiteral("Registro D700: O código da situação do documento fiscal \"%s\" não está na lista de "
                             "valores válidos \"%s\"!"),
              {sit, QStringLiteral("[00, 08]")});
        escreveLinha<TRegistroD700>("D700", reg, k700, contexto());
        // Analytic totals first, then observations, each with its own children, before the next
        // invoice.
        WriteRegistroD730(reg);
        WriteRegistroD735(reg);
        ++m_fecha->QTD_LIN_D;
    }
    // Has to come before Clear(), which would make the count 0. With three invoices the counter
    // grows by 3, and a second call then finds an empty list and adds nothing.
    RegistroD700Count += r.RegistroD700.Count();
    // Reached only after the list has been written. The early return for older layouts leaves the
    // records in place and the counter unchanged.
    r.RegistroD700.Clear();
}

void TBloco_D::WriteRegistroD730(TRegistroD700 &r)
{
    lista<TRegistroD730>("D730", r.RegistroD730, k730, RegistroD730Count,
                         [this](TRegistroD730 &reg) { WriteRegistroD731(reg); });
}

void TBloco_D::WriteRegistroD731(TRegistroD730 &r)
{
    lista<TRegistroD731>("D731", r.RegistroD731, k731, RegistroD731Count);
}

void TBloco_D::WriteRegistroD735(TRegistroD700 &r)
{
    lista<TRegistroD735>("D735", r.RegistroD735, k735, RegistroD735Count,
                         [this](TRegistroD735 &reg) { WriteRegistroD737(reg); });
}

void TBloco_D::WriteRegistroD737(TRegistroD735 &r)
{
    lista<TRegistroD737>("D737", r.RegistroD737, k737, RegistroD737Count);
}

// Follows the same version limit as D700 but needs neither a choice of table nor a check per
// record, so lista() is enough.
void TBloco_D::WriteRegistroD750(TRegistroD001 &r)
{
    if (contexto().versao < vlVersao116)
        return;
    lista<TRegistroD750>("D750", r.RegistroD750, k750, RegistroD750Count,
                         [this](TRegistroD750 &reg) { WriteRegistroD760(reg); });
    // Empties the list so that a second call writes nothing twice. lista() has to be finished
    // first, since the callbacks read the D760 records held inside these.
    r.RegistroD750.Clear();
}

void TBloco_D::WriteRegistroD760(TRegistroD750 &r)
{
    lista<TRegistroD760>("D760", r.RegistroD760, k760, RegistroD760Count,
                         [this](TRegistroD760 &reg) { WriteRegistroD761(reg); });
}

void TBloco_D::WriteRegistroD761(TRegistroD760 &r)
{
    lista<TRegistroD761>("D761", r.RegistroD761, k761, RegistroD761Count);
}

// Collects the tables of all registers of the block in one form, whether they are arrays or
// vectors. Entries with date or version bounds are all included, so a field with two variants
// appears twice, and the caller has to apply the bounds.
std::vector<sped::Tabela> TBloco_D::Tabelas()
{
    using sped::Tabela;
    std::vector<Tabela> out;
    // Takes the table by reference: a copy would be destroyed at the end of the call and leave the
    // stored pointers dangling.
    auto add = [&out](const char *reg, const auto &campos) {
        Tabela t{reg, {}};
        // This reference is needed too, because the address taken below must be that of the entry
        // in the table, not of a loop variable.
        for (const auto &c : campos)
            t.campos.push_back(&c.f);
        out.push_back(std::move(t));
    };
    // D100 is listed twice under the same code, the regular table first and then the void one. A
    // search by register code alone would find only one of them.
    add("D100", k100(false));
    add("D100", k100(true));
    add("D101", k101);
    add("D110", k110);
    add("D120", k120);
    add("D130", k130);
    add("D140", k140);
    add("D150", k150);
    add("D160", k160);
    add("D161", k161);
    add("D162", k162);
    add("D170", k170);
    add("D180", k180);
    add("D190", k190);
    add("D195", k195);
    add("D197", k197);
    add("D300", k300);
    add("D301", k301);
    add("D310", k310);
    add("D350", k350);
    add("D355", k355);
    add("D360", k360);
    add("D365", k365);
    add("D370", k370);
    add("D390", k390);
    add("D400", k400);
    add("D410", k410);
    add("D411", k411);
    add("D420", k420);
    // The second register with two variants, in the same order as D100: regular, then void.
    add("D500", k500(false));
    add("D500", k500(true));
    add("D510", k510);
    add("D530", k530);
    add("D590", k590);
    add("D600", k600);
    add("D610", k610);
    add("D690", k690);
    add("D695", k695);
    add("D696", k696);
    add("D697", k697);
    // A single entry for all layout versions, since the version bounds sit on the fields inside
    // k700.
    add("D700", k700);
    add("D730", k730);
    add("D731", k731);
    add("D735", k735);
    add("D737", k737);
    add("D750", k750);
    add("D760", k760);
    add("D761", k761);
    // The vectors returned belong to the caller, but the fields they point to stay in the static
    // tables above.
    return out;
}
}
