/*
 * Checks what the DANFE report data holds for a given NF-e: the Parametros fields and the rows of
 * the datasets behind the printed page. Each TEST_F starts from one small note that SetUp fills
 * and hands to the report class by pointer, so later edits to the note show up at the next load. A
 * test changes the note or the switches on the danfe component, loads again and compares exact
 * text, control characters included. Parameters are reloaded on each read through par, while the
 * other datasets keep their rows until carrega runs. CollateBr needs no note and is checked from a
 * table.
 */
#include "DanfeTestSupport.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"

#include <QTemporaryDir>

using namespace danfeteste;

namespace
{
// The 44 digits agree with the fields SetUp fills: 35 is cUF, 2403 is March 2024, then come the
// issuer's CNPJ, model 55, series 001 and number 000001234. The rest is the emission type, the
// numeric code and the check digit. Change a field or the key and the two no longer describe the
// same note.
const QString chave = QStringLiteral("35240312345678000195550010000012341301960619");

class CasosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        n.infNFe.ID = QStringLiteral("NFe") + chave;
        n.infNFe.Versao = 4.0;
        n.Ide.cUF = 35;
        n.Ide.modelo = 55;
        n.Ide.serie = 1;
        n.Ide.nNF = 1234;
        n.Ide.dEmi = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        n.Ide.tpImp = tiRetrato;
        n.Emit.CNPJCPF = QStringLiteral("12345678000195");
        n.Emit.IE = QStringLiteral("111111110110");
        n.Dest.xNome = QStringLiteral("CLIENTE");
        n.Total.ICMSTot.vNF = Money(1500);
        // m keeps reading n through this pointer, which is why tests can go on editing n after
        // SetUp.
        m.SetNFe(&n);
    }
    QVariant par(const char *f)
    {
        // Loading on every call lets a test alter n or danfe and read the new value at once, with
        // no stale parameter in between.
        m.CarregaParametros();
        return campo(m, QStringLiteral("Parametros"), QString::fromLatin1(f));
    }
    // Reads what the last load left, so carrega has to run after the final change to the note or
    // the switches. toString also turns a null field into an empty string; checks that must tell
    // the two apart use campo directly.
    QString texto(const char *ds, const char *f) { return campo(m, QString::fromLatin1(ds), QString::fromLatin1(f)).toString(); }
    void carrega() { m.CarregaDadosNFe(); }

    TNFe n;
    TDOVaNFeDANFEFR danfe;
    // Must stay declared after danfe, because members are initialised in declaration order and
    // this reference comes from that object.
    TDOVaNFeFRClass &m = danfe.FDOVaNFeFRClass();
};

TEST_F(CasosTest, HomologationWithoutAuthorisation)
{
    n.Ide.tpAmb = taHomologacao;
    // Two messages are stacked here, the environment warning first and the missing authorisation
    // second. The first ends in \r\n and the second in \n\r, and the comparison is exact.
    EXPECT_EQ(par("Mensagem0"), "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r");
    EXPECT_EQ(par("Contingencia_Valor"), "NFe sem Autorização de Uso da SEFAZ");
    EXPECT_EQ(par("Contingencia_Descricao"), "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(par("ResumoCanhoto").toString(), "Emissão: 05/03/2024  Dest/Reme: CLIENTE  Valor Total: 1.500,00");
    // A note without items gives 0, whereas having no note at all leaves the same field null, as
    // NoCurrentNote checks.
    EXPECT_EQ(par("QtdeItens"), 0);
}

TEST_F(CasosTest, AuthorisedCancelledAndEventStatus)
{
    n.procNFe.nProt = QStringLiteral("135240000012345");
    n.procNFe.dhRecbto = QDateTime(QDate(2024, 3, 5), QTime(10, 1, 2));
    n.procNFe.cStat = 100;
    EXPECT_EQ(par("Mensagem0"), "");
    EXPECT_EQ(par("Contingencia_Valor"), "135240000012345 05/03/2024 10:01:02");
    EXPECT_EQ(par("nProt"), "135240000012345");
    EXPECT_EQ(par("dhRecbto"), QDateTime(QDate(2024, 3, 5), QTime(10, 1, 2)));
    n.procNFe.cStat = 101;
    EXPECT_EQ(par("Mensagem0"), "NFE CANCELADA\n\r");
    EXPECT_EQ(par("Contingencia_Descricao"), "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
    // Status 135 gives the same cancelled message as 101 but keeps the authorisation description,
    // so the message and the description have to be decided separately.
    n.procNFe.cStat = 135;
    EXPECT_EQ(par("Mensagem0"), "NFE CANCELADA\n\r");
    EXPECT_EQ(par("Contingencia_Descricao"), "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    n.procNFe.cStat = 302;
    // The caller's watermark text is added after the status message and its \n\r; it does not
    // replace the message.
    danfe.MarcaDaguaMSG = QStringLiteral("CÓPIA");
    EXPECT_EQ(par("Mensagem0"), "NFe DENEGADA pelo Fisco\n\rCÓPIA");
    EXPECT_EQ(par("Contingencia_Descricao"), "PROTOCOLO DE DENEGAÇÃO DE USO");
}

TEST_F(CasosTest, SecurityFormShowsTheContingencyKey)
{
    n.Ide.tpEmis = teFSDA;
    n.Ide.tpAmb = taProducao;
    // Even with a protocol number on the note, the security form puts the contingency key, not the
    // protocol, in Contingencia_Valor.
    n.procNFe.nProt = QStringLiteral("1");
    // The expected key comes from the generator itself, so this test proves where the key is shown
    // and how it is grouped, not that its digits are right. The assertion below keeps two empty
    // strings from passing as a match.
    const QString contingencia = TDOVaNFe::GerarChaveContingencia(n);
    ASSERT_FALSE(contingencia.isEmpty());
    EXPECT_EQ(par("Contingencia_ID"), contingencia);
    EXPECT_EQ(par("ChaveAcesso_Descricao"), "CHAVE DE ACESSO");
    EXPECT_EQ(par("Contingencia_Descricao"), "DADOS DA NF-E");
    EXPECT_EQ(par("Contingencia_Valor"), DOVaDFeUtil::FormatarChaveAcesso(contingencia));
    EXPECT_EQ(par("ConsultaAutenticidade"), "");
    // Only the emission type changes back, which shows that the empty consultation text above came
    // from teFSDA. The two lines of the text are parted by a bare \r.
    n.Ide.tpEmis = teNormal;
    EXPECT_EQ(par("ConsultaAutenticidade"), "Consulta de autenticidade no portal nacional da NF-e\r"
                                            "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora");
}

TEST_F(CasosTest, CallerProtocolWithAndWithoutHyphen)
{
    // A protocol given by the caller is shown unchanged in Contingencia_Valor, while nProt and
    // dhRecbto receive the parts before and after the hyphen.
    danfe.ProtocoloNFe = QStringLiteral("135240000099999 - 06/03/2024 08:09:10");
    EXPECT_EQ(par("Contingencia_Valor"), "135240000099999 - 06/03/2024 08:09:10");
    EXPECT_EQ(par("nProt"), "135240000099999");
    EXPECT_EQ(par("dhRecbto"), QDateTime(QDate(2024, 3, 6), QTime(8, 9, 10)));
    // 31 February does not exist, so the date part must end as an invalid QDateTime and not roll
    // over into March.
    danfe.ProtocoloNFe = QStringLiteral("135240000099999 - 31/02/2024");
    EXPECT_FALSE(par("dhRecbto").toDateTime().isValid());
    // Without a hyphen the whole text is the number: the blanks around it are trimmed and no date
    // is set.
    danfe.Protocolo = QStringLiteral(" 135240000099999 ");
    EXPECT_EQ(par("nProt"), "135240000099999");
    EXPECT_FALSE(par("dhRecbto").toDateTime().isValid());
    // The note itself carries no protocol in this test, yet no warning is expected once the caller
    // has supplied one.
    EXPECT_EQ(par("Mensagem0"), "");
}

TEST_F(CasosTest, NoCurrentNote)
{
    // Loading must work with no note. Fields taken from the component still get values, such as
    // the watermark and the default Sistema text, while QtdeItens and Contingencia_Descricao stay
    // null.
    m.SetNFe(nullptr);
    danfe.MarcaDaguaMSG = QStringLiteral("SEGUNDA VIA");
    danfe.Sistema.clear();
    EXPECT_EQ(par("ResumoCanhoto"), "");
    EXPECT_EQ(par("Mensagem0"), "SEGUNDA VIA");
    EXPECT_TRUE(par("QtdeItens").isNull());
    EXPECT_TRUE(par("Contingencia_Descricao").isNull());
    EXPECT_EQ(par("Sistema"), "Projeto DOVa - www.projetodova.org.br");
    EXPECT_EQ(par("ExibeQrCodeNFe"), "N");
}

TEST_F(CasosTest, FaturaByLayoutAndIndicator)
{
    n.Cobr.Fat.nFat = QStringLiteral("001");
    n.Cobr.Fat.vOrig = Money(100);
    n.Cobr.Fat.vLiq = Money(90);
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Fatura"), QStringLiteral("Pagamento")), "DADOS DA FATURA");
    EXPECT_EQ(campo(m, QStringLiteral("Fatura"), QStringLiteral("vLiq")), 90.0);
    // In layout 4.0 the invoice number decides whether there is a row: vOrig and vLiq are still
    // 100 and 90 here, but the dataset is empty.
    n.Cobr.Fat.nFat.clear();
    carrega();
    EXPECT_EQ(m.Dataset(QStringLiteral("Fatura"))->rowCount(), 0);
    // In layout 3.1 the row comes from indPag instead. nFat is still empty, so the row holds the
    // payment wording and leaves vOrig null, and ipOutras gives no row.
    n.infNFe.Versao = 3.1;
    n.Ide.indPag = ipPrazo;
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Fatura"), QStringLiteral("Pagamento")), "PAGAMENTO A PRAZO");
    EXPECT_TRUE(campo(m, QStringLiteral("Fatura"), QStringLiteral("vOrig")).isNull());
    n.Ide.indPag = ipOutras;
    carrega();
    EXPECT_EQ(m.Dataset(QStringLiteral("Fatura"))->rowCount(), 0);
}

TEST_F(CasosTest, DuplicatasAndPagamentoFollowTheirSwitches)
{
    TDupCollectionItem &dup = n.Cobr.Dup.New();
    dup.nDup = QStringLiteral("001");
    // Qt replaces a null time with midnight when the date is valid, so this is still a usable due
    // date.
    dup.dVenc = QDateTime(QDate(2024, 4, 5), QTime());
    dup.vDup = Money(750);
    TpagCollectionItem &p = n.pag.New();
    p.vPag = Money(50);
    n.pag.vTroco = Money(10);
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Duplicatas"), QStringLiteral("DVenc")), "05/04/2024");
    // The payment table is off until ExibeCampoDePagamento is set, even though the note has a
    // payment; the instalments are on by default.
    EXPECT_EQ(m.Dataset(QStringLiteral("Pagamento"))->rowCount(), 0);
    danfe.ExibeCampoDuplicata = false;
    danfe.ExibeCampoDePagamento = eipQuadro;
    carrega();
    EXPECT_EQ(m.Dataset(QStringLiteral("Duplicatas"))->rowCount(), 0);
    // Cuts the dump down to the rows between the two headings, so it relies on Parametros being
    // dumped right after Pagamento. The change of 10 becomes a second row of its own with the
    // amount in vPag, and vTroco stays null in both rows.
    EXPECT_EQ(despejo(m).section(QStringLiteral("[Pagamento]\n"), 1).section(QStringLiteral("[Parametros]"), 0, 0),
              "#1\ntPag=Dinheiro\nvPag=50\nvTroco=(nulo)\nCNPJ=00.000.000/0000-00\ntBand=\ncAut=\n"
              "#2\ntPag=Troco R$\nvPag=10\nvTroco=(nulo)\nCNPJ=(nulo)\ntBand=(nulo)\ncAut=(nulo)\n");
    // 1510 is vNF 1500 plus the change of 10; the 50 in vPag does not enter into it.
    EXPECT_EQ(campo(m, QStringLiteral("CalculoImposto"), QStringLiteral("vTotPago")), 1510.0);
}

TEST_F(CasosTest, ObservationsTextAndLines)
{
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("InformacoesAdicionais"), QStringLiteral("OBS")), "");
    EXPECT_EQ(campo(m, QStringLiteral("InformacoesAdicionais"), QStringLiteral("LinhasOBS")), 0);
    n.InfAdic.infCpl = QStringLiteral("linha 1|linha 2\nlinha 3");
    carrega();
    // Both the | separator and a plain \n become \r\n, and one more \r\n closes the text.
    EXPECT_EQ(campo(m, QStringLiteral("InformacoesAdicionais"), QStringLiteral("OBS")),
              "linha 1\r\nlinha 2\r\nlinha 3\r\n");
    // LinhasOBS is not the number of lines in OBS: three lines give 1 here, and an empty text
    // gives 0.
    EXPECT_EQ(campo(m, QStringLiteral("InformacoesAdicionais"), QStringLiteral("LinhasOBS")), 1);
    n.Ide.tpEmis = teSVCAN;
    n.Ide.dhCont = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    n.Ide.xJust = QStringLiteral("Sefaz fora do ar");
    carrega();
    // The contingency reason goes in front as a bold line of its own. The closing notice is joined
    // straight onto "linha 3", and the final \r\n comes after it.
    EXPECT_EQ(texto("InformacoesAdicionais", "OBS"),
              "<b>CONTINGÊNCIA SVC-AN Entrada em contingência em: 05/03/2024 09:30:00 com justificativa: Sefaz fora "
              "do ar.</b>\r\nlinha 1\r\nlinha 2\r\nlinha 3DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE "
              "PROBLEMAS TÉCNICOS\r\n");
    n.Ide.tpEmis = teNormal;
    // The text is limited to 6900 characters, so 100 of these 7000 are cut. Going back to teNormal
    // first keeps the contingency wording out of the count.
    n.InfAdic.infCpl = QString(7000, u'x');
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("InformacoesAdicionais"), QStringLiteral("OBS")).toString().size(), 6900);
}

// Accented letters lose their accent and everything is put in upper case. Hyphens and apostrophes
// stay, dots and slashes vanish without leaving a gap, and Ø, which has no replacement letter,
// becomes a space.
TEST(CollateBr, Table)
{
    const struct
    {
        const char *de, *para;
    } casos[] = {{"São Paulo", "SAO PAULO"},
                 {"Ji-Paraná", "JI-PARANA"},
                 {"Goiânia", "GOIANIA"},
                 {"Santa Bárbara D'Oeste", "SANTA BARBARA D'OESTE"},
                 {"ØRESUND", " RESUND"},
                 {"Mogi-Mirim ÿý", "MOGI-MIRIM YY"},
                 {"Sta. Rita/PB", "STA RITAPB"},
                 {"Açaí ñ ü", "ACAI N U"}};
    // All rows share one assertion, so the input is printed on failure to show which one broke.
    for (const auto &c : casos)
        EXPECT_EQ(TDOVaNFeFRClass::CollateBr(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
}

TEST_F(CasosTest, NumberExitTimeAndConsumerLayout)
{
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("NNF")), "000.001.234");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("MensagemFiscal")), "");
    danfe.FormatarNumeroDocumento = false;
    // Midnight counts as "no time given": the exit date is printed but the hour stays empty.
    n.Ide.dSaiEnt = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("NNF")), "1234");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("HoraSaida")), "");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("DSaiEnt")), "06/03/2024");
    n.Ide.dSaiEnt = QDateTime(QDate(2024, 3, 6), QTime(14, 5, 6));
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("HoraSaida")), "14:05:06");
    // Layout 2.0 takes the hour from hSaiEnt. dSaiEnt still says 14:05:06, so the expected
    // 08:07:06 shows which field was read.
    n.infNFe.Versao = 2.0;
    n.Ide.hSaiEnt = QDateTime(QDate(2024, 3, 6), QTime(8, 7, 6));
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("HoraSaida")), "08:07:06");

    n.infNFe.Versao = 4.0;
    n.Ide.tpAmb = taHomologacao;
    // The consumer layout is chosen by tpImp alone here, as modelo is still 55 from SetUp. It adds
    // the time to DEmi and fills the fiscal message and the URL.
    n.Ide.tpImp = tiSimplificadoTipo2;
    n.infNFeSupl.urlChave = QStringLiteral("www.fazenda.sp.gov.br/nfce/consulta");
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("MensagemFiscal")),
              "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("URL")), "www.fazenda.sp.gov.br/nfce/consulta");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("DEmi")), "05/03/2024 10:00:00");
    // The name CLIENTE is set but there is no document, and a name alone does not identify the
    // consumer. Once idEstrangeiro is filled, the name and address appear too.
    EXPECT_EQ(campo(m, QStringLiteral("Destinatario"), QStringLiteral("Consumidor")),
              "CONSUMIDOR NÃO IDENTIFICADO");
    n.Dest.idEstrangeiro = QStringLiteral("AB123");
    n.Dest.EnderDest.xLgr = QStringLiteral("Rua A");
    n.Dest.EnderDest.nro = QStringLiteral("10");
    carrega();
    EXPECT_EQ(campo(m, QStringLiteral("Destinatario"), QStringLiteral("Consumidor")),
              "ESTRANGEIRO: AB123 CLIENTE\rRua A, 10");
}

TEST_F(CasosTest, ItemsAndTaxesFollowTheOwner)
{
    TDetCollectionItem &i = n.Det.New();
    i.Prod.uCom = QStringLiteral("CX");
    i.Prod.qCom = Money(2);
    i.Prod.vUnCom = 24;
    i.Prod.uTrib = QStringLiteral("UN");
    i.Prod.qTrib = Money(24);
    i.Prod.vUnTrib = 2;
    i.Prod.xProd = QStringLiteral("SUCO|LARANJA");
    i.Imposto.IBSCBS.gIBSCBS.gIBSUF.pIBSUF = 17.5;
    i.Imposto.IBSCBS.gIBSCBS.gCBS.pCBS = 9;
    // The effective rate after reduction wins over the nominal one, so pCBS prints 10,1234 and not
    // 9,00. Rates show at least two decimals and up to four: 17.5 gives 17,50.
    i.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet = 10.1234;
    i.Imposto.ISel.pIS = 0.1234;
    n.Total.ICMSTot.vTotTrib = Money(7);
    danfe.ImprimeValor = iuComercialETributavel;
    danfe.ImprimeTributos = trbNenhum;
    carrega();
    const auto item = [this](const char *f) { return texto("DadosProdutos", f); };
    EXPECT_EQ(item("Unidade"), "CX\r\nUN");
    EXPECT_EQ(item("Quantidade"), "2,00\r\n24,00");
    EXPECT_EQ(item("ValorUnitario"), "24,00\r\n2,00");
    EXPECT_EQ(item("XProd"), "SUCO\rLARANJA");
    EXPECT_EQ(item("pIBSUF"), "17,50");
    EXPECT_EQ(item("pCBS"), "10,1234");
    EXPECT_EQ(item("pIS"), "0,1234");
    EXPECT_TRUE(campo(m, QStringLiteral("DadosProdutos"), QStringLiteral("VTribFed")).isNull());
    EXPECT_TRUE(campo(m, QStringLiteral("CalculoImposto"), QStringLiteral("VTotTrib")).isNull());
    // With equal unit names only the commercial line is printed, even though the quantities (2 and
    // 24) and prices still differ.
    i.Prod.uCom = QStringLiteral("UN");
    // Model 65 shows the total tax although ImprimeTributos is still trbNenhum, which left it null
    // for model 55.
    n.Ide.modelo = 65;
    carrega();
    EXPECT_EQ(item("Unidade"), "UN");
    EXPECT_EQ(item("Quantidade"), "2,00");
    EXPECT_EQ(campo(m, QStringLiteral("CalculoImposto"), QStringLiteral("VTotTrib")), 7.0);
}

TEST_F(CasosTest, LogoFileBytesOrTheTextItself)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/logo.png");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The hex escape ends at P because P is not a hex digit, so the first byte is 0x89.
    f.write("\x89PNG-bytes");
    // Closing flushes the buffered bytes to disk before the report reads the file.
    f.close();
    danfe.Logo = arquivo;
    EXPECT_EQ(par("LogoCarregado").toByteArray(), QByteArray("\x89PNG-bytes"));
    EXPECT_EQ(par("Imagem"), arquivo);
    // No such file exists, so the bytes of the text itself are passed on, without any decoding.
    danfe.Logo = QStringLiteral("iVBORw0");
    EXPECT_EQ(par("LogoCarregado").toByteArray(), QByteArray("iVBORw0"));
}

TEST_F(CasosTest, SecondNoteReplacesEveryRow)
{
    n.Det.New().Prod.xProd = QStringLiteral("A");
    n.Det.New().Prod.xProd = QStringLiteral("B");
    // One filled address field is enough for a delivery row; an unfilled country stays null.
    n.Entrega.xLgr = QStringLiteral("Rua da Entrega");
    carrega();
    EXPECT_EQ(m.Dataset(QStringLiteral("DadosProdutos"))->rowCount(), 2);
    EXPECT_EQ(m.Dataset(QStringLiteral("LocalEntrega"))->rowCount(), 1);
    EXPECT_TRUE(campo(m, QStringLiteral("LocalEntrega"), QStringLiteral("CPais")).isNull());
    EXPECT_EQ(m.Dataset(QStringLiteral("LocalRetirada"))->rowCount(), 0);
    TNFe outra;
    // Both notes share an ID, so replacing the rows cannot depend on the key being different.
    outra.infNFe.ID = n.infNFe.ID;
    outra.Det.New().Prod.xProd = QStringLiteral("C");
    m.SetNFe(&outra);
    carrega();
    EXPECT_EQ(m.Dataset(QStringLiteral("DadosProdutos"))->rowCount(), 1);
    EXPECT_EQ(campo(m, QStringLiteral("DadosProdutos"), QStringLiteral("XProd")), "C");
    EXPECT_EQ(m.Dataset(QStringLiteral("LocalEntrega"))->rowCount(), 0);
}
}
