#include "JanelaDbTest.h"
#include "core/usuarios/frm_PerfilAcessos.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
using Col = TfrmPerfilAcessos::Coluna;

class PerfilAcessos : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        exec("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (3, 'CAIXA'), (4, 'GERENTE');"
             "INSERT INTO perfilprogramas (id_prog, desc_prog) VALUES ('TfrmA', 'Janela A'), ('TfrmB', 'Janela B'), "
             "('frmC', 'Janela C');"
             // a right of a program that is not listed
             "INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (3, 1, 'TfrmFora', '1')");
        w = std::make_unique<TfrmPerfilAcessos>(raiz(), meios());
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        w.reset();
        JanelaDbTest::TearDown();
    }
    void edita(const QString &perfil)
    {
        w->cbPerfil->setCurrentIndex(item(w->cbPerfil, perfil));
        w->btnEditarClick();
    }
    int linha(const QString &programa)
    {
        for (int r = 1; r < w->StringGrid->RowCount(); ++r)
            if (w->StringGrid->Cells(Col::ColPrograma, r) == programa)
                return r;
        return 0;
    }
    // Clicks the check box column of a program's row.
    void clica(const QString &programa, int x = 30)
    {
        const int r = linha(programa);
        ASSERT_GT(r, 0);
        w->StringGridMouseDown(Qt::LeftButton, Qt::NoModifier, x, w->StringGrid->rowViewportPosition(r - 1) + 2);
    }
    void grava()
    {
        dialogs.answerYes();
        w->btnSalvarClick();
    }
    QString direitos(int perfil)
    {
        return scalar(
            QStringLiteral("SELECT string_agg(programa || '=' || concat(acesso, inc, alt, exc, con, nivel), ',' "
                           "ORDER BY programa) FROM perfilitens WHERE id_perfil_fk = %1")
                .arg(perfil));
    }
    bool acesso(const QString &programa) { return dm.AcessoPerfil(programa, QString()); }
    std::unique_ptr<TfrmPerfilAcessos> w;
};

TEST_F(PerfilAcessos, ProfilesAreListedWithFiveDigitIds)
{
    EXPECT_EQ(w->cbPerfil->count(), 2);
    EXPECT_EQ(w->cbPerfil->itemText(0), "00003 CAIXA");
    EXPECT_EQ(w->cbPerfil->currentIndex(), -1);
    EXPECT_EQ(w->StringGrid->RowCount(), 12);
    EXPECT_EQ(w->StringGrid->Rows(0), QStringList({" Seleciona", " Id", " Id Perfil", " Acesso", " Programa"}));
    // without a profile, Alterar does nothing
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->btnEditar->isEnabled());
    EXPECT_FALSE(w->btnSalvar->isEnabled());
}

TEST_F(PerfilAcessos, GrantAndRevokeAndTheAccessCheckFollows)
{
    entra("bruno", "BRUNO", "4");
    edita("00004");
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->cbPerfil->isEnabled());
    EXPECT_EQ(w->StringGrid->Rows(linha("TfrmB")), QStringList({"", "", "00004", "TfrmB", "Janela B"}));
    EXPECT_EQ(linha("TfrmFora"), 0);
    clica("TfrmA");
    clica("frmC");
    grava();
    EXPECT_EQ(dialogs.lastMessage(), "Procedimento Efetuado");
    EXPECT_EQ(direitos(4), "TfrmA=1    1,frmC=1    1");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->cbPerfil->isEnabled());
    EXPECT_EQ(w->cbPerfil->currentIndex(), -1);
    EXPECT_TRUE(acesso("TfrmA"));
    EXPECT_FALSE(acesso("TfrmB"));

    // the marks come back; saving again rewrites the same values
    edita("00004");
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, linha("TfrmA")), "1");
    EXPECT_FALSE(w->StringGrid->Cells(Col::ColIdItem, linha("TfrmA")).isEmpty());
    grava();
    EXPECT_EQ(direitos(4), "TfrmA=1    1,frmC=1    1");

    // unmarking keeps the row with a blank right, and the check refuses
    edita("00004");
    clica("TfrmA");
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, linha("TfrmA")), " ");
    grava();
    EXPECT_EQ(direitos(4), "TfrmA=     1,frmC=1    1");
    dialogs.clear();
    EXPECT_FALSE(acesso("TfrmA"));
    EXPECT_EQ(dialogs.lastMessage(), "Usuário / Perfil sem Acesso ao Programa");
    // another profile's rights are untouched
    EXPECT_EQ(direitos(3), "TfrmFora=11");
}

TEST_F(PerfilAcessos, MarksFollowTheMouseOnlyInTheCheckColumnAndTheKeysInTheFirstThree)
{
    edita("00003");
    const int a = linha("TfrmA");
    clica("TfrmA", 8);
    clica("TfrmA", 90);
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, a), "");
    clica("TfrmA", 9);
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, a), "1");
    clica("TfrmA", 89);
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, a), " ");

    const struct
    {
        int col;
        Qt::Key key;
        const char *marca;
    } casos[] = {{0, Qt::Key_Space, "1"}, {1, Qt::Key_Return, ""},  {2, Qt::Key_Space, "1"},
                 {3, Qt::Key_Space, "1"}, {4, Qt::Key_Return, "1"}, {0, Qt::Key_A, "1"}};
    for (const auto &c : casos)
    {
        w->StringGrid->setCurrentIndex(w->StringGrid->model()->index(a - 1, c.col));
        QTest::keyClick(w->StringGrid, c.key);
        EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, a), QString::fromLatin1(c.marca)) << c.col;
    }
    // an empty row is no program
    w->StringGrid->setCurrentIndex(w->StringGrid->model()->index(10, 0));
    QTest::keyClick(w->StringGrid, Qt::Key_Space);
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, 11), "");
}

TEST_F(PerfilAcessos, AFailedSaveWritesNothingAndSaysSo)
{
    exec("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (3, 1, 'TfrmA', '1');"
         "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.programa = 'TfrmB' THEN RAISE EXCEPTION 'recusado pelo teste'; END IF; RETURN NEW; END $$;"
         "CREATE TRIGGER recusa BEFORE INSERT ON perfilitens FOR EACH ROW EXECUTE FUNCTION recusa()");
    edita("00003");
    clica("TfrmA");
    clica("TfrmB");
    grava();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Erro Atualização.Tente Novamente ou Acione o Suporte", "recusado pelo teste"}));
    // the revocation that ran first is undone with the failed grant
    EXPECT_EQ(direitos(3), "TfrmA=11,TfrmFora=11");
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_TRUE(w->btnSalvar->isEnabled());
    EXPECT_EQ(w->StringGrid->Cells(Col::ColMarca, linha("TfrmB")), "1");
}

TEST_F(PerfilAcessos, UndoClearsTheList)
{
    edita("00003");
    w->btnDesfazClick();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->cbPerfil->isEnabled());
    EXPECT_EQ(w->cbPerfil->currentIndex(), -1);
    EXPECT_EQ(linha("TfrmA"), 0);
    EXPECT_EQ(w->StringGrid->RowCount(), 12);
}
} // namespace
