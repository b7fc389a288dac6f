/*
 * Turns the text of a report expression into a tree of nodes, evaluates that tree against an
 * EvalContext, and keeps running totals for the aggregate functions. ExprParser descends by
 * operator precedence and hands back an Expr holding the root; evalNode later walks that root and
 * asks the context for fields, names and aggregate results. Evaluating does not feed an aggregate:
 * parsing puts the Aggregate and its argument into the caller's list, and values must reach add()
 * before the result means anything. The conversion helpers at the end set the shared rules for
 * numbers, truth and text, with Money preferred and double used once a floating value takes part.
 * Failures surface as ReportError.
 */
#include "platform/report/ReportExpression.h"

#include "platform/sys/BrFormat.h"

#include <QTime>

namespace report
{
// One node of a parsed expression. The parser sets kind and the members that kind needs; evalNode
// dereferences children without checking, so a new kind must fill whatever its evaluation reads.
// Nodes are const once linked into a tree, which lets copies of an Expr share them.
struct ExprNode
{
    enum Kind
    {
        Const,
        Field,
        Name,
        Neg,
        Not,
        Binary,
        Iif,
        Agg
    } kind;
    // Set for Const nodes: a LongLong, Money, double or text literal.
    QVariant value;
    QString a; // dataset, name or operator
    QString b; // field
    // Operands: l alone for Neg and Not, l and r for Binary; for Iif, c is the condition, l the
    // value when true and r the value when false.
    std::shared_ptr<const ExprNode> l, r, c;
    // The pointer is shared but the Aggregate stays mutable, so totals gathered through the
    // caller's list are what this node reports.
    std::shared_ptr<Aggregate> agg;
    // Kept so that forEachField also finds fields used inside an aggregate; evalNode never
    // evaluates it.
    Expr aggArg;
};

namespace
{
using NodePtr = std::shared_ptr<const ExprNode>;

// The id is known only at run time, which is why callers test it with an if instead of a case
// label.
int moneyTypeId()
{
    static const int id = qMetaTypeId<Money>();
    return id;
}

// Returns -1, 0 or 1 for numbers and dates, otherwise the sign of a case-sensitive text
// comparison. Values of different families meet as text: the number 9 against the text '10'
// compares "9" with "10" and comes out greater.
int compareValues(const QVariant &x, const QVariant &y)
{
    if (isNumber(x) && isNumber(y))
    {
        // Money on both sides compares exactly; a floating value makes toMoney return nothing and
        // moves both sides to double.
        const auto mx = toMoney(x), my = toMoney(y);
        if (mx && my)
            return *mx < *my ? -1 : (*my < *mx ? 1 : 0);
        const double dx = toDouble(x).value_or(0), dy = toDouble(y).value_or(0);
        return dx < dy ? -1 : (dy < dx ? 1 : 0);
    }
    if (x.typeId() == QMetaType::QDate && y.typeId() == QMetaType::QDate)
        return x.toDate() < y.toDate() ? -1 : (y.toDate() < x.toDate() ? 1 : 0);
    if (x.typeId() == QMetaType::QDateTime && y.typeId() == QMetaType::QDateTime)
        return x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
    return QString::compare(toText(x), toText(y));
}

// Numeric arithmetic: exact in Money unless a floating value takes part.
QVariant arithmetic(QChar op, const QVariant &x, const QVariant &y)
{
    // A null operand becomes zero here, so dividing by null ends in the division by zero error.
    // Booleans and dates convert to neither Money nor double and raise the non-numeric error
    // below.
    const auto mx = toMoney(x), my = toMoney(y);
    if (mx && my)
    {
        switch (op.unicode())
        {
        case '+':
            return QVariant::fromValue(*mx + *my);
        case '-':
            return QVariant::fromValue(*mx - *my);
        case '*':
            return QVariant::fromValue(*mx * *my);
        // The default branch is division; callers pass only +, -, * and /.
        default:
            if (my->isZero())
                throw ReportError(QStringLiteral("Divisão por zero."));
            return QVariant::fromValue(*mx / *my);
        }
    }
    const auto dx = toDouble(x), dy = toDouble(y);
    if (!dx || !dy)
        throw ReportError(
            QStringLiteral("Valor não numérico na expressão: '%1' %2 '%3'.").arg(toText(x), QString(op), toText(y)));
    switch (op.unicode())
    {
    case '+':
        return *dx + *dy;
    case '-':
        return *dx - *dy;
    case '*':
        return *dx * *dy;
    default:
        if (*dy == 0)
            throw ReportError(QStringLiteral("Divisão por zero."));
        return *dx / *dy;
    }
}

QVariant evalNode(const ExprNode &n, EvalContext &ctx)
{
    switch (n.kind)
    {
    case ExprNode::Const:
        return n.value;
    case ExprNode::Field:
        return ctx.field(n.a, n.b);
    case ExprNode::Name:
        return ctx.name(n.a);
    case ExprNode::Neg:
        // Negation is zero minus the operand, so it follows the same conversions and errors as
        // subtraction and keeps Money exact.
        return arithmetic(u'-', QVariant::fromValue(Money()), evalNode(*n.l, ctx));
    case ExprNode::Not:
        return !toBool(evalNode(*n.l, ctx));
    case ExprNode::Iif:
        // Only the chosen branch is evaluated, so IIF(x = 0, 0, 10 / x) does not divide when x is
        // zero.
        return toBool(evalNode(*n.c, ctx)) ? evalNode(*n.l, ctx) : evalNode(*n.r, ctx);
    case ExprNode::Agg:
        return ctx.aggregate(*n.agg);
    case ExprNode::Binary:
        break;
    }
    const QString &op = n.a;
    // "and" and "or" are handled before both operands are evaluated, so the right side is skipped
    // once the left side decides the answer.
    if (op == QLatin1String("and"))
        return toBool(evalNode(*n.l, ctx)) && toBool(evalNode(*n.r, ctx));
    if (op == QLatin1String("or"))
        return toBool(evalNode(*n.l, ctx)) || toBool(evalNode(*n.r, ctx));
    const QVariant x = evalNode(*n.l, ctx);
    const QVariant y = evalNode(*n.r, ctx);
    if (op == QLatin1String("+"))
    {
        // Texts join, as the templates' expressions expect; numbers add.
        const bool textual = (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString);
        // One text operand is enough to join, and chains group from the left: 'R' + 1 + 2 gives
        // "R12", while 1 + 2 + 'R' gives "3R".
        if (textual)
            return toText(x) + toText(y);
        return arithmetic(u'+', x, y);
    }
    if (op.size() == 1 && QStringLiteral("-*/").contains(op[0]))
        return arithmetic(op[0], x, y);
    const int c = compareValues(x, y);
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    // The parser produces no other operator, so what remains is ">=". An operator added to the
    // parser needs its own test above, or it would be evaluated as this one.
    return c >= 0;
}

// Calls fn once per occurrence, so a field used twice is reported twice. Both branches of an IIF
// are visited, whichever one evaluation would pick.
void visitFields(const ExprNode &n, const std::function<void(const QString &, const QString &)> &fn)
{
    if (n.kind == ExprNode::Field)
        fn(n.a, n.b);
    for (const NodePtr &child : {n.l, n.r, n.c})
        if (child)
            visitFields(*child, fn);
    // An aggregate has no l, r or c; its argument is a separate Expr, walked through its own root.
    if (n.kind == ExprNode::Agg)
        n.aggArg.forEachField(fn);
}
} // namespace

// Single-use recursive descent parser, with one method per precedence level. From loosest to
// tightest: or, and, not, comparison, + and -, * and /, unary minus, primary. Thus 1 + 2 * 3
// parses the product first, and "not a = b" negates the whole comparison.
class ExprParser
{
public:
    ExprParser(const QString &text, std::vector<AggregateUse> *aggs) : m_s(text), m_aggs(aggs) {}

    Expr run()
    {
        skipSpace();
        if (atEnd())
            throw error(QStringLiteral("Expressão vazia"));
        NodePtr n = parseOr();
        skipSpace();
        // The grammar stops at the first thing it cannot continue with, so leftovers must be
        // rejected here; otherwise "1 2" would pass as 1.
        if (!atEnd())
            throw error(QStringLiteral("Texto inesperado"));
        return Expr(n);
    }

private:
    // The reported position counts from 1 and is where parsing stopped, which can lie after the
    // start of the offending item.
    ReportError error(const QString &what) const
    {
        return ReportError(QStringLiteral("%1 na expressão \"%2\" (posição %3).").arg(what, m_s).arg(m_pos + 1));
    }
    bool atEnd() const { return m_pos >= m_s.size(); }
    // Past the end this yields a null QChar, which matches no letter, digit or symbol, so callers
    // can look ahead without a bounds check.
    QChar peek(int ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : QChar(); }
    void skipSpace()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    // Consumes sym if it comes next. Leading spaces are skipped even when it does not match, which
    // is harmless to the alternatives tried afterwards.
    bool accept(const QString &sym)
    {
        skipSpace();
        if (m_s.mid(m_pos, sym.size()) != sym)
            return false;
        m_pos += sym.size();
        return true;
    }
    void expect(const QString &sym)
    {
        if (!accept(sym))
            throw error(QStringLiteral("Esperado \"%1\"").arg(sym));
    }
    static bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    // A keyword stands alone: "and" but not "andar".
    bool acceptKeyword(const QString &kw)
    {
        skipSpace();
        // Looks at the character after the word: in "order" the "or" is followed by "d", so the
        // text stays available as a name.
        if (m_s.mid(m_pos, kw.size()).compare(kw, Qt::CaseInsensitive) != 0 || identChar(peek(int(kw.size()))))
            return false;
        m_pos += kw.size();
        return true;
    }
    QString ident()
    {
        skipSpace();
        if (!identStart(peek()))
            throw error(QStringLiteral("Nome esperado"));
        const qsizetype start = m_pos;
        while (!atEnd() && identChar(peek()))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }
    // Must be called with m_pos on the opening quote. A doubled quote inside stands for one, so
    // 'a''b' yields a'b.
    QString quoted(QChar q)
    {
        ++m_pos;
        QString out;
        while (true)
        {
            if (atEnd())
                throw error(QStringLiteral("Texto sem fim"));
            const QChar c = peek();
            ++m_pos;
            if (c == q)
            {
                if (peek() == q)
                {
                    out += q;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }
    // Loops pass the tree built so far as l, which makes operators of one level group to the left:
    // 10 - 3 - 2 is (10 - 3) - 2.
    NodePtr binary(const QString &op, NodePtr l, NodePtr r)
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Binary;
        n->a = op;
        n->l = std::move(l);
        n->r = std::move(r);
        return n;
    }

    NodePtr parseOr()
    {
        // Parentheses, IIF branches and aggregate arguments re-enter the grammar through parseOr,
        // so counting depth here covers them; "not" and unary minus recurse by themselves and
        // count their own levels.
        return nested(
            [this]
            {
                NodePtr n = parseAnd();
                while (acceptKeyword(QStringLiteral("or")))
                    n = binary(QStringLiteral("or"), n, parseAnd());
                return n;
            });
    }
    NodePtr parseAnd()
    {
        NodePtr n = parseNot();
        while (acceptKeyword(QStringLiteral("and")))
            n = binary(QStringLiteral("and"), n, parseNot());
        return n;
    }
    NodePtr parseNot()
    {
        if (acceptKeyword(QStringLiteral("not")))
        {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Not;
            n->l = nested([this] { return parseNot(); });
            return n;
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr n = parseAdditive();
        // Two-character operators come first: if "<" were tried before "<=", "a <= b" would leave
        // "= b" behind and fail. Only one comparison is taken per level, so "a = b = c" is
        // rejected unless parenthesised.
        for (const char *op : {"<>", "<=", ">=", "=", "<", ">"})
            if (accept(QString::fromLatin1(op)))
                return binary(QString::fromLatin1(op), n, parseAdditive());
        return n;
    }
    NodePtr parseAdditive()
    {
        NodePtr n = parseMultiplicative();
        while (true)
        {
            if (accept(QStringLiteral("+")))
                n = binary(QStringLiteral("+"), n, parseMultiplicative());
            else if (accept(QStringLiteral("-")))
                n = binary(QStringLiteral("-"), n, parseMultiplicative());
            else
                return n;
        }
    }
    NodePtr parseMultiplicative()
    {
        NodePtr n = parseUnary();
        while (true)
        {
            if (accept(QStringLiteral("*")))
                n = binary(QStringLiteral("*"), n, parseUnary());
            else if (accept(QStringLiteral("/")))
                n = binary(QStringLiteral("/"), n, parseUnary());
            else
                return n;
        }
    }
    NodePtr parseUnary()
    {
        if (accept(QStringLiteral("-")))
        {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Neg;
            n->l = nested([this] { return parseUnary(); });
            return n;
        }
        return parsePrimary();
    }
    // One more nesting level: bounded so that no template can exhaust the stack.
    template <typename F> NodePtr nested(F parse)
    {
        // The outermost parseOr already uses one level, so 99 nested parentheses pass and the
        // hundredth throws. The counter is not restored on a throw, which is fine because the
        // parser is dropped with it.
        if (++m_depth > 100)
            throw error(QStringLiteral("Expressão aninhada demais"));
        NodePtr n = parse();
        --m_depth;
        return n;
    }

    NodePtr number()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek().isDigit())
            ++m_pos;
        // The dot belongs to the number only when a digit follows it.
        if (peek() == u'.' && peek(1).isDigit())
        {
            ++m_pos;
            while (!atEnd() && peek().isDigit())
                ++m_pos;
        }
        const QString text = m_s.mid(start, m_pos - start);
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Const;
        const qsizetype dot = text.indexOf(u'.');
        if (dot < 0)
            n->value = text.toLongLong();
        else if (text.size() - dot - 1 <= 4)
            n->value = QVariant::fromValue(*Money::fromString(text));
        else
            n->value = text.toDouble();
        return n;
    }

    // dataset."field"
    NodePtr fieldOrName(const QString &first)
    {
        skipSpace();
        // The dot and the quote must touch; spaces are allowed only before the dot. Without this
        // pair the identifier is a plain name.
        if (peek() == u'.' && peek(1) == u'"')
        {
            ++m_pos;
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Field;
            n->a = first;
            n->b = quoted(u'"');
            return n;
        }
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Name;
        n->a = first;
        return n;
    }

    NodePtr parsePrimary()
    {
        skipSpace();
        const QChar c = peek();
        if (c.isDigit())
            return number();
        if (c == u'\'')
        {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Const;
            n->value = quoted(u'\'');
            return n;
        }
        if (accept(QStringLiteral("(")))
        {
            NodePtr n = parseOr();
            expect(QStringLiteral(")"));
            return n;
        }
        // At the start of an operand "<" opens a bracketed reference such as <total> or <ds."f">.
        // Comparison operators are looked for only after a complete operand, so "a < <b>" is not
        // ambiguous.
        if (accept(QStringLiteral("<")))
        {
            NodePtr n = fieldOrName(ident());
            expect(QStringLiteral(">"));
            return n;
        }
        if (!identStart(c))
            throw error(atEnd() ? QStringLiteral("Fim inesperado") : QStringLiteral("Símbolo inesperado"));
        const QString name = ident();
        skipSpace();
        // Only a following parenthesis makes a function call, so "sum" on its own is an ordinary
        // name.
        if (peek() == u'(')
            return call(name);
        return fieldOrName(name);
    }

    NodePtr call(const QString &name)
    {
        expect(QStringLiteral("("));
        const QString upper = name.toUpper();
        if (upper == QLatin1String("IIF"))
        {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Iif;
            n->c = parseOr();
            expect(QStringLiteral(","));
            n->l = parseOr();
            expect(QStringLiteral(","));
            n->r = parseOr();
            expect(QStringLiteral(")"));
            return n;
        }
        static const QList<std::pair<QString, Aggregate::Func>> funcs = {
            {QStringLiteral("SUM"), Aggregate::Func::Sum},
            {QStringLiteral("COUNT"), Aggregate::Func::Count},
            {QStringLiteral("AVG"), Aggregate::Func::Avg},
            {QStringLiteral("MIN"), Aggregate::Func::Min},
            {QStringLiteral("MAX"), Aggregate::Func::Max}};
        for (const auto &[fname, func] : funcs)
        {
            if (upper != fname)
                continue;
            // A caller that passes no list has nowhere to collect aggregates, so they are refused
            // while parsing instead of staying empty at evaluation.
            if (!m_aggs)
                throw error(QStringLiteral("%1 não é permitido aqui").arg(fname));
            Expr argument;
            QString band;
            // COUNT takes just an optional band name, as in COUNT() or COUNT(b); the others need
            // an expression first, as in SUM(x, b). The band stays empty when it is left out.
            if (func == Aggregate::Func::Count)
            {
                skipSpace();
                if (peek() != u')')
                    band = ident();
            }
            else
            {
                argument = Expr(parseOr());
                if (accept(QStringLiteral(",")))
                    band = ident();
            }
            expect(QStringLiteral(")"));
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Agg;
            n->agg = std::make_shared<Aggregate>(func, band);
            n->aggArg = argument;
            // The list and the node refer to the same Aggregate. An inner aggregate is pushed
            // before the one around it, because the argument is parsed first.
            m_aggs->push_back({n->agg, argument});
            return n;
        }
        throw error(QStringLiteral("Função desconhecida \"%1\"").arg(name));
    }

    // A reference, so the text must outlive the parser; Expr::parse guarantees it by running the
    // parser within one statement.
    const QString &m_s;
    // Null means that aggregates are not allowed in this expression.
    std::vector<AggregateUse> *m_aggs;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

Expr Expr::parse(const QString &text, std::vector<AggregateUse> *aggregates)
{
    return ExprParser(text, aggregates).run();
}

// An Expr without a root evaluates to a null QVariant instead of failing.
QVariant Expr::eval(EvalContext &ctx) const
{
    return m_root ? evalNode(*m_root, ctx) : QVariant();
}

void Expr::forEachField(const std::function<void(const QString &, const QString &)> &fn) const
{
    if (m_root)
        visitFields(*m_root, fn);
}

void Aggregate::reset()
{
    m_count = 0;
    m_sum = Money();
    m_doubleSum = 0;
    m_double = false;
    m_min = QVariant();
    m_max = QVariant();
}

// Takes one value into the running state. Count ignores the value itself; Min and Max skip nulls
// and keep the first of equal values.
void Aggregate::add(const QVariant &value)
{
    ++m_count;
    switch (m_func)
    {
    case Func::Count:
        return;
    case Func::Sum:
    case Func::Avg:
    {
        // Blank text is skipped here because it would otherwise reach the non-numeric error.
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
            return;
        if (!m_double)
            if (const auto m = toMoney(value))
            {
                m_sum += *m;
                return;
            }
        const auto d = toDouble(value);
        if (!d)
            throw ReportError(QStringLiteral("Valor não numérico em soma: '%1'.").arg(toText(value)));
        // The first floating value moves the exact sum over to double, once, and later values
        // follow it there. With 10.50 and 2 already in m_sum, adding 0.25 as a double starts from
        // 12.5 and gives 12.75.
        if (!m_double)
        {
            m_double = true;
            m_doubleSum = m_sum.toDouble();
        }
        m_doubleSum += *d;
        return;
    }
    case Func::Min:
        if (!value.isNull() && (m_min.isNull() || compareValues(value, m_min) < 0))
            m_min = value;
        return;
    case Func::Max:
        if (!value.isNull() && (m_max.isNull() || compareValues(value, m_max) > 0))
            m_max = value;
        return;
    }
}

QVariant Aggregate::result() const
{
    switch (m_func)
    {
    case Func::Count:
        return m_count;
    case Func::Sum:
        return m_double ? QVariant(m_doubleSum) : QVariant::fromValue(m_sum);
    case Func::Avg:
        // No values added yields zero and avoids a division by zero.
        if (m_count == 0)
            return QVariant::fromValue(Money());
        return m_double ? QVariant(m_doubleSum / double(m_count)) : QVariant::fromValue(m_sum / Money(int(m_count)));
    case Func::Min:
        return m_min;
    case Func::Max:
        return m_max;
    }
    return {};
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId())
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return v.typeId() == moneyTypeId();
    }
}

// Floating values and unsupported types return nothing, and arithmetic, compareValues and
// Aggregate::add rely on that to switch to double. Null counts as zero.
std::optional<Money> toMoney(const QVariant &v)
{
    if (v.isNull())
        return Money();
    if (v.typeId() == moneyTypeId())
        return v.value<Money>();
    switch (v.typeId())
    {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Money::fromRaw(v.toLongLong() * Money::Scale);
    case QMetaType::QString:
    {
        // Texts handed by the windows carry the Brazilian form; texts from the database the "." form.
        const QString t = v.toString().trimmed();
        // The order matters for a text that both forms accept: the Brazilian reading wins.
        if (auto m = br::parseMoney(t))
            return m;
        return Money::fromString(t);
    }
    default:
        return std::nullopt;
    }
}

// Floating types are read directly because toMoney refuses them; the rest goes through Money, so
// null gives 0 here too.
std::optional<double> toDouble(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toDouble();
    if (const auto m = toMoney(v))
        return m->toDouble();
    return std::nullopt;
}

// Numbers are true when not zero. Text is true only as "true" or "sim", ignoring case and outer
// spaces, so null, dates and the text "1" are false.
bool toBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return toDouble(v).value_or(0) != 0;
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0;
}

// Display form, also used when texts are joined and when values of different types are compared,
// so a change of format here can change the result of a comparison.
QString toText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == moneyTypeId())
    {
        QString t = v.value<Money>().toString();
        // Relies on toString writing a decimal point, since the loop would otherwise eat zeros of
        // the whole part: "100.0000" shrinks to "100." and then to "100".
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t.replace(u'.', br::DecimalSeparator);
    }
    switch (v.typeId())
    {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 held as doubles prints
        // 0.3 with the local separator.
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', br::DecimalSeparator);
    case QMetaType::QDate:
        return br::formatDate(v.toDate());
    case QMetaType::QDateTime:
        return br::formatDateTime(v.toDateTime());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    // Binary data has no text form and yields an empty string.
    case QMetaType::QByteArray:
        return {};
    default:
        return v.toString();
    }
}
} // namespace report
