#pragma once

#include <QString>
#include <optional>

class TConfiguracoesNFe;
class TDOVaXmlWriterOptions;

// A typed text as the NF-e and event writers put it in a text element, with the options the component's
// configuration gives them: the one conversion that the windows show before sending and the prints draw.
namespace textonfe
{
struct Opcoes
{
    bool retirarEspacos = true;
    bool retirarAcentos = true;
    QString quebraLinha = QStringLiteral(";");
};

Opcoes doWriter(const TDOVaXmlWriterOptions &o);
// The options the note writer gets from the configuration; evento: those of the event of that type (an event
// whose fixed texts carry accents keeps them).
Opcoes daConfiguracao(const TConfiguracoesNFe &c);
Opcoes doEvento(const TConfiguracoesNFe &c, int tpEvento);

QString noXml(const QString &texto, const Opcoes &o);
// The first character that goes as "?" (no NF-e carries it even folded); none when each has its place.
std::optional<char32_t> semLugar(const QString &texto, const Opcoes &o);
} // namespace textonfe
