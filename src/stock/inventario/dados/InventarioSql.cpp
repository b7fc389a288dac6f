#include "stock/inventario/dados/InventarioSql.h"

#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <QRegularExpression>

namespace inventario
{
namespace
{
const QString SqlFimDia = QStringLiteral(
    "SELECT id_loja, dat_fim, hora_fim FROM logfimdia WHERE id_loja = :loja ORDER BY dat_fim DESC LIMIT 1");
const QString FormaContados = QStringLiteral(
    " AS (ean character(14), id_produto bigint, fl_inv character(1), qtd_inv numeric(14,3), "
    "descricao character(50), id_loja integer)");
const QString SqlContados =
    QStringLiteral("SELECT ean, id_produto, fl_inv, qtd_inv, descricao, id_loja FROM sel_inventario_001(:loja)") +
    FormaContados;
const QString SqlContadosCat = QStringLiteral("SELECT ean, id_produto, fl_inv, qtd_inv, descricao, id_loja "
                                              "FROM sel_inventario_002(:loja, :catini, :catfim)") +
                               FormaContados;
const QString SqlAntes = QStringLiteral("SELECT count(*) AS itens FROM prodext WHERE id_loja = :loja AND fl_inv = '1' "
                                        "AND situacao = '1' AND dataimp = :fim");
const QString SqlDepois = QStringLiteral("SELECT count(*) AS itens FROM prodext WHERE id_loja = :loja AND fl_inv = '1' "
                                         "AND situacao = '2' AND dataimp < :fim");
const QString SqlAplica = QStringLiteral("SELECT sel_inventatu_001(:loja, :data, :usuario) AS retorno");
const QString SqlAplicaCat =
    QStringLiteral("SELECT sel_inventatu_002(:loja, :data, :usuario, :catini, :catfim, :opcao) AS retorno");
const QString SqlProduto = QStringLiteral(
    "SELECT x.id_loja, p.descricao, p.id_produto, x.fl_inv, x.qtd_inv, x.qtest, e.ean FROM produtos p "
    "JOIN prodext x ON x.id_prod = p.id_produto AND x.id_loja = :loja "
    "LEFT JOIN ean e ON e.id_prod = p.id_produto WHERE p.id_produto = :id ORDER BY e.ean LIMIT 1");
const QString SqlProdutoEan = QStringLiteral(
    "SELECT x.id_loja, p.descricao, p.id_produto, x.fl_inv, x.qtd_inv, x.qtest, e.ean FROM ean e "
    "JOIN produtos p ON p.id_produto = e.id_prod JOIN prodext x ON x.id_prod = p.id_produto AND x.id_loja = :loja "
    "WHERE e.ean = :ean LIMIT 1");
// the old total is read under the row's lock, so two workstations adding at once both count
const QString SqlGravaManual = QStringLiteral(
    "WITH antes AS (SELECT id_prodext, qtd_inv FROM prodext WHERE id_loja = :loja AND id_prod = :id FOR UPDATE) "
    "UPDATE prodext x SET fl_inv = '1', qtd_inv = CASE WHEN :soma = '1' THEN coalesce(x.qtd_inv, 0) ELSE 0 END + "
    "CAST(:qtd AS numeric) FROM antes WHERE x.id_prodext = antes.id_prodext "
    "RETURNING x.id_prodext, antes.qtd_inv, x.qtd_inv");
const QString SqlLog = QStringLiteral(
    "INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) "
    "VALUES (:dat, :hora, 'ProdExt', :usuario, :depara, 'qtd_inv', 'A', :codigo, :complemento)");
const QString SqlGravaTemp = QStringLiteral("SELECT ins_inventario_001(:t_linha, :tripa) AS retorno");
const QString SqlContagem5 = QStringLiteral("SELECT ins_invprodext_001(:tipo, :tpinv, :dtinv, :hrinv, :tripa) AS retorno");
const QString SqlContagem2 = QStringLiteral("SELECT ins_invprodext_001(:tipo, :tripa) AS retorno");
const QString SqlLayoutsFixos = QStringLiteral(
    "SELECT desc_layout, iniean, fimean, iniqtd, fimqtd, inifra, fimfra, formatodata, dataini, datafim, colini, "
    "colfim FROM invent_layout ORDER BY desc_layout");
const QString SqlLayoutsDel = QStringLiteral(
    "SELECT desc_layout, posean, posqtd, delimitador, virgponto FROM invent_layoutdel ORDER BY desc_layout");
const QString SqlExisteFixo = QStringLiteral("SELECT 1 FROM invent_layout WHERE desc_layout = :nome");
const QString SqlExisteDel = QStringLiteral("SELECT 1 FROM invent_layoutdel WHERE desc_layout = :nome");
const QString SqlApagaFixo = QStringLiteral("DELETE FROM invent_layout WHERE desc_layout = :nome");
const QString SqlApagaDel = QStringLiteral("DELETE FROM invent_layoutdel WHERE desc_layout = :nome");
const QString SqlIncluiFixo = QStringLiteral(
    "INSERT INTO invent_layout (desc_layout, iniean, fimean, iniqtd, fimqtd, inifra, fimfra, formatodata, dataini, "
    "datafim, colini, colfim) VALUES (:nome, :iniean, :fimean, :iniqtd, :fimqtd, :inifra, :fimfra, :formatodata, "
    ":dataini, :datafim, :colini, :colfim)");
const QString SqlAlteraFixo = QStringLiteral(
    "UPDATE invent_layout SET iniean = :iniean, fimean = :fimean, iniqtd = :iniqtd, fimqtd = :fimqtd, "
    "inifra = :inifra, fimfra = :fimfra, formatodata = :formatodata, dataini = :dataini, datafim = :datafim, "
    "colini = :colini, colfim = :colfim WHERE desc_layout = :nome");
const QString SqlIncluiDel = QStringLiteral(
    "INSERT INTO invent_layoutdel (desc_layout, posean, posqtd, delimitador, virgponto) "
    "VALUES (:nome, :posean, :posqtd, :delimitador, :virgponto)");
const QString SqlAlteraDel = QStringLiteral(
    "UPDATE invent_layoutdel SET posean = :posean, posqtd = :posqtd, delimitador = :delimitador, "
    "virgponto = :virgponto WHERE desc_layout = :nome");

const QRegularExpression NomeTemp(QStringLiteral("^Tmp_[0-9A-Fa-f]*04$"));

const QString &confereTemp(const QString &nome)
{
    if (!NomeTemp.match(nome).hasMatch())
        throw db::DbError(QStringLiteral("42602"), QStringLiteral("Nome de tabela temporária inválido: ") + nome);
    return nome;
}

qint64 numeroLoja(const QString &loja)
{
    return loja.trimmed().toLongLong();
}
} // namespace

QString nomeTabelaTemp(const QString &mac)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return QStringLiteral("Tmp_") + (hex.match(mac).hasMatch() ? mac : QString()) + QStringLiteral("04");
}

std::optional<FimDia> InventarioSql::ultimoFimDia(const QString &loja)
{
    m_q.setSql(SqlFimDia);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.Open();
    std::optional<FimDia> r;
    if (!m_q.Eof())
        r = FimDia{m_q.FieldByName(QStringLiteral("dat_fim")).AsString(),
                   m_q.FieldByName(QStringLiteral("hora_fim")).AsString()};
    m_q.Close();
    return r;
}

QList<ItemContado> InventarioSql::leContados()
{
    m_q.setFetchBlock(200000);
    m_q.Open();
    QList<ItemContado> out;
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsCurrency(), m_q.Fields(4).AsString(), m_q.Fields(5).AsString()});
    m_q.Close();
    return out;
}

QList<ItemContado> InventarioSql::contados(const QString &loja)
{
    m_q.setSql(SqlContados);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja.trimmed());
    return leContados();
}

QList<ItemContado> InventarioSql::contados(const QString &loja, const QString &catIni, const QString &catFim)
{
    m_q.setSql(SqlContadosCat);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja.trimmed());
    m_q.ParamByName(QStringLiteral("catini")).setAsString(catIni);
    m_q.ParamByName(QStringLiteral("catfim")).setAsString(catFim);
    return leContados();
}

int InventarioSql::conta()
{
    m_q.Open();
    const int n = int(m_q.FieldByName(QStringLiteral("itens")).AsInteger());
    m_q.Close();
    return n;
}

int InventarioSql::contagensAntesDoExpediente(const QString &loja, const QString &fimDia)
{
    m_q.setSql(SqlAntes);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fimDia);
    return conta();
}

int InventarioSql::contagensDepoisDoFimDia(const QString &loja, const QString &fimDia)
{
    m_q.setSql(SqlDepois);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fimDia);
    return conta();
}

QString InventarioSql::aplica(const QString &loja, const QString &data, const QString &usuario)
{
    m_q.setSql(SqlAplica);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.ParamByName(QStringLiteral("data")).setAsString(data);
    m_q.ParamByName(QStringLiteral("usuario")).setAsString(usuario);
    m_q.Open();
    const QString r = m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}

QString InventarioSql::aplica(const QString &loja, const QString &data, const QString &usuario,
                              const QString &catIni, const QString &catFim, const QString &opcao)
{
    m_q.setSql(SqlAplicaCat);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.ParamByName(QStringLiteral("data")).setAsString(data);
    m_q.ParamByName(QStringLiteral("usuario")).setAsString(usuario);
    m_q.ParamByName(QStringLiteral("catini")).setAsString(catIni);
    m_q.ParamByName(QStringLiteral("catfim")).setAsString(catFim);
    m_q.ParamByName(QStringLiteral("opcao")).setAsString(opcao);
    m_q.Open();
    const QString r = m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}

std::optional<ProdutoLoja> InventarioSql::leProduto()
{
    m_q.Open();
    std::optional<ProdutoLoja> r;
    if (!m_q.Eof())
        r = ProdutoLoja{m_q.Fields(0).AsString(),   m_q.Fields(1).AsString(),   m_q.Fields(2).AsString(),
                        m_q.Fields(3).AsString(),   m_q.Fields(4).AsCurrency(), m_q.Fields(5).AsCurrency(),
                        m_q.Fields(6).AsString()};
    m_q.Close();
    return r;
}

std::optional<ProdutoLoja> InventarioSql::produto(const QString &loja, const QString &idProduto)
{
    bool ok = false;
    const qint64 id = idProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return leProduto();
}

std::optional<ProdutoLoja> InventarioSql::produtoPorEan(const QString &loja, const QString &ean)
{
    m_q.setSql(SqlProdutoEan);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean);
    return leProduto();
}

std::optional<ContagemGravada> InventarioSql::gravaManual(const QString &loja, const QString &idProduto, Money qtd,
                                                          bool soma)
{
    m_q.setSql(SqlGravaManual);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(numeroLoja(loja));
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idProduto.trimmed().toLongLong());
    m_q.ParamByName(QStringLiteral("soma")).setAsString(soma ? QStringLiteral("1") : QStringLiteral("0"));
    m_q.ParamByName(QStringLiteral("qtd")).setAsString(qtd.toString());
    m_q.Open();
    std::optional<ContagemGravada> r;
    if (!m_q.Eof())
        r = ContagemGravada{m_q.Fields(0).AsString(), m_q.Fields(1).AsCurrency(), m_q.Fields(2).AsCurrency()};
    m_q.Close();
    return r;
}

void InventarioSql::gravaLog(const QString &codigo, const QString &dePara, const QString &complemento,
                             const QString &usuario)
{
    const QDateTime agora = relogio::agora();
    m_q.setSql(SqlLog);
    m_q.ParamByName(QStringLiteral("dat")).setAsString(agora.toString(QStringLiteral("yyMMdd")));
    m_q.ParamByName(QStringLiteral("hora")).setAsString(agora.toString(QStringLiteral("HH:mm:ss")));
    m_q.ParamByName(QStringLiteral("usuario")).setAsString(usuario);
    m_q.ParamByName(QStringLiteral("depara")).setAsString(dePara);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    m_q.ParamByName(QStringLiteral("complemento")).setAsString(complemento);
    m_q.ExecSQL();
}

std::optional<ContagemGravada> InventarioSql::gravaManualComLog(const QString &loja, const QString &idProduto,
                                                                Money qtd, bool soma, const QString &complemento,
                                                                const QString &usuario)
{
    db::DbTransaction tx(*m_q.connection());
    std::optional<ContagemGravada> gravada = gravaManual(loja, idProduto, qtd, soma);
    if (!gravada)
        return gravada;
    gravaLog(gravada->idProdext,
             QStringLiteral("De: ") + gravada->antes.toString(3) + QStringLiteral(" p/ ") + gravada->depois.toString(3),
             complemento, usuario);
    tx.commit();
    return gravada;
}

void InventarioSql::gravaLotes(const QStringList &lotes, const std::function<void(const QString &)> &grava)
{
    db::DbTransaction tx(*m_q.connection());
    for (const QString &tripa : lotes)
        grava(tripa);
    tx.commit();
}

void InventarioSql::criaTemp(const QString &nome)
{
    confereTemp(nome);
    m_q.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS ") + nome);
    m_q.ExecSQL(QStringLiteral("CREATE TEMP TABLE ") + nome +
                QStringLiteral(" (eant character(14), idt character(10), desct character(50)) ON COMMIT PRESERVE ROWS"));
}

void InventarioSql::gravaTemp(const QString &nome, const QString &tripa)
{
    m_q.setSql(SqlGravaTemp);
    m_q.ParamByName(QStringLiteral("t_linha")).setAsString(confereTemp(nome));
    m_q.ParamByName(QStringLiteral("tripa")).setAsString(tripa);
    m_q.Open();
    m_q.Close();
}

QHash<QString, Relacionado> InventarioSql::leTemp(const QString &nome)
{
    m_q.Open(QStringLiteral("SELECT eant, idt, desct FROM ") + confereTemp(nome));
    QHash<QString, Relacionado> out;
    for (; !m_q.Eof(); m_q.Next())
        out.insert(m_q.Fields(0).AsString().trimmed(),
                   {m_q.Fields(1).AsString().trimmed(), m_q.Fields(2).AsString().trimmed()});
    m_q.Close();
    return out;
}

void InventarioSql::apagaTemp(const QString &nome)
{
    m_q.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS ") + confereTemp(nome));
}

void InventarioSql::gravaContagem(const QString &tipo, const QString &tpinv, const QString &dtinv,
                                  const QString &hrinv, const QString &tripa)
{
    m_q.setSql(SqlContagem5);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(tipo);
    m_q.ParamByName(QStringLiteral("tpinv")).setAsString(tpinv);
    m_q.ParamByName(QStringLiteral("dtinv")).setAsString(dtinv);
    m_q.ParamByName(QStringLiteral("hrinv")).setAsString(hrinv);
    m_q.ParamByName(QStringLiteral("tripa")).setAsString(tripa);
    m_q.Open();
    m_q.Close();
}

void InventarioSql::gravaContagem(const QString &tipo, const QString &tripa)
{
    m_q.setSql(SqlContagem2);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(tipo);
    m_q.ParamByName(QStringLiteral("tripa")).setAsString(tripa);
    m_q.Open();
    m_q.Close();
}

QList<LayoutFixoReg> InventarioSql::layoutsFixos()
{
    m_q.Open(SqlLayoutsFixos);
    QList<LayoutFixoReg> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto n = [this](int c) { return int(m_q.Fields(c).AsInteger()); };
        LayoutFixoReg r;
        r.nome = m_q.Fields(0).AsString();
        r.formatoTexto = m_q.Fields(7).AsString();
        r.l = {n(1), n(2), n(3), n(4), n(5), n(6), numeroFormato(r.formatoTexto), n(8), n(9), n(10), n(11)};
        out << r;
    }
    m_q.Close();
    return out;
}

QList<LayoutDelReg> InventarioSql::layoutsDelimitados()
{
    m_q.Open(SqlLayoutsDel);
    QList<LayoutDelReg> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto n = [this](int c) { return int(m_q.Fields(c).AsInteger()); };
        out << LayoutDelReg{m_q.Fields(0).AsString(), {n(1), n(2), n(3), n(4)}};
    }
    m_q.Close();
    return out;
}

bool InventarioSql::existeLayout(bool delimitado, const QString &nome)
{
    m_q.setSql(delimitado ? SqlExisteDel : SqlExisteFixo);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    m_q.Open();
    const bool existe = !m_q.Eof();
    m_q.Close();
    return existe;
}

void InventarioSql::gravaLayout(janelas::Estado estado, const LayoutFixoReg &r)
{
    m_q.setSql(estado == janelas::Estado::Inclui ? SqlIncluiFixo : SqlAlteraFixo);
    const auto p = [this](const char *nome, int v) { m_q.ParamByName(QString::fromLatin1(nome)).setAsInteger(v); };
    m_q.ParamByName(QStringLiteral("nome")).setAsString(r.nome);
    p("iniean", r.l.iniEan), p("fimean", r.l.fimEan), p("iniqtd", r.l.iniQtd), p("fimqtd", r.l.fimQtd);
    p("inifra", r.l.iniFra), p("fimfra", r.l.fimFra), p("dataini", r.l.iniData), p("datafim", r.l.fimData);
    p("colini", r.l.iniCol), p("colfim", r.l.fimCol);
    m_q.ParamByName(QStringLiteral("formatodata")).setAsString(r.formatoTexto);
    m_q.ExecSQL();
}

void InventarioSql::gravaLayout(janelas::Estado estado, const LayoutDelReg &r)
{
    m_q.setSql(estado == janelas::Estado::Inclui ? SqlIncluiDel : SqlAlteraDel);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(r.nome);
    m_q.ParamByName(QStringLiteral("posean")).setAsInteger(r.l.posEan);
    m_q.ParamByName(QStringLiteral("posqtd")).setAsInteger(r.l.posQtd);
    m_q.ParamByName(QStringLiteral("delimitador")).setAsInteger(r.l.delimitador);
    m_q.ParamByName(QStringLiteral("virgponto")).setAsInteger(r.l.virgPonto);
    m_q.ExecSQL();
}

void InventarioSql::apagaLayout(bool delimitado, const QString &nome)
{
    m_q.setSql(delimitado ? SqlApagaDel : SqlApagaFixo);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    m_q.ExecSQL();
}
} // namespace inventario
