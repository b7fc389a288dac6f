/*
 * Pins down the conversions between SPED code texts and enumeration values, in both directions.
 * Two tables hold sample calls with their expected answers, a third holds values that must be
 * refused, and a final test walks the CST tables by ordinal and reads each written code back.
 * Failures of the converters arrive as EDOVaSpedException, whose full message is compared, so
 * rewording a message breaks these tests. Enumerators are compared by integer ordinal in several
 * places, which makes the order of the enumerations part of what is checked.
 */
#include "sped/epc/DOVaEPCBlocos.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// A converter call reduced to what it answers: the value's ordinal, or the error's message.
struct CasoCodigo
{
    // Shown through SCOPED_TRACE when a check fails, since the loop's own line number is the same
    // for each case.
    const char *nome;
    // Kept as a deferred call so that an exception is raised inside the loop's try block and not
    // while the table is being built. Returning int lets converters with different enumeration
    // types share one array.
    std::function<int()> chamada;
    // Holds -1 when an error is expected, so a call that answers a normal ordinal fails this
    // comparison as well.
    int ordinal;
    // Null means the call must succeed; otherwise this is the exact message expected. The pointer
    // is stored without copying the text, so it must outlive the case, as a string literal does.
    const char *erro;
};

// Builds a case that must succeed. The expected enumerator is passed straight into an int
// parameter, which compiles because these enumerations convert implicitly; a scoped enumeration
// would need a cast here.
template <class F> CasoCodigo caso(const char *nome, F f, int ordinal)
{
    return {nome, [f] { return int(f()); }, ordinal, nullptr};
}
// Builds a case that must raise an error with exactly this message.
template <class F> CasoCodigo falha(const char *nome, F f, const char *erro)
{
    return {nome, [f] { return int(f()); }, -1, erro};
}

TEST(EpcCodigos, TextoParaValor)
{
    const QString s2 = QStringLiteral("2");
    // The answer to unusable text differs by converter, so one rule cannot be applied to all. For
    // StrToIndRegCum, "x" gives codRegimeCaixa while "0" is an error. For StrToIndPgto, empty text
    // gives tpNenhum while "x" is an error. StrToNatBcCred separates empty text, which gives
    // bccVazio, from letters, which give bccAqBensRevenda. The CST rows raise nothing: an unknown
    // code gives the "Nenhum" value, and length matters, so "50" is found but "5", "050" and the
    // full-width digits are not.
    const CasoCodigo casos[] = {
        caso(
            "CodVer 002", [] { return epc::StrToCodVer("002"); }, epc::vlVersao200),
        caso(
            "CodVer 006", [] { return epc::StrToCodVer("006"); }, epc::vlVersao320),
        caso(
            "CodVer vazio", [] { return epc::StrToCodVer(""); }, epc::vlVersao101),
        falha(
            "CodVer 2", [] { return epc::StrToCodVer("2"); },
            "Valor informado [2] deve estar entre ['001', '002', '003', '004', '005', '006']"),
        caso(
            "CodCont 99", [] { return epc::StrToCodCont("99"); }, epc::ccPISPasepSalarios),
        falha(
            "CodCont 05", [] { return epc::StrToCodCont("05"); },
            "Valor informado [05] deve estar entre (01,02,03,04,31,32,51,52,53,54,70,71,72 ou 99)"),
        caso(
            "NaturezaConta 09", [] { return epc::StrToNaturezaConta("09"); }, epc::ncgOutras),
        falha(
            "NaturezaConta 06", [] { return epc::StrToNaturezaConta("06"); },
            "Valor informado [06] deve estar entre (01,02,03,04,05 e 09)"),
        caso(
            "IndCTA A", [] { return epc::StrToIndCTA("A"); }, epc::indCTAnalitica),
        falha(
            "IndCTA a", [] { return epc::StrToIndCTA("a"); }, "Valor informado [a] deve estar entre (S e A)"),
        caso(
            "IndRegCum 9", [] { return epc::StrToIndRegCum("9"); }, epc::codRegimeCompetEscritDetalhada),
        caso(
            "IndRegCum 2", [] { return epc::StrToIndRegCum("2"); }, epc::codRegimeCompetEscritConsolidada),
        caso(
            "IndRegCum letras", [] { return epc::StrToIndRegCum("x"); }, epc::codRegimeCaixa),
        falha(
            "IndRegCum 0", [] { return epc::StrToIndRegCum("0"); },
            "Valor informado [0] inválido para ser convertido em TDOVaIndRegCum"),
        caso(
            "TipoItem 99", [] { return epc::StrToTipoItem("99"); }, epc::tiOutras),
        caso(
            "TipoItem 07", [] { return epc::StrToTipoItem("07"); }, epc::tiMaterialConsumo),
        caso(
            "TipoItem vazio", [] { return epc::StrToTipoItem(""); }, epc::tiMercadoriaRevenda),
        falha(
            "TipoItem 12", [] { return epc::StrToTipoItem("12"); },
            "Valor informado [12] inválido para ser convertido em TDOVaTipoItem"),
        caso(
            "IndPgto vazio", [] { return epc::StrToIndPgto(""); }, epc::tpNenhum),
        caso(
            "IndPgto 9", [] { return epc::StrToIndPgto("9"); }, epc::tpSemPagamento),
        caso(
            "IndPgto 0", [] { return epc::StrToIndPgto("0"); }, epc::tpVista),
        falha(
            "IndPgto letras", [] { return epc::StrToIndPgto("x"); },
            "Valor informado [x] inválido para ser convertido em TDOVaIndPgto"),
        caso(
            "NatBcCred vazio", [] { return epc::StrToNatBcCred(""); }, epc::bccVazio),
        caso(
            "NatBcCred 13", [] { return epc::StrToNatBcCred("13"); }, epc::bccOutrasOpeComDirCredito),
        caso(
            "NatBcCred letras", [] { return epc::StrToNatBcCred("a b"); }, epc::bccAqBensRevenda),
        falha(
            "NatBcCred 19", [] { return epc::StrToNatBcCred("19"); },
            "Valor informado [19] inválido para ser convertido em TDOVaNatBcCred"),
        caso(
            "IndOrigCred vazio", [] { return epc::StrToIndOrigCred(""); }, epc::opcVazio),
        caso(
            "IndOrigCred 1", [] { return epc::StrToIndOrigCred("1"); }, epc::opcImportacao),
        caso(
            "IndOper 01", [] { return epc::StrToIndOper("01"); }, epc::itoPrestado),
        caso(
            "IndEmit letras", [] { return epc::StrToIndEmit("x"); }, epc::iedfProprio),
        caso(
            "CodSit 08", [] { return epc::StrToCodSit("08"); }, epc::sdfEspecial),
        falha(
            "CodSit 09", [] { return epc::StrToCodSit("09"); },
            "Valor informado [09] inválido para ser convertido em TDOVaCodSit"),
        falha(
            "CodSit negativo", [] { return epc::StrToCodSit("-1"); },
            "Valor informado [-1] inválido para ser convertido em TDOVaCodSit"),
        caso(
            "IndTpOperacaoReceita 2", [] { return epc::StrToIndTpOperacaoReceita("2"); },
            epc::indRepReceitaNaoAuferida),
        caso(
            "IndMovFisica 1", [] { return epc::StrToIndMovFisica("1"); }, epc::mfNao),
        caso(
            "CstPis 50", [] { return epc::StrToCstPis("50"); }, epc::stpisOperCredExcRecTribMercInt),
        caso(
            "CstPis 5", [] { return epc::StrToCstPis("5"); }, epc::stpisNenhum),
        caso(
            "CstPis vazio", [] { return epc::StrToCstPis(""); }, epc::stpisNenhum),
        caso(
            "CstCofins 99", [] { return epc::StrToCstCofins("99"); }, epc::stcofinsOutrasOperacoes),
        caso(
            "CstIcms 060", [] { return epc::StrToCstIcms("060"); }, epc::sticmsCobradoAnteriormentePorST),
        caso(
            "CstIcms 500", [] { return epc::StrToCstIcms("500"); }, epc::csticms500),
        caso(
            "CstIcms 102", [] { return epc::StrToCstIcms("102"); },
            epc::sticmsSimplesNacionalTributadaSemPermissaoCredito),
        caso(
            "CstIcms 202", [] { return epc::StrToCstIcms("202"); },
            epc::sticmsSimplesNacionalTributadaSemPermissaoCreditoComST),
        caso(
            "CstIcms 261", [] { return epc::StrToCstIcms("261"); },
            epc::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente),
        caso(
            "CstIcms 60", [] { return epc::StrToCstIcms("60"); }, epc::sticmsNenhum),
        caso(
            "CstIcms vazio", [] { return epc::StrToCstIcms(""); }, 0),
        caso(
            "CstIcms 0600", [] { return epc::StrToCstIcms("0600"); }, epc::sticmsNenhum),
        caso(
            "CstIcms 06x", [] { return epc::StrToCstIcms("06x"); }, epc::sticmsNenhum),
        caso(
            "CstPis 050", [] { return epc::StrToCstPis("050"); }, epc::stpisNenhum),
        caso(
            "CstPis ５０", [] { return epc::StrToCstPis(QStringLiteral("５０")); }, epc::stpisNenhum),
    };
    // Each case ends in one of two ways: a returned ordinal is checked in the try block, a raised
    // message in the catch block. Another exception type is not caught here and ends the test.
    for (const CasoCodigo &c : casos)
    {
        SCOPED_TRACE(c.nome);
        try {
            const int r = c.chamada();
            // Reaching this line means nothing was raised, so a case that expects an error fails
            // here and reports the ordinal it got instead.
            EXPECT_EQ(c.erro, nullptr) << "answered " << r;
            EXPECT_EQ(r, c.ordinal);
        } catch (const EDOVaSpedException &e) {
            // An unexpected error stops the whole test through ASSERT, so the cases after it are
            // not run. The EXPECT checks let the loop go on.
            ASSERT_NE(c.erro, nullptr) << e.message().toStdString();
            // The expected text has accented letters, as in "inválido", so it must be decoded as
            // UTF-8; Latin-1 would turn each one into two characters.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
    }
}

TEST(EpcCodigos, ValorParaTexto)
{
    // Writing is not always the inverse of reading. Both vlVersao101 and vlVersao200 are written
    // "002", and "002" reads back as vlVersao200. The last row writes "102", yet the first test
    // reads "102" as a Simples Nacional value. Ordinal 6 of TDOVaIdentBemImob gives empty text
    // where the converters of the next test raise an error.
    const struct
    {
        // Filled while the array is being initialised, so an exception from one converter ends the
        // test before any row is compared.
        QString obtido;
        const char *esperado;
    } casos[] = {
        {epc::CodVerToStr(epc::vlVersao101), "002"},
        {epc::CodVerToStr(epc::vlVersao200), "002"},
        {epc::CodVerToStr(epc::vlVersao320), "006"},
        {epc::CodContToStr(epc::ccApuradaAtivImobiliaria), "70"},
        {epc::CodAjToStr(epc::codAjIcmsDestDFCompl), "25"},
        {epc::TabCodAjBaseCalcToStr(epc::tcaICMSaRecolher), "21"},
        {epc::IndicadorApropAjusteToStr(epc::iaaRefUnicaCofins), "03"},
        {epc::IndTipCoopToStr(epc::itcOutras), "99"},
        {epc::CodSitFToStr(epc::csfCancelado), "02"},
        {epc::IdentBemImobToStr(epc::iocInstalacoes), "03"},
        {epc::IdentBemImobToStr(epc::TDOVaIdentBemImob(6)), ""},
        {epc::IndUtilBemImobToStr(epc::ubiOutros), "9"},
        {epc::IndNrParcToStr(epc::inr6Meses), "5"},
        {epc::OrigemProcessoToStr(epc::opSecexRFB), "3"},
        {epc::OrigemProcessoToStr(epc::opNenhum), ""},
        {epc::CodSitToStr(epc::sdfCancelado), "02"},
        {epc::NatBcCredToStr(epc::bccEstoqueAberturaBens), "18"},
        {epc::NatBcCredToStr(epc::bccVazio), ""},
        {epc::IndOrigCredToStr(epc::opcImportacao), "1"},
        {epc::IndOrigCredToStr(epc::opcVazio), ""},
        {epc::IndFrtToStr(epc::tfSemCobrancaFrete), "9"},
        {epc::IndFrtToStr(epc::tfProprioPorContaDestinatario), "4"},
        {epc::IndFrtToStr(epc::tfNenhum), ""},
        {epc::IndAJToStr(epc::indAjAcressimo), "1"},
        {epc::IndTpOperacaoReceitaToStr(epc::indRepReceitaNaoAuferida), "2"},
        {epc::IndTipoOperToStr(epc::tpSaidaPrestacao), "1"},
        {epc::CstPisToStr(epc::stpisOperAquiPorST), "75"},
        {epc::CstPisToStr(epc::stpisNenhum), ""},
        {epc::CstCofinsToStr(epc::stcofinsOutrasOperacoesEntrada), "98"},
        {epc::CstPisCofinsToStr(epc::stpiscofinsOutrasDespesas), "99"},
        {epc::CstIpiToStr(epc::stipiSaidaComSuspensao), "55"},
        {epc::CstIpiToStr(epc::stipiVazio), ""},
        {epc::CstIcmsToStr(epc::csticms890), "890"},
        {epc::CstIcmsToStr(epc::sticmsSimplesNacionalCobradoAnteriormentePorST), "500"},
        {epc::CstIcmsToStr(epc::sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives), "102"},
    };
    // The expected codes are plain ASCII, so Latin-1 decoding is enough. QString treats null and
    // empty as equal, so either satisfies a row expecting "".
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido, QString::fromLatin1(c.esperado));
}

TEST(EpcCodigos, ValorForaDaEnumeracaoRecusado)
{
    // The casts make ordinals that the converter must reject, at the upper end and, with -1, below
    // zero. For TDOVaCodCont the error text in the first test lists 14 codes; with one value per
    // code they take ordinals 0 to 13, and 14 is the first one outside. The second member is the
    // name used in the message, which can differ from the C++ type:
    // TDOVaVersaoLeiauteSPEDContribuicoes is reported as TDOVaCodVer.
    const std::pair<std::function<QString()>, const char *> casos[] = {
        {[] { return epc::CodVerToStr(epc::TDOVaVersaoLeiauteSPEDContribuicoes(7)); }, "TDOVaCodVer"},
        {[] { return epc::CodContToStr(epc::TDOVaCodCont(14)); }, "TDOVaCodCont"},
        {[] { return epc::CodAjToStr(epc::TDOVaCodAj(-1)); }, "TDOVaCodAj"},
        {[] { return epc::IndTipCoopToStr(epc::TDOVaIndTipCoop(7)); }, "TDOVaIndTipCoop"},
        {[] { return epc::TabCodAjBaseCalcToStr(epc::TDOVaTabCodAjBaseCalcContrib(6)); },
         "TDOVaTabCodAjBaseCalcContrib"},
        {[] { return epc::IndicadorApropAjusteToStr(epc::TDOVaIndicadorApropAjuste(3)); }, "TDOVaIndicadorApropAjuste"},
        {[] { return epc::CodSitFToStr(epc::TDOVaCodSitF(3)); }, "TDOVaCodSitF"},
    };
    for (const auto &[f, tipo] : casos) {
        try {
            f();
            // Reached only when the converter returned normally, which would otherwise pass
            // unnoticed because there is no result to compare.
            ADD_FAILURE() << tipo;
        } catch (const EDOVaSpedException &e) {
            // Unlike the errors for reading text, this message does not include the rejected
            // value, only the type name.
            EXPECT_EQ(e.message(), QStringLiteral("Valor informado inválido para ser convertido em %1").arg(tipo));
        }
    }
}

// Every CST code read back gives a value written as the same code; ICMS duplicates read as the lower ordinal.
TEST(EpcCodigos, TabelasCstIdaEVolta)
{
    // The bound is inclusive because stpisNenhum also survives the round trip: it is written as
    // empty text, and empty text reads as stpisNenhum.
    for (int i = 0; i <= epc::stpisNenhum; ++i)
    {
        EXPECT_EQ(epc::StrToCstPis(epc::CstPisToStr(epc::TDOVaCstPis(i))), epc::TDOVaCstPis(i));
        // Uses one ordinal for both enumerations, so the PIS and COFINS values must stay in the
        // same order. Inserting a value into just one of them shifts its later codes and fails
        // here.
        EXPECT_EQ(epc::CstCofinsToStr(epc::TDOVaCstCofins(i)), epc::CstPisToStr(epc::TDOVaCstPis(i)));
    }
    int duplicados = 0;
    // The limit is a literal, so values added from ordinal 122 onwards are not covered until it is
    // raised.
    for (int i = 0; i < 122; ++i) {
        const QString codigo = epc::CstIcmsToStr(epc::TDOVaCstIcms(i));
        // Ordinal 0 stands for no code and is written empty; the others must give three
        // characters.
        EXPECT_EQ(codigo.size(), i == 0 ? 0 : 3);
        const int lido = epc::StrToCstIcms(codigo);
        // Where two values share a code, reading must give the lower one, so the result may be
        // below i but not above it.
        EXPECT_LE(lido, i);
        EXPECT_EQ(epc::CstIcmsToStr(epc::TDOVaCstIcms(lido)), codigo);
        // Adds 1 for each value that does not read back as itself. For example,
        // sticmsSimplesNacionalCobradoAnteriormentePorST is written "500", which reads as
        // csticms500.
        duplicados += lido != i;
    }
    // A new value that reuses an existing code raises this count, so the number has to be updated
    // together with the enumeration.
    EXPECT_EQ(duplicados, 5);
    // The loop looks at ordinals alone and would not notice two names changing places; these
    // checks tie the texts to named values.
    EXPECT_EQ(epc::StrToCstIcms(QStringLiteral("300")), epc::csticms300);
    EXPECT_EQ(epc::StrToCstIcms(QStringLiteral("400")), epc::csticms400);
}
}
