#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_M.h"

namespace epc
{
class TBloco_M : public TBlocoEPCPadrao<TRegistroM001, TRegistroM990, &TRegistroM990::QTD_LIN_M, 'M'>
{
public:
    TBloco_M();
    ~TBloco_M() override;

    TRegistroM001 *RegistroM001() const { return m_abre.get(); }
    TRegistroM990 *RegistroM990() const { return m_fecha.get(); }
    TRegistroM001 *RegistroM001New() { return RegistroM001(); }

    void WriteRegistroM001() { WriteAbertura(); }
    void WriteRegistroM990() { WriteFechamento(); }
};
}
