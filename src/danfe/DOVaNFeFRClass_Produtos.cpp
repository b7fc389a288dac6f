// The items.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

namespace
{
// The rate rule of the IBS/CBS groups: the effective rate of a reduction, else the nominal one.
QString aliquotaIBSCBS(double nominal, const TgRed &red, double redutorCompraGov)
{
    if (!(red.pRedAliq > 0) && !(red.pAliqEfet > 0) && !(redutorCompraGov > 0))
        return danfefmt::aliquota(nominal);
    return danfefmt::aliquota(red.pAliqEfet);
}
} // namespace

void TDOVaNFeFRClass::CarregaDadosProdutos()
{
    if (m_parametros->rowCount() == 0)
        CarregaParametros();
    m_parametros->First();
    TDANFEDataset &ds = *m_dadosProdutos;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const QString q = o.CaractereQuebraDeLinha();
    const double redutor = n.Ide.gCompraGov.pRedutor;
    for (int i = 0; i < n.Det.Count(); ++i)
    {
        const TDetCollectionItem &det = const_cast<TNFe &>(n).Det.Items(i);
        const TProd &p = det.Prod;
        const TImposto &imp = det.Imposto;
        const TgIBSCBS &g = imp.IBSCBS.gIBSCBS;
        ds.Append();
        ds.Set("CProd", o.ManterCodigo(p.cEAN, p.cProd));
        ds.Set("cEAN", p.cEAN);
        ds.Set("XProd", QString(p.xProd).replace(q, QStringLiteral("\r")));
        ds.Set("infAdProd", o.ManterinfAdProd(n, i));
        ds.Set("NCM", p.NCM);
        ds.Set("EXTIPI", p.EXTIPI);
        ds.Set("genero", QString());
        ds.Set("CFOP", p.CFOP);
        ds.Set("UCom", p.uCom);
        ds.Set("QCom", danfefr::real(p.qCom));
        ds.Set("VUnCom", p.vUnCom);
        ds.Set("VProd", o.ManterVprod(p.vProd, p.vDesc));
        ds.Set("cEANTrib", p.cEANTrib);
        ds.Set("UTrib", p.uTrib);
        ds.Set("QTrib", danfefr::real(p.qTrib));
        ds.Set("vUnTrib", p.vUnTrib);
        ds.Set("vFrete", danfefmt::padrao(p.vFrete));
        ds.Set("vOutro", danfefmt::padrao(p.vOutro));
        ds.Set("vSeg", danfefmt::padrao(p.vSeg));
        ds.Set("vDesc", danfefmt::padrao(o.ManterVDesc(p.vDesc, p.vUnCom, danfefr::real(p.qCom))));
        ds.Set("ORIGEM", pcnConversao::OrigToStr(imp.ICMS.orig));
        ds.Set("CST", o.ManterCst(n.Emit.CRT, imp.ICMS.CSOSN, imp.ICMS.CST));
        ds.Set("vBC", danfefmt::padrao(imp.ICMS.vBC));
        ds.Set("pICMS", danfefmt::padrao(imp.ICMS.pICMS));
        ds.Set("vICMS", danfefmt::padrao(imp.ICMS.vICMS));
        ds.Set("vIPI", danfefmt::padrao(imp.IPI.vIPI));
        ds.Set("vIPIDevol", danfefmt::padrao(det.vIPIDevol));
        ds.Set("pIPI", danfefmt::padrao(imp.IPI.pIPI));
        ds.Set("VTotTrib", o.ManterdvTotTrib(imp.vTotTrib));
        ds.Set("ChaveNFe", n.infNFe.ID);
        ds.Set("vISSQN", danfefmt::padrao(imp.ISSQN.vISSQN));
        ds.Set("vBcISSQN", danfefmt::padrao(imp.ISSQN.vBC));
        ds.Set("vBcST", danfefmt::padrao(imp.ICMS.vBCST));
        ds.Set("pMVAST", danfefmt::padrao(imp.ICMS.pMVAST));
        ds.Set("pICMSST", danfefmt::padrao(imp.ICMS.pICMSST));
        ds.Set("vICMSST", danfefmt::padrao(imp.ICMS.vICMSST));
        ds.Set("DescricaoProduto", o.ManterXProd(n, i));
        const auto uCom = ds.Get("UCom").toString();
        const auto uTrib = ds.Get("UTrib").toString();
        const double qCom = ds.Get("QCom").toDouble(), qTrib = ds.Get("QTrib").toDouble();
        const double vUnCom = ds.Get("VUnCom").toDouble(), vUnTrib = ds.Get("vUnTrib").toDouble();
        if (o.ImprimeValor == iuTributavel)
        {
            ds.Set("Unidade", uTrib);
            ds.Set("Quantidade", o.FormatarQuantidade(qTrib, true));
            ds.Set("ValorUnitario", o.FormatarValorUnitario(vUnTrib));
        }
        else if (o.ImprimeValor == iuComercialETributavel && uCom != uTrib)
        {
            ds.Set("Unidade", o.ManterUnidades(uCom, uTrib));
            ds.Set("Quantidade", o.ManterQuantidades(qCom, qTrib));
            ds.Set("ValorUnitario", o.ManterValoresUnitarios(vUnCom, vUnTrib));
        }
        else
        {
            ds.Set("Unidade", uCom);
            ds.Set("Quantidade", o.FormatarQuantidade(qCom, true));
            ds.Set("ValorUnitario", o.FormatarValorUnitario(vUnCom));
        }
        ds.Set("ValorLiquido", danfefmt::padrao(o.CalcularValorLiquidoItem(n, i)));
        ds.Set("ValorAcrescimos", danfefmt::padrao(p.vOutro + p.vFrete + p.vSeg));
        ds.Set("ValorDescontos", danfefmt::padrao(o.CalcularValorDescontoItem(n, i)));
        ds.Set("xPed", p.xPed);
        ds.Set("nItemPed", p.nItemPed);
        ds.Set("vBCIPI", danfefmt::padrao(imp.IPI.vBC));
        ds.Set("cClassTrib", imp.IBSCBS.cClassTrib);
        ds.Set("vBCIBSCBS", danfefmt::padrao(g.vBC));
        ds.Set("pIBSUF", aliquotaIBSCBS(g.gIBSUF.pIBSUF, g.gIBSUF.gRed, redutor));
        ds.Set("vIBSUF", danfefmt::padrao(g.gIBSUF.vIBSUF));
        ds.Set("pIBSMun", aliquotaIBSCBS(g.gIBSMun.pIBSMun, g.gIBSMun.gRed, redutor));
        ds.Set("vIBSMun", danfefmt::padrao(g.gIBSMun.vIBSMun));
        ds.Set("pCBS", aliquotaIBSCBS(g.gCBS.pCBS, g.gCBS.gRed, redutor));
        ds.Set("vCBS", danfefmt::padrao(g.gCBS.vCBS));
        ds.Set("vBCIS", danfefmt::padrao(imp.ISel.vBCIS));
        ds.Set("pIS", danfefmt::aliquota(imp.ISel.pIS));
        ds.Set("vIS", danfefmt::padrao(imp.ISel.vIS));
        ds.Post();
    }
}
