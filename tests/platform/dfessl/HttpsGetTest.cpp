#include "platform/dfessl/HttpsGet.h"

#include "support/HttpsStandIn.h"
#include "support/PortaMuda.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using testsefaz::certificados;
using testsefaz::HttpsStandIn;
using testsefaz::RespostaGet;

// The first line of a refused GET's text ("" when it succeeded).
QString falhaDe(const https::Pedido &pedido)
{
    try
    {
        https::get(pedido);
        return {};
    }
    catch (const https::FalhaTransporte &e)
    {
        return e.texto().section(QStringLiteral("\r\n"), 0, 0);
    }
}

https::Pedido pedido(const HttpsStandIn &s, const QString &caminho)
{
    // The fields not named here keep their defaults, so a test sets only the limit it is about.
    return {.url = s.base() + caminho, .caArquivo = certificados().caPem};
}

TEST(HttpsGet, AnswersTheBodyAndSendsTheHeaders)
{
    HttpsStandIn s;
    s.responde(QStringLiteral("/ws/01001000/json"), {.corpo = R"({"uf":"SP"})"});
    https::Pedido p = pedido(s, QStringLiteral("/ws/01001000/json"));
    // Sent as it stands, the second value would break the line and start another DomainKey header.
    // The server must still see the first one's value.
    p.cabecalhos = {{"DomainKey", "loja.exemplo.com.br"}, {"X-Quebra", "a\r\nDomainKey: outro"}};
    EXPECT_EQ(https::get(p), QByteArray(R"({"uf":"SP"})"));
    ASSERT_EQ(s.pedidos().size(), 1);
    EXPECT_EQ(s.pedidos()[0].caminho, QStringLiteral("/ws/01001000/json"));
    EXPECT_EQ(s.pedidos()[0].domainKey, QStringLiteral("loja.exemplo.com.br"));
}

TEST(HttpsGet, RefusesWhatIsNotASoundAnswerFromTheRightServer)
{
    HttpsStandIn s;
    s.responde(QStringLiteral("/grande"), {.corpo = QByteArray(2048, 'x')});
    s.responde(QStringLiteral("/lento"), {.corpo = "{}", .atrasoMs = 700});
    s.responde(QStringLiteral("/erro"), {.status = 500, .corpo = "{}"});

    // Each request differs from a good one in a single point: another authority, 2048 bytes
    // against a limit of 1024, a delay of 700 ms against 200 ms, or the plain http scheme.
    https::Pedido outraCa = pedido(s, QStringLiteral("/x"));
    outraCa.caArquivo = certificados().outraCaPem;
    https::Pedido grande = pedido(s, QStringLiteral("/grande"));
    grande.limiteBytes = 1024;
    https::Pedido lento = pedido(s, QStringLiteral("/lento"));
    lento.tempoMs = 200;
    https::Pedido http = pedido(s, QStringLiteral("/x"));
    http.url.replace(QStringLiteral("https:"), QStringLiteral("http:"));

    EXPECT_EQ(falhaDe(outraCa), QStringLiteral("Certificado do servidor não reconhecido."));
    EXPECT_EQ(falhaDe(grande), QStringLiteral("Resposta do servidor grande demais."));
    EXPECT_EQ(falhaDe(lento), QStringLiteral("O servidor não respondeu no tempo limite."));
    EXPECT_EQ(falhaDe(pedido(s, QStringLiteral("/erro"))), QStringLiteral("Erro HTTP: 500"));
    // No answer was set for this path, so the server replies 404.
    EXPECT_EQ(falhaDe(pedido(s, QStringLiteral("/nada"))), QStringLiteral("Erro HTTP: 404"));
    EXPECT_EQ(falhaDe(http), QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito): ") + http.url);

    // Comes last because the checks above need the server running; the same address now has nobody
    // listening.
    s.para();
    EXPECT_EQ(falhaDe(pedido(s, QStringLiteral("/x"))), QStringLiteral("Não foi possível conectar ao servidor."));
}

// A server that sends a byte every 100 ms never stalls, yet the download to a file ends at its whole-transfer limit
// and leaves no file behind.
TEST(HttpsGet, ADownloadThatTricklesEndsAtTheWholeTransferLimit)
{
    HttpsStandIn s;
    // 100 bytes at one per 100 ms take about 10 seconds, ten times the total limit of 1 set below.
    s.responde(QStringLiteral("/gotas"), {.corpo = QByteArray(100, 'g'), .gotejaMs = 100});
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("baixado.bin"));
    https::Pedido p = pedido(s, QStringLiteral("/gotas"));
    p.tempoTotalS = 1;
    try
    {
        https::getArquivo(p, destino);
        ADD_FAILURE() << "sem falha";
    }
    catch (const https::FalhaTransporte &e)
    {
        EXPECT_EQ(e.texto().section(QStringLiteral("\r\n"), 0, 0),
                  QStringLiteral("O servidor não respondeu no tempo limite."));
    }
    EXPECT_FALSE(QFile::exists(destino));
    // A request that sets no total limit gets 3600, so a long download is not cut at the short
    // value used here.
    EXPECT_EQ(https::Pedido{}.tempoTotalS, 3600);
}

// A host that drops the connection requests: both reads end at the connection's limit.
TEST(HttpsGet, AConnectionThatNeverCompletesEndsAtTheLimit)
{
    testsupport::PortaMuda muda;
    ASSERT_GT(muda.porta(), 0);
    const https::Pedido p{.url = muda.url(QStringLiteral("x")), .tempoMs = 800, .caArquivo = certificados().caPem};
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(falhaDe(p), QStringLiteral("O servidor não respondeu no tempo limite."));
    EXPECT_LT(relogio.elapsed(), 3000);
    QTemporaryDir pasta;
    relogio.restart();
    try
    {
        // tempoTotalS is still at its default of 3600, so only tempoMs can end this attempt in
        // under 3 seconds. getArquivo() must therefore apply it to the connection as get() does.
        https::getArquivo(p, pasta.filePath(QStringLiteral("arquivo")));
        ADD_FAILURE() << "sem falha";
    }
    catch (const https::FalhaTransporte &e)
    {
        EXPECT_EQ(e.texto().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("O servidor não respondeu no tempo limite."));
    }
    EXPECT_LT(relogio.elapsed(), 3000);
}

TEST(HttpsGet, ChecksTheHostNameAgainstTheCertificate)
{
    // The test certificate names 127.0.0.1 and localhost only.
    HttpsStandIn s(QStringLiteral("127.0.0.2"));
    s.responde(QStringLiteral("/x"), {.corpo = "{}"});
    // The authority is the right one, so only the host name can cause the refusal. The text is the
    // same as for an unknown authority.
    EXPECT_EQ(falhaDe(pedido(s, QStringLiteral("/x"))), QStringLiteral("Certificado do servidor não reconhecido."));
}

TEST(HttpsGet, TakesTheProcessAuthorityWhenTheRequestNamesNone)
{
    HttpsStandIn s;
    s.responde(QStringLiteral("/x"), {.corpo = "{}"});
    https::Pedido p = pedido(s, QStringLiteral("/x"));
    // pedido() filled in an authority; only an empty field lets the process default apply.
    p.caArquivo.clear();
    https::defineCaPadrao(certificados().caPem);
    EXPECT_EQ(https::get(p), QByteArray("{}"));
    // Clearing the default shows that it was what made the first read succeed. It also keeps the
    // setting from reaching later tests in the same process.
    https::defineCaPadrao({});
    EXPECT_EQ(falhaDe(p), QStringLiteral("Certificado do servidor não reconhecido."));
}
} // namespace
