/*
 * Holds the tree of block I, lets callers add to it and writes it out. Below I010, a New method
 * hangs its register on the last one of the level above, so the order of calls decides the parent:
 * I010, then I100, then I199 or I200 and what lies below. A written I100 is gone after the pass,
 * and a fresh one must be created before anything below it can be added again.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_I.h"

#include <vector>

namespace epc
{
// Written in passes, as block A: each pass writes what was added since the last one and drops it.
class TBloco_I : public TBlocoEPCPadrao<TRegistroI001, TRegistroI990, &TRegistroI990::QTD_LIN_I, 'I'>
{
public:
    TBloco_I();
    ~TBloco_I() override;

    void CriaRegistros() override;

    TRegistroI001 *RegistroI001() const { return m_abre.get(); }
    TRegistroI990 *RegistroI990() const { return m_fecha.get(); }
    TRegistroI001 *RegistroI001New() { return RegistroI001(); }
    TRegistroI010 *RegistroI010New() { return m_abre->RegistroI010.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroI100 *RegistroI100New() { return m_abre->RegistroI010.Last()->RegistroI100.New(); }
    TRegistroI199 *RegistroI199New() { return i100()->RegistroI199.New(); }
    TRegistroI200 *RegistroI200New() { return i100()->RegistroI200.New(); }
    TRegistroI299 *RegistroI299New() { return i100()->RegistroI200.Last()->RegistroI299.New(); }
    TRegistroI300 *RegistroI300New() { return i100()->RegistroI200.Last()->RegistroI300.New(); }
    TRegistroI399 *RegistroI399New() { return i100()->RegistroI200.Last()->RegistroI300.Last()->RegistroI399.New(); }

    void WriteRegistroI001() { WriteAbertura(); }
    void WriteRegistroI990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    int RegistroI010Count = 0, RegistroI100Count = 0, RegistroI199Count = 0, RegistroI200Count = 0,
        RegistroI299Count = 0, RegistroI300Count = 0, RegistroI399Count = 0;

protected:
    void WriteFilhos() override;

private:
    // Last I100 of the last I010; right after a pass that list is empty and this gives the list's
    // index error.
    TRegistroI100 *i100() const { return m_abre->RegistroI010.Last()->RegistroI100.Last(); }
    void WriteRegistroI100(TRegistroI010 &pai);
};
}
