/*
 * Holds the SQL for NCM codes, fiscal profiles, CBS/IBS profiles, revenue natures and ICMS
 * benefits, and turns the rows into values. The methods share one query object, m_q: each sets its
 * statement, binds the parameters and runs it, and the row readers copy everything out before
 * closing, so results outlive the next call. Columns are mostly read by position, which ties each
 * SELECT list to its reader. The functions at the end wrap changes and deletions so that they run
 * through the change log.
 */
#include "registries/fiscal/dados/FiscalSql.h"

#include "core/Meios.h"
#include "platform/db/DbLinhas.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/db/SqlParams.h"

namespace fiscal
{
namespace
{
// PostgreSQL needs the column list after AS because the function returns untyped records; the
// names and types must match what it returns.
const QString SqlNcms =
    QStringLiteral("SELECT * FROM sel_NCM_001() AS (id_ncm character(8), descncm character varying)");
const QString SqlNcm = QStringLiteral("SELECT id_ncm, descncm FROM ncm WHERE id_ncm = :codigo");
// The C++ literal '\\' reaches the database as a single backslash, the escape character for the
// pattern bound to :trecho.
const QString SqlNcmsPorDescricao =
    QStringLiteral("SELECT id_ncm, descncm FROM ncm WHERE UPPER(descncm) LIKE UPPER(:trecho) ESCAPE '\\'");
const QString SqlIncluiNcm = QStringLiteral("INSERT INTO ncm (id_ncm, descncm) VALUES (:codigo, :descricao)");
const QString SqlAlteraNcm = QStringLiteral("UPDATE ncm SET descncm = :descricao WHERE id_ncm = :codigo");
const QString SqlExcluiNcm = QStringLiteral("DELETE FROM ncm WHERE id_ncm = :codigo");
const QString SqlRegistroNcm = QStringLiteral("SELECT id_ncm, descncm FROM ncm WHERE id_ncm = :id");

// Ends without a WHERE or ORDER BY because perfis() and perfil() append their own. perfilDe reads
// these columns by position.
const QString SqlPerfis = QStringLiteral("SELECT id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, "
                                         "exporta, mod_bc FROM perfil_fiscal");
const QString SqlIncluiPerfil =
    QStringLiteral("INSERT INTO perfil_fiscal (desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc) "
                   "VALUES (:desc, :icms, :cst, :redbc, :fecp, :cred, :expo, :modb)");
// The deletion is a database function called through SELECT, so it is opened like a query and
// answers in a row.
const QString SqlExcluiPerfil = QStringLiteral("SELECT * FROM del_Perfil_Fiscal_Where_001(:idpf)");

// ibsCbs() reads these sixteen columns by position, 0 to 15.
const QString SqlIbsCbs = QStringLiteral(
    "SELECT id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, cst_is, class_is, pis, pibs_mun, "
    "pred_ibs_mun, pefet_ibs_mun, pibs_suf, pred_ibs_suf, pefet_ibs_suf, descr FROM ibs_cbs "
    "ORDER BY cst_ibs_cbs, class_ibs_cbs");
const QString SqlIbsCbsExiste =
    QStringLiteral("SELECT id_ibs_cbs FROM ibs_cbs WHERE cst_ibs_cbs = :cst AND class_ibs_cbs = :classe");
const QString SqlIncluiIbsCbs = QStringLiteral(
    "INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, cst_is, class_is, pis, pibs_mun, "
    "pred_ibs_mun, pefet_ibs_mun, pibs_suf, pred_ibs_suf, pefet_ibs_suf, descr) VALUES (:cst_ibs_cbs, "
    ":class_ibs_cbs, :pcbs, :pred_cbs, :pefet_cbs, :cst_is, :class_is, :pis, :pibs_mun, :pred_ibs_mun, "
    ":pefet_ibs_mun, :pibs_suf, :pred_ibs_suf, :pefet_ibs_suf, :descr)");
// CST and classification are not among the columns set, so a change keeps the pair the profile was
// created with.
const QString SqlAlteraIbsCbs = QStringLiteral(
    "UPDATE ibs_cbs SET pcbs = :pcbs, pred_cbs = :pred_cbs, pefet_cbs = :pefet_cbs, cst_is = :cst_is, "
    "class_is = :class_is, pis = :pis, pibs_mun = :pibs_mun, pred_ibs_mun = :pred_ibs_mun, "
    "pefet_ibs_mun = :pefet_ibs_mun, pibs_suf = :pibs_suf, pred_ibs_suf = :pred_ibs_suf, "
    "pefet_ibs_suf = :pefet_ibs_suf, descr = :descr WHERE id_ibs_cbs = :id");
const QString SqlExcluiIbsCbs = QStringLiteral("DELETE FROM ibs_cbs WHERE id_ibs_cbs = :id");

// "desc" is quoted because DESC is an SQL keyword.
const QString SqlNaturezas = QStringLiteral(
    "SELECT receita, aliq_pis, aliq_cof, \"desc\" FROM nat_receita WHERE cst = :cst ORDER BY \"desc\", receita");
// The flag column comes from the fixed list below, never from the caller's text.
const QString SqlBeneficios =
    QStringLiteral("SELECT codigo, \"desc\" FROM beneficios_icms WHERE %1 = 'S' ORDER BY codigo");

} // namespace

// Maps a CST to the name of its flag column: " 20 " is trimmed and gives "cst20", while "41" is
// not in the list and gives none. A column name cannot be a bound parameter, so this list decides
// what may enter the SQL text.
std::optional<QString> colunaBeneficio(const QString &cst)
{
    static const QStringList flags = {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                                      QStringLiteral("51"), QStringLiteral("70"), QStringLiteral("90")};
    const qsizetype i = flags.indexOf(cst.trimmed());
    if (i < 0)
        return std::nullopt;
    return QStringLiteral("cst") + flags[i];
}

// Runs the statement already set and bound by the caller, and reads code and description from
// columns 0 and 1; each NCM SELECT that uses it must keep that order.
QList<Ncm> FiscalSql::ncmsDe()
{
    QList<Ncm> out;
    m_q.Open();
    // A character(8) column comes back padded with blanks, so the code is trimmed; the description
    // is kept as stored.
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString().trimmed(), m_q.Fields(1).AsString()});
    m_q.Close();
    return out;
}

QList<Ncm> FiscalSql::ncms()
{
    m_q.setSql(SqlNcms);
    return ncmsDe();
}

// Gives none when no row has the code.
std::optional<Ncm> FiscalSql::ncm(const QString &codigo)
{
    m_q.setSql(SqlNcm);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    const QList<Ncm> l = ncmsDe();
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// Matches the fragment anywhere in the description, with both sides in capitals. Without
// `ordenado` the order is whatever the database returns.
QList<Ncm> FiscalSql::ncmsPorDescricao(const QString &trecho, bool ordenado)
{
    m_q.setSql(ordenado ? SqlNcmsPorDescricao + QStringLiteral(" ORDER BY id_ncm") : SqlNcmsPorDescricao);
    m_q.ParamByName(QStringLiteral("trecho")).setAsString(db::likeContaining(trecho));
    return ncmsDe();
}

void FiscalSql::incluiNcm(const QString &codigo, const QString &descricao)
{
    m_q.setSql(SqlIncluiNcm);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ExecSQL();
}

// Answers the number of rows changed; 0 means no row has this code, which alteraNcmComLog treats
// as not changed.
qint64 FiscalSql::alteraNcm(const QString &codigo, const QString &descricao)
{
    m_q.setSql(SqlAlteraNcm);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

qint64 FiscalSql::excluiNcm(const QString &codigo)
{
    m_q.setSql(SqlExcluiNcm);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

namespace
{
// Reads the current row without moving the query; the caller opens, steps and closes it. The
// positions follow SqlPerfis, so a column added there in the middle shifts the ones after it.
PerfilFiscal perfilDe(db::DbQuery &q)
{
    PerfilFiscal p;
    p.id = q.Fields(0).AsString();
    p.descricao = q.Fields(1).AsString();
    p.icms = q.Fields(2).AsCurrency();
    p.cst = q.Fields(3).AsString();
    p.redbc = q.Fields(4).AsCurrency();
    p.fecp = q.Fields(5).AsCurrency();
    p.credIcms = int(q.Fields(6).AsInteger());
    p.exporta = q.Fields(7).AsString();
    p.modBc = int(q.Fields(8).AsInteger());
    return p;
}
} // namespace

QList<PerfilFiscal> FiscalSql::perfis()
{
    QList<PerfilFiscal> out;
    m_q.Open(SqlPerfis + QStringLiteral(" ORDER BY id_perfil_fiscal"));
    for (; !m_q.Eof(); m_q.Next())
        out.append(perfilDe(m_q));
    m_q.Close();
    return out;
}

std::optional<PerfilFiscal> FiscalSql::perfil(qint64 id)
{
    m_q.setSql(SqlPerfis + QStringLiteral(" WHERE id_perfil_fiscal = :id"));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<PerfilFiscal> p;
    // With no such id the result stays empty, and the query is still closed below.
    if (!m_q.Eof())
        p = perfilDe(m_q);
    m_q.Close();
    return p;
}

// The id is not bound, since the INSERT leaves that column to the database.
void FiscalSql::incluiPerfil(const PerfilFiscal &p)
{
    m_q.setSql(SqlIncluiPerfil);
    m_q.ParamByName(QStringLiteral("desc")).setAsString(p.descricao);
    m_q.ParamByName(QStringLiteral("icms")).setAsCurrency(p.icms);
    m_q.ParamByName(QStringLiteral("cst")).setAsString(p.cst);
    m_q.ParamByName(QStringLiteral("redbc")).setAsCurrency(p.redbc);
    m_q.ParamByName(QStringLiteral("fecp")).setAsCurrency(p.fecp);
    m_q.ParamByName(QStringLiteral("cred")).setAsInteger(p.credIcms);
    m_q.ParamByName(QStringLiteral("expo")).setAsString(p.exporta);
    m_q.ParamByName(QStringLiteral("modb")).setAsInteger(p.modBc);
    m_q.ExecSQL();
}

QString FiscalSql::excluiPerfil(const QString &id)
{
    m_q.setSql(SqlExcluiPerfil);
    m_q.ParamByName(QStringLiteral("idpf")).setAsString(id);
    m_q.Open();
    // Read before Close, while the row is still there; an empty result gives a null string.
    const QString retorno = m_q.Eof() ? QString() : m_q.FieldByName(QStringLiteral("retorno")).AsString();
    m_q.Close();
    return retorno;
}

QList<IbsCbs> FiscalSql::ibsCbs()
{
    QList<IbsCbs> out;
    m_q.Open(SqlIbsCbs);
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
        // Aggregate initialisation by position: the order of f(0) to f(15) must match both the
        // SELECT and the members of IbsCbs.
        out.append({f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14),
                    f(15)});
    }
    m_q.Close();
    return out;
}

// Looks for the CST and classification pair, whatever the profile's id.
bool FiscalSql::ibsCbsExiste(const QString &cst, const QString &classe)
{
    m_q.setSql(SqlIbsCbsExiste);
    m_q.ParamByName(QStringLiteral("cst")).setAsString(cst);
    m_q.ParamByName(QStringLiteral("classe")).setAsString(classe);
    m_q.Open();
    const bool existe = !m_q.Eof();
    m_q.Close();
    return existe;
}

// Binds the parameters that the INSERT and the UPDATE have in common. The statement must be set
// first, and the caller adds its own: the CST and classification pair for an insert, the id for a
// change.
void FiscalSql::ligaIbsCbs(const IbsCbsValores &v)
{
    const auto liga = [this](const char *nome, Money m) { m_q.ParamByName(QString::fromLatin1(nome)).setAsCurrency(m); };
    liga("pcbs", v.pcbs);
    liga("pred_cbs", v.predCbs);
    liga("pefet_cbs", v.pefetCbs);
    liga("pis", v.pis);
    liga("pibs_mun", v.pibsMun);
    liga("pred_ibs_mun", v.predIbsMun);
    liga("pefet_ibs_mun", v.pefetIbsMun);
    liga("pibs_suf", v.pibsSuf);
    liga("pred_ibs_suf", v.predIbsSuf);
    liga("pefet_ibs_suf", v.pefetIbsSuf);
    m_q.ParamByName(QStringLiteral("descr")).setAsString(v.descr);
    // Both statements name these two parameters, though their values do not come from `v`.
    m_q.ParamByName(QStringLiteral("cst_is")).setAsString(QString());
    m_q.ParamByName(QStringLiteral("class_is")).setAsString(QString());
}

void FiscalSql::incluiIbsCbs(const IbsCbsValores &v)
{
    m_q.setSql(SqlIncluiIbsCbs);
    m_q.ParamByName(QStringLiteral("cst_ibs_cbs")).setAsString(v.cst);
    m_q.ParamByName(QStringLiteral("class_ibs_cbs")).setAsString(v.classe);
    ligaIbsCbs(v);
    m_q.ExecSQL();
}

qint64 FiscalSql::alteraIbsCbs(qint64 id, const IbsCbsValores &v)
{
    m_q.setSql(SqlAlteraIbsCbs);
    ligaIbsCbs(v);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

qint64 FiscalSql::excluiIbsCbs(qint64 id)
{
    m_q.setSql(SqlExcluiIbsCbs);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}


// The 4 is the number of columns in SqlNaturezas and must change with it.
QList<QStringList> FiscalSql::naturezas(const QString &cst)
{
    m_q.setSql(SqlNaturezas);
    m_q.ParamByName(QStringLiteral("cst")).setAsString(cst);
    return db::linhasTexto(m_q, 4);
}

QList<QStringList> FiscalSql::beneficios(const QString &cst)
{
    const std::optional<QString> coluna = colunaBeneficio(cst);
    // A CST without a flag column gives an empty list and sends no query.
    if (!coluna)
        return {};
    // Only a name built by colunaBeneficio replaces %1.
    m_q.setSql(SqlBeneficios.arg(*coluna));
    return db::linhasTexto(m_q, 2);
}

// Gives the logging functions below the statement that reads one NCM; they bind its :id parameter
// to the code.
QString FiscalSql::sqlRegistroNcm()
{
    return SqlRegistroNcm;
}

// Reads the record as it stands before editing and leaves it in `antes`, which alteraNcmComLog
// later needs, so this call comes first.
ResultadoLog antesNcm(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Ncm"), FiscalSql::sqlRegistroNcm(), codigo,
                              {{QStringLiteral("id"), codigo}}, antes);
}

// The code comes from `antes`, so the row changed is the one that was read. The same SELECT is
// passed along so the record can be read again by the log.
ResultadoLog alteraNcmComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const AntesAlteracao &antes,
                             const QString &descricao, const QString &complemento)
{
    // The step counts as done only when at least one row changed.
    return alteracoes.alteraRegistrando(
        [&] { return FiscalSql(banco.conexao()).alteraNcm(antes.codigo, descricao) > 0; }, antes,
        FiscalSql::sqlRegistroNcm(), {{QStringLiteral("id"), antes.codigo}}, complemento);
}

ResultadoLog excluiNcmComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &codigo,
                             const QString &descricao)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            FiscalSql(banco.conexao()).excluiNcm(codigo);
            return true;
        },
        QStringLiteral("Ncm"), codigo, descricao);
}

// The database function's answer decides whether the deletion counts as done, and its text also
// goes back through `retorno` so the caller can see it.
ResultadoLog excluiPerfilComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &id,
                                const QString &descricao, QString &retorno)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            retorno = FiscalSql(banco.conexao()).excluiPerfil(id);
            // answerOf turns the answer text into success or failure, and the explicit bool is
            // what the logging step receives.
            return bool(db::answerOf(retorno));
        },
        QStringLiteral("Perfil_Fiscal"), id, descricao);
}
} // namespace fiscal
