#pragma once

#include "platform/sys/TextoSaida.h"

#include <QString>
#include <algorithm>
#include <random>
#include <vector>

// Texts as users type or paste them, drawn with a fixed seed from every class of character a file leaving the
// program must survive, for the property tests of the outside files: each written field must keep the layout and be
// the model below.
namespace gerados
{
// The separators of the outside files: the SPED's and the product export's "|", the price checker's ";", tab and
// the line breaks.
inline const QString Separadores = QStringLiteral("|;\t\r\n");

// Every character, the separators themselves left out, that the conversion to some target turns into text holding a
// separator: found by converting all of Unicode, once per program.
inline const std::vector<char32_t> &dobramEmSeparador()
{
    static const std::vector<char32_t> todos = []
    {
        std::vector<char32_t> out;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
        {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            for (const saida::Repertorio r :
                 {saida::Repertorio::Ascii, saida::Repertorio::Latin1, saida::Repertorio::Windows1252})
            {
                if (saida::contem(c, r))
                    continue;
                // the composition first, as the conversion does (U+037E is ";"): only a canonical decomposition
                // changes a character alone
                const QString s = QChar::decompositionTag(c) == QChar::Canonical
                                      ? saida::converte(QString::fromUcs4(&c, 1), r)
                                      : saida::substituto(c, r);
                if (std::any_of(s.begin(), s.end(), [](QChar q) { return Separadores.contains(q); }))
                {
                    out.push_back(c);
                    break;
                }
            }
        }
        return out;
    }();
    return todos;
}

class Gerador
{
public:
    explicit Gerador(unsigned semente) : m_rng(semente) {}

    // A text of about `tamanho` characters, each drawn from one class.
    QString texto(int tamanho)
    {
        QString t;
        for (int i = 0; i < tamanho; ++i)
            poe(t);
        return t;
    }
    // A length around a field's width: empty, short, at it, just over it, twice it.
    int tamanho(int largura)
    {
        const int l = std::max(largura, 1);
        const int opcoes[] = {0, 1, l - 1, l, l + 1, 2 * l, int(sorteio(3 * l + 1))};
        return std::max(0, opcoes[sorteio(std::size(opcoes))]);
    }
    unsigned sorteio(size_t n) { return unsigned(std::uniform_int_distribution<size_t>(0, n - 1)(m_rng)); }

private:
    void poe(QString &t)
    {
        static const char16_t Separador[] = {u'|', u';', u'\t', u'\r', u'\n'};
        static const char16_t Formato[] = {0x00AD, 0x200B, 0x200D, 0x200E, 0x2060, 0xFEFF, 0xFE0F};
        static const char16_t Dois[] = {0x00C7, 0x00E9, 0x00AA, 0x00A6, 0x0141, 0x0152, 0x03A9, 0x0416, 0x05D0, 0x00DF};
        static const char16_t Tres[] = {0x20AC, 0x2014, 0x201C, 0x2026, 0x8336, 0xFB01, 0xFF21, 0xFF5C, 0xFFE4, 0x2122};
        static const char32_t Quatro[] = {0x1F382, 0x1F36B, 0x20000, 0x1D400, 0x1F468};
        const auto de = [&](const auto &lista) { return lista[sorteio(std::size(lista))]; };
        switch (sorteio(14))
        {
        case 0:
        case 1:
        case 2:
            t += QChar(char16_t(u'A' + sorteio(26)));
            break;
        case 3:
            t += sorteio(2) ? QChar(u' ') : QChar(char16_t(u'0' + sorteio(10)));
            break;
        case 4:
            t += QChar(de(Separador));
            break;
        case 5:
        {
            const auto &d = dobramEmSeparador();
            const char32_t c = d[sorteio(d.size())];
            t += QString::fromUcs4(&c, 1);
            break;
        }
        case 6: // C0, DEL, C1
        {
            const unsigned k = sorteio(66);
            t += QChar(char16_t(k < 32 ? k : k == 32 ? 0x7F : 0x80 + (k - 33)));
            break;
        }
        case 7:
            t += QChar(char16_t(sorteio(2) ? 0x2028 : 0x2029));
            break;
        case 8: // lone halves and pairs
            switch (sorteio(3))
            {
            case 0:
                t += QChar(char16_t(0xD800 + sorteio(0x400)));
                break;
            case 1:
                t += QChar(char16_t(0xDC00 + sorteio(0x400)));
                break;
            default:
                t += QChar(char16_t(0xD800 + sorteio(0x400)));
                t += QChar(char16_t(0xDC00 + sorteio(0x400)));
            }
            break;
        case 9: // combining marks, after a letter or alone
            t += QChar(char16_t(sorteio(5) ? 0x0300 + sorteio(0x70) : 0x20DD));
            break;
        case 10:
            t += QChar(de(Formato));
            break;
        case 11:
            t += QChar(de(Dois));
            break;
        case 12:
            t += QChar(de(Tres));
            break;
        default:
        {
            const char32_t c = de(Quatro);
            t += QString::fromUcs4(&c, 1);
        }
        }
    }

    std::mt19937 m_rng;
};

// What the database holds of a generated text: no NUL and no lone surrogate half (UTF-8 has neither).
inline QString guardavel(const QString &t)
{
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i)
    {
        const char16_t u = t[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode()))
        {
            out += t[i];
            out += t[++i];
        }
        else if (u != 0 && !QChar::isSurrogate(u))
            out += t[i];
    }
    return out;
}

// What a field of a file in Windows-1252 holds: the text converted, each of `delimitadores` a blank, cut to the
// width (0: no cut).
inline QString modelo(const QString &texto, QStringView delimitadores, int largura)
{
    QString t = saida::campo(texto, saida::Repertorio::Windows1252, delimitadores);
    if (largura > 0 && t.size() > largura)
        t.truncate(largura);
    return t;
}
} // namespace gerados
