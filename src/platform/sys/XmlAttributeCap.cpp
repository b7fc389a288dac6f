#include "platform/sys/XmlAttributeCap.h"

bool XmlAttributeCap::within(QByteArrayView text, int maximum)
{
    XmlAttributeCap cap(maximum);
    return cap.feed(text);
}

bool XmlAttributeCap::feed(QByteArrayView piece)
{
    static constexpr char cdata[] = "[CDATA[";
    for (qsizetype i = 0; i < piece.size() && !m_exceeded; ++i)
    {
        const char c = piece[i];
        if (c == '\n')
            ++m_line;
        switch (m_state)
        {
        case State::Text:
            if (c == '<')
                m_state = State::Open;
            break;
        case State::Open:
            m_run = 0;
            if (c == '!')
                m_state = State::Bang;
            else if (c == '?')
                m_state = State::Instruction;
            else if (c == '/')
                m_state = State::EndTag;
            else if (c == '<')
                m_state = State::Open;
            else
            {
                m_state = c == '>' ? State::Text : State::StartTag;
                m_attributes = 0;
                m_tagLine = m_line;
            }
            break;
        case State::StartTag:
            if (c == '"' || c == '\'')
            {
                m_quote = c;
                m_state = State::Quoted;
            }
            else if (c == '=' && ++m_attributes > m_maximum)
                m_exceeded = true;
            else if (c == '>')
                m_state = State::Text;
            break;
        case State::Quoted:
            if (c == m_quote)
                m_state = State::StartTag;
            break;
        case State::EndTag:
            if (c == '>')
                m_state = State::Text;
            break;
        case State::Bang:
            if (m_run == 0 && c == '-')
                m_run = -1; // one dash of "--"
            else if (m_run == -1)
            {
                m_run = 0;
                m_state = c == '-' ? State::Comment : (c == '>' ? State::Text : State::Declaration);
            }
            else if (m_run >= 0 && m_run < 7 && c == cdata[m_run])
            {
                if (++m_run == 7)
                {
                    m_run = 0;
                    m_state = State::CData;
                }
            }
            else
            {
                m_brackets = m_run > 0 ? 1 : 0;
                m_run = 0;
                m_state = c == '>' && m_brackets == 0 ? State::Text : State::Declaration;
                if (c == '[')
                    ++m_brackets;
            }
            break;
        case State::Comment:
            if (c == '>' && m_run >= 2)
                m_state = State::Text;
            m_run = c == '-' ? m_run + 1 : 0;
            break;
        case State::CData:
            if (c == '>' && m_run >= 2)
                m_state = State::Text;
            m_run = c == ']' ? m_run + 1 : 0;
            break;
        case State::Declaration:
            if (c == '[')
                ++m_brackets;
            else if (c == ']' && m_brackets > 0)
                --m_brackets;
            else if (c == '>' && m_brackets == 0)
                m_state = State::Text;
            break;
        case State::Instruction:
            if (c == '>' && m_run)
                m_state = State::Text;
            m_run = c == '?';
            break;
        }
    }
    return !m_exceeded;
}
