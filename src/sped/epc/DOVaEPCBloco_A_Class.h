/*
 * Offers block A to callers as a set of New methods that build the tree and a base class that
 * writes it. Details go under the last document of the last establishment, so the calls must
 * follow the order A010, A100, then details.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_A.h"

#include <vector>

namespace epc
{
class TBloco_A : public TBlocoEPCPadrao<TRegistroA001, TRegistroA990, &TRegistroA990::QTD_LIN_A, 'A'>
{
public:
    TBloco_A();
    ~TBloco_A() override;

    void CriaRegistros() override;

    TRegistroA001 *RegistroA001() const { return m_abre.get(); }
    TRegistroA990 *RegistroA990() const { return m_fecha.get(); }
    TRegistroA001 *RegistroA001New() { return RegistroA001(); }
    TRegistroA100 *RegistroA100() const { return ultimoA100(); }
    TRegistroA010 *RegistroA010New() { return m_abre->RegistroA010.New(); }
    // Under the last parent; without one, the list's index error and nothing is created.
    TRegistroA100 *RegistroA100New() { return m_abre->RegistroA010.Last()->RegistroA100.New(); }
    TRegistroA110 *RegistroA110New() { return ultimoA100()->RegistroA110.New(); }
    TRegistroA111 *RegistroA111New() { return ultimoA100()->RegistroA111.New(); }
    TRegistroA120 *RegistroA120New() { return ultimoA100()->RegistroA120.New(); }
    TRegistroA170 *RegistroA170New() { return ultimoA100()->RegistroA170.New(); }

    void WriteRegistroA001() { WriteAbertura(); }
    void WriteRegistroA990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    static std::vector<sped::Tabela> Tabelas();

    int RegistroA010Count = 0, RegistroA100Count = 0, RegistroA110Count = 0, RegistroA111Count = 0,
        RegistroA120Count = 0, RegistroA170Count = 0;

protected:
    void WriteFilhos() override;

private:
    // Needs an A010 with at least one A100. WriteRegistroA100 empties the document list after
    // writing, so after a write pass a new A100 has to be created before RegistroA110New and the
    // other detail methods can be used.
    TRegistroA100 *ultimoA100() const { return m_abre->RegistroA010.Last()->RegistroA100.Last(); }
    void WriteRegistroA010(TRegistroA010 &r);
    void WriteRegistroA100(TRegistroA010 &r);
};
}
