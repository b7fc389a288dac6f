#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_D_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

// Block D: transport documents, passenger transport, communication bills and electronic communication invoices.
namespace blocod
{
const QString kChave = QStringLiteral("33240111222333000181570010000045211425405052");

class BlocoD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsped::ligaBloco(d, b0, reported);
        start(QDate(2024, 1, 1), vlVersao116);
    }

    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, TDOVaIndPerfil perfil = pfPerfilB)
    {
        testsped::mesDoBloco(d, dtIni);
        b0.Registro0000New()->COD_VER = versao;
        b0.Registro0000New()->IND_PERFIL = perfil;
    }

    // The lines of the whole block for what it holds now, D990 included.
    QStringList write()
    {
        d.Conteudo.clear();
        d.WriteRegistroD001();
        d.WriteRegistroD990();
        return d.Conteudo.toStringList();
    }

    void expectCounts(std::initializer_list<std::pair<const char *, int>> counts)
    {
        testsped::confereContadores(d, counts);
    }

    TRegistroD100 *transporte()
    {
        d.RegistroD001New()->IND_MOV = imComDados;
        TRegistroD100 *r = d.RegistroD100New();
        r->IND_OPER = tpEntradaAquisicao;
        r->IND_EMIT = edTerceiros;
        r->COD_PART = QStringLiteral("T1");
        r->COD_MOD = QStringLiteral("57");
        r->SER = QStringLiteral("1");
        r->NUM_DOC = QStringLiteral("4521");
        r->CHV_CTE = kChave;
        r->DT_DOC = QDate(2024, 1, 8);
        r->DT_A_P = QDate(2024, 1, 9);
        r->TP_CT_e = QStringLiteral("0");
        r->VL_DOC = Money(850);
        r->IND_FRT = tfPorContaDestinatario;
        r->VL_SERV = Money(850);
        r->VL_BC_ICMS = Money(850);
        r->VL_ICMS = Money(102);
        r->COD_MUN_ORIG = QStringLiteral("3304557");
        r->COD_MUN_DEST = QStringLiteral("3550308");
        return r;
    }

    TRegistroD500 *conta()
    {
        d.RegistroD001New()->IND_MOV = imComDados;
        TRegistroD500 *r = d.RegistroD500New();
        r->IND_OPER = tpEntradaAquisicao;
        r->IND_EMIT = edTerceiros;
        r->COD_PART = QStringLiteral("F9");
        r->COD_MOD = QStringLiteral("22");
        r->SER = QStringLiteral("U");
        r->NUM_DOC = QStringLiteral("55123");
        r->DT_DOC = QDate(2024, 1, 10);
        r->DT_A_P = QDate(2024, 1, 12);
        r->VL_DOC = Money::fromDouble(129.9);
        r->VL_SERV = Money::fromDouble(129.9);
        r->VL_BC_ICMS = Money::fromDouble(129.9);
        r->VL_ICMS = Money::fromDouble(32.48);
        return r;
    }

    TRegistroD700 *fatura()
    {
        d.RegistroD001New()->IND_MOV = imComDados;
        TRegistroD700 *r = d.RegistroD700New();
        r->IND_OPER = tpSaidaPrestacao;
        r->COD_MOD = QStringLiteral("62");
        r->SER = QStringLiteral("1");
        r->NUM_DOC = QStringLiteral("1234");
        r->DT_DOC = QDate(2024, 1, 15);
        r->VL_DOC = Money::fromDouble(99.9);
        r->VL_SERV = Money::fromDouble(99.9);
        r->VL_BC_ICMS = Money::fromDouble(99.9);
        r->VL_ICMS = Money::fromDouble(24.98);
        r->CHV_DOCe = kChave;
        r->COD_MUN_DEST = QStringLiteral("3550308");
        return r;
    }

    TRegistroD750 *consolidacao()
    {
        d.RegistroD001New()->IND_MOV = imComDados;
        TRegistroD750 *r = d.RegistroD750New();
        r->COD_MOD = QStringLiteral("62");
        r->SER = QStringLiteral("1");
        r->DT_DOC = QDate(2024, 1, 31);
        r->QTD_CONS = Money(250);
        r->IND_PREPAGO = fpgPosPago;
        r->VL_DOC = Money(25000);
        r->VL_SERV = Money(25000);
        r->VL_BC_ICMS = Money(25000);
        r->VL_ICMS = Money(6250);
        return r;
    }

    TBloco_0 b0;
    TBloco_D d;
    QStringList reported;
};

using testsped::mensagemDe;

QStringList regsOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.section(u'|', 1, 1);
    return out;
}

// The fields of a line after "|": REG first.
QStringList fieldsOf(const QString &line)
{
    QStringList f = line.split(u'|');
    return f.mid(1, f.size() - 2);
}

// A transport document with every kind of child, written in the layout's line order.
TEST_F(BlocoD, TransportDocumentWithEveryComplement)
{
    transporte();
    TRegistroD101 *r101 = d.RegistroD101New();
    r101->VL_FCP_UF_DEST = Money(1);
    r101->VL_ICMS_UF_DEST = Money::fromDouble(2.5);
    TRegistroD110 *r110 = d.RegistroD110New();
    r110->MUN_ITEM = 7;
    r110->COD_ITEM = QStringLiteral("SRV1");
    r110->VL_SERV = Money(800);
    r110->VL_OUT = Money(50);
    *d.RegistroD120New() = {QStringLiteral("3304557"), QStringLiteral("3550308"), QStringLiteral("ABC1D23"),
                            QStringLiteral("RJ")};
    *d.RegistroD120New() = {QStringLiteral("3550308"), QStringLiteral("3106200"), {}, {}};
    TRegistroD130 *r130 = d.RegistroD130New();
    r130->COD_PART_CONSG = QStringLiteral("C1");
    r130->IND_FRT_RED = frOutros;
    r130->COD_MUN_ORIG = QStringLiteral("3304557");
    r130->COD_MUN_DEST = QStringLiteral("3550308");
    r130->VEIC_ID = QStringLiteral("ABC1D23");
    r130->VL_LIQ_FRT = Money(700);
    r130->VL_DESP = Money(10);
    r130->VL_PEDG = Money::fromDouble(15.5);
    r130->VL_FRT = Money::fromDouble(725.5);
    r130->UF_ID = QStringLiteral("RJ");
    TRegistroD140 *r140 = d.RegistroD140New();
    r140->COD_PART_CONSG = QStringLiteral("C1");
    r140->COD_MUN_ORIG = QStringLiteral("3304557");
    r140->COD_MUN_DEST = QStringLiteral("3550308");
    r140->IND_VEIC = tvEmpuradorRebocador;
    r140->VEIC_ID = QStringLiteral("EMB77");
    r140->IND_NAV = tnCabotagem;
    r140->VIAGEM = QStringLiteral("12");
    r140->VL_FRT_LIQ = Money(300);
    r140->VL_DESP_PORT = Money(20);
    r140->VL_FRT_BRT = Money(320);
    r140->VL_FRT_MM = Money(8);
    TRegistroD150 *r150 = d.RegistroD150New();
    r150->COD_MUN_ORIG = QStringLiteral("3304557");
    r150->COD_MUN_DEST = QStringLiteral("3550308");
    r150->VEIC_ID = QStringLiteral("PR-ABC");
    r150->VIAGEM = QStringLiteral("3301");
    r150->IND_TFA = tipOutra;
    r150->VL_PESO_TX = Money(45);
    r150->VL_TX_TERR = Money(5);
    r150->VL_TX_ADV = Money::fromDouble(1.25);
    TRegistroD160 *r160 = d.RegistroD160New();
    *r160 = {QStringLiteral("D-1"), QStringLiteral("11222333000181"), QStringLiteral("99999993"),
             QStringLiteral("3304557"), QStringLiteral("12345678909"), {}, QStringLiteral("3550308"), {}, {}};
    *d.RegistroD161New() = {ttOutros, QStringLiteral("11222333000181"), QStringLiteral("99999993"),
                            QStringLiteral("3304557"), QStringLiteral("12345678909"), {}, QStringLiteral("3550308")};
    *d.RegistroD161New() = {ttRodoviario, {}, {}, QStringLiteral("3304557"), {}, {}, QStringLiteral("3550308")};
    TRegistroD162 *r162 = d.RegistroD162New();
    r162->COD_MOD = QStringLiteral("55");
    r162->SER = QStringLiteral("1");
    r162->NUM_DOC = QStringLiteral("998");
    r162->VL_DOC = Money(5000);
    r162->VL_MERC = Money(5000);
    r162->QTD_VOL = 12;
    r162->PESO_BRT = Money::fromDouble(340.5);
    r162->PESO_LIQ = Money(320);
    TRegistroD170 *r170 = d.RegistroD170New();
    r170->COD_PART_CONSG = QStringLiteral("C1");
    r170->COD_MUN_ORIG = QStringLiteral("3304557");
    r170->COD_MUN_DEST = QStringLiteral("3550308");
    r170->OTM = QStringLiteral("OTM9");
    r170->IND_NAT_FRT = nfNaoNegociavel;
    r170->VL_LIQ_FRT = Money(140);
    r170->VL_GRIS = Money(2);
    r170->VL_PDG = Money(3);
    r170->VL_OUT = Money(5);
    r170->VL_FRT = Money(150);
    r170->VEIC_ID = QStringLiteral("ABC1D23");
    r170->UF_ID = QStringLiteral("RJ");
    TRegistroD180 *r180 = d.RegistroD180New();
    r180->NUM_SEQ = QStringLiteral("1");
    r180->IND_EMIT = edTerceiros;
    r180->CNPJ_EMIT = QStringLiteral("11222333000181");
    r180->UF_EMIT = QStringLiteral("RJ");
    r180->IE_EMIT = QStringLiteral("99999993");
    r180->COD_MUN_ORIG = QStringLiteral("3304557");
    r180->CNPJ_CPF_TOM = QStringLiteral("12345678909");
    r180->UF_TOM = QStringLiteral("SP");
    r180->COD_MUN_DEST = QStringLiteral("3550308");
    r180->COD_MOD = QStringLiteral("57");
    r180->SER = QStringLiteral("1");
    r180->NUM_DOC = QStringLiteral("4521");
    r180->DT_DOC = QDate(2024, 1, 8);
    r180->VL_DOC = Money(850);
    TRegistroD190 *r190 = d.RegistroD190New();
    r190->CST_ICMS = QStringLiteral("000");
    r190->SetCFOP(QStringLiteral("2.353"));
    r190->ALIQ_ICMS = Money(12);
    r190->VL_OPR = Money(850);
    r190->VL_BC_ICMS = Money(850);
    r190->VL_ICMS = Money(102);
    TRegistroD195 *r195 = d.RegistroD195New();
    r195->COD_OBS = QStringLiteral("OB1");
    r195->TXT_COMPL = QStringLiteral("Frete com credito");
    TRegistroD197 *r197 = d.RegistroD197New();
    r197->COD_AJ = QStringLiteral("RJ10000001");
    r197->VL_BC_ICMS = Money(850);
    r197->ALIQ_ICMS = Money(12);
    r197->VL_ICMS = Money(102);

    EXPECT_EQ(write(), QStringList({
                           "|D001|0|",
                           "|D100|0|1|T1|57|00|1||4521|" + kChave +
                               "|08012024|09012024|0||850,00|0,00|1|850,00|850,00|102,00|0,00|||3304557|3550308|",
                           "|D101|1,00|2,50|0,00|",
                           "|D110|007|SRV1|800,00|50,00|",
                           "|D120|3304557|3550308|ABC1D23|RJ|",
                           "|D120|3550308|3106200|||",
                           "|D130|C1||9|3304557|3550308|ABC1D23|700,00|0,00|10,00|15,50|0,00|725,50|RJ|",
                           "|D140|C1|3304557|3550308|1|EMB77|1|12|300,00|20,00|0,00|0,00|320,00|8,00|",
                           "|D150|3304557|3550308|PR-ABC|3301|9|45,00|5,00|0,00|0,00|1,25|",
                           "|D160|D-1|11222333000181|99999993|3304557|12345678909||3550308|",
                           "|D161|9|11222333000181|99999993|3304557|12345678909||3550308|",
                           "|D161|0|||3304557|||3550308|",
                           "|D162|55|1|998||5000,00|5000,00|12|340,50|320,00|",
                           "|D170|C1||3304557|3550308|OTM9|1|140,00|2,00|3,00|5,00|150,00|ABC1D23|RJ|",
                           "|D180|1|1|11222333000181|RJ|99999993|3304557|12345678909|SP||3550308|57|1||4521|08012024|"
                           "850,00|",
                           "|D190|000|2353|12,00|850,00|850,00|102,00|0,00||",
                           "|D195|OB1|Frete com credito|",
                           "|D197|RJ10000001|||850,00|12,00|102,00|0,00|",
                           "|D990|19|",
                       }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectCounts({{"D100", 1}, {"D101", 1}, {"D110", 1}, {"D120", 2}, {"D130", 1}, {"D140", 1}, {"D150", 1},
                  {"D160", 1}, {"D161", 2}, {"D162", 1}, {"D170", 1}, {"D180", 1}, {"D190", 1}, {"D195", 1},
                  {"D197", 1}});
    // Writing does not empty the transport documents.
    EXPECT_EQ(d.RegistroD001()->RegistroD100.Count(), 1);
}

// Passenger transport, communication bills, their consolidations and the electronic invoices of layout "019".
TEST_F(BlocoD, OtherGroupsLinesInOrder)
{
    start(QDate(2025, 1, 1), vlVersao118, pfPerfilB);
    d.RegistroD001New()->IND_MOV = imComDados;
    TRegistroD300 *r300 = d.RegistroD300New();
    r300->COD_MOD = QStringLiteral("13");
    r300->SER = QStringLiteral("A");
    r300->SUB = QStringLiteral("1");
    r300->NUM_DOC_INI = QStringLiteral("1001");
    r300->NUM_DOC_FIN = QStringLiteral("1050");
    r300->CST_ICMS = QStringLiteral("000");
    r300->CFOP = QStringLiteral("5357");
    r300->ALIQ_ICMS = Money(12);
    r300->DT_DOC = QDate(2025, 1, 10);
    r300->VL_OPR = Money(500);
    r300->VL_SERV = Money(500);
    r300->VL_SEG = Money(2);
    r300->VL_BC_ICMS = Money(500);
    r300->VL_ICMS = Money(60);
    d.RegistroD301New()->NUM_DOC_CANC = QStringLiteral("1007");
    *d.RegistroD310New() = {QStringLiteral("3304557"), Money(500), Money(500), Money(60)};

    *d.RegistroD350New() = {QStringLiteral("2E"), QStringLiteral("MP-4000"), QStringLiteral("BE091234567890123456"),
                            QStringLiteral("1"), {}};
    TRegistroD355 *z = d.RegistroD355New();
    z->DT_DOC = QDate(2025, 1, 10);
    z->CRO = 5;
    z->CRZ = 1234;
    z->NUM_COO_FIN = 98765;
    z->GT_FIN = Money(150000);
    z->VL_BRT = Money(1200);
    *d.RegistroD360New() = {Money::fromDouble(7.8), Money(36)};
    TRegistroD365 *r365 = d.RegistroD365New();
    r365->COD_TOT_PAR = QStringLiteral("T12");
    r365->VLR_ACUM_TOT = Money(1200);
    r365->NR_TOT = QStringLiteral("01");
    *d.RegistroD370New() = {QStringLiteral("3304557"), Money(1200), 40, Money(1200), Money(144)};
    TRegistroD390 *r390 = d.RegistroD390New();
    r390->CST_ICMS = QStringLiteral("000");
    r390->CFOP = QStringLiteral("5357");
    r390->ALIQ_ICMS = Money(12);
    r390->VL_OPR = Money(1200);
    r390->VL_BC_ICMS = Money(1200);
    r390->VL_ICMS = Money(144);
    TRegistroD355 *z2 = d.RegistroD355New();
    z2->DT_DOC = QDate(2025, 1, 11);
    z2->CRO = 5;
    z2->CRZ = 1235;
    z2->NUM_COO_FIN = 1098800;
    z2->GT_FIN = Money(151200);

    TRegistroD400 *r400 = d.RegistroD400New();
    r400->COD_PART = QStringLiteral("AG1");
    r400->COD_MOD = QStringLiteral("18");
    r400->COD_SIT = sdCancelado;
    r400->NUM_DOC = QStringLiteral("77");
    r400->DT_DOC = QDate(2025, 1, 31);
    TRegistroD410 *r410 = d.RegistroD410New();
    r410->COD_MOD = QStringLiteral("13");
    r410->SER = QStringLiteral("A");
    r410->NUM_DOC_INI = QStringLiteral("2001");
    r410->NUM_DOC_FIN = QStringLiteral("2010");
    r410->DT_DOC = QDate(2025, 1, 31);
    r410->CST_ICMS = QStringLiteral("000");
    r410->CFOP = QStringLiteral("5357");
    r410->ALIQ_ICMS = Money(12);
    r410->VL_OPR = Money(300);
    r410->VL_SERV = Money(300);
    r410->VL_BC_ICMS = Money(300);
    r410->VL_ICMS = Money(36);
    d.RegistroD411New()->NUM_DOC_CANC = QStringLiteral("2005");
    *d.RegistroD420New() = {QStringLiteral("3304557"), Money(300), Money(300), Money(36)};

    conta()->TP_ASSINANTE = assResidencial;
    TRegistroD510 *item = d.RegistroD510New();
    item->NUM_ITEM = QStringLiteral("1");
    item->COD_ITEM = QStringLiteral("TEL01");
    item->COD_CLASS = QStringLiteral("0101");
    item->QTD = Money::fromDouble(1.5);
    item->UNID = QStringLiteral("UN");
    item->VL_ITEM = Money::fromDouble(129.9);
    item->CST_ICMS = QStringLiteral("0");
    item->CFOP = QStringLiteral("1303");
    item->VL_BC_ICMS = Money::fromDouble(129.9);
    item->ALIQ_ICMS = Money(25);
    item->VL_ICMS = Money::fromDouble(32.48);
    item->IND_REC = recTerceiroOutras;
    TRegistroD530 *r530 = d.RegistroD530New();
    r530->IND_SERV = spOutros;
    r530->DT_INI_SERV = QDate(2024, 12, 1);
    r530->DT_FIN_SERV = QDate(2024, 12, 31);
    r530->PER_FISCAL = QStringLiteral("122024");
    r530->COD_AREA = QStringLiteral("21");
    r530->TERMINAL = QStringLiteral("25551234");
    TRegistroD590 *r590 = d.RegistroD590New();
    r590->CST_ICMS = QStringLiteral("000");
    r590->CFOP = QStringLiteral("1303");
    r590->ALIQ_ICMS = Money(25);
    r590->VL_OPR = Money::fromDouble(129.9);
    r590->VL_BC_ICMS = Money::fromDouble(129.9);
    r590->VL_ICMS = Money::fromDouble(32.48);

    TRegistroD600 *r600 = d.RegistroD600New();
    r600->COD_MOD = QStringLiteral("22");
    r600->COD_MUN = QStringLiteral("3550308");
    r600->SER = QStringLiteral("1");
    r600->SUB = 5;
    r600->COD_CONS = 1;
    r600->QTD_CONS = 300;
    r600->DT_DOC = QDate(2025, 1, 31);
    r600->VL_DOC = Money(9000);
    r600->VL_SERV = Money(9000);
    r600->VL_BC_ICMS = Money(9000);
    r600->VL_ICMS = Money(2250);
    r600->VL_PIS = Money::fromDouble(58.5);
    r600->VL_COFINS = Money(270);
    TRegistroD610 *r610 = d.RegistroD610New();
    r610->COD_CLASS = 101;
    r610->COD_ITEM = QStringLiteral("TEL01");
    r610->QTD = Money::fromDouble(1.234);
    r610->UNID = QStringLiteral("UN");
    r610->VL_ITEM = Money(9000);
    r610->CST_ICMS = QStringLiteral("000");
    r610->CFOP = QStringLiteral("5303");
    r610->ALIQ_ICMS = Money(25);
    r610->VL_BC_ICMS = Money(9000);
    r610->VL_ICMS = Money(2250);
    r610->VL_PIS = Money::fromDouble(58.5);
    r610->VL_COFINS = Money(270);
    TRegistroD690 *r690 = d.RegistroD690New();
    r690->CST_ICMS = QStringLiteral("000");
    r690->CFOP = QStringLiteral("5303");
    r690->ALIQ_ICMS = Money(25);
    r690->VL_OPR = Money(9000);
    r690->VL_BC_ICMS = Money(9000);
    r690->VL_ICMS = Money(2250);

    TRegistroD695 *r695 = d.RegistroD695New();
    r695->COD_MOD = QStringLiteral("22");
    r695->SER = QStringLiteral("1");
    r695->NRO_ORD_INI = 12;
    r695->NRO_ORD_FIN = 480;
    r695->DT_DOC_INI = QDate(2025, 1, 1);
    r695->DT_DOC_FIN = QDate(2025, 1, 31);
    r695->NOM_MEST = QStringLiteral("MESTRE.001");
    r695->CHV_COD_DIG = QStringLiteral("0123456789abcdef0123456789abcdef");
    TRegistroD696 *r696 = d.RegistroD696New();
    r696->CST_ICMS = QStringLiteral("000");
    r696->CFOP = QStringLiteral("5303");
    r696->ALIQ_ICMS = Money(25);
    r696->VL_OPR = Money(100);
    r696->VL_BC_ICMS = Money(100);
    r696->VL_ICMS = Money(25);
    *d.RegistroD697New() = {QStringLiteral("S"), Money(100), Money(25)};

    fatura()->FIN_DOCe = ffcNormal;
    TRegistroD730 *r730 = d.RegistroD730New();
    r730->CST_ICMS = QStringLiteral("000");
    r730->CFOP = QStringLiteral("5303");
    r730->ALIQ_ICMS = Money(25);
    r730->VL_OPR = Money::fromDouble(99.9);
    r730->VL_BC_ICMS = Money::fromDouble(99.9);
    r730->VL_ICMS = Money::fromDouble(24.98);
    d.RegistroD731New()->VL_FCP_OP = Money::fromDouble(1.5);
    TRegistroD735 *r735 = d.RegistroD735New();
    r735->COD_OBS = QStringLiteral("OB2");
    r735->TXT_COMPL = QStringLiteral("Nota com ajuste");
    TRegistroD737 *r737 = d.RegistroD737New();
    r737->COD_AJ = QStringLiteral("SP10090001");
    r737->VL_BC_ICMS = Money::fromDouble(99.9);
    r737->ALIQ_ICMS = Money(25);
    r737->VL_ICMS = Money::fromDouble(24.98);

    consolidacao()->DED = Money(10);
    TRegistroD760 *r760 = d.RegistroD760New();
    r760->CST_ICMS = QStringLiteral("000");
    r760->CFOP = QStringLiteral("5303");
    r760->ALIQ_ICMS = Money(25);
    r760->VL_OPR = Money(25000);
    r760->VL_BC_ICMS = Money(25000);
    r760->VL_ICMS = Money(6250);
    d.RegistroD761New()->VL_FCP_OP = Money(3);
    TRegistroD760 *r760b = d.RegistroD760New();
    r760b->CST_ICMS = QStringLiteral("040");
    r760b->CFOP = QStringLiteral("5303");
    r760b->VL_OPR = Money(10);

    EXPECT_EQ(write(),
              QStringList({
                  "|D001|0|",
                  "|D300|13|A|1|1001|1050|000|5357|12,00|10012025|500,00|0,00|500,00|2,00|0,00|500,00|60,00|0,00|||",
                  "|D301|1007|",
                  "|D310|3304557|500,00|500,00|60,00|",
                  "|D350|2E|MP-4000|BE091234567890123456|1|",
                  "|D355|10012025|005|001234|098765|150000,00|1200,00|",
                  "|D360|7,80|36,00|",
                  "|D365|T12|1200,00|01||",
                  "|D370|3304557|1200,00|40|1200,00|144,00|",
                  "|D390|000|5357|12,00|1200,00|0,00|0,00|0,00|1200,00|144,00||",
                  "|D355|11012025|005|001235|1098800|151200,00|0,00|",
                  "|D400|AG1|18|02|||77|31012025|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                  "|D410|13|A||2001|2010|31012025|000|5357|12,00|300,00|0,00|300,00|300,00|36,00|",
                  "|D411|2005|",
                  "|D420|3304557|300,00|300,00|36,00|",
                  "|D500|0|1|F9|22|00|U||55123|10012024|12012024|129,90|0,00|129,90|0,00|0,00|0,00|129,90|32,48|||||3|",
                  "|D510|1|TEL01|0101|1,500|UN|129,90|0,00|000|1303|129,90|25,00|32,48|0,00|0,00|9||0,00|0,00||",
                  "|D530|9|01122024|31122024|122024|21|25551234|",
                  "|D590|000|1303|25,00|129,90|129,90|32,48|0,00|0,00|0,00||",
                  "|D600|22|3550308|0001|005|01|300|31012025|9000,00|0,00|9000,00|0,00|0,00|0,00|9000,00|2250,00|58,50|"
                  "270,00|",
                  "|D610|0101|TEL01|1,234|UN|9000,00|0,00|000|5303|25,00|9000,00|2250,00|0,00|0,00|0,00|58,50|270,00||",
                  "|D690|000|5303|25,00|9000,00|9000,00|2250,00|0,00|0,00|0,00||",
                  "|D695|22|1|000000012|000000480|01012025|31012025|MESTRE.001|0123456789abcdef0123456789abcdef|",
                  "|D696|000|5303|25,00|100,00|100,00|25,00|0,00|0,00|0,00||",
                  "|D697|0S|100,00|25,00|",
                  "|D700|1|0||62|00|1|000001234|15012024||99,90|0,00|99,90|0,00|0,00|0,00|99,90|24,98||||" + kChave +
                      "|0|0|||||||3550308||",
                  "|D730|000|5303|25,00|99,90|99,90|24,98|0,00||",
                  "|D731|1,50|",
                  "|D735|OB2|Nota com ajuste|",
                  "|D737|SP10090001|||99,90|25,00|24,98|0,00|",
                  "|D750|62|1|31012024|250|1|25000,00|25000,00|0,00|0,00|0,00|0,00|25000,00|6250,00|||10,00|",
                  "|D760|000|5303|25,00|25000,00|25000,00|6250,00|0,00||",
                  "|D761|3,00|",
                  "|D760|040|5303|0,00|10,00|0,00|0,00|0,00||",
                  "|D990|35|",
              }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectCounts({{"D300", 1}, {"D301", 1}, {"D310", 1}, {"D350", 1}, {"D355", 2}, {"D360", 1}, {"D365", 1},
                  {"D370", 1}, {"D390", 1}, {"D400", 1}, {"D410", 1}, {"D411", 1}, {"D420", 1}, {"D500", 1},
                  {"D510", 1}, {"D530", 1}, {"D590", 1}, {"D600", 1}, {"D610", 1}, {"D690", 1}, {"D695", 1},
                  {"D696", 1}, {"D697", 1}, {"D700", 1}, {"D730", 1}, {"D731", 1}, {"D735", 1}, {"D737", 1},
                  {"D750", 1}, {"D760", 2}, {"D761", 1}});
    // The electronic invoices are emptied once written; the other groups keep their registers.
    EXPECT_EQ(d.RegistroD001()->RegistroD700.Count(), 0);
    EXPECT_EQ(d.RegistroD001()->RegistroD750.Count(), 0);
    EXPECT_EQ(d.RegistroD001()->RegistroD500.Count(), 1);
    EXPECT_EQ(d.RegistroD001()->RegistroD600.Count(), 1);
}

// D110 names its missing parent; every other child fails with the list's index error. Nothing is created.
TEST_F(BlocoD, ChildrenNeedTheirParent)
{
    const QString indice = QStringLiteral("Índice da lista fora dos limites (-1)");
    EXPECT_EQ(mensagemDe([&] { d.RegistroD110New(); }),
              QStringLiteral("O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!"));
    for (const std::function<void()> &create : std::initializer_list<std::function<void()>>{
             [&] { d.RegistroD101New(); }, [&] { d.RegistroD161New(); }, [&] { d.RegistroD301New(); },
             [&] { d.RegistroD370New(); }, [&] { d.RegistroD411New(); }, [&] { d.RegistroD590New(); },
             [&] { d.RegistroD610New(); }, [&] { d.RegistroD697New(); }, [&] { d.RegistroD737New(); },
             [&] { d.RegistroD761New(); }})
        EXPECT_EQ(mensagemDe(create), indice);
    EXPECT_EQ(d.RegistroD001()->RegistroD100.Count(), 0);

    // A grandchild fails on whichever list is empty.
    d.RegistroD100New();
    EXPECT_EQ(mensagemDe([&] { d.RegistroD120New(); }), indice);
    EXPECT_EQ(mensagemDe([&] { d.RegistroD197New(); }), indice);
    EXPECT_EQ(d.RegistroD001()->RegistroD100.Last()->RegistroD110.Count(), 0);

    // The last parent at the time of the call.
    TRegistroD500 *primeira = d.RegistroD500New();
    TRegistroD500 *segunda = d.RegistroD500New();
    d.RegistroD590New();
    EXPECT_EQ(primeira->RegistroD590.Count(), 0);
    EXPECT_EQ(segunda->RegistroD590.Count(), 1);
}

// Without data only D001 and D990, whatever the tree holds; with data and an empty tree the same two lines.
TEST_F(BlocoD, OpeningWithoutData)
{
    d.RegistroD500New();
    d.RegistroD590New();
    EXPECT_EQ(write(), QStringList({"|D001|1|", "|D990|2|"}));
    expectCounts({{"D500", 0}, {"D590", 0}});
    d.LimpaRegistros();
    EXPECT_EQ(d.RegistroD001()->IND_MOV, imSemDados);
    d.RegistroD001New()->IND_MOV = imComDados;
    EXPECT_EQ(write(), QStringList({"|D001|0|", "|D990|2|"}));
}

// A cancelled, denied or voided document keeps its identification only (a voided number also loses its key); a
// regular one writes its zero amounts.
TEST_F(BlocoD, VoidDocumentsKeepTheirIdentification)
{
    const QString regular100 = "|D100|0|1|T1|57|00|1||4521|" + kChave +
                               "|08012024|09012024|0||0,00|0,00|1|0,00|0,00|0,00|0,00|||3304557|3550308|";
    const QString regular500 =
        QStringLiteral("|D500|0|1|F9|22|00|U||55123|10012024|12012024|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||");
    const struct
    {
        TDOVaCodSit sit;
        QString d100, d500;
    } cases[] = {
        {sdRegular, regular100, regular500},
        {sdCancelado, "|D100|0|1||57|02|1||4521|" + kChave + QString(16, u'|'),
         "|D500|0|1||22|02|U||55123|10012024" + QString(15, u'|')},
        {sdDoctoDenegado, "|D100|0|1||57|04|1||4521|" + kChave + QString(16, u'|'),
         "|D500|0|1||22|04|U||55123|10012024" + QString(15, u'|')},
        {sdDoctoNumInutilizada, "|D100|0|1||57|05|1||4521" + QString(17, u'|'),
         "|D500|0|1||22|05|U||55123|10012024" + QString(15, u'|')},
    };
    for (const auto &c : cases)
    {
        d.LimpaRegistros();
        TRegistroD100 *t = transporte();
        TRegistroD500 *b = conta();
        t->COD_SIT = c.sit;
        b->COD_SIT = c.sit;
        if (c.sit == sdRegular)
        {
            t->VL_DOC = t->VL_SERV = t->VL_BC_ICMS = t->VL_ICMS = Money();
            b->VL_DOC = b->VL_SERV = b->VL_BC_ICMS = b->VL_ICMS = Money();
        }
        const QStringList lines = write();
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[1], c.d100) << CodSitToStr(c.sit).toStdString();
        EXPECT_EQ(lines[2], c.d500) << CodSitToStr(c.sit).toStdString();
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// The period and the layout version shape the lines: D100's freight codes and municipalities, and the electronic
// invoices (none before "017", DED and the one-character codes from "019").
TEST_F(BlocoD, PeriodAndVersionGates)
{
    const struct
    {
        QDate ini;
        TDOVaIndFrt frete;
        int campos;
        const char *codigo;
    } d100[] = {
        {QDate(2012, 6, 1), tfPorContaEmitente, 22, "1"},   {QDate(2012, 7, 1), tfPorContaEmitente, 22, "0"},
        {QDate(2012, 6, 1), tfPorContaTerceiros, 22, "0"},  {QDate(2012, 7, 1), tfPorContaTerceiros, 22, "2"},
        {QDate(2012, 6, 1), tfNenhum, 22, ""},              {QDate(2012, 7, 1), tfNenhum, 22, ""},
        {QDate(2017, 12, 1), tfSemCobrancaFrete, 22, "9"},  {QDate(2018, 1, 1), tfProprioPorContaRemetente, 24, "0"},
    };
    for (const auto &c : d100)
    {
        start(c.ini, vlVersao116);
        d.LimpaRegistros();
        transporte()->IND_FRT = c.frete;
        const QStringList campos = fieldsOf(write()[1]);
        const std::string caso = c.ini.toString(Qt::ISODate).toStdString() + " " + c.codigo;
        EXPECT_EQ(campos.size() - 1, c.campos) << caso;
        EXPECT_EQ(campos.value(16), QLatin1String(c.codigo)) << caso;
        EXPECT_EQ(campos.last(), c.campos == 24 ? QStringLiteral("3550308") : QString()) << caso;
    }

    const struct
    {
        TDOVaVersaoLeiauteSPEDFiscal versao;
        int d700, d750;
        const char *finalidade, *pis;
    } versoes[] = {
        {vlVersao115, 0, 0, "", ""},
        {vlVersao116, 30, 15, "", "0,00"},
        {vlVersao117, 30, 15, "", "0,00"},
        {vlVersao118, 31, 16, "0", ""},
    };
    for (const auto &v : versoes)
    {
        start(QDate(2024, 1, 1), v.versao);
        d.LimpaRegistros();
        fatura();
        consolidacao();
        const QStringList lines = write();
        const std::string caso = CodVerToStr(v.versao).toStdString();
        if (v.d700 == 0)
        {
            EXPECT_EQ(lines, QStringList({"|D001|0|", "|D990|2|"})) << caso;
            expectCounts({{"D700", 0}, {"D750", 0}});
            EXPECT_EQ(d.RegistroD001()->RegistroD700.Count(), 1);
            EXPECT_EQ(d.RegistroD001()->RegistroD750.Count(), 1);
            continue;
        }
        ASSERT_EQ(regsOf(lines), QStringList({"D001", "D700", "D750", "D990"})) << caso;
        const QStringList f700 = fieldsOf(lines[1]), f750 = fieldsOf(lines[2]);
        EXPECT_EQ(f700.size() - 1, v.d700) << caso;
        EXPECT_EQ(f700[22], QLatin1String(v.finalidade)) << caso;
        EXPECT_EQ(f700[23], QStringLiteral("0")) << caso;
        EXPECT_EQ(f700.last(), v.d700 == 31 ? QString() : QStringLiteral("3550308")) << caso;
        EXPECT_EQ(f750.size() - 1, v.d750) << caso;
        EXPECT_EQ(f750[4], QStringLiteral("250")) << caso;
        EXPECT_EQ(f750[14], QLatin1String(v.pis)) << caso;
        EXPECT_EQ(f750[15], QLatin1String(v.pis)) << caso;
        expectCounts({{"D700", 1}, {"D750", 1}});
    }
}

// Numbers beyond their layout's size are cut to it and reported.
TEST_F(BlocoD, NumbersBeyondTheLayoutAreCutAndReported)
{
    transporte();
    TRegistroD110 *item = d.RegistroD110New();
    item->MUN_ITEM = 1234;
    item->COD_ITEM = QStringLiteral("SRV1");
    *d.RegistroD350New() = {QStringLiteral("2E"), QStringLiteral("MP-4000"), QStringLiteral("BE09"),
                            QStringLiteral("1"), {}};
    TRegistroD355 *z = d.RegistroD355New();
    z->DT_DOC = QDate(2024, 1, 10);
    z->CRZ = 1234567;
    const QStringList lines = write();
    EXPECT_EQ(lines[2], QStringLiteral("|D110|123|SRV1|0,00|0,00|"));
    EXPECT_EQ(lines[4], QStringLiteral("|D355|10012024|000|123456|000000|0,00|0,00|"));
    EXPECT_EQ(reported, QStringList({"(D-D110) O campo NUM_ITEM \"1234\" excede o tamanho de 3 dígitos do leiaute!",
                                     "(D-D355) O campo CRZ \"1234567\" excede o tamanho de 6 dígitos do leiaute!"}));
}

// A derived block writes the analytic totals its own way: the transport writer calls it through the virtual slot.
class BlocoDSemTotais : public TBloco_D
{
protected:
    void WriteRegistroD190(TRegistroD100 &r) override { RegistroD190Count += 100 * r.RegistroD190.Count(); }
};

TEST(BlocoDDerivado, AnalyticTotalsThroughTheVirtualWriter)
{
    TBloco_0 b0;
    BlocoDSemTotais d;
    d.Delimitador = QStringLiteral("|");
    d.Bloco_0 = &b0;
    d.RegistroD001New()->IND_MOV = imComDados;
    d.RegistroD100New();
    d.RegistroD190New();
    d.RegistroD195New();
    d.WriteRegistroD001();
    EXPECT_EQ(regsOf(d.Conteudo.toStringList()), QStringList({"D001", "D100", "D195"}));
    EXPECT_EQ(d.Contador(QStringLiteral("D190")), 100);
}

// The CFOP of an analytic total is kept without blanks and punctuation.
TEST_F(BlocoD, AnalyticTotalCfopDropsPunctuation)
{
    TRegistroD190 r;
    for (const char *cfop : {"5.933", "5 933", "(5-933)", "5,933/"})
    {
        r.SetCFOP(QLatin1String(cfop));
        EXPECT_EQ(r.CFOP(), QStringLiteral("5933")) << cfop;
    }
    r.SetCFOP(QStringLiteral("1.102"));
    r.SetCFOP(QStringLiteral("1102"));
    EXPECT_EQ(r.CFOP(), QStringLiteral("1102"));
}

// The two checks of an electronic invoice go to the error hook; the invoice is written all the same.
TEST_F(BlocoD, InvoiceChecksAreReportedOnly)
{
    const struct
    {
        const char *modelo;
        TDOVaCodSit sit;
        QStringList mensagens;
    } cases[] = {
        {"62", sdRegular, {}},
        {"62", sdRegimeEspecNEsp, {}},
        {"55", sdCancelado,
         {QStringLiteral("Registro D700: O código do modelo \"55\" não está na lista de valores válidos \"[62]\"!"),
          QStringLiteral("Registro D700: O código da situação do documento fiscal \"02\" não está na lista de valores "
                         "válidos \"[00, 08]\"!")}},
    };
    for (const auto &c : cases)
    {
        d.LimpaRegistros();
        reported.clear();
        TRegistroD700 *r = fatura();
        r->COD_MOD = QLatin1String(c.modelo);
        r->COD_SIT = c.sit;
        r->FIN_DOCe = ffcNormal;
        EXPECT_EQ(regsOf(write()), QStringList({"D001", "D700", "D990"})) << c.modelo;
        EXPECT_EQ(reported, c.mensagens) << c.modelo;
    }
}

// Profile A refuses the daily consolidations before any of their lines; the groups before them are already written.
// Without a consolidation profile A writes the bill-keeping volumes.
TEST_F(BlocoD, DailyConsolidationIsRefusedUnderProfileA)
{
    start(QDate(2024, 1, 1), vlVersao116, pfPerfilA);
    transporte();
    d.RegistroD600New()->COD_MOD = QStringLiteral("22");
    d.RegistroD695New()->COD_MOD = QStringLiteral("22");
    d.Conteudo.clear();
    EXPECT_EQ(mensagemDe([&] { d.WriteRegistroD001(); }),
              QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    EXPECT_EQ(regsOf(d.Conteudo.toStringList()), QStringList({"D001", "D100"}));
    expectCounts({{"D600", 0}, {"D695", 0}});

    d.LimpaRegistros();
    d.RegistroD001New()->IND_MOV = imComDados;
    d.RegistroD695New()->COD_MOD = QStringLiteral("22");
    EXPECT_EQ(regsOf(write()), QStringList({"D001", "D695", "D990"}));
}

// The official fields of every block D register after REG (Guia Prático EFD ICMS/IPI 3.1.8), in order.
const QMap<QString, QString> kOficialD = {
    {"D100", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC CHV_CTE DT_DOC DT_A_P TP_CT-e CHV_CTE_REF "
             "VL_DOC VL_DESC IND_FRT VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF COD_CTA COD_MUN_ORIG COD_MUN_DEST"},
    {"D101", "VL_FCP_UF_DEST VL_ICMS_UF_DEST VL_ICMS_UF_REM"},
    {"D110", "NUM_ITEM COD_ITEM VL_SERV VL_OUT"},
    {"D120", "COD_MUN_ORIG COD_MUN_DEST VEIC_ID UF_ID"},
    {"D130", "COD_PART_CONSG COD_PART_RED IND_FRT_RED COD_MUN_ORIG COD_MUN_DEST VEIC_ID VL_LIQ_FRT VL_SEC_CAT VL_DESP "
             "VL_PEDG VL_OUT VL_FRT UF_ID"},
    {"D140", "COD_PART_CONSG COD_MUN_ORIG COD_MUN_DEST IND_VEIC VEIC_ID IND_NAV VIAGEM VL_FRT_LIQ VL_DESP_PORT "
             "VL_DESP_CAR_DESC VL_OUT VL_FRT_BRT VL_FRT_MM"},
    {"D150", "COD_MUN_ORIG COD_MUN_DEST VEIC_ID VIAGEM IND_TFA VL_PESO_TX VL_TX_TERR VL_TX_RED VL_OUT VL_TX_ADV"},
    {"D160", "DESPACHO CNPJ_CPF_REM IE_REM COD_MUN_ORI CNPJ_CPF_DEST IE_DEST COD_MUN_DEST"},
    {"D161", "IND_CARGA CNPJ_CPF_COL IE_COL COD_MUN_COL CNPJ_CPF_ENTG IE_ENTG COD_MUN_ENTG"},
    {"D162", "COD_MOD SER NUM_DOC DT_DOC VL_DOC VL_MERC QTD_VOL PESO_BRT PESO_LIQ"},
    {"D170", "COD_PART_CONSG COD_PART_RED COD_MUN_ORIG COD_MUN_DEST OTM IND_NAT_FRT VL_LIQ_FRT VL_GRIS VL_PDG VL_OUT "
             "VL_FRT VEIC_ID UF_ID"},
    {"D180", "NUM_SEQ IND_EMIT CNPJ_CPF_EMIT UF_EMIT IE_EMIT COD_MUN_ORIG CNPJ_CPF_TOM UF_TOM IE_TOM COD_MUN_DEST "
             "COD_MOD SER SUB NUM_DOC DT_DOC VL_DOC"},
    {"D190", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS"},
    {"D195", "COD_OBS TXT_COMPL"},
    {"D197", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},
    {"D300", "COD_MOD SER SUB NUM_DOC_INI NUM_DOC_FIN CST_ICMS CFOP ALIQ_ICMS DT_DOC VL_OPR VL_DESC VL_SERV VL_SEG "
             "VL_OUT_DESP VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS COD_CTA"},
    {"D301", "NUM_DOC_CANC"},
    {"D310", "COD_MUN_ORIG VL_SERV VL_BC_ICMS VL_ICMS"},
    {"D350", "COD_MOD ECF_MOD ECF_FAB ECF_CX"},
    {"D355", "DT_DOC CRO CRZ NUM_COO_FIN GT_FIN VL_BRT"},
    {"D360", "VL_PIS VL_COFINS"},
    {"D365", "COD_TOT_PAR VLR_ACUM_TOT NR_TOT DESCR_NR_TOT"},
    {"D370", "COD_MUN_ORIG VL_SERV QTD_BILH VL_BC_ICMS VL_ICMS"},
    {"D390", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ISSQN ALIQ_ISSQN VL_ISSQN VL_BC_ICMS VL_ICMS COD_OBS"},
    {"D400", "COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC VL_DOC VL_DESC VL_SERV VL_BC_ICMS VL_ICMS VL_PIS "
             "VL_COFINS COD_CTA"},
    {"D410", "COD_MOD SER SUB NUM_DOC_INI NUM_DOC_FIN DT_DOC CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_DESC VL_SERV "
             "VL_BC_ICMS VL_ICMS"},
    {"D411", "NUM_DOC_CANC"},
    {"D420", "COD_MUN_ORIG VL_SERV VL_BC_ICMS VL_ICMS"},
    {"D500", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC DT_A_P VL_DOC VL_DESC VL_SERV "
             "VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS VL_COFINS COD_CTA TP_ASSINANTE"},
    {"D510", "NUM_ITEM COD_ITEM COD_CLASS QTD UNID VL_ITEM VL_DESC CST_ICMS CFOP VL_BC_ICMS ALIQ_ICMS VL_ICMS "
             "VL_BC_ICMS_UF VL_ICMS_UF IND_REC COD_PART VL_PIS VL_COFINS COD_CTA"},
    {"D530", "IND_SERV DT_INI_SERV DT_FIN_SERV PER_FISCAL COD_AREA TERMINAL"},
    {"D590", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_UF VL_ICMS_UF VL_RED_BC COD_OBS"},
    {"D600", "COD_MOD COD_MUN SER SUB COD_CONS QTD_CONS DT_DOC VL_DOC VL_DESC VL_SERV VL_SERV_NT VL_TERC VL_DA "
             "VL_BC_ICMS VL_ICMS VL_PIS VL_COFINS"},
    {"D610", "COD_CLASS COD_ITEM QTD UNID VL_ITEM VL_DESC CST_ICMS CFOP ALIQ_ICMS VL_BC_ICMS VL_ICMS VL_BC_ICMS_UF "
             "VL_ICMS_UF VL_RED_BC VL_PIS VL_COFINS COD_CTA"},
    {"D690", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_UF VL_ICMS_UF VL_RED_BC COD_OBS"},
    {"D695", "COD_MOD SER NRO_ORD_INI NRO_ORD_FIN DT_DOC_INI DT_DOC_FIN NOM_MEST CHV_COD_DIG"},
    {"D696", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_UF VL_ICMS_UF VL_RED_BC COD_OBS"},
    {"D697", "UF VL_BC_ICMS VL_ICMS"},
    {"D700", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER NUM_DOC DT_DOC DT_E_S VL_DOC VL_DESC VL_SERV VL_SERV_NT "
             "VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS VL_COFINS CHV_DOCe FIN_DOCe TIP_FAT COD_MOD_DOC_REF "
             "CHV_DOCe_REF HASH_DOC_REF SER_DOC_REF NUM_DOC_REF MES_DOC_REF COD_MUN_DEST DED"},
    {"D730", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS"},
    {"D731", "VL_FCP_OP"},
    {"D735", "COD_OBS TXT_COMPL"},
    {"D737", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},
    {"D750", "COD_MOD SER DT_DOC QTD_CONS IND_PREPAGO VL_DOC VL_SERV VL_SERV_NT VL_TERC VL_DESC VL_DA VL_BC_ICMS "
             "VL_ICMS VL_PIS VL_COFINS DED"},
    {"D760", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS"},
    {"D761", "VL_FCP_OP"},
};

// Every table of block D (D100 and D500 have one per form of their line) writes the official fields in order for a
// 2025 file of layout "019"; a written number carries the layout's decimals.
TEST(BlocoDLeiaute, TablesFollowTheOfficialLayout)
{
    testsped::confereLeiaute(TBloco_D::Tabelas(), kOficialD, {vlVersao118, QDate(2025, 1, 1)});
}

// A month of the golden files' store, written into a folder of its own.
class BlocoDArquivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testsped::abreJaneiro2024(sped, dir.path(), reported);
    }

    QStringList linhasDoArquivo() const
    {
        return QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    TDOVaSPEDFiscal sped;
    QStringList reported;
};

QStringList comecandoPor(const QStringList &lines, const char *prefixo)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.startsWith(QLatin1String(prefixo)))
            out << l;
    return out;
}

// Block D as the SPED generation fills it: without bills D001 without data; with a telecommunication bill one D500
// followed by its D590. Written whole with block 9's pairs.
TEST_F(BlocoDArquivo, GenerationBlock)
{
    const struct
    {
        bool comConta;
        QStringList bloco, pares;
    } cases[] = {
        {false, {"|D001|1|", "|D990|2|"}, {"|9900|D001|1|", "|9900|D990|1|"}},
        {true,
         {"|D001|0|",
          "|D500|0|1|F9|22|00|U||55123|10012024|12012024|129,90|0,00|129,90|0,00|0,00|0,00|129,90|32,48||||||",
          "|D590|000|1303|25,00|129,90|129,90|32,48|0,00|0,00|0,00||", "|D990|4|"},
         {"|9900|D001|1|", "|9900|D500|1|", "|9900|D590|1|", "|9900|D990|1|"}},
    };
    for (const auto &c : cases)
    {
        testsped::abreJaneiro2024(sped, dir.path(), reported);
        TBloco_D &d = sped.Bloco_D();
        if (c.comConta)
        {
            d.RegistroD001New()->IND_MOV = imComDados;
            TRegistroD500 *conta = d.RegistroD500New();
            conta->IND_OPER = StrToIndOper(QStringLiteral("0"));
            conta->IND_EMIT = StrToIndEmit(QStringLiteral("1"));
            conta->COD_PART = QStringLiteral("F9");
            conta->COD_MOD = QStringLiteral("22");
            conta->COD_SIT = StrToCodSit(QStringLiteral("00"));
            conta->SER = QStringLiteral("U");
            conta->NUM_DOC = QStringLiteral("55123");
            conta->DT_DOC = QDate(2024, 1, 10);
            conta->DT_A_P = QDate(2024, 1, 12);
            conta->VL_DOC = Money::fromDouble(129.9);
            conta->VL_SERV = Money::fromDouble(129.9);
            conta->VL_BC_ICMS = Money::fromDouble(129.9);
            conta->VL_ICMS = Money::fromDouble(32.48);
            TRegistroD590 *total = d.RegistroD590New();
            total->CST_ICMS = QStringLiteral("000");
            total->CFOP = QStringLiteral("1303");
            total->ALIQ_ICMS = Money(25);
            total->VL_OPR = Money::fromDouble(129.9);
            total->VL_BC_ICMS = Money::fromDouble(129.9);
            total->VL_ICMS = Money::fromDouble(32.48);
        }
        sped.SaveFileTXT();
        const QStringList lines = linhasDoArquivo();
        EXPECT_EQ(comecandoPor(lines, "|D"), c.bloco);
        EXPECT_EQ(comecandoPor(lines, "|9900|D"), c.pares);
        EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
        // The registers do not survive the file.
        EXPECT_EQ(d.RegistroD001()->RegistroD500.Count(), 0);
        EXPECT_EQ(d.RegistroD001()->IND_MOV, imSemDados);
    }
}

// Hooks set through the file component reach the block: the D510 after hook writes its line after the items of
// every bill (also of a bill without items), the D100 before hook once with an empty list; neither is counted.
TEST_F(BlocoDArquivo, HookLinesAreWrittenButNotCounted)
{
    sped.EventsBloco_D().OnBeforeWriteRegistroD100 = [](QString &l) { l = QStringLiteral("|INICIO D100"); };
    sped.EventsBloco_D().OnAfterWriteRegistroD510 = [](QString &l) { l = QStringLiteral("|FIM D510"); };
    sped.EventsBloco_D().OnWriteRegistroD510 = [](QString &l) { l += QStringLiteral("|X"); };
    int antes = 0;
    sped.EventsBloco_D().OnBeforeWriteRegistroD510 = [&antes](QString &) { ++antes; };
    TBloco_D &d = sped.Bloco_D();
    d.RegistroD001New()->IND_MOV = imComDados;
    for (const char *num : {"1", "2"})
    {
        TRegistroD500 *conta = d.RegistroD500New();
        conta->COD_PART = QStringLiteral("F9");
        conta->COD_MOD = QStringLiteral("22");
        conta->NUM_DOC = QLatin1String(num);
        conta->DT_DOC = QDate(2024, 1, 10);
    }
    d.RegistroD510New()->NUM_ITEM = QStringLiteral("1");
    sped.SaveFileTXT();
    const QStringList lines = linhasDoArquivo();
    const QStringList bloco = lines.mid(lines.indexOf(QStringLiteral("|D001|0|")), 8);
    EXPECT_EQ(regsOf(bloco),
              QStringList({"D001", "INICIO D100", "D500", "FIM D510", "D500", "D510", "FIM D510", "D990"}));
    EXPECT_TRUE(bloco[5].endsWith(QStringLiteral("|X|"))) << bloco[5].toStdString();
    EXPECT_EQ(bloco.last(), QStringLiteral("|D990|5|"));
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(comecandoPor(lines, "|9900|D"),
              QStringList({"|9900|D001|1|", "|9900|D500|2|", "|9900|D510|1|", "|9900|D990|1|"}));
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size() - 3));
}

// A consolidation under profile A stops the file: the previous file stays, nothing else is left in the folder.
TEST_F(BlocoDArquivo, ProfileAConsolidationLeavesThePreviousFile)
{
    sped.SaveFileTXT();
    const QByteArray anterior = testfiles::readBytes(sped.Path() + sped.Arquivo());
    ASSERT_FALSE(anterior.isEmpty());

    testsped::abreJaneiro2024(sped, dir.path(), reported);
    sped.SetLinhasBuffer(1);
    sped.Bloco_D().RegistroD001New()->IND_MOV = imComDados;
    sped.Bloco_D().RegistroD600New()->COD_MOD = QStringLiteral("22");
    EXPECT_EQ(mensagemDe([&] { sped.SaveFileTXT(); }),
              QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    EXPECT_EQ(testfiles::readBytes(sped.Path() + sped.Arquivo()), anterior);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{sped.Arquivo()});
    EXPECT_EQ(sped.Bloco_D().RegistroD001()->RegistroD600.Count(), 0);
}
}
