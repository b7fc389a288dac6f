/*
 * Holds the block D record tree, lets callers grow it from the top down, and declares the block's
 * own part of the writing. The New methods take no parent: most of them reach it through the last
 * D010, and the detail ones through the last D100, D200 and so on beneath that, so the order of
 * calls decides where a record lands. The base template is told the opening and closing types and
 * which member holds the line total.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_D.h"

#include <vector>

namespace epc
{
class TBloco_D : public TBlocoEPCPadrao<TRegistroD001, TRegistroD990, &TRegistroD990::QTD_LIN_D, 'D'>
{
public:
    TBloco_D();
    ~TBloco_D() override;

    void CriaRegistros() override;

    TRegistroD001 *RegistroD001() const { return m_abre.get(); }
    TRegistroD990 *RegistroD990() const { return m_fecha.get(); }
    // Returns the existing opening record and adds nothing, so repeated calls give the same
    // pointer.
    TRegistroD001 *RegistroD001New() { return RegistroD001(); }
    // Gives the last D350 of the last D010 without creating one; earlier ones can't be reached
    // this way.
    TRegistroD350 *RegistroD350() const { return d010()->RegistroD350.Last(); }
    // The new D010 becomes the target of later calls: after adding a second one, RegistroD100New
    // appends under the second.
    TRegistroD010 *RegistroD010New() { return m_abre->RegistroD010.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroD100 *RegistroD100New() { return d010()->RegistroD100.New(); }
    TRegistroD200 *RegistroD200New() { return d010()->RegistroD200.New(); }
    TRegistroD300 *RegistroD300New() { return d010()->RegistroD300.New(); }
    TRegistroD350 *RegistroD350New() { return d010()->RegistroD350.New(); }
    TRegistroD500 *RegistroD500New() { return d010()->RegistroD500.New(); }
    TRegistroD600 *RegistroD600New() { return d010()->RegistroD600.New(); }
    // Needs a D100 under the current D010. After starting another D010, add its D100 before any
    // D101, because the previous D010's documents are no longer looked at.
    TRegistroD101 *RegistroD101New() { return d010()->RegistroD100.Last()->RegistroD101.New(); }
    TRegistroD105 *RegistroD105New() { return d010()->RegistroD100.Last()->RegistroD105.New(); }
    TRegistroD111 *RegistroD111New() { return d010()->RegistroD100.Last()->RegistroD111.New(); }
    TRegistroD201 *RegistroD201New() { return d010()->RegistroD200.Last()->RegistroD201.New(); }
    TRegistroD205 *RegistroD205New() { return d010()->RegistroD200.Last()->RegistroD205.New(); }
    TRegistroD209 *RegistroD209New() { return d010()->RegistroD200.Last()->RegistroD209.New(); }
    TRegistroD309 *RegistroD309New() { return d010()->RegistroD300.Last()->RegistroD309.New(); }
    TRegistroD359 *RegistroD359New() { return d010()->RegistroD350.Last()->RegistroD359.New(); }
    TRegistroD501 *RegistroD501New() { return d010()->RegistroD500.Last()->RegistroD501.New(); }
    TRegistroD505 *RegistroD505New() { return d010()->RegistroD500.Last()->RegistroD505.New(); }
    TRegistroD509 *RegistroD509New() { return d010()->RegistroD500.Last()->RegistroD509.New(); }
    TRegistroD601 *RegistroD601New() { return d010()->RegistroD600.Last()->RegistroD601.New(); }
    TRegistroD605 *RegistroD605New() { return d010()->RegistroD600.Last()->RegistroD605.New(); }
    TRegistroD609 *RegistroD609New() { return d010()->RegistroD600.Last()->RegistroD609.New(); }

    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    // Static, so the field tables can be read without building a block.
    static std::vector<sped::Tabela> Tabelas();

    int RegistroD010Count = 0, RegistroD100Count = 0, RegistroD101Count = 0, RegistroD105Count = 0,
        RegistroD111Count = 0, RegistroD200Count = 0, RegistroD201Count = 0, RegistroD205Count = 0,
        RegistroD209Count = 0, RegistroD300Count = 0, RegistroD309Count = 0, RegistroD350Count = 0,
        RegistroD359Count = 0, RegistroD500Count = 0, RegistroD501Count = 0, RegistroD505Count = 0,
        RegistroD509Count = 0, RegistroD600Count = 0, RegistroD601Count = 0, RegistroD605Count = 0,
        RegistroD609Count = 0;

protected:
    void WriteFilhos() override;

private:
    // Looked up again on each call, so the New methods follow a newly added D010 at once.
    TRegistroD010 *d010() const { return m_abre->RegistroD010.Last(); }
    // The document's model among the layout's codes (whole codes only); otherwise reported.
    void checaModelo(const char *reg, const QString &codMod, std::initializer_list<const char *> modelos);
    void WriteRegistroD010(TRegistroD010 &r);
};
}
