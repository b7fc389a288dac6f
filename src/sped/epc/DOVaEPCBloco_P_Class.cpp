/*
 * Describes the fields of each block P register in constant tables and writes the register tree
 * through them. Each table pairs a layout name and format with the struct member that supplies the
 * value, and the same tables serve both WriteFilhos, for output, and Tabelas, for callers that
 * want the layout itself. The line counters are reached through one table of member pointers,
 * which both the reset and the lookup by code walk. A new register therefore needs a field table,
 * a counter row, an entry in Tabelas and a place in WriteFilhos.
 */
#include "sped/epc/DOVaEPCBloco_P_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

namespace epc
{
using sped::Campo;

namespace
{
// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value, form.
using CP010 = Campo<TRegistroP010>;
// Row order is field order in the line. REG has no row in this or the later tables, since the code
// is passed to linha separately.
const CP010 kP010[] = {
    CP010::txt("CNPJ", "N 014* - O", &TRegistroP010::CNPJ, 14),
};

// The rate keeps the layout's four decimals (the money mask would cut it to two).
using CP100 = Campo<TRegistroP100>;
// The first string is the layout's name and may differ from the member: DT_FIN takes its value
// from DT_FIM.
const CP100 kP100[] = {
    CP100::data("DT_INI", "N 008* - O", &TRegistroP100::DT_INI, true),
    CP100::data("DT_FIN", "N 008* - O", &TRegistroP100::DT_FIM, true),
    CP100::num("VL_REC_TOT_EST", "N - 02 O", &TRegistroP100::VL_REC_TOT_EST),
    CP100::txt("COD_ATIV_ECON", "C 008* - O", &TRegistroP100::COD_ATIV_ECON),
    CP100::num("VL_REC_ATIV_ESTAB", "N - 02 O", &TRegistroP100::VL_REC_ATIV_ESTAB),
    CP100::num("VL_EXC", "N - 02 OC", &TRegistroP100::VL_EXC),
    CP100::num("VL_BC_CONT", "N - 02 O", &TRegistroP100::VL_BC_CONT),
    CP100::dec("ALIQ_CONT", "N 008 04 O", &TRegistroP100::ALIQ_CONT, 4),
    CP100::num("VL_CONT_APU", "N - 02 O", &TRegistroP100::VL_CONT_APU),
    CP100::txt("COD_CTA", "C 255 - OC", &TRegistroP100::COD_CTA),
    CP100::txt("INFO_COMPL", "C - - OC", &TRegistroP100::INFO_COMPL),
};

using CP110 = Campo<TRegistroP110>;
const CP110 kP110[] = {
    CP110::txt("NUM_CAMPO", "C 002* - O", &TRegistroP110::NUM_CAMPO),
    CP110::txt("COD_DET", "C 008 - OC", &TRegistroP110::COD_DET),
    CP110::num("DET_VALOR", "N - 02 O", &TRegistroP110::DET_VALOR),
    CP110::txt("INF_COMPL", "C - - OC", &TRegistroP110::INF_COMPL),
};

using CP199 = Campo<TRegistroP199>;
const CP199 kP199[] = {
    CP199::txt("NUM_PROC", "C 020 - O", &TRegistroP199::NUM_PROC),
    CP199::txt("IND_PROC", "C 001* - O", &TRegistroP199::IND_PROC),
};

using CP200 = Campo<TRegistroP200>;
const CP200 kP200[] = {
    CP200::txt("PER_REF", "N 006* - O", &TRegistroP200::PER_REF),
    CP200::num("VL_TOT_CONT_APU", "N - 02 O", &TRegistroP200::VL_TOT_CONT_APU),
    CP200::num("VL_TOT_AJ_REDUC", "N - 02 O", &TRegistroP200::VL_TOT_AJ_REDUC),
    CP200::num("VL_TOT_AJ_ACRES", "N - 02 O", &TRegistroP200::VL_TOT_AJ_ACRES),
    CP200::num("VL_TOT_CONT_DEV", "N - 02 O", &TRegistroP200::VL_TOT_CONT_DEV),
    CP200::txt("COD_REC", "C 006* - O", &TRegistroP200::COD_REC),
};

using CP210 = Campo<TRegistroP210>;
const CP210 kP210[] = {
    CP210::txt("IND_AJ", "C 001* - O", &TRegistroP210::IND_AJ),
    CP210::num("VL_AJ", "N - 02 O", &TRegistroP210::VL_AJ),
    CP210::txt("COD_AJ", "C 002* - O", &TRegistroP210::COD_AJ),
    CP210::txt("NUM_DOC", "C - - OC", &TRegistroP210::NUM_DOC),
    CP210::txt("DESCR_AJ", "C - - OC", &TRegistroP210::DESCR_AJ),
    CP210::data("DT_REF", "N 008* - OC", &TRegistroP210::DT_REF, true),
};
// clang-format on

struct ContadorP
{
    // Compared as Latin-1 text with the code asked for, so it must match exactly, capitals
    // included.
    const char *reg;
    // Points to a member and not to a counter of one object, so one constant table serves every
    // TBloco_P.
    int TBloco_P::*contador;
};
// A counter left out of this table would not be zeroed by CriaRegistros, and Contador would answer
// 0 for it.
const ContadorP kContadores[] = {
    {"P010", &TBloco_P::RegistroP010Count}, {"P100", &TBloco_P::RegistroP100Count},
    {"P110", &TBloco_P::RegistroP110Count}, {"P199", &TBloco_P::RegistroP199Count},
    {"P200", &TBloco_P::RegistroP200Count}, {"P210", &TBloco_P::RegistroP210Count},
};
}

// Building the tree here lets the New methods be used straight after construction.
TBloco_P::TBloco_P()
{
    CriaRegistros();
}

TBloco_P::~TBloco_P()
{
    LiberaRegistros();
}

// The base does its part first, then the counters return to zero, so a repeated call doesn't carry
// over old counts.
void TBloco_P::CriaRegistros()
{
    TBlocoEPCPadrao::CriaRegistros();
    for (const ContadorP &c : kContadores)
        this->*c.contador = 0;
}

// "P110" gives RegistroP110Count. A code outside the table, P001 and P990 among them, gives 0 and
// no error.
int TBloco_P::Contador(const QString &reg) const
{
    for (const ContadorP &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    return 0;
}

std::vector<sped::Tabela> TBloco_P::Tabelas()
{
    return {sped::tabela("P010", kP010), sped::tabela("P100", kP100), sped::tabela("P110", kP110),
            sped::tabela("P199", kP199), sped::tabela("P200", kP200), sped::tabela("P210", kP210)};
}

// Goes depth first: a parent's line is written before its children, so a P010 is followed by its
// first P100, that P100's P110 and P199 lines, and then the next P100.
void TBloco_P::WriteFilhos()
{
    // The CNPJ is checked before its line is written; the value goes along to fill the %s of the
    // message.
    lista(m_abre->RegistroP010, RegistroP010Count, [this](TRegistroP010 &r) {
        Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
              {r.CNPJ});
        linha<TRegistroP010>("P010", r, kP010);
        lista(r.RegistroP100, RegistroP100Count, [this](TRegistroP100 &p) {
            linha<TRegistroP100>("P100", p, kP100);
            lista(p.RegistroP110, RegistroP110Count,
                  [this](TRegistroP110 &f) { linha<TRegistroP110>("P110", f, kP110); });
            lista(p.RegistroP199, RegistroP199Count,
                  [this](TRegistroP199 &f) { linha<TRegistroP199>("P199", f, kP199); });
        });
    });
    // P200 hangs directly under P001, so its lines come after the whole P010 branch.
    lista(m_abre->RegistroP200, RegistroP200Count, [this](TRegistroP200 &r) {
        linha<TRegistroP200>("P200", r, kP200);
        lista(r.RegistroP210, RegistroP210Count, [this](TRegistroP210 &f) { linha<TRegistroP210>("P210", f, kP210); });
    });
}
}
