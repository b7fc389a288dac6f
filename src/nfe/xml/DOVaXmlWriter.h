#pragma once

// Base of the fiscal-document XML writers: typed element building with the layout's length and presence rules,
// where every violation becomes an alert line and nothing is raised for a bad value.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/xml/DOVaXmlDom.h"

#include <QStringList>
#include <QVariant>
#include <memory>

struct TSignature;

class TDOVaXmlWriterOptions
{
public:
    virtual ~TDOVaXmlWriterOptions() = default;

    QChar DecimalChar = u'.';
    bool SomenteValidar = false; // check and record alerts only; no element is made
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false; // requested indentation; the base writes none
    bool SuprimirDecimais = false;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha = QStringLiteral(";");
};

class TDOVaXmlWriter
{
public:
    TDOVaXmlWriter();
    virtual ~TDOVaXmlWriter();
    TDOVaXmlWriter(const TDOVaXmlWriter &) = delete;
    TDOVaXmlWriter &operator=(const TDOVaXmlWriter &) = delete;

    QStringList ListaDeAlertas;
    QString PrefixoPadrao; // put with ":" in front of every element name CreateElement makes

    TDOVaXmlDocument &Document() { return *m_document; }
    // Made by CreateOptions on first use, so a concrete writer gets its own options class.
    TDOVaXmlWriterOptions &Opcoes();

    virtual TDOVaXmlNode CreateElement(const QString &AName, const QString &ANamespace = QString(),
                                       const QString &APrefixNamespace = QString());
    // The element TAG holding the value formatted by kind, or a null node when nothing is to be written. min and
    // max bound the content's length; ocorrencias is 1 for a required element, 0 for an optional one, negative
    // for none at all. Atributo is "name=value".
    virtual TDOVaXmlNode AddNode(TDOVaTipoCampo Tipo, const QString &ID, const QString &TAG, short min, short max,
                                 short ocorrencias, const QVariant &valor, const QString &Descricao = QString(),
                                 bool ParseTextoXML = true, const QString &Atributo = QString());
    TDOVaXmlNode AddNodeCNPJ(const QString &ID, const QString &CNPJ, int cPais, bool obrigatorio);
    TDOVaXmlNode AddNodeCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF, bool obrigatorio,
                                bool PreencheZeros = true);
    void wAlerta(const QString &ID, const QString &TAG, const QString &Descricao, const QString &Alerta);
    // The XML-signature element of the values, attached to nothing.
    TDOVaXmlNode GerarSignature(const TSignature &Signature);
    virtual QString ObterNomeArquivo() { return QString(); }
    virtual bool GerarXml() = 0;

protected:
    virtual std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() = 0;

private:
    std::unique_ptr<TDOVaXmlWriterOptions> m_opcoes;
    std::unique_ptr<TDOVaXmlDocument> m_document;
};

// The signature as one XML text: IdSignature and IdSignatureValue go into the start tags as they are; the values
// are escaped.
QString SignatureGerarXML(const TSignature &Signature);
