#include "sped/epc/DOVaEPCBlocos.h"

#include <functional>
#include <gtest/gtest.h>

using namespace epc;

namespace
{
// A converter call reduced to what it answers: the value's ordinal, or the error's message.
struct Caso
{
    const char *nome;
    std::function<int()> chamada;
    int ordinal;
    const char *erro;
};

template <class F>
Caso caso(const char *nome, F f, int ordinal) { return {nome, [f] { return int(f()); }, ordinal, nullptr}; }
template <class F>
Caso falha(const char *nome, F f, const char *erro) { return {nome, [f] { return int(f()); }, -1, erro}; }

TEST(EpcCodigos, TextoParaValor)
{
    const QString s2 = QStringLiteral("2");
    const Caso casos[] = {
        caso("CodVer 002", [] { return StrToCodVer("002"); }, vlVersao200),
        caso("CodVer 006", [] { return StrToCodVer("006"); }, vlVersao320),
        caso("CodVer vazio", [] { return StrToCodVer(""); }, vlVersao101),
        falha("CodVer 2", [] { return StrToCodVer("2"); },
              "Valor informado [2] deve estar entre ['001', '002', '003', '004', '005', '006']"),
        caso("CodCont 99", [] { return StrToCodCont("99"); }, ccPISPasepSalarios),
        falha("CodCont 05", [] { return StrToCodCont("05"); },
              "Valor informado [05] deve estar entre (01,02,03,04,31,32,51,52,53,54,70,71,72 ou 99)"),
        caso("NaturezaConta 09", [] { return StrToNaturezaConta("09"); }, ncgOutras),
        falha("NaturezaConta 06", [] { return StrToNaturezaConta("06"); },
              "Valor informado [06] deve estar entre (01,02,03,04,05 e 09)"),
        caso("IndCTA A", [] { return StrToIndCTA("A"); }, indCTAnalitica),
        falha("IndCTA a", [] { return StrToIndCTA("a"); }, "Valor informado [a] deve estar entre (S e A)"),
        caso("IndRegCum 9", [] { return StrToIndRegCum("9"); }, codRegimeCompetEscritDetalhada),
        caso("IndRegCum 2", [] { return StrToIndRegCum("2"); }, codRegimeCompetEscritConsolidada),
        caso("IndRegCum letras", [] { return StrToIndRegCum("x"); }, codRegimeCaixa),
        falha("IndRegCum 0", [] { return StrToIndRegCum("0"); },
              "Valor informado [0] inválido para ser convertido em TDOVaIndRegCum"),
        caso("TipoItem 99", [] { return StrToTipoItem("99"); }, tiOutras),
        caso("TipoItem 07", [] { return StrToTipoItem("07"); }, tiMaterialConsumo),
        caso("TipoItem vazio", [] { return StrToTipoItem(""); }, tiMercadoriaRevenda),
        falha("TipoItem 12", [] { return StrToTipoItem("12"); },
              "Valor informado [12] inválido para ser convertido em TDOVaTipoItem"),
        caso("IndPgto vazio", [] { return StrToIndPgto(""); }, tpNenhum),
        caso("IndPgto 9", [] { return StrToIndPgto("9"); }, tpSemPagamento),
        caso("IndPgto 0", [] { return StrToIndPgto("0"); }, tpVista),
        falha("IndPgto letras", [] { return StrToIndPgto("x"); },
              "Valor informado [x] inválido para ser convertido em TDOVaIndPgto"),
        caso("NatBcCred vazio", [] { return StrToNatBcCred(""); }, bccVazio),
        caso("NatBcCred 13", [] { return StrToNatBcCred("13"); }, bccOutrasOpeComDirCredito),
        caso("NatBcCred letras", [] { return StrToNatBcCred("a b"); }, bccAqBensRevenda),
        falha("NatBcCred 19", [] { return StrToNatBcCred("19"); },
              "Valor informado [19] inválido para ser convertido em TDOVaNatBcCred"),
        caso("IndOrigCred vazio", [] { return StrToIndOrigCred(""); }, opcVazio),
        caso("IndOrigCred 1", [] { return StrToIndOrigCred("1"); }, opcImportacao),
        caso("IndOper 01", [] { return StrToIndOper("01"); }, itoPrestado),
        caso("IndEmit letras", [] { return StrToIndEmit("x"); }, iedfProprio),
        caso("CodSit 08", [] { return StrToCodSit("08"); }, sdfEspecial),
        falha("CodSit 09", [] { return StrToCodSit("09"); },
              "Valor informado [09] inválido para ser convertido em TDOVaCodSit"),
        falha("CodSit negativo", [] { return StrToCodSit("-1"); },
              "Valor informado [-1] inválido para ser convertido em TDOVaCodSit"),
        caso("IndTpOperacaoReceita 2", [] { return StrToIndTpOperacaoReceita("2"); }, indRepReceitaNaoAuferida),
        caso("IndMovFisica 1", [] { return StrToIndMovFisica("1"); }, mfNao),
        caso("CstPis 50", [] { return StrToCstPis("50"); }, stpisOperCredExcRecTribMercInt),
        caso("CstPis 5", [] { return StrToCstPis("5"); }, stpisNenhum),
        caso("CstPis vazio", [] { return StrToCstPis(""); }, stpisNenhum),
        caso("CstCofins 99", [] { return StrToCstCofins("99"); }, stcofinsOutrasOperacoes),
        caso("CstIcms 060", [] { return StrToCstIcms("060"); }, sticmsCobradoAnteriormentePorST),
        caso("CstIcms 500", [] { return StrToCstIcms("500"); }, csticms500),
        caso("CstIcms 102", [] { return StrToCstIcms("102"); }, sticmsSimplesNacionalTributadaSemPermissaoCredito),
        caso("CstIcms 202", [] { return StrToCstIcms("202"); },
             sticmsSimplesNacionalTributadaSemPermissaoCreditoComST),
        caso("CstIcms 261", [] { return StrToCstIcms("261"); },
             sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente),
        caso("CstIcms 60", [] { return StrToCstIcms("60"); }, sticmsNenhum),
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            const int r = c.chamada();
            EXPECT_EQ(c.erro, nullptr) << "answered " << r;
            EXPECT_EQ(r, c.ordinal);
        } catch (const EDOVaSpedException &e) {
            ASSERT_NE(c.erro, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
    }
}

TEST(EpcCodigos, ValorParaTexto)
{
    const struct
    {
        QString obtido;
        const char *esperado;
    } casos[] = {
        {CodVerToStr(vlVersao101), "002"},
        {CodVerToStr(vlVersao200), "002"},
        {CodVerToStr(vlVersao320), "006"},
        {CodContToStr(ccApuradaAtivImobiliaria), "70"},
        {CodAjToStr(codAjIcmsDestDFCompl), "25"},
        {TabCodAjBaseCalcToStr(tcaICMSaRecolher), "21"},
        {IndicadorApropAjusteToStr(iaaRefUnicaCofins), "03"},
        {IndTipCoopToStr(itcOutras), "99"},
        {CodSitFToStr(csfCancelado), "02"},
        {IdentBemImobToStr(iocInstalacoes), "03"},
        {IdentBemImobToStr(TDOVaIdentBemImob(6)), ""},
        {IndUtilBemImobToStr(ubiOutros), "9"},
        {IndNrParcToStr(inr6Meses), "5"},
        {OrigemProcessoToStr(opSecexRFB), "3"},
        {OrigemProcessoToStr(opNenhum), ""},
        {CodSitToStr(sdfCancelado), "02"},
        {NatBcCredToStr(bccEstoqueAberturaBens), "18"},
        {NatBcCredToStr(bccVazio), ""},
        {IndOrigCredToStr(opcImportacao), "1"},
        {IndOrigCredToStr(opcVazio), ""},
        {IndFrtToStr(tfSemCobrancaFrete), "9"},
        {IndFrtToStr(tfProprioPorContaDestinatario), "4"},
        {IndFrtToStr(tfNenhum), ""},
        {IndAJToStr(indAjAcressimo), "1"},
        {IndTpOperacaoReceitaToStr(indRepReceitaNaoAuferida), "2"},
        {IndTipoOperToStr(tpSaidaPrestacao), "1"},
        {CstPisToStr(stpisOperAquiPorST), "75"},
        {CstPisToStr(stpisNenhum), ""},
        {CstCofinsToStr(stcofinsOutrasOperacoesEntrada), "98"},
        {CstPisCofinsToStr(stpiscofinsOutrasDespesas), "99"},
        {CstIpiToStr(stipiSaidaComSuspensao), "55"},
        {CstIpiToStr(stipiVazio), ""},
        {CstIcmsToStr(csticms890), "890"},
        {CstIcmsToStr(sticmsSimplesNacionalCobradoAnteriormentePorST), "500"},
        {CstIcmsToStr(sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives), "102"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido, QString::fromLatin1(c.esperado));
}

TEST(EpcCodigos, ValorForaDaEnumeracaoRecusado)
{
    const std::pair<std::function<QString()>, const char *> casos[] = {
        {[] { return CodVerToStr(TDOVaVersaoLeiauteSPEDContribuicoes(7)); }, "TDOVaCodVer"},
        {[] { return CodContToStr(TDOVaCodCont(14)); }, "TDOVaCodCont"},
        {[] { return CodAjToStr(TDOVaCodAj(-1)); }, "TDOVaCodAj"},
        {[] { return IndTipCoopToStr(TDOVaIndTipCoop(7)); }, "TDOVaIndTipCoop"},
        {[] { return TabCodAjBaseCalcToStr(TDOVaTabCodAjBaseCalcContrib(6)); }, "TDOVaTabCodAjBaseCalcContrib"},
        {[] { return IndicadorApropAjusteToStr(TDOVaIndicadorApropAjuste(3)); }, "TDOVaIndicadorApropAjuste"},
        {[] { return CodSitFToStr(TDOVaCodSitF(3)); }, "TDOVaCodSitF"},
    };
    for (const auto &[f, tipo] : casos) {
        try {
            f();
            ADD_FAILURE() << tipo;
        } catch (const EDOVaSpedException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Valor informado inválido para ser convertido em %1").arg(tipo));
        }
    }
}

// Every CST code read back gives a value written as the same code; ICMS duplicates read as the lower ordinal.
TEST(EpcCodigos, TabelasCstIdaEVolta)
{
    for (int i = 0; i <= stpisNenhum; ++i) {
        EXPECT_EQ(StrToCstPis(CstPisToStr(TDOVaCstPis(i))), TDOVaCstPis(i));
        EXPECT_EQ(CstCofinsToStr(TDOVaCstCofins(i)), CstPisToStr(TDOVaCstPis(i)));
    }
    int duplicados = 0;
    for (int i = 0; i < 122; ++i) {
        const QString codigo = CstIcmsToStr(TDOVaCstIcms(i));
        EXPECT_EQ(codigo.size(), i == 0 ? 0 : 3);
        const int lido = StrToCstIcms(codigo);
        EXPECT_LE(lido, i);
        EXPECT_EQ(CstIcmsToStr(TDOVaCstIcms(lido)), codigo);
        duplicados += lido != i;
    }
    EXPECT_EQ(duplicados, 5);
    EXPECT_EQ(StrToCstIcms(QStringLiteral("300")), csticms300);
    EXPECT_EQ(StrToCstIcms(QStringLiteral("400")), csticms400);
}
}
