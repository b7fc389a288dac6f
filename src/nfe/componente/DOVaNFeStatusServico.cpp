#include "nfe/componente/DOVaNFeStatusServico.h"

#include "nfe/DOVaTimeZone.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/pcnConversao.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"

namespace
{
// The host domain of the Rio Grande do Sul virtual authority, whose clock answers one hour off.
QString dominioSVRSStatusServico()
{
    const IniFile config(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    return config.readString(QStringLiteral("NFe"), QStringLiteral("DominioSVRS"), QStringLiteral("svrs.rs.gov.br"))
        .trimmed();
}
} // namespace

TNFeStatusServico::TNFeStatusServico(TDOVaNFe &owner)
    : TNFeWebService(owner, "TNFeStatusServico", stNFeStatusServico, LayNfeStatusServico, "ped-sta", "sta")
{
    Clear();
}

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    LimparCampos(Campos());
    dhRecbto = {};
    TMed = 0;
    dhRetorno = {};
    xObs.clear();
}

void TNFeStatusServico::DefinirServicoEAction()
{
    if (!Versao400() && Bahia310(ConfNFe().Geral().ModeloDF()))
    {
        FPServico = Wsdl("NfeStatusServico");
        FPSoapAction = FPServico + QStringLiteral("/NfeStatusServicoNF");
        return;
    }
    ServicoEAction(Versao400(), "NFeStatusServico4", "/nfeStatusServicoNF", "NfeStatusServico2");
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ pedido;
    pedido.Versao = FPVersaoServico;
    pedido.tpAmb = ConfNFe().WebServices().Ambiente;
    pedido.cUF = ConfNFe().WebServices().UFCodigo();
    FPDadosMsg = pedido.GerarXML();
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairRetWS({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ ret;
    LerRetorno(ret, FPRetWS);
    LerCampos(Campos(), ret);

    dhRecbto = ret.dhRecbto;
    const QString dominio = dominioSVRSStatusServico();
    if (dhRecbto.isValid() && !dominio.isEmpty() && FPURL.contains(dominio, Qt::CaseInsensitive))
    {
        const qint64 minutos = qAbs(relogio::agora().secsTo(dhRecbto)) / 60;
        const QTimeZone zona = DOVaTimeZone::TimeZoneUF(pcnConversao::CodigoUFparaUF(ret.cUF));
        if (minutos > 50 && !zona.isDaylightTime(dhRecbto))
            dhRecbto = dhRecbto.addSecs(-3600);
    }

    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    FPMsg = xMotivo + FimLinha + xObs;
    TWebServicesConf &ws = ConfNFe().WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, TMed)) * 1000u;
    return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog() const
{
    return Linha(QStringLiteral("Versão Layout: "), versao) +
           Linha(QStringLiteral("Ambiente: "), AmbienteLog(tpAmb), false) +
           Linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           Linha(QStringLiteral("Status Código: "), QString::number(cStat), false) +
           Linha(QStringLiteral("Status Descrição: "), xMotivo, false) +
           Linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF), false) +
           Linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto), false) +
           Linha(QStringLiteral("Tempo Médio: "), QString::number(TMed), false) +
           Linha(QStringLiteral("Retorno: "), dovaretorno::DataHoraBr(dhRetorno), false) +
           Linha(QStringLiteral("Observação: "), xObs, false);
}

QString TNFeStatusServico::GerarMsgErro(const std::exception &) const
{
    return QStringLiteral("WebService Consulta Status serviço:") + FimLinha +
           QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
