/*
 * Builds and runs the one SELECT behind the title lists. composicao turns a Lista value into the
 * parts that differ between lists, and titulos joins them to the shared columns, tables, period
 * and store, binds the values and reads each row into a TituloLido. The fragments are glued as
 * plain text, so their order and their leading or trailing blanks matter. Field positions tie the
 * column text to the reading loop, and the two must change together.
 */
#include "finance/pagamentos/dados/SelecaoSql.h"

namespace finance::pagamentos
{
namespace
{
// The columns every list reads (TituloLido's, in order), before its further ones.
const QString SqlTitulos =
    QStringLiteral("SELECT a.id_loja, b.fantasia, a.cnpj, c.razaosocial, a.nota, a.serie, a.parcela, a.vencto, "
                   "a.valor, a.id_parc, a.doc, a.desp_rec, a.bco, a.ag, a.cc, a.datpag, a.vlpago, "
                   "(SELECT o.observacao FROM parcelas_obs o WHERE o.id_parct = a.id_parc)");
// Left joins keep a title in the list even when its store or partner has no row.
const QString SqlTitulosDe = QStringLiteral(" FROM parcelas a LEFT JOIN lojas b ON a.id_loja = b.id_loja "
                                            "LEFT JOIN fornecclientes c ON c.id_cnpj = chave_parceiro(a.cnpj) ");
const QString SqlJuncaoCartoes = QStringLiteral("LEFT JOIN cartoes ct ON a.id_cartao = ct.id_cartao");
// %1 takes the date column, and both ends of the period are included. Store 0 makes the first half
// of the OR true, which lists every store.
const QString SqlLojaPeriodo = QStringLiteral(" AND %1 >= :ini AND %1 <= :fim AND (:loja = 0 OR a.id_loja = :loja) ");
const QString SqlDoParceiro = QStringLiteral(" AND a.cnpj = :cnpj");

// What a list adds to the statement: the kind of titles, further columns and joins, its conditions and order;
// `tipo` is bound to :tipo where the kind names it.
struct Composicao
{
    // The cases below fill these by position and all are text, so a new member or another order
    // means revising each case.
    QString especie, colunas, juncoes, condicao, ordem, tipo;
};

Composicao composicao(Lista lista)
{
    const QString doTipo = QStringLiteral("a.tipo = :tipo");
    // A single blank in datpag marks an open title. A null there would match neither this
    // condition nor the next one.
    const QString abertos = QStringLiteral("AND a.datpag = ' '");
    const QString pagos = QStringLiteral("AND a.datpag <> ' '");
    const QString porId = QStringLiteral("ORDER BY a.id_parc");
    const QString P = QStringLiteral("P"), R = QStringLiteral("R");
    switch (lista)
    {
    case Lista::AAutorizar:
        return {doTipo, {}, {}, abertos + QStringLiteral(" AND a.doc LIKE ' %'"), {}, P};
    case Lista::APagar:
        return {doTipo, {}, {}, abertos, {}, P};
    case Lista::Pagos:
        return {doTipo, {}, {}, pagos, {}, P};
    case Lista::ParaPagamento:
        return {doTipo, {}, {}, abertos, QStringLiteral("ORDER BY a.vencto DESC, a.id_parc"), P};
    case Lista::AutorizadosParaPagamento:
        return {doTipo,
                {},
                {},
                abertos + QStringLiteral(" AND a.doc <> ' ' AND a.origem_receita = 'A'"),
                QStringLiteral("ORDER BY a.vencto DESC, a.id_parc"),
                P};
    case Lista::Receber:
        return {doTipo, {}, {}, {}, {}, R};
    case Lista::Recebidos:
        return {doTipo, {}, {}, QStringLiteral("AND a.origem_receita = 'T' ") + pagos, porId, R};
    case Lista::ParaRecebimento:
        return {doTipo, {}, {}, abertos + QStringLiteral(" AND a.origem_receita IN ('T', ' ')"), porId, R};
    case Lista::Cartoes:
        // the title's type is not looked at: card receivables are known by their origin; without an operator, or
        // one without a tender type, the comparisons are not true: such titles stay out
        return {QStringLiteral("a.origem_receita = 'C'"),
                QStringLiteral(", ct.desc_cart, ct.banco, ct.agencia, ct.conta, a.id_cartao, ct.taxa"),
                SqlJuncaoCartoes,
                QStringLiteral("AND a.vlpago = 0 AND ct.tipo_cartao <> '4' AND ct.tipo_cartao <> '5'"),
                QStringLiteral("ORDER BY ct.desc_cart, a.vencto, a.id_parc"),
                {}};
    // The outer parentheses keep the OR inside this condition; without them titles with id_cartao
    // 0 would escape the period and store filters. Those titles are listed whichever account is
    // asked for.
    case Lista::CartoesDaConta:
        return {QStringLiteral("a.tipo = 'R'"),
                QStringLiteral(", ct.desc_cart, a.id_cartao, ct.taxa, ct.tipo_cartao, a.dat_alt"),
                SqlJuncaoCartoes,
                QStringLiteral("AND a.vlpago = 0 AND ((ct.banco = :banco AND ct.agencia = :agencia AND "
                               "ct.conta = :conta) OR a.id_cartao = 0)"),
                QStringLiteral("ORDER BY a.id_cartao, a.id_parc"),
                {}};
    }
    // Reached only by a value without a case above. A new Lista needs its own case, since an empty
    // especie would leave WHERE followed directly by AND.
    return {};
}
} // namespace

SelecaoSql::SelecaoSql(db::DbConnection &conexao) : m_q(&conexao)
{
    // as the shared query read them while a picker was open
    m_q.setFetchBlock(1000);
}

QList<TituloLido> SelecaoSql::titulos(const Selecao &s)
{
    const Composicao c = composicao(s.lista);
    // The period filters on dat_alt for Periodo::Evento and on the due date otherwise, whichever
    // list is asked for.
    const QString coluna = s.periodo == Periodo::Evento ? QStringLiteral("a.dat_alt") : QStringLiteral("a.vencto");
    QString condicao = c.condicao;
    if (!s.cnpj.isEmpty())
        condicao += SqlDoParceiro;
    // especie comes first after WHERE because every later condition starts with AND. For
    // Lista::APagar by due date the end reads "WHERE a.tipo = :tipo AND a.vencto >= :ini AND
    // a.vencto <= :fim AND (:loja = 0 OR a.id_loja = :loja) AND a.datpag = ' '".
    m_q.setSql(SqlTitulos + c.colunas + SqlTitulosDe + c.juncoes + QStringLiteral(" WHERE ") + c.especie +
               SqlLojaPeriodo.arg(coluna) + condicao + QLatin1Char(' ') + c.ordem);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(s.ini);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(s.fim);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(s.loja);
    // tipo, cnpj and the three account values are bound only when the statement names them, so
    // these tests must match the ones that put the markers into the text.
    if (!c.tipo.isEmpty())
        m_q.ParamByName(QStringLiteral("tipo")).setAsString(c.tipo);
    if (!s.cnpj.isEmpty())
        m_q.ParamByName(QStringLiteral("cnpj")).setAsString(s.cnpj);
    if (s.lista == Lista::CartoesDaConta)
    {
        m_q.ParamByName(QStringLiteral("banco")).setAsString(s.banco);
        m_q.ParamByName(QStringLiteral("agencia")).setAsString(s.agencia);
        m_q.ParamByName(QStringLiteral("conta")).setAsString(s.conta);
    }
    m_q.Open();
    QList<TituloLido> titulos;
    while (!m_q.Eof())
    {
        TituloLido t;
        t.idLoja = int(m_q.Fields(0).AsInteger());
        t.fantasia = m_q.Fields(1).AsString();
        t.cnpj = m_q.Fields(2).AsString();
        t.razao = m_q.Fields(3).AsString();
        t.nota = m_q.Fields(4).AsString();
        t.serie = m_q.Fields(5).AsString();
        t.parcela = m_q.Fields(6).AsString();
        t.vencto = m_q.Fields(7).AsString();
        t.valor = m_q.Fields(8).AsCurrency();
        t.idParc = int(m_q.Fields(9).AsInteger());
        t.doc = m_q.Fields(10).AsString();
        t.despRec = m_q.Fields(11).AsString();
        t.bco = m_q.Fields(12).AsString();
        t.ag = m_q.Fields(13).AsString();
        t.cc = m_q.Fields(14).AsString();
        t.datpag = m_q.Fields(15).AsString();
        t.vlpago = m_q.Fields(16).AsCurrency();
        t.obs = m_q.Fields(17).AsString();
        // Fields 0 to 17 are the shared columns, so a list's own ones start at 18. Cartoes adds
        // six, fields 18 to 23, which become mais[0] to mais[5]. The meaning of an index depends
        // on the list: id_cartao is mais[4] for Cartoes but mais[1] for CartoesDaConta. A column
        // added to SqlTitulos moves this start.
        for (int i = 18; i < m_q.FieldCount(); ++i)
            t.mais << m_q.Fields(i).AsString();
        titulos << t;
        m_q.Next();
    }
    m_q.Close();
    return titulos;
}
} // namespace finance::pagamentos
