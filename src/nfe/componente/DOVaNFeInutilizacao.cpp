#include "nfe/componente/DOVaNFeInutilizacao.h"

#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/pcnConversao.h"

TNFeInutilizacao::TNFeInutilizacao(TDOVaNFe &owner)
    : TNFeWebService(owner, "TNFeInutilizacao", stNFeInutilizacao, LayNfeInutilizacao, "ped-inu", "inu")
{
    Clear();
}

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    LimparCampos(Campos());
    dhRecbto = {};
    Protocolo.clear();
    XML_ProcInutNFe.clear();
}

void TNFeInutilizacao::SetJustificativa(const QString &AValue)
{
    const QString texto = AValue.trimmed();
    if (texto.isEmpty())
        GerarException(
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    else if (texto.size() < 15)
        GerarException(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve "
                                      "ter no minimo 15 caracteres"));
    else
        FJustificativa = texto;
}

void TNFeInutilizacao::DefinirURL()
{
    if (Modelo != 55 && Modelo != 65)
        throw EDOVaNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    const TConfiguracoesNFe &c = ConfNFe();
    LerServico(Modelo == 65 ? moNFCe : moNFe, c.WebServices().UF(), c.WebServices().Ambiente, VersaoConfigurada());
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    if (!Versao400() && Bahia310(Modelo == 55 ? moNFe : moNFCe))
    {
        if (FPServico.isEmpty())
            FPServico = Wsdl("NfeInutilizacao");
        FPSoapAction = FPServico + QStringLiteral("/NfeInutilizacao");
        return;
    }
    ServicoEAction(Versao400(), "NFeInutilizacao4", "/nfeInutilizacaoNF", "NfeInutilizacao2");
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    const TConfiguracoesNFe &c = ConfNFe();
    TinutNFe pedido;
    pedido.tpAmb = c.WebServices().Ambiente;
    pedido.cUF = c.WebServices().UFCodigo();
    pedido.ano = Ano;
    pedido.CNPJ = CNPJ;
    pedido.modelo = Modelo;
    pedido.serie = Serie;
    pedido.nNFIni = NumeroInicial;
    pedido.nNFFin = NumeroFinal;
    pedido.xJust = FJustificativa;
    pedido.Versao = FPVersaoServico;
    const QString xml = pedido.GerarXML();
    AssinarXML(xml, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    ID = pedido.ID;
}

QString TNFeInutilizacao::GerarPrefixoArquivo()
{
    return (ID.startsWith(QLatin1String("ID")) ? ID.mid(2) : ID).trimmed();
}

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairRetWS({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe ret;
    LerRetorno(ret, FPRetWS);
    LerCampos(Campos(), ret);
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    FPMsg = xMotivo;
    if (cStat == 102 || cStat == 563)
    {
        XML_ProcInutNFe = dovadeclaracao::UTF8 + QStringLiteral("<ProcInutNFe versao=\"") + FPVersaoServico +
                          QStringLiteral("\" xmlns=\"") + NFeNs() + QStringLiteral("\">") +
                          dovadeclaracao::semDeclaracao(FPDadosMsg) + dovadeclaracao::semDeclaracao(FPRetWS) +
                          QStringLiteral("</ProcInutNFe>");
        TArquivosConfNFe &a = ConfNFe().Arquivos();
        QString pasta = a.GetPathInu(a.SepararPorCNPJ ? CNPJ : QString(), QString(),
                                     Modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"));
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        NomeArquivo = pasta + GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
        if (a.Salvar)
            FPNFe.Gravar(NomeArquivo, XML_ProcInutNFe, QString(), true);
    }
    return cStat == 102;
}

QString TNFeInutilizacao::GerarMsgLog() const
{
    return Linha(QStringLiteral("Versão Layout: "), versao) +
           Linha(QStringLiteral("Ambiente: "), AmbienteLog(TpAmb)) +
           Linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           Linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           Linha(QStringLiteral("Status Descrição: "), xMotivo) +
           Linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           Linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto));
}
