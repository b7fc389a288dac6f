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
    const char *novo;     // a code under the first node, included from the menu
    const char *consulta; // its description as the table keeps it
    bool perguntaMarkup;  // a save asks to confirm a zero markup
};

const CasoArvore CasosArvore[] = {
    {"TfrmCategorias", "frmCategorias", "01.00.00.00", "ALIMENTOS", "01.01.00.00",
     "SELECT descricao FROM categorias WHERE id_categoria = '01.01.00.00'", true},
    {"TfrmDepSec", "frmDepSec", "01.000", "MERCEARIA", "01.005",
     "SELECT desc_sec FROM depto_secoes WHERE id_depto = '01.005'", false},
};

// The tree each of the two windows holds.
registros::Arvore &arvoreDe(TCrudPadrao *w)
{
    if (auto *c = qobject_cast<TfrmCategorias *>(w))
        return c->arvore;
    return qobject_cast<TfrmDepSec *>(w)->arvore;
}

class ArvoreMenu : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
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

// From the menu, a limited user includes a node under the first and alters its description; the tree shows it.
TEST_F(ArvoreMenu, IncludesAndAltersFromTheMenu)
{
    for (const CasoArvore &c : CasosArvore)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe), QLatin1String(c.entrada)});
        auto *w = abrePeloMenu<TCrudPadrao>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        auto *edtDescricao = qobject_cast<QLineEdit *>(w->tabelaCampos()[1].widget);
        dialogs.clear();
        w->btnNovoClick();
        qobject_cast<QLineEdit *>(w->tabelaCampos()[0].widget)->setText(QLatin1String(c.novo));
        edtDescricao->setText(QStringLiteral("ARROZ"));
        if (c.perguntaMarkup)
            dialogs.answerYes();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro gravado com sucesso")});
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(scalar(c.consulta), "ARROZ");

        QTreeWidget *arvore = arvoreDe(w).tvCategoria;
        const auto achados = arvore->findItems(QLatin1String(c.novo), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(achados.size(), 1);
        arvore->setCurrentItem(achados.first());
        dialogs.clear();
        w->btnEditarClick();
        ASSERT_EQ(w->pBotao, "ALT");
        edtDescricao->setText(QStringLiteral("ARROZ INTEGRAL"));
        if (c.perguntaMarkup)
            dialogs.answerYes();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro alterado com sucesso")});
        EXPECT_EQ(scalar(c.consulta), "ARROZ INTEGRAL");
        w->close();
        QApplication::processEvents();
    }
}
} // namespace
