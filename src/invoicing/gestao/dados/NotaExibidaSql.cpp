/*
 * Prepares the viewer's three statements on a query that belongs to the caller. Each function
 * closes whatever the query held, sets the text, binds the note's key or its CNPJ, number and
 * series, and leaves the result open for the window to read and close.
 */
#include "invoicing/gestao/dados/NotaExibidaSql.h"

namespace gestao
{
namespace
{
// The function's result, in its order; amounts as the tables keep them.
const char *const DefinicaoItens =
    "id_prod bigint, descricao text, vlprod numeric(18,4), frete numeric(18,4), encargos numeric(18,4), "
    "desconto numeric(18,4), seguro numeric(18,4), base_icms numeric(18,4), vl_icms numeric(18,4), "
    "base_st numeric(18,4), vl_st numeric(18,4), fecpicmsvl_st numeric(18,4), fecpst numeric(18,4), "
    "perfecp numeric(18,4), ipi numeric(18,4), pis numeric(18,4), cofins numeric(18,4), inf_adic text, xped text, "
    "qtrib numeric(18,4), qtd_entrada numeric(18,4), vprod numeric(18,4), origem text, cst text, cfop text, "
    "vfrete numeric(18,4), vseg numeric(18,4), vdesc numeric(18,4), voutro numeric(18,4), vbc numeric(18,4), "
    "picms numeric(18,4), redbc numeric(18,4), vicms numeric(18,4), vicmsdeson numeric(18,4), pfecp numeric(18,4), "
    "bfecpicms numeric(18,4), modbcst text, vbcst numeric(18,4), picmsst numeric(18,4), predbcst numeric(18,4), "
    "pmvast numeric(18,4), vicmsst numeric(18,4), bfecpst numeric(18,4), ncm text, cstpis text, cest text, "
    "venda2 numeric(18,4), vbcpis numeric(18,4), ppis numeric(18,4), vpis numeric(18,4), cstcofins text, "
    "vbccofins numeric(18,4), pcofins numeric(18,4), vcofins numeric(18,4), custunit numeric(18,4), "
    "custmfisc numeric(18,4), custimpo numeric(18,4), cstipi text, vbcipi numeric(18,4), pipi numeric(18,4), "
    "vipi numeric(18,4), ceantrib text, qcom numeric(18,4), pfecpst numeric(18,4), cbenef text, tipo_nf text, "
    "cst_ibs text, class_ibs text";

// Binds all three parts of the note's identity, so a statement used with it must contain :cnpj,
// :nota and :serie.
void ligaNota(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie)
{
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.ParamByName(QStringLiteral("nota")).setAsString(nota);
    q.ParamByName(QStringLiteral("serie")).setAsString(serie);
}
} // namespace

void abreItensNota(db::DbQuery &q, const QString &chave)
{
    q.Close();
    // The function returns untyped records, so PostgreSQL needs the column list after AS, and that
    // list must agree with the function's result in number, order and types. Only the fixed list
    // is joined into the text; the key is bound.
    q.setSql(QStringLiteral("SELECT * FROM Sel_ProdutoNotaItens(:chave) AS (") + QString::fromLatin1(DefinicaoItens) +
             u')');
    q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    q.Open();
}

void abreParcelasNota(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie)
{
    q.Close();
    // Number and series are compared as given, without padding, so the caller must pass them in
    // the form the table stores.
    q.setSql(QStringLiteral("SELECT datpag, vlpago, parcela FROM parcelas WHERE cnpj = :cnpj AND nota = :nota "
                            "AND serie = :serie ORDER BY parcela"));
    ligaNota(q, cnpj, nota, serie);
    q.Open();
}

// Opening this query performs the deletion, so opening it again would call the server function a
// second time. It starts no transaction and, unlike EventosSql::excluiCancelada, keeps no copy of
// the note and marks no row.
void abreExclusaoNota(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie)
{
    q.Close();
    q.setSql(QStringLiteral("SELECT del_nota_where_001(:cnpj, :nota, :serie) retorno"));
    ligaNota(q, cnpj, nota, serie);
    q.Open();
}
} // namespace gestao
