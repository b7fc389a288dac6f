/*
 * Checks who may open a window or act on a store, what the login state looks like once cleared,
 * and how passwords are digested. The window tests put a profile in the session, call AcessoPerfil
 * against the test database, then read back both the registration table and the messages the user
 * would have seen. The remaining tests query no tables: they fill the session structs by hand and
 * compare the answer.
 */
#include "support/DataModuloDb.h"

#include <gtest/gtest.h>

namespace
{
using AcessoTest = DataModuloDbTest;

TEST_F(AcessoTest, AllAccessProfileOpensAnUnknownWindowAndRegistersIt)
{
    // The profile equals the all-access value in the settings, so the window opens although no
    // rights row exists for it.
    sessao().idPerfil = QStringLiteral("8416");
    EXPECT_TRUE(dm.AcessoPerfil(QStringLiteral("TfrmNovo"), QStringLiteral("Janela Nova")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT desc_prog FROM perfilprogramas WHERE id_prog = 'TfrmNovo'")),
              QStringLiteral("Janela Nova"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AcessoTest, OtherProfileIsRefusedOnAnUnknownWindowWhichIsRegistered)
{
    sessao().idPerfil = QStringLiteral("5");
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("TfrmNovo"), QStringLiteral("Janela Nova")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário / Perfil sem Acesso ao Programa"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM perfilprogramas WHERE id_prog = 'TfrmNovo'")),
              QStringLiteral("1"));
    // a second check does not register twice
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("TfrmNovo"), QStringLiteral("Outro")));
    // Count and description are joined into one text, so "1Janela Nova" shows both that there is a
    // single row and that "Outro" from the second call did not replace the first description.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || desc_prog FROM perfilprogramas WHERE id_prog = 'TfrmNovo' "
                                    "GROUP BY desc_prog")),
              QStringLiteral("1Janela Nova"));
}

TEST_F(AcessoTest, RightsRowsDecide)
{
    // Three rows for the same profile differ only in acesso: '1' opens the window, while '0' and a
    // blank refuse it just as a missing row does.
    exec(QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES "
                        "(5, 1, 'TfrmSim', '1'), (5, 1, 'TfrmNao', '0'), (5, 1, 'TfrmBranco', ' ')"));
    sessao().idPerfil = QStringLiteral("5");
    EXPECT_TRUE(dm.AcessoPerfil(QStringLiteral("TfrmSim"), QString()));
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("TfrmNao"), QString()));
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("TfrmBranco"), QString()));
    // the name is compared exactly
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("tfrmsim"), QString()));
    // Four calls, three of them refused: a granted window adds no message.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

TEST_F(AcessoTest, AllAccessProfileComesFromTheSettings)
{
    // The fixture's module is already set up when the setting changes, and the next calls must
    // still follow it: 8416 loses its full access and 9999 gains it.
    exec(QStringLiteral("UPDATE parametros_sistema SET valor = '9999' WHERE chave = 'perfil_acesso_total'"));
    sessao().idPerfil = QStringLiteral("8416");
    EXPECT_FALSE(dm.AcessoPerfil(QStringLiteral("TfrmX"), QString()));
    sessao().idPerfil = QStringLiteral("9999");
    EXPECT_TRUE(dm.AcessoPerfil(QStringLiteral("TfrmX"), QString()));
    EXPECT_EQ(dm.LoginAdministrador(), QStringLiteral("quilpo"));
}

TEST(ChecaUsuLoja, StoreRights)
{
    // Code "00" asks for the whole chain. In the third case both sides count two stores, yet it is
    // refused because "03-LOJA C" is not in the chain, so comparing counts is not enough. "0" is
    // not taken for "00", and an empty chain grants nothing.
    struct Case
    {
        QStringList chain;  // sessao().lojasRede without its empty first entry
        QStringList user;
        const char *code;
        bool allowed;
    } cases[] = {
        {{"01-LOJA A | x y", "02-LOJA B | x y"}, {"01-LOJA A", "02-LOJA B"}, "00", true},
        {{"01-LOJA A | x y", "02-LOJA B | x y"}, {"01-LOJA A"}, "00", false},
        {{"01-LOJA A | x y", "02-LOJA B | x y"}, {"01-LOJA A", "03-LOJA C"}, "00", false},
        {{"01-LOJA A | x y", "02-LOJA B | x y"}, {"01-LOJA A"}, "01", true},
        {{"01-LOJA A | x y", "02-LOJA B | x y"}, {"01-LOJA A"}, "02", false},
        {{"01-LOJA A | x y"}, {"01-LOJA A"}, "0", false},
        {{}, {}, "00", false},
    };
    TDataModulo1 dm;
    for (const auto &c : cases)
    {
        // qtLojas leaves out the empty entry at index 0: with two stores the list has three
        // entries and qtLojas is 2.
        dm.sessao().lojasRede = QStringList{QString()} + c.chain;
        dm.sessao().lojasUsuario = c.user;
        dm.sessao().qtLojas = int(c.chain.size());
        dm.sessao().qtLojasUsuario = int(c.user.size());
        EXPECT_EQ(dm.ChecaUsuLoja(QString::fromLatin1(c.code)), c.allowed) << c.code << " " << c.user.join(',').toStdString();
    }
}

TEST(EstadoLogin, BeforeLoginEverythingIsEmpty)
{
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    // Each field checked below first gets a value that differs from its cleared one, so a reset
    // that skipped it would fail here.
    sessao.idUsuario = 7;
    sessao.qtLojas = sessao.qtLojasUsuario = sessao.numLojas = 2;
    sessao.lojasRede = QStringList{QString(), QStringLiteral("01-LOJA A | x y")};
    sessao.lojasUsuario = QStringList{QStringLiteral("01-LOJA A")};
    sessao.autorizaPagto = QStringLiteral("S");
    configuracao.revisaoFiscal = QStringLiteral("1");
    LimpaEstadoLogin(sessao, configuracao);
    EXPECT_TRUE(configuracao.revisaoFiscal.isEmpty());
    EXPECT_EQ(sessao.qtLojas, 0);
    EXPECT_EQ(sessao.qtLojasUsuario, 0);
    EXPECT_EQ(sessao.numLojas, 0);
    EXPECT_TRUE(sessao.lojasUsuario.isEmpty());
    EXPECT_TRUE(sessao.lojasRede.isEmpty());
    // This one is cleared to a single blank, not to an empty text, so isEmpty() does not recognise
    // the cleared state.
    EXPECT_EQ(sessao.autorizaPagto, QStringLiteral(" "));
    EXPECT_EQ(sessao.idUsuario, 0);
}

TEST(MD5, PasswordsAreLowerHexOfSevenBitText)
{
    EXPECT_EQ(TDataModulo1::MD5_ENC(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(TDataModulo1::MD5_ENC(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // A letter outside seven bits becomes "?" before the digest is taken, so both texts give the
    // same result. Changing that conversion would change the digest of every password with an
    // accent.
    EXPECT_EQ(TDataModulo1::MD5_ENC(QStringLiteral("sé")), TDataModulo1::MD5_ENC(QStringLiteral("s?")));
}
}
