#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_E.h"

namespace efd
{
class TBloco_E : public TBlocoEFDPadrao<TRegistroE001, TRegistroE990, &TRegistroE990::QTD_LIN_E, 'E'>
{
public:
    TBloco_E();
    ~TBloco_E() override;

    TRegistroE001 *RegistroE001() const { return m_abre.get(); }
    TRegistroE990 *RegistroE990() const { return m_fecha.get(); }
    TRegistroE001 *RegistroE001New() { return RegistroE001(); }

    void WriteRegistroE001() { WriteAbertura(); }
    void WriteRegistroE990() { WriteFechamento(); }
};
}
