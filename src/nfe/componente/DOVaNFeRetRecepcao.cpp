#include "nfe/componente/DOVaNFeRetRecepcao.h"

#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"

#include <QThread>

TNFeRetRecepcao::TNFeRetRecepcao(TDOVaNFe &owner, TNotasFiscais &notas)
    : TNFeWebService(owner, "TNFeRetRecepcao", stNFeRetRecepcao, LayNfeRetRecepcao, "ped-rec", "pro-rec"),
      FNotasFiscais(notas)
{
    Clear();
}

void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    LimparCampos(Campos());
    xMsg.clear();
    cMsg = 0;
    if (FNFeRetorno)
        for (const TProtDFeCollectionItem &prot : std::as_const(FNFeRetorno->ProtDFe))
            for (int i = 0; i < FNotasFiscais.Count(); ++i)
                if (FNotasFiscais[i].NumID() == SemLiteral(prot.chDFe))
                {
                    TProcDFe &p = FNotasFiscais[i].NFe().procNFe;
                    p.verAplic.clear();
                    p.chDFe.clear();
                    p.dhRecbto = {};
                    p.nProt.clear();
                    p.digVal.clear();
                    p.cStat = 0;
                    p.xMotivo.clear();
                    p.cMsg = 0;
                    p.xMsg.clear();
                }
    FNFeRetorno = std::make_unique<TRetConsReciDFe>();
}

bool TNFeRetRecepcao::Executar()
{
    TWebServicesConf &ws = ConfNFe().WebServices();
    FPNFe.SetStatus(stNFeRetRecepcao);
    try
    {
        QThread::msleep(ws.AguardarConsultaRet);
        const unsigned intervalo = qMax(1000u, ws.IntervaloTentativas());
        int tentativas = 0;
        bool processando = TNFeWebService::Executar();
        while (processando && tentativas < ws.Tentativas())
        {
            ++tentativas;
            QThread::msleep(intervalo);
            processando = TNFeWebService::Executar();
        }
    }
    catch (...)
    {
        FPNFe.SetStatus(stIdle);
        throw;
    }
    FPNFe.SetStatus(stIdle);
    return cStat == 104 ? TratarRespostaFinal() : false;
}

void TNFeRetRecepcao::InicializarServico()
{
    InicializarDoLote(FNotasFiscais, FVersaoDF);
}

void TNFeRetRecepcao::DefinirURL()
{
    DefinirURLDoLote(FNotasFiscais, FVersaoDF, LayNfeRetAutorizacao, LayNfeRetRecepcao, TpAmb);
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
    ServicoEActionDoLote(LayNfeRetRecepcao, "NfeRetRecepcao2", "NfeRetAutorizacao", "NFeRetAutorizacao4",
                         "/nfeRetAutorizacaoLote");
}

void TNFeRetRecepcao::DefinirDadosMsg()
{
    TConsReciDFe pedido;
    pedido.tpAmb = TpAmb;
    pedido.nRec = Recibo();
    pedido.Versao = FPVersaoServico;
    FPDadosMsg = pedido.GerarXML();
}

bool TNFeRetRecepcao::TratarResposta()
{
    ExtrairRetWS({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    TRetConsReciDFe &ret = *FNFeRetorno;
    LerRetorno(ret, FPRetWS);
    LerCampos(Campos(), ret);
    cMsg = ret.cMsg;
    xMsg = ret.xMsg;
    FPMsg = xMotivo;
    return cStat == 105;
}

bool TNFeRetRecepcao::TratarRespostaFinal()
{
    const QList<TProtDFeCollectionItem> &prots = FNFeRetorno->ProtDFe;
    if (!prots.isEmpty())
        FPMsg = xMotivo = prots.first().xMotivo;
    for (const TProtDFeCollectionItem &prot : prots)
    {
        NotaFiscal *nota = NotaDaChave(FNotasFiscais, prot.chDFe);
        if (!nota)
            continue;
        VerificarDigest(*nota, prot.digVal, false);
        const bool processada = TDOVaNFe::CstatProcessado(prot.cStat);
        const QString processado = processada ? Processado(nota->XMLAssinado(), prot.XMLprotDFe) : QString();
        TProcDFe &p = nota->NFe().procNFe;
        CopiarProtocolo(p, prot);
        p.XML_prot = prot.XMLprotDFe;
        if (processada)
        {
            nota->SetXMLOriginal(processado);
            SalvarNota(*nota);
        }
    }
    bool algumaConfirmada = false;
    QString naoConfirmadas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
    {
        const NotaFiscal &n = FNotasFiscais[i];
        if (n.Confirmada())
            algumaConfirmada = true;
        else
            naoConfirmadas += QString::number(n.NFe().Ide.nNF) + QStringLiteral("->") + QString::number(n.cStat()) +
                              QLatin1Char('-') + n.Msg() + FimLinha;
    }
    if (!naoConfirmadas.isEmpty())
        FPMsg = QStringLiteral("Nota(s) não confirmadas:") + FimLinha + naoConfirmadas;
    if (!prots.isEmpty())
    {
        ChaveNFe = prots.first().chDFe;
        Protocolo = prots.first().nProt;
        cStat = prots.first().cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::GerarMsgLog() const
{
    return Linha(QStringLiteral("Versão Layout: "), versao) + Linha(QStringLiteral("Ambiente: "), AmbienteLog(TpAmb)) +
           Linha(QStringLiteral("Versão Aplicativo: "), verAplic) + Linha(QStringLiteral("Recibo: "), Recibo()) +
           Linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           Linha(QStringLiteral("Status Descrição: "), xMotivo) +
           Linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           Linha(QStringLiteral("cMsg: "), QString::number(cMsg)) + Linha(QStringLiteral("xMsg: "), xMsg);
}

QString TNFeRetRecepcao::GerarPrefixoArquivo()
{
    return Recibo();
}

void TNFeRetRecepcao::FinalizarServico()
{
    // The polling keeps its status between the queries; Executar ends it.
    RestaurarConexao();
}
