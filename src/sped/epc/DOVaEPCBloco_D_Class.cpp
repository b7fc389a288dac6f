/*
 * Turns the register tree of block D into file lines. The first half consists of field tables, one
 * row per field in line order, each tying a layout description to a struct member or to a function
 * that derives the text. The second half walks the tree depth first: WriteFilhos goes through the
 * establishments, and WriteRegistroD010 checks each one, writes its line and then its document
 * groups, with every parent line ahead of its children. The counters handed along on this walk are
 * the ones Contador looks up by register name.
 */
#include "sped/epc/DOVaEPCBloco_D_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

namespace epc
{
using sped::Campo;

namespace
{
// Dates as yyyymmdd integers, so 20120701 is 1 July 2012 and plain number comparison follows the
// calendar. Both IND_FRT rows of D100 use this one constant; giving them separate bounds could
// leave a period with two freight fields or with none.
constexpr int kFreteNovoDesde = 20120701;
// 1 April 2025, the start of the CHV_DOC_E field at the end of D500.
constexpr int kChaveD500Desde = 20250401;


// IND_FRT before July 2012: its own code list, without codes for own transport (3 and 4).
QString indFrtAntigo(const TRegistroD100 &r)
{
    // The mapping is spelled out because these codes are not the ones IndFrtToStr supplies for
    // later periods. Freight paid by third parties, for example, becomes "0" here. A value without
    // a case, such as own transport, gives an empty string and so an empty field.
    switch (r.IND_FRT)
    {
    case tfPorContaEmitente: return QStringLiteral("1");
    case tfPorContaDestinatario: return QStringLiteral("2");
    case tfPorContaTerceiros: return QStringLiteral("0");
    case tfSemCobrancaFrete: return QStringLiteral("9");
    default: return {};
    }
}

// Shared by D101 and D105 so that both write the same code for the same freight nature.
QString indNatFrt(TDOVaNaturezaFrtContratado v)
{
    // Only nfcOutras has a fixed code, "9"; the others are written as their enum number. The order
    // of the enum is thus part of the file format, and inserting a value in the middle would
    // change the codes written.
    return v == nfcOutras ? QStringLiteral("9") : QString::number(int(v));
}

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig" (Guia Prático EFD-Contribuições), value, form.
using CD010 = Campo<TRegistroD010>;
// Row order is field order on the line, here as in the tables below, so a row cannot be moved
// without changing the file.
const CD010 kD010[] = {
    CD010::txt("CNPJ", "N 014* - O", &TRegistroD010::CNPJ, 14),
};

using CD100 = Campo<TRegistroD100>;
// A cancelled, denied or voided document writes its zero amounts empty.
std::vector<CD100> tabelaD100(bool nulo)
{
    // Hands the nulo flag to the six amount rows, which also share one layout description. A new
    // amount that must go empty on cancelled documents has to be added through v and not through
    // CD100::num directly.
    auto v = [nulo](const char *nome, Money TRegistroD100::*m) { return CD100::num(nome, "N - 02 OC", m, nulo); };
    // IND_FRT appears twice, but the rows are limited to opposite sides of the same date, so they
    // stand for one position on the line. The unary plus before a lambda turns it into a plain
    // function pointer; this works only as long as the lambda captures nothing.
    return {
        CD100::txt("IND_OPER", "C 001* - O", &TRegistroD100::IND_OPER),
        CD100::txt("IND_EMIT", "C 001* - O", +[](const TRegistroD100 &r) { return QString::number(int(r.IND_EMIT)); }),
        CD100::txt("COD_PART", "C 060 - OC", &TRegistroD100::COD_PART),
        CD100::txt("COD_MOD", "C 002* - O", &TRegistroD100::COD_MOD),
        CD100::txt("COD_SIT", "N 002* - O", +[](const TRegistroD100 &r) { return CodSitToStr(r.COD_SIT); }),
        CD100::txt("SER", "C 004 - OC", &TRegistroD100::SER),
        CD100::txt("SUB", "C 003 - OC", &TRegistroD100::SUB),
        CD100::txt("NUM_DOC", "N 009 - O", &TRegistroD100::NUM_DOC),
        CD100::txt("CHV_CTE", "N 044* - OC", &TRegistroD100::CHV_CTE),
        CD100::data("DT_DOC", "N 008* - O", &TRegistroD100::DT_DOC, true),
        CD100::data("DT_A_P", "N 008* - OC", &TRegistroD100::DT_A_P, true),
        CD100::txt("TP_CT_e", "N 001* - OC", &TRegistroD100::TP_CT_e),
        CD100::txt("CHV_CTE_REF", "N 044* - OC", &TRegistroD100::CHV_CTE_REF),
        v("VL_DOC", &TRegistroD100::VL_DOC),
        v("VL_DESC", &TRegistroD100::VL_DESC),
        CD100::txt("IND_FRT", "C 001* - O", &indFrtAntigo).ateData(kFreteNovoDesde),
        CD100::txt("IND_FRT", "C 001* - O", +[](const TRegistroD100 &r) { return IndFrtToStr(r.IND_FRT); }).desdeData(kFreteNovoDesde),
        v("VL_SERV", &TRegistroD100::VL_SERV),
        v("VL_BC_ICMS", &TRegistroD100::VL_BC_ICMS),
        v("VL_ICMS", &TRegistroD100::VL_ICMS),
        v("VL_NT", &TRegistroD100::VL_NT),
        CD100::txt("COD_INF", "C 006 - OC", &TRegistroD100::COD_INF),
        CD100::txt("COD_CTA", "C 255 - OC", &TRegistroD100::COD_CTA),
    };
}
// Both variants are built once, at program start, and differ just in the flag for zero amounts.
// Tabelas hands out pointers into kD100, so its contents must stay in place for the life of the
// program.
const std::vector<CD100> kD100 = tabelaD100(false);
const std::vector<CD100> kD100Cancelado = tabelaD100(true);

using CD101 = Campo<TRegistroD101>;
// Amounts go through num and the rate through dec with an explicit 4, matching the four decimals
// in its layout text. Changing the decimals means changing both the text and the argument.
const CD101 kD101[] = {
    CD101::txt("IND_NAT_FRT", "C 001* - O", +[](const TRegistroD101 &r) { return indNatFrt(r.IND_NAT_FRT); }),
    CD101::num("VL_ITEM", "N - 02 O", &TRegistroD101::VL_ITEM),
    CD101::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroD101>),
    CD101::txt("NAT_BC_CRED", "C 002* - OC", &natBcCred<TRegistroD101>),
    CD101::num("VL_BC_PIS", "N - 02 OC", &TRegistroD101::VL_BC_PIS),
    CD101::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroD101::ALIQ_PIS, 4),
    CD101::num("VL_PIS", "N - 02 OC", &TRegistroD101::VL_PIS),
    CD101::txt("COD_CTA", "C 255 - OC", &TRegistroD101::COD_CTA),
};
using CD105 = Campo<TRegistroD105>;
// Mirrors kD101 row by row with the COFINS members. A layout change in one usually has to be made
// in the other.
const CD105 kD105[] = {
    CD105::txt("IND_NAT_FRT", "C 001* - O", +[](const TRegistroD105 &r) { return indNatFrt(r.IND_NAT_FRT); }),
    CD105::num("VL_ITEM", "N - 02 O", &TRegistroD105::VL_ITEM),
    CD105::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroD105>),
    CD105::txt("NAT_BC_CRED", "C 002* - OC", &natBcCred<TRegistroD105>),
    CD105::num("VL_BC_COFINS", "N - 02 OC", &TRegistroD105::VL_BC_COFINS),
    CD105::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroD105::ALIQ_COFINS, 4),
    CD105::num("VL_COFINS", "N - 02 OC", &TRegistroD105::VL_COFINS),
    CD105::txt("COD_CTA", "C 255 - OC", &TRegistroD105::COD_CTA),
};

using CD200 = Campo<TRegistroD200>;
// SUB is described as numeric in the layout but is text in the struct, so it uses txt and is not
// handled as an integer as in D300. Document numbers have nine digits here.
const CD200 kD200[] = {
    CD200::txt("COD_MOD", "C 002* - O", &TRegistroD200::COD_MOD),
    CD200::txt("COD_SIT", "N 002* - O", +[](const TRegistroD200 &r) { return CodSitToStr(r.COD_SIT); }),
    CD200::txt("SER", "C 004 - OC", &TRegistroD200::SER),
    CD200::txt("SUB", "N 003 - OC", &TRegistroD200::SUB),
    CD200::inteiro("NUM_DOC_INI", "N 009 - O", &TRegistroD200::NUM_DOC_INI, 9),
    CD200::inteiro("NUM_DOC_FIN", "N 009 - O", &TRegistroD200::NUM_DOC_FIN, 9),
    CD200::inteiro("CFOP", "N 004* - O", &TRegistroD200::CFOP, 4),
    CD200::data("DT_REF", "N 008* - O", &TRegistroD200::DT_REF, true),
    CD200::num("VL_DOC", "N - 02 O", &TRegistroD200::VL_DOC),
    CD200::num("VL_DESC", "N - 02 OC", &TRegistroD200::VL_DESC),
};

using CD300 = Campo<TRegistroD300>;
// Document numbers have six digits here, against nine in D200. The PIS fields come first and the
// COFINS fields after them, on the same line.
const CD300 kD300[] = {
    CD300::txt("COD_MOD", "C 002* - O", &TRegistroD300::COD_MOD),
    CD300::txt("SER", "C 004 - OC", &TRegistroD300::SER),
    CD300::inteiro("SUB", "N 003 - OC", &TRegistroD300::SUB, 3),
    CD300::inteiro("NUM_DOC_INI", "N 006 - O", &TRegistroD300::NUM_DOC_INI, 6),
    CD300::inteiro("NUM_DOC_FIN", "N 006 - O", &TRegistroD300::NUM_DOC_FIN, 6),
    CD300::inteiro("CFOP", "N 004* - O", &TRegistroD300::CFOP, 4),
    CD300::data("DT_REF", "N 008* - O", &TRegistroD300::DT_REF, true),
    CD300::num("VL_DOC", "N - 02 O", &TRegistroD300::VL_DOC),
    CD300::num("VL_DESC", "N - 02 OC", &TRegistroD300::VL_DESC),
    CD300::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroD300>),
    CD300::num("VL_BC_PIS", "N - 02 OC", &TRegistroD300::VL_BC_PIS),
    CD300::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroD300::ALIQ_PIS, 4),
    CD300::num("VL_PIS", "N - 02 OC", &TRegistroD300::VL_PIS),
    CD300::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroD300>),
    CD300::num("VL_BC_COFINS", "N - 02 OC", &TRegistroD300::VL_BC_COFINS),
    CD300::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroD300::ALIQ_COFINS, 4),
    CD300::num("VL_COFINS", "N - 02 OC", &TRegistroD300::VL_COFINS),
    CD300::txt("COD_CTA", "C 255 - OC", &TRegistroD300::COD_CTA),
};

// Quantities carry the layout's three decimals (the money mask would keep two).
using CD350 = Campo<TRegistroD350>;
// The row type follows the member type: num and dec take Money members, vnum and vdec take
// QVariant ones. Changing a member between the two types requires switching the row function too.
const CD350 kD350[] = {
    CD350::txt("COD_MOD", "C 002* - O", &TRegistroD350::COD_MOD),
    CD350::txt("ECF_MOD", "C 020 - O", &TRegistroD350::ECF_MOD),
    CD350::txt("ECF_FAB", "C 020 - O", &TRegistroD350::ECF_FAB),
    CD350::data("DT_DOC", "N 008* - O", &TRegistroD350::DT_DOC, true),
    CD350::inteiro("CRO", "N 003 - O", &TRegistroD350::CRO, 3),
    CD350::inteiro("CRZ", "N 006 - O", &TRegistroD350::CRZ, 6),
    CD350::inteiro("NUM_COO_FIN", "N 006 - O", &TRegistroD350::NUM_COO_FIN, 6),
    CD350::dec("GT_FIN", "N - 02 O", &TRegistroD350::GT_FIN, 2),
    CD350::dec("VL_BRT", "N - 02 O", &TRegistroD350::VL_BRT, 2),
    CD350::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroD350>),
    CD350::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroD350::VL_BC_PIS),
    CD350::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroD350::ALIQ_PIS, 4),
    CD350::vdec("QUANT_BC_PIS", "N - 03 OC", &TRegistroD350::QUANT_BC_PIS, 3),
    CD350::vdec("ALIQ_PIS_QUANT", "N - 04 OC", &TRegistroD350::ALIQ_PIS_QUANT, 4),
    CD350::vnum("VL_PIS", "N - 02 OC", &TRegistroD350::VL_PIS),
    CD350::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroD350>),
    CD350::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroD350::VL_BC_COFINS),
    CD350::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroD350::ALIQ_COFINS, 4),
    CD350::vdec("QUANT_BC_COFINS", "N - 03 OC", &TRegistroD350::QUANT_BC_COFINS, 3),
    CD350::vdec("ALIQ_COFINS_QUANT", "N - 04 OC", &TRegistroD350::ALIQ_COFINS_QUANT, 4),
    CD350::vnum("VL_COFINS", "N - 02 OC", &TRegistroD350::VL_COFINS),
    CD350::txt("COD_CTA", "C 255 - OC", &TRegistroD350::COD_CTA),
};

using CD500 = Campo<TRegistroD500>;
// IND_OPER and IND_EMIT are written as their enum numbers, so those enum values are file codes.
// CHV_DOC_E depends on the date and stands last, which keeps the positions of the other fields the
// same in older and newer periods.
const CD500 kD500[] = {
    CD500::txt("IND_OPER", "C 001* - O", +[](const TRegistroD500 &r) { return QString::number(int(r.IND_OPER)); }),
    CD500::txt("IND_EMIT", "C 001* - O", +[](const TRegistroD500 &r) { return QString::number(int(r.IND_EMIT)); }),
    CD500::txt("COD_PART", "C 060 - O", &TRegistroD500::COD_PART),
    CD500::txt("COD_MOD", "C 002* - O", &TRegistroD500::COD_MOD),
    CD500::txt("COD_SIT", "N 002* - O", +[](const TRegistroD500 &r) { return CodSitToStr(r.COD_SIT); }),
    CD500::txt("SER", "C 004 - OC", &TRegistroD500::SER),
    CD500::inteiro("SUB", "N 003 - OC", &TRegistroD500::SUB, 3),
    CD500::inteiro("NUM_DOC", "N 009 - O", &TRegistroD500::NUM_DOC, 9),
    CD500::data("DT_DOC", "N 008* - O", &TRegistroD500::DT_DOC, true),
    CD500::data("DT_A_P", "N 008* - OC", &TRegistroD500::DT_A_P, true),
    CD500::num("VL_DOC", "N - 02 O", &TRegistroD500::VL_DOC),
    CD500::num("VL_DESC", "N - 02 OC", &TRegistroD500::VL_DESC),
    CD500::num("VL_SERV", "N - 02 O", &TRegistroD500::VL_SERV),
    CD500::num("VL_SERV_NT", "N - 02 OC", &TRegistroD500::VL_SERV_NT),
    CD500::num("VL_TERC", "N - 02 OC", &TRegistroD500::VL_TERC),
    CD500::num("VL_DA", "N - 02 OC", &TRegistroD500::VL_DA),
    CD500::num("VL_BC_ICMS", "N - 02 OC", &TRegistroD500::VL_BC_ICMS),
    CD500::num("VL_ICMS", "N - 02 OC", &TRegistroD500::VL_ICMS),
    CD500::txt("COD_INF", "C 006 - OC", &TRegistroD500::COD_INF),
    CD500::num("VL_PIS", "N - 02 OC", &TRegistroD500::VL_PIS),
    CD500::num("VL_COFINS", "N - 02 OC", &TRegistroD500::VL_COFINS),
    CD500::txt("CHV_DOC_E", "N 044* - OC", &TRegistroD500::CHV_DOC_E).desdeData(kChaveD500Desde),
};

using CD600 = Campo<TRegistroD600>;
// The layout gives QTD_CONS no size; the 10 passed here is enough for any positive 32-bit int,
// whose largest value, 2147483647, has ten digits.
const CD600 kD600[] = {
    CD600::txt("COD_MOD", "C 002* - O", &TRegistroD600::COD_MOD),
    CD600::inteiro("COD_MUN", "N 007* - O", &TRegistroD600::COD_MUN, 7),
    CD600::txt("SER", "C 004 - OC", &TRegistroD600::SER),
    CD600::inteiro("SUB", "N 003 - OC", &TRegistroD600::SUB, 3),
    CD600::txt("IND_REC", "N 001* - O", +[](const TRegistroD600 &r) { return QString::number(int(r.IND_REC)); }),
    CD600::inteiro("QTD_CONS", "N - - O", &TRegistroD600::QTD_CONS, 10),
    CD600::data("DT_DOC_INI", "N 008* - O", &TRegistroD600::DT_DOC_INI, true),
    CD600::data("DT_DOC_FIN", "N 008* - O", &TRegistroD600::DT_DOC_FIN, true),
    CD600::num("VL_DOC", "N - 02 O", &TRegistroD600::VL_DOC),
    CD600::num("VL_DESC", "N - 02 OC", &TRegistroD600::VL_DESC),
    CD600::num("VL_SERV", "N - 02 O", &TRegistroD600::VL_SERV),
    CD600::num("VL_SERV_NT", "N - 02 OC", &TRegistroD600::VL_SERV_NT),
    CD600::num("VL_TERC", "N - 02 OC", &TRegistroD600::VL_TERC),
    CD600::num("VL_DA", "N - 02 OC", &TRegistroD600::VL_DA),
    CD600::num("VL_BC_ICMS", "N - 02 OC", &TRegistroD600::VL_BC_ICMS),
    CD600::num("VL_ICMS", "N - 02 OC", &TRegistroD600::VL_ICMS),
    CD600::num("VL_PIS", "N - 02 O", &TRegistroD600::VL_PIS),
    CD600::num("VL_COFINS", "N - 02 O", &TRegistroD600::VL_COFINS),
};
using CD601 = Campo<TRegistroD601>;
// Classification codes are four digits wide. The amounts are QVariant members, hence vnum and
// vdec.
const CD601 kD601[] = {
    CD601::inteiro("COD_CLASS", "N 004* - O", &TRegistroD601::COD_CLASS, 4),
    CD601::vnum("VL_ITEM", "N - 02 O", &TRegistroD601::VL_ITEM),
    CD601::vnum("VL_DESC", "N - 02 OC", &TRegistroD601::VL_DESC),
    CD601::txt("CST_PIS", "N 002* - O", &cstPis<TRegistroD601>),
    CD601::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroD601::VL_BC_PIS),
    CD601::vdec("ALIQ_PIS", "N 008 04 OC", &TRegistroD601::ALIQ_PIS, 4),
    CD601::vnum("VL_PIS", "N - 02 OC", &TRegistroD601::VL_PIS),
    CD601::txt("COD_CTA", "C 255 - OC", &TRegistroD601::COD_CTA),
};
using CD605 = Campo<TRegistroD605>;
// The COFINS counterpart of kD601, with the same row order.
const CD605 kD605[] = {
    CD605::inteiro("COD_CLASS", "N 004* - O", &TRegistroD605::COD_CLASS, 4),
    CD605::vnum("VL_ITEM", "N - 02 O", &TRegistroD605::VL_ITEM),
    CD605::vnum("VL_DESC", "N - 02 OC", &TRegistroD605::VL_DESC),
    CD605::txt("CST_COFINS", "N 002* - O", &cstCofins<TRegistroD605>),
    CD605::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroD605::VL_BC_COFINS),
    CD605::vdec("ALIQ_COFINS", "N 008 04 OC", &TRegistroD605::ALIQ_COFINS, 4),
    CD605::vnum("VL_COFINS", "N - 02 OC", &TRegistroD605::VL_COFINS),
    CD605::txt("COD_CTA", "C 255 - OC", &TRegistroD605::COD_CTA),
};
// clang-format on

struct ContadorD
{
    // Pairs a register name with a pointer to the counter member, so that one table serves both
    // the reset in CriaRegistros and the lookup in Contador.
    const char *reg;
    int TBloco_D::*contador;
};
#define EPC_D(n) {#n, &TBloco_D::Registro##n##Count}
// A new register type needs an entry here as well as its counter. Without one the counter would
// not be reset by CriaRegistros, and Contador would answer 0 for it.
const ContadorD kContadores[] = {
    EPC_D(D010), EPC_D(D100), EPC_D(D101), EPC_D(D105), EPC_D(D111), EPC_D(D200), EPC_D(D201),
    EPC_D(D205), EPC_D(D209), EPC_D(D300), EPC_D(D309), EPC_D(D350), EPC_D(D359), EPC_D(D500),
    EPC_D(D501), EPC_D(D505), EPC_D(D509), EPC_D(D600), EPC_D(D601), EPC_D(D605), EPC_D(D609),
};
#undef EPC_D

// Document models accepted for both D100 and D200. The type deduced is std::initializer_list<const
// char *>, which is what checaModelo takes; at namespace scope its elements live as long as the
// program.
const auto kModelosTransporte = {"07", "08", "8B", "09", "10", "11", "26", "27", "57"};
}

TBloco_D::TBloco_D()
{
    // Inside a constructor the virtual call resolves to this class's version, so an override in a
    // further derived class would not run here.
    CriaRegistros();
}

TBloco_D::~TBloco_D()
{
    // Released while this object is still a complete TBloco_D, before the base part is destroyed.
    LiberaRegistros();
}

void TBloco_D::CriaRegistros()
{
    // The base part goes first, then the counters return to zero, so a block that is set up again
    // does not carry over the totals of the previous run.
    TBlocoEPCPadrao::CriaRegistros();
    for (const ContadorD &c : kContadores)
        this->*c.contador = 0;
}

int TBloco_D::Contador(const QString &reg) const
{
    // The comparison is exact and case-sensitive: "D100" finds its counter, "d100" does not.
    for (const ContadorD &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    // Zero has two meanings for the caller: a listed register with a count of zero, or a name that
    // is not in the table, such as "D001" or "D990".
    return 0;
}

std::vector<sped::Tabela> TBloco_D::Tabelas()
{
    // D100 is assembled by hand because its table is a vector, while the ones defined above for
    // the other registers are arrays. The loop variable must stay a reference: &c.f has to point
    // into kD100, and with a copy it would dangle after each pass.
    sped::Tabela d100{"D100", {}};
    for (const CD100 &c : kD100)
        d100.campos.push_back(&c.f);
    // kD100Cancelado is left out since it has the same fields as kD100 and differs only in how
    // zeros are written.
    return {sped::tabela("D010", kD010), d100, sped::tabela("D101", kD101), sped::tabela("D105", kD105),
            sped::tabela("D111", kCamposProcesso), sped::tabela("D200", kD200), sped::tabela("D201", kCamposItemPis),
            sped::tabela("D205", kCamposItemCofins), sped::tabela("D300", kD300), sped::tabela("D350", kD350),
            sped::tabela("D500", kD500), sped::tabela("D501", kCamposCreditoPis), sped::tabela("D505", kCamposCreditoCofins),
            sped::tabela("D600", kD600), sped::tabela("D601", kD601), sped::tabela("D605", kD605)};
}

// Expects the register name with its leading letter, since the message drops the first character.
void TBloco_D::checaModelo(const char *reg, const QString &codMod, std::initializer_list<const char *> modelos)
{
    // Starts as not accepted, so an empty model code, or an empty list of models, fails the check.
    // Codes are compared as exact text: "8B" matches, "8b" and " 8B" do not.
    bool ok = false;
    for (const char *m : modelos)
        ok = ok || codMod == QLatin1String(m);
    // The text is completed in two steps. arg replaces %1 with the name minus its letter, so
    // "D100" gives "(D-100)"; the %s is no marker for arg and stays for Check, which receives the
    // model code for it.
    Check(ok, QStringLiteral("(D-%1) O Modelo do Documento \"%s\" é inválido!").arg(QLatin1String(reg + 1)), {codMod});
}

void TBloco_D::WriteFilhos()
{
    // The list goes along with its counter and a callback that handles one register. The groups
    // below follow this same pattern, nested one level further for their children.
    lista(m_abre->RegistroD010, RegistroD010Count, [this](TRegistroD010 &r) { WriteRegistroD010(r); });
}

void TBloco_D::WriteRegistroD010(TRegistroD010 &pai)
{
    // The CNPJ check comes before the line, so that a problem with the establishment is raised
    // ahead of its documents.
    Check(funChecaCNPJ(pai.CNPJ), QStringLiteral("(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {pai.CNPJ});
    // The D010 line has to precede its groups: a child line carries no reference to its parent,
    // and belongs to the last parent line written above it.
    linha<TRegistroD010>("D010", pai, kD010);
    // The sequence of the lista calls from here on is the sequence of the groups in the file:
    // D100, D200, D300, D350, D500, D600. Reordering them changes the output.
    lista(pai.RegistroD100, RegistroD100Count, [this](TRegistroD100 &r) {
        checaModelo("D100", r.COD_MOD, kModelosTransporte);
        // A range test, inclusive at both ends, that relies on the enum order: the values between
        // sdfCancelado and sdfInutilizado count as cancelled too. Adding or moving situation codes
        // in the enum can change which documents are caught.
        const bool cancelado = r.COD_SIT >= sdfCancelado && r.COD_SIT <= sdfInutilizado;
        // Both operands are const vectors of the same type, so the expression picks one by
        // reference and copies nothing, however many documents there are.
        linha<TRegistroD100>("D100", r, cancelado ? kD100Cancelado : kD100);
        // Children finish before the next D100 starts, in the order D101, D105, D111. For two
        // documents with one D101 each, the lines run D100, D101, D100, D101.
        lista(r.RegistroD101, RegistroD101Count, [this](TRegistroD101 &f) { linha<TRegistroD101>("D101", f, kD101); });
        lista(r.RegistroD105, RegistroD105Count, [this](TRegistroD105 &f) { linha<TRegistroD105>("D105", f, kD105); });
        lista(r.RegistroD111, RegistroD111Count, [this](TRegistroD111 &f) { linha<TRegistroD111>("D111", f, kCamposProcesso); });
    });
    // Accepts the same models as D100, but uses a single table whatever COD_SIT holds, so the
    // empty-zero treatment of cancelled documents does not apply here.
    lista(pai.RegistroD200, RegistroD200Count, [this](TRegistroD200 &r) {
        checaModelo("D200", r.COD_MOD, kModelosTransporte);
        linha<TRegistroD200>("D200", r, kD200);
        // The item and process tables used for these children are shared with other registers, so
        // a change to one of them reaches beyond D200.
        lista(r.RegistroD201, RegistroD201Count, [this](TRegistroD201 &f) { linha<TRegistroD201>("D201", f, kCamposItemPis); });
        lista(r.RegistroD205, RegistroD205Count, [this](TRegistroD205 &f) { linha<TRegistroD205>("D205", f, kCamposItemCofins); });
        lista(r.RegistroD209, RegistroD209Count, [this](TRegistroD209 &f) { linha<TRegistroD209>("D209", f, kCamposProcesso); });
    });
    lista(pai.RegistroD300, RegistroD300Count, [this](TRegistroD300 &r) {
        // Overlaps with the D350 list without being equal to it: "18" is accepted here and not
        // there, "2E" there and not here, while "13" to "16" pass in both.
        checaModelo("D300", r.COD_MOD, {"13", "14", "15", "16", "18"});
        linha<TRegistroD300>("D300", r, kD300);
        lista(r.RegistroD309, RegistroD309Count, [this](TRegistroD309 &f) { linha<TRegistroD309>("D309", f, kCamposProcesso); });
    });
    lista(pai.RegistroD350, RegistroD350Count, [this](TRegistroD350 &r) {
        checaModelo("D350", r.COD_MOD, {"2E", "13", "14", "15", "16"});
        linha<TRegistroD350>("D350", r, kD350);
        // Process registers have one shared struct and one shared table; the name passed to linha
        // and the counter are what set D359 apart from D309 or D509.
        lista(r.RegistroD359, RegistroD359Count, [this](TRegistroD359 &f) { linha<TRegistroD359>("D359", f, kCamposProcesso); });
    });
    lista(pai.RegistroD500, RegistroD500Count, [this](TRegistroD500 &r) {
        // D500 and D600 accept the same two models but repeat the list, so a new model has to be
        // added in both places.
        checaModelo("D500", r.COD_MOD, {"21", "22"});
        linha<TRegistroD500>("D500", r, kD500);
        // The PIS and COFINS credits of D500 use the shared credit tables, unlike D600, whose
        // children have tables of their own above.
        lista(r.RegistroD501, RegistroD501Count, [this](TRegistroD501 &f) { linha<TRegistroD501>("D501", f, kCamposCreditoPis); });
        lista(r.RegistroD505, RegistroD505Count, [this](TRegistroD505 &f) { linha<TRegistroD505>("D505", f, kCamposCreditoCofins); });
        lista(r.RegistroD509, RegistroD509Count, [this](TRegistroD509 &f) { linha<TRegistroD509>("D509", f, kCamposProcesso); });
    });
    lista(pai.RegistroD600, RegistroD600Count, [this](TRegistroD600 &r) {
        checaModelo("D600", r.COD_MOD, {"21", "22"});
        linha<TRegistroD600>("D600", r, kD600);
        lista(r.RegistroD601, RegistroD601Count, [this](TRegistroD601 &f) {
            zeroSeVazio(f.VL_PIS);
            linha<TRegistroD601>("D601", f, kD601);
        });
        lista(r.RegistroD605, RegistroD605Count, [this](TRegistroD605 &f) { linha<TRegistroD605>("D605", f, kD605); });
        lista(r.RegistroD609, RegistroD609Count, [this](TRegistroD609 &f) { linha<TRegistroD609>("D609", f, kCamposProcesso); });
    });
}
}
