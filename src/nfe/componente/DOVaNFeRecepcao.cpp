#include "nfe/componente/DOVaNFeRecepcao.h"

#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"

#include <QRegularExpression>
#include <zlib.h>

namespace
{
QByteArray gzipLoteNFe(const QByteArray &dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EDOVaException(QStringLiteral("Falha ao compactar o lote."));
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EDOVaException(QStringLiteral("Falha ao compactar o lote."));
    return saida;
}
} // namespace

TNFeRecepcao::TNFeRecepcao(TDOVaNFe &owner, TNotasFiscais &notas)
    : TNFeWebService(owner, "TNFeRecepcao", stNFeRecepcao, LayNfeRecepcao, "env-lot", "rec"), FNotasFiscais(notas)
{
    Clear();
}

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    LimparCampos(Campos());
    TMed = 0;
    FRecibo.clear();
    dhRecbto = {};
    Protocolo.clear();
    FNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
    FNFeRetorno = std::make_unique<TretEnvDFe>();
}

void TNFeRecepcao::InicializarServico()
{
    const int n = FNotasFiscais.Count();
    if (ConfNFe().Geral().ModeloDF() == moNFCe)
    {
        Sincrono = true;
        if (n > 1)
            GerarException(
                QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: ") +
                QString::number(n));
    }
    else if (n > 50)
        GerarException(
            QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(n));
    InicializarDoLote(FNotasFiscais, FVersaoDF);
}

void TNFeRecepcao::DefinirURL()
{
    DefinirURLDoLote(FNotasFiscais, FVersaoDF, LayNfeAutorizacao, LayNfeRecepcao, TpAmb);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    ServicoEActionDoLote(LayNfeRecepcao, "NfeRecepcao2", "NfeAutorizacao", "NFeAutorizacao4", "/nfeAutorizacaoLote");
    if (Zipado)
    {
        FPSoapAction += Versao400() ? QStringLiteral("ZIP") : QStringLiteral("LoteZip");
        FPBodyElement = QStringLiteral("nfeDadosMsgZip");
    }
    else
        FPBodyElement = QStringLiteral("nfeDadosMsg");
}

void TNFeRecepcao::DefinirDadosMsg()
{
    QString indSinc;
    if (FPLayout == LayNfeAutorizacao || ConfNFe().Geral().ModeloDF() == moNFCe || FVersaoDF >= ve310)
        indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
                  QStringLiteral("</indSinc>");
    QString notas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
    {
        const QString xml = FNotasFiscais[i].XMLAssinado();
        const qsizetype ini = xml.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = ini < 0 ? -1 : xml.indexOf(QLatin1String("</NFe>"), ini);
        if (ini >= 0 && fim > ini)
            notas += xml.mid(ini, fim + 6 - ini);
    }
    FPDadosMsg = QStringLiteral("<enviNFe xmlns=\"") + NFeNs() + QStringLiteral("\" versao=\"") + FPVersaoServico +
                 QStringLiteral("\"><idLote>") + Lote() + QStringLiteral("</idLote>") + indSinc + notas +
                 QStringLiteral("</enviNFe>");
    if (Zipado)
        FPDadosMsg = QString::fromLatin1(gzipLoteNFe((dovadeclaracao::UTF8 + FPDadosMsg).toUtf8()).toBase64());
    if (FPDadosMsg.size() > 512000)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                       QString::number(FPDadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    FRecibo.clear();
}

bool TNFeRecepcao::leituraAssincrona() const
{
    return (ConfNFe().Geral().ModeloDF() != moNFCe && FVersaoDF < ve310) || !Sincrono;
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairRetWS({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                  "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    if (leituraAssincrona())
    {
        TretEnvDFe &ret = *FNFeRetorno;
        LerRetorno(ret, FPRetWS);
        LerCampos(Campos(), ret);
        dhRecbto = ret.infRec.dhRecbto;
        TMed = ret.infRec.tMed;
        FRecibo = ret.infRec.nRec;
        FPMsg = xMotivo;
        return cStat == 103;
    }

    // The synchronous answer carries the same protocol part as a query answer.
    static const QRegularExpression envi(QStringLiteral("retEnviNFe"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reci(QStringLiteral("retConsReciNFe"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString texto = FPRetWS;
    if (texto.contains(envi))
        texto.replace(envi, QStringLiteral("retConsSitNFe"));
    else if (texto.contains(reci))
        texto.replace(reci, QStringLiteral("retConsSitNFe"));
    FNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
    TRetConsSitNFe &ret = *FNFeRetornoSincrono;
    LerRetorno(ret, texto);
    LerCampos(Campos(), ret);
    dhRecbto = ret.dhRecbto;
    FRecibo = ret.nRec;
    const TProcDFe &prot = ret.protNFe;
    cStat = prot.cStat > 0 ? prot.cStat : ret.cStat;
    xMotivo = prot.xMotivo.isEmpty() ? ret.xMotivo : prot.xMotivo;
    FPMsg = xMotivo;
    if (ret.cStat != 104 || !TDOVaNFe::CstatProcessado(prot.cStat))
        return false;

    // An authorisation counts only for a note of this batch.
    NotaFiscal *nota = NotaDaChave(FNotasFiscais, prot.chDFe);
    if (!nota)
    {
        cStat = ret.cStat;
        FPMsg = QStringLiteral("O protocolo da resposta (chave ") + prot.chDFe +
                QStringLiteral(") não corresponde a nenhuma NF-e do lote; nenhuma nota foi autorizada.");
        return false;
    }
    VerificarDigest(*nota, prot.digVal, false);
    const QString processado = Processado(nota->XMLAssinado(), ret.XMLprotNFe);
    TProcDFe &p = nota->NFe().procNFe;
    CopiarProtocolo(p, prot);
    p.tpAmb = ret.tpAmb;
    p.verAplic = ret.verAplic;
    p.XML_prot = ret.XMLprotNFe;
    nota->SetXMLOriginal(processado);
    Protocolo = prot.nProt;
    SalvarNota(*nota);
    return true;
}

QString TNFeRecepcao::GerarMsgLog() const
{
    const QString amb = AmbienteLog(TpAmb);
    const QString uf = pcnConversao::CodigoUFparaUF(cUF);
    if (leituraAssincrona())
        return Linha(QStringLiteral("Versão Layout: "), versao) + Linha(QStringLiteral("Ambiente: "), amb) +
               Linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
               Linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
               Linha(QStringLiteral("Status Descrição: "), xMotivo) + Linha(QStringLiteral("UF: "), uf) +
               Linha(QStringLiteral("Recibo: "), Recibo()) +
               Linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto)) +
               Linha(QStringLiteral("Tempo Médio: "), QString::number(TMed));
    return Linha(QStringLiteral("Versão Layout: "), versao) + Linha(QStringLiteral("Ambiente: "), amb) +
           Linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           Linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           Linha(QStringLiteral("Status Descrição: "), xMotivo) + Linha(QStringLiteral("UF: "), uf) +
           Linha(QStringLiteral("dhRecbto: "), dovaretorno::DataHoraBr(dhRecbto)) +
           Linha(QStringLiteral("chNFe: "), FNFeRetornoSincrono ? FNFeRetornoSincrono->chNFe : QString());
}

QString TNFeRecepcao::GerarPrefixoArquivo()
{
    if (!Sincrono)
        return Lote();
    if (!Recibo().isEmpty())
    {
        FPArqResp = QStringLiteral("pro-rec");
        return Recibo();
    }
    FPArqResp = QStringLiteral("pro-lot");
    return Lote();
}
