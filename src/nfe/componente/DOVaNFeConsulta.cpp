#include "nfe/componente/DOVaNFeConsulta.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "platform/sys/Relogio.h"

#include <QRegularExpression>

TNFeConsulta::TNFeConsulta(TDOVaNFe &owner, TNotasFiscais &notas)
    : TNFeWebService(owner, "TNFeConsulta", stNFeConsulta, LayNfeConsulta, "ped-sit", "sit"), FNotasFiscais(notas)
{
    Clear();
}

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    LimparCampos(Campos());
    Protocolo.clear();
    DhRecbto = {};
    RetNFeDFe.clear();
    FprotNFe =
        std::make_unique<TProcDFe>(FPVersaoServico, QStringLiteral("NFe"), QStringLiteral("nfeProc"), XmlnsNFe());
    retCancNFe = TRetCancNFe();
    procEventoNFe.clear();
}

void TNFeConsulta::SetNFeChave(const QString &AValue)
{
    if (AValue == FNFeChave)
        return;
    const QString chave = SemLiteral(AValue);
    if (!DOVaDFeUtil::ValidarChave(chave))
        throw EDOVaNFeException(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
    FNFeChave = chave;
}

void TNFeConsulta::DefinirURL()
{
    cUF = FNFeChave.left(2).toInt();
    TpAmb = FNotasFiscais.Count() > 0 ? FNotasFiscais[0].NFe().Ide.tpAmb : ConfNFe().WebServices().Ambiente;
    LerServico(ModeloDFe(FNFeChave), SecaoUF(cUF), TpAmb, VersaoConfigurada());
}

void TNFeConsulta::DefinirServicoEAction()
{
    ServicoEAction(Versao400(), "NFeConsultaProtocolo4", "/nfeConsultaNF",
                   Bahia310(ConfNFe().Geral().ModeloDF()) ? "NfeConsulta" : "NfeConsulta2");
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe pedido;
    pedido.tpAmb = TpAmb;
    pedido.chNFe = FNFeChave;
    pedido.Versao = FPVersaoServico;
    FPDadosMsg = pedido.GerarXML();
}

QString TNFeConsulta::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

QString TNFeConsulta::GerarPrefixoArquivo()
{
    return FNFeChave.trimmed();
}

bool TNFeConsulta::TratarResposta()
{
    ExtrairRetWS({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    TRetConsSitNFe ret(FPVersaoServico);
    LerRetorno(ret, FPRetWS);
    LerCampos(Campos(), ret);
    FPMsg = XMotivo;
    bool cancelada = false;
    if (ret.retCancNFe.cStat > 0)
    {
        retCancNFe = ret.retCancNFe;
        cancelada = true;
        Protocolo = retCancNFe.nProt;
        DhRecbto = retCancNFe.dhRecbto;
    }
    FprotNFe->Assign(ret.protNFe);
    if (!ret.procEventoNFe.isEmpty())
    {
        procEventoNFe = ret.procEventoNFe;
        for (const TEventoDaConsulta &ev : std::as_const(procEventoNFe))
            for (const TEventoDaConsulta::TRetEvento &r : ev.retEvento)
                if (r.tpEvento == teCancelamento || r.tpEvento == teCancSubst)
                {
                    cancelada = true;
                    Protocolo = r.nProt;
                    DhRecbto = r.dhRegEvento;
                    FPMsg = r.xMotivo;
                }
    }
    if (!cancelada && !FprotNFe->nProt.isEmpty())
    {
        Protocolo = FprotNFe->nProt;
        DhRecbto = FprotNFe->dhRecbto;
        FPMsg = FprotNFe->xMotivo;
    }
    if (!TDOVaNFe::CstatProcessado(cStat) && !TDOVaNFe::CstatCancelada(cStat))
        return false;

    const qsizetype iniEventos = FPRetWS.indexOf(QLatin1String("<procEventoNFe"));
    const qsizetype fimEventos = FPRetWS.indexOf(QLatin1String("</retConsSitNFe"));
    const QString eventos = iniEventos < 0 ? QString()
                                           : FPRetWS.mid(iniEventos, fimEventos < 0 ? -1 : fimEventos - iniEventos);
    if (FNotasFiscais.Count() > 0)
    {
        if (NotaFiscal *nota = NotaDaChave(FNotasFiscais, FNFeChave))
            AtualizarNota(*nota, ret, eventos);
        return true;
    }
    if (ExtrairEventos && ConfNFe().Arquivos().SalvarEvento && !ret.procEventoNFe.isEmpty())
        SalvarEventos(eventos, ret.procEventoNFe.first().versao);
    return true;
}

void TNFeConsulta::AtualizarNota(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos)
{
    const TConfiguracoesNFe &c = ConfNFe();
    bool atualizar = !ret.XMLprotNFe.isEmpty();
    if (TDOVaNFe::CstatCancelada(cStat) && !c.Geral().AtualizarXMLCancelado)
        atualizar = false;
    if (!atualizar && TDOVaNFe::CstatProcessado(ret.protNFe.cStat))
        atualizar = true;

    VerificarDigest(nota, ret.protNFe.digVal, true);
    TProcDFe &p = nota.NFe().procNFe;
    if (atualizar && TDOVaNFe::CstatCancelada(cStat) && c.Geral().AtualizarXMLCancelado)
    {
        p.tpAmb = ret.tpAmb;
        p.verAplic = ret.verAplic;
        p.chDFe = ret.chNFe;
        p.dhRecbto = DhRecbto;
        p.nProt = Protocolo;
        p.digVal = ret.protNFe.digVal;
        p.cStat = ret.cStat;
        p.xMotivo = ret.xMotivo;
        nota.GerarXML();
    }
    else if (atualizar)
    {
        const QString processado = Processado(nota.XMLOriginal(), ret.XMLprotNFe);
        CopiarProtocolo(p, ret.protNFe);
        nota.SetXMLOriginal(processado);
    }
    else
        p.cStat = ret.cStat;

    RetNFeDFe.clear();
    const QString original = nota.XMLOriginal();
    const qsizetype abertura = original.indexOf(QLatin1String("<nfeProc"));
    const qsizetype inicio = abertura < 0 ? -1 : original.indexOf(QLatin1Char('>'), abertura);
    const qsizetype fim = original.lastIndexOf(QLatin1String("</nfeProc>"));
    if (!eventos.isEmpty() && inicio > 0 && fim > inicio)
        RetNFeDFe = dovadeclaracao::UTF8 + QStringLiteral("<NFeDFe><procNFe versao=\"") + ret.versao +
                    QStringLiteral("\">") + original.mid(inicio + 1, fim - inicio - 1) +
                    QStringLiteral("</procNFe>") + eventos + QStringLiteral("</NFeDFe>");

    if (!c.Arquivos().Salvar || !atualizar)
        return;
    const TNFe &nfe = nota.NFe();
    QString pasta = c.Arquivos().GetPathNFe(c.Arquivos().EmissaoPathNFe ? nfe.Ide.dEmi : relogio::agora(),
                                            nfe.Emit.CNPJCPF, nfe.Emit.IE, nfe.Ide.modelo);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    if (!RetNFeDFe.isEmpty())
        FPNFe.Gravar(FNFeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta, true);
    SalvarNota(nota);
    if (ExtrairEventos && !ret.procEventoNFe.isEmpty())
        SalvarEventos(eventos, ret.procEventoNFe.first().versao);
}

void TNFeConsulta::SalvarEventos(QString eventos, const QString &versaoEvento)
{
    TArquivosConfNFe &a = ConfNFe().Arquivos();
    TRetConsSitNFe lidos(FPVersaoServico);
    static const QRegularExpression idDoEvento(QStringLiteral("^ID([0-9]{52})$"));
    while (true)
    {
        const qsizetype ini = eventos.indexOf(QLatin1String("<procEventoNFe"));
        const qsizetype fim = ini < 0 ? -1 : eventos.indexOf(QLatin1String("</procEventoNFe>"), ini);
        if (ini < 0 || fim < 0)
            break;
        const QString evento = eventos.mid(ini, fim + 16 - ini);
        eventos = eventos.mid(fim + 16);

        // The event is read as a document of its own; what names the file comes from it, never from raw text.
        lidos.XmlRetorno = QStringLiteral("<retConsSitNFe xmlns=\"") + NFeNs() + QStringLiteral("\">") + evento +
                           QStringLiteral("</retConsSitNFe>");
        if (!lidos.LerXml() || lidos.procEventoNFe.isEmpty())
            continue;
        const TEventoDaConsulta &ev = lidos.procEventoNFe.first();
        const qsizetype abre = evento.indexOf(QLatin1Char('>'));
        const QString processado = QStringLiteral("<procEventoNFe versao=\"") + versaoEvento.toHtmlEscaped() +
                                   QStringLiteral("\" xmlns=\"") + NFeNs() + QStringLiteral("\">") +
                                   evento.mid(abre + 1, evento.size() - 16 - abre - 1) +
                                   QStringLiteral("</procEventoNFe>");
        const auto m = idDoEvento.match(ev.Id);
        const QString nome = m.hasMatch() ? m.captured(1)
                                          : relogio::agora().toString(QStringLiteral("yyyyMMddhhmmss"));
        QString pasta = a.GetPathEvento(ev.tpEvento, ev.CNPJ, QString(), ev.dhEvento);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        if (a.SalvarEvento)
            FPNFe.Gravar(nome + QStringLiteral("-procEventoNFe.xml"), processado, pasta, true);
    }
}

QString TNFeConsulta::GerarMsgLog() const
{
    return Linha(QStringLiteral("Versão Layout: "), versao) + Linha(QStringLiteral("Identificador: "), FNFeChave) +
           Linha(QStringLiteral("Ambiente: "), AmbienteLog(TpAmb)) +
           Linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           Linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           Linha(QStringLiteral("Status Descrição: "), XMotivo) +
           Linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           Linha(QStringLiteral("Chave Acesso: "), FNFeChave) +
           Linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(DhRecbto)) +
           Linha(QStringLiteral("Protocolo: "), Protocolo) +
           Linha(QStringLiteral("Digest Value: "), FprotNFe ? FprotNFe->digVal : QString());
}
