/*
 * Formats a typed value as text, measures the text against the layout's limits and, if there is
 * something to write, wraps it in an element of the writer's document. AddNode is the centre: the
 * anonymous helpers turn the QVariant into text, wAlerta collects what breaks a rule in
 * ListaDeAlertas, and CreateElement makes the node. AddNodeCNPJ and AddNodeCNPJCPF clean a
 * document number first, then go through AddNode and add a check of the digits. The signature is
 * built apart from this path, once as nodes and once as plain text, from the same algorithm
 * constants.
 */
#include "nfe/xml/DOVaXmlWriter.h"

#include "nfe/DOVaValidador.h"
#include "nfe/model/pcnSignature.h"
#include "nfe/xml/DOVaXmlReader.h"
#include "platform/sys/Money.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace
{
// These identifiers are shared by GerarSignature and SignatureGerarXML, so that both forms of a
// signature name the same algorithms.
const QString xmlDsigNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
const QString rsaSha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
const QString envelopedSignature = QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
const QString sha1 = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");

// Stands for "no date": isZeroDate reads it as not informed, and toDateTime puts it under a value
// that is only a time.
const QDate zeroDate(1899, 12, 30);

bool isMoney(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

// Strips the zeros after the point and then a bare point: "12.5000" becomes "12.5" and "3.0000"
// becomes "3". It relies on toString writing a decimal part, since the zeros of a plain "100"
// would be stripped too.
QString moneyText(Money m)
{
    QString s = m.toString();
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The value as unformatted text, used for texts and integers and to quote the given value in an
// alert. Doubles get 15 significant digits, which hides binary noise: 0.1 + 0.2 reads "0.3".
QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (isMoney(v))
        return moneyText(v.value<Money>());
    if (v.metaType() == QMetaType::fromType<double>())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(Qt::ISODate);
    return v.toString();
}

// A decimal value kept exact when it is money.
struct Number
{
    // Stays false when the value holds no finite number; m or d is then meaningless.
    bool ok = false;
    bool money = false;
    Money m;
    double d = 0;

    bool isZero() const { return money ? m.isZero() : d == 0; }
    bool isWhole() const { return money ? m.raw() % Money::Scale == 0 : d == std::floor(d); }
    // Only meaningful after isWhole() said yes, because the money branch cuts the fraction off by
    // integer division.
    QString wholeText() const { return money ? QString::number(m.raw() / Money::Scale) : QString::number(d, 'f', 0); }
};

// Money is taken over before anything else, so it never passes through a double. Texts go through
// NormalizarDecimal and may therefore use a comma: "1234,56" gives 1234.56.
Number toNumberXmlWriter(const QVariant &v)
{
    Number n;
    if (isMoney(v))
    {
        n.ok = n.money = true;
        n.m = v.value<Money>();
        return n;
    }
    if (v.metaType() == QMetaType::fromType<QString>())
    {
        if (const auto normal = dovaxml::NormalizarDecimal(v.toString()))
        {
            n.ok = true;
            n.d = normal->toDouble();
        }
        return n;
    }
    if (v.isValid() && !v.isNull())
        n.d = v.toDouble(&n.ok);
    // Infinity and NaN have no decimal notation, so they are turned back into "no number".
    if (!std::isfinite(n.d))
        n = Number();
    return n;
}

// Exactly `places` decimals with "." as separator; money rounds half away from zero.
QString fixedText(const Number &n, int places)
{
    QString s;
    if (n.money)
    {
        int64_t raw = n.m.raw();
        const bool negative = raw < 0;
        // Adding 1 before the negation and again after it keeps the lowest int64 value from
        // overflowing, as it has no positive counterpart.
        uint64_t a = negative ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
        // raw counts ten-thousandths, so money has at most four real decimals; further places are
        // filled with zeros below.
        const int kept = std::min(places, 4);
        uint64_t step = 1;
        for (int k = kept; k < 4; ++k)
            step *= 10;
        // Rounding works on the magnitude, which makes halves go away from zero for both signs.
        // For 12.345 at two places raw is 123450 and step 100: (123450 + 50) / 100 = 1235, written
        // "12.35". With four or more places step is 1 and nothing changes.
        a = (a + step / 2) / step;
        uint64_t unit = 1;
        for (int k = 0; k < kept; ++k)
            unit *= 10;
        // Digits written from the right into a buffer: this runs for every value of a note.
        char buf[48];
        char *end = buf + sizeof(buf);
        char *p = end;
        for (int k = kept; k < places; ++k)
            *--p = '0';
        uint64_t frac = a % unit;
        for (int k = 0; k < kept; ++k, frac /= 10)
            *--p = char('0' + frac % 10);
        if (places > 0)
            *--p = '.';
        uint64_t whole = a / unit;
        // A do loop, so that a value below one still gets its leading zero: "0.05", not ".05".
        do
        {
            *--p = char('0' + whole % 10);
            whole /= 10;
        } while (whole);
        // The sign is decided after rounding: -0.001 at two places has become 0 and is written
        // "0.00".
        if (negative && a != 0)
            *--p = '-';
        s = QString::fromLatin1(p, end - p);
    }
    else
    {
        // This rounds the stored binary value: a double 1.005 is slightly less than that and gives
        // "1.00", while money of 1.005 gives "1.01".
        s = QString::number(n.d, 'f', places);
        static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
        if (s.startsWith(u'-') && !s.contains(nonZero))
            s.remove(0, 1); // no "-0.00"
    }
    return s;
}

// A lone date gets midnight and a lone time gets the zero date. A QTime passed to a date kind
// therefore counts as empty, while the hour kinds still find its time.
QDateTime toDateTime(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QDate>())
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType() == QMetaType::fromType<QTime>())
        return QDateTime(zeroDate, v.toTime());
    return v.toDateTime();
}

// The time of day is ignored: any moment of the zero date is "not informed", as is an invalid
// value.
bool isZeroDate(const QDateTime &dt)
{
    return !dt.isValid() || dt.date() == zeroDate;
}

int decimalPlaces(TDOVaTipoCampo tipo)
{
    switch (tipo)
    {
    case tcDe2:
        return 2;
    case tcDe3:
        return 3;
    case tcDe4:
        return 4;
    case tcDe5:
        return 5;
    case tcDe6:
        return 6;
    case tcDe7:
        return 7;
    case tcDe8:
        return 8;
    case tcDe10:
        return 10;
    default:
        return 0;
    }
}

// Only lengthens; a text already at or over min is returned whole, never cut.
QString zeroFillXmlWriter(const QString &s, int min)
{
    return s.size() < min ? s.rightJustified(min, u'0') : s;
}

// ASCII digits only, unlike QChar::isDigit, which also accepts the digits of other scripts. An
// empty text is not a number and gives false.
bool onlyDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Removes the punctuation of a written document number. Letters stay because a CNPJ may contain
// them; accented letters are dropped.
QString lettersAndDigits(const QString &s)
{
    QString r;
    for (QChar c : s)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            r += c;
    return r;
}

// Trimmed, without building a new text when there is nothing to trim (most of the writer's names and values).
bool needsTrim(const QString &s)
{
    const qsizetype n = s.size();
    if (n == 0)
        return false;
    const QChar *d = s.constData();
    // This must say yes wherever trimmed() would remove something. It also says yes to control
    // characters that trimmed() leaves alone, which costs one copy and changes nothing.
    const auto blank = [](QChar c) { return c.unicode() <= u' ' || (c.unicode() >= 0x80 && c.isSpace()); };
    return blank(d[0]) || blank(d[n - 1]);
}

QString trimmedText(const QString &s)
{
    return needsTrim(s) ? s.trimmed() : s;
}

// The same without a copy: the text itself, or its trimmed form kept in `hold`.
const QString &trimmedText(const QString &s, QString &hold)
{
    // The result refers to s or to hold, so both must outlive its use; AddNode declares one holder
    // for each of its names for that reason.
    if (!needsTrim(s))
        return s;
    hold = s.trimmed();
    return hold;
}

QString escaped(const QString &s)
{
    return s.toHtmlEscaped();
}
} // namespace

TDOVaXmlWriter::TDOVaXmlWriter() : m_document(std::make_unique<TDOVaXmlDocument>()) {}

TDOVaXmlWriter::~TDOVaXmlWriter() = default;

// Creation waits for the first use because CreateOptions is pure virtual and cannot be called from
// the base constructor. The result is dereferenced at once, so an override must not return null.
// The reference stays valid as long as the writer.
TDOVaXmlWriterOptions &TDOVaXmlWriter::Opcoes()
{
    if (!m_opcoes)
        m_opcoes = CreateOptions();
    return *m_opcoes;
}

// With PrefixoPadrao "ns", the name "CNPJ" becomes "ns:CNPJ". The elements AddNode makes come
// through here, so an override reaches them as well.
TDOVaXmlNode TDOVaXmlWriter::CreateElement(const QString &AName, const QString &ANamespace,
                                           const QString &APrefixNamespace)
{
    const QString name = PrefixoPadrao.isEmpty() ? AName : PrefixoPadrao + u':' + AName;
    return m_document->createElement(name, ANamespace, APrefixNamespace);
}

// Works in a fixed order: format by kind, decide whether the value is empty, compare the length
// with min and max, record the alert, and only then make the element. Breaking a limit does not
// stop the element from being made. The caller attaches the returned node and must expect a null
// one.
TDOVaXmlNode TDOVaXmlWriter::AddNode(TDOVaTipoCampo Tipo, const QString &ID, const QString &TAG, short min, short max,
                                     short ocorrencias, const QVariant &valor, const QString &Descricao,
                                     bool ParseTextoXML, const QString &Atributo)
{
    // Leaves before any check, so an element that must not occur raises no alert either.
    if (ocorrencias < 0)
        return {};
    TDOVaXmlWriterOptions &opcoes = Opcoes();
    QString idAparado, tagAparada, atributoAparado;
    const QString &id = trimmedText(ID, idAparado);
    const QString &tag = trimmedText(TAG, tagAparada);
    const QString &atributo = trimmedText(Atributo, atributoAparado);

    QString content;
    bool empty = false;
    switch (Tipo)
    {
    case tcStr:
    case tcStrOrig:
        // tcStrOrig keeps the blanks at its ends, but only with ParseTextoXML off, as the filter
        // trims too.
        content = Tipo == tcStr ? trimmedText(variantText(valor)) : variantText(valor);
        // converted before measured: the limits count the characters the document will hold
        if (ParseTextoXML)
            content = FiltrarTextoXML(opcoes.RetirarEspacos, content, opcoes.RetirarAcentos, true, opcoes.QuebraLinha);
        empty = content.isEmpty();
        break;
    case tcNumStr:
        content = variantText(valor).trimmed();
        if (ParseTextoXML)
            content = FiltrarTextoXML(opcoes.RetirarEspacos, content, opcoes.RetirarAcentos, true, opcoes.QuebraLinha);
        // Must be decided before the zero fill: with min 3 an absent value becomes "000" and would
        // otherwise pass as informed.
        empty = content.isEmpty();
        content = zeroFillXmlWriter(content, min);
        break;
    case tcEsp:
        content = variantText(valor).trimmed();
        if (ParseTextoXML)
            content = FiltrarTextoXML(opcoes.RetirarEspacos, content, opcoes.RetirarAcentos, true, opcoes.QuebraLinha);
        empty = content.isEmpty();
        // This adds an alert only; the content is still written as it is.
        if (!onlyDigits(content))
            wAlerta(id, tag, Descricao, QStringLiteral("Conteúdo inválido"));
        break;
    case tcInt:
    case tcInt64:
    {
        bool ok = false;
        const QString text = variantText(valor).trimmed();
        content = Tipo == tcInt ? QString::number(text.toInt(&ok)) : QString::number(text.toLongLong(&ok));
        if (!ok)
            content = QStringLiteral("0");
        // Zero means "not informed" only for an optional element; a required one is written. With
        // min 2 a required 0 becomes "00".
        empty = content == u"0" && ocorrencias == 0;
        content = zeroFillXmlWriter(content, min);
        break;
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe5:
    case tcDe6:
    case tcDe7:
    case tcDe8:
    case tcDe10:
    {
        // The layout's limits count digits, so both grow by one to make room for the separator:
        // with max 5, "123.45" has six characters and is accepted.
        if (!opcoes.SuprimirDecimais)
        {
            ++min;
            ++max;
        }
        const Number n = toNumberXmlWriter(valor);
        if (n.ok)
        {
            content = fixedText(n, decimalPlaces(Tipo));
            if (opcoes.DecimalChar != u'.')
                content.replace(u'.', opcoes.DecimalChar);
        }
        else
            content = QStringLiteral("0.00");
        // As with integers, an optional zero is left out and a required one is written with its
        // decimals.
        empty = (!n.ok || n.isZero()) && ocorrencias == 0;
        // Looks at the value before rounding: 12 becomes "12", while 12.001 at two places stays
        // "12.00" and 12.5 stays "12.50".
        if (opcoes.SuprimirDecimais && (!n.ok || n.isWhole()))
            content = n.ok ? n.wholeText() : QStringLiteral("0");
        content = zeroFillXmlWriter(content, min);
        break;
    }
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    {
        const QDateTime dt = toDateTime(valor);
        empty = isZeroDate(dt);
        if (!empty)
            content = dt.date().toString(Tipo == tcDat      ? QStringLiteral("yyyy-MM-dd")
                                         : Tipo == tcDatCFe ? QStringLiteral("yyyyMMdd")
                                                            : QStringLiteral("dd/MM/yyyy"));
        break;
    }
    case tcDatHor:
    {
        const QDateTime dt = toDateTime(valor);
        empty = isZeroDate(dt);
        if (!empty)
            content = dt.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                      dt.time().toString(QStringLiteral("HH:mm:ss"));
        break;
    }
    case tcHor:
    case tcHorCFe:
    {
        const QDateTime dt = toDateTime(valor);
        const QTime t = dt.isValid() ? dt.time() : QTime(0, 0);
        // Midnight counts as no time at all, and milliseconds are not looked at.
        empty = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
        if (!empty)
            content = t.toString(Tipo == tcHor ? QStringLiteral("HH:mm:ss") : QStringLiteral("HHmmss"));
        break;
    }
    case tcBool:
        // Never marked empty, so an optional false is written too.
        content = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case tcDe1:
    case tcDatHorCFe:
    case tcDatUSA:
    case tcBoolStr:
    case tcDatBol:
        break;
    }

    // One call gives at most one line about the length, and a later test replaces the finding of
    // an earlier one. Zero or one character is not reported as too short.
    QString alerta;
    if (ocorrencias == 1 && empty && min > 0)
        alerta = QStringLiteral("Nenhum valor informado");
    else if (content.size() < min && content.size() > 1)
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (content.size() > max)
        alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    // Quotes the value as the caller gave it, not the padded or filtered content, so that the user
    // recognises it.
    if (!alerta.isEmpty() && !alerta.contains(QStringLiteral("Nenhum valor informado")) && !empty)
        alerta += QStringLiteral(" [") + variantText(valor) + u']';
    wAlerta(id, tag, Descricao, alerta);

    // Placed after the checks, so a validating run collects the same alerts as a writing one.
    if (opcoes.SomenteValidar)
        return {};
    // A required element without a value is still written, but empty: the zeros filled into
    // content and the attribute are left out.
    if (empty)
        return ocorrencias == 1 ? CreateElement(tag) : TDOVaXmlNode();

    // Texts were converted above; numbers, dates and times are printable ASCII without blanks already.
    TDOVaXmlNode node = CreateElement(tag);
    node.setContent(content);
    if (!atributo.isEmpty())
    {
        // Splits at the first "=", so the attribute's value may contain more of them. Without any,
        // left(-1) returns the whole text as the name, with an empty value.
        const qsizetype eq = atributo.indexOf(u'=');
        node.setAttribute(atributo.left(eq).trimmed(), eq < 0 ? QString() : atributo.mid(eq + 1).trimmed());
    }
    return node;
}

// The number is reduced to upper-case letters and digits before it is measured and checked. An
// invalid one is reported and its element still returned.
TDOVaXmlNode TDOVaXmlWriter::AddNodeCNPJ(const QString &ID, const QString &CNPJ, int cPais, bool obrigatorio)
{
    // For another cPais the element is present but empty, whatever obrigatorio says: occurrence 1
    // forces it, and limits of zero keep AddNode from raising an alert.
    if (cPais != 1058)
        return AddNode(tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
    const QString cnpj = lettersAndDigits(CNPJ.trimmed()).toUpper();
    TDOVaXmlNode node =
        AddNode(tcStr, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, cnpj, QStringLiteral("CNPJ(MF)"));
    if (!DOVaValidador::ValidarCNPJ(cnpj))
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
    return node;
}

// The cleaned length alone chooses the element: 1 to 11 characters make a CPF, anything else,
// including nothing, a CNPJ. PreencheZeros restores leading zeros lost in a numeric field, so
// "191" is written as "00000000191".
TDOVaXmlNode TDOVaXmlWriter::AddNodeCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF,
                                            bool obrigatorio, bool PreencheZeros)
{
    QString value = lettersAndDigits(CNPJCPF.trimmed());
    qsizetype len = value.size();
    const short presence = obrigatorio ? 1 : 0;
    const QString invalid = QStringLiteral("Conteúdo inválido");
    TDOVaXmlNode node;
    if (len >= 1 && len <= 11)
    {
        if (PreencheZeros && len != 11)
        {
            value = value.rightJustified(11, u'0');
            len = 11;
        }
        // AddNode trims the tag, so the element is named "CPF" without the blanks.
        node = AddNode(tcStr, ID2, QStringLiteral("CPF  "), 0, 11, presence, value);
        if (!DOVaValidador::ValidarCPF(value))
            wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), invalid);
    }
    else
    {
        // A required but empty number becomes fourteen zeros and then goes through the check
        // below; an optional empty one stays empty and gives no node. A text longer than 14 is not
        // cut here, and AddNode's max reports it.
        if (PreencheZeros && len != 14 && (obrigatorio || len > 0))
        {
            value = value.rightJustified(14, u'0');
            len = 14;
        }
        node = AddNode(tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, presence, value);
        if (len > 0 && !DOVaValidador::ValidarCNPJ(value))
            wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), invalid);
    }
    // With zero filling on, len is 0, 11 or 14 by now, so this speaks only when filling is off,
    // for instance for 9 characters. Both IDs are named because the length fits neither kind.
    if (len != 0 && len != 11 && len != 14)
        wAlerta(ID1 + u'-' + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"), invalid);
    return node;
}

// Fills the placeholders of FormatoAlerta and appends the line. A blank alert is ignored, which
// lets AddNode call this without testing whether it found anything.
void TDOVaXmlWriter::wAlerta(const QString &ID, const QString &TAG, const QString &Descricao, const QString &Alerta)
{
    if (Alerta.isEmpty() || Alerta.trimmed().isEmpty())
        return;
    QString text = Opcoes().FormatoAlerta;
    text.replace(QStringLiteral("%TAG%"), TAG);
    text.replace(QStringLiteral("%ID%"), ID);
    text.replace(QStringLiteral("%MSG%"), Alerta);
    text.replace(QStringLiteral("%DESCRICAO%"), Descricao.trimmed());
    ListaDeAlertas.append(text);
}

// Nothing is computed here: digest, signature and certificate are taken as they stand in the
// structure. SignatureValue was made over SignedInfo, so a changed algorithm, attribute or order
// of its children would stop it from verifying. Elements come straight from the document and not
// from CreateElement, so PrefixoPadrao does not apply to them.
TDOVaXmlNode TDOVaXmlWriter::GerarSignature(const TSignature &Signature)
{
    TDOVaXmlDocument &doc = *m_document;
    const auto element = [&doc](const QString &name, const QString &algorithm = QString())
    {
        TDOVaXmlNode n = doc.createElement(name);
        if (!algorithm.isEmpty())
            n.setAttribute(QStringLiteral("Algorithm"), algorithm);
        return n;
    };
    const auto withText = [&element](const QString &name, const QString &text)
    {
        TDOVaXmlNode n = element(name);
        n.setContent(text);
        return n;
    };

    TDOVaXmlNode signature = doc.createElement(QStringLiteral("Signature"), xmlDsigNs);
    TDOVaXmlNode signedInfo = element(QStringLiteral("SignedInfo"));
    signedInfo.appendChild(element(QStringLiteral("CanonicalizationMethod"), c14n));
    signedInfo.appendChild(element(QStringLiteral("SignatureMethod"), rsaSha1));
    TDOVaXmlNode reference = element(QStringLiteral("Reference"));
    reference.setAttribute(QStringLiteral("URI"), Signature.URI);
    TDOVaXmlNode transforms = element(QStringLiteral("Transforms"));
    // Transforms run in the order listed: the signature is taken out of the document first, and
    // what remains is then canonicalised.
    transforms.appendChild(element(QStringLiteral("Transform"), envelopedSignature));
    transforms.appendChild(element(QStringLiteral("Transform"), c14n));
    reference.appendChild(transforms);
    reference.appendChild(element(QStringLiteral("DigestMethod"), sha1));
    reference.appendChild(withText(QStringLiteral("DigestValue"), Signature.DigestValue));
    signedInfo.appendChild(reference);
    signature.appendChild(signedInfo);
    signature.appendChild(withText(QStringLiteral("SignatureValue"), Signature.SignatureValue));
    TDOVaXmlNode x509Data = element(QStringLiteral("X509Data"));
    x509Data.appendChild(withText(QStringLiteral("X509Certificate"), Signature.X509Certificate));
    TDOVaXmlNode keyInfo = element(QStringLiteral("KeyInfo"));
    keyInfo.appendChild(x509Data);
    signature.appendChild(keyInfo);
    return signature;
}

// The same structure as GerarSignature, as text and with the two Id texts added. These land
// directly behind a quote or a tag name, so a non-empty one must begin with its own blank.
QString SignatureGerarXML(const TSignature &Signature)
{
    // The identifiers are markup for the start tags; the values are escaped so a value read from an outside
    // file cannot break or extend the element.
    return QStringLiteral("<Signature xmlns=\"") + xmlDsigNs + u'"' + Signature.IdSignature + u'>' +
           QStringLiteral("<SignedInfo><CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />") +
           QStringLiteral("<SignatureMethod Algorithm=\"") + rsaSha1 + QStringLiteral("\" />") +
           QStringLiteral("<Reference URI=\"") + escaped(Signature.URI) + QStringLiteral("\"><Transforms>") +
           QStringLiteral("<Transform Algorithm=\"") + envelopedSignature + QStringLiteral("\" />") +
           QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" /></Transforms>") +
           QStringLiteral("<DigestMethod Algorithm=\"") + sha1 + QStringLiteral("\"/>") +
           QStringLiteral("<DigestValue>") + escaped(Signature.DigestValue) +
           QStringLiteral("</DigestValue></Reference></SignedInfo><SignatureValue") + Signature.IdSignatureValue +
           u'>' + escaped(Signature.SignatureValue) + QStringLiteral("</SignatureValue><KeyInfo><X509Data>") +
           QStringLiteral("<X509Certificate>") + escaped(Signature.X509Certificate) +
           QStringLiteral("</X509Certificate></X509Data></KeyInfo></Signature>");
}

QString TSignature::GerarXML() const
{
    return SignatureGerarXML(*this);
}
