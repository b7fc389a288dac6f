#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_1.h"

namespace epc
{
class TBloco_1 : public TBlocoEPCPadrao<TRegistro1001, TRegistro1990, &TRegistro1990::QTD_LIN_1, '1'>
{
public:
    TBloco_1();
    ~TBloco_1() override;

    TRegistro1001 *Registro1001() const { return m_abre.get(); }
    TRegistro1990 *Registro1990() const { return m_fecha.get(); }
    TRegistro1001 *Registro1001New() { return Registro1001(); }

    void WriteRegistro1001() { WriteAbertura(); }
    void WriteRegistro1990() { WriteFechamento(); }
};
}
