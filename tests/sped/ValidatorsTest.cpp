/*
 * Checks the fiscal field validators and the conversions between enumerated codes and their text.
 * The validator tests pair accepted values with near misses, such as one wrong check digit, so
 * that each refusal has a single cause. The conversion tests go first from value to text, then
 * from text to value, and fix which inputs raise EDOVaSPEDFiscalException and which fall back to a
 * default. The tests share no state and can run in any order.
 */
#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/DOVaTXTUtils.h"

#include <gtest/gtest.h>

namespace
{
TEST(Validators, TaxNumbers)
{
    // An empty tax number passes, so a caller that needs one must test for emptiness itself.
    EXPECT_TRUE(funChecaCNPJ(QString()));
    EXPECT_TRUE(funChecaCNPJ(QStringLiteral("11222333000181")));
    EXPECT_FALSE(funChecaCNPJ(QStringLiteral("11222333000182")));
    // Zeros satisfy the check digit arithmetic, since every weighted sum is 0, so they need a
    // refusal of their own.
    EXPECT_FALSE(funChecaCNPJ(QStringLiteral("00000000000000")));
    EXPECT_TRUE(funChecaCNPJ(QStringLiteral("11.222.333/0001-81")));
    // Punctuation is ignored but the length still counts: this one leaves 13 digits where 14 are
    // needed.
    EXPECT_FALSE(funChecaCNPJ(QStringLiteral("11.222.333/0001-8")));
    EXPECT_TRUE(funChecaCNPJ(QStringLiteral("12ABC34501DE35")));  // alphanumeric CNPJ
    EXPECT_TRUE(funChecaCPF(QString()));
    EXPECT_TRUE(funChecaCPF(QStringLiteral("52998224725")));
    EXPECT_FALSE(funChecaCPF(QStringLiteral("52998224726")));
    // Repeated ones also satisfy the arithmetic: the weighted sum 54 leaves 10 modulo 11, which
    // gives the digit 1, and 65 does the same for the second.
    EXPECT_FALSE(funChecaCPF(QStringLiteral("11111111111")));
}

TEST(Validators, StatesPostalCodesMunicipalitiesAndCodes)
{
    EXPECT_TRUE(funChecaUF(QStringLiteral("EX")));
    EXPECT_TRUE(funChecaUF(QStringLiteral("RJ")));
    // Unlike an empty tax number, an empty state is refused.
    EXPECT_FALSE(funChecaUF(QString()));
    EXPECT_FALSE(funChecaUF(QStringLiteral("XX")));
    EXPECT_TRUE(funChecaCEP(QStringLiteral("20040020"), QStringLiteral("RJ")));
    EXPECT_TRUE(funChecaCEP(QStringLiteral("01310-100"), QStringLiteral("SP")));
    // The same postal code passed for RJ above; it is the pairing with the state that fails here.
    EXPECT_FALSE(funChecaCEP(QStringLiteral("20040020"), QStringLiteral("SP")));
    EXPECT_FALSE(funChecaCEP(QStringLiteral("2004002"), QStringLiteral("RJ")));
    EXPECT_TRUE(funChecaMUN(3304557));
    EXPECT_TRUE(funChecaMUN(5300108));
    // Accepted as a special code: the check digit computed from its first six digits would be 6,
    // not 9.
    EXPECT_TRUE(funChecaMUN(9999999));
    EXPECT_FALSE(funChecaMUN(0));
    EXPECT_FALSE(funChecaMUN(330455));
    // One above the valid 3304557, so only the check digit is wrong.
    EXPECT_FALSE(funChecaMUN(3304558));
    EXPECT_TRUE(funChecaGENERO(QStringLiteral("05")));
    EXPECT_FALSE(funChecaGENERO(QStringLiteral("5")));
    EXPECT_FALSE(funChecaCOD_CONS(QStringLiteral("29"), QStringLiteral("10")));
    EXPECT_TRUE(funChecaCOD_CONS(QStringLiteral("29"), QStringLiteral("99")));
    EXPECT_TRUE(funChecaCOD_CONS(QStringLiteral("06"), QStringLiteral("08")));
    EXPECT_FALSE(funChecaCOD_CONS(QStringLiteral("28"), QStringLiteral("09")));
    // The first argument decides which codes pass: 10 is refused for 29 but accepted for 55.
    EXPECT_TRUE(funChecaCOD_CONS(QStringLiteral("55"), QStringLiteral("10")));
    EXPECT_EQ(funStrZero(QStringLiteral("5"), 2), QStringLiteral("05"));
    // The width is a minimum, so longer text comes back uncut.
    EXPECT_EQ(funStrZero(QStringLiteral("123"), 2), QStringLiteral("123"));
}

// The rules themselves are tested with the shared fiscal checks; here what the writers' validator adds.
TEST(Validators, StateRegistrations)
{
    struct Case
    {
        const char *uf, *ie;
        bool expected;
    };
    // The registration is taken with outer spaces and in either case (" isento "), but the state
    // must match exactly: "sp" and " SP" fail with a number that passes for "SP". EX accepts
    // whatever is given here, even nothing, while an unknown state fails even with ISENTO.
    const Case cases[] = {
        {"SP", "110042490114", true},  {"SP", "P011004243002", true}, {"MT", "0013000001-9", true},
        {"SP", " isento ", true},      {"SP", "ISENTO", true},        {"EX", "ISENTO", true},
        {"EX", "12345", true},         {"EX", "", true},              {"SP", "110042490115", false},
        {"RJ", "99999994", false},     {"RJ", "", false},             {"XX", "99999993", false},
        {"XX", "ISENTO", false},       {"sp", "110042490114", false}, {" SP", "110042490114", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(funChecaIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), c.expected)
            << c.uf << " " << c.ie;
}

TEST(CodeTypes, ValueToText)
{
    using namespace efd;
    EXPECT_EQ(CodVerToStr(vlVersao100), QStringLiteral("001"));
    EXPECT_EQ(CodVerToStr(vlVersao119), QStringLiteral("020"));
    EXPECT_EQ(CodSitToStr(sdRegimeEspecNEsp), QStringLiteral("08"));
    EXPECT_EQ(GrupoTensaoToStr(gtB4b), QStringLiteral("14"));
    // A "Nenhum" value becomes empty text and raises no error.
    EXPECT_EQ(GrupoTensaoToStr(gtNenhum), QString());
    EXPECT_EQ(IndPerfilToStr(pfPerfilC), QStringLiteral("C"));
    EXPECT_EQ(IndPerfilToStr(pfNenhum), QString());
    EXPECT_EQ(MovimentoBensToStr(mbcOT), QStringLiteral("OT"));
    EXPECT_EQ(MotivoRessarcimentoToStr(mrNenhum), QString());
    EXPECT_EQ(MotivoRessarcimentoToStr(mrMotivo9), QStringLiteral("9"));
    EXPECT_EQ(IndicadorDeducaoToStr(tidOutros), QStringLiteral("9"));
    EXPECT_EQ(IndicadorProcessoToStr(tipJusticaEstadual), QStringLiteral("2"));
    EXPECT_EQ(TipoLigacaoToInt(tlTrifasico), 3);
    EXPECT_EQ(FinalidadeEmissaoDocEletToStr(fedcNaoDefinida), QString());
    EXPECT_EQ(FinalidadeEmissaoDocEletToStr(fedcNormalComAjuste), QStringLiteral("3"));
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(iedaNaoContribuinte), 9);
    EXPECT_EQ(FinEmissaoFatEletToStr(ffcAjuste), QStringLiteral("4"));
    EXPECT_EQ(FinEmissaoFatEletToStr(ffcNormal), QStringLiteral("0"));
    // The cast makes a value that no enumerator has; the conversion must throw, not return some
    // text.
    EXPECT_THROW(FinEmissaoFatEletToStr(TDOVaFinEmissaoFaturaEletronica(7)), EDOVaSPEDFiscalException);
}

TEST(CodeTypes, TextToValue)
{
    using namespace efd;
    EXPECT_EQ(StrToCodVer(QStringLiteral("017")), vlVersao116);
    // The text runs one ahead of the enumerator's number: "017" is 16.
    EXPECT_EQ(int(StrToCodVer(QStringLiteral("017"))), 16);
    // Three ways to miss: too short, a leading space, and one past "020", the text of vlVersao119.
    for (const char *bad : {"17", " 017", "021"})
    {
        try
        {
            StrToCodVer(QString::fromLatin1(bad));
            FAIL() << bad;
        }
        catch (const EDOVaSPEDFiscalException &e)
        {
            EXPECT_EQ(e.message(), QStringLiteral("Valor string inválido para TDOVaVersaoLeiauteSPEDFiscal: ") +
                                       QString::fromLatin1(bad));
        }
    }
    EXPECT_EQ(StrToTipoItem(QStringLiteral("99")), tiOutras);
    EXPECT_EQ(StrToTipoItem(QStringLiteral("07")), tiMaterialConsumo);
    // Unknown text falls back to a default here, whereas StrToCodVer and StrToMotInv throw.
    EXPECT_EQ(StrToTipoItem(QStringLiteral("x")), tiMercadoriaRevenda);
    EXPECT_EQ(StrToIndPgto(QStringLiteral("9")), tpSemPagamento);
    // Empty and unknown text can differ: for the signatory below, empty gives assNenhum and "abc"
    // gives assOutros.
    EXPECT_EQ(StrToIndPgto(QString()), tpNenhum);
    EXPECT_EQ(StrToIndPgto(QStringLiteral("1")), tpPrazo);
    EXPECT_EQ(StrToTpAssinante(QStringLiteral("abc")), assOutros);
    EXPECT_EQ(StrToTpAssinante(QString()), assNenhum);
    EXPECT_EQ(StrToIndOper(QStringLiteral("1")), tpSaidaPrestacao);
    EXPECT_EQ(StrToIndEmit(QStringLiteral("x")), edEmissaoPropria);
    EXPECT_EQ(StrToCodSit(QStringLiteral("02")), sdCancelado);
    EXPECT_EQ(StrToGrupoTensao(QString()), gtNenhum);
    EXPECT_EQ(StrToMotInv(QStringLiteral("06")), miControleMercadoriaSujeitaST);
    try
    {
        StrToMotInv(QStringLiteral("07"));
        FAIL();
    }
    catch (const EDOVaSPEDFiscalException &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("O motivo do inventário \"07\" não é um valor válido."));
    }
}
}
