#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_D_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "SpedMes.h"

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
const QString kChave = QStringLiteral("33240111222333000181570010000045211000045210");

class BlocoD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.Delimitador = QStringLiteral("|");
        d.CurMascara = QStringLiteral("#0.00");
        d.TrimString = true;
        d.OnError = [this](const QString &m) { reported << m; };
        d.Bloco_0 = &b0;
        start(QDate(2024, 1, 1), vlVersao116);
    }

    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, TDOVaIndPerfil perfil = pfPerfilB)
    {
        d.DT_INI = dtIni;
        d.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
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
        for (const auto &[reg, n] : counts)
            EXPECT_EQ(d.Contador(QLatin1String(reg)), n) << reg;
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

QString messageOf(const std::function<void()> &create)
{
    try
    {
        create();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}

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
             QStringLiteral("3304557"), QStringLiteral("12345678909"), {}, QStringLiteral("3550308")};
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
    z2->NUM_COO_FIN = 98800;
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
                  "|D355|11012025|005|001235|098800|151200,00|0,00|",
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
}
