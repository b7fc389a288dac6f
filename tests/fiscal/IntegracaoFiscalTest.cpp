#include "fiscal/ComRevisao.h"
#include "fiscal/consulta/frm_IntegracaoFiscal.h"
#include "platform/sys/ProgramDir.h"

#include <QCoreApplication>
#include <QFile>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
using testsefaz::RespostaGet;

const QByteArray RespostaFgf = R"(<?xml version="1.0" encoding="UTF-8"?>
<retorno>
  <produtos>
    <produto><codigoEan>7891234567895</codigoEan><descricaoProduto>Feijão Preto 1kg</descricaoProduto></produto>
    <detalhes><ncm>07133319</ncm><descricaoNcm>Feijão comum</descricaoNcm><idSegmento>12</idSegmento>
      <nomeSegmento>Mercearia</nomeSegmento><tipoProduto>Revenda</tipoProduto><observacao>Cesta básica</observacao>
      <dtUltimaAtualizacao>05/02/2025</dtUltimaAtualizacao></detalhes>
    <saida><cfopOut>5102</cfopOut><icmsSaidaCheia>7</icmsSaidaCheia><baseReduzida>0</baseReduzida>
      <fcpSaida>2</fcpSaida><icmsSaida>7</icmsSaida><icmsCstSaida>000</icmsCstSaida><icmsSaidaSt>0</icmsSaidaSt>
      <baseReduzidaSaidaSt>0</baseReduzidaSaidaSt><fcpSTSaida>0</fcpSTSaida><icmsCsosnSaida>102</icmsCsosnSaida>
      <cBenefout>rj000001</cBenefout><cest>0</cest><cestDesc>-</cestDesc><motDesICMSout>9</motDesICMSout>
      <icmsSituacao>Tributado</icmsSituacao><icmsFCPSaidaCheiaSt>9</icmsFCPSaidaCheiaSt></saida>
    <entrada><cfopIn>1102</cfopIn><icmsInternoCheia>18</icmsInternoCheia><baseReduzida>61,11</baseReduzida>
      <icmsEntrada>7</icmsEntrada><fcpEntrada>2</fcpEntrada><mvaInterno>35</mvaInterno>
      <cmsEntradaSt>0</cmsEntradaSt><mvaExterno>40,5</mvaExterno><cBenefin>X1</cBenefin></entrada>
    <federal><piscofinsSituacao>Aliquota zero</piscofinsSituacao><piscofinsCstSaida>06</piscofinsCstSaida>
      <piscofinsCstEntrada>73</piscofinsCstEntrada><pisSaida>0</pisSaida><pisEntrada>0</pisEntrada>
      <cofinsSaida>0</cofinsSaida><cofinsEntrada>0</cofinsEntrada><piscofinsNatRec>105</piscofinsNatRec></federal>
    <IBSCBS><CST>200</CST><cClassTrib>200003</cClassTrib>
      <CBS><pCBS>0.9</pCBS><pRedAliq_CBS>60</pRedAliq_CBS><pAliqEfet_CBS>0.36</pAliqEfet_CBS></CBS>
      <IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><pIS>0</pIS></IS>
      <IBSUF><pIBSUF>0.1</pIBSUF><pRedAliq_IBSUF>60</pRedAliq_IBSUF><pAliqEfet_IBSUF>0.04</pAliqEfet_IBSUF></IBSUF>
      <IBSMun><pIBSMun>0</pIBSMun><pRedAliq_IBSMun>0</pRedAliq_IBSMun><pAliqEfet_IBSMun>0</pAliqEfet_IBSMun></IBSMun>
    </IBSCBS>
  </produtos>
</retorno>
)";

const QByteArray RespostaFiscalMais =
    R"({"mensagem":"sucesso","itens_encontrados":"1","dados":{"descricao":"CERVEJA LATA, 350ML","ncm":"22030000",)"
    R"("idsegmento":"4","segmento":"Bebidas","dttransacao":"2025-06-30T08:00:00","icms_saida_origem":"0",)"
    R"("cfop_venda":"5405","icms_saida_percentual_reducao":"0","icms_fcp":"2","icms_saida":"20",)"
    R"("icms_saida_cst":"060","icms_interno_st":"20","base_reduzida":"0","icms_fcp_st":"2",)"
    R"("icms_saida_csosn":"500","cod_beneficio":null,"cest":"0302100","desoneracao_motivo":"",)"
    R"("icms_entrada":"20","mva":"140,1","mva_ajustado_RJ_cd":"170,5","piscofins_situacao":"Monofasico",)"
    R"("piscofins_cst_saida":"04","piscofins_cst_entrada":"70","pis":"0","cofins":"0",)"
    R"("piscofins_naturezarec":"201","cst_ibs_cbs":"000","cst_classtrib":"000001","aliquota_cbs":"26,5",)"
    R"("percentual_reducao_cbs":"60","aliquota_ibs_uf":"0.1","percentual_reducao_ibs_uf":null,)"
    R"("aliquota_ibs_mun":"0","percentual_reducao_ibs_mun":"0"}})";

class IntegracaoFiscal : public ComRevisao
{
protected:
    static void SetUpTestSuite()
    {
        ComRevisao::SetUpTestSuite();
        servico->responde(QStringLiteral("/fgf"), {.corpo = RespostaFgf});
        servico->responde(QStringLiteral("/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456"),
                          {.corpo = RespostaFiscalMais});
    }

    // A product window's query on `integracao`, shown as its caller shows it.
    std::unique_ptr<TfrmIntegracaoFiscal> abre(const QString &integracao, const QString &ean, bool libera = true)
    {
        DataModuloDbTest::configuracao().revisaoFiscal = integracao;
        auto w = std::make_unique<TfrmIntegracaoFiscal>(raiz(), meios());
        w->pede(ean, libera);
        w->show();
        dialogs.clear();
        return w;
    }
    // The CBS/IBS profile the answer hands back.
    static QString perfilDevolvido(const TfrmIntegracaoFiscal &w)
    {
        const auto r = w.escolhida();
        return r ? r->idIbsCbs : QStringLiteral("nenhuma resposta");
    }
    static QString t(const TfrmIntegracaoFiscal &w, const char *nome)
    {
        return w.campo(QString::fromLatin1(nome))->text();
    }
    QStringList perfis()
    {
        return scalar("SELECT string_agg(concat_ws('|', cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, "
                      "cst_is, class_is, pis, pibs_mun, pibs_suf, pred_ibs_suf, pefet_ibs_suf, descr), ';' "
                      "ORDER BY id_ibs_cbs) FROM ibs_cbs")
            .split(u';', Qt::SkipEmptyParts);
    }
};

TEST_F(IntegracaoFiscal, RespostaXmlPreencheOsCampos)
{
    const auto antes = servico->pedidos().size();
    auto w = abre(QStringLiteral("FGF"), QStringLiteral("07891234567895"));
    EXPECT_EQ(w->lblFiscal->text(), QStringLiteral("FGF"));
    w->btnBenef->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(w->bConsultou);
    EXPECT_EQ(alvos(antes),
              QStringList{QStringLiteral("/fgf?idCliente=cli%207&token=SEGREDO-TOKEN-123&ean=7891234567895")});
    const std::pair<const char *, const char *> esperados[] = {
        {"edtDescProd", "Feijao Preto 1kg"}, {"edtNcm", "07133319"},        {"edtDescNcm", "Feijao comum"},
        {"edtIdSegmento", "12"},             {"edtTipo", "Revenda"},        {"edtObs", "Cesta basica"},
        {"edtCfopSaida", "5102"},            {"edtIcmsSaidaCheia", "7"},    {"edtCstSaida", "000"},
        {"edtFecpSai", "2"},                 {"edtBenefSai", "rj000001"},   {"edtCest", " "},
        {"edtIcmsEntraCheia", "18"},         {"edtRedBcEntra", "61,11"},    {"edtMvaExterno", "40,5"},
        {"edtFecpStEntradaCheia", "18"},     {"edtCstPisCofSaida", "06"},   {"edtNatRec", "105"},
        {"edtCstIbs", "200"},                {"edtClassCbs", "200003"},     {"edtEfetCBS", "0.36"},
        {"edtCstIS", "000"},                 {"edtClassIS", "000001"},      {"edtEfeSuf", "0.04"},
        {"edtRedBcStEntrada", ""},
    };
    for (const auto &[nome, valor] : esperados)
        EXPECT_EQ(t(*w, nome), QString::fromUtf8(valor)) << nome;
    // The answer is kept accent-free beside the program.
    EXPECT_TRUE(QFile::exists(programdir::file(QStringLiteral("Teste.Xml"))));
    // Its CBS/IBS profile is recorded and handed back.
    EXPECT_EQ(perfis(), QStringList{QStringLiteral(
                            "200|200003|0.9000|60.0000|0.3600|||0.0000|0.0000|0.1000|60.0000|0.0400|")});
    EXPECT_EQ(perfilDevolvido(*w), scalar("SELECT id_ibs_cbs FROM ibs_cbs WHERE class_ibs_cbs = '200003'"));
}

TEST_F(IntegracaoFiscal, RespostaJsonPreencheOsCampos)
{
    const auto antes = servico->pedidos().size();
    auto w = abre(QStringLiteral("Fiscal Mais"), QStringLiteral("7891234567895"));
    w->campo(QStringLiteral("edtCstIS"))->setText(QStringLiteral("velho"));
    w->btnBenef->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(w->bConsultou);
    EXPECT_EQ(alvos(antes), QStringList{QStringLiteral(
                                "/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456?ean=7891234567895"
                                "&codinterno=7891234567895&descricao=Simples%20Consulta")});
    const std::pair<const char *, const char *> esperados[] = {
        {"edtDescProd", "CERVEJA LATA, 350ML"},
        {"edtNcm", "22030000"},
        {"edtAtualizacao", "30/06/25"},
        {"edtTipo", "Nacional, exceto as indicada nos códigos 3, 4, 5 e 8"},
        {"edtCstSaida", "060"},
        {"edtIcmsSai", "20"},
        {"edtIcmsSaidaCheia", "20"},
        {"edtBenefSai", "0"},
        {"edtCest", "0302100"},
        {"edtRedBcEntra", "0"},
        {"edtMvaInterno", "140,1"},
        {"edtMvaExterno", "170,5"},
        {"edtPisSaida", "0"},
        {"edtNatRec", "201"},
        {"edtPerCbs", "26,5"},
        {"edtEfetCBS", "10,6"},
        {"edtPerSuf", "0.1"},
        {"edtRedSuf", "0"},
        {"edtEfeSuf", "0,1"},
        {"edtEfetMun", ""},
        {"edtCstIS", ""}, // every field is cleared before the answer is read
    };
    for (const auto &[nome, valor] : esperados)
        EXPECT_EQ(t(*w, nome), QString::fromUtf8(valor)) << nome;
    EXPECT_EQ(perfis(), QStringList{QStringLiteral(
                            "000|000001|26.5000|60.0000|10.6000|||0.0000|0.0000|0.1000|0.0000|0.1000|")});
}

TEST_F(IntegracaoFiscal, PerfilCbsAtualizadoInseridoOuNao)
{
    exec("INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, cst_is, class_is, descr) "
         "VALUES ('000', '000001', 1, '001', '000009', 'Tributação integral')");
    const QString id = scalar("SELECT id_ibs_cbs FROM ibs_cbs");
    auto w = abre(QStringLiteral("Fiscal Mais"), QStringLiteral("7891234567895"));
    w->btnBenef->click();
    // updated in place: the registry's description and IS codes stay
    EXPECT_EQ(perfis(), QStringList{QStringLiteral("000|000001|26.5000|60.0000|10.6000|001|000009|0.0000|0.0000|"
                                                   "0.1000|0.0000|0.1000|Tributação integral")});
    EXPECT_EQ(perfilDevolvido(*w), id);

    // A short CST or class matching no profile writes nothing.
    servico->responde(QStringLiteral("/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456"),
                      {.corpo = QByteArray(RespostaFiscalMais).replace(R"("cst_ibs_cbs":"000")", R"("cst_ibs_cbs":"1")")});
    w->btnBenef->click();
    EXPECT_TRUE(w->bConsultou);
    EXPECT_EQ(perfilDevolvido(*w), QStringLiteral("0"));
    EXPECT_EQ(scalar("SELECT count(*) FROM ibs_cbs"), QStringLiteral("1"));
    servico->responde(QStringLiteral("/fm/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456"),
                      {.corpo = RespostaFiscalMais});
}

TEST_F(IntegracaoFiscal, FalhasDoPedido)
{
    struct Caso
    {
        const char *integracao;
        const char *url; // empty: the stand-in's
        int status;
        QStringList mensagens;
        bool fecha;
    };
    const Caso casos[] = {
        {"FGF", "", 404, {"Ean não Encontrado"}, true},
        {"Fiscal Mais", "", 404, {"Não foi possível comunicação c/Revisão Fiscal"}, false},
        {"FGF", "", 500, {comrevisao::Transporte, "Erro HTTP: 500"}, true},
        {"FGF",
         "http://127.0.0.1:1/fgf",
         200,
         {comrevisao::Transporte, "Endereço do serviço recusado (só HTTPS é aceito)."},
         true},
        {"Fiscal Mais", "", 200, {"Produtos não Encontrado na Revisão Fiscal"}, false},
        {"FGF", "", 200, {"Produto Não Encontrado"}, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.integracao) + " " + std::to_string(c.status) + " " + c.url);
        const QByteArray corpo = QByteArray(c.integracao) == "FGF"
                                     ? QByteArray("<r><i><produto><codigoEan/></produto></i></r>")
                                     : QByteArray(R"({"mensagem":"sucesso","itens_encontrados":0})");
        servico->responde(QStringLiteral("/falha"), {.status = c.status, .corpo = corpo});
        servico->responde(QStringLiteral("/falha/consulta-ean/cli9/11222333000181/SEGREDO-TOKEN-456"),
                          {.status = c.status, .corpo = corpo});
        const QString url = *c.url ? QString::fromLatin1(c.url) : servico->base() + QStringLiteral("/falha");
        exec("UPDATE integracaofiscal SET id_url = '" + url + "'");
        auto w = abre(QString::fromUtf8(c.integracao), QStringLiteral("7891234567895"));
        w->btnBenef->click();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_FALSE(w->bConsultou);
        EXPECT_EQ(w->isVisible(), !c.fecha);
    }
}

TEST_F(IntegracaoFiscal, CertificadoNaoConfiavelENenhumSegredoNosTextos)
{
    https::defineCaPadrao({});
    auto w = abre(QStringLiteral("FGF"), QStringLiteral("7891234567895"));
    w->btnBenef->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{comrevisao::Transporte, QStringLiteral("Certificado do servidor não reconhecido.")}));
    EXPECT_FALSE(w->isVisible());
    const QString textos = dialogs.messages().join(u'\n') + scalar("SELECT string_agg(erro || chamada, ' ') FROM erros");
    for (const char *segredo : {"SEGREDO", "cli%207", "cli 7", "idCliente"})
        EXPECT_FALSE(textos.contains(QString::fromLatin1(segredo))) << segredo;
}

TEST_F(IntegracaoFiscal, CodigoVazioENenhumaIntegracao)
{
    const auto antes = servico->pedidos().size();
    auto w = abre(QStringLiteral("FGF"), QStringLiteral("  "));
    w->btnBenef->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Informe o Código de Barrras")});
    auto nenhuma = abre(QString(), QStringLiteral("7891234567895"));
    nenhuma->btnBenef->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_FALSE(nenhuma->bConsultou);
    EXPECT_EQ(servico->pedidos().size(), antes);
}

TEST_F(IntegracaoFiscal, CodigoEditavelSoQuandoOChamadorPermite)
{
    EXPECT_TRUE(abre(QStringLiteral("FGF"), QStringLiteral("1"), true)->edtEan->isEnabled());
    EXPECT_FALSE(abre(QStringLiteral("FGF"), QStringLiteral("1"), false)->edtEan->isEnabled());
}

TEST_F(IntegracaoFiscal, ConsultaDoMenuNaoGravaNada)
{
    exec("UPDATE integracaofiscal SET id_url = id_url || '/' WHERE id = 2"); // ".../fm//": still one "/"
    DataModuloDbTest::configuracao().revisaoFiscal = QStringLiteral("Fiscal Mais");
    QPointer<TfrmIntegracaoFiscal2> w = new TfrmIntegracaoFiscal2(raiz(), meios());
    w->show();
    EXPECT_TRUE(w->edtEan->isEnabled());
    EXPECT_EQ(w->edtEan->text(), QString());
    for (const char *ean : {"7891234567895", "78912342"})
    {
        w->edtEan->setText(QString::fromLatin1(ean));
        w->btnBenef->click();
        EXPECT_TRUE(w->bConsultou);
    }
    EXPECT_EQ(w->campo(QStringLiteral("edtEfetCBS"))->text(), QStringLiteral("10,6"));
    EXPECT_EQ(perfilDevolvido(*w), QStringLiteral("0"));
    EXPECT_EQ(scalar("SELECT count(*) FROM ibs_cbs"), QStringLiteral("0"));
    w->btnSair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
} // namespace
