#pragma once

#include <QByteArrayView>

// XML parsers check an element's attributes for duplicates pair by pair, so one element with tens of thousands of
// attributes costs hours. No document these readers take has more than a handful per element: a linear scan of the
// raw bytes refuses such a text before any parser sees it. Quoted values, comments, CDATA and processing
// instructions are skipped; the text is fed in pieces of any size.
class XmlAttributeCap
{
public:
    static constexpr int DefaultMaximum = 64;

    explicit XmlAttributeCap(int maximum = DefaultMaximum) : m_maximum(maximum) {}

    // False once an element has more than the maximum; later pieces are not looked at.
    bool feed(QByteArrayView piece);
    bool exceeded() const { return m_exceeded; }
    int maximum() const { return m_maximum; }
    // 1-based line of the element over the maximum.
    qsizetype line() const { return m_tagLine; }

    // The whole text at once.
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
        Declaration,
        Instruction
    };
    int m_maximum;
    State m_state = State::Text;
    bool m_exceeded = false;
    char m_quote = 0;
    int m_attributes = 0;
    int m_run = 0;      // matched characters of "--" / "[CDATA[", or closing '-' / ']' / '?' seen
    int m_brackets = 0; // '[' depth of a declaration
    qsizetype m_line = 1;
    qsizetype m_tagLine = 1;
};
