#include "MesSped.h"
#include "platform/sys/Relogio.h"
#include "sped/execucao/GeracaoSpedFiscal.h"
#include "sped/execucao/GeracaoSpedPis.h"
#include "sped/geracao/comum/ContextoModulo.h"
#include "sped/txt/SpedPasta.h"

#include <QApplication>
#include <algorithm>
#include <functional>

namespace
{
using sped::execucao::Aviso;
using sped::execucao::GeracaoSped;
using sped::execucao::Resultado;

// Whether a window is up, apart from the test's hidden root that carries the session.
bool algumaJanela(const QWidget *raiz)
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.begin(), janelas.end(), [raiz](const QWidget *w) { return w != raiz; });
}

// Watches a run with no window: notes whether any window existed at any stage, and stops it when asked to.
struct SemJanela : sped::execucao::Acompanhamento
{
    explicit SemJanela(const QWidget *raiz) : raiz(raiz) {}

    const QWidget *raiz;
    QStringList etapas;
    bool janelaAberta = false;
    int paraNaEtapa = -1; // the stage count at which the run is told to stop

    void etapa(const QString &texto) override
    {
        etapas << texto;
        janelaAberta = janelaAberta || algumaJanela(raiz);
    }
    bool cancelado() override { return paraNaEtapa >= 0 && etapas.size() >= paraNaEtapa; }
};

class ExecucaoMes : public testsupport::MesSped, public ::testing::WithParamInterface<int>
{
public:
    template <class W> void pelaJanela(const std::function<void(W &)> &prepara = {})
    {
        auto w = abre<W>();
        escolhe(*w);
        if (prepara)
            prepara(*w);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
    }
};

// One month run of each file: the bills typed for it, its file and the reviewed copy, the run called on its own,
// and the same month through its window.
struct Caso
{
    const char *nome;
    int comunicacao; // the product of the communication bills
    const char *arquivo, *fixture;
    // the run as a program without windows makes it: the session handed in
    std::function<std::unique_ptr<GeracaoSped>(sped::execucao::ContextoSped &, sped::execucao::Acompanhamento *)>
        execucao;
    std::function<void(ExecucaoMes &)> janela;
    QList<Aviso> avisos;
};

const QList<Caso> &casos()
{
    static const QList<Caso> t = {
        {"efd_icms_ipi",
         2001,
         "SpedFiscal_Março-2025_12345678000195.Txt",
         "efd_mes_fiscal.txt",
         [](sped::execucao::ContextoSped &c, sped::execucao::Acompanhamento *a)
         {
             auto g = std::make_unique<sped::execucao::GeracaoSpedFiscal>(c, a);
             g->parametros = g->doMes(QStringLiteral("01"), 3, 2025);
             g->inventario = {1, QStringLiteral("01 Final de Período"), QStringLiteral("31/03/2025")};
             return g;
         },
         [](ExecucaoMes &t)
         {
             t.pelaJanela<TfrmGeraSpedFiscal>(
                 [](TfrmGeraSpedFiscal &w)
                 {
                     w.cb_GeraInv->setCurrentIndex(1);
                     w.edt_DatInv->setText("310325");
                     QChar k(13);
                     w.edt_DatInvKeyPress(w.edt_DatInv, k);
                 });
         },
         {{"Fim de Processamento", "Sped"}, {"ATENÇÃO: Saldo a Transportar 60,98", "Sped"}}},
        {"efd_contribuicoes",
         2003,
         "SpedPisCofins_Março-2025_12345678000195.Txt",
         "epc_mes.txt",
         [](sped::execucao::ContextoSped &c, sped::execucao::Acompanhamento *a)
         {
             auto g = std::make_unique<sped::execucao::GeracaoSpedPis>(c, a);
             g->parametros = g->doMes(QStringLiteral("01"), 3, 2025);
             return g;
         },
         [](ExecucaoMes &t) { t.pelaJanela<TfrmGeraSpedPis>(); },
         {{"Fim de Processamento", "Sped"}, {"ATENÇÃO: Crédito a Transportar ", "Sped"}}},
    };
    return t;
}

// The month made by the run called on its own, with no window anywhere and nothing asked of the user, is the
// reviewed file and the very bytes its window writes, with the same messages.
TEST_P(ExecucaoMes, SemJanelaOMesmoArquivoDaJanela)
{
    const Caso &c = casos()[GetParam()];
    const relogio::Fixo fixo{QDateTime(QDate(2025, 4, 10), QTime(9, 30))};
    contas(c.comunicacao);
    const QString arquivo = sped::pastaSped() + QString::fromUtf8(c.arquivo);
    QFile::remove(arquivo);
    ASSERT_FALSE(algumaJanela(raiz()));
    dialogs.clear();

    SemJanela acompanhamento(raiz());
    sped::geracao::ContextoModulo contexto(janelas::meiosDe(dm, nullptr));
    const Resultado r = c.execucao(contexto, &acompanhamento)->gera();
    EXPECT_TRUE(r.gerado);
    EXPECT_EQ(r.arquivo, arquivo);
    EXPECT_EQ(r.avisos, c.avisos);
    EXPECT_FALSE(acompanhamento.etapas.isEmpty());
    EXPECT_FALSE(acompanhamento.janelaAberta);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const QByteArray semJanela = le(arquivo);
    EXPECT_EQ(QString::fromLatin1(semJanela), QString::fromLatin1(le(testsupport::fixture(c.fixture))));

    QFile::remove(arquivo);
    c.janela(*this);
    QStringList mensagens;
    for (const Aviso &a : c.avisos)
        mensagens << a.texto;
    EXPECT_EQ(dialogs.messages(), mensagens);
    EXPECT_EQ(le(arquivo), semJanela);
}

// Told to stop, the run stops between stages with nothing written and nothing told; a store the user may not
// work on stops it before any read of the month, as in the window.
TEST_P(ExecucaoMes, ParadaSemJanela)
{
    const Caso &c = casos()[GetParam()];
    const QString arquivo = sped::pastaSped() + QString::fromUtf8(c.arquivo);
    QFile::remove(arquivo);
    SemJanela cancela(raiz());
    cancela.paraNaEtapa = 1;
    sped::geracao::ContextoModulo contexto(janelas::meiosDe(dm, nullptr));
    Resultado r = c.execucao(contexto, &cancela)->gera();
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.gerado);
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));

    sessao().lojasUsuario.clear();
    r = c.execucao(contexto, nullptr)->gera();
    EXPECT_FALSE(r.gerado);
    EXPECT_EQ(r.avisos, (QList<Aviso>{{"Usuário sem Permissão para Acessar a Loja 01", "Seleção de Loja"}}));
    EXPECT_FALSE(QFile::exists(arquivo));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ExecucaoMes, ::testing::Range(0, int(casos().size())),
                         [](const auto &i) { return std::string(casos()[i.param].nome); });
} // namespace
