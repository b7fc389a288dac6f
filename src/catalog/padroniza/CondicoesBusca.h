#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace busca
{
// How a column's values are compared and bound, from its information_schema data type.
enum class Classe
{
    Texto,
    Numero,
    Data,
    Outra
};
Classe classeDoTipo(const QString &tipo);

// One step of the condition being composed: a column, one of the eight operators, a value or a parenthesis.
struct Passo
{
    enum Tipo
    {
        Coluna,
        Operador,
        Valor,
        Abre,
        Fecha
    } tipo;
    QString texto;       // column name, operator SQL ("LIKE", "=", ">", ... "AND", "OR") or the value as typed
    Classe classe = Classe::Outra;  // the column's (for a value: its column's)
};

using Valores = QList<std::pair<QString, QVariant>>;

// The condition list of the advanced search. Columns come only from the table's own list, operators only from the
// fixed eight, values are bound parameters; the readable texts are built from the list.
class Condicoes
{
public:
    void limpa() { m_passos.clear(); }
    const QList<Passo> &passos() const { return m_passos; }

    bool aceitaColuna() const;  // at the start, after "AND"/"OR" or "("
    bool aceitaComparacao() const;  // after a column
    bool aceitaLogico() const;  // after a finished value or ")"
    bool aceitaValor() const;  // after a comparison
    bool aceitaFecha() const;  // after a value or ")" while a "(" is open
    bool completa() const;  // balanced and ending in a value or ")"

    bool colunaAtual(QString &nome, Classe &classe) const;  // the column of the condition being built

    void acrescenta(const Passo &p) { m_passos << p; }
    void removeUltimo()
    {
        if (!m_passos.isEmpty())
            m_passos.removeLast();
    }

    // The statement as the user reads it (values between apostrophes) and the statement run with bound values.
    QString sqlLegivel(const QString &base) const;
    QString sqlExecutavel(const QString &base, Valores &valores) const;
    QString descricao(const QString &inicio) const;

    // A value converted for binding; nullopt when it does not fit the column's class.
    static std::optional<QVariant> valorDoTipo(const QString &texto, Classe classe);

private:
    QString monta(const QString &base, Valores *valores) const;
    QList<Passo> m_passos;
};
} // namespace busca
