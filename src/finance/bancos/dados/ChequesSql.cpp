/*
 * Reads the accounts, cheque leaves and cheque books into Qt lists and changes single leaves. The
 * statements share one query object, so each method sets its own text first and the reads close it
 * once their rows are copied. Columns are taken by position, which ties the order of every SELECT
 * to the loop that reads it. The logged change wraps the plain one: the old row is read first,
 * then the update is handed over as a step to run.
 */
#include "finance/bancos/dados/ChequesSql.h"

#include "core/Meios.h"
#include "platform/sys/BrFormat.h"

#include <QDate>

namespace extrato
{
namespace
{
// A leaf's stored yymmdd as the user reads it; a leaf never written has none.
QString dataDaFolha(const QString &yymmdd)
{
    // The stored year has two digits and the century is fixed here: "240315" is parsed as 20240315
    // and shown as 15/03/2024. Blank text or an impossible day such as "240230" does not parse and
    // gives an empty text.
    const QDate d = QDate::fromString(QStringLiteral("20") + yymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? br::formatDate(d) : QString();
}

const QString SqlContas = QStringLiteral(
    "SELECT id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta, tipo_doc, cc_debito, cc_credito "
    "FROM bancos");
// The column order is the grid's order, and folhas() formats columns 4 (value) and 5 (date) by
// their number. Without an ORDER BY the leaves come in whatever order the server gives.
const QString SqlFolhas = QStringLiteral(
    "SELECT id_cheq, bco, age, cc, vl_cheque, dat_cheque, status, observa, cheque, id_talao_fk FROM cheques");
// The inner join leaves out a book whose bank, agency and account match no row of bancos.
const QString SqlTaloes = QStringLiteral(
    "SELECT tl.id_talao, tl.banco, tl.agencia, tl.conta, tl.primeiro, tl.ultimo, tl.quant_folhas, bc.id_banco, "
    "bc.cd_banco, bc.cod_agencia, bc.cod_conta, bc.desc_banco FROM talaocheque tl INNER JOIN bancos bc "
    "ON tl.banco = bc.cd_banco AND tl.agencia = bc.cod_agencia AND tl.conta = bc.cod_conta");
const QString SqlAlteraFolha =
    QStringLiteral("UPDATE cheques SET vl_cheque = :valor, dat_cheque = :data, status = :status, observa = :observa "
                   "WHERE id_cheq = :id");
} // namespace

const QString SqlFolhaCompleta = QStringLiteral("SELECT * FROM cheques WHERE id_cheq = :id");

ChequesSql::ChequesSql(db::DbConnection &conexao) : m_q(&conexao) {}

QStringList ChequesSql::contas()
{
    m_q.setSql(SqlContas);
    m_q.Open();
    QStringList out;
    for (; !m_q.Eof(); m_q.Next())
        out << m_q.Fields(0).AsString() + QStringLiteral(" - ") + m_q.Fields(2).AsString();
    m_q.Close();
    return out;
}

QList<QStringList> ChequesSql::folhas()
{
    m_q.setSql(SqlFolhas);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList linha;
        // The bound is the number of columns in SqlFolhas; a column added there is not read until
        // this changes too.
        for (int c = 0; c < 10; ++c)
            linha << (c == 4   ? br::formatFloat(QStringLiteral("0.00"), m_q.Fields(c).AsCurrency())
                      : c == 5 ? dataDaFolha(m_q.Fields(c).AsString())
                               : m_q.Fields(c).AsString());
        out << linha;
    }
    m_q.Close();
    return out;
}

QList<Talao> ChequesSql::taloes()
{
    m_q.setSql(SqlTaloes);
    m_q.Open();
    QList<Talao> out;
    // Fills Talao in the order its fields are declared; columns 7 to 10 are skipped and the bank's
    // name comes from column 11.
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString(), m_q.Fields(4).AsString(), m_q.Fields(5).AsString(),
                    m_q.Fields(6).AsString(), m_q.Fields(11).AsString()});
    m_q.Close();
    return out;
}

// `data` is stored as it comes, while folhas() reads the column as yymmdd, so the caller must pass
// it in that form.
qint64 ChequesSql::alteraFolha(qint64 id, Money valor, const QString &data, const QString &status,
                               const QString &observa)
{
    m_q.setSql(SqlAlteraFolha);
    m_q.ParamByName(QStringLiteral("valor")).setAsCurrency(valor);
    m_q.ParamByName(QStringLiteral("data")).setAsString(data);
    m_q.ParamByName(QStringLiteral("status")).setAsString(status);
    m_q.ParamByName(QStringLiteral("observa")).setAsString(observa);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

ResultadoLog ChequesSql::alteraFolha(janelas::Alteracoes &alteracoes, const QString &codigo, Money valor,
                                     const QString &data, const QString &status, const QString &observa)
{
    // Text that is no number converts to 0, and the statements then look for id 0.
    const qint64 id = codigo.toLongLong();
    const janelas::Alteracoes::Binds binds = {{QStringLiteral("id"), QVariant(id)}};
    AntesAlteracao antes;
    alteracoes.leAntes(QStringLiteral("Cheques"), SqlFolhaCompleta, codigo, binds, antes);
    // The step answers false when no row had the id. The same SELECT and binds are passed along so
    // that the row can be read again after the change.
    return alteracoes.alteraRegistrando(
        [&] { return alteraFolha(id, valor, data, status, observa) > 0; }, antes, SqlFolhaCompleta, binds,
        QStringLiteral(" Cód.Cheques: ") + codigo + QStringLiteral("  Descrição: Sem descrição"));
}
} // namespace extrato
