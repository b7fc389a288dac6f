#pragma once

#include <QString>
#include <QStringView>

namespace db
{
class DbStoredProc;

// A server function's answer in `retorno`. Only the success form counts as success (as a rule text beginning
// with "Ok"); anything else, an empty answer included, is the function's refusal, shown to the user as it is.
struct FunctionAnswer
{
    QString text;
    bool ok = false;

    explicit operator bool() const { return ok; }
    // The text after the success form, e.g. "Ok - 15 - gravado" gives " - 15 - gravado".
    QString rest(QStringView success = u"Ok") const { return ok ? text.mid(success.size()) : QString(); }
};

FunctionAnswer answerOf(const QString &retorno, QStringView success = u"Ok");
FunctionAnswer answerOf(const DbStoredProc &proc, QStringView success = u"Ok");
// A function whose success is exactly one word ("OK"): a text that only begins with it is a refusal too.
FunctionAnswer wholeAnswerOf(const QString &retorno, QStringView success);
} // namespace db
