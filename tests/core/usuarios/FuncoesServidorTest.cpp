#include "JanelaDbTest.h"

#include <gtest/gtest.h>

namespace
{
class FuncoesServidor : public testdb::DbTest
{
protected:
    QString chama(const QString &nome, const QList<std::pair<QString, QVariant>> &args)
    {
        db::DbStoredProc sp(&conn);
        sp.setStoredProcName(nome);
        for (const auto &[n, v] : args)
            sp.ParamByName(n).setValue(v);
        sp.ExecProc();
        return sp.retorno();
    }
    QString insereUsuario(const QString &login, const QVariant &loja, const QString &senha, const QString &perfil = "3")
    {
        return chama(QStringLiteral("ins_Usuario_Loja_001"), {{"nomeUsuario", "MARIA"},
                                                              {"loginUsuario", login},
                                                              {"senhaUsuario", senha},
                                                              {"usuCad", "ADMINISTRADOR"},
                                                              {"datCad", QDate(2025, 3, 4)},
                                                              {"usuAlt", ""},
                                                              {"datAlt", QDate(2025, 3, 4)},
                                                              {"tipoUsuario", perfil},
                                                              {"idLoja", loja},
                                                              {"cnpjLoja", "12345678000195"}});
    }
    const QString hash = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
};

TEST_F(FuncoesServidor, UserIsCreatedWithItsFirstStoreLinkAndProfile)
{
    const QString retorno = insereUsuario("maria", 1, hash);
    ASSERT_TRUE(retorno.startsWith("Ok - ")) << retorno.toStdString();
    const QString id = retorno.mid(5);
    EXPECT_EQ(scalar("SELECT nome_usuario || '|' || senha || '|' || tipo_usuario || '|' || id_perfil_fk || '|' || "
                     "dat_cad || '|' || usu_cad FROM usuarios WHERE id_usuario = " +
                     id),
              "MARIA|" + hash + "|3|3|2025-03-04|ADMINISTRADOR");
    EXPECT_EQ(scalar("SELECT id_lojas_fk || '|' || cnpj_loja FROM usu_lojas WHERE id_usuarios_fk = " + id),
              "1|12345678000195");
}

TEST_F(FuncoesServidor, RefusedInclusionsWriteNothing)
{
    const struct
    {
        const char *login;
        int loja;
        const char *senha;
        const char *retorno;
    } casos[] = {
        {"quilpo", 1, "e10adc3949ba59abbe56e057f20f883e", "Este login de de usuário já existe no sistema."},
        {"maria", 99, "e10adc3949ba59abbe56e057f20f883e", "Loja não encontrada: 99"},
        {"maria", 1, "123456", "Senha inválida."},
        {"maria", 1, "E10ADC3949BA59ABBE56E057F20F883E", "Senha inválida."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(insereUsuario(c.login, c.loja, c.senha), QString::fromUtf8(c.retorno)) << c.login;
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas"), "1");
}

TEST_F(FuncoesServidor, UserAndLinksAreDeletedTogetherButNeverTheAdministrator)
{
    const QString id = insereUsuario("maria", 1, hash).mid(5);
    exec("INSERT INTO lojas (razao_soc, fantasia, cnpj) VALUES ('LOJA 02', 'LOJA 02', '');"
         "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk) VALUES (" +
         id + ", 2)");
    const auto apaga = [&](const QVariant &usuario, const QString &login) {
        return chama("del_Usuario_Loja_Where_001", {{"idUsuario", usuario}, {"loginusuario", login}});
    };

    EXPECT_EQ(apaga(id.toInt(), "outro"), "Usuário não encontrado.");
    EXPECT_EQ(apaga(1, "quilpo"), "Este usuário não pode ser excluído.");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas"), "3");
    EXPECT_EQ(apaga(id.toInt(), "maria"), "Ok");
    EXPECT_EQ(scalar("SELECT count(*) FROM usuarios WHERE id_usuario = " + id), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas"), "1");
    EXPECT_EQ(apaga(id.toInt(), "maria"), "Usuário não encontrado.");
}

TEST_F(FuncoesServidor, ScreenRowIsInsertedTrimmedAtAFreeOrderNumber)
{
    exec("DELETE FROM componentes WHERE numero_ordem <> '000.00'");
    const auto insere = [&](const QString &ordem, const QString &nome)
    {
        return chama("ins_Componentes_Where_001", {{"nomeComponente", nome},
                                                   {"numeroOrdem", ordem},
                                                   {"classeComponente", " TfrmUsuarios "},
                                                   {"captionComponente", "Cadastro de usuários "}});
    };
    EXPECT_EQ(insere("010.00", " frmUsuarios"), "Ok");
    EXPECT_EQ(scalar("SELECT nome_componente || '|' || classe_componente || '|' || caption_componente FROM "
                     "componentes WHERE numero_ordem = '010.00'"),
              "frmUsuarios|TfrmUsuarios|Cadastro de usuários");
    EXPECT_EQ(insere("010.00", "outro"), "010.00 <- Este número de ordem existe na tabela.");
    EXPECT_EQ(scalar("SELECT count(*) FROM componentes"), "2");
}
} // namespace
