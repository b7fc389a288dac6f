/*
 * Drives one window class, TfrmRelBalanco, in its three variants: the count sheets, the counts by
 * date and the counts by product. The first tests build the window directly with a Relatorio value
 * and call its handlers by hand; the later ones log in as a limited user and open it by name
 * through the menu. Before a print whose rows matter, noPreview names the fields wanted and the
 * list that receives them, so it has to come ahead of btnImprimeClick. The checks then compare
 * those rows, the report variables and the texts gathered in dialogs, which is cleared wherever
 * earlier messages would get in the way.
 */
#include "ProducaoFixture.h"
#include "core/FormRegistry.h"
#include "stock/Registro.h"
#include "stock/relatorios/frm_RelBalanco.h"
#include "support/Limitado.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace
{
class RelBalanco : public ProducaoFixture
{
protected:
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the change handler is called by hand after it.
    static void loja(TfrmRelBalanco &w, const QString &codigo)
    {
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, codigo));
        w.cmbLojasChange();
    }
    // The handler runs after each end is set, as it would for a user choosing one and then the
    // other. A reversed pair is therefore refused here, at the second call, before any print.
    static void intervalo(TfrmRelBalanco &w, const QString &ini, const QString &fim)
    {
        w.cmbCategoria1->setCurrentIndex(item(w.cmbCategoria1, ini));
        w.categoriaChange();
        w.cmbCategoria2->setCurrentIndex(item(w.cmbCategoria2, fim));
        w.categoriaChange();
    }
};

TEST_F(RelBalanco, SheetsOneLinePerBarcodeInEachOrder)
{
    // The order of these names is the order of the values in each expected line, joined by a bar.
    const QStringList campos{"idprod", "ean", "qtest", "descricao", "cnpj"};
    TfrmRelBalanco w(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::Digitacao);
    testsupport::mostra(w);
    // fourth-level categories only
    QStringList cats;
    for (int i = 0; i < w.cmbCategoria1->count(); ++i)
        cats << w.cmbCategoria1->itemText(i);
    EXPECT_EQ(cats, (QStringList{"01.02.03.01 - ARROZ", "01.02.03.04 - FEIJAO", "01.02.03.05 - SAL"}));
    // This is the state before any store or order is chosen: the category range and the
    // spreadsheet button are both disabled.
    EXPECT_FALSE(w.cmbCategoria1->isEnabled());
    EXPECT_FALSE(w.btnExcel->isEnabled());
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Selecione uma loja."));
    loja(w, QStringLiteral("01"));
    QStringList linhas;
    noPreview(campos, linhas);
    // Product 123 repeats its stock of 7 on each of its three barcode lines, and every barcode
    // comes out 14 digits wide.
    w.btnImprimeClick();
    // three barcodes, three lines; SAL has none and is left out
    EXPECT_EQ(linhas, (QStringList{"123|00000078912342|7.0000|ARROZ TIPO 1 5KG PACOTE|11222333000181",
                                   "123|07891234567895|7.0000|ARROZ TIPO 1 5KG PACOTE|11222333000181",
                                   "123|07891234567901|7.0000|ARROZ TIPO 1 5KG PACOTE|11222333000181",
                                   "456|07890000004565|1234.0000|FEIJAO|11222333000181"}));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Versao")).toString(), QStringLiteral("V.01.001.259"));
    EXPECT_EQ(relatorios.frxReport11.printOptions.copies, 1);
    // a limit of 2; an empty field counts as 0, every line
    for (const auto &[limite, n] : {std::pair{"2", 2}, {"", 4}, {"0", 4}})
    {
        w.edtQuantLinhas->setText(QString::fromLatin1(limite));
        linhas.clear();
        noPreview(campos, linhas);
        w.btnImprimeClick();
        // The limit counts printed lines, not products: the 4 lines belong to only two products,
        // so a limit of 2 products would still print all 4.
        EXPECT_EQ(linhas.size(), n) << limite;
    }
    // category order names the category description descat
    w.rbCategorias->setChecked(true);
    // setChecked does not emit clicked, so the order's handler is called by hand wherever the test
    // changes the order.
    w.ordemClick();
    linhas.clear();
    noPreview({"idprod", "descat"}, linhas);
    w.btnImprimeClick();
    EXPECT_EQ(linhas.first(), QStringLiteral("123|ARROZ"));
    EXPECT_EQ(linhas.last(), QStringLiteral("456|FEIJAO"));
    // the range order resets the line field and needs both categories
    w.edtQuantLinhas->setText(QStringLiteral("25"));
    w.rbIntervalo->setChecked(true);
    w.ordemClick();
    // The loop above left "0" in the field; the 25 typed since then is what makes this reset
    // visible.
    EXPECT_EQ(w.edtQuantLinhas->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.edtQuantLinhas->isEnabled());
    dialogs.clear();
    // Nothing is chosen in either category yet, so this print stops at the first of the two
    // messages; the second comes from the reversed range on the next line.
    w.btnImprimeClick();
    intervalo(w, QStringLiteral("01.02.03.04"), QStringLiteral("01.02.03.01"));
    EXPECT_EQ(dialogs.messages(), (QStringList{"Selecione o intervalo das categorias.",
                                               "A categoria final não pode ser maior que a inicial."}));
    // The refused range 04 to 01 leaves neither end selected, so the user has to choose both
    // again.
    EXPECT_EQ(w.cmbCategoria1->currentIndex(), -1);
    EXPECT_EQ(w.cmbCategoria2->currentIndex(), -1);
    // Both ends are inclusive: 04 to 04 still prints FEIJAO.
    intervalo(w, QStringLiteral("01.02.03.04"), QStringLiteral("01.02.03.04"));
    linhas.clear();
    noPreview(campos, linhas);
    w.btnImprimeClick();
    EXPECT_EQ(linhas, QStringList{"456|07890000004565|1234.0000|FEIJAO|11222333000181"});
    // leaving the range clears it
    w.rbDescricao->setChecked(true);
    w.ordemClick();
    // The window keeps the chosen category in a field besides the combo; both must be emptied, or
    // the old range could outlive the order it belongs to.
    EXPECT_TRUE(w.categoria1.isEmpty());
    EXPECT_EQ(w.cmbCategoria1->currentIndex(), -1);
    EXPECT_TRUE(w.edtQuantLinhas->isEnabled());
}

TEST_F(RelBalanco, SheetsRefuseAStoreWithoutRightAndSayWhatIsMissing)
{
    TfrmRelBalanco w(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::Digitacao);
    testsupport::mostra(w);
    // The answer is queued before the store is chosen, so that a modal dialog opened while the
    // store is checked comes back rejected.
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    loja(w, QStringLiteral("03"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário sem Permissão para Acessar a Loja 03"));
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    // SAL has no barcode: nothing to print
    loja(w, QStringLiteral("01"));
    w.rbIntervalo->setChecked(true);
    w.ordemClick();
    // The range itself is valid, so the message that follows is about the empty result and not
    // about the categories.
    intervalo(w, QStringLiteral("01.02.03.05"), QStringLiteral("01.02.03.05"));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    // a missing template is reported, the window stays
    w.rbDescricao->setChecked(true);
    w.ordemClick();
    // The description order has rows for store 01, which leaves the absent template as the only
    // reason for the print to stop.
    QFile::remove(modelo(QStringLiteral("RelDigBalanco.fr3")));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
}

TEST_F(RelBalanco, CountReportsRowsAndCountTypes)
{
    // This variant closes on printing, so the window is on the heap under a QPointer; the variants
    // that stay open can live on the stack.
    QPointer<TfrmRelBalanco> w = new TfrmRelBalanco(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::InvData);
    w->show();
    loja(*w, QStringLiteral("01"));
    QStringList linhas;
    noPreview({"id_prod", "qtd_inv", "dataimp", "horaimp", "tipcont"}, linhas);
    w->btnImprimeClick();
    // the product without a category row is left out; each count type its text
    EXPECT_EQ(linhas, (QStringList{"123|5.0000|261201|08:00:00|Antes do Expediente",
                                   "456|3.0000|261202|09:00:00|Depois do Expediente",
                                   "789|1.0000|261203|10:00:00|Irrelevante"}));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("01-MATRIZ"));
    // the name print closes the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No event loop runs in the test, so the deferred deletion is delivered by hand; only then
    // does the QPointer become null.
    EXPECT_TRUE(w.isNull());

    // the report by product prints a store without the user's right, by category range
    TfrmRelBalanco p(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::InvProd);
    testsupport::mostra(p);
    // The by-product variant has no category order, and its pointer stays null, so code shared by
    // the variants must test it before use.
    EXPECT_EQ(p.rbCategorias, nullptr);
    loja(p, QStringLiteral("03"));
    // The count sheets refuse this same store 03 to the same user.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    p.rbIntervalo->setChecked(true);
    p.ordemClick();
    intervalo(p, QStringLiteral("01.02.03.01"), QStringLiteral("01.02.03.05"));
    linhas.clear();
    noPreview({"id_prod", "id_loja", "qtd_inv", "descat"}, linhas);
    p.btnImprimeClick();
    EXPECT_EQ(linhas, QStringList{"123|3|2.0000|ARROZ"});
    // LojaAtual differs by variant: the bare store name here and on the sheets, but code and name,
    // "01-MATRIZ", in the report by date.
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("OUTRA"));
    // a store without counted products
    loja(p, QStringLiteral("02"));
    dialogs.clear();
    p.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
}

TEST_F(RelBalanco, CountReportMissingTemplateMessages)
{
    TfrmRelBalanco p(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::InvProd);
    testsupport::mostra(p);
    loja(p, QStringLiteral("01"));
    QFile::remove(modelo(QStringLiteral("RelProdInvProdAlfa.fr3")));
    p.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório INV004 Não Encontrado. Avise ao Suporte.\r"
                                              "Produtos Inventariados por Produto - RelProdInvProdAlfa.fr3"});
    // the name order's template comes from the update folder when missing
    QTemporaryDir atualiza;
    QFile::copy(origem() + QStringLiteral("RelProdInvData2.fr3"), atualiza.filePath(QStringLiteral("RelProdInvData2.fr3")));
    // QTemporaryDir::path() has no final slash, so it is added here.
    sessao().pastaVersao = atualiza.path() + QStringLiteral("/");
    QFile::remove(modelo(QStringLiteral("RelProdInvData2.fr3")));
    QPointer<TfrmRelBalanco> w = new TfrmRelBalanco(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::InvData);
    testsupport::mostra(*w);
    loja(*w, QStringLiteral("01"));
    QStringList linhas;
    noPreview({"id_prod"}, linhas);
    dialogs.clear();
    w->btnImprimeClick();
    // Three rows show that the print went ahead although the template had just been removed; the
    // next check shows that it was put back in its usual folder.
    EXPECT_EQ(linhas.size(), 3);
    EXPECT_TRUE(QFile::exists(modelo(QStringLiteral("RelProdInvData2.fr3"))));
    // Cleared before atualiza goes out of scope and deletes its folder, so the session does not
    // keep a path that no longer exists.
    sessao().pastaVersao.clear();
    // Deletes the window without waiting for a deferred deletion. Qt drops the pending events of a
    // destroyed object, and deleting a null pointer does nothing.
    delete w.data();
}
class RelBalancoLimitado : public testsupport::ComLimitado<RelBalanco>
{
};

// As the main menu opens them for a user of store 02: the count sheets and the count by date refuse store 01 where
// it is chosen; the count by product checks no store.
TEST_F(RelBalancoLimitado, CountReportsFromTheMenuCheckTheStoreWhereTheyShould)
{
    stock::registraJanelas();
    const QStringList recusa{"Usuário sem Permissão para Acessar a Loja 01"};
    // An empty list means that choosing store 01 must bring up no message at all.
    const std::pair<const char *, QStringList> casos[] = {
        {"TfrmRelDigBalanco", recusa}, {"TfrmRelProdInvData", recusa}, {"TfrmRelProdInvProd", {}}};
    for (const auto &[classe, mensagens] : casos)
    {
        SCOPED_TRACE(classe);
        // Each pass logs in again with only the window it is about to open.
        entraLimitado({"02"}, {QLatin1String(classe)});
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmRelBalanco>(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        // Opening must be silent, so that a message seen later can only come from choosing the
        // store.
        EXPECT_EQ(dialogs.messages(), QStringList());
        const int i = item(w->cmbLojas, "01");
        w->cmbLojas->setCurrentIndex(i);
        // Emitting the signal, instead of calling the handler, also checks that the window
        // connected it.
        emit w->cmbLojas->activated(i);
        EXPECT_EQ(dialogs.messages(), mensagens);
    }
}

// Each report as the menu opens it for a user of store 01, with the parts and the template its report declares:
// its title, its orders, its spreadsheet button and its rows printed.
TEST_F(RelBalancoLimitado, CountReportsFromTheMenuPrintTheirOwnReport)
{
    stock::registraJanelas();
    struct Caso
    {
        const char *classe, *titulo;
        // Whether the variant creates the category order and the spreadsheet button at all, not
        // whether they are enabled.
        bool categorias, planilha;
        QStringList campos, linhas;
        // Whether a print closes the window by itself.
        bool fecha;
    };
    const Caso casos[] = {
        {"TfrmRelDigBalanco", "Relatório p/ Digitação de Balanço - RTI002 e  RTI003", true, true, {"idprod", "ean"},
         {"123|00000078912342", "123|07891234567895", "123|07891234567901", "456|07890000004565"}, false},
        {"TfrmRelProdInvData", "Produtos Inventariados p/ Data - INV001 INV004 INV005", true, false, {"id_prod"},
         {"123", "456", "789"}, true},
        {"TfrmRelProdInvProd", "Relatórios de Inventários por Produto - INV004 INV005", false, false, {"id_prod"},
         {"123", "456", "789"}, false}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({"01"}, {QLatin1String(c.classe)});
        dialogs.clear();
        QPointer<TfrmRelBalanco> w = abrePeloMenu<TfrmRelBalanco>(QLatin1String(c.classe));
        ASSERT_FALSE(w.isNull());
        // The titles carry accented letters and are read as UTF-8; the class names are plain
        // ASCII, for which QLatin1String is enough.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->rbCategorias != nullptr, c.categorias);
        EXPECT_EQ(w->btnExcel != nullptr, c.planilha);
        const int i = item(w->cmbLojas, "01");
        w->cmbLojas->setCurrentIndex(i);
        emit w->cmbLojas->activated(i);
        QStringList linhas;
        noPreview(c.campos, linhas);
        w->btnImprimeClick();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(linhas, c.linhas);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked after the deferred deletions are delivered, since until then a closed window
        // would still look alive.
        EXPECT_EQ(w.isNull(), c.fecha);
        if (w)
            w->close();
        // Completes the deletion of a window closed just above, so the next pass does not start
        // with it still pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
// Each report opened twice from the menu is one window carrying its own name: the second opening raises it.
TEST_F(RelBalancoLimitado, EachReportFromTheMenuTwiceIsOneWindowUnderItsName)
{
    stock::registraJanelas();
    for (const char *nome : {"TfrmRelDigBalanco", "TfrmRelProdInvData", "TfrmRelProdInvProd"})
    {
        SCOPED_TRACE(nome);
        const QString janela = QLatin1String(nome);
        entraLimitado({"01"}, {janela});
        QWidget *w = abrePeloMenu(janela);
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, janela);
        // One class serves three reports, so the name cannot come from the class; it is kept by
        // forms, and the widget's objectName stays empty.
        EXPECT_EQ(forms::nomeDe(w), janela);
        EXPECT_EQ(w->objectName(), QString());
        // The lambda makes the second opening take the same menu path as the first.
        testsupport::confereReaberta(w, janela, [this](const QString &n) { return abrePeloMenu(n); });
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
