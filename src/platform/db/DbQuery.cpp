/*
 * Turns the text libpq answers with into Qt and money values, and runs statements and stored
 * functions with named parameters on a DbConnection. Plain answers and COPY blocks share the
 * readers built on Valor, a view that borrows its bytes and so must not outlive the answer. A
 * query is used in order: setSql parses the names, the caller assigns the values, and an opening
 * method then leaves the cursor on the first row. Open holds the whole answer, while OpenForward
 * and OpenCopy hold one result at a time, which Next replaces from the connection.
 */
#include "platform/db/DbQuery.h"
#include "platform/db/DbLike.h"
#include "platform/db/LinhasCopia.h"

#include "platform/db/SqlParams.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>

namespace db
{
QString prefixoLike(QString s)
{
    // The backslash goes first: replaced later, it would double the ones added for % and _. The
    // text 50%_a becomes 50\%\_a%, where only the last % is a wildcard.
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'%', QStringLiteral("\\%"));
    s.replace(u'_', QStringLiteral("\\_"));
    return s + u'%';
}

namespace
{
// Type oids of the built-in types we read specially.
constexpr unsigned BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, Float4Oid = 700, Float8Oid = 701,
                   BpcharOid = 1042, DateOid = 1082, TimeOid = 1083, TimestampOid = 1114, TimestamptzOid = 1184,
                   NumericOid = 1700;

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// A numeric as the server writes one of at most four decimals ("-12.3400"); nullopt for any other form, which the
// field's own reading then takes.
std::optional<Money> dinheiroSimples(QByteArrayView b)
{
    // For "-12.34" the digits gather in raw as 1234 and the padding makes it 123400, so the result
    // is fromRaw(-123400): raw counts ten-thousandths. The sign is applied last.
    qsizetype i = b.startsWith('-') ? 1 : 0;
    const qsizetype inicio = i;
    qint64 raw = 0;
    for (; i < b.size() && digito(b[i]); ++i)
    {
        // At most 14 whole digits pass. With the four decimals that makes 18 digits, which a
        // qint64 holds, so neither loop below can overflow.
        if (i - inicio >= 14)
            return std::nullopt;
        raw = raw * 10 + (b[i] - '0');
    }
    // No digit before the point: an empty value, a lone "-", ".5" and "NaN" all leave here.
    if (i == inicio)
        return std::nullopt;
    int decimais = 0;
    if (i < b.size() && b[i] == '.')
        for (++i; i < b.size() && digito(b[i]) && decimais < 4; ++i, ++decimais)
            raw = raw * 10 + (b[i] - '0');
    // Bytes left over mean a fifth decimal, an exponent or a blank, as in "1.23456". A bare
    // trailing point, "12.", is turned down too.
    if (i != b.size() || b.endsWith('.'))
        return std::nullopt;
    for (; decimais < 4; ++decimais)
        raw *= 10;
    return Money::fromRaw(b.startsWith('-') ? -raw : raw);
}

// A value as an answer holds it: its bytes (null data for NULL, never for a value) and its column's type. Every read
// of a value, from a plain answer (DbField, DbQuery) or from a block of COPY rows (LinhasCopia), goes through the
// functions below, so the two cannot read a value differently.
struct Valor
{
    // Borrowed from the answer or block that holds the value, and not necessarily zero-terminated
    // at tamanho.
    const char *dados = nullptr;
    qsizetype tamanho = 0;
    unsigned tipo = 0;
};

Valor valorDe(const pg_result *r, int row, int col)
{
    // A row outside the answer reads as NULL, so a field taken from an empty answer or past the
    // end gives null values instead of failing. The type is still filled in.
    if (row < 0 || row >= PQntuples(r) || PQgetisnull(r, row, col))
        return {nullptr, 0, PQftype(r, col)};
    return {PQgetvalue(r, row, col), PQgetlength(r, row, col), PQftype(r, col)};
}

// Empty for NULL, fixed-width text without its trailing blanks.
QByteArrayView bytesDe(const Valor &v)
{
    qsizetype n = v.tamanho;
    if (v.tipo == BpcharOid)
        while (n > 0 && v.dados[n - 1] == ' ')
            --n;
    return QByteArrayView(v.dados, n);
}

// The null text for NULL, a boolean as "True"/"False", an empty value as an empty (not null) text.
QString textoDe(const Valor &v)
{
    // The pointer tells NULL apart, not the length: an empty text also has length 0.
    if (!v.dados)
        return QString();
    if (v.tipo == BoolOid)
        return v.tamanho == 0 ? QString()
                              : (v.tamanho == 1 && v.dados[0] == 't' ? QStringLiteral("True") : QStringLiteral("False"));
    const QByteArrayView b = bytesDe(v);
    return QString::fromUtf8(b.data(), b.size());
}

// 0 for NULL or blank; a boolean as 1/0, a fractional value rounded.
qint64 inteiroDe(const Valor &v)
{
    const QByteArrayView b = bytesDe(v);
    qint64 n = 0;
    // Fast path without a copy, taken only when the number uses up the whole value. Blanks, "2.5"
    // or "t" fall through to the slower reading below.
    const auto [fim, erro] = std::from_chars(b.data(), b.data() + b.size(), n);
    if (!b.isEmpty() && erro == std::errc() && fim == b.data() + b.size())
        return n;
    const QByteArray r = QByteArray(v.dados, v.tamanho).trimmed();
    if (r.isEmpty())
        return 0;
    bool ok = false;
    n = r.toLongLong(&ok);
    if (ok)
        return n;
    // Tested only after the integer reading failed, as "t" and "f" are not numbers.
    if (v.tipo == BoolOid)
        return r == "t" ? 1 : 0;
    return qRound64(r.toDouble());
}

// A value that is not NULL as money: 0 when blank; a floating column's exponent form taken; NaN, infinities and
// values beyond the range refused, naming the field (the column `col` of `forma`).
Money dinheiroDeTexto(const Valor &v, const pg_result *forma, int col)
{
    // parsed from the answer's own bytes, without a copy, when it is ASCII
    char16_t text[64];
    bool ascii = v.tamanho > 0 && v.tamanho <= 64;
    for (qsizetype i = 0; ascii && i < v.tamanho; ++i)
    {
        // Widening byte by byte is right only for ASCII. The first byte of 0x80 or more stops the
        // loop and sends the value to the UTF-8 reading below.
        ascii = uchar(v.dados[i]) < 0x80;
        text[i] = char16_t(uchar(v.dados[i]));
    }
    // fromRawData borrows the stack buffer, so this string must not be kept beyond the call.
    if (ascii)
        if (auto m = Money::fromString(QString::fromRawData(reinterpret_cast<const QChar *>(text), v.tamanho)))
            return *m;
    const QString r = QString::fromUtf8(v.dados, v.tamanho).trimmed();
    if (r.isEmpty())
        return Money();
    if (auto m = Money::fromString(r))
        return *m;
    bool ok = false;
    const double d = r.toDouble(&ok);
    // The bound keeps the amount in ten-thousandths under the qint64 limit of about 9.22e18.
    // "1.5e3" passes as 1500, while "1e15" would need 1e19 and is refused.
    if (ok && std::isfinite(d) && std::fabs(d) * 10000.0 < 9.2e18)
        return Money::fromDouble(d);
    throw DbError(QStringLiteral("22003"), QStringLiteral("Valor fora da faixa de valores monetários no campo %1: %2")
                                               .arg(QString::fromUtf8(PQfname(forma, col)), r));
}

// nullopt for NULL; the server's common form (at most four decimals) read at once.
std::optional<Money> dinheiroDe(const Valor &v, const pg_result *forma, int col)
{
    if (!v.dados)
        return std::nullopt;
    if (const auto m = dinheiroSimples(bytesDe(v)))
        return m;
    return dinheiroDeTexto(v, forma, col);
}

// As DbField::AsBoolean: the value's bytes, blanks at either end left out.
bool booleanoDe(const Valor &v)
{
    // Only these exact spellings are true. NULL, blank and anything else, "TRUE" included, are
    // false.
    const QByteArrayView r = QByteArrayView(v.dados, v.tamanho).trimmed();
    return r == "t" || r == "true" || r == "1" || r == "T";
}

// A value that is not NULL, of a type other than a date or a time, as DbField::AsVariant gives it: the column
// `col` of `forma` names the field in a money's error.
QVariant variantDe(const Valor &v, const pg_result *forma, int col)
{
    switch (v.tipo)
    {
    case BoolOid:
        return booleanoDe(v);
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
        return inteiroDe(v);
    case Float4Oid:
    case Float8Oid:
    {
        const QByteArray r = QByteArray(v.dados, v.tamanho).trimmed();
        return r.isEmpty() ? 0.0 : r.toDouble();
    }
    case NumericOid:
        // The dereference relies on the caller having ruled NULL out: dinheiroDe answers nullopt
        // for nothing else, as other values give an amount or throw.
        return QVariant::fromValue(*dinheiroDe(v, forma, col));
    default:
        return textoDe(v);
    }
}

// A time column is left out, so AsVariant and variant give it as text, although AsDateTime can
// read it.
bool dataOuHora(unsigned tipo)
{
    return tipo == DateOid || tipo == TimestampOid || tipo == TimestamptzOid;
}

QDateTime parseTimestamp(QString s)
{
    s.replace(u' ', u'T');
    // "+00" / "-03" offsets: Qt wants "+00:00"
    static const QRegularExpression shortTz(QStringLiteral("([+-]\\d\\d)$"));
    // "14:07:09-03" becomes "14:07:09-03:00". Without an offset the last two digits follow a
    // colon, not a sign, so "14:07:09" stays as it is.
    s.replace(shortTz, QStringLiteral("\\1:00"));
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}
}

// Sets the value of one run of Execute, growing the list as needed. Positions skipped over hold
// invalid variants and are sent as NULL. The parameter counts as assigned after the first value,
// so such gaps raise no error in boundValues.
void DbParam::setValue(int index, const QVariant &v)
{
    if (index < 0)
        return;
    if (m_values.size() <= index)
        m_values.resize(index + 1);
    m_values[index] = v;
    m_assigned = true;
}

std::optional<QByteArray> DbParam::encode(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Compared by meta type because Money is not a built-in type and has no constant for the
    // switch below.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString().toLatin1();
    switch (v.typeId())
    {
    case QMetaType::Bool:
        return v.toBool() ? QByteArray("true") : QByteArray("false");
    case QMetaType::Double:
    case QMetaType::Float:
        // With 17 significant digits the server reads back exactly the same double.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        // No offset is sent, so for a timestamptz the server takes the text in the session's time
        // zone.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray:
        // The hex input form of bytea: the bytes 01 FF go as \x01ff.
        return "\\x" + v.toByteArray().toHex();
    default:
        return v.toString().toUtf8();
    }
}

// A parameter without a list repeats its single value on every run. With a list, a run beyond its
// end sends NULL: two values and three runs make the third NULL. Index -1 asks for the single
// value even when a list exists.
std::optional<QByteArray> DbParam::encoded(int index) const
{
    if (index >= 0 && !m_values.isEmpty())
        return index < m_values.size() ? encode(m_values[index]) : std::nullopt;
    return encode(m_value);
}

// The field shares ownership of the result and keeps its own row, so it stays readable after the
// query moves or closes and does not follow the cursor.
DbField::DbField(PgResultPtr result, int row, int col) : m_result(std::move(result)), m_row(row), m_col(col) {}

QString DbField::FieldName() const
{
    return QString::fromUtf8(PQfname(m_result.get(), m_col));
}

bool DbField::IsNull() const
{
    return m_row < 0 || m_row >= PQntuples(m_result.get()) || PQgetisnull(m_result.get(), m_row, m_col);
}

QByteArray DbField::raw() const
{
    if (IsNull())
        return {};
    return QByteArray(PQgetvalue(m_result.get(), m_row, m_col), PQgetlength(m_result.get(), m_row, m_col));
}

unsigned DbField::typeOid() const
{
    return PQftype(m_result.get(), m_col);
}

QString DbField::AsString() const
{
    return textoDe(valorDe(m_result.get(), m_row, m_col));
}

qint64 DbField::AsInteger() const
{
    return inteiroDe(valorDe(m_result.get(), m_row, m_col));
}

double DbField::AsFloat() const
{
    const QByteArray r = raw().trimmed();
    if (typeOid() == BoolOid)
        return r == "t" ? 1.0 : 0.0;
    return r.isEmpty() ? 0.0 : r.toDouble();
}

Money DbField::AsCurrency() const
{
    const Valor v = valorDe(m_result.get(), m_row, m_col);
    // NULL becomes zero here. DbQuery::money and LinhasCopia::dinheiro keep it apart as nullopt.
    return v.dados ? dinheiroDeTexto(v, m_result.get(), m_col) : Money();
}

QDate DbField::AsDate() const
{
    const unsigned t = typeOid();
    if (t == TimestampOid || t == TimestamptzOid)
        return AsDateTime().date();
    // The first ten characters are the ISO date, so a text column that begins with one is read as
    // well.
    return QDate::fromString(QString::fromLatin1(raw().left(10)), Qt::ISODate);
}

QDateTime DbField::AsDateTime() const
{
    const QString s = QString::fromLatin1(raw());
    if (s.isEmpty())
        return {};
    if (typeOid() == DateOid)
        return QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    // A time has no day, so a fixed one is supplied. Twelve characters keep "14:07:09.123" of
    // "14:07:09.123456", dropping the microseconds.
    if (typeOid() == TimeOid)
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(s.left(12), Qt::ISODateWithMs));
    return parseTimestamp(s);
}

bool DbField::AsBoolean() const
{
    return !IsNull() && booleanoDe(valorDe(m_result.get(), m_row, m_col));
}

QVariant DbField::AsVariant() const
{
    const Valor v = valorDe(m_result.get(), m_row, m_col);
    if (!v.dados)
        return {};
    if (v.tipo == DateOid)
        return AsDate();
    if (dataOuHora(v.tipo))
        return AsDateTime();
    return variantDe(v, m_result.get(), m_col);
}

DbConnection &DbQuery::conn() const
{
    if (!m_conn)
        throw DbError(QStringLiteral("08003"), QStringLiteral("Consulta sem conexão com o Banco de Dados."));
    return *m_conn;
}

void DbQuery::setSql(const QString &sql)
{
    // Rows of the earlier statement go first, then its parameters: values must be assigned after
    // the text is set, not before.
    Close();
    m_sql = sql;
    const ParsedSql parsed = parseNamedParams(sql);
    m_parsedText = parsed.text;
    m_params.clear();
    for (const QString &n : parsed.names)
        m_params.append(DbParam(n));
    m_arraySize = 0;
}

void DbQuery::addSql(const QString &line)
{
    // The whole text is parsed again for each line, which discards values already assigned. Bind
    // only after the last line.
    setSql(m_sql.isEmpty() ? line : m_sql + u'\n' + line);
}

// The pointer leads into m_params and is no longer valid once setSql rebuilds the list.
DbParam *DbQuery::FindParam(const QString &name)
{
    for (DbParam &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

DbParam &DbQuery::ParamByName(const QString &name)
{
    if (DbParam *p = FindParam(name))
        return *p;
    throw DbError(QStringLiteral("42P02"), QStringLiteral("Parâmetro [%1] não encontrado.").arg(name));
}

// Values come in the order of m_params, which is the order the parsed text numbers them in. Index
// -1 takes the single values, 0 and up those of one run of Execute.
std::vector<std::optional<QByteArray>> DbQuery::boundValues(int index) const
{
    std::vector<std::optional<QByteArray>> values;
    values.reserve(m_params.size());
    for (const DbParam &p : m_params)
    {
        // An unassigned parameter is a caller's mistake; sending NULL would hide it.
        if (!p.assigned())
            throw DbError(QStringLiteral("42P02"), QStringLiteral("Parâmetro [%1] sem valor.").arg(p.name()));
        values.push_back(p.encoded(index));
    }
    return values;
}

void DbQuery::Open()
{
    Close();
    m_result = conn().exec(m_parsedText, boundValues(-1));
    m_row = 0;
    // PQcmdTuples answers text: "3" gives 3, and the empty text of a command that counts no rows
    // gives 0.
    m_rowsAffected = QByteArray(PQcmdTuples(m_result.get())).toLongLong();
}

void DbQuery::OpenForward()
{
    Close();
    m_forward = conn().sendRows(m_parsedText, boundValues(-1));
    // There is no result yet, so Next fetches the first row instead of stepping over one.
    Next();
}

void DbQuery::OpenCopy()
{
    Close();
    DbConnection &c = conn();
    // Bound before anything is sent, so an unassigned parameter throws while the session is still
    // idle.
    const std::vector<std::optional<QByteArray>> values = boundValues(-1);
    // The original text is parsed again, this time putting a quoted literal where each parameter
    // stands. The index i follows the same order as boundValues.
    const QString text = parseNamedParams(m_sql, [&](qsizetype i) { return c.literal(values[size_t(i)]); }).text;
    m_forward = c.sendCopyRows(text);
    Next();
}

void DbQuery::setResult(PgResultPtr result)
{
    Close();
    m_result = std::move(result);
    m_rowsAffected = 0;
}

void DbQuery::ExecSQL()
{
    Close();
    const PgResultPtr r = conn().exec(m_parsedText, boundValues(-1));
    m_rowsAffected = QByteArray(PQcmdTuples(r.get())).toLongLong();
}

void DbQuery::Execute(int times)
{
    Close();
    if (times <= 0)
        times = m_arraySize;
    DbConnection &c = conn();
    // With its own transaction the runs take effect together or not at all. Inside the caller's,
    // commit and rollback are left to the caller, even after an error.
    const bool ownTransaction = !c.inTransaction();
    if (ownTransaction)
        c.startTransaction();
    qint64 affected = 0;
    try
    {
        // Prepared once, then run with the values of each index, so the server does not parse the
        // text again for every row.
        c.prepare(QByteArray(), m_parsedText, int(m_params.size()));
        for (int i = 0; i < times; ++i)
        {
            const PgResultPtr r = c.execPrepared(QByteArray(), boundValues(i));
            affected += QByteArray(PQcmdTuples(r.get())).toLongLong();
        }
        if (ownTransaction)
            c.commit();
    }
    catch (...)
    {
        if (ownTransaction)
            c.rollback();
        throw;
    }
    // Reached only after every run and the commit succeeded; an error leaves the earlier count in
    // place.
    m_rowsAffected = affected;
}

void DbQuery::Close()
{
    // Done before m_forward is cleared, since the connection needs the id to read the rest away.
    // The statement text and its parameters survive, so the query can be opened again.
    if (m_forward && m_conn)
        m_conn->endRows(m_forward);
    m_forward = 0;
    m_result.reset();
    m_fieldExact.clear();
    m_fieldFolded.clear();
    m_ultimos.clear();
    m_row = 0;
}

bool DbQuery::Eof() const
{
    return !m_result || m_row >= PQntuples(m_result.get());
}

void DbQuery::Next()
{
    // a block of rows read forward: its next row, while the answer is still the one open
    if (m_forward && m_result && m_row + 1 < PQntuples(m_result.get()) && conn().readingRows(m_forward))
    {
        ++m_row;
        return;
    }
    if (m_forward && (!m_result || PQntuples(m_result.get()) > 0))
    {
        m_result.reset();
        m_row = 0;
        const quint64 rows = m_forward;
        m_forward = 0; // an error ends the answer
        m_result = conn().nextRow(rows);
        // An empty result ends the reading: m_forward stays 0, Eof turns true and the column names
        // remain available. Further calls then do nothing.
        if (PQntuples(m_result.get()) > 0)
            m_forward = rows;
        return;
    }
    if (!Eof())
        ++m_row;
}

void DbQuery::Prior()
{
    // From Eof this steps back onto the last row. In a forward read it moves only within the block
    // held, as earlier ones are gone.
    if (m_row > 0)
        --m_row;
}

void DbQuery::First()
{
    m_row = 0;
}

void DbQuery::Last()
{
    // An empty answer would give -1, so the row is held at 0, where Eof is already true.
    m_row = std::max(0, RecordCount() - 1);
}

// In a forward read this counts only the rows of the result now held, not those of the whole
// answer.
int DbQuery::RecordCount() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

int DbQuery::FieldCount() const
{
    return m_result ? PQnfields(m_result.get()) : 0;
}

QStringList DbQuery::FieldNames() const
{
    QStringList out;
    for (int i = 0; i < FieldCount(); ++i)
        out << QString::fromUtf8(PQfname(m_result.get(), i));
    return out;
}

DbField DbQuery::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbError(QStringLiteral("42703"), QStringLiteral("Campo de índice %1 não existe.").arg(index));
    // Only the column is checked. Past the last row the field exists and reads as NULL.
    return DbField(m_result, m_row, index);
}

// The index must be a column of the answer. The view points into m_result and ends when Next
// fetches another block or the query closes.
QByteArrayView DbQuery::bytes(int index) const
{
    return Eof() ? QByteArrayView() : bytesDe(valorDe(m_result.get(), m_row, index));
}

bool DbQuery::isNull(int index) const
{
    return Eof() || PQgetisnull(m_result.get(), m_row, index);
}

QString DbQuery::text(int index) const
{
    // With nothing open FieldCount is 0, so this case ends in the same error.
    if (index < 0 || index >= FieldCount())
        Fields(index); // the error of a column the answer does not have
    return textoDe(valorDe(m_result.get(), m_row, index));
}

qint64 DbQuery::integer(int index) const
{
    if (index < 0 || index >= FieldCount())
        Fields(index);
    return inteiroDe(valorDe(m_result.get(), m_row, index));
}

std::optional<Money> DbQuery::money(int index) const
{
    if (isNull(index))
        return std::nullopt;
    return dinheiroDe(valorDe(m_result.get(), m_row, index), m_result.get(), index);
}

QVariant DbQuery::variant(int index) const
{
    if (index < 0 || index >= FieldCount())
        Fields(index);
    const Valor v = valorDe(m_result.get(), m_row, index);
    if (!v.dados)
        return {};
    if (dataOuHora(v.tipo))
        return Fields(index).AsVariant();
    // Each column remembers its last value, so a run of equal values is converted once. The bytes
    // are copied because the result they came from may be replaced by the next block.
    if (m_ultimos.size() <= std::size_t(index))
        m_ultimos.resize(std::size_t(index) + 1);
    UltimoValor &u = m_ultimos[std::size_t(index)];
    const QByteArrayView b(v.dados, v.tamanho);
    // The type is part of the key: the bytes "1" are an integer in one column type and an amount
    // in another.
    if (u.tipo == v.tipo && b == u.bytes)
        return u.valor;
    // Converted before the key changes: if this throws, the old type and bytes still match the old
    // value.
    u.valor = variantDe(v, m_result.get(), index);
    u.tipo = v.tipo;
    u.bytes.resize(b.size());
    std::copy(b.begin(), b.end(), u.bytes.data());
    return u.valor;
}

// Writes one value over a whole column of the held answer, so fields already taken from it see the
// change. A view with null data writes NULL.
void DbQuery::setColumn(int index, QByteArrayView value)
{
    if (index < 0 || index >= FieldCount())
        Fields(index);
    if (m_forward)
        throw DbError(QStringLiteral("55000"), QStringLiteral("Consulta lida adiante não aceita valores."));
    for (int row = 0; row < PQntuples(m_result.get()); ++row)
        if (!PQsetvalue(m_result.get(), row, index, const_cast<char *>(value.data()), int(value.size())))
            throw DbError(QStringLiteral("53200"), QStringLiteral("Memória insuficiente para o valor calculado."));
}

int DbQuery::indexOf(const QString &name) const
{
    const auto f = FindField(name);
    return f ? f->index() : -1;
}

std::optional<DbField> DbQuery::FindField(const QString &name) const
{
    // The maps are built at the first lookup after opening and kept from block to block, since the
    // columns do not change; Close drops them.
    if (m_fieldFolded.isEmpty())
        for (int i = 0; i < FieldCount(); ++i)
        {
            const QString field = QString::fromUtf8(PQfname(m_result.get(), i));
            const QString folded = field.toCaseFolded();
            if (!m_fieldFolded.contains(folded))
                m_fieldFolded.insert(folded, i);
            if (!m_fieldExact.contains(field))
                m_fieldExact.insert(field, m_fieldFolded.value(folded));
        }
    auto it = m_fieldExact.constFind(name);
    if (it == m_fieldExact.constEnd())
    {
        it = m_fieldFolded.constFind(name.toCaseFolded());
        if (it == m_fieldFolded.constEnd())
            return std::nullopt;
    }
    return DbField(m_result, m_row, *it);
}

DbField DbQuery::FieldByName(const QString &name) const
{
    if (auto f = FindField(name))
        return *f;
    throw DbError(QStringLiteral("42703"), QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

void DbStoredProc::setStoredProcName(const QString &name)
{
    m_name = name;
    // Values belong to one function, so the name must be set before them.
    m_params.clear();
}

DbParam &DbStoredProc::ParamByName(const QString &name)
{
    for (DbParam &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    // Unlike in DbQuery, an unknown name is created here. Appending may move the list, so a
    // reference from an earlier call should not be kept.
    m_params.append(DbParam(name));
    // Marked as output so that ExecProc never sends it as an argument.
    if (name.compare(QLatin1String("retorno"), Qt::CaseInsensitive) == 0)
        m_params.last().setOutput(true);
    return m_params.last();
}

void DbStoredProc::ExecProc()
{
    if (!m_conn)
        throw DbError(QStringLiteral("08003"), QStringLiteral("Consulta sem conexão com o Banco de Dados."));
    // Names go into the statement text: only plain identifiers pass.
    if (!isPlainIdentifier(m_name))
        throw DbError(QStringLiteral("42602"), QStringLiteral("Nome de função inválido: %1").arg(m_name));
    QStringList args;
    std::vector<std::optional<QByteArray>> values;
    for (const DbParam &p : m_params)
    {
        // Unassigned parameters are left out of the call, which lets the function's own defaults
        // apply.
        if (p.isOutput() || !p.assigned())
            continue;
        if (!isPlainIdentifier(p.name()))
            throw DbError(QStringLiteral("42602"), QStringLiteral("Nome de parâmetro inválido: %1").arg(p.name()));
        values.push_back(p.encoded());
        // The value is already in the list, so its size is the number counted from 1. With a and c
        // assigned but not b, the arguments read "a => $1, c => $2".
        args << QStringLiteral("%1 => $%2").arg(p.name()).arg(values.size());
    }
    const QString sql = QStringLiteral("SELECT * FROM public.%1(%2)").arg(m_name, args.join(QStringLiteral(", ")));
    const PgResultPtr r = m_conn->exec(sql, values);
    const int nFields = PQnfields(r.get());
    const bool hasRow = PQntuples(r.get()) > 0;
    bool sawRetorno = false;
    for (int i = 0; i < nFields; ++i)
    {
        const DbField f(r, 0, i);
        const QString fname = f.FieldName();
        sawRetorno = sawRetorno || fname.compare(QLatin1String("retorno"), Qt::CaseInsensitive) == 0;
        DbParam &p = ParamByName(fname);
        p.setOutput(true);
        // Without a row each returned column is set to an invalid value, so nothing from an
        // earlier call lingers.
        p.setValue(hasRow ? f.AsVariant() : QVariant());
    }
    // A function returning a single scalar gives one column named after the function itself. Its
    // value is put under "retorno" too, where callers look for it.
    if (!sawRetorno && nFields == 1)
        ParamByName(QStringLiteral("retorno")).setValue(hasRow ? DbField(r, 0, 0).AsVariant() : QVariant());
}

// The null text when no such parameter exists, as before the first ExecProc.
QString DbStoredProc::retorno() const
{
    for (const DbParam &p : m_params)
        if (p.name().compare(QLatin1String("retorno"), Qt::CaseInsensitive) == 0)
            return p.AsString();
    return {};
}

namespace
{
// A negative length marks NULL. The offset becomes a pointer here, so the view lasts only until
// the block's buffer is filled again.
template <typename Vaga> Valor valorDe(const Vaga &v, const std::vector<char> &dados, unsigned tipo)
{
    return v.tamanho < 0 ? Valor{nullptr, 0, tipo} : Valor{dados.data() + v.inicio, v.tamanho, tipo};
}
} // namespace

QByteArrayView LinhasCopia::bytes(int linha, int coluna) const
{
    return bytesDe(valorDe(vaga(linha, coluna), m_dados, m_tipos[std::size_t(coluna)]));
}

QString LinhasCopia::texto(int linha, int coluna) const
{
    return textoDe(valorDe(vaga(linha, coluna), m_dados, m_tipos[std::size_t(coluna)]));
}

qint64 LinhasCopia::inteiro(int linha, int coluna) const
{
    return inteiroDe(valorDe(vaga(linha, coluna), m_dados, m_tipos[std::size_t(coluna)]));
}

std::optional<Money> LinhasCopia::dinheiro(int linha, int coluna) const
{
    // m_forma gives only the column's name, for the error of an amount out of range.
    return dinheiroDe(valorDe(vaga(linha, coluna), m_dados, m_tipos[std::size_t(coluna)]), m_forma.get(), coluna);
}

int LinhasCopia::indice(const QString &nome) const
{
    // A temporary query around the column shape gives the same name matching as FindField. Its
    // maps are built anew on each call, so look the index up once, before going through the rows.
    DbQuery q;
    q.setResult(m_forma);
    return q.indexOf(nome);
}

void LinhasCopia::campo(const QString &nome) const
{
    DbQuery q;
    q.setResult(m_forma);
    // The field is dropped: the call matters for the 42703 error it throws when the column is not
    // there.
    q.FieldByName(nome);
}
}
