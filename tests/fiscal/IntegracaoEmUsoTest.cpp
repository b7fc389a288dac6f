#include "fiscal/ComRevisao.h"
#include "fiscal/Registro.h"
#include "fiscal/consulta/frm_IntegracaoFiscal.h"
#include "fiscal/parametros/frm_ParamFiscal.h"
#include "support/Limitado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
const QString Ean = QStringLiteral("7891234567895");
const QString AlvoFgf = QStringLiteral("/fgf?idCliente=cli%207&token=SEGREDO-TOKEN-123&ean=7891234567895");
const QString AlvoFiscalMais = QStringLiteral("/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456?ean=7891234567895"
                                              "&codinterno=7891234567895&descricao=Simples%20Consulta");
const QString NaoAchouFgf = QStringLiteral("Produto Não Encontrado");
const QString NaoAchouFiscalMais = QStringLiteral("Produtos não Encontrado na Revisão Fiscal");

// The menu's tax query and the parameters window open side by side, as a limited user opens them from the menu: the
// integration the parameters window puts in use is the one the query asks next.
class IntegracaoEmUso : public testsupport::ComLimitado<ComRevisao>
{
protected:
    // Each service answers that it does not know the barcode, in its own words, and the query stays open.
    static void SetUpTestSuite()
    {
        ComRevisao::SetUpTestSuite();
        servico->responde(QStringLiteral("/fgf"), {.corpo = "<r><i><produto><codigoEan/></produto></i></r>"});
        servico->responde(QStringLiteral("/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456"),
                          {.corpo = R"({"mensagem":"sucesso","itens_encontrados":0})"});
    }
    void SetUp() override
    {
        ComLimitado<ComRevisao>::SetUp();
        fiscal::registraJanelas();
        exec("UPDATE integracaofiscal SET id_reservado3 = 1 WHERE id = 1"); // FGF in use
        configuracao().revisaoFiscal = QStringLiteral("FGF");               // as the menu read it
        entraLimitado({QStringLiteral("01")},
                      {QStringLiteral("TfrmIntegracaoFiscal2"), QStringLiteral("TParam_Fiscal")});
    }
    // One query of the barcode: the requests' targets, then what the window said.
    QStringList consulta(TfrmIntegracaoFiscal &w)
    {
        const auto antes = servico->pedidos().size();
        dialogs.clear();
        w.edtEan->setText(Ean);
        w.btnBenef->click();
        return alvos(antes) + dialogs.messages();
    }
    // In the parameters window: the second integration chosen and saved as the one in use.
    void poeFiscalMaisEmUso(TParam_Fiscal &p)
    {
        p.cb_integracao->setCurrentIndex(1);
        p.cb_integracaoChange();
        p.btnEditar->click();
        p.btnSalvar->click();
    }
};

TEST_F(IntegracaoEmUso, ConsultaAbertaSegueOsParametrosGravados)
{
    auto *consultaFiscal = abrePeloMenu<TfrmIntegracaoFiscal>(QStringLiteral("TfrmIntegracaoFiscal2"));
    ASSERT_NE(consultaFiscal, nullptr);
    EXPECT_EQ(consultaFiscal->lblFiscal->text(), QStringLiteral("FGF"));
    EXPECT_EQ(consulta(*consultaFiscal), (QStringList{AlvoFgf, NaoAchouFgf}));

    auto *parametros = abrePeloMenu<TParam_Fiscal>(QStringLiteral("TParam_Fiscal"));
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(parametros->edtIntegracaoAtual->text(), QStringLiteral("FGF"));
    dialogs.clear();
    poeFiscalMaisEmUso(*parametros);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Atualizado")});
    dialogs.clear();

    // the query opened before the change asks the integration now in use, with its own address and keys
    EXPECT_EQ(consulta(*consultaFiscal), (QStringList{AlvoFiscalMais, NaoAchouFiscalMais}));
    EXPECT_EQ(consultaFiscal->lblFiscal->text(), QStringLiteral("Fiscal Mais"));
}

TEST_F(IntegracaoEmUso, LeituraFalhaDosParametrosMantemAIntegracao)
{
    auto *consultaFiscal = abrePeloMenu<TfrmIntegracaoFiscal>(QStringLiteral("TfrmIntegracaoFiscal2"));
    ASSERT_NE(consultaFiscal, nullptr);
    semTabela(QStringLiteral("integracaofiscal"),
              [&] { EXPECT_NE(abrePeloMenu(QStringLiteral("TParam_Fiscal")), nullptr); });
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Erro Conexão c/Banco. ")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_EQ(configuracao().revisaoFiscal, QStringLiteral("FGF"));
    EXPECT_EQ(consulta(*consultaFiscal), (QStringList{AlvoFgf, NaoAchouFgf}));
    EXPECT_EQ(consultaFiscal->lblFiscal->text(), QStringLiteral("FGF"));
}
} // namespace
