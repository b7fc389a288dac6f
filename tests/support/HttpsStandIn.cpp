#include "support/HttpsStandIn.h"

#include <QFile>
#include <QHash>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsefaz
{
struct HttpsStandIn::Impl
{
    std::unique_ptr<httplib::SSLServer> servidor;
    std::thread thread;
    int porta = 0;
    QString endereco;
    mutable std::mutex trava;
    QHash<QString, RespostaGet> respostas;
    QList<PedidoGet> pedidos;

    void atender(const httplib::Request &req, httplib::Response &res)
    {
        RespostaGet r{.status = 404, .corpo = "{}"};
        {
            std::lock_guard<std::mutex> lock(trava);
            const QString caminho = QString::fromStdString(req.path);
            pedidos.append({caminho, QString::fromStdString(req.get_header_value("DomainKey")),
                            QString::fromStdString(req.target)});
            r = respostas.value(caminho, r);
        }
        if (r.atrasoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(r.atrasoMs));
        res.status = r.status;
        if (r.gotejaMs > 0)
        {
            const std::string corpo = r.corpo.toStdString();
            const int pausa = r.gotejaMs;
            res.set_content_provider(corpo.size(), "application/octet-stream",
                                     [corpo, pausa](size_t offset, size_t, httplib::DataSink &sink)
                                     {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
                                         return sink.write(corpo.data() + offset, 1);
                                     });
            return;
        }
        res.set_content(r.corpo.toStdString(), "application/json; charset=utf-8");
    }
};

HttpsStandIn::HttpsStandIn(const QString &endereco) : d(std::make_unique<Impl>())
{
    d->endereco = endereco;
    const Certificados &c = certificados();
    d->servidor = std::make_unique<httplib::SSLServer>(QFile::encodeName(c.servidorCertPem).constData(),
                                                       QFile::encodeName(c.servidorChavePem).constData());
    if (!d->servidor->is_valid())
        throw std::runtime_error("HTTPS stand-in: invalid TLS setup");
    d->servidor->Get(R"(/.*)", [this](const httplib::Request &req, httplib::Response &res) { d->atender(req, res); });
    d->porta = d->servidor->bind_to_any_port(endereco.toStdString());
    if (d->porta <= 0)
        throw std::runtime_error("HTTPS stand-in: no port");
    d->thread = std::thread([this] { d->servidor->listen_after_bind(); });
    while (!d->servidor->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

HttpsStandIn::~HttpsStandIn()
{
    para();
}

void HttpsStandIn::para()
{
    d->servidor->stop();
    if (d->thread.joinable())
        d->thread.join();
}

int HttpsStandIn::porta() const
{
    return d->porta;
}

QString HttpsStandIn::base() const
{
    return QStringLiteral("https://") + d->endereco + QLatin1Char(':') + QString::number(d->porta);
}

void HttpsStandIn::responde(const QString &caminho, const RespostaGet &resposta)
{
    std::lock_guard<std::mutex> lock(d->trava);
    d->respostas.insert(caminho, resposta);
}

QList<PedidoGet> HttpsStandIn::pedidos() const
{
    std::lock_guard<std::mutex> lock(d->trava);
    return d->pedidos;
}
} // namespace testsefaz
