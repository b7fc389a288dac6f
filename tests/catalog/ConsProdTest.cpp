#include "ProdutoFixture.h"

#include "catalog/Registro.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/frm_ProdCad.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "support/Limitado.h"
#include "support/Logado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ConsProd : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        sessao().numLojas = 3;
    }

    // Opened by class name, as every caller does.
    std::unique_ptr<TfrmConsProd> abre(consulta::ModoProdutos modo = consulta::ModoProdutos::Escolha)
    {
        catalog::registraJanelas();
        auto classe = forms::findClass(QStringLiteral("tfrmconsprod"));
        EXPECT_TRUE(classe.has_value());
        std::unique_ptr<TfrmConsProd> w(qobject_cast<TfrmConsProd *>(classe->create(raiz(), meios())));
        EXPECT_EQ(forms::aberta<TfrmConsProd>(), w.get());
        w->defineModo(modo);
        w->show();
        return w;
    }
    static QStringList coluna(const TfrmConsProd &w, int col)
    {
        QStringList l;
        for (int r = 1; r < w.StringGrid->RowCount(); ++r)
            l << w.StringGrid->Cells(col, r);
        return l;
    }
    // The rows handed over, "code|description" each.
    static QStringList entregues(const TfrmConsProd &w)
    {
        QStringList l;
        for (const consulta::Codigo &c : w.entregues())
            l << c.codigo + u'|' + c.descricao;
        return l;
    }
    static QString escolha(const TfrmConsProd &w)
    {
        return QStringList{w.edt_RetornaId->text(), w.edt_Id->text(), w.edt_Desc->text(), w.edt_Ean->text(),
                           w.edtVendaProd->text()}
            .join(u';');
    }
};

TEST_F(ConsProd, DescriptionSearchAndItsRefusals)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), " Consulta Cadastro de Produtos");
    for (const char *curta : {"bi", "  bi  "})
    {
        w->edt_Desc->setText(curta);
        w->btnBuscaClick();
        EXPECT_EQ(dialogs.lastMessage(), "Digite pelo menos 3 letras para Busca") << curta;
        dialogs.clear();
    }

    // a prefix lists every product not excluded, in description order, one row per barcode; an empty row follows
    w->edt_Id->setText("1001"); // ignored when a description is typed
    w->edt_Desc->setText("bisc");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0), (QStringList{"1003", "1004", "1000", "1000", "", "", ""}));
    EXPECT_EQ(w->StringGrid->RowCount(), 8);
    EXPECT_EQ(escolha(*w), "1003;1003;BISCOITO RECHEADO MORANGO;;12");
    EXPECT_EQ(w->StringGrid->Cells(8, 2), " DES");
    EXPECT_EQ(w->StringGrid->Cells(4, 4), "6");
    EXPECT_EQ(w->StringGrid->Cells(5, 3), "01/12/26");
    EXPECT_EQ(w->StringGrid->Cells(6, 3), "20/11/26");
    EXPECT_EQ(w->StringGrid->Cells(5, 1), "");
    EXPECT_EQ(w->StringGrid->Cells(7, 3), ""); // stock only for a single-store chain
    EXPECT_EQ(::StringGrid::linhaDe(w->StringGrid->currentIndex()), 1);

    // "%" first: anywhere; the word alone: only at the start
    w->edt_Desc->setText("%recheado");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0).mid(0, 4), (QStringList{"1003", "1000", "1000", ""}));
    w->edt_Desc->setText("recheado");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0).first(), "");
    EXPECT_EQ(escolha(*w), ";;;;");

    // any other "%" or "_" is the character itself
    for (const char *coringa : {"%rech_ado", "bis%", "%o % c"})
    {
        w->edt_Desc->setText(coringa);
        w->btnBuscaClick();
        EXPECT_EQ(coluna(*w, 0).first(), "") << coringa;
    }
    w->edt_Desc->setText("%| RECHEADO *");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0).mid(0, 3), (QStringList{"1000", "1000", ""}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ConsProd, ExcludedProductsByIdOrWhenTicked)
{
    auto w = abre();
    w->edt_Desc->setText("BISCOITO I");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0).first(), "");
    w->ck1->setChecked(true);
    w->edt_Desc->setText("BISCOITO I");
    w->btnBuscaClick();
    EXPECT_EQ(coluna(*w, 0).mid(0, 2), (QStringList{"1005", ""}));
    EXPECT_EQ(w->StringGrid->Cells(8, 1), " EXC");
    w->ck1->setChecked(false);

    w->btnLimpaClick();
    w->edt_Id->setText("1005");
    w->btnBuscaClick();
    EXPECT_EQ(escolha(*w), "1005;1005;BISCOITO INTEGRAL;07890000010054;7");
    EXPECT_EQ(w->StringGrid->Cells(8, 1), " EXC");
    w->btnLimpaClick();
    w->edt_Id->setText("1004");
    w->edt_Ean->setText("7891234567895"); // the id wins
    w->btnBuscaClick();
    EXPECT_EQ(escolha(*w), "1004;1004;BISCOITO SALGADO;07890000010047;6");
    EXPECT_EQ(w->StringGrid->Cells(8, 1), " DES");
}

TEST_F(ConsProd, BarcodeWithoutZerosAndEscReturnsTheFirstRow)
{
    exec("DELETE FROM prodext WHERE id_loja > 1; DELETE FROM lojas WHERE id_loja > 1");
    sessao().numLojas = 1;
    auto w = abre();
    w->edt_Ean->setText("7891234567895");
    w->btnBuscaClick();
    EXPECT_EQ(escolha(*w), "1000;1000;BISCOITO | RECHEADO * CHOC;07891234567895;12.5");
    EXPECT_EQ(w->StringGrid->Cells(7, 1), "40"); // store 1's stock, single-store chain

    // an excluded product's barcode only with the box ticked
    w->btnLimpaClick();
    w->edt_Ean->setText("7890000010054");
    w->btnBuscaClick();
    EXPECT_EQ(w->edt_RetornaId->text(), "");
    w->ck1->setChecked(true);
    w->edt_Ean->setText("7890000010054");
    w->btnBuscaClick();
    EXPECT_EQ(w->edt_RetornaId->text(), "1005");
    w->ck1->setChecked(false);

    w->btnLimpaClick();
    w->edt_Desc->setText("%biscoito");
    w->btnBuscaClick();
    QTest::keyClick(w->StringGrid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(escolha(*w), "1003;1003;BISCOITO RECHEADO MORANGO;;12");
    // a click hands its row over; closing keeps it
    w->show();
    const QPoint linha3 = w->StringGrid->visualRect(w->StringGrid->model()->index(2, 1)).center();
    QTest::mouseClick(w->StringGrid->viewport(), Qt::LeftButton, {}, linha3);
    QTest::mouseDClick(w->StringGrid->viewport(), Qt::LeftButton, {}, linha3);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(escolha(*w), "1000;1000;BISCOITO | RECHEADO * CHOC;07891234567895;12.5");
}

TEST_F(ConsProd, ModesHandTheListedRowsOver)
{
    {
        auto w = abre(consulta::ModoProdutos::Grupamentos);
        w->edt_Desc->setText("%recheado");
        w->btnBuscaClick(); // a box filled: searches
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->entregues().isEmpty());
        w->btnLimpaClick();
        w->btnBuscaClick();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(entregues(*w), (QStringList{"1003|BISCOITO RECHEADO MORANGO", "1000|BISCOITO | RECHEADO * CHOC",
                                              "1000|BISCOITO | RECHEADO * CHOC", "|", "|", "|", "|"}));
    }

    {
        // the lines take what the grid lists however the look-up closes
        auto w = abre(consulta::ModoProdutos::Linhas);
        w->edt_Id->setText("1003");
        w->btnBuscaClick();
        EXPECT_EQ(entregues(*w).first(), "1003|BISCOITO RECHEADO MORANGO");
        w->btnLimpaClick();
        w->btnBuscaClick();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(entregues(*w).first(), "1003|BISCOITO RECHEADO MORANGO");
    }

    {
        auto w = abre(consulta::ModoProdutos::Compradores);
        w->edt_Id->setText("1001");
        w->btnBuscaClick();
        w->btnLimpaClick();
        w->btnBuscaClick();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(entregues(*w), (QStringList{"1001|FARINHA TRIGO", "|", "|", "|", "|", "|", "|"}));
    }

    // no mode: empty boxes do nothing
    auto w = abre();
    w->btnBuscaClick();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// As the program opens it: the product register report of a limited user's menu asks it for its first product.
class ConsProdPeloMenu : public testsupport::ComLimitado<ConsProd>
{
};

TEST_F(ConsProdPeloMenu, TheReportTakesTheRowPickedWithTheKeys)
{
    catalog::registraJanelas();
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmProdCad")});
    auto *relatorio = abrePeloMenu<TfrmProdCad>(QStringLiteral("TfrmProdCad"));
    ASSERT_NE(relatorio, nullptr);
    std::optional<consulta::ProdutoConsultado> linha;
    dialogs.answerModal(
        [&linha](QDialog *d)
        {
            auto *c = qobject_cast<TfrmConsProd *>(d);
            c->show();
            QTest::keyClicks(c->edt_Desc, QStringLiteral("%recheado"));
            QTest::keyClick(c->edt_Desc, Qt::Key_Return);
            QTest::keyClick(c->StringGrid, Qt::Key_Down);
            // a click on the current row takes it again over what was typed since
            c->edt_Desc->setText(QStringLiteral("OUTRO"));
            const QPoint linha2 = c->StringGrid->visualRect(c->StringGrid->model()->index(1, 0)).center();
            QTest::mouseClick(c->StringGrid->viewport(), Qt::LeftButton, {}, linha2);
            QTest::keyClick(c->StringGrid, Qt::Key_Escape);
            EXPECT_FALSE(c->isVisible());
            linha = c->escolhida();
            return int(QDialog::Rejected);
        });
    QTest::mouseClick(relatorio->btnCons1, Qt::LeftButton);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(QStringList({QString::number(linha->id), linha->descricao, linha->ean, linha->venda}).join(u';'),
              "1000;BISCOITO | RECHEADO * CHOC;07891234567895;12.5");
    EXPECT_EQ(relatorio->edt_IdProd->text() + u'|' + relatorio->edt_DescProd->text(),
              "1000|BISCOITO | RECHEADO * CHOC");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
} // namespace
