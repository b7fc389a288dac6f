#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Text that leaves the program for a file or a document read elsewhere. Each target holds a set of characters;
// a text is converted once to that set, and every width, limit and pattern is measured on the converted text,
// where one character is one character of the target (one byte of a single-byte file).
//
// The rule, the same for every target:
// - the text is composed first (NFC), so a letter typed as base letter plus combining mark counts as one;
// - a character the target holds stays;
// - a control character (tab, line break, any C0 or C1 control, DEL) becomes a blank, CR LF one blank;
// - an invisible format character (zero-width joiner, byte order mark, variation selector) or a combining mark
//   the target lacks is dropped;
// - any other character becomes its nearest form in the target's characters when it has one: its compatibility
//   decomposition without diacritics ("Ł" -> "L", "ﬁ" -> "fi", "Ａ" -> "A") or a short fixed table of
//   typographic signs ("€" -> "EUR", "—" -> "-", "“" -> '"', "ß" -> "ss");
// - else one "?" per character (an emoji is one "?", never two).
namespace saida
{
enum class Repertorio
{
    Ascii,      // printable US-ASCII: the NF-e with "Retirar Acentos"
    Latin1,     // printable ISO-8859-1: the NF-e and event XML (the schema's characters " " to "ÿ")
    Windows1252 // printable Windows-1252: terminal, scale and price-checker files, SPED files, INI files
};

bool contem(char32_t c, Repertorio r);
QString converte(QStringView texto, Repertorio r);
// What one character the target lacks becomes: its folded form, nothing when invisible, a blank for a control,
// else "?". The code-page encoder uses it, so whole files follow the rule too.
QString substituto(char32_t c, Repertorio r);
// The first character that converte() would turn into "?" (or a control character), when any.
std::optional<char32_t> semLugar(QStringView texto, Repertorio r);
// converte(), cut to largura characters of the target and, when completa, filled with blanks up to it.
QString ajusta(QStringView texto, Repertorio r, int largura, bool completa = true);
// For a file that holds every character (UTF-8): only the rule's control characters become blanks.
QString semControles(QStringView texto);
// A field of a delimited file: converte(), then each of `delimitadores` (typed, or made by the conversion, as "｜"
// becomes "|") a blank, so the line keeps its count of fields.
QString campo(QStringView texto, Repertorio r, QStringView delimitadores);
// The first character that the conversion to some target turns into one of `separadores` (the delimiters of the
// files a text reaches, as "｜" becomes "|" and "；" becomes ";"), the separators typed themselves left out.
std::optional<char32_t> dobraEmSeparador(QStringView texto, QStringView separadores);
// The refusal of a text typed for outside files, said where it is typed: "<campo> tem <caractere>, <destinos>.
// Retire-o ou troque-o por outro."; empty when every character has its place in the target or a folded form.
// Refused too: a character that folds into one of `separadores`, and a character of `recusados` typed itself.
QString recusa(QStringView texto, Repertorio r, const QString &campo, const QString &destinos,
               QStringView separadores = {}, QStringView recusados = {});
// A character as a message names it: "🎂" (U+1F382), or "um caractere de controle (U+0009)".
QString nomeCaractere(char32_t c);
} // namespace saida
