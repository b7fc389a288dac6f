/*
 * Checks the rules that turn values into the printed words of a DANFE by calling them directly,
 * with no report and no file. The first test covers the free formatting functions, the second the
 * setters that adjust or ignore what they are given, and the last two the methods that build item
 * columns and additional texts from a note in memory. Each of these last three tests changes one
 * configuration object, and the last also one note, step by step. An expectation there depends on
 * the settings and fields left by the lines above it, so the lines cannot be reordered freely.
 */
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/DOVaNFeDANFEClass.h"
#include "nfe/model/pcnNFe.h"

#include <gtest/gtest.h>

namespace
{
TEST(DanfeFormato, NumbersDocumentsAndPhonesWhateverTheLocale)
{
    EXPECT_EQ(danfefmt::mascara(1234.5, QStringLiteral(",0.00")), "1.234,50");
    // The two "0" places are a minimum and the "#" places print just the digits the value has, so
    // 1234567.891 gets three decimals and no trailing zeros.
    EXPECT_EQ(danfefmt::mascara(1234567.891, QStringLiteral("#,###,##0.00########")), "1.234.567,891");
    EXPECT_EQ(danfefmt::aliquota(2.5), "2,50");
    // A rate has two decimals at least and more when the value needs them: 2.5 becomes 2,50 but
    // 0.1234 keeps its four.
    EXPECT_EQ(danfefmt::aliquota(0.1234), "0,1234");
    EXPECT_EQ(danfefmt::decimais(2, 3), "2,000");
    EXPECT_EQ(danfefmt::numero(1500), "1500");
    EXPECT_EQ(danfefmt::numero(-1.5), "-1,5");
    EXPECT_EQ(danfefmt::cnpjCpf(QStringLiteral("12345678000195")), "12.345.678/0001-95");
    // Input that already carries the mask comes out the same, while a length that fits neither
    // document, like the four digits below, comes back without one.
    EXPECT_EQ(danfefmt::cnpjCpf(QStringLiteral("123.456.789-09")), "123.456.789-09");
    EXPECT_EQ(danfefmt::cnpjCpf(QStringLiteral("1234")), "1234");
    // The CEP is a number here and has lost its leading zero, so 1310100 must be padded to eight
    // digits before the hyphen goes in.
    EXPECT_EQ(danfefmt::cep(1310100), "01310-100");
    // Eleven digits starting with 0 are a trunk prefix and a ten-digit phone: the 0 is dropped.
    // The next case has eleven digits too, but no leading 0, and keeps all of them.
    EXPECT_EQ(danfefmt::fone(QStringLiteral("01133334444")), "(11)3333-4444");
    EXPECT_EQ(danfefmt::fone(QStringLiteral("11 98888-7777")), "(11)98888-7777");
    EXPECT_EQ(danfefmt::fone(QStringLiteral("33334444")), "3333-4444");
    EXPECT_EQ(danfefmt::dataHora(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), "05/03/2024 07:08:09");
}

TEST(DanfeConfiguracao, SettersKeepTheirRules)
{
    TDOVaNFeDANFEClass d;
    d.SetNumCopias(3);
    // A negative count is ignored rather than stored as zero, so the 3 set before it stays.
    d.SetNumCopias(-1);
    EXPECT_EQ(d.NumCopias(), 3);
    // One path sets two values: it is trimmed, then split into the folder, with its final slash,
    // and the file name.
    d.SetPathPDF(QStringLiteral(" /tmp/danfes/nota.pdf "));
    EXPECT_EQ(d.PathPDFArmazenado(), "/tmp/danfes/");
    EXPECT_EQ(d.NomeDocumento(), "nota.pdf");
    d.SetPathPDF(QString());
    EXPECT_EQ(d.PathPDFArmazenado(), "/tmp/danfes/");
    // A bare name gets the extension; a name that brings a folder, as below, moves the folder
    // setting too.
    d.SetNomeDocumento(QStringLiteral("danfe"));
    EXPECT_EQ(d.NomeDocumento(), "danfe.pdf");
    d.SetNomeDocumento(QStringLiteral("/tmp/outra/x.pdf"));
    EXPECT_EQ(d.PathPDF(), "/tmp/outra/");
    EXPECT_EQ(d.NomeDocumento(), "x.pdf");

    // Values out of range are replaced without an error: 9 reads back as 4 and -2 as 0.
    d.CasasDecimais.SetqCom(9);
    d.CasasDecimais.SetvUnCom(-2);
    EXPECT_EQ(d.CasasDecimais.qCom(), 4);
    EXPECT_EQ(d.CasasDecimais.vUnCom(), 0);

    // The percentage takes effect when the custom mode is already set, so the mode has to come
    // first; given before it, the value still reads 0.
    d.SetTributosPercentualPersonalizado(12);
    EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
    d.SetTributosPercentual(ptPersonalizado);
    d.SetTributosPercentualPersonalizado(12);
    EXPECT_EQ(d.ManterVTribPerc(10, 100, 200), 12);
    d.SetTributosPercentual(ptValorNF);
    EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
    // Against the note's value the share is 10 / 200 = 5 %; in custom mode the same call gave the
    // fixed 12 whatever the amounts.
    EXPECT_EQ(d.ManterVTribPerc(10, 100, 200), 5);

    // Both names reach one setting.
    d.NFeCancelada = true;
    EXPECT_TRUE(d.Cancelada);
    d.Protocolo = QStringLiteral("135");
    EXPECT_EQ(d.ProtocoloNFe, "135");
}

TEST(DanfeRegras, ItemColumns)
{
    TDOVaNFeDANFEClass d;
    d.CasasDecimais.SetqCom(3);
    // A whole quantity prints with neither decimals nor grouping; a fraction brings in the three
    // configured decimals and the thousands point.
    EXPECT_EQ(d.FormatarQuantidade(2), "2");
    EXPECT_EQ(d.FormatarQuantidade(1500), "1500");
    EXPECT_EQ(d.FormatarQuantidade(1500.5), "1.500,500");
    EXPECT_EQ(d.ManterQuantidades(2, 0), "2,000");
    // The second quantity gets its own line, and a zero one, as above, leaves no empty line
    // behind.
    EXPECT_EQ(d.ManterQuantidades(2, 24), "2,000\r\n24,000");
    EXPECT_EQ(d.ManterUnidades(QStringLiteral(" CX "), QStringLiteral("UN")), "CX\r\nUN");
    d.CasasDecimais.Formato = tdetMascara;
    d.CasasDecimais.MaskvUnCom = QStringLiteral(",0.000");
    EXPECT_EQ(d.FormatarValorUnitario(1234.5), "1.234,500");

    d.ImprimeCodigoEan = true;
    // The text "SEM GTIN" counts as no bar code, so the column falls back to the trimmed internal
    // code.
    EXPECT_EQ(d.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral(" 42 ")), "42");
    EXPECT_EQ(d.ManterCodigo(QStringLiteral(" 7891234567895 "), QStringLiteral("42")), "7891234567895");
    EXPECT_EQ(d.ManterVprod(Money(100), Money(10)), "100,00");
    d.ImprimeTotalLiquido = true;
    EXPECT_EQ(d.ManterVprod(Money(100), Money(10)), "90,00");
    // For a Simples Nacional issuer the CSOSN is printed, except that CST 61 takes its place.
    EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn102, cst61), "61");
    EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn102, cst00), "102");
    EXPECT_EQ(d.ManterCst(crtRegimeNormal, csosn102, cst00), "00");
    EXPECT_EQ(d.ManterdvTotTrib(Money(5)), "0,00");
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("12345678000195")), " CNPJ: 12.345.678/0001-95");
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("12345678909")), " CPF: 123.456.789-09");

    // The discount is 5 on 25 x 2 = 50, which is 10 in percent mode. A quantity of zero makes that
    // base zero, and the result must be 0 instead of a division by it.
    EXPECT_EQ(d.ManterVDesc(Money(5), 25, 2), 5);
    d.ImprimeDescPorPercentual = true;
    EXPECT_EQ(d.ManterVDesc(Money(5), 25, 2), 10);
    EXPECT_EQ(d.ManterVDesc(Money(5), 25, 0), 0);
    d.ImprimeDescAcrescItem = idaiComValor;
    EXPECT_FALSE(d.ManterColunaDesconto(Money()));
    EXPECT_TRUE(d.ManterColunaDesconto(Money(1)));
}

TEST(DanfeRegras, ItemDetailsAndAdditionalTexts)
{
    TDOVaNFeDANFEClass d;
    TNFe n;
    n.infNFe.Versao = 4.0;
    TDetCollectionItem &item = n.Det.New();
    item.Prod.xProd = QStringLiteral("CANETA");
    item.Prod.vProd = Money(200);
    item.Prod.vFrete = Money(50);
    item.Imposto.vTotTrib = Money(20);
    // The "|" marks a line break and the ";" in the order number below is treated alike: with line
    // breaks in details turned off, both become " - ".
    item.infAdProd = QStringLiteral(" cor azul|caixa ");
    item.Prod.xPed = QStringLiteral("P;1");
    item.Prod.nItemPed = QStringLiteral("3");
    d.QuebraLinhaEmDetalhamentos = false;
    d.ImprimeXPedNItemPed = true;
    EXPECT_EQ(d.ManterXProd(n, 0), "CANETA - cor azul - caixa - N.Pedido = P - 1  N.Item = 3");
    // The note has one item, so index 1 is past the end and gives an empty text.
    EXPECT_EQ(d.ManterXProd(n, 1), "");

    d.ExibeTotalTributosItem = true;
    d.SetTributosPercentual(ptPersonalizado);
    EXPECT_EQ(d.ManterValAprox(n, 0), " - Val Aprox Tributos: 20,00 (10,00%)");
    d.SetTributosPercentual(ptValorNF);
    // The base now includes the freight: 20 / (200 + 50) = 8 %, against 20 / 200 = 10 % above.
    EXPECT_EQ(d.ManterValAprox(n, 0), " - Val Aprox Tributos: 20,00 (8,00%)");

    TMedCollectionItem &med = item.Prod.med.New();
    med.cProdANVISA = QStringLiteral("1234567890123");
    med.vPMC = Money(12);
    EXPECT_EQ(d.ManterMedicamentos(n, 0), " - Registro ANVISA 1234567890123 - PMC: R$12,00 - ");
    // The layout version picks the fields: under 3.1 the lot and quantity are printed, and the
    // ANVISA code, though still filled, is left out.
    n.infNFe.Versao = 3.1;
    med.nLote = QStringLiteral("L1");
    med.qLote = Money(2);
    EXPECT_EQ(d.ManterMedicamentos(n, 0), " - LOTE: L1 - QTD: 2,000 - PMC: R$12,00 - ");

    TComb &c = item.Prod.comb;
    c.cProdANP = 210203001;
    c.UFcons = QStringLiteral("SP");
    c.encerrante.nBico = 2;
    c.encerrante.vEncIni = Money(100);
    c.encerrante.vEncFin = Money(150);
    EXPECT_EQ(d.ManterCombustivel(n, 0), " - CÓD. PRODUTO ANP: 210203001 - UF DE CONSUMO: SP - ENCERRANTE - BICO: 2 - "
                                         "TANQUE: 0 - NO INÍCIO: 100,000 - NO FINAL: 150,000 - ");

    // The start and the reason were not filled, so their labels are printed with blanks after
    // them.
    n.Ide.tpEmis = teDPEC;
    EXPECT_EQ(d.ManterContingencia(n), "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA "
                                       "FEDERAL DO BRASIL|DATA/HORA INÍCIO:  |MOTIVO CONTINGÊNCIA:  |");
    n.Ide.tpEmis = teSVCAN;
    EXPECT_EQ(d.ManterContingencia(n), "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|");

    TprocRefCollectionItem &p1 = n.InfAdic.procRef.New();
    p1.nProc = QStringLiteral("111");
    TprocRefCollectionItem &p2 = n.InfAdic.procRef.New();
    p2.nProc = QStringLiteral("222");
    p2.indProc = ipJusticaFederal;
    EXPECT_EQ(d.ManterProcreferenciado(n), "PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: SEFAZ|PROCESSO OU ATO "
                                           "CONCESSÓRIO Nº: 222 - ORIGEM: JUSTIÇA FEDERAL| ");

    // Digits 21 and 22 of the key hold the model, 65 in this one and 55 in the next, and decide
    // between "NFCe" and "NFe". The key is printed in groups of four.
    n.Ide.NFref.New().refNFe = QStringLiteral("35240112345678000195650010000000011301948286");
    n.Ide.NFref.New().refNFe = QStringLiteral("35240112345678000195550010000000021301948299");
    EXPECT_EQ(d.ManterDocreferenciados(n),
              "NFCe Ref.:(3524 0112 3456 7800 0195 6500 1000 0000 0113 0194 8286), NFe Ref.:(3524 0112 3456 7800 "
              "0195 5500 1000 0000 0213 0194 8299) - ");

    d.ExibeCampoDePagamento = eipAdicionais;
    TpagCollectionItem &din = n.pag.New();
    din.vPag = Money(10);
    TpagCollectionItem &chq = n.pag.New();
    chq.tPag = fpCheque;
    // The raw value counts ten-thousandths, so 55000 is 5,50.
    chq.vPag = Money::fromRaw(55000);
    EXPECT_EQ(d.ManterPagamentos(n), "Pagamento(s): (Dinheiro R$10,00, Cheque R$5,50) - ");

    n.InfAdic.infAdFisco = QStringLiteral("Fisco\r\n");
    EXPECT_EQ(d.ManterInfAdFisco(n), "Fisco|");
    n.InfAdic.obsCont.New() = {QStringLiteral("Campo"), QStringLiteral("Texto")};
    EXPECT_EQ(d.ManterInfContr(n), "Campo: Texto| ");
    d.ImprimeInfContr = false;
    EXPECT_EQ(d.ManterInfContr(n), "");
}
}
