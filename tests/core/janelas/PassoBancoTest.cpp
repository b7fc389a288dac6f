#include "core/janelas/PassoBanco.h"

#include "core/Data_Module1R.h"
#include "core/janelas/FormPadrao.h"
#include "platform/db/DbError.h"
#include "support/Logado.h"

#include <functional>
#include <stdexcept>

namespace
{
class PassoBanco : public testsupport::Logado
{
protected:
    QString erros()
    {
        return scalar(QStringLiteral("SELECT string_agg(chamada || ' / ' || erro, ';' ORDER BY id_erro) FROM erros"));
    }
    TFormBase janela{raiz(), meios()};
};

TEST_F(PassoBanco, AFailedStepIsShownLoggedAndDisconnected)
{
    int depois = 0;
    const bool ok = janelas::passoBanco(&janela,
                                        {.local = QStringLiteral("Erro Select teste"),
                                         .texto = QStringLiteral("Falhou: %1"),
                                         .titulo = QStringLiteral("Teste"),
                                         .depois = [&] { ++depois; }},
                                        [&] { dm.Qry1.Open(QStringLiteral("SELECT * FROM tabela_que_nao_existe")); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(depois, 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Falhou: relation \"tabela_que_nao_existe\" does not exist"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Teste"));
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_EQ(erros(), QStringLiteral("Erro Select teste / relation \"tabela_que_nao_existe\" does not exist"));
}

// A key stored meanwhile by another workstation: the user reads Portuguese, the log keeps the database's words.
TEST_F(PassoBanco, ARepeatedKeyIsToldInPortugueseAndLoggedInTheServersWords)
{
    ASSERT_TRUE(dm.Conecta());
    dm.FDConnection1.execScript(QStringLiteral("CREATE TABLE chave_teste (id integer PRIMARY KEY);"
                                               "INSERT INTO chave_teste VALUES (1);"));
    EXPECT_FALSE(janelas::passoBanco(&janela,
                                     {.local = QStringLiteral("Erro Insert teste"),
                                      .texto = QStringLiteral("%1"),
                                      .titulo = QStringLiteral("Teste")},
                                     [&] { dm.Qry1.ExecSQL(QStringLiteral("INSERT INTO chave_teste VALUES (1)")); }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Registro já gravado por outra estação. Nada foi gravado; consulte novamente."));
    // the log's column keeps 80 characters
    EXPECT_EQ(erros(), QStringLiteral("Erro Insert teste / duplicate key value violates unique constraint "
                                      "\"chave_teste_pkey\" Key (id)=(1) a"));
}

TEST_F(PassoBanco, TheUsualMessageAndAStepThatRuns)
{
    EXPECT_FALSE(janelas::passoBanco(&janela, {.local = QStringLiteral("L")},
                                     [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Erro de Conexão c/ Servidor/Internet"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Acesso ao Banco de Dados"));

    ASSERT_TRUE(dm.Conecta());
    QString lido;
    EXPECT_TRUE(janelas::passoBanco(&janela, {.local = QStringLiteral("L")},
                                    [&]
                                    {
                                        dm.Qry1.Open(QStringLiteral("SELECT 'x' AS v"));
                                        lido = dm.Qry1.Fields(0).AsString();
                                    }));
    EXPECT_EQ(lido, QStringLiteral("x"));
    EXPECT_EQ(dialogs.shown().size(), 1);
    // other faults are not the database's: they pass through untouched
    EXPECT_THROW(janelas::passoBanco(&janela, {}, [] { throw std::logic_error("bug"); }), std::logic_error);
}
TEST_F(PassoBanco, ASecondMessageWithTheDatabasesTextAndAStepLeftUnloggedAndConnected)
{
    EXPECT_FALSE(janelas::passoBanco(&janela,
                                     {.local = QStringLiteral("Erro Select DRE"),
                                      .texto = QStringLiteral("Sem Conexão com Banco de Dados"),
                                      .titulo = QStringLiteral("Conexão com Banco"),
                                      .tituloDetalhe = QStringLiteral("DRE")},
                                     [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Sem Conexão com Banco de Dados"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Conexão com Banco"));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("division by zero"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("DRE"));
    EXPECT_EQ(erros(), QStringLiteral("Erro Select DRE / division by zero"));
    EXPECT_FALSE(dm.FDConnection1.connected());

    ASSERT_TRUE(dm.Conecta());
    EXPECT_FALSE(janelas::passoBanco(&janela, {.local = QStringLiteral("L"), .registra = false, .desconecta = false},
                                     [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    EXPECT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(erros(), QStringLiteral("Erro Select DRE / division by zero"));
    EXPECT_TRUE(dm.FDConnection1.connected());
}

TEST_F(PassoBanco, AStepTheWindowOnlyLogsShowsNothing)
{
    int depois = 0;
    EXPECT_FALSE(janelas::passoBanco(&janela,
                                     {.local = QStringLiteral("Erro Select lista"),
                                      .depois = [&] { ++depois; },
                                      .desconecta = false,
                                      .avisa = false},
                                     [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(erros(), QStringLiteral("Erro Select lista / division by zero"));
    EXPECT_TRUE(dm.FDConnection1.connected());
}

TEST_F(PassoBanco, TheFailureMadeFromTheError)
{
    const struct
    {
        const char *sql, *texto, *local;
    } casos[] = {
        {"SELECT 1/0", "Conta: division by zero", "Erro conta"},
        {"SELECT * FROM tabela_que_nao_existe", "Tabela", "Erro tabela"},
    };
    for (const auto &c : casos)
    {
        const auto falha = [](const db::DbError &e) -> janelas::Falha
        {
            // a missing table is told without the database's text
            if (e.sqlState() == QLatin1String("42P01"))
                return {.local = QStringLiteral("Erro tabela"), .texto = QStringLiteral("Tabela")};
            return {.local = QStringLiteral("Erro conta"), .texto = QStringLiteral("Conta: %1")};
        };
        EXPECT_FALSE(janelas::passoBancoPorErro(&janela, falha, [&] { dm.Qry1.Open(QString::fromLatin1(c.sql)); }));
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.texto)) << c.sql;
        EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1")),
                  QString::fromLatin1(c.local));
        ASSERT_TRUE(dm.Conecta());
    }
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(PassoBanco, TheLostConnectionNotice)
{
    const struct
    {
        QString titulo, mostrado;
    } casos[] = {
        {janelas::TituloConexao, QStringLiteral("Conexão com Banco")},
        {QStringLiteral("Impressão da Nota"), QStringLiteral("Impressão da Nota")},
        {QString(), QStringLiteral("ERP Velquor")},
    };
    for (const auto &c : casos)
        janelas::avisaSemConexao(&janela, c.titulo);
    janelas::avisaSemConexao(&janela);
    ASSERT_EQ(dialogs.shown().size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const auto &m = dialogs.shown()[i];
        EXPECT_EQ(m.what, ui::ScriptedDialogs::Shown::Message);
        EXPECT_EQ(m.kind, ui::MsgKind::Information);
        EXPECT_EQ(m.text, QStringLiteral("Sem Conexão com Banco de Dados"));
        EXPECT_EQ(m.title, i < 3 ? casos[i].mostrado : QStringLiteral("Conexão com Banco"));
    }
    EXPECT_EQ(erros(), QString());
}

TEST_F(PassoBanco, TheReportModulesNotice)
{
    TDataModule1R relatorios;
    db::ConnectionParams fora = database->params();
    fora.port = QStringLiteral("1");
    relatorios.FDConnection1.setParams(fora);
    usaRelatorios(relatorios);
    TFormBase impressao(raiz(), meios());
    EXPECT_FALSE(janelas::conectaRelatorios(&impressao, relatorios));
    EXPECT_FALSE(janelas::conectaRelatorios(&impressao, relatorios, QString()));
    EXPECT_FALSE(janelas::conectaRelatorios(&impressao, relatorios, QStringLiteral("Extrato")));
    relatorios.FDConnection1.setParams(database->params());
    EXPECT_TRUE(janelas::conectaRelatorios(&impressao, relatorios));
    EXPECT_TRUE(relatorios.FDConnection1.connected());
    // a window that words the failure its own way
    relatorios.Desconecta();
    relatorios.FDConnection1.setParams(fora);
    EXPECT_FALSE(janelas::conectaRelatorios(&impressao, relatorios, QStringLiteral("Sem relatório"),
                                            QStringLiteral("Extrato")));
    QStringList vistos;
    for (const auto &m : dialogs.shown())
        vistos << m.title + QStringLiteral(" | ") + m.text;
    const QString texto = QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor.");
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Impressão da Nota | ") + texto,
                                   QStringLiteral("ERP Velquor | ") + texto, QStringLiteral("Extrato | ") + texto,
                                   QStringLiteral("Extrato | Sem relatório")}));
    // only said: nothing logged
    EXPECT_EQ(erros(), QString());
}

TEST_F(PassoBanco, AStepThatLostTheConnection)
{
    // a connection not opened fails the step as the database's own failure does
    EXPECT_FALSE(janelas::passoBanco(&janela, janelas::semConexao(QStringLiteral("Erro Select teste")),
                                     [] { throw janelas::erroSemConexao(); }));
    EXPECT_FALSE(dm.FDConnection1.connected());
    ASSERT_TRUE(dm.Conecta());
    int depois = 0;
    EXPECT_FALSE(janelas::passoBanco(&janela, janelas::semLeitura([&] { ++depois; }),
                                     [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    EXPECT_EQ(depois, 1);
    EXPECT_TRUE(dm.FDConnection1.connected());
    EXPECT_FALSE(janelas::passoBanco(
        &janela, janelas::semConexaoMantida(QStringLiteral("Erro Select mantida"), [&] { ++depois; }),
        [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); }));
    EXPECT_EQ(depois, 2);
    ASSERT_EQ(dialogs.shown().size(), 3);
    for (const auto &m : dialogs.shown())
    {
        EXPECT_EQ(m.text, QStringLiteral("Sem Conexão com Banco de Dados"));
        EXPECT_EQ(m.title, QStringLiteral("Conexão com Banco"));
    }
    // the first and the last are logged; only the first disconnects
    EXPECT_EQ(erros(), QStringLiteral("Erro Select teste / Sem Conexão com Banco de Dados;"
                                      "Erro Select mantida / division by zero"));
    EXPECT_TRUE(dm.FDConnection1.connected());
}
// A window opens the closed connection through the kit: the module's plain notice when it cannot, nothing logged,
// and the connection at hand when it can.
TEST_F(PassoBanco, AWindowOpensTheConnection)
{
    const db::ConnectionParams certo = dm.FDConnection1.params();
    db::ConnectionParams fora = certo;
    fora.port = QStringLiteral("1");
    dm.FDConnection1.close();
    dm.FDConnection1.setParams(fora);
    EXPECT_FALSE(janelas::conecta(&janela));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos."));
    EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Plain);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Velquor"));
    EXPECT_FALSE(dm.FDConnection1.connected());

    dm.FDConnection1.setParams(certo);
    EXPECT_TRUE(janelas::conecta(&janela));
    EXPECT_TRUE(dm.FDConnection1.connected());
    EXPECT_TRUE(janelas::conecta(&janela));
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(erros(), QString());
}
// A step that fails other than in the database goes the same way, with the exception's own text; a failure the
// window meets as an answer too.
TEST_F(PassoBanco, AnyFailureOfAStepAndAFailureMetAsAnAnswer)
{
    const janelas::Falha arquivo{.local = QStringLiteral("Erro Load XML, teste"),
                                 .texto = QStringLiteral("Arquivo NFe Inválido: %1"),
                                 .titulo = QStringLiteral("Leitura"),
                                 .desconecta = false};
    const struct
    {
        const char *caso;
        std::function<void()> passo;
        QString mostrado, registro;
    } casos[] = {
        {"a file the reader refuses", [] { throw std::runtime_error(" sem a tag infNFe \n"); },
         QStringLiteral("Arquivo NFe Inválido: sem a tag infNFe"),
         QStringLiteral("Erro Load XML, teste / sem a tag infNFe")},
        {"the database", [&] { dm.Qry1.Open(QStringLiteral("SELECT 1/0")); },
         QStringLiteral("Arquivo NFe Inválido: division by zero"),
         QStringLiteral("Erro Load XML, teste / division by zero")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        EXPECT_FALSE(janelas::passoFalivel(&janela, arquivo, c.passo));
        EXPECT_EQ(dialogs.shown().last().text, c.mostrado);
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Leitura"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT chamada || ' / ' || erro FROM erros ORDER BY id_erro DESC LIMIT 1")),
                  c.registro);
        EXPECT_TRUE(dm.FDConnection1.connected());
    }
    EXPECT_TRUE(janelas::passoFalivel(&janela, arquivo, [] {}));
    EXPECT_EQ(dialogs.shown().size(), 2);

    // the refusal of a server function: said with its text, logged with the window's own
    janelas::Falha recusa = arquivo;
    recusa.local = QStringLiteral("Erro ins_Nota_001, teste");
    recusa.texto = QStringLiteral("%1");
    recusa.textoRegistro = QStringLiteral("Nota Aprovada, Não Gravada");
    janelas::falhou(&janela, recusa, QStringLiteral("Nota já lançada"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Nota já lançada"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada || ' / ' || erro FROM erros ORDER BY id_erro DESC LIMIT 1")),
              QStringLiteral("Erro ins_Nota_001, teste / Nota Aprovada, Não Gravada"));
}

TEST_F(PassoBanco, AFailureOnlyLoggedOrOnlySaid)
{
    janelas::falhou(&janela, janelas::soRegistro(QStringLiteral("Consulta Status Sefaz, Loja 01")),
                    QStringLiteral("Timeout"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dm.FDConnection1.connected());
    EXPECT_FALSE(janelas::passoFalivel(&janela, janelas::soAviso(QStringLiteral("Erro: %1"), QStringLiteral("Danfe")),
                                       [] { throw std::runtime_error("modelo ausente"); }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Erro: modelo ausente"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Danfe"));
    EXPECT_EQ(erros(), QStringLiteral("Consulta Status Sefaz, Loja 01 / Timeout"));
    EXPECT_TRUE(dm.FDConnection1.connected());
}
} // namespace
