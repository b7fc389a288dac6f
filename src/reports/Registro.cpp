#include "reports/Registro.h"

#include "core/FormRegistry.h"
#include "reports/abc/frm_AbcCliProd.h"
#include "reports/abc/frm_AbcClientes.h"
#include "reports/abc/frm_AbcProdCli.h"
#include "reports/abc/frm_RelABCQuantidade.h"
#include "reports/abc/frm_RelABCSecao.h"
#include "reports/abc/frm_RelABCSecaoSint.h"
#include "reports/abc/frm_RelABCValor.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "reports/estatistica/frm_StatusPro2.h"

namespace reports
{
void registraJanelas()
{
    forms::registra<TfrmRelABCValor>(QStringLiteral("TfrmRelABCValor"), &frmRelABCValor);
    forms::registra<TfrmRelABCQuantidade>(QStringLiteral("TfrmRelABCQuantidade"), &frmRelABCQuantidade);
    forms::registra<TfrmRelABCSecao>(QStringLiteral("TfrmRelABCSecao"), &frmRelABCSecao);
    forms::registra<TfrmRelABCSecaoSint>(QStringLiteral("TfrmRelABCSecaoSint"), &frmRelABCSecaoSint);
    forms::registra<TfrmAbcClientes>(QStringLiteral("TfrmAbcClientes"), &frmAbcClientes);
    forms::registra<TfrmAbcProdCli>(QStringLiteral("TfrmAbcProdCli"), &frmAbcProdCli);
    forms::registra<TfrmAbcCliProd>(QStringLiteral("TfrmAbcCliProd"), &frmAbcCliProd);
    forms::registra<TfrmGrafProd>(QStringLiteral("TfrmGrafProd"), &frmGrafProd);
    forms::registra<TfrmStatusPro>(QStringLiteral("TfrmStatusPro"), &frmStatusPro);
    forms::registra<TfrmStatusPro2>(QStringLiteral("TfrmStatusPro2"), &frmStatusPro2);
}
} // namespace reports
