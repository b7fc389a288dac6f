/*
 * Runs statements on the shared query Qry1 and turns their rows into packed texts, lists and sums.
 * For BuscaBanco and acessoSql the caller's tag selects the columns read and the form of the
 * answer. The usual path connects if needed, binds the values, opens or executes, and turns a
 * DbError into an answer text or a ResultadoBanco. Since Qry1 is shared, its rows last only until
 * the next call, which is why the composite walk copies them into lists first. Some reads also
 * leave results in the session, the configuration or the module's loss fields.
 */
#include "core/Data_Modulo1.h"
#include "platform/sys/Relogio.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QThread>
#include <QTime>

namespace
{
// A value placed between bars of a packed answer.
QString v(const QString &value)
{
    return TFuncGerais::campoTripa(value);
}

// Characters a..b of s, counted from 1.
QString sub(const QString &s, int a, int b)
{
    // sub(s, 23, 26) becomes mid(22, 4). A text that ends earlier gives the characters it has, or
    // an empty text, without an error.
    return s.mid(a - 1, b - a + 1);
}

QString readMoneyText(const QString &text)
{
    QString t = TFuncGerais::So_Numerosv(text);
    // The decimal comma becomes a point before SomaPesoComposto hands the text to
    // Money::fromString.
    t.replace(u',', u'.');
    return t;
}
}

QString TDataModulo1::errorText(const db::DbError &e)
{
    // The detail matters beyond display: PostgreSQL names the referencing table there, and
    // QueryExecSQL searches this joined text for it.
    QString t = e.message().trimmed();
    if (!e.detail().isEmpty())
        t += u' ' + e.detail().trimmed();
    return t;
}

// A failed statement comes back from QueryExecSQL as a false result and shows the first notice.
// The catch serves what is thrown around it, such as an error while connecting or binding, and
// shows the table and the database's text.
bool TDataModulo1::executaAtualizacao(const QString &sql, const Binds &binds, const QString &tabela)
{
    try
    {
        connectDirect();
        prepareQry1(sql, binds);
        const bool ok = QueryExecSQL();
        Qry1.Close();
        if (!ok)
            ui::showMessage(QStringLiteral("Sem Conexão c/Banco de Dados"));
        return ok;
    }
    catch (const db::DbError &e)
    {
        ui::showMessage(QStringLiteral("Erro Atualização.Tabela ") + tabela);
        ui::showMessage(QStringLiteral("Em Inglês: ") + errorText(e));
        return false;
    }
}

void TDataModulo1::prepareQry1(const QString &sql, const Binds &binds)
{
    // The statement comes first because the parameters are then looked up in it by name.
    Qry1.setSql(sql);
    for (const auto &[name, value] : binds)
        Qry1.ParamByName(name).setValue(value);
}

// Most callers run this before their try block, so a DbError from opening the connection passes
// through them to their own caller; executaAtualizacao catches it.
void TDataModulo1::connectDirect()
{
    if (!FDConnection1.connected())
        FDConnection1.open();
}

void TDataModulo1::pauseAfterFailure()
{
    // The sleep holds the calling thread, so a window that ran the statement does not respond
    // meanwhile.
    if (failureDelayMs > 0)
        QThread::msleep(failureDelayMs);
}

// Expects Qry1 to be prepared already. The failure is answered but not logged here, so a caller
// that wants it in the error log writes it itself.
ResultadoBanco TDataModulo1::OpenQry()
{
    try
    {
        Qry1.Open();
        return {};
    }
    catch (const db::DbError &e)
    {
        pauseAfterFailure();
        return ResultadoBanco::falha(errorText(e));
    }
}

ResultadoBanco TDataModulo1::QueryExecSQL()
{
    try
    {
        Qry1.ExecSQL();
        return {};
    }
    catch (const db::DbError &e)
    {
        const QString text = errorText(e);
        QString erro = text;
        // PostgreSQL reports a row still in use with a detail such as: is still referenced from
        // table "itens". The marker is 10 characters long, so mid(at + 10) keeps the quoted table
        // name for the user's message, while the log receives the full text. Other errors are
        // answered unchanged.
        const int at = text.indexOf(QLatin1String("from table"));
        if (at >= 0)
        {
            erro = QStringLiteral("Não podemos Excluir porque está gravado na Tabela ") + text.mid(at + 10);
            GravaErro(QStringLiteral("ExecSQL 0 DataModulo1"), text);
        }
        pauseAfterFailure();
        return ResultadoBanco::falha(erro);
    }
}

// Three outcomes share the one returned text: the packed value, "Não Encontrado" without a row,
// and a text starting with "ERRO Acesso ao Banco" on failure. A tag with no branch below also
// answers "Não Encontrado", even when a row was found.
QString TDataModulo1::BuscaBanco(const QString &sql, const QString &tag, const Binds &binds)
{
    QString answer = QStringLiteral("Não Encontrado");
    connectDirect();
    try
    {
        prepareQry1(sql, binds);
        Qry1.Open();
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("BuscaBanco em DataModulo1"), errorText(e));
        return QStringLiteral("ERRO Acesso ao Banco ") + errorText(e);
    }
    if (Qry1.Eof())
        return answer;

    // Columns past the end of the result read as empty, so framed keeps its number of bars
    // whatever the statement selects: framed(3) yields three fields between four bars.
    auto f = [this](int i) { return i < Qry1.FieldCount() ? Qry1.Fields(i).AsString() : QString(); };
    auto framed = [&](int n) {
        QString t = QStringLiteral("|");
        for (int i = 0; i < n; ++i)
            t += v(f(i)) + u'|';
        return t;
    };
    try
    {
        // These two tags only report that a row exists; none of its columns is read.
        if (tag == u"Veic" || tag == u"Ven")
            answer = QStringLiteral("Np");
        else if (tag == u"PastaAtu")
            answer = Qry1.FieldByName(QStringLiteral("pasta_versao")).AsString();
        else if (tag == u"eCommerce" || tag == u"Depto_Secoes" || tag == u"Ped_Receb")
            answer = f(0);
        else if (tag == u"Ped_RecFor")
            answer = f(0) + u' ' + f(1) + QStringLiteral(" Nf N. ") + f(2);
        else if (tag == u"Parametros")
            sessao().autorizaPagto = Qry1.FieldByName(QStringLiteral("par1")).AsString().left(1);
        else if (tag == u"Loja_Cnpj")
            answer = framed(9);
        else if (tag == u"Loja_Cnpj2")
            answer = framed(3);
        else if (tag == u"Alt_Prod")
            answer = framed(4);
        else if (tag == u"Prod" || tag == u"Reclass1" || tag == u"Oferta")
            answer = framed(2);
        else if (tag == u"PagueLeve")
            answer = framed(1);
        else if (tag == u"RevFis")
        {
            // The choice, id_reservado3, is taken from the first row before the loop moves on, and
            // First then rewinds so that this row is compared too. With no matching id the cleared
            // value stays empty; with several, the last one counts.
            configuracao().revisaoFiscal.clear();
            const qint64 chosen = Qry1.FieldByName(QStringLiteral("id_reservado3")).AsInteger();
            for (Qry1.First(); !Qry1.Eof(); Qry1.Next())
                if (Qry1.FieldByName(QStringLiteral("id")).AsInteger() == chosen)
                    configuracao().revisaoFiscal = Qry1.FieldByName(QStringLiteral("id_integrador")).AsString();
            answer = configuracao().revisaoFiscal;
        }
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("BuscaBanco em DataModulo1"), errorText(e));
        return QStringLiteral("ERRO Acesso ao Banco ") + errorText(e);
    }
    return answer;
}

QString TDataModulo1::Acesso_Sql(const QString &sql, const QString &tag, const Binds &binds)
{
    return acessoSql(sql, tag, binds).resposta;
}

ResultadoBanco TDataModulo1::acessoSql(const QString &sql, const QString &tag, const Binds &binds)
{
    // "ERR" marks a failure to prepare, to update or to read the columns, while a failure to open
    // answers "EOF".
    const QString err = QStringLiteral("ERR");
    connectDirect();
    try
    {
        prepareQry1(sql, binds);
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("Acesso_Sql"), errorText(e));
        return ResultadoBanco::falha(errorText(e), err);
    }
    // A failed update is a failure: callers test "ERR".
    if (tag == u"AtualizaSaldo")
    {
        // This tag's statement returns no rows, so it is executed instead of opened and never
        // reaches the column reading below.
        ResultadoBanco r = QueryExecSQL();
        r.resposta = r ? QStringLiteral("OK") : err;
        return r;
    }

    if (ResultadoBanco aberta = OpenQry(); !aberta || Qry1.Eof())
    {
        // An empty result is a success with "EOF"; a failed open carries the same text but tests
        // false and holds the reason in erro. Callers of Acesso_Sql receive only the text and
        // cannot tell the two apart.
        aberta.resposta = QStringLiteral("EOF");
        return aberta;
    }

    // The opening bar is for the tags that append to t row by row: two Pdv rows 1 and 2 give
    // "|1|2|". Single-row tags replace t altogether.
    QString t = tag == u"Cupom" ? QString() : QStringLiteral("|");
    QStringList linhas;
    auto col = [this](const char *name) { return v(Qry1.FieldByName(QString::fromLatin1(name)).AsString()); };
    try
    {
        if (tag == u"Ver")
            t = Qry1.FieldByName(QStringLiteral("pasta_versao")).AsString();
        else if (tag == u"SaldoCli")
            t = Qry1.FieldByName(QStringLiteral("divida")).AsString();
        else if (tag == u"Aces")
            t = Qry1.FieldByName(QStringLiteral("acesso")).AsString();
        else if (tag == u"Prg")
            t = Qry1.FieldByName(QStringLiteral("id_prog")).AsString();
        else if (tag == u"Loja")
            t = u'|' + col("cnpj") + u'|' + col("leitura") + u'|' + col("gravacao") + u'|';
        else if (tag == u"Lj")
            t = u'|' + col("cnpj") + u'|' + col("razao_soc") + u'|';
        else if (tag == u"Perf")
        {
            // The profile goes into the session as well as the answer, and AcessoPerfil later
            // checks against it.
            sessao().idPerfil = Qry1.FieldByName(QStringLiteral("id_perfil_fk")).AsString();
            t = u'|' + v(sessao().idPerfil) + u'|';
        }
        else if (tag == u"LojaSerie")
        {
            // A store without a series, null or empty, is answered as "000", so the third field is
            // filled either way.
            const db::DbField serie = Qry1.FieldByName(QStringLiteral("serie_atual"));
            t = u'|' + col("cnpj") + u'|' + col("razao_soc") + u'|'
                + (serie.IsNull() || serie.AsString().isEmpty() ? QStringLiteral("000") : v(serie.AsString())) + u'|';
        }
        else if (tag == u"OpeFecha")
            t = u'|' + col("data_fecha") + u'|' + col("usu_fecha") + u'|';
        else if (tag == u"Cupom")
        {
            // These values live outside the loop because one coupon spans several rows: the
            // header's time and number, for instance, are repeated in the entries of its items.
            // The statement must therefore deliver each coupon's rows together and in sequence.
            QString time, coupon, cancel, paid, balance, f26a, f26b, barcode, desc, qty, total, tender, tenderValue, type;
            for (; !Qry1.Eof(); Qry1.Next())
            {
                const QString key = Qry1.FieldByName(QStringLiteral("id_pk")).AsString();
                const QString reg = Qry1.FieldByName(QStringLiteral("reg")).AsString();
                // Characters 23 to 26 of the key number the row within its coupon and decide how
                // the fixed columns of reg are cut.
                const QString seq = sub(key, 23, 26);
                if (seq == u"0000")
                {
                    // Sequence "0000" opens a coupon, so the previous one's item and tender values
                    // are cleared before they can reach the new entries.
                    time = sub(reg, 16, 23);
                    coupon = sub(key, 12, 20);
                    cancel = sub(reg, 80, 80);
                    barcode.clear(), desc.clear(), qty.clear(), total.clear(), tender.clear(), tenderValue.clear();
                    type.clear(), f26a.clear(), f26b.clear();
                }
                else if (seq == u"9997")
                {
                    // The amount serves as both paid and balance until a "9999" row brings a
                    // balance of its own.
                    paid = balance = sub(reg, 13, 22);
                    type.clear();
                }
                else if (seq == u"9999")
                {
                    balance = sub(reg, 13, 22);
                    type.clear();
                    f26a = sub(reg, 43, 68);
                    f26b = sub(reg, 73, 98);
                }
                else if (seq == u"9998")
                {
                    tender = sub(reg, 4, 20);
                    tenderValue = sub(reg, 21, 30);
                    type.clear();
                }
                else if (seq > u"0000" && seq < u"9990")
                {
                    // Both bounds and the sequence have four digits, so comparing them as text
                    // orders them like numbers.
                    barcode = sub(reg, 1, 14);
                    desc = sub(reg, 15, 54);
                    qty = sub(reg, 65, 74);
                    total = sub(reg, 75, 84);
                    type = sub(key, 27, 27);
                    cancel.clear();
                }
                QString entry = QStringLiteral("|");
                // Each row gives one entry of eighteen fields in this fixed order. Fields a row
                // does not have keep their place as carried or empty values, so a reader can count
                // on the positions.
                for (const QString &field : {sub(key, 3, 8), time, sub(key, 9, 11), sub(reg, 83, 92), paid, balance, f26a,
                                             seq, cancel, coupon, barcode, desc, qty, total, tender, tenderValue, type,
                                             f26b})
                    entry += v(field) + u'|';
                linhas << entry;
                // After the loop the answer text is the key of the last row read; the entries
                // themselves travel in linhas.
                t = key;
            }
        }
        else
        {
            // list tags read every row
            for (; !Qry1.Eof(); Qry1.Next())
            {
                // Pdv, Operador and Operador2 collect in t, the other tags one line per row in
                // linhas, leaving t as the single bar. An unknown tag reads through the rows and
                // also answers "|".
                if (tag == u"Pdv")
                    t += col("numpdv") + u'|';
                else if (tag == u"Operador")
                    t += col("nome") + u'|';
                else if (tag == u"Operador2")
                    t += col("id_usu_pdv") + u'|' + col("nome") + u'|';
                else if (tag == u"TodasLj")
                    linhas << u'|' + col("cnpj") + u'|' + col("leitura") + u'|' + col("gravacao") + u'|';
                else if (tag == u"Deptos")
                    linhas << col("desc_depto") + QStringLiteral(" | ") + col("id_depto") + QStringLiteral(" |");
                else if (tag == u"Secao")
                    linhas << col("desc_sec") + QStringLiteral(" | ") + col("id_secao") + QStringLiteral(" |");
            }
        }
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("Acesso_Sql"), errorText(e));
        return ResultadoBanco::falha(errorText(e), err);
    }
    return {true, {}, t, linhas};
}

ResultadoBanco TDataModulo1::RetornaEan(const QString &sql, const Binds &binds)
{
    connectDirect();
    try
    {
        prepareQry1(sql, binds);
        Qry1.Open();
        // Fields counts from 0, so Fields(1) is the second column and the statement must select at
        // least two. The query is opened directly, not through OpenQry, so a failure is logged
        // without the pause.
        return {true, {}, Qry1.Eof() ? QStringLiteral("EOF") : Qry1.Fields(1).AsString(), {}};
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("Busca Ean"), errorText(e));
        return ResultadoBanco::falha(errorText(e));
    }
}

std::optional<ParceiroCadastrado> TDataModulo1::ChecaCnpjBanco(const QString &cnpj)
{
    connectDirect();
    try
    {
        // chave_parceiro runs in the database and is applied to the bound value only; id_cnpj is
        // compared as stored.
        prepareQry1(QStringLiteral("SELECT id_cnpj, razaosocial, tipo_id FROM fornecclientes "
                                   "WHERE id_cnpj = chave_parceiro(:cnpj)"),
                    {{QStringLiteral("cnpj"), cnpj}});
        Qry1.Open();
        if (Qry1.Eof())
            return std::nullopt;
        return ParceiroCadastrado{v(Qry1.Fields(0).AsString()), v(Qry1.Fields(1).AsString()),
                                  v(Qry1.Fields(2).AsString())};
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("Checa Cnpj em DataModulo1"), errorText(e));
        return std::nullopt;
    }
}

QString TDataModulo1::ChecaEanBanco(const QString &ean)
{
    connectDirect();
    try
    {
        prepareQry1(QStringLiteral("SELECT ean FROM ean WHERE ean = :ean"), {{QStringLiteral("ean"), ean}});
        Qry1.Open();
        // Finding the code is reported as "EAN Já Existente", so a caller entering a new one looks
        // for "EAN Não Encontrado" as the free case.
        return Qry1.Eof() ? QStringLiteral("EAN Não Encontrado") : QStringLiteral("EAN Já Existente");
    }
    catch (const db::DbError &e)
    {
        GravaErro(QStringLiteral("Checa EAN em DataModulo1"), errorText(e));
        return QStringLiteral("ERRO Acesso ao Banco ") + errorText(e);
    }
}

void TDataModulo1::BuscaProdMarcas()
{
    Qry1.setFetchBlock(10000);
    QString nomes, marcas;
    try
    {
        StoredProc1.setStoredProcName(QStringLiteral("sel_Produtos_004b"));
        StoredProc1.ExecProc();
        // Both texts are read before either list is rebuilt, so a failure leaves the session's
        // lists as they were.
        nomes = StoredProc1.ParamByName(QStringLiteral("retNomeProdutos")).AsString();
        marcas = StoredProc1.ParamByName(QStringLiteral("retMarcas")).AsString();
    }
    catch (const db::DbError &)
    {
        ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
        Desconecta();
        return;
    }
    // Splits "code | description" pairs joined by " * " and turns each round: "12 | Arroz * 15 |
    // Feijão" gives "Arroz-12" and "Feijão-15". Text without a " | " ends the loop, and a last
    // pair without " * " empties the rest, so the loop always finishes.
    auto fill = [](QString rest, QStringList &out) {
        out.clear();
        while (!rest.trimmed().isEmpty())
        {
            const int bar = rest.indexOf(QLatin1String(" | "));
            if (bar < 0)
                break;
            const QString code = rest.left(bar);
            rest = rest.mid(bar + 3);
            const int star = rest.indexOf(QLatin1String(" * "));
            const QString desc = star < 0 ? rest : rest.left(star);
            rest = star < 0 ? QString() : rest.mid(star + 3);
            out << desc + u'-' + code;
        }
    };
    fill(nomes, sessao().nomesProduto);
    fill(marcas, sessao().marcas);
}

bool TDataModulo1::BlqueiaPedido(const QString &pedido)
{
    // id_pedido is bound as a number; a text that toLongLong cannot read becomes 0.
    return executaAtualizacao(
        QStringLiteral("UPDATE pedidos_vendas SET data_imp = :data_imp, hora_imp = :hora_imp WHERE id_pedido = :id_pedido"),
        {{QStringLiteral("data_imp"), Dat_Car(relogio::hoje())},
         {QStringLiteral("hora_imp"), relogio::hora().toString(QStringLiteral("HH:mm:ss"))},
         {QStringLiteral("id_pedido"), TFuncGerais::So_NumerosT(pedido).toLongLong()}},
        QStringLiteral("Pedidos_Venda"));
}

// funcao chooses the reading: 1 takes items into primeira and quantities into segunda, 2 takes
// weights and levels plus the cost, 3 only counts and leaves the lists alone. Note that segunda
// comes before primeira in the parameters. The answer is -1 for a failure and for no rows alike.
int TDataModulo1::BuscaComposto(const QString &sql, int funcao, Money &custoUnit, QStringList &segunda,
                                QStringList &primeira, const Binds &binds)
{
    try
    {
        prepareQry1(sql, binds);
    }
    catch (const db::DbError &)
    {
        return -1;
    }
    if (!OpenQry() || Qry1.Eof())
        return -1;
    if (funcao == 3)
        return Qry1.RecordCount();
    primeira.clear();
    segunda.clear();
    for (; !Qry1.Eof(); Qry1.Next())
    {
        const QString c0 = Qry1.Fields(0).AsString();
        const QString c1 = Qry1.Fields(1).AsString();
        if (funcao == 1)
        {
            primeira << c0;
            segunda << c1;
            // Each row overwrites these module fields, so after the loop they hold the last row's
            // loss data.
            P_tipo_perda = int(Qry1.Fields(2).AsInteger());
            P_perda_ganho = Qry1.Fields(3).AsCurrency();
        }
        else if (funcao == 2)
        {
            // Only level "1" keeps its own weight; another level gets "1" in its place.
            primeira << (c1 == u"1" ? c0 : QStringLiteral("1"));
            segunda << c1;
            custoUnit = Qry1.Fields(2).AsCurrency();
        }
    }
    return 0;
}

bool TDataModulo1::SomaPesoComposto(const QString &codigo, const QString &loja, Money multiplicador, SomaComposto &soma)
{
    // A product already on the walk's path contains itself: stop there instead of recursing without end.
    const QString chave = QString::number(TFuncGerais::So_NumerosT(codigo).toLongLong());
    // The key is the code as a number, so "007" and "7" count as the same product. A repeated one
    // adds nothing and answers true, as a finished branch.
    if (m_caminhoComposto.contains(chave))
        return true;
    m_caminhoComposto << chave;
    // The guard takes the product off the path on each way out, exceptions included. The path thus
    // holds ancestors only, and a product used in two separate branches is counted in both.
    const auto sai = qScopeGuard([this] { m_caminhoComposto.removeLast(); });
    const Binds base{{QStringLiteral("codigo"), codigo}};
    const QString itensSql = QStringLiteral(
        "SELECT id_proditem, qtde, tipo_perda, perda_ganho FROM composto "
        "LEFT JOIN produtos ON (id_produto = id_prodbase) WHERE id_prodbase = :codigo ORDER BY id_composto");
    Money unused;
    QStringList quantidades, itens;
    // The counting call settles whether there are items at all; the same statement then runs again
    // to fill the lists.
    if (BuscaComposto(itensSql, 3, unused, quantidades, itens, base) == -1)
        return false;
    BuscaComposto(itensSql, 1, unused, quantidades, itens, base);
    // This composite's own loss data: a nested composite must not replace it for the items that follow.
    const int tipoPerda = P_tipo_perda;
    const Money perdaGanho = P_perda_ganho;

    for (int i = 0; i < itens.size(); ++i)
    {
        // A quantity that cannot be read counts as zero, so the item adds neither weight nor cost.
        const Money quantidade = Money::fromString(readMoneyText(quantidades.value(i))).value_or(Money());
        Money custo;
        QStringList nivel, peso;
        const int found =
            BuscaComposto(QStringLiteral("SELECT peso_liq, a.nivel, custunit FROM produtos a LEFT JOIN prodext "
                                         "ON (id_produto = id_prod AND id_loja = :loja) WHERE id_produto = :item"),
                          2, custo, nivel, peso, {{QStringLiteral("loja"), loja}, {QStringLiteral("item"), itens[i]}});
        // An item whose product row is absent or unreadable is left out, and the sum goes on with
        // the next.
        if (found == -1)
            continue;
        // Quantities multiply down the levels: 2 of a composite that holds 3 of an item make 6 of
        // that item.
        Money q = quantidade * multiplicador;
        if (nivel.value(0) != u"1")
        {
            SomaPesoComposto(itens[i], loja, q, soma);
            // The nested walk has overwritten both fields through BuscaComposto, so they are set
            // back to this composite's values.
            P_tipo_perda = tipoPerda;
            P_perda_ganho = perdaGanho;
            continue;
        }
        // Cost and registered weight use the quantity before the loss adjustment; only soma.peso
        // uses the adjusted one. With q 10, weight 2 and perdaGanho 5, pesoCad grows by 20, and
        // peso by 19 for type 0 (q 9.5) or 21 for type 1 (q 10.5). Other types leave q unchanged.
        soma.custo += custo * q;
        const Money w = Money::fromString(peso.value(0)).value_or(Money());
        soma.pesoCad += q * w;
        if (tipoPerda == 0)
            q = q - q * perdaGanho / Money(100);
        else if (tipoPerda == 1)
            q = q + q * perdaGanho / Money(100);
        soma.peso += w * q;
    }
    return true;
}

QString TDataModulo1::MD5_ENC(const QString &text)
{
    return TFuncGerais::MD5_ENC(text);
}

void TDataModulo1::SortArray(QStringList &array)
{
    TFuncGerais::SortArray(array);
}

QString TDataModulo1::Dat_Car(const QDate &date)
{
    return TFuncGerais::Dat_Car(date);
}

QString TDataModulo1::So_Numerosv(const QString &text)
{
    return TFuncGerais::So_Numerosv(text);
}

int TDataModulo1::ContaPipe(const QString &text)
{
    // Counts bars, not fields: "|a|b|" gives 3 for two fields.
    return int(text.count(u'|'));
}

QString TDataModulo1::TrocaVirgula(const QString &text)
{
    // QString::replace changes the text in place, so it works on a copy of the constant argument.
    QString t = text;
    return t.replace(u',', u'.');
}
