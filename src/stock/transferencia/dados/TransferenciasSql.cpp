/*
 * Builds and runs the SQL of the transfer windows. TransferenciasSql keeps one query that its
 * lookups use in turn: each sets its text, opens, copies the fields out by position and closes, so
 * the results outlive the query; the save goes through a stored procedure instead. In the listing
 * half, cabecalhos, cabecalho and linhas only compose text and bind values on a query handed to
 * them. The abre functions run them on the report module's Qry1 and leave it open for the caller
 * to read and close.
 */
#include "stock/transferencia/dados/TransferenciasSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbConnection.h"

#include <functional>

namespace transferencia
{
namespace
{
const QString SqlDestinos = QStringLiteral("SELECT id_dest, despesa, desc_dest FROM destinos");
const QString SqlDespesa = QStringLiteral("SELECT id_despesa, desc_desp FROM despesas WHERE id_despesa = :codigo");
// The left join keeps a product that has no barcode. One with several barcodes would give several
// rows, and LIMIT 1 takes one of them, with no order to say which.
const QString SqlProduto = QStringLiteral(
    "SELECT id_produto, descricao, ean, perfil_fiscal FROM produtos LEFT JOIN ean ON id_prod = id_produto "
    "WHERE id_produto = :id LIMIT 1");

// A stored "240315" comes out as "15/03/2024": day from position 5, month from 3, year from 1
// after a fixed "20". The text ends inside its WHERE clause so that cabecalhos can append a store
// condition starting with AND.
const QString SqlCabecalhos = QStringLiteral(
    "SELECT id_transf, fantasia, desc_dest, usu_cad, "
    "concat(substr(dat_tran, 5, 2), '/', substr(dat_tran, 3, 2), '/20', substr(dat_tran, 1, 2)) AS datatr, "
    "hora_tran FROM transf_header JOIN lojas ON id_loja_origem = id_loja "
    "WHERE dat_tran BETWEEN :ini AND :fim");
const QString SqlCabecalho = QStringLiteral(
    "SELECT id_transf, fantasia, desc_dest, usu_cad, dat_tran, hora_tran FROM transf_header "
    "JOIN lojas ON id_loja_origem = id_loja WHERE id_transf = :id");

// The header date has no alias: the templates read it as "concat".
const QString SqlLinhas = QStringLiteral(
    "SELECT h.id_transf, h.id_destino, l.fantasia, h.desc_dest, h.usu_cad, "
    "concat(substr(h.dat_tran, 5, 2), '/', substr(h.dat_tran, 3, 2), '/20', substr(h.dat_tran, 1, 2)), "
    "h.hora_tran, t.id_produto, p.descricao, t.qtd_unid, t.qtd_caixas, t.dat_tran, t.hora_trans, "
    "t.id_perf_fiscal, t.vl_unitario, t.id_loja, f.desc_perfil "
    "FROM transf_header h JOIN lojas l ON h.id_loja_origem = l.id_loja "
    "JOIN transferencias t ON h.id_transf = t.id_header JOIN produtos p ON t.id_produto = p.id_produto "
    "JOIN perfil_fiscal f ON t.id_perf_fiscal = f.id_perfil_fiscal ");
// The destination is matched by its description, not by its id.
const QString CondDestino = QStringLiteral("WHERE h.desc_dest = :destino AND h.dat_tran BETWEEN :ini AND :fim");
const QString CondUm = QStringLiteral("WHERE t.id_header = :id");
const QString CondPeriodo = QStringLiteral("WHERE h.dat_tran BETWEEN :ini AND :fim");
// LojaOrigem tests the header's origin store, through the join on l, and LojaLinha the store of
// each line. Both start with AND, so they must follow a condition that holds the WHERE.
const QString LojaOrigem = QStringLiteral(" AND l.id_loja = :loja");
const QString LojaLinha = QStringLiteral(" AND t.id_loja = :loja");
// The transfer id as second key keeps each transfer's lines together when a destination has
// several.
const QString OrdemDestino = QStringLiteral(" ORDER BY h.desc_dest, t.id_header");
const QString OrdemProduto = QStringLiteral(" ORDER BY p.descricao");
const QString OrdemTransfProduto = QStringLiteral(" ORDER BY t.id_header, p.descricao");

// Only the exact text "00" means all stores; an empty text would be bound as store 0 by toInt.
bool todas(const QString &loja) { return loja == u"00"; }
} // namespace

QString Destino::entrada() const
{
    return id + QStringLiteral(" - ") + despesa + QStringLiteral(" - ") + descricao;
}

TransferenciasSql::TransferenciasSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

QList<Destino> TransferenciasSql::destinos()
{
    QList<Destino> lista;
    m_q.setSql(SqlDestinos);
    m_q.Open();
    // The braces fill Destino by position, so the column order of SqlDestinos must match its
    // member order.
    for (; !m_q.Eof(); m_q.Next())
        lista.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString()});
    m_q.Close();
    return lista;
}

std::optional<QStringList> TransferenciasSql::despesa(const QString &codigo)
{
    m_q.setSql(SqlDespesa);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.Open();
    std::optional<QStringList> r;
    if (!m_q.Eof())
        r = QStringList{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return r;
}

std::optional<ProdutoTransf> TransferenciasSql::produto(qint64 id)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<ProdutoTransf> r;
    if (!m_q.Eof())
        r = ProdutoTransf{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                          m_q.Fields(3).AsString()};
    m_q.Close();
    return r;
}

// Uses a procedure object of its own, so m_q is left alone. The answer is read only after ExecProc
// has run.
QString TransferenciasSql::grava(const NovaTransferencia &t)
{
    db::DbStoredProc sp(&m_conexao);
    sp.setStoredProcName(QStringLiteral("ins_Transferencia_001"));
    sp.ParamByName(QStringLiteral("iddestinoP")).setAsString(t.idDestino);
    sp.ParamByName(QStringLiteral("descdestP")).setAsString(t.descDestino);
    sp.ParamByName(QStringLiteral("usucadP")).setAsString(t.usuario);
    sp.ParamByName(QStringLiteral("dattranP")).setAsString(t.data);
    sp.ParamByName(QStringLiteral("horatranP")).setAsString(t.hora);
    sp.ParamByName(QStringLiteral("idlojaorigemP")).setAsString(t.lojaOrigem);
    sp.ParamByName(QStringLiteral("TransferenciasP")).setAsString(t.linhas);
    sp.ExecProc();
    return sp.retorno();
}

namespace listagem
{
void cabecalhos(db::DbQuery &q, const QString &ini, const QString &fim, const QString &loja)
{
    // The :loja marker is in the text only for a single store, so binding it below hangs on the
    // same test; "03" is bound as the number 3.
    q.setSql(SqlCabecalhos + (todas(loja) ? QString() : QStringLiteral(" AND id_loja_origem = :loja")));
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    if (!todas(loja))
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
}

void cabecalho(db::DbQuery &q, qint64 id)
{
    q.setSql(SqlCabecalho);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
}

// Joins condition, store filter and order, in that sequence. UmPorProduto with store "03" ends in
// "WHERE t.id_header = :id AND t.id_loja = :loja ORDER BY p.descricao", with id and 3 bound; ini,
// fim and destino are then ignored.
void linhas(db::DbQuery &q, Escolha e, const QString &loja, const QString &ini, const QString &fim, qint64 id,
            const QString &destino)
{
    QString cond, ordem;
    QString porLoja = LojaLinha;
    switch (e)
    {
    case Escolha::PorDestino:
        cond = CondDestino;
        porLoja = LojaOrigem;
        ordem = OrdemDestino;
        break;
    case Escolha::UmPorDestino:
        cond = CondUm;
        ordem = OrdemDestino;
        break;
    case Escolha::UmPorDestinoSemOrdem:
        cond = CondUm;
        break;
    case Escolha::UmPorProduto:
        cond = CondUm;
        ordem = OrdemProduto;
        break;
    case Escolha::TodosPorDestino:
        cond = CondPeriodo;
        ordem = OrdemDestino;
        break;
    case Escolha::TodosPorProduto:
        cond = CondPeriodo;
        ordem = OrdemTransfProduto;
        break;
    }
    q.setSql(SqlLinhas + cond + (todas(loja) ? QString() : porLoja) + ordem);
    // Each condition names its own parameters, so the binding follows the chosen text: id for one
    // transfer, otherwise the period, plus destino for CondDestino. A new condition needs its
    // parameters bound here.
    if (cond == CondUm)
        q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    else
    {
        q.ParamByName(QStringLiteral("ini")).setAsString(ini);
        q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    }
    if (cond == CondDestino)
        q.ParamByName(QStringLiteral("destino")).setAsString(destino);
    if (!todas(loja))
        q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
}

namespace
{
// The report module's query closed, set by `prepara` and opened.
db::DbQuery &abreNoModulo(TDataModule1R &relatorio, const std::function<void(db::DbQuery &)> &prepara)
{
    db::DbQuery &q = relatorio.Qry1;
    // An earlier listing may still hold this query open, and its text is about to be replaced.
    q.Close();
    prepara(q);
    q.Open();
    return q;
}
} // namespace

db::DbQuery &abreCabecalhos(TDataModule1R &relatorio, const QString &ini, const QString &fim, const QString &loja)
{
    return abreNoModulo(relatorio, [&](db::DbQuery &q) { cabecalhos(q, ini, fim, loja); });
}

db::DbQuery &abreCabecalho(TDataModule1R &relatorio, qint64 id)
{
    return abreNoModulo(relatorio, [&](db::DbQuery &q) { cabecalho(q, id); });
}

void abreLinhas(TDataModule1R &relatorio, Escolha e, const QString &loja, const QString &ini, const QString &fim,
                qint64 id, const QString &destino)
{
    abreNoModulo(relatorio, [&](db::DbQuery &q) { linhas(q, e, loja, ini, fim, id, destino); });
}
} // namespace listagem
} // namespace transferencia
