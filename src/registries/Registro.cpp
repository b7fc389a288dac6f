#include "registries/Registro.h"

#include "core/FormRegistry.h"
#include "registries/fornecedores/frm_FornecCli.h"

namespace registries
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmFornecCli>(QStringLiteral("TfrmFornecCli"), &frmFornecCli);
}
} // namespace registries
