#include "core/FuncoesGeraisBase.h"
#include "platform/sys/Texto.h"

#include <nlohmann/json.hpp>

namespace
{
QString withoutLast(QString s)
{
    s.chop(1);
    return s;
}

QString delimitedValue(int number, const QString &line, const QString &delim)
{
    if (number <= 0)
    {
        const qsizetype at = delim.isEmpty() ? -1 : line.indexOf(delim);
        return at < 0 ? QString() : line.left(at);
    }
    // The walk compares single characters: a longer delimiter never matches.
    if (delim.size() != 1)
        return {};
    return withoutLast(texto::valorComSeparador(number, line, delim[0]));
}

// Finds the first member of the wanted name, at any depth and in document order, and keeps its value as text
// (numbers as written). Parsing stops there, so what follows the member does not matter.
class MemberFinder : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit MemberFinder(std::string name) : m_name(std::move(name)) {}

    bool found = false;
    std::string value;

    bool null() override { return take("0"); }
    bool boolean(bool v) override { return take(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return take(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return take(std::to_string(v)); }
    bool number_float(number_float_t, const string_t &raw) override { return take(raw); }
    bool string(string_t &v) override { return take(v); }
    bool binary(binary_t &) override { return take({}); }
    bool start_object(std::size_t) override { return container(); }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return container(); }
    bool end_array() override { return true; }
    bool key(string_t &k) override
    {
        m_armed = k == m_name;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    bool take(const std::string &v)
    {
        if (!m_armed)
            return true;
        found = true;
        value = v;
        return false;
    }
    // A member holding an object or a list has no flat value: answer it as empty.
    bool container()
    {
        if (m_armed)
        {
            found = true;
            return false;
        }
        return true;
    }

    std::string m_name;
    bool m_armed = false;
};
} // namespace

QString TFuncGeraisBase::Le_Campo(int nNumCampo, const QString &lString)
{
    return texto::Le_Campo(nNumCampo, lString);
}

QString TFuncGeraisBase::Le_Campo2(int nNumCampo, const QString &lString)
{
    return Le_Campo(nNumCampo, lString).trimmed();
}

QString TFuncGeraisBase::Le_Campo3(int nNumCampo, const QString &lString)
{
    return texto::valorComSeparador(nNumCampo, lString, u'|').trimmed();
}

QString TFuncGeraisBase::Le_CampoCsv(int nNumCampo, const QString &lString)
{
    return delimitedValue(nNumCampo, lString, QStringLiteral(";"));
}

QString TFuncGeraisBase::Le_CampoDelimitado(int nNumCampo, const QString &lString, const QString &lDelim)
{
    return delimitedValue(nNumCampo, lString, lDelim);
}

QString TFuncGeraisBase::parteTexto(const QString &Frase, const QString &Parte)
{
    if (Parte.isEmpty())
        return {};
    const qsizetype at = Frase.indexOf(Parte);
    return at < 0 ? Frase : Frase.left(at);
}

QString TFuncGeraisBase::RetornaCampoJson(const QString &xCampo, const QString &xJson)
{
    // The member comes as written in the answer: "name": with its quotes and colon.
    QString name = xCampo.trimmed();
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);

    MemberFinder finder(name.toStdString());
    const std::string json = xJson.toStdString();
    nlohmann::json::sax_parse(json, &finder, nlohmann::json::input_format_t::json, false);
    if (!finder.found)
        return {};
    const QString value = QString::fromStdString(finder.value);
    return value.toUpper() == u"NULL" ? QStringLiteral("0") : value;
}

QString TFuncGeraisBase::campoTripa(const QString &value)
{
    QString s = value;
    s.replace(u'|', u' ');
    return s;
}
