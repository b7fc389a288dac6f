#include "sped/txt/DOVaTXTClass.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/DecimalDigits.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <cmath>
#include <unordered_map>

EDOVaException::EDOVaException(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace sped
{
namespace
{
using Digits = decimal::Digits;

Digits digitsOf(Money v)
{
    return decimal::digitsOf(v);
}

// 18 significant digits: what a double holds, and no more.
Digits digitsOf(double v)
{
    return decimal::digitsOf(v, 18);
}

bool allZero(const QString &s)
{
    for (QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

QString join(const Digits &d, qsizetype minInt, bool grouping)
{
    QString ip = d.intDigits;
    if (ip.size() < minInt)
        ip.prepend(QString(minInt - ip.size(), u'0'));
    if (grouping)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, u'.');
    QString s = ip;
    if (!d.fracDigits.isEmpty())
        s += u',' + d.fracDigits;
    if (d.negative && !allZero(d.intDigits + d.fracDigits))
        s.prepend(u'-');
    return s;
}

QString fixedText(Digits d, int decimals)
{
    decimals = std::max(decimals, 0);
    decimal::roundHalfUp(d, decimals);
    return join(d, 1, false);
}
}

QString decimalText(double value, int decimals)
{
    return fixedText(digitsOf(value), decimals);
}

QString decimalText(Money value, int decimals)
{
    return fixedText(digitsOf(value), decimals);
}

QString maskText(Money value, const QString &mask)
{
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false, point = false;
    for (QChar c : mask)
    {
        if (c == u'.' && !point)
            point = true;
        else if (c == u',' && !point)
            grouping = true;
        else if (c == u'0' && point)
            minFrac = ++maxFrac;
        else if (c == u'0')
            ++minInt;
        else if (c == u'#')
            maxFrac += point ? 1 : 0;
        else
            throw EDOVaTXTClassErro(QStringLiteral("Máscara numérica inválida: \"%1\"").arg(mask));
    }
    if (minInt == 1 && minFrac == maxFrac && maxFrac <= 4 && !grouping)
    {
        // The usual "#0.00": Money already rounds ties to even and writes one integer digit at least.
        QString s = value.toString(maxFrac);
        if (maxFrac > 0)
            s[s.size() - maxFrac - 1] = u',';
        return s;
    }
    Digits d = digitsOf(value.rounded(std::min(maxFrac, 4)));
    d.fracDigits = d.fracDigits.left(maxFrac);
    d.fracDigits += QString(maxFrac - d.fracDigits.size(), u'0');
    while (d.fracDigits.size() > minFrac && d.fracDigits.endsWith(u'0'))
        d.fracDigits.chop(1);
    return join(d, minInt, grouping);
}

QByteArray ansiBytes(const QString &text)
{
    // The code page conversion runs once per flush, over the distinct non-ASCII characters only.
    QString distinct;
    std::unordered_map<char16_t, char> map;
    const char16_t *u = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] >= 0x80 && !QChar::isSurrogate(u[i]) && map.emplace(u[i], '?').second)
            distinct += QChar(u[i]);
    bool ascii = distinct.isEmpty();
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = u[i] < 0x80;
    if (ascii)
        return text.toLatin1();
    const QByteArray enc = codepage::encode(distinct, CodePage::Windows1252);
    if (enc.size() != distinct.size())
        return codepage::encode(text, CodePage::Windows1252);
    for (qsizetype i = 0; i < distinct.size(); ++i)
        map[distinct[i].unicode()] = enc[i];
    QByteArray out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
    {
        const char16_t c = u[i];
        if (c < 0x80)
            out.append(char(c));
        else if (QChar::isSurrogate(c))
        {
            out.append('?');
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
                ++i;
        }
        else
            out.append(map[c]);
    }
    return out;
}
}

QString TDOVaTXTClass::trimText(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

QString TDOVaTXTClass::formatMessage(const QString &format, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i)
    {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's')
        {
            out += next < args.size() ? args[next] : QString();
            ++next;
            ++i;
        }
        else
            out += format[i];
    }
    return out;
}

QString TDOVaTXTClass::cleanText(const QString &value)
{
    QString t = value;
    if (m_replaceDelimitador && !Delimitador.isEmpty())
        t.remove(Delimitador);
    // A delimiter or a line break inside a value would forge fields or lines and break the counts.
    const bool unsafe = (!Delimitador.isEmpty() && t.contains(Delimitador)) || t.contains(u'\r') || t.contains(u'\n');
    if (!unsafe)
        return TrimString ? trimText(t) : t;
    const QString plain = TrimString ? trimText(t) : t;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    if (!Delimitador.isEmpty())
        t.replace(Delimitador, QStringLiteral(" "));
    if (TrimString)
        t = trimText(t);
    if (t != plain)
    {
        const QString note = QStringLiteral("Texto com delimitador ou quebra de linha ajustado: \"%1\" gravado como \"%2\".")
                                 .arg(value, t);
        AjustesTexto << note;
        AssignError(note);
    }
    return t;
}

QString TDOVaTXTClass::LFill(const QString &Value, int Size, bool Nulo, QChar Caracter)
{
    if (Nulo && Value.isEmpty())
        return Delimitador;
    QString t = cleanText(Value);
    if (Size > 0)
    {
        if (t.size() > Size)
            t.truncate(Size);
        else if (t.size() < Size)
            t.prepend(QString(Size - t.size(), Caracter));
    }
    return Delimitador + t;
}

QString TDOVaTXTClass::LFill(qint64 Value, int Size, bool Nulo, QChar Caracter)
{
    if (Nulo && Value == 0)
        return Delimitador;
    return LFill(QString::number(Value), Size, false, Caracter);
}

QString TDOVaTXTClass::decimalField(Money value, bool viaMoney, double raw, int Size, int Decimal, bool Nulo,
                                    QChar Caracter, const QString &Mascara)
{
    const QString mask = Mascara.isEmpty() ? CurMascara : Mascara;
    if (Nulo && (viaMoney ? value.isZero() : raw == 0.0))
        return Delimitador;
    if (!mask.isEmpty() && mask != u"#")
        return Delimitador + sped::maskText(viaMoney ? value : Money::fromDouble(raw), mask);
    QString digits = viaMoney ? sped::decimalText(value, Decimal) : sped::decimalText(raw, Decimal);
    if (Decimal > 0)
        digits.remove(u',');
    if (Nulo)
        return LFill(digits.toLongLong(), Size, true, Caracter);
    return LFill(digits, Size, false, Caracter);
}

QString TDOVaTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, QChar Caracter, const QString &Mascara)
{
    return decimalField(Money(), false, Value, Size, Decimal, Nulo, Caracter, Mascara);
}

QString TDOVaTXTClass::LFill(Money Value, int Size, int Decimal, bool Nulo, QChar Caracter, const QString &Mascara)
{
    return decimalField(Value, true, 0.0, Size, Decimal, Nulo, Caracter, Mascara);
}

QString TDOVaTXTClass::LFill(const QDate &Value, const QString &Mascara, bool Nulo)
{
    if (Nulo && !Value.isValid())
        return Delimitador;
    // A zero date is the platform's day zero.
    const QDate d = Value.isValid() ? Value : QDate(1899, 12, 30);
    QString out;
    for (qsizetype i = 0; i < Mascara.size();)
    {
        const QStringView rest = QStringView(Mascara).mid(i);
        if (rest.startsWith(u"yyyy", Qt::CaseInsensitive))
        {
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
            i += 4;
        }
        else if (rest.startsWith(u"yy", Qt::CaseInsensitive))
        {
            out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0'));
            i += 2;
        }
        else if (rest.startsWith(u"mm", Qt::CaseInsensitive))
        {
            out += QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0'));
            i += 2;
        }
        else if (rest.startsWith(u"dd", Qt::CaseInsensitive))
        {
            out += QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
            i += 2;
        }
        else
            out += Mascara[i++];
    }
    return Delimitador + out;
}

QString TDOVaTXTClass::DFill(double Value, int Decimal, bool Nulo)
{
    if (Nulo && Value == 0.0)
        return Delimitador;
    return Delimitador + sped::decimalText(Value, Decimal);
}

QString TDOVaTXTClass::DFill(Money Value, int Decimal, bool Nulo)
{
    if (Nulo && Value.isZero())
        return Delimitador;
    return Delimitador + sped::decimalText(Value, Decimal);
}

namespace
{
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isMoney(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id())
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return isMoney(v);
    }
}

[[noreturn]] void notANumber()
{
    throw EDOVaTXTClassErro(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
}
}

QString TDOVaTXTClass::VDFill(const QVariant &Value, int Decimal)
{
    if (isNull(Value))
        return Delimitador;
    if (!isNumber(Value))
        notANumber();
    return isMoney(Value) ? DFill(Value.value<Money>(), Decimal) : DFill(Value.toDouble(), Decimal);
}

QString TDOVaTXTClass::VLFill(const QVariant &Value, int Size, int Decimal, QChar Caracter, const QString &Mascara)
{
    if (isNull(Value))
        return Delimitador;
    if (!isNumber(Value))
        notANumber();
    if (isMoney(Value))
        return LFill(Value.value<Money>(), Size, Decimal, false, Caracter, Mascara);
    return LFill(Value.toDouble(), Size, Decimal, false, Caracter, Mascara);
}

QString TDOVaTXTClass::RFill(const QString &Value, int Size, QChar Caracter)
{
    const bool keep = m_replaceDelimitador;
    m_replaceDelimitador = false;
    QString t = cleanText(Value);
    m_replaceDelimitador = keep;
    if (Size > 0)
    {
        if (t.size() > Size)
            t.truncate(Size);
        else
            t.append(QString(Size - t.size(), Caracter));
    }
    if (Caracter == u'?')
        t.replace(u' ', u'?');
    return Delimitador + t;
}

int TDOVaTXTClass::Add(const QString &AString, bool AddDelimiter)
{
    QString line = TrimString ? trimText(AString) : AString;
    if (line.isEmpty())
        return -1;
    if (line.contains(u'\r') || line.contains(u'\n'))
    {
        const QString original = line;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        line.replace(u'\r', u' ');
        line.replace(u'\n', u' ');
        const QString note = QStringLiteral("Linha com quebra de linha ajustada: \"%1\".").arg(original);
        AjustesTexto << note;
        AssignError(note);
    }
    if (AddDelimiter)
        line += Delimitador;
    Conteudo.append(line);
    const int index = int(Conteudo.size() - 1);
    if (m_linhasBuffer > 0 && Conteudo.size() >= m_linhasBuffer)
        WriteBuffer();
    return index;
}

void TDOVaTXTClass::appendTo(const QByteArray &bytes)
{
    QFile f(m_nomeArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() || !f.flush())
        throw EDOVaTXTClassErro(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_nomeArquivo, f.errorString()));
}

void TDOVaTXTClass::WriteBuffer()
{
    if (m_nomeArquivo.isEmpty())
        throw EDOVaTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    qsizetype size = 0;
    for (const QString &line : std::as_const(Conteudo))
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : std::as_const(Conteudo))
    {
        text += line;
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = sped::ansiBytes(text);
    if (m_output)
    {
        if (m_output->write(bytes) != bytes.size())
            throw EDOVaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                        .arg(m_nomeArquivo, m_output->errorString()));
    }
    else
        appendTo(bytes);
    if (m_linhasBuffer > 0)
        Conteudo.clear();
}

void TDOVaTXTClass::Reset()
{
    Conteudo.clear();
    if (!m_nomeArquivo.isEmpty() && QFile::exists(m_nomeArquivo))
        QFile::remove(m_nomeArquivo);
}

void TDOVaTXTClass::LoadFromFile()
{
    if (m_nomeArquivo.isEmpty())
        throw EDOVaTXTClassErro(QStringLiteral("\"Nome do Arquivo\" não especificado"));
    QFile f(m_nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EDOVaTXTClassErro(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(m_nomeArquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else
        text = codepage::decode(bytes, CodePage::Windows1252);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Conteudo = lines;
}

void TDOVaTXTClass::Check(bool Condicao, const QString &Msg)
{
    if (!Condicao)
        AssignError(Msg);
}

void TDOVaTXTClass::Check(bool Condicao, const QString &Msg, const QStringList &Args)
{
    if (!Condicao)
        AssignError(formatMessage(Msg, Args));
}

void TDOVaTXTClass::AssignError(const QString &MsnError)
{
    if (OnError)
        OnError(MsnError);
}
