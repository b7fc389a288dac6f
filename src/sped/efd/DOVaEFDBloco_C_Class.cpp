/*
 * Writes the opening of block C and the C100 branch of its tree as lines of the file, and starts
 * the other branches in their fixed order. Each kind of record has a field table whose rows are
 * the columns of its line; the Write methods walk the tree and pass each record and its table to
 * linha or lista, parents before children. When many documents are added, finished ones are
 * written early to a side file and copied back right after C001. QTD_LIN_C, Conteudo, OnError and
 * the output are shared by both paths, so they are swapped and restored with care.
 */
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include "platform/sys/BrFormat.h"
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDTabelasComuns.h"
#include "sped/txt/DOVaTXTUtils.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryFile>

namespace efd
{
using sped::Campo;

namespace
{
// Period starts that change a field's codes or presence.
constexpr int kFrete2012 = 20120101;
// The limits hold year, month and day in one integer, so a later period compares as greater. A
// field that changes form has two rows with the same limit, one ending and one starting there;
// move both together.
constexpr int kFrete2018 = 20180101;
constexpr int kPagamento2012 = 20120701;
constexpr int kPercentual2012 = 20120101;
// Most columns of C176 hang on this one limit, so changing it changes the length of that line.
constexpr int kRessarcimento2017 = 20170101;

// Two is the least width, not the greatest: 6 gives "06", 12 stays "12", and 100 would come out
// with three digits.
QString doisDigitos(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

// Ignores the record and gives an empty text. The cancelled form of C100 uses it to keep a column
// in place without content, since dropping the column would shift those after it.
QString vazio(const TRegistroC100 &)
{
    return {};
}

// The number of the enumerator is the code itself, so a value of 2 is written as "02" and
// TDOVaCodSit must keep its numbering.
QString codSit(const TRegistroC100 &r)
{
    return doisDigitos(int(r.COD_SIT));
}

// The layouts before July 2012 know "9" (no payment) and no "2"; the later ones "2" (others) and no "9": each takes
// the value it lacks as the nearest code it has.
QString indPgtoAte2012(const TRegistroC100 &r)
{
    switch (r.IND_PGTO)
    {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpOutros:
    case tpSemPagamento: return QStringLiteral("9");
    case tpNenhum: break;
    }
    // Reached by tpNenhum, which leaves the column empty. The switch has no default, so a compiler
    // can warn when a new enumerator is not handled.
    return {};
}

// Differs from indPgtoAte2012 only in the third code: tpSemPagamento gives "9" there and "2" here.
// The table picks one of the two functions by period.
QString indPgto(const TRegistroC100 &r)
{
    switch (r.IND_PGTO)
    {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpOutros:
    case tpSemPagamento: return QStringLiteral("2");
    case tpNenhum: break;
    }
    return {};
}

// Freight codes of the three layout periods; indexed by TDOVaIndFrt.
QString indFrt(const TRegistroC100 &r, const char *const (&codigos)[6])
{
    // tfNenhum is sorted out before the lookup because it has no entry. The other values must lie
    // between 0 and 5, the size of the tables; the array reference in the signature makes sure a
    // table has exactly six codes.
    return r.IND_FRT == tfNenhum ? QString() : QLatin1String(codigos[r.IND_FRT]);
}
// The position is the number of the enumerator. Take number 3: it is written as "1" in this table,
// as "0" in the next and as "3" in the last, because the two older layouts have fewer codes and
// several values share one.
const char *const kFreteAte2012[] = {"1", "2", "0", "1", "2", "9"};
const char *const kFreteAte2018[] = {"0", "1", "2", "0", "1", "9"};
// The only one of the three tables that gives each value a code of its own; a change to the order
// of TDOVaIndFrt would have to be made in all three.
const char *const kFrete[] = {"0", "1", "2", "3", "4", "9"};

// A cancelled, denied or voided document keeps only its identification (the key, except for a voided number).
QString chaveCancelado(const TRegistroC100 &r)
{
    // A voided number gives an empty column even if the caller filled in a key; cancelled and
    // denied documents keep theirs.
    return r.COD_SIT == sdDoctoNumInutilizada ? QString() : r.CHV_NFE;
}

// Picks one of the three field tables of C100. A model "65" document that is also annulled uses
// Cancelado, because WriteRegistroC100 tests the situation after the model.
enum class FormaC100
{
    Regular,
    NFCe,
    Cancelado
};

// The C100 line of a regular document, of an NFC-e (no ST, IPI, PIS or COFINS values when zero) and of a cancelled
// one (identification only).
std::vector<Campo<TRegistroC100>> tabelaC100(FormaC100 forma)
{
    using C = Campo<TRegistroC100>;
    using R = TRegistroC100;
    // Evaluated once while the table is built, so the rows hold no test per document; this is why
    // there are three finished tables.
    const bool canc = forma == FormaC100::Cancelado;
    // Makes an amount column. For the cancelled form the number is replaced by vazio, so the
    // column stays but is empty. For the others nulo decides about zero: true leaves the column
    // empty, false writes the zero.
    auto valor = [&](const char *nome, Money R::*m, bool nulo) {
        return canc ? C::txt(nome, "N - 02 OC", vazio) : C::num(nome, "N - 02 OC", m, nulo);
    };
    // The same choice for an amount the layout marks as mandatory; both versions keep the
    // checadoNoRegistro mark. It has no nulo argument, because only the cancelled form may leave
    // this column empty.
    auto obrigatorio = [&](const char *nome, Money R::*m) {
        return canc ? C::txt(nome, "N - 02 O", vazio).checadoNoRegistro()
                    : C::num(nome, "N - 02 O", m).checadoNoRegistro();
    };
    // Passed as nulo for the ST and IPI amounts: a zero VL_IPI is an empty column in an NFC-e and
    // a written zero in a regular document. PIS and COFINS pass true in both forms.
    const bool nfce = forma == FormaC100::NFCe;
    // clang-format off
    return {
        C::inteiro("IND_OPER", "C 001* - O", +[](const R &r) { return qint64(r.IND_OPER); }),
        C::inteiro("IND_EMIT", "C 001* - O", +[](const R &r) { return qint64(r.IND_EMIT); }),
        canc ? C::txt("COD_PART", "C 060 - O", vazio).checadoNoRegistro()
             : C::txt("COD_PART", "C 060 - O", &R::COD_PART).checadoNoRegistro(),
        C::txt("COD_MOD", "C 002* - O", &R::COD_MOD),
        C::txt("COD_SIT", "N 002* - O", codSit),
        C::txt("SER", "C 003 - OC", &R::SER),
        C::txt("NUM_DOC", "N 009 - O", &R::NUM_DOC),
        canc ? C::txt("CHV_NFE", "N 044* - OC", chaveCancelado) : C::txt("CHV_NFE", "N 044* - OC", &R::CHV_NFE),
        C::data("DT_DOC", "N 008* - O", &R::DT_DOC, true).checadoNoRegistro(),
        C::data("DT_E_S", "N 008* - OC", &R::DT_E_S, true),
        obrigatorio("VL_DOC", &R::VL_DOC),
        C::txt("IND_PGTO", "C 001* - O", indPgtoAte2012).checadoNoRegistro().ateData(kPagamento2012),
        C::txt("IND_PGTO", "C 001* - O", indPgto).checadoNoRegistro().desdeData(kPagamento2012),
        valor("VL_DESC", &R::VL_DESC, false),
        valor("VL_ABAT_NT", &R::VL_ABAT_NT, false),
        valor("VL_MERC", &R::VL_MERC, false),
        C::txt("IND_FRT", "C 001* - O", +[](const R &r) { return indFrt(r, kFreteAte2012); })
            .checadoNoRegistro().ateData(kFrete2012),
        C::txt("IND_FRT", "C 001* - O", +[](const R &r) { return indFrt(r, kFreteAte2018); })
            .checadoNoRegistro().desdeData(kFrete2012).ateData(kFrete2018),
        C::txt("IND_FRT", "C 001* - O", +[](const R &r) { return indFrt(r, kFrete); })
            .checadoNoRegistro().desdeData(kFrete2018),
        valor("VL_FRT", &R::VL_FRT, false),
        valor("VL_SEG", &R::VL_SEG, false),
        valor("VL_OUT_DA", &R::VL_OUT_DA, false),
        valor("VL_BC_ICMS", &R::VL_BC_ICMS, false),
        valor("VL_ICMS", &R::VL_ICMS, false),
        valor("VL_BC_ICMS_ST", &R::VL_BC_ICMS_ST, nfce),
        valor("VL_ICMS_ST", &R::VL_ICMS_ST, nfce),
        valor("VL_IPI", &R::VL_IPI, nfce),
        valor("VL_PIS", &R::VL_PIS, true),
        valor("VL_COFINS", &R::VL_COFINS, true),
        valor("VL_PIS_ST", &R::VL_PIS_ST, true),
        valor("VL_COFINS_ST", &R::VL_COFINS_ST, true),
    };
    // clang-format on
}

// Gives the finished table for a form. The three are static because building them for each
// document would be costly and because Tabelas hands out pointers to their fields, which must stay
// valid for the life of the program.
const std::vector<Campo<TRegistroC100>> &k100(FormaC100 forma)
{
    // The first call builds all three tables, whichever form was asked for; later calls only
    // choose. C++ makes sure this first setup runs once even with several threads.
    static const std::vector<Campo<TRegistroC100>> regular = tabelaC100(FormaC100::Regular);
    static const std::vector<Campo<TRegistroC100>> nfce = tabelaC100(FormaC100::NFCe);
    static const std::vector<Campo<TRegistroC100>> canc = tabelaC100(FormaC100::Cancelado);
    return forma == FormaC100::Regular ? regular : forma == FormaC100::NFCe ? nfce : canc;
}

// clang-format off
using C101 = Campo<TRegistroC101>;
// Here and in the tables below the order of the rows is the order of the columns, so a row must
// not be moved, and a field new to the layout gets a row with its first version or period.
const C101 k101[] = {
    C101::num("VL_FCP_UF_DEST", "N - 02 O", &TRegistroC101::VL_FCP_UF_DEST),
    C101::num("VL_ICMS_UF_DEST", "N - 02 O", &TRegistroC101::VL_ICMS_UF_DEST),
    C101::num("VL_ICMS_UF_REM", "N - 02 O", &TRegistroC101::VL_ICMS_UF_REM),
};

using C105 = Campo<TRegistroC105>;
// OPER needs a conversion function because its code is not the number of the enumerator. The
// content of UF is tested in WriteRegistroC105, just before the line is written.
const C105 k105[] = {
    C105::txt("OPER", "N 001* - O", +[](const TRegistroC105 &r) { return IndTipoOperacaoStToStr(r.OPER); }),
    C105::txt("UF", "C 002* - O", &TRegistroC105::UF).checadoNoRegistro(),
};

using C110 = Campo<TRegistroC110>;
const C110 k110[] = {
    C110::txt("COD_INF", "C 006 - O", &TRegistroC110::COD_INF),
    C110::txt("TXT_COMPL", "C - - OC", &TRegistroC110::TXT_COMPL),
};

using C111 = Campo<TRegistroC111>;
const C111 k111[] = {
    C111::txt("NUM_PROC", "C 060 - O", &TRegistroC111::NUM_PROC),
    C111::inteiro("IND_PROC", "C 001* - O", +[](const TRegistroC111 &r) {
        // The comparison relies on opJusticaEstadual being the last value whose number is also its
        // code. A new origin placed after it in the enum is written as 9 without further change.
        return r.IND_PROC <= opJusticaEstadual ? qint64(r.IND_PROC) : qint64(9);
    }),
};

using C112 = Campo<TRegistroC112>;
// COD_DA goes out as the number of the enumerator, in contrast to IND_PROC above, which folds its
// last values into 9.
const C112 k112[] = {
    C112::inteiro("COD_DA", "C 001* - O", +[](const TRegistroC112 &r) { return qint64(r.COD_DA); }),
    C112::txt("UF", "C 002* - O", &TRegistroC112::UF),
    C112::txt("NUM_DA", "C - - OC", &TRegistroC112::NUM_DA),
    C112::txt("COD_AUT", "C - - OC", &TRegistroC112::COD_AUT),
    C112::num("VL_DA", "N - 02 O", &TRegistroC112::VL_DA),
    C112::data("DT_VCTO", "N 008* - O", &TRegistroC112::DT_VCTO, true),
    C112::data("DT_PGTO", "N 008* - O", &TRegistroC112::DT_PGTO, true),
};

using C113 = Campo<TRegistroC113>;
// The key at the end is a column only from vlVersao110 on. Being last, it can come and go without
// moving the columns before it.
const C113 k113[] = {
    C113::inteiro("IND_OPER", "C 001* - O", +[](const TRegistroC113 &r) { return qint64(r.IND_OPER); }),
    C113::inteiro("IND_EMIT", "C 001* - O", +[](const TRegistroC113 &r) { return qint64(r.IND_EMIT); }),
    C113::txt("COD_PART", "C 060 - O", &TRegistroC113::COD_PART),
    C113::txt("COD_MOD", "C 002* - O", &TRegistroC113::COD_MOD),
    C113::txt("SER", "C 004 - OC", &TRegistroC113::SER),
    C113::txt("SUB", "N 003 - OC", &TRegistroC113::SUB),
    C113::txt("NUM_DOC", "N 009 - O", &TRegistroC113::NUM_DOC),
    C113::data("DT_DOC", "N 008* - O", &TRegistroC113::DT_DOC, true),
    C113::txt("CHV_DOCe", "N 044* - OC", &TRegistroC113::CHV_DOCe).desdeVersao(vlVersao110),
};

using C114 = Campo<TRegistroC114>;
const C114 k114[] = {
    C114::txt("COD_MOD", "C 002* - O", &TRegistroC114::COD_MOD),
    C114::txt("ECF_FAB", "C 021 - O", &TRegistroC114::ECF_FAB),
    C114::txt("ECF_CX", "N 003 - O", &TRegistroC114::ECF_CX),
    C114::txt("NUM_DOC", "N 009 - O", &TRegistroC114::NUM_DOC),
    C114::data("DT_DOC", "N 008* - O", &TRegistroC114::DT_DOC, true),
};

using C115 = Campo<TRegistroC115>;
const C115 k115[] = {
    C115::inteiro("IND_CARGA", "N 001* - O", +[](const TRegistroC115 &r) {
        // Only ttOutros is mapped, to 9; the other means of transport use their own number.
        return r.IND_CARGA == ttOutros ? qint64(9) : qint64(r.IND_CARGA);
    }),
    C115::txt("CNPJ_COL", "N 014* - OC", &TRegistroC115::CNPJ_COL),
    C115::txt("IE_COL", "C 014 - OC", &TRegistroC115::IE_COL),
    C115::txt("CPF_COL", "N 011* - OC", &TRegistroC115::CPF_COL),
    C115::txt("COD_MUN_COL", "N 007* - OC", &TRegistroC115::COD_MUN_COL),
    C115::txt("CNPJ_ENTG", "N 014* - OC", &TRegistroC115::CNPJ_ENTG),
    C115::txt("IE_ENTG", "C 014 - OC", &TRegistroC115::IE_ENTG),
    C115::txt("CPF_ENTG", "N 011* - OC", &TRegistroC115::CPF_ENTG),
    C115::txt("COD_MUN_ENTG", "N 007* - OC", &TRegistroC115::COD_MUN_ENTG),
};

using C116 = Campo<TRegistroC116>;
const C116 k116[] = {
    C116::txt("COD_MOD", "C 002 - O", &TRegistroC116::COD_MOD),
    C116::txt("NR_SAT", "N 009 - O", &TRegistroC116::NR_SAT),
    C116::txt("CHV_CFE", "N 044 - O", &TRegistroC116::CHV_CFE),
    C116::txt("NUM_CFE", "N 006 - O", &TRegistroC116::NUM_CFE),
    C116::data("DT_DOC", "N 008 - O", &TRegistroC116::DT_DOC, true),
};

using C120 = Campo<TRegistroC120>;
// A zero PIS_IMP or COFINS_IMP leaves its column empty, because both rows pass true for the flag
// that blanks a zero.
const C120 k120[] = {
    C120::inteiro("COD_DOC_IMP", "C 001* - O", +[](const TRegistroC120 &r) { return qint64(r.COD_DOC_IMP); }),
    C120::txt("NUM_DOC_IMP", "C 015 - O", &TRegistroC120::NUM_DOC__IMP),
    C120::num("PIS_IMP", "N - 02 OC", &TRegistroC120::PIS_IMP, true),
    C120::num("COFINS_IMP", "N - 02 OC", &TRegistroC120::COFINS_IMP, true),
    C120::txt("NUM_ACDRAW", "C 020 - OC", &TRegistroC120::NUM_ACDRAW),
};

using C130 = Campo<TRegistroC130>;
// No row here blanks a zero, so a service value that does not apply is still written as zero, also
// in the columns marked OC.
const C130 k130[] = {
    C130::num("VL_SERV_NT", "N - 02 O", &TRegistroC130::VL_SERV_NT),
    C130::num("VL_BC_ISSQN", "N - 02 O", &TRegistroC130::VL_BC_ISSQN),
    C130::num("VL_ISSQN", "N - 02 OC", &TRegistroC130::VL_ISSQN),
    C130::num("VL_BC_IRRF", "N - 02 OC", &TRegistroC130::VL_BC_IRRF),
    C130::num("VL_IRRF", "N - 02 OC", &TRegistroC130::VL_IRRF),
    C130::num("VL_BC_PREV", "N - 02 OC", &TRegistroC130::VL_BC_PREV),
    C130::num("VL_PREV", "N - 02 OC", &TRegistroC130::VL_PREV),
};

QString indTit(const TRegistroC140 &r)
{
    // tcOutros has the fixed code "99", which its number would not give. The others go through
    // doisDigitos, so a value of 1 becomes "01".
    return r.IND_TIT == tcOutros ? QStringLiteral("99") : doisDigitos(int(r.IND_TIT));
}

using C140 = Campo<TRegistroC140>;
// QTD_PARC comes from the record as it stands; it is not compared with the C141 lines that follow.
const C140 k140[] = {
    C140::inteiro("IND_EMIT", "C 001* - O", +[](const TRegistroC140 &r) { return qint64(r.IND_EMIT); }),
    C140::txt("IND_TIT", "C 002* - O", indTit),
    C140::txt("DESC_TIT", "C - - OC", &TRegistroC140::DESC_TIT),
    C140::txt("NUM_TIT", "C - - O", &TRegistroC140::NUM_TIT),
    C140::inteiro("QTD_PARC", "N 002 - O", &TRegistroC140::QTD_PARC, 2),
    C140::num("VL_TIT", "N - 02 O", &TRegistroC140::VL_TIT),
};

using C141 = Campo<TRegistroC141>;
const C141 k141[] = {
    C141::txt("NUM_PARC", "N 002 - O", &TRegistroC141::NUM_PARC),
    C141::data("DT_VCTO", "N 008* - O", &TRegistroC141::DT_VCTO, true),
    C141::num("VL_PARC", "N - 02 O", &TRegistroC141::VL_PARC),
};

using C160 = Campo<TRegistroC160>;
const C160 k160[] = {
    C160::txt("COD_PART", "C 060 - OC", &TRegistroC160::COD_PART),
    C160::txt("VEIC_ID", "C 007 - OC", &TRegistroC160::VEIC_ID),
    C160::inteiro("QTD_VOL", "N - - O", &TRegistroC160::QTD_VOL),
    C160::num("PESO_BRT", "N - 02 O", &TRegistroC160::PESO_BRT),
    C160::num("PESO_LIQ", "N - 02 O", &TRegistroC160::PESO_LIQ),
    C160::txt("UF_ID", "C 002 - OC", &TRegistroC160::UF_ID),
};

using C165 = Campo<TRegistroC165>;
// VEIC_ID is marked O here and OC in C160, so the two vehicle tables are not copies of each other
// and cannot be merged.
const C165 k165[] = {
    C165::txt("COD_PART", "C 060 - OC", &TRegistroC165::COD_PART),
    C165::txt("VEIC_ID", "C 007 - O", &TRegistroC165::VEIC_ID),
    C165::txt("COD_AUT", "C - - OC", &TRegistroC165::COD_AUT),
    C165::txt("NR_PASSE", "C - - OC", &TRegistroC165::NR_PASSE),
    C165::txt("HORA", "N 006* - O", &TRegistroC165::HORA),
    C165::txt("TEMPER", "N - 01 OC", &TRegistroC165::TEMPER),
    C165::inteiro("QTD_VOL", "N - - O", &TRegistroC165::QTD_VOL),
    C165::num("PESO_BRT", "N - 02 O", &TRegistroC165::PESO_BRT),
    C165::num("PESO_LIQ", "N - 02 O", &TRegistroC165::PESO_LIQ),
    C165::txt("NOM_MOT", "C 060 - OC", &TRegistroC165::NOM_MOT),
    C165::txt("CPF", "N 011* - OC", &TRegistroC165::CPF),
    C165::txt("UF_ID", "C 002 - OC", &TRegistroC165::UF_ID),
};

// IPI assessment period; none is an empty field.
QString indApur(const TRegistroC170 &r)
{
    // iaNenhum is tested first because its number would otherwise be written as if it were a
    // period code.
    return r.IND_APUR == iaNenhum ? QString() : sped::numeroTexto(int(r.IND_APUR));
}

using C170 = Campo<TRegistroC170>;
using R170 = TRegistroC170;
// ALIQ_PIS and ALIQ_COFINS are each named in three rows but fill two columns. The first two rows
// are one percentage column, with four decimals shown from kPercentual2012 on; the third is the
// rate that goes with the quantity, from the _R member. The PIS and COFINS numbers are blank when
// zero, while the ICMS and IPI amounts are written as zero. VL_ABAT_NT is added at the end from
// vlVersao112 on.
const C170 k170[] = {
    C170::txt("NUM_ITEM", "N 003 - O", &R170::NUM_ITEM),
    C170::txt("COD_ITEM", "C 060 - O", &R170::COD_ITEM),
    C170::txt("DESCR_COMPL", "C - - OC", &R170::DESCR_COMPL),
    // Quantities go through the four decimals of money and are shown with the layout's five.
    C170::num("QTD", "N - 05 O", &R170::QTD, false, "#0.00000"),
    C170::txt("UNID", "C 006 - O", &R170::UNID),
    C170::num("VL_ITEM", "N - 02 O", &R170::VL_ITEM),
    C170::num("VL_DESC", "N - 02 OC", &R170::VL_DESC),
    C170::inteiro("IND_MOV", "C 001* - O", +[](const R170 &r) { return qint64(r.IND_MOV); }),
    C170::txt("CST_ICMS", "N 003* - O", &R170::CST_ICMS, 3),
    C170::txt("CFOP", "N 004* - O", &R170::CFOP, 4),
    C170::txt("COD_NAT", "C 010 - OC", &R170::COD_NAT),
    C170::num("VL_BC_ICMS", "N - 02 OC", &R170::VL_BC_ICMS),
    C170::num("ALIQ_ICMS", "N 006 02 OC", &R170::ALIQ_ICMS),
    C170::num("VL_ICMS", "N - 02 OC", &R170::VL_ICMS),
    C170::num("VL_BC_ICMS_ST", "N - 02 OC", &R170::VL_BC_ICMS_ST),
    C170::num("ALIQ_ST", "N - 02 OC", &R170::ALIQ_ST),
    C170::num("VL_ICMS_ST", "N - 02 OC", &R170::VL_ICMS_ST),
    C170::txt("IND_APUR", "C 001* - OC", indApur),
    C170::txt("CST_IPI", "C 002* - OC", &R170::CST_IPI, 2),
    C170::txt("COD_ENQ", "C 003* - OC", &R170::COD_ENQ),
    C170::num("VL_BC_IPI", "N - 02 OC", &R170::VL_BC_IPI),
    C170::num("ALIQ_IPI", "N 006 02 OC", &R170::ALIQ_IPI),
    C170::num("VL_IPI", "N - 02 OC", &R170::VL_IPI),
    C170::txt("CST_PIS", "N 002* - OC", &R170::CST_PIS, 2),
    C170::num("VL_BC_PIS", "N - 02 OC", &R170::VL_BC_PIS, true),
    C170::num("ALIQ_PIS", "N 008 04 OC", &R170::ALIQ_PIS_PERC, true).ateData(kPercentual2012),
    C170::num("ALIQ_PIS", "N 008 04 OC", &R170::ALIQ_PIS_PERC, true, "#0.0000").desdeData(kPercentual2012),
    C170::num("QUANT_BC_PIS", "N - 03 OC", &R170::QUANT_BC_PIS, true, "#0.000"),
    C170::num("ALIQ_PIS", "N - 04 OC", &R170::ALIQ_PIS_R, true, "#0.0000"),
    C170::num("VL_PIS", "N - 02 OC", &R170::VL_PIS, true),
    C170::txt("CST_COFINS", "N 002* - OC", &R170::CST_COFINS, 2),
    C170::num("VL_BC_COFINS", "N - 02 OC", &R170::VL_BC_COFINS, true),
    C170::num("ALIQ_COFINS", "N 008 04 OC", &R170::ALIQ_COFINS_PERC, true).ateData(kPercentual2012),
    C170::num("ALIQ_COFINS", "N 008 04 OC", &R170::ALIQ_COFINS_PERC, true, "#0.0000").desdeData(kPercentual2012),
    C170::num("QUANT_BC_COFINS", "N - 03 OC", &R170::QUANT_BC_COFINS, true, "#0.000"),
    C170::num("ALIQ_COFINS", "N - 04 OC", &R170::ALIQ_COFINS_R, true, "#0.0000"),
    C170::num("VL_COFINS", "N - 02 OC", &R170::VL_COFINS, true),
    C170::txt("COD_CTA", "C - - OC", &R170::COD_CTA),
    C170::num("VL_ABAT_NT", "N - 02 OC", &R170::VL_ABAT_NT, true).desdeVersao(vlVersao112),
};

using C171 = Campo<TRegistroC171>;
// With dec the last argument is the number of decimals, three here to match the "03" in the layout
// text; keep the two in step when one changes.
const C171 k171[] = {
    C171::txt("NUM_TANQUE", "C 003 - O", &TRegistroC171::NUM_TANQUE, 3),
    C171::dec("QTDE", "N - 03 O", &TRegistroC171::QTDE, 3),
};

using C172 = Campo<TRegistroC172>;
const C172 k172[] = {
    C172::num("VL_BC_ISSQN", "N - 02 O", &TRegistroC172::VL_BC_ISSQN),
    C172::num("ALIQ_ISSQN", "N 006 02 O", &TRegistroC172::ALIQ_ISSQN),
    C172::num("VL_ISSQN", "N - 02 O", &TRegistroC172::VL_ISSQN),
};

using C173 = Campo<TRegistroC173>;
// IND_MED and TP_PROD are written as the numbers of their enumerators, so both enums have to keep
// their order.
const C173 k173[] = {
    C173::txt("LOTE_MED", "C - - O", &TRegistroC173::LOTE_MED),
    C173::dec("QTD_ITEM", "N - 03 O", &TRegistroC173::QTD_ITEM, 3),
    C173::data("DT_FAB", "N 008* - O", &TRegistroC173::DT_FAB, true),
    C173::data("DT_VAL", "N 008* - O", &TRegistroC173::DT_VAL, true),
    C173::inteiro("IND_MED", "C 001* - O", +[](const TRegistroC173 &r) { return qint64(r.IND_MED); }),
    C173::inteiro("TP_PROD", "C 001* - O", +[](const TRegistroC173 &r) { return qint64(r.TP_PROD); }),
    C173::num("VL_TAB_MAX", "N - 02 O", &TRegistroC173::VL_TAB_MAX),
};

using C174 = Campo<TRegistroC174>;
const C174 k174[] = {
    C174::inteiro("IND_ARM", "C 001* - O", +[](const TRegistroC174 &r) { return qint64(r.IND_ARM); }),
    C174::txt("NUM_ARM", "C - - O", &TRegistroC174::NUM_ARM),
    C174::txt("DESCR_COMPL", "C - - O", &TRegistroC174::DESCR_COMPL),
};

using C175 = Campo<TRegistroC175>;
const C175 k175[] = {
    C175::inteiro("IND_VEIC_OPER", "C 001* - O", +[](const TRegistroC175 &r) {
        // tovVendaOutros is the one value whose code, 9, differs from its number.
        return r.IND_VEIC_OPER == tovVendaOutros ? qint64(9) : qint64(r.IND_VEIC_OPER);
    }),
    C175::txt("CNPJ", "N 014* - OC", &TRegistroC175::CNPJ),
    C175::txt("UF", "C 002* - OC", &TRegistroC175::UF),
    C175::txt("CHASSI_VEIC", "C 017 - O", &TRegistroC175::CHASSI_VEIC),
};

using C176 = Campo<TRegistroC176>;
using R176 = TRegistroC176;
// The first eight columns are in the line for every period. From kRessarcimento2017 on the others
// follow, with amounts blank when zero. The last column, VL_UNIT_RES_FCP_ST, has two conditions,
// period and layout, and its zero is not blanked.
const C176 k176[] = {
    C176::txt("COD_MOD_ULT_E", "C 002* - O", &R176::COD_MOD_ULT_E),
    C176::txt("NUM_DOC_ULT_E", "N 009 - O", &R176::NUM_DOC_ULT_E),
    C176::txt("SER_ULT_E", "C 003 - OC", &R176::SER_ULT_E),
    C176::data("DT_ULT_E", "N 008* - O", &R176::DT_ULT_E, true),
    C176::txt("COD_PART_ULT_E", "C 060 - O", &R176::COD_PART_ULT_E),
    C176::dec("QUANT_ULT_E", "N - 03 O", &R176::QUANT_ULT_E, 3),
    C176::dec("VL_UNIT_ULT_E", "N - 03 O", &R176::VL_UNIT_ULT_E, 3),
    C176::dec("VL_UNIT_BC_ST", "N - 03 O", &R176::VL_UNIT_BC_ST, 3),
    C176::txt("CHAVE_NFE_ULT_E", "N 044* - OC", &R176::CHAVE_NFE_ULT_E).desdeData(kRessarcimento2017),
    C176::txt("NUM_ITEM_ULT_E", "N 003 - OC", &R176::NUM_ITEM_ULT_E).desdeData(kRessarcimento2017),
    C176::dec("VL_UNIT_BC_ICMS_ULT_E", "N - 02 O", &R176::VL_UNIT_BC_ICMS_ULT_E, 2, true).desdeData(kRessarcimento2017),
    C176::dec("ALIQ_ICMS_ULT_E", "N - 02 O", &R176::ALIQ_ICMS_ULT_E, 2, true).desdeData(kRessarcimento2017),
    C176::dec("VL_UNIT_LIMITE_BC_ICMS_ULT_E", "N - 02 O", &R176::VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2, true)
        .desdeData(kRessarcimento2017),
    C176::dec("VL_UNIT_ICMS_ULT_E", "N - 03 O", &R176::VL_UNIT_ICMS_ULT_E, 3, true).desdeData(kRessarcimento2017),
    C176::dec("ALIQ_ST_ULT_E", "N - 02 OC", &R176::ALIQ_ST_ULT_E, 2, true).desdeData(kRessarcimento2017),
    C176::dec("VL_UNIT_RES", "N - 03 OC", &R176::VL_UNIT_RES, 3, true).desdeData(kRessarcimento2017),
    C176::txt("COD_RESP_RET", "N 001* - OC", &R176::COD_RESP_RET).desdeData(kRessarcimento2017),
    C176::txt("COD_MOT_RES", "N 001* - OC", +[](const R176 &r) { return MotivoRessarcimentoToStr(r.COD_MOT_RES); })
        .desdeData(kRessarcimento2017),
    C176::txt("CHAVE_NFE_RET", "N 044* - OC", &R176::CHAVE_NFE_RET).desdeData(kRessarcimento2017),
    C176::txt("COD_PART_NFE_RET", "C 060 - OC", &R176::COD_PART_NFE_RET).desdeData(kRessarcimento2017),
    C176::txt("SER_NFE_RET", "C 003 - OC", &R176::SER_NFE_RET).desdeData(kRessarcimento2017),
    C176::txt("NUM_NFE_RET", "N 009 - OC", &R176::NUM_NFE_RET).desdeData(kRessarcimento2017),
    C176::txt("ITEM_NFE_RET", "N 003 - OC", &R176::ITEM_NFE_RET).desdeData(kRessarcimento2017),
    C176::txt("COD_DA", "C 001* - OC", &R176::COD_DA).desdeData(kRessarcimento2017),
    C176::txt("NUM_DA", "C - - OC", &R176::NUM_DA).desdeData(kRessarcimento2017),
    C176::num("VL_UNIT_RES_FCP_ST", "N - 03 OC", &R176::VL_UNIT_RES_FCP_ST)
        .desdeData(kRessarcimento2017).desdeVersao(vlVersao112),
};

// Up to the 2018 layouts the IPI seal; from "013" on the item's further information code.
using C177 = Campo<TRegistroC177>;
// The rows exclude each other by version: an older line has the first two columns, a newer one
// only the third. WriteRegistroC170 asks for this record only when the state is "PE".
const C177 k177[] = {
    C177::txt("COD_SELO_IPI", "C 006* - O", &TRegistroC177::COD_SELO_IPI).ateVersao(vlVersao112),
    C177::num("QT_SELO_IPI", "N 012 - O", &TRegistroC177::QT_SELO_IPI).ateVersao(vlVersao112),
    C177::txt("COD_INF_ITEM", "C 008* - O", &TRegistroC177::COD_INF_ITEM).desdeVersao(vlVersao112),
};

using C178 = Campo<TRegistroC178>;
const C178 k178[] = {
    C178::txt("CL_ENQ", "C 005 - O", &TRegistroC178::CL_ENQ),
    C178::num("VL_UNID", "N - 02 O", &TRegistroC178::VL_UNID),
    C178::dec("QUANT_PAD", "N - 03 O", &TRegistroC178::QUANT_PAD, 3),
};

using C179 = Campo<TRegistroC179>;
const C179 k179[] = {
    C179::num("BC_ST_ORIG_DEST", "N - 02 OC", &TRegistroC179::BC_ST_ORIG_DEST),
    C179::num("ICMS_ST_REP", "N - 02 OC", &TRegistroC179::ICMS_ST_REP),
    C179::num("ICMS_ST_COMPL", "N - 02 OC", &TRegistroC179::ICMS_ST_COMPL),
    C179::num("BC_RET", "N - 02 OC", &TRegistroC179::BC_RET),
    C179::num("ICMS_RET", "N - 02 OC", &TRegistroC179::ICMS_RET),
};

using C180 = Campo<TRegistroC180>;
// Six decimals throughout, taken straight from the double members. A unit value never set is
// written as zero here, unlike the QVariant values of C181.
const C180 k180[] = {
    C180::txt("COD_RESP_RET", "N 001* - O", &TRegistroC180::COD_RESP_RET),
    C180::dec("QUANT_CONV", "N - 06 O", &TRegistroC180::QUANT_CONV, 6),
    C180::txt("UNID", "C 006 - O", &TRegistroC180::UNID),
    C180::dec("VL_UNIT_CONV", "N - 06 O", &TRegistroC180::VL_UNIT_CONV, 6),
    C180::dec("VL_UNIT_ICMS_OP_CONV", "N - 06 O", &TRegistroC180::VL_UNIT_ICMS_OP_CONV, 6),
    C180::dec("VL_UNIT_BC_ICMS_ST_CONV", "N - 06 O", &TRegistroC180::VL_UNIT_BC_ICMS_ST_CONV, 6),
    C180::dec("VL_UNIT_ICMS_ST_CONV", "N - 06 O", &TRegistroC180::VL_UNIT_ICMS_ST_CONV, 6),
    C180::dec("VL_UNIT_FCP_ST_CONV", "N - 06 OC", &TRegistroC180::VL_UNIT_FCP_ST_CONV, 6),
    C180::txt("COD_DA", "C 001* - OC", &TRegistroC180::COD_DA),
    C180::txt("NUM_DA", "C - - OC", &TRegistroC180::NUM_DA),
};

using C181 = Campo<TRegistroC181>;
using R181 = TRegistroC181;
// vdec reads the QVariant members, where a missing value and a zero are different things.
// VL_UNIT_CONV_SAIDA is a plain double, so it passes the flag that leaves a zero blank instead.
const C181 k181[] = {
    C181::txt("COD_MOT_REST_COMPL", "C 005* - O", &R181::COD_MOT_REST_COMPL),
    C181::dec("QUANT_CONV", "N - 06 O", &R181::QUANT_CONV, 6),
    C181::txt("UNID", "C 006 - O", &R181::UNID),
    C181::txt("COD_MOD_SAIDA", "C 002* - O", &R181::COD_MOD_SAIDA),
    C181::txt("SERIE_SAIDA", "C 003 - OC", &R181::SERIE_SAIDA),
    C181::txt("ECF_FAB_SAIDA", "C 021 - OC", &R181::ECF_FAB_SAIDA),
    C181::txt("NUM_DOC_SAIDA", "N 009 - OC", &R181::NUM_DOC_SAIDA),
    C181::txt("CHV_DFE_SAIDA", "N 044* - OC", &R181::CHV_DFE_SAIDA),
    C181::data("DT_DOC_SAIDA", "N 008* - O", &R181::DT_DOC_SAIDA, true),
    C181::txt("NUM_ITEM_SAIDA", "N 003 - OC", &R181::NUM_ITEM_SAIDA),
    C181::dec("VL_UNIT_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_CONV_SAIDA, 6, true),
    C181::vdec("VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6),
    C181::vdec("VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6),
    C181::vdec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6),
    C181::vdec("VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6),
    C181::vdec("VL_UNIT_ICMS_OP_CONV_SAIDA", "N - 06 OC", &R181::VL_UNIT_ICMS_OP_CONV_SAIDA, 6),
    C181::vdec("VL_UNIT_ICMS_ST_CONV_REST", "N - 06 OC", &R181::VL_UNIT_ICMS_ST_CONV_REST, 6),
    C181::vdec("VL_UNIT_FCP_ST_CONV_REST", "N - 06 OC", &R181::VL_UNIT_FCP_ST_CONV_REST, 6),
    C181::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", "N - 06 OC", &R181::VL_UNIT_ICMS_ST_CONV_COMPL, 6),
    C181::vdec("VL_UNIT_FCP_ST_CONV_COMPL", "N - 06 OC", &R181::VL_UNIT_FCP_ST_CONV_COMPL, 6),
};

using C185 = Campo<TRegistroC185>;
using R185 = TRegistroC185;
// The item number, code, CST_ICMS and CFOP open the line because this record is a child of the
// document and has no C170 line above it to give them.
const C185 k185[] = {
    C185::txt("NUM_ITEM", "N 003 - O", &R185::NUM_ITEM),
    C185::txt("COD_ITEM", "C 060 - O", &R185::COD_ITEM),
    C185::txt("CST_ICMS", "N 003* - O", &R185::CST_ICMS),
    C185::txt("CFOP", "N 004* - O", &R185::CFOP),
    C185::txt("COD_MOT_REST_COMPL", "C 005* - O", &R185::COD_MOT_REST_COMPL),
    C185::dec("QUANT_CONV", "N - 06 O", &R185::QUANT_CONV, 6),
    C185::txt("UNID", "C 006 - O", &R185::UNID),
    C185::dec("VL_UNIT_CONV", "N - 06 O", &R185::VL_UNIT_CONV, 6),
    C185::vdec("VL_UNIT_ICMS_NA_OPERACAO_CONV", "N - 06 OC", &R185::VL_UNIT_ICMS_NA_OPERACAO_CONV, 6),
    C185::vdec("VL_UNIT_ICMS_OP_CONV", "N - 06 OC", &R185::VL_UNIT_ICMS_OP_CONV, 6),
    C185::vdec("VL_UNIT_ICMS_OP_ESTOQUE_CONV", "N - 06 OC", &R185::VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6),
    C185::vdec("VL_UNIT_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R185::VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6),
    C185::vdec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R185::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6),
    C185::vdec("VL_UNIT_ICMS_ST_CONV_REST", "N - 06 OC", &R185::VL_UNIT_ICMS_ST_CONV_REST, 6),
    C185::vdec("VL_UNIT_FCP_ST_CONV_REST", "N - 06 OC", &R185::VL_UNIT_FCP_ST_CONV_REST, 6),
    C185::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", "N - 06 OC", &R185::VL_UNIT_ICMS_ST_CONV_COMPL, 6),
    C185::vdec("VL_UNIT_FCP_ST_CONV_COMPL", "N - 06 OC", &R185::VL_UNIT_FCP_ST_CONV_COMPL, 6),
};

using C186 = Campo<TRegistroC186>;
using R186 = TRegistroC186;
// The entry values at the end are double and do not pass the blanking flag, so an entry value
// never set goes out as zero, where C185 works with values that may be missing.
const C186 k186[] = {
    C186::txt("NUM_ITEM", "N 003 - O", &R186::NUM_ITEM),
    C186::txt("COD_ITEM", "C 060 - O", &R186::COD_ITEM),
    C186::txt("CST_ICMS", "N 003* - O", &R186::CST_ICMS),
    C186::txt("CFOP", "N 004* - O", &R186::CFOP),
    C186::txt("COD_MOT_REST_COMPL", "C 005* - O", &R186::COD_MOT_REST_COMPL),
    C186::dec("QUANT_CONV", "N - 06 O", &R186::QUANT_CONV, 6),
    C186::txt("UNID", "C 006 - O", &R186::UNID),
    C186::txt("COD_MOD_ENTRADA", "C 002* - O", &R186::COD_MOD_ENTRADA),
    C186::txt("SERIE_ENTRADA", "C 003 - OC", &R186::SERIE_ENTRADA),
    C186::txt("NUM_DOC_ENTRADA", "N 009 - OC", &R186::NUM_DOC_ENTRADA),
    C186::txt("CHV_DFE_ENTRADA", "N 044* - OC", &R186::CHV_DFE_ENTRADA),
    C186::data("DT_DOC_ENTRADA", "N 008* - O", &R186::DT_DOC_ENTRADA, true),
    C186::txt("NUM_ITEM_ENTRADA", "N 003 - O", &R186::NUM_ITEM_ENTRADA),
    C186::dec("VL_UNIT_CONV_ENTRADA", "N - 06 OC", &R186::VL_UNIT_CONV_ENTRADA, 6),
    C186::dec("VL_UNIT_ICMS_OP_CONV_ENTRADA", "N - 06 OC", &R186::VL_UNIT_ICMS_OP_CONV_ENTRADA, 6),
    C186::dec("VL_UNIT_BC_ICMS_ST_CONV_ENTRADA", "N - 06 OC", &R186::VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6),
    C186::dec("VL_UNIT_ICMS_ST_CONV_ENTRADA", "N - 06 OC", &R186::VL_UNIT_ICMS_ST_CONV_ENTRADA, 6),
    C186::dec("VL_UNIT_FCP_ST_CONV_ENTRADA", "N - 06 OC", &R186::VL_UNIT_FCP_ST_CONV_ENTRADA, 6),
};

using C190 = Campo<TRegistroC190>;
// The amounts are sums made by the caller and none is blanked at zero, so a summary line shows
// each of its amounts. VL_RED_BC stands before VL_IPI.
const C190 k190[] = {
    C190::txt("CST_ICMS", "N 003* - O", &TRegistroC190::CST_ICMS, 3),
    C190::txt("CFOP", "N 004* - O", &TRegistroC190::CFOP, 4),
    C190::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC190::ALIQ_ICMS),
    C190::num("VL_OPR", "N - 02 O", &TRegistroC190::VL_OPR),
    C190::num("VL_BC_ICMS", "N - 02 O", &TRegistroC190::VL_BC_ICMS),
    C190::num("VL_ICMS", "N - 02 O", &TRegistroC190::VL_ICMS),
    C190::num("VL_BC_ICMS_ST", "N - 02 O", &TRegistroC190::VL_BC_ICMS_ST),
    C190::num("VL_ICMS_ST", "N - 02 O", &TRegistroC190::VL_ICMS_ST),
    C190::num("VL_RED_BC", "N - 02 O", &TRegistroC190::VL_RED_BC),
    C190::num("VL_IPI", "N - 02 O", &TRegistroC190::VL_IPI),
    C190::txt("COD_OBS", "C 006 - OC", &TRegistroC190::COD_OBS),
};

using C191 = Campo<TRegistroC191>;
const C191 k191[] = {
    C191::num("VL_FCP_OP", "N - 02 OC", &TRegistroC191::VL_FCP_OP),
    C191::num("VL_FCP_ST", "N - 02 OC", &TRegistroC191::VL_FCP_ST),
    C191::num("VL_FCP_RET", "N - 02 OC", &TRegistroC191::VL_FCP_RET),
};

using C195 = Campo<TRegistroC195>;
// The columns come from a template shared by observation records, so a change there reaches the
// other records built with it. The result is a vector, which is why Tabelas uses tabelaDe for it
// and not tabela.
const std::vector<C195> k195 = tabelaObservacao<TRegistroC195>();

using C197 = Campo<TRegistroC197>;
// Taken from the shared template for adjustments, with the same consequence as for k195.
const std::vector<C197> k197 = tabelaAjusteObservacao<TRegistroC197>();
// clang-format on

using Contadores = std::pair<const char *, int TBloco_C::*>;
// Ties each record code to its counter through a pointer to member. CriaRegistros hands the table
// to zeraContadores and Contador searches it, so a counter missing here is outside both: a new
// record needs its entry as well as its member.
const Contadores kContadores[] = {
    {"C100", &TBloco_C::RegistroC100Count}, {"C101", &TBloco_C::RegistroC101Count},
    {"C105", &TBloco_C::RegistroC105Count}, {"C110", &TBloco_C::RegistroC110Count},
    {"C111", &TBloco_C::RegistroC111Count}, {"C112", &TBloco_C::RegistroC112Count},
    {"C113", &TBloco_C::RegistroC113Count}, {"C114", &TBloco_C::RegistroC114Count},
    {"C115", &TBloco_C::RegistroC115Count}, {"C116", &TBloco_C::RegistroC116Count},
    {"C120", &TBloco_C::RegistroC120Count}, {"C130", &TBloco_C::RegistroC130Count},
    {"C140", &TBloco_C::RegistroC140Count}, {"C141", &TBloco_C::RegistroC141Count},
    {"C160", &TBloco_C::RegistroC160Count}, {"C165", &TBloco_C::RegistroC165Count},
    {"C170", &TBloco_C::RegistroC170Count}, {"C171", &TBloco_C::RegistroC171Count},
    {"C172", &TBloco_C::RegistroC172Count}, {"C173", &TBloco_C::RegistroC173Count},
    {"C174", &TBloco_C::RegistroC174Count}, {"C175", &TBloco_C::RegistroC175Count},
    {"C176", &TBloco_C::RegistroC176Count}, {"C177", &TBloco_C::RegistroC177Count},
    {"C178", &TBloco_C::RegistroC178Count}, {"C179", &TBloco_C::RegistroC179Count},
    {"C180", &TBloco_C::RegistroC180Count}, {"C181", &TBloco_C::RegistroC181Count},
    {"C185", &TBloco_C::RegistroC185Count}, {"C186", &TBloco_C::RegistroC186Count},
    {"C190", &TBloco_C::RegistroC190Count}, {"C191", &TBloco_C::RegistroC191Count},
    {"C195", &TBloco_C::RegistroC195Count}, {"C197", &TBloco_C::RegistroC197Count},
    {"C300", &TBloco_C::RegistroC300Count}, {"C310", &TBloco_C::RegistroC310Count},
    {"C320", &TBloco_C::RegistroC320Count}, {"C321", &TBloco_C::RegistroC321Count},
    {"C330", &TBloco_C::RegistroC330Count}, {"C350", &TBloco_C::RegistroC350Count},
    {"C370", &TBloco_C::RegistroC370Count}, {"C380", &TBloco_C::RegistroC380Count},
    {"C390", &TBloco_C::RegistroC390Count}, {"C400", &TBloco_C::RegistroC400Count},
    {"C405", &TBloco_C::RegistroC405Count}, {"C410", &TBloco_C::RegistroC410Count},
    {"C420", &TBloco_C::RegistroC420Count}, {"C425", &TBloco_C::RegistroC425Count},
    {"C430", &TBloco_C::RegistroC430Count}, {"C460", &TBloco_C::RegistroC460Count},
    {"C465", &TBloco_C::RegistroC465Count}, {"C470", &TBloco_C::RegistroC470Count},
    {"C480", &TBloco_C::RegistroC480Count}, {"C490", &TBloco_C::RegistroC490Count},
    {"C495", &TBloco_C::RegistroC495Count}, {"C500", &TBloco_C::RegistroC500Count},
    {"C510", &TBloco_C::RegistroC510Count}, {"C590", &TBloco_C::RegistroC590Count},
    {"C591", &TBloco_C::RegistroC591Count}, {"C595", &TBloco_C::RegistroC595Count},
    {"C597", &TBloco_C::RegistroC597Count}, {"C600", &TBloco_C::RegistroC600Count},
    {"C601", &TBloco_C::RegistroC601Count}, {"C610", &TBloco_C::RegistroC610Count},
    {"C690", &TBloco_C::RegistroC690Count}, {"C700", &TBloco_C::RegistroC700Count},
    {"C790", &TBloco_C::RegistroC790Count}, {"C791", &TBloco_C::RegistroC791Count},
    {"C800", &TBloco_C::RegistroC800Count}, {"C810", &TBloco_C::RegistroC810Count},
    {"C815", &TBloco_C::RegistroC810Count}, {"C850", &TBloco_C::RegistroC850Count},
    {"C855", &TBloco_C::RegistroC855Count}, {"C857", &TBloco_C::RegistroC857Count},
    {"C860", &TBloco_C::RegistroC860Count}, {"C870", &TBloco_C::RegistroC870Count},
    {"C880", &TBloco_C::RegistroC880Count}, {"C890", &TBloco_C::RegistroC890Count},
    {"C895", &TBloco_C::RegistroC895Count}, {"C897", &TBloco_C::RegistroC897Count},
};

// The profile names the checks quote, whatever the file's own profile.
const QStringList kPerfisAB = {QStringLiteral("PerfilA"), QStringLiteral("PerfilB")};
}

// Inside a constructor the call reaches this class's CriaRegistros even if a derived class
// overrides it. It makes sure the tree exists from the start, so records can be added at once.
TBloco_C::TBloco_C()
{
    CriaRegistros();
}

// As in the constructor, the call runs the version known to this class and nothing of a class
// derived from it.
TBloco_C::~TBloco_C()
{
    LiberaRegistros();
}

// Puts the block back to its starting state: a new tree, counters reset and no documents waiting
// in a side file. All three steps belong together, since what is left from one file would
// otherwise end up in the next.
void TBloco_C::CriaRegistros()
{
    // Qualified with the base name so that the base version runs; without it the method would call
    // itself for ever.
    TBlocoEFDPadrao::CriaRegistros();
    zeraContadores(*this, kContadores);
    // Documents written early for an earlier tree must not be copied into a new file.
    m_documentos.descarta();
}

// Adds a document, first moving the ones in memory to the side file once the limit is reached.
// They are written as they stand, so a document has to be complete, children included, before the
// next one is requested. The list is emptied by that step: a pointer from an earlier call must not
// be used afterwards.
TRegistroC100 *TBloco_C::RegistroC100New()
{
    // A limit of zero or less turns early writing off. With a limit of 1000 the 1001st call finds
    // 1000 documents, writes them out and leaves a list with just the new one.
    if (DocumentosEmMemoria > 0 && m_abre->RegistroC100.Count() >= DocumentosEmMemoria)
        adiantaDocumentos();
    return m_abre->RegistroC100.New();
}

// Tells whether the block has documents, wherever they are now. Looking at the list alone is not
// enough, because it may be empty after its documents went to the side file.
bool TBloco_C::TemDocumentos() const
{
    return m_documentos.aberto() || (m_abre && m_abre->RegistroC100.Count() > 0);
}

// Writes the documents in memory to the side file by running the normal WriteRegistroC100 with the
// block pointed elsewhere for the moment. Output, file name, error handler, text adjustments and
// line count are saved, replaced and put back by a scope guard. The record counters such as
// RegistroC100Count are left alone on purpose: these records are counted now and are not written a
// second time later.
void TBloco_C::adiantaDocumentos()
{
    // Lines of a pass still on their way to the file would end up behind these.
    if (Conteudo.size() > 0)
        return;
    QTemporaryFile &lado = m_documentos.abre(PastaDocumentos, QStringLiteral(".velquor-sped-c-XXXXXX"));
    // Only the side file, its line count and its reports differ from writing in place.
    const int linhas = m_fecha->QTD_LIN_C;
    // May be null when the block writes by file name, so both the device and the name have to be
    // saved.
    QIODevice *const saida = output();
    const QString nome = NomeArquivo();
    // Moved out because OnError is replaced below; the guard moves it back.
    TErrorEvent aviso = std::move(OnError);
    QStringList ajustes = std::move(AjustesTexto);
    // Runs when the method ends in any way, an exception included, so a failed write cannot leave
    // the block pointed at the side file.
    const auto restaura = qScopeGuard(
        [&]
        {
            // Drops what is still buffered for the side file, so that it cannot slip into the real
            // one after the output is put back.
            Conteudo.clear();
            // Must come before the next line, which overwrites AjustesTexto with the texts saved
            // at the start.
            m_documentos.ajustes += AjustesTexto;
            AjustesTexto = std::move(ajustes);
            OnError = std::move(aviso);
            setOutput(saida);
            SetNomeArquivo(nome);
            // Moves the new lines from the block's count to the waiting count. If QTD_LIN_C was 0
            // and 250 lines were written, linhas grows by 250 and QTD_LIN_C returns to 0.
            // WriteAbertura needs that zero to know that C001 is still to be written.
            m_documentos.linhas += m_fecha->QTD_LIN_C - linhas;
            m_fecha->QTD_LIN_C = linhas;
        });
    // Findings are kept and handed to the caller's handler in devolveDocumentos, when the
    // documents enter the real file. Being replaced here, the caller's handler hears nothing yet.
    OnError = [this](const QString &t) { m_documentos.achados.append(t); };
    // The list was moved from, and C++ does not promise that it is empty after that.
    AjustesTexto.clear();
    setOutput(&lado);
    SetNomeArquivo(lado.fileName());
    // Does the real work: checks, hooks, lines and counters are the same as for a document written
    // in place, and the document list is empty afterwards.
    WriteRegistroC100(*m_abre);
    // Has to run before the guard puts the output back, while the buffer still goes to the side
    // file.
    WriteBuffer();
}

// Copies the side file into the real output and makes up for what was held back: line count,
// findings and text adjustments. Does nothing when no document was written early, so WriteAbertura
// can call it every time.
void TBloco_C::devolveDocumentos()
{
    if (!m_documentos.aberto())
        return;
    // C001 goes out first.
    WriteBuffer();
    // The lines are out by now; left in the buffer they would be written once more after the
    // documents.
    Conteudo.clear();
    // Declared outside the if below because saida may point to it until the copy is finished.
    QFile arquivo;
    QIODevice *saida = output();
    // Without a device the block works by file name, so the file is opened here for the length of
    // the copy.
    if (!saida)
    {
        arquivo.setFileName(NomeArquivo());
        // Append keeps what is already in the file, above all the C001 just written; WriteOnly
        // alone would empty it.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
            throw EDOVaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                        .arg(NomeArquivo(), arquivo.errorString()));
        saida = &arquivo;
    }
    // The content arrives in pieces, so the whole side file need not fit in memory; the function
    // given here stores one piece at a time.
    m_documentos.devolve(
        [&](const QByteArray &parte)
        {
            // write returns the bytes accepted or -1, so this catches an error and a short write
            // alike. Going on would leave a file with part of a document in it.
            if (saida->write(parte) != parte.size())
                throw EDOVaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                            .arg(NomeArquivo(), saida->errorString()));
        },
        saida);
    // Only the lines are added. The counters per record already moved on when the documents went
    // to the side file, and adding them here would count those documents twice.
    m_fecha->QTD_LIN_C += m_documentos.linhas;
    // Passes on the findings held back earlier, in the order they came up and before those of the
    // documents still in memory.
    if (OnError)
        for (const QString &a : std::as_const(m_documentos.achados))
            OnError(a);
    AjustesTexto += m_documentos.ajustes;
    // Last, because the counts and texts used above are dropped with it. It also keeps a second
    // pass from copying the same documents again.
    m_documentos.descarta();
}

// Gives the number of lines written for a record code such as "C170", looked up in kContadores.
int TBloco_C::Contador(const QString &reg) const
{
    return contadorPorCodigo(*this, kContadores, reg);
}

// Writes C001 and, for a block with data, the tree below it. It can be called several times for
// one file: C001 goes out the first time only, and each further call writes the records added
// since then.
void TBloco_C::WriteAbertura()
{
    if (!m_abre)
        return;
    // A block written in passes has one C001.
    if (m_fecha->QTD_LIN_C == 0)
    {
        Add(LFill(QStringLiteral("C001")) + LFill(qint64(m_abre->IND_MOV)));
        // The count moves with the line, and from here on it is no longer zero, which is what
        // stops a second C001.
        ++m_fecha->QTD_LIN_C;
    }
    // With imSemDados the block consists of its opening and, later, its closing line.
    if (m_abre->IND_MOV == imComDados)
    {
        // Before WriteFilhos, because the documents in the side file are older than those still in
        // the list and must keep their place ahead of them.
        devolveDocumentos();
        WriteFilhos();
    }
}

// Starts each branch below C001 in ascending order of record code. The order is that of the file,
// so a call must not be moved; a branch without records has nothing to add.
void TBloco_C::WriteFilhos()
{
    WriteRegistroC100(*m_abre);
    WriteRegistroC300(*m_abre);
    WriteRegistroC350(*m_abre);
    WriteRegistroC400(*m_abre);
    WriteRegistroC495(*m_abre);
    WriteRegistroC500(*m_abre);
    WriteRegistroC600(*m_abre);
    WriteRegistroC700(*m_abre);
    WriteRegistroC800(*m_abre);
    WriteRegistroC860(*m_abre);
}

// Writes each document with its whole subtree and then empties the list. It runs both for the real
// file and for the side file, so it must not depend on where the output goes.
void TBloco_C::WriteRegistroC100(TRegistroC001 &r)
{
    bool abortar = false;
    // Counts the documents that were really written. The size of the list would be too high when
    // the handler turns some away.
    int escritos = 0;
    for (TRegistroC100 &reg : r.RegistroC100)
    {
        // The handler gets the record itself and runs before the checks and the line, so what it
        // corrects is what gets tested and written.
        if (OnCheckRegistroC100)
            OnCheckRegistroC100(&reg, abortar);
        if (abortar)
            continue;
        // the finding's texts are only made for a note that lacks its key
        if (reg.COD_MOD == u"55" && reg.COD_SIT != sdDoctoNumInutilizada && reg.CHV_NFE.trimmed().isEmpty())
            Check(false,
                  QStringLiteral("(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n"
                                 "         Modelo: %s\r\n         ChaveNF: %s\r\n"),
                  {reg.NUM_DOC, reg.SER, br::formatDate(reg.DT_DOC), reg.COD_MOD, reg.CHV_NFE});
        // The model alone decides here; the situation, tested next, can still override it.
        FormaC100 forma = reg.COD_MOD == u"65" ? FormaC100::NFCe : FormaC100::Regular;
        if (documentoAnulado(reg.COD_SIT))
        {
            // The cancelled table empties the participant and the amounts by itself but still
            // reads dates, freight and payment from the record. Clearing them here is what leaves
            // those columns blank. It alters the caller's data, which is acceptable because the
            // list is cleared at the end of this method.
            reg.DT_DOC = QDate();
            reg.DT_E_S = QDate();
            reg.IND_FRT = tfNenhum;
            reg.IND_PGTO = tpNenhum;
            forma = FormaC100::Cancelado;
        }
        linha<TRegistroC100>("C100", reg, k100(forma));
        // The children follow their document line directly, in ascending order of code. A reader
        // of the file assigns a child to the last C100 above it, so nothing may come between them.
        WriteRegistroC101(reg);
        WriteRegistroC105(reg);
        WriteRegistroC110(reg);
        WriteRegistroC120(reg);
        WriteRegistroC130(reg);
        WriteRegistroC140(reg);
        WriteRegistroC160(reg);
        WriteRegistroC165(reg);
        WriteRegistroC170(reg);
        WriteRegistroC185(reg);
        WriteRegistroC186(reg);
        WriteRegistroC190(reg);
        WriteRegistroC195(reg);
        ++escritos;
    }
    // Added in one go after the loop, so the counter grows across passes and early writes instead
    // of starting again.
    RegistroC100Count += escritos;
    // Frees the memory, which is the point of writing early, and keeps a later pass from writing
    // the same documents again.
    r.RegistroC100.Clear();
}

// The form used for records without children or checks of their own: lista takes the record code,
// the list, the field table and the counter to move on. An empty list writes no line.
void TBloco_C::WriteRegistroC101(TRegistroC100 &r)
{
    lista<TRegistroC101>("C101", r.RegistroC101, k101, RegistroC101Count);
}

void TBloco_C::WriteRegistroC105(TRegistroC100 &r)
{
    // Written as a loop and not with lista because each state is checked just before its own line.
    for (const TRegistroC105 &reg : r.RegistroC105)
    {
        Check(funChecaUF(reg.UF), QStringLiteral("(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!"), {reg.UF});
        linha<TRegistroC105>("C105", reg, k105);
    }
    RegistroC105Count += r.RegistroC105.Count();
}

// A loop of its own is needed because the children have to follow their own C110 line; lista would
// write all C110 lines first and put the children under the last one.
void TBloco_C::WriteRegistroC110(TRegistroC100 &r)
{
    for (TRegistroC110 &reg : r.RegistroC110)
    {
        linha<TRegistroC110>("C110", reg, k110);
        WriteRegistroC111(reg);
        WriteRegistroC112(reg);
        WriteRegistroC113(reg);
        WriteRegistroC114(reg);
        WriteRegistroC115(reg);
        WriteRegistroC116(reg);
    }
    RegistroC110Count += r.RegistroC110.Count();
}

// Calls the handler's three hooks: one before the records, one with each record and one after
// them. The first and the last are called here even when the list is empty, so a handler cannot
// take them as a sign that C111 lines exist.
void TBloco_C::WriteRegistroC111(TRegistroC110 &r)
{
    hookLine(OnBeforeWriteRegistroC111);
    lista<TRegistroC111>("C111", r.RegistroC111, k111, RegistroC111Count, nullptr, OnWriteRegistroC111);
    hookLine(OnAfterWriteRegistroC111);
}

void TBloco_C::WriteRegistroC112(TRegistroC110 &r)
{
    lista<TRegistroC112>("C112", r.RegistroC112, k112, RegistroC112Count);
}

void TBloco_C::WriteRegistroC113(TRegistroC110 &r)
{
    lista<TRegistroC113>("C113", r.RegistroC113, k113, RegistroC113Count);
}

void TBloco_C::WriteRegistroC114(TRegistroC110 &r)
{
    lista<TRegistroC114>("C114", r.RegistroC114, k114, RegistroC114Count);
}

void TBloco_C::WriteRegistroC115(TRegistroC110 &r)
{
    lista<TRegistroC115>("C115", r.RegistroC115, k115, RegistroC115Count);
}

void TBloco_C::WriteRegistroC116(TRegistroC110 &r)
{
    lista<TRegistroC116>("C116", r.RegistroC116, k116, RegistroC116Count);
}

// Reports C120 under an outgoing document and then goes on to lista, so the check is a finding for
// the user and not a filter. The message quotes two profile names through kPerfisAB.
void TBloco_C::WriteRegistroC120(TRegistroC100 &r)
{
    hookLine(OnBeforeWriteRegistroC120);
    // The count is tested too, so an outgoing document without C120 gives no finding.
    if (r.RegistroC120.Count() > 0 && r.IND_OPER == tpSaidaPrestacao)
        Check(false,
              QStringLiteral("O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, conforme "
                             "ATO COTEPE 09/08"),
              kPerfisAB);
    lista<TRegistroC120>("C120", r.RegistroC120, k120, RegistroC120Count, nullptr, OnWriteRegistroC120);
    hookLine(OnAfterWriteRegistroC120);
}

// The mirror of C120: here it is the incoming document that is reported. C160 and C165 below use
// the same test.
void TBloco_C::WriteRegistroC130(TRegistroC100 &r)
{
    if (r.RegistroC130.Count() > 0 && r.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC130, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme "
                             "ATO COTEPE 09/08"),
              kPerfisAB);
    lista<TRegistroC130>("C130", r.RegistroC130, k130, RegistroC130Count);
}

// Each C140 is followed at once by its own C141 instalments, so the loop cannot be replaced by
// lista.
void TBloco_C::WriteRegistroC140(TRegistroC100 &r)
{
    for (TRegistroC140 &reg : r.RegistroC140)
    {
        linha<TRegistroC140>("C140", reg, k140);
        WriteRegistroC141(reg);
    }
    RegistroC140Count += r.RegistroC140.Count();
}

void TBloco_C::WriteRegistroC141(TRegistroC140 &r)
{
    lista<TRegistroC141>("C141", r.RegistroC141, k141, RegistroC141Count);
}

void TBloco_C::WriteRegistroC160(TRegistroC100 &r)
{
    if (r.RegistroC160.Count() > 0 && r.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC160, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme "
                             "ATO COTEPE 09/08"),
              kPerfisAB);
    lista<TRegistroC160>("C160", r.RegistroC160, k160, RegistroC160Count);
}

void TBloco_C::WriteRegistroC165(TRegistroC100 &r)
{
    if (r.RegistroC165.Count() > 0 && r.IND_OPER == tpEntradaAquisicao)
        Check(false,
              QStringLiteral("O RegistroC165, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme "
                             "ATO COTEPE 09/08"),
              kPerfisAB);
    lista<TRegistroC165>("C165", r.RegistroC165, k165, RegistroC165Count);
}

// Writes the items of a document, each with its details before the next item. The before and after
// hooks enclose the whole group, while OnWriteRegistroC170 goes along with each item line.
void TBloco_C::WriteRegistroC170(TRegistroC100 &r)
{
    hookLine(OnBeforeWriteRegistroC170);
    // The further information of an item (C177) belongs to Pernambuco's file only.
    const bool pe = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->UF == u"PE";
    for (TRegistroC170 &reg : r.RegistroC170)
    {
        linha<TRegistroC170>("C170", reg, k170, OnWriteRegistroC170);
        WriteRegistroC171(reg);
        WriteRegistroC172(reg);
        WriteRegistroC173(reg);
        WriteRegistroC174(reg);
        WriteRegistroC175(reg);
        WriteRegistroC176(reg);
        // C177 entries of other states are neither written nor counted, and nothing is reported
        // about them.
        if (pe)
            WriteRegistroC177(reg);
        WriteRegistroC178(reg);
        WriteRegistroC179(reg);
        // C180 and C181 get the document as well, because their check needs its direction, which
        // the item does not hold.
        WriteRegistroC180(r, reg);
        WriteRegistroC181(r, reg);
    }
    hookLine(OnAfterWriteRegistroC170);
    // Counts the items of this document only; the total builds up over the documents.
    RegistroC170Count += r.RegistroC170.Count();
}

void TBloco_C::WriteRegistroC171(TRegistroC170 &r)
{
    lista<TRegistroC171>("C171", r.RegistroC171, k171, RegistroC171Count);
}

void TBloco_C::WriteRegistroC172(TRegistroC170 &r)
{
    lista<TRegistroC172>("C172", r.RegistroC172, k172, RegistroC172Count);
}

void TBloco_C::WriteRegistroC173(TRegistroC170 &r)
{
    lista<TRegistroC173>("C173", r.RegistroC173, k173, RegistroC173Count);
}

void TBloco_C::WriteRegistroC174(TRegistroC170 &r)
{
    lista<TRegistroC174>("C174", r.RegistroC174, k174, RegistroC174Count);
}

void TBloco_C::WriteRegistroC175(TRegistroC170 &r)
{
    lista<TRegistroC175>("C175", r.RegistroC175, k175, RegistroC175Count);
}

void TBloco_C::WriteRegistroC176(TRegistroC170 &r)
{
    lista<TRegistroC176>("C176", r.RegistroC176, k176, RegistroC176Count);
}

void TBloco_C::WriteRegistroC177(TRegistroC170 &r)
{
    lista<TRegistroC177>("C177", r.RegistroC177, k177, RegistroC177Count);
}

void TBloco_C::WriteRegistroC178(TRegistroC170 &r)
{
    lista<TRegistroC178>("C178", r.RegistroC178, k178, RegistroC178Count);
}

void TBloco_C::WriteRegistroC179(TRegistroC170 &r)
{
    lista<TRegistroC179>("C179", r.RegistroC179, k179, RegistroC179Count);
}

// Reports C180 under an outgoing document or in a pfPerfilC file, then passes the records to lista
// as usual. The item gives the records and doc gives the direction.
void TBloco_C::WriteRegistroC180(TRegistroC100 &doc, TRegistroC170 &r)
{
    // Block 0 may not be linked or may have no 0000 record. perfilC is then false and only the
    // direction of the document is tested.
    const bool perfilC = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->IND_PERFIL == pfPerfilC;
    if (r.RegistroC180.Count() > 0 && (doc.IND_OPER == tpSaidaPrestacao || perfilC))
        Check(false,
              QStringLiteral("O RegistroC180, não deve ser gerado em movimentações de saída ou %s, conforme ATO "
                             "COTEPE 09/08"),
              {QStringLiteral("PerfilC")});
    lista<TRegistroC180>("C180", r.RegistroC180, k180, RegistroC180Count);
}

// The same rule as for C180, with the record's own name in the message; a change to one condition
// probably belongs in both.
void TBloco_C::WriteRegistroC181(TRegistroC100 &doc, TRegistroC170 &r)
{
    const bool perfilC = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->IND_PERFIL == pfPerfilC;
    if (r.RegistroC181.Count() > 0 && (doc.IND_OPER == tpSaidaPrestacao || perfilC))
        Check(false,
              QStringLiteral("O RegistroC181, não deve ser gerado em movimentações de saída ou %s, conforme ATO "
                             "COTEPE 09/08"),
              {QStringLiteral("PerfilC")});
    lista<TRegistroC181>("C181", r.RegistroC181, k181, RegistroC181Count);
}

void TBloco_C::WriteRegistroC185(TRegistroC100 &r)
{
    lista<TRegistroC185>("C185", r.RegistroC185, k185, RegistroC185Count);
}

void TBloco_C::WriteRegistroC186(TRegistroC100 &r)
{
    lista<TRegistroC186>("C186", r.RegistroC186, k186, RegistroC186Count);
}

// Writes each summary line and, if the layout has it, its C191 straight after.
void TBloco_C::WriteRegistroC190(TRegistroC100 &r)
{
    // The poverty-fund values exist from layout "013" on.
    const bool comC191 = contexto().versao >= vlVersao112;
    // The layout test was made once before the loop, since it cannot change between records. Below
    // vlVersao112 existing C191 entries are passed over and RegistroC191Count stays as it was.
    for (TRegistroC190 &reg : r.RegistroC190)
    {
        linha<TRegistroC190>("C190", reg, k190);
        if (comC191)
            WriteRegistroC191(reg);
    }
    RegistroC190Count += r.RegistroC190.Count();
}

void TBloco_C::WriteRegistroC191(TRegistroC190 &r)
{
    lista<TRegistroC191>("C191", r.RegistroC191, k191, RegistroC191Count);
}

// Each observation is followed by its own C197 adjustments, which refer to the C195 line above
// them.
void TBloco_C::WriteRegistroC195(TRegistroC100 &r)
{
    for (TRegistroC195 &reg : r.RegistroC195)
    {
        linha<TRegistroC195>("C195", reg, k195);
        WriteRegistroC197(reg);
    }
    RegistroC195Count += r.RegistroC195.Count();
}

void TBloco_C::WriteRegistroC197(TRegistroC195 &r)
{
    lista<TRegistroC197>("C197", r.RegistroC197, k197, RegistroC197Count);
}

// Lists the field tables of the block, those of the groups from tabelasGrupos included, so that
// the layout can be read without writing a file. It needs no block object.
std::vector<sped::Tabela> TBloco_C::Tabelas()
{
    using sped::tabela;
    std::vector<sped::Tabela> out;
    // C100 appears three times under the same code, once per form, so a search by code that stops
    // at the first hit sees only the regular form.
    for (FormaC100 forma : {FormaC100::Regular, FormaC100::NFCe, FormaC100::Cancelado})
    {
        // Filled by hand with the addresses of the fields. They stay valid because the tables
        // behind k100 are static; a table made locally would leave dangling pointers.
        sped::Tabela t{"C100", {}};
        for (const Campo<TRegistroC100> &c : k100(forma))
            t.campos.push_back(&c.f);
        out.push_back(std::move(t));
    }
    // The elements of a braced list are constant, so they are copied into out and cannot be moved
    // as in the loops around this one. k195 and k197 are vectors and go through tabelaDe.
    for (const sped::Tabela &t :
         {tabela("C101", k101), tabela("C105", k105), tabela("C110", k110), tabela("C111", k111),
          tabela("C112", k112), tabela("C113", k113), tabela("C114", k114), tabela("C115", k115),
          tabela("C116", k116), tabela("C120", k120), tabela("C130", k130), tabela("C140", k140),
          tabela("C141", k141), tabela("C160", k160), tabela("C165", k165), tabela("C170", k170),
          tabela("C171", k171), tabela("C172", k172), tabela("C173", k173), tabela("C174", k174),
          tabela("C175", k175), tabela("C176", k176), tabela("C177", k177), tabela("C178", k178),
          tabela("C179", k179), tabela("C180", k180), tabela("C181", k181), tabela("C185", k185),
          tabela("C186", k186), tabela("C190", k190), tabela("C191", k191), tabelaDe("C195", k195),
          tabelaDe("C197", k197)})
        out.push_back(t);
    // These come last, so the tables of the C100 branch stand before those of the other groups.
    for (sped::Tabela &t : tabelasGrupos())
        out.push_back(std::move(t));
    return out;
}
}
