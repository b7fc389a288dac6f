/*
 * Prints the three customer reports, by customer, by product and by customer with products, and
 * checks their rows, dates, refusals and windows. All three are kinds of the same window, and
 * imprime() runs it whole: it sets the dates, queues the confirmation and the reading of the
 * preview, and presses the print button. A window closes after its print and is destroyed later,
 * when the deferred deletion is delivered, so the tests deliver it themselves before checking that
 * it is gone. The last test opens the reports from the menu as a user with few rights.
 */
#include "Abc.h"
#include "core/KeyTyping.h"
#include "reports/abc/frm_AbcClientes.h"
#include "reports/Registro.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
class AbcClientes : public testsupport::Abc
{
protected:
    // The five coupons are the source of all totals below. The CPF customer spends 20 and 6.5 in
    // January and 10 in March, the CNPJ customer 100 on 1 February, and the unregistered one 3 in
    // January on an EAN that is not registered either.
    void SetUp() override
    {
        Abc::SetUp();
        // a CPF as the reception stores it (11 digits) registered padded to 14; a CNPJ beginning "000"; an
        // unregistered customer
        exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('00012345678909', 'JOSE DA SILVA'), "
             "('00098765000106', 'MERCADINHO ZERO LTDA');"
             "INSERT INTO ean (ean, id_prod) VALUES ('7890000000017', 1), ('7890000000024', 2);"
             "INSERT INTO cli_fidelizado (chave, cpf, ean, qtde, valtot, datvend, id_loja) VALUES "
             "('1', '12345678909', '7890000000017', 2, 20, '240115', 1), "
             "('2', '12345678909', '7890000000024', 1, 6.5, '240120', 2), "
             "('3', '00098765000106', '7890000000017', 10, 100, '240201', 1), "
             "('4', '55566677720', '7899999999999', 1, 3, '240110', 1), "
             "('5', '12345678909', '7890000000017', 1, 10, '240301', 1)");
    }
    // A window that closes itself after the print lives on the heap.
    TfrmAbcClientes &nova(const TfrmAbcClientes::Relatorio &relatorio)
    {
        // The reference is good until the window's deferred deletion is delivered; after that just
        // the QPointer in the list can tell that it is gone.
        auto *w = new TfrmAbcClientes(raiz(), meios(), relatorio);
        m_janelas << w;
        return *w;
    }
    void TearDown() override
    {
        // Windows closed by their print have left a null behind, and the others are deleted here,
        // before the base fixture they were built on is torn down.
        for (const QPointer<QWidget> &w : m_janelas)
            delete w.data();
        Abc::TearDown();
    }
    QList<QPointer<QWidget>> m_janelas;

    // Everything has to be queued before Btc1Click(): the yes to the confirmation first, then the
    // reading of the preview, which fills linhas while the click is still running.
    QStringList imprime(TfrmAbcClientes &w, const QString &ini, const QString &fim, const QStringList &campos,
                        QString *texto = nullptr)
    {
        w.edt_Inicial->setText(ini);
        w.edt_Final->setText(fim);
        QStringList linhas;
        QString t;
        dialogs.answerYes();
        capturaPreview(relatorios.frxReport11, campos, linhas, t);
        w.Btc1Click();
        if (texto)
            *texto = t;
        return linhas;
    }
};

TEST_F(AbcClientes, CustomersRankedWithTheCpfCustomerNamed)
{
    // Held by a QPointer of the test's own, so that the end of the window can be seen below.
    QPointer<TfrmAbcClientes> w = new TfrmAbcClientes(raiz(), meios(), TfrmAbcClientes::Clientes);
    QString texto;
    // The final date is typed without bars and read as 01/02/2024, and that day is included, since
    // the coupon of 100 falls on it. The order is by value, largest first. The coupon's 11-digit
    // CPF finds the customer registered with 14 digits, and the unregistered one keeps its row
    // with an empty name.
    EXPECT_EQ(imprime(*w, "01/01/2024", "010224", {"razaosocial", "totcli", "cpf"}, &texto),
              (QStringList{"MERCADINHO ZERO LTDA|100.00|00098765000106", "JOSE DA SILVA|26.50|12345678909",
                           "|3.00|55566677720"}));
    // The confirmation is a question, which messages() leaves out and shown() holds.
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Confirma Impressão ?"));
    report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("Loja")).toString(), QStringLiteral("MATRIZ CENTRO"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataIni")).toString(), QStringLiteral("01/01/24"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataFim")).toString(), QStringLiteral("01/02/24"));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE DA SILVA"))) << texto.toStdString();
    // the window closes after the print
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Null just after the deferred deletion was delivered by hand, as no event loop runs here to
    // do it.
    EXPECT_TRUE(w.isNull());

    auto &p = nova(TfrmAbcClientes::Produtos);
    // January alone: the 10 units of 1 February stay out, so ARROZ shows 2.00. An EAN without a
    // product keeps its row with an empty description.
    EXPECT_EQ(imprime(p, "010124", "310124", {"ean", "descricao", "totqtde", "totvend"}),
              (QStringList{"7890000000017|ARROZ 5KG|2.00|20.00", "7890000000024|FEIJAO 1KG|1.00|6.50",
                           "7899999999999||1.00|3.00"}));
}

TEST_F(AbcClientes, DatesAndRefusals)
{
    auto &w = nova(TfrmAbcClientes::Clientes);
    w.show();
    w.edt_Inicial->setText(QStringLiteral("010224"));
    QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("01/02/2024"));
    // An incomplete date and an empty one are treated alike: each gives the message and leaves the
    // edit empty.
    for (const char *digitado : {"0102", ""})
    {
        w.edt_Final->setText(QLatin1String(digitado));
        QTest::keyClick(w.edt_Final, Qt::Key_Return);
        EXPECT_TRUE(w.edt_Final->text().isEmpty());
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{"Data Inválida", "Data Inválida"}));

    // A start after the end, and a start that is incomplete. The print button checks the dates
    // itself, as no Return was pressed on these edits.
    for (const auto &[ini, fim] : {std::pair{"01/02/2024", "15/01/2024"}, std::pair{"0102", "15/01/2024"}})
    {
        dialogs.clear();
        w.edt_Inicial->setText(QLatin1String(ini));
        w.edt_Final->setText(QLatin1String(fim));
        w.Btc1Click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Checagem de Datas"));
    }
    dialogs.clear();
    // No coupon falls in June.
    w.edt_Inicial->setText(QStringLiteral("01/06/2024"));
    w.edt_Final->setText(QStringLiteral("30/06/2024"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento na Data"});

    // no to the confirmation: the window stays with its dates
    dialogs.clear();
    w.edt_Inicial->setText(QStringLiteral("15/01/2024"));
    w.edt_Final->setText(QStringLiteral("01/02/2024"));
    // The dates take in coupons this time, so the print gets as far as its question.
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("15/01/2024"));

    // every store's coupons: a user of one store only is asked as well (the reports have no store right)
    dialogs.clear();
    // The dates are still in the window after the no, so the new user prints with the same period.
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The single dialog is the confirmation: no refusal for the store came before it.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(AbcClientes, OneCustomerByCpfOrByACnpjBeginningWithZeros)
{
    const QStringList campos = {"cpf", "razaosocial", "ean", "id_prod", "qtdetot", "vltot"};
    auto &w = nova(TfrmAbcClientes::ClientesProdutos);
    w.show();
    // Return strips the punctuation and fills with zeros on the left: 123.456.789-09 has 11 digits
    // and becomes 00012345678909, the form in which the customer is registered.
    w.edt_CnpjFab->setText(QStringLiteral("123.456.789-09"));
    QTest::keyClick(w.edt_CnpjFab, Qt::Key_Return);
    EXPECT_EQ(w.edt_CnpjFab->text(), QStringLiteral("00012345678909"));
    EXPECT_EQ(w.edt_RazaoFab->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    QStringList linhas = imprime(w, "01/01/2024", "31/03/2024", campos);
    // Sorted because this test is about which rows come, not about their order. Coupons 1 and 5
    // share customer and EAN and are added up: 2 + 1 units and 20 + 10 in value.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"12345678909|JOSE DA SILVA|7890000000017|1|3.00|30.00",
                                   "12345678909|JOSE DA SILVA|7890000000024|2|1.00|6.50"}));

    auto &z = nova(TfrmAbcClientes::ClientesProdutos);
    // The hard case: beginning with "000", this CNPJ looks like a padded CPF, but its coupon is
    // stored with all 14 digits and must still be found.
    z.edt_CnpjFab->setText(QStringLiteral("00098765000106"));
    EXPECT_EQ(imprime(z, "01/01/2024", "31/03/2024", campos),
              QStringList{"00098765000106|MERCADINHO ZERO LTDA|7890000000017|1|10.00|100.00"});

    // fourteen zeros: every customer, the edit emptied
    auto &todos = nova(TfrmAbcClientes::ClientesProdutos);
    todos.show();
    // Return on the empty edit fills it with zeros, and no customer answers to that number, hence
    // the message.
    QTest::keyClick(todos.edt_CnpjFab, Qt::Key_Return);
    EXPECT_EQ(todos.edt_CnpjFab->text(), QStringLiteral("00000000000000"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Cliente não Cadastrado"));
    // Five coupons make four rows, since 1 and 5 have the same customer and EAN.
    EXPECT_EQ(imprime(todos, "01/01/2024", "31/03/2024", campos).size(), 4);
    // The window has closed but can still be read, because its deletion is deferred.
    EXPECT_TRUE(todos.edt_CnpjFab->text().isEmpty());

    // no row for the customer: the customer emptied
    auto &nada = nova(TfrmAbcClientes::ClientesProdutos);
    // This customer's one coupon is from 10 January, outside the February dates below.
    nada.edt_CnpjFab->setText(QStringLiteral("55566677720"));
    nada.edt_Inicial->setText(QStringLiteral("01/02/2024"));
    nada.edt_Final->setText(QStringLiteral("28/02/2024"));
    dialogs.clear();
    nada.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento na Data"});
    EXPECT_TRUE(nada.edt_CnpjFab->text().isEmpty());
}
} // namespace

namespace
{
// A user of store 02 alone, whose profile holds only the three reports' entries, opens each from the main menu: a
// second opening raises the window already open; the print covers every store's coupons and closes the window.
class AbcClientesLimitado : public testsupport::ComLimitado<AbcClientes>
{
protected:
    // The windows are registered before the test asks the menu for them by class name.
    void SetUp() override
    {
        ComLimitado::SetUp();
        reports::registraJanelas();
    }
};

TEST_F(AbcClientesLimitado, EachReportOpensOnceFromTheMenuAndPrints)
{
    // The expected rows are in text order, as the printed ones are sorted before the comparison;
    // "|" comes after the letters, so the row without a name is last. The totals take in all five
    // coupons: 20 + 6.5 + 10 gives 36.50, and 2 + 10 + 1 gives 13.00.
    const struct
    {
        const char *classe, *titulo;
        QStringList campos, linhas;
    } casos[] = {
        {"TfrmAbcClientes",
         "Relatório ABC de Clientes por Período - CLI005",
         {"razaosocial", "totcli"},
         {"JOSE DA SILVA|36.50", "MERCADINHO ZERO LTDA|100.00", "|3.00"}},
        {"TfrmAbcProdCli",
         "Relatório ABC de Proddutos mais Comprados por Período p/Clientes - CLI006",
         {"ean", "totqtde"},
         {"7890000000017|13.00", "7890000000024|1.00", "7899999999999|1.00"}},
        {"TfrmAbcCliProd",
         "Relatório ABC p/Clientes/Produtos por Período - CLI007",
         {"cpf", "ean", "qtdetot"},
         {"00098765000106|7890000000017|10.00", "12345678909|7890000000017|3.00", "12345678909|7890000000024|1.00",
          "55566677720|7899999999999|1.00"}},
    };
    // Of the coupons just the second belongs to store 02, so rows limited to the user's store
    // would fail the comparison.
    entraLimitado({QStringLiteral("02")},
                  {QStringLiteral("TfrmAbcClientes"), QStringLiteral("TfrmAbcProdCli"), QStringLiteral("TfrmAbcCliProd")});
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.classe);
        dialogs.clear();
        // Each of the three class names must open a TfrmAbcClientes; the name picks which report
        // it prints.
        auto *w = abrePeloMenu<TfrmAbcClientes>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QLatin1String(c.classe));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        // a second opening raises it
        EXPECT_EQ(abrePeloMenu(QLatin1String(c.classe)), w);
        // Counting the top-level windows of that name shows that the second opening made no hidden
        // twin.
        EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                        { return t->objectName() == w->objectName(); }),
                  1);
        // In the third report no customer was typed, so it prints them all.
        QStringList linhas = imprime(*w, "01/01/2024", "31/03/2024", c.campos);
        linhas.sort();
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(dialogs.messages(), QStringList());
        // Without this the closed window could still be found by name just below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(c.classe)), nullptr);
    }
}
} // namespace
