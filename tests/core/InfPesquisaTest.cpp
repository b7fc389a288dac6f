#include "KeyTyping.h"
#include "core/frm_InfPesquisa.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class InfPesquisa : public ::testing::Test
{
protected:
    // The column and the caller's conditions go in at construction, as the grids hand them.
    void open(const QString &tipo, int inteiros, int decimais = 0, const QList<CondicaoPesquisa> &condicoes = {})
    {
        janela = std::make_unique<TfrmInfPesquisa>(
            ColunaPesquisa{.campo = QStringLiteral("descricao"),
                           .titulo = QStringLiteral("Descrição"),
                           .tipo = tipo,
                           .inteiros = inteiros,
                           .decimais = decimais},
            condicoes);
        w = janela.get();
        testsupport::mostra(*w);
    }
    void leaveArgument()
    {
        QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w->edt_Argumento, &ev);
    }
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmInfPesquisa> janela;
    TfrmInfPesquisa *w = nullptr;
};

TEST_F(InfPesquisa, SavingNeedsAnOperatorAndAnArgument)
{
    open(QStringLiteral("C"), 20);
    w->edt_Argumento->setText(QStringLiteral("ARROZ"));
    w->Btn_GravaClick();
    w->Cb_Operador->setCurrentIndex(0);
    w->edt_Argumento->setText(QStringLiteral("   "));
    w->Btn_GravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Informe um Operador Lógico"),
                                               QStringLiteral("Inform o Argumento p/ Pesquisa")}));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Seleção de Campos para Pesquisa"));
    EXPECT_TRUE(w->condicoes().isEmpty());
    EXPECT_TRUE(w->Btn_Grava->isEnabled());
}

TEST_F(InfPesquisa, OneConditionPerOpeningAddedToTheCallersList)
{
    open(QStringLiteral("C"), 20, 0,
         {{QStringLiteral("id_loja"), QStringLiteral("Loja"), QStringLiteral("="), QStringLiteral("01"),
           QStringLiteral("A")}});
    EXPECT_EQ(w->mmo_Pesquisa->toPlainText(), QStringLiteral("  Loja = 01"));
    w->Cb_Operador->setCurrentIndex(4);
    typeKeys(w->edt_Argumento, QStringLiteral("feijão 1kg"));
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("FEIJO 1KG"));
    w->Btn_GravaClick();
    ASSERT_EQ(w->condicoes().size(), 2);
    const CondicaoPesquisa expected{QStringLiteral("descricao"), QStringLiteral("Descrição"), QStringLiteral(">="),
                                    QStringLiteral("FEIJO 1KG"), QStringLiteral("C")};
    EXPECT_EQ(w->condicoes()[1], expected);
    EXPECT_EQ(w->mmo_Pesquisa->toPlainText(), QStringLiteral("  Loja = 01\n  Descrição >= Maior ou Igual FEIJO 1KG"));
    EXPECT_FALSE(w->Btn_Grava->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->btn_Retorna);
}

TEST_F(InfPesquisa, ClearingAsksFirst)
{
    open(QStringLiteral("N"), 5, 0,
         {{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("="), QStringLiteral("1"), QStringLiteral("N")}});
    dialogs.answerNo();
    w->btn_LimpaClick();
    EXPECT_EQ(w->condicoes().size(), 1);
    EXPECT_FALSE(w->mmo_Pesquisa->toPlainText().isEmpty());
    dialogs.answerYes();
    w->btn_LimpaClick();
    EXPECT_TRUE(w->condicoes().isEmpty());
    EXPECT_TRUE(w->mmo_Pesquisa->toPlainText().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Deseja Limpar a Pesquisa Atual ?"));
}

TEST_F(InfPesquisa, ArgumentFollowsTheColumnType)
{
    open(QStringLiteral("D"), 30);
    typeKeys(w->edt_Argumento, QStringLiteral("31122024"));
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("311220"));
    w->edt_Argumento->setText(QStringLiteral("311224"));
    leaveArgument();
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("31/12/2024"));

    open(QStringLiteral("A"), 6);
    w->edt_Argumento->setText(QStringLiteral("42"));
    leaveArgument();
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("000042"));

    open(QStringLiteral("N"), 8);
    w->edt_Argumento->clear();
    typeKeys(w->edt_Argumento, QStringLiteral("1a2,5"));
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("125"));

    open(QStringLiteral("N"), 10, 2);
    w->edt_Argumento->clear();
    typeKeys(w->edt_Argumento, QStringLiteral("12.5"));
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("12,5"));
    // a later type's handlers replace the earlier ones
    w->edt_Argumento->setText(QStringLiteral("abc"));
    leaveArgument();
    EXPECT_EQ(w->edt_Argumento->text(), QStringLiteral("abc"));
}

TEST_F(InfPesquisa, ReturnClosesTheWindow)
{
    open(QStringLiteral("C"), 20);
    w->show();
    w->btn_RetornaClick();
    EXPECT_FALSE(w->isVisible());
}
} // namespace
