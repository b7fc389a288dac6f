#include "nfe/xml/DOVaXmlReader.h"

#include "nfe/model/pcnSignature.h"
#include "platform/sys/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <libxml/HTMLparser.h>
#include <stdexcept>

namespace
{
enum class DateOrder
{
    YMD,
    DMY,
    MDY
};

[[noreturn]] void invalidDate(const QString &text)
{
    throw EDOVaException(QStringLiteral("\"%1\" não é uma data válida").arg(text));
}

[[noreturn]] void invalidTime(const QString &text)
{
    throw EDOVaException(QStringLiteral("\"%1\" não é uma hora válida").arg(text));
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int number(QStringView s, const QString &whole)
{
    if (!allDigits(s))
        invalidDate(whole);
    return s.toInt();
}

// Clock time "hh:mm[:ss]" after the fractions and the zone are gone.
QTime parseClock(QString t, const QString &whole)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u'+' || t[i] == u'-')
        {
            t.truncate(i);
            break;
        }
    const qsizetype frac = t.indexOf(u'.');
    if (frac >= 0)
        t.truncate(frac);
    const QStringList parts = t.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        invalidDate(whole);
    const QTime time(number(parts[0], whole), number(parts[1], whole), parts.size() == 3 ? number(parts[2], whole) : 0);
    if (!time.isValid())
        invalidDate(whole);
    return time;
}

// The date-time parser of the readers: "-" or "/" between the parts, an optional time after "T" or a blank, a
// final "Z", a zone offset and fractions dropped without converting between zones. A year of four zeros is no
// date (null); anything else that is not a date raises.
QDateTime parseDateTime(const QString &content, DateOrder order)
{
    QString text = content;
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        text.chop(1);
    QString datePart = text;
    QString timePart;
    qsizetype sep = text.indexOf(u'T');
    if (sep < 0)
        sep = text.indexOf(u' ');
    if (sep >= 0)
    {
        datePart = text.left(sep);
        timePart = text.mid(sep + 1).trimmed();
    }

    int y = 0, m = 0, d = 1;
    QString yearText;
    const QStringList parts = QString(datePart).replace(u'/', u'-').split(u'-');
    if (parts.size() == 1 && allDigits(datePart) && (datePart.size() == 8 || datePart.size() == 6))
    {
        if (order == DateOrder::YMD)
        {
            yearText = datePart.left(4);
            m = datePart.mid(4, 2).toInt();
            d = datePart.size() == 8 ? datePart.mid(6, 2).toInt() : 1;
        }
        else if (datePart.size() == 8)
        {
            const int a = datePart.left(2).toInt(), b = datePart.mid(2, 2).toInt();
            d = order == DateOrder::DMY ? a : b;
            m = order == DateOrder::DMY ? b : a;
            yearText = datePart.mid(4, 4);
        }
        else
            invalidDate(content);
    }
    else if (parts.size() == 3 || (parts.size() == 2 && order == DateOrder::YMD))
    {
        switch (order)
        {
        case DateOrder::YMD:
            yearText = parts[0];
            m = number(parts[1], content);
            d = parts.size() == 3 ? number(parts[2], content) : 1;
            break;
        case DateOrder::DMY:
            d = number(parts[0], content);
            m = number(parts[1], content);
            yearText = parts[2];
            break;
        case DateOrder::MDY:
            m = number(parts[0], content);
            d = number(parts[1], content);
            yearText = parts[2];
            break;
        }
    }
    else
        invalidDate(content);

    y = number(yearText, content);
    if (y == 0 && yearText.size() == 4)
        return QDateTime();
    const QDate date(y, m, d);
    if (!date.isValid())
        invalidDate(content);
    const QTime time = timePart.isEmpty() ? QTime(0, 0) : parseClock(timePart, content);
    return QDateTime(date, time);
}

// Fixed positions: hours, minutes and seconds.
QTime parseFixedTime(const QString &content, int hourAt, int minuteAt, int secondAt)
{
    bool okH = false, okM = false, okS = false;
    const int h = content.mid(hourAt, 2).toInt(&okH);
    const int m = content.mid(minuteAt, 2).toInt(&okM);
    int s = content.mid(secondAt, 2).toInt(&okS);
    if (!okH || !okM)
        invalidTime(content);
    if (!okS)
        s = 0;
    const QTime time(h, m, s);
    if (!time.isValid())
        invalidTime(content);
    return time;
}

QDateTime parseDatBol(const QString &content)
{
    bool okD = false, okM = false, okY = false;
    const int d = content.mid(0, 2).toInt(&okD);
    const int m = content.mid(2, 2).toInt(&okM);
    const int y = content.mid(4, 4).toInt(&okY);
    const QDate date(y, m, d);
    if (!okD || !okM || !okY || !date.isValid())
        invalidDate(content);
    return QDateTime(date, QTime(0, 0));
}

CodePage declaredCodePage(const QByteArray &bytes)
{
    static const QRegularExpression decl(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = decl.match(QString::fromLatin1(bytes.left(200)));
    if (m.hasMatch())
    {
        const QString enc = m.captured(1).toLower();
        if (enc == u"iso-8859-1" || enc == u"latin1" || enc == u"latin-1")
            return CodePage::Latin1;
        if (enc == u"windows-1252" || enc == u"cp1252")
            return CodePage::Windows1252;
    }
    return CodePage::Utf8;
}

QString decodeXmlBytes(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const CodePage cp = declaredCodePage(bytes);
    return cp == CodePage::Utf8 ? QString::fromUtf8(bytes) : codepage::decode(bytes, cp);
}

QString tooLarge(const QString &name, qint64 size)
{
    return QStringLiteral("Arquivo %1 com %2 bytes excede o limite de %3 bytes.")
        .arg(name)
        .arg(size)
        .arg(TDOVaXmlDocument::DefaultMaxSize);
}
} // namespace

namespace dovaxml
{
QString RemoverAcentos(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t cp : text.toUcs4())
    {
        if ((cp >= 0x20 && cp < 0x7F) || cp == u'\n' || cp == u'\r' || cp == u'\b')
        {
            result += QChar(char16_t(cp));
            continue;
        }
        // Canonical decomposition first ("é" is "e" and an accent), then compatibility ("º" is "o").
        QString plain;
        for (const auto form : {QString::NormalizationForm_D, QString::NormalizationForm_KD})
        {
            const QString decomposed = QString::fromUcs4(&cp, 1).normalized(form);
            for (QChar c : decomposed)
                if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                    plain += c;
            if (!plain.isEmpty())
                break;
        }
        result += plain.isEmpty() ? QStringLiteral(" ") : plain;
    }
    return result;
}

QString DecodificarEntidadesHtml(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression ref(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{0,31});"));
    QString result;
    qsizetype last = 0;
    auto it = ref.globalMatch(text);
    while (it.hasNext())
    {
        const auto m = it.next();
        const QString name = m.captured(1);
        char32_t cp = 0;
        if (name.startsWith(u'#'))
        {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            cp = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
        }
        else if (const htmlEntityDesc *e =
                     htmlEntityLookup(reinterpret_cast<const xmlChar *>(name.toLatin1().constData())))
            cp = e->value;
        const bool valid = cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        result += QStringView(text).mid(last, m.capturedStart() - last);
        result += valid ? QString::fromUcs4(&cp, 1) : m.captured(0);
        last = m.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

std::optional<QString> NormalizarDecimal(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype lastSep = std::max(t.lastIndexOf(u'.'), t.lastIndexOf(u','));
    QString normal;
    normal.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
    {
        const QChar c = t[i];
        if (c == u'.' || c == u',')
        {
            if (i == lastSep)
                normal += u'.';
        }
        else
            normal += c;
    }
    // An optional sign, digits and at most one point, with a digit somewhere.
    qsizetype i = normal.startsWith(u'+') || normal.startsWith(u'-') ? 1 : 0;
    bool digit = false;
    for (qsizetype k = i; k < normal.size(); ++k)
    {
        const QChar c = normal[k];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.')
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    if (normal.startsWith(u'+'))
        normal.remove(0, 1);
    return normal;
}

qint64 SomenteDigitosInt64(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? v : 0;
}
} // namespace dovaxml

QString ObterConteudoTag(const std::optional<QString> &AAtt)
{
    return AAtt ? AAtt->trimmed() : QString();
}

QVariant ObterConteudoTag(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo)
{
    const QString content = ANode ? ANode.textContent().trimmed() : QString();
    try
    {
        return dovaxml::ConteudoTipado(content, Tipo);
    }
    catch (const std::invalid_argument &)
    {
        throw EDOVaException(QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(ANode.name(), content));
    }
}

QVariant dovaxml::ConteudoTipado(const QString &content, TDOVaTipoCampo Tipo)
{
    switch (Tipo)
    {
    case tcStr:
    case tcEsp:
    case tcStrOrig:
    case tcNumStr:
        return content;
    case tcInt:
    {
        const qint64 v = dovaxml::SomenteDigitosInt64(content);
        return v > std::numeric_limits<int>::max() ? 0 : int(v);
    }
    case tcInt64:
        return dovaxml::SomenteDigitosInt64(content);
    case tcDe1:
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe5:
    case tcDe6:
    case tcDe7:
    case tcDe8:
    case tcDe10:
    {
        const auto normal = dovaxml::NormalizarDecimal(content);
        return normal ? normal->toDouble() : 0.0;
    }
    case tcDat:
    case tcDatHor:
    case tcDatCFe:
    case tcDatHorCFe:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::YMD);
    case tcDatVcto:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::DMY);
    case tcDatUSA:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::MDY);
    case tcDatBol:
        return content.isEmpty() ? QDateTime() : parseDatBol(content);
    case tcHor:
        return content.isEmpty() ? QTime() : parseFixedTime(content, 0, 3, 6);
    case tcHorCFe:
        return content.isEmpty() ? QTime() : parseFixedTime(content, 0, 2, 4);
    case tcBool:
    case tcBoolStr:
        return !content.isEmpty() && NormatizarBoolean(content) == u"True";
    }
    throw std::invalid_argument("field kind");
}

namespace dovaxml
{
QString LerTexto(const TDOVaXmlNode &group, const char *name)
{
    return group.child(name).textContent().trimmed();
}

int LerInteiro(const TDOVaXmlNode &group, const char *name)
{
    return ConteudoTipado(LerTexto(group, name), tcInt).toInt();
}

Money LerDecimal(const TDOVaXmlNode &group, const char *name)
{
    const auto normal = NormalizarDecimal(LerTexto(group, name));
    return normal ? Money::fromString(*normal).value_or(Money()) : Money();
}

double LerFlutuante(const TDOVaXmlNode &group, const char *name)
{
    const auto normal = NormalizarDecimal(LerTexto(group, name));
    return normal ? normal->toDouble() : 0.0;
}

QDateTime LerData(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo)
{
    return ConteudoTipado(LerTexto(group, name), Tipo).toDateTime();
}

QDateTime LerHora(const TDOVaXmlNode &group, const char *name)
{
    const QTime time = ConteudoTipado(LerTexto(group, name), tcHor).toTime();
    return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
}
} // namespace dovaxml

QString ObterConteudoTagCNPJCPF(const TDOVaXmlNode &ANode)
{
    const QString cnpj = ANode.child(QStringLiteral("CNPJ")).textContent().trimmed();
    return cnpj.isEmpty() ? ANode.child(QStringLiteral("CPF")).textContent().trimmed() : cnpj;
}

void LerSignature(const TDOVaXmlNode &ASignatureNode, TSignature &Signature)
{
    if (!ASignatureNode)
        return;
    const auto at = [](TDOVaXmlNode node, std::initializer_list<const char *> path)
    {
        for (const char *name : path)
            node = node.childByLocalName(QLatin1String(name));
        return node;
    };
    const TDOVaXmlNode reference = at(ASignatureNode, {"SignedInfo", "Reference"});
    Signature.URI = ObterConteudoTag(reference.attribute(QStringLiteral("URI")));
    Signature.DigestValue = reference.childByLocalName(QStringLiteral("DigestValue")).textContent().trimmed();
    Signature.SignatureValue =
        ASignatureNode.childByLocalName(QStringLiteral("SignatureValue")).textContent().trimmed();
    Signature.X509Certificate = at(ASignatureNode, {"KeyInfo", "X509Data", "X509Certificate"}).textContent().trimmed();
}

QString FiltrarTextoXML(bool RetirarEspacos, QString aTexto, bool RetirarAcentos, bool SubstituirQuebrasLinha,
                        const QString &QuebraDeLinha)
{
    if (RetirarAcentos)
        aTexto = dovaxml::RemoverAcentos(aTexto);
    if (RetirarEspacos)
        while (aTexto.contains(QStringLiteral("  ")))
            aTexto.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (SubstituirQuebrasLinha && !aTexto.trimmed().isEmpty())
    {
        aTexto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        aTexto.replace(u'\r', u'\n');
        if (QuebraDeLinha != u"\n")
            aTexto.replace(QStringLiteral("\n"), QuebraDeLinha);
    }
    return aTexto.trimmed();
}

QString NormatizarBoolean(const QString &aBool)
{
    return aBool.toLower() == u"true" ? QStringLiteral("True") : QStringLiteral("False");
}

bool TDOVaXmlReader::CarregarArquivo(const QString &CaminhoArquivo)
{
    QFile file(CaminhoArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EDOVaException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, file.errorString()));
    if (file.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaXmlException(tooLarge(CaminhoArquivo, file.size()));
    Arquivo = decodeXmlBytes(file.readAll());
    m_nomeArquivo = CaminhoArquivo;
    m_textoArquivo = Arquivo;
    return true;
}

bool TDOVaXmlReader::CarregarArquivo(QIODevice &Stream)
{
    const QByteArray bytes = Stream.read(TDOVaXmlDocument::DefaultMaxSize + 1);
    if (bytes.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaXmlException(tooLarge(QStringLiteral("XML"), bytes.size()));
    Arquivo = decodeXmlBytes(bytes);
    m_nomeArquivo.clear();
    m_textoArquivo.clear();
    return true;
}

QVariant TDOVaXmlReader::ObterConteudo(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo)
{
    return ObterConteudoTag(ANode, Tipo);
}

QString TDOVaXmlReader::ObterCNPJCPF(const TDOVaXmlNode &ANode)
{
    return ObterConteudoTagCNPJCPF(ANode);
}

void TDOVaXmlReader::CarregarDocumento()
{
    // The file name holds only while the text is the one read from it.
    m_document.parse(Arquivo, Arquivo == m_textoArquivo ? m_nomeArquivo : QString());
}
