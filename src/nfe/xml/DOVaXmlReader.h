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

// A text as the schema's character patterns take it: converted once by the rule of text leaving the program
// (printable Latin-1, or printable ASCII with RetirarAcentos), line breaks replaced by QuebraDeLinha, runs of
// blanks made one with RetirarEspacos, trimmed.
QString FiltrarTextoXML(bool RetirarEspacos, QString aTexto, bool RetirarAcentos = true,
                        bool SubstituirQuebrasLinha = true, const QString &QuebraDeLinha = QStringLiteral(";"));
// "True" when the text in lower case is "true", otherwise "False".
QString NormatizarBoolean(const QString &aBool);

namespace dovaxml
{
// Named HTML entities and decimal and hexadecimal character references, decoded once; unknown ones stay.
QString DecodificarEntidadesHtml(const QString &text);
// A number text with "." or "," as separator, all but the last separator dropped, as "-1234.56"; nullopt when the
// text is no number.
std::optional<QString> NormalizarDecimal(const QString &text);
// Decimal digits only, as a number; 0 when there are none or they do not fit.
qint64 SomenteDigitosInt64(const QString &text);
// An already trimmed content read by kind, as ObterConteudoTag does.
QVariant ConteudoTipado(const QString &content, TDOVaTipoCampo Tipo);

// Where the reading stands: the group and the element name asked for last. A failure is reported at that place.
// Readers run on one thread; the place is the thread's own.
void Lendo(const TDOVaXmlNode &group, const char *name);
TDOVaXmlNode GrupoLido();
QString NomeLido();

// The group readers' shorthands: the first child of that exact name (or local name, the ...PorNome forms), read
// by kind. A missing or empty child gives the kind's empty value ("not informed"); a content that is not of the
// kind raises, so that nothing is read as a silent zero.
QString LerTexto(const TDOVaXmlNode &group, const char *name);
QString LerTextoPorNome(const TDOVaXmlNode &group, const char *localName);
int LerInteiro(const TDOVaXmlNode &group, const char *name);
int LerInteiroPorNome(const TDOVaXmlNode &group, const char *localName);
// Kept exact: the text goes to money without passing through a double.
Money LerDecimal(const TDOVaXmlNode &group, const char *name);
double LerFlutuante(const TDOVaXmlNode &group, const char *name);
double LerFlutuantePorNome(const TDOVaXmlNode &group, const char *localName);
QDateTime LerData(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo = tcDat);
// hh:mm:ss on the zero date (30 December 1899); null when empty.
QDateTime LerHora(const TDOVaXmlNode &group, const char *name);
// Elements the layout requires: present but empty raises instead of reading as zero.
int LerInteiroObrigatorio(const TDOVaXmlNode &group, const char *name);
Money LerDecimalObrigatorio(const TDOVaXmlNode &group, const char *name);
double LerFlutuanteObrigatorio(const TDOVaXmlNode &group, const char *name);
QDateTime LerDataObrigatoria(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo = tcDat);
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
    // One line for each thing of the text that was read but is not kept as written (unknown elements, invalid
    // CNPJ or CPF read as given), in the order found.
    QStringList ListaDeAlertas;

    TDOVaXmlDocument &Document() { return m_document; }

    // Reads a file into Arquivo (declared Latin-1 or Windows-1252 is decoded as such, anything else as UTF-8) and
    // remembers its name for error messages. Raises EDOVaException for an unreadable or oversized file, and for
    // bytes that are not UTF-8 in a file read as UTF-8.
    bool CarregarArquivo(const QString &CaminhoArquivo);
    // The rest of the stream, decoded the same way.
    bool CarregarArquivo(QIODevice &Stream);
    // The file the text was loaded from while Arquivo is still that text; empty otherwise.
    QString NomeArquivo() const;

    virtual bool LerXml() = 0;
    virtual QVariant ObterConteudo(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo);
    // The child CNPJ's text, else the child CPF's, as written; one that fails its check digits or length is kept
    // as given and reported in ListaDeAlertas.
    QString ObterCNPJCPF(const TDOVaXmlNode &ANode);

protected:
    // Parses Arquivo into Document; raises EDOVaXmlException naming the file when it was loaded from one.
    void CarregarDocumento(const TDOVaXmlDocument::ElementLimit &limit = {});
    // The message with the place in front: file, item (the position of the det around it) and element path.
    QString Localizar(const QString &msg, const TDOVaXmlNode &group, const QString &name = QString()) const;

private:
    TDOVaXmlDocument m_document;
    QString m_nomeArquivo;
    QString m_textoArquivo;
    QByteArray m_bytesArquivo; // Arquivo as UTF-8, kept from the load so that it is not encoded again
};
