/*
 * Runs the SQL for suppliers, expenses, account notes and their installments, and calls the
 * database functions that change them. The methods share one query object: each sets the
 * statement, binds its parameters, opens, copies the result out and closes, so no result may be
 * left open when another method starts. Reads return plain values or lists, while the changing
 * calls return an answer judged from the text the function sends back.
 */
#include "finance/titulos/dados/TitulosSql.h"

namespace finance::titulos
{
namespace
{
// The readers take columns by position, not by name, so a change to a select list here must be
// matched in the method that reads it.
const QString SqlFornecedor =
    QStringLiteral("SELECT id_cnpj, razaosocial, cd_despesa FROM fornecclientes WHERE id_cnpj = :cnpj");
const QString SqlDespesa = QStringLiteral("SELECT id_despesa, desc_desp FROM despesas WHERE id_despesa = :id");
const QString SqlNotaConta = QStringLiteral("SELECT id_nf, dtdg FROM notacontas WHERE id_nf = :id_nf");
// Newest first by dtdg, then by hora_dg within the same day.
const QString SqlNotasFornecedor =
    QStringLiteral("SELECT id_nf, cnpj, loja, nota, serie, emissao, recebimento, dtdg, vltotal, observacao "
                   "FROM notacontas WHERE cnpj = :cnpj ORDER BY dtdg DESC, hora_dg DESC");
// Ordering by id_parc after parcela keeps installments with the same number in a steady order
// between reads.
const QString SqlParcelas =
    QStringLiteral("SELECT id_parc, tipo, cnpj, nota, serie, parcela, vencto, valor, datpag, vlpago, desp_rec, "
                   "id_loja, condicao FROM parcelas WHERE cnpj = :cnpj AND nota = :nota AND serie = :serie "
                   "ORDER BY parcela, id_parc");
// One row is enough to answer the question, hence the limit. A null vlpago does not pass the <> 0
// test and so counts as unpaid.
const QString SqlPaga = QStringLiteral("SELECT vlpago FROM parcelas WHERE cnpj = :cnpj AND nota = :nota "
                                       "AND serie = :serie AND vlpago <> 0 LIMIT 1");
// The function is called through a SELECT, so it is opened like a query and its answer arrives as
// the first column of a row.
const QString SqlInsNotaContas =
    QStringLiteral("SELECT ins_NotaContas_001(:id_nf,:loja,:cnpj,:nota,:serie,:emissao,:recebimento,:dtdg,"
                   ":hora_dg,:id_usu,:vltotal,:observacao,:tripa_parcelas)");
const QString SqlDelContasDiv = QStringLiteral("SELECT del_contasdiv_001(:cnpj,:nota,:serie)");
const QString SqlAltParcelas = QStringLiteral("SELECT alt_parcelas_001(:cnpjp,:notap,:seriep,:tripap,:lidasp)");

// Binds the three values that together identify a document. The suffix serves statements whose
// parameters end differently: "p" turns cnpj into cnpjp.
void documento(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie,
               const QString &sufixo = {})
{
    q.ParamByName(QStringLiteral("cnpj") + sufixo).setAsString(cnpj);
    q.ParamByName(QStringLiteral("nota") + sufixo).setAsString(nota);
    q.ParamByName(QStringLiteral("serie") + sufixo).setAsString(serie);
}
} // namespace

// Reads the first row, all its columns as text, for a lookup by one parameter. An empty optional
// means no row was found, which callers can tell apart from a row with empty fields. The values
// are copied before the query is closed.
std::optional<QStringList> TitulosSql::linha(const QString &sql, const QString &parametro, const QString &valor)
{
    m_q.setSql(sql);
    m_q.ParamByName(parametro).setAsString(valor);
    m_q.Open();
    std::optional<QStringList> out;
    if (!m_q.Eof())
    {
        out.emplace();
        for (int c = 0; c < m_q.FieldCount(); ++c)
            *out << m_q.Fields(c).AsString();
    }
    m_q.Close();
    return out;
}

// The positions 0 to 2 follow the select list: id_cnpj, razaosocial, cd_despesa.
std::optional<Fornecedor> TitulosSql::fornecedor(const QString &cnpj)
{
    const auto f = linha(SqlFornecedor, QStringLiteral("cnpj"), cnpj);
    return f ? std::optional(Fornecedor{f->at(0), f->at(1), f->at(2)}) : std::nullopt;
}

// Position 1 is the description; position 0 just repeats the id that was asked for.
std::optional<QString> TitulosSql::despesa(const QString &id)
{
    const auto f = linha(SqlDespesa, QStringLiteral("id"), id);
    return f ? std::optional(f->at(1)) : std::nullopt;
}

// Also tells whether the note exists: no value means no row with this id_nf.
std::optional<QString> TitulosSql::dataNotaConta(const QString &idNf)
{
    const auto f = linha(SqlNotaConta, QStringLiteral("id_nf"), idNf);
    return f ? std::optional(f->at(1)) : std::nullopt;
}

QList<NotaConta> TitulosSql::notasDoFornecedor(const QString &cnpj)
{
    m_q.setSql(SqlNotasFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    QList<NotaConta> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        // Reads from the current row, so it must be called before Next moves on. The total, column
        // 8, is read as currency and the rest as text, in the order of NotaConta's fields.
        const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
        out << NotaConta{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), m_q.Fields(8).AsCurrency(), f(9)};
    }
    m_q.Close();
    return out;
}

// Columns 2 to 4 repeat the document's key and are skipped, which is why the positions jump from 1
// to 5.
QList<Parcela> TitulosSql::parcelas(const QString &cnpj, const QString &nota, const QString &serie)
{
    m_q.setSql(SqlParcelas);
    documento(m_q, cnpj, nota, serie);
    m_q.Open();
    QList<Parcela> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        Parcela p;
        p.id = int(m_q.Fields(0).AsInteger());
        p.tipo = m_q.Fields(1).AsString();
        p.parcela = m_q.Fields(5).AsString();
        p.vencto = m_q.Fields(6).AsString();
        p.valor = m_q.Fields(7).AsCurrency();
        p.datpag = m_q.Fields(8).AsString();
        p.vlpago = m_q.Fields(9).AsCurrency();
        p.despRec = m_q.Fields(10).AsString();
        p.idLoja = int(m_q.Fields(11).AsInteger());
        // Null must not become 0, because 0 is a real condition, the pending boleto. The -1 lies
        // outside the condition table and so shows as an empty text.
        p.condicao = m_q.Fields(12).IsNull() ? -1 : int(m_q.Fields(12).AsInteger());
        out << p;
    }
    m_q.Close();
    return out;
}

// The existence of a row is the answer; the amount itself is not read.
bool TitulosSql::temParcelaPaga(const QString &cnpj, const QString &nota, const QString &serie)
{
    m_q.setSql(SqlPaga);
    documento(m_q, cnpj, nota, serie);
    m_q.Open();
    const bool paga = !m_q.Eof();
    m_q.Close();
    return paga;
}

// Opens the statement the caller has already set and bound, and returns its first field. No row
// gives an empty text, which then goes into the same judgement as any other answer.
QString TitulosSql::resposta()
{
    m_q.Open();
    const QString texto = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return texto;
}

db::FunctionAnswer TitulosSql::insNotaContas(const NovaNotaConta &n)
{
    m_q.setSql(SqlInsNotaContas);
    // Each name must match a placeholder of the statement, thirteen on both sides. The pointers
    // refer to the caller's record and are used within this call, so no text is copied to build
    // the table.
    const std::pair<const char *, const QString *> args[] = {{"id_nf", &n.idNf},
                                                             {"loja", &n.loja},
                                                             {"cnpj", &n.cnpj},
                                                             {"nota", &n.nota},
                                                             {"serie", &n.serie},
                                                             {"emissao", &n.emissao},
                                                             {"recebimento", &n.recebimento},
                                                             {"dtdg", &n.dtdg},
                                                             {"hora_dg", &n.horaDg},
                                                             {"id_usu", &n.idUsu},
                                                             {"vltotal", &n.vlTotal},
                                                             {"observacao", &n.observacao},
                                                             {"tripa_parcelas", &n.parcelas}};
    for (const auto &[nome, valor] : args)
        m_q.ParamByName(QString::fromLatin1(nome)).setAsString(*valor);
    return db::wholeAnswerOf(resposta(), u"OK");
}

// The three values are bound without a suffix, as this function's placeholders carry the plain
// names.
db::FunctionAnswer TitulosSql::delContasDiv(const QString &cnpj, const QString &nota, const QString &serie)
{
    m_q.setSql(SqlDelContasDiv);
    documento(m_q, cnpj, nota, serie);
    return db::wholeAnswerOf(resposta(), u"OK");
}

// Three fields per installment in list order, id, value and due date, so two installments give six
// fields and five bars. An empty list gives an empty text.
QString parcelasLidas(const QList<Parcela> &parcelas)
{
    QStringList campos;
    for (const Parcela &p : parcelas)
        campos << QString::number(p.id) << p.valor.toString() << p.vencto;
    return campos.join(u'|');
}

// Takes two packed texts: the records to store in tripap and the installments as read in lidasp.
// The document's placeholders end in "p" here, hence the suffix.
db::FunctionAnswer TitulosSql::altParcelas(const QString &cnpj, const QString &nota, const QString &serie,
                                           const QString &texto, const QString &lidas)
{
    m_q.setSql(SqlAltParcelas);
    documento(m_q, cnpj, nota, serie, QStringLiteral("p"));
    m_q.ParamByName(QStringLiteral("tripap")).setAsString(texto);
    m_q.ParamByName(QStringLiteral("lidasp")).setAsString(lidas);
    return db::wholeAnswerOf(resposta(), u"OK");
}
} // namespace finance::titulos
