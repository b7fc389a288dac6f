#pragma once

// Typed reading of XML elements, the signature reader, the text filter of the writers and the base of every
// fiscal-document XML reader.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/xml/DOVaXmlDom.h"
#include "platform/sys/Money.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

class QIODevice;
struct TSignature;

// The attribute's value trimmed; empty when there is none.
QString ObterConteudoTag(const std::optional<QString> &AAtt);
// The element's trimmed text as a value of the kind: QString for texts, int (tcInt) or qint64 (tcInt64), double
// for decimals, QDateTime for dates (null when empty), QTime for times (null when empty), bool. A missing element
// reads as the empty text. Raises EDOVaException for a date or time that does not exist.
QVariant ObterConteudoTag(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo);
// The child CNPJ's text, else the child CPF's; empty when neither holds text.
QString ObterConteudoTagCNPJCPF(const TDOVaXmlNode &ANode);
// Fills the signature from a Signature element (children by local name); nothing happens when it is missing.
void LerSignature(const TDOVaXmlNode &ASignatureNode, TSignature &Signature);

QString FiltrarTextoXML(bool RetirarEspacos, QString aTexto, bool RetirarAcentos = true,
                        bool SubstituirQuebrasLinha = true, const QString &QuebraDeLinha = QStringLiteral(";"));
// "True" when the text in lower case is "true", otherwise "False".
QString NormatizarBoolean(const QString &aBool);

namespace dovaxml
{
// Printable ASCII: accented letters lose their accents; other characters outside printable ASCII, line feed,
// carriage return and backspace apart, become blanks.
QString RemoverAcentos(const QString &text);
// Named HTML entities and decimal and hexadecimal character references, decoded once; unknown ones stay.
QString DecodificarEntidadesHtml(const QString &text);
// A number text with "." or "," as separator, all but the last separator dropped, as "-1234.56"; nullopt when the
// text is no number.
std::optional<QString> NormalizarDecimal(const QString &text);
// Decimal digits only, as a number; 0 when there are none or they do not fit.
qint64 SomenteDigitosInt64(const QString &text);
// An already trimmed content read by kind, as ObterConteudoTag does.
QVariant ConteudoTipado(const QString &content, TDOVaTipoCampo Tipo);

// The group readers' shorthands: the first child of that exact name, read by kind; a missing child gives the
// kind's empty value.
QString LerTexto(const TDOVaXmlNode &group, const char *name);
int LerInteiro(const TDOVaXmlNode &group, const char *name);
// Kept exact: the text goes to money without passing through a double.
Money LerDecimal(const TDOVaXmlNode &group, const char *name);
double LerFlutuante(const TDOVaXmlNode &group, const char *name);
QDateTime LerData(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo = tcDat);
// hh:mm:ss on the zero date (30 December 1899); null when empty.
QDateTime LerHora(const TDOVaXmlNode &group, const char *name);
} // namespace dovaxml

// Base of the XML readers: the text to read and the document it is parsed into.
class TDOVaXmlReader
{
public:
    TDOVaXmlReader() = default;
    virtual ~TDOVaXmlReader() = default;
    TDOVaXmlReader(const TDOVaXmlReader &) = delete;
    TDOVaXmlReader &operator=(const TDOVaXmlReader &) = delete;

    QString Arquivo; // the XML text to read

    TDOVaXmlDocument &Document() { return m_document; }

    // Reads a file into Arquivo (declared Latin-1 or Windows-1252 is decoded as such, anything else as UTF-8) and
    // remembers its name for error messages. Raises EDOVaException for an unreadable or oversized file.
    bool CarregarArquivo(const QString &CaminhoArquivo);
    // The rest of the stream, decoded the same way.
    bool CarregarArquivo(QIODevice &Stream);

    virtual bool LerXml() = 0;
    virtual QVariant ObterConteudo(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo);
    QString ObterCNPJCPF(const TDOVaXmlNode &ANode);

protected:
    // Parses Arquivo into Document; raises EDOVaXmlException naming the file when it was loaded from one.
    void CarregarDocumento();

private:
    TDOVaXmlDocument m_document;
    QString m_nomeArquivo;
    QString m_textoArquivo;
};
