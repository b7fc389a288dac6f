/*
 * Holds the SQL for the barcode and supplier-code tables and runs it on the one query object of
 * each CodigosSql. A statement's text is set first, its parameters are bound by name, and only
 * then is it run, so a new call replaces whatever the query held before. The free functions at the
 * end build a short-lived CodigosSql on the current connection inside a lambda and hand it to the
 * change log, which decides when it runs. A row count of 0 is how they learn that the code is
 * gone.
 */
#include "catalog/codigos/dados/CodigosSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

namespace codigos
{
namespace
{
// Nine of these parameters are also in the update below and are bound by poeValores, so renaming
// one means changing both statements and that function. Only :id_prod is bound separately.
const QString SqlInsereEan = QStringLiteral(
    "INSERT INTO ean (id_prod, ean, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce, "
    "tip_preco) VALUES (:id_prod, :ean, :qtd_emb, :multi_div, :per_desc, :tam_atac, :qtd_atac, :desc_atac, "
    ":ecommerce, :tip_preco)");
// The code is the key here and never a changed column, and id_prod is left alone: an alteration
// can neither rename a code nor move it to another product.
const QString SqlAlteraEan = QStringLiteral(
    "UPDATE ean SET qtd_emb = :qtd_emb, multi_div = :multi_div, per_desc = :per_desc, tam_atac = :tam_atac, "
    "qtd_atac = :qtd_atac, desc_atac = :desc_atac, ecommerce = :ecommerce, tip_preco = :tip_preco WHERE ean = :ean");
const QString SqlExcluiEan = QStringLiteral("DELETE FROM ean WHERE ean = :ean");
const QString SqlCarimba = QStringLiteral("UPDATE ecommerce SET dat_alt = :data WHERE id_prod_fk = :id");

// The CNPJ as typed, zero-filled to 14, and a CPF's 11 digits: rows stored before the 14-digit rule still match.
const QString FormasCnpj = QStringLiteral(
    "cnpj IN (SELECT f FROM (SELECT CAST(:cnpj AS text) AS t, ltrim(CAST(:cnpj AS text), '0') AS d) n, "
    "LATERAL (VALUES (n.t), (lpad(n.d, 14, '0')), (CASE WHEN length(n.d) <= 11 THEN lpad(n.d, 11, '0') END)) v(f))");
// FormasCnpj must stay defined above, because this text is joined from it at start-up in order of
// definition. With :cnpj '00012345678901' a row matches under that text or under '12345678901'.
// With 12 or more significant digits the third form is NULL, which matches no row.
const QString SqlParExiste = QStringLiteral("SELECT cnpj, cod_fornec FROM fornec_codigos WHERE ") + FormasCnpj +
                             QStringLiteral(" AND cod_fornec = :codigo");
// The product and the supplier locked by the same statement, and the code written only while both are registered.
const QString SqlInsereFornec = QStringLiteral(
    "WITH trava AS (SELECT coalesce(trava_produtos(ARRAY[CAST(:id_prod AS bigint)]), "
    "trava_parceiro(chave_parceiro(:cnpj))) AS recusa), novo AS (INSERT INTO fornec_codigos (id_prod, cnpj, "
    "cod_fornec) SELECT CAST(:id_prod AS bigint), chave_parceiro(:cnpj), :cod_fornec FROM trava "
    "WHERE recusa IS NULL) SELECT recusa FROM trava");
// The product is part of the condition, so the same pair under another product is not deleted.
const QString SqlExcluiFornec = QStringLiteral("DELETE FROM fornec_codigos WHERE ") + FormasCnpj +
                                QStringLiteral(" AND cod_fornec = :codigo AND id_prod = :id_prod");
} // namespace

const QString SqlRegistroEan = QStringLiteral(
    "SELECT ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce, tip_preco "
    "FROM ean WHERE ean = :ean");
// The descending order with LIMIT 1 leaves one row at most; no code below :limite gives an empty
// result, which maiorInterno turns into nullopt.
const QString SqlMaiorInterno =
    QStringLiteral("SELECT id_prod, ean FROM ean WHERE ean < :limite ORDER BY ean DESC LIMIT 1");

namespace
{
// Binds what the insert and the update have in common. Call it after setSql, since the names
// belong to the statement already set; id_prod is left to insereEan because the update has no such
// parameter.
void poeValores(db::DbQuery &q, const LinhaEan &l)
{
    q.ParamByName(QStringLiteral("ean")).setAsString(l.ean);
    q.ParamByName(QStringLiteral("qtd_emb")).setAsFloat(l.qtdEmb);
    q.ParamByName(QStringLiteral("multi_div")).setAsInteger(l.multiDiv);
    q.ParamByName(QStringLiteral("per_desc")).setAsFloat(l.perDesc);
    q.ParamByName(QStringLiteral("tam_atac")).setAsInteger(l.tamAtac);
    q.ParamByName(QStringLiteral("qtd_atac")).setAsFloat(l.qtdAtac);
    q.ParamByName(QStringLiteral("desc_atac")).setAsFloat(l.descAtac);
    q.ParamByName(QStringLiteral("ecommerce")).setAsInteger(l.ecommerce);
    q.ParamByName(QStringLiteral("tip_preco")).setAsInteger(l.tipPreco);
}
} // namespace

void CodigosSql::insereEan(const LinhaEan &l)
{
    m_q.setSql(SqlInsereEan);
    m_q.ParamByName(QStringLiteral("id_prod")).setAsInteger(l.idProd);
    poeValores(m_q, l);
    m_q.ExecSQL();
}

// Does not use l.idProd: the row is found by the code alone.
qint64 CodigosSql::alteraEan(const LinhaEan &l)
{
    m_q.setSql(SqlAlteraEan);
    poeValores(m_q, l);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

qint64 CodigosSql::excluiEan(const QString &ean)
{
    m_q.setSql(SqlExcluiEan);
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

// A product without a row in ecommerce changes nothing, and the caller is not told, as no count is
// returned.
void CodigosSql::carimbaEcommerce(qint64 idProd, const QString &data)
{
    m_q.setSql(SqlCarimba);
    m_q.ParamByName(QStringLiteral("data")).setAsString(data);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idProd);
    m_q.ExecSQL();
}

bool CodigosSql::parExiste(const QString &cnpj, const QString &codigo)
{
    m_q.setSql(SqlParExiste);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.Open();
    // The answer is taken while the result is still open; the query is closed afterwards, before
    // the method returns.
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

// Opened as a query although it inserts, because the statement answers with one row, the refusal.
// PostgreSQL runs the insert inside WITH even though the final SELECT does not read it. The
// coalesce asks for the product first, so when both are unregistered the product's refusal is the
// one returned.
QString CodigosSql::insereFornec(qint64 idProd, const QString &cnpj, const QString &codigo)
{
    m_q.setSql(SqlInsereFornec);
    m_q.ParamByName(QStringLiteral("id_prod")).setAsInteger(idProd);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("cod_fornec")).setAsString(codigo);
    m_q.Open();
    const QString recusa = m_q.Fields(0).AsString();
    m_q.Close();
    return recusa;
}

qint64 CodigosSql::excluiFornec(qint64 idProd, const QString &cnpj, const QString &codigo)
{
    m_q.setSql(SqlExcluiFornec);
    m_q.ParamByName(QStringLiteral("id_prod")).setAsInteger(idProd);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

// Searches through the registry's own class on this connection and leaves m_q untouched. When
// several records match, the first one is taken.
std::optional<Fornecedor> CodigosSql::fornecedor(const QString &digitos)
{
    fornecedores::FornecCliSql registro(*m_q.connection());
    const QList<fornecedores::Resumo> achados = registro.procuraNumero(digitos);
    if (achados.isEmpty())
        return std::nullopt;
    const fornecedores::Resumo &r = achados.first();
    return Fornecedor{r.cnpj, r.razao, r.tipo};
}

// Keeps three outcomes apart: a failed look-up throws, so the caller's database step handles it
// like any other failure; an empty one gives nullopt; otherwise the text found is returned.
std::optional<QString> maiorInterno(janelas::Leituras &leituras, const QString &limite)
{
    const ResultadoBanco r = leituras.RetornaEan(SqlMaiorInterno, {{QStringLiteral("limite"), limite}});
    if (!r)
        throw db::DbError(QString(), r.erro);
    if (!r.achou())
        return std::nullopt;
    return r.resposta;
}

namespace
{
// Names given to the change log only; the SQL above spells its tables itself.
const QString TabelaEan = QStringLiteral("Ean");
const QString TabelaFornec = QStringLiteral("Fornec_Codigos");
} // namespace

// The code goes in twice, as the record's key in the log and as the value of :ean. The SQL must be
// the one alteraEanComLog reads with afterwards, or the two states would not line up column by
// column.
ResultadoLog antesEan(janelas::Alteracoes &alteracoes, const QString &ean, AntesAlteracao &antes)
{
    return alteracoes.leAntes(TabelaEan, SqlRegistroEan, ean, {{QStringLiteral("ean"), ean}}, antes);
}

ResultadoLog alteraEanComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const LinhaEan &l,
                             const AntesAlteracao &antes, const QString &complemento)
{
    const QString ean = l.ean.trimmed();
    // The first lambda writes and says whether a row changed; the second reads the row again and
    // logs it against `antes`, so it is only meaningful after the first.
    return alteracoes.GravaComLog([&] { return CodigosSql(banco.conexao()).alteraEan(l) > 0; },
                                  [&] {
                                      return alteracoes.registraAlteracao(antes, SqlRegistroEan, ean,
                                                                          {{QStringLiteral("ean"), ean}}, complemento);
                                  });
}

ResultadoLog excluiEanComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &ean,
                             const QString &descricao)
{
    // No earlier state is read for a deletion, so `descricao` is all the detail this call gives
    // the log besides the table and the code.
    return alteracoes.excluiRegistrando([&] { return CodigosSql(banco.conexao()).excluiEan(ean) > 0; }, TabelaEan, ean,
                                        descricao);
}

ResultadoLog excluiFornecComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 idProd,
                                const QString &cnpj, const QString &codigo, const QString &descricao)
{
    // The log's key is the product number, not the pair, so only `descricao` can tell which
    // supplier code was removed.
    return alteracoes.excluiRegistrando([&]
                                        { return CodigosSql(banco.conexao()).excluiFornec(idProd, cnpj, codigo) > 0; },
                                        TabelaFornec, QString::number(idProd), descricao);
}
} // namespace codigos
