/*
 * Checks how text is fitted to the characters a target can hold: Windows-1252, Latin-1 or ASCII.
 * converte replaces what the target lacks, ajusta cuts or fills the converted text to a width,
 * campo also blanks the delimiters, and recusa builds a message naming a character that is not
 * accepted. The tests go from a table of known texts to one very long line, then to characters
 * that fold into separators, and end with generated texts checked against general rules.
 */
#include "platform/sys/TextoSaida.h"

#include "platform/sys/CodePage.h"
#include "support/TextosGerados.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
using saida::Repertorio;

// One text through each target: what the target holds, its width in the target's characters, and the bytes a
// Windows-1252 file gets.
TEST(TextoSaida, UmaTabelaDeTextosEmCadaAlvo)
{
    struct Caso
    {
        // The input and what converte must return for each of the three targets.
        QString texto, w1252, latin1, ascii;
    };
    // Accents given as separate combining marks: 8 units that must join into the 6 characters of
    // "Açúcar" before the target is considered, or the marks would be replaced on their own.
    const QString decomposto =
        QStringLiteral("Ac") + QChar(0x0327) + QStringLiteral("u") + QChar(0x0301) + u'c' + QStringLiteral("ar");
    // Invisible characters yield nothing: the heart's variation selector and the joiners between
    // the three people vanish, leaving one and three question marks. CR LF becomes one space, not
    // two, while a tab, U+0085 and U+007F become one space each.
    const Caso casos[] = {
        {QStringLiteral("PÃO DE AÇÚCAR"), QStringLiteral("PÃO DE AÇÚCAR"), QStringLiteral("PÃO DE AÇÚCAR"),
         QStringLiteral("PAO DE ACUCAR")},
        {decomposto, QStringLiteral("Açúcar"), QStringLiteral("Açúcar"), QStringLiteral("Acucar")},
        {QStringLiteral("€5"), QStringLiteral("€5"), QStringLiteral("EUR5"), QStringLiteral("EUR5")},
        {QStringLiteral("1ª VIA Nº 2"), QStringLiteral("1ª VIA Nº 2"), QStringLiteral("1ª VIA Nº 2"),
         QStringLiteral("1a VIA No 2")},
        {QStringLiteral("BOLO 🎂 CHOCOLATE 🍫"), QStringLiteral("BOLO ? CHOCOLATE ?"),
         QStringLiteral("BOLO ? CHOCOLATE ?"), QStringLiteral("BOLO ? CHOCOLATE ?")},
        {QStringLiteral("❤️ 👨‍👩‍👧"), QStringLiteral("? ???"), QStringLiteral("? ???"),
         QStringLiteral("? ???")},
        {QStringLiteral("茶 緑"), QStringLiteral("? ?"), QStringLiteral("? ?"), QStringLiteral("? ?")},
        {QStringLiteral("A\tB\r\nC") + QChar(0x0085) + u'D' + QChar(0x7F), QStringLiteral("A B C D "),
         QStringLiteral("A B C D "), QStringLiteral("A B C D ")},
        {QStringLiteral("Łódź “ok” — ﬁm Ａ"), QStringLiteral("Lódz “ok” — fim A"),
         QStringLiteral("Lódz \"ok\" - fim A"), QStringLiteral("Lodz \"ok\" - fim A")},
        {QStringLiteral("Œuvre ß"), QStringLiteral("Œuvre ß"), QStringLiteral("OEuvre ß"), QStringLiteral("OEuvre ss")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto.toStdString());
        const QString w = saida::converte(c.texto, Repertorio::Windows1252);
        EXPECT_EQ(w, c.w1252);
        EXPECT_EQ(saida::converte(c.texto, Repertorio::Latin1), c.latin1);
        EXPECT_EQ(saida::converte(c.texto, Repertorio::Ascii), c.ascii);
        // one character of the text is one byte of the file
        const QByteArray bytes = codepage::encode(w, CodePage::Windows1252);
        // Holds only if no character is left that the encoder would still expand or drop;
        // fixed-width files depend on it.
        EXPECT_EQ(bytes.size(), w.size());
        EXPECT_FALSE(bytes.contains('\0'));
        // a width is the target's: cut and filled on the converted text
        const QString campo = saida::ajusta(c.texto, Repertorio::Windows1252, 12);
        EXPECT_EQ(campo.size(), 12);
        EXPECT_EQ(codepage::encode(campo, CodePage::Windows1252).size(), 12);
    }
    EXPECT_EQ(codepage::encode(QStringLiteral("€ 🎂"), CodePage::Windows1252), QByteArray("\x80 ?"));
    // the code-page encoder replaces by the same rule
    EXPECT_EQ(codepage::encode(QStringLiteral("C:\\Łódź"), CodePage::Windows1252), QByteArray("C:\\L\xf3"
                                                                                              "dz"));
    EXPECT_EQ(codepage::encode(QStringLiteral("€5"), CodePage::Latin1), QByteArray("EUR5"));
}

TEST(TextoSaida, UmaLinhaDeDoisMegabytes)
{
    // One long line of é, euro signs and Chinese characters, followed by 1000 cakes of two units
    // each. A cost that grew with the square of the length would be felt here.
    QString linha =
        QString(1024 * 1024, u'é') + QString(512 * 1024, QChar(0x20AC)) + QString(256 * 1024, QChar(0x8336));
    for (int i = 0; i < 1000; ++i)
        linha += QStringLiteral("🎂");
    const QString w = saida::converte(linha, Repertorio::Windows1252);
    // Each cake shrinks from two units to one question mark, so the result is 1000 units shorter
    // than the input.
    EXPECT_EQ(w.size(), 1024 * 1024 + 512 * 1024 + 256 * 1024 + 1000);
    EXPECT_EQ(w.count(u'?'), 256 * 1024 + 1000);
    EXPECT_EQ(codepage::encode(w, CodePage::Windows1252).size(), w.size());
    EXPECT_EQ(saida::ajusta(linha, Repertorio::Windows1252, 40), QString(40, u'é'));
}

TEST(TextoSaida, ARecusaNomeiaOCaractere)
{
    const QString destinos = QStringLiteral("que a NF-e não leva");
    // An empty answer means accepted. Characters with a spelled-out form pass even for ASCII: the
    // euro sign becomes EUR and ª becomes a.
    EXPECT_EQ(saida::recusa(QStringLiteral("PÃO € 1ª"), Repertorio::Ascii, QStringLiteral("A descrição"), destinos),
              QString());
    EXPECT_EQ(saida::recusa(QStringLiteral("BOLO 🎂"), Repertorio::Ascii, QStringLiteral("A descrição"), destinos),
              QStringLiteral("A descrição tem \"🎂\" (U+1F382), que a NF-e não leva. Retire-o ou troque-o por outro."));
    EXPECT_EQ(saida::recusa(QStringLiteral("CHÁ 茶"), Repertorio::Ascii, QStringLiteral("A descrição"), destinos),
              QStringLiteral("A descrição tem \"茶\" (U+8336), que a NF-e não leva. Retire-o ou troque-o por outro."));
    // A control character has no visible form, so the message gives its code alone. It is refused
    // here even though converte would turn it into a space.
    EXPECT_EQ(saida::recusa(QStringLiteral("A\tB"), Repertorio::Windows1252, QStringLiteral("A mensagem"), destinos),
              QStringLiteral("A mensagem tem um caractere de controle (U+0009), que a NF-e não leva. Retire-o ou "
                             "troque-o por outro."));
}

// What folds into a separator of some file, found over all of Unicode: the window's check names each one.
TEST(TextoSaida, OQueDobraEmSeparadorVemDeTodoOUnicode)
{
    const std::vector<char32_t> &dobram = gerados::dobramEmSeparador();
    // A few known members, among them the full-width bar, the broken bar and the Greek question
    // mark, so that an empty or shortened list can't make the loop below pass without checking
    // anything.
    for (const char32_t c : {0xFF5C, 0x00A6, 0xFFE4, 0x037E, 0xFE14, 0xFE54, 0xFF1B})
        EXPECT_NE(std::find(dobram.begin(), dobram.end(), char32_t(c)), dobram.end()) << std::hex << uint(c);
    for (const char32_t c : dobram)
    {
        const QString t = QStringLiteral("CAFE ") + QString::fromUcs4(&c, 1) + QStringLiteral(" LEITE");
        // With value_or(0) a character that goes unnoticed shows as 0 in the failure text instead
        // of reading an empty optional.
        EXPECT_EQ(uint(saida::dobraEmSeparador(t, gerados::Separadores).value_or(0)), uint(c)) << std::hex << uint(c);
        EXPECT_EQ(saida::recusa(t, Repertorio::Ascii, QStringLiteral("A descrição"), QStringLiteral("que x não leva"),
                                gerados::Separadores),
                  QStringLiteral("A descrição tem %1, que x não leva. Retire-o ou troque-o por outro.")
                      .arg(saida::nomeCaractere(c)));
    }
    // the separators typed are the writers' to blank, unless refused by name
    EXPECT_FALSE(saida::dobraEmSeparador(u"A|B;C", gerados::Separadores));
    // The last argument lists separators refused even when typed as such: the bar passes because
    // it is not in that list, and the semicolon is named.
    EXPECT_EQ(
        saida::recusa(u"A|B;C", Repertorio::Ascii, QStringLiteral("A descrição"), QStringLiteral("x"), u"|;", u";"),
        QStringLiteral("A descrição tem \";\" (U+003B), x. Retire-o ou troque-o por outro."));
    // Information for the reader of the log; nothing is compared with this number.
    std::printf("%zu characters fold into a separator\n", dobram.size());
}

// Generated texts through each target: only the target's printable characters come out, the widths are the
// converted text's, and a delimited field keeps no delimiter.
TEST(TextoSaida, TextosGeradosEmCadaAlvo)
{
    gerados::Gerador g(169);
    // The five byte values that Windows-1252 leaves undefined, which must not reach a file.
    const QByteArray buracos("\x81\x8d\x8f\x90\x9d", 5);
    for (int n = 0; n < 4000; ++n)
    {
        // The first text is fixed and joins a full-width bar, a typed semicolon and a line break,
        // so these cases are covered whatever the generator returns.
        const QString t = n == 0 ? QStringLiteral("CAFE ｜ LEITE ; PAO\r\nX") : g.texto(g.tamanho(30));
        SCOPED_TRACE(t.toStdString());
        for (const Repertorio r : {Repertorio::Ascii, Repertorio::Latin1, Repertorio::Windows1252})
        {
            const QString c = saida::converte(t, r);
            const std::u32string u = c.toStdU32String();
            // A character outside the basic plane takes two units in QString but one in UTF-32, so
            // equal sizes show that none remains.
            ASSERT_EQ(qsizetype(u.size()), c.size()); // no surrogate left
            for (const char32_t k : u)
                ASSERT_TRUE(saida::contem(k, r)) << std::hex << uint(k);
            const int largura = int(g.sorteio(40));
            const QString a = saida::ajusta(t, r, largura);
            // States ajusta's rule in Qt's own terms: convert first, then cut on the right or fill
            // with spaces. Measuring the unconverted text would give another width when € turns
            // into EUR.
            EXPECT_EQ(a, c.left(largura).leftJustified(largura, u' '));
            const QString campo = saida::campo(t, r, u"|;");
            ASSERT_EQ(campo.size(), c.size());
            EXPECT_FALSE(campo.contains(u'|') || campo.contains(u';'));
            // Compared position by position: a delimiter becomes a space and nothing else moves. A
            // full-width bar that converte folded into "|" is blanked as well, which works only if
            // blanking comes after conversion.
            for (qsizetype i = 0; i < c.size(); ++i)
                EXPECT_EQ(campo[i], c[i] == u'|' || c[i] == u';' ? QChar(u' ') : c[i]);
        }
        const QByteArray bytes = codepage::encode(saida::converte(t, Repertorio::Windows1252), CodePage::Windows1252);
        // The cast to unsigned matters: where char is signed, bytes from 0x80 up are negative and
        // would fail the lower bound.
        for (const char b : bytes)
            ASSERT_TRUE(uchar(b) >= 0x20 && uchar(b) != 0x7F && !buracos.contains(b)) << int(uchar(b));
    }
}
} // namespace
