/*
 * Checks two text functions against tables of inputs: one turns :name parameters into $n and lists
 * their names, the other accepts or refuses an identifier.
 */
#include "platform/db/SqlParams.h"

#include <gtest/gtest.h>

namespace
{
TEST(SqlParams, RewritesNamesAndLeavesQuotedTextCastsAndCommentsAlone)
{
    // A repeated name keeps its number, so ":x::int + :x" gives "$1::int + $1" and the single name
    // "x". The cast and the slice [1:2] stay as they are.
    struct Case
    {
        const char *sql;
        const char *text;
        QStringList names;
    } cases[] = {
        {"select * from t where a=:a and b = :B", "select * from t where a=$1 and b = $2", {"a", "B"}},
        {"select :x::int + :x", "select $1::int + $1", {"x"}},
        {"select ':nao', \":nem\", 'it''s :no' from t where c=:sim", "select ':nao', \":nem\", 'it''s :no' from t where c=$1", {"sim"}},
        {"select $$ :dentro $$, $f$ :x $f$ || :fora", "select $$ :dentro $$, $f$ :x $f$ || $1", {"fora"}},
        {"select 1 -- :comentario\n, :p /* :bloco */", "select 1 -- :comentario\n, $1 /* :bloco */", {"p"}},
        {"select E'a\\':x', :y", "select E'a\\':x', $1", {"y"}},
        {"select a[1:2] from t", "select a[1:2] from t", {}},
        {"select :ação", "select $1", {"ação"}},
    };
    for (const auto &c : cases)
    {
        const db::ParsedSql p = db::parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(SqlParams, PlainIdentifiers)
{
    EXPECT_TRUE(db::isPlainIdentifier(QStringLiteral("ins_Nota_001")));
    // A dot is refused as well, so a schema-qualified name does not count as plain.
    for (const char *bad : {"", "1abc", "a;drop", "a b", "a\"", "public.f"})
        EXPECT_FALSE(db::isPlainIdentifier(QString::fromLatin1(bad))) << bad;
}
}
