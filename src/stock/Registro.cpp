#include "stock/Registro.h"

#include "core/FormRegistry.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "stock/transferencia/frm_ImpTransferencia.h"
#include "stock/transferencia/frm_Transferencia.h"

namespace stock
{
void registraJanelas()
{
    forms::registra<TfrmTransferencia>(QStringLiteral("TfrmTransferencia"), &frmTransferencia);
    forms::registra<TfrmExpProdutos>(QStringLiteral("TfrmExpProdutos"), &frmExpProdutos);
    forms::registra<TfrmImpTransferencia>(QStringLiteral("TfrmImpTransferencia"), &frmImpTransferencia);
}
} // namespace stock
