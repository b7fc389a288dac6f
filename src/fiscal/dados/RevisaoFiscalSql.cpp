/*
 * Reads and writes the integration settings, the CBS/IBS profiles, the fiscal profile list and the
 * products still to be revised. Each method loads its statement into the single query m_q, binds
 * the parameters and closes any result before returning, so results are copied out and calls must
 * not overlap. Only gravaIntegracao opens a transaction, because it changes two rows that have to
 * agree.
 */
#include "fiscal/dados/RevisaoFiscalSql.h"

#include "core/FuncoesGerais.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"

namespace revisao
{
namespace
{
// leLinha reads these columns by position, so this list and the one in SqlIntegracao must keep the
// same order.
const QString SqlIntegracoes = QStringLiteral(
    "SELECT id, id_integrador, id_url, id_cliente, id_token, id_reservado1, id_reservado2, id_reservado3 "
    "FROM integracaofiscal ORDER BY id");
// If a name occurs twice, the row with the lowest id wins.
const QString SqlIntegracao = QStringLiteral(
    "SELECT id, id_integrador, id_url, id_cliente, id_token, id_reservado1, id_reservado2, id_reservado3 "
    "FROM integracaofiscal WHERE id_integrador = :nome ORDER BY id LIMIT 1");
const QString SqlGrava = QStringLiteral(
    "UPDATE integracaofiscal SET id_url = :id_url, id_cliente = :id_cliente, id_token = :id_token, "
    "id_reservado1 = :id_reservado1, id_reservado2 = :id_reservado2, id_reservado3 = :id_reservado3 WHERE id = :id");
const QString SqlEmUso = QStringLiteral(
    "UPDATE integracaofiscal SET id_reservado2 = :id_reservado2, id_reservado3 = :id_reservado3 WHERE id = :id");
// Shared by the two statements below, which are built from it at start-up, so it must stay above
// them. A new rate also needs adding to the INSERT's columns and values and to the bindings in
// gravaPerfilCbs.
const QString Taxas = QStringLiteral(
    "pcbs = :pcbs, pred_cbs = :pred_cbs, pefet_cbs = :pefet_cbs, pis = :pis, pibs_mun = :pibs_mun, "
    "pred_ibs_mun = :pred_ibs_mun, pefet_ibs_mun = :pefet_ibs_mun, pibs_suf = :pibs_suf, "
    "pred_ibs_suf = :pred_ibs_suf, pefet_ibs_suf = :pefet_ibs_suf");
// The replace turns "pcbs = :pcbs" into "pcbs = EXCLUDED.pcbs", so an existing row takes the
// values of the rejected insert; it depends on the exact spacing " = :" in Taxas. ON CONFLICT
// needs a unique index on the CST and class pair. RETURNING gives the id whether the row was
// inserted or updated.
const QString SqlUpsertCbs = QStringLiteral(
    "INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, cst_is, class_is, pis, pibs_mun, "
    "pred_ibs_mun, pefet_ibs_mun, pibs_suf, pred_ibs_suf, pefet_ibs_suf, descr) VALUES (:cst, :classe, :pcbs, "
    ":pred_cbs, :pefet_cbs, '', '', :pis, :pibs_mun, :pred_ibs_mun, :pefet_ibs_mun, :pibs_suf, :pred_ibs_suf, "
    ":pefet_ibs_suf, '') ON CONFLICT (cst_ibs_cbs, class_ibs_cbs) DO UPDATE SET ") +
    QString(Taxas).replace(QStringLiteral(" = :"), QStringLiteral(" = EXCLUDED.")) +
    QStringLiteral(" RETURNING id_ibs_cbs");
const QString SqlAtualizaCbs = QStringLiteral("UPDATE ibs_cbs SET ") + Taxas +
                               QStringLiteral(" WHERE cst_ibs_cbs = :cst AND class_ibs_cbs = :classe RETURNING id_ibs_cbs");
const QString SqlPerfis = QStringLiteral("SELECT id_perfil_fiscal,desc_perfil,icms,cst,redbc,fecp,cred_icms,"
                                         "exporta,mod_bc FROM perfil_fiscal order by desc_perfil");
// Products never revised (the stamp still a single blank), changed since the last day of 2023; one row per barcode.
const QString SqlFaltantes =
    QStringLiteral("SELECT p.id_produto, e.ean, c.descricao AS setor, p.descricao, p.ncm FROM produtos p "
                   "LEFT JOIN ean e ON p.id_produto = e.id_prod LEFT JOIN categorias c ON p.categoria = c.id_categoria "
                   "WHERE p.ini_fidel >= :desde AND p.fim_fidelizado = :nunca ORDER BY p.id_produto, e.ean");

TReg_Fiscal leLinha(db::DbQuery &q)
{
    return {int(q.Fields(0).AsInteger()), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
            q.Fields(4).AsString(),       q.Fields(5).AsString(), q.Fields(6).AsString(),
            q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger()};
}
} // namespace

QList<TReg_Fiscal> RevisaoFiscalSql::integracoes()
{
    QList<TReg_Fiscal> out;
    m_q.Open(SqlIntegracoes);
    for (; !m_q.Eof(); m_q.Next())
        out.append(leLinha(m_q));
    m_q.Close();
    return out;
}

bool RevisaoFiscalSql::integracao(const QString &nome, TReg_Fiscal &reg)
{
    m_q.setSql(SqlIntegracao);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    m_q.Open();
    const bool achou = !m_q.Eof();
    // reg is left untouched when there is no row.
    if (achou)
        reg = leLinha(m_q);
    m_q.Close();
    return achou;
}

bool RevisaoFiscalSql::gravaIntegracao(const TReg_Fiscal &reg, int idPrimeira, int &passoFalho)
{
    db::DbTransaction tx(*m_q.connection());
    // Set before each step, so on a false return or an exception the caller knows which update was
    // under way. It becomes 0 only after the commit.
    passoFalho = 1;
    m_q.setSql(SqlGrava);
    m_q.ParamByName(QStringLiteral("id_url")).setAsString(reg.Id_Url);
    m_q.ParamByName(QStringLiteral("id_cliente")).setAsString(reg.Id_Cliente);
    m_q.ParamByName(QStringLiteral("id_token")).setAsString(reg.Id_Token);
    m_q.ParamByName(QStringLiteral("id_reservado1")).setAsString(reg.Id_Reservado1);
    m_q.ParamByName(QStringLiteral("id_reservado2")).setAsString(reg.Id_Reservado2);
    // The row names itself, and the second update writes the same id to the first row. Saving row
    // 3 when the first is row 1 leaves id_reservado3 at 3 in both, which marks row 3 as in use.
    m_q.ParamByName(QStringLiteral("id_reservado3")).setAsInteger(reg.id);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(reg.id);
    m_q.ExecSQL();
    // The row no longer exists. Leaving before commit means the settings are not committed without
    // the mark on the first row.
    if (m_q.RowsAffected() != 1)
        return false;
    passoFalho = 2;
    m_q.setSql(SqlEmUso);
    m_q.ParamByName(QStringLiteral("id_reservado2")).setAsString(reg.Id_Reservado2);
    m_q.ParamByName(QStringLiteral("id_reservado3")).setAsInteger(reg.id);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idPrimeira);
    m_q.ExecSQL();
    if (m_q.RowsAffected() != 1)
        return false;
    tx.commit();
    passoFalho = 0;
    return true;
}

int RevisaoFiscalSql::gravaPerfilCbs(const PerfilCbs &p)
{
    // CST "00" with class "000" may create a profile; CST "0" can only update one that already
    // exists. This keeps blank or cut-off codes from adding rows.
    const bool insere = p.cst.trimmed().size() > 1 && p.classe.trimmed().size() > 2;
    m_q.setSql(insere ? SqlUpsertCbs : SqlAtualizaCbs);
    m_q.ParamByName(QStringLiteral("cst")).setAsString(p.cst);
    m_q.ParamByName(QStringLiteral("classe")).setAsString(p.classe);
    const auto taxa = [this](const char *nome, const QString &v) {
        const auto m = br::parseMoney(TFuncGerais::So_Numerosv(v));
        // A rate that cannot be read as a number is saved as the default Money, not refused.
        m_q.ParamByName(QString::fromLatin1(nome)).setAsCurrency(m.value_or(Money()));
    };
    taxa("pcbs", p.pcbs);
    taxa("pred_cbs", p.pred_cbs);
    taxa("pefet_cbs", p.pefet_cbs);
    taxa("pis", p.pis);
    taxa("pibs_mun", p.pibs_mun);
    taxa("pred_ibs_mun", p.pred_ibs_mun);
    taxa("pefet_ibs_mun", p.pefet_ibs_mun);
    taxa("pibs_suf", p.pibs_suf);
    taxa("pred_ibs_suf", p.pred_ibs_suf);
    taxa("pefet_ibs_suf", p.pefet_ibs_suf);
    // Open rather than ExecSQL, because RETURNING hands back a row. The plain update returns none
    // when no profile matches, and the result is then 0.
    m_q.Open();
    const int id = m_q.Eof() ? 0 : int(m_q.Fields(0).AsInteger());
    m_q.Close();
    return id;
}

QStringList RevisaoFiscalSql::perfisFiscais()
{
    QStringList out;
    m_q.Open(SqlPerfis);
    for (; !m_q.Eof(); m_q.Next())
    {
        // The leading bar and the one after each value put nine columns between ten bars, so a
        // value's place follows the column order in SqlPerfis.
        QString item = QStringLiteral("|");
        for (int i = 0; i < m_q.FieldCount(); ++i)
            item += m_q.Fields(i).AsString() + u'|';
        out << item;
    }
    m_q.Close();
    return out;
}

// The left joins keep a product without barcode or category: it comes once, with those texts
// empty. A product with two barcodes gives two rows.
QList<QStringList> RevisaoFiscalSql::faltantes()
{
    QList<QStringList> out;
    m_q.setSql(SqlFaltantes);
    // Year, month and day with two digits each: 31 December 2023, itself included by the >= in the
    // statement.
    m_q.ParamByName(QStringLiteral("desde")).setAsString(QStringLiteral("231231"));
    m_q.ParamByName(QStringLiteral("nunca")).setAsString(QStringLiteral(" "));
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString(), m_q.Fields(4).AsString()});
    m_q.Close();
    return out;
}
} // namespace revisao
