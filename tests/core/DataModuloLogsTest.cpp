/*
 * Checks how the data module records errors, alterations and deletions. An alteration takes two
 * steps around the change: leAntes reads the record into a before-image owned by the caller, and
 * registraAlteracao reads it again and writes one log row for each column that differs.
 * GravaComLog runs a change and its logging as one transaction, so neither stays without the
 * other. The tests read the log tables back as a single joined text.
 */
#include "support/DataModuloDb.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a one-row table with a text and a numeric column, and a user name in the
// session, since each log row carries the user.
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
    // The same statement and binds serve the reading before and the reading after the change, so
    // the same columns are compared.
    const QString select = QStringLiteral("SELECT * FROM tlog WHERE id = :id");
    const TDataModulo1::Binds id1{{QStringLiteral("id"), 1}};
    // One text for the whole log: columns joined by ';', rows by '/' in the order written. An
    // empty log makes string_agg return NULL, which the tests compare as an empty QString.
    // concat_ws skips NULL columns, so a final ';' shows that complemento was stored as an empty
    // text.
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
    // Leaves a result open in the shared query. If GravaErro wrote through Qry1, the caller's
    // current row would be gone after logging an error.
    dm.Qry1.Open(QStringLiteral("SELECT 'meu' AS x"));
    dm.GravaErro(QStringLiteral("Teste"), QString(300, u'x'));
    EXPECT_EQ(dm.Qry1.FieldByName(QStringLiteral("x")).AsString(), QStringLiteral("meu"));
    // The 300 characters are stored as 80, and the fixed date as 261231.
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(erro) || ';' || chamada || ';' || id_usuario || ';' || data_erro "
                                    "|| ';' || length(hora_erro) FROM erros")),
              QStringLiteral("80;Teste;7;261231;8"));
}

TEST_F(LogsTest, AlterationLogsEachChangedColumn)
{
    AntesAlteracao antes;
    // The log keeps the table name as the caller spelled it, "TLog", although the table was
    // created as tlog; the difference in case does not count as an unknown table.
    ASSERT_TRUE(dm.leAntes(QStringLiteral("TLog"), select, QStringLiteral("1"), id1, antes));
    ASSERT_EQ(antes.colunas.size(), 3u);
    EXPECT_EQ(antes.colunas[1], std::make_pair(QStringLiteral("nome"), QStringLiteral("Velho")));
    EXPECT_EQ(antes.tabela, QStringLiteral("TLog"));
    exec(QStringLiteral("UPDATE tlog SET nome = 'Novo', valor = 12.5"));
    ASSERT_TRUE(dm.registraAlteracao(antes, select, QStringLiteral("1"), id1, QStringLiteral("via teste")));
    // id did not change and gets no row. The other two get one each, in column order, and the
    // numeric(18,4) values are written with four decimals: 10 as 10.0000 and 12.5 as 12.5000.
    EXPECT_EQ(logRows(), QStringLiteral("TLog;MARIA;De: Velho p/ Novo;nome;A;1;via teste/"
                                        "TLog;MARIA;De: 10.0000 p/ 12.5000;valor;A;1;via teste"));
}

TEST_F(LogsTest, NoChangeOrOnlyBlanksWritesNothing)
{
    AntesAlteracao antes;
    ASSERT_TRUE(dm.leAntes(QStringLiteral("tlog"), select, QStringLiteral("1"), id1, antes));
    // Only blanks around the text are added. The comparison ignores them, and having nothing to
    // log still counts as success.
    exec(QStringLiteral("UPDATE tlog SET nome = '  Velho  '"));
    EXPECT_TRUE(dm.registraAlteracao(antes, select, QStringLiteral("1"), id1));
    EXPECT_EQ(logRows(), QString());
}

TEST_F(LogsTest, DeletionIsOneRowWithTheDescriptionCut)
{
    EXPECT_TRUE(dm.registraExclusao(QStringLiteral("tlog"), QStringLiteral("1"), QString(150, u'd'),
                                    QString(250, u'c')));
    // The 150-character description is cut so that de_para ends up with 108 characters, and the
    // 250-character complement is cut to 200.
    EXPECT_EQ(scalar(QStringLiteral("SELECT tabela || ';' || length(de_para) || ';' || campo || ';' || operacao || "
                                    "';' || length(complemento) FROM log_alteracoes")),
              QStringLiteral("tlog;108;Exclusão;E;200"));
}

TEST_F(LogsTest, UnknownTablesAndMissingRecordsAreErrors)
{
    // what failed, as the windows show it, and no database text where no statement failed
    AntesAlteracao antes;
    // The calls run in order while the array is built, and the leAntes calls all use the same
    // before-image, so the check on it after the loop sees what a failed start leaves behind.
    const struct
    {
        ResultadoLog r;
        QString texto;
    } casos[] = {
        {dm.leAntes(QString(), select, QStringLiteral("1"), id1, antes), QStringLiteral("ERR.Fim de Arquivo ")},
        {dm.leAntes(QStringLiteral("nao_existe"), select, QStringLiteral("1"), id1, antes),
         QStringLiteral("ERR.Fim de Arquivo nao_existe")},
        {dm.leAntes(QStringLiteral("tlog"), select, QStringLiteral("9"), {{QStringLiteral("id"), 9}}, antes),
         QStringLiteral("ERR.Fim de Arquivo Carregando Tabela Alt 1")},
        {dm.leAntes(QStringLiteral("tlog"), QStringLiteral("SELECT id FROM tlog WHERE id = :id"), QStringLiteral("1"),
                    id1, antes),
         QStringLiteral("ERR.Registro incompleto para o Log de Alterações")},
        // an alteration whose start read nothing is never logged against empty values
        {dm.registraAlteracao(AntesAlteracao{QStringLiteral("tlog"), QStringLiteral("1"), {}}, select,
                              QStringLiteral("1"), id1),
         QStringLiteral("ERR.Fim de Arquivo tlog")},
    };
    for (const auto &c : casos)
    {
        EXPECT_EQ(c.r.estado, ResultadoLog::Estado::Falhou) << c.texto.toStdString();
        EXPECT_FALSE(c.r);
        EXPECT_EQ(c.r.texto, c.texto);
        EXPECT_EQ(c.r.erro, QString()) << c.texto.toStdString();
    }
    // A failed start leaves the before-image empty, the state in which registraAlteracao refuses
    // to log.
    EXPECT_TRUE(antes.vazio());
    EXPECT_EQ(logRows(), QString());
}

TEST_F(LogsTest, TwoBeforeImagesHeldAtOnceEachLogItsOwnRecord)
{
    // two windows in alteration at once: the second's start leaves the first's before-image alone
    exec(QStringLiteral("CREATE TABLE outra (a int, b text); INSERT INTO outra VALUES (1, 'x')"));
    const QString selectOutra = QStringLiteral("SELECT * FROM outra WHERE a = 1");
    AntesAlteracao primeiro, segundo;
    ASSERT_TRUE(dm.leAntes(QStringLiteral("tlog"), select, QStringLiteral("1"), id1, primeiro));
    // The key is written into this statement, so there is nothing to bind; the "1" only names the
    // record in the log.
    ASSERT_TRUE(dm.leAntes(QStringLiteral("outra"), selectOutra, QStringLiteral("1"), {}, segundo));
    exec(QStringLiteral("UPDATE tlog SET nome = 'Depois'; UPDATE outra SET b = 'y'"));
    ASSERT_TRUE(dm.registraAlteracao(primeiro, select, QStringLiteral("1"), id1));
    ASSERT_TRUE(dm.registraAlteracao(segundo, selectOutra, QStringLiteral("1"), {}));
    EXPECT_EQ(logRows(), QStringLiteral("tlog;MARIA;De: Velho p/ Depois;nome;A;1;/outra;MARIA;De: x p/ y;b;A;1;"));
}
}

namespace
{
TEST_F(LogsTest, AChangeAndItsLogRowsStayTogetherOrNotAtAll)
{
    // Builds the change step for GravaComLog; its answer says whether any row was affected. The
    // text is captured by value so that the returned step keeps its own copy.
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
    AntesAlteracao antes;
    // Holds antes by reference, so each run compares with the before-image read last. That is why
    // leAntes has to run again before the second change.
    const auto loga = [&] { return dm.registraAlteracao(antes, select, QStringLiteral("1"), id1); };
    ASSERT_TRUE(dm.leAntes(QStringLiteral("tlog"), select, QStringLiteral("1"), id1, antes));
    EXPECT_TRUE(dm.GravaComLog(altera(QStringLiteral("Novo")), loga));
    EXPECT_EQ(logRows(), QStringLiteral("tlog;MARIA;De: Velho p/ Novo;nome;A;1;"));

    // This makes the log insert fail while the change itself works. The row already logged, "De:
    // Velho p/ Novo", has 17 characters and passes; "De: Novo p/ Um nome bem mais longo" has 34
    // and is refused.
    exec(QStringLiteral("ALTER TABLE log_alteracoes ADD CONSTRAINT curto CHECK (length(de_para) < 20)"));
    ASSERT_TRUE(dm.leAntes(QStringLiteral("tlog"), select, QStringLiteral("1"), id1, antes));
    const ResultadoLog falhou = dm.GravaComLog(altera(QStringLiteral("Um nome bem mais longo")), loga);
    EXPECT_EQ(falhou.estado, ResultadoLog::Estado::Falhou);
    EXPECT_EQ(falhou.texto, QStringLiteral("Erro Gravação Log Alterações"));
    EXPECT_TRUE(falhou.erro.contains(QStringLiteral("curto"))) << falhou.erro.toStdString();
    // The update had gone through before its log row failed, so the old name here shows that it
    // was rolled back too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome FROM tlog")), QStringLiteral("Novo"));
    // The error row outlives the rollback, so it cannot be part of the transaction that was
    // undone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")),
              QStringLiteral("TransfDados em DataModulo1 passo 3"));
    EXPECT_FALSE(dm.FDConnection1.inTransaction());

    // nothing changed: nothing logged, nothing kept
    exec(QStringLiteral("DELETE FROM tlog"));
    // On an empty table the update affects no row, the change step answers false and the result is
    // Nada, a state of its own beside Falhou.
    EXPECT_EQ(dm.GravaComLog(altera(QStringLiteral("X")), loga).estado, ResultadoLog::Estado::Nada);
    // a database error of the change itself rolls back and reaches the caller
    const auto duplica = [&]
    {
        // The second 1 repeats the primary key, so the statement throws inside the change step and
        // the return is not reached.
        dm.Qry1.ExecSQL(QStringLiteral("INSERT INTO tlog VALUES (1), (1)"));
        return true;
    };
    EXPECT_THROW(dm.GravaComLog(duplica, loga), db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tlog")), QStringLiteral("0"));
    EXPECT_FALSE(dm.FDConnection1.inTransaction());
}
}
