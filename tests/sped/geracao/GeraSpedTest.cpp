#include "GeraSped.h"

#include "platform/db/DbQuery.h"
#include "support/Cadastros.h"

#include <QLabel>
#include <gtest/gtest.h>

using sped::geracao::TfrmGeraSpedBase;

namespace
{
using testsupport::GeraSped;

class GeraSpedTest : public GeraSped
{
public:
    using GeraSped::exec;
    using GeraSped::nota;
};

const QString Aborta = QStringLiteral("Procedimento Abortado / Contador");

struct Parada
{
    const char *nome;
    std::function<void(GeraSpedTest &, TfrmGeraSpedBase &)> prepara;
    QStringList esperado;
    bool perguntou;  // the run was confirmed: the stop came after the question
    QString memo = {}; // the log's text after the stop, when it lists something
    int sim = 1;     // questions answered yes
};

const QList<Parada> &paradas()
{
    static const QList<Parada> casos = {
        {"sem_loja", [](auto &t, auto &w) { t.exec("INSERT INTO lojas (fantasia) VALUES ('LOJA 02')");
             w.sessao().lojasRede << QStringLiteral("02-LOJA 02 | SP | x"); w.cb_Loja->setCurrentIndex(-1);
             w.execucao().pLoja.clear(); },
         {"Selecione a Loja / Loja"}, false},
        {"sem_mes", [](auto &, auto &w) { w.cbMeses->setCurrentIndex(-1); }, {"Selecione o mês / Mês"}, false},
        {"sem_ano", [](auto &, auto &w) { w.cbAno->setCurrentIndex(-1); }, {"Selecione o Ano / Ano"}, false},
        {"loja_recusada", [](auto &, auto &w) { w.sessao().lojasUsuario.clear(); },
         {"Usuário sem Permissão para Acessar a Loja 01 / Seleção de Loja"}, false},
        {"sem_contador", [](auto &t, auto &) { t.exec("DELETE FROM contador"); },
         {"Informe os Dados do Contador / Lojas", Aborta}, false},
        {"cep_curto", [](auto &t, auto &) { t.exec("UPDATE contador SET cep = '0100100'"); },
         {"Código de CEP Contador Inválido / Contador", Aborta}, false},
        {"simples", [](auto &t, auto &) { t.exec("UPDATE lojas SET regime = '1'"); },
         {"Empresas do Simples não Declaram Sped / Regime"}, false},
        {"loja_incompleta", [](auto &t, auto &) { t.exec("UPDATE lojas SET razao_soc = 'LJ'"); },
         {"Razão Social da Loja / Dados Loja", "Procedimento Abortado / Dados Lojas"}, false},
        // an item an older program stored without its product, before the database kept the reference
        {"produto_sem_cadastro", [](auto &t, auto &) { t.exec(testsupport::semChavesDeReferencia());
             t.nota("11222333000181", "000009999", {9999}); },
         {"ATENÇÃO: Produtos Não Cadastrados no Sped. Procedimento Cancelado / Itens Não Cadastrados",
          "Alguns Produtos Não constam no Cadastro, não podemos continuar / 0200",
          "Pressione Enter p/ Visualizar os Itens / 0200"},
         true, "Item Não Cadastrado, Código : 9999"},
        {"participante_sem_cadastro", [](auto &t, auto &) { t.nota("44555666000181", "000000088", {1001}); },
         {"CUIDADO: Existe Fornecedor / Cliente não Cadastrado. Visualiza ? / Confirmação"},
         true, "Participante Não Cadastrado Cnpj/Cpf : 44555666000181", 2},
        {"valor_nulo", [](auto &t, auto &) { t.exec("UPDATE perfil_fiscal SET fecp = NULL"); },
         {"Erro de Leitura 2 0200 Cheque a Internet/Firewall, por Favor / Erro Lendo Tabela",
          "O campo fecp está sem valor / Erro Lendo Tabela",
          "Problemas na Leitura/Geração Registro 0200, não podemos continuar / 0200"},
         true},
    };
    return casos;
}

class GeraSpedParada : public GeraSpedTest, public ::testing::WithParamInterface<int>
{
};

// Each stop of the EFD-Contribuições run with its messages: missing registry data is told before the question.
// Every stop leaves the selectors and "Confirmar Sped" usable, and a run that stopped "Encerra Programa" too.
TEST_P(GeraSpedParada, RunStopsWithItsMessagesAndGivesTheWindowBack)
{
    const Parada &c = paradas()[GetParam()];
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w);
    c.prepara(*this, *w);
    dialogs.clear();
    for (int i = 0; i < (c.perguntou ? c.sim : 0); ++i)
        dialogs.answerYes();
    w->Btc3Click();
    const QStringList pergunta = {"Confirma Geração do Sped Fiscal ? / Confirmação"};
    EXPECT_EQ(textos(), (c.perguntou ? pergunta : QStringList()) + c.esperado);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(estado(*w), "pronta");
    EXPECT_EQ(w->btnTxt->isEnabled(), c.perguntou); // a window that never ran has nothing to close on yet
    EXPECT_TRUE(w->cb_Loja->isEnabled());
    if (!c.memo.isEmpty())
    {
        EXPECT_EQ(w->memoTXT->toPlainText(), c.memo);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, GeraSpedParada, ::testing::Range(0, int(paradas().size())),
                         [](const auto &i) { return std::string(paradas()[i.param].nome); });
} // namespace
