/*
 * Reads and writes the card operators, settles card titles and serves the closing of a till's day.
 * Most methods of CartoesSql share the single query m_q: they load a statement, bind it by name,
 * copy the rows into plain values and close it, so one result must be finished before the next
 * method runs. The settlement uses two queries of its own within a transaction, and fechaDia works
 * on the connection's shared query. Changes and deletions also have variants that pass through the
 * change log and call the plain ones.
 */
#include "finance/cartoes/dados/CartoesSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Referencias.h"

#include <QScopeGuard>

namespace finance::cartoes
{
const QString SqlRegistroCartao = QStringLiteral("SELECT * FROM cartoes WHERE id_cartao = :id");
// insere pairs these names with SqlValores by position, so both lists must keep the same 17
// entries in the same order. altera builds its assignments from this list alone.
const QStringList ColunasCartoes = {"desc_cart", "taxa",      "vencimento", "dia_semana",  "banco",      "agencia",
                                    "conta",     "tipo",      "observacao", "cod_receita", "cc_credpr",  "cc_debipr",
                                    "cc_credef", "cc_debief", "id_loja_fk", "cartao",      "tipo_cartao"};

namespace
{
// Titles sent to the server in one execution by baixa: 7000 titles go as 3000, 3000 and 1000.
constexpr int Lote = 3000;

// lista reads these 18 columns by position. The inner join leaves out a card whose cod_receita has
// no row in receitas. The note is not among them and is read by observacao.
const QString SqlLista = QStringLiteral(
    "SELECT a.id_cartao, a.desc_cart, a.taxa, a.vencimento, a.dia_semana, a.banco, a.agencia, a.conta, a.tipo, "
    "a.cod_receita, a.cc_credpr, a.cc_debipr, a.cc_credef, a.cc_debief, a.id_loja_fk, b.desc_rece, a.cartao, "
    "a.tipo_cartao FROM cartoes a JOIN receitas b ON a.cod_receita = b.id_receita ORDER BY a.desc_cart");
const QString SqlObservacao = QStringLiteral("SELECT id_cartao, observacao FROM cartoes WHERE id_cartao = :id");
const QString SqlDescricao = QStringLiteral("SELECT id_cartao, desc_cart FROM cartoes WHERE desc_cart = :d");
const QString SqlValores =
    QStringLiteral(":desc_cart, :taxa, :vencimento, :dia_semana, :banco, :agencia, :conta, :tipo, :observacao, "
                   ":cod_receita, :cc_credpr, :cc_debipr, :cc_credef, :cc_debief, :id_loja_fk, :cartao, :tipo_cartao");
const QString SqlParaExclusao =
    QStringLiteral("SELECT id_cartao, desc_cart, EXISTS (SELECT 1 FROM parcelas p WHERE p.id_cartao = "
                   "c.id_cartao) FROM cartoes c WHERE id_cartao = :id");
// Tests for instalments again inside the DELETE itself, so one added after paraExclusao was read
// still keeps the card; no row is then deleted and exclui answers false.
const QString SqlExclui = QStringLiteral("DELETE FROM cartoes WHERE id_cartao = :id AND NOT EXISTS "
                                         "(SELECT 1 FROM parcelas WHERE id_cartao = :id)");
const QString SqlRecebe =
    QStringLiteral("SELECT ins_recebcar_001(:datpagp, :codlanp, :idusup, :docp, :tripa) AS retorno");
// Matches only a title still unpaid and with the amount the caller saw. baixa depends on this: a
// title paid or changed since then is missing from the affected row count.
const QString SqlBaixaTitulo = QStringLiteral(
    "UPDATE parcelas SET bco = :bco, ag = :ag, cc = :cc, doc = :doc, datpag = :datpag, vlpago = :vlpago, "
    "desp_rec = :desp_rec WHERE id_parc = :id_parc AND vlpago = 0 AND valor = :valor");
const QString SqlExtrato =
    QStringLiteral("INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, desprec, tp, cnpj, nota, pc, "
                   "codlan, codbco, conc, obs, serie, tipo, idloja) VALUES (:banco, :agencia, :conta, :doc, :datamov, "
                   ":valor, :desprec, 'C', :cnpj, :nota, '001', :codlan, '', ' ', :obs, :serie, 'R', :idloja)");
const QString SqlSobraFalta =
    QStringLiteral("SELECT banco, agencia, conta, nomebco, nomeage, receita, despesa, descrec, descdes "
                   "FROM par_sobrafalta WHERE id_par = '8'");
const QString SqlFinalizadoras = QStringLiteral("SELECT id_finaliza, desc_fin, qtde, vl_tot FROM finalizadoraspdv "
                                                "WHERE id_finaliza LIKE :chave ORDER BY id_finaliza");
// The till is compared with the last three characters of id_itens, so pdv has to come with its
// zeros: "001" can match, "1" cannot. One row is enough, as only its existence is asked.
const QString SqlFechado = QStringLiteral(
    "SELECT id_itens FROM fechafim_itens WHERE id_itens LIKE :chave AND right(id_itens, 3) = :pdv LIMIT 1");
const QString SqlCartoesFechamento =
    QStringLiteral("SELECT id_cartao, desc_cart, taxa, dia_semana, banco, agencia, conta, cod_receita, cc_credpr, "
                   "cc_debipr, cc_credef, cc_debief, vencimento, id_loja_fk, cartao FROM cartoes "
                   "ORDER BY desc_cart, id_cartao");
const QString SqlTef = QStringLiteral("SELECT cartao, sum(valor) FROM cartaoanalitico WHERE id_lj = :loja AND "
                                      "data_efe = :data AND pdv = :pdv GROUP BY cartao ORDER BY cartao");
// A sum without GROUP BY answers one row even when no sale matches, with null in it; venda tests
// for that null.
const QString SqlVenda =
    QStringLiteral("SELECT sum(val_vend) FROM vendas WHERE id_loja = :loja AND dat_vend = :data AND serie = :pdv");
const QString SqlLoja = QStringLiteral("SELECT cnpj, inscricao, razao_soc, endereco, numero, bairro, cidade, uf, "
                                       "regime FROM lojas WHERE id_loja = :loja");
const QString SqlFechaDia =
    QStringLiteral("SELECT ins_fechafim_001(:xid_loja, :xdat_vend, :xpdv, :xvend_liq, :xvend_fin, :xsobra, :xfalta, "
                   ":xcnpj, :xusuario, :xhora, :lBco, :lAgen, :lCC, :lDesp, :lRece, :tripa_itens) AS retorno");

// Binds by name, so the order of the pairs is free, but the statement must be loaded first and
// must contain each name given.
void liga(db::DbQuery &q, const Valores &valores)
{
    for (const auto &[nome, valor] : valores)
        q.ParamByName(nome).setValue(valor);
}

void ligaDia(db::DbQuery &q, int loja, const QString &data, const QString &pdv)
{
    liga(q, {{QStringLiteral("loja"), loja}, {QStringLiteral("data"), data}, {QStringLiteral("pdv"), pdv}});
}

// Opens the loaded statement: whether it answers a row.
bool temLinha(db::DbQuery &q)
{
    // The result is closed before answering, which leaves the query ready for its next statement.
    q.Open();
    const bool tem = !q.Eof();
    q.Close();
    return tem;
}
} // namespace

QList<QStringList> CartoesSql::lista()
{
    m_q.setSql(SqlLista);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList c;
        // The limit is the number of columns in SqlLista; a column added there is not returned
        // until this grows too.
        for (int i = 0; i < 18; ++i)
            c << m_q.Fields(i).AsString();
        out << c;
    }
    m_q.Close();
    return out;
}

QString CartoesSql::observacao(int id)
{
    m_q.setSql(SqlObservacao);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    // Field 1 is the note, after the id. A card that does not exist and one with an empty note
    // both give an empty text.
    const QString o = m_q.Eof() ? QString() : m_q.Fields(1).AsString();
    m_q.Close();
    return o;
}

bool CartoesSql::descricaoExiste(const QString &descricao)
{
    m_q.setSql(SqlDescricao);
    m_q.ParamByName(QStringLiteral("d")).setAsString(descricao);
    return temLinha(m_q);
}

void CartoesSql::insere(const Valores &valores)
{
    m_q.setSql(QStringLiteral("INSERT INTO cartoes (") + ColunasCartoes.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + SqlValores + u')');
    liga(m_q, valores);
    m_q.ExecSQL();
}

// Sets all the columns of ColunasCartoes, so valores has to carry each of them, not just the
// changed ones. False means that no card with this id was there to change.
bool CartoesSql::altera(int id, const Valores &valores)
{
    QStringList sets;
    for (const QString &c : ColunasCartoes)
        sets << c + QStringLiteral(" = :") + c;
    m_q.setSql(QStringLiteral("UPDATE cartoes SET ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE id_cartao = :id"));
    liga(m_q, valores);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected() == 1;
}

// nullopt means the card no longer exists. Otherwise the answer carries its description and
// whether an instalment uses it, so the caller can explain a refusal before trying exclui.
std::optional<CartaoExclusao> CartoesSql::paraExclusao(int id)
{
    m_q.setSql(SqlParaExclusao);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<CartaoExclusao> c;
    if (!m_q.Eof())
        c = CartaoExclusao{m_q.Fields(1).AsString(), m_q.Fields(2).AsBoolean()};
    m_q.Close();
    return c;
}

bool CartoesSql::exclui(int id)
{
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected() == 1;
}

ResultadoLog CartoesSql::altera(janelas::Alteracoes &alteracoes, const QString &id, const Valores &valores)
{
    const janelas::Alteracoes::Binds chave{{QStringLiteral("id"), id.toInt()}};
    // the log compares the whole row before and after, one line per changed column
    AntesAlteracao antes;
    // Without the row as it was there is nothing to compare, so a failed read is thrown before
    // anything is changed. The fixed text stands in when the log gives no message.
    if (const ResultadoLog lido = alteracoes.leAntes(QStringLiteral("Cartoes"), SqlRegistroCartao, id, chave, antes);
        !lido)
        throw db::DbError(QString(), lido.erro.isEmpty() ? QStringLiteral("Cartões") : lido.erro);
    return alteracoes.alteraRegistrando([&] { return altera(id.toInt(), valores); }, antes, SqlRegistroCartao, chave,
                                        QStringLiteral(" Id Cartao: ") + id + QStringLiteral("  Cartao: ") + id);
}

ResultadoLog CartoesSql::exclui(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao)
{
    // The lambda calls the one-argument exclui, whose false, for a card in use or already gone, is
    // handed to the log helper as the outcome of the deletion.
    return alteracoes.excluiRegistrando([&] { return exclui(id.toInt()); }, QStringLiteral("Cartoes"), id,
                                        QStringLiteral("Id Marca: ") + id + QStringLiteral(" Marca: ") + descricao);
}

// args follows the order of nomes: payment date, codlanp, idusup, docp and tripa. A shorter list
// does not fail here, as value(i) gives an empty text for a missing position.
db::FunctionAnswer CartoesSql::recebe(const QStringList &args)
{
    m_q.setSql(SqlRecebe);
    const char *nomes[] = {"datpagp", "codlanp", "idusup", "docp", "tripa"};
    for (int i = 0; i < 5; ++i)
        m_q.ParamByName(QString::fromLatin1(nomes[i])).setAsString(args.value(i));
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return db::wholeAnswerOf(r, u"OK");
}

// Settles all the titles or none. Each batch updates the titles and then adds one statement line
// per title, both from the same list positions. False means a title no longer matched; a missing
// account or a database error is thrown instead. An empty list writes nothing and answers true.
bool CartoesSql::baixa(const ContaBaixa &conta, const QList<TituloBaixa> &lista, const std::function<void(int)> &feitos)
{
    db::DbConnection &conexao = *m_q.connection();
    db::DbTransaction tx(conexao);
    // the account held until the settlement is stored; one deleted meanwhile is the step's failure
    if (auto recusa = registros::travaConta(conexao, conta.banco, conta.agencia, conta.conta))
        throw db::DbError(QStringLiteral("VQ001"), *recusa, {});
    // Both queries are built on the connection that holds the transaction, so their writes are
    // stored or undone together.
    db::DbQuery titulos(&conexao);
    titulos.setSql(SqlBaixaTitulo);
    db::DbQuery extrato(&conexao);
    extrato.setSql(SqlExtrato);
    int n = 0;
    for (int inicio = 0; inicio < lista.size(); inicio += Lote)
    {
        // The last batch is usually shorter, and the array size must follow it: rows left from the
        // batch before would otherwise be sent again.
        const int lote = int(qMin<qsizetype>(Lote, lista.size() - inicio));
        titulos.setArraySize(lote);
        extrato.setArraySize(lote);
        for (int i = 0; i < lote; ++i)
        {
            // inicio + i is the place in the whole list, while i alone is the row within the batch
            // that both binders below write to.
            const TituloBaixa &b = lista[inicio + i];
            const auto t = [&titulos, i](const char *nome, const QVariant &v)
            { titulos.ParamByName(QString::fromLatin1(nome)).setValue(i, v); };
            t("bco", conta.banco);
            t("ag", conta.agencia);
            t("cc", conta.conta);
            t("doc", b.doc);
            t("datpag", b.data);
            t("vlpago", QVariant::fromValue(b.liquido));
            t("desp_rec", b.despRec);
            t("id_parc", b.idParc);
            t("valor", QVariant::fromValue(b.valor));
            const auto e = [&extrato, i](const char *nome, const QVariant &v)
            { extrato.ParamByName(QString::fromLatin1(nome)).setValue(i, v); };
            e("banco", conta.banco);
            e("agencia", conta.agencia);
            e("conta", conta.conta);
            e("doc", b.doc);
            e("datamov", b.data);
            e("valor", QVariant::fromValue(b.liquido));
            e("desprec", b.despRec);
            e("cnpj", b.cnpj);
            e("nota", b.nota);
            e("codlan", b.codlan);
            e("obs", b.obs);
            e("serie", b.serie);
            e("idloja", b.idLoja);
        }
        titulos.Execute();
        // a title settled or changed meanwhile by another workstation is not settled: nothing is written
        if (titulos.RowsAffected() != lote)
        {
            // Undoes the earlier batches too, not just this one, even though feitos has already
            // reported them.
            tx.rollback();
            return false;
        }
        // Runs only after the batch's titles were all matched, so no statement line is written for
        // a title that was not settled.
        extrato.Execute();
        n += lote;
        // Receives the running total, not the batch size: 3000, 6000, 7000. It is called before
        // the commit, so the count shows progress and not what is stored.
        feitos(n);
    }
    tx.commit();
    return true;
}

std::optional<ContaSobraFalta> CartoesSql::contaSobraFalta()
{
    m_q.setSql(SqlSobraFalta);
    m_q.Open();
    std::optional<ContaSobraFalta> c;
    if (!m_q.Eof())
    {
        const auto f = [this](int i) { return m_q.Fields(i).AsString(); };
        // Positional: the fields 0 to 6 of SqlSobraFalta, from banco to despesa, go into the
        // struct in that order.
        c = ContaSobraFalta{f(0), f(1), f(2), f(3), f(4), f(5), f(6)};
    }
    m_q.Close();
    return c;
}

QList<Finalizadora> CartoesSql::finalizadoras(const QString &chave)
{
    m_q.setSql(SqlFinalizadoras);
    m_q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    m_q.Open();
    QList<Finalizadora> out;
    for (; !m_q.Eof(); m_q.Next())
        out << Finalizadora{m_q.Fields(1).AsString(), m_q.Fields(2).AsString(), m_q.Fields(3).AsCurrency()};
    m_q.Close();
    return out;
}

bool CartoesSql::caixaFechado(const QString &chave, const QString &pdv)
{
    m_q.setSql(SqlFechado);
    m_q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    m_q.ParamByName(QStringLiteral("pdv")).setAsString(pdv);
    return temLinha(m_q);
}

QList<CartaoFechamento> CartoesSql::cartoes()
{
    m_q.setSql(SqlCartoesFechamento);
    m_q.Open();
    QList<CartaoFechamento> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        // The struct takes the weekday before the rate, while the statement selects them the other
        // way round, hence field 3 ahead of field 2.
        CartaoFechamento c{m_q.Fields(0).AsString(),
                           m_q.Fields(1).AsString(),
                           m_q.Fields(3).AsString(),
                           m_q.Fields(2).AsCurrency(),
                           {}};
        // The remaining eleven columns go into resto shifted by four: banco is resto[0],
        // vencimento resto[8] and cartao resto[10]. Reordering SqlCartoesFechamento shifts these
        // positions for whoever reads them.
        for (int i = 4; i <= 14; ++i)
            c.resto << m_q.Fields(i).AsString();
        out << c;
    }
    m_q.Close();
    return out;
}

// One pair per card name, with the day's amounts for that store and till already added up by the
// server; no movement gives an empty list.
QList<std::pair<QString, Money>> CartoesSql::tef(int loja, const QString &data, const QString &pdv)
{
    m_q.setSql(SqlTef);
    ligaDia(m_q, loja, data, pdv);
    m_q.Open();
    QList<std::pair<QString, Money>> out;
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsCurrency()});
    m_q.Close();
    return out;
}

std::optional<Money> CartoesSql::venda(int loja, const QString &data, const QString &pdv)
{
    m_q.setSql(SqlVenda);
    ligaDia(m_q, loja, data, pdv);
    m_q.Open();
    std::optional<Money> v;
    // nullopt stands for no sales at all, which the caller can thus tell from sales that add up to
    // zero.
    if (!m_q.Eof() && !m_q.Fields(0).AsVariant().isNull())
        v = m_q.Fields(0).AsCurrency();
    m_q.Close();
    return v;
}

bool CartoesSql::lojaExiste(int loja)
{
    m_q.setSql(SqlLoja);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    return temLinha(m_q);
}

// Stores a till's closing through one server function. argumentos must hold a value for each of
// the 16 names in SqlFechaDia, as nothing is filled in here.
db::FunctionAnswer fechaDia(janelas::Banco &banco, janelas::Leituras &leituras, const Valores &argumentos)
{
    db::DbQuery &q = banco.compartilhada();
    // The query is shared, so a result left open by its last user is closed before the new
    // statement is loaded.
    q.Close();
    q.setSql(SqlFechaDia);
    liga(q, argumentos);
    // Closes the shared query on each way out from here, also when opening it throws. The answer
    // is copied into a text first, so it outlives the close.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    modulo::abreCompartilhada(leituras);
    const QString resposta = q.Eof() ? QString() : q.Fields(0).AsString();
    return db::wholeAnswerOf(resposta, u"OK");
}
} // namespace finance::cartoes
