#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db
{
class DbQuery;
}

namespace catalog::grade
{
// The rows of the grid's statement as a read-only table: field names as the query names them, each value as
// the grid shows it, painted in alternate colours by record number. Sorting reorders the fetched rows only.
class ModeloGrade : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloGrade(QObject *parent = nullptr);

    // Takes every row of an open query (the query can then be closed).
    void carrega(db::DbQuery &q);
    void limpa();

    // Titles, and the columns whose text is centred.
    void defineTitulos(const QStringList &titulos, const QList<bool> &centradas);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    const QStringList &campos() const { return m_campos; }
    int coluna(const QString &campo) const { return int(m_campos.indexOf(campo)); }
    // A value as the grid shows it; empty for a null, a row past the end or an unknown field.
    QString texto(int row, const QString &campo) const;
    QString texto(int row, int col) const;
    bool nulo(int row, const QString &campo) const;

    static const QColor CorImpar; // records 1, 3, 5, ...
    static const QColor CorPar;

private:
    struct Celula
    {
        QString texto;
        bool nulo = true;
    };
    enum class Tipo
    {
        Desconhecido,
        Texto,
        Inteiro,
        Decimal
    };
    QList<Tipo> m_tipos;
    QStringList m_campos;
    QStringList m_titulos;
    QList<bool> m_centradas;
    QList<QList<Celula>> m_linhas;
};
} // namespace catalog::grade
