#include "catalog/visao/frm_ListasProduto.h"
#include "core/janelas/ColorButton.h"
#include "core/FormRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "support/SemBanco.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
TEST(ListasProduto, FamilyListAlwaysAsksTheFamilyQuestion)
{
    testsupport::SemBanco semBanco;
    ui::ScriptedDialogs dialogs;
    TfrmBuscaFam w(nullptr, semBanco.meios());
    w.show();
    EXPECT_FALSE(w.pIncluiFamilia);
    EXPECT_EQ(w.edtCodigo->text(), "0");
    // Esc on the grid closes the window and asks
    dialogs.answerYes();
    QTest::keyClick(w.StringGrid, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.pIncluiFamilia);
    // shown again, closed by the title bar: the answer no
    w.show();
    EXPECT_FALSE(w.pIncluiFamilia);
    dialogs.answerNo();
    w.close();
    EXPECT_FALSE(w.pIncluiFamilia);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).text, "Inclui Toda a Família na Promoção ?");
}

TEST(ListasProduto, OffersListClosesOnEscWithoutAsking)
{
    testsupport::SemBanco semBanco;
    ui::ScriptedDialogs dialogs;
    TfrmBuscaProm w(nullptr, semBanco.meios());
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(ListasProduto, InactiveListClosesByItsButtonOnly)
{
    testsupport::SemBanco semBanco;
    ui::ScriptedDialogs dialogs;
    QPointer<TfrmInativos> w = new TfrmInativos(nullptr, semBanco.meios());
    EXPECT_EQ(forms::aberta<TfrmInativos>(), w.data());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->StringGrid->RowCount(), 8);
    EXPECT_EQ(w->Btc2->text(), "Retorna a Importação de XML ");
    w->show();
    w->Btc2->click();
    EXPECT_FALSE(w->isVisible());
    delete w.data();
    EXPECT_EQ(forms::aberta<TfrmInativos>(), nullptr);
}

TEST(ListasProduto, CostDialogHandsBackTheConfirmedOrTheGivenCost)
{
    testsupport::SemBanco semBanco;
    ui::ScriptedDialogs dialogs;
    struct Caso
    {
        void (TfrmInfCusto::*botao)();
        const char *esperado;
    };
    const Caso casos[] = {{&TfrmInfCusto::Btc_GravaClick, "13,45"}, {&TfrmInfCusto::Btc_AbandonaClick, "12,50"},
                          {nullptr, "12,50"}};
    for (const Caso &c : casos)
    {
        TfrmInfCusto w({.id = "1000", .descricao = {}, .custo = "12,50"}, nullptr, semBanco.meios());
        EXPECT_EQ(w.lbl_Id->text() + u' ' + w.edt_CustUnit->text(), "Id 1000 12,50");
        w.show();
        w.edt_CustUnit->setText("13,45");
        if (c.botao)
            (w.*c.botao)();
        else
            w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.custo(), c.esperado);
    }
    // typing: digits and one comma, a dot becomes the comma, five decimals at most
    TfrmInfCusto w(nullptr, semBanco.meios());
    w.show();
    w.edt_CustUnit->clear();
    w.edt_CustUnit->setFocus();
    QTest::keyClicks(w.edt_CustUnit, "1a2.345678,9");
    EXPECT_EQ(w.edt_CustUnit->text(), "12,34567");
    EXPECT_EQ(forms::aberta<TfrmInfCusto>(), &w);
}
} // namespace
