#include "core/VarGlobais.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/enderecos/ComServicosWeb.h"
#include "registries/enderecos/ServicoWeb.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <random>

namespace
{
using testsefaz::HttpsStandIn;

const QString Transporte = QStringLiteral("Erro ao Tentar acessar o Serviço, Cheque a Internet");

// The two look-ups against the stand-in, with a few answers of their own.
class BuscaWeb : public ComServicosWeb
{
protected:
    static void SetUpTestSuite()
    {
        ComServicosWeb::SetUpTestSuite();
        servico->responde(QStringLiteral("/ws/99999999/json"), {.corpo = R"({"erro": "true"})"});
        servico->responde(QStringLiteral("/ws/11111111/json"), {.corpo = "<html>manutenção</html>"});
        servico->responde(QStringLiteral("/v1/cnpj/11444777000161"),
                          {.corpo = R"({"status":"ERROR","message":"CNPJ rejeitado"})"});
    }
};

TEST_F(BuscaWeb, CepCases)
{
    struct Caso
    {
        const char *cep;
        QStringList mensagens;
        QStringList campos; // endereço, bairro, cidade, UF, cód. UF, cód. município
    };
    const Caso casos[] = {
        {"2004002", {"O CEP tem que possuir 8 posições."}, {}},
        {"2004002A", {"Erro de conversão do CEP."}, {}},
        {"", {"Informe o CEP."}, {}},
        {"99999999", {"Não Encontrei o CEP", "Sem Informações para o CEP"}, {"", "", "", "", "", ""}},
        {"11111111", {}, {"", "", "", "", "", ""}},
        {"20040020", {}, {"Praça Pio X", "Centro", "Rio de Janeiro", "RJ", "33", "04557"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.cep);
        TfrmBuscaCEP w(raiz(), meios());
        w.edtCEP->setText(QString::fromUtf8(c.cep));
        dialogs.clear();
        const int pedidos = servico->pedidos().size();
        w.btnBusca->click();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        if (c.campos.isEmpty())
            EXPECT_EQ(servico->pedidos().size(), pedidos); // refused before asking
        else
            EXPECT_EQ((QStringList{w.edtEndereco->text(), w.edtBairro->text(), w.edtCidade->text(), w.edtUF->text(),
                                   w.edtCodUF->text(), w.edtCodMun->text()}),
                      c.campos);
    }
    EXPECT_EQ(servico->pedidos().last().caminho, "/ws/20040020/json");
    EXPECT_EQ(servico->pedidos().last().domainKey, "velquor.exemplo.com.br");
}

TEST_F(BuscaWeb, TheStandAloneCepWindowEmptiesTheCepWhenShown)
{
    TfrmBuscaCEP modal(raiz(), meios());
    modal.pedeDoCadastro("20040020");
    modal.edtCidade->setText("velha");
    modal.show();
    EXPECT_EQ(modal.edtCEP->text(), "20040020");
    EXPECT_EQ(modal.edtCidade->text(), "");
    TfrmBuscaCEP consulta(raiz(), meios());
    consulta.abreAvulsa();
    consulta.edtCEP->setText("20040020");
    consulta.show();
    EXPECT_EQ(consulta.edtCEP->text(), "");
}

TEST_F(BuscaWeb, CnpjFillsTheFieldsOnlyWhenTheStatusIsOk)
{
    TfrmBuscaCNPJ w(raiz(), meios());
    w.EditCNPJ->setText("11444777000161");
    w.ButBuscar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Informações para o CNPF"});
    EXPECT_EQ(w.EditRazaoSocial->text(), "");

    w.EditCNPJ->setText("11.222.333/0001-81");
    w.ButBuscar->click();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(servico->pedidos().last().caminho, "/v1/cnpj/11222333000181");
    const QStringList campos = {w.EditTipo->text(),   w.EditRazaoSocial->text(), w.EditPorte->text(),
                                w.EditAbertura->text(), w.EditSituacao->text(),  w.EditFantasia->text(),
                                w.EditEndereco->text(), w.EditNumero->text(),    w.EditComplemento->text(),
                                w.EditBairro->text(),  w.EditCidade->text(),     w.EditUF->text(),
                                w.EditCEP->text(),     w.EditEmail->text(),      w.EditTelefone->text()};
    EXPECT_EQ(campos, (QStringList{"MATRIZ", "MERCEARIA SAO JORGE LTDA", "MICRO EMPRESA", "ATIVA", "ATIVA",
                                   "SAO JORGE", "RUA DAS FLORES", "120", "LOJA 2", "CENTRO", "SAO PAULO", "sp",
                                   "01001000", "ana@exemplo.com.br", "(11) 3333-4444"}));

    // an unknown CNPJ keeps what was there
    w.EditCNPJ->setText("11444777000161");
    w.ButBuscar->click();
    EXPECT_EQ(dialogs.lastMessage(), "Sem Informações para o CNPF");
    EXPECT_EQ(w.EditRazaoSocial->text(), "MERCEARIA SAO JORGE LTDA");
}

TEST_F(BuscaWeb, ExportaIsTheOnlyWayToHandTheFieldsOver)
{
    TfrmBuscaCNPJ w(raiz(), meios());
    w.show();
    w.btnExporta->click();
    EXPECT_TRUE(w.exportou());
    EXPECT_FALSE(w.isVisible());
    w.show();
    w.close(); // the title bar, after an earlier "Exporta"
    EXPECT_FALSE(w.exportou());
    w.show();
    w.btnExporta->click();
    w.show();
    w.btnCancela->click();
    EXPECT_FALSE(w.exportou());
}

TEST_F(BuscaWeb, ASilentServiceGivesTheTransportText)
{
    HttpsStandIn mudo;
    mudo.para();
    exec("UPDATE parametros_sistema SET valor = '" + mudo.base() + "' WHERE chave LIKE 'servico_%_url'");
    TfrmBuscaCEP cep(raiz(), meios());
    cep.edtCEP->setText("20040020");
    cep.btnBusca->click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], Transporte);
    EXPECT_TRUE(dialogs.messages()[1].startsWith("Não foi possível conectar ao servidor.")) << dialogs.messages()[1].toStdString();

    dialogs.clear();
    TfrmBuscaCNPJ cnpj(raiz(), meios());
    cnpj.ButBuscar->click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], Transporte);
}

TEST_F(BuscaWeb, WithoutAConfiguredAddressNothingIsAsked)
{
    exec("DELETE FROM parametros_sistema WHERE chave = 'servico_cnpj_url'");
    TfrmBuscaCNPJ w(raiz(), meios());
    w.EditCNPJ->setText("11222333000181");
    const int pedidos = servico->pedidos().size();
    w.ButBuscar->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{Transporte, "Endereço do serviço recusado (só HTTPS é aceito): "
                                                           "/v1/cnpj/11222333000181"}));
    EXPECT_EQ(servico->pedidos().size(), pedidos);
}
} // namespace

namespace
{
// Mutated service answers are read as JSON or refused, never a crash or a hang.
TEST(RespostaServico, MutatedAnswersAreReadOrRefused)
{
    const QByteArray base = R"({"status":"OK","nome":"MERCEARIA SÃO JORGE","numero":120,"cep":"01.001-000",)"
                            R"("ibge":"3304557","erro":false,"atividades":[{"code":"47.11-3-02"}]})";
    const char *chaves[] = {"status", "nome", "numero", "cep", "ibge", "erro", "atividades", "uf"};
    std::mt19937 sorteio(20261214);
    int lidas = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray corpo = base;
        const int mudancas = 1 + int(sorteio() % 6);
        for (int m = 0; m < mudancas && !corpo.isEmpty(); ++m)
        {
            const int pos = int(sorteio() % corpo.size());
            switch (sorteio() % 4)
            {
            case 0: corpo[pos] = char(sorteio() % 256); break;
            case 1: corpo.remove(pos, 1 + int(sorteio() % 8)); break;
            case 2: corpo.insert(pos, QByteArray(1 + int(sorteio() % 40), "[{\",:}]\\"[sorteio() % 8])); break;
            default: corpo.truncate(pos); break;
            }
        }
        const nlohmann::json r = servicoweb::leResposta(corpo);
        if (!r.is_discarded())
            ++lidas;
        for (const char *chave : chaves)
            (void)servicoweb::texto(r, chave);
    }
    EXPECT_GT(lidas, 0);
    EXPECT_EQ(servicoweb::texto(servicoweb::leResposta(base), "numero"), "120");
}
} // namespace
