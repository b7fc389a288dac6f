/*
 * Holds the database side of the NF-e events: listing stores with their certificates, numbering
 * and keeping correction letters, finding and voiding unused numbers, and removing a cancelled
 * note. The methods share one query, and each finishes with its result before returning. Most are
 * a single statement; excluiCancelada alone chains three in a transaction, because the copy, the
 * deletion and the mark must stand or fall together.
 */
#include "invoicing/gestao/dados/EventosSql.h"

#include "platform/db/DbLike.h"
#include "platform/db/DbTransaction.h"

#include <QVariant>
#include <utility>

namespace gestao
{
namespace
{
// lojasCertificado() copies the eight columns by position, so their order is what callers index
// by.
const QString SqlLojasCertificado = QStringLiteral(
    "SELECT id_loja,cnpj,fantasia,serie,senhacert,validade,caminho,uf FROM public.lojas order by id_loja;");
// A letter's id begins with the note's key, and the highest id is taken as the latest letter. That
// holds only while the ids of one note sort as text in sequence order: endings 02 and 10 do, 2 and
// 10 would not.
const QString SqlSequenciaCarta =
    QStringLiteral("SELECT id_carta, sequencia FROM public.carta_correcao WHERE id_carta LIKE :prefixo escape '\\' "
                   "order by id_carta desc limit 1");
const QString SqlGravaCarta = QStringLiteral(
    "INSERT INTO public.carta_correcao(id_carta,loja,serie,nota,sequencia,chave_orig,status,protocolo,motivo,carta,"
    "data_carta) VALUES (:id_carta,:loja,:serie,:nota,:sequencia,:chave_orig,:status,:protocolo,:motivo,:carta,"
    ":data_carta);");
// A single blank in prot_aut marks a note without authorisation. Both ends of the period are
// included, and yyyymmdd values sort in date order, so 20240131 comes before 20240201.
const QString SqlInutilizaveis = QStringLiteral(
    "SELECT id_loja,num_nfe,prot_aut,status,data_ocor,mensagem,cnpj_loja,id_nfe FROM public.nfe_lojas "
    "where id_loja=:loja and (prot_aut=' ' and status<>'102') and (data_ocor>=:inicio and data_ocor<=:fim) "
    "order by num_nfe;");
// Filling prot_aut is what takes the note out of the list of voidable numbers; a refusal changes
// only status and message and leaves prot_aut and the date as they were.
const QString SqlInutilizada = QStringLiteral(
    "UPDATE public.nfe_lojas SET prot_aut=:prot_aut,data_ocor=:data_ocor,hora_ocor=:hora_ocor,status=:status,"
    "mensagem=:mensagem WHERE id_nfe=:id_nfe;");
const QString SqlInutilizacaoRecusada =
    QStringLiteral("UPDATE public.nfe_lojas SET status=:status,mensagem=:mensagem WHERE id_nfe=:id_nfe;");
const QString SqlExclui = QStringLiteral("select del_nota_where_001(:cnpj,:nota,:serie) retorno;");
// Taken before the note is removed: the number register's authorised key when the note lacks one.
const QString SqlGuardaCancelada = QStringLiteral(
    "INSERT INTO public.nota_cancelada (id_nf, loja, tpnf, cnpj, nota, serie, modelo, emissao, recebimento, "
    "chave_nfe, cancelamento) SELECT n.id_nf, n.loja, n.tpnf, n.cnpj, n.nota, n.serie, "
    "coalesce(nullif(btrim(n.modelo), ''), '55'), n.emissao, n.recebimento, "
    "coalesce(nullif(btrim(n.chave_nfe), ''), l.chave), :cancelamento FROM public.nota n "
    "LEFT JOIN public.nfe_lojas l ON l.id_nfe = :id_nfe "
    "WHERE n.cnpj = :cnpj AND n.nota = lpad(:nota, 9, '0') AND n.serie = lpad(:serie, 3, '0') "
    "ORDER BY n.id_nf LIMIT 1 ON CONFLICT (id_nf) DO NOTHING;");
const QString SqlMarca = QStringLiteral("UPDATE public.nfe_lojas SET mensagem=:mensagem WHERE id_nfe=:id_nfe;");
} // namespace

QList<QStringList> EventosSql::lojasCertificado()
{
    QList<QStringList> out;
    m_q.Open(SqlLojasCertificado);
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int i = 0; i < 8; ++i)
            l << m_q.Fields(i).AsString();
        out << l;
    }
    m_q.Close();
    return out;
}

int EventosSql::ultimaSequenciaCarta(const QString &chaveNota)
{
    m_q.setSql(SqlSequenciaCarta);
    m_q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(chaveNota));
    m_q.Open();
    // Answers 1 when the note has no letter, the same as for a stored sequence 1. Text that isn't
    // a number becomes 0.
    const int anterior = m_q.Eof() ? 1 : m_q.FieldByName(QStringLiteral("sequencia")).AsString().trimmed().toInt();
    m_q.Close();
    return anterior;
}

void EventosSql::gravaCarta(const CartaGravada &c)
{
    m_q.setSql(SqlGravaCarta);
    const QList<std::pair<QString, QVariant>> valores = {
        {QStringLiteral("id_carta"), c.idCarta},    {QStringLiteral("loja"), c.loja},
        {QStringLiteral("serie"), c.serie},         {QStringLiteral("nota"), c.nota},
        {QStringLiteral("sequencia"), c.sequencia}, {QStringLiteral("chave_orig"), c.chaveOrig},
        {QStringLiteral("status"), c.status},       {QStringLiteral("protocolo"), c.protocolo},
        {QStringLiteral("motivo"), c.motivo},       {QStringLiteral("carta"), c.carta},
        {QStringLiteral("data_carta"), c.data}};
    // Bound as variants because data_carta is a QDate while the other values are text.
    for (const auto &[nome, valor] : valores)
        m_q.ParamByName(nome).setValue(valor);
    m_q.ExecSQL();
    m_q.Close();
}

QList<NotaInutilizavel> EventosSql::inutilizaveis(int loja, const QString &inicio, const QString &fim)
{
    QList<NotaInutilizavel> out;
    m_q.setSql(SqlInutilizaveis);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.Open();
    const auto f = [this](const char *c) { return m_q.FieldByName(QString::fromLatin1(c)).AsString(); };
    // The values follow the field order of NotaInutilizavel. All are QString, so the compiler
    // won't notice two that are swapped.
    for (; !m_q.Eof(); m_q.Next())
        out << NotaInutilizavel{f("num_nfe"),  f("status"), f("prot_aut"), f("data_ocor"),
                                f("mensagem"), f("id_nfe"), f("cnpj_loja")};
    m_q.Close();
    return out;
}

void EventosSql::gravaInutilizacao(const RespostaInutilizacao &r)
{
    // The protocol decides the statement. Its three extra parameters are bound only here because
    // the refusal's UPDATE doesn't have them.
    if (r.protocolo)
    {
        m_q.setSql(SqlInutilizada);
        m_q.ParamByName(QStringLiteral("prot_aut")).setAsString(*r.protocolo);
        m_q.ParamByName(QStringLiteral("data_ocor")).setAsString(r.data);
        m_q.ParamByName(QStringLiteral("hora_ocor")).setAsString(r.hora);
    }
    else
        m_q.setSql(SqlInutilizacaoRecusada);
    m_q.ParamByName(QStringLiteral("status")).setAsString(r.status);
    m_q.ParamByName(QStringLiteral("mensagem")).setAsString(r.mensagem);
    m_q.ParamByName(QStringLiteral("id_nfe")).setAsString(r.idNfe);
    m_q.ExecSQL();
    m_q.Close();
}

QString EventosSql::excluiCancelada(const QString &cnpj, const QString &nota, const QString &serie,
                                    const QString &marca, const QString &idNfe, const QString &dataCancelamento,
                                    bool *marcando)
{
    // Opened before the first write; any way out before commit() leaves nothing kept.
    db::DbTransaction tx(*m_q.connection());
    // The copy must come before the deletion, since it reads the note's row from nota. Its WHERE
    // pads the arguments: note 1234 of series 1 is looked up as 000001234 and 001. A note already
    // copied keeps its first copy, because a conflict on id_nf is ignored.
    m_q.setSql(SqlGuardaCancelada);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("nota")).setAsString(nota);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    m_q.ParamByName(QStringLiteral("id_nfe")).setAsString(idNfe);
    m_q.ParamByName(QStringLiteral("cancelamento")).setAsString(dataCancelamento);
    m_q.ExecSQL();
    m_q.Close();
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.ParamByName(QStringLiteral("nota")).setAsString(nota);
    m_q.ParamByName(QStringLiteral("serie")).setAsString(serie);
    // Opened as a query because the function deletes and also returns its answer as a row.
    m_q.Open();
    const QString retorno = m_q.Eof() ? QString() : m_q.FieldByName(QStringLiteral("retorno")).AsString();
    m_q.Close();
    // An empty result counts as a refusal too. Returning here skips the commit, so the copy made
    // above is dropped as well.
    if (!retorno.startsWith(QStringLiteral("Ok")))
        return retorno;
    // Set before the UPDATE, so that if the mark raises an error the caller knows the deletion
    // itself had been accepted. The deletion is still uncommitted then and is lost with the mark.
    if (marcando)
        *marcando = true;
    m_q.setSql(SqlMarca);
    m_q.ParamByName(QStringLiteral("mensagem")).setAsString(marca);
    m_q.ParamByName(QStringLiteral("id_nfe")).setAsString(idNfe);
    m_q.ExecSQL();
    // Only from here on do the copy, the deletion and the mark last.
    tx.commit();
    return retorno;
}
} // namespace gestao
