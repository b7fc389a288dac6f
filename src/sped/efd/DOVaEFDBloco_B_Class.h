#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_B.h"

namespace efd
{
class TBloco_B : public TBlocoEFDPadrao<TRegistroB001, TRegistroB990, &TRegistroB990::QTD_LIN_B, 'B'>
{
public:
    TBloco_B();
    ~TBloco_B() override;

    TRegistroB001 *RegistroB001() const { return m_abre.get(); }
    TRegistroB990 *RegistroB990() const { return m_fecha.get(); }
    TRegistroB001 *RegistroB001New() { return RegistroB001(); }

    void WriteRegistroB001() { WriteAbertura(); }
    void WriteRegistroB990() { WriteFechamento(); }
};
}
