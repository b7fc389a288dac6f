/*
 * Declares the object that owns the records of block 0 and writes them out. A caller fills records
 * through the New methods, parents before children, and then calls the three public write methods
 * in ascending register order; the writers of the nested registers are private because they run
 * only from their parent. Records stay owned by the block, so the pointers it returns are for use,
 * not for deletion, and last until CriaRegistros or LiberaRegistros runs.
 */
#pragma once

#include "sped/efd/DOVaEFDBloco_0.h"
#include "sped/efd/DOVaEFDBloco_0_Events.h"
#include "sped/txt/SpedFields.h"

#include <memory>

namespace efd
{
// Block 0 of the EFD ICMS/IPI file: identification and reference tables.
class TBloco_0 : public TDOVaSPED, public TEventsBloco_0
{
public:
    TBloco_0();
    ~TBloco_0() override;

    void CriaRegistros() override;
    void LiberaRegistros() override;

    TRegistro0000 *Registro0000() const { return m_0000.get(); }
    TRegistro0001 *Registro0001() const { return m_0001.get(); }
    TRegistro0002 *Registro0002() const { return m_0002.get(); }
    TRegistro0990 *Registro0990() const { return m_0990.get(); }

    // Nothing is created here: these registers exist once per block, so each call returns the same
    // record and keeps what was already filled in. The same goes for 0005 and 0100, while the list
    // registers add a record per call.
    TRegistro0000 *Registro0000New() { return Registro0000(); }
    TRegistro0001 *Registro0001New() { return Registro0001(); }
    TRegistro0002 *Registro0002New() { return Registro0002(); }
    TRegistro0005 *Registro0005New() { return &m_0001->Registro0005; }
    TRegistro0100 *Registro0100New() { return &m_0001->Registro0100; }
    TRegistro0015 *Registro0015New() { return m_0001->Registro0015.New(); }
    TRegistro0150 *Registro0150New() { return m_0001->Registro0150.New(); }
    TRegistro0175 *Registro0175New();
    TRegistro0190 *Registro0190New() { return m_0001->Registro0190.New(); }
    TRegistro0200 *Registro0200New() { return m_0001->Registro0200.New(); }
    TRegistro0205 *Registro0205New();
    TRegistro0206 *Registro0206New();
    TRegistro0210 *Registro0210New();
    TRegistro0220 *Registro0220New();
    TRegistro0221 *Registro0221New();
    TRegistro0300 *Registro0300New() { return m_0001->Registro0300.New(); }
    // Returns the single 0305 inside the asset added last, so a 0300 must come first. A second
    // call for the same asset returns the same record.
    TRegistro0305 *Registro0305New() { return &m_0001->Registro0300.Last()->Registro0305; }
    TRegistro0400 *Registro0400New() { return m_0001->Registro0400.New(); }
    TRegistro0450 *Registro0450New() { return m_0001->Registro0450.New(); }
    TRegistro0460 *Registro0460New() { return m_0001->Registro0460.New(); }
    TRegistro0500 *Registro0500New() { return m_0001->Registro0500.New(); }
    TRegistro0600 *Registro0600New() { return m_0001->Registro0600.New(); }

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    // The field tables of the block's registers, for the layout checks.
    static std::vector<sped::Tabela> Tabelas();

    // Layout version and period start that the writers of every block compare.
    sped::Contexto contexto() const;

    // Number of registers written, raised by the writers and zeroed by CriaRegistros. Registers
    // 0000, 0001, 0002, 0100 and 0990 have no counter of their own.
    int Registro0005Count = 0, Registro0015Count = 0, Registro0150Count = 0, Registro0175Count = 0,
        Registro0190Count = 0, Registro0200Count = 0, Registro0205Count = 0, Registro0206Count = 0,
        Registro0210Count = 0, Registro0220Count = 0, Registro0221Count = 0, Registro0400Count = 0,
        Registro0300Count = 0, Registro0305Count = 0, Registro0450Count = 0, Registro0460Count = 0,
        Registro0500Count = 0, Registro0600Count = 0;

private:
    void WriteRegistro0002();
    void WriteRegistro0005(TRegistro0001 &r);
    void WriteRegistro0015(TRegistro0001 &r);
    void WriteRegistro0100(TRegistro0001 &r);
    void WriteRegistro0150(TRegistro0001 &r);
    // Takes its parent participant, not the 0001 root; in the same way the writers of 0205 to 0221
    // take an item and that of 0305 takes an asset.
    void WriteRegistro0175(TRegistro0150 &r);
    void WriteRegistro0190(TRegistro0001 &r);
    void WriteRegistro0200(TRegistro0001 &r);
    void WriteRegistro0205(TRegistro0200 &r);
    void WriteRegistro0206(TRegistro0200 &r);
    void WriteRegistro0210(TRegistro0200 &r);
    void WriteRegistro0220(TRegistro0200 &r);
    void WriteRegistro0221(TRegistro0200 &r);
    void WriteRegistro0300(TRegistro0001 &r);
    void WriteRegistro0305(TRegistro0300 &r);
    void WriteRegistro0400(TRegistro0001 &r);
    void WriteRegistro0450(TRegistro0001 &r);
    void WriteRegistro0460(TRegistro0001 &r);
    void WriteRegistro0500(TRegistro0001 &r);
    void WriteRegistro0600(TRegistro0001 &r);

    // One line from the register's field table, then one more line in QTD_LIN_0.
    template <class R>
    void linha(const char *reg, const R &r, sped::Campos<R> campos, const TWriteRegistroEvent &hook = {});

    // The four records are created and released together. Everything else in the block hangs below
    // m_0001.
    std::unique_ptr<TRegistro0000> m_0000;
    std::unique_ptr<TRegistro0001> m_0001;
    std::unique_ptr<TRegistro0002> m_0002;
    std::unique_ptr<TRegistro0990> m_0990;
};
}
