/*
 * Owns the registers of block 0 and turns them into lines of the EFD-Contribuições file. A static
 * table per register says how each field is read and formatted; a Write method checks the data,
 * hands register and table to the line writer and keeps the counts. WriteRegistro0001 drives the
 * writers below the opening register and WriteRegistro0140 those of each establishment, so call
 * order is line order. The line total gathers in m_0990 along the way, which is why 0000, 0001 and
 * 0990 have to be written in that sequence. CriaRegistros starts a new tree with zeroed counters.
 */
#include "sped/epc/DOVaEPCBloco_0_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

namespace epc
{
using sped::Campo;

namespace
{
// Codes of the enumerations as block 0 writes them; a value without a code writes an empty field.
template <size_t N>
QString codigo(const char *const (&codigos)[N], int v)
{
    // N comes from the array itself, so adding a code widens the accepted range. For example,
    // kIndRegCum with 2 gives "9", while 3 or -1 gives an empty string.
    return v >= 0 && size_t(v) < N ? QLatin1String(codigos[v]) : QString();
}

// These arrays are indexed by the ordinal of their enumeration, so their order must follow the
// enumerators and not the codes.
const char *const kTipoEscrit[] = {"0", "1"};
// Ordinal 5 has an empty code on purpose of the table: the value is valid but its field goes out
// empty, as ordinal 6 does in kIndNatPJ.
const char *const kIndSitEsp[] = {"0", "1", "2", "3", "4", ""};
const char *const kIndNatPJ[] = {"00", "01", "02", "03", "04", "05", ""};
// The codes are not consecutive: ordinal 5 is written as "9", so the ordinal cannot be printed
// directly.
const char *const kIndAtiv[] = {"0", "1", "2", "3", "4", "9"};
const char *const kCodIncTrib[] = {"1", "2", "3"};
const char *const kIndAproCred[] = {"1", "2"};
const char *const kCodTipoCont[] = {"1", "2"};
const char *const kIndRegCum[] = {"1", "2", "9"};
const char *const kNatConta[] = {"01", "02", "03", "04", "05", "09"};
const char *const kIndCta[] = {"S", "A"};

// Only these two spellings, with and without the leading zero, count as domestic. An empty
// COD_PAIS therefore counts as abroad, and the 0150 line then carries no municipality.
bool noExterior(const TRegistro0150 &r)
{
    return r.COD_PAIS != u"01058" && r.COD_PAIS != u"1058";
}

// Telephones are at least 10 characters, left-filled with "0"; the layout's 11 keep a mobile number whole.
QString telefone(const QString &fone)
{
    const QString t = fone.trimmed();
    // An empty number stays empty instead of becoming ten zeros. An 8-character "33334444" gets
    // two zeros and becomes "0033334444"; 10 characters or more pass unchanged apart from the
    // trimming.
    return t.isEmpty() || t.size() >= 10 ? t : QString(10 - t.size(), u'0') + t;
}

// The 0110 line as written: fields emptied by the regime and the layout version.
struct Linha0110
{
    // Filled by position in WriteRegistro0110, so the order of these members must match the
    // initializer there.
    QString COD_INC_TRIB, IND_APRO_CRED, COD_TIPO_CONT, IND_REG_CUM;
};

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig" (Guia Prático EFD-Contribuições), value; then the
// writer's own form and gates.
using C0000 = Campo<TRegistro0000>;
// Rows stand in the order of the fields on the line, so moving one moves its column. The unary
// plus turns a lambda without captures into a plain function pointer; a row can thus depend only
// on the register it is given, not on the block or on other registers.
const C0000 k0000[] = {
    C0000::txt("COD_VER", "N 003* - O", +[](const TRegistro0000 &r) { return CodVerToStr(r.COD_VER); }),
    C0000::txt("TIPO_ESCRIT", "N 001* - O", +[](const TRegistro0000 &r) { return codigo(kTipoEscrit, r.TIPO_ESCRIT); }),
    C0000::txt("IND_SIT_ESP", "N 001* - OC", +[](const TRegistro0000 &r) { return codigo(kIndSitEsp, r.IND_SIT_ESP); }),
    C0000::txt("NUM_REC_ANTERIOR", "C 041* - OC", +[](const TRegistro0000 &r) {
        // Any receipt number left in the register is dropped unless this is a rectifying filing,
        // so switching TIPO_ESCRIT back needs no clearing of the field.
        return r.TIPO_ESCRIT == tpEscrRetificadora ? r.NUM_REC_ANTERIOR : QString(); }),
    C0000::data("DT_INI", "N 008* - O", &TRegistro0000::DT_INI, true),
    C0000::data("DT_FIN", "N 008* - O", &TRegistro0000::DT_FIN, true),
    C0000::txt("NOME", "C 100 - O", &TRegistro0000::NOME),
    C0000::txt("CNPJ", "N 014* - O", &TRegistro0000::CNPJ),
    C0000::txt("UF", "C 002* - O", &TRegistro0000::UF).checadoNoRegistro(),
    C0000::inteiro("COD_MUN", "N 007* - O", &TRegistro0000::COD_MUN, 7),
    C0000::txt("SUFRAMA", "C 009* - OC", &TRegistro0000::SUFRAMA, 9),
    C0000::txt("IND_NAT_PJ", "N 002* - OC", +[](const TRegistro0000 &r) { return codigo(kIndNatPJ, r.IND_NAT_PJ); }),
    C0000::txt("IND_ATIV", "N 001* - O", +[](const TRegistro0000 &r) { return codigo(kIndAtiv, r.IND_ATIV); }),
};

using C0001 = Campo<TRegistro0001>;
// Only the movement indicator is a field here; the lists held by TRegistro0001 become lines of
// their own.
const C0001 k0001[] = {
    C0001::inteiro("IND_MOV", "C 001* - O", +[](const TRegistro0001 &r) { return qint64(r.IND_MOV); }),
};

using C0035 = Campo<TRegistro0035>;
const C0035 k0035[] = {
    C0035::txt("COD_SCP", "N 014* - O", &TRegistro0035::COD_SCP, 14),
    C0035::txt("DESC_SCP", "C - - OC", &TRegistro0035::DESC_SCP),
    C0035::txt("INF_COMP", "C - - OC", &TRegistro0035::INF_COMP),
};

using C0100 = Campo<TRegistro0100>;
// The rows marked checadoNoRegistro have a Check of their own in WriteRegistro0100, which names
// the accountant in its CPF and CRC messages. Change a rule there and here together.
const C0100 k0100[] = {
    C0100::txt("NOME", "C 100 - O", &TRegistro0100::NOME).checadoNoRegistro(),
    C0100::txt("CPF", "N 011* - O", &TRegistro0100::CPF).checadoNoRegistro(),
    C0100::txt("CRC", "C 015 - O", &TRegistro0100::CRC).checadoNoRegistro(),
    C0100::txt("CNPJ", "N 014* - OC", &TRegistro0100::CNPJ),
    C0100::txt("CEP", "N 008* - OC", &TRegistro0100::CEP, 8),
    C0100::txt("END", "C 060 - OC", &TRegistro0100::END),
    C0100::txt("NUM", "C - - OC", &TRegistro0100::NUM),
    C0100::txt("COMPL", "C 060 - OC", &TRegistro0100::COMPL),
    C0100::txt("BAIRRO", "C 060 - OC", &TRegistro0100::BAIRRO),
    C0100::txt("FONE", "C 011 - OC", +[](const TRegistro0100 &r) { return telefone(r.FONE); }),
    C0100::txt("FAX", "C 011 - OC", +[](const TRegistro0100 &r) { return telefone(r.FAX); }),
    C0100::txt("EMAIL", "C - - OC", &TRegistro0100::EMAIL),
    C0100::inteiro("COD_MUN", "N 007* - OC", &TRegistro0100::COD_MUN, 7),
};

using C0110 = Campo<Linha0110>;
// Reads the prepared Linha0110 and not TRegistro0110, because what is blank depends on the regime
// and on 0000, which a row cannot see. The version gate on IND_REG_CUM relies on the context that
// linha passes along.
const C0110 k0110[] = {
    C0110::txt("COD_INC_TRIB", "N 001* - O", &Linha0110::COD_INC_TRIB),
    C0110::txt("IND_APRO_CRED", "N 001* - OC", &Linha0110::IND_APRO_CRED),
    C0110::txt("COD_TIPO_CONT", "N 001* - OC", &Linha0110::COD_TIPO_CONT),
    C0110::txt("IND_REG_CUM", "N 001* - OC", &Linha0110::IND_REG_CUM).desdeVersao(vlVersao201),
};

using C0111 = Campo<TRegistro0111>;
// REC_BRU_TOTAL is written as stored; nothing here adds up the other four amounts, so whoever
// fills the register must keep the total in step.
const C0111 k0111[] = {
    C0111::num("REC_BRU_NCUM_TRIB_MI", "N - 02 O", &TRegistro0111::REC_BRU_NCUM_TRIB_MI),
    C0111::num("REC_BRU_NCUM_NT_MI", "N - 02 O", &TRegistro0111::REC_BRU_NCUM_NT_MI),
    C0111::num("REC_BRU_NCUM_EXP", "N - 02 O", &TRegistro0111::REC_BRU_NCUM_EXP),
    C0111::num("REC_BRU_CUM", "N - 02 O", &TRegistro0111::REC_BRU_CUM),
    C0111::num("REC_BRU_TOTAL", "N - 02 O", &TRegistro0111::REC_BRU_TOTAL),
};

using C0120 = Campo<TRegistro0120>;
const C0120 k0120[] = {
    C0120::txt("MES_DISPENSA", "N 006* - O", &TRegistro0120::MES_DISPENSA, 6),
    C0120::txt("INF_COMP", "C - - OC", &TRegistro0120::INF_COMP),
};

using C0140 = Campo<TRegistro0140>;
const C0140 k0140[] = {
    C0140::txt("COD_EST", "C 060 - OC", &TRegistro0140::COD_EST),
    C0140::txt("NOME", "C 100 - O", &TRegistro0140::NOME),
    C0140::txt("CNPJ", "N 014* - O", &TRegistro0140::CNPJ),
    C0140::txt("UF", "C 002* - O", &TRegistro0140::UF),
    C0140::txt("IE", "C 014 - OC", &TRegistro0140::IE),
    C0140::inteiro("COD_MUN", "N 007* - O", &TRegistro0140::COD_MUN, 7),
    C0140::txt("IM", "C - - OC", &TRegistro0140::IM),
    C0140::txt("SUFRAMA", "C 009* - OC", &TRegistro0140::SUFRAMA),
};

using C0145 = Campo<TRegistro0145>;
// The three amounts are independent fields and are written as stored, with no sum or comparison
// between them.
const C0145 k0145[] = {
    C0145::txt("COD_INC_TRIB", "N 001* - O", &TRegistro0145::COD_INC_TRIB),
    C0145::num("VL_REC_TOT", "N - 02 O", &TRegistro0145::VL_REC_TOT),
    C0145::num("VL_REC_ATIV", "N - 02 O", &TRegistro0145::VL_REC_ATIV),
    C0145::num("VL_REC_DEMAIS_ATIV", "N - 02 OC", &TRegistro0145::VL_REC_DEMAIS_ATIV),
    C0145::txt("INFO_COMPL", "C - - OC", &TRegistro0145::INFO_COMPL),
};

using C0150 = Campo<TRegistro0150>;
const C0150 k0150[] = {
    C0150::txt("COD_PART", "C 060 - O", &TRegistro0150::COD_PART),
    C0150::txt("NOME", "C 100 - O", &TRegistro0150::NOME).checadoNoRegistro(),
    C0150::txt("COD_PAIS", "N 005 - O", &TRegistro0150::COD_PAIS),
    C0150::txt("CNPJ", "N 014* - OC", &TRegistro0150::CNPJ),
    C0150::txt("CPF", "N 011* - OC", &TRegistro0150::CPF),
    C0150::txt("IE", "C 014 - OC", &TRegistro0150::IE),
    // Abroad the municipality is left empty.
    C0150::txt("COD_MUN", "N 007* - OC", +[](const TRegistro0150 &r) {
        // A text row, because an integer alone could not express the empty field needed for a
        // participant abroad.
        return noExterior(r) ? QString() : QString::number(r.COD_MUN); }, 7),
    C0150::txt("SUFRAMA", "C 009* - OC", &TRegistro0150::SUFRAMA),
    C0150::txt("END", "C 060 - OC", &TRegistro0150::END),
    C0150::txt("NUM", "C - - OC", &TRegistro0150::NUM),
    C0150::txt("COMPL", "C 060 - OC", &TRegistro0150::COMPL),
    C0150::txt("BAIRRO", "C 060 - OC", &TRegistro0150::BAIRRO),
};

using C0190 = Campo<TRegistro0190>;
const C0190 k0190[] = {
    C0190::txt("UNID", "C 006 - O", &TRegistro0190::UNID),
    C0190::txt("DESCR", "C - - O", &TRegistro0190::DESCR),
};

using C0200 = Campo<TRegistro0200>;
const C0200 k0200[] = {
    C0200::txt("COD_ITEM", "C 060 - O", &TRegistro0200::COD_ITEM),
    C0200::txt("DESCR_ITEM", "C - - O", &TRegistro0200::DESCR_ITEM),
    C0200::txt("COD_BARRA", "C - - OC", &TRegistro0200::COD_BARRA),
    C0200::txt("COD_ANT_ITEM", "C 060 - OC", &TRegistro0200::COD_ANT_ITEM),
    C0200::txt("UNID_INV", "C 006 - OC", &TRegistro0200::UNID_INV),
    C0200::txt("TIPO_ITEM", "N 002* - O", +[](const TRegistro0200 &r) {
        // The ordinal is padded to two digits, so 1 becomes "01". tiOutras is the exception: its
        // code is "99" whatever its position in the enumeration.
        return r.TIPO_ITEM == tiOutras ? QStringLiteral("99") : QStringLiteral("%1").arg(int(r.TIPO_ITEM), 2, 10, QChar(u'0')); }),
    C0200::txt("COD_NCM", "C 008* - OC", &TRegistro0200::COD_NCM),
    C0200::txt("EX_IPI", "C 003 - OC", &TRegistro0200::EX_IPI),
    C0200::txt("COD_GEN", "N 002* - OC", &TRegistro0200::COD_GEN),
    C0200::txt("COD_LST", "C 005 - OC", &TRegistro0200::COD_LST),
    C0200::vnum("ALIQ_ICMS", "N 006 02 OC", &TRegistro0200::ALIQ_ICMS),
};

using C0205 = Campo<TRegistro0205>;
const C0205 k0205[] = {
    C0205::txt("DESCR_ANT_ITEM", "C - - OC", &TRegistro0205::DESCR_ANT_ITEM),
    C0205::data("DT_INI", "N 008* - O", &TRegistro0205::DT_INI, true),
    C0205::data("DT_FIM", "N 008* - O", &TRegistro0205::DT_FIM, true),
    C0205::txt("COD_ANT_ITEM", "C 060 - OC", &TRegistro0205::COD_ANT_ITEM),
};

using C0206 = Campo<TRegistro0206>;
const C0206 k0206[] = {C0206::txt("COD_COMB", "C - - O", &TRegistro0206::COD_COMB)};

using C0208 = Campo<TRegistro0208>;
const C0208 k0208[] = {
    C0208::txt("COD_TAB", "C 002* - O", +[](const TRegistro0208 &r) {
        // The code is the enumerator's number padded to two digits, so 4 is written as "04";
        // renumbering the enumeration would change the file. The codIndiTabNaoTem value does not
        // get here, since WriteRegistro0200 skips the register for it.
        return QStringLiteral("%1").arg(int(r.COD_TAB), 2, 10, QChar(u'0')); }),
    C0208::txt("COD_GRU", "C 002* - O", &TRegistro0208::COD_GRU),
    C0208::txt("MARCA_COM", "C 060 - O", &TRegistro0208::MARCA_COM),
};

using C0400 = Campo<TRegistro0400>;
const C0400 k0400[] = {
    C0400::txt("COD_NAT", "C 010 - O", &TRegistro0400::COD_NAT),
    C0400::txt("DESCR_NAT", "C - - O", &TRegistro0400::DESCR_NAT),
};

using C0450 = Campo<TRegistro0450>;
const C0450 k0450[] = {
    C0450::txt("COD_INF", "C 006 - O", &TRegistro0450::COD_INF),
    C0450::txt("TXT", "C - - O", &TRegistro0450::TXT),
};

using C0500 = Campo<TRegistro0500>;
// WriteRegistro0500 works out the same two codes again to check them before the line is written,
// so both places must use the same arrays.
const C0500 k0500[] = {
    C0500::data("DT_ALT", "N 008* - O", &TRegistro0500::DT_ALT, true),
    C0500::txt("COD_NAT_CC", "C 002* - O", +[](const TRegistro0500 &r) { return codigo(kNatConta, r.COD_NAT_CC); })
        .checadoNoRegistro(),
    C0500::txt("IND_CTA", "C 001* - O", +[](const TRegistro0500 &r) { return codigo(kIndCta, r.IND_CTA); }, 1)
        .checadoNoRegistro(),
    C0500::txt("NIVEL", "N 005 - O", &TRegistro0500::NIVEL),
    C0500::txt("COD_CTA", "C 255 - O", &TRegistro0500::COD_CTA),
    C0500::txt("NOME_CTA", "C 060 - O", &TRegistro0500::NOME_CTA),
    C0500::txt("COD_CTA_REF", "C 060 - OC", &TRegistro0500::COD_CTA_REF),
    C0500::txt("CNPJ_EST", "N 014* - OC", &TRegistro0500::CNPJ_EST),
};

using C0600 = Campo<TRegistro0600>;
const C0600 k0600[] = {
    C0600::data("DT_ALT", "N 008* - O", &TRegistro0600::DT_ALT, true),
    C0600::txt("COD_CCUS", "C 255 - O", &TRegistro0600::COD_CCUS),
    C0600::txt("CCUS", "C 060 - O", &TRegistro0600::CCUS),
};

using C0900 = Campo<TRegistro0900>;
// dec reads the plain double totals and vdec the variants that may be unset. A field that changes
// type in TRegistro0900 needs its row changed to match.
const C0900 k0900[] = {
    C0900::dec("REC_TOTAL_BLOCO_A", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_A, 2),
    C0900::vdec("REC_NRB_BLOCO_A", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_A, 2),
    C0900::dec("REC_TOTAL_BLOCO_C", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_C, 2),
    C0900::vdec("REC_NRB_BLOCO_C", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_C, 2),
    C0900::dec("REC_TOTAL_BLOCO_D", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_D, 2),
    C0900::vdec("REC_NRB_BLOCO_D", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_D, 2),
    C0900::dec("REC_TOTAL_BLOCO_F", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_F, 2),
    C0900::vdec("REC_NRB_BLOCO_F", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_F, 2),
    C0900::dec("REC_TOTAL_BLOCO_I", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_I, 2),
    C0900::vdec("REC_NRB_BLOCO_I", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_I, 2),
    C0900::dec("REC_TOTAL_BLOCO_1", "N - 02 O", &TRegistro0900::REC_TOTAL_BLOCO_1, 2),
    C0900::vdec("REC_NRB_BLOCO_1", "N - 02 OC", &TRegistro0900::REC_NRB_BLOCO_1, 2),
    C0900::dec("REC_TOTAL_PERIODO", "N - 02 O", &TRegistro0900::REC_TOTAL_PERIODO, 2),
    C0900::vdec("REC_TOTAL_NRB_PERIODO", "N - 02 OC", &TRegistro0900::REC_TOTAL_NRB_PERIODO, 2),
};

using C0990 = Campo<TRegistro0990>;
const C0990 k0990[] = {C0990::inteiro("QTD_LIN_0", "N - - O", &TRegistro0990::QTD_LIN_0)};
// clang-format on

// Partners in joint ventures are in the layout from March 2014 on; the payroll-based contribution's regime ends
// with 2024.
constexpr int kDesde0035 = 20140301;
// Both limits are year, month and day run together as one integer, so they compare in date order.
// This one is exclusive: a period starting on 20241201 still has the register, one starting on
// 20250101 does not.
constexpr int kAte0145 = 20250101;
}

// The registers exist from construction on, so the tree can be filled at once without a separate
// call.
TBloco_0::TBloco_0()
{
    CriaRegistros();
}

TBloco_0::~TBloco_0()
{
    LiberaRegistros();
}

// Discards any earlier tree, so pointers obtained from it, such as that of Registro0900New, are no
// longer valid afterwards. The three registers are created together because linha uses m_0990
// without testing it. Counters are reset here and not when the registers are released, since the
// writers only ever add to them.
void TBloco_0::CriaRegistros()
{
    m_0000 = std::make_unique<TRegistro0000>();
    m_0001 = std::make_unique<TRegistro0001>();
    m_0990 = std::make_unique<TRegistro0990>();
    Registro0035Count = Registro0100Count = Registro0110Count = Registro0111Count = Registro0120Count =
        Registro0140Count = Registro0145Count = Registro0150Count = Registro0190Count = Registro0200Count =
            Registro0205Count = Registro0206Count = Registro0208Count = Registro0400Count = Registro0450Count =
                Registro0500Count = Registro0600Count = Registro0900Count = 0;
}

// After this the writers of 0000, 0001 and 0990 return without output and contexto reports version
// 0. The counters keep their last values. Methods that reach into m_0001 directly, such as
// Registro0900New, need CriaRegistros to run again first.
void TBloco_0::LiberaRegistros()
{
    m_0000.reset();
    m_0001.reset();
    m_0990.reset();
}

// Creates the register on the first call and returns the same one afterwards, so repeated calls
// keep the values already set. The block keeps ownership. Creating it is also what makes
// WriteRegistro0900 write a line, even if all its totals stay 0.
TRegistro0900 *TBloco_0::Registro0900New()
{
    if (!m_0001->Registro0900)
        m_0001->Registro0900 = std::make_unique<TRegistro0900>();
    return m_0001->Registro0900.get();
}

// Finds the 0140 that a new child register belongs to. Both register names go along with the list:
// the child's from the caller, the parent's fixed here. The establishment has to be added before
// its children.
TRegistro0140 *TBloco_0::estabelecimento(const char *filho) const
{
    return ultimoPai(m_0001->Registro0140, filho, "0140");
}

// Looks only inside the last 0140. Once another establishment is added, items of the earlier one
// are out of reach here, so each establishment's items need their details before the next one is
// started.
TRegistro0200 *TBloco_0::item(const char *filho) const
{
    // Without any 0140 the list's own index error, as for the other children of an item.
    return ultimoPai(m_0001->Registro0140.Last()->Registro0200, filho, "0200");
}

// Returns copies of the counters as they stand, so the figures are complete only after the block
// has been written. A register that gets a counter must be added here as well as to the reset in
// CriaRegistros. 0000, 0001 and 0990 have no entry.
std::vector<std::pair<const char *, int>> TBloco_0::Contadores() const
{
    return {{"0035", Registro0035Count}, {"0100", Registro0100Count}, {"0110", Registro0110Count},
            {"0111", Registro0111Count}, {"0120", Registro0120Count}, {"0140", Registro0140Count},
            {"0145", Registro0145Count}, {"0150", Registro0150Count}, {"0190", Registro0190Count},
            {"0200", Registro0200Count}, {"0205", Registro0205Count}, {"0206", Registro0206Count},
            {"0208", Registro0208Count}, {"0400", Registro0400Count}, {"0450", Registro0450Count},
            {"0500", Registro0500Count}, {"0600", Registro0600Count}, {"0900", Registro0900Count}};
}

// DT_INI is the block's own period start, not the field of the same name in 0000. The gates on
// 0035 and 0145 use that same member, so both dates should be set alike.
sped::Contexto TBloco_0::contexto() const
{
    return {m_0000 ? int(m_0000->COD_VER) : 0, DT_INI};
}

// Writes one line and counts it, which keeps QTD_LIN_0 equal to the lines sent out. Code that
// calls escreveLinha directly, as for 0001 and 0990, has to raise the total itself.
template <class R>
void TBloco_0::linha(const char *reg, const R &r, sped::Campos<R> campos)
{
    escreveLinha(reg, r, campos, contexto());
    ++m_0990->QTD_LIN_0;
}

// The checks come before the line, and their outcome is not used here: unless Check itself leaves
// the method, the line is written with the values as they are. Each "%s" in a message has its
// argument in the same position of the list.
void TBloco_0::WriteRegistro0000()
{
    if (!m_0000)
        return;
    const TRegistro0000 &r = *m_0000;
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"), {r.CNPJ});
    Check(funChecaUF(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    Check(funChecaMUN(r.COD_MUN), QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    linha<TRegistro0000>("0000", r, k0000);
}

// Writes the opening line and, only when IND_MOV is imComDados, the rest of the block in register
// order. With any other value the tables are left out even if they hold entries.
void TBloco_0::WriteRegistro0001()
{
    if (!m_0001)
        return;
    // Called without a context, as the single row of k0001 has no version gate.
    escreveLinha<TRegistro0001>("0001", *m_0001, k0001);
    if (m_0001->IND_MOV == imComDados)
    {
        WriteRegistro0035();
        WriteRegistro0100();
        WriteRegistro0110();
        WriteRegistro0120();
        WriteRegistro0140();
        WriteRegistro0500();
        WriteRegistro0600();
        WriteRegistro0900();
    }
    // Counts the 0001 line itself. Doing it after the children makes no difference to the result,
    // because the total is not read before WriteRegistro0990.
    ++m_0990->QTD_LIN_0;
}

void TBloco_0::WriteRegistro0035()
{
    // Leaving before the count matters: entries held for an earlier period are neither written nor
    // reported. A start of 20140301 passes, 20140201 does not.
    if (sped::dataNum(DT_INI) < kDesde0035)
        return;
    for (const TRegistro0035 &reg : m_0001->Registro0035)
        linha<TRegistro0035>("0035", reg, k0035);
    Registro0035Count += m_0001->Registro0035.Count();
}

// Runs every check for each accountant before writing that accountant's line, so messages come in
// list order. One line goes out per entry, which is why the list's count can be added in a single
// step at the end.
void TBloco_0::WriteRegistro0100()
{
    for (const TRegistro0100 &reg : m_0001->Registro0100)
    {
        // One of the two documents is enough. Spaces alone count as missing here, whereas the CRC
        // and name checks below test for a strictly empty string.
        Check(!reg.CPF.trimmed().isEmpty() || !reg.CNPJ.trimmed().isEmpty(),
              QStringLiteral("(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!"), {reg.NOME});
        Check(!reg.CRC.isEmpty(), QStringLiteral("(0-0100) CONTADOR %s: O CRC é obrigatório!"), {reg.NOME});
        Check(funChecaCPF(reg.CPF), QStringLiteral("(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!"),
              {reg.NOME, reg.CPF});
        Check(funChecaCNPJ(reg.CNPJ), QStringLiteral("(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!"),
              {reg.NOME, reg.CNPJ});
        Check(funChecaMUN(reg.COD_MUN),
              QStringLiteral("(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!"),
              {reg.NOME, QString::number(reg.COD_MUN)});
        Check(!reg.NOME.isEmpty(), QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
        linha<TRegistro0100>("0100", reg, k0100);
    }
    Registro0100Count += m_0001->Registro0100.Count();
}

void TBloco_0::WriteRegistro0110()
{
    const TRegistro0110 &r = m_0001->Registro0110;
    const bool cumulativo = r.COD_INC_TRIB == codEscrOpIncCumulativo;
    // Works on a copy of the codes, so blanking a field for the line leaves the register unchanged
    // and it can be written again with the same result.
    Linha0110 l{codigo(kCodIncTrib, r.COD_INC_TRIB), codigo(kIndAproCred, r.IND_APRO_CRED),
                codigo(kCodTipoCont, r.COD_TIPO_CONT), codigo(kIndRegCum, r.IND_REG_CUM)};
    // The first layout knows no regime rules; later ones leave the credit method to non-cumulative regimes and
    // the cumulative criterion to cumulative ones outside the financial sector.
    if (m_0000->COD_VER >= vlVersao101 && cumulativo)
        l.IND_APRO_CRED.clear();
    // The criterion survives in just one case, a cumulative regime with another activity. A
    // non-cumulative company loses it, and so does a cumulative one whose IND_ATIV is
    // indAtivoFincanceira.
    if (!cumulativo || m_0000->IND_ATIV == indAtivoFincanceira)
        l.IND_REG_CUM.clear();
    linha<Linha0110>("0110", l, k0110);
    // The test reads the register and not the blanked copy. With a non-cumulative regime and the
    // proportional method, two lines go out, 0110 and then 0111, and both counters rise by one;
    // with direct appropriation only 0110 is written.
    if (r.COD_INC_TRIB != codEscrOpIncCumulativo && r.IND_APRO_CRED == indMetodoDeRateioProporcional)
    {
        linha<TRegistro0111>("0111", r.Registro0111, k0111);
        ++Registro0111Count;
    }
    ++Registro0110Count;
}

void TBloco_0::WriteRegistro0120()
{
    for (const TRegistro0120 &reg : m_0001->Registro0120)
        linha<TRegistro0120>("0120", reg, k0120);
    Registro0120Count += m_0001->Registro0120.Count();
}

// A child line has no field naming its establishment; it belongs to the 0140 above it. All
// children of one establishment must therefore be written before the next 0140, and grouping them
// by register type across establishments would attach them to the wrong one.
void TBloco_0::WriteRegistro0140()
{
    for (const TRegistro0140 &reg : m_0001->Registro0140)
    {
        linha<TRegistro0140>("0140", reg, k0140);
        WriteRegistro0145(reg);
        WriteRegistro0150(reg);
        WriteRegistro0190(reg);
        WriteRegistro0200(reg);
        WriteRegistro0400(reg);
        WriteRegistro0450(reg);
    }
    Registro0140Count += m_0001->Registro0140.Count();
}

// Held by value in 0140, so an empty COD_INC_TRIB stands for "not used". The counter rises only
// when the line is really written, so it may be lower than the number of establishments.
void TBloco_0::WriteRegistro0145(const TRegistro0140 &r)
{
    if (r.Registro0145.COD_INC_TRIB.isEmpty() || sped::dataNum(DT_INI) >= kAte0145)
        return;
    linha<TRegistro0145>("0145", r.Registro0145, k0145);
    ++Registro0145Count;
}

void TBloco_0::WriteRegistro0150(const TRegistro0140 &r)
{
    for (const TRegistro0150 &reg : r.Registro0150)
    {
        // Only documents that are filled in are checked, so a participant without a CNPJ, such as
        // a person or a foreign company, causes no message. A missing name is always checked.
        if (!reg.CNPJ.isEmpty())
            Check(funChecaCNPJ(reg.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                  {reg.COD_PART, reg.NOME, reg.CNPJ});
        if (!reg.CPF.isEmpty())
            Check(funChecaCPF(reg.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                  {reg.COD_PART, reg.NOME, reg.CPF});
        Check(!reg.NOME.isEmpty(), QStringLiteral("(0-0150) O nome do participante é obrigatório!"));
        linha<TRegistro0150>("0150", reg, k0150);
    }
    Registro0150Count += r.Registro0150.Count();
}

void TBloco_0::WriteRegistro0190(const TRegistro0140 &r)
{
    for (const TRegistro0190 &reg : r.Registro0190)
        linha<TRegistro0190>("0190", reg, k0190);
    // Added once per establishment: with 2 units in the first and 3 in the second, the counter
    // ends at 5.
    Registro0190Count += r.Registro0190.Count();
}

// Writes each item followed at once by its own 0205, 0206 and 0208 lines, since these too belong
// to the 0200 above them. Their counters grow inside the loop, while that of 0200 is added once at
// the end.
void TBloco_0::WriteRegistro0200(const TRegistro0140 &r)
{
    for (const TRegistro0200 &reg : r.Registro0200)
    {
        if (!reg.COD_GEN.isEmpty())
            Check(funChecaGENERO(reg.COD_GEN),
                  QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido!"), {reg.COD_GEN});
        linha<TRegistro0200>("0200", reg, k0200);
        for (const TRegistro0205 &ant : reg.Registro0205)
            linha<TRegistro0205>("0205", ant, k0205);
        Registro0205Count += reg.Registro0205.Count();
        // COD_COMB is the register's only field, so without it there is nothing to write. The
        // trimming serves the test alone; the line gets the code as stored.
        if (!reg.Registro0206.COD_COMB.trimmed().isEmpty())
        {
            linha<TRegistro0206>("0206", reg.Registro0206, k0206);
            ++Registro0206Count;
        }
        // The table code decides on its own. Once it is set, the line is written even if the group
        // or the brand is empty.
        if (reg.Registro0208.COD_TAB != codIndiTabNaoTem)
        {
            linha<TRegistro0208>("0208", reg.Registro0208, k0208);
            ++Registro0208Count;
        }
    }
    Registro0200Count += r.Registro0200.Count();
}

void TBloco_0::WriteRegistro0400(const TRegistro0140 &r)
{
    for (const TRegistro0400 &reg : r.Registro0400)
        linha<TRegistro0400>("0400", reg, k0400);
    Registro0400Count += r.Registro0400.Count();
}

void TBloco_0::WriteRegistro0450(const TRegistro0140 &r)
{
    for (const TRegistro0450 &reg : r.Registro0450)
        linha<TRegistro0450>("0450", reg, k0450);
    Registro0450Count += r.Registro0450.Count();
}

void TBloco_0::WriteRegistro0500()
{
    for (const TRegistro0500 &reg : m_0001->Registro0500)
    {
        // The codes are worked out first so that the checks judge what will appear on the line. An
        // ordinal outside the array gives an empty string, which fails the check and shows as
        // empty quotes in the message.
        const QString nat = codigo(kNatConta, reg.COD_NAT_CC);
        const QString ind = codigo(kIndCta, reg.IND_CTA);
        Check(!nat.isEmpty() && QStringLiteral("01,02,03,04,05,09,10,99").split(u',').contains(nat),
              QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {nat});
        Check(ind == u"S" || ind == u"A",
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"), {ind});
        linha<TRegistro0500>("0500", reg, k0500);
    }
    Registro0500Count += m_0001->Registro0500.Count();
}

void TBloco_0::WriteRegistro0600()
{
    for (const TRegistro0600 &reg : m_0001->Registro0600)
        linha<TRegistro0600>("0600", reg, k0600);
    Registro0600Count += m_0001->Registro0600.Count();
}

// At most one line per file body: the register is a single object, absent unless Registro0900New
// was called.
void TBloco_0::WriteRegistro0900()
{
    if (!m_0001->Registro0900)
        return;
    linha<TRegistro0900>("0900", *m_0001->Registro0900, k0900);
    ++Registro0900Count;
}

void TBloco_0::WriteRegistro0990()
{
    if (!m_0990)
        return;
    // The closing line counts itself, so the total must be raised before the line is written. A
    // block without data shows it: 0000 makes 1, 0001 makes 2, and 0990 is written with 3.
    ++m_0990->QTD_LIN_0;
    escreveLinha<TRegistro0990>("0990", *m_0990, k0990);
}

// Lists every field table of the block under its register name, using no register data. A new
// register needs its table added here too. The entry for 0110 describes Linha0110, the prepared
// form, and not the register struct.
std::vector<sped::Tabela> TBloco_0::Tabelas()
{
    using sped::tabela;
    return {tabela("0000", k0000), tabela("0001", k0001), tabela("0035", k0035), tabela("0100", k0100),
            tabela("0110", k0110), tabela("0111", k0111), tabela("0120", k0120), tabela("0140", k0140),
            tabela("0145", k0145), tabela("0150", k0150), tabela("0190", k0190), tabela("0200", k0200),
            tabela("0205", k0205), tabela("0206", k0206), tabela("0208", k0208), tabela("0400", k0400),
            tabela("0450", k0450), tabela("0500", k0500), tabela("0600", k0600), tabela("0900", k0900),
            tabela("0990", k0990)};
}
}
