/*
 * Runs the reception of a store's day against a test database and coupon files, then compares
 * grids, dialogs, results and table contents with exact expected text. The fixture's recebe()
 * drives RecepcaoPdv directly with a fixed clock, while the window tests go through
 * TfrmRecePDV_Mono and call its handlers by hand. Concurrency cases use the progress and
 * confirmation callbacks as hooks to start a second actor at a known step, or hold an open
 * transaction on another connection. Refusal and failure cases mostly store a good day first, take
 * a snapshot with tabelas() and require the same snapshot afterwards. The data is cumulative
 * inside a test, so the order of cases, of dialogs.clear() and of file rewrites matters.
 */
#include "RecepcaoFixture.h"
#include "core/FormRegistry.h"
#include "platform/db/DbTransaction.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/StringGrid.h"
#include "pos/Registro.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/Consulta_Z.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/frm_RecePDV_Mono.h"
#include "support/Corrida.h"
#include "support/Piso.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using recepcao::RecepcaoPdv;

namespace
{
// The clock stands one day after the movement date 261210. That keeps the two dates apart in the
// results: the lock row and the end of day carry 261211, the sales and their keys 261210.
const QDateTime Agora(QDate(2026, 12, 11), QTime(9, 0, 0));
// The end of day of the fixture's date, as its window runs it.
const char *const FimDoDia = "SELECT ins_fimdia_0011('261210', '261211', '10:00:00', '01')";
// The messages in the order a complete reception shows them. Other tests pick them by position:
// index 2 is the card warning, absent when TEF is off, and index 3 is the success text, absent
// when the card step fails. Keep the order when adding one.
const QStringList Sucesso{
    "CUIDADO: Qtde.Cupons Difere de NFCe no Caixa 002", "Alguns XMLs de Venda Estão Pendentes p/ Subir ao Servidor",
    "Se houver Venda TEF no Caixa, esses Cartões não serão Lidos", "Movimento Recebido com Sucesso"};

// Adds to the store fixture a reception with the fixed clock, readers for the tables the tests
// compare, and helpers to run a statement on a competing connection. `terminais` and `totais`
// always hold the outcome of the latest recebe() call that finished.
class Recepcao : public RecepcaoLoja
{
protected:
    // Receives 10/12/2026 for the given store with neither progress nor confirmation callback set.
    // Tests that need to act in the middle of a reception build their own RecepcaoPdv instead of
    // calling this.
    RecepcaoPdv::Resultado recebe(const QString &codigo = QStringLiteral("01"), bool consulta = false)
    {
        // A new object for each call, so a second reception in one test inherits nothing in memory
        // from the first; what they share is the database and the files.
        RecepcaoPdv r(meios());
        r.agora = [] { return Agora; };
        std::optional<recepcao::Loja> loja;
        // The list is filled by the reception through a reference. Emptying it here keeps the
        // terminals of an earlier call from mixing with those of this one.
        terminais.clear();
        const auto res =
            r.recebe(codigo, QStringLiteral("261210"), QStringLiteral("10/12/2026"), consulta, loja, terminais);
        // Copied out while `r` still exists, since the object ends with this function and the
        // tests read the totals later.
        totais = r.totais();
        return res;
    }
    // All sales as one string, ordered by terminal and product so that a comparison does not
    // depend on storage order. The two cost columns go through coalesce because a null operand
    // makes the whole concatenation null, and string_agg would then silently drop the row. The
    // brackets show dat_atu, blank until an end of day has taken the units.
    QString vendas()
    {
        return linhas("SELECT string_agg(serie || ' ' || id_prod || ' ' || qtd_vend || ' ' || qtd_unid || ' ' || "
                      "val_vend || ' ' || coalesce(custunit::text, '-') || ' ' || coalesce(custmed::text, '-') || "
                      "' [' || dat_atu || ']', '; ' ORDER BY serie, id_prod) FROM vendas");
    }
    // The start date in store 01's reception lock row. It reads "261211" while a reception runs
    // under the fixed clock and "000000" once the lock is released.
    QString trava() { return linhas("SELECT data_ini FROM tab_proc WHERE cod_proc = '01Recebe_PDV'"); }
    // A statement run by another workstation on its own connection, in a thread: its first column in `resposta`,
    // then `terminou`.
    std::thread emOutra(const QString &sql, QString &resposta, std::atomic<bool> &terminou)
    {
        // The statement and the connection parameters are copied into the thread, but the answer
        // and the flag are references. Both must outlive the thread, so the caller joins it before
        // they go out of scope.
        return std::thread(
            [&resposta, &terminou, sql, params = database->params()]
            {
                // The connection is opened inside the thread and is its own, so the statement runs
                // in a separate server session and can really wait on locks held by the test's
                // connection.
                db::DbConnection c;
                c.setParams(params);
                c.open();
                db::DbQuery q(&c);
                q.Open(sql);
                // Stored before the flag is raised: a reader that sees `terminou` true may then
                // read the answer. In the other order it could read the string while it is still
                // being written.
                resposta = q.Fields(0).AsString();
                terminou = true;
            });
    }
    // Until another connection waits on a lock, or `terminou` says it ended without waiting.
    void esperaQueAguarde(const std::atomic<bool> &terminou)
    {
        // The flag is passed as a second way out, so a statement that ends without blocking does
        // not keep the test waiting for a lock that will never show. Callers that require blocking
        // check the flag afterwards.
        testsupport::esperaBloqueio(database->params(), [&terminou] { return terminou.load(); }, 10000);
    }
    // Takes the bytes by value, so the caller's original stays intact for the next case, and
    // replaces every occurrence, not just the first.
    static QByteArray troca(QByteArray b, const QByteArray &de, const QByteArray &para) { return b.replace(de, para); }

    QList<recepcao::Terminal> terminais;
    recepcao::Totais totais;
};

TEST_F(Recepcao, RegisteredByClassName)
{
    // Registration is an explicit call, and the lookups below depend on it having run first.
    pos::registraJanelas();
    for (const char *n : {"TfrmRecePDV_Mono", "TConsulta_Z", "TfrmFimDia", "TConsLogFim"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(n))) << n;
}

// The whole path through the window: pick a store, type a date, confirm, receive, then check the
// grid, the totals and each table written. Other tests compare with the same figures, so a change
// to the fixture's files shows here first.
TEST_F(Recepcao, WindowReceivesTheDayOfEveryTerminal)
{
    TfrmRecePDV_Mono w(raiz(), meios());
    w.agora = [] { return Agora; };
    w.show();
    // The index is set in code and the change handler is then called directly, as a user's choice
    // would trigger it; the store line checked next is the result of that handler.
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.cb_LojasChange();
    EXPECT_EQ(w.edt_Loja->text(), "01 CENTRO  3-Lucro Real");
    // Six digits typed without separators. The key handler expands them to the full date, 101226
    // becoming 10/12/2026.
    w.edt_Inicial->setText("101226");
    w.edt_InicialKeyPress();
    EXPECT_EQ(w.edt_Inicial->text(), "10/12/2026");
    // The answer is queued before the click because the question comes up inside Btc1Click(). The
    // check that all answers were used then proves that the question was really asked.
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), Sucesso);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // Terminal 001 has two coupons matched by two NFC-e documents and its day closing done.
    // Terminal 002 below has one coupon and no NFC-e, which is what raises the first warning, the
    // one naming Caixa 002.
    EXPECT_EQ(fila(w.StringGrid1, 1),
              QStringList({"001", "10/12/2026", "09:00:00", "Z Efetuado", "2", "2", "74,50", "25,00", "1,50"}));
    EXPECT_EQ(fila(w.StringGrid1, 2),
              QStringList({"002", "10/12/2026", "09:00:00", "NÃO", "1", "0", "12,50", "0,00", "0,00"}));
    // Terminal 003 keeps its stamp of 01/12/2026 and gets no figures: a terminal that was not
    // received is listed but not restamped.
    EXPECT_EQ(fila(w.StringGrid1, 3), QStringList({"003", "01/12/2026", "08:00:00", "", "", "", "", "", ""}));
    // The footer adds up the rows above: coupons 2 + 1 = 3, NFC-e 2 + 0 = 2, total 74,50 + 12,50 =
    // 87,00, cancelled 25,00 + 0,00.
    EXPECT_EQ(w.edtCupons->text() + " " + w.edtNFCe->text() + " " + w.edtTotal->text() + " " + w.edtCan->text(),
              "3 2 87,00 25,00");
    // After a complete reception the receive button is off and Btc3 is on. After a refusal the
    // receive button stays on, which the refusal test checks.
    EXPECT_FALSE(w.Btc1->isEnabled());
    EXPECT_TRUE(w.Btc3->isEnabled());
    w.grab().save(testsupport::snapshotPath(QStringLiteral("i66-RecePDV_Mono.png")));

    // Quantity sold and units differ where a barcode stands for a pack: product 1 sells 3 at
    // terminal 001 and 1 at 002, giving 18 and 6 units, a factor of 6. Products 2 and 3 have a
    // factor of 1.
    EXPECT_EQ(vendas(),
              "001 1 3.0000 18.0000 37.5000 8.0000 7.5000 [ ]; 001 2 1.5000 1.5000 13.5000 6.0000 6.0000 [ ]; "
              "001 3 1.0000 1.0000 36.0000 20.0000 20.0000 [ ]; 002 1 1.0000 6.0000 12.5000 8.0000 7.5000 [ ]");
    // The line key starts with store (2 characters), date (6) and terminal (3), so characters 9 to
    // 11 select one terminal. Of the 61 lines stored, 5 belong to terminal 002.
    EXPECT_EQ(linhas("SELECT count(*) || ' ' || count(*) FILTER (WHERE substr(id_pk, 9, 3) = '002') FROM cupons"),
              "61 5");
    EXPECT_EQ(linhas("SELECT reg FROM cupons WHERE id_pk = '012612100010000000121A9999T'"),
              "Troco                     0,00000000012 Op.MARIA                 Sp.JOSE");
    // The key is store, date, terminal and payment code: 01 261210 001 003 is code 003 at terminal
    // 001 on that day. The rows are totals for each code, not single payments.
    EXPECT_EQ(linhas("SELECT string_agg(id_finaliza || ' ' || desc_fin || ' ' || qtde || ' ' || vl_tot, '; ' "
                     "ORDER BY id_finaliza) FROM finalizadoraspdv"),
              "01261210001001 Dinheiro 2 49.5000; 01261210001003 CARTAO CREDITO 2 0.0000; "
              "01261210001004 CARTAO DEBITO 1 8.5000");
    // Two transactions from the same coupon, 000000012. Their data_vencto equals data_efe, in line
    // with the 0 days both brands have in cartaotaxas just below.
    EXPECT_EQ(linhas("SELECT string_agg(concat_ws(' ', pdv, cartao, autorizacao, nsu, nota, valor, data_efe, "
                     "data_vencto, id_lj), '; ' ORDER BY cartao) FROM cartaoanalitico"),
              "001 CIELO A1B2C3 123456 000000012 10.0000 261210 261210 1; "
              "001 REDE XYZ789 654321 000000012 8.5000 261210 261210 1");
    EXPECT_EQ(linhas("SELECT string_agg(cartao || ' ' || venc_dias || ' ' || taxa, '; ' ORDER BY cartao) "
                     "FROM cartaotaxas"),
              "CIELO 0 0.0000; REDE 0 0.0000");
    // One row for each item of an identified customer, keyed by a string that begins with the
    // nine-digit coupon number.
    EXPECT_EQ(linhas("SELECT string_agg(concat_ws(' ', chave, cpf, ean, qtde, valtot, datvend, id_loja), '; ' "
                     "ORDER BY chave) FROM cli_fidelizado"),
              "000000012001000101 12345678909 07891000000014 2.0000 25.0000 261210 1; "
              "000000012001000201 12345678909 02000000123455 1.5000 15.0000 261210 1; "
              // the sale document of a coupon cancelled later still names its customer
              "000000014001000101 98765432100 07891000000014 1.0000 12.5000 261210 1");
    // The stamp joins two sources: the date is the movement's, 2026-12-10, while the time 09:00:00
    // comes from the clock, which stands on the 11th.
    EXPECT_EQ(linhas("SELECT string_agg(numpdv || ' ' || coalesce(datasolicita::text, '-') || ' ' || "
                     "coalesce(horasolicita::text, '-'), '; ' ORDER BY numpdv) FROM pdv_loja WHERE id_loja = 1"),
              "1 2026-12-10 09:00:00; 2 2026-12-10 09:00:00; 3 2026-12-01 08:00:00");
    EXPECT_EQ(trava(), "000000");
}

// The store's reception lock is held through the card step, not released after the sales.
TEST_F(Recepcao, TheLockIsHeldUntilTheLastStep)
{
    // Built by hand rather than through recebe() because the lock has to be read from inside the
    // progress callback, while the reception is still running.
    RecepcaoPdv r(meios());
    r.agora = [] { return Agora; };
    QString duranteCartoes;
    // The callback recognises the card step by its exact caption. If that caption changes, the
    // variable stays empty and the comparison with "261211" fails, rather than passing unnoticed.
    r.progresso = [&](int, const QString &etapa)
    {
        if (etapa == QStringLiteral("Lendo XML p/ Gerar Transações TEF ..."))
            duranteCartoes = trava();
    };
    std::optional<recepcao::Loja> loja;
    ASSERT_EQ(
        r.recebe(QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("10/12/2026"), false, loja, terminais),
        RecepcaoPdv::Resultado::Concluido);
    // The row carries the day the reception runs, 261211, not the movement date 261210.
    EXPECT_EQ(duranteCartoes, "261211");
    EXPECT_EQ(trava(), "000000");
}

// Two receptions storing the same card transaction at once: the second waits for the first and stores nothing.
TEST_F(Recepcao, OverlappingCardStepsStoreATransactionOnce)
{
    // The list is flat, six fields to a transaction: terminal, brand, NSU, authorisation, coupon,
    // value. The text here therefore holds two transactions, one of terminal 001 and one of 002.
    const QString chamada = QStringLiteral(
        "SELECT ins_tef_001('261210', '01', '001|CIELO|123456|A1B2C3|000000012|10.00|002|REDE|9|B|000000020|5.00')");
    db::DbConnection primeira;
    primeira.setParams(database->params());
    primeira.open();
    // The rows stored by the first call stay uncommitted and locked until tx.commit(), which gives
    // the second call something to wait on.
    db::DbTransaction tx(primeira);
    db::DbQuery q(&primeira);
    q.Open(chamada);
    ASSERT_EQ(q.Fields(0).AsString(), "Ok");
    q.Close();
    std::atomic<bool> terminou{false};
    QString segunda;
    std::thread outra = emOutra(chamada, segunda, terminou);
    // the first commits only once the second has stored its rows or waits on the first's
    esperaQueAguarde(terminou);
    tx.commit();
    outra.join();
    // The repeated call also answers "Ok": transactions that are already stored are passed over
    // and not reported as an error.
    EXPECT_EQ(segunda, "Ok");
    EXPECT_EQ(linhas("SELECT string_agg(pdv || ' ' || nota || ' ' || nsu, '; ' ORDER BY pdv) FROM cartaoanalitico"),
              "001 000000012 123456; 002 000000020 9");
}

// Two workstations receiving one store's day at once: the second (taking over the first's lock row as stale) is
// told the day is being received elsewhere and writes nothing; the day's sales are stored once.
TEST_F(Recepcao, TwoWorkstationsReceiveTheSameDayOnce)
{
    // A second data module with its own connection to the same database plays the other
    // workstation. Sharing the fixture's module would put both receptions in one server session,
    // where they would not block each other.
    TDataModulo1 outra(sessao(), configuracao());
    useServer(outra, database->params());
    outra.failureDelayMs = 0;
    ASSERT_TRUE(outra.Conecta());
    RecepcaoPdv primeira(meios());
    primeira.agora = [] { return Agora; };
    QStringList daSegunda;
    std::optional<RecepcaoPdv::Resultado> segunda;
    // The second reception runs to its end inside the first one's callback, on the same thread. It
    // must therefore refuse at once: if it waited for the first, neither could go on.
    primeira.progresso = [&](int, const QString &etapa)
    {
        // the first has zeroed its terminals and holds the day: the second starts now, half an hour later
        if (segunda || etapa != QStringLiteral("Lendo PDVs ..."))
            return;
        RecepcaoPdv r(janelas::meiosDe(outra, nullptr));
        r.agora = [] { return Agora.addSecs(30 * 60); };
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> seus;
        // Both receptions write to the same dialog recorder. The count taken here lets the
        // messages of the second be cut out afterwards, without those the first had already shown.
        const qsizetype antes = dialogs.messages().size();
        segunda = r.recebe("01", "261210", "10/12/2026", false, loja, seus);
        daSegunda = dialogs.messages().mid(antes);
        EXPECT_EQ(dialogs.lastTitle(), "Recepção de Vendas");
    };
    std::optional<recepcao::Loja> loja;
    EXPECT_EQ(primeira.recebe("01", "261210", "10/12/2026", false, loja, terminais),
              RecepcaoPdv::Resultado::Concluido);
    ASSERT_TRUE(segunda);
    EXPECT_EQ(*segunda, RecepcaoPdv::Resultado::Parou);
    // Two messages in order: the lock row's notice, which names the user and the 09:00:00 start of
    // the first, then the refusal because the day itself is held.
    EXPECT_EQ(daSegunda, QStringList({"CUIDADO: Procedimento sendo efetuado por ADMINISTRADOR Início em 09:00:00",
                                      "Movimento de 10/12/2026 da Loja 01 sendo Recebido em Outra Estação. Aguarde o "
                                      "Término e Repita o Procedimento"}));
    EXPECT_EQ(vendas(),
              "001 1 3.0000 18.0000 37.5000 8.0000 7.5000 [ ]; 001 2 1.5000 1.5000 13.5000 6.0000 6.0000 [ ]; "
              "001 3 1.0000 1.0000 36.0000 20.0000 20.0000 [ ]; 002 1 1.0000 6.0000 12.5000 8.0000 7.5000 [ ]");
    // the end of day then takes each unit off once
    db::DbQuery f(&conn);
    // Units sold are 24 of product 1 (18 + 6), 1.5 of product 2 and 1 of product 3. The 76
    // expected below is the stock after taking 24 once; sales stored twice would take another 24
    // and leave 52.
    f.Open(FimDoDia);
    ASSERT_EQ(f.Fields(0).AsString(), "Ok");
    f.Close();
    EXPECT_EQ(linhas("SELECT string_agg(id_prod || ' ' || qtest, '; ' ORDER BY id_prod) FROM prodext"),
              "1 76.0000; 2 18.5000; 3 4.0000");
}

// A later date closed on another workstation while the confirmation was open: once it holds the day the reception
// looks again and refuses, writing nothing.
TEST_F(Recepcao, ALaterEndOfDayDuringTheConfirmationRefuses)
{
    // A good reception first, so the tables are not empty and a refusal that deleted or zeroed
    // rows would show up against the snapshot.
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    RecepcaoPdv r(meios());
    r.agora = [] { return Agora; };
    // The callback is the moment the question stands open. It inserts the later end of day and
    // then answers yes, so the refusal can only come from a check made after the confirmation.
    r.confirma = [&]
    {
        exec("INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) VALUES "
             "(1, 1, '261211', '07:00:00', '261212', '07:30:00', 1)");
        return true;
    };
    std::optional<recepcao::Loja> loja;
    // Drops the messages of the first reception; without this the exact comparison below would see
    // them too.
    dialogs.clear();
    EXPECT_EQ(r.recebe("01", "261210", "10/12/2026", false, loja, terminais), RecepcaoPdv::Resultado::Parou);
    EXPECT_EQ(dialogs.messages(), QStringList{"CUIDADO: Existe Fim de dia Posterior 11/12/26 Feito em 12/12/26 as "
                                              "07:30:00"});
    // The snapshot was taken before the callback's insert and still matches, so tabelas() does not
    // cover logfimdia. A change to that table needs a check of its own.
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(trava(), "000000");
}

// The day's lock seen from the reception, held by another workstation's open transaction: a reception or an end
// of day of that day, or an end of day of another day of the store, refuses the reception before anything is
// written; another store is not held.
TEST_F(Recepcao, ADayHeldElsewhereRefusesTheReception)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    // a reception that waited on the other's rows would wait for ever: it fails instead
    exec("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET lock_timeout = ''10s''', current_database()); END $$");
    // Each case holds something different in the other session. An empty message marks the case
    // where the reception must run, and it comes last because that reception writes to the tables
    // the others compare with the snapshot.
    const struct
    {
        const char *nome;
        const char *sql; // run on the other workstation, its transaction left open
        const char *mensagem; // empty: the reception runs
    } casos[] = {
        {"a reception of the day", "SELECT trava_dia('recepcao', 1, '261210', false), trava_dia('vendas', 1, '261210', false)",
         "Movimento de 10/12/2026 da Loja 01 sendo Recebido em Outra Estação. Aguarde o Término e Repita o Procedimento"},
        {"its end of day", FimDoDia,
         "Movimento de 10/12/2026 da Loja 01 sendo Encerrado (Fim de Dia) em Outra Estação. Aguarde o Término e "
         "Repita o Procedimento"},
        // received under it, the day would stay pending behind the later one for ever
        {"the end of day of the next date", "SELECT ins_fimdia_0011('261211', '261211', '10:00:00', '01')",
         "Movimento da Loja 01 sendo Encerrado (Fim de Dia) em Outra Estação. Aguarde o Término e Repita o "
         "Procedimento"},
        {"another store's reception", "SELECT trava_dia('recepcao', 2, '261210', false), "
                                      "trava_dia('vendas', 2, '261210', false)", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        db::DbConnection outra;
        outra.setParams(database->params());
        outra.open();
        // Held in an optional so that it can be ended by reset() inside the loop body, after the
        // checks. The statement's locks last as long as this transaction does.
        std::optional<db::DbTransaction> tx(std::in_place, outra);
        db::DbQuery q(&outra);
        q.Open(QString::fromLatin1(c.sql));
        q.Close();
        dialogs.clear();
        if (*c.mensagem)
        {
            EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Parou);
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
            // Compared while the other transaction is still open; its own changes are uncommitted
            // and so not visible here.
            EXPECT_EQ(tabelas(), antes);
        }
        else
        {
            EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
            EXPECT_EQ(dialogs.messages(), Sucesso);
        }
        EXPECT_EQ(trava(), "000000");
        tx.reset(); // rolled back
    }
}

// An end of day started while a reception of its date is being stored waits for it, then takes off the sales as
// stored: never a day marked closed with its units still in stock.
TEST_F(Recepcao, AnEndOfDayWaitsForTheReceptionOfItsDay)
{
    RecepcaoPdv r(meios());
    r.agora = [] { return Agora; };
    std::atomic<bool> terminou{false};
    QString resposta;
    // Starts without a thread. Whether it is joinable later tells if the end of day was already
    // launched, so no separate flag is needed.
    std::thread fim;
    r.progresso = [&](int, const QString &etapa)
    {
        // The step may be reported more than once, and assigning to a thread that is still
        // joinable would terminate the program. The end of day is launched only the first time.
        if (fim.joinable() || etapa != QStringLiteral("Lendo PDVs ..."))
            return;
        fim = emOutra(FimDoDia, resposta, terminou);
        esperaQueAguarde(terminou);
        // Checked while the reception is still inside its callback: the end of day must be
        // waiting, not finished. Joining here would never return, since what it waits for is
        // released only when the reception goes on.
        EXPECT_FALSE(terminou);
    };
    std::optional<recepcao::Loja> loja;
    EXPECT_EQ(r.recebe("01", "261210", "10/12/2026", false, loja, terminais), RecepcaoPdv::Resultado::Concluido);
    ASSERT_TRUE(fim.joinable());
    fim.join();
    EXPECT_EQ(resposta, "Ok");
    EXPECT_EQ(linhas("SELECT string_agg(id_prod || ' ' || qtest, '; ' ORDER BY id_prod) FROM prodext"),
              "1 76.0000; 2 18.5000; 3 4.0000");
    // All four sales rows count as taken: dat_atu holds the run date 261211 passed to the
    // function, and the units taken equal the units sold.
    EXPECT_EQ(linhas("SELECT count(*) FILTER (WHERE qtd_atu = qtd_unid AND dat_atu = '261211') || '/' || count(*) "
                     "FROM vendas"),
              "4/4");
}

// Two end of days of one date at once: the second waits for the first, then finds the units taken and takes none
// again.
TEST_F(Recepcao, TwoEndsOfDayOfOneDateTakeTheStockOnce)
{
    // Supplies the sales rows that both ends of day will compete for.
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    db::DbConnection primeira;
    primeira.setParams(database->params());
    primeira.open();
    db::DbTransaction tx(primeira);
    db::DbQuery q(&primeira);
    q.Open(FimDoDia);
    ASSERT_EQ(q.Fields(0).AsString(), "Ok");
    q.Close();
    std::atomic<bool> terminou{false};
    QString segunda;
    std::thread outra = emOutra(FimDoDia, segunda, terminou);
    esperaQueAguarde(terminou);
    // Unlike the card test, which accepts either outcome, this one requires the second call to be
    // blocked before the first commits. Otherwise the test would not show that they are
    // serialised.
    EXPECT_FALSE(terminou);
    tx.commit();
    outra.join();
    EXPECT_EQ(segunda, "Ok");
    EXPECT_EQ(linhas("SELECT string_agg(id_prod || ' ' || qtest, '; ' ORDER BY id_prod) FROM prodext"),
              "1 76.0000; 2 18.5000; 3 4.0000");
}

// A coupon file replaced after the reception started (another store's file put in its place) is read once, and
// its CNPJ checked on the lines that would be stored: refused, nothing written.
TEST_F(Recepcao, AFileReplacedDuringTheReceptionIsCheckedAsStored)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    // Kept from before the reception, so the replacement is built from the store's own file even
    // if the step is reported again.
    const QByteArray original = testfiles::readBytes(dia("Cupons_261210_002.Log"));
    RecepcaoPdv r(meios());
    r.agora = [] { return Agora; };
    r.progresso = [&](int, const QString &etapa)
    {
        if (etapa == QStringLiteral("Lendo PDVs ..."))
        {
            // Both CNPJs have 14 digits, so the lines keep their length and the file is still well
            // formed. A shorter number would end in the line-problem refusal instead of the CNPJ
            // one.
            ASSERT_TRUE(testfiles::writeBytes(dia("Cupons_261210_002.Log"),
                                              troca(original, "11222333000181", "99888777000100")));
        }
    };
    std::optional<recepcao::Loja> loja;
    dialogs.clear();
    EXPECT_EQ(r.recebe("01", "261210", "10/12/2026", false, loja, terminais), RecepcaoPdv::Resultado::Parou);
    EXPECT_EQ(dialogs.messages(), QStringList{"O Cupom de Cnpj 99888777000100 Não Pertence a Essa Loja"});
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(trava(), "000000");
}

// Coupon files as a terminal may leave them, through the reception (read as a stream) and through the whole-file
// reader: the same rows, or the same refusal naming the file and the line, and then nothing written.
TEST_F(Recepcao, CouponFileCasesStreamedOrWhole)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString arquivo = dia("Cupons_261210_002.Log");
    // trimmed() also removes the last line end, so the split gives exactly the five lines and no
    // empty sixth.
    const QList<QByteArray> l = testfiles::readBytes(arquivo).trimmed().split('\n');
    ASSERT_EQ(l.size(), 5);
    QList<QByteArray> c; // the five lines without their ends
    // Trimming strips the CR but also the padding at the end of a line, so each is filled again to
    // the fixed width of 103 characters.
    for (const QByteArray &x : l)
        c << x.trimmed().leftJustified(103, ' ');
    // Puts the given line end after every line, the last one included. The case without a final
    // end calls join() directly.
    const auto junta = [](const QList<QByteArray> &linhas, const QByteArray &fim) { return linhas.join(fim) + fim; };
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray crlf = junta(c, "\r\n");
    const QString linha2 = QStringLiteral("Cupons_261210_002.Log: a linha 2 ");
    // The expected refusal serves both readers, each newline in it separating two dialogs.
    // Accepted files state whether they give the rows of the plain file: text beyond column 103 is
    // ignored, so the 2 MB line does. JOÃO has the same four characters as TIPO but one byte more,
    // which shows that columns count characters. The byte array with a NUL has its length written
    // out, as a plain literal would end there.
    const struct
    {
        const char *nome;
        QByteArray bytes;
        QString recusa; // empty: stored
        bool mesmas;    // the rows of the plain file
    } casos[] = {
        {"CR LF", crlf, {}, true},
        {"LF", junta(c, "\n"), {}, true},
        {"CR, no end after the last line", c.join('\r'), {}, true},
        {"empty lines", c[0] + "\r\n" + c[1] + "\r\n\r\n" + junta(c.mid(2), "\r\n") + "\r\n", {}, true},
        {"UTF-8 after its mark", bom + crlf, {}, true},
        {"UTF-8 letters", bom + QByteArray(crlf).replace("ARROZ TIPO 1", "ARROZ JO\xC3\x83O 1"), {}, false},
        {"a line of 2 MB", c[0] + "\r\n" + c[1] + QByteArray(2 << 20, 'X') + "\r\n" + junta(c.mid(2), "\r\n"), {},
         true},
        {"U+FEFF at a later line", bom + c[0] + "\r\n" + bom + junta(c.mid(1), "\r\n"),
         linha2 + "começa com U+FEFF (marca de ordem de bytes) e não foi lida", false},
        {"NUL byte", QByteArray(crlf).replace("ARROZ", QByteArray("AR\0OZ", 5)),
         linha2 + "tem um byte nulo e não foi lida", false},
        {"invalid UTF-8 in a marked file", bom + QByteArray(crlf).replace("ARROZ", "\xC3RROZ"),
         linha2 + "tem UTF-8 inválido e não foi lida", false},
        {"invalid UTF-8 unmarked is Windows-1252", QByteArray(crlf).replace("ARROZ", "\xC3RROZ"), {}, false},
        {"line of 96 characters", c[0] + "\r\n" + c[1].left(96) + "\r\n" + junta(c.mid(2), "\r\n"),
         "ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado\n"
         "Cupons_261210_002.Log: problema na linha 2",
         false},
        {"ERR", junta(c.mid(0, 3), "\r\n") + "ERR\r\n" + junta(c.mid(3), "\r\n"),
         "Cupons_261210_002.Log: problema na linha 4", false},
    };
    // Reads back terminal 002 as key, bar and text, the same form the whole-file reader gives its
    // rows.
    const auto guardadas = [&]
    {
        QStringList out;
        db::DbQuery q(&conn);
        q.setSql("SELECT id_pk || '|' || reg FROM cupons WHERE substr(id_pk, 9, 3) = '002' ORDER BY id_pk");
        for (q.Open(); !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        return out;
    };
    // Filled by the first accepted case and used as the reference for the rest. The plain CR LF
    // file must therefore stay first in the table.
    QStringList simples;
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.nome);
        // the whole-file reader
        QString recusa;
        QStringList inteiras;
        // Refusals arise at two levels: linhasDe() rejects bad bytes and gives no lines, while
        // leCupons() stops at a badly formed line and reports its number. Both end in one text
        // here, to compare with the dialogs of the reception.
        if (const auto linhas = recepcao::linhasDe(k.bytes, arquivo, &recusa))
        {
            const recepcao::LeituraCupons r = recepcao::leCupons(*linhas, "01", "261210", "002");
            if (r.completo)
                inteiras = r.linhas;
            else
                recusa = (r.erro.isEmpty() ? QString() : r.erro + u'\n') + recepcao::localDoProblema(arquivo, r.linha);
        }
        EXPECT_EQ(recusa, k.recusa);
        // File order and key order may differ, and the rows read back from the table come ordered
        // by key.
        inteiras.sort();
        // the reception
        exec("DELETE FROM cupons WHERE substr(id_pk, 9, 3) = '002'");
        // Taken after the delete, so for a refused file it shows terminal 002 without lines, and
        // the reception must leave it so.
        const QString antes = tabelas();
        ASSERT_TRUE(testfiles::writeBytes(arquivo, k.bytes));
        dialogs.clear();
        if (!k.recusa.isEmpty())
        {
            EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Fechar);
            const QStringList passo2{"Erro Atualização de Vendas passo 2",
                                     "Tente Novamente, persistindo, avise ao Suporte"};
            // The reader's refusal comes first, split into one dialog per line, followed by the
            // two general messages that the step failed.
            EXPECT_EQ(dialogs.messages(), k.recusa.split(u'\n') + passo2);
            EXPECT_EQ(tabelas(), antes);
            continue;
        }
        EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
        EXPECT_EQ(guardadas(), inteiras);
        EXPECT_EQ(inteiras.size(), 5);
        if (simples.isEmpty())
            simples = inteiras;
        if (k.mesmas)
            EXPECT_EQ(inteiras, simples);
        else
            EXPECT_NE(inteiras, simples);
        // The sale is the same for all accepted files, also where the description differs:
        // encoding and line ends must not touch quantity or value.
        EXPECT_EQ(linhas("SELECT qtd_vend || ' ' || val_vend FROM vendas WHERE serie = '002'"), "1.0000 12.5000");
    }
}

// A repeated reception replaces the day and does not add to it. The totals confirm it in memory as
// well: 3 coupons and 87, not 6 and 174.
TEST_F(Recepcao, ReceivingTwiceLeavesEveryTableIdentical)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    dialogs.clear();
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    EXPECT_EQ(dialogs.messages(), Sucesso);
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(totais.cupons, 3);
    EXPECT_EQ(totais.total, Money(87));
}

// Card payments of one coupon without NSU and authorisation are rows of their own, two alike ones included; a
// second reception of the same files stores none of them again.
TEST_F(Recepcao, CardPaymentsWithoutNsuOfOneCouponAreKeptApart)
{
    const QString xml = dia("33261211222333000181650010000000131425405050-001-nf.xml");
    // The payments are written in the document's free text, in place of the tax note. Four are
    // given, the last two identical, all with NSU and authorisation empty.
    ASSERT_TRUE(testfiles::writeBytes(
        xml, troca(testfiles::readBytes(xml), "Trib aprox R$ 5,00",
                   "Rede:VISA|NSU:|Cod.Autor:|Valor :50,00|Rede:MASTER|NSU:|Cod.Autor:|Valor :30,00|"
                   "Rede:CIELO|NSU:|Cod.Autor:|Valor :20,00|Rede:CIELO|NSU:|Cod.Autor:|Valor :20,00|")));
    // The brackets make a blank value visible: an empty NSU is stored as one space. `ordem`
    // separates payments that are otherwise equal, so the two CIELO rows of 20 get 1 and 2.
    const QString cupom13 =
        QStringLiteral("SELECT string_agg(concat_ws(' ', pdv, cartao, '[' || nsu || ']', '[' || autorizacao || ']', "
                       "valor, ordem), '; ' ORDER BY cartao, ordem) FROM cartaoanalitico WHERE nota = '000000013'");
    for (int vez = 1; vez <= 2; ++vez)
    {
        SCOPED_TRACE(vez);
        ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
        EXPECT_EQ(linhas(cupom13), "001 CIELO [ ] [ ] 20.0000 1; 001 CIELO [ ] [ ] 20.0000 2; "
                                   "001 MASTER [ ] [ ] 30.0000 1; 001 VISA [ ] [ ] 50.0000 1");
        // Four rows of coupon 13 plus the two of coupon 12, after the first pass and still after
        // the second.
        EXPECT_EQ(linhas("SELECT count(*) FROM cartaoanalitico"), "6");
    }
    // CIELO adds the 10 of coupon 12 to the two payments of 20: 10 + 20 + 20 = 50. Taking the
    // equal ones for a repeat would give 30.
    EXPECT_EQ(linhas("SELECT string_agg(cartao || ' ' || sum, '; ' ORDER BY cartao) FROM (SELECT cartao, sum(valor) "
                     "FROM cartaoanalitico GROUP BY cartao) s"),
              "CIELO 50.0000; MASTER 30.0000; REDE 8.5000; VISA 50.0000");
}

// A failure at the second terminal leaves every table as it was: the first terminal's zeroing is rolled back.
TEST_F(Recepcao, FailuresLeaveEveryTableAsBefore)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    const QByteArray original = testfiles::readBytes(dia("Cupons_261210_002.Log"));
    const QByteArray linha2 = original.mid(105, 103);
    // 100 000 coupons of 9 999 999 999,00: a total beyond the money range, not a wrapped negative one
    const QByteArray enorme = QByteArray(original.left(103)).replace(87, 10, "9999999999") + "\r\n";
    const struct
    {
        const char *nome;
        QByteArray arquivo;
        const char *sql;
        RecepcaoPdv::Resultado resultado;
        QStringList mensagens;
    } casos[] = {
        {"line of 96 characters",
         troca(original, linha2, linha2.left(96)),
         "",
         RecepcaoPdv::Resultado::Fechar,
         {"ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado",
          "Cupons_261210_002.Log: problema na linha 2", "Erro Atualização de Vendas passo 2",
          "Tente Novamente, persistindo, avise ao Suporte"}},
        {"total beyond the money range",
         original + enorme.repeated(100000),
         "",
         RecepcaoPdv::Resultado::Fechar,
         {"ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado",
          "Cupons_261210_002.Log: problema na linha 92239", "Erro Atualização de Vendas passo 2",
          "Tente Novamente, persistindo, avise ao Suporte"}},
        {"foreign CNPJ",
         troca(original, "11222333000181", "99888777000100"),
         "",
         RecepcaoPdv::Resultado::Parou,
         {"O Cupom de Cnpj 99888777000100 Não Pertence a Essa Loja"}},
        {"failing function",
         original,
         "DELETE FROM ean WHERE ean = '07891000000038'",
         RecepcaoPdv::Resultado::Fechar,
         {"Erro de Gravação Vendas, persistindo, avise ao Suporte",
          "Vendas: código de barras sem produto: 07891000000038", "Erro Atualização de Vendas passo 2",
          "Tente Novamente, persistindo, avise ao Suporte"}},
    };
    for (const auto &c : casos)
    {
        // The file is written anew for each case from the original bytes, so one damage does not
        // carry over into the next.
        ASSERT_TRUE(testfiles::writeBytes(dia("Cupons_261210_002.Log"), c.arquivo));
        if (*c.sql)
            exec(QString::fromLatin1(c.sql));
        exec("UPDATE vendas SET val_vend = val_vend"); // nothing changes the state between runs but the reception
        dialogs.clear();
        EXPECT_EQ(recebe(), c.resultado) << c.nome;
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.nome;
        EXPECT_EQ(tabelas(), antes) << c.nome;
        EXPECT_EQ(trava(), "000000") << c.nome;
    }
}

// A long day of terminal 002, in Windows-1252: coupons of 10 items over three barcodes, descriptions with a
// backslash, a tab, a "|" and an accented letter, and coupon 7 sent again at the end with other lines.
QByteArray diaLongo(int cupons)
{
    // Fills to the 103-character width and adds CR LF, so the builders below only give the fields
    // and not the padding.
    const auto linha = [](const QByteArray &s) { return s.leftJustified(103, ' ') + "\r\n"; };
    const char *const eans[] = {"07891000000014", "02000000123455", "07891000000038"};
    QByteArray out;
    const auto cupom = [&](int numero, const QByteArray &descricao)
    {
        const QByteArray n = QByteArray::number(numero).rightJustified(9, '0');
        // The access key without its last digit: 25 fixed digits, the 9 of the coupon number and 9
        // more make 43. The modulo 11 digit appended in the header completes the 44.
        const QByteArray chave = "3326121122233300018165002" + n + "142540505";
        out += linha("0000H" + n + "26121010:15:0010:16:30" + chave +
                     QByteArray::number(fiscal::digitoModulo11(QString::fromLatin1(chave))) + "-nf-ATV" + "125,00");
        // With the index taken modulo 3, items 1, 4, 7 and 10 fall on the second barcode and three
        // items on each of the others. One coupon thus sells 4, 3 and 3, which the expected sums
        // further down rely on.
        for (int i = 1; i <= 10; ++i)
            out += linha(QByteArray::number(i).rightJustified(4, '0') + 'V' + eans[i % 3] +
                         descricao.leftJustified(40, ' ') + "     12,50" + "     1,000" + "     12,50" +
                         "000 18,0510201");
        out += linha("9998F001Dinheiro              125,00");
        out += linha("9999TTroco                     0,00" + n);
    };
    for (int k = 1; k <= cupons; ++k)
        cupom(k, "CAF\xC9 \\ TAB\tX|Y " + QByteArray::number(k));
    // Uses the same number and so the same keys as coupon 7 above, but other descriptions. Storing
    // must keep these later lines.
    cupom(7, "REENVIADO");
    return out;
}

// A long coupon file is stored a block at a time: the rows are those of the whole file read at once (a key sent
// twice keeping its last line), the memory does not grow with the file, and a fault found after the first blocks
// went to the server leaves every table as before.
TEST_F(Recepcao, ALongDayIsStoredAsReadWhole)
{
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    const QString antes = tabelas();
    const QByteArray arquivo = diaLongo(8000); // 104,013 lines, 11 MB
    ASSERT_TRUE(testfiles::writeBytes(dia("Cupons_261210_002.Log"), arquivo));
    // The whole-file reader provides the expected rows and sums, so the streamed reception is
    // measured against it and not against a second hand-written list.
    const recepcao::LeituraCupons inteiro = recepcao::leCupons(*recepcao::leLinhas(dia("Cupons_261210_002.Log")),
                                                               "01", "261210", "002");
    ASSERT_TRUE(inteiro.completo);

    const struct
    {
        const char *nome;
        QByteArray arquivo;
        QStringList mensagens;
    } falhas[] = {
        {"ERR at the end", arquivo + "ERR\r\n",
         {"Cupons_261210_002.Log: problema na linha 104014", "Erro Atualização de Vendas passo 2",
          "Tente Novamente, persistindo, avise ao Suporte"}},
        {"line of 96 characters at the end", arquivo + arquivo.left(96) + "\r\n",
         {"ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado",
          "Cupons_261210_002.Log: problema na linha 104014", "Erro Atualização de Vendas passo 2",
          "Tente Novamente, persistindo, avise ao Suporte"}},
    };
    for (const auto &f : falhas)
    {
        ASSERT_TRUE(testfiles::writeBytes(dia("Cupons_261210_002.Log"), f.arquivo));
        dialogs.clear();
        EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Fechar) << f.nome;
        EXPECT_EQ(dialogs.messages(), f.mensagens) << f.nome;
        EXPECT_EQ(tabelas(), antes) << f.nome;
        EXPECT_EQ(trava(), "000000") << f.nome;
    }

    ASSERT_TRUE(testfiles::writeBytes(dia("Cupons_261210_002.Log"), arquivo));
    // a stored line the file no longer has stays: gone first, so the terminal's rows are the file's
    exec("DELETE FROM cupons WHERE substr(id_pk, 9, 3) = '002'");
    // Measured when the expected result is already in memory, so that its size is part of the
    // baseline and only the growth during the reception counts.
    const qint64 rss = piso::memoriaKb("VmRSS:");
    // The peak is reset after the baseline is read; otherwise the earlier whole-file read would
    // already have set a higher one.
    piso::zeraPico();
    dialogs.clear();
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido) << dialogs.messages().join(" / ").toStdString();
    // the whole file held as lines and again as keyed rows takes about 90 MB
    EXPECT_LT(piso::memoriaKb("VmHWM:") - rss, 20 * 1024);

    // Inserting an existing key replaces its value, so the map keeps the last line for each key,
    // the same rule the table must follow.
    QMap<QString, QString> esperado;
    for (const QString &l : inteiro.linhas)
        esperado.insert(l.section(u'|', 0, 0), l.section(u'|', 1));
    // The resent coupon adds no keys: 8000 coupons of 13 lines give 104 000 rows out of 104 013
    // lines.
    ASSERT_EQ(esperado.size(), 8000 * 13);
    // The stored text of an item opens with the 14-character barcode, so the description starts at
    // offset 14.
    ASSERT_EQ(esperado.value("012612100020000000071A0001V").mid(14, 9), "REENVIADO");
    // The bar inside the description has become a space, since the bar separates the fields of a
    // row. Backslash and tab are kept, and the Windows-1252 byte C9 reads as É.
    ASSERT_TRUE(esperado.value("012612100020000000081A0001V").startsWith("02000000123455CAFÉ \\ TAB\tX Y 8"));
    QStringList guardado;
    db::DbQuery q(&conn);
    q.setSql("SELECT id_pk, reg FROM cupons WHERE substr(id_pk, 9, 3) = '002'");
    for (q.Open(); !q.Eof(); q.Next())
        guardado << q.Fields(0).AsString() + u'|' + q.Fields(1).AsString();
    guardado.sort();
    QStringList lista;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        lista << it.key() + u'|' + it.value();
    lista.sort();
    // Compared as a single truth value so that a failure prints the two sizes and not a hundred
    // thousand rows.
    EXPECT_TRUE(guardado == lista) << guardado.size() << " rows against " << lista.size();
    // Sums count coupon 7 twice, although its lines are stored once: 8001 coupons times 4 items is
    // 32 004, at 12,50 each 400 050. The other barcodes give 8001 times 3, which is 24 003.
    EXPECT_EQ(inteiro.somadas, QStringList({"02000000123455|32004|400050", "07891000000038|24003|300037.5",
                                            "07891000000014|24003|300037.5"}));
    // The same sums by product, with the pack factor applied to product 1: 24 003 times 6 is 144
    // 018 units.
    EXPECT_EQ(linhas("SELECT string_agg(id_prod || ' ' || qtd_vend || ' ' || qtd_unid || ' ' || val_vend, '; ' "
                     "ORDER BY id_prod) FROM vendas WHERE serie = '002'"),
              "1 24003.0000 144018.0000 300037.5000; 2 32004.0000 32004.0000 400050.0000; "
              "3 24003.0000 24003.0000 300037.5000");
}

// A card step that fails after the sales were stored keeps the sales and customers and ends naming what was not
// stored or read, never with the success text.
TEST_F(Recepcao, AFailedCardStepEndsNamingWhatFailed)
{
    const QString xml13 = dia("33261211222333000181650010000000131425405050-001-nf.xml");
    const QByteArray original13 = testfiles::readBytes(xml13);
    // a server function that refuses, put in place of the real one and put back after the case
    auto recusa = [](const char *funcao, const char *args, const char *texto)
    {
        // The real function is renamed first, since the substitute takes over its name and
        // argument types. The substitute answers with a text other than "Ok", which the reception
        // takes as a refusal.
        return QStringLiteral("ALTER FUNCTION %1(%2) RENAME TO %1_real; CREATE FUNCTION %1(%2) RETURNS text "
                              "LANGUAGE sql AS $$ SELECT '%3'::text $$;")
            .arg(QLatin1String(funcao), QLatin1String(args), QString::fromUtf8(texto));
    };
    auto repoe = [](const char *funcao, const char *args)
    {
        // The substitute must be dropped before the real function can have its name back, as two
        // functions with the same name and arguments cannot exist.
        return QStringLiteral("DROP FUNCTION %1(%2); ALTER FUNCTION %1_real(%2) RENAME TO %1;")
            .arg(QLatin1String(funcao), QLatin1String(args));
    };
    // The last field is the number of card transactions left. Refused totals leave 0 as well, so
    // transactions and totals stand or fall together for a terminal. The unreadable document, cut
    // off before its closing tags, loses only itself: the two payments of coupon 12 are stored.
    const struct
    {
        const char *nome;
        QString antes, depois;
        QByteArray arquivo13;
        QStringList mensagens;
        const char *cartoes;
    } casos[] = {
        {"card transactions refused",
         recusa("ins_tef_001", "text, text, text", "TEF: recusado"),
         repoe("ins_tef_001", "text, text, text"),
         original13,
         {"Erro de Gravação TEF, persistindo, avise ao Suporte", "TEF: recusado",
          "ATENÇÃO: Recepção Incompleta. Transações TEF não Gravadas (Caixa 001). Repita o Procedimento e Avise ao "
          "Suporte"},
         "0"},
        {"card totals refused",
         recusa("ins_teftaxas_001", "text, text, text, text", "Taxas TEF: recusado"),
         repoe("ins_teftaxas_001", "text, text, text, text"),
         original13,
         {"Erro de Gravação TEF Taxas, persistindo, avise ao Suporte", "Taxas TEF: recusado",
          "ATENÇÃO: Recepção Incompleta. Transações e Taxas TEF não Gravadas (Caixa 001). Repita o Procedimento e "
          "Avise ao Suporte"},
         "0"},
        {"an NFC-e file not read",
         {},
         {},
         "<nfeProc><infAdic><infCpl>Rede:CIELO|NSU:1|Cod.Autor:A|Valor :5,00|",
         {"ATENÇÃO: Recepção Incompleta. XML não Lido: 33261211222333000181650010000000131425405050-001-nf.xml. "
          "Repita o Procedimento e Avise ao Suporte"},
         "2"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Emptied for each case so that the counts below come from this reception alone; the
        // substitute function is put in place by the same call.
        exec("DELETE FROM vendas; DELETE FROM cupons; DELETE FROM cli_fidelizado; DELETE FROM cartaoanalitico;" +
             c.antes);
        ASSERT_TRUE(testfiles::writeBytes(xml13, c.arquivo13));
        dialogs.clear();
        EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Incompleto);
        // The three warnings appear as usual, then the failure takes the place of the success text
        // at index 3.
        EXPECT_EQ(dialogs.messages(), QStringList({Sucesso[0], Sucesso[1], Sucesso[2]}) + c.mensagens);
        EXPECT_EQ(dialogs.lastTitle(), "Recepção de Vendas");
        // what was stored before the card step stays
        EXPECT_EQ(linhas("SELECT (SELECT count(*) FROM vendas) || ' ' || (SELECT count(*) FROM cupons) || ' ' || "
                         "(SELECT count(*) FROM cli_fidelizado) || ' ' || (SELECT count(*) FROM cartaoanalitico)"),
                  QStringLiteral("4 61 3 ") + QLatin1String(c.cartoes));
        EXPECT_EQ(trava(), "000000");
        // Puts the real function back before the next case, which would otherwise meet two
        // refusals at once.
        if (!c.depois.isEmpty())
            exec(c.depois);
    }
}

// With TemTEF=0 the card step is left out: its warning does not appear, and neither card nor
// customer rows are stored. The payment totals are still there, so they do not depend on that
// step.
TEST_F(Recepcao, WithoutTefNoCardOrCustomerIsRead)
{
    testfiles::writeBytes(gravacao + "/Config_Tarvela-001.Ini",
                          "[EMITENTE]\r\nEmit_Cnpj=11.222.333/0001-81\r\n[TEF]\r\nTemTEF=0\r\n");
    ASSERT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    EXPECT_EQ(dialogs.messages(), QStringList({Sucesso[0], Sucesso[1], Sucesso[3]}));
    EXPECT_EQ(linhas("SELECT (SELECT count(*) FROM cartaoanalitico) || ' ' || (SELECT count(*) FROM cli_fidelizado) "
                     "|| ' ' || (SELECT count(*) FROM finalizadoraspdv)"),
              "0 0 3");
}

// The terminal's configuration saved with a byte order mark gives its CNPJ; one with a NUL byte is refused, named,
// before anything is written.
TEST_F(Recepcao, TheTerminalConfigurationWithAByteOrderMarkOrANulByte)
{
    const QString ini = gravacao + "/Config_Tarvela-001.Ini";
    const QString antes = tabelas();
    // The length 60 is passed because the text contains a NUL; without it the array would end in
    // the middle of the CNPJ. It must be counted again if the text is changed.
    ASSERT_TRUE(testfiles::writeBytes(ini, QByteArray("[EMITENTE]\r\nEmit_Cnpj=11.222.333\0/0001-81\r\n[TEF]\r\n"
                                                      "TemTEF=1\r\n",
                                                      60)));
    // Refused with a result of its own, unlike a fault in a coupon file, which ends as Fechar with
    // the two step messages.
    EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Recusado);
    EXPECT_EQ(dialogs.messages(), QStringList{"Config_Tarvela-001.Ini: a linha 2 tem um byte nulo e não foi lida"});
    EXPECT_EQ(tabelas(), antes);
    dialogs.clear();
    ASSERT_TRUE(testfiles::writeBytes(
        ini, "\xEF\xBB\xBF[EMITENTE]\r\nEmit_Cnpj=11.222.333/0001-81\r\n[TEF]\r\nTemTEF=1\r\n"));
    EXPECT_EQ(recebe(), RecepcaoPdv::Resultado::Concluido);
    EXPECT_EQ(dialogs.messages(), Sucesso);
}

// Runs each check of the window that comes before the first write, then an invalid date, then the
// consult. After the refusals both the sales and the lock table must still be empty.
TEST_F(Recepcao, RefusalsBeforeAnythingIsWritten)
{
    TfrmRecePDV_Mono w(raiz(), meios());
    w.agora = [] { return Agora; };
    w.show();
    // The statements add up from case to case: the fifth gives the store another CNPJ, and the
    // sixth has to restore it, or the configuration check would refuse before the end of day is
    // looked at.
    const struct
    {
        const char *nome;
        const char *loja;
        const char *data;
        const char *sql;
        const char *mensagem;
        const char *titulo;
    } casos[] = {
        {"no store", "", "10/12/2026", "", "Selecione a Loja", "ERP Velquor"},
        {"no right on the store", "03", "10/12/2026", "", "Usuário sem Permissão para Acessar a Loja 03",
         "Seleção de Loja"},
        {"short date", "01", "10/12", "", "Informe a Data Corretamente, por Gentileza", "Data de Recepção"},
        {"no configuration", "02", "10/12/2026", "", "Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs",
         "Leitura de Tabela de Configuração PDV"},
        {"configuration of another store", "01", "10/12/2026",
         "UPDATE lojas SET cnpj = '99888777000100' WHERE id_loja = 1",
         "Cnpj da Loja difere da Configuração Local. Local = 11222333000181 Cupom 99888777000100",
         "Leitura de Tabela de Configuração PDV"},
        {"later end of day", "01", "10/12/2026",
         "UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
         "INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) VALUES "
         "(1, 1, '261211', '07:00:00', '261212', '07:30:00', 1)",
         "CUIDADO: Existe Fim de dia Posterior 11/12/26 Feito em 12/12/26 as 07:30:00", "Fim de Dia"},
    };
    exec("INSERT INTO lojas (id_loja, razao_soc, fantasia, uf, regime) VALUES (3, 'SUL', 'SUL', 'RJ', '3')");
    // The user may enter stores 01 and 02 only, so store 03, inserted just above, exists but is
    // refused for lack of right.
    entra({QStringLiteral("quilpo"),
           QStringLiteral("ADMINISTRADOR"),
           QStringLiteral("8416"),
           {QStringLiteral("01"), QStringLiteral("02")},
           1});
    testsupport::mostra(w);
    for (const auto &c : casos)
    {
        if (*c.sql)
            exec(QString::fromLatin1(c.sql));
        // Index -1 clears the selection, which is how the case without a store is made.
        w.cb_Lojas->setCurrentIndex(*c.loja ? item(w.cb_Lojas, QString::fromLatin1(c.loja)) : -1);
        w.edt_Inicial->setText(QString::fromLatin1(c.data));
        dialogs.clear();
        w.Btc1Click();
        EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(),
                  QString::fromUtf8(c.titulo) + ": " + QString::fromUtf8(c.mensagem))
            << c.nome;
        // A single message: the checks stop at the first one that fails.
        EXPECT_EQ(dialogs.messages().size(), 1) << c.nome;
        EXPECT_TRUE(w.Btc1->isEnabled()) << c.nome;
    }
    EXPECT_EQ(linhas("SELECT count(*) FROM vendas"), "0");
    // Not even a lock row was made, so these refusals come before the store's lock is taken.
    EXPECT_EQ(linhas("SELECT count(*) FROM tab_proc"), "0");
    w.edt_Inicial->setText("32/12/26");
    // A day of 32 cannot be a date; the handler reports it and empties the field, so the wrong
    // text does not remain for a later click.
    w.edt_InicialKeyPress();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), "Entrada de Dados: Data Inválida");
    EXPECT_EQ(w.edt_Inicial->text(), "");

    // the consult lists the terminals and asks nothing
    exec("DELETE FROM logfimdia");
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.edt_Inicial->setText("10/12/2026");
    dialogs.clear();
    // Lists the terminals with the stamps they had before, 09/12/2026 at 22:10:00 for terminal
    // 001, and leaves the figures empty because nothing is received.
    w.btcConsultaClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(fila(w.StringGrid1, 1), QStringList({"001", "09/12/2026", "22:10:00", "", "", "", "", "", ""}));
    EXPECT_EQ(linhas("SELECT count(*) FROM vendas"), "0");
}

// Opens the day closing text of a terminal from its grid row, then tries a terminal without such a
// file and an incomplete date.
TEST_F(Recepcao, DayClosingReportViewer)
{
    TfrmRecePDV_Mono w(raiz(), meios());
    w.show();
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.cb_LojasChange();
    w.edt_Inicial->setText("10/12/2026");
    // The consult fills the grid, which the double click needs to know the terminal of the row.
    w.btcConsultaClick();
    QString texto;
    // Set before the double click because the window is modal: the call does not return until it
    // closes, so its contents have to be copied from inside this function.
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *z = qobject_cast<TConsulta_Z *>(d);
            d->show();
            texto = z->lbl_PDV->text() + "\n" + z->Memo1->toPlainText();
            d->grab().save(testsupport::snapshotPath(QStringLiteral("i66-Consulta_Z.png")));
            return 0;
        });
    w.StringGrid1DblClick(1);
    EXPECT_EQ(texto, "Encerramento PDV 001\nREDUCAO Z - CAIXA 001\nMOVIMENTO 10/12/2026\nTOTAL VENDIDO      74,50\n"
                     "CANCELADOS         25,00");
    dialogs.clear();
    // Terminal 002 has no closing file for the day, so the message gives the full path looked for,
    // made of the folder, the date and the terminal.
    w.StringGrid1DblClick(2);
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(),
              "Visualizão Encerramento: Não encontrei o Encerramento do Caixa " + gravacao +
                  "/261210/Z-261210-002.Log");
    // The date is checked before the file: row 1 has a closing report, yet an incomplete date
    // stops the viewer first.
    w.edt_Inicial->setText("10/12");
    w.StringGrid1DblClick(1);
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Data do Movimento");
}
} // namespace
