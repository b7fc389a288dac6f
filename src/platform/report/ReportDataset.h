#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db
{
class DbQuery;
}

namespace report
{
// A named row source the templates read as [name."field"]. Field names compare without regard to case.
class Dataset
{
public:
    explicit Dataset(QString name) : m_name(std::move(name)) {}
    virtual ~Dataset() = default;
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    const QString &name() const { return m_name; }
    // Expires with the dataset: a report never reads a dataset that its window has already destroyed.
    std::weak_ptr<const int> lifetime() const { return m_alive; }

    virtual bool isOpen() const { return true; }
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual int RecNo() const = 0; // current record, counted from 0
    virtual bool hasField(const QString &field) const = 0;
    virtual QVariant value(const QString &field) const = 0; // only for a field hasField() accepts
    // The position of a field hasField() accepts, for valueAt(); -1 when the dataset answers by name only.
    virtual int fieldIndex(const QString &field) const
    {
        Q_UNUSED(field);
        return -1;
    }
    virtual QVariant valueAt(int index) const
    {
        Q_UNUSED(index);
        return {};
    }

private:
    QString m_name;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// The rows of an open query ("frxDBDataset1" over the report module's query).
class QueryDataset : public Dataset
{
public:
    QueryDataset(QString name, db::DbQuery *query) : Dataset(std::move(name)), m_query(query) {}

    db::DbQuery *query() const { return m_query; }

    bool isOpen() const override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    int RecNo() const override;
    bool hasField(const QString &field) const override;
    QVariant value(const QString &field) const override;
    int fieldIndex(const QString &field) const override;
    QVariant valueAt(int index) const override;

private:
    db::DbQuery *m_query;
};

// Rows fed by a window: a record count, and a callback that answers each field of the current record.
class UserDataset : public Dataset
{
public:
    explicit UserDataset(QString name) : Dataset(std::move(name)) {}

    void setRecordCount(int n) { m_count = n; }
    int recordCount() const { return m_count; }
    // With fields given, other names are unknown; with none, every name goes to the callback.
    void setFields(const QStringList &fields) { m_fields = fields; }

    // Asked for a field of the record RecNo().
    std::function<QVariant(const QString &field)> onGetValue;

    void First() override { m_rec = 0; }
    void Next() override
    {
        if (m_rec < m_count)
            ++m_rec;
    }
    void Prior() override
    {
        if (m_rec > 0)
            --m_rec;
    }
    bool Eof() const override { return m_rec >= m_count; }
    int RecNo() const override { return m_rec; }
    bool hasField(const QString &field) const override;
    QVariant value(const QString &field) const override;

private:
    int m_count = 0;
    int m_rec = 0;
    QStringList m_fields;
};

// Rows held in memory, for data built by the program (labels, documents, local staging tables).
class TableDataset : public Dataset
{
public:
    TableDataset(QString name, QStringList fields) : Dataset(std::move(name)), m_fields(std::move(fields)) {}

    const QStringList &fields() const { return m_fields; }
    // Values in the order of fields(); missing ones are null.
    void appendRow(QVariantList values);
    void clearRows()
    {
        m_rows.clear();
        m_rec = 0;
    }
    int rowCount() const { return int(m_rows.size()); }

    void First() override { m_rec = 0; }
    void Next() override
    {
        if (m_rec < rowCount())
            ++m_rec;
    }
    void Prior() override
    {
        if (m_rec > 0)
            --m_rec;
    }
    bool Eof() const override { return m_rec >= rowCount(); }
    int RecNo() const override { return m_rec; }
    bool hasField(const QString &field) const override { return indexOf(field) >= 0; }
    QVariant value(const QString &field) const override;
    int fieldIndex(const QString &field) const override { return indexOf(field); }
    QVariant valueAt(int index) const override;

private:
    int indexOf(const QString &field) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_rec = 0;
};
} // namespace report
