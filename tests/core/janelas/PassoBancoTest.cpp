#include "core/janelas/PassoBanco.h"

#include "core/FormPadrao.h"
#include "support/Logado.h"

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
    TFormBase janela;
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
} // namespace
