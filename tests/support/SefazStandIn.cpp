#include "support/SefazStandIn.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>
#include <chrono>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <stdexcept>
#include <thread>

namespace testsefaz
{
namespace
{
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

struct Pedido
{
    QString raiz, ns, versao, tpAmb, cUF, wsdl;
};

// The root element of the message inside nfeDadosMsg and the fields the reply copies.
Pedido lerPedido(const QString &envelope)
{
    Pedido p;
    QXmlStreamReader xml(envelope);
    bool dentro = false;
    int nivelRaiz = -1, nivel = 0;
    while (!xml.atEnd() && !xml.hasError())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            ++nivel;
            const QString nome = xml.name().toString();
            if (nome == QLatin1String("nfeDadosMsg"))
            {
                dentro = true;
                p.wsdl = xml.namespaceUri().toString();
            }
            else if (dentro && p.raiz.isEmpty())
            {
                p.raiz = nome;
                p.ns = xml.namespaceUri().toString();
                p.versao = xml.attributes().value(QLatin1String("versao")).toString();
                nivelRaiz = nivel;
            }
            else if (dentro && nivel == nivelRaiz + 1 &&
                     (nome == QLatin1String("tpAmb") || nome == QLatin1String("cUF")))
            {
                (nome == QLatin1String("tpAmb") ? p.tpAmb : p.cUF) = xml.readElementText();
                --nivel; // readElementText consumed the end tag
            }
        }
        else if (xml.isEndElement())
            --nivel;
    }
    return p;
}

QString escapar(QString s)
{
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

QString envelope(const QString &wsdl, const QString &conteudo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                          "<soap:Body><nfeResultMsg xmlns=\"") +
           wsdl + QStringLiteral("\">") + conteudo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
}

QString resposta(const Pedido &p, const RespostaSefaz &r)
{
    const QString nome = p.raiz.isEmpty() ? QStringLiteral("retConsStatServ")
                                          : QStringLiteral("ret") + p.raiz.left(1).toUpper() + p.raiz.mid(1);
    return QLatin1Char('<') + nome + QStringLiteral(" xmlns=\"") + (p.ns.isEmpty() ? kNs : p.ns) +
           QStringLiteral("\" versao=\"") + (p.versao.isEmpty() ? QStringLiteral("4.00") : p.versao) +
           QStringLiteral("\"><tpAmb>") + (p.tpAmb.isEmpty() ? QStringLiteral("2") : p.tpAmb) +
           QStringLiteral("</tpAmb><verAplic>STANDIN_1.0</verAplic><cStat>") + escapar(r.cStat) +
           QStringLiteral("</cStat><xMotivo>") + escapar(r.xMotivo) + QStringLiteral("</xMotivo><cUF>") +
           (p.cUF.isEmpty() ? QStringLiteral("35") : p.cUF) + QStringLiteral("</cUF><dhRecbto>") +
           QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate) +
           QStringLiteral("</dhRecbto></") + nome + QLatin1Char('>');
}

QString nomeComum(const SSL *ssl)
{
    if (!ssl)
        return {};
    X509 *cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return {};
    char buf[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, buf, sizeof buf);
    X509_free(cert);
    return QString::fromUtf8(buf);
}
} // namespace

struct SefazStandIn::Impl
{
    std::unique_ptr<httplib::SSLServer> servidor;
    std::thread thread;
    int porta = 0;
    mutable std::mutex trava;
    std::deque<RespostaSefaz> roteiro;
    QList<PedidoSefaz> pedidos;

    void atender(const httplib::Request &req, httplib::Response &res)
    {
        PedidoSefaz pedido;
        pedido.caminho = QString::fromStdString(req.path);
        pedido.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
        pedido.corpo = QString::fromUtf8(req.body.data(), qsizetype(req.body.size()));
        pedido.clienteCN = nomeComum(req.ssl);
        pedido.recebidoEm = QDateTime::currentMSecsSinceEpoch();
        RespostaSefaz r;
        {
            std::lock_guard<std::mutex> lock(trava);
            pedidos.append(pedido);
            if (!roteiro.empty())
            {
                r = roteiro.front();
                roteiro.pop_front();
            }
        }
        if (r.atrasoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(r.atrasoMs));
        const Pedido p = lerPedido(pedido.corpo);
        const QString wsdl = p.wsdl.isEmpty() ? kNs + QStringLiteral("/wsdl/NFeStatusServico4") : p.wsdl;
        QString texto;
        switch (r.tipo)
        {
        case RespostaSefaz::Normal:
            texto = envelope(wsdl, resposta(p, r));
            break;
        case RespostaSefaz::Corpo:
            texto = envelope(wsdl, r.corpo);
            break;
        case RespostaSefaz::XmlMalFormado:
            texto = envelope(wsdl, resposta(p, r)).left(120);
            break;
        case RespostaSefaz::Http500:
            res.status = 500;
            texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                   "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                                   "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
                                   "<soap:Text xml:lang=\"pt\">Erro interno</soap:Text></soap:Reason></soap:Fault>"
                                   "</soap:Body></soap:Envelope>");
            break;
        }
        res.set_content(texto.toStdString(), "application/soap+xml; charset=utf-8");
    }
};

SefazStandIn::SefazStandIn() : d(std::make_unique<Impl>())
{
    const Certificados &c = certificados();
    d->servidor = std::make_unique<httplib::SSLServer>(QFile::encodeName(c.servidorCertPem).constData(),
                                                       QFile::encodeName(c.servidorChavePem).constData(),
                                                       QFile::encodeName(c.caPem).constData());
    if (!d->servidor->is_valid())
        throw std::runtime_error("SEFAZ stand-in: invalid TLS setup");
    d->servidor->Post(R"(/.*)", [this](const httplib::Request &req, httplib::Response &res) { d->atender(req, res); });
    d->porta = d->servidor->bind_to_any_port("127.0.0.1");
    if (d->porta <= 0)
        throw std::runtime_error("SEFAZ stand-in: no port");
    d->thread = std::thread([this] { d->servidor->listen_after_bind(); });
    while (!d->servidor->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

SefazStandIn::~SefazStandIn()
{
    d->servidor->stop();
    if (d->thread.joinable())
        d->thread.join();
}

int SefazStandIn::porta() const
{
    return d->porta;
}

QString SefazStandIn::url(const QString &servico) const
{
    return QStringLiteral("https://127.0.0.1:") + QString::number(d->porta) + QStringLiteral("/ws/") + servico;
}

void SefazStandIn::roteirizar(const RespostaSefaz &resposta)
{
    std::lock_guard<std::mutex> lock(d->trava);
    d->roteiro.push_back(resposta);
}

QList<PedidoSefaz> SefazStandIn::pedidos() const
{
    std::lock_guard<std::mutex> lock(d->trava);
    return d->pedidos;
}

void SefazStandIn::limpar()
{
    std::lock_guard<std::mutex> lock(d->trava);
    d->pedidos.clear();
    d->roteiro.clear();
}

void SefazStandIn::escreverTabela(const QString &arquivo) const
{
    static const char *servicos[][2] = {
        {"NfeAutorizacao_4.00", "NFeAutorizacao4"},           {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4"},
        {"NfeInutilizacao_4.00", "NFeInutilizacao4"},         {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4"},
        {"NfeStatusServico_4.00", "NFeStatusServico4"},       {"RecepcaoEvento_4.00", "NFeRecepcaoEvento4"},
        {"NfeConsultaCadastro_4.00", "CadConsultaCadastro4"},
    };
    static const char *usuariosSvrs[] = {"AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB",
                                         "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
    QString texto = QStringLiteral("; endpoint table of the SEFAZ stand-in\r\n");
    for (const char *modelo : {"NFe", "NFCe"})
        for (const char *amb : {"P", "H"})
        {
            for (const char *uf : {"SP", "SVRS"})
            {
                texto += QStringLiteral("\r\n[%1_%2_%3]\r\n")
                             .arg(QLatin1String(modelo), QLatin1String(uf), QLatin1String(amb));
                for (const auto &s : servicos)
                    texto += QLatin1String(s[0]) + QLatin1Char('=') + url(QLatin1String(s[1])) + QStringLiteral("\r\n");
            }
            // The national environment takes the recipients' and delivery events.
            texto += QStringLiteral("\r\n[%1_AN_%2]\r\nRecepcaoEvento_4.00=%3\r\n")
                         .arg(QLatin1String(modelo), QLatin1String(amb), url(QStringLiteral("NFeRecepcaoEvento4")));
            for (const char *uf : usuariosSvrs)
                texto += QStringLiteral("\r\n[%1_%2_%3]\r\nUsar=%1_SVRS_%3\r\n")
                             .arg(QLatin1String(modelo), QLatin1String(uf), QLatin1String(amb));
        }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toLatin1()) < 0)
        throw std::runtime_error("SEFAZ stand-in: cannot write the endpoint table");
}
} // namespace testsefaz
