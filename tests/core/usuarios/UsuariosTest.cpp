#include "JanelaDbTest.h"
#include "core/usuarios/SenhaUsuario.h"
#include "core/usuarios/frm_Usuarios.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class Usuarios : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        exec("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (3, 'CAIXA'), (4, 'GERENTE');"
             "INSERT INTO lojas (razao_soc, fantasia, cnpj) VALUES ('LOJA DOIS LTDA', 'LOJA 02', '12345678000195');");
        w = std::make_unique<TfrmUsuarios>(raiz(), meios());
    }
    void TearDown() override
    {
        w.reset();
        JanelaDbTest::TearDown();
    }
    // A row of the list by login; 0 when absent.
    int linha(const QString &login)
    {
        for (int r = 1; r < w->stgUsuarios->RowCount(); ++r)
            if (w->stgUsuarios->Cells(2, r) == login)
                return r;
        return 0;
    }
    void escolhe(const QString &login)
    {
        const int r = linha(login);
        ASSERT_GT(r, 0) << login.toStdString();
        w->stgUsuarios->setCurrentIndex(w->stgUsuarios->model()->index(r - 1, 0));
        w->stgUsuariosClick();
    }
    void novo(const QString &nome, const QString &login, const QString &senha, const QString &confirma,
              const QString &perfil, const QString &loja)
    {
        w->btnNovoClick();
        w->edtNomeUsuario->setText(nome);
        w->edtLoginUsuario->setText(login);
        w->edtSenha->setText(senha);
        w->edtConfirmaSenha->setText(confirma);
        w->cbPerfil->setCurrentIndex(perfil.isEmpty() ? -1 : item(w->cbPerfil, perfil));
        w->cbbLojas->setCurrentIndex(loja.isEmpty() ? -1 : item(w->cbbLojas, loja));
    }
    QString criaMaria()
    {
        testsupport::mostra(*w);
        novo("MARIA SILVA", "maria", "segredo1", "segredo1", "3 - ", "2 - ");
        w->btnSalvarClick();
        return scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'maria'");
    }
    std::unique_ptr<TfrmUsuarios> w;
};

TEST_F(Usuarios, ShowListsTheUsersWithSevenEmptyRowsAfterThemAndTheFirstChosen)
{
    testsupport::mostra(*w);
    EXPECT_EQ(w->stgUsuarios->RowCount(), 9);
    EXPECT_EQ(w->stgUsuarios->Rows(1).mid(0, 3), QStringList({"1", "ADMINISTRADOR", "quilpo"}));
    EXPECT_EQ(w->stgUsuarios->Cells(8, 1), "8416");
    EXPECT_EQ(w->lblTotal->text(), "Total de usuários cadastrados: 1");
    EXPECT_EQ(w->edtLoginUsuario->text(), "quilpo");
    // the administrator's profile is no row of the list: no profile chosen
    EXPECT_EQ(w->cbPerfil->currentIndex(), -1);
    EXPECT_EQ(w->cbbLojas->currentText(), "1 - LOJA 01 - ");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Usuarios, NewUserGetsTheChosenStoreAsItsOnlyLinkAndTheTrimmedPasswordDigest)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    const QString id = criaMaria();
    ASSERT_FALSE(id.isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT nome_usuario || '|' || id_perfil_fk || '|' || tipo_usuario || '|' || "
                     "usu_cad || '|' || dat_cad FROM usuarios WHERE id_usuario = " +
                     id),
              "MARIA SILVA|3|3|ADMINISTRADOR|2026-12-31");
    // a new password is stored only in the salted form
    const QString guardada = scalar("SELECT senha FROM usuarios WHERE id_usuario = " + id);
    EXPECT_TRUE(guardada.startsWith("pbkdf2-sha256$310000$")) << guardada.toStdString();
    EXPECT_TRUE(senhausuario::confere("segredo1", guardada));
    EXPECT_EQ(
        scalar("SELECT string_agg(id_lojas_fk || '/' || cnpj_loja, ',') FROM usu_lojas WHERE id_usuarios_fk = " + id),
        "2/12345678000195");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_GT(linha("maria"), 0);
    EXPECT_EQ(w->lblTotal->text(), "Total de usuários cadastrados: 2");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Usuarios, InclusionChecksInOrder)
{
    const struct
    {
        const char *login, *senha, *confirma, *perfil, *loja, *mensagem, *titulo;
    } casos[] = {
        {"quilpo", "x", "y", "", "", "Este login de de usuário já existe no sistema.", "Cadastro de usuário"},
        {"ana", "segredo1", "Segredo1", "3 - ", "1 - ", "Confirmação de senha não confere.", "Cadastro de usuário"},
        {"", "segredo1", "segredo1", "3 - ", "1 - ", "Informe o login do usuário.", "Cadastro de usuário"},
        {"ana", "", "", "3 - ", "1 - ", "Informe uma senha para o usuário.", "ERP Velquor"},
        {"ana", "12345", "12345", "3 - ", "1 - ", "A senha deverá ter no mínimo 6 posições e no máximo 20.",
         "ERP Velquor"},
        // blanks around the password are not part of it
        {"ana", "  12345 ", "  12345 ", "3 - ", "1 - ", "A senha deverá ter no mínimo 6 posições e no máximo 20.",
         "ERP Velquor"},
        {"ana", "123456", "123456", "", "1 - ", "Informe o Perfil do Usuário", "ERP Velquor"},
        {"ana", "123456", "123456", "3 - ", "", "Informe uma loja para o usuário.", "ERP Velquor"},
    };
    testsupport::mostra(*w);
    for (const auto &c : casos)
    {
        dialogs.clear();
        novo("ANA", c.login, c.senha, c.confirma, c.perfil, c.loja);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.login << c.senha;
        EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->pBotao, "INC");
        w->btnDesfazClick();
    }
    dialogs.clear();
    novo("", "ana", "123456", "123456", "3 - ", "1 - ");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe o nome do usuário.");
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios"), "1");
}

TEST_F(Usuarios, AnInclusionTheDatabaseRefusesIsShownAndWritesNothing)
{
    testsupport::mostra(*w);
    novo("ANA", "ana", "segredo1", "segredo1", "3 - ", "2 - ");
    exec("DELETE FROM lojas WHERE id_loja = 2");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Erro de gravação no Banco de Dados. Loja não encontrada: 2");
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão de usuário.(TRANSAÇÃO DESFEITA)");
    EXPECT_EQ(w->pBotao, "INC");

    exec("DROP FUNCTION ins_usuario_loja_001");
    w->cbbLojas->setCurrentIndex(0);
    w->btnSalvarClick();
    EXPECT_TRUE(dialogs.lastMessage().startsWith("ERRO DE GRAVAÇÃO no Banco de Dados. \n"));
    EXPECT_TRUE(dialogs.lastMessage().endsWith("\nOs registros não foram gravados."));
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select frm_Usuarios, Usuarios");
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios"), "1");
    EXPECT_EQ(w->pBotao, "INC");
}

TEST_F(Usuarios, ALoadFailureIsShownLoggedAndDisconnects)
{
    exec("ALTER TABLE perfilusuarios RENAME TO perfis_fora");
    testsupport::mostra(*w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select Distinct frm_Usuarios, PerfilPreDef");
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(Usuarios, NameAndProfileChangeIsLoggedColumnByColumn)
{
    const QString id = criaMaria();
    escolhe("maria");
    EXPECT_EQ(w->cbPerfil->currentText(), "3 - CAIXA");
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_TRUE(w->edtNomeUsuario->isEnabled());
    EXPECT_FALSE(w->edtLoginUsuario->isEnabled());
    EXPECT_FALSE(w->stgUsuarios->isEnabled());
    w->edtNomeUsuario->setText("MARIA S. SOUZA");
    w->cbPerfil->setCurrentIndex(item(w->cbPerfil, "4 - "));
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso.");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de usuários");
    EXPECT_EQ(scalar("SELECT nome_usuario || '|' || id_perfil_fk || '|' || login_usuario FROM "
                     "usuarios WHERE id_usuario = " +
                     id),
              "MARIA S. SOUZA|4|maria");
    EXPECT_TRUE(senhausuario::confere("segredo1", scalar("SELECT senha FROM usuarios WHERE id_usuario = " + id)));
    EXPECT_EQ(scalar("SELECT string_agg(campo || '=' || de_para || '@' || operacao || codigo || complemento, ';' "
                     "ORDER BY campo) FROM log_alteracoes WHERE tabela = 'Usuarios' AND campo <> 'usu_alt'"),
              "id_perfil_fk=De: 3 p/ 4@A" + id + " Cód.Usuarios: " + id +
                  "  Descrição: MARIA S. SOUZA;"
                  "nome_usuario=De: MARIA SILVA p/ MARIA S. SOUZA@A" +
                  id + " Cód.Usuarios: " + id + "  Descrição: MARIA S. SOUZA");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes WHERE campo = 'senha'"), "0");
    EXPECT_EQ(w->pBotao, "NUL");
}

// A change whose change-log row cannot be written is no change: both stay as they were.
TEST_F(Usuarios, AChangeOrDeletionWhoseLogFailsLeavesTheUserAsItWas)
{
    const QString id = criaMaria();
    exec("CREATE FUNCTION sem_log() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'log indisponível'; END $$ "
         "LANGUAGE plpgsql; CREATE TRIGGER sem_log BEFORE INSERT ON log_alteracoes FOR EACH ROW EXECUTE FUNCTION "
         "sem_log()");
    escolhe("maria");
    w->btnEditarClick();
    w->edtNomeUsuario->setText("MARIA S. SOUZA");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Erro Gravação Log Alterações. Registro não alterado.");
    EXPECT_FALSE(dialogs.messages().contains("Registro alterado com sucesso."));
    EXPECT_EQ(scalar("SELECT nome_usuario FROM usuarios WHERE id_usuario = " + id), "MARIA SILVA");

    w->btnDesfazClick();
    escolhe("maria");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Erro Gravação Log Alterações. Registro não excluído.");
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios WHERE id_usuario = " + id), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas WHERE id_usuarios_fk = " + id), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    // the failure itself is in the error log, written after the rollback
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ',' ORDER BY id_erro) FROM erros"),
              "TransfDados em DataModulo1 passo 3,TransfDados em DataModulo1 INSERT");
}

TEST_F(Usuarios, UserWhoseProfileIsGoneOrWithoutStoresCannotBeSaved)
{
    const QString id = criaMaria();
    exec("UPDATE usuarios SET id_perfil_fk = 77 WHERE id_usuario = " + id);
    testsupport::mostra(*w);
    escolhe("maria");
    EXPECT_EQ(w->cbPerfil->currentIndex(), -1);
    w->btnEditarClick();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe um perfil de usuário.");

    exec("DELETE FROM usu_lojas WHERE id_usuarios_fk = " + id);
    w->btnDesfazClick();
    escolhe("maria");
    w->btnEditarClick();
    w->cbPerfil->setCurrentIndex(0);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe uma loja para o usuário.");
    EXPECT_EQ(w->pBotao, "ALT");
}

TEST_F(Usuarios, OnlyTheAdministratorSetsPasswords)
{
    const QString id = criaMaria();
    escolhe("maria");
    entra("maria", "MARIA SILVA", "3");
    w->btnSenhaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Somente o usuário QUILPO poderá alterar a senha do usuário.");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro usuários");
    EXPECT_EQ(w->pBotao, "NUL");

    entra("quilpo", "ADMINISTRADOR", "8416");
    w->btnSenhaClick();
    ASSERT_EQ(w->pBotao, "SEN");
    EXPECT_TRUE(w->edtSenha->isEnabled());
    EXPECT_FALSE(w->btnNovo->isEnabled());
    EXPECT_TRUE(w->btnSalvar->isEnabled());
    w->edtSenha->setText(" nova123 ");
    w->edtConfirmaSenha->setText(" nova123 ");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Senha alterada com sucesso.");
    const QString guardada = scalar("SELECT senha FROM usuarios WHERE id_usuario = " + id);
    EXPECT_TRUE(guardada.startsWith("pbkdf2-sha256$310000$")) << guardada.toStdString();
    EXPECT_TRUE(senhausuario::confere("nova123", guardada));
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(w->pBotao, "NUL");

    // with nobody chosen
    w->btnSenhaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um usuário na lista abaixo.");
}

// A password the server refuses to write: the connection notice, nothing logged, the connection dropped.
TEST_F(Usuarios, APasswordTheServerRefusesIsTheNotice)
{
    const QString id = criaMaria();
    const QString antes = scalar("SELECT senha FROM usuarios WHERE id_usuario = " + id);
    exec("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'senha recusada'; END $$ "
         "LANGUAGE plpgsql; CREATE TRIGGER recusa BEFORE UPDATE ON usuarios FOR EACH ROW EXECUTE FUNCTION recusa()");
    exec("DELETE FROM erros");
    escolhe("maria");
    entra("quilpo", "ADMINISTRADOR", "8416");
    w->btnSenhaClick();
    ASSERT_EQ(w->pBotao, "SEN");
    w->edtSenha->setText("nova123");
    w->edtConfirmaSenha->setText("nova123");
    dialogs.clear();
    w->btnSalvarClick();
    QStringList t;
    for (const auto &m : dialogs.shown())
        t << m.title + " | " + m.text;
    EXPECT_EQ(t, QStringList{"Conexão com Banco | Sem Conexão com Banco de Dados"});
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_EQ(scalar("SELECT senha FROM usuarios WHERE id_usuario = " + id), antes);
    EXPECT_EQ(w->pBotao, "SEN");
}

TEST_F(Usuarios, TheAdministratorCanBeNeitherChangedNorDeleted)
{
    testsupport::mostra(*w);
    escolhe("quilpo");
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Este usuário não pode ser modificado.");
    EXPECT_EQ(dialogs.lastTitle(), "Alteração Usuário");
    EXPECT_EQ(w->pBotao, "NUL");

    escolhe("quilpo");
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Este usuário não pode ser excluído.");
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Usuário");
    EXPECT_EQ(w->pBotao, "EXC");
    EXPECT_TRUE(w->btnDeletar->isEnabled());
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios WHERE login_usuario = 'quilpo'"), "1");

    // the administrator's login is a setting
    exec("INSERT INTO usuarios (nome_usuario, login_usuario) VALUES ('CHEFE', 'chefe');"
         "UPDATE parametros_sistema SET valor = 'chefe' WHERE chave = 'login_administrador'");
    TDataModulo1 outro(sessao(), configuracao());
    useServer(outro, database->params());
    ASSERT_TRUE(outro.Conecta());
    // a window handed that module reads it
    w = std::make_unique<TfrmUsuarios>(raiz(), janelas::meiosDe(outro, nullptr));
    testsupport::mostra(*w);
    escolhe("chefe");
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Este usuário não pode ser modificado.");
    w.reset(); // before the module it was handed
}

TEST_F(Usuarios, DeletionRemovesTheUserAndItsLinksAndIsLogged)
{
    const QString id = criaMaria();
    escolhe("maria");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro não deletado");
    EXPECT_EQ(w->pBotao, "NUL");

    escolhe("maria");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().at(dialogs.shown().size() - 2).text, "Tem certeza que deseja excluir o usuário???");
    EXPECT_EQ(dialogs.lastMessage(), "Registro de usuário excluido com sucesso.");
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão de usuário.");
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios WHERE id_usuario = " + id), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas WHERE id_usuarios_fk = " + id), "0");
    EXPECT_EQ(scalar("SELECT tabela || '|' || campo || '|' || operacao || '|' || de_para || '|' || codigo FROM "
                     "log_alteracoes"),
              "Usuarios|Exclusão|E|Id " + id + " Descrição: MARIA SILVA|" + id);
    EXPECT_EQ(linha("maria"), 0);
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(Usuarios, DeletingAUserRemovedMeanwhileSaysSoAndLogsNothing)
{
    criaMaria();
    escolhe("maria");
    exec("DELETE FROM usuarios WHERE login_usuario = 'maria'");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Usuário não encontrado.");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Usuarios, ClosingReleasesTheWindow)
{
    auto *janela = new TfrmUsuarios(raiz(), meios());
    QPointer<TfrmUsuarios> guarda(janela);
    janela->show();
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_FALSE(dm.FDConnection1.connected());
}
} // namespace
