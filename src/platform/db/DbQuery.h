#pragma once

#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db
{
// A statement parameter. A parameter with per-row values (setValue(index, v)) feeds batched execution.
class DbParam
{
public:
    explicit DbParam(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    void setValue(const QVariant &v) { m_value = v; m_assigned = true; }
    void setNull() { setValue(QVariant()); }
    void setAsString(const QString &v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsCurrency(Money v) { setValue(QVariant::fromValue(v)); }
    void setAsDate(const QDate &v) { setValue(v); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setValue(int index, const QVariant &v);

    bool assigned() const { return m_assigned; }
    bool isOutput() const { return m_output; }
    void setOutput(bool on) { m_output = on; }

    const QVariant &value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    QString AsString() const { return m_value.toString(); }
    qint64 AsInteger() const { return m_value.toLongLong(); }

    // The text sent to the server for row `index` (nullopt = NULL).
    std::optional<QByteArray> encoded(int index = -1) const;
    int arrayLength() const { return int(m_values.size()); }

    static std::optional<QByteArray> encode(const QVariant &v);

private:
    QString m_name;
    QVariant m_value;
    QList<QVariant> m_values;
    bool m_assigned = false;
    bool m_output = false;
};

// One column value of the current row. Past the last row every value reads as NULL.
class DbField
{
public:
    DbField(PgResultPtr result, int row, int col);

    QString FieldName() const;
    int index() const { return m_col; }
    bool IsNull() const;
    QString AsString() const;  // fixed-width text comes back without its trailing blanks
    qint64 AsInteger() const;
    double AsFloat() const;
    Money AsCurrency() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QVariant AsVariant() const;

private:
    QByteArray raw() const;
    unsigned typeOid() const;

    PgResultPtr m_result;
    int m_row;
    int m_col;
};

// A statement on a connection: text with ":name" parameters, opened (rows kept in memory) or executed.
class DbQuery
{
public:
    explicit DbQuery(DbConnection *connection = nullptr) : m_conn(connection) {}

    void setConnection(DbConnection *c) { Close(); m_conn = c; }
    DbConnection *connection() const { return m_conn; }

    // Changing the text closes the query and forgets the parameters.
    void setSql(const QString &sql);
    void clearSql() { setSql(QString()); }
    void addSql(const QString &line);
    const QString &sql() const { return m_sql; }

    DbParam &ParamByName(const QString &name);  // throws DbError 42P02 for a name the text does not have
    DbParam *FindParam(const QString &name);
    QList<DbParam> &Params() { return m_params; }
    int ParamCount() const { return int(m_params.size()); }

    void Open();
    void Open(const QString &sql) { setSql(sql); Open(); }
    // Opens the statement to be read forward, row by row as the rows arrive, so a long answer is never held
    // whole: Eof, Next and the fields work on the current row; RecordCount, Prior, First and Last do not. The
    // connection runs nothing else until the last row was read or the query is closed.
    void OpenForward();
    void OpenForward(const QString &sql) { setSql(sql); OpenForward(); }
    // The same for a SELECT of many rows, read through COPY in blocks of the rows already arrived: the values and
    // columns as OpenForward gives them, at a fraction of its cost per row. The parameters go into the text as
    // literals, so the server resolves their types as for a parameter of unknown type.
    void OpenCopy();
    void OpenCopy(const QString &sql) { setSql(sql); OpenCopy(); }
    // Takes an answer read elsewhere (a block of rows from DbConnection::nextRow): its rows and fields as Open
    // gives them, from the first row.
    void setResult(PgResultPtr result);
    void ExecSQL();
    void ExecSQL(const QString &sql) { setSql(sql); ExecSQL(); }
    qint64 RowsAffected() const { return m_rowsAffected; }
    void Close();
    bool Active() const { return m_result != nullptr; }

    bool Eof() const;
    bool Bof() const { return m_row <= 0; }
    bool IsEmpty() const { return RecordCount() == 0; }
    void Next();
    void Prior();
    void First();
    void Last();
    int RecordCount() const;
    int RecNo() const { return m_row + 1; }

    int FieldCount() const;
    QStringList FieldNames() const;
    DbField Fields(int index) const;
    // A value of the current row as sent, without a copy: empty for NULL, fixed-width text without its trailing
    // blanks (as AsString); valid until the next move. index must be a column of the answer.
    QByteArrayView bytes(int index) const;
    bool isNull(int index) const;
    // The current row's values read straight from the answer's bytes, each as Fields(index).As... gives it: for
    // reads of every field of long answers, without a field object or a copy per value.
    QString text(int index) const;
    qint64 integer(int index) const;             // 0 for NULL
    std::optional<Money> money(int index) const; // nullopt for NULL
    QVariant variant(int index) const;           // as Fields(index).AsVariant()
    // Puts one value (as the server would send it) in a column of every row of the answer held by Open: a value the
    // program works out from the rows, where the statement left the column NULL. index must be a column of the answer.
    void setColumn(int index, QByteArrayView value);
    // Position of the column FieldByName finds, -1 when the answer has none.
    int indexOf(const QString &name) const;
    DbField FieldByName(const QString &name) const;  // throws DbError 42703 for an unknown field
    std::optional<DbField> FindField(const QString &name) const;

    // Batched execution: every parameter holds one value per row (a plain value repeats on every row).
    // Runs as one prepared statement inside one transaction (the caller's, when one is open): all rows or none.
    void setArraySize(int n) { m_arraySize = n; }
    int ArraySize() const { return m_arraySize; }
    void Execute(int times = 0);

    // Rows fetched per round trip; kept for callers that set it (all rows are read at once here).
    void setFetchBlock(int rows) { m_fetchBlock = rows; }
    int fetchBlock() const { return m_fetchBlock; }

private:
    std::vector<std::optional<QByteArray>> boundValues(int index) const;
    DbConnection &conn() const;

    DbConnection *m_conn;
    QString m_sql;
    QString m_parsedText;
    QList<DbParam> m_params;
    PgResultPtr m_result;
    // Field positions by name, built at the first look-up of a result: reports and grids read fields by name on
    // every row. Keys as written and case-folded, both giving the first column of that name.
    mutable QHash<QString, int> m_fieldExact;
    mutable QHash<QString, int> m_fieldFolded;
    // The value variant() read last from each column, with its bytes and type: a long listing reads the same value
    // row after row (a date, a cost, a product in each store), and shares it instead of reading it again.
    struct UltimoValor
    {
        unsigned tipo = 0;
        QByteArray bytes;
        QVariant valor;
    };
    mutable std::vector<UltimoValor> m_ultimos;
    int m_row = 0;
    quint64 m_forward = 0; // the connection's row-by-row answer, 0 when all rows are held
    qint64 m_rowsAffected = 0;
    int m_arraySize = 0;
    int m_fetchBlock = 200;
};

// A call of a server function. Parameters are passed by name; the function's output columns come back as
// parameters of the same name, "retorno" among them. A function returning one plain value fills "retorno".
class DbStoredProc
{
public:
    explicit DbStoredProc(DbConnection *connection = nullptr) : m_conn(connection) {}

    void setConnection(DbConnection *c) { m_conn = c; }
    void setStoredProcName(const QString &name);
    const QString &StoredProcName() const { return m_name; }

    DbParam &ParamByName(const QString &name);  // created on first use, in call order
    void clearParams() { m_params.clear(); }
    QList<DbParam> &Params() { return m_params; }

    void ExecProc();
    QString retorno() const;

private:
    DbConnection *m_conn;
    QString m_name;
    QList<DbParam> m_params;
};
}
