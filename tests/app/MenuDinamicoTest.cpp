#include "MenuTestBase.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{
using MenuDinamico = MenuTest;

QTreeWidgetItem *procura(QTreeWidget *tree, const QString &caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Shows group `grupo` as the main menu does; `passo` runs on the shown tree.
void mostraGrupo(TFormMenuPrincipal &menu, ui::ScriptedDialogs &dialogs, const char *grupo,
                 const std::function<void(TfrmMenuDinamico *)> &passo)
{
    dialogs.answerModal(
        [&](QDialog *d)
        {
            d->show();
            passo(static_cast<TfrmMenuDinamico *>(d));
            d->reject();
            return int(QDialog::Rejected);
        });
    menu.AbreGrupo(QString::fromLatin1(grupo));
}

// Double-clicks the node with that caption.
void escolhe(TfrmMenuDinamico *tree, const QString &caption)
{
    QTreeWidgetItem *item = procura(tree->tvCategoria, caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    tree->tvCategoria->setCurrentItem(item);
    tree->tvCategoriaDblClick();
}

TEST_F(MenuDinamico, TreeOfAGroupFollowsRowOrder)
{
    mostraGrupo(*menu, dialogs, "01",
                [](TfrmMenuDinamico *tree)
                {
                    EXPECT_EQ(tree->lblTitulo->text(), QStringLiteral("Movimentação de Estoque"));
                    QTreeWidget *tv = tree->tvCategoria;
                    ASSERT_EQ(tv->topLevelItemCount(), 7);
                    EXPECT_EQ(tv->topLevelItem(0)->text(0), QStringLiteral("Grade de Notas Fiscais"));
                    QTreeWidgetItem *coletores = procura(tv, QStringLiteral("Operações Através de Coletores"));
                    ASSERT_NE(coletores, nullptr);
                    EXPECT_EQ(coletores->parent()->text(0), QStringLiteral("Inventário / Balanço"));
                    EXPECT_EQ(coletores->childCount(), 5);
                    EXPECT_TRUE(coletores->isExpanded());
                });
}

TEST_F(MenuDinamico, ReportsMenuShowsItsCategoriesCollapsed)
{
    registra(QStringLiteral("TfrmRelABCValor"));
    mostraGrupo(*menu, dialogs, "14",
                [&](TfrmMenuDinamico *tree)
                {
                    QTreeWidget *tv = tree->tvCategoria;
                    ASSERT_EQ(tv->topLevelItemCount(), 12);
                    EXPECT_EQ(tv->topLevelItem(0)->text(0), QStringLiteral("Relatórios ABC"));
                    for (int i = 0; i < tv->topLevelItemCount(); ++i)
                        EXPECT_FALSE(tv->topLevelItem(i)->isExpanded());
                    // parents follow row order, not the code's digits
                    QTreeWidgetItem *cad = procura(tv, QStringLiteral("Relatório Cadastro de Produtos-PRD011"));
                    ASSERT_NE(cad, nullptr);
                    EXPECT_EQ(cad->parent()->text(0), QStringLiteral("Produtos / Categorias"));

                    escolhe(tree, QStringLiteral("ABC Produtos mais Vendidos p/Valor-RTR001"));
                    EXPECT_FALSE(tree->isVisible());
                });
    EXPECT_EQ(forms::aberta<TfrmMenuDinamico>(), nullptr); // closed, released
    JanelaNomeada *w = aberta(QStringLiteral("TfrmRelABCValor"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), menu.get()); // outlives the tree
    EXPECT_EQ(menu->tabelaAberta, QString());
}

TEST_F(MenuDinamico, ProgramOpensAfterAnAllowedCheck)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({QStringLiteral("TfrmCategorias")});
    mostraGrupo(*menu, dialogs, "09",
                [&](TfrmMenuDinamico *tree)
                {
                    escolhe(tree, QStringLiteral("Categorias"));
                    EXPECT_EQ(tree->publicI, 30);
                    EXPECT_FALSE(tree->isVisible());
                });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 1);
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // chosen again while open: shown again, not duplicated
    aberta(QStringLiteral("TfrmCategorias"))->hide();
    mostraGrupo(*menu, dialogs, "09",
                [&](TfrmMenuDinamico *tree)
                {
                    escolhe(tree, QStringLiteral("Categorias"));
                    EXPECT_FALSE(tree->isVisible());
                });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 1);
    EXPECT_TRUE(aberta(QStringLiteral("TfrmCategorias"))->isVisible());
}

TEST_F(MenuDinamico, ProgramRefusedByTheProfileLeavesTheTreeOpen)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({});
    mostraGrupo(*menu, dialogs, "09",
                [&](TfrmMenuDinamico *tree)
                {
                    escolhe(tree, QStringLiteral("Categorias"));
                    EXPECT_EQ(dialogs.messages(),
                              QStringList{QStringLiteral("Usuário / Perfil sem Acesso ao Programa")});
                    EXPECT_TRUE(tree->isVisible());
                    EXPECT_EQ(forms::aberta<TfrmMenuDinamico>(), tree);
                });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 0);
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));
}

TEST_F(MenuDinamico, HeadingsAndUnregisteredProgramsKeepTheTreeOpen)
{
    mostraGrupo(*menu, dialogs, "09",
                [&](TfrmMenuDinamico *tree)
                {
                    tree->tabela = QStringLiteral("antes");
                    escolhe(tree, QStringLiteral("Cadastros Financeiros"));
                    EXPECT_EQ(tree->tabela, QString());
                    EXPECT_TRUE(tree->isVisible());

                    escolhe(tree, QStringLiteral("Integração DDA"));
                    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Classe / Form não Registrado !")});
                    EXPECT_TRUE(tree->isVisible());

                    // a double click on no node opens nothing
                    tree->tvCategoria->setCurrentItem(nullptr);
                    tree->tvCategoriaDblClick();
                    EXPECT_TRUE(tree->isVisible());
                });
}

TEST_F(MenuDinamico, EscapeClosesWithoutOpening)
{
    mostraGrupo(*menu, dialogs, "02",
                [&](TfrmMenuDinamico *tree)
                {
                    tree->tabela = QStringLiteral("antes");
                    QTest::keyClick(tree->tvCategoria, Qt::Key_Return);
                    EXPECT_TRUE(tree->isVisible());
                    QTest::keyClick(tree->tvCategoria, Qt::Key_Escape);
                    EXPECT_FALSE(tree->isVisible());
                });
    EXPECT_EQ(forms::aberta<TfrmMenuDinamico>(), nullptr);
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("antes"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
} // namespace

namespace
{
TEST_F(MenuDinamico, FailureWhileCreatingIsShownAndClosesTheTree)
{
    forms::registerClass(QStringLiteral("TfrmCategorias"),
                         [](QWidget *, const janelas::Meios &) -> QWidget * { throw std::runtime_error(" Falha ao abrir \n"); });
    mostraGrupo(*menu, dialogs, "09",
                [&](TfrmMenuDinamico *tree)
                {
                    escolhe(tree, QStringLiteral("Categorias"));
                    EXPECT_FALSE(tree->isVisible());
                });
    forms::unregisterClass(QStringLiteral("TfrmCategorias"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Falha ao abrir"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("ERP Velquor"));
}
} // namespace

namespace
{
TEST_F(MenuDinamico, LongRowsScrollSidewaysAndShowTheirWholeTextAsTooltip)
{
    for (const char *grupo : {"01", "14", "09"})
        mostraGrupo(*menu, dialogs, grupo,
                    [&](TfrmMenuDinamico *tree)
                    {
                        QTreeWidget *tv = tree->tvCategoria;
                        QCoreApplication::processEvents();
                        // the column is as wide as its widest row, and scrolls when that is wider than the tree
                        int largura = 0;
                        for (QTreeWidgetItemIterator it(tv); *it; ++it)
                        {
                            EXPECT_EQ((*it)->toolTip(0), (*it)->text(0));
                            int nivel = 1;
                            bool visivel = true; // rows of a collapsed node wait until it opens
                            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                                ++nivel, visivel = visivel && p->isExpanded();
                            if (!visivel)
                                continue;
                            largura = qMax(largura, nivel * tv->indentation() +
                                                        QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0)));
                        }
                        EXPECT_GE(tv->header()->sectionSize(0), largura) << grupo;
                        if (largura > tv->viewport()->width())
                        {
                            EXPECT_GT(tv->horizontalScrollBar()->maximum(), 0) << grupo;
                        }
                        if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
                            tree->grab().save(shots + QStringLiteral("/MenuDinamico-%1.png").arg(grupo));
                    });
}
} // namespace
