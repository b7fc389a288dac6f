/*
 * Checks what happens when a stored price has moved between the moment a window read it and the
 * moment it is written. The first two tests call gravaPrecos and textoPrecosMudaram directly, with
 * lines built by hand. The third drives the real window while a second connection, on its own
 * thread, holds an uncommitted change to the same price. The last one opens the windows through
 * the menu and fills them from the product look-up. All of them share the fixture's database and
 * its dialog script, whose answers must be queued before the click that asks for them.
 */
#include "Precificacao.h"
#include "EscolheProduto.h"
#include "core/janelas/ColorButton.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/StringGrid.h"
#include "pricing/Registro.h"
#include "pricing/precos/frm_AltPrecosIguais.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QLineEdit>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace precos;

namespace
{
// Starts with a full stop because it is glued straight to the last change named, so each expected
// message can be written as head, list and this tail.
const QString Refeito = QStringLiteral(". Nenhum Preço foi Gravado: Carregue Novamente e Refaça a Alteração");

// Inside the tests the plain name PrecoMudado means this fixture, so the struct of the same name
// has to be written precos::PrecoMudado.
class PrecoMudado : public testsupport::ComLimitado<testsupport::Precificacao>
{
protected:
    void SetUp() override
    {
        testsupport::ComLimitado<testsupport::Precificacao>::SetUp();
    }
    // Ordering by the old price puts successive changes of one price in sequence when it rises: 10
    // to 11 comes before 11 to 12, whoever made them.
    QString log()
    {
        return scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, id_usuario, preco_ant, preco_atu), '; ' "
                      "ORDER BY preco_ant, id_usuario) FROM alt_precos");
    }
    // A snapshot of all store prices in one string, so that one comparison before and after shows
    // whether a write touched any row.
    QString precos() { return scalar("SELECT string_agg(id_prodext || ' ' || venda, '; ' ORDER BY id_prodext) FROM prodext"); }
    // Types as a user would: the row must be entered first, then each character arrives as key
    // text with key code 0, and Return closes the entry. Row 0 holds the headings, so row 1 is the
    // first store.
    static void digita(TfrmAltPrecosProd &w, int row, const char *preco)
    {
        w.entraLinha(row);
        for (const char *c = preco; *c; ++c)
            w.teclaGrade(0, QString(QChar::fromLatin1(*c)));
        w.teclaGrade(Qt::Key_Return, QStringLiteral("\r"));
    }
};

// The write refuses, with nothing written, when a stored price is no longer the one the lines read; prices compare
// as the windows show them (two decimals), and a store without a row is no refusal.
TEST_F(PrecoMudado, TheWriteComparesWhatTheWindowRead)
{
    // The SQL in antes plays the other user and runs before the write; an empty mensagem means
    // that the write must go through. In the last case both prices go up by 1, and product 100 in
    // store 02 stands in two lines but is named once.
    const struct
    {
        const char *nome;
        QString antes;
        QList<LinhaGravacao> linhas;
        QString mensagem;
    } casos[] = {
        {"unchanged", "", {linhaGravacao(100, "01", Money(10), Money(12), Money(8))}, ""},
        {"a third decimal nobody sees", "UPDATE prodext SET venda = 10.001 WHERE id_prodext = '000000010001'",
         {linhaGravacao(100, "01", Money(10), Money(12), Money(8))}, ""},
        {"no store row", "", {linhaGravacao(100, "04", Money(10), Money(12), Money(8))}, ""},
        {"one changed",
         "UPDATE prodext SET venda = 11 WHERE id_prodext = '000000010001'",
         {linhaGravacao(100, "01", Money(10), Money(12), Money(8)), linhaGravacao(101, "01", Money(5), Money(6), Money(3))},
         "Preço Alterado por Outro Usuário depois da Leitura: Produto 100 Loja 01 de 10,00 para 11,00" + Refeito},
        {"two changed, one of them in two lines",
         "UPDATE prodext SET venda = venda + 1 WHERE id_prodext IN ('000000010002', '000000010102')",
         {linhaGravacao(100, "02", Money(10), Money(12), Money(8)), linhaGravacao(100, "02", Money(10), Money(12), Money(8)),
          linhaGravacao(101, "02", Money(5), Money(6), Money(3))},
         "Preços Alterados por Outro Usuário depois da Leitura: Produto 100 Loja 02 de 10,00 para 11,00; "
         "Produto 101 Loja 02 de 5,00 para 6,00" + Refeito},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        if (!c.antes.isEmpty())
            exec(c.antes);
        // Taken after the other user's change, so that change counts as the state a refused write
        // has to leave alone.
        const QString guardados = precos();
        Gravacao g;
        g.linhas = c.linhas;
        g.padroes = padroesDistintos(g.linhas);
        try
        {
            gravaPrecos(dm.FDConnection1, Editor::Produto, g, 7, QDate(2026, 12, 14), QTime(9, 0));
            // Reached when nothing was thrown, so a case that expects a refusal fails here.
            EXPECT_TRUE(c.mensagem.isEmpty());
        }
        catch (const PrecosMudaram &m)
        {
            // An unexpected refusal also fails here, because its text is compared with an empty
            // one.
            EXPECT_EQ(m.texto, c.mensagem);
            EXPECT_EQ(precos(), guardados);
            EXPECT_EQ(scalar("SELECT count(*) FROM alt_precos"), "0");
        }
        // Puts the prices back for the next case: 10 for product 100 and 5 for the others, then
        // the two exceptions. The key is the product in ten digits and the store in two, so
        // 000000010003 is product 100 in store 03 and 000000010201 is product 102 in store 01.
        exec("DELETE FROM alt_precos; UPDATE prodext SET venda = CASE id_prod WHEN 100 THEN 10 ELSE 5 END; "
             "UPDATE prodext SET venda = 11 WHERE id_prodext = '000000010003'; "
             "UPDATE prodext SET venda = 6 WHERE id_prodext = '000000010201'");
    }
}

// The one wording of a refused price, the note entry's and the price windows': the first ten changes named, the
// rest counted, prices as the windows show them.
TEST_F(PrecoMudado, TheRefusalNamesTenChangesAndCountsTheRest)
{
    QList<precos::PrecoMudado> mudados;
    QStringList itens;
    for (int i = 0; i < 12; ++i)
    {
        // Raw money counts ten-thousandths: 12345000 is 1.234,50, and 1000 + i * 10000 is i,10.
        // The store runs from 01 to 09 and starts again, so the tenth change is in store 01 once
        // more.
        mudados << precos::PrecoMudado{100 + i, QStringLiteral("0%1").arg(i % 9 + 1), Money::fromRaw(12345000),
                                       Money::fromRaw(1000 + i * 10000)};
        if (i < 10)
            itens << QStringLiteral("Produto %1 Loja 0%2 de 1.234,50 para %3,10").arg(100 + i).arg(i % 9 + 1).arg(i);
    }
    EXPECT_EQ(textoPrecosMudaram(dm.FDConnection1, mudados),
              "Preços Alterados por Outro Usuário depois da Leitura: " + itens.join("; ") + "; e mais 2" + Refeito);
    // A single change takes the singular wording and has no count at the end.
    EXPECT_EQ(textoPrecosMudaram(dm.FDConnection1, mudados.mid(0, 1)),
              "Preço Alterado por Outro Usuário depois da Leitura: Produto 100 Loja 01 de 1.234,50 para 0,10" +
                  Refeito);
}

// Two workstations change the price of product 100 in store 01 from the per-product window, both having read 10,00.
// The other one saves first and still holds its transaction when this one saves: this one waits, is refused with
// the prices named and writes nothing; loaded again it saves over the other's price.
TEST_F(PrecoMudado, TwoWorkstationsChangingOnePriceTheSecondIsRefused)
{
    pricing::registraJanelas();
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {QStringLiteral("TfrmAltPrecosProd")});
    // This workstation logs as user 7 and the other one as user 9, which tells their log rows
    // apart.
    sessao().idUsuario = 7;
    auto *w = abrePeloMenu<TfrmAltPrecosProd>(QStringLiteral("TfrmAltPrecosProd"));
    ASSERT_NE(w, nullptr);
    w->edt_IdProd->setText(QStringLiteral("100"));
    w->edt_IdProdEnter();
    w->Btc1Click();
    ASSERT_EQ(w->StringGrid->Cells(ColVenda, 1), "10,00");
    // Typed but not saved: the window goes on holding 10,00 as the price it read, which is what
    // the save will compare.
    digita(*w, 1, "12");

    // The two flags order the threads: pronta says that the other change is in place but
    // uncommitted, and esperou says that a session was seen waiting for a lock.
    std::atomic<bool> pronta{false};
    std::atomic<bool> esperou{false};
    // The thread uses locals of this test by reference and must be joined before the test leaves.
    // An ASSERT that returned between here and the join would destroy a running thread and end the
    // program.
    std::thread outra(
        [&]
        {
            db::DbConnection c;
            c.setParams(database->params());
            c.open();
            db::DbTransaction tx(c);
            c.execScript("UPDATE prodext SET venda = 11 WHERE id_prodext = '000000010001';"
                         "INSERT INTO alt_precos (id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, "
                         "cust_impo) VALUES (100, 1, 9, '261231', '09:00:00', 10, 11, 8)");
            // Set after the UPDATE has run, so the row is already locked when the window starts
            // its save.
            pronta = true;
            // The watching runs on a connection of its own, apart from the open transaction.
            db::DbConnection olha;
            olha.setParams(database->params());
            olha.open();
            db::DbQuery q(&olha);
            // Gives up after 500 looks 10 ms apart, about five seconds or a little more. The
            // commit then happens anyway, so a save that never waits leads to a failed check and
            // not to a hang.
            for (int i = 0; i < 500 && !esperou; ++i)
            {
                q.Open("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                       "wait_event_type = 'Lock'");
                esperou = q.Fields(0).AsString() != "0";
                q.Close();
                if (!esperou)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Releases the row, and the waiting save goes on to find 11 where it had read 10.
            tx.commit();
        });
    while (!pronta)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes(); // the family
    // Blocks this thread until the other one commits, which is why the other change cannot be made
    // from here.
    w->Btc2Click();
    outra.join();
    EXPECT_TRUE(esperou) << "this workstation never waited on the other";
    EXPECT_EQ(dialogs.lastMessage(),
              "Preço Alterado por Outro Usuário depois da Leitura: Produto 100 Loja 01 de 10,00 para 11,00" + Refeito);
    EXPECT_EQ(dialogs.lastTitle(), "Alteração de Preços");
    EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prodext = '000000010001'"), "11.0000");
    // The family was accepted too, so product 101 still at 5 shows that the refusal covers the
    // linked products as well.
    EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prodext = '000000010101'"), "5.0000");
    EXPECT_EQ(log(), "100 1 9 10.0000 11.0000");
    EXPECT_TRUE(w->Btc1->isEnabled());
    w->resize(1366, 768);
    testsupport::fotografa(w, QStringLiteral("TfrmAltPrecosProd-recusado"));

    // loaded again, the change goes over the other's price
    w->Btc1Click();
    // The second load makes 11,00 the price read, so the same typed 12 now passes the comparison.
    EXPECT_EQ(w->StringGrid->Cells(ColVenda, 1), "11,00");
    digita(*w, 1, "12");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    w->Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Preços Alterados de 1 Produtos");
    EXPECT_EQ(log(), "100 1 9 10.0000 11.0000; 100 1 7 11.0000 12.0000");
}

// The per-product price windows as the main menu opens them: the product chosen in the product look-up comes back
// into the window.
TEST_F(PrecoMudado, TheProductLookUpFillsThePerProductWindows)
{
    pricing::registraJanelas();
    const QString produto = QStringLiteral("TfrmAltPrecosProd");
    const QString iguais = QStringLiteral("TfrmAltPrecosIguais");
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {produto, iguais});
    for (const QString &nome : {produto, iguais})
    {
        SCOPED_TRACE(nome.toStdString());
        auto *w = abrePeloMenu<TAltPrecosProdBase>(nome);
        ASSERT_NE(w, nullptr);
        // The choice is prepared before the click, because the click is what opens the look-up.
        testsupport::escolheProduto(dialogs, QStringLiteral("100"), QStringLiteral("PRODUTO 100"));
        w->btn_ConsProd->click();
        EXPECT_EQ(w->edt_IdProd->text(), QStringLiteral("100"));
        EXPECT_EQ(w->edt_DescProd->text(), QStringLiteral("PRODUTO 100"));
    }
}
} // namespace
