/*
 * Reads and writes the word tables of product names, brands and units with one set of statements,
 * whose table and column names are filled in from a Tabela description while values travel as
 * bound parameters. Each method of NomesSql puts its own SQL on the one query the object owns, so
 * a result must be read out before the next method runs. NomesComLog wraps the update and the
 * delete for the change log: antes fills a snapshot of the row, and altera needs that snapshot
 * later.
 */
#include "registries/nomes/dados/NomesSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/sys/Relogio.h"

#include <QDate>

namespace nomes
{
// The values follow the field order of Tabela; the empty braces mean no description column and
// false means no stamp columns. The constants are built at program start, so a global object of
// another source file must not read them in its constructor.
const Tabela NomeProdutos{QStringLiteral("NomeProdutos"), QStringLiteral("id_nomeproduto"),
                          QStringLiteral("nomeproduto"), {}, false, QStringLiteral("id_nomeproduto")};
const Tabela Marcas{QStringLiteral("Marcas"), QStringLiteral("id_marca"), QStringLiteral("nomemarca"), {}, true,
                    QStringLiteral("id_marca")};
const Tabela Unidades{QStringLiteral("Unidades"), QStringLiteral("id_unidade"), QStringLiteral("siglaunidade"),
                      QStringLiteral("descunidade"), true, QStringLiteral("id_unidade")};

QString NomesSql::semHifen(const QString &texto)
{
    // The copy is needed because replace changes the string it is called on; "A-B" comes back as
    // "A B".
    QString s = texto;
    return s.replace(u'-', u' ');
}

QString NomesSql::sqlRegistro() const
{
    // For brands this gives SELECT id_marca,nomemarca,dat_alt,dat_exp,hora_exp FROM marcas WHERE
    // id_marca = :id.
    QString cols = m_t.id + u',' + m_t.chave;
    if (!m_t.descricao.isEmpty())
        cols += u',' + m_t.descricao;
    if (m_t.carimbos)
        cols += QStringLiteral(",dat_alt,dat_exp,hora_exp");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(cols, m_t.tabela.toLower(), m_t.id);
}

QList<Item> NomesSql::lista()
{
    QList<Item> out;
    // A constant stands in for the missing description, so that the reading loop finds a third
    // field whichever table it is.
    const QString desc = m_t.descricao.isEmpty() ? QStringLiteral("''") : m_t.descricao;
    m_q.Open(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %2, %1")
                 .arg(m_t.id, m_t.chave, desc, m_t.tabela.toLower()));
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString().toLongLong(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString()});
    m_q.Close();
    return out;
}

std::optional<qint64> NomesSql::idDe(const QString &sql, const QString &chave)
{
    // The statement arrives with %1 for the id column, %2 for the table and %3 for the key column.
    // Only the first row is read, so the caller's ORDER BY decides which of several equal keys
    // wins, and no row gives an empty optional.
    m_q.setSql(sql.arg(m_t.id, m_t.tabela.toLower(), m_t.chave));
    m_q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    m_q.Open();
    std::optional<qint64> id;
    if (!m_q.Eof())
        id = m_q.Fields(0).AsString().toLongLong();
    m_q.Close();
    return id;
}

std::optional<qint64> NomesSql::idDaChave(const QString &chave)
{
    // Among keys that differ only in case the lowest id is taken. The stored key is not trimmed,
    // only the one searched for.
    return idDe(QStringLiteral("SELECT %1 FROM %2 WHERE upper(%3) = upper(:chave) ORDER BY %1"), chave.trimmed());
}

std::optional<qint64> NomesSql::idDaChaveExata(const QString &chave)
{
    // No trimming or case folding here, and the highest id wins among equal keys.
    return idDe(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :chave ORDER BY %1 DESC"), chave);
}

bool NomesSql::emUso(qint64 id)
{
    m_q.setSql(QStringLiteral("SELECT 1 FROM produtos WHERE %1 = :id LIMIT 1").arg(m_t.colunaProduto));
    // The products' column is compared as padded text: id 42 is searched as "0000042", and without
    // the padding no reference would be found.
    m_q.ParamByName(QStringLiteral("id")).setAsString(TFuncGerais::completaZerosEsquerda(QString::number(id), 7));
    m_q.Open();
    const bool usado = !m_q.Eof();
    m_q.Close();
    return usado;
}

// Fills the stamp parameters of the statement already set on m_q, so it must run after setSql and
// before ExecSQL. Each save writes today's date and puts dat_exp and hora_exp back to a single
// blank.
void NomesSql::carimba()
{
    if (!m_t.carimbos)
        return;
    m_q.ParamByName(QStringLiteral("dat_alt")).setAsString(TFuncGerais::Dat_Car(relogio::hoje()));
    m_q.ParamByName(QStringLiteral("dat_exp")).setAsString(QStringLiteral(" "));
    m_q.ParamByName(QStringLiteral("hora_exp")).setAsString(QStringLiteral(" "));
}

void NomesSql::inclui(const QString &chave, const QString &descricao)
{
    // Column and value lists grow under the same conditions and must stay in step. The id is left
    // out because the database gives it.
    QString cols = m_t.chave, vals = QStringLiteral(":chave");
    if (!m_t.descricao.isEmpty())
    {
        cols += u',' + m_t.descricao;
        vals += QStringLiteral(",:descricao");
    }
    if (m_t.carimbos)
    {
        cols += QStringLiteral(",dat_alt,dat_exp,hora_exp");
        vals += QStringLiteral(",:dat_alt,:dat_exp,:hora_exp");
    }
    m_q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_t.tabela.toLower(), cols, vals));
    m_q.ParamByName(QStringLiteral("chave")).setAsString(semHifen(chave));
    if (!m_t.descricao.isEmpty())
        m_q.ParamByName(QStringLiteral("descricao")).setAsString(semHifen(descricao));
    carimba();
    m_q.ExecSQL();
}

qint64 NomesSql::altera(qint64 id, const QString &chave, const QString &descricao)
{
    QString sets = m_t.chave + QStringLiteral(" = :chave");
    if (!m_t.descricao.isEmpty())
        sets += u',' + m_t.descricao + QStringLiteral(" = :descricao");
    if (m_t.carimbos)
        sets += QStringLiteral(", dat_alt = :dat_alt, dat_exp = :dat_exp, hora_exp = :hora_exp");
    m_q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id").arg(m_t.tabela.toLower(), sets, m_t.id));
    m_q.ParamByName(QStringLiteral("chave")).setAsString(semHifen(chave));
    if (!m_t.descricao.isEmpty())
        m_q.ParamByName(QStringLiteral("descricao")).setAsString(semHifen(descricao));
    carimba();
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    // Zero means that no row has this id any more; NomesComLog::altera turns that into a false
    // answer.
    return m_q.RowsAffected();
}

qint64 NomesSql::exclui(qint64 id)
{
    m_q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(m_t.tabela.toLower(), m_t.id));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

ResultadoLog NomesComLog::antes(qint64 id, AntesAlteracao &antes)
{
    return m_alteracoes.leAntes(m_t.tabela, NomesSql(m_banco.conexao(), m_t).sqlRegistro(), QString::number(id),
                                {{QStringLiteral("id"), id}}, antes);
}

ResultadoLog NomesComLog::altera(const AntesAlteracao &antes, qint64 id, const QString &chave,
                                 const QString &descricao, const QString &complemento)
{
    // The lambda refers to this object, which lives until the call returns; the row is read with
    // the same SELECT that antes used.
    NomesSql sql(m_banco.conexao(), m_t);
    return m_alteracoes.alteraRegistrando(
        [&] { return sql.altera(id, chave, descricao) > 0; }, antes, sql.sqlRegistro(),
        {{QStringLiteral("id"), id}}, complemento);
}

ResultadoLog NomesComLog::exclui(qint64 id, const QString &codigo, const QString &descricao)
{
    return m_alteracoes.excluiRegistrando(
        [&]
        {
            NomesSql(m_banco.conexao(), m_t).exclui(id);
            return true;
        },
        m_t.tabela, codigo, descricao);
}
} // namespace nomes
