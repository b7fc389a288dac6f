#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_A.h"

namespace epc
{
class TBloco_A : public TBlocoEPCPadrao<TRegistroA001, TRegistroA990, &TRegistroA990::QTD_LIN_A, 'A'>
{
public:
    TBloco_A();
    ~TBloco_A() override;

    TRegistroA001 *RegistroA001() const { return m_abre.get(); }
    TRegistroA990 *RegistroA990() const { return m_fecha.get(); }
    TRegistroA001 *RegistroA001New() { return RegistroA001(); }

    void WriteRegistroA001() { WriteAbertura(); }
    void WriteRegistroA990() { WriteFechamento(); }
};
}
