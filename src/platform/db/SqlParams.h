#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
// Statement text with ":name" parameters rewritten as "$n". Quoted texts, quoted names, dollar-quoted bodies,
// comments and "::" casts are left alone; one name used twice takes one number.
struct ParsedSql
{
    QString text;
    QStringList names;  // names[n-1] is "$n"
};

// placeholder, when given, writes the text of parameter n (0-based) in its place instead of "$n+1".
ParsedSql parseNamedParams(const QString &sql, const std::function<QString(qsizetype)> &placeholder = {});

// A name that goes into statement text (function, table, column): letters, digits and "_", not starting with a digit.
bool isPlainIdentifier(const QString &name);

// A LIKE pattern that finds the text anywhere, its wildcards taken literally; the statement says ESCAPE '\'.
QString likeContaining(QString text);
}
