#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_C.h"

namespace epc
{
class TBloco_C : public TBlocoEPCPadrao<TRegistroC001, TRegistroC990, &TRegistroC990::QTD_LIN_C, 'C'>
{
public:
    TBloco_C();
    ~TBloco_C() override;

    TRegistroC001 *RegistroC001() const { return m_abre.get(); }
    TRegistroC990 *RegistroC990() const { return m_fecha.get(); }
    TRegistroC001 *RegistroC001New() { return RegistroC001(); }

    void WriteRegistroC001() { WriteAbertura(); }
    void WriteRegistroC990() { WriteFechamento(); }
};
}
