/*
 * Ties seven window class names to the classes given to forms::registra, so that a window can be
 * opened by name, as the product windows do with the barcode query. The string is the key:
 * renaming a class means changing its literal here and wherever it is asked for.
 */
#include "fiscal/Registro.h"

#include "core/FormRegistry.h"
#include "fiscal/consulta/frm_IntegracaoFiscal.h"
#include "fiscal/exporta/frm_RevFaltantes.h"
#include "fiscal/parametros/frm_ParamFiscal.h"
#include "fiscal/relatorios/frm_CompVendCfop.h"
#include "fiscal/relatorios/frm_RelProdVendICMS.h"
#include "fiscal/revisao/frm_RevFiscalTotal.h"

namespace fiscal
{
void registraJanelas()
{
    forms::registra<TParam_Fiscal>(QStringLiteral("TParam_Fiscal"));
    forms::registra<TfrmIntegracaoFiscal>(QStringLiteral("TfrmIntegracaoFiscal"));
    forms::registra<TfrmIntegracaoFiscal2>(QStringLiteral("TfrmIntegracaoFiscal2"));
    forms::registra<TfrmRevFaltantes>(QStringLiteral("TfrmRevFaltantes"));
    forms::registra<TfrmCompVendCfop>(QStringLiteral("TfrmCompVendCfop"));
    forms::registra<TfrmRelProdVendICMS>(QStringLiteral("TfrmRelProdVendICMS"));
    forms::registra<TfrmRevFiscalTotal>(QStringLiteral("TfrmRevFiscalTotal"));
}
} // namespace fiscal
