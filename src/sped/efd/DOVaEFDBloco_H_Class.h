#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_H.h"

namespace efd
{
class TBloco_H : public TBlocoEFDPadrao<TRegistroH001, TRegistroH990, &TRegistroH990::QTD_LIN_H, 'H'>
{
public:
    TBloco_H();
    ~TBloco_H() override;

    TRegistroH001 *RegistroH001() const { return m_abre.get(); }
    TRegistroH990 *RegistroH990() const { return m_fecha.get(); }
    TRegistroH001 *RegistroH001New() { return RegistroH001(); }

    void WriteRegistroH001() { WriteAbertura(); }
    void WriteRegistroH990() { WriteFechamento(); }
};
}
