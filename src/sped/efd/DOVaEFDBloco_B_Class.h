/*
 * Declares the class that owns the tree of block B and turns it into lines of the file. Callers
 * build the tree with the New methods, parents before children, then call WriteAbertura, with
 * WriteFilhos meant for the records below B001, and finally WriteRegistroB990 for the closing
 * line. The tree hangs from m_abre and the closing record sits in m_fecha, so both must exist
 * before anything is added or written.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_B.h"
#include "sped/efd/DOVaEFDBloco_B_Events.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block B of the EFD ICMS/IPI file: the ISS of a Federal District taxpayer. For any other state only B001 is
// written, and the block goes on without data.
class TBloco_B : public TBlocoEFDPadrao<TRegistroB001, TRegistroB990, &TRegistroB990::QTD_LIN_B, 'B'>,
                 public TEventsBloco_B
{
public:
    TBloco_B();
    ~TBloco_B() override;

    void CriaRegistros() override;

    TRegistroB001 *RegistroB001() const { return m_abre.get(); }
    TRegistroB990 *RegistroB990() const { return m_fecha.get(); }
    // No record is made here: the B001 already held is returned, so repeated calls do not start a
    // second tree.
    TRegistroB001 *RegistroB001New() { return RegistroB001(); }

    TRegistroB020 *RegistroB020New() { return m_abre->RegistroB020.New(); }
    // The new B025 goes under the B020 added last, so a B020 must have been created first; B035
    // and B510 depend on B030 and B500 in the same way.
    TRegistroB025 *RegistroB025New() { return m_abre->RegistroB020.Last()->RegistroB025.New(); }
    TRegistroB030 *RegistroB030New() { return m_abre->RegistroB030.New(); }
    TRegistroB035 *RegistroB035New() { return m_abre->RegistroB030.Last()->RegistroB035.New(); }
    TRegistroB350 *RegistroB350New() { return m_abre->RegistroB350.New(); }
    TRegistroB420 *RegistroB420New() { return m_abre->RegistroB420.New(); }
    TRegistroB440 *RegistroB440New() { return m_abre->RegistroB440.New(); }
    TRegistroB460 *RegistroB460New() { return m_abre->RegistroB460.New(); }
    TRegistroB470 *RegistroB470New() { return m_abre->RegistroB470.New(); }
    TRegistroB500 *RegistroB500New() { return m_abre->RegistroB500.New(); }
    TRegistroB510 *RegistroB510New() { return m_abre->RegistroB500.Last()->RegistroB510.New(); }

    // B001 once per file; its tree only for UF "DF" (any other state turns the block into one without data).
    void WriteAbertura() override;
    // Runs the whole opening, tree included, and not just the B001 line.
    void WriteRegistroB001() { WriteAbertura(); }
    void WriteRegistroB990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    static std::vector<sped::Tabela> Tabelas();

    int RegistroB020Count = 0, RegistroB025Count = 0, RegistroB030Count = 0, RegistroB035Count = 0,
        RegistroB350Count = 0, RegistroB420Count = 0, RegistroB440Count = 0, RegistroB460Count = 0,
        RegistroB470Count = 0, RegistroB500Count = 0, RegistroB510Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroB020(TRegistroB001 &r);
    void WriteRegistroB025(TRegistroB020 &r);
    void WriteRegistroB030(TRegistroB001 &r);
    void WriteRegistroB035(TRegistroB030 &r);
    void WriteRegistroB350(TRegistroB001 &r);
    void WriteRegistroB420(TRegistroB001 &r);
    void WriteRegistroB440(TRegistroB001 &r);
    void WriteRegistroB460(TRegistroB001 &r);
    void WriteRegistroB470(TRegistroB001 &r);
    void WriteRegistroB500(TRegistroB001 &r);
    void WriteRegistroB510(TRegistroB500 &r);
};
}
