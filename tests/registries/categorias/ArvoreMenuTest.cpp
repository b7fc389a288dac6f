#include "registries/Registro.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/departamentos/frm_DepSec.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// The two tree registries as the menu opens them for a user limited to them: at rest the first node shown in
// fields that cannot be typed in, New empties and opens the code and description, Undo rests again; a second
// opening starts over at rest.
struct CasoArvore
{
    const char *classe;
    const char *entrada;
    const char *primeiro; // the first node's code, as the fields show it
    const char *descricao;
};

const CasoArvore CasosArvore[] = {
    {"TfrmCategorias", "frmCategorias", "01.00.00.00", "ALIMENTOS"},
    {"TfrmDepSec", "frmDepSec", "01.000", "MERCEARIA"},
};

class ArvoreMenu : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        // the menu the windows open under carries the modules, as the entry window does
        janelas::anexa(&m_menu, {&dm, nullptr});
        registries::registraJanelas();
        exec("INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES ('01.00.00.00', 'ALIMENTOS', 0, 0)");
        exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('01.000', 'MERCEARIA', 'MERCEARIA')");
    }
};

TEST_F(ArvoreMenu, OpensAtRestFromTheMenuAndAgainAfterClosing)
{
    for (const CasoArvore &c : CasosArvore)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe), QLatin1String(c.entrada)});
        for (int vez = 0; vez < 2; ++vez)
        {
            SCOPED_TRACE(vez);
            dialogs.clear();
            auto *w = abrePeloMenu<TCrudPadrao>(QLatin1String(c.classe));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(dialogs.messages(), QStringList());
            testsupport::fotografa(w, QLatin1String(c.classe));
            const QList<TCrudPadrao::CampoCrud> &campos = w->tabelaCampos();
            ASSERT_GE(campos.size(), 2);
            auto *edtCodigo = qobject_cast<QLineEdit *>(campos[0].widget);
            auto *edtDescricao = qobject_cast<QLineEdit *>(campos[1].widget);
            EXPECT_EQ(w->pBotao, "NUL");
            EXPECT_EQ(edtCodigo->text(), QLatin1String(c.primeiro));
            EXPECT_TRUE(edtDescricao->text().startsWith(QLatin1String(c.descricao)));
            EXPECT_FALSE(edtCodigo->isEnabled());
            EXPECT_FALSE(edtDescricao->isEnabled());

            w->btnNovoClick();
            EXPECT_EQ(w->pBotao, "INC");
            EXPECT_TRUE(edtCodigo->isEnabled());
            EXPECT_TRUE(edtDescricao->isEnabled());
            EXPECT_EQ(edtDescricao->text(), QString());

            w->btnDesfazClick();
            EXPECT_EQ(w->pBotao, "NUL");
            EXPECT_FALSE(edtCodigo->isEnabled());
            EXPECT_FALSE(edtDescricao->isEnabled());
            w->close();
            QApplication::processEvents();
        }
    }
}
} // namespace
