#pragma once

#include <QByteArray>
#include <QString>

// Certificates made with OpenSSL when a suite first asks for them (nothing is committed): a test CA, a server
// certificate for 127.0.0.1/localhost signed by it, and a client A1 certificate of a company (CNPJ in the ICP-Brasil
// otherName 2.16.76.1.3.3 and after ":" in the common name) as a modern PFX (AES-256, PBKDF2) and as a legacy one
// (RC2-40 and 3DES). A second CA that signed nothing stands for "unknown CA". Files live in a temporary folder for
// the life of the test process.
namespace testsefaz
{
struct Certificados
{
    QString pasta;
    QString caPem;      // the CA that signed the server and the client certificates
    QString outraCaPem; // a CA that signed neither
    QString servidorCertPem;
    QString servidorChavePem;
    QString clientePfx;       // modern PKCS#12
    QString clientePfxLegado; // RC2/3DES PKCS#12
    QByteArray senha;         // password of both PFX files
    QString cnpj;             // the client's CNPJ
    QString razaoSocial;
};

const Certificados &certificados();
} // namespace testsefaz
