/*
 * Builds and writes block F of the EFD-Contribuições file as a tree: F001 at the top, F010 under
 * it, and the other registers under an F010 or under one of its children. Apart from the one for
 * F001, the New methods work on the last register of the level above and take no parent, so
 * callers must create registers in the order in which they belong in the file. The counters and
 * the private helpers serve the writing, which goes through WriteFilhos; Contador answers a count
 * by register code.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_F.h"

#include <vector>

namespace epc
{
class TBloco_F : public TBlocoEPCPadrao<TRegistroF001, TRegistroF990, &TRegistroF990::QTD_LIN_F, 'F'>
{
public:
    TBloco_F();
    ~TBloco_F() override;

    void CriaRegistros() override;

    TRegistroF001 *RegistroF001() const { return m_abre.get(); }
    TRegistroF990 *RegistroF990() const { return m_fecha.get(); }
    // Creates nothing: it answers the one F001 the block owns, as RegistroF001 does.
    TRegistroF001 *RegistroF001New() { return RegistroF001(); }
    // Moves the point where later registers go: after a second call, RegistroF100New and the
    // others attach to the second F010, and the first can no longer be reached through them.
    TRegistroF010 *RegistroF010New() { return m_abre->RegistroF010.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroF100 *RegistroF100New() { return f010()->RegistroF100.New(); }
    TRegistroF120 *RegistroF120New() { return f010()->RegistroF120.New(); }
    TRegistroF130 *RegistroF130New() { return f010()->RegistroF130.New(); }
    TRegistroF150 *RegistroF150New() { return f010()->RegistroF150.New(); }
    TRegistroF200 *RegistroF200New() { return f010()->RegistroF200.New(); }
    TRegistroF500 *RegistroF500New() { return f010()->RegistroF500.New(); }
    TRegistroF510 *RegistroF510New() { return f010()->RegistroF510.New(); }
    TRegistroF525 *RegistroF525New() { return f010()->RegistroF525.New(); }
    TRegistroF550 *RegistroF550New() { return f010()->RegistroF550.New(); }
    TRegistroF560 *RegistroF560New() { return f010()->RegistroF560.New(); }
    TRegistroF600 *RegistroF600New() { return f010()->RegistroF600.New(); }
    TRegistroF700 *RegistroF700New() { return f010()->RegistroF700.New(); }
    TRegistroF800 *RegistroF800New() { return f010()->RegistroF800.New(); }
    // Needs two open parents. With two F100 under the last F010 the F111 goes to the second; an
    // F100 of an earlier F010 is not considered.
    TRegistroF111 *RegistroF111New() { return f010()->RegistroF100.Last()->RegistroF111.New(); }
    TRegistroF129 *RegistroF129New() { return f010()->RegistroF120.Last()->RegistroF129.New(); }
    TRegistroF139 *RegistroF139New() { return f010()->RegistroF130.Last()->RegistroF139.New(); }
    // The one F205 of the last F200: answered, not created.
    TRegistroF205 *RegistroF205New() { return &f010()->RegistroF200.Last()->RegistroF205; }
    TRegistroF210 *RegistroF210New() { return f010()->RegistroF200.Last()->RegistroF210.New(); }
    TRegistroF211 *RegistroF211New() { return f010()->RegistroF200.Last()->RegistroF211.New(); }
    TRegistroF509 *RegistroF509New() { return f010()->RegistroF500.Last()->RegistroF509.New(); }
    TRegistroF519 *RegistroF519New() { return f010()->RegistroF510.Last()->RegistroF519.New(); }
    TRegistroF559 *RegistroF559New() { return f010()->RegistroF550.Last()->RegistroF559.New(); }
    TRegistroF569 *RegistroF569New() { return f010()->RegistroF560.Last()->RegistroF569.New(); }

    void WriteRegistroF001() { WriteAbertura(); }
    void WriteRegistroF990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    // One counter for each register code below F001; F001 and F990 have none here.
    int RegistroF010Count = 0, RegistroF100Count = 0, RegistroF111Count = 0, RegistroF120Count = 0,
        RegistroF129Count = 0, RegistroF130Count = 0, RegistroF139Count = 0, RegistroF150Count = 0,
        RegistroF200Count = 0, RegistroF205Count = 0, RegistroF210Count = 0, RegistroF211Count = 0,
        RegistroF500Count = 0, RegistroF509Count = 0, RegistroF510Count = 0, RegistroF519Count = 0,
        RegistroF525Count = 0, RegistroF550Count = 0, RegistroF559Count = 0, RegistroF560Count = 0,
        RegistroF569Count = 0, RegistroF600Count = 0, RegistroF700Count = 0, RegistroF800Count = 0;

protected:
    void WriteFilhos() override;

private:
    // Shared starting point of the New methods below F010. The parent is looked up at each call,
    // not remembered, so it follows the list as it grows.
    TRegistroF010 *f010() const { return m_abre->RegistroF010.Last(); }
    void WriteRegistroF010(TRegistroF010 &r);
    void WriteRegistroF200(TRegistroF200 &r);
    // F111, F129, F139, F211, F509, F519, F559 and F569: one line each, then the list's count.
    template <class P>
    void processos(const char *reg, const TDOVaRegistroList<P> &l, int &contador);
};
}
