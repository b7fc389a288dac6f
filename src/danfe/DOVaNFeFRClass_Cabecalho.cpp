// The note's head: identification, emitter, recipient, pick-up and delivery places.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"

void TDOVaNFeFRClass::CarregaIdentificacao()
{
    TDANFEDataset &ds = *m_identificacao;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TNFe &n = *m_nfe;
    const TIde &ide = n.Ide;
    const bool cons = consumidor();
    ds.Append();
    ds.Set("Id", DOVaDFeUtil::RemoverLiteralChave(n.infNFe.ID));
    ds.Set("Versao", n.infNFe.Versao);
    ds.Set("Chave", DOVaDFeUtil::FormatarChaveAcesso(n.infNFe.ID));
    ds.Set("cUF", danfefr::digitos(ide.cUF));
    ds.Set("cNF", danfefr::digitos(ide.cNF));
    ds.Set("NatOp", ide.natOp);
    ds.Set("IndPag", pcnConversaoNFe::IndpagToStr(ide.indPag));
    ds.Set("Mod_", danfefr::digitos(ide.modelo));
    ds.Set("Serie", danfefr::digitos(ide.serie));
    ds.Set("NNF", m_owner->FormatarNumeroDocumento
                      ? DOVaDFeUtil::FormatarNumeroDocumentoFiscal(danfefr::digitos(ide.nNF))
                      : danfefr::digitos(ide.nNF));
    ds.Set("DEmi", cons ? danfefmt::dataHora(ide.dEmi) : danfefmt::data(ide.dEmi));
    ds.Set("DSaiEnt", danfefmt::data(ide.dSaiEnt));
    ds.Set("TpNF", pcnConversao::tpNFToStr(ide.tpNF));
    ds.Set("CMunFG", danfefr::digitos(ide.cMunFG));
    ds.Set("TpImp", pcnConversao::TpImpToStr(ide.tpImp));
    ds.Set("TpEmis", pcnConversao::TpEmisToStr(ide.tpEmis));
    ds.Set("CDV", danfefr::digitos(ide.cDV));
    ds.Set("TpAmb", pcnConversao::TpAmbToStr(ide.tpAmb));
    ds.Set("FinNFe", pcnConversaoNFe::FinNFeToStr(ide.finNFe));
    ds.Set("ProcEmi", pcnConversao::procEmiToStr(ide.procEmi));
    ds.Set("VerProc", ide.verProc);
    QTime saida;
    if (qFuzzyCompare(n.infNFe.Versao, 2.0))
        saida = ide.hSaiEnt.isValid() ? ide.hSaiEnt.time() : QTime();
    else
        saida = ide.dSaiEnt.isValid() ? ide.dSaiEnt.time() : QTime();
    ds.Set("HoraSaida", saida.isValid() && saida != QTime(0, 0) ? danfefmt::hora(saida) : QString());
    if (cons)
    {
        QString msg;
        if (ide.tpEmis != teNormal && n.procNFe.nProt.isEmpty())
            msg = QStringLiteral("EMITIDA EM CONTINGÊNCIA") + danfefmt::CRLF + QStringLiteral("Pendente de autorização");
        if (ide.tpAmb == taHomologacao)
            msg += danfefmt::CRLF + danfefmt::CRLF + QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        ds.Set("MensagemFiscal", danfefr::aparado(msg));
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty() && m_owner->DOVaNFe())
            url = m_owner->DOVaNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, n.infNFe.Versao);
        ds.Set("URL", url);
    }
    else
    {
        ds.Set("MensagemFiscal", QString());
        ds.Set("URL", QString());
        ds.Set("xPed", n.compra.xPed);
    }
    ds.Post();
}

// The address fields the emitter and the recipient share.
void TDOVaNFeFRClass::carregaEndereco(TDANFEDataset &ds, const TenderEmit &end)
{
    ds.Set("XLgr", end.xLgr);
    ds.Set("Nro", end.nro);
    ds.Set("XCpl", end.xCpl);
    ds.Set("XBairro", end.xBairro);
    ds.Set("CMun", danfefr::digitos(end.cMun));
    ds.Set("XMun", CollateBr(end.xMun));
    ds.Set("UF", end.UF);
    ds.Set("CEP", danfefmt::cep(end.CEP));
    ds.Set("CPais", danfefr::digitos(end.cPais));
    ds.Set("XPais", end.xPais);
    ds.Set("Fone", danfefmt::fone(end.fone));
}

void TDOVaNFeFRClass::CarregaEmitente()
{
    TDANFEDataset &ds = *m_emitente;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TEmit &e = m_nfe->Emit;
    const TenderEmit &end = e.EnderEmit;
    ds.Append();
    ds.Set("CNPJ", danfefmt::cnpjCpf(e.CNPJCPF));
    ds.Set("XNome", m_owner->ManterNomeImpresso(e.xNome, e.xFant));
    ds.Set("XFant", e.xFant);
    carregaEndereco(ds, end);
    ds.Set("IE", e.IE);
    ds.Set("IM", e.IM);
    ds.Set("IEST", e.IEST);
    ds.Set("CRT", pcnConversaoNFe::CRTToStr(e.CRT));
    const bool simples = e.CRT == crtSimplesNacional || e.CRT == crtMEI;
    ds.Set("DESCR_CST", simples ? QStringLiteral("CSOSN / CST") : QStringLiteral("CST"));
    const auto campo = [&ds](const char *c) { return ds.Get(c).toString().trimmed(); };
    QString dados = campo("XLgr") + QStringLiteral(", ") + campo("Nro");
    if (!campo("XCpl").isEmpty())
        dados += QStringLiteral(", ") + campo("XCpl");
    dados += QStringLiteral(" - ") + campo("XBairro") + QStringLiteral(" - ") + campo("XMun") +
             QStringLiteral(" - ") + campo("UF") + QStringLiteral(" - CEP: ") + campo("CEP") + u'\r' +
             QStringLiteral(" Fone: ") + campo("Fone");
    if (!m_owner->Site.trimmed().isEmpty())
        dados += u'\r' + m_owner->Site.trimmed();
    if (!m_owner->Email.trimmed().isEmpty())
        dados += u'\r' + m_owner->Email.trimmed();
    ds.Set("DADOS_ENDERECO", dados);
    static const char *const regimes[] = {"1 - SIMPLES NACIONAL", "2 - SIMPLES NACIONAL - EXCESSO DE SUBLIMITE",
                                          "3 - REGIME NORMAL", "4 - MEI"};
    ds.Set("CRT_Descricao", QString::fromUtf8(regimes[e.CRT <= crtMEI ? int(e.CRT) : 2]));
    ds.Post();
}

void TDOVaNFeFRClass::CarregaDestinatario()
{
    TDANFEDataset &ds = *m_destinatario;
    ds.Recriar();
    if (!m_nfe)
        return;
    const TDest &d = m_nfe->Dest;
    const TEnderDest &end = d.EnderDest;
    ds.Append();
    ds.Set("CNPJCPF", !d.idEstrangeiro.isEmpty() ? d.idEstrangeiro : danfefmt::cnpjCpf(d.CNPJCPF));
    ds.Set("XNome", d.xNome);
    carregaEndereco(ds, end);
    ds.Set("IE", d.IE);
    QString consumidor;
    if (this->consumidor())
    {
        const auto campo = [&ds](const char *c) { return ds.Get(c).toString().trimmed(); };
        if (!d.idEstrangeiro.isEmpty())
            consumidor = QStringLiteral("ESTRANGEIRO: ") + campo("CNPJCPF") + u' ' + campo("XNome");
        else if (campo("CNPJCPF").isEmpty())
            consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        else
            consumidor = (d.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                                  : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                         campo("CNPJCPF") + u' ' + campo("XNome");
        if (!campo("XLgr").isEmpty())
            consumidor += u'\r' + campo("XLgr") + QStringLiteral(", ") + campo("Nro");
        if (!campo("XCpl").isEmpty())
            consumidor += u'\r' + campo("XCpl");
        if (!campo("XMun").isEmpty())
            consumidor += u'\r' + campo("XBairro") + QStringLiteral(" - ") + campo("XMun") + u'/' + campo("UF");
    }
    ds.Set("Consumidor", consumidor);
    ds.Post();
}

void TDOVaNFeFRClass::carregaLocal(TDANFEDataset &ds, bool entrega)
{
    ds.Recriar();
    if (!m_nfe)
        return;
    const TRetirada &l = entrega ? static_cast<const TRetirada &>(m_nfe->Entrega) : m_nfe->Retirada;
    if (l.xLgr.isEmpty())
        return;
    ds.Append();
    ds.Set("CNPJ", danfefmt::cnpjCpf(l.CNPJCPF));
    ds.Set("XLgr", l.xLgr);
    ds.Set("Nro", l.nro);
    ds.Set("XCpl", l.xCpl);
    ds.Set("XBairro", l.xBairro);
    ds.Set("CMun", danfefr::digitos(l.cMun));
    ds.Set("XMun", CollateBr(l.xMun));
    ds.Set("UF", l.UF);
    ds.Set("XNome", l.xNome);
    ds.Set("CEP", danfefmt::cep(l.CEP));
    ds.Set("XPais", l.xPais);
    ds.Set("Fone", danfefmt::fone(l.fone));
    ds.Set("IE", l.IE);
    ds.Post();
}

void TDOVaNFeFRClass::CarregaLocalRetirada()
{
    carregaLocal(*m_localRetirada, false);
}

void TDOVaNFeFRClass::CarregaLocalEntrega()
{
    carregaLocal(*m_localEntrega, true);
}
