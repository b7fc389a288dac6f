#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/janelas/FormPadrao.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Meios.h"
#include "core/janelas/Relatorio.h"
#include "core/logs/frm_RelErros.h"
#include "core/usuarios/frm_Usuarios.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace
{
// A window that needs what it is handed; it notes the module it reached when shown.
class JanelaEntregue : public TFormBase
{
public:
    JanelaEntregue(QWidget *dono, const janelas::Meios &m) : TFormBase(dono, m) {}
    static inline const db::DbConnection *visto = nullptr;
    void showEvent(QShowEvent *e) override
    {
        visto = &meios().banco.conexao();
        TFormBase::showEvent(e);
    }
};

// A report window: it answers the report module its root was handed.
class JanelaQueImprime : public janelas::JanelaRelatorio<QWidget>
{
public:
    JanelaQueImprime(QWidget *dono, const janelas::MeiosRelatorio &m) : JanelaRelatorio<QWidget>(dono, m) {}
    db::DbQuery *consulta() const { return &consultaRelatorio(); }
};

// What `pede` says when it meets a programming fault; empty when it meets none.
template <class F> QString falta(const F &pede)
{
    try
    {
        pede();
    }
    catch (const std::logic_error &e)
    {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// A window needing what it is handed cannot be made without it: the compiler says so.
static_assert(!std::is_constructible_v<TfrmUsuarios, QWidget *>);
static_assert(std::is_constructible_v<TfrmUsuarios, QWidget *, const janelas::Meios &>);
// A window that prints is made only with the report module; one that does not print is not handed it.
static_assert(!std::is_constructible_v<TfrmRelErros, QWidget *, const janelas::MeiosJanela &>);
static_assert(!std::is_constructible_v<TfrmRelErros, QWidget *, const janelas::Com<janelas::Leituras> &>);
static_assert(std::is_constructible_v<TfrmRelErros, QWidget *, const janelas::Com<janelas::Leituras, TDataModule1R> &>);
static_assert(!std::is_constructible_v<TfrmUsuarios, QWidget *, TDataModule1R &>);

// A window's part is made from any means holding its faces, never from fewer.
using janelas::Alteracoes;
using janelas::Cifra;
using janelas::Com;
using janelas::Leituras;
static_assert(std::is_constructible_v<Com<Alteracoes>, const janelas::Meios &>);
static_assert(std::is_constructible_v<Com<Alteracoes>, const Com<Alteracoes, Leituras> &>);
static_assert(!std::is_constructible_v<Com<Alteracoes>, const janelas::MeiosJanela &>);
static_assert(!std::is_constructible_v<Com<Leituras>, const Com<Alteracoes> &>);
static_assert(!std::is_constructible_v<Com<Alteracoes, TDataModule1R>, const janelas::MeiosRelatorio &>);
static_assert(std::is_constructible_v<janelas::MeiosRelatorio, const janelas::MeiosTodosRelatorio &>);
// everything only from a part holding every face
static_assert(std::is_constructible_v<janelas::Meios, const janelas::MeiosTodosRelatorio &>);
static_assert(!std::is_constructible_v<janelas::Meios, const Com<Alteracoes, Leituras> &>);
static_assert(!std::is_constructible_v<janelas::Meios, const janelas::MeiosJanela &>);

TEST(Meios, APartHoldsTheFacesOfWhatItWasMadeFrom)
{
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    TDataModulo1 dados(sessao, configuracao);
    TDataModule1R relatorios;
    const janelas::Meios m = janelas::meiosDe(dados, &relatorios);
    const Com<Alteracoes, Cifra, TDataModule1R> parte = m;
    EXPECT_EQ(&parte.alteracoes, static_cast<Alteracoes *>(&dados));
    EXPECT_EQ(&parte.cifra, static_cast<Cifra *>(&dados));
    EXPECT_EQ(&parte.relatorio, &relatorios);
    EXPECT_EQ(&parte.sessao, &sessao);
    const Com<TDataModule1R> menor = parte;
    EXPECT_EQ(&menor.relatorio, &relatorios);
    const janelas::MeiosTodosRelatorio tudo = m;
    const janelas::Meios devolta = tudo;
    EXPECT_EQ(devolta.relatorios, &relatorios);
    EXPECT_EQ(&devolta.leituras, static_cast<Leituras *>(&dados));
    // a part with the report module, from means carrying none: refused as it is made
    const janelas::Meios semModulo = janelas::meiosDe(dados, nullptr);
    EXPECT_EQ(falta([&] { (void)Com<Alteracoes, TDataModule1R>(semModulo); }),
              QStringLiteral("janela que imprime aberta sem o módulo de relatórios"));
}

TEST(Meios, TheModuleIsEveryFaceAndTheWindowUsesWhatItWasHanded)
{
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    TDataModulo1 dados(sessao, configuracao);
    TDataModule1R relatorios;
    const janelas::Meios m = janelas::meiosDe(dados, &relatorios);
    EXPECT_EQ(&m.banco.conexao(), &dados.FDConnection1);
    EXPECT_EQ(&m.alteracoes, static_cast<janelas::Alteracoes *>(&dados));
    EXPECT_EQ(&m.sessao, &sessao);
    EXPECT_EQ(&m.configuracao, &configuracao);

    QWidget dono;
    TFormBase janela(&dono, m);
    EXPECT_EQ(&janela.meios().banco.conexao(), &dados.FDConnection1);
    EXPECT_EQ(&janelas::paraImprimir(m).relatorio, &relatorios);
    EXPECT_EQ(&janela.sessao(), &sessao);
    EXPECT_EQ(&janela.meios().acessos, static_cast<janelas::Acessos *>(&dados));
    // a window it opens is handed the same
    TFormBase filha(&janela, janela.meios());
    EXPECT_EQ(&filha.meios().erros, static_cast<janelas::RegistroErros *>(&dados));
    // the session filled after they opened, as the login fills it: both see it
    sessao.login = QStringLiteral("quilpo");
    EXPECT_EQ(janela.sessao().login, QStringLiteral("quilpo"));
    EXPECT_EQ(filha.sessao().login, QStringLiteral("quilpo"));
}

// What a window was not handed it cannot find: not up its owners either.
TEST(Meios, AWindowFindsNothingItWasNotHanded)
{
    TDataModulo1 dados;
    const janelas::Meios semModulo = janelas::meiosDe(dados, nullptr);
    TFormBase dono(nullptr, semModulo);
    // nor can a window that prints be built from means without the report module
    EXPECT_EQ(falta([&] { (void)janelas::paraImprimir(semModulo); }),
              QStringLiteral("janela que imprime aberta sem o módulo de relatórios"));
    TFormBase aviso(&dono);
    EXPECT_EQ(falta([&] { (void)aviso.meios(); }), QStringLiteral("janela construída sem os meios"));
    EXPECT_EQ(falta([&] { (void)aviso.sessao(); }), QStringLiteral("janela construída sem os meios"));
}

TEST(Meios, TheRegistryAndCriaFormHandTheWindowWhatTheyAreGiven)
{
    TDataModulo1 dados;
    const janelas::Meios m = janelas::meiosDe(dados, nullptr);
    forms::registraComo<JanelaEntregue>(QStringLiteral("JanelaEntregue"));
    JanelaEntregue::visto = nullptr;
    TFuncGerais::CriaForm(QStringLiteral("JanelaEntregue"), false, nullptr, m);
    QPointer<QWidget> w = forms::findOpenWindow(QStringLiteral("JanelaEntregue"));
    ASSERT_TRUE(w);
    EXPECT_EQ(JanelaEntregue::visto, &dados.FDConnection1);
    forms::unregisterClass(QStringLiteral("JanelaEntregue"));
    delete w.data();
}
// Opened by its class name, a window that prints is handed the report module its opener carries; an opener
// carrying none cannot build it, and says so as it is built, never at the print.
TEST(Meios, AWindowThatPrintsIsBuiltOnlyWithTheReportModule)
{
    TDataModulo1 dados;
    TDataModule1R relatorios;
    forms::registraComo<JanelaQueImprime>(QStringLiteral("JanelaQueImprime"));
    const janelas::Meios semModulo = janelas::meiosDe(dados, nullptr);
    EXPECT_EQ(falta([&] { TFuncGerais::CriaForm(QStringLiteral("JanelaQueImprime"), false, nullptr, semModulo); }),
              QStringLiteral("janela que imprime aberta sem o módulo de relatórios"));
    EXPECT_FALSE(forms::findOpenWindow(QStringLiteral("JanelaQueImprime")));

    TFuncGerais::CriaForm(QStringLiteral("JanelaQueImprime"), false, nullptr, janelas::meiosDe(dados, &relatorios));
    QPointer<QWidget> w = forms::findOpenWindow(QStringLiteral("JanelaQueImprime"));
    ASSERT_TRUE(w);
    EXPECT_EQ(dynamic_cast<JanelaQueImprime &>(*w).consulta(), &relatorios.Qry1);
    forms::unregisterClass(QStringLiteral("JanelaQueImprime"));
    delete w.data();
}
} // namespace
