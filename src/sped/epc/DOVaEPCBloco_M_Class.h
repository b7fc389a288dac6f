/*
 * Holds the register tree of block M and hands out its records for filling. Top-level registers
 * come either from single members of the opening record M001 or from lists inside it, and deeper
 * ones hang under the most recently added parent, so callers must add records in parent-then-child
 * order. The same tree is what WriteFilhos reads when the block is written between its opening and
 * closing lines. Returned pointers refer to records the block owns, so callers fill them and don't
 * delete them.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_M.h"

#include <vector>

namespace epc
{
// The base is told which record opens the block, which one closes it, which member of the closing
// record holds the line total, and the block letter.
class TBloco_M : public TBlocoEPCPadrao<TRegistroM001, TRegistroM990, &TRegistroM990::QTD_LIN_M, 'M'>
{
public:
    TBloco_M();
    ~TBloco_M() override;

    void CriaRegistros() override;

    // m_abre and m_fecha keep ownership; these getters lend the raw pointer.
    TRegistroM001 *RegistroM001() const { return m_abre.get(); }
    TRegistroM990 *RegistroM990() const { return m_fecha.get(); }
    // The single registers are answered, not created.
    TRegistroM001 *RegistroM001New() { return RegistroM001(); }
    // M200, M350 and M600 are plain members of M001, so calling one of these twice gives the same
    // record and later values overwrite earlier ones.
    TRegistroM200 *RegistroM200New() { return &m_abre->RegistroM200; }
    TRegistroM350 *RegistroM350New() { return &m_abre->RegistroM350; }
    TRegistroM600 *RegistroM600New() { return &m_abre->RegistroM600; }
    // From here each call appends a record to a list in M001, and that record becomes the parent
    // for the child calls that follow.
    TRegistroM100 *RegistroM100New() { return m_abre->RegistroM100.New(); }
    TRegistroM300 *RegistroM300New() { return m_abre->RegistroM300.New(); }
    TRegistroM400 *RegistroM400New() { return m_abre->RegistroM400.New(); }
    TRegistroM500 *RegistroM500New() { return m_abre->RegistroM500.New(); }
    TRegistroM700 *RegistroM700New() { return m_abre->RegistroM700.New(); }
    TRegistroM800 *RegistroM800New() { return m_abre->RegistroM800.New(); }
    // M205, M210, M605 and M610 need no earlier call, because their parents M200 and M600 exist as
    // soon as M001 does.
    TRegistroM205 *RegistroM205New() { return m_abre->RegistroM200.RegistroM205.New(); }
    TRegistroM210 *RegistroM210New() { return m_abre->RegistroM200.RegistroM210.New(); }
    TRegistroM605 *RegistroM605New() { return m_abre->RegistroM600.RegistroM605.New(); }
    TRegistroM610 *RegistroM610New() { return m_abre->RegistroM600.RegistroM610.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroM105 *RegistroM105New() { return m_abre->RegistroM100.Last()->RegistroM105.New(); }
    TRegistroM110 *RegistroM110New() { return m_abre->RegistroM100.Last()->RegistroM110.New(); }
    // Two levels of "last": the M115 goes under the newest M110 of the newest M100. After a second
    // M100 is added, an M110 must be added to it before this call works again.
    TRegistroM115 *RegistroM115New() { return m_abre->RegistroM100.Last()->RegistroM110.Last()->RegistroM115.New(); }
    // M211 is a member of M210, so this answers the one record of the current M210 and adds
    // nothing.
    TRegistroM211 *RegistroM211New() { return &m210()->RegistroM211; }
    TRegistroM215 *RegistroM215New() { return m210()->RegistroM215.New(); }
    TRegistroM220 *RegistroM220New() { return m210()->RegistroM220.New(); }
    // Needs an M220 in the current M210; one under an earlier M210 doesn't count.
    TRegistroM225 *RegistroM225New() { return m210()->RegistroM220.Last()->RegistroM225.New(); }
    TRegistroM230 *RegistroM230New() { return m210()->RegistroM230.New(); }
    TRegistroM410 *RegistroM410New() { return m_abre->RegistroM400.Last()->RegistroM410.New(); }
    TRegistroM505 *RegistroM505New() { return m_abre->RegistroM500.Last()->RegistroM505.New(); }
    TRegistroM510 *RegistroM510New() { return m_abre->RegistroM500.Last()->RegistroM510.New(); }
    TRegistroM515 *RegistroM515New() { return m_abre->RegistroM500.Last()->RegistroM510.Last()->RegistroM515.New(); }
    // Like M211: the one record held by the current M610.
    TRegistroM611 *RegistroM611New() { return &m610()->RegistroM611; }
    TRegistroM615 *RegistroM615New() { return m610()->RegistroM615.New(); }
    TRegistroM620 *RegistroM620New() { return m610()->RegistroM620.New(); }
    TRegistroM625 *RegistroM625New() { return m610()->RegistroM620.Last()->RegistroM625.New(); }
    TRegistroM630 *RegistroM630New() { return m610()->RegistroM630.New(); }
    TRegistroM810 *RegistroM810New() { return m_abre->RegistroM800.Last()->RegistroM810.New(); }

    void WriteRegistroM001() { WriteAbertura(); }
    void WriteRegistroM990() { WriteFechamento(); }

    // Looks a counter up by register code, for callers that hold the code as text.
    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    // One counter per register below M001, starting at zero. M001 and M990 have none here.
    int RegistroM100Count = 0, RegistroM105Count = 0, RegistroM110Count = 0, RegistroM115Count = 0,
        RegistroM200Count = 0, RegistroM205Count = 0, RegistroM210Count = 0, RegistroM211Count = 0,
        RegistroM215Count = 0, RegistroM220Count = 0, RegistroM225Count = 0, RegistroM230Count = 0,
        RegistroM300Count = 0, RegistroM350Count = 0, RegistroM400Count = 0, RegistroM410Count = 0,
        RegistroM500Count = 0, RegistroM505Count = 0, RegistroM510Count = 0, RegistroM515Count = 0,
        RegistroM600Count = 0, RegistroM605Count = 0, RegistroM610Count = 0, RegistroM611Count = 0,
        RegistroM615Count = 0, RegistroM620Count = 0, RegistroM625Count = 0, RegistroM630Count = 0,
        RegistroM700Count = 0, RegistroM800Count = 0, RegistroM810Count = 0;

protected:
    void WriteFilhos() override;

private:
    // The newest M210 is the parent for M211 to M230; with no M210 yet, Last raises the index
    // error.
    TRegistroM210 *m210() const { return m_abre->RegistroM200.RegistroM210.Last(); }
    // The same rule for M610 and its children M611 to M630.
    TRegistroM610 *m610() const { return m_abre->RegistroM600.RegistroM610.Last(); }
    bool cooperativa() const;
    void WritePis();
    void WriteCofins();
};
}
