#include "Precificacao.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "pricing/Registro.h"
#include "pricing/markup/frm_BotaMarkup.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "support/FalhasBanco.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class BotaMarkup : public testsupport::Precificacao
{
protected:
    static QStringList coluna(const StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && !g.Cells(0, r).isEmpty(); ++r)
            l << g.Cells(col, r);
        return l;
    }
    void categoria(TfrmBotaMarkup &w, const char *codigo, const char *descricao, const char *markup)
    {
        dialogs.answerModal([=](QDialog *d) {
            auto *c = static_cast<TfrmConsCategorias *>(d);
            c->edtCategoria->setText(QString::fromUtf8(codigo));
            c->edtDescCategoria->setText(QString::fromUtf8(descricao));
            c->edtMarkup->setText(QString::fromUtf8(markup));
            return 1;
        });
        dialogs.answerYes();
        w.btcConsCatClick();
    }
    QString markups() { return scalar("SELECT string_agg(id_produto || ' ' || coalesce(markup::text, '-'), '; ' "
                                      "ORDER BY id_produto) FROM produtos"); }
};

TEST_F(BotaMarkup, ServerFunctionWritesAllOrNothing)
{
    EXPECT_EQ(scalar("SELECT sel_markup_001('100|35.5|101|12')"), "Ok - 2");
    EXPECT_EQ(markups(), "100 35.5000; 101 12.0000; 102 15.0000");
    const char *recusados[] = {"100|50|101", "100|50|101|1,5", "100|50|x|3"};
    for (const char *t : recusados)
    {
        EXPECT_FALSE(scalar(QStringLiteral("SELECT sel_markup_001('%1')").arg(QString::fromLatin1(t))).startsWith("Ok"))
            << t;
        EXPECT_EQ(markups(), "100 35.5000; 101 12.0000; 102 15.0000") << t;
    }
}

TEST_F(BotaMarkup, RegisteredAndListedByCategory)
{
    pricing::registraJanelas();
    auto classe = forms::findClass(QStringLiteral("tfrmbotamarkup"));
    ASSERT_TRUE(classe.has_value());
    std::unique_ptr<QWidget> janela(classe->create(raiz(), meios()));
    EXPECT_EQ(janela->windowTitle(), "Padroniza Markup dos Produtos");

    TfrmBotaMarkup w(raiz(), meios());
    categoria(w, "01.02.03.04", "CEREAIS", "30,0000");
    EXPECT_EQ(w.edtCategoria->text(), "01.02.03.04");
    EXPECT_EQ(w.edtMarkup->text(), "30,00");
    EXPECT_EQ(w.StringGrid->Rows(1), (QStringList{"101", "ARROZ 1KG", "01.02.03.04", "0,00", ""}));
    EXPECT_EQ(w.StringGrid->Rows(2), (QStringList{"100", "ARROZ 5KG", "01.02.03.04", "40,00", ""}));
    EXPECT_EQ(w.StringGrid->RowCount(), 16);
    foto(w, "TfrmBotaMarkup");

    // a category above the fourth level is refused and the previous one kept; the markup still follows it
    categoria(w, "01.02.03.00", "MERCEARIA", "20");
    EXPECT_EQ(dialogs.messages().first(), "Mercadorias Devem ser Classificadas no 4º Nível");
    EXPECT_EQ(w.edtCategoria->text(), "01.02.03.04");
    EXPECT_EQ(w.edtDescCategoria->text(), "CEREAIS");
    EXPECT_EQ(w.edtMarkup->text(), "20,00");
    EXPECT_EQ(coluna(*w.StringGrid, 0), (QStringList{"101", "100", "102"}));
}

TEST_F(BotaMarkup, DescriptionSearchTicksAndSaves)
{
    exec("INSERT INTO produtos (id_produto, descricao) SELECT g, 'AÇUCAR ' || g FROM generate_series(1, 10) g;"
         "INSERT INTO produtos (id_produto, descricao) VALUES (50, 'açucar minusculo'), (51, 'A%C LITERAL')");
    TfrmBotaMarkup w(raiz(), meios());
    w.edtDesc->setText(QStringLiteral("A%"));
    w.btcConsDescClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Descrição");

    w.edtDesc->setText(QStringLiteral("A%Ç"));
    dialogs.answerYes();
    w.btcConsDescClick();
    EXPECT_EQ(w.edtDesc->text(), "AÇ");
    EXPECT_EQ(coluna(*w.StringGrid, 0).size(), 10);  // case-sensitive: the lower-case one is not listed

    // Enter and Space tick and untick, a click in the tick cell ticks
    w.StringGrid->setFocus();
    w.StringGrid->setRow(1);
    QTest::keyClick(w.StringGrid, Qt::Key_Return);
    w.StringGrid->setRow(2);
    QTest::keyClick(w.StringGrid, Qt::Key_Space);
    QTest::keyClick(w.StringGrid, Qt::Key_Space);
    const QRect celula = w.StringGrid->visualRect(w.StringGrid->model()->index(4, 4));  // grid row 5
    QTest::mouseClick(w.StringGrid->viewport(), Qt::LeftButton, {}, celula.center());
    w.marca(7);
    EXPECT_EQ(w.ContaSelecionados(), 3);

    const QString ids[] = {w.StringGrid->Cells(0, 1), w.StringGrid->Cells(0, 5), w.StringGrid->Cells(0, 7)};
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Informe o Novo Markup");  // an empty markup would wipe them

    w.edtMarkup->setText(QStringLiteral("35,5"));
    EXPECT_EQ(w.GeraTripa(), ids[0] + "|35.5|" + ids[1] + "|35.5|" + ids[2] + "|35.5");
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Produtos Atualizados");
    EXPECT_EQ(w.edtMarkup->text(), "");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto::text, ',' ORDER BY descricao) FROM produtos WHERE markup = 35.5"),
              ids[0] + ',' + ids[1] + ',' + ids[2]);
}

// A save with the server out of reach: the module's notice, the window's own, the module's again as the error log
// tries to connect; nothing written. Once the server is back the same save goes through.
TEST_F(BotaMarkup, SaveWithTheServerOutOfReach)
{
    exec("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'AÇUCAR 1')");
    TfrmBotaMarkup w(raiz(), meios());
    w.edtDesc->setText(QStringLiteral("A%Ç"));
    dialogs.answerYes();
    w.btcConsDescClick();
    w.marca(1);
    ASSERT_EQ(w.ContaSelecionados(), 1);
    w.edtMarkup->setText(QStringLiteral("35,5"));
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    dialogs.answerYes();
    w.Btc2Click();
    QStringList textos;
    for (const auto &m : dialogs.shown())
        if (m.what == ui::ScriptedDialogs::Shown::Message)
            textos << m.title + QStringLiteral(" | ") + m.text;
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    EXPECT_EQ(textos, (QStringList{parametros,
                                   QStringLiteral("ERP Velquor | Problemas na Gravação, Cheque Internet/Firewall, por Favor"),
                                   parametros}));

    dm.FDConnection1.setParams(certo);
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE markup = 35.5"), "0");
    dialogs.clear();
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produtos Atualizados"});
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE markup = 35.5"), "1");
}

TEST_F(BotaMarkup, NothingTicked)
{
    TfrmBotaMarkup w(raiz(), meios());
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Item foi Selecionado");
}
} // namespace
