#include "purchasing/pedidos/PedidosSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace purchasing
{
namespace
{
const QString SqlRefazSenhaComprador = QStringLiteral(
    "UPDATE compradores SET senha = :nova WHERE id_comprador = CAST(:id AS integer) AND senha = :antiga");
const QString SqlCompradores =
    QStringLiteral("SELECT id_comprador, nome, senha, limite_compra FROM compradores ORDER BY id_comprador");
const QString SqlFornecedor = QStringLiteral(
    "SELECT id_cnpj, razaosocial, tip_icms, endereco, tipo_id, crt, estado, numero, complemento, bairro, endereco, "
    "email FROM fornecclientes WHERE id_cnpj = :cnpj");
const QString SqlProdutosLinha = QStringLiteral(
    "SELECT i.id_grlinha_fk, i.id_produto_fk, p.descricao, e.qtest, e.id_loja, p.unidade, p.qtdcaixa, e.ult_compra, "
    "e.ult_venda, e.venda, e.custunit FROM grlinhaitens i LEFT JOIN produtos p ON p.id_produto = i.id_produto_fk "
    "LEFT JOIN prodext e ON e.id_prod = i.id_produto_fk WHERE i.id_grlinha_fk = :linha "
    "AND (CAST(:loja AS integer) = 0 OR e.id_loja = CAST(:loja AS integer)) ORDER BY p.descricao, e.id_loja");
const QString SqlVendasLinha = QStringLiteral(
    "SELECT id_loja, codig, total_item FROM sel_pedidos_todos(:linha, :inicio, :fim, :loja) "
    "AS (id_loja integer, codig bigint, total_item numeric(14,4))");
const QString kSqlIncluiPedido = QStringLiteral(
    "SELECT ins_pedidos_001(:comprador, :cnpj, :tipo_venc, :qt_parc, :pr1, :pr2, :pr3, :pr4, :pr5, :pr6, :pr7, "
    ":dt_limite, '', :prazo_ent, :tip_entrega, :dias_giro, :tip_sugest, :dias_estat, :tot_pedido, :dia, :hora, "
    ":usuario, :crt, :obs1, :obs2, :tripa, CAST(:itens AS integer), :dat_imp, :loja, 0, ' ', ' ', "
    "CAST(:cif AS integer), :frete) AS retorno");
const QString kSqlAlteraPedido = QStringLiteral(
    "SELECT ins_pedidos_002(:tipo_venc, :qt_parc, :pr1, :pr2, :pr3, :pr4, :pr5, :pr6, :pr7, :dt_limite, "
    ":prazo_ent, :tip_entrega, :dias_giro, :tip_sugest, :dias_estat, :tot_pedido, :dia, :hora, :usuario, "
    ":obs1, :obs2, :tripa, CAST(:pedido AS bigint), CAST(:cif AS integer), :frete) AS retorno");
const QString kSqlExcluiPedido = QStringLiteral("SELECT del_pedidos_001(CAST(:pedido AS bigint)) AS retorno");
// Lines whose product has no row in the line's store, or whose store is gone, are read all the same.
const QString SqlPedido = QStringLiteral(
    "SELECT a.id_pedido_pk, a.id_comprador, a.cnpj_forn, a.dt_limite, a.prazo_ent, a.tot_pedido, a.dtdg, a.obs1, "
    "a.obs2, a.dat_imp, a.dias_estat, a.tipo_venc, a.qt_parc, a.pr1, a.pr2, a.pr3, a.pr4, a.pr5, a.pr6, a.pr7, "
    "a.tip_sugest, a.dias_giro, a.tip_entrega, a.id_usu, a.crt, b.id_loja, b.id_prod, b.comp_cx, b.comp_unid, "
    "b.vl_unit, b.dias_estoq, b.fator, b.vend_med, b.id_itens, d.fantasia, c.descricao, e.nome, f.razaosocial, "
    "f.endereco, f.numero, f.complemento, f.estado, g.qtest, g.ult_compra, g.ult_venda, a.loja, a.cif_fob, "
    "a.frete_seguro, b.icms, b.rec_unid, b.rec_vl, b.icms_rec "
    "FROM pedidos a JOIN pedidos_itens b ON b.id_pedido_fk = a.id_pedido_pk "
    "JOIN produtos c ON c.id_produto = b.id_prod "
    "LEFT JOIN prodext g ON g.id_prod = b.id_prod AND g.id_loja = b.id_loja "
    "LEFT JOIN lojas d ON d.id_loja = b.id_loja "
    "JOIN compradores e ON e.id_comprador = a.id_comprador "
    "JOIN fornecclientes f ON f.id_cnpj = a.cnpj_forn "
    "WHERE a.id_pedido_pk = :pedido ORDER BY c.descricao, b.id_loja");
// Why the order may no longer change, its row locked first (NULL for an open order).
const QString SqlRecusa = QStringLiteral("SELECT pedido_recusa(:pedido)");
const QString SqlRemoveLinha =
    QStringLiteral("DELETE FROM pedidos_itens WHERE id_itens = :id AND id_pedido_fk = :pedido");
const QString SqlTotal =
    QStringLiteral("UPDATE pedidos SET tot_pedido = CAST(:total AS numeric) WHERE id_pedido_pk = :pedido");
const QString SqlNota = QStringLiteral(
    "SELECT b.cnpj_rec, f.razaosocial, b.nota_rec FROM pedidos_itens b "
    "LEFT JOIN fornecclientes f ON f.id_cnpj = b.cnpj_rec WHERE b.id_pedido_fk = :pedido ORDER BY b.id_itens LIMIT 1");
// The columns in the order the templates know them; repeated names come back with "_1".
const QString SqlImpressao = QStringLiteral(
    "SELECT a.id_pedido_pk, b.id_loja, d.fantasia, a.tipo_venc, a.qt_parc, a.pr1, a.pr2, a.pr3, a.pr4, a.pr5, "
    "a.pr6, a.pr7, a.tipo_venc AS tipo_venc_1, a.dt_limite, a.prazo_ent, a.tot_pedido, a.dtdg, a.obs1, a.obs2, "
    "a.dat_imp, b.id_loja AS id_loja_1, b.id_prod, b.comp_cx, b.comp_unid, b.vl_unit, b.dias_estoq, c.descricao "
    "FROM pedidos a JOIN pedidos_itens b ON b.id_pedido_fk = a.id_pedido_pk "
    "JOIN produtos c ON c.id_produto = b.id_prod LEFT JOIN lojas d ON d.id_loja = b.id_loja "
    "WHERE a.id_pedido_pk = :pedido AND b.comp_cx <> 0 ");

QString texto(db::DbQuery &q, int i)
{
    return q.Fields(i).AsString();
}

void termos(db::DbQuery &q, const TermosPedido &t)
{
    auto par = [&q](const char *nome, const QString &v) { q.ParamByName(QString::fromLatin1(nome)).setAsString(v); };
    par("tipo_venc", t.tipoVenc);
    par("qt_parc", t.parcelas);
    for (int i = 0; i < 7; ++i)
        q.ParamByName(QStringLiteral("pr%1").arg(i + 1)).setAsString(t.prazos.value(i));
    par("dt_limite", t.limite);
    par("prazo_ent", t.prazoEntrega);
    par("tip_entrega", t.tipoEntrega);
    par("dias_giro", t.diasGiro);
    par("tip_sugest", t.tipoSugest);
    par("dias_estat", t.diasEstat);
    par("tot_pedido", t.total);
    par("dia", t.dia);
    par("hora", t.hora);
    par("usuario", t.usuario);
    par("obs1", t.obs1);
    par("obs2", t.obs2);
    par("tripa", t.tripa);
    q.ParamByName(QStringLiteral("cif")).setAsInteger(t.cifFob);
    par("frete", t.frete);
}

QString retorno(db::DbQuery &q)
{
    q.Open();
    return q.Fields(0).AsString();
}
} // namespace

QList<CompradorSenha> PedidosSql::compradores()
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlCompradores);
    QList<CompradorSenha> rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows.append({texto(q, 0), texto(q, 1), texto(q, 2), texto(q, 3)});
    return rows;
}

void PedidosSql::refazSenhaComprador(const QString &id, const QString &nova, const QString &antiga)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlRefazSenhaComprador);
    q.ParamByName(QStringLiteral("nova")).setAsString(nova);
    q.ParamByName(QStringLiteral("id")).setAsString(id);
    q.ParamByName(QStringLiteral("antiga")).setAsString(antiga);
    q.ExecSQL();
}

std::optional<FornecedorPedido> PedidosSql::fornecedor(const QString &cnpj)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlFornecedor);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return FornecedorPedido{texto(q, 0), texto(q, 1),
                            texto(q, 3) + QStringLiteral(", ") + texto(q, 7) + u' ' + texto(q, 8), texto(q, 6),
                            texto(q, 4), texto(q, 5)};
}

QList<ProdutoDaLinha> PedidosSql::produtosDaLinha(qint64 linha, int loja)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlProdutosLinha);
    q.ParamByName(QStringLiteral("linha")).setAsInteger(linha);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    QList<ProdutoDaLinha> rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows.append({texto(q, 4), texto(q, 1), texto(q, 2), texto(q, 5), texto(q, 6), texto(q, 3), texto(q, 7),
                     texto(q, 8), texto(q, 9), texto(q, 10)});
    return rows;
}

QList<VendaDaLinha> PedidosSql::vendasDaLinha(qint64 linha, const QString &inicio, const QString &fim, int loja)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlVendasLinha);
    q.ParamByName(QStringLiteral("linha")).setAsInteger(linha);
    q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    QList<VendaDaLinha> rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows.append({texto(q, 0), texto(q, 1), texto(q, 2)});
    return rows;
}

QString PedidosSql::inclui(const NovoPedido &p)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlIncluiPedido);
    termos(q, p.termos);
    q.ParamByName(QStringLiteral("comprador")).setAsString(p.comprador);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(p.fornecedor);
    q.ParamByName(QStringLiteral("crt")).setAsString(p.crt);
    q.ParamByName(QStringLiteral("itens")).setAsInteger(p.termos.linhas);
    q.ParamByName(QStringLiteral("dat_imp")).setAsString(p.datImp);
    q.ParamByName(QStringLiteral("loja")).setAsString(p.loja);
    return retorno(q);
}

QString PedidosSql::altera(const PedidoAlterado &p)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlAlteraPedido);
    termos(q, p.termos);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(p.pedido);
    return retorno(q);
}

QString PedidosSql::exclui(qint64 pedido)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlExcluiPedido);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    return retorno(q);
}

QList<LinhaLida> PedidosSql::lePedido(qint64 pedido)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlPedido);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    QList<LinhaLida> rows;
    for (q.Open(); !q.Eof(); q.Next())
    {
        LinhaLida l;
        l.pedido = texto(q, 0);
        l.comprador = texto(q, 1);
        l.cnpj = texto(q, 2);
        l.limite = texto(q, 3);
        l.prazo = texto(q, 4);
        l.total = texto(q, 5);
        l.obs1 = texto(q, 7);
        l.obs2 = texto(q, 8);
        l.datImp = texto(q, 9);
        l.diasEstat = texto(q, 10);
        l.tipoVenc = texto(q, 11);
        l.parcelas = texto(q, 12);
        for (int i = 13; i < 20; ++i)
            l.prazos << texto(q, i);
        l.tipoSugest = texto(q, 20);
        l.diasGiro = texto(q, 21);
        l.tipoEntrega = texto(q, 22);
        l.crt = texto(q, 24);
        l.idLoja = texto(q, 25);
        l.produto = texto(q, 26);
        l.caixas = texto(q, 27);
        l.unidades = texto(q, 28);
        l.custo = texto(q, 29);
        l.diasEstoq = texto(q, 30);
        l.fator = texto(q, 31);
        l.media = texto(q, 32);
        l.idItens = texto(q, 33);
        l.descricao = texto(q, 35);
        l.nomeComprador = texto(q, 36);
        l.razao = texto(q, 37);
        l.endereco = texto(q, 38) + QStringLiteral(", ") + texto(q, 39) + u' ' + texto(q, 40);
        l.estado = texto(q, 41);
        l.estoque = texto(q, 42);
        l.ultCompra = texto(q, 43);
        l.ultVenda = texto(q, 44);
        l.loja = texto(q, 45);
        l.cifFob = texto(q, 46);
        l.frete = texto(q, 47);
        l.icms = texto(q, 48);
        l.recUnid = texto(q, 49);
        l.recVl = texto(q, 50);
        l.icmsRec = texto(q, 51);
        rows.append(l);
    }
    return rows;
}

std::optional<QString> PedidosSql::removeLinha(qint64 pedido, qint64 idItens, const QString &total, bool *noTotal)
{
    if (noTotal)
        *noTotal = false;
    db::DbTransaction tx(m_conn);
    db::DbQuery q(&m_conn);
    q.setSql(SqlRecusa);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.Open();
    const QString recusa = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    if (!recusa.isEmpty())
        return recusa;
    q.setSql(SqlRemoveLinha);
    q.ParamByName(QStringLiteral("id")).setAsInteger(idItens);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.ExecSQL();
    if (q.RowsAffected() == 0)
        return QString();
    if (noTotal)
        *noTotal = true;
    q.setSql(SqlTotal);
    q.ParamByName(QStringLiteral("total")).setAsString(total);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.ExecSQL();
    tx.commit();
    return std::nullopt;
}

QString PedidosSql::notaRecebida(qint64 pedido)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlNota);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.Open();
    if (q.Eof())
        return {};
    return texto(q, 0) + u' ' + texto(q, 1) + QStringLiteral(" Nf N. ") + texto(q, 2);
}

void PedidosSql::abreImpressao(TDataModule1R &relatorio, qint64 pedido, bool porLoja)
{
    db::DbQuery &q = relatorio.Qry1;
    q.Close();
    q.setSql(SqlImpressao + (porLoja ? QStringLiteral("ORDER BY b.id_loja, c.descricao")
                                     : QStringLiteral("ORDER BY c.descricao, b.id_loja")));
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.Open();
}
} // namespace purchasing
