/*
 * Enters the terminal report windows in the form registry, each under a text name and tied to its
 * class.
 */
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
    // In these entries the text repeats the class name; renaming a class does not change the text,
    // so the two must be kept in step by hand.
    registra<TfrmConsFatPDV>(QStringLiteral("TfrmConsFatPDV"));
    registra<TfrmConsFatPDVG>(QStringLiteral("TfrmConsFatPDVG"));
    registra<TfrmConsFaixa>(QStringLiteral("TfrmConsFaixa"));
    registra<TfrmConsFaixaG>(QStringLiteral("TfrmConsFaixaG"));
    registra<TfrmConsMovOp>(QStringLiteral("TfrmConsMovOp"));
    registra<TfrmConsMovOpG>(QStringLiteral("TfrmConsMovOpG"));
    registra<TfrmConsResOp>(QStringLiteral("TfrmConsResOp"));
    registra<TfrmConsResOpG>(QStringLiteral("TfrmConsResOpG"));
    registra<TfrmSobraFalta>(QStringLiteral("TfrmSobraFalta"));
    using fechamento::Janela;
    // One class serves two names, and the Janela value registered with each tells them apart.
    forms::registraComo<TfrmFechamento>(QStringLiteral("TfrmFechamentoOpeSintetico"), Janela::Operadores);
    forms::registraComo<TfrmFechamento>(QStringLiteral("TfrmFechamentoModalidade"), Janela::Modalidade);
}
} // namespace pos::relatorios
