/*
 * Runs whole EFD-Contribuições files through the component: documents are put into blocks A, C and
 * D, saved to a temporary directory and read back as lines, block totals and 9900 counters. One
 * way is salva, which writes everything at once; the other drives the steps singly, from
 * IniciaGeracao through WriteBloco_A or WriteBloco_C to WriteBloco_9 and CancelaGeracao. A save
 * uses up the documents, so each round builds them anew. The closing test needs no file and
 * compares the field tables with a written-out copy of the layout.
 */
#include "EpcArquivoTeste.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using testepc::dinheiro;
using testepc::linesOf;
using testepc::linhas;

// Holds one component that writes to a directory of its own. Register 0000 is filled completely,
// so that a test can expect an empty reported list.
class EpcBlocos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is written when the
        // directory could not be made.
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedPisCofins.Txt"));
        sped.SetOnError([this](const QString &m) { reported << m; });
        // Pins today's date, so results do not depend on the day the tests run. It lies after the
        // latest period used, April 2025.
        sped.SetHoje([] { return QDate(2025, 12, 31); });
        periodo(2024, 3);
        epc::TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = epc::vlVersao320;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->COD_MUN = 3304557;
        r->IND_ATIV = epc::indAtivComercio;
    }

    // Sets both ends of the month, the last day coming from the calendar: periodo(2012, 6) ends on
    // the 30th, periodo(2012, 7) on the 31st.
    void periodo(int y, int m)
    {
        sped.SetDT_INI(QDate(y, m, 1));
        sped.SetDT_FIN(QDate(y, m, QDate(y, m, 1).daysInMonth()));
    }

    // Nothing is put between the two parts, so Path() has to end with a separator although SetPath
    // was given the directory without one.
    QString file() const { return sped.Path() + sped.Arquivo(); }
    // Writes the file and reads it back. Saving empties the blocks: a test that calls this again
    // builds its documents anew and sees none of the earlier ones.
    QStringList salva()
    {
        sped.SaveFileTXT();
        return linesOf(file());
    }

    static QString message(const std::function<void()> &f) { return testepc::mensagem(f); }

    // The service bill as the generation fills it: taken from a third party, one item with CST 50.
    void servico(const char *num, double valor)
    {
        // The bill goes under the last A010, so one has to exist. Its COFINS amounts stay unset
        // and appear as 0,00 in the A100 line, although the item carries them.
        epc::TRegistroA100 *d = sped.Bloco_A().RegistroA100New();
        d->IND_OPER = epc::itoContratado;
        d->IND_EMIT = epc::iedfTerceiro;
        d->COD_PART = QStringLiteral("11444777000161");
        d->COD_SIT = epc::sdfRegular;
        d->NUM_DOC = QLatin1String(num);
        d->DT_DOC = QDate(2024, 3, 5);
        d->DT_EXE_SERV = QDate(2024, 3, 4);
        d->VL_DOC = dinheiro(valor);
        d->IND_PGTO = epc::tpPrazo;
        d->VL_BC_PIS = dinheiro(valor);
        // The factor is 1.65 percent, so a value of 1000 gives 16,50. The item's ALIQ_PIS holds
        // the percentage itself and is written 1,6500.
        d->VL_PIS = dinheiro(valor * 0.0165);
        epc::TRegistroA170 *i = sped.Bloco_A().RegistroA170New();
        i->NUM_ITEM = 1;
        i->COD_ITEM = QStringLiteral("SERV01");
        i->VL_ITEM = dinheiro(valor);
        i->NAT_BC_CRED = epc::bccAqServUtiComoInsumo;
        i->IND_ORIG_CRED = epc::opcMercadoInterno;
        i->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
        i->VL_BC_PIS = dinheiro(valor);
        i->ALIQ_PIS = 1.65;
        i->VL_PIS = dinheiro(valor * 0.0165);
        i->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
        i->VL_BC_COFINS = dinheiro(valor);
        i->ALIQ_COFINS = 7.6;
        i->VL_COFINS = dinheiro(valor * 0.076);
    }

    QTemporaryDir m_dir;
    epc::TDOVaSPEDPisCofins sped;
    QStringList reported;
};

TEST_F(EpcBlocos, BlockAOfTheGenerationsMonth)
{
    // Gives 0 in A001; an untouched block writes 1 instead, as D does below.
    sped.Bloco_A().RegistroA001New()->IND_MOV = epc::imComDados;
    sped.Bloco_A().RegistroA010New()->CNPJ = QStringLiteral("11222333000181");
    servico("123", 1000);
    const QStringList lines = salva();
    // A990 is 5 because it counts itself along with A001, A010, A100 and A170. The 9900 lines
    // repeat the counter of each register of the block, A990 included.
    EXPECT_EQ(linhas(lines, {"A", "9900|A"}),
              QStringList({"|A001|0|", "|A010|11222333000181|",
                           "|A100|0|1|11444777000161|00|||123||05032024|04032024|1000,00|1|0,00|1000,00|16,50|0,00|"
                           "0,00|0,00|0,00|0,00|",
                           "|A170|1|SERV01||1000,00|0,00|03|0|50|1000,00|1,6500|16,50|50|1000,00|7,6000|76,00|||",
                           "|A990|5|", "|9900|A001|1|", "|9900|A010|1|", "|9900|A100|1|", "|9900|A170|1|",
                           "|9900|A990|1|"}));
    // Untouched blocks are their two lines.
    EXPECT_EQ(linhas(lines, {"D", "9900|D"}),
              QStringList({"|D001|1|", "|D990|2|", "|9900|D001|1|", "|9900|D990|1|"}));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// A cancelled document keeps its number and its non-zero amounts; another situation stops the file.
TEST_F(EpcBlocos, ServiceDocumentSituations)
{
    epc::TBloco_A &a = sped.Bloco_A();
    a.RegistroA001New()->IND_MOV = epc::imComDados;
    a.RegistroA010New()->CNPJ = QStringLiteral("11222333000181");
    epc::TRegistroA100 *d = a.RegistroA100New();
    d->COD_SIT = epc::sdfCancelado;
    d->NUM_DOC = QStringLiteral("77");
    // The key, the two dates and the payment form are filled in to show that a cancelled A100
    // drops them: their fields are empty in the line.
    d->CHV_NFSE = QStringLiteral("NFSE77");
    d->DT_DOC = QDate(2024, 3, 5);
    d->DT_EXE_SERV = QDate(2024, 3, 5);
    d->IND_PGTO = epc::tpPrazo;
    d->VL_DOC = dinheiro(150);
    d->VL_PIS = QVariant(QMetaType::fromType<double>()); // a null variant counts as unset
    // Zero leaves the field empty here, whereas the regular bill made by servico shows 0,00 for
    // its unset discount.
    d->VL_DESC = 0.0;
    EXPECT_EQ(linhas(salva(), {"A100"}), QStringList({"|A100|0|0||02|||77||||150,00||||||||||"}));

    // The save above used up the tree, so block, establishment and document are built again for
    // the refused situation.
    a.RegistroA001New()->IND_MOV = epc::imComDados;
    a.RegistroA010New()->CNPJ = QStringLiteral("11222333000181");
    a.RegistroA100New()->COD_SIT = epc::sdfInutilizado;
    // Without New the call gives back the document just created, and the message names its number
    // 78.
    a.RegistroA100()->NUM_DOC = QStringLiteral("78");
    EXPECT_EQ(message([this] { sped.SaveFileTXT(); }),
              QStringLiteral("(A-100) Documento 78: a situação \"05\" não é aceita no registro A100; informe 00 "
                             "(regular) ou 02 (cancelado)!"));
}

// Data in block A or C without an establishment stops the file; children need their parent.
TEST_F(EpcBlocos, MissingParents)
{
    // A first save that succeeds provides the bytes to compare with: a save that fails later must
    // leave the existing file unchanged.
    sped.SaveFileTXT();
    const QByteArray antes = testfiles::readBytes(file());
    // The first round is for block A, the second for block C. The two New calls return different
    // types, so the cast to their base TOpenBlocos gives the conditional a single type through
    // which IND_MOV is set.
    for (int bloco = 0; bloco < 2; ++bloco)
    {
        (bloco == 0 ? static_cast<epc::TOpenBlocos *>(sped.Bloco_A().RegistroA001New())
                    : static_cast<epc::TOpenBlocos *>(sped.Bloco_C().RegistroC001New()))
            ->IND_MOV = epc::imComDados;
        EXPECT_EQ(message([this] { sped.SaveFileTXT(); }), QStringLiteral("Índice da lista fora dos limites (-1)"));
        EXPECT_EQ(testfiles::readBytes(file()), antes);
    }
    epc::TBloco_A &a = sped.Bloco_A();
    // The rule also holds at creation: without an A010 there is no A100, and with an A010 but no
    // A100 an item is refused.
    EXPECT_EQ(message([&a] { a.RegistroA100New(); }), QStringLiteral("Índice da lista fora dos limites (-1)"));
    a.RegistroA010New();
    EXPECT_EQ(message([&a] { a.RegistroA170New(); }), QStringLiteral("Índice da lista fora dos limites (-1)"));
    EXPECT_EQ(a.RegistroA001()->RegistroA010.Last()->RegistroA100.Count(), 0);
}

// Documents added between passes land under the last establishment written; counters run over the passes.
TEST_F(EpcBlocos, BlockAInPasses)
{
    epc::TBloco_A &a = sped.Bloco_A();
    a.RegistroA001New()->IND_MOV = epc::imComDados;
    a.RegistroA010New()->CNPJ = QStringLiteral("11222333000181");
    servico("1", 10);
    servico("2", 10);
    // Begins a file that is written in steps. Each WriteBloco_A then adds only what came since the
    // pass before; otherwise A100 would count more than 5.
    sped.IniciaGeracao();
    // False leaves the block open: A990 is not written yet and more documents can follow.
    sped.WriteBloco_A(false);
    // No new A010 is made here. The establishment of the first pass takes these bills as well and
    // its line is not repeated, which is why A010 ends at 2.
    servico("3", 10);
    servico("4", 10);
    sped.WriteBloco_A(false);
    a.RegistroA010New()->CNPJ = QStringLiteral("11444777000161");
    servico("5", 10);
    // True closes the block with A990. Its 14 is made of A001, two A010, five A100, five A170 and
    // A990 itself.
    sped.WriteBloco_A(true);
    EXPECT_EQ(a.RegistroA010Count, 2);
    EXPECT_EQ(a.RegistroA100Count, 5);
    // The 9900 lines show the totals of all passes, so block 9 has to come after the last one.
    sped.WriteBloco_9();
    const QStringList lines = linesOf(file());
    EXPECT_EQ(linhas(lines, {"A001", "A010", "A990", "9900|A"}),
              QStringList({"|A001|0|", "|A010|11222333000181|", "|A010|11444777000161|", "|A990|14|",
                           "|9900|A001|1|", "|9900|A010|2|", "|9900|A100|5|", "|9900|A170|5|", "|9900|A990|1|"}));
    // A second file starts its counters over.
    sped.CancelaGeracao();
    EXPECT_EQ(a.RegistroA100Count, 0);
}
// The documents as the generation fills them: an NF-e with its items, a cancelled NFC-e with its consolidation,
// an energy bill.
void documentos(epc::TBloco_C &c)
{
    // Children attach to the last document created, so the order of the calls is the structure:
    // both C170 belong to the NF-e, C175 to the NFC-e, and C501 and C505 to the energy bill.
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    epc::TRegistroC010 *est = c.RegistroC010New();
    est->CNPJ = QStringLiteral("11222333000181");
    est->IND_ESCRI = epc::IndEscriIndividualizado;
    epc::TRegistroC100 *nfe = c.RegistroC100New();
    nfe->IND_OPER = epc::tpEntradaAquisicao;
    nfe->IND_EMIT = epc::edTerceiros;
    nfe->COD_PART = QStringLiteral("11444777000161");
    nfe->COD_MOD = QStringLiteral("55");
    nfe->SER = QStringLiteral("1");
    nfe->NUM_DOC = QStringLiteral("4567");
    nfe->CHV_NFE = QStringLiteral("33240311444777000161550010000045671301993946");
    nfe->DT_DOC = QDate(2024, 3, 4);
    nfe->DT_E_S = QDate(2024, 3, 5);
    nfe->VL_DOC = Money::fromDouble(300);
    nfe->IND_PGTO = epc::tpPrazo;
    nfe->VL_MERC = Money::fromDouble(300);
    nfe->IND_FRT = epc::tfSemCobrancaFrete;
    nfe->VL_PIS = Money::fromDouble(4.95);
    nfe->VL_COFINS = Money::fromDouble(22.8);
    for (int i = 1; i <= 2; ++i)
    {
        epc::TRegistroC170 *it = c.RegistroC170New();
        it->NUM_ITEM = QString::number(i);
        it->COD_ITEM = QStringLiteral("000123");
        it->QTD = 2.5;
        it->UNID = QStringLiteral("UN");
        it->VL_ITEM = Money::fromDouble(150);
        it->CST_ICMS = epc::sticmsTributadaIntegralmente;
        it->CFOP = QStringLiteral("1102");
        it->CST_IPI = epc::stipiEntradaRecuperacaoCredito;
        it->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
        it->VL_BC_PIS = 150.0;
        it->ALIQ_PIS_PERC = 1.65;
        // A null quantity gives an empty field, and so does the COFINS quantity that is never
        // touched: in both groups two empty fields stand between the percentage and the tax
        // amount.
        it->QUANT_BC_PIS = QVariant();
        // 150 at 1.65 percent is 2.475, which the line rounds to 2,48. The two items thus show
        // 4,96 together against 4,95 in the document.
        it->VL_PIS = 2.475;
        it->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
        it->VL_BC_COFINS = 150.0;
        it->ALIQ_COFINS_PERC = 7.6;
        it->VL_COFINS = 11.4;
    }
    epc::TRegistroC100 *nfce = c.RegistroC100New();
    nfce->IND_OPER = epc::tpSaidaPrestacao;
    nfce->COD_PART = QStringLiteral("CONSUMIDOR");
    nfce->COD_MOD = QStringLiteral("65");
    // A cancelled C100 keeps its operation, issuer, model, situation, series, number and key.
    // Unlike A100 it drops the amount, here 20, along with the participant and the date.
    nfce->COD_SIT = epc::sdfCancelado;
    nfce->SER = QStringLiteral("1");
    nfce->NUM_DOC = QStringLiteral("123");
    nfce->CHV_NFE = QStringLiteral("33240311222333000181650010000001231301949503");
    nfce->DT_DOC = QDate(2024, 3, 6);
    nfce->VL_DOC = Money::fromDouble(20);
    // The consolidation keeps its values although its document is cancelled: 20 at 1.65 percent is
    // 0.33 and at 7.6 percent 1.52.
    epc::TRegistroC175 *cons = c.RegistroC175New();
    cons->CFOP = QStringLiteral("5102");
    cons->VL_OPR = 20.0;
    cons->CST_PIS = epc::stpisValorAliquotaNormal;
    cons->VL_BC_PIS = 20.0;
    cons->ALIQ_PIS = 1.65;
    cons->VL_PIS = 0.33;
    cons->CST_COFINS = epc::stcofinsValorAliquotaNormal;
    cons->VL_BC_COFINS = 20.0;
    cons->ALIQ_COFINS = 7.6;
    cons->VL_COFINS = 1.52;
    epc::TRegistroC500 *luz = c.RegistroC500New();
    luz->COD_PART = QStringLiteral("LIGHT");
    // Codes and numbers are filled with zeros on writing: model 6 becomes 06, number 4567 becomes
    // 000004567 and the unset subseries 000.
    luz->COD_MOD = QStringLiteral("6");
    luz->NUM_DOC = 4567;
    luz->DT_DOC = QDate(2024, 3, 10);
    luz->DT_ENT = QDate(2024, 3, 12);
    luz->VL_DOC = Money::fromDouble(500);
    luz->COD_INF = QStringLiteral("000001");
    luz->VL_PIS = Money::fromDouble(8.25);
    luz->VL_COFINS = Money::fromDouble(38);
    epc::TRegistroC501 *pis = c.RegistroC501New();
    pis->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
    pis->VL_ITEM = Money::fromDouble(500);
    pis->NAT_BC_CRED = epc::bccEnergiaEletricaTermica;
    pis->VL_BC_PIS = Money::fromDouble(500);
    pis->ALIQ_PIS = Money::fromDouble(1.65);
    pis->VL_PIS = Money::fromDouble(8.25);
    epc::TRegistroC505 *cofins = c.RegistroC505New();
    cofins->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
    cofins->VL_ITEM = Money::fromDouble(500);
    cofins->NAT_BC_CRED = epc::bccEnergiaEletricaTermica;
    cofins->VL_BC_COFINS = Money::fromDouble(500);
    cofins->ALIQ_COFINS = Money::fromDouble(7.6);
    cofins->VL_COFINS = Money::fromDouble(38);
}

TEST_F(EpcBlocos, BlockCOfTheGenerationsMonth)
{
    documentos(sped.Bloco_C());
    const QStringList lines = salva();
    // C990 is 11: ten lines from C001 to C505 plus itself. The 9900 pairs count over all
    // documents, hence 2 for C100 and 2 for C170.
    EXPECT_EQ(linhas(lines, {"C", "9900|C"}),
              QStringList({
                  "|C001|0|",
                  "|C010|11222333000181|2|",
                  "|C100|0|1|11444777000161|55|00|1|4567|33240311444777000161550010000045671301993946|04032024|"
                  "05032024|300,00|1|0,00|0,00|300,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|4,95|22,80|0,00|0,00|",
                  "|C170|1|000123||2,50000|UN|150,00|0,00|0|000|1102||0,00|0,00|0,00|0,00|0,00|0,00|0|00||||"
                  "|50|150,00|1,6500|||2,48|50|150,00|7,6000|||11,40||",
                  "|C170|2|000123||2,50000|UN|150,00|0,00|0|000|1102||0,00|0,00|0,00|0,00|0,00|0,00|0|00||||"
                  "|50|150,00|1,6500|||2,48|50|150,00|7,6000|||11,40||",
                  "|C100|1|0||65|02|1|123|33240311222333000181650010000001231301949503|||||||||||||||||||||",
                  "|C175|5102|20,00||01|20,00|1,6500|||0,33|01|20,00|7,6000|||1,52|||",
                  "|C500|LIGHT|06|00||000|000004567|10032024|12032024|500,00|0,00|000001|8,25|38,00||",
                  "|C501|50|500,00|04|500,00|1,6500|8,25||",
                  "|C505|50|500,00|04|500,00|7,6000|38,00||",
                  "|C990|11|",
                  "|9900|C001|1|", "|9900|C010|1|", "|9900|C100|2|", "|9900|C170|2|", "|9900|C175|1|",
                  "|9900|C500|1|", "|9900|C501|1|", "|9900|C505|1|", "|9900|C990|1|",
              }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}
// The generation's telecom bill.
void conta(epc::TBloco_D &d, const char *modelo)
{
    // Builds one bill with its PIS and COFINS items. The model is a parameter because the plain
    // month uses 21 and the period change of D500 uses 22. The document date stays in March 2024
    // whatever the period of the file.
    d.RegistroD001New()->IND_MOV = epc::imComDados;
    d.RegistroD010New()->CNPJ = QStringLiteral("11222333000181");
    epc::TRegistroD500 *b = d.RegistroD500New();
    b->IND_EMIT = epc::iedfTerceiro;
    b->COD_PART = QStringLiteral("TELECOM");
    b->COD_MOD = QLatin1String(modelo);
    b->SER = QStringLiteral("U");
    b->SUB = 1;
    b->NUM_DOC = 123;
    b->DT_DOC = QDate(2024, 3, 8);
    b->VL_DOC = Money::fromDouble(200);
    b->VL_SERV = Money::fromDouble(200);
    b->COD_INF = QStringLiteral("000004");
    b->VL_PIS = Money::fromDouble(3.3);
    b->VL_COFINS = Money::fromDouble(15.2);
    epc::TRegistroD501 *p = d.RegistroD501New();
    p->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
    p->VL_ITEM = Money::fromDouble(200);
    p->NAT_BC_CRED = epc::bccAqServUtiComoInsumo;
    p->VL_BC_PIS = Money::fromDouble(200);
    p->ALIQ_PIS = Money::fromDouble(1.65);
    p->VL_PIS = Money::fromDouble(3.3);
    // NAT_BC_CRED stays unset here, so D505 has an empty field where D501 writes 03.
    epc::TRegistroD505 *c = d.RegistroD505New();
    c->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
    c->VL_ITEM = Money::fromDouble(200);
    c->VL_BC_COFINS = Money::fromDouble(200);
    c->ALIQ_COFINS = Money::fromDouble(7.6);
    c->VL_COFINS = Money::fromDouble(15.2);
}

TEST_F(EpcBlocos, BlockDOfTheGenerationsMonth)
{
    conta(sped.Bloco_D(), "21");
    const QStringList lines = salva();
    // The D500 line of March 2024 ends with the COFINS amount 15,20; the key field that can follow
    // it belongs to later periods. D990 is 6, five registers plus itself.
    EXPECT_EQ(linhas(lines, {"D", "9900|D"}),
              QStringList({"|D001|0|", "|D010|11222333000181|",
                           "|D500|0|1|TELECOM|21|00|U|001|000000123|08032024||200,00|0,00|200,00|0,00|0,00|0,00|0,00|"
                           "0,00|000004|3,30|15,20|",
                           "|D501|50|200,00|03|200,00|1,6500|3,30||", "|D505|50|200,00||200,00|7,6000|15,20||",
                           "|D990|6|", "|9900|D001|1|", "|9900|D010|1|", "|9900|D500|1|", "|9900|D501|1|",
                           "|9900|D505|1|", "|9900|D990|1|"}));
    // Untouched blocks are their two lines.
    EXPECT_EQ(linhas(lines, {"A", "9900|A"}),
              QStringList({"|A001|1|", "|A990|2|", "|9900|A001|1|", "|9900|A990|1|"}));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Fields that come and go with the period or the layout version, and code lists that changed.
TEST_F(EpcBlocos, PeriodAndVersionGates)
{
    // One case: period and layout version, the function that fills the block and the one register
    // to look at. A null linha means that the register must be absent from the file.
    struct Caso
    {
        const char *nome;
        int ano, mes;
        epc::TDOVaVersaoLeiauteSPEDContribuicoes versao;
        std::function<void(epc::TDOVaSPEDPisCofins &)> preenche;
        const char *reg;
        QString linha;
    };
    // The same payment value has two codes: 9 in June 2012 and 2 in July 2012. The layout version
    // is equal in both cases, so the period alone decides.
    auto c100 = [](epc::TDOVaIndPgto pgto)
    {
        return [pgto](epc::TDOVaSPEDPisCofins &s)
        {
            epc::TBloco_C &c = s.Bloco_C();
            c.RegistroC001New()->IND_MOV = epc::imComDados;
            c.RegistroC010New();
            epc::TRegistroC100 *d = c.RegistroC100New();
            d->COD_MOD = QStringLiteral("55");
            d->NUM_DOC = QStringLiteral("1");
            d->IND_PGTO = pgto;
        };
    };
    // Here the period is equal and the version decides: KEY closes the line under layout 006,
    // while layout 005 has one field less.
    auto c500 = [](epc::TDOVaSPEDPisCofins &s)
    {
        epc::TBloco_C &c = s.Bloco_C();
        c.RegistroC001New()->IND_MOV = epc::imComDados;
        c.RegistroC010New();
        epc::TRegistroC500 *b = c.RegistroC500New();
        b->COD_MOD = QStringLiteral("06");
        b->CHV_DOCe = QStringLiteral("KEY");
    };
    // C860 is written for May 2015 and left out for April 2015. The SAT number is filled to nine
    // digits, the first and last document numbers to six.
    auto c860 = [](epc::TDOVaSPEDPisCofins &s)
    {
        epc::TBloco_C &c = s.Bloco_C();
        c.RegistroC001New()->IND_MOV = epc::imComDados;
        c.RegistroC010New();
        epc::TRegistroC860 *e = c.RegistroC860New();
        e->COD_MOD = QStringLiteral("59");
        e->NR_SAT = 1234;
        e->DOC_INI = 1;
        e->DOC_FIM = 250;
    };
    // Freight on the issuer's account is 1 in June 2012 and 0 in July 2012. In June the issuer's
    // own transport has no code and gives an empty field, while no freight gives 9.
    auto d100 = [](epc::TDOVaIndFrt frt)
    {
        return [frt](epc::TDOVaSPEDPisCofins &s)
        {
            epc::TBloco_D &d = s.Bloco_D();
            d.RegistroD001New()->IND_MOV = epc::imComDados;
            d.RegistroD010New();
            epc::TRegistroD100 *t = d.RegistroD100New();
            t->COD_MOD = QStringLiteral("57");
            t->IND_FRT = frt;
        };
    };
    const QString z20 = QStringLiteral("|0,00|0,00|0,00");
    // Where two cases form a pair they differ in one condition, so a wrong line points to its
    // gate. For D500 that condition is the file's period: the bill is dated March 2024 in both,
    // yet the April 2025 file adds an empty key field at the end.
    const Caso casos[] = {
        {"sem pagamento antes de julho de 2012", 2012, 6, epc::vlVersao101, c100(epc::tpSemPagamento), "C100",
         "|C100|0|0||55|00||1||||0,00|9|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        {"sem pagamento desde julho de 2012", 2012, 7, epc::vlVersao101, c100(epc::tpSemPagamento), "C100",
         "|C100|0|0||55|00||1||||0,00|2|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        {"C500 do leiaute 005", 2024, 3, epc::vlVersao310, c500, "C500",
         "|C500||06|00||000|000000000|||0,00|0,00||0,00|0,00|"},
        {"C500 do leiaute 006", 2024, 3, epc::vlVersao320, c500, "C500",
         "|C500||06|00||000|000000000|||0,00|0,00||0,00|0,00|KEY|"},
        {"C860 antes de maio de 2015", 2015, 4, epc::vlVersao202, c860, "C860", QString()},
        {"C860 desde maio de 2015", 2015, 5, epc::vlVersao202, c860, "C860", "|C860|59|000001234||000001|000250|"},
        {"D500 antes de abril de 2025", 2025, 3, epc::vlVersao320,
         [](epc::TDOVaSPEDPisCofins &s) { conta(s.Bloco_D(), "22"); }, "D500",
         "|D500|0|1|TELECOM|22|00|U|001|000000123|08032024||200,00|0,00|200,00|0,00|0,00|0,00|0,00|0,00|"
         "000004|3,30|15,20|"},
        {"D500 desde abril de 2025", 2025, 4, epc::vlVersao320,
         [](epc::TDOVaSPEDPisCofins &s) { conta(s.Bloco_D(), "22"); }, "D500",
         "|D500|0|1|TELECOM|22|00|U|001|000000123|08032024||200,00|0,00|200,00|0,00|0,00|0,00|0,00|0,00|"
         "000004|3,30|15,20||"},
        {"frete do emitente antes de julho de 2012", 2012, 6, epc::vlVersao101, d100(epc::tfPorContaEmitente), "D100",
         "|D100||0||57|00|||||||||0,00|0,00|1|0,00|0,00|0,00|0,00|||"},
        {"frete do emitente desde julho de 2012", 2012, 7, epc::vlVersao101, d100(epc::tfPorContaEmitente), "D100",
         "|D100||0||57|00|||||||||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {"frete próprio antes de julho de 2012", 2012, 6, epc::vlVersao101, d100(epc::tfProprioPorContaEmitente),
         "D100", "|D100||0||57|00|||||||||0,00|0,00||0,00|0,00|0,00|0,00|||"},
        {"sem frete antes de julho de 2012", 2012, 6, epc::vlVersao101, d100(epc::tfSemCobrancaFrete), "D100",
         "|D100||0||57|00|||||||||0,00|0,00|9|0,00|0,00|0,00|0,00|||"},
    };
    for (const Caso &c : casos)
    {
        periodo(c.ano, c.mes);
        // Version, name and CNPJ are set again for each round. The messages in reported are not
        // compared here, so the other fields of 0000 do not matter.
        epc::TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = c.versao;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        c.preenche(sped);
        const QStringList got = linhas(salva(), {c.reg});
        // A null linha becomes an empty list, so the register must not appear at all. Otherwise
        // exactly one line is expected, which also shows that the documents of earlier cases are
        // gone.
        EXPECT_EQ(got, c.linha.isNull() ? QStringList() : QStringList{c.linha}) << c.nome;
    }
}

// Documents added between passes land under the last establishment written; one C001, counters over the passes.
TEST_F(EpcBlocos, BlockCInPasses)
{
    epc::TBloco_C &c = sped.Bloco_C();
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    c.RegistroC010New()->CNPJ = QStringLiteral("11222333000181");
    // Sets only model and number; the number is what tells the documents apart when their order is
    // checked.
    auto nota = [&c](const char *num)
    {
        epc::TRegistroC100 *d = c.RegistroC100New();
        d->COD_MOD = QStringLiteral("55");
        d->NUM_DOC = QLatin1String(num);
    };
    nota("1");
    nota("2");
    nota("3");
    sped.IniciaGeracao();
    // Writes 1 to 3 and leaves the block open; 4 to 6 then join the same establishment without a
    // second line for it.
    sped.WriteBloco_C(false);
    nota("4");
    nota("5");
    nota("6");
    sped.WriteBloco_C(false);
    c.RegistroC010New()->CNPJ = QStringLiteral("11444777000161");
    nota("7");
    sped.WriteBloco_C(true);
    EXPECT_EQ(c.RegistroC010Count, 2);
    EXPECT_EQ(c.RegistroC100Count, 7);
    sped.WriteBloco_9();
    const QStringList lines = linesOf(file());
    QStringList nums;
    // The text before the first bar is part 0 and C100 is part 1, so NUM_DOC, the seventh field
    // after the register, is part 8.
    for (const QString &l : linhas(lines, {"C100"}))
        nums << l.section(u'|', 8, 8);
    EXPECT_EQ(nums, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // 11 is C001, two C010, seven C100 and C990. The 1 at the end of each C010 is the default of
    // IND_ESCRI, which is not set here.
    EXPECT_EQ(linhas(lines, {"C001", "C010", "C990", "9900|C"}),
              QStringList({"|C001|0|", "|C010|11222333000181|1|", "|C010|11444777000161|1|", "|C990|11|",
                           "|9900|C001|1|", "|9900|C010|2|", "|9900|C100|7|", "|9900|C990|1|"}));
    sped.CancelaGeracao();
}

// A hook on C481 decides which zero fields go empty; its flags carry over to the next item of the reduction.
TEST_F(EpcBlocos, CouponItemHookFlags)
{
    epc::TBloco_C &c = sped.Bloco_C();
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    c.RegistroC010New();
    c.RegistroC400New()->COD_MOD = QStringLiteral("2D");
    c.RegistroC405New()->CRO = 2;
    // The items are equal except for COD_ITEM, so any other difference between their two lines
    // would come from the flags.
    for (int i = 0; i < 2; ++i)
    {
        epc::TRegistroC481 *it = c.RegistroC481New();
        it->VL_ITEM = Money::fromDouble(10);
        it->VL_BC_PIS = 10.0;
        it->ALIQ_PIS = 1.65;
        it->QUANT_BC_PIS = 0.0;
        it->COD_ITEM = QStringLiteral("ITEM%1").arg(i);
    }
    int chamadas = 0;
    // Set through the component under the other name of the same hook.
    sped.EventsBloco_C().OnAfterWriteRegistroC481() =
        [&chamadas](const epc::TRegistroC481 &, bool &bc, bool &aliq, bool &quant, bool &aliqQuant, bool &vl)
    {
        // Only the first call sets the flags. The second item still gets its quantity and its rate
        // per quantity empty, which shows that the flags are not reset between items.
        if (chamadas++ == 0)
        {
            quant = true;
            aliqQuant = true;
        }
        // The three flags that are never set must arrive false on each call. With vl false the
        // unset VL_PIS is written as 0,00.
        EXPECT_FALSE(bc || aliq || vl);
    };
    EXPECT_EQ(linhas(salva(), {"C481"}), QStringList({"|C481|01|10,00|10,00|1,6500|||0,00|ITEM0||",
                                                      "|C481|01|10,00|10,00|1,6500|||0,00|ITEM1||"}));
    EXPECT_EQ(chamadas, 2);

    // Without the hook every number is written, an unset one is empty.
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    c.RegistroC010New();
    c.RegistroC400New();
    c.RegistroC405New();
    epc::TRegistroC481 *it = c.RegistroC481New();
    // An explicit zero is written, 0,00 for the base and 0,000 for the quantity, while ALIQ_PIS
    // and VL_PIS are unset and stay empty.
    it->VL_BC_PIS = 0.0;
    it->QUANT_BC_PIS = 0.0;
    // Clears through its other name the hook installed above, which holds a reference to chamadas,
    // a local that sped outlives.
    c.OnBeforeWriteRegistroC481 = nullptr;
    EXPECT_EQ(linhas(salva(), {"C481"}), QStringList({"|C481|01|0,00|0,00||0,000|||||"}));
}

// The CF-e SAT document group would never reach the file: filling it is refused.
TEST_F(EpcBlocos, CouponDocumentGroupIsRefused)
{
    epc::TBloco_C &c = sped.Bloco_C();
    c.RegistroC010New();
    // The establishment exists, so the refusal is not about a missing parent. It comes at
    // creation, before values can be put into the record.
    EXPECT_EQ(message([&c] { c.RegistroC800New(); }),
              QStringLiteral("O registro C800 (CF-e SAT por documento) não é gravado no arquivo da EFD-Contribuições e "
                             "os seus dados seriam perdidos: informe os CF-e no registro C860!"));
    // Compares the first 17 characters, enough to see that the message names C810 and not C800.
    EXPECT_EQ(message([&c] { c.RegistroC810New(); }).left(17), QStringLiteral("O registro C810 ("));
}

// Rates and quantities keep the layout's decimals; model checks compare whole codes.
TEST_F(EpcBlocos, DecimalsAndModelChecks)
{
    epc::TBloco_C &c = sped.Bloco_C();
    c.RegistroC001New()->IND_MOV = epc::imComDados;
    c.RegistroC010New();
    epc::TRegistroC860 *sat = c.RegistroC860New();
    sat->COD_MOD = QStringLiteral("59");
    epc::TRegistroC870 *st = c.RegistroC870New();
    st->CFOP = QStringLiteral("5405");
    st->CST_PIS = epc::stpisValorAliquotaPorST;
    // With CST 05 this zero PIS rate leaves the field empty, while the COFINS side with CST 01
    // writes its unset rate as 0,0000.
    st->ALIQ_PIS = 0.0;
    st->CST_COFINS = epc::stcofinsValorAliquotaNormal;
    epc::TRegistroC880 *q = c.RegistroC880New();
    q->CFOP = QStringLiteral("5102");
    // Quantities take three decimals and rates per quantity four: 12.5 becomes 12,500 and 0.0165
    // stays 0,0165.
    q->QUANT_BC_PIS = 12.5;
    q->ALIQ_PIS_QUANT = 0.0165;
    c.RegistroC180New()->COD_MOD = QStringLiteral("55");
    epc::TRegistroC185 *cof = c.RegistroC185New();
    cof->CFOP = QStringLiteral("5102");
    cof->QUANT_BC_COFINS = 12.5;
    cof->ALIQ_COFINS_QUANT = 0.5;
    epc::TBloco_D &d = sped.Bloco_D();
    d.RegistroD001New()->IND_MOV = epc::imComDados;
    d.RegistroD010New();
    // D350 accepts 2E and refuses 2 and a missing model. A match on part of the code would let 2
    // through, since 2E contains it.
    for (const char *m : {"2", "2E", ""})
        d.RegistroD350New()->COD_MOD = QLatin1String(m);
    // Goes to the last of the three, the one without a model. Its line is read further down, so a
    // refused model does not keep the register out of the file.
    d.RegistroD350()->QUANT_BC_PIS = 1.5;
    d.RegistroD300New()->COD_MOD = QStringLiteral("2E");
    d.RegistroD500New()->COD_MOD = QStringLiteral("2");
    d.RegistroD600New()->COD_MOD = QStringLiteral("21");
    // The credit base of a bill's item is its own, never the one of the item before.
    d.RegistroD500New()->COD_MOD = QStringLiteral("21");
    d.RegistroD501New()->NAT_BC_CRED = epc::bccDevolucaoSujeita;
    d.RegistroD501New()->NAT_BC_CRED = epc::bccVazio;
    epc::TRegistroD601 *d601 = d.RegistroD601New();
    // A null double still gives 0,00 here, while the untouched base and rate of the same item stay
    // empty.
    d601->VL_PIS = QVariant(QMetaType::fromType<double>());
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"C870", "C880", "C185", "D601"}),
              QStringList({"|C185|01|5102|0,00||||12,500|0,5000|||",
                           "|C870||5405|0,00|0,00|05|0,00||0,00|01|0,00|0,0000|0,00||",
                           "|C880||5102|0,00|01|12,500|0,0165|0,00|01|0,000|0,0000|0,00||",
                           "|D601|0000|||01|||0,00||"}));
    EXPECT_EQ(linhas(lines, {"D501"}), QStringList({"|D501|01|0,00|12|0,00|0,0000|0,00||", "|D501|01|0,00||0,00|0,0000|0,00||"}));
    // value(2) is the third D350 line. Counting the empty text before the first bar as part 0,
    // QUANT_BC_PIS is part 14.
    EXPECT_EQ(linhas(lines, {"D350"}).value(2).section(u'|', 14, 14), QStringLiteral("1,500"));
    // The messages follow the order of writing, D300 before D350 before D500, not that of
    // creation. The filter keeps messages of other checks out of the comparison, and D600 is
    // absent because it accepts 21.
    EXPECT_EQ(reported.filter(QStringLiteral("Modelo")), QStringList({"(D-300) O Modelo do Documento \"2E\" é inválido!",
                                     "(D-350) O Modelo do Documento \"2\" é inválido!",
                                     "(D-350) O Modelo do Documento \"\" é inválido!",
                                     "(D-500) O Modelo do Documento \"2\" é inválido!"}));
}
// The fields of the registers of blocks A, C and D after REG, as the official layout lists them, in order.
const QMap<QString, QString> kOficialEpcACD = {
    {"A010", "CNPJ"},
    {"A100", "IND_OPER IND_EMIT COD_PART COD_SIT SER SUB NUM_DOC CHV_NFSE DT_DOC DT_EXE_SERV VL_DOC IND_PGTO VL_DESC "
             "VL_BC_PIS VL_PIS VL_BC_COFINS VL_COFINS VL_PIS_RET VL_COFINS_RET VL_ISS"},
    {"A110", "COD_INF TXT_COMPL"},
    {"A111", "NUM_PROC IND_PROC"},
    {"A120", "VL_TOT_SERV VL_BC_PIS VL_PIS_IMP DT_PAG_PIS VL_BC_COFINS VL_COFINS_IMP DT_PAG_COFINS LOC_EXE_SERV"},
    {"A170",
     "NUM_ITEM COD_ITEM DESCR_COMPL VL_ITEM VL_DESC NAT_BC_CRED IND_ORIG_CRED CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS "
     "CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA COD_CCUS"},
    {"C010", "CNPJ IND_ESCRI"},
    // IND_PGTO twice: one row per period's code list, only one written.
    {"C100", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER NUM_DOC CHV_NFE DT_DOC DT_E_S VL_DOC IND_PGTO IND_PGTO "
             "VL_DESC VL_ABAT_NT VL_MERC IND_FRT VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST "
             "VL_IPI VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST"},
    {"C110", "COD_INF TXT_COMPL"},
    {"C111", "NUM_PROC IND_PROC"},
    {"C120", "COD_DOC_IMP NUM_DOC__IMP PIS_IMP COFINS_IMP NUM_ACDRAW"},
    {"C170",
     "NUM_ITEM COD_ITEM DESCR_COMPL QTD UNID VL_ITEM VL_DESC IND_MOV CST_ICMS CFOP COD_NAT VL_BC_ICMS ALIQ_ICMS "
     "VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR CST_IPI COD_ENQ VL_BC_IPI ALIQ_IPI VL_IPI CST_PIS "
     "VL_BC_PIS ALIQ_PIS_PERC QUANT_BC_PIS ALIQ_PIS_R VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS_PERC "
     "QUANT_BC_COFINS ALIQ_COFINS_R VL_COFINS COD_CTA"},
    {"C175",
     "CFOP VL_OPR VL_DESC CST_PIS VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS VL_BC_COFINS "
     "ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA INFO_COMPL"},
    {"C180", "COD_MOD DT_DOC_INI DT_DOC_FIN COD_ITEM COD_NCM EX_IPI VL_TOT_ITEM"},
    {"C181", "CST_PIS CFOP VL_ITEM VL_DESC VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_CTA"},
    {"C185", "CST_COFINS CFOP VL_ITEM VL_DESC VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS "
             "COD_CTA"},
    {"C190", "COD_MOD DT_REF_INI DT_REF_FIN COD_ITEM COD_NCM EX_IPI VL_TOT_ITEM"},
    {"C191",
     "CNPJ_CPF_PART CST_PIS CFOP VL_ITEM VL_DESC VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_CTA"},
    {"C195", "CNPJ_CPF_PART CST_COFINS CFOP VL_ITEM VL_DESC VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT "
             "VL_COFINS COD_CTA"},
    {"C199", "COD_DOC_IMP NUM_DOC__IMP VL_PIS_IMP VL_COFINS_IMP NUM_ACDRAW"},
    {"C380", "COD_MOD DT_DOC_INI DT_DOC_FIN NUM_DOC_INI NUM_DOC_FIN VL_DOC VL_DOC_CANC"},
    {"C381", "CST_PIS COD_ITEM VL_ITEM VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_CTA"},
    {"C385",
     "CST_COFINS COD_ITEM VL_ITEM VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA"},
    {"C395", "COD_MOD COD_PART SER SUB_SER NUM_DOC DT_DOC VL_DOC"},
    {"C396",
     "COD_ITEM VL_ITEM VL_DESC NAT_BC_CRED CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS "
     "VL_COFINS COD_CTA"},
    {"C400", "COD_MOD ECF_MOD ECF_FAB ECF_CX"},
    {"C405", "DT_DOC CRO CRZ NUM_COO_FIN GT_FIN VL_BRT"},
    {"C481", "CST_PIS VL_ITEM VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_ITEM COD_CTA"},
    {"C485",
     "CST_COFINS VL_ITEM VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_ITEM COD_CTA"},
    {"C490", "DT_DOC_INI DT_DOC_FIN COD_MOD"},
    {"C491", "COD_ITEM CST_PIS CFOP VL_ITEM VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS COD_CTA"},
    {"C495", "COD_ITEM CST_COFINS CFOP VL_ITEM VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS "
             "COD_CTA"},
    {"C500", "COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC DT_ENT VL_DOC VL_ICMS COD_INF VL_PIS VL_COFINS CHV_DOCe"},
    {"C501", "CST_PIS VL_ITEM NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"C505", "CST_COFINS VL_ITEM NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"C600", "COD_MOD COD_MUN SER SUB COD_CONS QTD_CONS QTD_CANC DT_DOC VL_DOC VL_DESC CONS VL_FORN VL_SERV_NT VL_TERC "
             "VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_PIS VL_COFINS"},
    {"C601", "CST_PIS VL_ITEM VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"C605", "CST_COFINS VL_ITEM VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"C860", "COD_MOD NR_SAT DT_DOC DOC_INI DOC_FIM"},
    {"C870", "COD_ITEM CFOP VL_ITEM VL_DESC CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS "
             "VL_COFINS COD_CTA"},
    {"C880", "COD_ITEM CFOP VL_ITEM CST_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS QUANT_BC_COFINS "
             "ALIQ_COFINS_QUANT VL_COFINS COD_CTA"},
    {"D010", "CNPJ"},
    // IND_FRT twice: one row per period's code list, only one written.
    {"D100", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC CHV_CTE DT_DOC DT_A_P TP_CT_e CHV_CTE_REF "
             "VL_DOC VL_DESC IND_FRT IND_FRT VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF COD_CTA"},
    {"D101", "IND_NAT_FRT VL_ITEM CST_PIS NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"D105", "IND_NAT_FRT VL_ITEM CST_COFINS NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"D111", "NUM_PROC IND_PROC"},
    {"D200", "COD_MOD COD_SIT SER SUB NUM_DOC_INI NUM_DOC_FIN CFOP DT_REF VL_DOC VL_DESC"},
    {"D201", "CST_PIS VL_ITEM VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"D205", "CST_COFINS VL_ITEM VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"D300", "COD_MOD SER SUB NUM_DOC_INI NUM_DOC_FIN CFOP DT_REF VL_DOC VL_DESC CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS "
             "CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"D350", "COD_MOD ECF_MOD ECF_FAB DT_DOC CRO CRZ NUM_COO_FIN GT_FIN VL_BRT CST_PIS VL_BC_PIS ALIQ_PIS QUANT_BC_PIS "
             "ALIQ_PIS_QUANT VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS "
             "COD_CTA"},
    {"D500", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC DT_A_P VL_DOC VL_DESC VL_SERV "
             "VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS VL_COFINS CHV_DOC_E"},
    {"D501", "CST_PIS VL_ITEM NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"D505", "CST_COFINS VL_ITEM NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
    {"D600", "COD_MOD COD_MUN SER SUB IND_REC QTD_CONS DT_DOC_INI DT_DOC_FIN VL_DOC VL_DESC VL_SERV VL_SERV_NT VL_TERC "
             "VL_DA VL_BC_ICMS VL_ICMS VL_PIS VL_COFINS"},
    {"D601", "COD_CLASS VL_ITEM VL_DESC CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA"},
    {"D605", "COD_CLASS VL_ITEM VL_DESC CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA"},
};

// Each table has the layout's fields in order, and a field written with fixed decimals carries the layout's.
TEST(EpcLayout, TablesOfBlocksACAndDFollowTheLayout)
{
    std::vector<sped::Tabela> tabelas = epc::TBloco_A::Tabelas();
    // Tabelas is a static function with the same type in both blocks, so C and D can be looped
    // over by address and their tables added to those of A.
    for (auto *f : {&epc::TBloco_C::Tabelas, &epc::TBloco_D::Tabelas})
        for (const sped::Tabela &t : f())
            tabelas.push_back(t);
    for (const sped::Tabela &t : tabelas)
    {
        const QString reg = QLatin1String(t.reg);
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            nomes << QLatin1String(f->nome);
            // A negative dec in the layout counts as 0 decimals, which std::max takes care of.
            if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
            {
                EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << reg.toStdString() << " " << f->nome;
            }
            // Num and VNum are accepted only where the layout has a numeric field with two
            // decimals; a rate with four has to use one of the forms above.
            if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
            {
                EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << reg.toStdString() << " " << f->nome;
            }
        }
        // Joining the names checks presence and order in one comparison. For a register without an
        // entry value() returns an empty string, so a table that has fields but no reference fails
        // too.
        EXPECT_EQ(nomes.join(u' '), kOficialEpcACD.value(reg)) << reg.toStdString();
    }
}
}
