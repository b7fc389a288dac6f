#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/janelas/FormPadrao.h"
#include "core/VarGlobais.h"
#include "core/Contexto.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace
{
// Records which module its window still reached while it was being destroyed.
class JanelaQueUsaAoFechar : public TFormBase
{
public:
    JanelaQueUsaAoFechar(QWidget *dono, TDataModulo1 **visto) : TFormBase(dono), m_visto(visto) {}
    ~JanelaQueUsaAoFechar() override { *m_visto = &dados(); }

private:
    TDataModulo1 **m_visto;
};

TEST(Contexto, WindowsTakeTheModulesOfTheOwnerTheyAreOpenedUnder)
{
    TDataModulo1 dados;
    TDataModule1R relatorios;
    QWidget raiz;
    janelas::anexa(&raiz, {&dados, nullptr});

    TFormBase janela(&raiz);
    TFormBase filha(&janela);
    EXPECT_EQ(&janela.dados(), &dados);
    EXPECT_EQ(&filha.dados(), &dados);
    EXPECT_THROW(filha.relatorios(), std::logic_error);

    // a module given to the root later reaches the windows already open under it
    janelas::anexa(&raiz, {&dados, &relatorios});
    EXPECT_EQ(&filha.relatorios(), &relatorios);

    // a window under no owner carrying them is a fault, not a silent fallback
    TFormBase solta;
    try
    {
        solta.dados();
        FAIL() << "no exception";
    }
    catch (const std::logic_error &e)
    {
        EXPECT_STREQ(e.what(), "janela aberta sem o módulo de dados");
    }
}

TEST(Contexto, AWindowLeftUnderTheRootStillReachesItsModuleWhileTheRootGoes)
{
    TDataModulo1 dados;
    TDataModulo1 *visto = nullptr;
    auto raiz = std::make_unique<QWidget>();
    janelas::anexa(raiz.get(), {&dados, nullptr});
    QPointer<JanelaQueUsaAoFechar> janela = new JanelaQueUsaAoFechar(raiz.get(), &visto);
    raiz.reset();
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(visto, &dados);
}

TEST(Contexto, WindowsSeeTheSessionOfTheirRootFilledAfterTheyOpened)
{
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    TDataModulo1 dados(sessao, configuracao);
    QWidget raiz;
    janelas::anexa(&raiz, {&dados, nullptr, &sessao, &configuracao});
    TFormBase janela(&raiz);
    QWidget campo(&janela);

    // filled in place, as the login fills it
    sessao.login = QStringLiteral("quilpo");
    configuracao.versao = QStringLiteral("01.001.259");
    EXPECT_EQ(janela.sessao().login, QStringLiteral("quilpo"));
    EXPECT_EQ(&janelas::sessaoDe(&campo), &sessao);
    EXPECT_EQ(janela.configuracao().versao, QStringLiteral("01.001.259"));
    EXPECT_EQ(&janelas::configuracaoDe(&campo), &configuracao);

    // another root with another session: its windows see their own
    SessaoUsuario outra;
    outra.login = QStringLiteral("caixa");
    QWidget outraRaiz;
    janelas::anexa(&outraRaiz, {&dados, nullptr, &outra, &configuracao});
    TFormBase daOutra(&outraRaiz);
    EXPECT_EQ(daOutra.sessao().login, QStringLiteral("caixa"));
    EXPECT_EQ(janela.sessao().login, QStringLiteral("quilpo"));

    // a root given only the data module: its windows read the module's session
    QWidget soModulo;
    janelas::anexa(&soModulo, {&dados, nullptr});
    TFormBase doModulo(&soModulo);
    EXPECT_EQ(&doModulo.sessao(), &dados.sessao());

    TFormBase solta;
    try
    {
        (void)solta.sessao();
        FAIL() << "no exception";
    }
    catch (const std::logic_error &e)
    {
        EXPECT_STREQ(e.what(), "janela aberta sem a sessão");
    }
}
} // namespace
