/*
 * Gives access to the register tree of block 1: a caller asks for a record with one of the New
 * methods, fills its fields, and the tree is written through the base class TBlocoEPCPadrao. Child
 * records go under the last parent created, so records have to be requested parent first, in file
 * order. The opening and closing records live in m_abre and m_fecha, and the caller receives plain
 * pointers to them.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_1.h"

#include <vector>

namespace epc
{
// The template arguments fix the opening and closing record types, the field of the closing record
// that holds the line count, and the character of the block.
class TBloco_1 : public TBlocoEPCPadrao<TRegistro1001, TRegistro1990, &TRegistro1990::QTD_LIN_1, '1'>
{
public:
    TBloco_1();
    ~TBloco_1() override;

    void CriaRegistros() override;

    TRegistro1001 *Registro1001() const { return m_abre.get(); }
    TRegistro1990 *Registro1990() const { return m_fecha.get(); }
    // Creates nothing: the block has one opening record, so repeated calls give the same object.
    TRegistro1001 *Registro1001New() { return Registro1001(); }
    TRegistro1010 *Registro1010New() { return m_abre->Registro1010.New(); }
    TRegistro1020 *Registro1020New() { return m_abre->Registro1020.New(); }
    TRegistro1050 *Registro1050New() { return m_abre->Registro1050.New(); }
    TRegistro1100 *Registro1100New() { return m_abre->Registro1100.New(); }
    TRegistro1200 *Registro1200New() { return m_abre->Registro1200.New(); }
    TRegistro1300 *Registro1300New() { return m_abre->Registro1300.New(); }
    TRegistro1500 *Registro1500New() { return m_abre->Registro1500.New(); }
    TRegistro1600 *Registro1600New() { return m_abre->Registro1600.New(); }
    TRegistro1700 *Registro1700New() { return m_abre->Registro1700.New(); }
    TRegistro1800 *Registro1800New() { return m_abre->Registro1800.New(); }
    TRegistro1900 *Registro1900New() { return m_abre->Registro1900.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistro1011 *Registro1011New() { return m_abre->Registro1010.Last()->Registro1011.New(); }
    TRegistro1101 *Registro1101New() { return m_abre->Registro1100.Last()->Registro1101.New(); }
    TRegistro1501 *Registro1501New() { return m_abre->Registro1500.Last()->Registro1501.New(); }
    // The one 1102 (1502) of the last document: answered, not created.
    TRegistro1102 *Registro1102New() { return &m_abre->Registro1100.Last()->Registro1101.Last()->Registro1102; }
    // Two calls without a new 1501 in between give the same 1502, so the second filling overwrites
    // the first.
    TRegistro1502 *Registro1502New() { return &m_abre->Registro1500.Last()->Registro1501.Last()->Registro1502; }
    // 1210 and 1220 both hang from the last 1200, so a 1220 needs no 1210 before it.
    TRegistro1210 *Registro1210New() { return m_abre->Registro1200.Last()->Registro1210.New(); }
    TRegistro1220 *Registro1220New() { return m_abre->Registro1200.Last()->Registro1220.New(); }
    TRegistro1610 *Registro1610New() { return m_abre->Registro1600.Last()->Registro1610.New(); }
    TRegistro1620 *Registro1620New() { return m_abre->Registro1600.Last()->Registro1620.New(); }
    TRegistro1809 *Registro1809New() { return m_abre->Registro1800.Last()->Registro1809.New(); }

    void WriteRegistro1001() { WriteAbertura(); }
    void WriteRegistro1990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    int Registro1010Count = 0, Registro1011Count = 0, Registro1020Count = 0, Registro1050Count = 0,
        Registro1100Count = 0, Registro1101Count = 0, Registro1102Count = 0, Registro1200Count = 0,
        Registro1210Count = 0, Registro1220Count = 0, Registro1300Count = 0, Registro1500Count = 0,
        Registro1501Count = 0, Registro1502Count = 0, Registro1600Count = 0, Registro1610Count = 0,
        Registro1620Count = 0, Registro1700Count = 0, Registro1800Count = 0, Registro1809Count = 0,
        Registro1900Count = 0;

protected:
    void WriteFilhos() override;
};
}
