// The datasets of the event and voiding prints.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnEventoNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/TextoNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

namespace
{
QString ambiente(TDOVaTipoAmbiente tpAmb)
{
    return tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}
} // namespace

void TDOVaNFeFRClass::CarregaDadosEventos()
{
    TDANFEDataset &ds = *m_eventos;
    ds.Recriar();
    const TInfEventoCollectionItem *item = eventoAtual();
    if (!item)
        return;
    const TInfEvento &ev = item->InfEvento;
    const TDetEvento &det = ev.detEvento;
    const TRetInfEvento &ret = item->RetInfEvento;
    const QString chave = ev.chNFe;
    const QString quebra = m_owner->CaractereQuebraDeLinha();
    // The typed texts as the event's XML carries them.
    const textonfe::Opcoes opcoes = textonfe::doEvento(componente().Configuracoes(), ev.tpEvento);
    const auto enviado = [&opcoes](const QString &t) { return textonfe::noXml(t, opcoes); };
    ds.Append();
    ds.Set("DescricaoTipoEvento", ev.DescricaoTipoEvento());
    ds.Set("Modelo", chave.mid(20, 2));
    ds.Set("Serie", chave.mid(22, 3));
    ds.Set("Numero", chave.mid(25, 9));
    ds.Set("MesAno", chave.mid(4, 2) + u'/' + chave.mid(2, 2));
    ds.Set("Barras", chave);
    ds.Set("ChaveAcesso", DOVaDFeUtil::FormatarChaveAcesso(chave));
    ds.Set("cOrgao", ev.cOrgao());
    ds.Set("tpAmb", ambiente(ev.tpAmb));
    ds.Set("dhEvento", ev.dhEvento);
    ds.Set("TipoEvento", ev.TipoEvento());
    ds.Set("DescEvento", ev.DescEvento());
    ds.Set("nSeqEvento", ev.nSeqEvento);
    ds.Set("versaoEvento", ev.versaoEvento);
    ds.Set("cStat", ret.cStat);
    ds.Set("xMotivo", ret.xMotivo);
    ds.Set("nProt", ret.nProt);
    ds.Set("dhRegEvento", ret.dhRegEvento);
    if (ev.tpEvento == teCCe || ev.tpEvento == teAtorInteressadoNFe)
    {
        QString cond = det.xCondUso();
        cond.replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"));
        if (!quebra.isEmpty())
            cond.replace(quebra, quebra + u'\r');
        QString correcao = enviado(det.xCorrecao);
        if (!quebra.isEmpty())
            correcao.replace(quebra, QStringLiteral("\r"));
        ds.Set("xCondUso", cond);
        ds.Set("xCorrecao", correcao);
    }
    if (ev.tpEvento == teAtorInteressadoNFe)
    {
        const QString doc = det.autXML.Count() > 0 ? det.autXML.Items(0).CNPJCPF : QString();
        QString just = (!doc.isEmpty() && doc.size() < 14 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + doc;
        if (det.tpAutorizacao != taNaoInformar)
            just += QStringLiteral(" - Tipo Autorização: ") + pcnConversaoNFe::AutorizacaoToStr(det.tpAutorizacao);
        ds.Set("xJust", just);
    }
    else if (ev.tpEvento == teInsucessoEntregaNFe)
        ds.Set("xJust", enviado(det.xJustMotivo));
    else
        ds.Set("xJust", enviado(det.xJust));
    ds.Post();
}

void TDOVaNFeFRClass::CarregaDadosInutilizacao()
{
    CarregaParametros();
    TDANFEDataset &ds = *m_inutilizacao;
    ds.Recriar();
    if (!m_inut)
        return;
    const TRetInutNFe &r = m_inut->RetInutNFe;
    ds.Append();
    ds.Set("ID", danfefr::semPrefixo(r.Id));
    ds.Set("CNPJ", danfefmt::cnpjCpf(r.CNPJ.trimmed().rightJustified(14, u'0')));
    ds.Set("nProt", r.nProt);
    ds.Set("Modelo", r.Modelo);
    ds.Set("Serie", r.Serie);
    ds.Set("Ano", r.ano);
    ds.Set("nNFIni", r.nNFIni);
    ds.Set("nNFFin", r.nNFFin);
    ds.Set("xJust", r.xJust);
    ds.Set("versao", r.versao);
    ds.Set("TpAmb", ambiente(r.tpAmb));
    ds.Set("verAplic", r.verAplic);
    ds.Set("cStat", r.cStat);
    ds.Set("xMotivo", r.xMotivo);
    ds.Set("cUF", pcnConversao::CodigoUFparaUF(r.cUF));
    ds.Set("dhRecbto", r.dhRecbto);
    ds.Post();
}
