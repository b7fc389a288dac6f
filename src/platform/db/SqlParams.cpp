/*
 * Rewrites SQL text before it reaches the server and builds fragments for it. parseNamedParams
 * walks the statement once, left to right, copying what it must not touch in whole stretches and
 * swapping each parameter for its number. The parameter names are collected in order of first use,
 * so a caller can bind the values by position. The other functions check a name, or escape a text,
 * meant for the statement.
 */
#include "platform/db/SqlParams.h"

#include <QRegularExpression>

namespace db
{
namespace
{
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
}

ParsedSql parseNamedParams(const QString &sql, const std::function<QString(qsizetype)> &placeholder)
{
    ParsedSql out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies the text from i up to end unchanged and moves i there; apart from the parameter
    // branch, each branch advances through it.
    auto copyUntil = [&](qsizetype end) {
        out.text += sql.mid(i, end - i);
        i = end;
    };
    while (i < n)
    {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"')
        {
            // quoted text or name; a doubled quote stays inside; E'..' also honours backslashes
            const bool backslash = c == u'\'' && i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e')
                                   && (i < 2 || !isIdentPart(sql[i - 2]));
            qsizetype j = i + 1;
            while (j < n)
            {
                // In E'it\'s' the backslash and the character after it are skipped together, so
                // the escaped quote does not close the text.
                if (backslash && sql[j] == u'\\')
                    j += 2;
                else if (sql[j] == c)
                {
                    if (j + 1 < n && sql[j + 1] == c)
                        j += 2;
                    else
                        break;
                }
                else
                    ++j;
            }
            // An unclosed quote leaves j at n or, after a final backslash, at n + 1; min keeps the
            // copy inside the text.
            copyUntil(std::min(j + 1, n));
        }
        else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-')
        {
            qsizetype j = sql.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        }
        else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*')
        {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        }
        else if (c == u'$' && (i == 0 || !isIdentPart(sql[i - 1])))
        {
            // dollar quoting: $tag$ ... $tag$
            static const QRegularExpression tagRe(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
            // \G ties the match to position i, so a tag further on is not taken for this one. "$1"
            // has no closing "$" and is copied as plain text.
            const auto m = tagRe.match(sql, i);
            if (m.hasMatch())
            {
                const QString tag = m.captured(0);
                qsizetype j = sql.indexOf(tag, i + tag.size());
                copyUntil(j < 0 ? n : j + tag.size());
            }
            else
                copyUntil(i + 1);
        }
        else if (c == u':')
        {
            // Both colons go at once; otherwise the second one in "x::int" would look like the
            // start of a parameter.
            if (i + 1 < n && sql[i + 1] == u':')
                copyUntil(i + 2);
            else if (i + 1 < n && isIdentStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':'))
            {
                qsizetype j = i + 1;
                while (j < n && isIdentPart(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                // Names are compared without case: "a = :id OR b = :ID" gives "a = $1 OR b = $1"
                // and names holds only "id".
                qsizetype idx = -1;
                for (qsizetype k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0)
                        idx = k;
                if (idx < 0)
                {
                    out.names << name;
                    idx = out.names.size() - 1;
                }
                out.text += placeholder ? placeholder(idx) : u'$' + QString::number(idx + 1);
                i = j;
            }
            else
                copyUntil(i + 1);
        }
        else
            copyUntil(i + 1);
    }
    return out;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString likeContaining(QString text)
{
    // The backslash goes first, or it would double the ones added for the wildcards. "5%" becomes
    // "%5\%%".
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return u'%' + text + u'%';
}
}
