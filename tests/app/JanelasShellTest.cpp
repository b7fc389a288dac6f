#include "MenuTestBase.h"
#include "core/janelas/Controles.h"
#include "core/Registro.h"
#include "core/frm_Aparencias.h"
#include "core/lembretes/frm_LembretesCons.h"
#include "core/lembretes/frm_LembretesInc.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The main menu with the real reminder and appearance windows registered.
class JanelasShell : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        core::registraJanelas();
    }
    void TearDown() override
    {
        for (const char *classe : {"TfrmAparencias", "TfrmLembretesInc", "TfrmLembretesCons", "TfrmLembretesCons2",
                                   "TfrmLogErros", "TfrmRelErros", "TfrmLogAlteracoes", "TfrmRelLogAlteracao",
                                   "TfrmCreditos", "TfrmManutencao", "TTelaLogin", "TfrmUsuarios", "TfrmUsuariosLojas",
                                   "TfrmPerfilUsuario", "TfrmPerfilAcessos", "TfrmComponentes", "TfrmAltSenha"})
            forms::unregisterClass(QLatin1String(classe));
        MenuTest::TearDown();
    }
};

TEST_F(JanelasShell, ANewWeeklyReminderIsCountedAndListedToday)
{
    dialogs.answerYes(); // "Podemos Gravar ?"
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *editor = qobject_cast<TfrmLembretesInc *>(d);
            EXPECT_NE(editor, nullptr);
            testsupport::mostra(*editor);
            editor->btnNovoClick();
            editor->edtData->setText(QStringLiteral("290224"));
            editor->edtDescricao->setText(QStringLiteral("Conferir o caixa"));
            editor->rgRepete->setItemIndex(1);
            editor->btnSalvarClick();
            return int(QDialog::Accepted);
        });
    menu->img001Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
    EXPECT_EQ(menu->lblLin1->text(), QStringLiteral("Você Possui"));
    EXPECT_EQ(menu->lblLin2->text(), QStringLiteral("1"));

    // "Visualiza": the day list, not modal, with today's reminder
    menu->img002Click();
    auto *lista = qobject_cast<TfrmLembretesCons *>(forms::findOpenWindow(QStringLiteral("TfrmLembretesCons")));
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->StringGrid->Cells(2, 1), QStringLiteral("Conferir o caixa"));
    EXPECT_EQ(lista->StringGrid->Cells(1, 1), QStringLiteral("Toda Semana"));
    EXPECT_EQ(lista->lblItens->text(), QStringLiteral("1 Lembrete(s) na Data"));
    descarta(lista);
}

TEST_F(JanelasShell, AppearanceShowsOnlyItsNoticeAndCloses)
{
    QPointer<TfrmAparencias> w = new TfrmAparencias(raiz(), meios());
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Aparência do sistema."));
    EXPECT_EQ(w->size(), QSize(613, 107));
    EXPECT_EQ(w->lblAviso->text(),
              QStringLiteral("Rotina Descontinuada. Mantida a Chamada por Compatibilidade Apenas"));
    EXPECT_EQ(w->focusWidget(), w->Button1);
    // the discontinued controls can be neither seen nor reached with the keyboard
    QStringList alcancaveis;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->isVisibleTo(w) && (c->focusPolicy() & Qt::TabFocus))
            alcancaveis << c->metaObject()->className();
    EXPECT_EQ(alcancaveis, QStringList{"QPushButton"});
    for (QWidget *c : {static_cast<QWidget *>(w->edtId), static_cast<QWidget *>(w->btnAplicar),
                       static_cast<QWidget *>(w->btnBuscaImagem)})
        EXPECT_FALSE(c->isVisibleTo(w));
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(JanelasShell, AppearanceApplyWritesThePictureAndShowsIt)
{
    QTemporaryDir dir;
    configuracao().dirExe = dir.path() + u'/';
    QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString imagem = dir.filePath(QStringLiteral("Imagens/Fundo.jpg"));
    ASSERT_TRUE(img.save(imagem));
    const qint64 tamanho = QFileInfo(imagem).size();

    TfrmAparencias w(raiz(), meios());
    // the chosen file counts by its name only: it is looked for in the pictures folder
    dialogs.answerFile(QStringLiteral("/outro/lugar/Fundo.jpg"));
    w.btnBuscaImagemClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"O ideal é qua a imagem tenha 1870 pixels de largura por 511 pixels de altura."});
    EXPECT_EQ(w.edtFundoSistema->text(), imagem);

    // refused before anything changes: an id that is no number, an id with no row, a picture that is not there
    const struct
    {
        const char *id;
        QString caminho;
        QString mensagem;
    } recusas[] = {{"", imagem, QStringLiteral("Informe o Id da configuração.")},
                   {"99", imagem, QStringLiteral("Id da configuração não encontrado.")},
                   {"1", dir.filePath(QStringLiteral("Imagens/Falta.jpg")),
                    QStringLiteral("Imagem não encontrada: ") + dir.filePath(QStringLiteral("Imagens/Falta.jpg"))}};
    for (const auto &r : recusas)
    {
        dialogs.clear();
        w.edtId->setText(QString::fromLatin1(r.id));
        w.edtFundoSistema->setText(r.caminho);
        w.btnAplicarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{r.mensagem});
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(length(imagem_fundo), 0) FROM configuracao_sistema")),
              QStringLiteral("0"));

    dialogs.clear();
    w.edtId->setText(QStringLiteral(" 1 "));
    w.edtFundoSistema->setText(imagem);
    w.edtPastaSistema->setText(QStringLiteral("/opt/velquor"));
    w.btnAplicarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT caminho_img || '|' || length(imagem_fundo) || '|' || caminho_sistema "
                                    "FROM configuracao_sistema WHERE id_configuracao_sistema = 1")),
              QStringLiteral("%1|%2|/opt/velquor").arg(imagem).arg(tamanho));
    EXPECT_EQ(menu->caminhoImagem, imagem);
    EXPECT_FALSE(dm.FDConnection1.connected());
}
} // namespace
