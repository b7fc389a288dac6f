/*
 * Checks the printed mirror of incoming notes, both for one note found by supplier, number and
 * series and for every note of a period. Answers to the expected questions and a hook on the
 * report are set first; then the window's button handler runs the checks, asks, and prints. The
 * report belongs to the shared relatorios object and not to the window, so its variables can be
 * read after the run. The single-note window stays open and is used again, while the period window
 * deletes itself after a print or an empty search. A new period window is therefore opened for
 * each such run.
 */
#include "Relatorios.h"
#include "core/janelas/Controles.h"
#include "core/KeyTyping.h"
#include "receipt/relatorios/frm_EspelhoNotas.h"
#include "receipt/relatorios/frm_UnicaNota.h"
#include "support/Mostra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
// Delivers a focus-out directly to the field, so that its leave handling runs without the window
// being shown or really holding the focus. sendEvent is synchronous: the text is already padded
// when this returns.
void sai(QWidget *w)
{
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
}

// The order here is the order of the cells in each captured row, which are joined with a bar.
const QStringList CamposItem = {"nota", "id_prod", "descricao", "venda2", "razaosocial", "fantasia", "nome_usuario"};

// Adds nothing to the shared fixture; it gives the suite its name and is the base of the period
// fixture.
class Espelho : public testsupport::Relatorios
{
};

// Goes from raw typing to paper: the three parts of the key are brought to full width, then the
// note is printed with the price at receipt, with the current price, and once more as pages.
TEST_F(Espelho, OneNoteByPaddedKeyWithEitherSalePrice)
{
    TfrmUnicaNota w(raiz(), meios());
    w.edt_CnpjFab->setText(QStringLiteral("11.222.333/0001-81"));
    // Enter strips the mask, looks the supplier up and fills in the name.
    QTest::keyClick(w.edt_CnpjFab, Qt::Key_Return);
    EXPECT_EQ(w.edt_CnpjFab->text(), Forn1);
    EXPECT_EQ(w.edt_RazaoFab->text(), QStringLiteral("FORNECEDOR UM LTDA"));
    typeKeys(w.edt_Nota, QStringLiteral("123"));
    // Leaving the field pads it with zeros to the width used in the key: nine digits for the
    // number, so 123 becomes 000000123, and three for the series, so 1 becomes 001.
    sai(w.edt_Nota);
    typeKeys(w.edt_Serie, QStringLiteral("1"));
    sai(w.edt_Serie);
    EXPECT_EQ(w.edt_Nota->text(), QStringLiteral("000000123"));
    EXPECT_EQ(w.edt_Serie->text(), QStringLiteral("001"));

    // price at receipt: every item
    QStringList linhas;
    // The answer is queued before the click because the question is asked inside it; with no
    // answer waiting the run could not go on to print.
    dialogs.answerYes();
    linhasDoRelatorio(CamposItem, linhas);
    w.Btc1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Deseja Imprimir Espelho da Nota ?"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(linhas, (QStringList{"000000123|1001|ARROZ 5KG|8.5000|FORNECEDOR UM LTDA|MATRIZ CENTRO|Ana",
                                   "000000123|1002|FEIJAO 1KG|7.0000|FORNECEDOR UM LTDA|MATRIZ CENTRO|Ana"}));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Loja")).toString(), QStringLiteral("MATRIZ CENTRO"));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Versao")).toString(), QStringLiteral("V.01.001.259"));

    // current price: the store's price; an item without a row at the note's store drops out
    linhas.clear();
    // Index 1 chooses the current price. For product 1001 that is 9.9900 in place of the 8.5000
    // recorded at receipt.
    w.RdVenda->setItemIndex(1);
    dialogs.answerYes();
    linhasDoRelatorio(CamposItem, linhas);
    w.Btc1Click();
    EXPECT_EQ(linhas, QStringList{"000000123|1001|ARROZ 5KG|9.9900|FORNECEDOR UM LTDA|MATRIZ CENTRO|Ana"});

    // the mirror as printed
    QString texto;
    dialogs.answerYes();
    previewParaPdf(relatorios.frxReport11, texto);
    // Back to the price at receipt, which lists both items; the count of 2 checked below depends
    // on it.
    w.RdVenda->setItemIndex(0);
    w.Btc1Click();
    const QStringList l = linhasDe(texto);
    ASSERT_GE(l.size(), 8) << texto.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Espelho de Notas Fiscais de Entrada - RNF001"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fornecedor: 11222333000181 FORNECEDOR UM LTDA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Itens da nota: 2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Emissão: 08/05/2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ERP Velquor V.01.001.259")));
}

// Three ways a run ends without a print: an unknown supplier, an unknown note, and a "no" to the
// question.
TEST_F(Espelho, OneNoteRefusals)
{
    TfrmUnicaNota w(raiz(), meios());
    w.edt_CnpjFab->setText(QStringLiteral("1"));
    QTest::keyClick(w.edt_CnpjFab, Qt::Key_Return);
    // The single digit is padded to fourteen before the search, and the padded text stays in the
    // field after the refusal.
    EXPECT_EQ(w.edt_CnpjFab->text(), QStringLiteral("00000000000001"));
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor"}));
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Acesso ao Banco Fornecedores"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Cnpj Fornecedor"));

    dialogs.clear();
    w.edt_CnpjFab->setText(Forn1);
    // setText sends no focus-out, so number and series are written here already padded.
    w.edt_Nota->setText(QStringLiteral("000000999"));
    w.edt_Serie->setText(QStringLiteral("001"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Nota Fiscal não Encontrada"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Acesso ao Banco NFe"));

    // a note of a store the user is not linked to: the mirror asks no store right
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    dialogs.clear();
    w.edt_CnpjFab->setText(Forn2);
    w.edt_Nota->setText(QStringLiteral("000000777"));
    w.edt_Serie->setText(QStringLiteral("002"));
    // Getting the question at all shows that the note was found and no right was missing, so a
    // "no" is enough for this check.
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    // shown() counts the question too, while messages() leaves it out; together they say that the
    // question was the only thing on screen.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Deseja Imprimir Espelho da Nota ?"));
}

// A producer registered by CPF, typed masked: its note (kept under the registry's key, its own key zero-padded to
// 14) is printed with the producer's name, alone and in the period's mirror filtered by it.
TEST_F(Espelho, AProducerRegisteredByCpf)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('52998224725', 'PRODUTOR RURAL')");
    // The key is the supplier padded to fourteen digits, then the number and the series:
    // 00052998224725 + 000000555 + 001. The supplier column keeps the eleven digits of the
    // registry. The dates are year, month, day, in the order emission, receipt, typing.
    nota("00052998224725000000555001", "01", "52998224725", "000000555", "COMPRA DE PRODUTOR", "0", "E", "240508",
         "240509", "240510", "80");
    itemNota("00052998224725000000555001", "001", 1001, "1102", "8", "10", "8.5");
    TfrmUnicaNota w(raiz(), meios());
    w.edt_CnpjFab->setText(QStringLiteral("529.982.247-25"));
    QTest::keyClick(w.edt_CnpjFab, Qt::Key_Return);
    // The field shows fourteen digits although the registry holds eleven, so the look-up has to
    // match both widths.
    EXPECT_EQ(w.edt_CnpjFab->text(), QStringLiteral("00052998224725"));
    EXPECT_EQ(w.edt_RazaoFab->text(), QStringLiteral("PRODUTOR RURAL"));
    w.edt_Nota->setText(QStringLiteral("000000555"));
    w.edt_Serie->setText(QStringLiteral("001"));
    QStringList linhas;
    dialogs.answerYes();
    linhasDoRelatorio(CamposItem, linhas);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(linhas, QStringList{"000000555|1001|ARROZ 5KG|8.5000|PRODUTOR RURAL|MATRIZ CENTRO|Ana"});

    auto *periodo = new TfrmEspelhoNotas(raiz(), meios());
    testsupport::mostra(*periodo);
    // Index 0 filters by typing date, which for this note is 10/05/2024.
    periodo->opRd_Data->setItemIndex(0);
    periodo->edt_Inicial->setText(QStringLiteral("100524"));
    periodo->edt_Final->setText(QStringLiteral("100524"));
    // The filter gets the padded form, while the note's supplier column has eleven digits; the row
    // still has to be found.
    periodo->edt_CnpjFab->setText(QStringLiteral("00052998224725"));
    periodo->edt_RazaoFab->setText(QStringLiteral("PRODUTOR RURAL"));
    linhas.clear();
    dialogs.answerYes();
    linhasDoRelatorio({"nota", "razaosocial"}, linhas);
    periodo->Btc1Click();
    EXPECT_EQ(linhas, QStringList{"000000555|PRODUTOR RURAL"});
    // Runs the deletion the window scheduled for itself after printing; nothing else here frees
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture for the period window, split into opening it with a filter and printing it once.
class EspelhoPeriodo : public Espelho
{
protected:
    // Prints the period and answers the rows (note, item); the window closes after a print.
    QStringList imprime(TfrmEspelhoNotas *w, int perguntas = 1)
    {
        QStringList linhas;
        // One "yes" for each question expected: the final one, and before it one more when a
        // single store is chosen.
        for (int i = 0; i < perguntas; ++i)
            dialogs.answerYes();
        linhasDoRelatorio({"nota", "id_prod", "loja"}, linhas);
        w->Btc1Click();
        // An answer left over means that fewer questions were asked than the caller expected.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        return linhas;
    }
    // Returns a plain pointer to a window that deletes itself after its run. base picks the date
    // compared with the period: 0 for typing, 1 for receipt, 2 for emission.
    TfrmEspelhoNotas *abre(const QString &ini, const QString &fim, int base = 0)
    {
        auto *w = new TfrmEspelhoNotas(raiz(), meios());
        testsupport::mostra(*w);
        w->opRd_Data->setItemIndex(base);
        w->edt_Inicial->setText(ini);
        w->edt_Final->setText(fim);
        return w;
    }
};

// Note 123 has three different dates, so each one-day case can find it only through the right
// date. The wider cases check that several notes come out in order.
TEST_F(EspelhoPeriodo, EachDateBaseListsItsOwnNotes)
{
    struct Caso
    {
        int base;
        const char *ini, *fim;
        QStringList linhas;
    };
    // typing 10/05, receipt 09/05, emission 08/05 for note 123; the return was typed, received and issued 20/05
    const Caso casos[] = {
        {0, "100524", "100524", {"000000123|1001|01", "000000123|1002|01"}},
        {1, "090524", "090524", {"000000123|1001|01", "000000123|1002|01"}},
        {2, "08/05/2024", "08/05/2024", {"000000123|1001|01", "000000123|1002|01"}},
        {0, "01/05/2024", "31/05/2024", {"000000123|1001|01", "000000123|1002|01", "000000124|1001|01"}},
        {1, "010524", "300624",
         {"000000123|1001|01", "000000123|1002|01", "000000124|1001|01", "000000777|1001|02", "000000777|1001|02"}}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.ini);
        dialogs.clear();
        // A new window for each case, since the one before has deleted itself.
        QPointer<TfrmEspelhoNotas> w = abre(QString::fromLatin1(c.ini), QString::fromLatin1(c.fim), c.base);
        EXPECT_EQ(imprime(w), c.linhas);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

// Narrows the same period by one filter at a time, opening a new window for each.
TEST_F(EspelhoPeriodo, BonusStoreAndSupplierFilters)
{
    // bonus notes only, in any letter case
    auto *w = abre(QStringLiteral("010524"), QStringLiteral("300624"), 1);
    // Of the notes received in the period only 777 is left, with its two items.
    w->ckBonif->setChecked(true);
    EXPECT_EQ(imprime(w), (QStringList{"000000777|1001|02", "000000777|1001|02"}));

    // one store: asked first
    dialogs.clear();
    // The earlier window is already due for deletion, so its pointer can be reused; the flush at
    // the end of the test frees them together.
    w = abre(QStringLiteral("010524"), QStringLiteral("300624"), 1);
    w->chk1->setChecked(true);
    // setChecked does not emit clicked, so the handler that enables the store list is called by
    // hand.
    w->chk1Click();
    EXPECT_TRUE(w->cb_Lojas->isEnabled());
    // Only the two stores are listed here, without a "00" entry; leaving the box unticked is what
    // means all of them.
    ASSERT_EQ(w->cb_Lojas->count(), 2);
    EXPECT_EQ(w->cb_Lojas->itemText(1), QStringLiteral("02-FILIAL NORTE"));
    w->cb_Lojas->setCurrentIndex(1);
    // Two answers, because the question about the store comes before the one about printing.
    EXPECT_EQ(imprime(w, 2), (QStringList{"000000777|1001|02", "000000777|1001|02"}));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Imprime Somente Notas da Loja FILIAL NORTE ?"));

    // a supplier without notes in a period that has some: an empty report
    dialogs.clear();
    w = abre(QStringLiteral("010524"), QStringLiteral("300624"), 1);
    w->edt_CnpjFab->setText(QStringLiteral("44555668000170"));
    w->edt_RazaoFab->setText(QStringLiteral("DISTRIBUIDORA DOIS"));
    w->ckBonif->setChecked(false);
    // Only the supplier column changes; the key still begins with the old number. The empty result
    // shows that the filter goes by the column. The print question still comes, since the period
    // itself has notes.
    exec("UPDATE nota SET cnpj = '99999999000191' WHERE id_nf LIKE '44555668000170%'");
    EXPECT_EQ(imprime(w), QStringList());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // a note whose kind is not "E" counts for the check and is not printed
    dialogs.clear();
    exec("UPDATE nota SET tipo_nf = 'S' WHERE nota = '000000124'");
    w = abre(QStringLiteral("200524"), QStringLiteral("200524"));
    // Note 124 is enough for the period to count as having movement, so the question is asked, but
    // the report has no rows.
    EXPECT_EQ(imprime(w), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes through the refusals on one window, then an empty period on a window of its own.
TEST_F(EspelhoPeriodo, RefusedPeriodsStoresAndEmptyMovement)
{
    struct Caso
    {
        const char *ini, *fim;
    };
    // Both dates empty, a start with five digits, an end before the start, and a day 32.
    const Caso recusados[] = {{"", ""}, {"15012", "100224"}, {"100224", "150124"}, {"320124", "100224"}};
    TfrmEspelhoNotas w(raiz(), meios());
    testsupport::mostra(w);
    for (const Caso &c : recusados)
    {
        SCOPED_TRACE(c.ini);
        dialogs.clear();
        w.edt_Inicial->setText(QString::fromLatin1(c.ini));
        w.edt_Final->setText(QString::fromLatin1(c.fim));
        w.Btc1Click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Checagem de Datas"));
    }
    // Enter: six digits become the date; an empty field is refused
    dialogs.clear();
    w.edt_Inicial->clear();
    typeKeys(w.edt_Final, QStringLiteral("100224"));
    QTest::keyClick(w.edt_Final, Qt::Key_Return);
    EXPECT_EQ(w.edt_Final->text(), QStringLiteral("10/02/2024"));
    QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Inválida"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Entrada de Dados"));
    EXPECT_TRUE(w.edt_Inicial->text().isEmpty());

    // "Escolhe a Loja ?" without a store
    dialogs.clear();
    // The end date is still 10/02/2024 from the Enter above, so the period is valid and the run
    // gets as far as the store.
    w.edt_Inicial->setText(QStringLiteral("15/01/2024"));
    w.chk1->setChecked(true);
    w.chk1Click();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});

    // a chosen store needs the user's right on it
    dialogs.clear();
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    // Picks store 02, while this user is linked only to store 01.
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, QStringLiteral("02")));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Seleção de Loja"));

    // every store asks no right; nothing in the period: said, and the window closes
    dialogs.clear();
    QPointer<TfrmEspelhoNotas> p = abre(QStringLiteral("15/01/2024"), QStringLiteral("10/02/2024"));
    // No answer is queued: with nothing found, the run ends before any question.
    p->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento na Data"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Acesso ao Banco NFe"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}
} // namespace
