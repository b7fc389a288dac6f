// The registries a limited user opens from the main menu, all at once: each is a window of its own under its
// menu name, object name and caption, and opening one again raises the window already open.

#include "core/janelas/Crud_Padrao.h"
#include "core/FormRegistry.h"
#include "registries/Registro.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace
{
struct Aberta
{
    const char *classe; // as the menu names it
    const char *objeto; // the window's object name, its own profile entry
    const char *titulo;
};

const Aberta Abertas[] = {
    {"TfrmNomeProdutos", "frmNomeProdutos", "Cadastro de nome de produtos"},
    {"TfrmMarcas", "frmMarcas", "Cadastro de marcas"},
    {"TfrmUnidades", "frmUnidades", "Cadastro de unidades/pesos/medidas"},
    {"TfrmMotivoDevolucao", "frmMotivoDevolucao", "Cadastro de motivos de devolução"},
    {"TfrmDestinos", "frmDestinos", "Cadastro de destinos"},
    {"TfrmNCM", "frmNCM", "Cadastro de NCM"},
    {"TfrmDepSec", "frmDepSec", "Cadastro de Departamento / Seções"},
    {"TfrmCategorias", "frmCategorias", "Cadastro de categorias"},
    {"TfrmGrupamentosEspeciais", "frmGrupamentosEspeciais", "Cadastro de grupamentos especiais"},
    {"TfrmLinhaProdutos", "frmLinhaProdutos", "Cadastro de grupo de linha de produtos"},
};

class AbertasMenu : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        registries::registraJanelas();
    }
    // The top-level windows carrying the name.
    static int quantas(const QString &nome)
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += forms::nomeDe(w) == nome;
        return n;
    }
};

TEST_F(AbertasMenu, EachOpensOnceUnderItsOwnNameAndIsRaisedAgain)
{
    QStringList entradas;
    for (const Aberta &a : Abertas)
        entradas << QLatin1String(a.classe) << QLatin1String(a.objeto);
    entraLimitado({QStringLiteral("01")}, entradas);
    QList<QWidget *> abertas;
    for (const Aberta &a : Abertas)
    {
        SCOPED_TRACE(a.classe);
        dialogs.clear();
        QWidget *w = abrePeloMenu(QLatin1String(a.classe));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_FALSE(abertas.contains(w));
        EXPECT_NE(qobject_cast<TCrudPadrao *>(w), nullptr);
        EXPECT_EQ(forms::nomeDe(w), QLatin1String(a.classe));
        EXPECT_EQ(w->objectName(), QLatin1String(a.objeto));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(a.titulo));
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(a.classe)), w);
        w->resize(1366, 768);
        testsupport::fotografa(w, QLatin1String(a.classe) + QStringLiteral("-menu"));
        abertas << w;
    }
    for (int i = 0; i < int(std::size(Abertas)); ++i)
    {
        const Aberta &a = Abertas[i];
        SCOPED_TRACE(a.classe);
        dialogs.clear();
        EXPECT_EQ(abrePeloMenu(QLatin1String(a.classe)), abertas[i]);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(quantas(QLatin1String(a.classe)), 1);
    }
}
} // namespace
