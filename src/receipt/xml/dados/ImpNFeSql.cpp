/*
 * Runs the import's database statements through one shared query object, so each call replaces the
 * statement and result of the one before. For matching, the caller takes a name from nomeTabela,
 * drops and creates that temporary table, fills it with the note's items and then asks for the
 * matches. Order items are split in two: abreItensPedido leaves the result open and leItensPedido
 * reads and closes it, so no other call may come between them. Columns are read by position, which
 * ties each SELECT list to its reader.
 */
#include "receipt/xml/dados/ImpNFeSql.h"

#include "receipt/xml/LeituraNota.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace receipt::xml
{
namespace
{
// fornecedor reads this list by position (1 inscricao, 8 estado, 9 cd_despesa, 10 to 14 the
// payment terms), so new columns belong at the end. The typed document goes through the database's
// chave_parceiro before it is compared.
const QString SqlFornecedor = QStringLiteral(
    "SELECT id_cnpj, inscricao, razaosocial, fantasia, tip_icms, endereco, tipo_id, crt, estado, cd_despesa, "
    "pr1, pr2, pr3, pr4, pr5 FROM fornecclientes WHERE id_cnpj = chave_parceiro(:cnpj)");
// The conflict clause leaves a supplier already on file untouched instead of failing; the caller
// then gets 0 rows affected.
const QString SqlInsereFornecedor = QStringLiteral(
    "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, fantasia, contato, tip_icms, email, endereco, "
    "numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, fones, observacoes, pr1, pr2, pr3, pr4, pr5, "
    "cc_cr_efe, cc_db_efe, cc_cr_aqui, cc_db_aqui, cd_despesa, tipo_id, data_cad, data_alt, crt) VALUES (:id_cnpj, "
    ":inscricao, :razaosocial, :fantasia, ' ', '1', ' ', :endereco, :numero, :complemento, :bairro, :cidade, "
    ":estado, :cep, :cod_uf, :cod_mun, :fones, :observacoes, '', '', '', '', '', '', '', '', '', '', :tipo_id, "
    ":data_cad, :data_alt, :crt) ON CONFLICT (id_cnpj) DO NOTHING");
// nota takes only column 9, dtdg, from this list.
const QString SqlNota =
    QStringLiteral("SELECT id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, dtdg, hora_dg "
                   "FROM nota WHERE id_nf = :id_nf");
const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj FROM lojas WHERE id_loja = :loja");
const QString Observacao = QStringLiteral("Cadastrado p/XML,informe Contato,Email,Despesa,etc");

// An item links to the product of its taxable barcode or of this supplier's code, the clerk's priority deciding
// when both exist, and only when the product has a row for the store, a category and a fiscal profile.
const QString SqlCasamento = QStringLiteral(
    "SELECT d1.codigo, w.venda, w.custunit, d1.loja, y.ncm, y.cfop, y.cst_piscofins, k.icms, k.cst, k.redbc, k.fecp, "
    "k.cred_icms, y.descricao, d1.vv, d1.zz, d1.codfor, d1.sequencia, y.qtdcaixa, w.ativo, h.custoper "
    "FROM (SELECT %2 AS codigo, loja, codfor, d.vv, d.zz, sequencia FROM ("
    "SELECT lj AS loja, codfor, sequencia, eantrib, p.cnpj, v.id_prod AS vv, z.id_prod AS zz "
    "FROM %1 p LEFT JOIN ean v ON p.eantrib = v.ean LEFT JOIN fornec_codigos z "
    "ON p.codfor = z.cod_fornec AND p.cnpj = z.cnpj) d) d1 "
    "JOIN prodext w ON w.id_prod = d1.codigo AND w.id_loja = cast(trim(d1.loja) AS integer) "
    "JOIN produtos y ON y.id_produto = d1.codigo "
    "JOIN categorias h ON h.id_categoria = y.categoria "
    "JOIN perfil_fiscal k ON k.id_perfil_fiscal = y.perfil_fiscal "
    "ORDER BY d1.sequencia");

// A null column and an empty one become the same empty text, so readers need not test for null
// themselves.
QString textoOuVazio(const db::DbField &f)
{
    return f.IsNull() ? QString() : f.AsString();
}

// A numeric column as the grid shows numbers: shortest form, decimal comma.
QString numero(const db::DbField &f, const QString &seNulo = {})
{
    // seNulo lets a caller choose what a null shows; by default it is empty, which stays distinct
    // from a stored zero, shown as "0".
    return f.IsNull() ? seNulo : textoDecimal(f.AsCurrency());
}
// The outer join keeps order items whose supplier has no register row; their company name is then
// null.
const QString SqlItensPedido = QStringLiteral(
    "SELECT id_prod, comp_unid, vl_unit, id_itens, cnpj_for, razaosocial FROM pedidos_itens "
    "LEFT OUTER JOIN fornecclientes b ON (cnpj_for = b.id_cnpj) WHERE id_pedido_fk = :pedido AND id_loja = :loja "
    "ORDER BY id_itens");
} // namespace

QString ImpNFeSql::nomeTabela(const QString &mac)
{
    // A table name cannot be a bound parameter and is joined into the SQL text, so only exactly
    // twelve hexadecimal digits are let through. "AABBCCDDEEFF" gives "Tmp_AABBCCDDEEFF01"; an
    // address with separators falls back to the zeros.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    return QStringLiteral("Tmp_") + (hex.match(mac).hasMatch() ? mac : QStringLiteral("000000000000")) +
           QStringLiteral("01");
}

std::optional<FornecedorXml> ImpNFeSql::fornecedor(const QString &cnpj)
{
    m_q.setSql(SqlFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    const auto f = [this](int c) { return textoOuVazio(m_q.Fields(c)); };
    QString prazos = f(10) + u' ' + f(11) + u' ' + f(12) + u' ' + f(13) + u' ' + f(14);
    // The five terms are joined with blanks, so a supplier without any still yields four spaces;
    // hence the trim before measuring. The text returned keeps its inner and trailing blanks.
    if (prazos.trimmed().size() < 2)
        prazos = QStringLiteral("Não Informado");
    // The order follows FornecedorXml's members: state, registration, expense code, terms. The
    // values are taken before the query is closed.
    FornecedorXml out{f(8), f(1), f(9), prazos};
    m_q.Close();
    return out;
}

qint64 ImpNFeSql::insereFornecedor(const FornecedorNovo &f)
{
    m_q.setSql(SqlInsereFornecedor);
    const auto p = [this](const char *nome, const QString &v) { m_q.ParamByName(QLatin1String(nome)).setAsString(v); };
    p("id_cnpj", f.idCnpj);
    p("inscricao", f.inscricao);
    p("razaosocial", f.razao);
    p("fantasia", f.fantasia);
    p("endereco", f.endereco);
    p("numero", f.numero);
    p("complemento", f.complemento);
    p("bairro", f.bairro);
    p("cidade", f.cidade);
    p("estado", f.estado);
    p("cep", f.cep);
    p("cod_uf", f.codUf);
    p("cod_mun", f.codMun);
    p("fones", f.fones);
    p("observacoes", Observacao);
    p("tipo_id", f.tipoId);
    // A new supplier gets the same day as registration and last change.
    m_q.ParamByName(QStringLiteral("data_cad")).setAsDate(f.data);
    m_q.ParamByName(QStringLiteral("data_alt")).setAsDate(f.data);
    m_q.ParamByName(QStringLiteral("crt")).setAsInteger(f.crt);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

std::optional<QString> ImpNFeSql::nota(const QString &idNf)
{
    m_q.setSql(SqlNota);
    m_q.ParamByName(QStringLiteral("id_nf")).setAsString(idNf);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    // Two kinds of nothing: no value means the note is not on file, while an empty text means it
    // is there with dtdg null.
    const QString dtdg = textoOuVazio(m_q.Fields(9));
    m_q.Close();
    return dtdg;
}

QString ImpNFeSql::cnpjLoja(int loja)
{
    m_q.setSql(SqlLoja);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    // Empty both for an unknown store and for one without a CNPJ.
    const QString cnpj = m_q.Eof() ? QString() : textoOuVazio(m_q.Fields(1));
    m_q.Close();
    return cnpj;
}

void ImpNFeSql::apagaTabela(const QString &nome)
{
    // IF EXISTS lets this run before the first import too, when there is no table yet.
    m_q.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS ") + nome);
}

void ImpNFeSql::criaTabela(const QString &nome)
{
    // A temporary table belongs to the database session that created it, so the inserts and the
    // match have to run on the same connection. It outlives a single import, and creating it again
    // under the same name fails unless it is dropped first.
    m_q.ExecSQL(QStringLiteral("CREATE LOCAL TEMPORARY TABLE ") + nome +
                QStringLiteral(" (codfor character(18), eantrib character(14), cnpj character(14), lj character(3), "
                               "sequencia character(3))"));
}

void ImpNFeSql::insereItens(const QString &nome, const QList<ItemTmp> &itens)
{
    if (itens.isEmpty())
        return;
    // There is no column list, so the values must keep the column order used in criaTabela.
    m_q.setSql(QStringLiteral("INSERT INTO ") + nome +
               QStringLiteral(" VALUES (:codfor, :eantrib, :cnpj, :lj, :sequencia)"));
    // All items go in one array execution: the array is sized first, each parameter then receives
    // its value for row i, and Execute sends the lot.
    m_q.setArraySize(int(itens.size()));
    {
        auto &codfor = m_q.ParamByName(QStringLiteral("codfor"));
        auto &eantrib = m_q.ParamByName(QStringLiteral("eantrib"));
        auto &cnpj = m_q.ParamByName(QStringLiteral("cnpj"));
        auto &lj = m_q.ParamByName(QStringLiteral("lj"));
        auto &sequencia = m_q.ParamByName(QStringLiteral("sequencia"));
        for (int i = 0; i < itens.size(); ++i)
        {
            codfor.setValue(i, itens[i].codfor);
            eantrib.setValue(i, itens[i].eantrib);
            cnpj.setValue(i, itens[i].cnpj);
            lj.setValue(i, itens[i].lj);
            sequencia.setValue(i, itens[i].sequencia);
        }
    }
    m_q.Execute(int(itens.size()));
}

QList<LinhaCasamento> ImpNFeSql::casamento(const QString &nome, bool eanPrimeiro)
{
    // The first argument is the table, the second the product choice: with eanPrimeiro the
    // barcode's product wins and the supplier code's fills in when it is null, otherwise the
    // reverse. Items without a full match give no row, and an item can give several if a code is
    // on file more than once.
    m_q.Open(SqlCasamento.arg(nome, eanPrimeiro ? QStringLiteral("COALESCE(d.vv, d.zz)")
                                                : QStringLiteral("COALESCE(d.zz, d.vv)")));
    QList<LinhaCasamento> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        // Positions follow the SELECT list of SqlCasamento; column 3, the store, is not copied.
        const auto f = [this](int c) { return textoOuVazio(m_q.Fields(c)); };
        LinhaCasamento l;
        l.codigo = f(0);
        const auto n = [this](int c) { return numero(m_q.Fields(c)); };
        l.venda = n(1);
        l.custunit = n(2);
        l.ncm = f(4);
        l.cfop = f(5);
        l.cstPisCofins = f(6);
        l.icms = n(7);
        l.cst = f(8);
        l.redbc = n(9);
        l.fecp = n(10);
        l.credIcms = f(11);
        l.descricao = f(12);
        l.vv = f(13);
        l.zz = f(14);
        l.codfor = f(15);
        l.sequencia = f(16);
        l.qtdcaixa = n(17);
        l.ativo = f(18);
        // Unlike the other numbers, a null operating cost becomes "0" and not empty text.
        l.custoper = numero(m_q.Fields(19), QStringLiteral("0"));
        out.append(l);
    }
    m_q.Close();
    return out;
}

void ImpNFeSql::abreItensPedido(const QString &pedido, int loja)
{
    // The shared query may still hold an earlier result, so it is closed before its statement
    // changes.
    m_q.Close();
    m_q.setSql(SqlItensPedido);
    m_q.ParamByName(QStringLiteral("pedido")).setAsString(pedido);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
}

void ImpNFeSql::leItensPedido(PedidoXml &pedido)
{
    // closed whether the read ends or fails
    const auto fecha = qScopeGuard([this] { m_q.Close(); });
    // The supplier is taken from the first row and stands for the whole order. An order without
    // items leaves these two fields as the caller passed them.
    if (!m_q.Eof())
    {
        pedido.cnpjFornecedor = m_q.Fields(4).AsString();
        pedido.razao = m_q.Fields(5).AsString();
    }
    const auto numero = [&](int c)
    { return m_q.Fields(c).IsNull() ? QString() : textoDecimal(m_q.Fields(c).AsCurrency()); };
    for (; !m_q.Eof(); m_q.Next())
        pedido.itens.append({m_q.Fields(0).AsString(), numero(1), numero(2), m_q.Fields(3).AsString()});
}
} // namespace receipt::xml
