#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_G.h"

namespace efd
{
class TBloco_G : public TBlocoEFDPadrao<TRegistroG001, TRegistroG990, &TRegistroG990::QTD_LIN_G, 'G'>
{
public:
    TBloco_G();
    ~TBloco_G() override;

    TRegistroG001 *RegistroG001() const { return m_abre.get(); }
    TRegistroG990 *RegistroG990() const { return m_fecha.get(); }
    TRegistroG001 *RegistroG001New() { return RegistroG001(); }

    void WriteRegistroG001() { WriteAbertura(); }
    void WriteRegistroG990() { WriteFechamento(); }
};
}
