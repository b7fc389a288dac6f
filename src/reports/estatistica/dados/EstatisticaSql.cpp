#include "reports/estatistica/dados/EstatisticaSql.h"

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace estatistica
{
namespace
{
const QString Busca = QStringLiteral(
    "SELECT x.id_prodext, x.ativo, x.id_prod, x.id_loja, p.descricao, l.fantasia, x.qtest FROM prodext x "
    "LEFT JOIN produtos p ON x.id_prod = p.id_produto LEFT JOIN lojas l ON x.id_loja = l.id_loja "
    "WHERE x.id_prod = :id_prod AND (:loja = 0 OR x.id_loja = :loja) ORDER BY x.id_loja");
const QString GravaLoja =
    QStringLiteral("UPDATE prodext SET ativo = :ativo WHERE id_prod = :id_prod AND id_loja = :id_loja");
const QString GravaLogProduto = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat_alt, :hora, 'ProdExt', :usuario, :de_para, 'ativo (Status Produto)', 'A', :codigo, :complemento)");
const QString GravaProduto = QStringLiteral("UPDATE produtos SET ativo = :ativo WHERE id_produto = :id_produto");

// The rows each mass action takes, by action.
const QString Onde[] = {
    QStringLiteral("ult_compra <= :base AND dat_cad < :hoje"),
    QStringLiteral("ult_compra <= :base AND dat_cad < :hoje"),
    QStringLiteral("ult_compra < :base AND dat_cad <= :hoje AND qtest = 0"),
};
// The store rows a status change writes, locked first in product order (trava_estoque), as every writer of stock
// rows takes them: never a deadlock with an end of day or a note writing some of them.
const QString TravaLojas =
    QStringLiteral("SELECT trava_estoque(CAST(:lojas AS integer[]), array_fill(CAST(:id_prod AS bigint), "
                   "ARRAY[cardinality(CAST(:lojas AS integer[]))]))");
const QString TravaPorDatas =
    QStringLiteral("SELECT trava_estoque(array_agg(id_loja), array_agg(id_prod)) FROM prodext WHERE ");
const QString ContaPorDatas = QStringLiteral("SELECT count(*) FROM prodext WHERE ");
const QString AlteraPorDatas = QStringLiteral("UPDATE prodext SET ativo = :ativo, alt_data = :hoje WHERE ");
const QString FuncaoStatus = QStringLiteral("SELECT alt_status_001()");
const QString GravaLogDatas = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat_alt, :hora, 'ProdExt', :usuario, :de_para, 'ativo (Status Produto)', 'A', 'Diversos', "
    ":complemento)");

void texto(db::DbQuery &q, const char *nome, const QString &valor)
{
    q.ParamByName(QString::fromLatin1(nome)).setAsString(valor);
}
} // namespace

RespostasGrafico grafico(db::DbStoredProc &sp, const PeriodosGrafico &p)
{
    sp.clearParams();
    sp.setStoredProcName(QStringLiteral("sel_grafprod_001"));
    sp.ParamByName(QStringLiteral("xloja")).setAsInteger(p.loja);
    sp.ParamByName(QStringLiteral("xcodigo")).setAsInteger(p.produto);
    sp.ParamByName(QStringLiteral("xdatainia")).setAsString(p.iniAno);
    sp.ParamByName(QStringLiteral("xdatafima")).setAsString(p.fimAno);
    sp.ParamByName(QStringLiteral("xdataini2")).setAsString(p.iniAnoAnterior);
    sp.ParamByName(QStringLiteral("xdatafim2")).setAsString(p.fimAnoAnterior);
    sp.ParamByName(QStringLiteral("xdatainid")).setAsString(p.iniDias);
    sp.ParamByName(QStringLiteral("xdatafimd")).setAsString(p.fimDias);
    sp.ParamByName(QStringLiteral("xtipcust")).setAsString(p.tipoCusto);
    sp.ExecProc();
    return {sp.ParamByName(QStringLiteral("retano")).AsString(), sp.ParamByName(QStringLiteral("retanoant")).AsString(),
            sp.ParamByName(QStringLiteral("ret15dias")).AsString(),
            sp.ParamByName(QStringLiteral("retcompra")).AsString()};
}

void abreStatus(db::DbQuery &q, qint64 produto, int loja)
{
    q.setSql(Busca);
    q.ParamByName(QStringLiteral("id_prod")).setAsInteger(produto);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.Open();
}

QList<StatusLoja> linhasStatus(db::DbQuery &q)
{
    QList<StatusLoja> linhas;
    for (; !q.Eof(); q.Next())
    {
        const db::DbField ativo = q.FieldByName(QStringLiteral("ativo"));
        linhas << StatusLoja{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                             q.FieldByName(QStringLiteral("descricao")).AsString(),
                             q.FieldByName(QStringLiteral("id_loja")).AsString(),
                             q.FieldByName(QStringLiteral("fantasia")).AsString(),
                             q.FieldByName(QStringLiteral("qtest")).AsString(),
                             ativo.IsNull() ? std::nullopt : std::optional<int>(ativo.AsInteger())};
    }
    return linhas;
}

void gravaStatus(db::DbConnection &conexao, qint64 id, const QList<MudancaStatus> &mudancas, std::optional<int> produto,
                 const QString &hoje, const QString &hora, const QString &usuario, bool &lojasGravadas)
{
    lojasGravadas = false;
    db::DbTransaction tx(conexao);
    db::DbQuery q(&conexao);
    QStringList lojas;
    for (const MudancaStatus &m : mudancas)
        lojas << QString::number(m.loja);
    q.setSql(TravaLojas);
    q.ParamByName(QStringLiteral("lojas")).setAsString(u'{' + lojas.join(u',') + u'}');
    q.ParamByName(QStringLiteral("id_prod")).setAsInteger(id);
    q.Open();
    q.Close();
    for (const MudancaStatus &m : mudancas)
    {
        q.setSql(GravaLoja);
        q.ParamByName(QStringLiteral("ativo")).setAsInteger(m.ativo);
        q.ParamByName(QStringLiteral("id_prod")).setAsInteger(id);
        q.ParamByName(QStringLiteral("id_loja")).setAsInteger(m.loja);
        q.ExecSQL();
        q.setSql(GravaLogProduto);
        texto(q, "dat_alt", hoje);
        texto(q, "hora", hora);
        texto(q, "usuario", usuario);
        texto(q, "de_para", m.dePara);
        texto(q, "codigo", QString::number(id));
        texto(q, "complemento", m.complemento);
        q.ExecSQL();
    }
    lojasGravadas = true;
    if (produto)
    {
        q.setSql(GravaProduto);
        q.ParamByName(QStringLiteral("ativo")).setAsInteger(*produto);
        q.ParamByName(QStringLiteral("id_produto")).setAsInteger(id);
        q.ExecSQL();
    }
    tx.commit();
}

int contaPorDatas(db::DbConnection &conexao, int acao, const QString &base, const QString &hoje)
{
    db::DbQuery q(&conexao);
    q.setSql(ContaPorDatas + Onde[acao]);
    texto(q, "base", base);
    texto(q, "hoje", hoje);
    q.Open();
    const int linhas = q.Fields(0).AsInteger();
    q.Close();
    return linhas;
}

void alteraPorDatas(db::DbConnection &conexao, int acao, const QString &base, const LogPorDatas &log, bool &alterado)
{
    alterado = false;
    db::DbTransaction tx(conexao);
    db::DbQuery q(&conexao);
    q.setSql(TravaPorDatas + Onde[acao]);
    texto(q, "base", base);
    texto(q, "hoje", log.hoje);
    q.Open();
    q.Close();
    q.setSql(AlteraPorDatas + Onde[acao]);
    q.ParamByName(QStringLiteral("ativo")).setAsInteger(acao);
    texto(q, "base", base);
    texto(q, "hoje", log.hoje);
    q.ExecSQL();
    q.Open(FuncaoStatus);
    q.Close();
    alterado = true;
    q.setSql(GravaLogDatas);
    texto(q, "dat_alt", log.hoje);
    texto(q, "hora", log.hora);
    texto(q, "usuario", log.usuario);
    texto(q, "de_para", log.dePara);
    texto(q, "complemento", log.complemento);
    q.ExecSQL();
    tx.commit();
}
} // namespace estatistica
