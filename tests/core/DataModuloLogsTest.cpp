#include "support/DataModuloDb.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>

namespace
{
class LogsTest : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE tlog (id int PRIMARY KEY, nome text, valor numeric(18,4));"
                            "INSERT INTO tlog VALUES (1, 'Velho', 10)"));
        sessao().nomeUsuario = QStringLiteral("MARIA");
    }
    const QString select = QStringLiteral("SELECT * FROM tlog WHERE id = :id");
    const TDataModulo1::Binds id1{{QStringLiteral("id"), 1}};
    QString logRows()
    {
        return scalar(QStringLiteral("SELECT string_agg(concat_ws(';', tabela, usuario, de_para, campo, operacao, "
                                     "codigo, complemento), '/' ORDER BY id_log) FROM log_alteracoes"));
    }
};

TEST_F(LogsTest, ErrorLogKeepsEightyCharactersAndLeavesTheSharedQueryAlone)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    sessao().idUsuario = 7;
    dm.Qry1.Open(QStringLiteral("SELECT 'meu' AS x"));
    dm.GravaErro(QStringLiteral("Teste"), QString(300, u'x'));
    EXPECT_EQ(dm.Qry1.FieldByName(QStringLiteral("x")).AsString(), QStringLiteral("meu"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(erro) || ';' || chamada || ';' || id_usuario || ';' || data_erro "
                                    "|| ';' || length(hora_erro) FROM erros")),
              QStringLiteral("80;Teste;7;261231;8"));
}

TEST_F(LogsTest, AlterationLogsEachChangedColumn)
{
    ASSERT_TRUE(dm.TransfCampos(QStringLiteral("TLog")));
    ASSERT_EQ(dm.logAlt.matriz.size(), 3u);
    EXPECT_EQ(dm.logAlt.matriz[1][0], QStringLiteral("nome"));
    ASSERT_TRUE(dm.TransfDados(select, QStringLiteral("1"), 1, id1));
    exec(QStringLiteral("UPDATE tlog SET nome = 'Novo', valor = 12.5"));
    dm.logAlt.complemento = QStringLiteral("via teste");
    ASSERT_TRUE(dm.TransfDados(select, QStringLiteral("1"), 2, id1));
    EXPECT_EQ(logRows(), QStringLiteral("TLog;MARIA;De: Velho p/ Novo;nome;A;1;via teste/"
                                        "TLog;MARIA;De: 10.0000 p/ 12.5000;valor;A;1;via teste"));
    EXPECT_EQ(dm.logAlt.complemento, QString());
}

TEST_F(LogsTest, NoChangeOrOnlyBlanksWritesNothing)
{
    dm.TransfCampos(QStringLiteral("tlog"));
    dm.TransfDados(select, QStringLiteral("1"), 1, id1);
    exec(QStringLiteral("UPDATE tlog SET nome = '  Velho  '"));
    EXPECT_TRUE(dm.TransfDados(select, QStringLiteral("1"), 2, id1));
    EXPECT_EQ(logRows(), QString());
}

TEST_F(LogsTest, DeletionIsOneRowWithTheDescriptionCut)
{
    dm.TransfCampos(QStringLiteral("tlog"));
    dm.logAlt.complemento = QString(250, u'c');
    EXPECT_TRUE(dm.TransfDados(QString(150, u'd'), QStringLiteral("1"), 3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(de_para) || ';' || campo || ';' || operacao || ';' || "
                                    "length(complemento) FROM log_alteracoes")),
              QStringLiteral("108;Exclusão;E;200"));
    EXPECT_EQ(dm.logAlt.complemento, QString());
}

TEST_F(LogsTest, UnknownTablesAndMissingRecordsAreErrors)
{
    // what failed, as the windows show it, and no database text where no statement failed
    const struct
    {
        ResultadoLog r;
        QString texto;
    } casos[] = {
        {dm.TransfCampos(QString()), QStringLiteral("ERR.Fim de Arquivo ")},
        {dm.TransfCampos(QStringLiteral("nao_existe")), QStringLiteral("ERR.Fim de Arquivo nao_existe")},
        {(dm.TransfCampos(QStringLiteral("tlog")),
          dm.TransfDados(select, QStringLiteral("9"), 1, {{QStringLiteral("id"), 9}})),
         QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1")},
        {dm.TransfDados(QStringLiteral("SELECT id FROM tlog WHERE id = :id"), QStringLiteral("1"), 1, id1),
         QStringLiteral("ERR.Registro incompleto para o Log de Alterações")},
    };
    for (const auto &c : casos)
    {
        EXPECT_EQ(c.r.estado, ResultadoLog::Estado::Falhou) << c.texto.toStdString();
        EXPECT_FALSE(c.r);
        EXPECT_EQ(c.r.texto, c.texto);
        EXPECT_EQ(c.r.erro, QString()) << c.texto.toStdString();
    }
}

TEST_F(LogsTest, NestedEditorKeepsTheOuterState)
{
    dm.TransfCampos(QStringLiteral("tlog"));
    dm.TransfDados(select, QStringLiteral("1"), 1, id1);
    dm.SalvaMatriz();
    exec(QStringLiteral("CREATE TABLE outra (a int, b text); INSERT INTO outra VALUES (1, 'x')"));
    dm.TransfCampos(QStringLiteral("outra"));
    dm.TransfDados(QStringLiteral("SELECT * FROM outra"), QStringLiteral("1"), 1);
    dm.RetornaMatriz();
    exec(QStringLiteral("UPDATE tlog SET nome = 'Depois'"));
    dm.TransfDados(select, QStringLiteral("1"), 2, id1);
    EXPECT_EQ(logRows(), QStringLiteral("tlog;MARIA;De: Velho p/ Depois;nome;A;1;"));
}
}

namespace
{
TEST_F(LogsTest, AChangeAndItsLogRowsStayTogetherOrNotAtAll)
{
    const auto altera = [&](const QString &nome)
    {
        return [&, nome]
        {
            dm.Qry1.setSql(QStringLiteral("UPDATE tlog SET nome = :nome WHERE id = 1"));
            dm.Qry1.ParamByName(QStringLiteral("nome")).setAsString(nome);
            dm.Qry1.ExecSQL();
            return dm.Qry1.RowsAffected() > 0;
        };
    };
    const auto loga = [&] { return dm.TransfDados(select, QStringLiteral("1"), 2, id1); };
    ASSERT_TRUE(dm.TransfCampos(QStringLiteral("tlog")));
    ASSERT_TRUE(dm.TransfDados(select, QStringLiteral("1"), 1, id1));
    EXPECT_TRUE(dm.GravaComLog(altera(QStringLiteral("Novo")), loga));
    EXPECT_EQ(logRows(), QStringLiteral("tlog;MARIA;De: Velho p/ Novo;nome;A;1;"));

    exec(QStringLiteral("ALTER TABLE log_alteracoes ADD CONSTRAINT curto CHECK (length(de_para) < 20)"));
    ASSERT_TRUE(dm.TransfDados(select, QStringLiteral("1"), 1, id1));
    const ResultadoLog falhou = dm.GravaComLog(altera(QStringLiteral("Um nome bem mais longo")), loga);
    EXPECT_EQ(falhou.estado, ResultadoLog::Estado::Falhou);
    EXPECT_EQ(falhou.texto, QStringLiteral("Erro Gravação Log Alterações"));
    EXPECT_TRUE(falhou.erro.contains(QStringLiteral("curto"))) << falhou.erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome FROM tlog")), QStringLiteral("Novo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")),
              QStringLiteral("TransfDados em DataModulo1 passo 3"));
    EXPECT_FALSE(dm.FDConnection1.inTransaction());

    // nothing changed: nothing logged, nothing kept
    exec(QStringLiteral("DELETE FROM tlog"));
    EXPECT_EQ(dm.GravaComLog(altera(QStringLiteral("X")), loga).estado, ResultadoLog::Estado::Nada);
    // a database error of the change itself rolls back and reaches the caller
    const auto duplica = [&]
    {
        dm.Qry1.ExecSQL(QStringLiteral("INSERT INTO tlog VALUES (1), (1)"));
        return true;
    };
    EXPECT_THROW(dm.GravaComLog(duplica, loga), db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tlog")), QStringLiteral("0"));
    EXPECT_FALSE(dm.FDConnection1.inTransaction());
}
}
