// The taxes and totals, the service tax, the invoice, its instalments and the payments.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

namespace
{
// Floating values taken to the nearest ten-thousandth.
double dezMilesimo(double v)
{
    return Money::fromDouble(v).toDouble();
}
} // namespace

void TDOVaNFeFRClass::CarregaCalculoImposto()
{
    TDANFEDataset &ds = *m_calculoImposto;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const TICMSTot &t = n.Total.ICMSTot;
    const TIBSCBSTot &ib = n.Total.IBSCBSTot;
    ds.Append();
    ds.Set("VBC", danfefr::real(t.vBC));
    ds.Set("VICMS", danfefr::real(t.vICMS));
    ds.Set("VBCST", danfefr::real(t.vBCST));
    ds.Set("VST", danfefr::real(t.vST));
    ds.Set("VProd", danfefr::real(t.vProd));
    ds.Set("VFrete", danfefr::real(t.vFrete));
    ds.Set("VSeg", danfefr::real(t.vSeg));
    ds.Set("VDesc", danfefr::real(t.vDesc));
    ds.Set("vICMSDeson", danfefr::real(t.vICMSDeson));
    ds.Set("VII", danfefr::real(t.vII));
    ds.Set("VIPI", danfefr::real(t.vIPI));
    ds.Set("VPIS", danfefr::real(t.vPIS));
    ds.Set("VCOFINS", danfefr::real(t.vCOFINS));
    ds.Set("VOutro", danfefr::real(t.vOutro));
    ds.Set("VNF", danfefr::real(t.vNF));
    if (o.ImprimeTributos == trbNormal || consumidor())
        ds.Set("VTotTrib", danfefr::real(t.vTotTrib));
    ds.Set("VTribPerc", o.ManterVTribPerc(danfefr::real(t.vTotTrib), danfefr::real(t.vProd), danfefr::real(t.vNF)));
    if (!o.FonteTributos.isEmpty())
        ds.Set("VTribFonte", QStringLiteral("(Fonte: ") + o.FonteTributos + u')');
    ds.Set("vTotPago", danfefr::real(t.vNF + n.pag.vTroco));
    ds.Set("vNFTot", dezMilesimo(n.Total.vNFTot));
    ds.Set("vCBS", dezMilesimo(ib.gCBS.vCBS));
    ds.Set("vIBS", dezMilesimo(ib.gIBS.vIBS));
    ds.Set("vIS", dezMilesimo(n.Total.ISTot.vIS));
    ds.Set("vTroco", danfefr::real(n.pag.vTroco));
    ds.Set("ValorApagar", danfefr::real(t.vNF));
    ds.Set("VFCP", danfefr::real(t.vFCP));
    ds.Set("VFCPST", danfefr::real(t.vFCPST));
    ds.Set("VFCPSTRet", danfefr::real(t.vFCPSTRet));
    ds.Set("VIPIDevol", danfefr::real(t.vIPIDevol));
    if (!o.ChaveTributos.isEmpty())
        ds.Set("VTribChave", QStringLiteral("(Chave: ") + o.ChaveTributos + u')');
    ds.Set("VTribFed", danfefr::real(o.vTribFed));
    ds.Set("VTribEst", danfefr::real(o.vTribEst));
    ds.Set("VTribMun", danfefr::real(o.vTribMun));
    ds.Set("vICMSUFDest", danfefr::real(t.vICMSUFDest));
    ds.Set("vFCPUFDest", danfefr::real(t.vFCPUFDest));
    ds.Set("qBCMono", danfefr::real(t.qBCMono));
    ds.Set("vICMSMono", danfefr::real(t.vICMSMono));
    ds.Set("qBCMonoReten", danfefr::real(t.qBCMonoReten));
    ds.Set("vICMSMonoReten", danfefr::real(t.vICMSMonoReten));
    ds.Set("vIBSUF", ib.gIBS.gIBSUFTot.vIBSUF);
    ds.Set("vIBSMun", ib.gIBS.gIBSMunTot.vIBSMun);
    ds.Set("vIBSMono", ib.gMono.vIBSMono);
    ds.Set("vCBSMono", ib.gMono.vCBSMono);
    ds.Set("vIBSMonoReten", ib.gMono.vIBSMonoReten);
    ds.Set("vCBSMonoReten", ib.gMono.vCBSMonoReten);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaISSQN()
{
    TDANFEDataset &ds = *m_issqn;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TISSQNtot &t = m_nfe->Total.ISSQNtot;
    ds.Append();
    ds.Set("vSERV", danfefr::real(t.vServ));
    ds.Set("vBC", danfefr::real(t.vBC));
    ds.Set("vISS", danfefr::real(t.vISS));
    ds.Set("vDescIncond", danfefr::real(t.vDescIncond));
    ds.Set("vISSRet", danfefr::real(t.vISSRet));
    ds.Post();
}

void TDOVaNFeFRClass::CarregaFatura()
{
    TDANFEDataset &ds = *m_fatura;
    ds.Recriar();
    if (!m_nfe || !m_owner->ExibeCampoFatura)
        return;
    const TNFe &n = *m_nfe;
    const TFat &f = n.Cobr.Fat;
    const bool v4 = n.infNFe.Versao >= 4.0;
    ds.Append();
    ds.Set("iForma", int(n.Ide.indPag));
    if (v4)
        ds.Set("Pagamento", QStringLiteral("DADOS DA FATURA"));
    else if (n.Ide.indPag == ipVista)
        ds.Set("Pagamento", QStringLiteral("PAGAMENTO À VISTA"));
    else if (n.Ide.indPag == ipPrazo)
        ds.Set("Pagamento", QStringLiteral("PAGAMENTO A PRAZO"));
    else if (n.Ide.indPag == ipOutras)
        ds.Set("Pagamento", QStringLiteral("OUTROS"));
    if (!f.nFat.isEmpty())
    {
        ds.Set("nFat", f.nFat);
        ds.Set("vOrig", danfefr::real(f.vOrig));
        ds.Set("vDesc", danfefr::real(f.vDesc));
        ds.Set("vLiq", danfefr::real(f.vLiq));
    }
    if (f.nFat.isEmpty() && (v4 || n.Ide.indPag == ipOutras))
        ds.Cancel();
    else
        ds.Post();
}

void TDOVaNFeFRClass::CarregaDuplicatas()
{
    TDANFEDataset &ds = *m_duplicatas;
    ds.Recriar();
    if (!m_nfe || !m_owner->ExibeCampoDuplicata)
        return;
    for (const TDupCollectionItem &d : m_nfe->Cobr.Dup)
    {
        ds.Append();
        ds.Set("NDup", d.nDup);
        ds.Set("DVenc", danfefmt::data(d.dVenc));
        ds.Set("VDup", danfefr::real(d.vDup));
        ds.Set("ChaveNFe", m_nfe->infNFe.ID);
        ds.Post();
    }
}

void TDOVaNFeFRClass::CarregaPagamento()
{
    TDANFEDataset &ds = *m_pagamento;
    ds.Recriar();
    if (!m_nfe || m_owner->ExibeCampoDePagamento != eipQuadro)
        return;
    for (const TpagCollectionItem &p : m_nfe->pag)
    {
        ds.Append();
        ds.Set("tPag", pcnConversaoNFe::FormaPagamentoToDescricao(p.tPag, p.xPag));
        ds.Set("vPag", danfefr::real(p.vPag));
        ds.Set("CNPJ", danfefmt::cnpjCpf(p.CNPJ.rightJustified(14, u'0')));
        ds.Set("tBand", pcnConversaoNFe::BandeiraCartaoToDescStr(p.tBand));
        ds.Set("cAut", p.cAut);
        ds.Post();
    }
    if (m_nfe->pag.vTroco > Money())
    {
        ds.Append();
        ds.Set("tPag", QStringLiteral("Troco R$"));
        ds.Set("vPag", danfefr::real(m_nfe->pag.vTroco));
        ds.Post();
    }
}
