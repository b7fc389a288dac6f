/*
 * Loads client certificates into TDFeSSL from PFX files and from bytes, then checks the holder's
 * data, the error messages and a SHA-1 signature. A test sets a source and a password first; the
 * getters then load the certificate on demand, while mensagemAoCarregar() loads it explicitly and
 * hands back the error text. The signature is verified with OpenSSL directly, independently of the
 * class that made it.
 */
#include "platform/dfessl/DFeSSL.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace
{
using testsefaz::certificados;

// An empty result means that the load succeeded. Only EDFeSSLException is turned into text;
// another exception type would escape and fail the test.
QString mensagemAoCarregar(TDFeSSL &ssl)
{
    try
    {
        ssl.CarregarCertificado();
    }
    catch (const EDFeSSLException &e)
    {
        return e.Message();
    }
    return {};
}

struct FontePfx
{
    // Becomes the suffix of the test's name, so it must be unique and use only characters that
    // GoogleTest accepts there.
    const char *nome;
    bool legado;
    bool porBytes;
};

class CarregaPfx : public ::testing::TestWithParam<FontePfx>
{
};

TEST_P(CarregaPfx, LeCnpjValidadeENome)
{
    const auto &c = certificados();
    const QString arquivo = GetParam().legado ? c.clientePfxLegado : c.clientePfx;
    TDFeSSL ssl;
    if (GetParam().porBytes)
        ssl.SetDadosPFX(testfiles::readBytes(arquivo));
    else
        ssl.SetArquivoPFX(arquivo);
    ssl.SetSenha(c.senha);
    // Nothing has called CarregarCertificado() yet: this first getter does the loading, with the
    // source and password set above.
    EXPECT_EQ(ssl.CertCNPJ(), c.cnpj);
    EXPECT_EQ(ssl.CertRazaoSocial(), c.razaoSocial);
    // daysTo() counts changes of date, not spans of 24 hours. A run that passes midnight after the
    // certificate was made loses a day, so both 364 and 365 are accepted.
    const qint64 dias = QDateTime::currentDateTimeUtc().daysTo(ssl.CertDataVenc());
    EXPECT_TRUE(dias >= 364 && dias <= 365) << dias;
    EXPECT_TRUE(ssl.CertificadoCarregado());
    ssl.DescarregarCertificado();
    EXPECT_FALSE(ssl.CertificadoCarregado());
}

INSTANTIATE_TEST_SUITE_P(Pfx, CarregaPfx,
                         ::testing::Values(FontePfx{"moderno", false, false}, FontePfx{"legado", true, false},
                                           FontePfx{"bytes", false, true}, FontePfx{"legadoBytes", true, true}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(DFeSSLCertificado, SenhaErradaDaMensagemENaoDeixaSegredoEmArquivo)
{
    const auto &c = certificados();
    QTemporaryDir home;
    // Set before the object is built and kept until it is destroyed, so that what it writes under
    // this home lands in the temporary folder searched below.
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    const QByteArray senhaErrada = "Senha-Errada-9137";
    QString msg;
    {
        TDFeSSL ssl;
        ssl.SetArquivoPFX(c.clientePfx);
        ssl.SetSenha(senhaErrada);
        ssl.SetProxyPass("Proxy-Segredo-4471");
        msg = mensagemAoCarregar(ssl);
    }
    // Runs after ssl has gone out of scope, so files written by its destructor are searched too,
    // and later tests do not inherit the temporary path.
    qunsetenv("VELQUOR_HOME");
    EXPECT_EQ(msg, QStringLiteral("Erro ao carregar o certificado: senha inválida."));
    for (const QString &pasta : {home.path(), c.pasta})
    {
        // Hidden files are included, because a secret in a dot file would otherwise pass
        // unnoticed. The search covers the home folder and the one holding the certificates.
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QByteArray conteudo = testfiles::readBytes(it.next());
            EXPECT_FALSE(conteudo.contains(senhaErrada)) << it.filePath().toStdString();
            EXPECT_FALSE(conteudo.contains("Proxy-Segredo-4471")) << it.filePath().toStdString();
        }
    }
}

TEST(DFeSSLCertificado, FontesSemCertificadoUtil)
{
    struct Caso
    {
        std::function<void(TDFeSSL &)> preparar;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](TDFeSSL &s) { s.SetURLPFX(QStringLiteral("https://exemplo/cert.pfx")); },
         QStringLiteral("URLPFX não disponível neste sistema")},
        {[](TDFeSSL &s) { s.SetNumeroSerie(QStringLiteral("0A1B2C")); },
         QStringLiteral("NumeroSerie não disponível neste sistema")},
        {[](TDFeSSL &) {}, QStringLiteral("Certificado não informado.")},
        {[](TDFeSSL &s) { s.SetArquivoPFX(QStringLiteral("/nao/existe.pfx")); },
         QStringLiteral("Arquivo do certificado não encontrado: /nao/existe.pfx")},
        {[](TDFeSSL &s) { s.SetDadosPFX("isto nao e um pfx"); },
         QStringLiteral("Erro ao carregar o certificado: arquivo PFX inválido.")},
    };
    // Each case gets a new TDFeSSL, so a source set by one case cannot decide the message of the
    // next.
    for (const Caso &caso : casos)
    {
        TDFeSSL ssl;
        caso.preparar(ssl);
        EXPECT_EQ(mensagemAoCarregar(ssl), caso.mensagem);
    }
    TDFeSSL ssl;
    EXPECT_EQ(ssl.CertCNPJ(), QString()); // nothing configured: no certificate, no error
    try
    {
        ssl.LerCertificadosStore();
        FAIL();
    }
    catch (const EDFeSSLException &e)
    {
        EXPECT_EQ(e.Message(), QStringLiteral("Repositório de certificados do Windows não disponível neste sistema"));
    }
}

TEST(DFeSSLCertificado, HashSha1AssinadoConfereComAChavePublica)
{
    const auto &c = certificados();
    TDFeSSL ssl;
    ssl.SetArquivoPFX(c.clientePfx);
    ssl.SetSenha(c.senha);
    const QByteArray texto = "35250311222333000181650010000000011301948284|2|1|1|0F4D";
    // The method hashes and signs the text itself, so the check below passes the original text,
    // not a digest.
    const QByteArray assinatura = QByteArray::fromBase64(ssl.CalcHashSHA1Assinado(texto).toLatin1());
    ASSERT_FALSE(assinatura.isEmpty());

    const QByteArray der = QByteArray::fromBase64(ssl.CertX509Base64().toLatin1());
    // d2i_X509 moves the pointer it is given past the bytes it has read, hence a separate
    // variable.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *cert = d2i_X509(nullptr, &p, long(der.size()));
    ASSERT_NE(cert, nullptr);
    EVP_PKEY *publica = X509_get_pubkey(cert);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, publica);
    // Only 1 means a valid signature. A mismatch gives 0 and other errors may be negative, so
    // testing for non-zero would accept some failures.
    EXPECT_EQ(EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(assinatura.constData()),
                               size_t(assinatura.size()), reinterpret_cast<const unsigned char *>(texto.constData()),
                               size_t(texto.size())),
              1);
    EVP_MD_CTX_free(ctx);
    // X509_get_pubkey returned a reference of its own, which has to be released apart from the
    // certificate.
    EVP_PKEY_free(publica);
    X509_free(cert);
}
} // namespace
