#pragma once

#include <QString>

// XML-signature data of a signed document.
struct TSignature
{
    QString URI;  // as written in the XML: "#" and the signed element's identifier
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;  // Base64 of the certificate
    QString IdSignature;       // inserted into the Signature start tag
    QString IdSignatureValue;  // inserted into the SignatureValue start tag

    void Clear() { *this = TSignature(); }
    void Assign(const TSignature &Source) { *this = Source; }
    // The signature element as text (built by the XML writer base).
    QString GerarXML() const;
};
