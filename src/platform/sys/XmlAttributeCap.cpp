#include "platform/sys/XmlAttributeCap.h"

namespace
{
bool blank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool digits(QByteArrayView s, qsizetype minimo, qsizetype maximo)
{
    if (s.size() < minimo || s.size() > maximo)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

enum class Family
{
    Other,
    Utf8,
    SingleByte
};

// Encodings in which every ASCII character is its own single byte, as the scan reads them.
Family family(const QByteArray &declared)
{
    const QByteArray n = declared.toUpper();
    if (n == "UTF-8" || n == "UTF8")
        return Family::Utf8;
    for (const char *nome : {"US-ASCII", "ASCII", "LATIN1", "ISO-LATIN-1"})
        if (n == nome)
            return Family::SingleByte;
    for (const char *prefixo : {"ISO-8859-", "ISO8859-", "ISO_8859-"})
        if (n.startsWith(prefixo) && digits(QByteArrayView(n).sliced(qstrlen(prefixo)), 1, 2))
            return Family::SingleByte;
    for (const char *prefixo : {"WINDOWS-125", "CP125"})
        if (n.startsWith(prefixo) && digits(QByteArrayView(n).sliced(qstrlen(prefixo)), 1, 1))
            return Family::SingleByte;
    return Family::Other;
}

constexpr qsizetype MaxEncodingName = 40;
// The parser gives up a comment, section or instruction past 10 000 000 bytes of its own UTF-8 (up to three per
// byte of a code page) and goes on reading inside it; none that any reader expects comes near this.
constexpr qint64 MaxSkipped = 2 * 1024 * 1024;
// It gives up a name past 50 000 characters; an instruction's name is a word.
constexpr int MaxTarget = 1000;
} // namespace

bool XmlAttributeCap::within(QByteArrayView text, int maximum)
{
    XmlAttributeCap cap(maximum);
    return cap.feed(text);
}

QString XmlAttributeCap::refusalOf(QByteArrayView text, Decoding decoding)
{
    XmlAttributeCap cap(decoding);
    cap.feed(text);
    return cap.message();
}

QString XmlAttributeCap::message() const
{
    switch (m_refusal)
    {
    case Refusal::None:
        break;
    case Refusal::Attributes:
        return QStringLiteral("XML com mais de %1 atributos em um elemento (linha %2) não é aceito.")
            .arg(m_maximum)
            .arg(m_refusedLine);
    case Refusal::Doctype:
        return QStringLiteral("XML com declaração de tipo de documento (DOCTYPE) não é aceito.");
    case Refusal::Encoding:
        return QStringLiteral("XML com codificação de caracteres %1 não é aceito.").arg(QString::fromLatin1(m_encoding));
    case Refusal::Character:
        return QStringLiteral("XML com caractere não permitido (linha %1) não é aceito.").arg(m_refusedLine);
    case Refusal::Markup:
        return QStringLiteral("XML com comentário, seção CDATA ou instrução de processamento fora do padrão "
                              "(linha %1) não é aceito.")
            .arg(m_refusedLine);
    }
    return {};
}

void XmlAttributeCap::refuse(Refusal why, qsizetype line)
{
    m_refusal = why;
    m_refusedLine = line;
}

void XmlAttributeCap::refuseEncoding(const char *name)
{
    m_encoding = name;
    refuse(Refusal::Encoding, m_line);
}

// Bytes that change nothing in text, tags and values: ASCII other than controls and the characters markup turns
// on. Most of a document is such runs; they are passed over without the step a byte.
bool XmlAttributeCap::plain(unsigned char c)
{
    return c < 0x80 && (c >= 0x20 ? c != '<' && c != '>' && c != '"' && c != '\'' && c != '='
                                  : c == '\t' || c == '\n' || c == '\r');
}

qsizetype XmlAttributeCap::passPlain(QByteArrayView piece, qsizetype i)
{
    if (m_offset < 4 ||
        (m_state != State::Text && m_state != State::StartTag && m_state != State::Quoted && m_state != State::EndTag))
        return i;
    const qsizetype inicio = i;
    for (; i < piece.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(piece[i]);
        if (!plain(c))
            break;
        if (c == '\n')
            ++m_line;
    }
    const qsizetype n = i - inicio;
    if (n > 0)
    {
        m_previous[0] = n > 1 ? static_cast<unsigned char>(piece[i - 2]) : m_previous[1];
        m_previous[1] = static_cast<unsigned char>(piece[i - 1]);
        m_offset += n;
    }
    return i;
}

bool XmlAttributeCap::feed(QByteArrayView piece)
{
    for (qsizetype i = 0; i < piece.size() && m_refusal == Refusal::None; ++i)
    {
        i = passPlain(piece, i);
        if (i == piece.size())
            break;
        const auto c = static_cast<unsigned char>(piece[i]);
        if (m_offset < 4)
        {
            m_head[m_offset] = c;
            // Such a parser picks UTF-16/32 from a mark or from NULs around the first '<', EBCDIC from "<?xm".
            if (m_decoding == Decoding::Declared && (c == 0x00 || c == 0xFE || c == 0xFF))
                refuseEncoding("UTF-16 ou UTF-32");
            else if (m_decoding == Decoding::Declared && m_offset == 3 && m_head[0] == 0x4C && m_head[1] == 0x6F &&
                     m_head[2] == 0xA7 && m_head[3] == 0x94)
                refuseEncoding("EBCDIC");
            if (m_refusal != Refusal::None)
                break;
        }
        if (invalidCharacter(c))
        {
            refuse(Refusal::Character, m_line);
            break;
        }
        step(c);
        if (c == '\n')
            ++m_line;
        m_previous[0] = m_previous[1];
        m_previous[1] = c;
        ++m_offset;
    }
    return m_refusal == Refusal::None;
}

// A character no XML may hold, which one parser takes for the end of a comment, section, instruction or value
// and another reads on: a control character, or in UTF-8 a surrogate, U+FFFE/U+FFFF or a code point above
// U+10FFFF (in a single-byte code page those bytes are letters).
bool XmlAttributeCap::invalidCharacter(unsigned char c) const
{
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\r';
    if (m_singleByte)
        return false;
    const unsigned char p = m_previous[1];
    return (p == 0xED && c >= 0xA0 && c <= 0xBF) || (m_previous[0] == 0xEF && p == 0xBF && c >= 0xBE) ||
           (p == 0xF4 && c >= 0x90 && c <= 0xBF) || (p >= 0xF5 && p <= 0xF7 && c >= 0x80 && c <= 0xBF);
}

void XmlAttributeCap::skipped()
{
    if (++m_length > MaxSkipped)
        refuse(Refusal::Markup, m_line);
}

void XmlAttributeCap::step(unsigned char c)
{
    for (;;)
    {
        switch (m_state)
        {
        case State::Text:
        case State::Open:
        case State::StartTag:
        case State::Quoted:
        case State::EndTag:
            stepTag(c);
            return;
        case State::Bang:
            if (stepBang(c))
                continue;
            return;
        case State::Comment:
        case State::CData:
        case State::Instruction:
            stepSkipped(c);
            return;
        case State::Target:
            if (stepTarget(c))
                continue;
            return;
        case State::XmlDeclaration:
            // No pseudo-attribute holds a '>': the parser ends the declaration at the first one, even after an
            // error, and skips whatever lies before it.
            if (c == '>')
                m_state = State::Text;
            else if (m_decoding == Decoding::Declared)
                declaration(c);
            return;
        }
    }
}

// Text, the opening of markup, and the start and end tags with their values.
void XmlAttributeCap::stepTag(unsigned char c)
{
    switch (m_state)
    {
    case State::Text:
        if (c == '<')
        {
            m_state = State::Open;
            m_atStart = m_offset == 0 || (m_offset == 3 && m_head[0] == 0xEF && m_head[1] == 0xBB &&
                                          m_head[2] == 0xBF);
        }
        return;
    case State::Open:
        m_run = 0;
        if (c == '!')
            m_state = State::Bang;
        else if (c == '?')
            m_state = State::Target;
        else if (c == '/')
            m_state = State::EndTag;
        else if (c == '<')
            m_atStart = false;
        else if (c == '>')
            m_state = State::Text;
        else
        {
            // Anything else is taken for an element, even what the parser refuses: counting more is safe.
            m_state = State::StartTag;
            m_attributes = 0;
            m_tagLine = m_line;
        }
        return;
    case State::StartTag:
        if (c == '"' || c == '\'')
        {
            m_quote = char(c);
            m_state = State::Quoted;
        }
        else if (c == '=' && ++m_attributes > m_maximum)
            refuse(Refusal::Attributes, m_tagLine);
        else if (c == '>')
            m_state = State::Text;
        else if (c == '<') // no name or value holds one: the parser gives the tag up there
            m_state = State::Open;
        return;
    case State::Quoted:
        if (c == static_cast<unsigned char>(m_quote))
            m_state = State::StartTag;
        else if (c == '<')
            m_state = State::Open;
        return;
    case State::EndTag:
        if (c == '>')
            m_state = State::Text;
        else if (c == '<')
            m_state = State::Open;
        return;
    default:
        return;
    }
}

// After "<!": a comment, a CDATA section or a DOCTYPE, matched a byte at a time.
bool XmlAttributeCap::stepBang(unsigned char c)
{
    static constexpr char comment[] = "--", cdata[] = "[CDATA[", doctype[] = "DOCTYPE";
    if (m_run == 0)
        m_bang = c == '-' ? comment : c == '[' ? cdata : c == 'D' ? doctype : nullptr;
    if (m_bang && c == static_cast<unsigned char>(m_bang[m_run]))
    {
        if (m_bang[++m_run] != 0)
            return false;
        m_run = 0;
        m_length = 0;
        if (m_bang == comment)
            m_state = State::Comment;
        else if (m_bang == cdata)
            m_state = State::CData;
        else
            refuse(Refusal::Doctype, m_line);
        return false;
    }
    // Some other "<!": the parser takes it for a broken element and goes on with the text after '<'.
    m_state = State::Text;
    return true;
}

// Inside a comment, a CDATA section or an instruction, up to its end.
void XmlAttributeCap::stepSkipped(unsigned char c)
{
    switch (m_state)
    {
    case State::Comment:
        // "--" cannot stand in a comment; after one, the parser pairs the dashes of "--->" on plain ASCII and
        // slides over them elsewhere, so whether it ends there depends on the text before.
        if (c == '>' && m_run > 2)
            refuse(Refusal::Markup, m_line);
        else if (c == '>' && m_run == 2)
            m_state = State::Text;
        m_run = c == '-' ? m_run + 1 : 0;
        skipped();
        return;
    case State::CData:
        if (c == '>' && m_run >= 2)
            m_state = State::Text;
        m_run = c == ']' ? m_run + 1 : 0;
        skipped();
        return;
    case State::Instruction:
        if (c == '>' && m_run)
            m_state = State::Text;
        m_run = c == '?';
        skipped();
        return;
    default:
        return;
    }
}

// After "<?": the XML declaration opening the document, or an instruction's name.
bool XmlAttributeCap::stepTarget(unsigned char c)
{
    // "<?xml " opening the document is its declaration; any other instruction needs a name.
    if (m_atStart && m_run < 3 && c == static_cast<unsigned char>("xml"[m_run]))
    {
        ++m_run;
        return false;
    }
    if (m_atStart && m_run == 3 && blank(c))
    {
        m_state = State::XmlDeclaration;
        m_declarationStep = Declaracao::Inicio;
        m_run = 0;
        return false;
    }
    m_atStart = false;
    if (m_run == 0)
    {
        m_length = 0;
        if (c >= 0x80) // a letter or not by tables the scan does not keep
        {
            refuse(Refusal::Markup, m_line);
            return false;
        }
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'))
        {
            // No name: the parser goes on with the text after "<?".
            m_state = State::Text;
            return true;
        }
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
        c == '_' || c == ':' || c == '.' || c == '-')
    {
        if (++m_run > MaxTarget)
            refuse(Refusal::Markup, m_line);
        skipped();
        return false;
    }
    m_state = State::Instruction;
    m_run = 0;
    return true;
}

// The XML declaration read as libxml2 reads it: after "<?xml" and blanks, an optional version="d.d*", then the
// encoding pseudo-attribute where the version ends (or where a broken version stopped the parser). "encoding"
// anywhere else, a second one, or a name that is no encoding name is not the document's encoding.
void XmlAttributeCap::declaration(unsigned char c)
{
    static constexpr char versao[] = "version";
    static constexpr char nome[] = "encoding";
    const auto letra = [](unsigned char x) { return (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z'); };
    const auto digito = [](unsigned char x) { return x >= '0' && x <= '9'; };
    for (;;)
    {
        switch (m_declarationStep)
        {
        case Declaracao::Inicio:
            if (blank(c))
                return;
            if (c == 'v')
            {
                m_declarationStep = Declaracao::Versao;
                m_run = 1;
                return;
            }
            m_declarationStep = Declaracao::Encoding;
            continue;
        case Declaracao::Versao:
            if (c != static_cast<unsigned char>(versao[m_run]))
            {
                m_declarationStep = Declaracao::Fim;
                return;
            }
            if (++m_run == int(sizeof(versao) - 1))
                m_declarationStep = Declaracao::VersaoIgual;
            return;
        case Declaracao::VersaoIgual:
            if (blank(c))
                return;
            if (c == '=')
            {
                m_declarationStep = Declaracao::VersaoAspa;
                return;
            }
            m_declarationStep = Declaracao::Encoding;
            continue;
        case Declaracao::VersaoAspa:
            if (blank(c))
                return;
            if (c == '"' || c == '\'')
            {
                m_declarationQuote = char(c);
                m_declarationStep = Declaracao::VersaoNumero;
                m_run = 0;
                return;
            }
            m_declarationStep = Declaracao::Encoding;
            continue;
        case Declaracao::VersaoNumero:
            // a digit, a dot, then digits; the parser stops at the first character out of place
            if ((m_run == 0 && digito(c)) || (m_run == 1 && c == '.') || (m_run == 2 && digito(c)))
            {
                m_run = m_run < 2 ? m_run + 1 : 2;
                return;
            }
            if (c == static_cast<unsigned char>(m_declarationQuote))
            {
                m_declarationStep = Declaracao::Encoding;
                return;
            }
            m_declarationStep = Declaracao::Encoding;
            continue;
        case Declaracao::Encoding:
            if (blank(c))
                return;
            if (c != 'e')
            {
                m_declarationStep = Declaracao::Fim;
                return;
            }
            m_declarationStep = Declaracao::Nome;
            m_run = 1;
            return;
        case Declaracao::Nome:
            if (c != static_cast<unsigned char>(nome[m_run]))
            {
                m_declarationStep = Declaracao::Fim;
                return;
            }
            if (++m_run == int(sizeof(nome) - 1))
                m_declarationStep = Declaracao::NomeIgual;
            return;
        case Declaracao::NomeIgual:
        case Declaracao::NomeAspa:
            if (blank(c))
                return;
            if (m_declarationStep == Declaracao::NomeIgual && c == '=')
                m_declarationStep = Declaracao::NomeAspa;
            else if (m_declarationStep == Declaracao::NomeAspa && (c == '"' || c == '\''))
            {
                m_declarationStep = Declaracao::Valor;
                m_declarationQuote = char(c);
                m_encoding.clear();
            }
            else
                m_declarationStep = Declaracao::Fim;
            return;
        case Declaracao::Valor:
            if (c != static_cast<unsigned char>(m_declarationQuote))
            {
                // an encoding name is a letter, then letters, digits, '.', '_' and '-'
                const bool vale =
                    m_encoding.isEmpty() ? letra(c) : letra(c) || digito(c) || c == '.' || c == '_' || c == '-';
                if (!vale)
                    m_declarationStep = Declaracao::Fim;
                else if (m_encoding.size() < MaxEncodingName)
                    m_encoding += char(c);
                else
                    refuse(Refusal::Encoding, m_line);
                return;
            }
            m_declarationStep = Declaracao::Fim;
            if (m_encoding.isEmpty())
                return;
            if (const Family f = family(m_encoding); f == Family::Other)
                refuse(Refusal::Encoding, m_line);
            else
                m_singleByte = f == Family::SingleByte;
            return;
        case Declaracao::Fim:
            return;
        }
    }
}
