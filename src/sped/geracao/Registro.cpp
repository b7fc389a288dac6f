#include "sped/geracao/Registro.h"

#include "core/FormRegistry.h"
#include "sped/geracao/itens/frm_ItensSped.h"

namespace sped::geracao
{
void registraJanelas()
{
    forms::registra<TfrmItensSped>(QStringLiteral("TfrmItensSped"), &frmItensSped);
}
} // namespace sped::geracao
