#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <optional>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The statements of the three word registries (product names, brands, units) on a query of their own. The table
// and its columns come from the fixed descriptions below, never from input.
namespace nomes
{
struct Tabela
{
    QString tabela;     // as the change log names it
    QString id;         // integer id given by the database
    QString chave;      // the natural key, compared in upper case
    QString descricao;  // units only: the description beside the abbreviation
    bool carimbos;      // dat_alt, dat_exp, hora_exp are kept
    QString colunaProduto; // the products' column that refers to the id
};

extern const Tabela NomeProdutos;
extern const Tabela Marcas;
extern const Tabela Unidades;

struct Item
{
    qint64 id = 0;
    QString chave;
    QString descricao; // units only
};

class NomesSql
{
public:
    NomesSql(db::DbConnection &conexao, const Tabela &tabela) : m_t(tabela), m_q(&conexao) {}

    QList<Item> lista();                                 // by the natural key
    std::optional<qint64> idDaChave(const QString &chave); // upper-case comparison of the trimmed key
    std::optional<qint64> idDaChaveExata(const QString &chave);
    bool emUso(qint64 id); // a product refers to it (its column holds the id padded to seven digits)
    void inclui(const QString &chave, const QString &descricao = {});
    qint64 altera(qint64 id, const QString &chave, const QString &descricao = {});
    qint64 exclui(qint64 id);
    // The whole row by its id (bound as :id), for the change log.
    QString sqlRegistro() const;

    // The saved form of a text: every "-" becomes a blank.
    static QString semHifen(const QString &texto);

private:
    std::optional<qint64> idDe(const QString &sql, const QString &chave);
    void carimba();
    const Tabela &m_t;
    db::DbQuery m_q;
};

// Their alterations and deletions with the change log: a row as its alteration starts, then the statement and its
// log rows in one transaction, kept together or not at all (no row touched answers nothing; a log row that cannot
// be written answers the log's failure).
class NomesComLog
{
public:
    NomesComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Tabela &tabela)
        : m_banco(banco), m_alteracoes(alteracoes), m_t(tabela)
    {
    }

    ResultadoLog antes(qint64 id, AntesAlteracao &antes);
    ResultadoLog altera(const AntesAlteracao &antes, qint64 id, const QString &chave, const QString &descricao,
                        const QString &complemento);
    // the row's log names it `codigo`, `descricao` its "de/para"
    ResultadoLog exclui(qint64 id, const QString &codigo, const QString &descricao);

private:
    janelas::Banco &m_banco;
    janelas::Alteracoes &m_alteracoes;
    const Tabela &m_t;
};
} // namespace nomes
