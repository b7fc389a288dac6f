#include "MenuTestBase.h"
#include "app/Entrada.h"
#include "app/frm_ConfigBD.h"
#include "catalog/alteracao/Registro.h"
#include "core/Registro.h"


namespace
{
// Every window the program has so far, shown as the program shows it.
class JanelasTamanho : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        core::registraJanelas();
    }
    void TearDown() override
    {
        for (const char *classe : Registradas)
            forms::unregisterClass(QLatin1String(classe));
        MenuTest::TearDown();
    }

    static constexpr const char *Registradas[] = {
        "TfrmCreditos",     "TfrmManutencao",    "TTelaLogin",          "TfrmUsuarios",      "TfrmUsuariosLojas",
        "TfrmPerfilUsuario", "TfrmPerfilAcessos", "TfrmComponentes",     "TfrmAltSenha",      "TfrmAparencias",
        "TfrmLembretesInc", "TfrmLembretesCons", "TfrmLembretesCons2",  "TfrmLogErros",      "TfrmRelErros",
        "TfrmLogAlteracoes", "TfrmRelLogAlteracao"};
};

// The window with its title bar (about 32 pixels where the window manager adds one) on a 1366x768 screen.
::testing::AssertionResult cabe(QWidget *w, const QString &nome)
{
    w->show();
    QCoreApplication::processEvents();
    if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
        w->grab().save(shots + u'/' + nome + QStringLiteral(".png"));
    const QSize s = w->frameGeometry().size().expandedTo(w->size());
    if (s.width() <= 1366 && s.height() + 32 <= 768)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nome.toStdString() << ": " << s.width() << "x" << s.height();
}

TEST_F(JanelasTamanho, EveryLandedWindowFitsA1366x768Screen)
{
    for (const char *classe : Registradas)
    {
        const auto registrada = forms::findClass(QLatin1String(classe));
        ASSERT_TRUE(registrada) << classe;
        QWidget *w = registrada->create(menu.get());
        EXPECT_TRUE(cabe(w, QLatin1String(classe)));
        descarta(w);
        // the login reads the configuration file again: back to the test's database
        useServer(dm, database->params());
    }
    EXPECT_TRUE(cabe(menu.get(), QStringLiteral("TFormMenuPrincipal")));
    for (QWidget *w : std::initializer_list<QWidget *>{new TfrmMenuDinamico(menu.get()), new TfrmBuscaMenu(menu.get()),
                                                       new TfrmConfigBD(), new TFormEntrada()})
    {
        EXPECT_TRUE(cabe(w, QString::fromLatin1(w->metaObject()->className())));
        descarta(w);
        useServer(dm, database->params());
    }
    menu->hide();
}
TEST_F(JanelasTamanho, ProductAlterationWindowsFitA1366x768Screen)
{
    catalog::alteracao::registraJanelas();
    for (const char *classe : {"TfrmProdutosAlt", "TfrmProdutosAltMono"})
    {
        const auto registrada = forms::findClass(QLatin1String(classe));
        ASSERT_TRUE(registrada) << classe;
        QWidget *w = registrada->create(menu.get());
        EXPECT_TRUE(cabe(w, QLatin1String(classe)));
        descarta(w);
        forms::unregisterClass(QLatin1String(classe));
    }
    menu->hide();
}
} // namespace
