#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_D.h"

namespace epc
{
class TBloco_D : public TBlocoEPCPadrao<TRegistroD001, TRegistroD990, &TRegistroD990::QTD_LIN_D, 'D'>
{
public:
    TBloco_D();
    ~TBloco_D() override;

    TRegistroD001 *RegistroD001() const { return m_abre.get(); }
    TRegistroD990 *RegistroD990() const { return m_fecha.get(); }
    TRegistroD001 *RegistroD001New() { return RegistroD001(); }

    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteFechamento(); }
};
}
