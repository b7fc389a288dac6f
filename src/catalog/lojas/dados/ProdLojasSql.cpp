/*
 * Holds the SQL for the product-in-store table prodext, its sales statistics and the linking of a
 * store. The column lists at the top drive the code: the selects, the insert and the updates are
 * built from them, and the change log pairs values by their order. ProdLojasSql runs its
 * statements one after another on a single query, so its reading methods copy the row into a plain
 * value and close before returning; only geraProdutos uses a stored procedure object of its own.
 * The free functions at the end join an alteration with its change log: antesProdExt first, then
 * alteraComLog, which calls registraProdExt.
 */
#include "catalog/lojas/dados/ProdLojasSql.h"

#include "core/Meios.h"
#include "platform/db/DbConnection.h"

namespace catalog
{
// The pieces are joined into one text before the split, so each needs its trailing space; without
// it the last name of one line and the first of the next would fuse into one column. A new name
// placed before custadm also shifts ColunasLidas.
const QStringList ColunasProdExt =
    QStringLiteral(
        "id_prodext ativo id_prod id_loja minimo ideal media_dia venda custunit custmed custimpo custfisc alt_data "
        "dat_cad dat_exc dat_preco qtest usu_alt flag_alt alt_hora alt_custo hora_custo usu_custo fl_inv qtd_inv cgcu "
        "notau ult_venda ult_compra compraloja vendeloja abc quebra_estimada localizacao desc_gondola comp_gond "
        "alt_gond "
        "larg_gond and_gond qtd_gond qtd_min comp_prat alt_prat larg_prat pale_base pale_alt pale_total pale_peso "
        "temp_max temp_min vida empilha_max rua predio nivel perecivel fragil lado ini_med fim_med ini_abc fim_abc "
        "serieu custmfisc custadm pst_fecp predbc_st vl_st_compra dataimp horaimp dataefe horaefe situacao")
        .split(u' ');

// Built from the list above during static initialization, which follows the order of definition in
// a source file, so it must stay below ColunasProdExt.
const QString SqlRegistroProdExt = QStringLiteral("SELECT ") + ColunasProdExt.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM prodext WHERE id_prodext = :id");

namespace
{
// The window reads id_prodext to custadm; the eight columns after them only the change log reads.
constexpr int ColunasLidas = 65;

const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj, razao_soc, regime, uf FROM lojas WHERE id_loja = :loja");
const QString SqlFornecedor =
    QStringLiteral("SELECT id_cnpj, razaosocial, estado, tip_icms, tipo_id FROM fornecclientes WHERE id_cnpj = :cnpj");
// Several items can match the prefix; the order by id_nfi with LIMIT 1 makes the choice
// repeatable, taking the lowest key. The ESCAPE character is the one padraoPrefixo puts before
// wildcards.
const QString SqlItemCompra = QStringLiteral(
    "SELECT id_nfi, tpnf, loja, cnpj, nota, serie, sequencia, cfop, modelo, dtdg, vuncom, vprod, utrib, qtrib, "
    "indtot, origem, cst, modbc, vbc, picms, redbc, vicms, csosn, pfecp, fecpicms, qtd_entrada, id_prod, vpis, "
    "vcofins FROM nota_items WHERE id_nfi LIKE :prefixo ESCAPE '\\' AND id_prod = :produto AND loja = :loja "
    "ORDER BY id_nfi LIMIT 1");
// The LEFT JOIN keeps a product that has no fiscal profile: its row comes back with the b columns
// NULL.
const QString SqlImpostos = QStringLiteral(
    "SELECT b.cred_icms, id_produto, perfil_fiscal, b.cst, cst_piscofins, b.redbc, b.icms, b.fecp "
    "FROM produtos LEFT JOIN perfil_fiscal b ON perfil_fiscal = id_perfil_fiscal WHERE id_produto = :produto");
const QString SqlExiste = QStringLiteral("SELECT id_prodext, ativo FROM prodext WHERE id_prodext = :id");

// Each name serves as column and as parameter. Columns of prodext not listed here, such as
// alt_custo or ult_venda, are left to the table's defaults on insertion.
const QStringList ColunasInsert =
    QStringLiteral(
        "id_prodext ativo id_prod id_loja minimo ideal media_dia custimpo custfisc alt_data dat_cad dat_exc dat_preco "
        "usu_alt flag_alt alt_hora compraloja vendeloja abc quebra_estimada venda custunit custmed qtest localizacao "
        "desc_gondola comp_gond alt_gond larg_gond and_gond qtd_gond qtd_min comp_prat alt_prat larg_prat pale_base "
        "pale_alt pale_total pale_peso temp_max temp_min vida empilha_max rua predio nivel perecivel fragil lado "
        "ini_med fim_med ini_abc fim_abc serieu custmfisc custadm")
        .split(u' ');
// An alteration keeps the stored fiscal costs (no box of the window shows them) and the cost with taxes, which its
// box only shows: the note entry writes it, and one stored while the window was open must stay.
const QStringList ColunasUpdate =
    QStringLiteral(
        "minimo ideal media_dia alt_data usu_alt flag_alt alt_hora compraloja vendeloja abc quebra_estimada "
        "localizacao desc_gondola comp_gond alt_gond larg_gond and_gond qtd_gond qtd_min comp_prat alt_prat larg_prat "
        "pale_base pale_alt pale_total pale_peso temp_max temp_min vida empilha_max rua predio nivel perecivel fragil "
        "lado ini_med fim_med ini_abc fim_abc custadm")
        .split(u' ');

// Turns id_prodext and ativo into (id_prodext,ativo,...) VALUES (:id_prodext,:ativo,...). Values
// are bound by name, so their order in the caller's list does not matter.
QString montaInsert()
{
    QStringList valores;
    for (const QString &c : ColunasInsert)
        valores << u':' + c;
    return QStringLiteral("INSERT INTO prodext (") + ColunasInsert.join(u',') + QStringLiteral(") VALUES (") +
           valores.join(u',') + u')';
}

// Turns minimo into minimo = :minimo for each column. The key uses the parameter :id_prodext in
// the WHERE, so id_prodext must not be among the columns, or one parameter would serve both
// purposes. The names go straight into the SQL text and must be real columns.
QString montaUpdate(const QStringList &colunas = ColunasUpdate)
{
    QStringList pares;
    for (const QString &c : colunas)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE prodext SET ") + pares.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE id_prodext = :id_prodext");
}

// A sum without GROUP BY answers one row even when nothing was sold, with NULL in it;
// unidadesVendidas turns that into zero.
const QString SqlUnidades =
    QStringLiteral("SELECT sum(qtd_unid) AS vendas_total FROM vendas WHERE id_prod = :produto AND id_loja = :loja "
                   "AND dat_vend >= :inicio AND dat_vend <= :fim");

// The store's rows, locked first in product order as every writer of stock rows takes them (trava_estoque): never a
// deadlock with an end of day or a note writing some of them.
const QString TravaLojaProdext =
    QStringLiteral("WITH trava AS (SELECT trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x "
                   "WHERE x.id_loja = :loja) ");

// One statement for the whole store: the database groups the sales and divides.
const QString SqlMedias =
    TravaLojaProdext +
    QStringLiteral(
        "UPDATE prodext SET media_dia = d1.media, ini_med = :inicio, fim_med = :fim FROM trava, "
        "(SELECT codigo, d.total_item, d.total_item / CAST(:dias AS numeric) AS media FROM ("
        "SELECT id_loja, id_prod AS codigo, sum(qtd_vend) AS total_item FROM vendas "
        "WHERE dat_vend >= :inicio AND dat_vend <= :fim AND id_loja = :loja GROUP BY id_prod, id_loja) d) d1 "
        "WHERE prodext.id_prod = d1.codigo AND prodext.id_loja = :loja");

// Shares of the store's sales value, summed in descending order of value (equal values are peers and share the
// running sum), give the classes: A up to 80 %, B up to 95 %, C above.
const QString SqlAbc =
    TravaLojaProdext +
    QStringLiteral(
        "UPDATE prodext SET abc = d3.classe, ini_abc = :inicio, fim_abc = :fim FROM trava, "
        "(SELECT codigo, d2.valor_item, d2.total_geral, d2.percent, d2.percent_acum, "
        "CASE WHEN d2.percent_acum <= 80 THEN 'A' WHEN d2.percent_acum <= 95 THEN 'B' ELSE 'C' END AS classe "
        "FROM (SELECT codigo, d1.valor_item, d1.total_geral, d1.percent, "
        "sum(d1.percent) OVER (ORDER BY d1.valor_item DESC) AS percent_acum FROM ("
        "SELECT codigo, d.valor_item, sum(d.valor_item) OVER () AS total_geral, "
        "CAST(d.valor_item AS numeric(15,3)) / CAST(sum(d.valor_item) OVER () AS numeric(15,3)) * 100 AS percent FROM ("
        "SELECT id_loja, id_prod AS codigo, sum(val_vend) AS valor_item FROM vendas "
        "WHERE dat_vend >= :inicio AND dat_vend <= :fim AND id_loja = :loja GROUP BY id_prod, id_loja) d) d1) d2) d3 "
        "WHERE prodext.id_prod = d3.codigo AND prodext.id_loja = :loja");

const QString SqlClasse = QStringLiteral("SELECT abc FROM prodext WHERE id_prodext = :id");
const QString SqlCnpjLoja = QStringLiteral("SELECT cnpj FROM lojas WHERE id_loja = :codi");
const QString SqlProdutosDaLoja =
    QStringLiteral("SELECT id_prodext, id_loja FROM prodext WHERE id_loja = :loja LIMIT 1");

// The name must be one the current select returns. NULL becomes an empty text, so callers cannot
// tell the two apart.
QString texto(const db::DbQuery &q, const char *nome)
{
    const db::DbField f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? QString() : f.AsString();
}

// A LIKE pattern for the texts beginning with `prefixo`, its wildcards taken literally.
QString padraoPrefixo(QString prefixo)
{
    // The backslash is doubled first; done later, it would also double the ones put before % and
    // _. The prefix 12_3 becomes 12\_3%, which matches 12_3 and what follows it but not 12X3. An
    // empty prefix leaves only %, which matches any text.
    prefixo.replace(u'\\', QStringLiteral("\\\\"));
    prefixo.replace(u'%', QStringLiteral("\\%"));
    prefixo.replace(u'_', QStringLiteral("\\_"));
    return prefixo + u'%';
}
} // namespace

// Product 123 in store 01 gives 000000012301. Padding does not cut, so an id above ten digits
// makes a longer key, and a one-character store code makes a shorter one; neither has the table's
// 12-character form.
QString chaveProdExt(qint64 produto, const QString &loja)
{
    return QString::number(produto).rightJustified(10, u'0') + loja.left(2);
}

// The connection is held by reference and has to outlive this object. Since the methods share m_q,
// a result must be finished with before the next statement is set.
ProdLojasSql::ProdLojasSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

// nullopt means that no store has the code; a store with empty fields still gives a value.
std::optional<LojaRegime> ProdLojasSql::loja(int codigo)
{
    m_q.setSql(SqlLoja);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo);
    m_q.Open();
    std::optional<LojaRegime> r;
    if (!m_q.Eof())
        r = LojaRegime{texto(m_q, "regime"), texto(m_q, "uf")};
    m_q.Close();
    return r;
}

// Reads the columns up to custadm and leaves out the last eight, which only the change log needs.
// The map is created only when a row exists, so nullopt means no such key.
std::optional<QHash<QString, QString>> ProdLojasSql::registro(const QString &chave)
{
    m_q.setSql(QStringLiteral("SELECT ") + ColunasProdExt.mid(0, ColunasLidas).join(QStringLiteral(", ")) +
               QStringLiteral(" FROM prodext WHERE id_prodext = :id"));
    m_q.ParamByName(QStringLiteral("id")).setAsString(chave);
    m_q.Open();
    std::optional<QHash<QString, QString>> r;
    if (!m_q.Eof())
    {
        r.emplace();
        // Field i belongs to name i because the select was built from the same list, starting at
        // its first element.
        for (int i = 0; i < m_q.FieldCount(); ++i)
            r->insert(ColunasProdExt[i], m_q.Fields(i).IsNull() ? QString() : m_q.Fields(i).AsString());
    }
    m_q.Close();
    return r;
}

std::optional<Fornecedor> ProdLojasSql::fornecedor(const QString &cnpj)
{
    m_q.setSql(SqlFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    std::optional<Fornecedor> r;
    if (!m_q.Eof())
        r = Fornecedor{texto(m_q, "razaosocial"), texto(m_q, "tipo_id")};
    m_q.Close();
    return r;
}

// The prefix is escaped before it is bound, so a % or _ in it stays an ordinary character. The
// store is compared as text here, unlike the sales statements, which bind it as a number.
std::optional<ItemCompra> ProdLojasSql::itemCompra(const QString &prefixo, qint64 produto, const QString &loja)
{
    m_q.setSql(SqlItemCompra);
    m_q.ParamByName(QStringLiteral("prefixo")).setAsString(padraoPrefixo(prefixo));
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.Open();
    std::optional<ItemCompra> r;
    if (!m_q.Eof())
        r = ItemCompra{texto(m_q, "vbc"),      texto(m_q, "redbc"),  texto(m_q, "picms"), texto(m_q, "vicms"),
                       texto(m_q, "fecpicms"), texto(m_q, "origem"), texto(m_q, "cst"),   texto(m_q, "cfop")};
    m_q.Close();
    return r;
}

// nullopt means that the product is missing. A product without a fiscal profile still answers,
// with the profile's taxes as empty texts.
std::optional<ImpostosProduto> ProdLojasSql::impostos(qint64 produto)
{
    m_q.setSql(SqlImpostos);
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    m_q.Open();
    std::optional<ImpostosProduto> r;
    if (!m_q.Eof())
        r = ImpostosProduto{texto(m_q, "cred_icms"), texto(m_q, "cst"),  texto(m_q, "cst_piscofins"),
                            texto(m_q, "redbc"),     texto(m_q, "icms"), texto(m_q, "fecp")};
    m_q.Close();
    return r;
}

// Only the presence of the row counts; ativo is selected but not looked at, so a row is found
// whatever its state.
bool ProdLojasSql::existe(const QString &chave)
{
    m_q.setSql(SqlExiste);
    m_q.ParamByName(QStringLiteral("id")).setAsString(chave);
    m_q.Open();
    const bool r = !m_q.Eof();
    m_q.Close();
    return r;
}

// Names outside ColunasInsert are skipped, which lets a caller pass a wider list of values. The
// statement names every listed column, so one missing from valores gets no value here.
void ProdLojasSql::insere(const ValoresProdExt &valores)
{
    m_q.setSql(montaInsert());
    for (const auto &[nome, valor] : valores)
        if (ColunasInsert.contains(nome))
            m_q.ParamByName(nome).setValue(valor);
    m_q.ExecSQL();
}

// Columns that only the insertion writes, such as qtest, venda, custunit, custmed and dat_cad, are
// filtered out and keep what is stored. The key comes from chave, not from valores.
bool ProdLojasSql::altera(const QString &chave, const ValoresProdExt &valores)
{
    m_q.setSql(montaUpdate());
    for (const auto &[nome, valor] : valores)
        if (ColunasUpdate.contains(nome))
            m_q.ParamByName(nome).setValue(valor);
    m_q.ParamByName(QStringLiteral("id_prodext")).setAsString(chave);
    m_q.ExecSQL();
    // The count tells a row that was found from a key that does not exist; alteraComLog passes
    // this answer on as the result of its first step.
    return m_q.RowsAffected() > 0;
}

// Builds the SET list from the names received, unlike altera, which always writes its fixed list.
// At least one usable name is needed, since an empty SET is not valid SQL, and each may come only
// once. Nothing tells the caller whether the key was found.
void ProdLojasSql::gravaColunas(const QString &chave, const ValoresProdExt &valores)
{
    QStringList colunas;
    // The key is left out because montaUpdate uses its parameter to find the row.
    for (const auto &[nome, valor] : valores)
        if (ColunasProdExt.contains(nome) && nome != u"id_prodext")
            colunas << nome;
    m_q.setSql(montaUpdate(colunas));
    for (const auto &[nome, valor] : valores)
        if (colunas.contains(nome))
            m_q.ParamByName(nome).setValue(valor);
    m_q.ParamByName(QStringLiteral("id_prodext")).setAsString(chave);
    m_q.ExecSQL();
}

// Adds up qtd_unid, while recalculaMedias adds up qtd_vend, so the two can differ for the same
// product. The dates are texts in yymmdd form, whose alphabetical order is the order of the days
// within a century.
Money ProdLojasSql::unidadesVendidas(qint64 produto, int loja, const QString &inicio, const QString &fim)
{
    m_q.setSql(SqlUnidades);
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.Open();
    // The row is tested before the field, and a NULL sum, meaning no sales, becomes zero.
    const Money total = m_q.Eof() || m_q.Fields(0).IsNull() ? Money() : m_q.Fields(0).AsCurrency();
    m_q.Close();
    return total;
}

// Groups the store's sales by product and divides by the days as numeric, so 3 sold in 41 days
// gives about 0.073 instead of being cut to 0. Products without sales in the period match nothing
// and keep their earlier average and dates. dias must be above zero. The lock step trava is an
// aggregate and gives one row, so naming it in the FROM does not multiply the others.
qint64 ProdLojasSql::recalculaMedias(int loja, const QString &inicio, const QString &fim, int dias)
{
    m_q.setSql(SqlMedias);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("dias")).setAsInteger(dias);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

// Sales of 700, 200, 60 and 40 are shares of 70, 20, 6 and 4 %, with running sums of 70, 90, 96
// and 100, so the classes are A, B, C and C. The sum includes the product itself: the one that
// takes it past 80 is already B. Products without sales in the period keep their class and dates.
qint64 ProdLojasSql::recalculaAbc(int loja, const QString &inicio, const QString &fim)
{
    m_q.setSql(SqlAbc);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

// nullopt means no row with the key, while an empty text means a row that has no class yet.
// RecalculoVendas fills its box in the second case and leaves it alone in the first.
std::optional<QString> ProdLojasSql::classeAbc(const QString &chave)
{
    m_q.setSql(SqlClasse);
    m_q.ParamByName(QStringLiteral("id")).setAsString(chave);
    m_q.Open();
    std::optional<QString> r;
    if (!m_q.Eof())
        r = texto(m_q, "abc");
    m_q.Close();
    return r;
}

// Tells an unknown store, nullopt, from a store without a stored cnpj, an empty text.
std::optional<QString> ProdLojasSql::cnpjLoja(int codigo)
{
    m_q.setSql(SqlCnpjLoja);
    m_q.ParamByName(QStringLiteral("codi")).setAsInteger(codigo);
    m_q.Open();
    std::optional<QString> r;
    if (!m_q.Eof())
        r = texto(m_q, "cnpj");
    m_q.Close();
    return r;
}

// LIMIT 1 stops at the first row, since the question is whether there are products, not how many.
bool ProdLojasSql::lojaTemProdutos(int codigo)
{
    m_q.setSql(SqlProdutosDaLoja);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo);
    m_q.Open();
    const bool r = !m_q.Eof();
    m_q.Close();
    return r;
}

// The work is done in the database by the stored procedure; its answer is returned unchanged for
// the caller to interpret. It uses its own object, so m_q is not touched.
QString ProdLojasSql::geraProdutos(const QString &loja, const QString &data, const QString &usuario,
                                   const QString &cnpj)
{
    db::DbStoredProc sp(&m_conexao);
    sp.setStoredProcName(QStringLiteral("ins_produto_loja_001"));
    sp.ParamByName(QStringLiteral("lojaP")).setAsString(loja);
    sp.ParamByName(QStringLiteral("dataP")).setAsString(data);
    sp.ParamByName(QStringLiteral("usuarioP")).setAsString(usuario);
    sp.ParamByName(QStringLiteral("cnpjP")).setAsString(cnpj);
    sp.ExecProc();
    return sp.retorno();
}

// Has to run before the row is altered. registraProdExt later uses the same select and the same
// key, so the values before and after line up column by column.
ResultadoLog antesProdExt(janelas::Alteracoes &alteracoes, const QString &chave, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("ProdExt"), SqlRegistroProdExt, chave, {{QStringLiteral("id"), chave}},
                              antes);
}

ResultadoLog registraProdExt(janelas::Alteracoes &alteracoes, const AntesAlteracao &antes, const QString &chave,
                             const QString &complemento)
{
    return alteracoes.registraAlteracao(antes, SqlRegistroProdExt, chave, {{QStringLiteral("id"), chave}}, complemento);
}

// antes must have been filled by antesProdExt for this same chave before the call. The log step
// comes after the update because it compares antes with the row as it then stands. The update uses
// the connection of banco, and altera's false for a missing key tells GravaComLog that there was
// nothing to log.
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &chave,
                          const ValoresProdExt &valores, const AntesAlteracao &antes, const QString &complemento)
{
    return alteracoes.GravaComLog([&] { return ProdLojasSql(banco.conexao()).altera(chave, valores); },
                                  [&] { return registraProdExt(alteracoes, antes, chave, complemento); });
}
} // namespace catalog
