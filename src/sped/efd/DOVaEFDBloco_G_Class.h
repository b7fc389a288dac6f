/*
 * Builds block G in memory and writes it out. Each New method from G125 down hangs its register on
 * the last parent created, so callers must create in file order: a G110, its G125, then that one's
 * G126 and G130, and the G140s after their G130. Writing starts in the base class and comes back
 * through WriteFilhos, which fills the counters.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_G.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block G of the EFD ICMS/IPI file: the ICMS credit on fixed assets (CIAP).
class TBloco_G : public TBlocoEFDPadrao<TRegistroG001, TRegistroG990, &TRegistroG990::QTD_LIN_G, 'G'>
{
public:
    TBloco_G();
    ~TBloco_G() override;

    void CriaRegistros() override;

    TRegistroG001 *RegistroG001() const { return m_abre.get(); }
    TRegistroG990 *RegistroG990() const { return m_fecha.get(); }
    // Creates nothing: repeated calls return the same opening register with its data untouched.
    TRegistroG001 *RegistroG001New() { return RegistroG001(); }

    TRegistroG110 *RegistroG110New() { return m_abre->RegistroG110.New(); }
    TRegistroG125 *RegistroG125New() { return ultimoPai(m_abre->RegistroG110, "G125", "G110")->RegistroG125.New(); }
    TRegistroG126 *RegistroG126New() { return g125("G126")->RegistroG126.New(); }
    TRegistroG130 *RegistroG130New() { return g125("G130")->RegistroG130.New(); }
    TRegistroG140 *RegistroG140New()
    {
        // A missing G110 or G125 surfaces as the list's index error; only a missing G130 gets the
        // error naming both registers.
        return ultimoPai(m_abre->RegistroG110.Last()->RegistroG125.Last()->RegistroG130, "G140", "G130")
            ->RegistroG140.New();
    }

    void WriteRegistroG001() { WriteAbertura(); }
    void WriteRegistroG990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    static std::vector<sped::Tabela> Tabelas();

    // These count lines written, not registers held: they stay 0 until the block is written.
    int RegistroG110Count = 0, RegistroG125Count = 0, RegistroG126Count = 0, RegistroG130Count = 0,
        RegistroG140Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroG110(TRegistroG001 &r);
    void WriteRegistroG125(TRegistroG110 &r);
    void WriteRegistroG126(TRegistroG125 &r);
    void WriteRegistroG130(TRegistroG125 &r);
    void WriteRegistroG140(TRegistroG130 &r);

private:
    // The last G125 of the last G110: with no G110 the list's index error, with no G125 the error naming both.
    TRegistroG125 *g125(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroG110.Last()->RegistroG125, filho, "G125");
    }
};
}
