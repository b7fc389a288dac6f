/*
 * Adapts three row sources to the Dataset interface that the templates read: an open query, a
 * window's callback and rows held in memory. The query adapter forwards to its DbQuery and behaves
 * as an empty source while that is null or closed. A reader calls First(), then Next() until
 * Eof(), and may look a column up once with fieldIndex() and read it by position on each row.
 */
#include "platform/report/ReportDataset.h"

#include "platform/db/DbQuery.h"

namespace report
{
bool QueryDataset::isOpen() const
{
    return m_query && m_query->Active();
}

void QueryDataset::First()
{
    if (isOpen())
        m_query->First();
}

void QueryDataset::Next()
{
    if (isOpen())
        m_query->Next();
}

void QueryDataset::Prior()
{
    if (isOpen())
        m_query->Prior();
}

bool QueryDataset::Eof() const
{
    return !isOpen() || m_query->Eof();
}

int QueryDataset::RecNo() const
{
    // The query counts its records from 1 and Dataset from 0: record 1 is returned as 0.
    return isOpen() ? m_query->RecNo() - 1 : 0;
}

bool QueryDataset::hasField(const QString &field) const
{
    return isOpen() && m_query->FindField(field).has_value();
}

QVariant QueryDataset::value(const QString &field) const
{
    const auto f = m_query->FindField(field);
    return f ? f->AsVariant() : QVariant();
}

int QueryDataset::fieldIndex(const QString &field) const
{
    if (!isOpen())
        return -1;
    // the first column of that name, as FindField answers
    const QString folded = field.toCaseFolded();
    for (int i = 0; i < m_query->FieldCount(); ++i)
        if (m_query->Fields(i).FieldName().toCaseFolded() == folded)
            return i;
    return -1;
}

QVariant QueryDataset::valueAt(int index) const
{
    return isOpen() && index < m_query->FieldCount() ? m_query->variant(index) : QVariant();
}

bool UserDataset::hasField(const QString &field) const
{
    // An empty field list accepts every name and leaves the answer to the callback.
    return m_fields.isEmpty() || m_fields.contains(field, Qt::CaseInsensitive);
}

QVariant UserDataset::value(const QString &field) const
{
    return onGetValue ? onGetValue(field) : QVariant();
}

void TableDataset::appendRow(QVariantList values)
{
    // Short rows are padded with null values and surplus values are cut, so each row has one value
    // per field.
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

int TableDataset::indexOf(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TableDataset::value(const QString &field) const
{
    return valueAt(indexOf(field));
}

QVariant TableDataset::valueAt(int index) const
{
    // The -1 of an unknown field and a position past the last row both give a null value.
    return index >= 0 && index < m_fields.size() && m_rec < rowCount() ? m_rows[m_rec][index] : QVariant();
}
} // namespace report
