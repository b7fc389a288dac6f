#include "JanelaDbTest.h"
#include "core/Registro.h"
#include "core/usuarios/frm_PerfilUsuario.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class PerfilUsuario : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        exec("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (3, 'CAIXA'), (4, 'GERENTE');"
             "SELECT setval(pg_get_serial_sequence('perfilusuarios', 'id_perfil'), 10)");
        w = std::make_unique<TfrmPerfilUsuario>(raiz(), meios());
        w->lista().mostra();
    }
    void TearDown() override
    {
        w.reset();
        JanelaDbTest::TearDown();
    }
    void escolhe(int row)
    {
        w->StringGrid->setCurrentIndex(w->StringGrid->model()->index(row - 1, 0));
        w->StringGridClick();
    }
    QString perfis() { return scalar("SELECT string_agg(desc_perfil, ',' ORDER BY id_perfil) FROM perfilusuarios"); }
    std::unique_ptr<TfrmPerfilUsuario> w;
};

TEST_F(PerfilUsuario, ShowListsProfilesAndChoosesTheFirst)
{
    EXPECT_EQ(w->StringGrid->RowCount(), 8);
    EXPECT_EQ(w->StringGrid->Rows(0), QStringList({" Id Grupo", " Descrição"}));
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"4", "GERENTE"}));
    EXPECT_EQ(w->edtId->text(), "3");
    EXPECT_EQ(w->edtDesc->text(), "CAIXA");
    EXPECT_FALSE(w->edtDesc->isEnabled());
}

TEST_F(PerfilUsuario, EveryProfileHasARowPastTheSeventh)
{
    exec("INSERT INTO perfilusuarios (desc_perfil) SELECT 'PERFIL ' || n FROM generate_series(1, 8) n");
    w->lista().mostra();
    EXPECT_EQ(w->StringGrid->RowCount(), 11);
    EXPECT_EQ(w->StringGrid->Cells(1, 10), "PERFIL 8");
}

TEST_F(PerfilUsuario, NewProfileIsSavedOnEnter)
{
    w->btnNovoClick();
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_TRUE(w->edtDesc->isEnabled());
    EXPECT_FALSE(w->StringGrid->isEnabled());
    w->edtDesc->setText("ESTOQUISTA");
    dialogs.answerYes();
    QTest::keyClick(w->edtDesc, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList({"Incluído com Sucesso"}));
    EXPECT_EQ(perfis(), "CAIXA,GERENTE,ESTOQUISTA");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->StringGrid->Cells(1, 3), "ESTOQUISTA");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(PerfilUsuario, ShortOrRepeatedDescriptionsAreRefused)
{
    w->btnNovoClick();
    w->edtDesc->setText(" AB ");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Descrição da Categoria", "Verifique os Dados Digitados"}));

    dialogs.clear();
    w->edtDesc->setText("CAIXA");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Código de Lançamento já Cadastrado", "Grupo Já Cadastrado",
                                               "Verifique os Dados Digitados"}));
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_FALSE(w->StringGrid->isEnabled());

    // the comparison is exact: another case is another profile
    dialogs.clear();
    w->edtDesc->setText("Caixa");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Incluído com Sucesso");
    EXPECT_EQ(perfis(), "CAIXA,GERENTE,Caixa");
}

TEST_F(PerfilUsuario, ChangeAndDeletion)
{
    escolhe(2);
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    w->edtDesc->setText("  GERENTE GERAL ");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Alterado com Sucesso");
    EXPECT_EQ(perfis(), "CAIXA,GERENTE GERAL");

    escolhe(1);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Excluído com Sucesso");
    EXPECT_EQ(perfis(), "GERENTE GERAL");
    EXPECT_EQ(scalar("SELECT tabela || '|' || campo || '|' || de_para || '|' || codigo FROM log_alteracoes"),
              "PerfilUsuarios|Exclusão|Código: 3 Desc.: CAIXA Excluiu Perfil: 3|3");
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(PerfilUsuario, ADeletionWhoseLogFailsKeepsTheProfile)
{
    exec("CREATE FUNCTION sem_log() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'log indisponível'; END $$ "
         "LANGUAGE plpgsql; CREATE TRIGGER sem_log BEFORE INSERT ON log_alteracoes FOR EACH ROW EXECUTE FUNCTION "
         "sem_log()");
    escolhe(1);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Erro Gravação Log Alterações. Registro não excluído.");
    EXPECT_FALSE(dialogs.messages().contains("Excluído com Sucesso"));
    EXPECT_EQ(perfis(), "CAIXA,GERENTE");
}

TEST_F(PerfilUsuario, EditAndDeleteIgnoreAShortDescriptionAndAGoneRowIsNoSuccess)
{
    w->edtDesc->setText("AB");
    w->btnEditarClick();
    w->btnDeletarClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_NE(w->pBotao, "ALT");

    escolhe(1);
    exec("DELETE FROM perfilusuarios WHERE id_perfil = 3");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro não encontrado no Banco de Dados.");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(w->pBotao, "NUL");
}

// As the main menu opens it for a limited user granted the window: a profile included, altered and deleted
// through the buttons, the list read again after each.
// A write the server refuses: the module's text in an untitled box, logged, the profiles as they were; a deletion
// takes its change-log row back with it.
TEST_F(PerfilUsuario, AWriteTheServerRefusesIsShownAndLogged)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'perfil recusado'; END $$ "
         "LANGUAGE plpgsql; CREATE TRIGGER recusa BEFORE INSERT OR DELETE ON perfilusuarios FOR EACH ROW "
         "EXECUTE FUNCTION recusa()");
    const struct
    {
        bool inclui;
        const char *local;
    } casos[] = {{true, "ExecSql PerfilUsuarios, Históricos INC"}, {false, "ExecSql PerfilUsuarios, Históricos EXC"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.local);
        exec("DELETE FROM erros");
        dialogs.clear();
        dialogs.answerYes();
        if (c.inclui)
        {
            w->btnNovoClick();
            w->edtDesc->setText("ESTOQUISTA");
            w->btnSalvarClick();
        }
        else
        {
            escolhe(1);
            w->btnDeletarClick();
        }
        QStringList t;
        for (const auto &m : dialogs.shown())
            t << m.title + " | " + m.text;
        EXPECT_EQ(t, QStringList({c.inclui ? "Confirmação | Podemos Gravar ?" : "Confirmação | Deseja Excluir ?",
                                  "ERP Velquor | Erro de Gravação perfil recusado"}));
        EXPECT_EQ(scalar("SELECT string_agg(chamada || ' / ' || erro, ';') FROM erros"),
                  QString::fromUtf8(c.local) + " / perfil recusado");
        EXPECT_TRUE(dm.FDConnection1.connected());
        EXPECT_EQ(perfis(), "CAIXA,GERENTE");
        EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
        w->btnDesfazClick();
    }
}

class PerfilUsuarioPeloMenu : public testsupport::ComLimitado<JanelaDbTest>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        core::registraJanelas();
        exec("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (3, 'CAIXA'), (4, 'GERENTE');"
             "SELECT setval(pg_get_serial_sequence('perfilusuarios', 'id_perfil'), 10)");
    }
    QString perfis()
    {
        return scalar("SELECT string_agg(id_perfil || '-' || desc_perfil, ',' ORDER BY id_perfil) "
                      "FROM perfilusuarios");
    }
    static void escolhe(TfrmPerfilUsuario *w, int row)
    {
        w->StringGrid->setRow(row);
        w->StringGridClick();
    }
    static QString ativos(const TfrmPerfilUsuario &w)
    {
        return testsupport::ativos({w.edtId, w.edtDesc, w.StringGrid});
    }
};

TEST_F(PerfilUsuarioPeloMenu, IncludesAltersAndDeletesAProfile)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmPerfilUsuario")});
    dialogs.clear();
    auto *w = abrePeloMenu<TfrmPerfilUsuario>(QStringLiteral("TfrmPerfilUsuario"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w->StringGrid->RowCount(), 8);
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"3", "CAIXA"}));
    EXPECT_EQ(w->edtDesc->text(), "CAIXA");
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));
    testsupport::fotografa(w, QStringLiteral("TfrmPerfilUsuario"));

    w->btnNovoClick();
    EXPECT_EQ(ativos(*w), QStringLiteral("-E-"));
    EXPECT_EQ(w->edtId->text() + w->edtDesc->text(), "");
    testsupport::fotografa(w, QStringLiteral("TfrmPerfilUsuario-novo"));
    w->edtDesc->setText("ESTOQUISTA");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
    EXPECT_EQ(perfis(), "3-CAIXA,4-GERENTE,11-ESTOQUISTA");
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"11", "ESTOQUISTA"}));
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));

    dialogs.clear();
    escolhe(w, 3);
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_EQ(ativos(*w), QStringLiteral("-E-"));
    testsupport::fotografa(w, QStringLiteral("TfrmPerfilUsuario-alterando"));
    w->edtDesc->setText("ESTOQUE");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"11", "ESTOQUE"}));
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));

    dialogs.clear();
    escolhe(w, 3);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído com Sucesso"});
    EXPECT_EQ(perfis(), "3-CAIXA,4-GERENTE");
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"", ""}));
    EXPECT_EQ(scalar("SELECT tabela || '|' || de_para || '|' || codigo FROM log_alteracoes"),
              "PerfilUsuarios|Código: 11 Desc.: ESTOQUE Excluiu Perfil: 11|11");
    EXPECT_EQ(w->pBotao, "NUL");
    testsupport::fotografa(w, QStringLiteral("TfrmPerfilUsuario-excluido"));
}

// Opened again from the menu the same window is raised, its list read again as at every show.
TEST_F(PerfilUsuarioPeloMenu, ASecondOpeningRaisesTheWindowAndReadsItsListAgain)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmPerfilUsuario")});
    auto *w = abrePeloMenu<TfrmPerfilUsuario>(QStringLiteral("TfrmPerfilUsuario"));
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    testsupport::fotografa(w, QStringLiteral("TfrmPerfilUsuario-menu"));
    exec("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (5, 'FISCAL')");
    dialogs.clear();
    testsupport::confereReaberta(w, QStringLiteral("TfrmPerfilUsuario"),
                                 [this](const QString &nome) { return abrePeloMenu(nome); });
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"5", "FISCAL"}));
    EXPECT_EQ(w->edtDesc->text(), "CAIXA");
}

// The server out of reach when a deletion starts: the module's notice, then the window's own words with the
// server's reason; the profile stays.
TEST_F(PerfilUsuarioPeloMenu, ADeletionWithTheServerOutOfReach)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmPerfilUsuario")});
    auto *w = abrePeloMenu<TfrmPerfilUsuario>(QStringLiteral("TfrmPerfilUsuario"));
    ASSERT_NE(w, nullptr);
    escolhe(w, 2);
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    dm.FDConnection1.setParams(certo);
    QStringList t;
    for (const auto &m : dialogs.shown())
        t << m.title + " | " + m.text;
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0], "Confirmação | Deseja Excluir ?");
    EXPECT_EQ(t[1], parametros);
    EXPECT_TRUE(t[2].startsWith("ERP Velquor | Erro de Gravação connection to server")) << t[2].toStdString();
    // what follows the failure (its error-log line among it) tries the connection again, each time told
    EXPECT_EQ(t.mid(3), QStringList({parametros, parametros}));
    EXPECT_EQ(perfis(), "3-CAIXA,4-GERENTE");
}
} // namespace
