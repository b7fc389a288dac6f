#include "finance/recebimentos/RegistroRecebimentos.h"

#include "core/FormRegistry.h"
#include "finance/recebimentos/frm_BaixaRecebCli.h"
#include "finance/recebimentos/frm_BaixaRecebMult.h"
#include "finance/recebimentos/frm_ConsReceb.h"
#include "finance/recebimentos/frm_ConsRecebEfet.h"
#include "finance/recebimentos/frm_EstornoReceb.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "finance/recebimentos/frm_TitulosReceber.h"

namespace finance
{
void registraRecebimentos()
{
    using forms::registra;
    registra<TfrmTitulosReceber>(QStringLiteral("TfrmTitulosReceber"));
    registra<TfrmConsReceb>(QStringLiteral("TfrmConsReceb"));
    registra<TfrmBaixaRecebMult>(QStringLiteral("TfrmBaixaRecebMult"));
    registra<TfrmSelecionaReceb>(QStringLiteral("TfrmSelecionaReceb"));
    registra<TfrmBaixaRecebCli>(QStringLiteral("TfrmBaixaRecebCli"));
    registra<TfrmSelecionaRecCli>(QStringLiteral("TfrmSelecionaRecCli"));
    registra<TfrmEstornoReceb>(QStringLiteral("TfrmEstornoReceb"));
    registra<TfrmConsRecebEfet>(QStringLiteral("TfrmConsRecebEfet"));
}
} // namespace finance
