#include "finance/Registro.h"

#include "core/FormRegistry.h"
#include "finance/bancos/RegistroBancos.h"
#include "finance/cartoes/RegistroCartoes.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "finance/conciliacao/frm_BcoEntraExtrato.h"
#include "finance/conciliacao/frm_BcoExtratoImp.h"
#include "finance/consultas/RegistroConsultas.h"
#include "finance/convenios/RegistroConvenios.h"
#include "finance/dre/frm_Despesas.h"
#include "finance/dre/frm_DreConsulta.h"
#include "finance/dre/frm_DreImpressao.h"
#include "finance/dre/frm_DreInfDet.h"
#include "finance/dre/frm_DreInfTit.h"
#include "finance/dre/frm_ParamDRE.h"
#include "finance/dre/frm_RelDespesas.h"
#include "finance/pagamentos/RegistroPagamentos.h"
#include "finance/recebimentos/RegistroRecebimentos.h"
#include "finance/relatorios/frm_MovFinanEstoque.h"
#include "finance/relatorios/frm_RelDesp.h"
#include "finance/relatorios/frm_RelFluxo.h"
#include "finance/relatorios/frm_RelFinan.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "finance/titulos/frm_ContasDiversos.h"
#include "finance/titulos/frm_ParcelasAlt.h"

namespace finance
{
void registraJanelas()
{
    forms::registra<TfrmContasDiversos>(QStringLiteral("TfrmContasDiversos"));
    forms::registra<TfrmConsPagDiv>(QStringLiteral("TfrmConsPagDiv"));
    forms::registra<TfrmParcelasAlt>(QStringLiteral("TfrmParcelasAlt"));
    registraBancos();
    registraPagamentos();
    forms::registraComo<TfrmDespesas>(QStringLiteral("TfrmDespesas"), TfrmDespesas::despesas());
    forms::registraComo<TfrmDespesas>(QStringLiteral("TfrmReceitas"), TfrmDespesas::receitas());
    forms::registra<TfrmParamDRE>(QStringLiteral("TfrmParamDRE"));
    forms::registra<TfrmDreInfTit>(QStringLiteral("TfrmDreInfTit"));
    forms::registra<TfrmDreInfDet>(QStringLiteral("TfrmDreInfDet"));
    forms::registra<TfrmDreConsulta>(QStringLiteral("TfrmDreConsulta"));
    forms::registra<TfrmDreImpressao>(QStringLiteral("TfrmDreImpressao"));
    forms::registraComo<TfrmRelDespesas>(QStringLiteral("TfrmRelDespesas"), TfrmRelDespesas::Despesas);
    forms::registraComo<TfrmRelDespesas>(QStringLiteral("TfrmRelReceitas"), TfrmRelDespesas::Receitas);
    registraConvenios();
    registraRecebimentos();
    registraCartoes();
    forms::registra<TfrmBcoEntraExtrato>(QStringLiteral("TfrmBcoEntraExtrato"));
    forms::registra<TfrmBcoSaiExtrato>(QStringLiteral("TfrmBcoSaiExtrato"));
    forms::registra<TfrmBcoConcilia>(QStringLiteral("TfrmBcoConcilia"));
    forms::registra<TfrmBcoExtratoImp>(QStringLiteral("TfrmBcoExtratoImp"));
    forms::registra<TfrmBcoExtratoImpCons>(QStringLiteral("TfrmBcoExtratoImpCons"));
    registraConsultas();
    forms::registraComo<TfrmRelDesp>(QStringLiteral("TfrmRelDesp"), TfrmRelDesp::Despesas);
    forms::registraComo<TfrmRelDesp>(QStringLiteral("TfrmRelRece"), TfrmRelDesp::Receitas);
    forms::registraComo<TfrmRelFluxo>(QStringLiteral("TfrmRelFluxo"), TfrmRelFluxo::Fluxo);
    forms::registraComo<TfrmRelFluxo>(QStringLiteral("TfrmRelVendasDesp"), TfrmRelFluxo::VendasDesp);
    forms::registra<TfrmRelFinan>(QStringLiteral("TfrmRelFinan"));
    forms::registra<TfrmMovFinanEstoque>(QStringLiteral("TfrmMovFinanEstoque"));
}
} // namespace finance
