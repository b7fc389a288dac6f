/*
 * Runs the entry and exit reports end to end, one for a single product and one for a range of
 * categories, from the filters on the window to the text of the printed pages. A test opens the
 * window, fills store and period, hooks the preview and then presses the button, because the query
 * and the print both happen inside that click. Results are read from the window first and from the
 * captured text after. A window that ran its report only schedules its own deletion, so the tests
 * hold it by QPointer and flush the deferred deletes last. The limited-user tests repeat the run
 * through the menu and through the modal opening.
 */
#include "Relatorios.h"
#include "core/janelas/Controles.h"
#include "core/KeyTyping.h"
#include "receipt/relatorios/frm_RelEnt_Sai.h"
#include "receipt/relatorios/frm_RelEnt_SaiCat.h"
#include "receipt/relatorios/Registro.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// Fixture for the product report. The window is made on the heap because a finished run deletes
// it; a test must not touch it after the deferred deletes are flushed.
class EntSai : public testsupport::Relatorios
{
protected:
    // The product window's way in: the product named to it by class name, the window shown.
    QPointer<TfrmRelEnt_Sai> abreProduto(const QString &loja)
    {
        // comCodigo gives back a function that is applied to the window, so the product is named
        // before the first showing.
        QPointer<TfrmRelEnt_Sai> w = new TfrmRelEnt_Sai(raiz(), janelas::paraImprimir(meios()));
        catalog::comCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG"))(w);
        testsupport::mostra(*w);
        // The store can be chosen only after the window is shown, as the list is filled at the
        // first showing.
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        // The two dates use the two accepted spellings on purpose, six digits and the full form
        // with slashes. No Enter is sent, so the button itself has to understand both.
        w->edt_Inicial->setText(QStringLiteral("010524"));
        w->edt_Final->setText(QStringLiteral("30/06/2024"));
        return w;
    }
};

// With every store chosen, the entries are 10 + 1 + 5 + 2 = 18 and the exits 5 + 2 + 2 = 9. The
// rows, the totals, the report variables, the values given to the template and the printed text
// all have to agree on these numbers.
TEST_F(EntSai, ProductLinesOfEveryKindInDateOrderWithTotals)
{
    QPointer<TfrmRelEnt_Sai> w = abreProduto(QStringLiteral("00"));
    QString texto;
    // Must be set before the click: the print runs inside btnAtualizaClick, and texto is filled
    // from it.
    previewParaPdf(w->frxReport1, texto);
    w->btnAtualizaClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // The window has already printed but still exists, since its deletion waits for the event
    // flush below. That gap is what lets the test read its rows and totals.
    ASSERT_FALSE(w.isNull());
    // by date, not by text (01/06 after 20/05); the sale NF-e never appears; two stores' sales of a day are one
    const QList<QStringList> esperadas = {
        {"02/05/24", "Saída PDV", "", "", "", "5", "03/05/24"},
        {"10/05/24", "Entrada", "11222333000181", "000000123", "09/05/24", "10", "10/05/24"},
        {"15/05/24", "Saída", "99888777000100", "000000055", "15/05/24", "2", "15/05/24"},
        {"20/05/24", "Entrada", "11222333000181", "000000124", "20/05/24", "1", "20/05/24"},
        {"01/06/24", "Entrada", "44555668000170", "000000777", "01/06/24", "5", "01/06/24"},
        {"01/06/24", "Entrada", "44555668000170", "000000777", "01/06/24", "2", "01/06/24"},
        {"01/06/24", "Saída PDV", "", "", "", "2", "02/06/24"}};
    EXPECT_EQ(w->linhas, esperadas);
    // A separator goes before each cell, the first one too, so the line opens with a blank and a
    // bar, and an empty cell shows as two blanks between bars.
    EXPECT_EQ(w->listaRegistros.first(), QStringLiteral(" | 02/05/24 | Saída PDV |  |  |  | 5 | 03/05/24"));
    // The raw amount carries four decimals: 18 units are 180000 and 9 units are 90000.
    EXPECT_EQ(w->pEntradas, Money::fromRaw(180000));
    EXPECT_EQ(w->pSaidas, Money::fromRaw(90000));
    EXPECT_EQ(w->frxReport1.variable(QStringLiteral("entradas")).toString(), QStringLiteral("18,00"));
    EXPECT_EQ(w->frxReport1.variable(QStringLiteral("saidas")).toString(), QStringLiteral("9,00"));
    // The heading names a single store even though the filter is on all of them.
    EXPECT_EQ(w->frxReport1.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("MATRIZ CENTRO"));
    // the values the template asks for, record by record: the first one keeps a leading blank
    w->frxUserDataSet1.First();
    // frxReport1GetValue answers for the record the dataset stands on, so First and Next decide
    // which row is read.
    EXPECT_EQ(w->frxReport1GetValue(QStringLiteral("element1")), QVariant(QStringLiteral(" 02/05/24")));
    EXPECT_EQ(w->frxReport1GetValue(QStringLiteral("element2")), QVariant(QStringLiteral("Saída PDV")));
    w->frxUserDataSet1.Next();
    EXPECT_EQ(w->frxReport1GetValue(QStringLiteral("element4")), QVariant(QStringLiteral("000000123")));
    EXPECT_EQ(w->frxReport1GetValue(QStringLiteral("element7")), QVariant(QStringLiteral("10/05/24")));
    // A row has seven cells; a name past the last one is answered with no value rather than an
    // empty text.
    EXPECT_EQ(w->frxReport1GetValue(QStringLiteral("element8")), std::nullopt);

    const QStringList l = linhasDe(texto);
    ASSERT_GE(l.size(), 12) << texto.toStdString();
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("MOV011 Entradas / Saídas p/ Produto Período"))) << l[0].toStdString();
    // The quantity is kept as "10" in the rows and gets its two decimals only on paper.
    EXPECT_TRUE(l.contains(QStringLiteral("10/05/24 Entrada 11222333000181 000000123 09/05/24 10,00 10/05/24")))
        << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Entradas 18,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Saídas 9,00"))) << texto.toStdString();
    // one generation per opening
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The delete was posted during the click and runs only when the deferred events are sent, as
    // no event loop is running in the test.
    EXPECT_TRUE(w.isNull());
}

// Covers the store filter first, then each refusal in turn on one window. Of the 5 units sold at
// the till on 02/05 in the all-stores run, store 02 accounts for 1.
TEST_F(EntSai, OneStoreAndTheRefusedFilters)
{
    QPointer<TfrmRelEnt_Sai> w = abreProduto(QStringLiteral("02"));
    QString texto;
    previewParaPdf(w->frxReport1, texto);
    w->btnAtualizaClick();
    EXPECT_EQ(w->linhas, (QList<QStringList>{
                             {"02/05/24", "Saída PDV", "", "", "", "1", "03/05/24"},
                             {"01/06/24", "Entrada", "44555668000170", "000000777", "01/06/24", "5", "01/06/24"},
                             {"01/06/24", "Entrada", "44555668000170", "000000777", "01/06/24", "2", "01/06/24"}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // This window sits on the stack because the runs below are refused and the same window is used
    // again after each one. A run that prints would end in a deferred delete, which a stack object
    // must not receive.
    TfrmRelEnt_Sai r(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(r);
    // Two stores plus the "00" entry for all of them.
    ASSERT_EQ(r.cmbLojas->count(), 3);
    EXPECT_EQ(r.cmbLojas->itemText(0), QStringLiteral("00-Todas as lojas"));
    // With more than one store nothing is preselected, so the user has to choose.
    EXPECT_EQ(r.cmbLojas->currentIndex(), -1);
    r.btnAtualizaClick();
    // The click stops at the missing store with this one message.
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    r.cmbLojas->setCurrentIndex(0);
    // A period that ends before it starts, a start date with only four digits, and both dates
    // empty all get the same answer.
    for (const auto &[ini, fim] : {std::pair{"300624", "010524"}, std::pair{"0105", "300624"}, std::pair{"", ""}})
    {
        dialogs.clear();
        r.edt_Inicial->setText(QString::fromLatin1(ini));
        r.edt_Final->setText(QString::fromLatin1(fim));
        r.btnAtualizaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
    }
    // Enter: six digits are a date; four digits and a thirteenth month are not
    dialogs.clear();
    r.edt_Inicial->setText(QStringLiteral("010524"));
    // Enter rewrites the field in the full form, 010524 becoming 01/05/2024, without pressing the
    // button.
    QTest::keyClick(r.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(r.edt_Inicial->text(), QStringLiteral("01/05/2024"));
    for (const char *digitado : {"0105", "011324"})
    {
        r.edt_Final->setText(QString::fromLatin1(digitado));
        QTest::keyClick(r.edt_Final, Qt::Key_Return);
        // A refused date is wiped, so the wrong text cannot stay behind and be used by a later
        // run.
        EXPECT_TRUE(r.edt_Final->text().isEmpty());
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{"Data Inválida", "Data Inválida"}));
    // all stores only for a user linked to every store
    dialogs.clear();
    // The window still has "00" selected from before, and the new user is linked to store 01 only.
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    // The refused entries above left this field empty; without a valid end date the run would stop
    // at the dates and not reach the store right.
    r.edt_Final->setText(QStringLiteral("300624"));
    r.btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 00"});
    // a chain of one store preselects it (a new opening: the window fills its stores at its first showing)
    exec("DELETE FROM lojas WHERE id_loja = 2");
    entra(usuarioLogado());
    TfrmRelEnt_Sai outra(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(outra);
    EXPECT_EQ(outra.cmbLojas->currentText(), QStringLiteral("01-MATRIZ CENTRO"));
}

// Fixture for the category report, with a window filled so that a click on the button runs it as
// it stands.
class EntSaiCat : public testsupport::Relatorios
{
protected:
    // Opens with all stores, May and June 2024 and two neighbouring categories. Tests that need
    // another store change the combo afterwards, before the click.
    QPointer<TfrmRelEnt_SaiCat> abre()
    {
        QPointer<TfrmRelEnt_SaiCat> w = new TfrmRelEnt_SaiCat(raiz(), janelas::paraImprimir(meios()));
        testsupport::mostra(*w);
        w->cmbLojas->setCurrentIndex(0);
        w->edt_Inicial->setText(QStringLiteral("01/05/2024"));
        w->edt_Final->setText(QStringLiteral("300624"));
        w->edt_Categoria1->setText(QStringLiteral("01.01.01.01"));
        w->edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
        return w;
    }
    // Reads a dataset from the first record to the end, one list per record with the cells in the
    // order of fields(), and leaves the cursor at the end. It hides the inherited linhasDe that
    // splits printed text, which is why the tests below call that one with its full qualification.
    static QList<QStringList> linhasDe(report::TableDataset &d)
    {
        QList<QStringList> out;
        for (d.First(); !d.Eof(); d.Next())
        {
            QStringList l;
            for (const QString &c : d.fields())
                l << d.value(c).toString();
            out << l;
        }
        return out;
    }
};

// Follows the same figures through three stages: the rows held by the window, the local database
// file they are staged in, and the printed page. Product 1001 gathers its entries of 10, 1, 5 and
// 2 units into one line of 18.
TEST_F(EntSaiCat, OneLinePerProductStagedAndPrinted)
{
    QPointer<TfrmRelEnt_SaiCat> w = abre();
    QString texto;
    previewParaPdf(w->frxReport1, texto);
    w->btnAtualizaClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    ASSERT_FALSE(w.isNull());
    // entered on three days: one line, the sums, the first day's cost cut to two decimals (3,339 -> 3,33);
    // a product only sold has an empty date and entry
    QList<QStringList> grade;
    for (const auto &l : w->linhas)
        grade << l.celulas();
    // An amount with no movement behind it is an empty text here, not a zero. The cost is cut, not
    // rounded, as rounding 3,339 would give 3,34.
    EXPECT_EQ(grade, (QList<QStringList>{
                         {"10/05/24", "1001", "ARROZ 5KG", "01.01.01.01", "ARROZ E FEIJAO", "18", "60,89", "9",
                          "89,98", "8,9", "3,33"},
                         {"10/05/24", "1002", "FEIJAO 1KG", "01.01.01.01", "ARROZ E FEIJAO", "4", "20", "", "", "6,5",
                          "5"},
                         {"", "1003", "OLEO SOJA", "01.01.01.02", "OLEOS", "", "", "3", "21,75", "7,25", ""}}));
    // staged as text with "0" for the empty numbers, read back by category and description
    const QList<QStringList> staged = {
        {"1001", "ARROZ 5KG", "01.01.01.01", "ARROZ E FEIJAO", "18", "60,89", "9", "89,98", "8,9", "3,33"},
        {"1002", "FEIJAO 1KG", "01.01.01.01", "ARROZ E FEIJAO", "4", "20", "0", "0", "6,5", "5"},
        {"1003", "OLEO SOJA", "01.01.01.02", "OLEOS", "0", "0", "3", "21,75", "7,25", "0"}};
    // The staged rows have ten cells against eleven in the window: the date is left out. The
    // dataset can still be read here because the window is not yet deleted.
    EXPECT_EQ(linhasDe(w->frxDBDataset1), staged);
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/entsai.db")));

    const QStringList l = testsupport::Relatorios::linhasDe(texto);
    EXPECT_TRUE(l.first().startsWith(QStringLiteral("MOV012 Entrada / Saída p/Categoria /Período")))
        << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Categoria: 01.01.01.01 - ARROZ E FEIJAO"))) << texto.toStdString();
    // On paper the price gets two decimals, 8,9 becoming 8,90, and the cost does not appear on the
    // line.
    EXPECT_TRUE(l.contains(QStringLiteral("1001 ARROZ 5KG 18 60,89 9 89,98 8,90"))) << texto.toStdString();
    // 60,89 + 20 = 80,89 entered; only product 1001 was sold in this category, so its 89,98 is the
    // whole of the sales.
    EXPECT_TRUE(l.contains(QStringLiteral("Total da categoria 80,89 89,98"))) << texto.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// First the case of a zero quantity with a store filter, then the refused category ranges.
TEST_F(EntSaiCat, StoreFilterZeroQuantityAndCategoryChecks)
{
    // store 02 only; a group of quantity 0 costs 0
    exec("UPDATE nota_items SET qtd_entrada = 0 WHERE nota = '000000777'");
    QPointer<TfrmRelEnt_SaiCat> w = abre();
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("02")));
    QString texto;
    previewParaPdf(w->frxReport1, texto);
    w->btnAtualizaClick();
    QList<QStringList> grade;
    for (const auto &l : w->linhas)
        grade << l.celulas();
    // The entry still counts as one: it keeps its date and shows "0", where a product with no
    // entry at all has empty cells. The unit cost comes out as 0 although there is no quantity to
    // divide by.
    EXPECT_EQ(grade, (QList<QStringList>{{"01/06/24", "1001", "ARROZ 5KG", "01.01.01.01", "ARROZ E FEIJAO", "0", "0",
                                          "1", "10", "8,9", "0"}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    struct Caso
    {
        const char *cat1, *cat2, *mensagem;
    };
    // The range is refused when it runs backwards, when one end is empty, and when the codes are
    // not in the dotted form. The last case repeats the same code at both ends, so the order of
    // the range cannot be what refuses it.
    const Caso casos[] = {{"01.01.01.02", "01.01.01.01", "Categoria Final deve ser maior ou Igual a Inicial"},
                          {"", "01.01.01.01", "Informe Categoria Inicial e Final"},
                          {"0101", "0101", "Informe Categoria Inicial e Final"}};
    TfrmRelEnt_SaiCat r(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(r);
    r.cmbLojas->setCurrentIndex(0);
    r.edt_Inicial->setText(QStringLiteral("010524"));
    r.edt_Final->setText(QStringLiteral("300624"));
    for (const Caso &c : casos)
    {
        dialogs.clear();
        r.edt_Categoria1->setText(QString::fromLatin1(c.cat1));
        r.edt_Categoria2->setText(QString::fromLatin1(c.cat2));
        r.btnAtualizaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(EntSaiCat, AStagingFileThatCannotBeMadeStopsTheReport)
{
    // a folder where the file goes: it can neither be deleted nor opened as a database
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("entsai.db/x")));
    // The inner folder x keeps entsai.db from being an empty folder, which could still be removed.
    QPointer<TfrmRelEnt_SaiCat> w = abre();
    w->btnAtualizaClick();
    const QStringList m = dialogs.messages();
    // The exact count matters: after these two messages the run must stop and say nothing more.
    ASSERT_EQ(m.size(), 2) << m.join(u'|').toStdString();
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Não Consegui Criar o Banco Local "))) << m[0].toStdString();
    EXPECT_EQ(m[1], QStringLiteral("Avise a Manutenção, Sqlite Local"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window goes away after the failure just as it does after a print.
    EXPECT_TRUE(w.isNull());
}

TEST_F(EntSaiCat, AMissingTemplateIsSaid)
{
    // The template has to be gone before the click, which is when the report looks for it.
    QFile::remove(modelo(QStringLiteral("Rel_EntSaiCat.fr3")));
    QPointer<TfrmRelEnt_SaiCat> w = abre();
    w->btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Impressão de grade produtos"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A missing template ends the opening too; the window does not stay for another try.
    EXPECT_TRUE(w.isNull());
}

// Adds the limited user to the category fixture, so abre and the dataset reader remain available
// to these tests.
class EntSaiLimitado : public testsupport::ComLimitado<EntSaiCat>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; the windows are registered after it so that they can be
        // opened by class name.
        ComLimitado::SetUp();
        receipt::relatorios::registraJanelas();
    }
};

// The category report as the main menu opens it for a user of both stores: a second opening raises the same
// window; "Gera Relatório" prints once and closes it.
TEST_F(EntSaiLimitado, CategoryReportOpenedFromTheMenu)
{
    const QString nome = QStringLiteral("TfrmRelEnt_SaiCat");
    // The user gets both stores and the right to this one window.
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {nome});
    QPointer<TfrmRelEnt_SaiCat> w = abrePeloMenu<TfrmRelEnt_SaiCat>(nome);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório Movimentação Entrada/Saída p/Produto - MOV012"));
    EXPECT_EQ(forms::nomeDe(w), nome);
    // Opening again by name has to hand back the very same object, not a second window.
    EXPECT_EQ(abrePeloMenu(nome), w.data());
    EXPECT_EQ(forms::findOpenWindow(nome), w.data());
    ASSERT_EQ(w->cmbLojas->count(), 3);
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("01")));
    w->edt_Inicial->setText(QStringLiteral("010524"));
    w->edt_Final->setText(QStringLiteral("300624"));
    w->edt_Categoria1->setText(QStringLiteral("01.01.01.01"));
    w->edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
    QString texto;
    previewParaPdf(w->frxReport1, texto);
    // Presses the real button instead of calling the handler, so the connection between the two is
    // tested as well.
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(testsupport::Relatorios::linhasDe(texto).contains(
        QStringLiteral("Categoria: 01.01.01.01 - ARROZ E FEIJAO")))
        << texto.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The product's report as the product view opens it: exclusive, under its own name, the product named to it; it
// prints once and closes.
TEST_F(EntSaiLimitado, ProductReportOpenedAsTheProductViewOpensIt)
{
    // No window is granted to this user, yet the report opens, because it is reached from another
    // window and not from the menu.
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {});
    QString nome, titulo, produto, texto;
    // Must be in place before CriaForm, which does not return until the modal window is answered.
    // The lambda plays the user and copies what it sees into the outer variables, because the
    // window may not be used after the call.
    dialogs.answerModal(
        [&](QDialog *d)
        {
            nome = forms::nomeDe(d);
            titulo = d->windowTitle();
            auto *w = qobject_cast<TfrmRelEnt_Sai *>(d);
            // If some other window came up, produto and texto stay empty and the checks below fail
            // instead of crashing on a null pointer.
            if (!w)
                return int(QDialog::Rejected);
            produto = w->lblCodigo->text() + u'|' + w->lblDescricao->text();
            // The modal loop is replaced by this lambda, so the window is shown by hand; without a
            // showing the store list would be empty.
            w->show();
            // Store 01 alone: entries 10 + 1 = 11, exits 4 + 2 + 2 = 8. The 4 units of 02/05 are
            // the 5 of all stores less the 1 of store 02.
            w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("01")));
            w->edt_Inicial->setText(QStringLiteral("010524"));
            w->edt_Final->setText(QStringLiteral("300624"));
            previewParaPdf(w->frxReport1, texto);
            w->btnImprime->click();
            return int(QDialog::Accepted);
        });
    TFuncGerais::CriaForm(QStringLiteral("TfrmRelEnt_Sai"), true, raiz(), meios(),
                          catalog::comCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG")));
    EXPECT_EQ(nome, QStringLiteral("TfrmRelEnt_Sai"));
    EXPECT_EQ(titulo, QStringLiteral("Relatório Movimentação Entrada/Saída p/Produto - MOV011"));
    EXPECT_EQ(produto, QStringLiteral("1001|ARROZ 5KG"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(testsupport::Relatorios::linhasDe(texto).contains(
        QStringLiteral("10/05/24 Entrada 11222333000181 000000123 09/05/24 10,00 10/05/24")))
        << texto.toStdString();
    // the pages as they always printed
    EXPECT_EQ(paginas(texto),
              (QStringList{"MOV011 Entradas / Saídas p/ Produto Período Pagina: 1 de 1",
                           "Loja: MATRIZ CENTRO <agora> ERP Velquor V.01.001.259",
                           "Data Operação Cnpj Nº NFe Recebimento Qtde.Unidades Atualização",
                           "02/05/24 Saída PDV 4,00 03/05/24",
                           "10/05/24 Entrada 11222333000181 000000123 09/05/24 10,00 10/05/24",
                           "15/05/24 Saída 99888777000100 000000055 15/05/24 2,00 15/05/24",
                           "20/05/24 Entrada 11222333000181 000000124 20/05/24 1,00 20/05/24",
                           "01/06/24 Saída PDV 2,00 02/06/24", "Resumo", "Entradas 11,00", "Saídas 8,00"}))
        << texto.toStdString();
    // Nothing may stay registered as open under this name once the modal call has returned.
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmRelEnt_Sai")), nullptr);
}
} // namespace
