#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_F.h"

namespace epc
{
class TBloco_F : public TBlocoEPCPadrao<TRegistroF001, TRegistroF990, &TRegistroF990::QTD_LIN_F, 'F'>
{
public:
    TBloco_F();
    ~TBloco_F() override;

    TRegistroF001 *RegistroF001() const { return m_abre.get(); }
    TRegistroF990 *RegistroF990() const { return m_fecha.get(); }
    TRegistroF001 *RegistroF001New() { return RegistroF001(); }

    void WriteRegistroF001() { WriteAbertura(); }
    void WriteRegistroF990() { WriteFechamento(); }
};
}
