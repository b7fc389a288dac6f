#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The categories' statements on a query of their own.
namespace categorias
{
struct Categoria
{
    QString codigo; // NN.NN.NN.NN
    QString descricao;
    QString markup;   // as stored ("35.5000"); empty when null
    QString custoper; // the same
};

// The level of a code: the position of its last pair that is not "00" (0 for "00.00.00.00").
int nivel(const QString &codigo);
// The code of the parent group (empty for a level-1 group).
QString pai(const QString &codigo);
// A code of four two-digit pairs with no "00" pair before a pair that is not "00".
bool semLacuna(const QString &codigo);
// A stored number as the windows show it: decimal comma, no trailing zeros; `nulo` for an empty value.
QString numeroTexto(const QString &valor, const QString &nulo);

class CategoriasSql
{
public:
    explicit CategoriasSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<Categoria> lista();                        // by code
    QList<Categoria> busca(const QString &parte);    // description holds the text, by code
    bool existe(const QString &codigo);
    bool temFilhos(const QString &codigo);
    void inclui(const Categoria &c);
    qint64 altera(const Categoria &c);
    qint64 exclui(const QString &codigo);
    static QString sqlRegistro(); // the whole row by :id, for the change log

private:
    QList<Categoria> linhas();
    db::DbQuery m_q;
};

// The change log of a category: its record as its alteration starts, then the update and its rows in one
// transaction (nothing kept when a row cannot be written: the log's failure answered; no row updated answers
// nothing).
ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes);
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Categoria &c,
                          const AntesAlteracao &antes);
} // namespace categorias
