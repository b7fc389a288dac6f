#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_K.h"

namespace efd
{
class TBloco_K : public TBlocoEFDPadrao<TRegistroK001, TRegistroK990, &TRegistroK990::QTD_LIN_K, 'K'>
{
public:
    TBloco_K();
    ~TBloco_K() override;

    TRegistroK001 *RegistroK001() const { return m_abre.get(); }
    TRegistroK990 *RegistroK990() const { return m_fecha.get(); }
    TRegistroK001 *RegistroK001New() { return RegistroK001(); }

    void WriteRegistroK001() { WriteAbertura(); }
    void WriteRegistroK990() { WriteFechamento(); }
};
}
