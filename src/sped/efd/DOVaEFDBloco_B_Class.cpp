/*
 * Writes block B from the register tree, with one field table per layout giving the order, format
 * and source of each value on a line. WriteAbertura puts out B001 and, for a declarant in the
 * Federal District whose block has data, goes on to the children, each parent line being followed
 * at once by its own child lines. It therefore needs register 0000 of block 0 to be filled in
 * first. Counters per register build up along the way, and a single table of member pointers
 * serves both to reset them and to look them up by code.
 */
#include "sped/efd/DOVaEFDBloco_B_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
using sped::Campo;

namespace
{
// clang-format off
// Where the layout asks a field for entries and exits differently, the field is conditional.
using B020 = Campo<TRegistroB020>;
// Row order is field order on the line. The text beside a name is its layout entry: "N 044* - OC"
// means numeric, exactly 44 long, no decimals, conditional, while a final O means required. The +
// before a lambda turns it into a plain function pointer, used where the member is an enum that
// has to be converted first. IND_OPER and IND_EMIT print the enum's number, so renumbering those
// enums would change the file.
const B020 kB020[] = {
    B020::inteiro("IND_OPER", "C 001* - O", +[](const TRegistroB020 &r) { return qint64(r.IND_OPER); }),
    B020::inteiro("IND_EMIT", "C 001* - O", +[](const TRegistroB020 &r) { return qint64(r.IND_EMIT); }),
    B020::txt("COD_PART", "C 060 - OC", &TRegistroB020::COD_PART),
    B020::txt("COD_MOD", "C 002* - O", &TRegistroB020::COD_MOD),
    B020::txt("COD_SIT", "N 002* - O", +[](const TRegistroB020 &r) { return CodSitToStr(r.COD_SIT); }),
    B020::txt("SER", "C 003 - OC", &TRegistroB020::SER),
    B020::txt("NUM_DOC", "N 009 - O", &TRegistroB020::NUM_DOC),
    B020::txt("CHV_NFE", "N 044* - OC", &TRegistroB020::CHV_NFE),
    B020::data("DT_DOC", "N 008* - OC", &TRegistroB020::DT_DOC, true),
    B020::txt("COD_MUN_SERV", "C 007* - O", &TRegistroB020::COD_MUN_SERV),
    B020::num("VL_CONT", "N - 02 O", &TRegistroB020::VL_CONT),
    B020::num("VL_MAT_TERC", "N - 02 O", &TRegistroB020::VL_MAT_TERC),
    B020::num("VL_SUB", "N - 02 O", &TRegistroB020::VL_SUB),
    B020::num("VL_ISNT_ISS", "N - 02 O", &TRegistroB020::VL_ISNT_ISS),
    B020::num("VL_DED_BC", "N - 02 O", &TRegistroB020::VL_DED_BC),
    B020::num("VL_BC_ISS", "N - 02 O", &TRegistroB020::VL_BC_ISS),
    B020::num("VL_BC_ISS_RT", "N - 02 O", &TRegistroB020::VL_BC_ISS_RT),
    B020::num("VL_ISS_RT", "N - 02 O", &TRegistroB020::VL_ISS_RT),
    B020::num("VL_ISS", "N - 02 O", &TRegistroB020::VL_ISS),
    B020::txt("COD_INF_OBS", "C 060 - OC", &TRegistroB020::COD_INF_OBS),
};

// B025 and B035.
using B025 = Campo<TRegistroB025>;
// TRegistroB035 is an alias of TRegistroB025, so one table fits both. A change to a row changes
// the lines of both registers; if they ever differ, each needs its own structure and table.
const B025 kB025[] = {
    B025::num("VL_CONT_P", "N - 02 O", &TRegistroB025::VL_CONT_P),
    B025::num("VL_BC_ISS_P", "N - 02 O", &TRegistroB025::VL_BC_ISS_P),
    B025::num("ALIQ_ISS", "N - 02 O", &TRegistroB025::ALIQ_ISS),
    B025::num("VL_ISS_P", "N - 02 O", &TRegistroB025::VL_ISS_P),
    B025::num("VL_ISNT_ISS_P", "N - 02 O", &TRegistroB025::VL_ISNT_ISS_P),
    B025::txt("COD_SERV", "C 004* - O", &TRegistroB025::COD_SERV),
};

// The count of cancelled documents is a whole number; the accumulated values are required, zero included.
using B030 = Campo<TRegistroB030>;
const B030 kB030[] = {
    B030::txt("COD_MOD", "C 002* - O", &TRegistroB030::COD_MOD),
    B030::txt("SER", "C 003 - OC", &TRegistroB030::SER),
    B030::txt("NUM_DOC_INI", "N 009 - O", &TRegistroB030::NUM_DOC_INI),
    B030::txt("NUM_DOC_FIN", "N 009 - O", &TRegistroB030::NUM_DOC_FIN),
    B030::data("DT_DOC", "N 008* - O", &TRegistroB030::DT_DOC, true),
    B030::dec("QTD_CANC", "N - - O", &TRegistroB030::QTD_CANC, 0),
    B030::num("VL_CONT", "N - 02 O", &TRegistroB030::VL_CONT),
    B030::num("VL_ISNT_ISS", "N - 02 O", &TRegistroB030::VL_ISNT_ISS),
    B030::num("VL_BC_ISS", "N - 02 O", &TRegistroB030::VL_BC_ISS),
    B030::num("VL_ISS", "N - 02 O", &TRegistroB030::VL_ISS),
    B030::txt("COD_INF_OBS", "C 060 - OC", &TRegistroB030::COD_INF_OBS),
};

using B350 = Campo<TRegistroB350>;
// CTA_COSIF and COD_SERV pass a width, 8 and 4, matching the size in their layout entry. COD_SERV
// has no such argument in kB025 or kB420, so the rows are not interchangeable.
const B350 kB350[] = {
    B350::txt("COD_CTD", "C - - O", &TRegistroB350::COD_CTD),
    B350::txt("CTA_ISS", "C - - O", &TRegistroB350::CTA_ISS),
    B350::txt("CTA_COSIF", "N 008 - O", &TRegistroB350::CTA_COSIF, 8),
    B350::dec("QTD_OCOR", "N - - O", &TRegistroB350::QTD_OCOR, 0),
    B350::txt("COD_SERV", "N 004 - O", &TRegistroB350::COD_SERV, 4),
    B350::num("VL_CONT", "N - 02 O", &TRegistroB350::VL_CONT),
    B350::num("VL_BC_ISS", "N - 02 O", &TRegistroB350::VL_BC_ISS),
    B350::num("ALIQ_ISS", "N - 02 O", &TRegistroB350::ALIQ_ISS),
    B350::num("VL_ISS", "N - 02 O", &TRegistroB350::VL_ISS),
    B350::txt("COD_INF_OBS", "C 060 - OC", &TRegistroB350::COD_INF_OBS),
};

using B420 = Campo<TRegistroB420>;
// The exempt value stands between the rate and the tax here, and the service code comes last,
// whereas kB350 has the service code ahead of the values.
const B420 kB420[] = {
    B420::num("VL_CONT", "N - 02 O", &TRegistroB420::VL_CONT),
    B420::num("VL_BC_ISS", "N - 02 O", &TRegistroB420::VL_BC_ISS),
    B420::num("ALIQ_ISS", "N - 02 O", &TRegistroB420::ALIQ_ISS),
    B420::num("VL_ISNT_ISS", "N - 02 O", &TRegistroB420::VL_ISNT_ISS),
    B420::num("VL_ISS", "N - 02 O", &TRegistroB420::VL_ISS),
    B420::txt("COD_SERV", "C - - O", &TRegistroB420::COD_SERV),
};

using B440 = Campo<TRegistroB440>;
// IND_OPER goes through IndOperToStr here, while kB020 prints the number of the same enum. A
// change to the enum has to be checked against both paths.
const B440 kB440[] = {
    B440::txt("IND_OPER", "N - 02 O", +[](const TRegistroB440 &r) { return IndOperToStr(r.IND_OPER); }),
    B440::txt("COD_PART", "C - - O", &TRegistroB440::COD_PART),
    B440::num("VL_CONT_RT", "N - 02 O", &TRegistroB440::VL_CONT_RT),
    B440::num("VL_BC_ISS_RT", "N - 02 O", &TRegistroB440::VL_BC_ISS_RT),
    B440::num("VL_ISS_RT", "N - 02 O", &TRegistroB440::VL_ISS_RT),
};

using B460 = Campo<TRegistroB460>;
const B460 kB460[] = {
    B460::txt("IND_DED", "C 001* - O", +[](const TRegistroB460 &r) { return IndicadorDeducaoToStr(r.IND_DED); }),
    B460::num("VL_DED", "N - 02 O", &TRegistroB460::VL_DED),
    B460::txt("NUM_PROC", "C - - OC", &TRegistroB460::NUM_PROC),
    B460::txt("IND_PROC", "C 001* - OC", +[](const TRegistroB460 &r) { return IndicadorProcessoToStr(r.IND_PROC); }),
    B460::txt("PROC", "C - - OC", &TRegistroB460::PROC),
    B460::txt("COD_INF_OBS", "C 060 - O", &TRegistroB460::COD_INF_OBS),
    B460::txt("IND_OBR", "C 001* - O", +[](const TRegistroB460 &r) { return IndicadorObrigacaoToStr(r.IND_OBR); }),
};

using B470 = Campo<TRegistroB470>;
// All fourteen rows are amounts of the same type, so two swapped rows would still compile and only
// the file would be wrong. Note that VL_ISS precedes VL_ISS_RT here, the reverse of kB020.
const B470 kB470[] = {
    B470::num("VL_CONT", "N - 02 O", &TRegistroB470::VL_CONT),
    B470::num("VL_MAT_TERC", "N - 02 O", &TRegistroB470::VL_MAT_TERC),
    B470::num("VL_MAT_PROP", "N - 02 O", &TRegistroB470::VL_MAT_PROP),
    B470::num("VL_SUB", "N - 02 O", &TRegistroB470::VL_SUB),
    B470::num("VL_ISNT", "N - 02 O", &TRegistroB470::VL_ISNT),
    B470::num("VL_DED_BC", "N - 02 O", &TRegistroB470::VL_DED_BC),
    B470::num("VL_BC_ISS", "N - 02 O", &TRegistroB470::VL_BC_ISS),
    B470::num("VL_BC_ISS_RT", "N - 02 O", &TRegistroB470::VL_BC_ISS_RT),
    B470::num("VL_ISS", "N - 02 O", &TRegistroB470::VL_ISS),
    B470::num("VL_ISS_RT", "N - 02 O", &TRegistroB470::VL_ISS_RT),
    B470::num("VL_DED", "N - 02 O", &TRegistroB470::VL_DED),
    B470::num("VL_ISS_REC", "N - 02 O", &TRegistroB470::VL_ISS_REC),
    B470::num("VL_ISS_ST", "N - 02 O", &TRegistroB470::VL_ISS_ST),
    B470::num("VL_ISS_REC_UNI", "N - 02 O", &TRegistroB470::VL_ISS_REC_UNI),
};

// The number of professionals is a whole number.
using B500 = Campo<TRegistroB500>;
const B500 kB500[] = {
    B500::num("VL_REC", "N - 02 O", &TRegistroB500::VL_REC),
    B500::dec("QTD_PROF", "N - - O", &TRegistroB500::QTD_PROF, 0),
    B500::num("VL_OR", "N - 02 O", &TRegistroB500::VL_OR),
};

using B510 = Campo<TRegistroB510>;
// The three indicators are plain strings, so the caller supplies the code itself. CPF is text as
// well, which keeps leading zeros that a number would lose.
const B510 kB510[] = {
    B510::txt("IND_PROF", "C 001* - O", &TRegistroB510::IND_PROF),
    B510::txt("IND_ESC", "C 001* - O", &TRegistroB510::IND_ESC),
    B510::txt("IND_SOC", "C 001* - O", &TRegistroB510::IND_SOC),
    B510::txt("CPF", "N 011* - O", &TRegistroB510::CPF),
    B510::txt("NOME", "C 100 - O", &TRegistroB510::NOME),
};

// Ties each register code to its counter. CriaRegistros and Contador both work from this table, so
// a new register has to be added here or its counter is neither reset nor found. B001 is absent
// because it has no counter of its own.
const std::pair<const char *, int TBloco_B::*> kContagemB[] = {
    {"B020", &TBloco_B::RegistroB020Count}, {"B025", &TBloco_B::RegistroB025Count},
    {"B030", &TBloco_B::RegistroB030Count}, {"B035", &TBloco_B::RegistroB035Count},
    {"B350", &TBloco_B::RegistroB350Count}, {"B420", &TBloco_B::RegistroB420Count},
    {"B440", &TBloco_B::RegistroB440Count}, {"B460", &TBloco_B::RegistroB460Count},
    {"B470", &TBloco_B::RegistroB470Count}, {"B500", &TBloco_B::RegistroB500Count},
    {"B510", &TBloco_B::RegistroB510Count},
};
// clang-format on
}

TBloco_B::TBloco_B()
{
    // A virtual call made in a constructor runs this class's version, so both the records and the
    // counters are ready when construction ends.
    CriaRegistros();
}

TBloco_B::~TBloco_B()
{
    LiberaRegistros();
}

void TBloco_B::CriaRegistros()
{
    // The qualified name reaches the base version, which this method overrides; without it the
    // method would call itself. Resetting the counters here lets the same object start another
    // file without carrying over old counts.
    TBlocoEFDPadrao::CriaRegistros();
    zeraContadores(*this, kContagemB);
}

int TBloco_B::Contador(const QString &reg) const
{
    // The code is given as in the table: "B025" yields RegistroB025Count.
    return contadorPorCodigo(*this, kContagemB, reg);
}

// Can be called more than once: the B001 line goes out the first time only, while the children are
// considered on each call. m_fecha is used unchecked, so the closing record must exist whenever
// the opening one does.
void TBloco_B::WriteAbertura()
{
    if (!m_abre)
        return;
    if (m_fecha->QTD_LIN_B == 0)
    {
        // Built by hand from the code and the indicator, without a field table. The cast to qint64
        // turns the enum into an integer for LFill.
        Add(LFill(QStringLiteral("B001")) + LFill(qint64(m_abre->IND_MOV)));
        ++m_fecha->QTD_LIN_B;
    }
    // Only the Federal District keeps its ISS here; the line already written keeps its IND_MOV.
    const bool df = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->UF == u"DF";
    // A missing block 0 or a missing 0000 counts as outside the Federal District, and the
    // comparison is case-sensitive, so "df" does not match. The lists are left as they are,
    // neither written nor emptied.
    if (!df)
    {
        m_abre->IND_MOV = imSemDados;
        return;
    }
    // The indicator decides, not the contents of the lists: records under a B001 marked as without
    // data stay unwritten.
    if (m_abre->IND_MOV == imComDados)
        WriteFilhos();
}

void TBloco_B::WriteFilhos()
{
    // Calls follow ascending register codes, the order in the file. B025, B035 and B510 are not
    // listed because their parents' writers call them.
    WriteRegistroB020(*m_abre);
    WriteRegistroB030(*m_abre);
    WriteRegistroB350(*m_abre);
    WriteRegistroB420(*m_abre);
    WriteRegistroB440(*m_abre);
    WriteRegistroB460(*m_abre);
    WriteRegistroB470(*m_abre);
    WriteRegistroB500(*m_abre);
}

void TBloco_B::WriteRegistroB020(TRegistroB001 &r)
{
    // Lines carry no key to their parent; position alone links them. Two documents with two B025
    // each must come out as B020, B025, B025, B020, B025, B025, so the children are written inside
    // the loop.
    for (TRegistroB020 &reg : r.RegistroB020)
    {
        linha<TRegistroB020>("B020", reg, kB020);
        WriteRegistroB025(reg);
    }
    // The count is taken before Clear, which would leave nothing to add. It accumulates over
    // calls: three documents in one call and two in the next give 5.
    RegistroB020Count += r.RegistroB020.Count();
    // Emptying the list keeps a later WriteAbertura from writing the same documents again.
    // Pointers to these records must not be used after this point.
    r.RegistroB020.Clear();
}

void TBloco_B::WriteRegistroB025(TRegistroB020 &r)
{
    // A register without children needs no loop of its own: lista receives the code, the records,
    // the field table and the counter. Registers with children call linha record by record
    // instead, to fit the child lines in between.
    lista<TRegistroB025>("B025", r.RegistroB025, kB025, RegistroB025Count);
}

void TBloco_B::WriteRegistroB030(TRegistroB001 &r)
{
    // Same interleaving as in B020: the B035 lines of a range must come before the next B030 line.
    for (TRegistroB030 &reg : r.RegistroB030)
    {
        linha<TRegistroB030>("B030", reg, kB030);
        WriteRegistroB035(reg);
    }
    RegistroB030Count += r.RegistroB030.Count();
    r.RegistroB030.Clear();
}

void TBloco_B::WriteRegistroB035(TRegistroB030 &r)
{
    // Shares the field table of B025 but passes its own code and counter, so the two registers are
    // still counted apart.
    lista<TRegistroB035>("B035", r.RegistroB035, kB025, RegistroB035Count);
}

void TBloco_B::WriteRegistroB350(TRegistroB001 &r)
{
    lista<TRegistroB350>("B350", r.RegistroB350, kB350, RegistroB350Count);
}

void TBloco_B::WriteRegistroB420(TRegistroB001 &r)
{
    lista<TRegistroB420>("B420", r.RegistroB420, kB420, RegistroB420Count);
}

void TBloco_B::WriteRegistroB440(TRegistroB001 &r)
{
    lista<TRegistroB440>("B440", r.RegistroB440, kB440, RegistroB440Count);
}

void TBloco_B::WriteRegistroB460(TRegistroB001 &r)
{
    lista<TRegistroB460>("B460", r.RegistroB460, kB460, RegistroB460Count);
}

void TBloco_B::WriteRegistroB470(TRegistroB001 &r)
{
    lista<TRegistroB470>("B470", r.RegistroB470, kB470, RegistroB470Count);
}

void TBloco_B::WriteRegistroB500(TRegistroB001 &r)
{
    // The B500 line is written even when its list of B510 is empty.
    for (TRegistroB500 &reg : r.RegistroB500)
    {
        linha<TRegistroB500>("B500", reg, kB500);
        WriteRegistroB510(reg);
    }
    RegistroB500Count += r.RegistroB500.Count();
}

void TBloco_B::WriteRegistroB510(TRegistroB500 &r)
{
    lista<TRegistroB510>("B510", r.RegistroB510, kB510, RegistroB510Count);
}

// Lists the tables in register order, under the code each is used for; kB025 therefore appears
// twice, as B025 and as B035. A new register must be added here as well as to kContagemB.
std::vector<sped::Tabela> TBloco_B::Tabelas()
{
    using sped::tabela;
    return {tabela("B020", kB020), tabela("B025", kB025), tabela("B030", kB030), tabela("B035", kB025),
            tabela("B350", kB350), tabela("B420", kB420), tabela("B440", kB440), tabela("B460", kB460),
            tabela("B470", kB470), tabela("B500", kB500), tabela("B510", kB510)};
}
}
