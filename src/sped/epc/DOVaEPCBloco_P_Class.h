/*
 * Holds the register tree of block P and hands out its records for filling. P010 and P200 start
 * two separate branches under the opening record, and each child goes under the newest parent of
 * its own branch, so parents must be added first. The block owns the records it returns.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_P.h"

#include <vector>

namespace epc
{
// The file leaves block P out for periods from 2025 (the file component decides).
class TBloco_P : public TBlocoEPCPadrao<TRegistroP001, TRegistroP990, &TRegistroP990::QTD_LIN_P, 'P'>
{
public:
    TBloco_P();
    ~TBloco_P() override;

    void CriaRegistros() override;

    TRegistroP001 *RegistroP001() const { return m_abre.get(); }
    TRegistroP990 *RegistroP990() const { return m_fecha.get(); }
    // Gives the existing opening record; a second call doesn't start a new one.
    TRegistroP001 *RegistroP001New() { return RegistroP001(); }
    TRegistroP010 *RegistroP010New() { return m_abre->RegistroP010.New(); }
    TRegistroP200 *RegistroP200New() { return m_abre->RegistroP200.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroP100 *RegistroP100New() { return m_abre->RegistroP010.Last()->RegistroP100.New(); }
    // After a new P010, a P100 must be added before this works, because the search begins at the
    // newest P010 and ignores older ones.
    TRegistroP110 *RegistroP110New() { return m_abre->RegistroP010.Last()->RegistroP100.Last()->RegistroP110.New(); }
    TRegistroP199 *RegistroP199New() { return m_abre->RegistroP010.Last()->RegistroP100.Last()->RegistroP199.New(); }
    TRegistroP210 *RegistroP210New() { return m_abre->RegistroP200.Last()->RegistroP210.New(); }

    void WriteRegistroP001() { WriteAbertura(); }
    void WriteRegistroP990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    // Zeroed again by CriaRegistros and readable by code through Contador.
    int RegistroP010Count = 0, RegistroP100Count = 0, RegistroP110Count = 0, RegistroP199Count = 0,
        RegistroP200Count = 0, RegistroP210Count = 0;

protected:
    void WriteFilhos() override;
};
}
