#include "platform/dfessl/DFeSSL.h"
#include "support/PortaMuda.h"
#include "support/SefazStandIn.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <curl/curl.h>

#include <gtest/gtest.h>

namespace
{
using testsefaz::certificados;
using testsefaz::RespostaSefaz;
using testsefaz::SefazStandIn;

const QString kEnvelope = QStringLiteral(
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
    "<xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>");
const QString kAcao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

// The server pointer is static because SetUpTestSuite runs once, before any fixture object exists.
// SetUp calls limpar() each time, which lets a test expect exactly one request in pedidos()
// whatever ran before it.
class DFeSSLEnviar : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sefaz = new SefazStandIn; }
    static void TearDownTestSuite()
    {
        delete sefaz;
        sefaz = nullptr;
    }
    void SetUp() override
    {
        sefaz->limpar();
        ssl.SetArquivoPFX(certificados().clientePfx);
        ssl.SetSenha(certificados().senha);
        ssl.CaBundle = certificados().caPem;
        ssl.TimeOut = 3000;
    }

    // The first line of the message of a failed post, and the exception kind.
    QString falha(bool *timeOut = nullptr, const QString &url = {})
    {
        // A working copy, so that the shared const envelope stays the same for every post.
        QString xml = kEnvelope;
        // Handlers are tried in order. With EDFeSSLTimeOut first, a timeout sets the flag whether
        // or not that type derives from EDFeSSLException.
        try
        {
            ssl.Enviar(xml, url.isEmpty() ? sefaz->url(QStringLiteral("NFeStatusServico4")) : url, kAcao);
        }
        catch (const EDFeSSLTimeOut &e)
        {
            // The flag is only ever set to true, so the caller must start it at false.
            if (timeOut)
                *timeOut = true;
            return e.Message();
        }
        catch (const EDFeSSLException &e)
        {
            // Cuts the text at the first CRLF, leaving out any detail that follows. A timeout's
            // message is returned whole, so it has to match completely.
            return e.Message().section(QStringLiteral("\r\n"), 0, 0);
        }
        return {};
    }

    static SefazStandIn *sefaz;
    TDFeSSL ssl;
};
SefazStandIn *DFeSSLEnviar::sefaz = nullptr;

TEST_F(DFeSSLEnviar, PostComCertificadoDoClienteRecebeAResposta)
{
    sefaz->roteirizar({.cStat = QStringLiteral("107"), .xMotivo = QStringLiteral("Servico em Operacao")});
    QString xml = kEnvelope;
    const QString resposta = ssl.Enviar(xml, sefaz->url(QStringLiteral("NFeStatusServico4")), kAcao);
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    EXPECT_EQ(ssl.InternalErrorCode(), 0);
    EXPECT_TRUE(resposta.contains(QLatin1String(
        "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>STANDIN_1.0</verAplic>"
        "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>")))
        << resposta.toStdString();
    const auto pedidos = sefaz->pedidos();
    // An ASSERT, because the lines below read pedidos[0] and must not run on an empty list.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].caminho, QStringLiteral("/ws/NFeStatusServico4"));
    // SOAP 1.2 carries the action as a parameter of Content-Type, where SOAP 1.1 used a SOAPAction
    // header.
    EXPECT_EQ(pedidos[0].contentType,
              QStringLiteral("application/soap+xml; charset=utf-8; action=\"") + kAcao + QLatin1Char('"'));
    EXPECT_EQ(pedidos[0].corpo, kEnvelope);
    // This name is what the server saw in the TLS handshake, so it proves that the client
    // certificate was really presented. Its form is the holder's name, a colon and the CNPJ.
    EXPECT_EQ(pedidos[0].clienteCN, certificados().razaoSocial + QLatin1Char(':') + certificados().cnpj);
}

TEST_F(DFeSSLEnviar, FalhasDeTransporteTemSuasMensagens)
{
    // Unknown CA: the server's certificate is not trusted.
    ssl.CaBundle = certificados().outraCaPem;
    EXPECT_EQ(falha(), QStringLiteral("Certificado do servidor não reconhecido."));
    // The same ssl goes on to the next case. Left with the other authority, that case would fail
    // for this reason and never get to the missing client certificate.
    ssl.CaBundle = certificados().caPem;

    // No client certificate: the server refuses the connection.
    ssl.UseCertificateHTTP = false;
    EXPECT_EQ(falha(), QStringLiteral("Falha na conexão segura com o servidor."));
    ssl.UseCertificateHTTP = true;

    // HTTP 500 with a SOAP fault.
    sefaz->roteirizar({.tipo = RespostaSefaz::Http500});
    EXPECT_EQ(falha(), QStringLiteral("Erro HTTP: 500"));
    EXPECT_EQ(ssl.HTTPResultCode(), 500);

    // Only "https://" addresses are posted to.
    QString xml = kEnvelope;
    // Only the scheme differs from an address that works, so the refusal can be put down to
    // nothing else.
    const QString http = sefaz->url(QStringLiteral("x")).replace(QLatin1String("https:"), QLatin1String("http:"));
    try
    {
        ssl.Enviar(xml, http, kAcao);
        FAIL();
    }
    catch (const EDFeSSLException &e)
    {
        EXPECT_EQ(e.Message(), QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito): ") + http);
    }
    EXPECT_EQ(sefaz->pedidos().size(), 1); // only the HTTP 500 reached the server
}

TEST_F(DFeSSLEnviar, AtrasoAlemDoTimeOutDa10060)
{
    // The reply comes 1500 ms late against a limit of 400 ms, which leaves a wide margin on a slow
    // machine.
    sefaz->roteirizar({.atrasoMs = 1500});
    ssl.TimeOut = 400;
    bool timeOut = false;
    EXPECT_EQ(falha(&timeOut), QStringLiteral("Connection Time Out"));
    EXPECT_TRUE(timeOut);
    EXPECT_EQ(ssl.InternalErrorCode(), 10060);
}

// A host that drops the connection requests: the wait for the connection ends at the same limit.
TEST_F(DFeSSLEnviar, ConexaoQueNuncaSeCompletaTerminaNoTimeOut)
{
    testsupport::PortaMuda muda;
    ASSERT_GT(muda.porta(), 0);
    ssl.TimeOut = 800;
    bool timeOut = false;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(falha(&timeOut, muda.url(QStringLiteral("ws/NFeStatusServico4"))), QStringLiteral("Connection Time Out"));
    // Well above the 800 ms limit to allow for a busy machine, yet low enough to show that the
    // wait did not run on until the system gave up connecting.
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_TRUE(timeOut);
    EXPECT_EQ(ssl.InternalErrorCode(), 10060);
}

// The time limits bound the name's resolution too only with libcurl's resolver of its own thread (the transfers
// run without signals).
TEST(DFeSSLResolucao, NameResolutionIsBoundedByTheTimeLimits)
{
    EXPECT_TRUE(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS);
}

TEST_F(DFeSSLEnviar, RespostaMalFormadaChegaComoTexto)
{
    sefaz->roteirizar({.tipo = RespostaSefaz::XmlMalFormado});
    QString xml = kEnvelope;
    const QString resposta = ssl.Enviar(xml, sefaz->url(QStringLiteral("NFeStatusServico4")), kAcao);
    EXPECT_EQ(resposta.size(), 120); // the frame, not the transport, judges the content
}

TEST_F(DFeSSLEnviar, CaBundleDaConfiguracaoETlsNuncaAbaixoDe12)
{
    QTemporaryDir home;
    // The file and the variable must both be in place before outro is built, because its
    // constructor takes CaBundle from them. The value stays after the variable is removed.
    testfiles::writeBytes(home.path() + QStringLiteral("/Config_Velquor.Ini"),
                          "[NFe]\r\nCaBundle=" + certificados().caPem.toUtf8() + "\r\n");
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    TDFeSSL outro;
    qunsetenv("VELQUOR_HOME");
    EXPECT_EQ(outro.CaBundle, certificados().caPem);
    outro.SetArquivoPFX(certificados().clientePfx);
    outro.SetSenha(certificados().senha);
    // Even when an old protocol is selected the handshake has to succeed, so the setting must not
    // be applied literally.
    for (TSSLType tipo : {LT_all, LT_SSLv3, LT_TLSv1_1})
    {
        outro.SSLType = tipo; // served as TLS 1.2 or later
        QString xml = kEnvelope;
        EXPECT_TRUE(outro.Enviar(xml, sefaz->url(QStringLiteral("NFeStatusServico4")), kAcao)
                        .contains(QLatin1String("<cStat>107</cStat>")));
    }
}
} // namespace
