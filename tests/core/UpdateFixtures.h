#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>
#include <utility>
#include <zip.h>

// Update archives for the tests: a throwaway signing key made at run time (never stored), signatures and ZIP files.
namespace updatefix
{
struct KeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

inline Key newKey()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key)
        throw std::runtime_error("key generation failed");
    return key;
}

inline void writePublicKey(EVP_PKEY *key, const QString &path)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data, n) != n)
        throw std::runtime_error("cannot write the public key");
    BIO_free(bio);
}

inline QByteArray sign(EVP_PKEY *key, const QByteArray &data)
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t len = 0;
    QByteArray sig;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(data.constData()),
                       size_t(data.size())) == 1)
    {
        sig.resize(qsizetype(len));
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &len,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        sig.resize(qsizetype(len));
    }
    EVP_MD_CTX_free(ctx);
    return sig;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A ZIP file with the given entries (name, content), in order.
inline void writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &entries)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        throw std::runtime_error("cannot create the archive");
    for (const auto &[name, content] : entries)
    {
        zip_source_t *src = zip_source_buffer(za, content.constData(), zip_uint64_t(content.size()), 0);
        zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(za) != 0)
        throw std::runtime_error("cannot write the archive");
}

// An archive and its detached signature beside it (signature file name: archive name + ".sig").
inline void writeSignedZip(EVP_PKEY *key, const QString &path, const QList<std::pair<QString, QByteArray>> &entries)
{
    writeZip(path, entries);
    writeFile(path + QStringLiteral(".sig"), sign(key, readFile(path)));
}
} // namespace updatefix
