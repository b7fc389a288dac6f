/*
 * Turns passwords into their stored text and checks typed ones against it. gera draws a salt,
 * derives a key and joins both with the iteration count; confere splits that text and repeats the
 * derivation with the stored salt and count, so raising Iteracoes leaves existing rows readable. A
 * value of 32 hexadecimal digits takes the MD5 path instead.
 */
#include "core/usuarios/SenhaUsuario.h"

#include "core/FuncoesGerais.h"

#include <QRandomGenerator>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace senhausuario
{
namespace
{
const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoChave = 32;
constexpr int TamanhoSal = 16;

QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(TamanhoChave, '\0');
    // OpenSSL answers 1 on success; otherwise the key comes back empty, which confere treats as no
    // match.
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()),
                          reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()), iteracoes,
                          EVP_sha256(), int(chave.size()), reinterpret_cast<unsigned char *>(chave.data())) != 1)
        return {};
    return chave;
}

QString forma(const QByteArray &sal, int iteracoes, const QByteArray &chave)
{
    return Prefixo + u'$' + QString::number(iteracoes) + u'$' + QString::fromLatin1(sal.toBase64()) + u'$' +
           QString::fromLatin1(chave.toBase64());
}
} // namespace

QString gera(const QString &senha)
{
    QByteArray sal(TamanhoSal, '\0');
    // The generator fills whole 32-bit words, so TamanhoSal must stay a multiple of four: 16 bytes
    // are four words.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(sal.data()),
                                         reinterpret_cast<quint32 *>(sal.data() + sal.size()));
    return forma(sal, Iteracoes, deriva(senha, sal, Iteracoes));
}

bool antiga(const QString &guardada)
{
    // The newer form cannot pass for this one, since its '$' is no hexadecimal digit.
    if (guardada.size() != 32)
        return false;
    for (const QChar c : guardada)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return false;
    return true;
}

bool confere(const QString &senha, const QString &guardada)
{
    if (antiga(guardada))
        return TFuncGerais::MD5_ENC(senha) == guardada.toLower();
    const QStringList partes = guardada.split(u'$');
    if (partes.size() != 4 || partes[0] != Prefixo)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // a stored count beyond any we write is no password of ours: refused rather than computed for minutes
    if (!ok || iteracoes < 1 || iteracoes > 10 * Iteracoes)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperada = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray chave = deriva(senha, sal, iteracoes);
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides; its time does not depend on where they differ.
    return !chave.isEmpty() && chave.size() == esperada.size() &&
           CRYPTO_memcmp(chave.constData(), esperada.constData(), size_t(chave.size())) == 0;
}
} // namespace senhausuario
