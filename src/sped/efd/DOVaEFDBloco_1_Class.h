/*
 * Declares the writer for block 1, whose records form a tree hanging from the single opening
 * record 1001 that m_abre holds. Callers build the tree top down with the New methods: a direct
 * child goes into a list of 1001, a deeper one under the most recently added parent, so the order
 * of calls decides where a record lands. Output goes the same way down, each protected writer
 * taking the parent whose children it writes. The closing record 1990 carries the line count,
 * QTD_LIN_1, which the base class receives as a template argument together with the block's
 * character.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_1.h"
#include "sped/txt/SpedFields.h"

#include <type_traits>
#include <vector>

namespace efd
{
// Block 1 of the EFD ICMS/IPI file: exports, credit controls, fuel, mills, municipal values, electricity bills,
// card operations, document control, air transport, separate apportionments and Pernambuco's programmes.
class TBloco_1 : public TBlocoEFDPadrao<TRegistro1001, TRegistro1990, &TRegistro1990::QTD_LIN_1, '1'>
{
public:
    TBloco_1();
    ~TBloco_1() override;

    void CriaRegistros() override;

    // The pointer is borrowed: m_abre keeps ownership, so a caller must not delete it or keep it
    // beyond the life of the record.
    TRegistro1001 *Registro1001() const { return m_abre.get(); }
    TRegistro1990 *Registro1990() const { return m_fecha.get(); }
    // Creates nothing, unlike the other New methods. The block has one opening record, so a second
    // call returns the same object with whatever was already filled in.
    TRegistro1001 *Registro1001New() { return Registro1001(); }

    // From here to 1980 the records are direct children of 1001 and need no earlier record. m_abre
    // is dereferenced without a check, so the opening record must exist before any of these calls.
    TRegistro1010 *Registro1010New() { return m_abre->Registro1010.New(); }
    TRegistro1100 *Registro1100New() { return m_abre->Registro1100.New(); }
    TRegistro1200 *Registro1200New() { return m_abre->Registro1200.New(); }
    TRegistro1250 *Registro1250New() { return m_abre->Registro1250.New(); }
    TRegistro1300 *Registro1300New() { return m_abre->Registro1300.New(); }
    TRegistro1350 *Registro1350New() { return m_abre->Registro1350.New(); }
    TRegistro1390 *Registro1390New() { return m_abre->Registro1390.New(); }
    TRegistro1400 *Registro1400New() { return m_abre->Registro1400.New(); }
    TRegistro1500 *Registro1500New() { return m_abre->Registro1500.New(); }
    TRegistro1600 *Registro1600New() { return m_abre->Registro1600.New(); }
    TRegistro1601 *Registro1601New() { return m_abre->Registro1601.New(); }
    TRegistro1700 *Registro1700New() { return m_abre->Registro1700.New(); }
    TRegistro1800 *Registro1800New() { return m_abre->Registro1800.New(); }
    TRegistro1900 *Registro1900New() { return m_abre->Registro1900.New(); }
    TRegistro1960 *Registro1960New() { return m_abre->Registro1960.New(); }
    TRegistro1970 *Registro1970New() { return m_abre->Registro1970.New(); }
    TRegistro1980 *Registro1980New() { return m_abre->Registro1980.New(); }

    // Children land under the last parent. A missing parent named below raises its message; a missing level above
    // it fails with the list's index error. Nothing is created either way.
    TRegistro1105 *Registro1105New() { return ultimoPai(m_abre->Registro1100, "1105", "1100")->Registro1105.New(); }
    // Two levels are resolved separately: Last() picks the newest 1100, then ultimoPai asks for a
    // 1105 inside that one. If 1100 A has a 1105 and 1100 B is then added without one, a 1110
    // raises the message for 1105; it does not fall back to A.
    TRegistro1110 *Registro1110New()
    {
        return ultimoPai(m_abre->Registro1100.Last()->Registro1105, "1110", "1105")->Registro1110.New();
    }
    TRegistro1210 *Registro1210New() { return ultimoPai(m_abre->Registro1200, "1210", "1200")->Registro1210.New(); }
    TRegistro1255 *Registro1255New() { return ultimoPai(m_abre->Registro1250, "1255", "1250")->Registro1255.New(); }
    TRegistro1310 *Registro1310New() { return ultimoPai(m_abre->Registro1300, "1310", "1300")->Registro1310.New(); }
    // Same two steps as 1110. Once a new 1300 is added, it needs its own 1310 before the next 1320
    // can be placed.
    TRegistro1320 *Registro1320New()
    {
        return ultimoPai(m_abre->Registro1300.Last()->Registro1310, "1320", "1310")->Registro1320.New();
    }
    // 1360 and 1370 are siblings under the same 1350, so they may be added in either order; only a
    // new 1350 moves the target of both.
    TRegistro1360 *Registro1360New() { return ultimoPai(m_abre->Registro1350, "1360", "1350")->Registro1360.New(); }
    TRegistro1370 *Registro1370New() { return ultimoPai(m_abre->Registro1350, "1370", "1350")->Registro1370.New(); }
    TRegistro1391 *Registro1391New() { return ultimoPai(m_abre->Registro1390, "1391", "1390")->Registro1391.New(); }
    TRegistro1510 *Registro1510New() { return ultimoPai(m_abre->Registro1500, "1510", "1500")->Registro1510.New(); }
    TRegistro1710 *Registro1710New() { return ultimoPai(m_abre->Registro1700, "1710", "1700")->Registro1710.New(); }
    TRegistro1910 *Registro1910New() { return ultimoPai(m_abre->Registro1900, "1910", "1900")->Registro1910.New(); }
    // This one does not pass through ultimoPai, so a missing 1910 ends in the list's index error,
    // as a missing 1900 does.
    TRegistro1920 *Registro1920New() { return m_abre->Registro1900.Last()->Registro1910.Last()->Registro1920.New(); }
    // 1921, 1925 and 1926 share the newest 1920 as parent and can be mixed freely. Adding another
    // 1920 sends later ones to it, and the earlier 1920 can no longer be reached through these
    // methods.
    TRegistro1921 *Registro1921New() { return r1920()->Registro1921.New(); }
    TRegistro1925 *Registro1925New() { return r1920()->Registro1925.New(); }
    TRegistro1926 *Registro1926New() { return r1920()->Registro1926.New(); }
    // 1922 and 1923 sit one level deeper, under the newest 1921 of the newest 1920. After a new
    // 1920, a new 1921 must come first, even if the previous 1920 had one.
    TRegistro1922 *Registro1922New() { return r1920()->Registro1921.Last()->Registro1922.New(); }
    TRegistro1923 *Registro1923New() { return r1920()->Registro1921.Last()->Registro1923.New(); }
    TRegistro1975 *Registro1975New() { return ultimoPai(m_abre->Registro1970, "1975", "1970")->Registro1975.New(); }

    // The opening and closing lines go through the base class's steps. The writers of the other
    // registers are protected, so outside code cannot write one of them on its own.
    void WriteRegistro1001() { WriteAbertura(); }
    void WriteRegistro1990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    // The field tables of the block's registers, for the layout checks (some registers have one per form of line).
    static std::vector<sped::Tabela> Tabelas();

    // One counter for each register that has a New method above, all starting at zero. 1001 and
    // 1990 have none here, since the block has a single record of each.
    int Registro1010Count = 0, Registro1100Count = 0, Registro1105Count = 0, Registro1110Count = 0,
        Registro1200Count = 0, Registro1210Count = 0, Registro1250Count = 0, Registro1255Count = 0,
        Registro1300Count = 0, Registro1310Count = 0, Registro1320Count = 0, Registro1350Count = 0,
        Registro1360Count = 0, Registro1370Count = 0, Registro1390Count = 0, Registro1391Count = 0,
        Registro1400Count = 0, Registro1500Count = 0, Registro1510Count = 0, Registro1600Count = 0,
        Registro1601Count = 0, Registro1700Count = 0, Registro1710Count = 0, Registro1800Count = 0,
        Registro1900Count = 0, Registro1910Count = 0, Registro1920Count = 0, Registro1921Count = 0,
        Registro1922Count = 0, Registro1923Count = 0, Registro1925Count = 0, Registro1926Count = 0,
        Registro1960Count = 0, Registro1970Count = 0, Registro1975Count = 0, Registro1980Count = 0;

protected:
    void WriteFilhos() override;

    // The parameter type shows the level: a writer taking TRegistro1001 handles a direct child,
    // while 1105 takes its 1100 and 1110 its 1105. The parent comes as a non-const reference, so a
    // writer is able to change the lists it writes from.
    void WriteRegistro1010(TRegistro1001 &r);
    void WriteRegistro1100(TRegistro1001 &r);
    void WriteRegistro1105(TRegistro1100 &r);
    void WriteRegistro1110(TRegistro1105 &r);
    void WriteRegistro1200(TRegistro1001 &r);
    void WriteRegistro1210(TRegistro1200 &r);
    void WriteRegistro1250(TRegistro1001 &r);
    void WriteRegistro1255(TRegistro1250 &r);
    void WriteRegistro1300(TRegistro1001 &r);
    void WriteRegistro1310(TRegistro1300 &r);
    void WriteRegistro1320(TRegistro1310 &r);
    void WriteRegistro1350(TRegistro1001 &r);
    void WriteRegistro1360(TRegistro1350 &r);
    void WriteRegistro1370(TRegistro1350 &r);
    void WriteRegistro1390(TRegistro1001 &r);
    void WriteRegistro1391(TRegistro1390 &r);
    void WriteRegistro1400(TRegistro1001 &r);
    void WriteRegistro1500(TRegistro1001 &r);
    void WriteRegistro1510(TRegistro1500 &r);
    void WriteRegistro1600(TRegistro1001 &r);
    void WriteRegistro1601(TRegistro1001 &r);
    void WriteRegistro1700(TRegistro1001 &r);
    void WriteRegistro1710(TRegistro1700 &r);
    void WriteRegistro1800(TRegistro1001 &r);
    void WriteRegistro1900(TRegistro1001 &r);
    void WriteRegistro1910(TRegistro1900 &r);
    void WriteRegistro1920(TRegistro1910 &r);
    void WriteRegistro1921(TRegistro1920 &r);
    void WriteRegistro1922(TRegistro1921 &r);
    void WriteRegistro1923(TRegistro1921 &r);
    void WriteRegistro1925(TRegistro1920 &r);
    void WriteRegistro1926(TRegistro1920 &r);
    void WriteRegistro1960(TRegistro1001 &r);
    void WriteRegistro1970(TRegistro1001 &r);
    void WriteRegistro1975(TRegistro1970 &r);
    void WriteRegistro1980(TRegistro1001 &r);

private:
    // The last 1920 of the last 1910 of the last 1900; with a level missing, the list's index error.
    TRegistro1920 *r1920() const
    {
        // Nothing is cached. The walk starts again from 1900 on each call, so a 1920 added a
        // moment ago is already the one found.
        return m_abre->Registro1900.Last()->Registro1910.Last()->Registro1920.Last();
    }
};
}
