/*
 * Runs the query, stored procedure and connection classes against a real PostgreSQL server and
 * checks what comes back: values, rows, errors and session state. Most tests work on the table tq
 * over the fixture's connection, where a statement is set, its parameters are filled by name, it
 * is run, and fields are read from the current row. Whole reads serve as the yardstick for the
 * forward and COPY reads, which must give the same rows. Because a forward read occupies the
 * session, the order in which statements share the connection matters and is itself tested. Error
 * tests compare the SQLSTATE or the user's message, then often show that the connection still
 * works.
 */
#include "platform/db/DbQuery.h"
#include "platform/db/DbLike.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using db::DbError;
using db::DbQuery;

namespace
{
// Gives each test a table tq without rows. The CREATE has no IF NOT EXISTS, so a table left over
// from an earlier test would make the setup fail.
class DbQueryTest : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        // The base setup must run first, because the CREATE TABLE below already needs its database
        // and connection.
        DbTest::SetUp();
        // The column types matter to the tests: valor keeps four decimals, and data is char(6),
        // which the server pads with blanks up to six characters.
        exec(QStringLiteral("CREATE TABLE tq (id integer PRIMARY KEY, nome varchar(30), valor numeric(18,4), "
                            "data char(6), quando timestamp, dia date)"));
    }
    // Reads over the fixture's own connection, so inside an open transaction it would also count
    // rows not yet committed.
    int count() { return scalar(QStringLiteral("SELECT count(*) FROM tq")).toInt(); }
};

// The two forward reads: row by row, and in blocks through COPY.
const std::pair<const char *, void (*)(DbQuery &)> Adiantes[] = {
    {"OpenForward", [](DbQuery &q) { q.OpenForward(); }},
    {"OpenCopy", [](DbQuery &q) { q.OpenCopy(); }},
};

// Writes one row through parameters of different types and reads it back through the matching
// field readers, so a loss in either direction shows up.
TEST_F(DbQueryTest, NamedParametersBindValuesOfEveryKind)
{
    DbQuery q(&conn);
    q.setSql(QStringLiteral("INSERT INTO tq VALUES (:id, :nome, :valor, :data, :quando, :dia)"));
    q.ParamByName(QStringLiteral("id")).setAsInteger(1);
    // The name is given in capitals although the statement says :nome, so parameter names ignore
    // case. The quote, semicolon and comment marks in the value must arrive as plain text.
    q.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("O'Brien; DROP TABLE tq --"));
    // These 18 digits fill numeric(18,4) completely. A double carries about 15 to 17 significant
    // digits, so the value must travel as Money to come back unchanged.
    q.ParamByName(QStringLiteral("valor")).setAsCurrency(*Money::fromString(QStringLiteral("12345678901234.5678")));
    q.ParamByName(QStringLiteral("data")).setAsString(QStringLiteral("261214"));
    q.ParamByName(QStringLiteral("quando")).setAsDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
    q.ParamByName(QStringLiteral("dia")).setAsDate(QDate(2026, 2, 28));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);

    // Finds the row by the same awkward text, which shows that a parameter is also taken literally
    // in a comparison.
    q.setSql(QStringLiteral("SELECT * FROM tq WHERE nome = :n"));
    q.ParamByName(QStringLiteral("n")).setAsString(QStringLiteral("O'Brien; DROP TABLE tq --"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency().toString(), QStringLiteral("12345678901234.5678"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("data")).AsString(), QStringLiteral("261214"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("quando")).AsDateTime(),
              QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dia")).AsDate(), QDate(2026, 2, 28));
    // The floating read is only expected to match the nearest double, unlike the exact text
    // compared above for the same column.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("valor")).AsFloat(), 12345678901234.5678);
}

// A NULL is written in two ways and read through several readers. The typed readers answer empty
// or zero rather than throwing, so only IsNull or an invalid variant tells a NULL from a real
// empty or zero value.
TEST_F(DbQueryTest, NullsTravelBothWays)
{
    DbQuery q(&conn);
    q.setSql(QStringLiteral("INSERT INTO tq (id, nome, valor) VALUES (:id, :nome, :valor)"));
    q.ParamByName(QStringLiteral("id")).setAsInteger(7);
    q.ParamByName(QStringLiteral("nome")).setNull();
    // An invalid QVariant is bound as NULL and still counts as a value given, otherwise the
    // statement would stop with the unset parameter error.
    q.ParamByName(QStringLiteral("valor")).setValue(QVariant());
    q.ExecSQL();
    q.Open(QStringLiteral("SELECT nome, valor, data FROM tq"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nome")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), Money());
    // The INSERT leaves data out, so this NULL comes from the column's default and not from a
    // parameter.
    EXPECT_EQ(q.FieldByName(QStringLiteral("data")).AsInteger(), 0);
    EXPECT_FALSE(q.FieldByName(QStringLiteral("data")).AsVariant().isValid());
}

// Adding 0.1 ten times in doubles gives 0.9999999999999999. Here the parameters, the numeric
// column and the sum must stay decimal to reach exactly 1.
TEST_F(DbQueryTest, MoneySumsWithoutLoss)
{
    DbQuery q(&conn);
    q.setSql(QStringLiteral("INSERT INTO tq (id, valor) VALUES (:id, :v)"));
    for (int i = 1; i <= 10; ++i)
    {
        // The statement is set once and run ten times, and new values simply replace those of the
        // previous run.
        q.ParamByName(QStringLiteral("id")).setAsInteger(i);
        q.ParamByName(QStringLiteral("v")).setAsCurrency(*Money::fromString(QStringLiteral("0.1")));
        q.ExecSQL();
    }
    q.Open(QStringLiteral("SELECT sum(valor) AS total FROM tq"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("total")).AsCurrency(), Money(1));
}

// Money cannot hold NaN, an infinity or 1e30, so reading one must throw and name the field instead
// of returning a wrong amount.
TEST_F(DbQueryTest, MoneyBeyondTheRangeOrNotANumberIsAClearError)
{
    DbQuery q(&conn);
    // Columns a, b and c must fail, while d and e must still be read from the same row: d is
    // padded to four decimals, and the exponent form 1.5e3 becomes 1500.
    q.Open(QStringLiteral("SELECT 'NaN'::numeric AS a, 1e30::numeric AS b, '-Infinity'::float8 AS c, "
                          "-92233720368547.758::numeric AS d, 1.5e3::float8 AS e"));
    for (const char *name : {"a", "b", "c"})
    {
        try
        {
            q.FieldByName(QString::fromLatin1(name)).AsCurrency();
            FAIL() << name;
        }
        catch (const DbError &e)
        {
            EXPECT_EQ(e.sqlState(), QStringLiteral("22003"));
            // Only the start of the message is compared, up to and including the field name.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Valor fora da faixa de valores monetários no campo ") +
                                               QString::fromLatin1(name)))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(q.FieldByName(QStringLiteral("d")).AsCurrency().toString(), QStringLiteral("-92233720368547.7580"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("e")).AsCurrency(), Money(1500));
    // The untyped read refuses NaN as well, so it cannot leave the query inside a variant.
    EXPECT_THROW(q.FieldByName(QStringLiteral("a")).AsVariant(), DbError);
}

// Walks three rows to the end and then jumps back, which works because a plain Open lets the
// cursor move both ways.
TEST_F(DbQueryTest, NavigatesRows)
{
    exec(QStringLiteral("INSERT INTO tq (id) SELECT g FROM generate_series(1,3) g"));
    DbQuery q(&conn);
    q.Open(QStringLiteral("SELECT id FROM tq ORDER BY id"));
    QList<qint64> seen;
    while (!q.Eof())
    {
        seen << q.FieldByName(QStringLiteral("id")).AsInteger();
        q.Next();
    }
    EXPECT_EQ(seen, QList<qint64>({1, 2, 3}));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("id")).IsNull());  // past the end
    // Last is called while the cursor stands past the end and must return to row 3. First then
    // gives RecNo 1, as rows are counted from 1.
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsInteger(), 3);
    q.First();
    EXPECT_EQ(q.RecNo(), 1);
    q.Close();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
}

// Builds one line of text per row from a whole read, then requires both forward reads to produce
// the same list. The whole read uses the field readers, the forward ones mostly the raw bytes.
TEST_F(DbQueryTest, ForwardReadGivesTheRowsOfAWholeRead)
{
    // Odd ids get a NULL in data and even ids an 'A', and g / 8.0 needs at most three decimals, so
    // the column stores it without rounding.
    exec(QStringLiteral("INSERT INTO tq (id, nome, valor, data) SELECT g, 'N' || g, g / 8.0, CASE WHEN g % 2 = 0 "
                        "THEN 'A' END FROM generate_series(1, 500) g"));
    const QString sql = QStringLiteral("SELECT id, nome, valor, data FROM tq WHERE id > :de ORDER BY id");
    DbQuery todas(&conn), adiante(&conn);
    todas.setSql(sql);
    todas.ParamByName(QStringLiteral("de")).setAsInteger(10);
    todas.Open();
    QStringList esperado, lido;
    // The closing N or - marks whether data was NULL, because a NULL and an empty text would
    // otherwise print alike.
    for (; !todas.Eof(); todas.Next())
        esperado << todas.Fields(0).AsString() + u'|' + todas.Fields(1).AsString() + u'|' +
                        todas.Fields(2).AsCurrency().toString() + u'|' + todas.Fields(3).AsString() + u'|' +
                        (todas.Fields(3).IsNull() ? u'N' : u'-');
    for (const auto &[nome, abre] : Adiantes)
    {
        SCOPED_TRACE(nome);
        lido.clear();
        adiante.setSql(sql);
        // Setting the statement forgets earlier values, so the parameter has to be filled again on
        // each pass.
        adiante.ParamByName(QStringLiteral("de")).setAsInteger(10);
        abre(adiante);
        EXPECT_EQ(adiante.FieldNames(), QStringList({"id", "nome", "valor", "data"}));
        for (; !adiante.Eof(); adiante.Next())
            lido << QString::fromLatin1(adiante.bytes(0)) + u'|' + QString::fromUtf8(adiante.bytes(1)) + u'|' +
                        adiante.Fields(2).AsCurrency().toString() + u'|' + QString::fromLatin1(adiante.bytes(3)) +
                        u'|' + (adiante.isNull(3) ? u'N' : u'-');
        // Ids 11 to 500 pass the filter, which makes 490 rows.
        EXPECT_EQ(lido.size(), 490);
        EXPECT_EQ(lido, esperado);
        // Position 1 holds id 12: 12 / 8.0 prints as 1.5000, and an even id carries the 'A'.
        EXPECT_EQ(lido.at(1), QStringLiteral("12|N12|1.5000|A|-")); // char(6) without its trailing blanks

        // no rows: at the end at once, the columns still known
        adiante.ParamByName(QStringLiteral("de")).setAsInteger(900);
        // Runs the same statement again with only the parameter changed. Without a current row,
        // isNull answers true instead of failing.
        abre(adiante);
        EXPECT_TRUE(adiante.Eof());
        EXPECT_EQ(adiante.FieldCount(), 4);
        EXPECT_TRUE(adiante.isNull(0));
    }
}

// Puts texts that are awkward for COPY's escaping through a plain read and a COPY read, and
// compares the two column by column.
TEST_F(DbQueryTest, CopyReadGivesEveryValueAsAPlainRead)
{
    // what COPY's text form escapes (backslash, tab, newline, carriage return, control characters), what it must
    // not take for an escape or a NULL, and texts beyond ASCII; a quoted parameter goes into the text as a literal
    const QStringList textos = {QStringLiteral("barra \\ e \\N e \\t escritos"),
                                QStringLiteral("tab\tno meio\t"),
                                QStringLiteral("linha\nnova\r\nfim\n"),
                                QStringLiteral("\\N"),
                                QStringLiteral("\\"),
                                QString(),
                                QStringLiteral("Ação é ½ — ü"),
                                QStringLiteral("\b\f\v\x01\x1f fim"),
                                QStringLiteral("O'Brien")};
    DbQuery ins(&conn);
    ins.setSql(QStringLiteral("INSERT INTO tq (id, nome, data) VALUES (:id, :nome, :data)"));
    for (int i = 0; i < textos.size(); ++i)
    {
        ins.ParamByName(QStringLiteral("id")).setAsInteger(i + 1);
        ins.ParamByName(QStringLiteral("nome")).setAsString(textos[i]);
        // Rows at odd positions put the first six characters of the text into the char(6) column,
        // so escapes also pass through a blank-padded type. The others store 'ab', which the
        // server pads.
        ins.ParamByName(QStringLiteral("data")).setAsString(i % 2 ? textos[i].left(6) : QStringLiteral("ab"));
        ins.ExecSQL();
    }
    exec(QStringLiteral("INSERT INTO tq (id) VALUES (100)"));
    // IS DISTINCT FROM keeps rows whose nome is NULL, which a plain <> would drop.
    const QString sql = QStringLiteral("SELECT id, nome, data, nome IS NULL AS sem, valor, nome || :fim AS mais "
                                       "FROM tq WHERE nome IS DISTINCT FROM :fora ORDER BY id");
    DbQuery todas(&conn), copia(&conn);
    for (DbQuery *q : {&todas, &copia})
    {
        q->setSql(sql);
        // A backslash, a quote and a tab in one value: COPY takes no bound parameters, so this has
        // to survive being written as a literal.
        q->ParamByName(QStringLiteral("fim")).setAsString(QStringLiteral("\\'\t"));
        q->ParamByName(QStringLiteral("fora")).setAsString(QStringLiteral("O'Brien"));
    }
    // The whole read is opened first. A forward read is cut off by another statement on the same
    // connection, so the reverse order would break the COPY read.
    todas.Open();
    copia.OpenCopy();
    // Nine texts, less the O'Brien row that is filtered out, plus row 100 with its NULL, gives
    // nine rows again.
    ASSERT_EQ(todas.RecordCount(), textos.size());
    for (; !todas.Eof(); todas.Next(), copia.Next())
    {
        // Stops the test if the COPY read runs short, rather than comparing fields past its end.
        ASSERT_FALSE(copia.Eof());
        for (int c = 0; c < todas.FieldCount(); ++c)
        {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(todas.RecNo()).arg(c).toStdString());
            // NULL is compared apart from the bytes, since both a NULL and an empty text may show
            // no bytes.
            EXPECT_EQ(copia.isNull(c), todas.isNull(c));
            EXPECT_EQ(copia.bytes(c).toByteArray(), todas.bytes(c).toByteArray());
            EXPECT_EQ(copia.text(c), todas.text(c));
            EXPECT_EQ(copia.Fields(c).AsString(), todas.Fields(c).AsString());
        }
    }
    EXPECT_TRUE(copia.Eof());

    // more rows than a block holds
    copia.OpenCopy(QStringLiteral("SELECT g, repeat('x', g % 7) FROM generate_series(1, 2500) g"));
    // The total checks content as well as the row count. The ids add up to 3126250 and the text
    // lengths to 7498, being 357 full cycles of 21 plus 1.
    qint64 soma = 0, linhas = 0;
    for (; !copia.Eof(); copia.Next(), ++linhas)
        soma += copia.integer(0) + copia.bytes(1).size();
    EXPECT_EQ(linhas, 2500);
    EXPECT_EQ(soma, 2500 * 2501 / 2 + [] { qint64 s = 0; for (int g = 1; g <= 2500; ++g) s += g % 7; return s; }());
}

// Takes each forward read through three ways of stopping early: a server error, another statement
// on the session, and a Close. After each one the connection must be usable.
TEST_F(DbQueryTest, ForwardReadEndsCleanlyOnErrorsAndOtherStatements)
{
    // an error after some rows: the next move throws, the session serves the next statement
    for (const auto &[nome, abre] : Adiantes)
    {
        SCOPED_TRACE(nome);
        DbQuery q(&conn);
        // The rows give 5 and 10, then the third divides by zero. Rows that came before the error
        // must still be delivered, also by the read that works in blocks.
        q.setSql(QStringLiteral("SELECT 10 / (3 - g) AS v FROM generate_series(1, 5) g"));
        abre(q);
        EXPECT_EQ(q.Fields(0).AsInteger(), 5);
        q.Next();
        EXPECT_EQ(q.Fields(0).AsInteger(), 10);
        try
        {
            q.Next();
            FAIL();
        }
        catch (const DbError &e)
        {
            EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
        }
        EXPECT_TRUE(q.Eof());
        // This passes only if the failed read has left nothing pending on the session.
        EXPECT_EQ(scalar(QStringLiteral("SELECT 41 + 1")).toInt(), 42);

        // another statement on the session mid-read runs; the read then says it was cut off
        q.setSql(QStringLiteral("SELECT g FROM generate_series(1, 100000) g"));
        // A result this long makes sure the read is still under way when the next statement
        // interrupts it.
        abre(q);
        EXPECT_EQ(scalar(QStringLiteral("SELECT 7")).toInt(), 7);
        try
        {
            // The cut must be reported by throwing. Reaching the end quietly would let a caller
            // take a partial result for a complete one.
            q.Next();
            FAIL();
        }
        catch (const DbError &e)
        {
            EXPECT_EQ(e.message(), QStringLiteral("A leitura foi interrompida por outro comando na mesma conexão."));
        }

        // closed mid-read, and inside a transaction that goes on
        conn.startTransaction();
        abre(q);
        q.Next();
        EXPECT_EQ(q.Fields(0).AsInteger(), 2);
        // Closing early must not make the server report an error, because that would abort the
        // transaction and the INSERT that follows would be refused.
        q.Close();
        exec(QStringLiteral("INSERT INTO tq (id) VALUES (1)"));
        conn.commit();
        EXPECT_EQ(count(), 1);
        // Empties the table for the second kind of read, which inserts id 1 again and expects a
        // count of 1.
        exec(QStringLiteral("DELETE FROM tq"));
    }
}

// Reads by column number straight from the answer are compared with the DbField readers for
// numeric, integer, char, boolean, varchar, float and date columns, including NULL, negative and
// empty values.
TEST_F(DbQueryTest, ReadsFromTheAnswersBytesGiveWhatTheFieldsGive)
{
    // every form a column may take: the fast reads must agree with the field's own reading, fallbacks included
    DbQuery q(&conn);
    q.Open(QStringLiteral(
        "SELECT * FROM (VALUES "
        "('-12.3400'::numeric, 42::int, 'abc  '::char(5), true, 'Ação'::varchar, 1.5e3::float8, "
        "'2024-06-30'::date), "
        "('0.12345678'::numeric, -7::int, ''::char(3), false, ''::varchar, 1e-3::float8, NULL), "
        "('99999999999999.9999'::numeric, 0::int, 'x'::char(1), NULL, NULL, NULL, '2024-01-01'), "
        "(NULL, NULL, NULL, NULL, 'z', 2::float8, NULL), "
        "('-0.5'::numeric, 2147483647::int, 'é '::char(2), true, ' sp ', -0.25::float8, '2024-06-30'), "
        "('-0.5'::numeric, 2147483647::int, 'é '::char(2), false, ' sp ', NULL, '2024-06-30')"
        ") t(n, i, c, b, v, f, d)"));
    int linhas = 0;
    for (; !q.Eof(); q.Next(), ++linhas)
        for (int c = 0; c < q.FieldCount(); ++c)
        {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(linhas).arg(c).toStdString());
            const db::DbField f = q.Fields(c);
            EXPECT_EQ(q.text(c), f.AsString());
            // QString treats null and empty as equal, so the line above cannot tell them apart and
            // nullness is checked on its own.
            EXPECT_EQ(q.text(c).isNull(), f.AsString().isNull());
            // the last row repeats the one before: its values shared, as they read
            EXPECT_EQ(q.variant(c), f.AsVariant());
            // QVariant may call two numbers of different types equal, so the types are compared as
            // well.
            EXPECT_EQ(q.variant(c).metaType(), f.AsVariant().metaType());
            if (c != 2 && c != 4) // not the texts
            {
                EXPECT_EQ(q.integer(c), f.AsInteger());
            }
            if (c == 0 || c == 1 || c == 5) // the numbers
            {
                // For a NULL, money gives no value while AsCurrency gives zero, so the expected
                // side has to translate one into the other.
                EXPECT_EQ(q.money(c), f.IsNull() ? std::nullopt : std::optional<Money>(f.AsCurrency()));
            }
        }
    EXPECT_EQ(linhas, 6);
    // Positions start at 0 and the name ignores case, so V is found as the fifth column. An
    // unknown name gives -1.
    EXPECT_EQ(q.indexOf(QStringLiteral("V")), 4);
    EXPECT_EQ(q.indexOf(QStringLiteral("nenhum")), -1);
}

// The quoted aliases keep their capitals, so one row holds two columns that differ only by case. A
// lookup always takes the first, even when the second matches the spelling exactly.
TEST_F(DbQueryTest, FieldsByNameIgnoreCaseTakeTheFirstAndFollowANewStatement)
{
    DbQuery q(&conn);
    q.Open(QStringLiteral("SELECT 1 AS \"Valor\", 2 AS valor, 3 AS \"NOME\""));
    const struct
    {
        const char *name;
        qint64 value;
    } cases[] = {{"Valor", 1}, {"valor", 1}, {"VALOR", 1}, {"nome", 3}, {"Nome", 3}};
    for (const auto &c : cases)
        EXPECT_EQ(q.FieldByName(QString::fromLatin1(c.name)).AsInteger(), c.value) << c.name;
    EXPECT_FALSE(q.FindField(QStringLiteral("id")).has_value());
    // the same query object over another statement reads the new columns
    q.Open(QStringLiteral("SELECT 7 AS id, 8 AS valor"));
    // In the first statement this name stood at position 0 and here it stands at 1, so a position
    // remembered from before would return 7 instead of 8.
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsInteger(), 8);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsInteger(), 7);
    EXPECT_FALSE(q.FindField(QStringLiteral("nome")).has_value());
    q.Close();
    // Once closed, the query has no columns left to find, although the same name was found just
    // before.
    EXPECT_FALSE(q.FindField(QStringLiteral("id")).has_value());
}

// prefixoLike must escape the wildcards and the backslash and still match whatever follows. Each
// prefix is chosen so that an unescaped pattern would give other rows: 10% would also find 10xoff.
TEST_F(DbQueryTest, PrefixPatternsTakeWildcardsLiterally)
{
    exec(QStringLiteral("INSERT INTO tq (id, nome) VALUES (1, '10%off'), (2, '10xoff'), (3, 'a_b'), (4, 'axb'), "
                        "(5, 'c\\d'), (6, 'cd')"));
    const struct
    {
        const char *prefix;
        QList<qint64> ids;
    } cases[] = {{"10%", {1}}, {"a_", {3}}, {"c\\", {5}}, {"", {1, 2, 3, 4, 5, 6}}};
    DbQuery q(&conn);
    for (const auto &c : cases)
    {
        // The statement must name the backslash as its escape character, the one the pattern is
        // built with. In SQL it is a single backslash.
        q.setSql(QStringLiteral("SELECT id FROM tq WHERE nome LIKE :p ESCAPE '\\' ORDER BY id"));
        q.ParamByName(QStringLiteral("p")).setAsString(db::prefixoLike(QString::fromLatin1(c.prefix)));
        q.Open();
        QList<qint64> ids;
        for (; !q.Eof(); q.Next())
            ids << q.Fields(0).AsInteger();
        EXPECT_EQ(ids, c.ids) << c.prefix;
    }
}

// Checks both kinds of message: a duplicate key gets a fixed text for the user, with the server's
// words kept in detail(), while a syntax error shows the server's text itself.
TEST_F(DbQueryTest, StatementErrorsCarryTheServerMessageAndState)
{
    DbQuery q(&conn);
    exec(QStringLiteral("INSERT INTO tq (id) VALUES (1)"));
    try
    {
        q.ExecSQL(QStringLiteral("INSERT INTO tq (id) VALUES (1)"));
        FAIL() << "duplicate accepted";
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.isUniqueViolation());
        // The constraint name is available only through the detail here, as the user's message
        // does not mention it.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("tq_pkey"))) << e.detail().toStdString();
        EXPECT_EQ(e.message(),
                  QStringLiteral("Registro já gravado por outra estação. Nada foi gravado; consulte novamente."));
    }
    try
    {
        q.Open(QStringLiteral("SELEC 1"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42601"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("SELEC")));
    }
    // the connection goes on working after an error in auto-commit
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1")), QStringLiteral("1"));
}

TEST_F(DbQueryTest, UnknownOrUnsetParametersAndFieldsAreErrors)
{
    DbQuery q(&conn);
    // The single colon marks the parameter and the double colon is PostgreSQL's cast, so the
    // parser must find a here and must not find a parameter called int.
    q.setSql(QStringLiteral("SELECT :a::int AS a"));
    // An unknown name fails at once, whereas a known one left without a value fails only when the
    // statement is opened.
    EXPECT_THROW(q.ParamByName(QStringLiteral("b")), DbError);
    try
    {
        q.Open();
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Parâmetro [a] sem valor."));
    }
    // The failed Open leaves the query usable: giving the missing value is enough.
    q.ParamByName(QStringLiteral("a")).setAsInteger(5);
    q.Open();
    try
    {
        q.FieldByName(QStringLiteral("nada"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42703"));
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'nada' não encontrado."));
    }
    // a new text forgets old values
    q.setSql(QStringLiteral("SELECT :a::int AS a"));
    // The text is identical to the earlier one, yet the value is gone, so it is the call to setSql
    // that clears the parameters.
    EXPECT_FALSE(q.ParamByName(QStringLiteral("a")).assigned());
}

// Covers a rollback, a commit, and a commit after a failed statement.
TEST_F(DbQueryTest, ExplicitTransactionsCommitOrRollBack)
{
    DbQuery q(&conn);
    conn.startTransaction();
    q.ExecSQL(QStringLiteral("INSERT INTO tq (id) VALUES (1)"));
    conn.rollback();
    EXPECT_EQ(count(), 0);

    conn.startTransaction();
    q.ExecSQL(QStringLiteral("INSERT INTO tq (id) VALUES (2)"));
    conn.commit();
    EXPECT_EQ(count(), 1);

    // a failed statement inside a transaction: the commit must not pretend it worked
    conn.startTransaction();
    q.ExecSQL(QStringLiteral("INSERT INTO tq (id) VALUES (3)"));
    // Id 2 is already stored, so this INSERT fails and PostgreSQL marks the transaction as
    // aborted. A COMMIT then only rolls back, without raising an error, so commit() has to notice
    // that and throw.
    EXPECT_THROW(q.ExecSQL(QStringLiteral("INSERT INTO tq (id) VALUES (2)")), DbError);
    try
    {
        conn.commit();
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Transação desfeita por erro anterior."));
    }
    // Although commit() threw, the transaction is over and needs no further rollback. Id 3 went
    // with it, which leaves the count at 1.
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(count(), 1);
}

// One statement is executed for several rows of parameter values, and either the whole batch is
// kept or none of it.
TEST_F(DbQueryTest, BatchedExecutionWritesAllRowsOrNone)
{
    DbQuery q(&conn);
    q.setSql(QStringLiteral("INSERT INTO tq (id, nome, valor) VALUES (:id, :nome, :valor)"));
    q.setArraySize(3);
    for (int i = 0; i < 3; ++i)
    {
        // The first argument is the row number within the batch, counted from 0 and kept below the
        // array size.
        q.ParamByName(QStringLiteral("id")).setValue(i, 10 + i);
        q.ParamByName(QStringLiteral("nome")).setValue(i, QStringLiteral("n%1").arg(i));
    }
    q.ParamByName(QStringLiteral("valor")).setAsCurrency(Money(5));  // same on every row
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(nome || '=' || valor, ',' ORDER BY id) FROM tq")),
              QStringLiteral("n0=5.0000,n1=5.0000,n2=5.0000"));

    // the last row collides: nothing of this batch stays
    q.setSql(QStringLiteral("INSERT INTO tq (id) VALUES (:id)"));
    q.ParamByName(QStringLiteral("id")).setValue(0, 20);
    q.ParamByName(QStringLiteral("id")).setValue(1, 21);
    // Id 10 was stored by the first batch, so rows 20 and 21 are accepted before this one
    // collides. The count staying at 3 shows that they were undone too.
    q.ParamByName(QStringLiteral("id")).setValue(2, 10);
    // The number of rows is passed directly here. After the failure no transaction may stay open
    // on the connection.
    EXPECT_THROW(q.Execute(3), DbError);
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(conn.inTransaction());
}

TEST_F(DbQueryTest, ServerFunctionAnswersInRetorno)
{
    // The first function catches the duplicate key itself, so the caller receives a text in
    // retorno and no DbError. The second has no OUT parameter and just returns a number.
    exec(QStringLiteral(
        "CREATE FUNCTION ins_tq_001(p_id integer, p_nome text, OUT retorno text) AS $$ BEGIN "
        "INSERT INTO tq (id, nome) VALUES (p_id, p_nome); retorno := 'Ok - ' || p_id; "
        "EXCEPTION WHEN unique_violation THEN retorno := 'Registro já existe'; END $$ LANGUAGE plpgsql;"
        "CREATE FUNCTION conta_tq() RETURNS bigint AS $$ SELECT count(*) FROM tq $$ LANGUAGE sql;"));
    db::DbStoredProc sp(&conn);
    sp.setStoredProcName(QStringLiteral("ins_tq_001"));
    sp.ParamByName(QStringLiteral("p_id")).setAsInteger(4);
    sp.ParamByName(QStringLiteral("p_nome")).setAsString(QStringLiteral("quatro"));
    sp.ExecProc();
    EXPECT_EQ(sp.retorno(), QStringLiteral("Ok - 4"));
    // The parameters keep their values between calls, so this repeats id 4 and meets the row
    // written by the first call.
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName(QStringLiteral("retorno")).AsString(), QStringLiteral("Registro já existe"));

    sp.setStoredProcName(QStringLiteral("conta_tq"));
    sp.ExecProc();
    // A function without an OUT parameter is read through retorno() too, and its bigint arrives as
    // text.
    EXPECT_EQ(sp.retorno(), QStringLiteral("1"));

    // A function name cannot be bound as a parameter, so one that carries further SQL must be
    // refused. The count that follows would fail if the table had been dropped.
    sp.setStoredProcName(QStringLiteral("conta_tq(); DROP TABLE tq; --"));
    EXPECT_THROW(sp.ExecProc(), DbError);
    EXPECT_EQ(count(), 1);
}

// A session ended by the server is replaced when the next statement runs, without the caller
// opening it again.
TEST_F(DbQueryTest, ReconnectsOnDemandAfterTheSessionDrops)
{
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    db::DbConnection other;
    other.setParams(database->params());
    other.open();
    // The second argument makes the server wait until the session has really ended. Without it the
    // next statement could still reach the old session.
    other.execScript(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 41 + 1")), QStringLiteral("42"));
    // A different backend process proves that a new session answered.
    EXPECT_NE(scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
}

// Closing the connection on purpose is unlike losing it: the next statement must fail and must not
// reopen the session.
TEST_F(DbQueryTest, ClosedConnectionRefusesStatements)
{
    conn.close();
    DbQuery q(&conn);
    try
    {
        q.Open(QStringLiteral("SELECT 1"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("08003"));
        EXPECT_EQ(e.message(), QStringLiteral("Conexão com o Banco de Dados não está aberta."));
    }
}

// Both failures happen in open(), on the same connection object, and must be told apart by their
// message.
TEST(DbConnection, UnreachableServerAndWrongPasswordFailClearly)
{
    db::DbConnection c;
    db::ConnectionParams p = testdb::serverParams(QStringLiteral("postgres"));
    p.server = QStringLiteral("127.0.0.1");
    // Nothing is expected to listen on this port, so the attempt is refused at once instead of
    // waiting for a time-out.
    p.port = QStringLiteral("1");
    c.setParams(p);
    try
    {
        c.open();
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("08001"));
        EXPECT_TRUE(e.isConnectionError());
        // libpq's own reason: a server that is down reads differently from a wrong password
        EXPECT_TRUE(e.message().contains(QStringLiteral("Connection refused"))) << e.message().toStdString();
    }
    EXPECT_FALSE(c.connected());

    // Starts again from the server's own parameters, so that the password is the one thing wrong.
    // The server must ask for a password for this test to pass.
    p = testdb::serverParams(QStringLiteral("postgres"));
    p.password = QStringLiteral("errada");
    c.setParams(p);
    try
    {
        c.open();
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password authentication failed")));
        // The message may say that the login failed but must not repeat the password that was
        // tried.
        EXPECT_FALSE(e.message().contains(QStringLiteral("errada")));
    }
}
}
