#include "MenuTestBase.h"
#include "app/Entrada.h"
#include "app/Startup.h"
#include "app/frm_ConfigBD.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QPointer>

namespace
{
// Every window the program registers, shown as the program shows it.
class JanelasTamanho : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        startup::registraJanelas();
    }
    void TearDown() override
    {
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        MenuTest::TearDown();
    }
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
    const QStringList classes = forms::registeredClasses();
    ASSERT_GT(classes.size(), 60);
    for (const QString &classe : classes)
    {
        if (classe == u"TFormMenuPrincipal")
            continue; // the test's own menu below
        SCOPED_TRACE(classe.toStdString());
        const auto registrada = forms::findClass(classe);
        QWidget *w = registrada->create(menu.get());
        try
        {
            EXPECT_TRUE(cabe(w, classe));
        }
        catch (const ui::UnexpectedDialog &e)
        {
            ADD_FAILURE() << e.what();
        }
        // hidden and deleted without closing: some windows ask before they close
        QPointer<QWidget> guard(w);
        if (guard)
            guard->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete guard.data();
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
} // namespace
