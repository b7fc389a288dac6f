#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/janelas/FormPadrao.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Contexto.h"
#include "core/Meios.h"
#include "core/usuarios/frm_Usuarios.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace
{
// A window that needs what it is handed; it notes the module it reached when shown.
class JanelaEntregue : public TFormBase
{
public:
    JanelaEntregue(QWidget *dono, const janelas::Meios &m) : TFormBase(dono, m) {}
    static inline const TDataModulo1 *visto = nullptr;
    void showEvent(QShowEvent *e) override
    {
        visto = &dados();
        TFormBase::showEvent(e);
    }
};

// A window needing what it is handed cannot be made without it: the compiler says so.
static_assert(!std::is_constructible_v<TfrmUsuarios, QWidget *>);
static_assert(std::is_constructible_v<TfrmUsuarios, QWidget *, const janelas::Meios &>);

TEST(Meios, TheModuleIsEveryFaceAndTheWindowUsesWhatItWasHanded)
{
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    TDataModulo1 dados(sessao, configuracao);
    TDataModule1R relatorios;
    const janelas::Meios m = janelas::meiosDe(dados, &relatorios);
    EXPECT_EQ(&m.banco.conexao(), &dados.FDConnection1);
    EXPECT_EQ(&m.alteracoes.estado(), &dados.logAlt);
    EXPECT_EQ(&m.sessao, &sessao);
    EXPECT_EQ(&m.configuracao, &configuracao);

    // under an owner that carries nothing
    QWidget dono;
    TFormBase janela(&dono, m);
    EXPECT_EQ(&janela.dados(), &dados);
    EXPECT_EQ(&janela.relatorios(), &relatorios);
    EXPECT_EQ(&janela.sessao(), &sessao);
    EXPECT_EQ(&janela.meios().acessos, static_cast<janelas::Acessos *>(&dados));
    // a widget of the window that still looks its module up finds the same
    QWidget campo(&janela);
    EXPECT_EQ(&janelas::dadosDe(&campo), &dados);
    // and a window it opens is handed the same
    TFormBase filha(&janela, janela.meios());
    EXPECT_EQ(&filha.dados(), &dados);
    EXPECT_EQ(&meiosDoDono(&janela).dados, &dados);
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
    EXPECT_EQ(JanelaEntregue::visto, &dados);
    forms::unregisterClass(QStringLiteral("JanelaEntregue"));
    delete w.data();
}
} // namespace
