#include "JanelaDbTest.h"
#include "core/FormRegistry.h"
#include "core/usuarios/frm_Usuarios.h"
#include "core/usuarios/frm_UsuariosLojas.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class UsuariosLojas : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        exec("INSERT INTO lojas (razao_soc, fantasia, cnpj) VALUES ('LOJA DOIS LTDA', 'LOJA 02', '12345678000195');"
             "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) VALUES (1, 2, '12345678000195');"
             "INSERT INTO usuarios (nome_usuario, login_usuario, id_perfil_fk) VALUES ('BRUNO', 'bruno', 3);"
             "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) VALUES (2, 1, '')");
        entra("quilpo", "ADMINISTRADOR", "8416", {"01", "02"});
        w = std::make_unique<TfrmUsuariosLojas>(raiz(), meios());
    }
    void TearDown() override
    {
        w.reset();
        JanelaDbTest::TearDown();
    }
    void novo(const QString &usuario, const QString &loja)
    {
        w->btnNovoClick();
        w->cbbUsuarios->setCurrentIndex(item(w->cbbUsuarios, usuario));
        w->cmbLoja->setCurrentIndex(item(w->cmbLoja, loja));
    }
    // The list row of a link, by user name and store.
    int linha(const QString &usuario, const QString &loja)
    {
        for (int r = 1; r < w->stgVinculos->RowCount(); ++r)
            if (w->stgVinculos->Cells(1, r) == usuario && w->stgVinculos->Cells(3, r) == loja)
                return r;
        return 0;
    }
    void escolhe(const QString &usuario, const QString &loja)
    {
        const int r = linha(usuario, loja);
        ASSERT_GT(r, 0);
        w->stgVinculos->setCurrentIndex(w->stgVinculos->model()->index(r - 1, 0));
        w->stgVinculosClick();
    }
    QString vinculos()
    {
        return scalar("SELECT string_agg(id_usuarios_fk || '/' || id_lojas_fk || '/' || coalesce(cnpj_loja, ''), ',' "
                      "ORDER BY id_usuarios_fk, id_lojas_fk) FROM usu_lojas");
    }
    std::unique_ptr<TfrmUsuariosLojas> w;
};

TEST_F(UsuariosLojas, ShowListsEveryLinkWithNineEmptyRowsAfter)
{
    testsupport::mostra(*w);
    EXPECT_EQ(w->stgVinculos->RowCount(), 13);
    EXPECT_EQ(w->lblTotal->text(), "Total de vínculos cadastrados: 3");
    EXPECT_EQ(w->stgVinculos->Rows(linha("ADMINISTRADOR", "LOJA 02")).mid(1),
              QStringList({"ADMINISTRADOR", "quilpo", "LOJA 02", "12345678000195", "LOJA DOIS LTDA", "1", "2"}));
    EXPECT_EQ(w->cmbLoja->count(), 2);
    EXPECT_FALSE(w->cbbUsuarios->isEnabled());
    EXPECT_TRUE(w->btnEditar->isHidden());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UsuariosLojas, LinkIsMadeOnceWithTheStoresCnpj)
{
    testsupport::mostra(*w);
    novo("2 - ", "02-");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso.");
    EXPECT_EQ(dialogs.lastTitle(), "Usuários lojas");
    EXPECT_EQ(vinculos(), "1/1/,1/2/12345678000195,2/1/,2/2/12345678000195");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->lblTotal->text(), "Total de vínculos cadastrados: 4");

    novo("2 - ", "02-");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Este vínculo já existe no sistema.");
    EXPECT_EQ(w->pBotao, "INC");

    w->cmbLoja->setCurrentIndex(-1);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecionar um usuário e uma loja/filial.");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(UsuariosLojas, OnlyTheLoggedInUsersStoresCanBeChosen)
{
    entra("bruno", "BRUNO", "8416", {"01"});
    testsupport::mostra(*w);
    w->btnNovoClick();
    w->cbbUsuarios->setCurrentIndex(item(w->cbbUsuarios, "1 - "));
    w->cmbLoja->setCurrentIndex(item(w->cmbLoja, "02-"));
    EXPECT_EQ(dialogs.lastMessage(), "Usuário sem Permissão para Acessar a Loja 02");
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(w->cmbLoja->currentIndex(), -1);
    EXPECT_EQ(w->pLoja, "02");

    dialogs.clear();
    w->cmbLoja->setCurrentIndex(item(w->cmbLoja, "01-"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UsuariosLojas, UnlinkingIsConfirmedLoggedAndNeverTouchesTheAdministrator)
{
    testsupport::mostra(*w);
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um vínculo na relação abaixo.");

    escolhe("ADMINISTRADOR", "LOJA 02");
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Usuário \"quilpo\" não pode ser excluído.");
    EXPECT_EQ(w->pBotao, "NUL");

    escolhe("BRUNO", "LOJA 01");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro não deletado");
    EXPECT_EQ(dialogs.lastTitle(), "Usuários lojas.");

    escolhe("BRUNO", "LOJA 01");
    const QString id = w->edtId->text();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro excluído com sucesso");
    EXPECT_EQ(vinculos(), "1/1/,1/2/12345678000195");
    EXPECT_EQ(scalar("SELECT tabela || '|' || campo || '|' || de_para || '|' || codigo FROM log_alteracoes"),
              "UsuariosLojas|Exclusão|Id " + id + " Descrição: BRUNO/LOJA 01|" + id);
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(UsuariosLojas, AnUnlinkingWhoseLogFailsKeepsTheLink)
{
    exec("CREATE FUNCTION sem_log() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'log indisponível'; END $$ "
         "LANGUAGE plpgsql; CREATE TRIGGER sem_log BEFORE INSERT ON log_alteracoes FOR EACH ROW EXECUTE FUNCTION "
         "sem_log()");
    testsupport::mostra(*w);
    escolhe("BRUNO", "LOJA 01");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Erro Gravação Log Alterações. Registro não excluído.");
    EXPECT_FALSE(dialogs.messages().contains("Registro excluído com sucesso"));
    EXPECT_EQ(vinculos(), "1/1/,1/2/12345678000195,2/1/");
}

TEST_F(UsuariosLojas, UnlinkingAsksNoRightOnTheStore)
{
    entra("bruno", "BRUNO", "8416", {"01"});
    exec("INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) VALUES (2, 2, '')");
    testsupport::mostra(*w);
    escolhe("BRUNO", "LOJA 02");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluído com sucesso"});
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas"), "3");
}

TEST_F(UsuariosLojas, OpenedFromTheUsersWindowAfterItsProfileCheck)
{
    exec("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (3, 1, 'frmUsuarios', ' ')");
    w.reset(); // none open: the users window makes its own
    TfrmUsuarios usuarios(raiz(), meios());
    entra("bruno", "BRUNO", "3");
    usuarios.btnLojasClick();
    EXPECT_EQ(dialogs.lastMessage(), "Usuário / Perfil sem Acesso ao Programa");
    EXPECT_EQ(forms::aberta<TfrmUsuariosLojas>(), nullptr);

    entra("quilpo", "ADMINISTRADOR", "8416");
    QPointer<QDialog> aberta;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            aberta = d;
            EXPECT_EQ(d, forms::aberta<TfrmUsuariosLojas>());
            EXPECT_EQ(d->parent(), &usuarios);
            return 0;
        });
    usuarios.btnLojasClick();
    EXPECT_EQ(dialogs.shown().last().text, "TfrmUsuariosLojas");
    EXPECT_TRUE(aberta.isNull()); // made for the call, released after it
    EXPECT_TRUE(usuarios.btnLojas->isEnabled());
}
} // namespace
