#include "reports/Registro.h"

#include "core/FormRegistry.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "reports/estatistica/frm_StatusPro2.h"

namespace reports
{
void registraJanelas()
{
    forms::registra<TfrmGrafProd>(QStringLiteral("TfrmGrafProd"), &frmGrafProd);
    forms::registra<TfrmStatusPro>(QStringLiteral("TfrmStatusPro"), &frmStatusPro);
    forms::registra<TfrmStatusPro2>(QStringLiteral("TfrmStatusPro2"), &frmStatusPro2);
}
} // namespace reports
