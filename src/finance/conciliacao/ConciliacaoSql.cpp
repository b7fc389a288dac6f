#include "finance/conciliacao/ConciliacaoSql.h"

#include "platform/db/DbLike.h"

namespace conciliacao
{
namespace
{
const QString SqlMovimentos = QStringLiteral(
    "SELECT a.id_extrato, a.doc, a.datamov, a.valor, a.tp, a.codlan, l.desc_lancto, a.conc, b.desc_bco "
    "FROM bco_extrato a LEFT JOIN bco_lanctos l ON a.codlan = l.id_lancto "
    "LEFT JOIN bco_link b ON b.id_lancto_fk = a.codlan AND a.banco = b.banco "
    "WHERE a.banco = :banco AND a.agencia = :agencia AND a.conta = :conta AND a.datamov BETWEEN :de AND :ate "
    "ORDER BY a.datamov, a.id_extrato");

const QString SqlGuardadas = QStringLiteral(
    "SELECT id_chave, dtposted, vlr, checknum, id_extrato_fk, cp_memo FROM extrato_ofx "
    "WHERE id_chave LIKE :prefixo ESCAPE '\\' AND dtposted BETWEEN :de AND :ate ORDER BY dtposted, id_chave");

const QString SqlConcilia =
    QStringLiteral("SELECT ins_concilia_001(:bancop, :agenciap, :contap, :id_usup, :tripa1, :tripa2) AS retorno");

const QString SqlDetalhe = QStringLiteral(
    "SELECT a.id_extrato, f.razaosocial, a.doc, a.datamov, a.valor, a.desprec, a.tp, a.cnpj, a.nota, a.pc, "
    "a.codlan, a.codbco, a.obs, a.serie, a.tipo, a.idloja, l.desc_lancto, %1 "
    "FROM bco_extrato a LEFT JOIN fornecclientes f ON f.id_cnpj = chave_parceiro(a.cnpj) %2 "
    "LEFT JOIN bco_lanctos l ON a.codlan = l.id_lancto WHERE a.id_extrato = :id");
} // namespace

ConciliacaoSql::ConciliacaoSql(db::DbConnection &conexao) : m_q(&conexao) {}

QList<LanctoLido> ConciliacaoSql::movimentos(const QString &banco, const QString &agencia, const QString &conta,
                                             const QString &de, const QString &ate)
{
    m_q.setSql(SqlMovimentos);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    m_q.ParamByName(QStringLiteral("agencia")).setAsString(agencia);
    m_q.ParamByName(QStringLiteral("conta")).setAsString(conta);
    m_q.ParamByName(QStringLiteral("de")).setAsString(de);
    m_q.ParamByName(QStringLiteral("ate")).setAsString(ate);
    m_q.Open();
    QList<LanctoLido> lidos;
    lidos.reserve(m_q.RecordCount());
    for (; !m_q.Eof(); m_q.Next())
    {
        LanctoLido l;
        l.idExtrato = m_q.Fields(0).AsString();
        l.doc = m_q.Fields(1).AsString();
        l.datamov = m_q.Fields(2).AsString();
        l.valor = m_q.Fields(3).AsCurrency();
        if (m_q.Fields(4).AsString().trimmed() == u"D")
            l.valor = -l.valor;
        l.codlan = m_q.Fields(5).AsString();
        l.descLancto = m_q.Fields(6).AsString();
        l.conc = m_q.Fields(7).AsString();
        l.descBco = m_q.Fields(8).AsString();
        lidos.push_back(l);
    }
    m_q.Close();
    return lidos;
}

QList<LinhaGuardada> ConciliacaoSql::guardadas(const QString &bancoConta, const QString &de, const QString &ate)
{
    m_q.setSql(SqlGuardadas);
    m_q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(bancoConta));
    m_q.ParamByName(QStringLiteral("de")).setAsString(de);
    m_q.ParamByName(QStringLiteral("ate")).setAsString(ate);
    m_q.Open();
    QList<LinhaGuardada> lidas;
    lidas.reserve(m_q.RecordCount());
    for (; !m_q.Eof(); m_q.Next())
    {
        LinhaGuardada l;
        l.chave = m_q.Fields(0).AsString();
        l.dtposted = m_q.Fields(1).AsString();
        l.vlr = m_q.Fields(2).AsCurrency();
        l.checknum = m_q.Fields(3).AsString();
        l.idExtrato = int(m_q.Fields(4).AsInteger());
        l.memo = m_q.Fields(5).AsString();
        lidas.push_back(l);
    }
    m_q.Close();
    return lidas;
}

db::FunctionAnswer ConciliacaoSql::concilia(const QString &banco, const QString &agencia, const QString &conta,
                                            int idUsuario, const QString &tripa1, const QString &tripa2)
{
    m_q.setSql(SqlConcilia);
    m_q.ParamByName(QStringLiteral("bancop")).setAsString(banco);
    m_q.ParamByName(QStringLiteral("agenciap")).setAsString(agencia);
    m_q.ParamByName(QStringLiteral("contap")).setAsString(conta);
    m_q.ParamByName(QStringLiteral("id_usup")).setAsString(QString::number(idUsuario));
    m_q.ParamByName(QStringLiteral("tripa1")).setAsString(tripa1);
    m_q.ParamByName(QStringLiteral("tripa2")).setAsString(tripa2);
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return db::wholeAnswerOf(r, u"OK");
}

std::optional<Detalhe> ConciliacaoSql::detalhe(int idExtrato, const QString &tipo)
{
    const bool pagamento = tipo == u"P";
    m_q.setSql(SqlDetalhe.arg(pagamento ? QStringLiteral("d.desc_desp") : QStringLiteral("d.desc_rece"),
                              pagamento ? QStringLiteral("LEFT JOIN despesas d ON a.desprec = d.id_despesa")
                                        : QStringLiteral("LEFT JOIN receitas d ON a.desprec = d.id_receita")));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idExtrato);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    const auto t = [this](const char *nome) { return m_q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    Detalhe d;
    d.razao = t("razaosocial");
    d.doc = t("doc");
    d.datamov = t("datamov");
    d.valor = m_q.FieldByName(QStringLiteral("valor")).AsCurrency();
    d.desprec = t("desprec");
    d.cnpj = t("cnpj");
    d.nota = t("nota");
    d.pc = t("pc");
    d.codlan = t("codlan");
    d.obs = t("obs");
    d.serie = t("serie");
    d.idloja = t("idloja");
    d.descLancto = t("desc_lancto");
    d.descCategoria = m_q.Fields(17).AsString();
    m_q.Close();
    return d;
}
} // namespace conciliacao
