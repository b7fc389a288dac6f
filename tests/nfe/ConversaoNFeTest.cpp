#include "nfe/pcnConversaoNFe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nfe = pcnConversaoNFe;

namespace
{
// A text read through a pair list, with its ok flag.
struct PairCase
{
    int readBack;
    bool ok;
    int expected;
    const char *what;
};

template <typename E>
PairCase pairCase(E (*strTo)(bool &, const QString &), const QString &input, E expected,
                  const char *what)
{
    bool ok = false;
    const E v = strTo(ok, input);
    return {static_cast<int>(v), ok, static_cast<int>(expected), what};
}

TEST(NFeConversao, PairListsWriteAndReadTheirCodes)
{
    const struct
    {
        QString actual;
        const char *expected;
    } texts[] = {
        {nfe::IndpagToStr(ipNenhum), ""},
        {nfe::modBCToStr(dbiValorOperacao), "3"},
        {nfe::modBCSTToStr(dbisValordaOperacao), "6"},
        {nfe::modBCSTToStr(static_cast<TpcnDeterminacaoBaseIcmsST>(255)), ""},
        {nfe::motDesICMSToStr(mdiOlimpiadaRio2016), "16"},
        {nfe::motDesICMSToStr(mdiSolicitadoFisco), "90"},
        {nfe::CSTIPIToStr(ipi99), "99"},
        {nfe::CSTIPIToStr(ipi01), "01"},
        {nfe::indProcToStr(ipOutros), "9"},
        {nfe::CRTToStr(crtRegimeNormal), "3"},
        {nfe::CRTToStr(crtMEI), "4"},
        {nfe::indTotToStr(itSomaTotalNFe), "1"},
        {nfe::ECFModRefToStr(ECFModRef2D), "2D"},
        {nfe::ISSQNcSitTribToStr(ISSQNcSitTribISENTA), "I"},
        {nfe::DestinoOperacaoToStr(doExterior), "3"},
        {nfe::ConsumidorFinalToStr(cfConsumidorFinal), "1"},
        {nfe::PresencaCompradorToStr(pcOutros), "9"},
        {nfe::TipoViaTranspToStr(tvPorReboque), "13"},
        {nfe::TipoIntermedioToStr(tiEncomenda), "3"},
        {nfe::indISSToStr(iiExigSuspProcessoAdm), "7"},
        {nfe::indSomaPISSTToStr(ispPISSTCompoe), "1"},
        {nfe::indSomaCOFINSSTToStr(iscNenhum), ""},
        {nfe::FinNFeToStr(fnDebito), "6"},
        {nfe::tpOPToStr(toOutros), "0"},
        {nfe::condVeicToStr(cvSemiAcabado), "3"},
        {nfe::tpArmaToStr(taUsoRestrito), "1"},
        {nfe::IndEscalaToStr(ieNaoRelevante), "N"},
        {nfe::modFreteToStr(mfSemFrete), "9"},
        {nfe::IndIntermedToStr(iiOperacaoComIntermediador), "1"},
        {nfe::tpAtoToStr(taTermoAcordo), "08"},
        {nfe::indImportToStr(iiImportado), "1"},
        {nfe::motRedAdRemToStr(motOutros), "9"},
        {nfe::ModeloDFToStr(moNFCe), "65"},
        {nfe::ModeloDFToPrefixo(moNFe), "NFe"},
        {nfe::ModeloDFToPrefixo(moNFCe), "NFCe"},
        {nfe::VersaoDFToStr(ve310), "3.10"},
        {nfe::VersaoQrCodeToStr(veqr300), "3"},
        {nfe::FormaPagamentoToStr(fpPagamentoPosterior), "91"},
        {nfe::FormaPagamentoToStr(fpTEFBookTransfer), "24"},
        {nfe::BandeiraCartaoToStr(bcOutros), "99"},
        {nfe::BandeiraCartaoToStr(bcTicket), "27"},
        {nfe::TipoAutorToStr(taEmpresaSucessora), "8"},
        {nfe::AutorizacaoToStr(taNaoInformar), ""},
        {nfe::tpMotivoToStr(tmOutro), "4"},
        {nfe::IndOperacaoToStr(ioRevogaCSC), "3"},
        {nfe::LayOutToServico(LayNfeConsulta), "NfeConsultaProtocolo"},
        {nfe::LayOutToServico(LayNFeURLQRCode), ""},
        {nfe::SchemaNFeToStr(schenvEvento), "envEvento"},
        {nfe::SchemaNFeToStr(schNfe), "Nfe"},
        {nfe::SchemaNFeToStr(schErro), "Erro"},
        {nfe::SchemaEventoToStr(schEnvCCe), "e110110"},
        {nfe::SchemaEventoToStr(schNfe), ""},
    };
    for (const auto &t : texts)
        EXPECT_EQ(t.actual, QString::fromUtf8(t.expected)) << t.expected;

    const PairCase reads[] = {
        pairCase(nfe::StrToFormaPagamento, QStringLiteral("03"), fpCartaoCredito, "tPag 03"),
        pairCase(nfe::StrToFormaPagamento, QStringLiteral("06"), fpDinheiro, "tPag 06"),
        pairCase(nfe::StrTomodBCST, QString(), static_cast<TpcnDeterminacaoBaseIcmsST>(255), "modBCST"),
        pairCase(nfe::StrTomodBC, QString(), dbiNenhum, "modBC blank"),
        pairCase(nfe::StrTomodBC, QStringLiteral("4"), dbiMargemValorAgregado, "modBC 4"),
        pairCase(nfe::StrToCRT, QString(), crtRegimeNormal, "CRT blank"),
        pairCase(nfe::StrToCRT, QStringLiteral("5"), crtRegimeNormal, "CRT 5"),
        pairCase(nfe::StrToindTot, QStringLiteral("2"), itNaoSomaTotalNFe, "indTot 2"),
        pairCase(nfe::StrToIndEscala, QStringLiteral("s"), ieRelevante, "indEscala s"),
        pairCase(nfe::StrToISSQNcSitTrib, QStringLiteral("i"), ISSQNcSitTribISENTA, "cSitTrib i"),
        pairCase(nfe::StrToBandeiraCartao, QString(), static_cast<TpcnBandeiraCartao>(255), "tBand"),
        pairCase(nfe::StrToBandeiraCartao, QStringLiteral("28"), bcVisa, "tBand 28"),
        pairCase(nfe::StrTomotDesICMS, QStringLiteral("13"), mdiTaxi, "motDes 13"),
        pairCase(nfe::StrToCSTIPI, QStringLiteral("55"), ipi55, "CST IPI"),
        pairCase(nfe::StrToTipoAutor, QStringLiteral("4"), taEmpresaEmitente, "tpAutor 4"),
        pairCase(nfe::StrToModeloDF, QStringLiteral("57"), moNFe, "mod 57"),
        pairCase(nfe::ServicoToLayOut, QStringLiteral("recepcaoevento"), LayNFeEventoAN, "servico"),
        pairCase(nfe::ServicoToLayOut, QStringLiteral("Outro"), LayNfeRecepcao, "servico ?"),
        pairCase(nfe::StrTotpAto, QStringLiteral("14"), taAjusteSNIEF, "tpAto"),
        pairCase(nfe::StrToTipoViaTransp, QStringLiteral("10"), tvEntradaSaidaFicta, "via"),
    };
    const bool expectedOk[] = {true,  false, true, true,  false, true, false, false, true, true,
                               true,  false, false, true, false, false, true, false, true, true};
    for (std::size_t i = 0; i < std::size(reads); ++i)
    {
        EXPECT_EQ(reads[i].readBack, reads[i].expected) << reads[i].what;
        EXPECT_EQ(reads[i].ok, expectedOk[i]) << reads[i].what;
    }
}

TEST(NFeConversao, LayoutsAndVersions)
{
    EXPECT_EQ(nfe::LayOutToSchema(LayNfeAutorizacao), schNfe);
    EXPECT_EQ(nfe::LayOutToSchema(LayNFeEventoAN), schenvEvento);
    EXPECT_EQ(nfe::LayOutToSchema(LayURLConsultaNFCe), schErro);

    const struct
    {
        double number;
        TpcnVersaoDF version;
    } versions[] = {{3.1, ve310}, {3.09, ve300}, {2.5, ve200}, {5, ve400}, {2, ve200}, {4, ve400}, {3, ve300}};
    for (const auto &v : versions)
    {
        bool ok = false;
        EXPECT_EQ(nfe::DblToVersaoDF(ok, v.number), v.version) << v.number;
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(nfe::DblToVersaoDF(ok, std::numeric_limits<double>::quiet_NaN()), ve310);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(nfe::VersaoDFToDbl(ve310), 3.1);
    EXPECT_DOUBLE_EQ(nfe::VersaoQrCodeToDbl(veqr200), 2);
}

TEST(NFeConversao, DanfeTexts)
{
    const struct
    {
        QString actual;
        const char *expected;
    } texts[] = {
        {nfe::modFreteToDesStr(mfContaDestinatario, ve310), "1 - DEST/REM"},
        {nfe::modFreteToDesStr(mfContaDestinatario, ve400), "1 - DESTINATARIO"},
        {nfe::modFreteToDesStr(mfContaEmitente, ve200), "0 - EMITENTE"},
        {nfe::modFreteToDesStr(mfContaEmitente, ve400), "0 - REMETENTE"},
        {nfe::modFreteToDesStr(mfSemFrete, ve400), "9 - SEM FRETE"},
        {nfe::FormaPagamentoToDescricao(fpOutro, QStringLiteral("Permuta")), "Permuta"},
        {nfe::FormaPagamentoToDescricao(fpOutro, QStringLiteral("  ")), "Outro"},
        {nfe::FormaPagamentoToDescricao(fpCartaoCredito, QStringLiteral("x")), "Cartão de Crédito"},
        {nfe::FormaPagamentoToDescricao(fpPagamentoInstantaneo, QString()), "PIX - Dinâmico"},
        {nfe::BandeiraCartaoToDescStr(bcDinersClub), "Diners Club"},
        {nfe::indProcToDescrStr(ipJusticaFederal), "JUSTIÇA FEDERAL"},
        {nfe::VeiculosCorDENATRANStr(QStringLiteral("01")), "01-AMARELO"},
        {nfe::VeiculosCorDENATRANStr(QStringLiteral("1")), "01-AMARELO"},
        {nfe::VeiculosCorDENATRANStr(QStringLiteral("17")), "17NÃO DEFINIDA"},
        {nfe::VeiculosCorDENATRANStr(QStringLiteral("xy")), "xyNÃO DEFINIDA"},
        {nfe::VeiculosRestricaoStr(7), "7NÃO DEFINIDO"},
        {nfe::VeiculosRestricaoStr(0), "0-NÃO HÁ"},
        {nfe::VeiculosEspecieStr(5), "05-TRAÇÃO"},
        {nfe::VeiculosEspecieStr(8), "8NÃO DEFINIDA"},
        {nfe::VeiculosTipoStr(16), "16-CARRO DE MÃO"},
        {nfe::VeiculosTipoStr(27), "27NÃO DEFINIDO"},
        {nfe::VeiculosCombustivelStr(QStringLiteral("10")), "10-DIESEL / GNC"},
        {nfe::VeiculosCombustivelStr(QStringLiteral("99")), "99NÃO DEFINIDO"},
        {nfe::VeiculosVinStr(QStringLiteral("R")), "R-REMARCADO"},
        {nfe::VeiculosVinStr(QStringLiteral("r")), "NÃO DEFINIDA"},
        {nfe::VeiculosCondicaoStr(cvSemiAcabado), "3-SEMI-ACABADO"},
        {nfe::VeiculosTipoOperStr(toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
        {nfe::ArmaTipoStr(taUsoPermitido), "0-USO PERMITIDO"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(t.actual, QString::fromUtf8(t.expected)) << t.expected;
}
}
