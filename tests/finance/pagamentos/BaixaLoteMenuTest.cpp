#include "Pagamentos.h"
#include "finance/Registro.h"
#include "finance/pagamentos/frm_BaixaContasMult.h"
#include "finance/recebimentos/frm_BaixaRecebMult.h"
#include "platform/ui/StringGrid.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// The settlements of many titles at once as the menu opens them for a user limited to them: no message, the
// history codes listed, the grid and both totals empty. Each opening starts a new settlement.
struct CasoBaixa
{
    const char *classe;
    const char *entrada;
    const char *titulo;
};

const CasoBaixa CasosBaixa[] = {
    {"TfrmBaixaContasMult", "frmBaixaContasMult", "Baixa Múltiplos Títulos"},
    {"TfrmBaixaRecebMult", "frmBaixaRecebMult", "Baixa Títulos Diversos"},
    {"TfrmBaixaRecebCli", "frmBaixaRecebCli", "Baixa Títulos p/Cliente"},
    {"TfrmBaixaRecebCartoes", "frmBaixaRecebCartoes", "Baixa Títulos - Cartões"},
};

// A digit typed on a title's category column: a hint to use the look-up, but the cards' grid takes no such key.
struct CasoGradeBaixa
{
    const char *classe;
    const char *entrada;
    QStringList aoDigitarCategoria;
};

const CasoGradeBaixa CasosGradeBaixa[] = {
    {"TfrmBaixaContasMult", "frmBaixaContasMult", {"Campo só Alterável através de Consulta, pressione F2"}},
    {"TfrmBaixaRecebMult", "frmBaixaRecebMult", {"Campo só Alterável através de Consulta, pressione F2"}},
    {"TfrmBaixaRecebCli", "frmBaixaRecebCli", {"Campo só Alterável através de Consulta, pressione F2"}},
    {"TfrmBaixaRecebCartoes", "frmBaixaRecebCartoes", {}},
};

class BaixaLoteMenu : public testsupport::ComLimitado<testsupport::Pagamentos>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraJanelas();
    }
};

// The payables' and the receivables' grids share their titles and widths; the receivables' adds the note.
TEST_F(BaixaLoteMenu, PayablesAndReceivablesTitleTheirColumnsAlike)
{
    TfrmBaixaContasMult pagar(raiz(), meios());
    TfrmBaixaRecebMult receber(raiz(), meios());
    const QStringList titulos = {" Loja",       " Cnpj",       " Fornecedor", " Nota",        " Série", " Pc",
                                 " Vencimento", " Valor Pago", " Despesa",    "      Valor", " id Pc"};
    EXPECT_EQ(pagar.StringGrid->Rows(0), titulos);
    EXPECT_EQ(receber.StringGrid->Rows(0), titulos + QStringList{" Observação"});
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(pagar.StringGrid->columnWidth(c), receber.StringGrid->columnWidth(c)) << c;
    EXPECT_GE(receber.StringGrid->columnWidth(11), 200);
}

TEST_F(BaixaLoteMenu, EachOpensEmptyFromTheMenuAndAgain)
{
    for (const CasoBaixa &c : CasosBaixa)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe), QLatin1String(c.entrada)});
        for (int vez = 0; vez < 2; ++vez)
        {
            SCOPED_TRACE(vez);
            dialogs.clear();
            QWidget *w = abrePeloMenu(QLatin1String(c.classe));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(dialogs.messages(), QStringList());
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
            testsupport::fotografa(w, QLatin1String(c.classe));
            QStringList lanctos;
            for (const QComboBox *b : w->findChildren<QComboBox *>())
                for (int i = 0; i < b->count(); ++i)
                    lanctos << b->itemText(i);
            EXPECT_EQ(lanctos, QStringList({"0010 - PAGAMENTO A FORNECEDOR"}));
            auto *grade = w->findChild<::StringGrid *>(QStringLiteral("StringGrid"));
            ASSERT_NE(grade, nullptr);
            EXPECT_EQ(grade->Cells(1, 1).trimmed(), QString());
            QStringList totais;
            for (QLineEdit *e : w->findChildren<QLineEdit *>())
                if (e->isReadOnly() && e->alignment() & Qt::AlignRight)
                    totais << e->text();
            EXPECT_EQ(totais, QStringList({"0,00", "0,00"}));
            w->close();
            QApplication::processEvents();
        }
    }
}

TEST_F(BaixaLoteMenu, EachGridTakesKeysAndLetsATitleGo)
{
    for (const CasoGradeBaixa &c : CasosGradeBaixa)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe), QLatin1String(c.entrada)});
        QWidget *w = abrePeloMenu(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        auto *grade = w->findChild<::StringGrid *>(QStringLiteral("StringGrid"));
        ASSERT_NE(grade, nullptr);
        grade->setRows(1, {"01-LOJA UM", "12345670000129", "TITULO", "000000010", "001", "01", "10/12/2026", "",
                           "", "10,00"});
        dialogs.clear();
        grade->setRow(1);
        grade->setCol(8);
        QKeyEvent digito(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(grade, &digito);
        EXPECT_EQ(dialogs.messages(), c.aoDigitarCategoria);
        EXPECT_EQ(grade->Cells(8, 1), QString());

        dialogs.clear();
        dialogs.answerYes(); // "Deseja Realmente Excluir o Item ?"
        emit grade->celulaDuploClique(0, 1);
        QStringList perguntas;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Question)
                perguntas << s.text;
        EXPECT_EQ(perguntas, QStringList({"Deseja Realmente Excluir o Item ?"}));
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(grade->Cells(1, 1).trimmed(), QString());
        w->close();
        QApplication::processEvents();
    }
}
} // namespace
