#pragma once

#include <QByteArrayView>
#include <QString>

// What every reader of outside XML runs over the raw bytes before a parser sees them, in linear time and a few
// bytes of memory:
// - XML parsers check an element's attributes for duplicates pair by pair, so one element with tens of thousands
//   of attributes costs hours: more than a handful per element is refused;
// - a document type declaration brings entities whose text no scan of the raw bytes can follow (and whose
//   expansion costs grow with their use): none is accepted, so the scan never has to walk an internal subset;
// - a parser that decodes the bytes by the document's own signature or declaration (UTF-16, UTF-7, EBCDIC...)
//   would see markup where the bytes show none: only encodings whose markup characters are single ASCII bytes.
// Quoted values, comments, CDATA and processing instructions are skipped. A parser that meets an error goes on
// reading (without building anything, but still checking attributes), so the scan follows it there too: where
// it gives up a tag or a broken "<!" / "<?" the scan goes on as it does, and what would end a comment, section
// or instruction early for one parser and not for another (a character no XML may hold, a section longer than
// the parser's own limit, an instruction whose name the bytes alone cannot judge) refuses the text. The text
// may be fed in pieces of any size.
class XmlAttributeCap
{
public:
    static constexpr int DefaultMaximum = 64;

    // How the parser behind decodes the bytes: always as UTF-8 whatever the document says, or as the document's
    // signature and declaration say.
    enum class Decoding
    {
        Utf8,
        Declared
    };
    enum class Refusal
    {
        None,
        Attributes,
        Doctype,
        Encoding,
        Character,
        Markup
    };

    explicit XmlAttributeCap(int maximum = DefaultMaximum, Decoding decoding = Decoding::Utf8)
        : m_maximum(maximum), m_decoding(decoding)
    {
    }
    explicit XmlAttributeCap(Decoding decoding) : XmlAttributeCap(DefaultMaximum, decoding) {}

    // False once the text is refused; later pieces are not looked at.
    bool feed(QByteArrayView piece);
    bool refused() const { return m_refusal != Refusal::None; }
    Refusal refusal() const { return m_refusal; }
    int maximum() const { return m_maximum; }
    // 1-based line of the refused element or declaration.
    qsizetype line() const { return m_refusedLine; }
    // The refusal in the words every reader shows; empty while nothing is refused.
    QString message() const;

    // The check in front of a parser, over the whole text: empty when it may be parsed, else why not.
    static QString refusalOf(QByteArrayView text, Decoding decoding = Decoding::Utf8);
    static bool within(QByteArrayView text, int maximum = DefaultMaximum);

private:
    enum class State
    {
        Text,
        Open,
        StartTag,
        Quoted,
        EndTag,
        Bang,
        Comment,
        CData,
        Target,
        Instruction,
        XmlDeclaration
    };
    static bool plain(unsigned char c);
    // Past the run of plain bytes from i in a state they leave alone; answers where the run ends.
    qsizetype passPlain(QByteArrayView piece, qsizetype i);
    void step(unsigned char c);
    // The states of one kind of markup; those answering true read the byte again in the state they left.
    void stepTag(unsigned char c);
    bool stepBang(unsigned char c);
    void stepSkipped(unsigned char c);
    bool stepTarget(unsigned char c);
    void declaration(unsigned char c);
    bool invalidCharacter(unsigned char c) const;
    void skipped();
    void refuse(Refusal why, qsizetype line);
    void refuseEncoding(const char *name);

    int m_maximum;
    Decoding m_decoding;
    State m_state = State::Text;
    Refusal m_refusal = Refusal::None;
    char m_quote = 0;
    int m_attributes = 0;
    int m_run = 0;                // matched characters of "--" / "[CDATA[" / "DOCTYPE" / "xml", or closers seen
    const char *m_bang = nullptr; // which of those a "<!" is matching
    bool m_atStart = false;       // the '<' just seen opens the document (after a UTF-8 mark)
    bool m_singleByte = false;    // the declaration names a single-byte code page
    qint64 m_offset = 0;
    qint64 m_length = 0; // bytes of the comment, section or instruction being skipped
    unsigned char m_head[4] = {};
    unsigned char m_previous[2] = {};
    qsizetype m_line = 1;
    qsizetype m_tagLine = 1;
    qsizetype m_refusedLine = 0;
    // Where the reading of the XML declaration stands (version, then encoding, as the parser reads them), and the
    // encoding's value (no name the check accepts is longer).
    enum class Declaracao : quint8
    {
        Inicio,
        Versao,
        VersaoIgual,
        VersaoAspa,
        VersaoNumero,
        Encoding,
        Nome,
        NomeIgual,
        NomeAspa,
        Valor,
        Fim
    };
    Declaracao m_declarationStep = Declaracao::Inicio;
    char m_declarationQuote = 0;
    QByteArray m_encoding;
};
