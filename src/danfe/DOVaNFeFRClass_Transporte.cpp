// The transport: carrier, vehicle, volumes.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"

void TDOVaNFeFRClass::CarregaTransportador()
{
    TDANFEDataset &ds = *m_transportador;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TTransp &t = m_nfe->Transp;
    bool ok = false;
    const TpcnVersaoDF versao = pcnConversaoNFe::DblToVersaoDF(ok, m_nfe->infNFe.Versao);
    ds.Append();
    ds.Set("ModFrete", pcnConversaoNFe::modFreteToDesStr(t.modFrete, ok ? versao : ve400));
    ds.Set("CNPJCPF", danfefmt::cnpjCpf(t.Transporta.CNPJCPF));
    ds.Set("XNome", t.Transporta.xNome);
    ds.Set("IE", t.Transporta.IE);
    ds.Set("XEnder", t.Transporta.xEnder);
    ds.Set("XMun", CollateBr(t.Transporta.xMun));
    ds.Set("UF", t.Transporta.UF);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaVeiculo()
{
    TDANFEDataset &ds = *m_veiculo;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TveicTransp &v = m_nfe->Transp.veicTransp;
    ds.Append();
    ds.Set("PLACA", v.placa);
    ds.Set("UF", v.UF);
    ds.Set("RNTC", v.RNTC);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaVolumes()
{
    TDANFEDataset &ds = *m_volumes;
    ds.Recriar();
    if (!m_nfe)
        return;
    for (const TVolCollectionItem &v : m_nfe->Transp.Vol)
    {
        ds.Append();
        ds.Set("QVol", double(v.qVol));
        ds.Set("Esp", v.esp);
        ds.Set("Marca", v.marca);
        ds.Set("NVol", v.nVol);
        ds.Set("PesoL", danfefr::real(v.pesoL));
        ds.Set("PesoB", danfefr::real(v.pesoB));
        ds.Post();
    }
}
