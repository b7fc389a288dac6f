#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The expression language of the templates: data only, no scripting.
//   literals     12  1.5  'text' ('' inside is one quote)
//   fields       frxDBDataset1."campo"  or  <frxDBDataset1."campo">
//   names        LojaAtual  Page#  TotalPages#  Line#  Date  Time  (variables, built-ins, the report's value callback)
//   operators    + - * /  = <> < > <= >=  and or not  ( )
//   functions    SUM(expr[, band])  AVG(expr[, band])  MIN(expr[, band])  MAX(expr[, band])  COUNT([band])
//                IIF(condition, then, else)
namespace report
{
// A template or evaluation error, with a message fit to show.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Running state of one SUM/COUNT/AVG/MIN/MAX in a template. Fed row by row by the engine.
class Aggregate
{
public:
    enum class Func
    {
        Sum,
        Count,
        Avg,
        Min,
        Max
    };

    Aggregate(Func func, QString bandName) : m_func(func), m_bandName(std::move(bandName)) {}

    Func func() const { return m_func; }
    const QString &bandName() const { return m_bandName; }

    void reset();
    void add(const QVariant &value); // COUNT ignores the value
    QVariant result() const;

private:
    Func m_func;
    QString m_bandName;
    qint64 m_count = 0;
    Money m_sum;
    double m_doubleSum = 0;
    bool m_double = false; // a floating value was added: the sum goes on in double
    QVariant m_min;
    QVariant m_max;
};

// What an expression reads while it is evaluated.
class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString &dataset, const QString &field) = 0; // throws ReportError
    virtual QVariant name(const QString &name) = 0;                           // throws ReportError
    virtual QVariant aggregate(const Aggregate &agg) { return agg.result(); }
};

struct ExprNode;
struct AggregateUse;

class Expr
{
public:
    Expr() = default;

    // Parses one expression; aggregates found are appended to *aggregates with the argument each is fed with.
    static Expr parse(const QString &text, std::vector<AggregateUse> *aggregates = nullptr); // throws ReportError

    bool isNull() const { return !m_root; }
    QVariant eval(EvalContext &ctx) const;

    // Every dataset field the expression reads, aggregate arguments included.
    void forEachField(const std::function<void(const QString &dataset, const QString &field)> &fn) const;

private:
    explicit Expr(std::shared_ptr<const ExprNode> root) : m_root(std::move(root)) {}
    friend class ExprParser;

    std::shared_ptr<const ExprNode> m_root;
};

struct AggregateUse
{
    std::shared_ptr<Aggregate> aggregate;
    Expr argument; // empty for COUNT
};

// Value helpers shared by the engine and the formats.
bool isNumber(const QVariant &v);
// Money when the value is exact (money, integer, decimal text), nullopt for anything else.
std::optional<Money> toMoney(const QVariant &v);
std::optional<double> toDouble(const QVariant &v);
bool toBool(const QVariant &v);
// The display of a value without a format: numbers with a decimal comma, dates dd/mm/yyyy.
QString toText(const QVariant &v);
} // namespace report
