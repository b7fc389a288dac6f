#include "finance/convenios/dados/ConveniosSql.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Referencias.h"

namespace convenios
{
namespace
{
const QString SqlProduto = QStringLiteral(
    "SELECT id_produto, descricao, venda_padrao, familia, grupo_familia FROM produtos WHERE id_produto = :id");
const QString SqlFamilia =
    QStringLiteral("SELECT id_produto, descricao, venda_padrao, familia, grupo_familia FROM produtos "
                   "WHERE familia = familia_normal(:familia) AND grupo_familia = '1' ORDER BY id_produto");
const QString SqlItemExiste = QStringLiteral(
    "SELECT id_convi FROM conveniositens WHERE id_convenio_fk = :convenio AND id_produto = :produto");
const QString SqlItens = QStringLiteral(
    "SELECT c.id_convenio_fk, c.id_produto, p.descricao, p.venda_padrao, c.preco_conv, c.qtd_maxima "
    "FROM conveniositens AS c LEFT JOIN produtos AS p ON c.id_produto = p.id_produto "
    "WHERE c.id_convenio_fk = :convenio ORDER BY c.id_convi");
const QString SqlInsere = QStringLiteral(
    "INSERT INTO convenios (desc_conv, criado, alterado, inicio, fim) "
    "VALUES (:desc_conv, :criado, :alterado, :inicio, :fim) RETURNING id_convenio");
const QString SqlGravaItem = QStringLiteral(
    "INSERT INTO conveniositens (id_convenio_fk, id_produto, preco_conv, qtd_maxima) "
    "VALUES (:convenio, :produto, :preco, :qtd) ON CONFLICT (id_convenio_fk, id_produto) "
    "DO UPDATE SET preco_conv = EXCLUDED.preco_conv, qtd_maxima = EXCLUDED.qtd_maxima");
const QString SqlExcluiItem =
    QStringLiteral("DELETE FROM conveniositens WHERE id_convenio_fk = :convenio AND id_produto = :produto");
const QString SqlValidade =
    QStringLiteral("UPDATE convenios SET inicio = :inicio, fim = :fim WHERE id_convenio = :convenio");
const QString SqlVinculados = QStringLiteral(
    "SELECT count(*) FROM fornecclientes WHERE :convenio IN (conv1, conv2, conv3)");
const QString SqlExcluiItens = QStringLiteral("DELETE FROM conveniositens WHERE id_convenio_fk = :convenio");
const QString SqlExcluiConvenio = QStringLiteral("DELETE FROM convenios WHERE id_convenio = :convenio");
const QString SqlListaConvenios = QStringLiteral(
    "SELECT id_convenio, desc_conv, inicio, fim FROM convenios ORDER BY alterado DESC, id_convenio DESC LIMIT 50");
const QString SqlConsulta =
    QStringLiteral("SELECT id_convenio, desc_conv, inicio, fim FROM convenioscons ORDER BY desc_conv, id_convenio");
const QString SqlConsultaRecarga = QStringLiteral(
    "SELECT id_convenio, desc_conv, inicio, fim FROM convenioscons "
    "ORDER BY alterado DESC, id_convenio DESC LIMIT 50");

Produto produtoDe(db::DbQuery &q)
{
    auto s = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    return {s("id_produto"), s("descricao"), q.FieldByName(QStringLiteral("venda_padrao")).AsCurrency(),
            s("familia"), s("grupo_familia")};
}
} // namespace

std::optional<Produto> ConveniosSql::produto(qint64 id)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlProduto);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return produtoDe(q);
}

QList<Produto> ConveniosSql::familia(const QString &familia)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlFamilia);
    q.ParamByName(QStringLiteral("familia")).setAsString(familia);
    QList<Produto> out;
    for (q.Open(); !q.Eof(); q.Next())
        out << produtoDe(q);
    return out;
}

bool ConveniosSql::itemExiste(int convenio, qint64 produto)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlItemExiste);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    q.Open();
    return !q.Eof();
}

QList<Item> ConveniosSql::itens(int convenio)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlItens);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    QList<Item> out;
    for (q.Open(); !q.Eof(); q.Next())
    {
        auto s = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        out << Item{s("id_convenio_fk"), s("id_produto"), s("descricao"),
                    q.FieldByName(QStringLiteral("venda_padrao")).AsCurrency(),
                    q.FieldByName(QStringLiteral("preco_conv")).AsCurrency(), s("qtd_maxima")};
    }
    return out;
}

int ConveniosSql::insereConvenio(const QString &descricao, const QString &inicio, const QString &fim,
                                 const QString &hoje)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlInsere);
    q.ParamByName(QStringLiteral("desc_conv")).setAsString(descricao);
    q.ParamByName(QStringLiteral("criado")).setAsString(hoje);
    q.ParamByName(QStringLiteral("alterado")).setAsString(hoje);
    q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.Open();
    return int(q.FieldByName(QStringLiteral("id_convenio")).AsInteger());
}

void ConveniosSql::gravaItem(int convenio, qint64 produto, Money preco, int qtdMaxima)
{
    // the product held until the agreement is stored; one deleted meanwhile fails the caller's transaction
    if (auto recusa = registros::travaProdutos(m_c, {produto}))
        throw db::DbError(QStringLiteral("VQ001"), *recusa);
    db::DbQuery q(&m_c);
    q.setSql(SqlGravaItem);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    q.ParamByName(QStringLiteral("preco")).setAsCurrency(preco);
    q.ParamByName(QStringLiteral("qtd")).setAsInteger(qtdMaxima);
    q.ExecSQL();
}

int ConveniosSql::gravaConvenio(int convenio, const Convenio &novo, const QString &hoje, const QList<Produto> &membros,
                                Money preco, int qtdMaxima)
{
    db::DbTransaction tx(m_c);
    int id = convenio;
    if (id == 0)
        id = insereConvenio(novo.descricao, novo.inicio, novo.fim, hoje);
    for (const Produto &m : membros)
        gravaItem(id, m.id.toLongLong(), preco, qtdMaxima);
    tx.commit();
    return id;
}

void ConveniosSql::excluiItem(int convenio, qint64 produto)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlExcluiItem);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    q.ExecSQL();
}

void ConveniosSql::alteraValidade(int convenio, const QString &inicio, const QString &fim)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlValidade);
    q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    q.ExecSQL();
}

int ConveniosSql::clientesVinculados(int convenio)
{
    db::DbQuery q(&m_c);
    q.setSql(SqlVinculados);
    q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void ConveniosSql::excluiConvenio(int convenio)
{
    db::DbTransaction tx(m_c);
    db::DbQuery q(&m_c);
    for (const QString &sql : {SqlExcluiItens, SqlExcluiConvenio})
    {
        q.setSql(sql);
        q.ParamByName(QStringLiteral("convenio")).setAsInteger(convenio);
        q.ExecSQL();
    }
    tx.commit();
}

QList<Convenio> ConveniosSql::lista(bool consulta, bool recarga)
{
    db::DbQuery q(&m_c);
    q.setSql(!consulta ? SqlListaConvenios : recarga ? SqlConsultaRecarga : SqlConsulta);
    QList<Convenio> out;
    for (q.Open(); !q.Eof(); q.Next())
    {
        auto s = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        out << Convenio{s("id_convenio"), s("desc_conv"), s("inicio"), s("fim")};
    }
    return out;
}
} // namespace convenios
