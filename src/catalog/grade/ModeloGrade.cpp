/*
 * Holds the fetched rows of the product grid in memory and serves them to a Qt view. carrega
 * copies an open query into cells of display text plus a null flag, and notes for each column
 * whether it holds decimals, integers or text. sort uses that kind to compare by value or by
 * characters and then rearranges the stored rows, so row numbers held from before a sort may point
 * to other products. Field names come from the query, while titles and centring are set separately
 * and survive a reload.
 */
#include "catalog/grade/ModeloGrade.h"

#include "platform/db/DbQuery.h"

#include <algorithm>
#include <numeric>

namespace catalog::grade
{
const QColor ModeloGrade::CorImpar(200, 228, 230);
const QColor ModeloGrade::CorPar(220, 238, 239);

namespace
{
// Numbers as the grid shows them: decimal comma, no trailing zeros ("18", "0,5").
QString numeroCurto(QString t)
{
    // Zeros are cut only after a decimal point, so "100" stays whole, while "18.00" becomes "18"
    // and "0.50" becomes "0,5".
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    t.replace(u'.', u',');
    return t;
}
} // namespace

ModeloGrade::ModeloGrade(QObject *parent) : QAbstractTableModel(parent) {}

// Fields, kinds and rows are replaced together between the begin and end of the reset, so a view
// does not read new columns against old rows. Titles are matched by position, so they have to
// follow the column order of the query.
void ModeloGrade::carrega(db::DbQuery &q)
{
    beginResetModel();
    m_campos = q.FieldNames();
    m_linhas.clear();
    m_tipos = QList<Tipo>(m_campos.size(), Tipo::Desconhecido);
    m_linhas.reserve(q.RecordCount());
    // Only the text is kept; a column's kind is read from its first value, and sort keys are made when sorting.
    for (q.First(); !q.Eof(); q.Next())
    {
        QList<Celula> linha(m_campos.size());
        for (int c = 0; c < m_campos.size(); ++c)
        {
            const db::DbField f = q.Fields(c);
            if (f.IsNull())
                continue;
            // A null tells nothing about the kind, so the first value that is not null decides. A
            // column of nulls alone stays Desconhecido and is sorted as text.
            if (m_tipos[c] == Tipo::Desconhecido)
            {
                const int t = f.AsVariant().userType();
                m_tipos[c] = t == qMetaTypeId<Money>()  ? Tipo::Decimal
                             : t == QMetaType::LongLong ? Tipo::Inteiro
                                                        : Tipo::Texto;
            }
            linha[c].nulo = false;
            linha[c].texto = m_tipos[c] == Tipo::Decimal ? numeroCurto(f.AsString()) : f.AsString();
        }
        m_linhas << linha;
    }
    q.First();
    endResetModel();
}

void ModeloGrade::limpa()
{
    // The field names stay, so the grid keeps its columns and titles while it has no rows.
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void ModeloGrade::defineTitulos(const QStringList &titulos, const QList<bool> &centradas)
{
    m_titulos = titulos;
    m_centradas = centradas;
    // Titles may be set before the first load. There is then no column to announce, and the reset
    // in carrega makes the view read them.
    if (!m_campos.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_campos.size()) - 1);
}

int ModeloGrade::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloGrade::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QVariant ModeloGrade::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size() || index.column() >= m_campos.size())
        return {};
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_linhas[index.row()][index.column()].texto;
    case Qt::BackgroundRole:
        // The colour follows the position and not the product, so the stripes still alternate
        // after a sort.
        return (index.row() + 1) % 2 == 1 ? CorImpar : CorPar;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        // value() answers false past the end of the list, so columns without an entry are
        // left-aligned.
        return m_centradas.value(index.column()) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers them from 1. A column without a title shows
    // its field name.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_campos.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_titulos.value(section, m_campos[section]);
    return {};
}

void ModeloGrade::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_campos.size())
        return;
    beginResetModel();
    // Nulls first going up; numbers by value, texts by their characters.
    const bool numero = m_tipos.value(column) == Tipo::Decimal || m_tipos.value(column) == Tipo::Inteiro;
    QList<std::pair<double, qsizetype>> chaves; // numbers by value
    if (numero)
        for (qsizetype i = 0; i < m_linhas.size(); ++i)
            chaves.append({QString(m_linhas[i][column].texto).replace(u',', u'.').toDouble(), i});
    QList<qsizetype> ordem(m_linhas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    auto menor = [&](qsizetype a, qsizetype b)
    {
        const Celula &x = m_linhas[a][column];
        const Celula &y = m_linhas[b][column];
        // Two nulls must compare as equal (false both ways), otherwise the order would not be a
        // valid one for the sort.
        if (x.nulo || y.nulo)
            return x.nulo && !y.nulo;
        return numero ? chaves[a].first < chaves[b].first : x.texto < y.texto;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal values
    // keep their previous order in both directions. Sorting by one column and then by another thus
    // keeps the first order within ties.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](qsizetype a, qsizetype b) { return order == Qt::AscendingOrder ? menor(a, b) : menor(b, a); });
    QList<QList<Celula>> ordenadas;
    ordenadas.reserve(m_linhas.size());
    for (qsizetype i : ordem)
        ordenadas << m_linhas[i];
    m_linhas = std::move(ordenadas);
    endResetModel();
}

QString ModeloGrade::texto(int row, const QString &campo) const
{
    // An unknown field gives column -1, which the other overload answers with an empty text.
    return texto(row, coluna(campo));
}

QString ModeloGrade::texto(int row, int col) const
{
    if (row < 0 || row >= m_linhas.size() || col < 0 || col >= m_campos.size())
        return {};
    return m_linhas[row][col].texto;
}

bool ModeloGrade::nulo(int row, const QString &campo) const
{
    const int col = coluna(campo);
    // A row out of range or an unknown field counts as null, so callers need no check of their
    // own.
    if (row < 0 || row >= m_linhas.size() || col < 0)
        return true;
    return m_linhas[row][col].nulo;
}
} // namespace catalog::grade
