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
    registra<TfrmTitulosReceber>(QStringLiteral("TfrmTitulosReceber"), &frmTitulosReceber);
    registra<TfrmConsReceb>(QStringLiteral("TfrmConsReceb"), &frmConsReceb);
    registra<TfrmBaixaRecebMult>(QStringLiteral("TfrmBaixaRecebMult"), &frmBaixaRecebMult);
    registra<TfrmSelecionaReceb>(QStringLiteral("TfrmSelecionaReceb"), &frmSelecionaReceb);
    registra<TfrmBaixaRecebCli>(QStringLiteral("TfrmBaixaRecebCli"), &frmBaixaRecebCli);
    registra<TfrmSelecionaRecCli>(QStringLiteral("TfrmSelecionaRecCli"), &frmSelecionaRecCli);
    registra<TfrmEstornoReceb>(QStringLiteral("TfrmEstornoReceb"), &frmEstornoReceb);
    registra<TfrmConsRecebEfet>(QStringLiteral("TfrmConsRecebEfet"), &frmConsRecebEfet);
}
} // namespace finance
