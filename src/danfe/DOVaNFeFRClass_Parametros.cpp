// The print's parameters: the watermark messages, the protocol or contingency box, the owner's options.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"

#include <QFile>
#include <QFileInfo>

namespace
{
bool cancelada(int cStat)
{
    return cStat == 101 || cStat == 151 || cStat == 155;
}

bool denegada(int cStat)
{
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

QString textoProtocolo(const TProcDFe &p)
{
    return p.nProt + u' ' + danfefmt::dataHora(p.dhRecbto);
}
} // namespace

void TDOVaNFeFRClass::AdicionaMensagem0(const QString &mensagem)
{
    QString m = m_parametros->Get("Mensagem0").toString();
    if (!m.isEmpty())
        m += danfefmt::CRLF;
    m += mensagem;
    m_parametros->Set("Mensagem0", danfefr::aparado(m));
}

void TDOVaNFeFRClass::CarregaParametros()
{
    TDANFEDataset &ds = *m_parametros;
    TDOVaNFeDANFEFR &o = *m_owner;
    ds.Recriar();
    ds.Append();
    ds.Set("poscanhoto", danfefr::digitos(int(o.PosCanhoto)));
    ds.Set("poscanhotolayout", danfefr::digitos(int(o.PosCanhotoLayout)));
    ds.Set("ResumoCanhoto", QString());
    ds.Set("Mensagem0", QString());
    ds.Set("Contingencia_ID", QString());
    ds.Set("ConsultaAutenticidade", QStringLiteral("Consulta de autenticidade no portal nacional da NF-e") + u'\r' +
                                        PortalNacional() + QStringLiteral(" ou no site da Sefaz autorizadora"));
    ds.Set("ExibeICMSDesoneradoComoDesconto", o.ExibeICMSDesoneradoComoDesconto);
    ds.Set("ExibeQrCodeNFe", m_nfe && m_nfe->Ide.modelo == 55 && !m_nfe->infNFeSupl.qrCode.trimmed().isEmpty()
                                 ? QStringLiteral("S")
                                 : QStringLiteral("N"));
    if (m_nfe && !m_nfe->infNFe.ID.isEmpty())
    {
        carregaAvisos();
        carregaProtocolo();
        ds.Set("QtdeItens", m_nfe->Det.Count());
    }
    carregaOpcoes();
    ds.Post();
    ds.First();
}

// The stub's summary and the watermark messages of a note's state.
void TDOVaNFeFRClass::carregaAvisos()
{
    TDANFEDataset &ds = *m_parametros;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const TProcDFe &p = n.procNFe;
    if (o.ExibeResumoCanhoto)
        ds.Set("ResumoCanhoto", !o.TextoResumoCanhoto.isEmpty()
                                    ? o.TextoResumoCanhoto
                                    : QStringLiteral("Emissão: ") + danfefmt::data(n.Ide.dEmi) +
                                          QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                          QStringLiteral("  Valor Total: ") +
                                          danfefmt::padrao(n.Total.ICMSTot.vNF));
    if (n.Ide.tpAmb == taHomologacao)
        AdicionaMensagem0(QStringLiteral("SEM VALOR FISCAL"));
    if (cancelada(p.cStat) || p.cStat == 135 || o.NFeCancelada)
        AdicionaMensagem0(QStringLiteral("NFE CANCELADA"));
    if (denegada(p.cStat))
        AdicionaMensagem0(QStringLiteral("NFe DENEGADA pelo Fisco"));
    if (o.ProtocoloNFe.isEmpty() && p.nProt.isEmpty())
        AdicionaMensagem0(QStringLiteral("Sem Autorização de Uso da SEFAZ"));
    if (n.Ide.tpImp == tiSimplificado)
        AdicionaMensagem0(QStringLiteral("EMISSÃO NORMAL"));
}

// The box under the key: the authorisation, cancellation or denial protocol, or the contingency data.
void TDOVaNFeFRClass::carregaProtocolo()
{
    TDANFEDataset &ds = *m_parametros;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    const TProcDFe &p = n.procNFe;
    switch (n.Ide.tpEmis)
    {
    case teContingencia:
    case teFSDA:
    {
        const QString chave = TDOVaNFe::GerarChaveContingencia(n);
        ds.Set("ChaveAcesso_Descricao", QStringLiteral("CHAVE DE ACESSO"));
        ds.Set("Contingencia_ID", chave);
        ds.Set("Contingencia_Descricao", QStringLiteral("DADOS DA NF-E"));
        ds.Set("Contingencia_Valor", DOVaDFeUtil::FormatarChaveAcesso(chave));
        ds.Set("ConsultaAutenticidade", QString());
        break;
    }
    case teDPEC:
        if (!p.nProt.isEmpty())
        {
            ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
            ds.Set("Contingencia_Valor", textoProtocolo(p));
        }
        else
        {
            ds.Set("Contingencia_Descricao", QStringLiteral("NÚMERO DE REGISTRO DPEC"));
            if (!o.ProtocoloNFe.isEmpty())
                ds.Set("Contingencia_Valor", o.ProtocoloNFe);
        }
        break;
    case teOffLine:
        ds.Set("Contingencia_Valor", textoProtocolo(p));
        ds.Set("nProt", p.nProt);
        ds.Set("dhRecbto", p.dhRecbto);
        break;
    default:
    {
        ds.Set("ChaveAcesso_Descricao", QStringLiteral("CHAVE DE ACESSO"));
        if (o.NFeCancelada || cancelada(p.cStat))
            ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
        else if (denegada(p.cStat))
            ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
        else
            ds.Set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
        if (o.ProtocoloNFe.isEmpty())
        {
            if (p.nProt.isEmpty())
                ds.Set("Contingencia_Valor", QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
            else
            {
                ds.Set("Contingencia_Valor", textoProtocolo(p));
                ds.Set("nProt", p.nProt);
                ds.Set("dhRecbto", p.dhRecbto);
            }
        }
        else
        {
            const QString prot = o.ProtocoloNFe;
            ds.Set("Contingencia_Valor", prot);
            const int hifen = prot.indexOf(u'-');
            if (hifen >= 0)
            {
                ds.Set("nProt", prot.left(hifen).trimmed());
                const QDateTime dh =
                    QDateTime::fromString(prot.mid(hifen + 1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                ds.Set("dhRecbto", dh.isValid() ? dh : QDateTime());
            }
            else
            {
                ds.Set("nProt", prot.trimmed());
                ds.Set("dhRecbto", QDateTime());
            }
        }
        break;
    }
    }
}

// The owner's print options, its watermark text and its logo.
void TDOVaNFeFRClass::carregaOpcoes()
{
    TDANFEDataset &ds = *m_parametros;
    TDOVaNFeDANFEFR &o = *m_owner;
    QString m = ds.Get("Mensagem0").toString();
    if (!m.isEmpty())
        m += QStringLiteral("\n\r");
    ds.Set("Mensagem0", m + o.MarcaDaguaMSG);

    ds.Set("LogoExpandido", o.ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0"));
    ds.Set("Sistema", !o.Sistema.isEmpty() ? o.Sistema : TDOVaDFeReport::SistemaPadrao());
    ds.Set("Usuario", o.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario);
    ds.Set("Site", o.Site);
    ds.Set("Email", o.Email);
    ds.Set("Desconto", o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    ds.Set("TotalLiquido", o.ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    ds.Set("LinhasPorPagina", 0);
    ds.Set("ExpandirDadosAdicionaisAuto", o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    ds.Set("sDisplayFormat", QStringLiteral(",0.%.*d"));
    ds.Set("iFormato", int(o.CasasDecimais.Formato));
    ds.Set("Mask_qCom", o.CasasDecimais.MaskqCom);
    ds.Set("Mask_vUnCom", o.CasasDecimais.MaskvUnCom);
    ds.Set("Casas_qCom", o.CasasDecimais.qCom());
    ds.Set("Casas_vUnCom", o.CasasDecimais.vUnCom());
    ds.Set("ImprimeDescAcrescItem", int(o.ImprimeDescAcrescItem));
    if (!o.Logo.isEmpty())
    {
        ds.Set("Imagem", o.Logo);
        QFile arquivo(o.Logo);
        if (QFileInfo(o.Logo).isFile() && arquivo.open(QIODevice::ReadOnly))
            ds.Set("LogoCarregado", arquivo.readAll());
        else
            ds.Set("LogoCarregado", o.Logo.toLatin1());
    }
}
