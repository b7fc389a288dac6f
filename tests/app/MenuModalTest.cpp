#include "MenuTestBase.h"
#include "app/Startup.h"
#include "catalog/grade/frm_ProdutosGrade.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace
{
// Every window of the program registered, the main menu shown modally as the login shows it, and one product.
class MenuModal : public MenuTest
{
protected:
    Usuario usuarioLogado() const override { return Logado::usuarioLogado(); } // the administrator on store 01
    void SetUp() override
    {
        MenuTest::SetUp();
        startup::registraJanelas();
        exec(QStringLiteral(
            "INSERT INTO produtos (id_produto, descricao, familia, grupo_familia, venda_padrao, tipo_produto, "
            "peso_liq, ativo) VALUES (1000, 'ARROZ TIPO 1 5 KG', 'F1', '0', 25, 0, 5, 0);"
            "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, ult_venda, ult_compra, abc, qtest, "
            "ativo, custimpo, custmed, custfisc, media_dia, minimo, localizacao, desc_gondola, comp_gond, rua, lado) "
            "VALUES ('000000100001', 1000, 1, 25, 19, '', '', '', 40, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0)"));
        // QDialog::exec's modality, without its loop
        menu->setWindowModality(Qt::ApplicationModal);
        menu->show();
    }
    void TearDown() override
    {
        menu->hide();
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        MenuTest::TearDown();
    }

    // Types into the field through the window system, as the keyboard does: a window blocked by the modal menu
    // never gets the keys.
    static QString digita(QWidget *janela, const char *campo, const char *texto)
    {
        auto *e = janela->findChild<QLineEdit *>(QLatin1String(campo));
        if (!e)
            return QStringLiteral("sem o campo ") + QLatin1String(campo);
        e->clear();
        e->setFocus();
        for (const char *c = texto; *c; ++c)
            QTest::keyClick(janela->windowHandle(), *c);
        return e->text();
    }
};

TEST_F(MenuModal, ProductWindowsOpenedFromTheGridTakeTypingAndClose)
{
    const struct
    {
        int lojas;
        void (TfrmProdutosGrade::*botao)();
        const char *classe;
        bool abandona;  // closes through its own "Abandona" button, else through the title bar
        bool precoBase; // takes a typed base price
    } casos[] = {
        {2, &TfrmProdutosGrade::btnNovoClick, "TfrmProdutosInclusao", true, true},
        {1, &TfrmProdutosGrade::btnNovoClick, "TfrmProdutosInclusaoMono", true, true},
        {1, &TfrmProdutosGrade::btnNovoRedClick, "TfrmProdutosIncRed", false, false},
        {2, &TfrmProdutosGrade::btnEditarClick, "TfrmProdutosAlt", true, false},
        {1, &TfrmProdutosGrade::btnEditarClick, "TfrmProdutosAltMono", true, false},
    };
    // "Cadastro de produtos"
    QTest::mouseClick(menu->findChild<QWidget *>(QStringLiteral("Panel17")), Qt::LeftButton);
    auto *grade = qobject_cast<TfrmProdutosGrade *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosGrade")));
    ASSERT_NE(grade, nullptr);
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.classe);
        dialogs.clear();
        sessao().numLojas = c.lojas;
        grade->edt_Id->setText(QStringLiteral("1000"));
        (grade->*c.botao)();
        QPointer<QWidget> janela = forms::findOpenWindow(QLatin1String(c.classe));
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(QByteArray(janela->metaObject()->className()), QByteArray(c.classe));
        EXPECT_TRUE(janela->isVisible());

        EXPECT_EQ(digita(janela, "edt_DescComplementar", "RECHEIO"), QStringLiteral("RECHEIO"));
        if (c.precoBase)
        {
            // a letter in "Preço Base" is refused where it is typed: the page stays the first
            auto *paginas = janela->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            ASSERT_NE(paginas, nullptr);
            paginas->setCurrentIndex(0);
            EXPECT_EQ(digita(janela, "edt_PrecoPadrao", "1a2"), QStringLiteral("12"));
            EXPECT_EQ(paginas->currentIndex(), 0);
        }

        if (c.abandona)
        {
            dialogs.answerYes();
            auto *abandona = janela->findChild<QPushButton *>(QStringLiteral("btnDesfaz"));
            QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {},
                              abandona->mapTo(janela, abandona->rect().center()));
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Deseja Abandonar ?"));
        }
        else
            janela->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(janela.isNull() || !janela->isVisible());
        EXPECT_TRUE(dialogs.allAnswersUsed());
        delete janela.data();
    }
    EXPECT_TRUE(grade->isVisible());
}
} // namespace
