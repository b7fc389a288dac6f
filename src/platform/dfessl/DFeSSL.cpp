/*
 * Keeps the settings of the A1 certificate, loads it from PKCS#12 and answers its data and
 * signatures. The setters only store the source and drop the loaded certificate; the next method
 * that needs one loads it again through CarregarCertificado, which hands the bytes and the
 * restored password to lerPKCS12. The Cert... readers then work on the shared m_cert. Passwords
 * are kept XORed with a random key and restored only for use. Failures to load or sign surface as
 * EDFeSSLException.
 */
#include "platform/dfessl/DFeSSL.h"

#include "platform/dfessl/DFeSSLCertificado.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>
#include <mutex>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509v3.h>

namespace
{
// In-memory scrambling: a secret never sits in the clear in this object between uses.
QByteArray embaralhar(const QByteArray &data, const QByteArray &chave)
{
    // XOR with the same key undoes itself, so this one function both scrambles and restores. The
    // key must not be empty, since its size is the divisor; empty data never enters the loop.
    QByteArray out(data);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ chave[i % chave.size()]);
    return out;
}

QByteArray novaChave()
{
    QByteArray chave(32, Qt::Uninitialized);
    // The 32 bytes are filled as 8 words of 4, so the size must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(chave.data()), chave.size() / 4);
    return chave;
}

void apagar(QByteArray &data)
{
    // OPENSSL_cleanse is used because a plain memset before the release could be optimized away.
    if (!data.isEmpty())
        OPENSSL_cleanse(data.data(), size_t(data.size()));
    data.clear();
}

// ICP-Brasil: the company's CNPJ is the otherName 2.16.76.1.3.3 of the subject alternative name.
QString cnpjDoSAN(X509 *cert)
{
    // The decoded list is a copy owned here and freed below; null means the extension could not be
    // obtained.
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!nomes)
        return {};
    QString cnpj;
    // The 1 accepts only the dotted number, not a registered name.
    ASN1_OBJECT *oidCnpj = OBJ_txt2obj("2.16.76.1.3.3", 1);
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && cnpj.isEmpty(); ++i)
    {
        GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes, i);
        if (nome->type != GEN_OTHERNAME || OBJ_cmp(nome->d.otherName->type_id, oidCnpj) != 0)
            continue;
        ASN1_TYPE *valor = nome->d.otherName->value;
        const ASN1_STRING *texto = nullptr;
        if (valor->type == V_ASN1_OCTET_STRING || valor->type == V_ASN1_UTF8STRING ||
            valor->type == V_ASN1_PRINTABLESTRING || valor->type == V_ASN1_IA5STRING)
            texto = valor->value.asn1_string;
        if (texto)
        {
            const QString s = QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(texto)),
                                                  ASN1_STRING_length(texto));
            // Only digits are kept, so a punctuated number also comes down to its 14 digits. The
            // outer loop ends at the first entry that gives any digit.
            for (QChar c : s)
                if (c.isDigit())
                    cnpj += c;
        }
    }
    ASN1_OBJECT_free(oidCnpj);
    GENERAL_NAMES_free(nomes);
    // Any other length counts as no CNPJ, which sends CertCNPJ to the common name.
    return cnpj.size() == 14 ? cnpj : QString();
}

QString entrada(X509_NAME *nome, int nid)
{
    // The search starts after -1, that is at the first entry; when the name repeats the field, the
    // first one is answered.
    const int pos = X509_NAME_get_index_by_NID(nome, nid, -1);
    if (pos < 0)
        return {};
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, pos)));
    if (n < 0)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return s;
}

QString nomeTexto(X509_NAME *nome)
{
    BIO *bio = BIO_new(BIO_s_mem());
    // Without ESC_MSB, accented letters come out as UTF-8 instead of escapes such as \C3\A7. RFC
    // 2253 order lists the name from its last entry to its first.
    X509_NAME_print_ex(bio, nome, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char *p = nullptr;
    // p points into the BIO's own memory, so the text is copied before BIO_free.
    const long n = BIO_get_mem_data(bio, &p);
    const QString s = QString::fromUtf8(p, int(n));
    BIO_free(bio);
    return s;
}

void carregarProvedores()
{
    // Older PFX files use RC2/3DES, which OpenSSL 3 keeps in the legacy provider.
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       // Loading a provider explicitly turns off OpenSSL's automatic loading of
                       // the default one, so both must be named here.
                       OSSL_PROVIDER_load(nullptr, "legacy");
                       OSSL_PROVIDER_load(nullptr, "default");
                   });
}
} // namespace

namespace dfessl
{
QString textoErroOpenSSL()
{
    QString texto;
    // ERR_get_error takes each error off the thread's queue, so a second call right after this one
    // answers an empty text.
    while (unsigned long e = ERR_get_error())
    {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!texto.isEmpty())
            texto += QLatin1String("; ");
        texto += QString::fromLatin1(buf);
    }
    return texto;
}

std::unique_ptr<TDFeSSL::Certificado> lerPKCS12(const QByteArray &der, const QByteArray &senha)
{
    carregarProvedores();
    ERR_clear_error();
    // d2i_PKCS12 advances the pointer it is given, hence the separate p.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    if (!p12)
    {
        ERR_clear_error();
        throw EDFeSSLException(QStringLiteral("Erro ao carregar o certificado: arquivo PFX inválido."));
    }
    // A copy that ends in a NUL for OpenSSL, wiped afterwards.
    QByteArray pass(senha);
    pass.append('\0');
    // The MAC is checked before parsing so that a wrong password gets its own message instead of
    // "arquivo PFX inválido". An empty password can be written in a PFX as zero-length or as
    // absent, and the two give different MACs, so both are tried.
    const bool senhaOk = PKCS12_verify_mac(p12, pass.constData(), int(senha.size())) == 1 ||
                         (senha.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0) == 1);
    // Created before the parse so that whatever PKCS12_parse fills in is released by its
    // destructor if an exception follows.
    auto cert = std::make_unique<TDFeSSL::Certificado>();
    const bool lido = senhaOk && PKCS12_parse(p12, pass.constData(), &cert->chave, &cert->cert, &cert->cadeia) == 1;
    OPENSSL_cleanse(pass.data(), size_t(pass.size()));
    PKCS12_free(p12);
    ERR_clear_error();
    if (!senhaOk)
        throw EDFeSSLException(QStringLiteral("Erro ao carregar o certificado: senha inválida."));
    // A PFX that opens but lacks the key or the certificate is refused too, so a loaded
    // Certificado has both.
    if (!lido || !cert->chave || !cert->cert)
        throw EDFeSSLException(QStringLiteral("Erro ao carregar o certificado: arquivo PFX inválido."));
    return cert;
}
} // namespace dfessl

TDFeSSL::TDFeSSL()
{
    m_senhaChave = novaChave();
    m_proxyChave = novaChave();
    const IniFile config(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    CaBundle = config.readString(QStringLiteral("NFe"), QStringLiteral("CaBundle")).trimmed();
}

TDFeSSL::~TDFeSSL()
{
    apagar(m_senha);
    apagar(m_proxyPass);
    apagar(m_dadosPFX);
}

void TDFeSSL::SetArquivoPFX(const QString &value)
{
    // Setting the same value again keeps the loaded certificate and avoids another read of the
    // PFX.
    if (value == m_arquivoPFX)
        return;
    m_arquivoPFX = value;
    DescarregarCertificado();
}

void TDFeSSL::SetDadosPFX(const QByteArray &value)
{
    if (value == m_dadosPFX)
        return;
    apagar(m_dadosPFX);
    m_dadosPFX = value;
    DescarregarCertificado();
}

void TDFeSSL::SetURLPFX(const QString &value)
{
    if (value == m_urlPFX)
        return;
    m_urlPFX = value;
    DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const QString &value)
{
    if (value == m_numeroSerie)
        return;
    m_numeroSerie = value;
    DescarregarCertificado();
}

void TDFeSSL::SetSenha(const QByteArray &value)
{
    apagar(m_senha);
    // Each password gets a fresh key. The key must be replaced before scrambling, since senha()
    // restores with the one stored.
    m_senhaChave = novaChave();
    m_senha = embaralhar(value, m_senhaChave);
    DescarregarCertificado();
}

QByteArray TDFeSSL::senha() const
{
    return embaralhar(m_senha, m_senhaChave);
}

void TDFeSSL::SetProxyPass(const QByteArray &value)
{
    // The certificate stays loaded, because this password matters only to the proxy.
    apagar(m_proxyPass);
    m_proxyChave = novaChave();
    m_proxyPass = embaralhar(value, m_proxyChave);
}

QByteArray TDFeSSL::proxyPass() const
{
    return embaralhar(m_proxyPass, m_proxyChave);
}

void TDFeSSL::CarregarCertificado()
{
    // The old certificate goes first, so a failed load leaves none rather than one that no longer
    // fits the settings.
    DescarregarCertificado();
    QByteArray der;
    // The first source filled in wins: bytes, then file. A URL or serial number is reached only
    // without these, and raises.
    if (!m_dadosPFX.isEmpty())
        der = m_dadosPFX;
    else if (!m_arquivoPFX.isEmpty())
    {
        QFile arquivo(m_arquivoPFX);
        if (!QFileInfo(m_arquivoPFX).isFile() || !arquivo.open(QIODevice::ReadOnly))
            throw EDFeSSLException(QStringLiteral("Arquivo do certificado não encontrado: ") + m_arquivoPFX);
        // Checked before reading, so a wrong file over 1 MiB is never brought into memory.
        if (arquivo.size() > 1024 * 1024)
            throw EDFeSSLException(QStringLiteral("Erro ao carregar o certificado: arquivo PFX inválido."));
        der = arquivo.readAll();
    }
    else if (!m_urlPFX.isEmpty())
        throw EDFeSSLException(QStringLiteral("URLPFX não disponível neste sistema"));
    else if (!m_numeroSerie.isEmpty())
        throw EDFeSSLException(QStringLiteral("NumeroSerie não disponível neste sistema"));
    else
        throw EDFeSSLException(QStringLiteral("Certificado não informado."));

    QByteArray pass = senha();
    try
    {
        m_cert = dfessl::lerPKCS12(der, pass);
    }
    catch (...)
    {
        // The restored password is wiped on the failure path as well, before the exception goes
        // on.
        apagar(pass);
        throw;
    }
    apagar(pass);
}

bool TDFeSSL::CarregarCertificadoSeNecessario()
{
    // Answers true or raises; it has no false result.
    if (!m_cert)
        CarregarCertificado();
    return true;
}

void TDFeSSL::DescarregarCertificado()
{
    m_cert.reset();
}

bool TDFeSSL::CertificadoCarregado() const
{
    return m_cert != nullptr;
}

void TDFeSSL::LerCertificadosStore()
{
    throw EDFeSSLException(QStringLiteral("Repositório de certificados do Windows não disponível neste sistema"));
}

void TDFeSSL::exigirCertificado()
{
    CarregarCertificadoSeNecessario();
}

namespace
{
bool temFonte(const TDFeSSL &ssl)
{
    return !ssl.ArquivoPFX().isEmpty() || !ssl.DadosPFX().isEmpty() || !ssl.URLPFX().isEmpty() ||
           !ssl.NumeroSerie().isEmpty();
}
} // namespace

bool TDFeSSL::certificadoParaLeitura()
{
    // Nothing configured reads as empty; a configured certificate that cannot be read raises.
    if (!m_cert && !temFonte(*this))
        return false;
    exigirCertificado();
    return true;
}

QString TDFeSSL::CertCNPJ()
{
    if (!certificadoParaLeitura())
        return {};
    QString cnpj = cnpjDoSAN(m_cert->cert);
    if (cnpj.isEmpty())
    {
        // Some issuers only write "NAME:CNPJ" in the common name.
        const QString cn = entrada(X509_get_subject_name(m_cert->cert), NID_commonName);
        // "EMPRESA LTDA:12345678000195" gives the 14 characters after the last colon. The colon is
        // required because section answers the whole text when there is none.
        const QString fim = cn.section(QLatin1Char(':'), -1).trimmed();
        if (cn.contains(QLatin1Char(':')) && fim.size() == 14)
            cnpj = fim;
    }
    return cnpj;
}

QDateTime TDFeSSL::CertDataVenc()
{
    if (!certificadoParaLeitura())
        return {};
    struct tm t = {};
    // The result is in UTC, with years counted from 1900 and months from 0: tm_year 125 and tm_mon
    // 0 mean January 2025.
    if (ASN1_TIME_to_tm(X509_get0_notAfter(m_cert->cert), &t) != 1)
        return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
}

QString TDFeSSL::CertRazaoSocial()
{
    if (!certificadoParaLeitura())
        return {};
    // The part before the first colon, or the whole common name when it has none.
    return entrada(X509_get_subject_name(m_cert->cert), NID_commonName).section(QLatin1Char(':'), 0, 0);
}

QString TDFeSSL::CertNumeroSerie()
{
    if (!certificadoParaLeitura())
        return {};
    // A serial number can have 20 bytes, too many for an integer type, so it goes through BIGNUM
    // to hexadecimal text.
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_cert->cert), nullptr);
    char *hex = BN_bn2hex(bn);
    const QString s = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    BN_free(bn);
    return s;
}

QString TDFeSSL::CertSubjectName()
{
    if (!certificadoParaLeitura())
        return {};
    return nomeTexto(X509_get_subject_name(m_cert->cert));
}

QString TDFeSSL::CertIssuerName()
{
    if (!certificadoParaLeitura())
        return {};
    return nomeTexto(X509_get_issuer_name(m_cert->cert));
}

QString TDFeSSL::CertX509Base64()
{
    // Unlike the readers above, this raises when no source is set.
    exigirCertificado();
    unsigned char *der = nullptr;
    // With der null, i2d_X509 allocates the buffer itself, so it is released here with
    // OPENSSL_free.
    const int n = i2d_X509(m_cert->cert, &der);
    if (n <= 0)
        return {};
    const QByteArray b(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return QString::fromLatin1(b.toBase64());
}

QString TDFeSSL::CalcHashSHA1Assinado(const QByteArray &data)
{
    exigirCertificado();
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t tam = 0;
    QByteArray assinatura;
    // The call with a null buffer only asks for the largest signature size; the second one signs
    // and sets tam to the size written, to which the array is then cut.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, m_cert->chave) == 1 &&
              EVP_DigestSign(ctx, nullptr, &tam, reinterpret_cast<const unsigned char *>(data.constData()),
                             size_t(data.size())) == 1;
    if (ok)
    {
        assinatura.resize(qsizetype(tam));
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(assinatura.data()), &tam,
                            reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size())) == 1;
        assinatura.resize(qsizetype(tam));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar com o certificado: ") + dfessl::textoErroOpenSSL());
    return QString::fromLatin1(assinatura.toBase64());
}
