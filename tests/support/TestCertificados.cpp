#include "support/TestCertificados.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace testsefaz
{
namespace
{
void exigir(bool ok, const char *passo)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + passo);
}

void extensao(X509 *cert, X509 *emissor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    exigir(ext && X509_add_ext(cert, ext, -1) == 1, valor);
    X509_EXTENSION_free(ext);
}

X509 *novoCert(EVP_PKEY *chave, const QByteArray &cn, X509 *emissor, EVP_PKEY *chaveEmissor, long serie)
{
    X509 *cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serie);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, chave);
    X509_NAME *nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, emissor ? X509_get_subject_name(emissor) : nome);
    return cert;
}

void assinar(X509 *cert, EVP_PKEY *chave)
{
    exigir(X509_sign(cert, chave, EVP_sha256()) > 0, "sign");
}

void gravarPem(const QString &arquivo, X509 *cert, EVP_PKEY *chave)
{
    BIO *bio = BIO_new_file(QFile::encodeName(arquivo).constData(), "w");
    exigir(bio, "open pem");
    if (cert)
        PEM_write_bio_X509(bio, cert);
    if (chave)
        PEM_write_bio_PrivateKey(bio, chave, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(bio);
}

void gravarPfx(const QString &arquivo, const QByteArray &senha, EVP_PKEY *chave, X509 *cert, X509 *ca, bool legado)
{
    STACK_OF(X509) *cadeia = sk_X509_new_null();
    sk_X509_push(cadeia, ca);
    PKCS12 *p12 =
        legado ? PKCS12_create(senha.constData(), "cliente", chave, cert, cadeia,
                               NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC, 2048, 1, 0)
               : PKCS12_create(senha.constData(), "cliente", chave, cert, cadeia, 0, 0, 0, 0, 0);
    sk_X509_free(cadeia);
    exigir(p12, legado ? "legacy pkcs12" : "pkcs12");
    BIO *bio = BIO_new_file(QFile::encodeName(arquivo).constData(), "wb");
    i2d_PKCS12_bio(bio, p12);
    BIO_free(bio);
    PKCS12_free(p12);
}

// The files' names in `pasta` and the fixed facts of the client.
Certificados nomes(const QString &pasta)
{
    Certificados c;
    c.pasta = pasta;
    c.senha = "s3nh@-Teste!";
    c.cnpj = QStringLiteral("11222333000181");
    c.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    c.caPem = pasta + QStringLiteral("/ca.pem");
    c.outraCaPem = pasta + QStringLiteral("/outra-ca.pem");
    c.servidorCertPem = pasta + QStringLiteral("/servidor.pem");
    c.servidorChavePem = pasta + QStringLiteral("/servidor-chave.pem");
    c.clientePfx = pasta + QStringLiteral("/cliente.pfx");
    c.clientePfxLegado = pasta + QStringLiteral("/cliente-legado.pfx");
    return c;
}

Certificados gerar(const QString &pasta)
{
    Certificados c = nomes(pasta);

    EVP_PKEY *caChave = EVP_RSA_gen(2048);
    X509 *ca = novoCert(caChave, "AC Teste Velquor", nullptr, nullptr, 1);
    extensao(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    extensao(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    extensao(ca, ca, NID_subject_key_identifier, "hash");
    assinar(ca, caChave);

    EVP_PKEY *outraChave = EVP_RSA_gen(2048);
    X509 *outra = novoCert(outraChave, "AC Desconhecida", nullptr, nullptr, 2);
    extensao(outra, outra, NID_basic_constraints, "critical,CA:TRUE");
    assinar(outra, outraChave);

    EVP_PKEY *srvChave = EVP_RSA_gen(2048);
    X509 *srv = novoCert(srvChave, "127.0.0.1", ca, caChave, 3);
    extensao(srv, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    extensao(srv, ca, NID_ext_key_usage, "serverAuth");
    assinar(srv, caChave);

    EVP_PKEY *cliChave = EVP_RSA_gen(2048);
    // a serial as long as an authority's certificates carry (the status check refuses one of 4 digits or fewer)
    X509 *cli = novoCert(cliChave, (c.razaoSocial + QLatin1Char(':') + c.cnpj).toUtf8(), ca, caChave,
                         0x5A3F1C7E9B2D4601L);
    extensao(cli, ca, NID_subject_alt_name, ("otherName:2.16.76.1.3.3;OCTETSTRING:" + c.cnpj.toLatin1()).constData());
    extensao(cli, ca, NID_ext_key_usage, "clientAuth");
    assinar(cli, caChave);

    gravarPem(c.caPem, ca, nullptr);
    gravarPem(c.outraCaPem, outra, nullptr);
    gravarPem(c.servidorCertPem, srv, nullptr);
    gravarPem(c.servidorChavePem, nullptr, srvChave);
    gravarPfx(c.clientePfx, c.senha, cliChave, cli, ca, false);
    gravarPfx(c.clientePfxLegado, c.senha, cliChave, cli, ca, true);

    for (X509 *x : {ca, outra, srv, cli})
        X509_free(x);
    for (EVP_PKEY *k : {caChave, outraChave, srvChave, cliChave})
        EVP_PKEY_free(k);
    return c;
}
} // namespace

const Certificados &certificados()
{
    static std::once_flag once;
    static std::unique_ptr<QTemporaryDir> pasta;
    static Certificados c;
    std::call_once(once,
                   []
                   {
                       OSSL_PROVIDER_load(nullptr, "legacy");
                       OSSL_PROVIDER_load(nullptr, "default");
                       // a folder of its own keeps the files across runs (the stand-in started by hand)
                       const QString fixa = qEnvironmentVariable("VELQUOR_SEFAZ_PASTA");
                       if (!fixa.isEmpty())
                       {
                           exigir(QDir().mkpath(fixa), "folder");
                           c = nomes(fixa);
                           for (const QString &f : {c.caPem, c.outraCaPem, c.servidorCertPem, c.servidorChavePem,
                                                    c.clientePfx, c.clientePfxLegado})
                               if (!QFileInfo::exists(f))
                               {
                                   c = gerar(fixa);
                                   break;
                               }
                           return;
                       }
                       pasta =
                           std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velquor-certs-XXXXXX"));
                       c = gerar(pasta->path());
                   });
    return c;
}
} // namespace testsefaz
