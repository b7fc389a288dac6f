#include "sales/Registro.h"

#include "core/FormRegistry.h"
#include "sales/rotas/frm_RotaGrade.h"
#include "sales/veiculos/frm_VeiculosGrid.h"
#include "sales/vendedores/frm_VendedorGrade.h"

namespace sales
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmRotaGrade>(QStringLiteral("TfrmRotaGrade"), &frmRotaGrade);
    registra<TfrmVeiculosGrid>(QStringLiteral("TfrmVeiculosGrid"), &frmVeiculosGrid);
    registra<TfrmVendedorGrade>(QStringLiteral("TfrmVendedorGrade"), &frmVendedorGrade);
}
} // namespace sales
