#include "catalog/grade/ModeloGrade.h"

#include "platform/db/DbQuery.h"

#include <algorithm>

namespace catalog::grade
{
const QColor ModeloGrade::CorImpar(200, 228, 230);
const QColor ModeloGrade::CorPar(220, 238, 239);

namespace
{
// Numbers as the grid shows them: decimal comma, no trailing zeros ("18", "0,5").
QString numeroCurto(QString t)
{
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

void ModeloGrade::carrega(db::DbQuery &q)
{
    beginResetModel();
    m_campos = q.FieldNames();
    m_linhas.clear();
    const int n = q.RecordCount();
    m_linhas.reserve(n);
    for (q.First(); !q.Eof(); q.Next())
    {
        QList<Celula> linha;
        linha.reserve(m_campos.size());
        for (int c = 0; c < m_campos.size(); ++c)
        {
            const db::DbField f = q.Fields(c);
            Celula cel;
            if (!f.IsNull())
            {
                const QVariant v = f.AsVariant();
                if (v.userType() == qMetaTypeId<Money>())
                {
                    cel.texto = numeroCurto(f.AsString());
                    cel.valor = f.AsFloat();
                }
                else if (v.userType() == QMetaType::LongLong)
                {
                    cel.texto = f.AsString();
                    cel.valor = v;
                }
                else
                {
                    cel.texto = f.AsString();
                    cel.valor = cel.texto;
                }
            }
            linha << cel;
        }
        m_linhas << linha;
    }
    q.First();
    endResetModel();
}

void ModeloGrade::limpa()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void ModeloGrade::defineTitulos(const QStringList &titulos, const QList<bool> &centradas)
{
    m_titulos = titulos;
    m_centradas = centradas;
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
        return (index.row() + 1) % 2 == 1 ? CorImpar : CorPar;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return m_centradas.value(index.column()) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const
{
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
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [column, order](const QList<Celula> &a, const QList<Celula> &b)
                     {
                         const QVariant &x = order == Qt::AscendingOrder ? a[column].valor : b[column].valor;
                         const QVariant &y = order == Qt::AscendingOrder ? b[column].valor : a[column].valor;
                         if (x.isNull() || y.isNull())
                             return x.isNull() && !y.isNull();
                         if (x.userType() == QMetaType::QString)
                             return x.toString() < y.toString();
                         return x.toDouble() < y.toDouble();
                     });
    endResetModel();
}

QString ModeloGrade::texto(int row, const QString &campo) const
{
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
    if (row < 0 || row >= m_linhas.size() || col < 0)
        return true;
    return m_linhas[row][col].valor.isNull();
}
} // namespace catalog::grade
