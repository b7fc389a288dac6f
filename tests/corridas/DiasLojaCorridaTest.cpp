#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "pos/bloqueio/BloqueioProc.h"
#include "pos/recepcao/RecepcaoFixture.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/frm_FimDia.h"
#include "receipt/Recebimento.h"
#include "support/Corrida.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Two workstations on one store's days and stock at once: a reception and an end of day of different days, two
// writers of the same stock rows in different orders, an end of day whose workstation dies midway.
namespace
{
using recepcao::RecepcaoPdv;

const QDateTime Agora(QDate(2026, 12, 12), QTime(10, 0));

// The store's stock as the chain lives by it: what it started with less what its received days sold, per product
// (stock 100, 20 and 5 before the fixture day).
const QString EstoqueConfere = QStringLiteral(
    "SELECT count(*) FROM prodext x WHERE x.id_loja = 1 AND x.qtest <> CASE x.id_prod WHEN 1 THEN 100 WHEN 2 THEN 20 "
    "ELSE 5 END - coalesce((SELECT sum(v.qtd_unid) FROM vendas v WHERE v.id_prod = x.id_prod AND v.id_loja = 1), 0)");
const QString Pendentes = QStringLiteral("SELECT count(*) FROM vendas WHERE dat_atu = ' '");
QString fimDia(const char *dia)
{
    return QStringLiteral("SELECT ins_fimdia_0011('%1', '261212', '10:00:00', '01')").arg(QLatin1String(dia));
}
// The end of day's own writes of a date, in its transaction: the day, then its log row.
const QString LogFimDia =
    QStringLiteral("INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) "
                   "VALUES (1, 1, '261211', '10:00:00', '261212', '10:00:00', 1)");

// Three steps of two workstations: the first's transaction runs `primeiro`, the second then starts on a connection
// of its own (`segundo`), and once it waits the first runs `depois` and commits. A database error of `depois` is its
// answer (a deadlock would be one); an error of the second is rethrown. Answers whether the second waited.
bool tresTempos(db::DbConnection &a, const db::ConnectionParams &params, const std::function<QString()> &primeiro,
                const std::function<QString(db::DbConnection &)> &segundo, const std::function<QString()> &depois,
                QStringList &respostas)
{
    std::atomic<bool> terminou{false};
    std::exception_ptr erro;
    bool esperou = false;
    QString r2, r3;
    {
        db::DbTransaction tx(a);
        respostas = {primeiro()};
        std::thread outra(
            [&]
            {
                try
                {
                    db::DbConnection b;
                    b.setParams(params);
                    b.open();
                    r2 = segundo(b);
                }
                catch (...)
                {
                    erro = std::current_exception();
                }
                terminou = true;
            });
        esperou = testsupport::esperaBloqueio(params, [&] { return terminou.load(); });
        try
        {
            r3 = depois();
            tx.commit();
        }
        catch (const db::DbError &e)
        {
            r3 = e.message();
        }
        outra.join();
    }
    if (erro)
        std::rethrow_exception(erro);
    respostas << r2 << r3;
    return esperou;
}

class DiasLoja : public RecepcaoLoja
{
protected:
    RecepcaoPdv::Resultado recebe(RecepcaoPdv &r)
    {
        r.agora = [] { return Agora; };
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> terminais;
        return r.recebe(QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("10/12/2026"), false, loja,
                        terminais);
    }
};

// The earlier day's first reception holds its transaction while another workstation closes the next day: the end
// of day waits for it, then finds the day pending and refuses; the earlier day is closed next and its sales leave
// the stock once.
TEST_F(DiasLoja, AnEndOfDayOfALaterDayWaitsForTheReceptionAndRefuses)
{
    QString resposta;
    std::atomic<bool> terminou{false};
    std::thread outra;
    bool esperou = false;
    RecepcaoPdv r(meios());
    r.progresso = [&](int, const QString &passo)
    {
        if (passo != QLatin1String("Lendo PDVs ...") || outra.joinable())
            return;
        outra = std::thread(
            [&, params = database->params()]
            {
                db::DbConnection c;
                c.setParams(params);
                c.open();
                db::DbTransaction tx(c);
                resposta = testsupport::valorDe(c, fimDia("261211"));
                terminou = true;
            });
        esperou = testsupport::esperaBloqueio(database->params(), [&] { return terminou.load(); });
    };
    EXPECT_EQ(recebe(r), RecepcaoPdv::Resultado::Concluido);
    ASSERT_TRUE(outra.joinable());
    outra.join();
    EXPECT_TRUE(esperou) << "the end of day never waited on the reception";
    EXPECT_EQ(resposta, "CUIDADO: Existe Fim de dia Anterior em 10/12/26 Pendente de Atualização");
    EXPECT_NE(linhas(Pendentes), "0");
    // both days can still be closed, in their order, and the stock holds what was sold
    EXPECT_EQ(linhas(fimDia("261210")), "Ok");
    EXPECT_EQ(linhas(fimDia("261211")), "Ok");
    EXPECT_EQ(linhas(Pendentes), "0");
    EXPECT_EQ(linhas(EstoqueConfere), "0");
}

// The next day being closed on another workstation: the earlier day's reception refuses before writing anything,
// then, that day closed, refuses as a later day closed; the end of day's own checks never meet a pending day.
TEST_F(DiasLoja, AReceptionOfAnEarlierDayWhileALaterOneClosesRefuses)
{
    db::DbConnection outra;
    outra.setParams(database->params());
    outra.open();
    {
        db::DbTransaction tx(outra);
        EXPECT_EQ(testsupport::valorDe(outra, fimDia("261211")), "Ok");
        outra.execScript(LogFimDia);
        dialogs.clear();
        RecepcaoPdv r(meios());
        EXPECT_EQ(recebe(r), RecepcaoPdv::Resultado::Parou);
        EXPECT_EQ(dialogs.messages(), QStringList{"Movimento da Loja 01 sendo Encerrado (Fim de Dia) em Outra "
                                                  "Estação. Aguarde o Término e Repita o Procedimento"});
        EXPECT_EQ(linhas("SELECT count(*) FROM vendas"), "0");
        tx.commit();
    }
    dialogs.clear();
    RecepcaoPdv r(meios());
    EXPECT_EQ(recebe(r), RecepcaoPdv::Resultado::Recusado);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"CUIDADO: Existe Fim de dia Posterior 11/12/26 Feito em 12/12/26 as 10:00:00"});
    EXPECT_EQ(linhas("SELECT count(*) FROM vendas"), "0");
    EXPECT_EQ(linhas(EstoqueConfere), "0");
}

// The end-of-day window's checks passed, another workstation receives an earlier day of the store before the day is
// closed: the window says what its check would have said, and nothing of the day is closed.
TEST_F(DiasLoja, TheEndOfDayWindowRefusesAnEarlierDayReceivedMeanwhile)
{
    // 11/12/26 received, its reception released
    exec("SELECT ins_vendas_001('1', '001', '261211', '07891000000014|1|12.5');"
         "INSERT INTO tab_proc (cod_proc, desc_proc, hora_ini, data_ini, id_usu, nome_usu) "
         "VALUES ('01Recebe_PDV', 'Recebe Vendas,Promoções,etc', '09:00:00', '000000', 1, 'ADMINISTRADOR')");
    const QString antes = linhas("SELECT string_agg(id_prod || ':' || qtest, ' ' ORDER BY id_prod) FROM prodext");
    TfrmFimDia w(raiz(), meios());
    w.show();
    bool recebida = false;
    // the other workstation's reception of 10/12/26, its statements as the reception sends them
    QObject::connect(
        w.ProgressBar1, &QProgressBar::valueChanged,
        [&](int valor)
        {
            if (valor != 10 || recebida)
                return;
            recebida = true;
            db::DbConnection c;
            c.setParams(database->params());
            c.open();
            db::DbTransaction tx(c);
            EXPECT_EQ(testsupport::valorDe(c, "SELECT trava_dia('recepcao', 1, '261210', false) AND "
                                              "trava_dia('vendas', 1, '261210', false)"),
                      "True");
            EXPECT_EQ(testsupport::valorDe(c, "SELECT trava_loja(1, false, false)"), "True");
            EXPECT_EQ(testsupport::valorDe(c, "SELECT ins_vendas_001('1', '001', '261210', '07891000000014|2|25')"),
                      "Ok");
            tx.commit();
        });
    w.agora = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); };
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.edt_Inicial->setText("11/12/2026");
    dialogs.clear();
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_TRUE(recebida);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"CUIDADO: Existe Fim de dia Anterior em 10/12/26 Pendente de Atualização"});
    EXPECT_EQ(linhas("SELECT string_agg(DISTINCT dat_vend || '[' || dat_atu || ']', ' ') FROM vendas"),
              "261210[ ] 261211[ ]");
    EXPECT_EQ(linhas("SELECT string_agg(id_prod || ':' || qtest, ' ' ORDER BY id_prod) FROM prodext"), antes);
    EXPECT_EQ(linhas("SELECT count(*) FROM logfimdia"), "0");
    EXPECT_EQ(linhas("SELECT data_ini FROM tab_proc WHERE cod_proc = '01Fim_Dia'"), "000000");
}

// An end of day whose workstation died midway (its sessions ended with it) leaves its row marked: while it lived the
// other workstation was told who runs it; once dead, the next run starts at once, without waiting out the minutes.
TEST_F(DiasLoja, AnEndOfDayKilledMidwayLeavesNothingBehind)
{
    TDataModulo1 outro(sessao(), configuracao());
    useServer(outro, database->params());
    outro.failureDelayMs = 0;
    auto bloqueio = [](TDataModulo1 &m, const char *hora)
    {
        pos::BloqueioProc b(pos::Procedimento::FimDia, QStringLiteral("01"), nullptr, janelas::meiosDe(m, nullptr));
        const QDateTime quando(QDate(2026, 12, 12), QTime::fromString(QString::fromLatin1(hora), "hh:mm"));
        b.agora = [quando] { return quando; };
        return b;
    };
    auto primeira = std::make_unique<pos::BloqueioProc>(bloqueio(dm, "10:00"));
    ASSERT_TRUE(primeira->Inicia());
    // the first one's end of day, its transaction open when the workstation dies
    db::DbConnection dados;
    dados.setParams(database->params());
    dados.open();
    dados.execScript("BEGIN");
    EXPECT_EQ(testsupport::valorDe(dados, fimDia("261210")), "Ok");

    dialogs.clear();
    pos::BloqueioProc segunda = bloqueio(outro, "10:05");
    EXPECT_FALSE(segunda.Inicia());
    EXPECT_EQ(dialogs.messages(),
              QStringList{"CUIDADO: Procedimento sendo efetuado por ADMINISTRADOR Início em 10:00:00"});

    // the workstation dies: every session of the first one ends
    db::DbConnection admin;
    admin.setParams(database->params());
    admin.open();
    admin.execScript("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = 'advisory' "
                     "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                     "AND pid <> pg_backend_pid()");
    admin.execScript("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                     "AND state LIKE 'idle in transaction%' AND pid <> pg_backend_pid()");
    for (int i = 0; i < 200 && testsupport::valorDe(admin, "SELECT count(*) FROM pg_locks WHERE locktype = "
                                                           "'advisory' AND database = (SELECT oid FROM pg_database "
                                                           "WHERE datname = current_database())") != u"0";
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    dialogs.clear();
    EXPECT_TRUE(segunda.Inicia());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(linhas("SELECT hora_ini || '|' || data_ini FROM tab_proc WHERE cod_proc = '01Fim_Dia'"),
              "10:05:00|261212");
    // nothing of the dead run's end of day stayed: its day and store are free for the next run
    EXPECT_EQ(testsupport::valorDe(admin, fimDia("261210")), "Ok");
    EXPECT_EQ(linhas("SELECT count(*) FROM logfimdia"), "0");
    EXPECT_TRUE(segunda.Libera());
    primeira.reset();
}

// Two writers of the same store rows, each in its own order: the first holds one row, the second comes for both,
// then the first comes for the other. Rows taken in one order everywhere, the second waits holding none of them:
// no deadlock, both stored, the stock moved by each once.
TEST(DiasLojaCorrida, StockRowsTakenInOneOrderNeverDeadlock)
{
    const QString Loja = QStringLiteral(
        "INSERT INTO produtos (id_produto, descricao) VALUES (100, 'ARROZ 5KG'), (101, 'FEIJAO 1KG'), "
        "(102, 'PAO');"
        "UPDATE produtos SET tipo_produto = 4 WHERE id_produto = 102;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, venda) VALUES ('000000010001', 100, 1, 100, 10), "
        "('000000010101', 101, 1, 100, 5), ('000000010201', 102, 1, 0, 8);"
        // sold on 18/12/26, not yet taken from the stock: 2 of 100, 3 of 101
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) "
        "VALUES (1, '261218', '001', 100, 2, 2, 20, ' '), (1, '261218', '001', 101, 3, 3, 15, ' ');");
    auto transfere = [](const char *itens)
    {
        return QStringLiteral("SELECT ins_transferencia_001('1', 'DEPOSITO', 'quilpo', '261218', '10:00:00', '1', "
                              "'%1')")
            .arg(QLatin1String(itens));
    };
    const QString Estoque =
        QStringLiteral("SELECT string_agg(id_prod || '=' || trim_scale(qtest), ' ' ORDER BY id_prod) FROM prodext");
    const struct
    {
        const char *nome;
        QString segunda, resposta2, estoque;
    } casos[] = {
        {"the end of day", QStringLiteral("SELECT ins_fimdia_0011('261218', '261218', '22:00:00', '01')"), "Ok",
         "100=97 101=96 102=0"},
        {"a transfer of two items", transfere("101|1|1|261218|10:00:00||5.00|1|100|1|1|261218|10:00:00||5.00|1"),
         "Ok - 3", "100=98 101=98 102=0"},
        {"a production order",
         QStringLiteral(
             "SELECT retorno FROM ins_producao_001(102, 'PAO', '00:30:00', '', '261218', '10:00:00', 1, 2, 0, 2, 0, "
             "'LOTE', 1, 1, '101|1|0|0|1|1|1|000000010101|100|1|0|0|1|1|1|000000010001')"),
         "1", "100=98 101=98 102=1"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        testdb::FreshDatabase base;
        db::DbConnection a;
        a.setParams(base.params());
        a.open();
        a.execScript(Loja);
        QStringList r;
        const bool esperou = tresTempos(
            a, base.params(), [&] { return testsupport::valorDe(a, transfere("100|1|1|261218|10:00:00||5.00|1")); },
            [&](db::DbConnection &b)
            {
                db::DbTransaction tb(b);
                const QString resposta = testsupport::valorDe(b, c.segunda);
                tb.commit();
                return resposta;
            },
            [&] { return testsupport::valorDe(a, transfere("101|1|1|261218|10:00:00||5.00|1")); }, r);
        EXPECT_TRUE(esperou) << "the second workstation never waited on the first";
        EXPECT_EQ(r, (QStringList{"Ok - 1", c.resposta2, "Ok - 2"}));
        EXPECT_EQ(testsupport::valorDe(a, Estoque), c.estoque);
    }
}

// The end of day and a received note of two items, the note's lines in the other order: the end of day's
// workstation holds one product's row (a transfer) when the note comes, then closes the day of both products.
class NotaEFimDia : public testsupport::Recebimento
{
};

TEST_F(NotaEFimDia, NeverDeadlock)
{
    exec("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) "
         "VALUES (1, '261218', '001', 1001, 2, 2, 20, ' '), (1, '261218', '001', 1002, 3, 3, 15, ' ')");
    receipt::NotaParaGravar n = nota(QStringLiteral("X"));
    std::swap(n.itens[0], n.itens[1]);
    db::DbConnection a;
    a.setParams(database->params());
    a.open();
    QStringList r;
    const bool esperou = tresTempos(
        a, database->params(),
        [&]
        {
            return testsupport::valorDe(a, "SELECT ins_transferencia_001('1', 'DEPOSITO', 'quilpo', '261218', "
                                           "'10:00:00', '1', '1001|1|1|261218|10:00:00||5.00|1')");
        },
        [&](db::DbConnection &b)
        {
            const db::FunctionAnswer resposta = receipt::gravaNota(b, n);
            return resposta ? QStringLiteral("Ok") : resposta.text;
        },
        [&] { return testsupport::valorDe(a, "SELECT ins_fimdia_0011('261218', '261218', '22:00:00', '01')"); }, r);
    EXPECT_TRUE(esperou) << "the note never waited on the end of day";
    EXPECT_EQ(r, (QStringList{"Ok - 1", "Ok", "Ok"}));
    EXPECT_EQ(scalar("SELECT string_agg(id_prod || '=' || trim_scale(qtest), ' ' ORDER BY id_prod) FROM prodext"),
              "1001=12 1002=17");
}
} // namespace
