#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_I.h"

namespace epc
{
class TBloco_I : public TBlocoEPCPadrao<TRegistroI001, TRegistroI990, &TRegistroI990::QTD_LIN_I, 'I'>
{
public:
    TBloco_I();
    ~TBloco_I() override;

    TRegistroI001 *RegistroI001() const { return m_abre.get(); }
    TRegistroI990 *RegistroI990() const { return m_fecha.get(); }
    TRegistroI001 *RegistroI001New() { return RegistroI001(); }

    void WriteRegistroI001() { WriteAbertura(); }
    void WriteRegistroI990() { WriteFechamento(); }
};
}
