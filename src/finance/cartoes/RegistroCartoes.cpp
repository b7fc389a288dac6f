#include "finance/cartoes/RegistroCartoes.h"

#include "core/FormRegistry.h"
#include "finance/cartoes/frm_Cartoes.h"
#include "finance/cartoes/frm_FechaFin.h"
#include "finance/cartoes/frm_BaixaRecebCartoes.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "finance/cartoes/frm_SelecionaReceber.h"

namespace finance
{
void registraCartoes()
{
    using forms::registra;
    registra<TfrmCartoes>(QStringLiteral("TfrmCartoes"), &frmCartoes);
    registra<TfrmFechaFin>(QStringLiteral("TfrmFechaFin"), &frmFechaFin);
    registra<TfrmBaixaRecebCartoes>(QStringLiteral("TfrmBaixaRecebCartoes"), &frmBaixaRecebCartoes);
    registra<TfrmSelecionaCartoes>(QStringLiteral("TfrmSelecionaCartoes"), &frmSelecionaCartoes);
    registra<TfrmSelecionaReceber>(QStringLiteral("TfrmSelecionaReceber"), &frmSelecionaReceber);
}
} // namespace finance
