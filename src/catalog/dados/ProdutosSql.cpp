/*
 * Reads and writes products in the database: the whole product through stored procedures, and the
 * plain record, picture, e-commerce data and look-up through SQL. The ProdutosSql methods that run
 * SQL share one query object; each sets its own text and parameters, and the reading ones copy the
 * rows out before closing it, so their results do not depend on later calls. leProduto returns raw
 * texts, which catalog::leitura::le then parses with the same Leitura. The two free functions at
 * the end go through janelas::Alteracoes, which ties reading the old record and deleting a product
 * to the change log.
 */
#include "catalog/dados/ProdutosSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

namespace catalog
{
// The order here is the order of the values registro returns, starting with id_produto at index 0.
// The text is split at single blanks, so each piece but the last must end with exactly one blank.
const QStringList ColunasProdutos = QStringLiteral(
    "id_produto descricao id_nomeproduto id_marca id_unidade familia grupo_familia imp_gondola controla_estoq "
    "sazonal sazo_ini sazo_fim categoria cnpj_fab ini_fidel fim_fidelizado venda_fidel venda_padrao tipo_produto "
    "espec_produto confirma_preco desmembra_kit validade_dias med_controlado registro_ms solicita_vendedor "
    "tipo_comissao comissao multiplicacao permite_desconto minimo tempo_reposicao mensagem fab_mercadoria "
    "classificacao ncm cest origem perfil_fiscal benef_fiscal cfop icms_fora mod_bc mod_bcst icms red_icms icms_st "
    "red_st mva mva_fora ipi fecp exporta_ecom tipo_exportacao tipo_carga ini_promo_ecom fim_promo_ecom "
    "venda_promo_ecom nivel gondola cst_piscofins cst_ipi nat_rec cst_30_90 unidade qtdcaixa pesobruto altura "
    "largura comprimento qtd_unidade peso_liq tipo_perda perda_ganho tempo_prod markup ativo u_venda u_compra "
    "id_cbsibs custoper").split(u' ');

// Built from ColunasProdutos, so it must stay defined after it. registro and antesProduto both use
// it and therefore read the same columns.
const QString SqlRegistroProduto =
    QStringLiteral("SELECT ") + ColunasProdutos.join(QStringLiteral(", ")) +
    QStringLiteral(" FROM produtos WHERE id_produto = :id");

namespace
{
const QString SqlApagaImagem = QStringLiteral("DELETE FROM imagens WHERE id_prod_fk = :idpr");
const QString SqlInsereImagem = QStringLiteral("INSERT INTO imagens (id_prod_fk, imagem) VALUES (:idfk, :imge)");
// The picture travels as hex text: the query layer reads fields as text.
const QString SqlLeImagem =
    QStringLiteral("SELECT id_image, id_prod_fk, encode(imagem, 'hex') AS imagem FROM imagens WHERE id_prod_fk = :idpr");
// One statement both creates and updates the row; ON CONFLICT needs a unique index on id_prod_fk.
// The excluded prefix refers to the values just offered for insertion. dat_exp and hora_exp go
// back to a blank on either path.
const QString SqlGravaEcommerce = QStringLiteral(
    "INSERT INTO ecommerce (id_prod_fk, desc_com, desc_img, desc_det, dat_alt_img, id_depsec, dat_alt, dat_exp, "
    "hora_exp) VALUES (:id, :desc_com, :desc_img, :desc_det, :hoje, :id_depsec, :hoje, ' ', ' ') "
    "ON CONFLICT (id_prod_fk) DO UPDATE SET desc_com = excluded.desc_com, desc_img = excluded.desc_img, "
    "desc_det = excluded.desc_det, dat_alt_img = excluded.dat_alt_img, id_depsec = excluded.id_depsec, "
    "dat_alt = excluded.dat_alt, dat_exp = ' ', hora_exp = ' '");

// The look-up: the stock column only for a chain of at most one store; GROUP BY lists each barcode once.
const QString ConsultaCampos = QStringLiteral(
    "SELECT p.id_produto AS id1, p.descricao AS id2, p.venda_padrao AS id3, e.ean AS id4, e.qtd_emb AS id5, "
    "p.ativo, p.u_venda AS id6, p.u_compra AS id7");
// Goes together with ConsultaOrigemEstoque and ConsultaFimEstoque: the column needs the join, and
// PostgreSQL needs it in GROUP BY.
const QString ConsultaEstoque = QStringLiteral(", pe.qtest AS id8");
// The left join keeps products without a barcode, with a null ean; a product with several barcodes
// gives one row for each.
const QString ConsultaOrigem =
    QStringLiteral(" FROM produtos p LEFT JOIN ean e ON p.id_produto = e.id_prod");
// The join has no store condition, so with several stores a product would come back once for each
// differing stock.
const QString ConsultaOrigemEstoque = QStringLiteral(" LEFT JOIN prodext pe ON p.id_produto = pe.id_prod");
// Ends in AND, so it must be placed before another condition. A null ativo counts as active.
const QString Ativos = QStringLiteral("(p.ativo < 2 OR p.ativo IS NULL) AND ");
// Only the column is put in capitals, so the value must already be in capitals to match. The
// escape character is a single backslash, the one padraoDescricao writes.
const QString CondDescricao = QStringLiteral("upper(p.descricao) LIKE :valor ESCAPE '\\'");
const QString CondId = QStringLiteral("p.id_produto = :valor");
const QString CondEan = QStringLiteral("e.ean = :valor");
// PostgreSQL accepts the other selected columns of p and e outside GROUP BY only while id_produto
// and ean are the primary keys of their tables.
const QString ConsultaFim = QStringLiteral(" GROUP BY p.id_produto, e.ean");
const QString ConsultaFimEstoque = QStringLiteral(", pe.qtest");
// The number and barcode break ties, so products with equal descriptions keep a fixed order.
const QString ConsultaOrdem = QStringLiteral(" ORDER BY p.descricao, p.id_produto, e.ean");

QString textoCampo(const db::DbQuery &q, const char *nome)
{
    const db::DbField f = q.FieldByName(QString::fromLatin1(nome));
    // Null and empty text become the same here; consulta fills separate null flags where the
    // difference matters.
    return f.IsNull() ? QString() : f.AsString();
}
// A number as the grid lists it: its plain value, without the column's fixed decimals.
QString numeroCampo(const db::DbQuery &q, const char *nome)
{
    const db::DbField f = q.FieldByName(QString::fromLatin1(nome));
    if (f.IsNull())
        return {};
    QString t = f.AsString();
    // Zeros are cut only after a decimal point: "84.0000" becomes "84" and "1.5000" becomes "1.5",
    // while "100" keeps its zeros.
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}
} // namespace

QString padraoDescricao(const QString &digitado)
{
    // A leading percent sign typed by the user asks for a match anywhere in the description;
    // without it the description must start with the text. "%a_b" becomes "%a\_b%" and "arroz"
    // becomes "arroz%".
    const bool qualquerParte = digitado.startsWith(u'%');
    QString t = qualquerParte ? digitado.mid(1) : digitado;
    // Backslashes must be doubled first; done later, this would also double the ones added before
    // percent signs and underscores.
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return (qualquerParte ? QStringLiteral("%") : QString()) + t + u'%';
}

// The query keeps a pointer to the connection, so the connection must outlive this object.
ProdutosSql::ProdutosSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

SaidasProduto ProdutosSql::leProduto(qint64 codigo, Leitura leitura)
{
    db::DbStoredProc sp(&m_conexao);
    // The two procedures lay out retProdExt differently: rows of several stores, or the bar record
    // of a single one.
    sp.setStoredProcName(leitura == Leitura::VariasLojas ? QStringLiteral("sel_Produtos_002")
                                                         : QStringLiteral("sel_Produtos_0022"));
    sp.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    sp.ExecProc();
    // The output parameters have values only after ExecProc, so this helper must be called below
    // it.
    auto saida = [&sp](const char *nome) { return sp.ParamByName(QString::fromLatin1(nome)).AsString(); };
    SaidasProduto s;
    s.retProduto = saida("retProduto");
    s.retNcm = saida("retNcm");
    s.retFornec_Codigos = saida("retFornec_Codigos");
    s.retFabricante = saida("retFabricante");
    s.retCategorias = saida("retCategorias");
    s.retPerfil_Fiscal = saida("retPerfil_Fiscal");
    s.retFamilia = saida("retFamilia");
    s.retEan = saida("retEan");
    s.retProdExt = saida("retProdExt");
    s.retComposto = saida("retComposto");
    s.retecommerce = saida("retecommerce");
    return s;
}

// Fetches only the kit text, for one store, without reading the whole product again.
QString ProdutosSql::leComposto(qint64 codigo, int loja)
{
    db::DbStoredProc sp(&m_conexao);
    sp.setStoredProcName(QStringLiteral("sel_Produtos_005"));
    sp.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    sp.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("retComposto")).AsString();
}

QStringList ProdutosSql::registro(qint64 codigo)
{
    m_q.setSql(SqlRegistroProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(codigo);
    m_q.Open();
    QStringList out;
    // An unknown product gives an empty list. Null columns still add an empty text, which keeps
    // each value at the index of its name in ColunasProdutos.
    if (!m_q.Eof())
        for (int i = 0; i < m_q.FieldCount(); ++i)
            out << (m_q.Fields(i).IsNull() ? QString() : m_q.Fields(i).AsString());
    m_q.Close();
    return out;
}

void ProdutosSql::gravaImagem(qint64 codigo, const QByteArray &jpeg)
{
    // Replacing the picture takes a delete and an insert. The transaction joins them, so a failed
    // insert does not commit the loss of the old picture; both must run on this same connection.
    db::DbTransaction tx(m_conexao);
    m_q.setSql(SqlApagaImagem);
    m_q.ParamByName(QStringLiteral("idpr")).setAsInteger(codigo);
    m_q.ExecSQL();
    m_q.setSql(SqlInsereImagem);
    m_q.ParamByName(QStringLiteral("idfk")).setAsInteger(codigo);
    m_q.ParamByName(QStringLiteral("imge")).setValue(jpeg);
    m_q.ExecSQL();
    tx.commit();
}

std::optional<QByteArray> ProdutosSql::leImagem(qint64 codigo)
{
    m_q.setSql(SqlLeImagem);
    m_q.ParamByName(QStringLiteral("idpr")).setAsInteger(codigo);
    m_q.Open();
    std::optional<QByteArray> out;
    // A missing row and a null picture both give no value. Two hex digits make one byte, so "ffd8"
    // becomes the bytes FF D8.
    if (!m_q.Eof() && !m_q.FieldByName(QStringLiteral("imagem")).IsNull())
        out = QByteArray::fromHex(m_q.FieldByName(QStringLiteral("imagem")).AsString().toLatin1());
    m_q.Close();
    return out;
}

void ProdutosSql::gravaEcommerce(qint64 codigo, const Ecommerce &e, const QString &hoje)
{
    // Blank fields are stored as one space, not as empty text, the same filler the statement uses
    // for dat_exp and hora_exp.
    auto branco = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t; };
    m_q.setSql(SqlGravaEcommerce);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(codigo);
    // The cut to 40 characters comes before the blank test, so a text whose first 40 characters
    // are spaces is stored as one space.
    m_q.ParamByName(QStringLiteral("desc_com")).setAsString(branco(e.descricao.left(40)));
    m_q.ParamByName(QStringLiteral("desc_img")).setAsString(branco(e.imagem));
    m_q.ParamByName(QStringLiteral("desc_det")).setAsString(branco(e.detalhe));
    m_q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
    // Fewer than six characters after trimming counts as no department; longer text keeps its
    // first six, so "0102033" is stored as "010203".
    m_q.ParamByName(QStringLiteral("id_depsec"))
        .setAsString(e.depSec.trimmed().size() < 6 ? QStringLiteral(" ") : e.depSec.trimmed().left(6));
    m_q.ExecSQL();
}

QList<LinhaConsulta> ProdutosSql::consulta(const BuscaConsulta &busca)
{
    // umaLoja must steer the column, the join and, further down, the GROUP BY in the same way, or
    // the statement does not run.
    QString sql = ConsultaCampos + (busca.umaLoja ? ConsultaEstoque : QString()) + ConsultaOrigem +
                  (busca.umaLoja ? ConsultaOrigemEstoque : QString()) + QStringLiteral(" WHERE ");
    switch (busca.tipo)
    {
    case BuscaConsulta::Descricao:
        sql += (busca.excluidos ? QString() : Ativos) + CondDescricao;
        break;
    case BuscaConsulta::Id:
        // A search by number ignores excluidos and so also finds products marked as excluded.
        sql += CondId;
        break;
    case BuscaConsulta::Ean:
        sql += (busca.excluidos ? QString() : Ativos) + CondEan;
        break;
    }
    sql += ConsultaFim + (busca.umaLoja ? ConsultaFimEstoque : QString()) + ConsultaOrdem;
    m_q.setSql(sql);
    // Text that is not a number converts to 0 and so searches for product 0. A description is
    // bound as it comes, so the caller must already have turned it into a pattern with
    // padraoDescricao.
    if (busca.tipo == BuscaConsulta::Id)
        m_q.ParamByName(QStringLiteral("valor")).setAsInteger(busca.valor.toLongLong());
    else
        m_q.ParamByName(QStringLiteral("valor")).setAsString(busca.valor);
    m_q.Open();
    QList<LinhaConsulta> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        LinhaConsulta l;
        l.id = textoCampo(m_q, "id1");
        l.descricao = textoCampo(m_q, "id2");
        l.vendaPadrao = numeroCampo(m_q, "id3");
        l.ean = textoCampo(m_q, "id4");
        l.qtdEmb = numeroCampo(m_q, "id5");
        l.uVendaNula = m_q.FieldByName(QStringLiteral("id6")).IsNull();
        l.uVenda = textoCampo(m_q, "id6");
        l.uCompraNula = m_q.FieldByName(QStringLiteral("id7")).IsNull();
        l.uCompra = textoCampo(m_q, "id7");
        // id8 is in the result only when the stock column was selected; otherwise estoque keeps
        // its initial value.
        if (busca.umaLoja)
        {
            l.estoqueNulo = m_q.FieldByName(QStringLiteral("id8")).IsNull();
            l.estoque = numeroCampo(m_q, "id8");
        }
        l.ativoNulo = m_q.FieldByName(QStringLiteral("ativo")).IsNull();
        l.ativo = textoCampo(m_q, "ativo");
        out << l;
    }
    m_q.Close();
    return out;
}

ResultadoLog antesProduto(janelas::Alteracoes &alteracoes, qint64 codigo, AntesAlteracao &antes)
{
    // Must run before the product is written, since it fills antes with the values the record
    // holds at that moment.
    return alteracoes.leAntes(QStringLiteral("Produtos"), SqlRegistroProduto, QString::number(codigo),
                              {{QStringLiteral("id"), codigo}}, antes);
}

ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 codigo, const QString &id,
                          const QString &descricao, const QString &usuario, db::FunctionAnswer &resposta)
{
    // The deletion is handed over as a function so that excluiRegistrando can run it together with
    // the log entry. It captures by reference, including resposta, through which the caller gets
    // the procedure's answer.
    return alteracoes.excluiRegistrando(
        [&]
        {
            db::DbStoredProc sp(&banco.conexao());
            sp.setStoredProcName(QStringLiteral("del_Produtos_Where_001"));
            sp.ParamByName(QStringLiteral("idProduto")).setAsInteger(codigo);
            sp.ParamByName(QStringLiteral("usuario")).setAsString(usuario);
            sp.ParamByName(QStringLiteral("data")).setAsString(TFuncGerais::Dat_Car(relogio::hoje()));
            sp.ParamByName(QStringLiteral("hora")).setAsString(relogio::hora().toString(QStringLiteral("HH:mm:ss")));
            sp.ExecProc();
            resposta = db::answerOf(sp);
            // Tells excluiRegistrando whether the procedure accepted the deletion; a refusal comes
            // back as false with its details in resposta, not as an exception.
            return resposta.ok;
        },
        QStringLiteral("Produtos"), id, descricao);
}
} // namespace catalog
