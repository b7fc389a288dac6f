/*
 * Supplies the other blocks' writers with layout version and period start: version 0 without a
 * register 0000, DT_INI always the block's own.
 */
#include "sped/efd/DOVaEFDBlocoBase.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
sped::Contexto TBlocoEFD::contexto() const
{
    return {Bloco_0 && Bloco_0->Registro0000() ? int(Bloco_0->Registro0000()->COD_VER) : 0, DT_INI};
}
}
