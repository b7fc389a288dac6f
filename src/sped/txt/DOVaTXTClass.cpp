/*
 * Turns values into delimited SPED fields, gathers them into lines in Conteudo and appends those
 * to a file or an open device. LFill, DFill and RFill return text that Add stores, while
 * linhaNova, the campo writers and AddLinha build a line directly in the buffer's bytes. Both
 * routes end in afterAdd, which flushes through WriteBuffer once the line limit is reached. On the
 * direct route linhaNova must come first, because it records where the line starts and refreshes
 * the cached delimiter and mask. Unfit text is adjusted and reported through AssignError, whereas
 * invalid masks, non-numeric variants and file failures throw.
 */
#include "sped/txt/DOVaTXTClass.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/TextoSaida.h"
#include "platform/sys/DecimalDigits.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// The message is held twice: as UTF-8 for what(), and as the original QString for message().
EDOVaSpedException::EDOVaSpedException(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace sped
{
namespace
{
using Digits = decimal::Digits;

// 18 significant digits: what a double holds, and no more (the exact path for doubles).
Digits digitsOf(double v)
{
    return decimal::digitsOf(v, 18);
}

// n as a number with `decimals` implied decimals: "d,dd" with one integer digit at least.
void appendScaled(sped::Linha &out, bool negative, uint64_t n, int decimals)
{
    // A value that rounded to zero gets no sign, so -0.001 with two decimals is "0,00" and not
    // "-0,00".
    if (negative && n != 0)
        out += '-';
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    const int len = int(r.ptr - buf);
    if (decimals <= 0)
    {
        out.append(buf, size_t(len));
        return;
    }
    // Too few digits to reach the integer part: n = 5 with two decimals has one digit, so one zero
    // is put in front and the result is "0,05".
    if (len <= decimals)
    {
        out += '0';
        out += ',';
        out.append(size_t(decimals - len), '0');
        out.append(buf, size_t(len));
        return;
    }
    // The last `decimals` digits go after the comma: 12345 with two decimals becomes "123,45".
    out.append(buf, size_t(len - decimals));
    out += ',';
    out.append(buf + len - decimals, size_t(decimals));
}
}

// "#,##0.00" gives minInt 1, minFrac and maxFrac 2, and grouping. Optional digits before the point
// leave no trace, since the integer part is written in full whatever its length.
MascaraNum lerMascara(const QString &mask)
{
    MascaraNum m;
    if (mask.isEmpty() || mask == u"#")
        return m;
    m.implicita = false;
    bool point = false;
    for (QChar c : mask)
    {
        // Only the first point counts. A second one, or a comma after the point, falls through to
        // the error at the end of the chain.
        if (c == u'.' && !point)
            point = true;
        else if (c == u',' && !point)
            m.grouping = true;
        else if (c == u'0' && point)
            m.minFrac = ++m.maxFrac;
        else if (c == u'0')
            ++m.minInt;
        else if (c == u'#')
            m.maxFrac += point ? 1 : 0;
        else
            throw EDOVaTXTClassErro(QStringLiteral("Máscara numérica inválida: \"%1\"").arg(mask));
    }
    // appendMascara relies on these conditions: its short path writes no thousands separators or
    // extra leading zeros, and it indexes kPow10 with 4 - maxFrac, which must not go below zero.
    m.simples = m.minInt == 1 && m.minFrac == m.maxFrac && m.maxFrac <= 4 && !m.grouping;
    return m;
}

// Handles the masks that are not `simples`. The value is rounded first, then cut into integer and
// fraction digits that are fitted to the mask separately.
void appendMascaraGeral(sped::Linha &out, Money value, const MascaraNum &m)
{
    // raw() counts ten-thousandths, so four is the finest rounding that can change anything.
    const int64_t r = value.rounded(std::min<int>(m.maxFrac, 4)).raw();
    const uint64_t a = r < 0 ? uint64_t(-r) : uint64_t(r);
    const uint64_t intPart = a / 10000;
    char frac[24];
    int nFrac = 0;
    for (uint64_t f = a % 10000, div = 1000; nFrac < 4 && nFrac < m.maxFrac; div /= 10)
        frac[nFrac++] = char('0' + (f / div) % 10);
    // Mask positions beyond the four decimals that Money holds are filled with zeros.
    while (nFrac < m.maxFrac && nFrac < int(sizeof frac))
        frac[nFrac++] = '0';
    // Trailing zeros are dropped down to the mask's required decimals: 1.50 through "0.##" becomes
    // "1,5", through "0.0#" also "1,5", and through "0.00" it stays "1,50".
    while (nFrac > m.minFrac && frac[nFrac - 1] == '0')
        --nFrac;
    if (r < 0)
        out += '-';
    char ib[24];
    int nInt = 0;
    if (intPart > 0)
        nInt = int(std::to_chars(ib, ib + sizeof ib, intPart).ptr - ib);
    // An integer part of zero has no digits of its own; only minInt puts zeros there. With "#.00",
    // 0.5 is therefore written as ",50".
    std::string ip(size_t(std::max(0, m.minInt - nInt)), '0');
    ip.append(ib, size_t(nInt));
    // Points are inserted from the right so that the positions still to be visited do not move:
    // "1234567" becomes "1234.567", then "1.234.567".
    if (m.grouping)
        for (qsizetype i = qsizetype(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(size_t(i), 1, '.');
    out += ip;
    if (nFrac > 0)
    {
        out += ',';
        out.append(frac, size_t(nFrac));
    }
}

// Rounds halves away from zero, unlike the mask route. For 1.2250 and two decimals, raw is 12250,
// q is 122 and the remainder 50 reaches half of 100, so the text is "1,23"; the mask "0.00" gives
// "1,22".
void appendDecimal(sped::Linha &out, Money value, int decimals)
{
    decimals = std::max(decimals, 0);
    const int64_t raw = value.raw();
    const uint64_t a = raw < 0 ? uint64_t(-raw) : uint64_t(raw);
    // All four stored decimals are kept, so nothing is rounded and further places are just zeros.
    if (decimals >= 4)
    {
        appendScaled(out, raw < 0, a, 4);
        out.append(size_t(decimals - 4), '0');
        return;
    }
    const uint64_t div = kPow10[4 - decimals];
    uint64_t q = a / div;
    if ((a % div) * 2 >= div)
        ++q;
    appendScaled(out, raw < 0, q, decimals);
}

void appendDecimal(sped::Linha &out, double value, int decimals)
{
    decimals = std::max(decimals, 0);
    // The digits are those of the value's first 18 significant digits rounded half away from zero. Away from a
    // half, the nearest integer of the scaled double is the same number: only values close to a half (or too
    // large for exact integers) take the digit-by-digit path.
    if (decimals < 16)
    {
        const double s = std::fabs(value) * double(kPow10[decimals]);
        if (s < 1e15)
        {
            const double fl = std::floor(s);
            const double frac = s - fl;
            // The margin covers the error of the multiplication and grows with s. For 1.005 and
            // two decimals, s lands a hair below 100.5, too close to trust, so the digits decide.
            if (std::fabs(frac - 0.5) > s * 1e-15 + 1e-12)
            {
                // 2.347 with two decimals gives s = 234.7, so fl is 234, the fraction adds one,
                // and 235 is written as "2,35".
                appendScaled(out, std::signbit(value), uint64_t(fl) + (frac > 0.5 ? 1 : 0), decimals);
                return;
            }
        }
    }
    Digits d = digitsOf(value);
    decimal::roundHalfUp(d, decimals);
    // Tested after rounding, so that a small negative value that became zero loses its sign, as in
    // appendScaled.
    const bool zero = decimal::isZero(d);
    if (d.negative && !zero)
        out += '-';
    out += d.intDigits.isEmpty() ? std::string("0") : d.intDigits.toStdString();
    if (!d.fracDigits.isEmpty())
        out += ',' + d.fracDigits.toStdString();
}

namespace
{
// The formatters write only digits, the sign, commas and points, so Latin-1 reads their bytes back
// exactly.
QString latin(const Linha &s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
}

QString decimalText(double value, int decimals)
{
    Linha s;
    appendDecimal(s, value, decimals);
    return latin(s);
}

QString decimalText(Money value, int decimals)
{
    Linha s;
    appendDecimal(s, value, decimals);
    return latin(s);
}

QString rotuloRegistro(const char *reg)
{
    const QString r = QString::fromLatin1(reg);
    return QStringLiteral("(%1-%2)").arg(r.left(1), r);
}

// Formatting does not look at `implicita`, so decimalField handles an empty mask and "#" itself
// before coming here.
QString maskText(Money value, const QString &mask)
{
    Linha s;
    appendMascara(s, value, lerMascara(mask));
    return latin(s);
}
}

// Uses the same limit, 32, as the byte trimming in AddLinha, so both routes cut the same
// characters. Text with nothing to cut is returned as it is, without building a new string.
QString TDOVaTXTClass::trimText(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

// The format is scanned once and arguments are copied whole, so a "%s" inside an argument is not
// expanded. Placeholders without an argument become empty, and surplus arguments are ignored.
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

QString TDOVaTXTClass::textoArquivo(const QString &value, bool tiraDelimitador)
{
    const saida::Repertorio arquivo = saida::Repertorio::Windows1252;
    QString c;
    if (std::all_of(value.begin(), value.end(), [](QChar q) { return q.unicode() >= 0x20 && q.unicode() < 0x7F; }))
        c = value; // what the conversion keeps as it is, shared
    else if (!value.contains(u'\r') && !value.contains(u'\n'))
        c = saida::converte(value, arquivo);
    else
    {
        // The conversion makes a line break a blank: kept through it, so that it is noted as a delimiter is.
        // CR LF is one break.
        QString t = value;
        // The pair must be replaced before the lone CR, or one CR LF would turn into two breaks.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        const QStringList partes = t.split(u'\n');
        for (qsizetype i = 0; i < partes.size(); ++i)
        {
            if (i > 0)
                c += u'\n';
            c += saida::converte(partes[i], arquivo);
        }
    }
    // Removal comes after the conversion so that delimiters produced by it are dropped too.
    if (tiraDelimitador && !Delimitador.isEmpty())
        c.remove(Delimitador);
    // Trimming ahead of the check lets line breaks at the ends disappear without a note; only
    // those inside the text are reported.
    if (TrimString)
        c = trimText(c);
    // A delimiter or a line break inside a value would forge fields or lines and break the counts.
    if (!c.contains(u'\n') && (Delimitador.isEmpty() || !c.contains(Delimitador)))
        return c;
    QString t = c;
    t.replace(u'\n', u' ');
    if (!Delimitador.isEmpty())
        t.replace(Delimitador, QStringLiteral(" "));
    // A replaced delimiter at an end has just left a blank there: "abc|" became "abc " and has to
    // be trimmed again.
    if (TrimString)
        t = trimText(t);
    const QString note = QStringLiteral("Texto com delimitador ou quebra de linha ajustado: \"%1\" gravado como \"%2\".")
                             .arg(value, t);
    AjustesTexto << note;
    AssignError(note);
    return t;
}

// Cutting keeps the leftmost characters: with Size 5, "123456" becomes "12345" and "123" becomes
// "00123". Size 0 means no fixed width. The text is cleaned first, because cleaning can change its
// length.
QString TDOVaTXTClass::LFill(const QString &Value, int Size, bool Nulo, QChar Caracter)
{
    if (Nulo && Value.isEmpty())
        return Delimitador;
    QString t = textoArquivo(Value, m_replaceDelimitador);
    if (Size > 0)
    {
        if (t.size() > Size)
            t.truncate(Size);
        else if (t.size() < Size)
            t.prepend(QString(Size - t.size(), Caracter));
    }
    return Delimitador + t;
}

// Nulo is settled here on the number itself; the text form of zero is "0", which the text overload
// would not see as empty.
QString TDOVaTXTClass::LFill(qint64 Value, int Size, bool Nulo, QChar Caracter)
{
    if (Nulo && Value == 0)
        return Delimitador;
    return LFill(QString::number(Value), Size, false, Caracter);
}

// Shared body of both decimal LFill overloads. viaMoney tells which of `value` and `raw` holds the
// number; the other is a dummy. A field's own mask wins over CurMascara, and with a real mask
// Size, Decimal and Caracter have no effect.
QString TDOVaTXTClass::decimalField(Money value, bool viaMoney, double raw, int Size, int Decimal, bool Nulo,
                                    QChar Caracter, const QString &Mascara)
{
    const QString mask = Mascara.isEmpty() ? CurMascara : Mascara;
    if (Nulo && (viaMoney ? value.isZero() : raw == 0.0))
        return Delimitador;
    if (!mask.isEmpty() && mask != u"#")
        return Delimitador + sped::maskText(viaMoney ? value : Money::fromDouble(raw), mask);
    // Implied decimals: 12.34 with Decimal 2 becomes "12,34", then "1234", and Size 8 fills it to
    // "00001234".
    QString digits = viaMoney ? sped::decimalText(value, Decimal) : sped::decimalText(raw, Decimal);
    if (Decimal > 0)
        digits.remove(u',');
    // Going through the integer overload also empties a field whose value rounded to zero, such as
    // 0.001 with two decimals, and drops leading zeros: 0.05 gives "5" here but "005" without
    // Nulo.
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
        // The four-letter form must be tested before "yy", which would otherwise match twice and
        // write the two-digit year two times. For 5 March 2024, "ddmmyyyy" gives "05032024";
        // characters outside these codes are copied.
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

// Nulo looks at the value before rounding, so 0.001 with two decimals still writes "0,00" and not
// an empty field.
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

// The type decides, not the content: a string holding digits is not a number here, and neither is
// a bool.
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
    // Money keeps its own overload, so its exact decimals do not pass through a double.
    return isMoney(Value) ? DFill(Value.value<Money>(), Decimal) : DFill(Value.toDouble(), Decimal);
}

// Only a null variant gives an empty field; zero is written out, because Nulo is passed as false.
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

void TDOVaTXTClass::campoVariante(sped::Linha &out, const QVariant &value, bool decimal, int size, int decimais,
                                  const char *mascara, const sped::MascaraNum *lida)
{
    if (isNull(value))
    {
        campoFormatado(out, Delimitador);
        return;
    }
    if (!isNumber(value))
        notANumber();
    const bool money = isMoney(value);
    if (decimal)
    {
        if (money)
            campoDecimal(out, value.value<Money>(), decimais, false);
        else
            campoDecimal(out, value.toDouble(), decimais, false);
        return;
    }
    // The field's own mask comes already read in `lida`; otherwise the one cached by linhaNova
    // applies, so that call must have come before.
    const sped::MascaraNum &m = lida ? *lida : m_mascara;
    if (m.implicita || m.invalida)
    {
        // implied decimals, or the mask's own error: the general formatter
        campoFormatado(out, VLFill(value, size, decimais, u'0', mascara ? QString::fromLatin1(mascara) : QString()));
        return;
    }
    delimitador(out);
    sped::appendMascara(out, money ? value.value<Money>() : Money::fromDouble(value.toDouble()), m);
}

// The text is cut or filled on the right. Delimiters inside it become noted blanks even when
// ReplaceDelimitador is set, since textoArquivo is told not to drop them.
QString TDOVaTXTClass::RFill(const QString &Value, int Size, QChar Caracter)
{
    QString t = textoArquivo(Value, false);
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
    // Taken before afterAdd, which may flush and empty the buffer; the index then no longer points
    // to a stored line.
    const int index = int(Conteudo.size() - 1);
    afterAdd();
    return index;
}

// A limit of zero turns automatic flushing off, and lines stay until WriteBuffer is called.
void TDOVaTXTClass::afterAdd()
{
    if (m_linhasBuffer > 0 && Conteudo.size() >= m_linhasBuffer)
        WriteBuffer();
}

// Comparing with the delimiter and mask of the previous line avoids converting and parsing them
// again for each field. A change made while a line is being built reaches these caches only at the
// next line.
sped::Linha &TDOVaTXTClass::linhaNova()
{
    if (Delimitador != m_delimDe || !m_latin)
    {
        m_delimDe = Delimitador;
        m_delim.clear();
        sped::ansiAppend(m_delim, Delimitador);
        m_delim1 = Delimitador.size() == 1 ? Delimitador[0].unicode() : 0;
        m_delimAscii = m_delim1 != 0 && m_delim1 < 0x80;
        // A digit or "-" as delimiter could be confused with the number itself, so campoInteiro
        // then goes through LFill, which cleans the text.
        m_delimNumerico = m_delimAscii && m_delim1 != u'-' && !(m_delim1 >= u'0' && m_delim1 <= u'9');
        m_latin = sped::latin1252();
    }
    // A null m_mascaraDe means that no mask has been read yet. The check is needed because Qt
    // treats null and empty strings as equal.
    if (CurMascara != m_mascaraDe || m_mascaraDe.isNull())
    {
        // The error is held back: a line without masked fields can still be built, and a field
        // that needs the mask raises it through the general formatter.
        try
        {
            m_mascara = sped::lerMascara(CurMascara);
        }
        catch (const EDOVaTXTClassErro &)
        {
            m_mascara = sped::MascaraNum{};
            m_mascara.invalida = true;
        }
        // Stored as empty rather than null, or an unset CurMascara would be parsed again on each
        // line.
        m_mascaraDe = CurMascara.isNull() ? QStringLiteral("") : CurMascara;
    }
    sped::Linha &buf = Conteudo.buffer();
    // AddLinha, textoLinha and descartaLinha all measure the open line from this offset.
    m_inicioLinha = buf.size();
    return buf;
}

// Does on bytes what Add does on text: trims when asked, drops an empty line with -1, closes the
// line with the delimiter and may flush.
int TDOVaTXTClass::AddLinha()
{
    sped::Linha &buf = Conteudo.buffer();
    // Bytes up to 0x20 are exactly the characters that trimming removes.
    size_t b = m_inicioLinha, e = buf.size();
    if (TrimString)
    {
        const char *d = buf.data();
        while (b < e && static_cast<unsigned char>(d[b]) <= 32)
            ++b;
        while (e > b && static_cast<unsigned char>(d[e - 1]) <= 32)
            --e;
    }
    if (b == e)
    {
        // Takes away the blanks of a line that trimmed to nothing, so they do not end up in front
        // of the next one.
        buf.resize(m_inicioLinha);
        return -1;
    }
    if (b > m_inicioLinha)
    {
        // The line moves down over its trimmed start, as the lines share one buffer and a gap
        // would reach the file. The ranges may overlap, hence memmove.
        std::memmove(buf.data() + m_inicioLinha, buf.data() + b, e - b);
        e -= b - m_inicioLinha;
    }
    buf.resize(e);
    // Added after trimming, so a blank or tab used as delimiter is not cut off the end.
    buf += m_delim;
    Conteudo.fechaLinha(m_inicioLinha);
    const int index = int(Conteudo.size() - 1);
    afterAdd();
    return index;
}

QString TDOVaTXTClass::textoLinha() const
{
    // The cast is there because this const method needs buffer(), which is not const; the bytes
    // are only read.
    const sped::Linha &buf = const_cast<TSpedLinhas &>(Conteudo).buffer();
    return codepage::decode(QByteArray(buf.data() + m_inicioLinha, qsizetype(buf.size() - m_inicioLinha)),
                            CodePage::Windows1252);
}

// Takes what the quick copy in campoTexto cannot: text to be cleaned, trimmed or cut. The layout
// limit is applied first, with a report, and then the field width, which cuts silently or fills
// with zeros on the left: "abc" at size 5 becomes "00abc".
void TDOVaTXTClass::campoTextoGeral(sped::Linha &out, const QString &value, int size, int tamLeiaute, const char *reg,
                                    const char *nome)
{
    out += m_delim;
    // widths count the file's characters: converted, then measured and cut
    const QString limpo = textoArquivo(value, m_replaceDelimitador);
    qsizetype n = limpo.size();
    // An empty text stays empty: a run of fill characters would forge a value.
    if (n == 0)
        return;
    if (tamLeiaute > 0 && n > tamLeiaute)
    {
        AssignError(QStringLiteral("%1 O campo %2 \"%3\" excede o tamanho de %4 caracteres do leiaute e foi cortado!")
                        .arg(sped::rotuloRegistro(reg ? reg : "?"), QLatin1String(nome ? nome : ""), limpo,
                             QString::number(tamLeiaute)));
        n = tamLeiaute;
    }
    if (size > 0)
    {
        if (n > size)
            n = size;
        else
            out.append(size_t(size - n), '0');
    }
    sped::ansiAppend(out, reinterpret_cast<const char16_t *>(limpo.constData()), n);
}

void TDOVaTXTClass::campoData(sped::Linha &out, const QDate &value, bool nulo)
{
    if (nulo && !value.isValid())
    {
        out += m_delim;
        return;
    }
    const QDate d = value.isValid() ? value : QDate(1899, 12, 30);
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    // The fixed buffer below has room for four year digits and no sign, so other years go through
    // the text formatter.
    if (y < 0 || y > 9999)
    {
        campoFormatado(out, LFill(value, QStringLiteral("ddmmyyyy"), nulo));
        return;
    }
    out += m_delim;
    const char buf[8] = {char('0' + dia / 10), char('0' + dia % 10), char('0' + m / 10), char('0' + m % 10),
                         char('0' + y / 1000),  char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10)};
    out.append(buf, 8);
}

void TDOVaTXTClass::appendTo(const char *data, qint64 size)
{
    QFile f(m_nomeArquivo);
    // The flush is part of the test because QFile buffers writes; a full disk might otherwise show
    // only on closing, when nobody checks.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(data, size) != size || !f.flush())
        throw EDOVaTXTClassErro(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_nomeArquivo, f.errorString()));
}

// The name is required even when a device is set, and the error messages use it. A failed write
// throws before the clear, so the lines remain in Conteudo.
void TDOVaTXTClass::WriteBuffer()
{
    if (m_nomeArquivo.isEmpty())
        throw EDOVaTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    const char *bytes = Conteudo.bytes();
    const qint64 size = qint64(Conteudo.tamanho());
    if (m_output)
    {
        if (m_output->write(bytes, size) != size)
            throw EDOVaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                        .arg(m_nomeArquivo, m_output->errorString()));
    }
    else
        appendTo(bytes, size);
    // Without a line limit the content stays in memory, so another call writes all of it again.
    if (m_linhasBuffer > 0)
        Conteudo.clear();
}

// The file is deleted as well because appendTo adds to its end; old content would otherwise
// precede the new lines.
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
    // A UTF-8 or little-endian UTF-16 byte order mark picks the encoding and is skipped; bytes
    // without one are read as Windows-1252, which is what the writers produce.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else
        text = codepage::decode(bytes, CodePage::Windows1252);
    // CR LF stands first in the pattern so that it matches as one break.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The break that ends the last line leaves an empty piece behind it: "a\r\nb\r\n" splits into
    // three. Only that one is removed, so blank lines before it survive, and an empty file gives
    // no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Conteudo.setLines(lines);
}

// A failed condition is reported and the caller carries on; nothing is thrown here.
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

// With no handler set the message is dropped, though text adjustments remain listed in
// AjustesTexto.
void TDOVaTXTClass::AssignError(const QString &MsnError)
{
    if (OnError)
        OnError(MsnError);
}
