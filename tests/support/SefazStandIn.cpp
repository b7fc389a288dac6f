#include "support/SefazStandIn.h"

#include "platform/dfessl/DFeSSL.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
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

// The request inside nfeDadosMsg: its root and every value in it, by path under the root ("tpAmb",
// "NFe/infNFe/@Id", "evento/infEvento/chNFe"), in document order.
struct Pedido
{
    QString raiz, ns, versao, wsdl;
    QList<std::pair<QString, QString>> valores;

    QString primeiro(const QString &caminho) const
    {
        for (const auto &[c, v] : valores)
            if (c == caminho)
                return v;
        return {};
    }
    // The first of these values that the request holds.
    QString algum(std::initializer_list<const char *> caminhos, const QString &padrao) const
    {
        for (const char *c : caminhos)
            if (const QString v = primeiro(QLatin1String(c)); !v.isEmpty())
                return v;
        return padrao;
    }
    QStringList todos(const QString &caminho) const
    {
        QStringList l;
        for (const auto &[c, v] : valores)
            if (c == caminho)
                l << v;
        return l;
    }
};

Pedido lerPedido(const QString &envelope)
{
    Pedido p;
    QXmlStreamReader xml(envelope);
    QStringList caminho; // under the root
    int nivelDados = -1, nivel = 0;
    QString texto;
    while (!xml.atEnd() && !xml.hasError())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            ++nivel;
            texto.clear();
            const QString nome = xml.name().toString();
            if (nivelDados < 0)
            {
                if (nome == QLatin1String("nfeDadosMsg"))
                {
                    nivelDados = nivel;
                    p.wsdl = xml.namespaceUri().toString();
                }
                continue;
            }
            if (nivel == nivelDados + 1)
            {
                if (!p.raiz.isEmpty())
                    break;
                p.raiz = nome;
                p.ns = xml.namespaceUri().toString();
                p.versao = xml.attributes().value(QLatin1String("versao")).toString();
                continue;
            }
            caminho << nome;
            const QString base = caminho.join(u'/');
            for (const QXmlStreamAttribute &a : xml.attributes())
                p.valores.append({base + QStringLiteral("/@") + a.name().toString(), a.value().toString()});
        }
        else if (xml.isCharacters())
            texto += xml.text();
        else if (xml.isEndElement())
        {
            if (nivelDados >= 0 && nivel > nivelDados + 1)
            {
                p.valores.append({caminho.join(u'/'), texto.trimmed()});
                caminho.removeLast();
            }
            texto.clear();
            --nivel;
        }
    }
    return p;
}

QString escapar(QString s)
{
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

QString el(const QString &nome, const QString &valor)
{
    return u'<' + nome + u'>' + escapar(valor) + QStringLiteral("</") + nome + u'>';
}

QString envelope(const QString &wsdl, const QString &conteudo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                          "<soap:Body><nfeResultMsg xmlns=\"") +
           wsdl + QStringLiteral("\">") + conteudo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
}

QString agora()
{
    return QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

// The services' answers, each checked against its official schema of the answer's version.
const QStringList kRespostas = {QStringLiteral("retConsStatServ"), QStringLiteral("retEnviNFe"),
                                QStringLiteral("retConsReciNFe"),  QStringLiteral("retConsSitNFe"),
                                QStringLiteral("retEnvEvento"),    QStringLiteral("retInutNFe"),
                                QStringLiteral("retConsCad")};
} // namespace

QString SefazStandIn::errosDeEsquema(const QString &resposta)
{
    QXmlStreamReader xml(resposta);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    const QString raiz = xml.isStartElement() ? xml.name().toString() : QString();
    const QString esquema = raiz + QStringLiteral("_v") + xml.attributes().value(QLatin1String("versao")).toString() +
                            QStringLiteral(".xsd");
    if (!kRespostas.contains(raiz) || !QFile::exists(QStringLiteral(VELQUOR_SCHEMAS_DIR "/") + esquema))
        return QStringLiteral("no answer of a SEFAZ service: <") + raiz + QStringLiteral("> ") + esquema;
    TDFeSSL validador;
    QString erro;
    if (validador.Validar(resposta, QStringLiteral(VELQUOR_SCHEMAS_DIR "/") + esquema, erro))
        return {};
    return esquema + QStringLiteral(": ") + (erro.isEmpty() ? QStringLiteral("invalid") : erro);
}

QString SefazStandIn::eventoAssinado(const QString &evento)
{
    const Certificados &c = certificados();
    TDFeSSL autor;
    autor.SetArquivoPFX(c.clientePfx);
    autor.SetSenha(c.senha);
    QString assinado = autor.Assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
    if (assinado.startsWith(QLatin1String("<?xml")))
        assinado = assinado.mid(assinado.indexOf(QLatin1String("?>")) + 2).trimmed();
    return assinado;
}

namespace
{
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
    // What this authority has done: protocols of the notes it authorised, notes of each receipt.
    struct Autorizada
    {
        QString nProt, digVal, dhRecbto;
    };
    QHash<QString, Autorizada> autorizadas;
    QHash<QString, QStringList> lotes;
    qint64 sequencia = 0;

    QString numero(const QString &cUF, const QString &tipo)
    {
        std::lock_guard<std::mutex> lock(trava);
        return (cUF.size() == 2 ? cUF : QStringLiteral("35")) + tipo +
               QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral("%1").arg(++sequencia, 10, 10, QLatin1Char('0'));
    }
    // 15 digits, as the authority numbers them: state, kind, year, sequence.
    QString protocolo(const QString &cUF)
    {
        return numero(cUF, QStringLiteral("1")).right(15).rightJustified(15, u'0');
    }

    QString protNFe(const QString &chave, const QString &tpAmb)
    {
        Autorizada a;
        {
            std::lock_guard<std::mutex> lock(trava);
            a = autorizadas.value(chave);
        }
        return QStringLiteral("<protNFe versao=\"4.00\"><infProt>") + el(QStringLiteral("tpAmb"), tpAmb) +
               el(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.0")) + el(QStringLiteral("chNFe"), chave) +
               el(QStringLiteral("dhRecbto"), a.dhRecbto) + el(QStringLiteral("nProt"), a.nProt) +
               el(QStringLiteral("digVal"), a.digVal) + el(QStringLiteral("cStat"), QStringLiteral("100")) +
               el(QStringLiteral("xMotivo"), QStringLiteral("Autorizado o uso da NF-e")) +
               QStringLiteral("</infProt></protNFe>");
    }

    // The notes of a batch, authorised.
    QStringList autorizar(const Pedido &p, const QString &cUF)
    {
        const QStringList ids = p.todos(QStringLiteral("NFe/infNFe/@Id"));
        const QStringList digests = p.todos(QStringLiteral("NFe/Signature/SignedInfo/Reference/DigestValue"));
        QStringList chaves;
        for (int i = 0; i < ids.size(); ++i)
        {
            const QString chave = ids[i].mid(3);
            const Autorizada a{protocolo(cUF), digests.value(i), agora()};
            std::lock_guard<std::mutex> lock(trava);
            autorizadas.insert(chave, a);
            chaves << chave;
        }
        return chaves;
    }

    // The service's answer to the request; a scripted cStat/xMotivo replaces the service's own.
    QString resposta(const Pedido &p, const RespostaSefaz &r)
    {
        const QString raiz = p.raiz.isEmpty() ? QStringLiteral("consStatServ") : p.raiz;
        const QString nome = QStringLiteral("ret") + raiz.left(1).toUpper() + raiz.mid(1);
        const bool roteirizada = !r.cStat.isEmpty();
        const QString ambiente = p.algum({"tpAmb", "NFe/infNFe/ide/tpAmb", "infInut/tpAmb"}, QStringLiteral("2"));
        const QString cUF = p.algum({"cUF", "NFe/infNFe/ide/cUF", "infInut/cUF"},
                                    p.algum({"chNFe", "nRec"}, QStringLiteral("35")).left(2));
        const QString versao = p.versao.isEmpty() ? QStringLiteral("4.00") : p.versao;
        const auto cabeca = [&](const QString &cStat, const QString &xMotivo)
        {
            return el(QStringLiteral("tpAmb"), ambiente) +
                   el(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.0")) +
                   el(QStringLiteral("cStat"), roteirizada ? r.cStat : cStat) +
                   el(QStringLiteral("xMotivo"), roteirizada ? r.xMotivo : xMotivo);
        };
        const QString abre = u'<' + nome + QStringLiteral(" xmlns=\"") + (p.ns.isEmpty() ? kNs : p.ns) +
                             QStringLiteral("\" versao=\"") + versao + QStringLiteral("\">");
        const QString fecha = QStringLiteral("</") + nome + u'>';
        const QString recebido = el(QStringLiteral("dhRecbto"), agora());

        if (raiz == u"enviNFe")
        {
            if (roteirizada)
                return abre + cabeca({}, {}) + el(QStringLiteral("cUF"), cUF) + recebido + fecha;
            const QStringList chaves = autorizar(p, cUF);
            if (p.primeiro(QStringLiteral("indSinc")) == u"1")
            {
                QString prots;
                for (const QString &chave : chaves)
                    prots += protNFe(chave, ambiente);
                return abre + cabeca(QStringLiteral("104"), QStringLiteral("Lote processado")) +
                       el(QStringLiteral("cUF"), cUF) + recebido + prots + fecha;
            }
            const QString nRec = numero(cUF, QStringLiteral("2")).right(15);
            {
                std::lock_guard<std::mutex> lock(trava);
                lotes.insert(nRec, chaves);
            }
            return abre + cabeca(QStringLiteral("103"), QStringLiteral("Lote recebido com sucesso")) +
                   el(QStringLiteral("cUF"), cUF) + recebido + QStringLiteral("<infRec>") +
                   el(QStringLiteral("nRec"), nRec) + el(QStringLiteral("tMed"), QStringLiteral("1")) +
                   QStringLiteral("</infRec>") + fecha;
        }
        if (raiz == u"consReciNFe")
        {
            const QString nRec = p.primeiro(QStringLiteral("nRec"));
            bool conhecido = false;
            QStringList chaves;
            {
                std::lock_guard<std::mutex> lock(trava);
                conhecido = lotes.contains(nRec);
                chaves = lotes.value(nRec);
            }
            QString prots;
            if (!roteirizada)
                for (const QString &chave : chaves)
                    prots += protNFe(chave, ambiente);
            const QString inicio = el(QStringLiteral("tpAmb"), ambiente) +
                                   el(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.0")) +
                                   el(QStringLiteral("nRec"), nRec);
            const QString cStat = roteirizada ? r.cStat : conhecido ? QStringLiteral("104") : QStringLiteral("106");
            const QString xMotivo = roteirizada ? r.xMotivo
                                    : conhecido ? QStringLiteral("Lote processado")
                                                : QStringLiteral("Rejeicao: Lote nao localizado");
            return abre + inicio + el(QStringLiteral("cStat"), cStat) + el(QStringLiteral("xMotivo"), xMotivo) +
                   el(QStringLiteral("cUF"), cUF) + recebido + prots + fecha;
        }
        if (raiz == u"consSitNFe")
        {
            const QString chave = p.primeiro(QStringLiteral("chNFe"));
            bool conhecida = false;
            {
                std::lock_guard<std::mutex> lock(trava);
                conhecida = autorizadas.contains(chave);
            }
            const QString cab = conhecida
                                    ? cabeca(QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"))
                                    : cabeca(QStringLiteral("217"),
                                             QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ"));
            return abre + cab + el(QStringLiteral("cUF"), cUF) + recebido + el(QStringLiteral("chNFe"), chave) +
                   (conhecida && !roteirizada ? protNFe(chave, ambiente) : QString()) + fecha;
        }
        if (raiz == u"envEvento")
        {
            const QStringList orgaos = p.todos(QStringLiteral("evento/infEvento/cOrgao"));
            const QStringList chaves = p.todos(QStringLiteral("evento/infEvento/chNFe"));
            const QStringList tipos = p.todos(QStringLiteral("evento/infEvento/tpEvento"));
            const QStringList seqs = p.todos(QStringLiteral("evento/infEvento/nSeqEvento"));
            const QString orgao = orgaos.value(0, cUF);
            QString eventos;
            if (!roteirizada)
                for (int i = 0; i < chaves.size(); ++i)
                    eventos += QStringLiteral("<retEvento versao=\"1.00\"><infEvento>") +
                               el(QStringLiteral("tpAmb"), ambiente) +
                               el(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.0")) +
                               el(QStringLiteral("cOrgao"), orgaos.value(i)) +
                               el(QStringLiteral("cStat"), QStringLiteral("135")) +
                               el(QStringLiteral("xMotivo"), QStringLiteral("Evento registrado e vinculado a NF-e")) +
                               el(QStringLiteral("chNFe"), chaves[i]) + el(QStringLiteral("tpEvento"), tipos.value(i)) +
                               el(QStringLiteral("nSeqEvento"), seqs.value(i)) +
                               el(QStringLiteral("dhRegEvento"), agora()) +
                               el(QStringLiteral("nProt"), protocolo(chaves[i].left(2))) +
                               QStringLiteral("</infEvento></retEvento>");
            return abre + el(QStringLiteral("idLote"), p.primeiro(QStringLiteral("idLote"))) +
                   el(QStringLiteral("tpAmb"), ambiente) +
                   el(QStringLiteral("verAplic"), QStringLiteral("STANDIN_1.0")) + el(QStringLiteral("cOrgao"), orgao) +
                   el(QStringLiteral("cStat"), roteirizada ? r.cStat : QStringLiteral("128")) +
                   el(QStringLiteral("xMotivo"),
                      roteirizada ? r.xMotivo : QStringLiteral("Lote de evento processado")) +
                   eventos + fecha;
        }
        if (raiz == u"inutNFe")
        {
            QString dados;
            if (!roteirizada)
                for (const char *campo : {"ano", "CNPJ", "mod", "serie", "nNFIni", "nNFFin"})
                    dados += el(QLatin1String(campo), p.primeiro(QStringLiteral("infInut/") + QLatin1String(campo)));
            return abre + QStringLiteral("<infInut>") +
                   cabeca(QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado")) +
                   el(QStringLiteral("cUF"), cUF) + dados + recebido +
                   (roteirizada ? QString() : el(QStringLiteral("nProt"), protocolo(cUF))) +
                   QStringLiteral("</infInut>") + fecha;
        }
        // The status service, and anything else asked of it.
        return abre + cabeca(QStringLiteral("107"), QStringLiteral("Servico em Operacao")) +
               el(QStringLiteral("cUF"), cUF) + recebido + fecha;
    }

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
        {
            const QString conteudo = resposta(p, r);
            const QString erros = errosDeEsquema(conteudo);
            if (!erros.isEmpty())
                ADD_FAILURE() << "SEFAZ stand-in: its answer to " << p.raiz.toStdString()
                              << " is no valid answer: " << erros.toStdString() << "\n"
                              << conteudo.toStdString();
            texto = envelope(wsdl, conteudo);
            break;
        }
        case RespostaSefaz::Corpo:
        case RespostaSefaz::ForaDoPadrao:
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
    if (resposta.tipo == RespostaSefaz::Corpo)
    {
        const QString erros = errosDeEsquema(resposta.corpo);
        if (!erros.isEmpty())
            ADD_FAILURE() << "SEFAZ stand-in: the scripted answer is no valid answer: " << erros.toStdString() << "\n"
                          << resposta.corpo.toStdString();
    }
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
