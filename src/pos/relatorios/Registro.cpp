#include "pos/relatorios/Registro.h"

#include "core/FormRegistry.h"
#include "pos/relatorios/frm_ConsFaixa.h"
#include "pos/relatorios/frm_ConsFatPDV.h"
#include "pos/relatorios/frm_ConsMovOp.h"
#include "pos/relatorios/frm_ConsResOp.h"
#include "pos/relatorios/frm_FechamentoOpe.h"
#include "pos/relatorios/frm_SobraFalta.h"

namespace pos::relatorios
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmConsFatPDV>(QStringLiteral("TfrmConsFatPDV"), &frmConsFatPDV);
    registra<TfrmConsFatPDVG>(QStringLiteral("TfrmConsFatPDVG"), &frmConsFatPDVG);
    registra<TfrmConsFaixa>(QStringLiteral("TfrmConsFaixa"), &frmConsFaixa);
    registra<TfrmConsFaixaG>(QStringLiteral("TfrmConsFaixaG"), &frmConsFaixaG);
    registra<TfrmConsMovOp>(QStringLiteral("TfrmConsMovOp"), &frmConsMovOp);
    registra<TfrmConsMovOpG>(QStringLiteral("TfrmConsMovOpG"), &frmConsMovOpG);
    registra<TfrmConsResOp>(QStringLiteral("TfrmConsResOp"), &frmConsResOp);
    registra<TfrmConsResOpG>(QStringLiteral("TfrmConsResOpG"), &frmConsResOpG);
    registra<TfrmSobraFalta>(QStringLiteral("TfrmSobraFalta"), &frmSobraFalta);
    registra<TfrmFechamentoOpeSintetico>(QStringLiteral("TfrmFechamentoOpeSintetico"), &frmFechamentoOpeSintetico);
    registra<TfrmFechamentoModalidade>(QStringLiteral("TfrmFechamentoModalidade"), &frmFechamentoModalidade);
}
} // namespace pos::relatorios
