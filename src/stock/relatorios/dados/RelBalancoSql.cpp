/*
 * Builds and runs the queries behind the count sheets, the count reports and the collector file,
 * and parses the entries of their selection lists. consulta assembles the SQL text from the
 * report, order and row limit, and abre sets it on the query, binds the values and opens it. Both
 * test the same conditions for the range and the limit, so a change to a parameter in one must be
 * made in the other.
 */
#include "stock/relatorios/dados/RelBalancoSql.h"

#include "core/FuncoesGerais.h"
#include "platform/db/DbQuery.h"

namespace relbalanco
{
QStringList categorias(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT id_categoria, descricao FROM categorias WHERE id_categoria NOT LIKE '%.00' "
                            "ORDER BY id_categoria"));
    q.Open();
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << q.FieldByName(QStringLiteral("id_categoria")).AsString().trimmed() + QStringLiteral(" - ") +
                 q.FieldByName(QStringLiteral("descricao")).AsString();
    return l;
}

QString consulta(Relatorio r, Ordem o, int limite)
{
    QString sql;
    if (r == Relatorio::Digitacao)
    {
        // In the name order the category description keeps its own name, after the product's.
        const QString descCat = o == Ordem::Descricao ? QStringLiteral("c.descricao") : QStringLiteral("c.descricao AS descat");
        // All joins are inner: a product without a category or barcode is missing from the sheet,
        // and one with several barcodes takes a row for each.
        sql = QStringLiteral("SELECT pe.id_prod AS idprod, pe.id_loja, pe.qtest, p.id_produto, p.descricao, p.categoria, "
                             "c.id_categoria, ") +
              descCat +
              QStringLiteral(", l.id_loja, l.cnpj, e.id_prod, e.ean FROM prodext pe "
                             "JOIN produtos p ON pe.id_prod = p.id_produto "
                             "JOIN categorias c ON p.categoria = c.id_categoria "
                             "JOIN lojas l ON pe.id_loja = l.id_loja "
                             "JOIN ean e ON pe.id_prod = e.id_prod WHERE pe.id_loja = :loja");
    }
    else
    {
        sql = QStringLiteral("SELECT pe.id_prod, pe.id_loja, pe.fl_inv, pe.qtd_inv, p.id_produto, p.descricao, "
                             "p.categoria, c.id_categoria, c.descricao AS descat");
        if (r == Relatorio::InvData)
            sql += QStringLiteral(", pe.dataimp, pe.horaimp, CASE pe.situacao WHEN '1' THEN 'Antes do Expediente' "
                                  "WHEN '2' THEN 'Depois do Expediente' WHEN '3' THEN 'Irrelevante' ELSE '' END "
                                  "AS tipcont");
        // Keeps products whose fl_inv is filled; null and blanks both come down to '' and are
        // dropped.
        sql += QStringLiteral(" FROM prodext pe JOIN produtos p ON pe.id_prod = p.id_produto "
                              "JOIN categorias c ON p.categoria = c.id_categoria "
                              "WHERE coalesce(trim(pe.fl_inv), '') <> '' AND pe.id_loja = :loja");
    }
    // BETWEEN includes both ends and finds nothing when cat1 is above cat2.
    if (o == Ordem::Intervalo)
        sql += QStringLiteral(" AND c.id_categoria BETWEEN :cat1 AND :cat2");
    if (o == Ordem::Descricao)
        sql += QStringLiteral(" ORDER BY p.descricao, pe.id_prod");
    else if (r == Relatorio::Digitacao)
        sql += QStringLiteral(" ORDER BY p.categoria, pe.id_prod");
    else
        sql += QStringLiteral(" ORDER BY coalesce(p.categoria, '') || coalesce(p.descricao, ''), pe.id_prod");
    // Settles the order among several barcodes of one product. The limit that follows counts rows,
    // not products.
    if (r == Relatorio::Digitacao)
        sql += QStringLiteral(", e.ean");
    if (limite > 0)
        sql += QStringLiteral(" LIMIT :limite");
    return sql;
}

// "12" gives 12; empty text, letters, a negative or a number too large for int give 0, which
// consulta takes as no limit.
int linhas(const QString &campo)
{
    bool ok = false;
    const int n = campo.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString codigoCategoria(const QString &entrada)
{
    return entrada.section(u'-', 0, 0).trimmed();
}

qint64 numeroCategoria(const QString &codigo)
{
    QString digitos = codigo;
    digitos.remove(u'.');
    return digitos.trimmed().toLongLong();
}

QString nomeLoja(const QString &entrada)
{
    // For "03-CENTRO | ..." this leaves "CENTRO | ...". Without a hyphen indexOf gives -1, so the
    // text is kept from position 0.
    const QString semCodigo = entrada.mid(entrada.indexOf(u'-') + 1);
    return TFuncGerais::parteTexto(semCodigo, QStringLiteral(" |")).trimmed();
}

void abre(db::DbQuery &q, Relatorio r, Ordem o, int limite, int loja, const QString &cat1, const QString &cat2)
{
    q.Close();
    q.setSql(consulta(r, o, limite));
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    // These parameters exist in the text only under the same conditions in consulta.
    if (o == Ordem::Intervalo)
    {
        q.ParamByName(QStringLiteral("cat1")).setAsString(cat1);
        q.ParamByName(QStringLiteral("cat2")).setAsString(cat2);
    }
    if (limite > 0)
        q.ParamByName(QStringLiteral("limite")).setAsInteger(limite);
    q.Open();
}

// No `categoria` means all categories, whereas an empty string would still filter. The left join
// keeps products without a barcode, whose null becomes ''.
QList<QStringList> produtosColetor(db::DbConnection &conexao, const std::optional<QString> &categoria)
{
    db::DbQuery q(&conexao);
    q.setFetchBlock(100000);
    QString sql = QStringLiteral("SELECT p.id_produto, p.descricao, coalesce(e.ean, '') AS ean FROM produtos p "
                                 "LEFT JOIN ean e ON e.id_prod = p.id_produto WHERE p.controla_estoq = '1'");
    if (categoria)
        sql += QStringLiteral(" AND p.categoria = :categoria");
    sql += QStringLiteral(" ORDER BY p.descricao, p.id_produto, e.ean");
    q.setSql(sql);
    if (categoria)
        q.ParamByName(QStringLiteral("categoria")).setAsString(*categoria);
    q.Open();
    QList<QStringList> linhas;
    // The list order is id, barcode, description, unlike the SELECT, so callers must index by this
    // one.
    for (; !q.Eof(); q.Next())
        linhas << QStringList{q.FieldByName(QStringLiteral("id_produto")).AsString(),
                              q.FieldByName(QStringLiteral("ean")).AsString(),
                              q.FieldByName(QStringLiteral("descricao")).AsString()};
    return linhas;
}
} // namespace relbalanco
