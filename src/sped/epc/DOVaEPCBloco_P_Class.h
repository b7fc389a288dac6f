#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_P.h"

namespace epc
{
class TBloco_P : public TBlocoEPCPadrao<TRegistroP001, TRegistroP990, &TRegistroP990::QTD_LIN_P, 'P'>
{
public:
    TBloco_P();
    ~TBloco_P() override;

    TRegistroP001 *RegistroP001() const { return m_abre.get(); }
    TRegistroP990 *RegistroP990() const { return m_fecha.get(); }
    TRegistroP001 *RegistroP001New() { return RegistroP001(); }

    void WriteRegistroP001() { WriteAbertura(); }
    void WriteRegistroP990() { WriteFechamento(); }
};
}
