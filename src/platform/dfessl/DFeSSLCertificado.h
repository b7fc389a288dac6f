#pragma once

#include "platform/dfessl/DFeSSL.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

// The loaded certificate, its key and chain; only this library sees the OpenSSL types.
struct TDFeSSL::Certificado
{
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *cadeia = nullptr;

    Certificado() = default;
    Certificado(const Certificado &) = delete;
    Certificado &operator=(const Certificado &) = delete;
    ~Certificado()
    {
        EVP_PKEY_free(chave);
        X509_free(cert);
        sk_X509_pop_free(cadeia, X509_free);
    }
};

namespace dfessl
{
// Reads a PKCS#12 (modern AES or legacy RC2/3DES); raises EDFeSSLException without ever naming the password.
std::unique_ptr<TDFeSSL::Certificado> lerPKCS12(const QByteArray &der, const QByteArray &senha);
QString textoErroOpenSSL();
} // namespace dfessl
