/*
 * Builds the statements of the title and bank statement enquiries and reads some of them. A
 * listing starts from a fixed SELECT whose WHERE is left open, gains " AND ..." pieces for the
 * filters in use, and ends with its ORDER BY; the values travel beside the text in a Comando. The
 * caller then runs it on a connection or on the report module's query. Rows are read by position,
 * so column order is a contract with the readers, here and in the grid code.
 */
#include "finance/consultas/dados/ConsultasSql.h"

#include "core/Data_Module1R.h"
#include "finance/titulos/Titulos.h"
#include "platform/db/DbQuery.h"

namespace finance::consultas
{
namespace
{
// The dates are yymmdd text, which sorts as the calendar does inside one century: '240131' comes
// before '240201'. The left joins keep a title that has no store record or no note of observation.
const QString SelectExtrato =
    QStringLiteral("SELECT b.fantasia, a.origem_receita, a.nota, a.serie, a.parcela, a.vencto, a.valor, a.desp_rec, "
                   "a.dat_alt, a.hora_alt, a.usuario, a.id_parc, a.id_loja, a.datpag, a.vlpago, c.observacao, ") +
    colunaData(QStringLiteral("a.vencto"), QStringLiteral("dt_vencto")) + QStringLiteral(", ") +
    colunaData(QStringLiteral("a.datpag"), QStringLiteral("dt_receb")) +
    QStringLiteral(" FROM parcelas a "
                   "LEFT JOIN lojas b ON a.id_loja = b.id_loja LEFT JOIN parcelas_obs c ON a.id_parc = c.id_parct "
                   "WHERE a.origem_receita = 'T' AND a.vencto >= :ini AND a.vencto <= :fim AND a.cnpj = :cnpj");

// celulasReceber reads positions 0 to 18 of this list, up to tipo_id. The formatted dates come
// after them, so they can be used by name without moving any position.
const QString SelectTitulos =
    QStringLiteral("SELECT a.origem_receita, a.cnpj, c.razaosocial, a.nota, a.serie, a.parcela, a.vencto, a.valor, "
                   "a.desp_rec, a.dat_alt, a.hora_alt, a.usuario, a.id_parc, a.id_loja, b.desc_cart, a.datpag, "
                   "a.vlpago, o.observacao, c.tipo_id, ") +
    colunaData(QStringLiteral("a.vencto"), QStringLiteral("dt_vencto")) + QStringLiteral(", ") +
    colunaData(QStringLiteral("a.datpag"), QStringLiteral("dt_receb")) +
    QStringLiteral(
        " FROM parcelas a LEFT JOIN fornecclientes c ON c.id_cnpj = chave_parceiro(a.cnpj) "
        "LEFT JOIN cartoes b ON a.id_cartao = b.id_cartao LEFT JOIN parcelas_obs o ON a.id_parc = o.id_parct "
        "WHERE a.vencto >= :ini AND a.vencto <= :fim");
const QString SelectOperadoras = QStringLiteral("SELECT id_cartao, desc_cart FROM cartoes ORDER BY desc_cart");

QString condicaoPagamento(Pagamento pagamento)
{
    switch (pagamento)
    {
    case Pagamento::Pendentes:
        return QStringLiteral(" AND a.vlpago = 0");
    case Pagamento::Recebidos:
        return QStringLiteral(" AND a.vlpago > 0");
    case Pagamento::RecebidoMenor:
        return QStringLiteral(" AND a.vlpago < a.valor AND a.vlpago <> 0");
    default:
        return {};
    }
}

// Adds the condition and its value together, so the text never has a :loja without a value, nor
// the reverse. It relies on the statement naming parcelas `a`.
void condicaoLoja(Comando &c, const std::optional<int> &loja)
{
    if (loja)
    {
        c.sql += QStringLiteral(" AND a.id_loja = :loja");
        c.liga(QStringLiteral("loja"), *loja);
    }
}

// The listings' common part: columns, joins, the period, `tipo`'s condition and the operator.
Comando titulosDoPeriodo(const FiltroReceber &f, const QString &tipo)
{
    Comando c;
    c.sql = SelectTitulos + tipo;
    c.liga(QStringLiteral("ini"), f.ini);
    c.liga(QStringLiteral("fim"), f.fim);
    if (f.cartao)
    {
        c.sql += QStringLiteral(" AND a.id_cartao = :cartao");
        c.liga(QStringLiteral("cartao"), *f.cartao);
    }
    return c;
}

// Turns the Condicoes table into a CASE: the position in the table is the code stored in
// a.condicao, so reordering the table relabels existing titles. A code outside the table gives
// NULL, as there is no ELSE.
QString textoCondicao()
{
    QString s = QStringLiteral("CASE");
    for (int i = 0; i < int(finance::titulos::Condicoes.size()); ++i)
        s += QStringLiteral(" WHEN a.condicao = %1 THEN '%2'")
                 .arg(i)
                 .arg(QString(finance::titulos::Condicoes[i].consulta).replace(u'\'', QStringLiteral("''")));
    return s + QStringLiteral(" END AS tip");
}

// Built on first use: the condition texts live in another unit.
QString selectParcelas()
{
    // leContasPagar reads positions 1 to 16, so new columns belong at the end. The note is found
    // by a key joined from issuer, number and series; a title without a matching note stays, with
    // an empty receipt date.
    return QStringLiteral(
               "SELECT n.recebimento, d.desc_desp, a.id_loja, b.fantasia, a.cnpj, c.razaosocial, a.nota, a.serie, "
               "a.parcela, a.vencto, a.valor, a.datpag, a.vlpago, a.bco, a.ag, a.cc, a.doc, d.id_despesa, "
               "a.condicao, ") +
           textoCondicao() + QStringLiteral(", ") +
           colunaData(QStringLiteral("a.vencto"), QStringLiteral("dt_vencto")) + QStringLiteral(", ") +
           colunaData(QStringLiteral("a.datpag"), QStringLiteral("dt_pagto")) + QStringLiteral(", ") +
           colunaData(QStringLiteral("n.recebimento"), QStringLiteral("dt_receb")) +
           QStringLiteral(" FROM parcelas a LEFT JOIN lojas b ON a.id_loja = b.id_loja "
                          "LEFT JOIN fornecclientes c ON c.id_cnpj = chave_parceiro(a.cnpj) "
                          "LEFT JOIN despesas d ON a.desp_rec = d.id_despesa "
                          "LEFT JOIN nota n ON n.id_nf = emissor_nota(a.cnpj) || a.nota || a.serie "
                          "WHERE a.tipo = 'P' AND a.vencto >= :ini AND a.vencto <= :fim");
}

// Stops strictly before :ini, while SelectMovimentos starts at :ini, so a movement on the first
// day is counted once. Grouping leaves one total for each tp.
const QString SelectSaldo = QStringLiteral(
    "SELECT tp, sum(valor) FROM bco_extrato WHERE banco = :banco AND agencia = :agencia AND conta = :conta "
    "AND datamov < :ini GROUP BY tp");
// The id settles the order of movements on the same day, so repeated runs list them alike.
const QString SelectMovimentos =
    QStringLiteral("SELECT a.tp, a.datamov, a.obs, a.nota, a.valor, a.codlan, a.conc, a.idloja, a.id_extrato, "
                   "c.razaosocial, b.desc_lancto, ") +
    colunaData(QStringLiteral("a.datamov"), QStringLiteral("dt_mov")) +
    QStringLiteral(" FROM bco_extrato a LEFT JOIN bco_lanctos b ON a.codlan = b.id_lancto "
                   "LEFT JOIN fornecclientes c ON c.id_cnpj = chave_parceiro(a.cnpj) "
                   "WHERE a.banco = :banco AND a.agencia = :agencia "
                   "AND a.conta = :conta AND a.datamov >= :ini AND a.datamov <= :fim ORDER BY a.datamov, a.id_extrato");

// Binds the four values that the balance and the movements have in common; :fim exists only in the
// movements, and abreMovimentos binds it itself.
void ligaConta(db::DbQuery &q, const ContaExtrato &conta, const QString &ini)
{
    q.ParamByName(QStringLiteral("banco")).setAsString(conta.banco);
    q.ParamByName(QStringLiteral("agencia")).setAsString(conta.agencia);
    q.ParamByName(QStringLiteral("conta")).setAsString(conta.conta);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
}
} // namespace

Comando extratoCliente(const QString &ini, const QString &fim, const QString &cnpj, Pagamento pagamento)
{
    Comando c;
    c.sql = SelectExtrato + condicaoPagamento(pagamento) + QStringLiteral(" ORDER BY a.vencto");
    c.liga(QStringLiteral("ini"), ini);
    c.liga(QStringLiteral("fim"), fim);
    c.liga(QStringLiteral("cnpj"), cnpj);
    return c;
}

Comando titulosCartao(const FiltroReceber &f, Pagamento pagamento)
{
    // The test on b.tipo_cartao also drops titles whose operator is not in cartoes: the left join
    // gives NULL there, and NULL NOT IN (...) is not true.
    Comando c = titulosDoPeriodo(f, QStringLiteral(" AND a.origem_receita = 'C' AND b.tipo_cartao NOT IN ('4', '5')"));
    c.sql += condicaoPagamento(pagamento);
    condicaoLoja(c, f.loja);
    c.sql += QStringLiteral(" ORDER BY b.desc_cart");
    return c;
}

// Starts from every title of tipo 'R' and narrows it. An empty `cnpj` and Origem::Todas add no
// condition; a given key has to equal the stored one digit for digit.
Comando titulosReceber(const FiltroReceber &f, const QString &cnpj, Origem origem)
{
    Comando c = titulosDoPeriodo(f, QStringLiteral(" AND a.tipo = 'R'"));
    if (!cnpj.isEmpty())
    {
        c.sql += QStringLiteral(" AND a.cnpj = :cnpj");
        c.liga(QStringLiteral("cnpj"), cnpj);
    }
    if (origem == Origem::Titulos)
        c.sql += QStringLiteral(" AND a.origem_receita = 'T'");
    else if (origem == Origem::Cartoes)
        c.sql += QStringLiteral(" AND a.origem_receita = 'C'");
    condicaoLoja(c, f.loja);
    c.sql += QStringLiteral(" ORDER BY a.vencto");
    return c;
}

// Needs an open connection; FormShow connects before calling it and disconnects after. An empty
// table gives an empty list.
QList<Operadora> operadoras(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.setSql(SelectOperadoras);
    q.Open();
    QList<Operadora> lista;
    for (; !q.Eof(); q.Next())
        lista.append({int(q.Fields(0).AsInteger()), q.Fields(1).AsString()});
    return lista;
}

// Each filter adds its text and, where it has one, its value in the same step, and the ORDER BY
// comes last because a condition after it would be invalid SQL.
Comando contasPagar(const FiltroContasPagar &f)
{
    Comando c;
    c.sql = selectParcelas();
    c.liga(QStringLiteral("ini"), f.ini);
    c.liga(QStringLiteral("fim"), f.fim);
    condicaoLoja(c, f.loja);
    // An unpaid title holds a single blank in datpag, and one without a document a blank in doc,
    // so the tests compare with ' ' and not with NULL. Other values of `situacao` add no
    // condition.
    switch (f.situacao)
    {
    case 1:
        c.sql += QStringLiteral(" AND a.datpag = ' '");
        break;
    case 2:
        c.sql += QStringLiteral(" AND a.datpag <> ' '");
        break;
    case 3:
        c.sql += QStringLiteral(" AND a.datpag = ' ' AND a.doc <> ' '");
        break;
    case 4:
        c.sql += QStringLiteral(" AND a.doc = ' '");
        break;
    default:
        break;
    }
    // An 11-digit or 14-digit key is used; a shorter, half-typed one is ignored and the listing
    // covers every supplier.
    if (f.cnpj.size() > 10)
    {
        c.sql += QStringLiteral(" AND a.cnpj = :cnpj");
        c.liga(QStringLiteral("cnpj"), f.cnpj);
    }
    if (f.despesa.size() > 4)
    {
        c.sql += QStringLiteral(" AND a.desp_rec = :desp");
        c.liga(QStringLiteral("desp"), f.despesa);
    }
    // Zero is a valid condition, the first of the table, so "no filter" is -1; an index past the
    // table's end is ignored too.
    if (f.condicao >= 0 && f.condicao < int(finance::titulos::Condicoes.size()))
    {
        c.sql += QStringLiteral(" AND a.condicao = :condicao");
        c.liga(QStringLiteral("condicao"), f.condicao);
    }
    c.sql +=
        f.porFornecedor ? QStringLiteral(" ORDER BY c.razaosocial, a.vencto") : QStringLiteral(" ORDER BY a.vencto");
    return c;
}

// The positions are those of selectParcelas. `despesa` takes the description from position 1,
// which stands out of sequence because designated initializers must follow the order of the
// struct's fields.
QList<ContaPagar> leContasPagar(db::DbConnection &conexao, const Comando &comando)
{
    db::DbQuery q(&conexao);
    comando.aplica(q);
    q.Open();
    QList<ContaPagar> contas;
    for (; !q.Eof(); q.Next())
        contas.append({.loja = int(q.Fields(2).AsInteger()),
                       .fantasia = q.Fields(3).AsString(),
                       .cnpj = q.Fields(4).AsString(),
                       .razaoSocial = q.Fields(5).IsNull() ? std::nullopt : std::optional(q.Fields(5).AsString()),
                       .nota = q.Fields(6).AsString(),
                       .serie = q.Fields(7).AsString(),
                       .parcela = q.Fields(8).AsString(),
                       .vencto = q.Fields(9).AsString(),
                       .valor = q.Fields(10).AsCurrency(),
                       .pagamento = q.Fields(11).AsString(),
                       .pago = q.Fields(12).AsCurrency(),
                       .despesa = q.Fields(1).AsString(),
                       .banco = q.Fields(13).AsString(),
                       .agencia = q.Fields(14).AsString(),
                       .conta = q.Fields(15).AsString(),
                       .documento = q.Fields(16).AsString()});
    q.Close();
    return contas;
}

// The rows stay open on the module's Qry1 after the return, standing at the first one, so the
// report can read them from there. The result only tells whether there is a row.
bool abreImpressao(TDataModule1R &relatorio, const Comando &comando)
{
    db::DbQuery &q = relatorio.Qry1;
    comando.aplica(q);
    q.Open();
    return !q.Eof();
}

// Credits of 100 and 50 and a debit of 30 before `ini` give credito 150 and debito 30. A side
// without movements has no row and keeps its initial value; other tp values are passed over.
SaldoExtrato saldoAnterior(db::DbConnection &conexao, const ContaExtrato &conta, const QString &ini)
{
    db::DbQuery q(&conexao);
    q.setSql(SelectSaldo);
    ligaConta(q, conta, ini);
    q.Open();
    SaldoExtrato saldo;
    for (; !q.Eof(); q.Next())
    {
        if (q.Fields(0).AsString() == u"C")
            saldo.credito = q.Fields(1).AsCurrency();
        else if (q.Fields(0).AsString() == u"D")
            saldo.debito = q.Fields(1).AsCurrency();
    }
    return saldo;
}

void abreMovimentos(TDataModule1R &relatorio, const ContaExtrato &conta, const QString &ini, const QString &fim)
{
    db::DbQuery &q = relatorio.Qry1;
    // Qry1 is shared by the reports and may still hold the rows of an earlier one, so it is closed
    // before it gets a new statement. The rows remain open for the caller.
    q.Close();
    q.setSql(SelectMovimentos);
    ligaConta(q, conta, ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.Open();
}
} // namespace finance::consultas
