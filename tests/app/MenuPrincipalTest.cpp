#include "MenuTestBase.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace
{
using MenuPrincipal = MenuTest;

void clica(TFormMenuPrincipal &menu, const char *tile)
{
    QWidget *w = menu.findChild<QWidget *>(QLatin1String(tile));
    ASSERT_NE(w, nullptr) << tile;
    QTest::mouseClick(w, Qt::LeftButton);
}

const QString SemAcesso = QStringLiteral("Usuário / Perfil sem Acesso ao Programa");
const QString NaoRegistrado = QStringLiteral("Classe / Form não Registrado !");

TEST_F(MenuPrincipal, ShowWithoutRemindersAndFallbackPicture)
{
    QTemporaryDir dir;
    configuracao().dirExe = dir.path() + u'/';
    menu->show();
    EXPECT_EQ(menu->lblVersao->text(), QStringLiteral("Versão: 01.001.259"));
    EXPECT_EQ(menu->lblLin1->text(), QStringLiteral("Você Não Possui"));
    EXPECT_EQ(menu->lblLin2->text(), QString());
    EXPECT_EQ(menu->lblLin3->text(), QStringLiteral("lembretes na Data"));
    // no picture at all: the drawn background stands in
    EXPECT_FALSE(menu->Image1->pixmap().isNull());
    EXPECT_EQ(menu->caminhoImagem, dir.path() + QStringLiteral("/Imagens/SemImagem.jpg"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    menu->Timer1Timer();
    EXPECT_EQ(menu->Label8->text().size(), 19); // dd/mm/yyyy hh:mm:ss
}

TEST_F(MenuPrincipal, PictureFromTheImagesFolderOnly)
{
    QTemporaryDir dir;
    configuracao().dirExe = dir.path() + u'/';
    QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Imagens/Loja.jpg"))));
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Fora.jpg"))));

    menu->CarregaImagem(QStringLiteral("Loja.jpg"));
    EXPECT_EQ(menu->caminhoImagem, dir.filePath(QStringLiteral("Imagens/Loja.jpg")));
    EXPECT_EQ(menu->Image1->pixmap().size(), QSize(1356, 592));  // the board: the window less its two bars
    // a path is reduced to its file name, looked for in the pictures folder
    menu->CarregaImagem(QStringLiteral("../Fora.jpg"));
    EXPECT_EQ(menu->caminhoImagem, dir.filePath(QStringLiteral("Imagens/SemImagem.jpg")));
    menu->CarregaImagem(QStringLiteral("Falta.jpg"));
    EXPECT_EQ(menu->caminhoImagem, dir.filePath(QStringLiteral("Imagens/SemImagem.jpg")));
    // a path stored by a Windows workstation: its file name after the last "\"
    menu->CarregaImagem(QStringLiteral("C:\\Velquor\\Imagens\\Loja.jpg"));
    EXPECT_EQ(menu->caminhoImagem, dir.filePath(QStringLiteral("Imagens/Loja.jpg")));
    menu->CarregaImagem(QStringLiteral("\\\\servidor\\fotos\\..\\Loja.jpg"));
    EXPECT_EQ(menu->caminhoImagem, dir.filePath(QStringLiteral("Imagens/Loja.jpg")));

    menu->MostraUsuario(QStringLiteral("maria"));
    EXPECT_EQ(menu->lbl1->text(), QStringLiteral("Usuário conectado - maria"));
    EXPECT_EQ(menu->Label8->text(), QString());
}

TEST_F(MenuPrincipal, ReminderCountFollowsVisibility)
{
    const QString hoje = QStringLiteral("240229");
    exec(QStringLiteral("INSERT INTO lembretes (dt_evento, repeticao, visibilitade, id_usu, descricao, id_semana) "
                        "VALUES ('%1', 0, 0, 11, 'meu', 1), ('%1', 0, 1, 12, 'de todos', 1), "
                        "('%1', 0, 0, 12, 'de outro', 1)")
             .arg(hoje));
    menu->show();
    EXPECT_EQ(menu->lblLin1->text(), QStringLiteral("Você Possui"));
    EXPECT_EQ(menu->lblLin2->text(), QStringLiteral("2"));
    sessao().idUsuario = 12;
    menu->ContaLembretes();
    EXPECT_EQ(menu->lblLin2->text(), QStringLiteral("2"));
    sessao().idUsuario = 13;
    menu->ContaLembretes();
    EXPECT_EQ(menu->lblLin2->text(), QStringLiteral("1"));
}

TEST_F(MenuPrincipal, ReminderCountWithoutDatabase)
{
    dm.FDConnection1.close();
    dm.Public_Db = QStringLiteral("velquor_nao_existe");
    dm.Parametriza();
    menu->show();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Sem Conexão com Banco de Dados")});
    EXPECT_EQ(menu->lblLin1->text(), QStringLiteral("Você Não Possui"));
    EXPECT_EQ(menu->lblLin2->text(), QString());
}

TEST_F(MenuPrincipal, TileOpensAfterAnAllowedCheckAndShowsItAgain)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({QStringLiteral("TfrmCategorias")});
    menu->show();
    clica(*menu, "Panel15");
    JanelaNomeada *w = aberta(QStringLiteral("TfrmCategorias"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), menu.get()); // takes input while the menu is modal
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    w->hide();
    menu->tabelaAberta.clear();
    clica(*menu, "Panel15");
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));
}

TEST_F(MenuPrincipal, TileRefusedByTheProfile)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({});
    menu->show();
    clica(*menu, "Panel15");
    EXPECT_EQ(dialogs.messages(), QStringList{SemAcesso});
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 0);
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));
}

TEST_F(MenuPrincipal, UnregisteredWindowAndCaseInsensitiveLookUp)
{
    menu->show();
    menu->tabelaAberta = QStringLiteral("antes");
    clica(*menu, "Panel55");
    EXPECT_EQ(dialogs.messages(), QStringList{NaoRegistrado});
    EXPECT_EQ(menu->tabelaAberta, QString());

    // the tile names the class in another letter case; the profile row keeps the tile's spelling
    registra(QStringLiteral("TfrmPagueXleveY_Raiz"));
    perfil({QStringLiteral("TfrmPagueXLeveY_Raiz")});
    clica(*menu, "Panel29");
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmPagueXleveY_Raiz")), 1);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(MenuPrincipal, ReminderEditorIsModalThenCountsAgain)
{
    registra(QStringLiteral("TfrmLembretesInc"));
    menu->show();
    const QString hoje = QStringLiteral("240229");
    dialogs.answerModal(
        [&](QDialog *d)
        {
            EXPECT_EQ(static_cast<JanelaNomeada *>(d)->classe(), QByteArray("TfrmLembretesInc"));
            exec(QStringLiteral("INSERT INTO lembretes (dt_evento, repeticao, visibilitade, id_usu, descricao, "
                                "id_semana) VALUES ('%1', 0, 0, 11, 'novo', 1)")
                     .arg(hoje));
            return int(QDialog::Accepted);
        });
    clica(*menu, "img001");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(menu->lblLin1->text(), QStringLiteral("Você Possui"));
    EXPECT_EQ(menu->lblLin2->text(), QStringLiteral("1"));
    // "Visualiza": not registered yet
    clica(*menu, "img002");
    EXPECT_EQ(dialogs.lastMessage(), NaoRegistrado);
}

TEST_F(MenuPrincipal, ProductStatistics)
{
    registra(QStringLiteral("TfrmGrafProd"));
    menu->show();
    clica(*menu, "Panel24");
    JanelaNomeada *graf = aberta(QStringLiteral("TfrmGrafProd"));
    ASSERT_NE(graf, nullptr);
    EXPECT_EQ(graf->descricaoProduto, QStringLiteral("Selecione um Produto"));
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Produtos"));
}

TEST_F(MenuPrincipal, GroupTilesShowTheirGroup)
{
    const struct
    {
        const char *tile;
        const char *titulo;
        int linhas;
    } casos[] = {
        {"Panel4", "Movimentação de Estoque", 54}, {"Panel5", "Notas de Compras", 7},
        {"Panel16", "Cadastros e Tabelas", 46},    {"Panel21", "Utilitários / Comunicação", 23},
        {"Panel43", "Menu Relatórios", 69},        {"pnlVendedorRotas", "Manutenção Rotas,Vendedores, etc", 7},
    };
    menu->show();
    for (const auto &c : casos)
    {
        QString titulo;
        dialogs.answerModal(
            [&](QDialog *d)
            {
                d->show();
                titulo = static_cast<TfrmMenuDinamico *>(d)->lblTitulo->text();
                EXPECT_EQ(d->parentWidget(), menu.get());
                d->reject();
                return int(QDialog::Rejected);
            });
        clica(*menu, c.tile);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo)) << c.tile;
        EXPECT_EQ(menu->vetMenus.size(), c.linhas) << c.tile;
        EXPECT_EQ(forms::aberta<TfrmMenuDinamico>(), nullptr);
    }

    // the header's picture reacts as the tile does
    QLabel *picture = menu->findChild<QWidget *>(QStringLiteral("Panel16"))->findChild<QLabel *>();
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(menu->vetMenus.first(), QStringLiteral("|00|T|Cadastros e Tabelas|"));
}

TEST_F(MenuPrincipal, DamagesTileKeepsItsTableWhenNothingIsChosen)
{
    menu->show();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            d->show();
            d->reject();
            return int(QDialog::Rejected);
        });
    clica(*menu, "Panel8");
    EXPECT_EQ(menu->vetMenus.first(), QStringLiteral("|00|T|Avarias / Trocas|"));
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("AvariasTrocas"));
    // an unknown group leaves the rows as they were
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    menu->AbreGrupo(QStringLiteral("99"));
    EXPECT_EQ(menu->vetMenus.first(), QStringLiteral("|00|T|Avarias / Trocas|"));
}

TEST_F(MenuPrincipal, WheelScrollsTheBoardSideways)
{
    // the wheel scrolls a board wider than the window
    menu->ScrollBox1->widget()->setFixedWidth(1684);
    menu->show();
    QScrollBar *bar = menu->ScrollBox1->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(200);
    auto wheel = [&](int dy)
    {
        QWidget *vp = menu->ScrollBox1->viewport();
        QWheelEvent e(QPointF(10, 10), vp->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    wheel(120);
    EXPECT_EQ(bar->value(), 160);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(bar->value(), 240);
}

TEST(MenuGrupos, SeventeenGroupsAsListed)
{
    const int linhas[] = {54, 7, 7, 7, 8, 21, 42, 23, 46, 7, 6, 9, 18, 69, 33, 8, 7};
    for (int g = 1; g <= 17; ++g)
    {
        const QStringList grupo = TFormMenuPrincipal::MontaVetor(QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(grupo.size(), linhas[g - 1]) << g;
        EXPECT_TRUE(grupo.first().startsWith(QLatin1String("|00|T|"))) << g;
    }
    const QStringList dois = TFormMenuPrincipal::MontaVetor(QStringLiteral("02xx"));
    EXPECT_EQ(dois.size(), 7);
    EXPECT_TRUE(TFormMenuPrincipal::MontaVetor(QStringLiteral("99")).isEmpty());
    EXPECT_EQ(dois[3], QStringLiteral("|01.02.02.00|P|Entrada NFe via XML|TfrmImpNFe|059.00|Nota|"));

    EXPECT_EQ(TFormMenuPrincipal::MontaVetor(QStringLiteral("07"))[20],
              QStringLiteral("|01.02.09.00|P|Extrato de Clientes|TfrmConsExtratoCli||Parcelas|197.00|"));
    EXPECT_EQ(TFormMenuPrincipal::MontaVetor(QStringLiteral("13"))[3],
              QStringLiteral("|01.01.02.00|P|Perfil Fiscal IBS CBS|TfrmPerfilCbsIbs|024.00|Perfil_Fiscal IBS/CBS|"));
}
} // namespace
