#include "PosFixture.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/operadores/frm_PdvRotinas.h"
#include "pos/operadores/frm_UsuariosPdv.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Operadores : public LogadoPos
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void TearDown() override
    {
        delete janela.data();
        delete rotinas.data();
        LogadoPos::TearDown();
    }
    TfrmUsuariosPdv *abre()
    {
        janela = new TfrmUsuariosPdv(raiz(), meios());
        testsupport::mostra(*janela);
        return janela;
    }
    // A new operator through the window; answers the messages shown.
    QStringList inclui(const QString &loja, const QString &nome, const QString &senha, const QString &confirma,
                       bool pergunta = true)
    {
        dialogs.clear();
        janela->btnNovoClick();
        escolhe(janela->cb_Lojas, loja);
        janela->edtNome->setText(nome);
        janela->edtSenha1->setText(senha);
        janela->edtSenha2->setText(confirma);
        if (pergunta)
            dialogs.answerYes();
        janela->btnSalvarClick();
        return dialogs.messages();
    }
    QString operadores()
    {
        return scalar("SELECT string_agg(rtrim(nome) || ',' || funcao || ',' || id_lj, ';' ORDER BY id_usu_pdv) "
                      "FROM usu_pdv");
    }
    QPointer<TfrmUsuariosPdv> janela;
    QPointer<TfrmPdvRotinas> rotinas;
};

TEST_F(Operadores, ValidationRefusesAndWritesNothing)
{
    abre();
    struct Caso
    {
        const char *nome, *senha, *confirma, *mensagem;
    };
    const Caso casos[] = {
        {"ANA", "12", "12", "Informe o Nome do Usuário"},
        {"ANA ", "12", "12", "Informe o Nome do Usuário"},
        {"ANABELA", "12", "13", "Senhas Incoerentes"},
        {"ANABELA", "1", "1", "Informe a Senha"},
        {"ANA", "1", "2", "Informe a Senha"}, // the last failing test is the one shown
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome + std::string("/") + c.senha);
        EXPECT_EQ(inclui("01", c.nome, c.senha, c.confirma, false), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "Validações");
        EXPECT_EQ(janela->pBotao, "INC");
    }
    EXPECT_EQ(inclui("03", "ANABELA", "12", "12", false), QStringList{"Usuário sem Permissão de Acessar a Loja"});
    EXPECT_EQ(operadores(), "");
}

TEST_F(Operadores, PasswordsAreStoredScrambledAndUniquePerStore)
{
    auto *w = abre();
    EXPECT_EQ(inclui("01", "maria silva", "1234567890123", "1234567890123"), QStringList{"Gravado no Banco"});
    EXPECT_EQ(dialogs.lastTitle(), "Banco");
    EXPECT_EQ(scalar("SELECT senha FROM usu_pdv"), TfrmUsuariosPdv::senhaGravada(dm, "01234567890123"));
    EXPECT_EQ(dm.DecryptSTR(scalar("SELECT senha FROM usu_pdv"), 0), "01234567890123");
    EXPECT_EQ(scalar("SELECT dt_alt FROM usu_pdv"), QStringLiteral("261231"));

    // the same password in another store is accepted, in the same store refused
    EXPECT_EQ(inclui("02", "JOSE", "55", "55"), QStringList{"Gravado no Banco"});
    EXPECT_EQ(inclui("01", "PEDRO", "55", "55"), QStringList{"Gravado no Banco"});
    EXPECT_EQ(inclui("02", "PAULO", "55", "55"), QStringList{"Altere o nome do Usário/Senha, por Gentileza"});
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(inclui("02", "PAULO", "1234567890123", "1234567890123"), QStringList{"Gravado no Banco"});
    EXPECT_EQ(operadores(), "MARIA SILVA,O,0;JOSE,O,1;PEDRO,O,0;PAULO,O,1");
    EXPECT_EQ(w->StringGrid->Rows(1),
              (QStringList{"01 - LOJA 01", "MARIA SILVA", TfrmUsuariosPdv::senhaGravada(dm, "1234567890123"),
                           "O Operador", scalar("SELECT min(id_usu_pdv) FROM usu_pdv")}));
    EXPECT_EQ(w->StringGrid->Cells(0, 3), "02 - CENTRO");
}

TEST_F(Operadores, AlterChangesOnlyThePassword)
{
    exec("INSERT INTO usu_pdv (nome, senha, funcao, id_lj, dt_alt) VALUES ('ANTIGO', 'x', 'G', 1, '200101')");
    auto *w = abre();
    w->StringGrid->setRow(1);
    w->StringGridClick();
    EXPECT_EQ(w->cb_Lojas->currentText().left(2), "02");
    EXPECT_EQ(w->cmbFuncao->currentIndex(), 2);
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Apenas a Senha poderá ser Alterada"});
    EXPECT_EQ(w->pBotao, "ALT");
    // the stored scramble is never offered for saving again
    EXPECT_EQ(w->edtSenha1->text(), "");
    EXPECT_EQ(w->edtSenha2->text(), "");
    EXPECT_FALSE(w->edtNome->isEnabled());
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Senha"});
    EXPECT_EQ(scalar("SELECT senha FROM usu_pdv"), "x");

    dialogs.clear();
    w->edtSenha1->setText("987");
    w->edtSenha2->setText("987");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário Alterado"});
    EXPECT_EQ(scalar("SELECT rtrim(nome) || funcao || id_lj || senha FROM usu_pdv"),
              "ANTIGOG1" + TfrmUsuariosPdv::senhaGravada(dm, "987"));
    EXPECT_EQ(scalar("SELECT dt_alt FROM usu_pdv"), QStringLiteral("261231"));
    EXPECT_EQ(w->pBotao, "NUL");

    // the same password again: the operator itself is left out of the look-up
    w->StringGrid->setRow(1);
    w->StringGridClick();
    w->btnEditarClick();
    w->edtSenha1->setText("987");
    w->edtSenha2->setText("987");
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário Alterado"});

    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"usuário Excluído"});
    EXPECT_EQ(operadores(), "");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
}

// An operator a closing names stays: the window says where it is used.
TEST_F(Operadores, AnOperatorWithClosingsIsNotDeleted)
{
    exec("INSERT INTO usu_pdv (id_usu_pdv, nome, senha, funcao, id_lj, dt_alt) VALUES (41, 'ANTIGO', 'x', 'G', 1, "
         "'200101'); INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov) VALUES (41, 1, '001', '261201')");
    auto *w = abre();
    w->StringGrid->setRow(1);
    w->StringGridClick();
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Operador não pode ser Excluído, está em uso em: Fechamentos de Operador"});
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_pdv"), "1");
}

TEST_F(Operadores, OperatorOfAStoreOutsideTheUsersList)
{
    exec("INSERT INTO usu_pdv (nome, senha, funcao, id_lj, dt_alt) VALUES ('LONGE', 'x', 'D', 2, '200101'), "
         "('FORA', 'y', 'Z', 9, '200101')");
    auto *w = abre();
    EXPECT_EQ(w->StringGrid->Rows(1).mid(0, 4),
              (QStringList{"03 - NORTE", "LONGE", "x", "D Diretoria, Supervisor Geral"}));
    EXPECT_EQ(w->StringGrid->Rows(2).mid(0, 4), (QStringList{"", "FORA", "y", ""}));
    w->StringGrid->setRow(1);
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 03"});
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(Operadores, FailedStepsSayAndLogTheWindowsOwnWords)
{
    exec("INSERT INTO pdv_rotinas VALUES (1, 'Cancela Cupom', 'S', '200101');"
         "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE INSERT ON usu_pdv FOR EACH ROW EXECUTE FUNCTION recusa();"
         "CREATE TRIGGER recusa BEFORE UPDATE ON pdv_rotinas FOR EACH ROW EXECUTE FUNCTION recusa()");
    abre();
    EXPECT_EQ(
        inclui("01", "ANABELA", "12", "12"),
        (QStringList{"Problemas Conexão c/Banco de Dados", "Tente novamente, por Gentileza, não foi possível Gravar"}));
    ASSERT_EQ(dialogs.shown().size(), 3); // after the question
    EXPECT_EQ(dialogs.shown()[1].title, "Banco");
    EXPECT_EQ(operadores(), "");

    rotinas = new TfrmPdvRotinas(raiz(), meios());
    testsupport::mostra(*rotinas);
    dialogs.clear();
    dialogs.answerYes();
    rotinas->btnGravarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Problemas Conexão c/Banco de Dados", "recusado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Banco");
    EXPECT_EQ(scalar("SELECT string_agg(chamada || ' / ' || erro, ';' ORDER BY id_erro) FROM erros"),
              "BuscaSQL, Usuário PDV / Usuário PDV;BuscaSQL, Usuário PDV / Usuário PDV");

    // a list that cannot be read
    exec("ALTER TABLE usu_pdv RENAME TO usu_pdv_fora");
    delete janela.data();
    dialogs.clear();
    abre();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Leitura 2 Grade Cheque a Internet/Firewall, por Favor"});
    EXPECT_EQ(dialogs.lastTitle(), "Lendo Tabela");
}

TEST_F(Operadores, RoutineLevelsAreSavedWithToday)
{
    exec("INSERT INTO pdv_rotinas VALUES (1, 'Cancela Cupom', 'S', '200101'), (2, 'Sangria', 'G', '200101'), "
         "(3, 'Abre Gaveta', 'X', '200101')");
    rotinas = new TfrmPdvRotinas(raiz(), meios());
    testsupport::mostra(*rotinas);
    EXPECT_EQ(rotinas->StringGrid1->Cells(2, 1), "S-Supervisor");
    EXPECT_EQ(rotinas->StringGrid1->Cells(2, 3), "X");
    rotinas->StringGrid1SelectCell(2, 2);
    EXPECT_EQ(rotinas->cbbFuncao->currentText(), "G-Gerente");
    rotinas->cbbFuncao->setCurrentIndex(4);
    rotinas->cbbFuncaoChange();
    EXPECT_EQ(rotinas->StringGrid1->Cells(2, 2), "N-Não Pede Autorização");
    rotinas->StringGrid1SelectCell(2, 3); // an unknown level opens on the first entry
    EXPECT_EQ(rotinas->StringGrid1->Cells(2, 3), "O-Operador");
    dialogs.answerYes();
    rotinas->btnGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado com Sucesso"});
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(scalar("SELECT string_agg(id_rotina || funcao || dt_alt, ',' ORDER BY id_rotina) FROM pdv_rotinas"),
              "1S" + hoje + ",2N" + hoje + ",3O" + hoje);
}
} // namespace
