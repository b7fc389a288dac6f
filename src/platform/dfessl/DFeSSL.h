#pragma once

#include "platform/dfessl/DFeSSLTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

struct _xmlDoc;

// The fiscal documents' security facade: the A1 certificate (PKCS#12 file or bytes, read with OpenSSL), the
// enveloped XML signature (xmlsec), schema validation (libxml2) and the SOAP post with the client certificate
// (libcurl). Whatever Windows back-end the settings name, a given PFX is served by this path; only the certificate
// store (serial number without PFX) and URLPFX are not available here.
//
// The certificate and proxy passwords stay in this object only, scrambled in memory; no message, log or file ever
// carries them.
class TDFeSSL
{
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    // Certificate source. A change unloads the current certificate.
    QString ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString &value);
    QByteArray DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray &value);
    QString URLPFX() const { return m_urlPFX; }
    void SetURLPFX(const QString &value);
    QString NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString &value);
    void SetSenha(const QByteArray &value);

    // Loads the certificate now; raises EDFeSSLException with a message that never carries the password.
    void CarregarCertificado();
    bool CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    bool CertificadoCarregado() const;
    // The Windows certificate store does not exist here.
    void LerCertificadosStore();

    // Data of the certificate, loaded on demand when a source is set. Without a source: empty values.
    QString CertCNPJ();
    QDateTime CertDataVenc();
    QString CertRazaoSocial();
    QString CertNumeroSerie();
    QString CertSubjectName();
    QString CertIssuerName();
    // The certificate itself, DER in Base64 (the X509Certificate text of a signature).
    QString CertX509Base64();

    // SHA-1 digest of the bytes signed with the certificate's key (RSA PKCS#1 v1.5), in Base64.
    QString CalcHashSHA1Assinado(const QByteArray &data);

    // Transport settings.
    QString ProxyHost, ProxyPort, ProxyUser;
    void SetProxyPass(const QByteArray &value);
    int TimeOut = 5000; // ms
    bool TimeOutPorThread = false;
    TSSLType SSLType = LT_TLSv1_2;
    bool UseCertificateHTTP = true;
    // PEM bundle of the authorities' root certificates; empty means the system bundle. Starts as
    // [NFe] CaBundle of Config_Velquor.Ini beside the program.
    QString CaBundle;

    TSSLCryptLib SSLCryptLib = cryNone;
    TSSLHttpLib SSLHttpLib = httpNone;
    TSSLXmlSignLib SSLXmlSignLib = xsNone;
    QString NameSpaceURI;
    // Called before each signature with the XML about to be signed; unassigned by the system.
    std::function<void(QString &xml)> AntesDeAssinar;

    // POST of a SOAP envelope to an "https://" address; answers the body. Raises EDFeSSLTimeOut ("Connection Time
    // Out", code 10060) when the server does not answer in TimeOut, EDFeSSLException for every other failure.
    QString Enviar(QString &ConteudoXML, const QString &URL, const QString &SoapAction, const QString &MimeType = {},
                   const QString &AuthorizationHeader = {}, bool ValidateReturnCode = true);
    int HTTPResultCode() const { return m_httpResultCode; }
    int InternalErrorCode() const { return m_internalErrorCode; }

    // Enveloped XML-DSig (C14N 2001, RSA-SHA1, SHA-1 digest, X509Certificate) of the element infElement, referenced
    // by its Id; the Signature goes last inside docElement (the element around infElement when docElement is empty).
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode = {}, const QString &SelectionNamespaces = {},
                    const QString &IdSignature = {}, const QString &IdAttr = {}, const QString &IdSignatureValue = {});
    // The same signature over a document the program itself wrote and already parsed (no outside-text checks):
    // signed in place, so its Signature can be read from it and the document validated as signed; answers the
    // signed text as Assinar does (`original`: the text it was parsed from, for its declaration). AntesDeAssinar
    // is not called: a caller that sets it signs the text.
    QString AssinarDocumento(_xmlDoc *doc, const QString &original, const QString &docElement,
                             const QString &infElement);
    // Checks the signature of infElement with the certificate the XML carries.
    bool VerificarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement = {},
                             const QString &SignatureNode = {}, const QString &SelectionNamespaces = {},
                             const QString &IdSignature = {}, const QString &IdAttr = {});
    // Validation against an XSD file; compiled schemas are kept for the process.
    bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro);
    // The same over a document already parsed (one AssinarDocumento signed).
    bool ValidarDocumento(_xmlDoc *doc, const QString &ArqSchema, QString &MsgErro);

    struct Certificado;

private:
    QString assinarEm(_xmlDoc *doc, const QString &original, const QString &docElement, const QString &infElement,
                      const QString &IdSignature, const QString &IdAttr);
    QByteArray senha() const;
    QByteArray proxyPass() const;
    void exigirCertificado();
    bool certificadoParaLeitura();

    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_urlPFX;
    QString m_numeroSerie;
    QByteArray m_senhaChave, m_senha; // scrambled with a random key
    QByteArray m_proxyChave, m_proxyPass;
    std::unique_ptr<Certificado> m_cert;
    int m_httpResultCode = 0;
    int m_internalErrorCode = 0;
};
