#include "finance/relatorios/dados/RelatoriosSql.h"

#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "finance/relatorios/Periodo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QScopeGuard>

namespace finance::relatorios
{
namespace
{
// The customers' coupons per store, day and terminal: header lines ("H" at 27) counted per key prefix, lines by
// day and terminal.
const QString SqlClientes = QStringLiteral(
    "SELECT count(*) AS qtd, substring(id_pk, 1, 11) AS chave FROM cupons "
    "WHERE substring(id_pk, 1, 8) >= :ini AND substring(id_pk, 1, 8) <= :fim AND substring(id_pk, 27, 1) = 'H' "
    "GROUP BY substring(id_pk, 1, 11) ORDER BY substring(id_pk, 1, 11)");
// One row per closing: two operators' equal closings of a terminal and day are two amounts.
const QString SqlFechamentos =
    QStringLiteral("SELECT id_opfecha, pdv, valor, data_mov, valordinheiro, dif FROM ope_fecha "
                   "WHERE id_lj = :loja AND data_mov >= :ini AND data_mov <= :fim ORDER BY data_mov, pdv, id_opfecha");

const QString SqlEstatico = QStringLiteral(
    "SELECT round(sum(custunit * qtest), 2) AS custo, round(sum(custmed * qtest), 2) AS medio FROM prod_estatico "
    "WHERE dat_fim = :data AND id_loja = :loja");
const QString SqlEntradas = QStringLiteral(
    "SELECT round(sum(vltotal), 2) AS entradas FROM nota WHERE recebimento >= :ini AND recebimento <= :fim "
    "AND loja = :loja AND tpnf = '0'");
const QString SqlVendas = QStringLiteral(
    "SELECT round(sum(val_vend), 2) AS vendas, round(sum(custmed * qtd_unid), 2) AS medio, "
    "round(sum(custunit * qtd_unid), 2) AS custo FROM vendas WHERE dat_vend >= :ini AND dat_vend <= :fim "
    "AND id_loja = :loja");
const QString SqlFimDia = QStringLiteral(
    "SELECT id_loja, id_usu, dat_fim, dat_proc, hora_proc, nome_usuario, "
    "substr(dat_fim, 5, 2) || '/' || substr(dat_fim, 3, 2) || '/' || substr(dat_fim, 1, 2) AS dia_fim, "
    "substr(dat_proc, 5, 2) || '/' || substr(dat_proc, 3, 2) || '/' || substr(dat_proc, 1, 2) AS dia_proc "
    "FROM logfimdia "
    "LEFT JOIN usuarios ON (id_usu = id_usuario) WHERE dat_fim >= :DTI AND dat_fim <= :DTF AND id_loja = :LOJ "
    "ORDER BY dat_fim");

struct Soma
{
    QString sql; // binds :ini and :fim
    QString coluna, valor;
};
const Soma &somaDe(SomaDia soma)
{
    static const QList<Soma> somas = {
        {QStringLiteral("SELECT sum(val_vend) AS totalvendas, dat_vend FROM vendas WHERE dat_vend >= :ini AND "
                        "dat_vend <= :fim GROUP BY dat_vend ORDER BY dat_vend"),
         QStringLiteral("dat_vend"), QStringLiteral("totalvendas")},
        {QStringLiteral("SELECT sum(vltotal) AS totalvencimento, emissao FROM nota WHERE emissao >= :ini AND emissao "
                        "<= :fim AND tipo_nf = 'd' GROUP BY emissao ORDER BY emissao"),
         QStringLiteral("emissao"), QStringLiteral("totalvencimento")},
        {QStringLiteral("SELECT sum(p.valor) AS totaldiversos, p.vencto FROM parcelas AS p JOIN notacontas AS n ON "
                        "(n.cnpj = p.cnpj AND n.nota = p.nota AND p.serie = n.serie) WHERE p.vencto >= :ini AND "
                        "p.vencto <= :fim GROUP BY p.vencto ORDER BY p.vencto"),
         QStringLiteral("vencto"), QStringLiteral("totaldiversos")},
        {QStringLiteral("SELECT sum(p.valor) AS totalvencimento, p.vencto FROM parcelas AS p JOIN nota AS n ON "
                        "(n.cnpj = p.cnpj AND n.nota = p.nota AND p.serie = n.serie) WHERE p.vencto >= :ini AND "
                        "p.vencto <= :fim GROUP BY p.vencto ORDER BY p.vencto"),
         QStringLiteral("vencto"), QStringLiteral("totalvencimento")},
        {QStringLiteral("SELECT sum(valor) AS totalreceb, vencto FROM parcelas WHERE tipo = 'R' AND (vencto >= :ini "
                        "AND vencto <= :fim) GROUP BY vencto"),
         QStringLiteral("vencto"), QStringLiteral("totalreceb")},
        {QStringLiteral("SELECT sum(vltotal) AS totalvencimento, recebimento FROM nota WHERE recebimento >= :ini AND "
                        "recebimento <= :fim GROUP BY recebimento ORDER BY recebimento"),
         QStringLiteral("recebimento"), QStringLiteral("totalvencimento")},
        {QStringLiteral("SELECT sum(vltotal) AS totaldiversos, emissao FROM nota WHERE emissao >= :ini AND emissao <= "
                        ":fim GROUP BY emissao ORDER BY emissao"),
         QStringLiteral("emissao"), QStringLiteral("totaldiversos")},
        // paid installments only: a card receivable keeps its fee text in datpag until it is settled
        {QStringLiteral("SELECT sum(valor) AS totaldiversos, datpag FROM parcelas WHERE datpag >= :ini AND datpag <= "
                        ":fim AND length(trim(datpag)) > 5 AND vlpago <> 0 GROUP BY datpag ORDER BY datpag"),
         QStringLiteral("datpag"), QStringLiteral("totaldiversos")},
        {QStringLiteral("SELECT sum(vltotal) AS totalvencimento, emissao FROM nota WHERE emissao >= :ini AND emissao "
                        "<= :fim AND upper(tipo_nf) = 'V' GROUP BY emissao ORDER BY emissao"),
         QStringLiteral("emissao"), QStringLiteral("totalvencimento")},
        {QStringLiteral("SELECT sum(vltotal) AS totalvencimento, emissao FROM nota WHERE emissao >= :ini AND emissao "
                        "<= :fim AND upper(tipo_nf) = 'T' GROUP BY emissao ORDER BY emissao"),
         QStringLiteral("emissao"), QStringLiteral("totalvencimento")},
    };
    return somas[int(soma)];
}

// The chart's table and columns: a fixed pair, never a typed name.
struct Plano
{
    QString tabela, id, desc;
};
const Plano &plano(bool receitas)
{
    static const Plano despesas{QStringLiteral("despesas"), QStringLiteral("id_despesa"), QStringLiteral("desc_desp")};
    static const Plano receitasPlano{QStringLiteral("receitas"), QStringLiteral("id_receita"),
                                     QStringLiteral("desc_rece")};
    return receitas ? receitasPlano : despesas;
}

// the range is compared byte by byte, as the codes are written, whatever the database's collation
QString filtroFaixa(const FaixaPlano &f)
{
    return QStringLiteral(" WHERE (desprec COLLATE \"C\" >= :d1 AND desprec COLLATE \"C\" <= :d2) AND (datamov >= :ini "
                          "AND datamov <= :fim%1) AND tipo = :tipo")
        .arg(f.loja ? QStringLiteral(" AND idloja = :loja") : QString());
}

QList<QPair<QString, QVariant>> valoresFaixa(const FaixaPlano &f)
{
    QList<QPair<QString, QVariant>> binds{
        {QStringLiteral("d1"), f.primeira},
        {QStringLiteral("d2"), f.ultima},
        {QStringLiteral("ini"), f.ini},
        {QStringLiteral("fim"), f.fim},
        {QStringLiteral("tipo"), f.receitas ? QStringLiteral("R") : QStringLiteral("P")}};
    if (f.loja)
        binds.append({QStringLiteral("loja"), *f.loja});
    return binds;
}

CustoEstoque custoDe(db::DbQuery &q)
{
    return {q.FieldByName(QStringLiteral("custo")).AsCurrency(), q.FieldByName(QStringLiteral("medio")).AsCurrency()};
}
} // namespace

QList<ClientesPdv> clientesPorPdv(db::DbConnection &conexao, const QString &ini, const QString &fim)
{
    db::DbQuery q(&conexao);
    finrel::reabre(q, SqlClientes, {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}});
    QList<ClientesPdv> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append(
            {q.FieldByName(QStringLiteral("chave")).AsString(), int(q.FieldByName(QStringLiteral("qtd")).AsInteger())});
    return linhas;
}

QList<FechamentoPdv> fechamentos(db::DbConnection &conexao, int loja, const QString &ini, const QString &fim)
{
    db::DbQuery q(&conexao);
    finrel::reabre(q, SqlFechamentos,
                   {{QStringLiteral("loja"), loja}, {QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}});
    QList<FechamentoPdv> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("pdv")).AsString(),
                       q.FieldByName(QStringLiteral("data_mov")).AsString(),
                       q.FieldByName(QStringLiteral("valor")).AsCurrency(),
                       q.FieldByName(QStringLiteral("valordinheiro")).AsCurrency(),
                       q.FieldByName(QStringLiteral("dif")).AsCurrency()});
    return linhas;
}

CustoEstoque estoqueDoDia(db::DbConnection &conexao, const QString &dia, int loja, Itens itens)
{
    QString sql = SqlEstatico;
    if (itens == Itens::Negativos)
        sql += QStringLiteral(" AND qtest < 0");
    else if (itens == Itens::Positivos)
        sql += QStringLiteral(" AND qtest > 0");
    db::DbQuery q(&conexao);
    finrel::reabre(q, sql, {{QStringLiteral("data"), dia}, {QStringLiteral("loja"), loja}});
    return custoDe(q);
}

Money entradas(db::DbConnection &conexao, const QString &ini, const QString &fim, const QString &loja)
{
    db::DbQuery q(&conexao);
    finrel::reabre(q, SqlEntradas,
                   {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}, {QStringLiteral("loja"), loja}});
    return q.FieldByName(QStringLiteral("entradas")).AsCurrency();
}

SaidasEstoque saidas(db::DbConnection &conexao, const QString &ini, const QString &fim, int loja)
{
    db::DbQuery q(&conexao);
    finrel::reabre(q, SqlVendas,
                   {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}, {QStringLiteral("loja"), loja}});
    const CustoEstoque c = custoDe(q);
    return {q.FieldByName(QStringLiteral("vendas")).AsCurrency(), c.custo, c.medio};
}

bool abreFimDia(TDataModule1R &relatorio, const QString &ini, const QString &fim, int loja)
{
    db::DbQuery &q = relatorio.Qry1;
    q.Close();
    q.setSql(SqlFimDia);
    q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
    q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
    q.ParamByName(QStringLiteral("LOJ")).setValue(loja);
    q.Open();
    return !q.Eof();
}

std::optional<QString> descricaoCategoria(db::DbConnection &conexao, bool receitas, const QString &id)
{
    const Plano &p = plano(receitas);
    db::DbQuery q(&conexao);
    finrel::reabre(q, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = :id").arg(p.id, p.desc, p.tabela),
                   {{QStringLiteral("id"), id}});
    if (q.Eof())
        return std::nullopt;
    return q.FieldByName(p.desc).AsString();
}

int contaMovimentos(db::DbConnection &conexao, const FaixaPlano &faixa)
{
    db::DbQuery q(&conexao);
    finrel::reabre(q, QStringLiteral("SELECT count(*) AS nregs FROM bco_extrato") + filtroFaixa(faixa),
                   valoresFaixa(faixa));
    return q.Eof() ? -1 : q.Fields(0).AsInteger();
}

QList<ValorDia> somasPorDia(janelas::Banco &banco, janelas::Leituras &leituras, SomaDia soma, const QString &ini,
                            const QString &fim)
{
    const Soma &s = somaDe(soma);
    db::DbQuery &q = banco.compartilhada();
    q.Close();
    q.setSql(s.sql);
    q.ParamByName(QStringLiteral("ini")).setValue(ini);
    q.ParamByName(QStringLiteral("fim")).setValue(fim);
    if (const ResultadoBanco r = leituras.OpenQry(); !r)
        throw db::DbError(QString(), r.erro);
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    QList<ValorDia> valores;
    for (; !q.Eof(); q.Next())
        valores.append({q.FieldByName(s.coluna).AsString(), q.FieldByName(s.valor).AsCurrency()});
    return valores;
}

void abreMovimentos(TDataModule1R &relatorio, const FaixaPlano &faixa)
{
    const Plano &p = plano(faixa.receitas);
    const QString sql =
        QStringLiteral(
            "SELECT datamov, doc, valor, tp, obs, banco, agencia, conta, codlan, cnpj, nota, pc, razaosocial, "
            "desprec, %1, conc, idloja, substr(datamov, 5, 2) || '/' || substr(datamov, 3, 2) || '/' || "
            "substr(datamov, 1, 2) AS dia FROM bco_extrato LEFT JOIN fornecclientes ON (id_cnpj = cnpj) "
            "LEFT JOIN %2 ON (%3 = desprec)")
            .arg(p.desc, p.tabela, p.id) +
        filtroFaixa(faixa) + QStringLiteral(" ORDER BY desprec, datamov");
    finrel::reabre(relatorio.Qry1, sql, valoresFaixa(faixa));
}
} // namespace finance::relatorios
