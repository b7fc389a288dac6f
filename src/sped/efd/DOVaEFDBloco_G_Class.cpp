/*
 * Writes block G by walking the register tree depth first: a G110 is followed by its G125s, and a
 * G125 by its G126s and then its G130s with their G140s. The field tables give the columns of a
 * line in order, with version limits on single columns, so one walk serves several layouts. Along
 * the way the writers add up counters, which Contador finds by register code. G140 also depends on
 * block 0, where its item codes are looked up.
 */
#include "sped/efd/DOVaEFDBloco_G_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
using sped::Campo;

namespace
{
// Layout "003" has MODO_CIAP, SALDO_FN_ICMS and the G125's VL_PARC_APROP; "004" drops them and brings G126;
// "014" brings G130's NUM_DA and the quantity and values of G140.
constexpr int kGDesde004 = vlVersao103;
constexpr int kGDesde014 = vlVersao113;

// clang-format off
using G110 = Campo<TRegistroG110>;
// The bound given to ateVersao is exclusive: MODO_CIAP and SALDO_FN_ICMS are in layout "003" and
// already gone in "004", which takes the line from eleven fields to nine. The order of the entries
// is the order in the line.
const G110 kG110[] = {
    G110::data("DT_INI", "N 008* - O", &TRegistroG110::DT_INI, true),
    G110::data("DT_FIN", "N 008* - O", &TRegistroG110::DT_FIN, true),
    G110::txt("MODO_CIAP", "C - - OC", &TRegistroG110::MODO_CIAP).ateVersao(kGDesde004),
    G110::num("SALDO_IN_ICMS", "N - 02 O", &TRegistroG110::SALDO_IN_ICMS),
    G110::num("SALDO_FN_ICMS", "N - 02 O", &TRegistroG110::SALDO_FN_ICMS).ateVersao(kGDesde004),
    G110::num("SOM_PARC", "N - 02 O", &TRegistroG110::SOM_PARC),
    G110::num("VL_TRIB_EXP", "N - 02 O", &TRegistroG110::VL_TRIB_EXP),
    G110::num("VL_TOTAL", "N - 02 O", &TRegistroG110::VL_TOTAL),
    G110::dec("IND_PER_SAI", "N - 08 O", &TRegistroG110::IND_PER_SAI, 8),
    G110::num("ICMS_APROP", "N - 02 O", &TRegistroG110::ICMS_APROP),
    G110::num("SOM_ICMS_OC", "N - 02 O", &TRegistroG110::SOM_ICMS_OC),
};

using G125 = Campo<TRegistroG125>;
// From layout "004" VL_PARC_APROP leaves this line and is carried by G126 instead, so the two
// limits must move together.
const G125 kG125[] = {
    G125::txt("COD_IND_BEM", "C 060 - O", &TRegistroG125::COD_IND_BEM),
    G125::data("DT_MOV", "N 008* - O", &TRegistroG125::DT_MOV, true),
    G125::txt("TIPO_MOV", "C 002* - O", +[](const TRegistroG125 &r) { return MovimentoBensToStr(r.TIPO_MOV); }),
    G125::num("VL_IMOB_ICMS_OP", "N - 02 OC", &TRegistroG125::VL_IMOB_ICMS_OP),
    G125::num("VL_IMOB_ICMS_ST", "N - 02 OC", &TRegistroG125::VL_IMOB_ICMS_ST),
    G125::num("VL_IMOB_ICMS_FRT", "N - 02 OC", &TRegistroG125::VL_IMOB_ICMS_FRT),
    G125::num("VL_IMOB_ICMS_DIF", "N - 02 OC", &TRegistroG125::VL_IMOB_ICMS_DIF),
    G125::inteiro("NUM_PARC", "N 003 - OC", &TRegistroG125::NUM_PARC, 3),
    G125::num("VL_PARC_PASS", "N - 02 OC", &TRegistroG125::VL_PARC_PASS),
    G125::num("VL_PARC_APROP", "N - 02 OC", &TRegistroG125::VL_PARC_APROP).ateVersao(kGDesde004),
};

// The register's DT_FIN is the layout's DT_FIM.
using G126 = Campo<TRegistroG126>;
// No field has a version limit because WriteRegistroG125 skips the whole register before layout
// "004".
const G126 kG126[] = {
    G126::data("DT_INI", "N 008* - O", &TRegistroG126::DT_INI, true),
    G126::data("DT_FIM", "N 008* - O", &TRegistroG126::DT_FIN, true),
    G126::inteiro("NUM_PARC", "N 003 - O", &TRegistroG126::NUM_PARC, 3),
    G126::num("VL_PARC_PASS", "N - 02 O", &TRegistroG126::VL_PARC_PASS),
    G126::num("VL_TRIB_OC", "N - 02 O", &TRegistroG126::VL_TRIB_OC),
    G126::num("VL_TOTAL", "N - 02 O", &TRegistroG126::VL_TOTAL),
    G126::dec("IND_PER_SAI", "N - 08 O", &TRegistroG126::IND_PER_SAI, 8),
    G126::num("VL_PARC_APROP", "N - 02 O", &TRegistroG126::VL_PARC_APROP),
};

using G130 = Campo<TRegistroG130>;
// IND_EMIT goes out as the number of its enumerator, so renumbering that enum would change the
// file. CHV_NFE_CTE is numeric in the layout but kept as text, since 44 digits fit no built-in
// integer.
const G130 kG130[] = {
    G130::inteiro("IND_EMIT", "C 001* - O", +[](const TRegistroG130 &r) { return qint64(r.IND_EMIT); }),
    G130::txt("COD_PART", "C 060 - O", &TRegistroG130::COD_PART),
    G130::txt("COD_MOD", "C 002* - O", &TRegistroG130::COD_MOD),
    G130::txt("SERIE", "C 003 - OC", &TRegistroG130::SERIE),
    G130::txt("NUM_DOC", "N 009 - O", &TRegistroG130::NUM_DOC),
    G130::txt("CHV_NFE_CTE", "N 044* - OC", &TRegistroG130::CHV_NFE_CTE),
    G130::data("DT_DOC", "N 008* - O", &TRegistroG130::DT_DOC, true),
    G130::txt("NUM_DA", "C - - OC", &TRegistroG130::NUM_DA).desdeVersao(kGDesde014),
};

using G140 = Campo<TRegistroG140>;
// Two fields before layout "014", eight from it on.
const G140 kG140[] = {
    G140::txt("NUM_ITEM", "N 003 - O", &TRegistroG140::NUM_ITEM, 3),
    G140::txt("COD_ITEM", "C 060 - O", &TRegistroG140::COD_ITEM),
    G140::num("QTDE", "N - 05 O", &TRegistroG140::QTDE).desdeVersao(kGDesde014),
    G140::txt("UNID", "C 006 - O", &TRegistroG140::UNID).desdeVersao(kGDesde014),
    G140::num("VL_ICMS_OP_APLICADO", "N - 02 O", &TRegistroG140::VL_ICMS_OP_APLICADO).desdeVersao(kGDesde014),
    G140::num("VL_ICMS_ST_APLICADO", "N - 02 O", &TRegistroG140::VL_ICMS_ST_APLICADO).desdeVersao(kGDesde014),
    G140::num("VL_ICMS_FRT_APLICADO", "N - 02 O", &TRegistroG140::VL_ICMS_FRT_APLICADO).desdeVersao(kGDesde014),
    G140::num("VL_ICMS_DIF_APLICADO", "N - 02 O", &TRegistroG140::VL_ICMS_DIF_APLICADO).desdeVersao(kGDesde014),
};

// Both the zeroing in CriaRegistros and the lookup in Contador run on this table. A new register
// needs its pair here, or its counter would be neither reset nor found.
const std::pair<const char *, int TBloco_G::*> kContagemG[] = {
    {"G110", &TBloco_G::RegistroG110Count}, {"G125", &TBloco_G::RegistroG125Count},
    {"G126", &TBloco_G::RegistroG126Count}, {"G130", &TBloco_G::RegistroG130Count},
    {"G140", &TBloco_G::RegistroG140Count},
};
// clang-format on
}

TBloco_G::TBloco_G()
{
    // In a constructor the virtual call stops at this class, so an override in a derived class
    // would not run here.
    CriaRegistros();
}

TBloco_G::~TBloco_G()
{
    LiberaRegistros();
}

void TBloco_G::CriaRegistros()
{
    TBlocoEFDPadrao::CriaRegistros();
    // The writers only add to the counters. Without this reset, a tree rebuilt and written again
    // with 3 G110 would report 6.
    zeraContadores(*this, kContagemG);
}

int TBloco_G::Contador(const QString &reg) const
{
    return contadorPorCodigo(*this, kContagemG, reg);
}

void TBloco_G::WriteFilhos()
{
    WriteRegistroG110(*m_abre);
}

void TBloco_G::WriteRegistroG110(TRegistroG001 &r)
{
    // Layouts "001" and "002" have no line for G110 and G125: nothing of the tree is written or counted there.
    if (contexto().versao < vlVersao102)
        return;
    for (TRegistroG110 &reg : r.RegistroG110)
    {
        // The parent's line must come before its children: the lines carry no link to their
        // parent, so position alone tells which G110 a G125 belongs to.
        linha<TRegistroG110>("G110", reg, kG110);
        WriteRegistroG125(reg);
    }
    RegistroG110Count += r.RegistroG110.Count();
}

void TBloco_G::WriteRegistroG125(TRegistroG110 &r)
{
    // In layout "003" G126 registers present in the tree are neither written nor counted.
    const bool comG126 = contexto().versao >= kGDesde004;
    for (TRegistroG125 &reg : r.RegistroG125)
    {
        linha<TRegistroG125>("G125", reg, kG125);
        if (comG126)
            WriteRegistroG126(reg);
        WriteRegistroG130(reg);
    }
    // Runs once for each G110, hence the addition: two G110 with 3 and 2 G125 give 5. An empty
    // list adds 0.
    RegistroG125Count += r.RegistroG125.Count();
}

void TBloco_G::WriteRegistroG126(TRegistroG125 &r)
{
    for (const TRegistroG126 &reg : r.RegistroG126)
        linha<TRegistroG126>("G126", reg, kG126);
    RegistroG126Count += r.RegistroG126.Count();
}

void TBloco_G::WriteRegistroG130(TRegistroG125 &r)
{
    for (TRegistroG130 &reg : r.RegistroG130)
    {
        linha<TRegistroG130>("G130", reg, kG130);
        WriteRegistroG140(reg);
    }
    RegistroG130Count += r.RegistroG130.Count();
}

void TBloco_G::WriteRegistroG140(TRegistroG130 &r)
{
    // Without a block 0 the pointer stays null and the test below fails for each item, instead of
    // dereferencing it.
    const TRegistro0001 *r0001 = Bloco_0 ? Bloco_0->Registro0001() : nullptr;
    for (const TRegistroG140 &reg : r.RegistroG140)
    {
        // The message puts the item's code in place of %s. An empty code is looked up like any
        // other.
        Check(r0001 && r0001->Registro0200.LocalizaRegistro(reg.COD_ITEM),
              QStringLiteral("(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!"), {reg.COD_ITEM});
        linha<TRegistroG140>("G140", reg, kG140);
    }
    RegistroG140Count += r.RegistroG140.Count();
}

std::vector<sped::Tabela> TBloco_G::Tabelas()
{
    using sped::tabela;
    // The tables go out whole, with fields of all layouts and their limits. A new register's table
    // has to be added here to be included.
    return {tabela("G110", kG110), tabela("G125", kG125), tabela("G126", kG126), tabela("G130", kG130),
            tabela("G140", kG140)};
}
}
