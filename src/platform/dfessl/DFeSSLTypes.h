#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

// Security back-ends and TLS versions. Their ordinals are stored in the database: never reorder.
enum TSSLLib : std::uint8_t
{
    libNone,
    libOpenSSL,
    libCapicom,
    libCapicomDelphiSoap,
    libWinCrypt,
    libCustom
};

enum TSSLCryptLib : std::uint8_t
{
    cryNone,
    cryOpenSSL,
    cryCapicom,
    cryWinCrypt,
    cryCNGCrypt
};

enum TSSLHttpLib : std::uint8_t
{
    httpNone,
    httpWinINet,
    httpWinHttp,
    httpOpenSSL,
    httpIndy
};

enum TSSLXmlSignLib : std::uint8_t
{
    xsNone,
    xsXmlSec,
    xsMsXml,
    xsMsXmlCapicom,
    xsLibXml2
};

enum TSSLType : std::uint8_t
{
    LT_all,
    LT_SSLv2,
    LT_SSLv3,
    LT_TLSv1,
    LT_TLSv1_1,
    LT_TLSv1_2,
    LT_TLSv1_3,
    LT_SSHv2
};

// Failure of the certificate, signing or transport layer; the message is what the user is shown.
class EDFeSSLException : public std::exception
{
public:
    explicit EDFeSSLException(const QString &msg) : m_msg(msg), m_utf8(msg.toUtf8()) {}
    const QString &Message() const { return m_msg; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_msg;
    QByteArray m_utf8;
};

// The server did not answer within TimeOut (internal error code 10060).
class EDFeSSLTimeOut : public EDFeSSLException
{
public:
    using EDFeSSLException::EDFeSSLException;
};
