/*
 * Builds event batches in memory, lets GerarXml write them and compares XmlEnvio, the identifiers
 * and the alerts with expected values. The fixture fixes the time zone configuration and adds
 * events with common defaults, and each test then sets only what its case is about. Most checks
 * are on text fragments, but the signed messages and several detEvento blocks also go through
 * schema validation. GerarXml has to run before XmlEnvio, the event id or ListaDeAlertas are
 * looked at, since it fills them.
 */
#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "platform/dfessl/DFeSSL.h"
#include "support/TestCertificados.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
const QString NsEventoWriterTest = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Only state, document and series vary; the date, number 123 and model 55 are fixed. A test that
// needs model 65 calls GerarChaveAcesso itself.
QString chave(int uf, const QString &doc, int serie)
{
    return DOVaDFeUtil::GerarChaveAcesso(uf, QDateTime(QDate(2024, 6, 1), QTime(8, 0)), doc, serie, 123, 1,
                                         42540505, 55);
}

// The time zone configuration is shared by the whole process, so the fixture saves it and puts it
// back; otherwise the offsets expected by other tests would depend on the order of execution.
class EventoWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the next line, which overwrites the value being saved.
        antes = DOVaTimeZone::GetTimeZoneConf();
        DOVaTimeZone::SetTimeZoneConf({tzPCN, {}});
    }
    void TearDown() override { DOVaTimeZone::SetTimeZoneConf(antes); }

    // Appends an event and returns a reference into the batch, so the batch must outlive it. CNPJ
    // and cOrgao stay unset; unless a test fills them, the writer takes both from the key.
    TInfEvento &evento(TEventoNFe &lote, TDOVaTipoEvento tipo, const QString &ch, int seq = 1)
    {
        TInfEvento &e = lote.Evento.New().InfEvento;
        e.tpEvento = tipo;
        e.chNFe = ch;
        e.nSeqEvento = seq;
        e.tpAmb = taHomologacao;
        // A plain clock time without an offset; the writer adds the offset, and the expected texts
        // keep 10:00:00.
        e.dhEvento = QDateTime(QDate(2024, 6, 10), QTime(10, 0));
        return e;
    }

    TTimeZoneConf antes;
};

TEST_F(EventoWriter, CorrectionLetterMessage)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    TEventoNFe lote;
    lote.idLote = 1;
    lote.Versao = QStringLiteral("1.00");
    TInfEvento &e = evento(lote, teCCe, k);
    // The punctuation is dropped on writing: the message carries 12345678000195.
    e.CNPJ = QStringLiteral("12.345.678/0001-95");
    // Covers three clean-ups at once: accents are removed, the double space becomes one, and each
    // line break, \r\n or \n, becomes a single semicolon. The result is "Endereco do
    // destinatario:;Rua Nova, 10;sala 2".
    e.detEvento.xCorrecao = QStringLiteral("Endereço  do destinatário:\r\nRua Nova, 10\nsala 2");
    // An empty text selects the fixed conditions, which the expected message takes from
    // CondicoesUsoCCe.
    e.detEvento.setXCondUso(QString());
    ASSERT_TRUE(lote.GerarXml());

    // The sequence goes in through %4 because QString::arg reads up to two digits after the
    // percent sign: a literal 01 right behind %2 would be taken as marker %20 followed by 1.
    const QString esperado =
        QStringLiteral("<envEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote>"
                       "<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID110110%2%4\"><cOrgao>35</cOrgao>"
                       "<tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>%2</chNFe>"
                       "<dhEvento>2024-06-10T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                       "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                       "<descEvento>Carta de Correcao</descEvento>"
                       "<xCorrecao>Endereco do destinatario:;Rua Nova, 10;sala 2</xCorrecao>"
                       "<xCondUso>%3</xCondUso></detEvento></infEvento></evento></envEvento>")
            .arg(NsEventoWriterTest, k, CondicoesUsoCCe, QStringLiteral("01"));
    EXPECT_EQ(lote.XmlEnvio, esperado);
    // Writing also stores the identifier in the event: ID, the type code, the key and the
    // sequence.
    EXPECT_EQ(e.id, QStringLiteral("ID110110") + k + QStringLiteral("01"));
    EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << lote.ListaDeAlertas.join(u'\n').toStdString();
    // The name is made of idLote and a suffix for the type, here 1 and cce.
    EXPECT_EQ(lote.ObterNomeArquivo(teCCe), QStringLiteral("1-cce.xml"));
}

TEST_F(EventoWriter, IdentifierBySequenceAndKeyLiteral)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    // The sequence is padded to two digits but not cut, so 1 gives 01 and 100 stays 100. A key
    // with the NFe prefix loses it in the identifier but keeps it in chNFe, and that is what
    // raises the alert.
    const struct
    {
        QString chNFe;
        int seq;
        QString sufixo;
        bool alertaChave;
    } casos[] = {
        {k, 1, QStringLiteral("01"), false},
        {k, 12, QStringLiteral("12"), false},
        {k, 100, QStringLiteral("100"), false},
        {QStringLiteral("NFe") + k, 1, QStringLiteral("01"), true},
    };
    for (const auto &c : casos)
    {
        TEventoNFe lote;
        lote.Versao = QStringLiteral("1.00");
        lote.idLote = 1;
        TInfEvento &e = evento(lote, teCCe, c.chNFe, c.seq);
        e.detEvento.xCorrecao = QStringLiteral("Texto de correcao longo");
        e.detEvento.setXCondUso(QString());
        // The return value is left unchecked because the last row is meant to raise an alert; the
        // text is written all the same.
        lote.GerarXml();
        EXPECT_EQ(e.id, QStringLiteral("ID110110") + k + c.sufixo) << c.seq;
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<nSeqEvento>%1</nSeqEvento>").arg(c.seq)));
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<chNFe>%1</chNFe>").arg(c.chNFe)));
        EXPECT_FALSE(lote.ListaDeAlertas.join(u'\n').contains(u"ID de Evento inválido"));
        EXPECT_EQ(lote.ListaDeAlertas.join(u'\n').contains(u"chNFe"), c.alertaChave) << c.seq;
    }
}

TEST_F(EventoWriter, AuthorDocumentRules)
{
    const QString cpf = QStringLiteral("12345678909");
    // A CPF has 11 digits and the key reserves 14 for the document, hence the three leading zeros.
    const QString serie920 = chave(35, QStringLiteral("000") + cpf, 920);
    const QString comum = chave(35, QStringLiteral("12345678000195"), 1);
    // An empty CNPJ falls back to the document in the key. A padded CPF with a series 920 key is
    // written as CPF for the cancellation and the correction letter, but teManifDestCiencia keeps
    // all 14 digits as CNPJ. A bare 11-digit document becomes CPF even with an ordinary key.
    const struct
    {
        QString chNFe;
        QString cnpj;
        TDOVaTipoEvento tipo;
        QString elemento;
    } casos[] = {
        {comum, QString(), teCancelamento, QStringLiteral("<CNPJ>12345678000195</CNPJ>")},
        {serie920, QStringLiteral("000") + cpf, teCancelamento, QStringLiteral("<CPF>12345678909</CPF>")},
        {serie920, QStringLiteral("000") + cpf, teCCe, QStringLiteral("<CPF>12345678909</CPF>")},
        {serie920, QStringLiteral("000") + cpf, teManifDestCiencia, QStringLiteral("<CNPJ>00012345678909</CNPJ>")},
        {comum, cpf, teManifDestConfirmacao, QStringLiteral("<CPF>12345678909</CPF>")},
    };
    for (const auto &c : casos)
    {
        TEventoNFe lote;
        lote.Versao = QStringLiteral("1.00");
        evento(lote, c.tipo, c.chNFe).CNPJ = c.cnpj;
        lote.GerarXml();
        EXPECT_TRUE(lote.XmlEnvio.contains(c.elemento)) << c.elemento.toStdString() << lote.XmlEnvio.toStdString();
    }
}

TEST_F(EventoWriter, EventTimeOffsetByBody)
{
    // A cOrgao of 0 leaves the state from the key in charge, so 13 gives -04:00 and 12 gives
    // -05:00. The body 91 is no state and is expected with -03:00.
    const struct
    {
        int uf;
        int cOrgao;
        const char *fim;
    } casos[] = {{35, 0, "-03:00"}, {13, 0, "-04:00"}, {35, 91, "-03:00"}, {12, 0, "-05:00"}};
    for (const auto &c : casos)
    {
        TEventoNFe lote;
        lote.Versao = QStringLiteral("1.00");
        TInfEvento &e = evento(lote, teCancelamento, chave(c.uf, QStringLiteral("12345678000195"), 1));
        e.setCOrgao(c.cOrgao);
        lote.GerarXml();
        // Mirrors the fallback: with 0 set, the message must show the state of the key.
        const int esperado = c.cOrgao ? c.cOrgao : c.uf;
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<cOrgao>%1</cOrgao>").arg(esperado)));
        // Only the offset varies between the rows. The clock time stays 10:00:00, so the event
        // time is labelled with a zone, not converted to it.
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("T10:00:00%1</dhEvento>").arg(QString::fromUtf8(c.fim))))
            << c.uf << lote.XmlEnvio.toStdString();
    }
}

TEST_F(EventoWriter, TaxReformEventKeepsAccentsOfLaterEvents)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    TEventoNFe lote;
    lote.Versao = QStringLiteral("1.00");
    // This event has to come first: the test is about its effect on the events written after it in
    // the same batch.
    evento(lote, teImobilizacaoItem, k).detEvento.gImobilizacao.New().nItem = 3;
    TInfEvento &canc = evento(lote, teCancelamento, k);
    canc.detEvento.xJust = QStringLiteral("Operação não realizada por erro");
    canc.detEvento.nProt = QStringLiteral("135240000000001");
    lote.GerarXml();
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<descEvento>Imobilização de Item</descEvento>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<xJust>Operação não realizada por erro</xJust>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<gImobilizacao nItem=\"3\">")));

    // The counterpart: the same justification in a batch without the tax reform event loses its
    // accents.
    TEventoNFe so;
    so.Versao = QStringLiteral("1.00");
    evento(so, teCancelamento, k).detEvento.xJust = QStringLiteral("Operação não realizada por erro");
    so.GerarXml();
    EXPECT_TRUE(so.XmlEnvio.contains(QStringLiteral("<xJust>Operacao nao realizada por erro</xJust>")));
    // The protocol was not set, and its element is still written, only empty.
    EXPECT_TRUE(so.XmlEnvio.contains(QStringLiteral("<nProt></nProt>")));
}

TEST_F(EventoWriter, BatchOverTwentyIsWrittenWithAnAlert)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    TEventoNFe lote;
    lote.Versao = QStringLiteral("1.00");
    // One more than the limit of 20. The events are neither cut nor refused: all 21 are written
    // and the excess shows up only as an alert.
    for (int i = 1; i <= 21; ++i)
        evento(lote, teCCe, k, i);
    lote.GerarXml();
    // Counts opening tags only; neither envEvento nor a closing tag matches this text.
    EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<evento ")), 21);
    EXPECT_TRUE(lote.ListaDeAlertas.join(u'\n').contains(
        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20")));
    // Not every type has a file name; for this one the call throws instead of returning an empty
    // string.
    EXPECT_THROW(lote.ObterNomeArquivo(teImobilizacaoItem), EventoException);
}

TEST_F(EventoWriter, SignedMessagesAreSchemaValid)
{
    const auto &cert = testsefaz::certificados();
    TDFeSSL ssl;
    ssl.SetArquivoPFX(cert.clientePfx);
    ssl.SetSenha(cert.senha);
    // The key carries the CNPJ of the test certificate, so signer and issuer agree.
    const QString k = chave(35, cert.cnpj, 1);
    // The macro must expand to a string literal, as it is joined to the path at compile time.
    const QString schemas = QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/");
    const struct
    {
        TDOVaTipoEvento tipo;
        const char *schema;
    } casos[] = {{teCCe, "envCCe_v1.00.xsd"}, {teCancelamento, "envEventoCancNFe_v1.00.xsd"}};
    for (const auto &c : casos)
    {
        TEventoNFe lote;
        lote.Versao = QStringLiteral("1.00");
        lote.idLote = 1;
        TInfEvento &e = evento(lote, c.tipo, k);
        // Fields of both types are filled for either row. The schema of the type would reject
        // elements of the other, so this also checks that the writer picks by type.
        e.detEvento.xCorrecao = QStringLiteral("Correção do endereço de entrega");
        e.detEvento.setXCondUso(QString());
        e.detEvento.nProt = QStringLiteral("135240000000001");
        e.detEvento.xJust = QStringLiteral("Cancelamento por erro de digitacao");
        lote.GerarXml();
        // Validation needs the signed text, because the schemas require a Signature in each
        // evento; XmlEnvio itself has none.
        const QString assinado =
            ssl.Assinar(lote.XmlEnvio, QStringLiteral("evento"), QStringLiteral("infEvento"));
        QString erro;
        // Each message is checked twice, against the schema of its own type and against the
        // general batch schema.
        EXPECT_TRUE(ssl.Validar(assinado, schemas + QString::fromUtf8(c.schema), erro))
            << c.schema << ": " << erro.toStdString();
        EXPECT_TRUE(ssl.Validar(assinado, schemas + QStringLiteral("envEvento_v1.00.xsd"), erro))
            << erro.toStdString();
    }
}
} // namespace

namespace
{
// The detEvento of the first event of a written batch, tags included.
QString detalhe(const TEventoNFe &lote)
{
    const qsizetype ini = lote.XmlEnvio.indexOf(QLatin1String("<detEvento"));
    const qsizetype fim = lote.XmlEnvio.indexOf(QLatin1String("</detEvento>"));
    // The 12 is the length of the closing tag. If either tag is absent the result is a null
    // string, which then fails the comparison.
    return ini < 0 || fim < 0 ? QString() : lote.XmlEnvio.mid(ini, fim + 12 - ini);
}

TEST_F(EventoWriter, DetailsOfTheOtherEventTypes)
{
    const QString k55 = chave(35, QStringLiteral("12345678000195"), 1);
    // Same data as k55 but model 65, which changes the layout of the EPEC details.
    const QString k65 = DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2024, 6, 1), QTime(8, 0)),
                                                      QStringLiteral("12345678000195"), 1, 123, 1, 42540505, 65);
    const QDateTime quando(QDate(2024, 6, 10), QTime(9, 30));
    const struct
    {
        TDOVaTipoEvento tipo;
        QString chNFe;
        // Fills the details just before writing. The lambdas capture by reference, which holds
        // because they run while this test's locals still exist.
        std::function<void(TDetEvento &)> preencher;
        QString esperado;
        const char *schema; // empty: the shipped schema is of another layout
    } casos[] = {
        {teEPECNFe, k55,
         [&](TDetEvento &d)
         {
             // tpAutor is not set in this row, yet the expected text has 1, the value a new detail
             // starts with.
             d.cOrgaoAutor = 35;
             d.verAplic = QStringLiteral("Velquor 1.0");
             d.dhEmi = quando;
             d.tpNF = tnSaida;
             d.IE = QStringLiteral("111222330446");
             // The third value is empty and leaves no element in dest.
             d.dest = {QStringLiteral("MT"), QStringLiteral("98765432000198"), QString(), QStringLiteral("1234560")};
             d.vNF = 1500.5;
             d.vICMS = 180.06;
             // A zero amount is still written, as 0.00. With a model 55 key the three totals stand
             // inside dest, after the IE.
             d.vST = 0;
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
                        "<tpAutor>1</tpAutor><verAplic>Velquor 1.0</verAplic><dhEmi>2024-06-10T09:30:00-03:00</dhEmi>"
                        "<tpNF>1</tpNF><IE>111222330446</IE><dest><UF>MT</UF><CNPJ>98765432000198</CNPJ>"
                        "<IE>1234560</IE><vNF>1500.50</vNF><vICMS>180.06</vICMS><vST>0.00</vST></dest></detEvento>"),
         "e110140NFe_v1.00.xsd"},
        {teEPECNFe, k65,
         [&](TDetEvento &d)
         {
             d.cOrgaoAutor = 35;
             d.verAplic = QStringLiteral("Velquor 1.0");
             d.dhEmi = quando;
             d.tpNF = tnSaida;
             d.IE = QStringLiteral("111222330446");
             // With model 65 there is no dest: vNF and vICMS stand directly in detEvento, and vST
             // is left out.
             d.vNF = 25;
             d.vICMS = 4.5;
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
                        "<tpAutor>1</tpAutor><verAplic>Velquor 1.0</verAplic><dhEmi>2024-06-10T09:30:00-03:00</dhEmi>"
                        "<tpNF>1</tpNF><IE>111222330446</IE><vNF>25.00</vNF><vICMS>4.50</vICMS></detEvento>"),
         ""},
        {teInsucessoEntregaNFe, k55,
         [&](TDetEvento &d)
         {
             d.cOrgaoAutor = 91;
             d.verAplic = QStringLiteral("Velquor 1.0");
             // The state given here sets the offset of the detail times: AM gives -04:00, although
             // the key belongs to 35 and the authoring body is 91.
             d.UF = QStringLiteral("AM");
             d.dhTentativaEntrega = quando;
             // Padded to three digits, so 2 is written as 002.
             d.nTentativa = 2;
             d.tpMotivo = tmOutro;
             d.xJustMotivo = QStringLiteral("Portaria fechada no horário combinado");
             // Coordinates are rounded to six decimals: -3.1190275 becomes -3.119028 and
             // -60.0217314 becomes -60.021731.
             d.latGPS = -3.1190275;
             d.longGPS = -60.0217314;
             d.hashTentativaEntrega = QStringLiteral("l8CmtmICPyuM6Zhq2bMS3tNTw10=");
             d.dhHashTentativaEntrega = quando.addSecs(60);
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>Insucesso na Entrega da NF-e</descEvento>"
                        "<cOrgaoAutor>91</cOrgaoAutor><verAplic>Velquor 1.0</verAplic>"
                        "<dhTentativaEntrega>2024-06-10T09:30:00-04:00</dhTentativaEntrega><nTentativa>002</nTentativa>"
                        "<tpMotivo>4</tpMotivo><xJustMotivo>Portaria fechada no horario combinado</xJustMotivo>"
                        "<latGPS>-3.119028</latGPS><longGPS>-60.021731</longGPS>"
                        "<hashTentativaEntrega>l8CmtmICPyuM6Zhq2bMS3tNTw10=</hashTentativaEntrega>"
                        "<dhHashTentativaEntrega>2024-06-10T09:31:00-04:00</dhHashTentativaEntrega></detEvento>"),
         "e110192_v1.00.xsd"},
        {teConcFinanceira, k55,
         [&](TDetEvento &d)
         {
             d.verAplic = QStringLiteral("Velquor 1.0");
             // The cash payment has no card data, and the elements for it are left out rather than
             // written empty.
             TdetPagCollectionItem &vista = d.detPag.New();
             vista.indPag = ipVista;
             vista.tPag = fpDinheiro;
             vista.vPag = 100;
             vista.dPag = QDate(2024, 6, 10);
             TdetPagCollectionItem &cartao = d.detPag.New();
             // ipNenhum drops indPag altogether, while ipVista above is written as 0.
             cartao.indPag = ipNenhum;
             cartao.tPag = fpCartaoCredito;
             cartao.vPag = 50.25;
             cartao.dPag = QDate(2024, 6, 11);
             // With the card data filled in, tBand appears as 01 although the test does not set
             // it.
             cartao.CNPJPag = QStringLiteral("12345678000195");
             cartao.UFPag = QStringLiteral("SP");
             cartao.cAut = QStringLiteral("A1B2C3");
             cartao.CNPJReceb = QStringLiteral("98765432000198");
             cartao.UFReceb = QStringLiteral("RJ");
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>ECONF</descEvento><verAplic>Velquor 1.0</verAplic>"
                        "<detPag><indPag>0</indPag><tPag>01</tPag><vPag>100.00</vPag><dPag>2024-06-10</dPag></detPag>"
                        "<detPag><tPag>03</tPag><vPag>50.25</vPag><dPag>2024-06-11</dPag><CNPJPag>12345678000195"
                        "</CNPJPag><UFPag>SP</UFPag><tBand>01</tBand><cAut>A1B2C3</cAut><CNPJReceb>98765432000198"
                        "</CNPJReceb><UFReceb>RJ</UFReceb></detPag></detEvento>"),
         "e110750_v1.00.xsd"},
        {teAtorInteressadoNFe, k55,
         [&](TDetEvento &d)
         {
             d.cOrgaoAutor = 35;
             d.tpAutor = taEmpresaDestinataria;
             d.verAplic = QStringLiteral("Velquor 1.0");
             // The element name follows the digits left after the punctuation is removed: 14 of
             // them give CNPJ.
             d.autXML.New().CNPJCPF = QStringLiteral("98.765.432/0001-98");
             // Nothing here sets xCondUso, yet the expected text ends with a fixed clause, accents
             // included.
             d.tpAutorizacao = taPermite;
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>Ator interessado na NF-e</descEvento>"
                        "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>2</tpAutor><verAplic>Velquor 1.0</verAplic>"
                        "<autXML><CNPJ>98765432000198</CNPJ></autXML><tpAutorizacao>1</tpAutorizacao><xCondUso>O "
                        "emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo "
                        "CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a terem "
                        "acesso ao download da NF-e</xCondUso></detEvento>"),
         "e110150_v1.00.xsd"},
        {teSolicApropCredPres, k55,
         [&](TDetEvento &d)
         {
             d.cOrgaoAutor = 35;
             d.verAplic = QStringLiteral("Velquor 1.0");
             TgCredPresCollectionItem &it = d.gCredPres.New();
             // Becomes an attribute of gCredPresOper, not an element.
             it.nItem = 3;
             it.vBCCredPres = 1000;
             it.cCredPres = cp01;
             // The rate comes first and the amount second, each written with two decimals: 1.50
             // and 15.00.
             it.gIBSCredPres = {1.5, 15};
             it.gCBSCredPres = {3, 30};
         },
         QStringLiteral("<detEvento versao=\"1.00\"><descEvento>Solicitação de Apropriação de crédito presumido"
                        "</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>Velquor 1.0"
                        "</verAplic><gCredPresOper nItem=\"3\"><vBCCredPres>1000.00</vBCCredPres><cCredPres>01"
                        "</cCredPres><gIBSCredPres><pCredPres>1.50</pCredPres><vCredPres>15.00</vCredPres>"
                        "</gIBSCredPres><gCBSCredPres><pCredPres>3.00</pCredPres><vCredPres>30.00</vCredPres>"
                        "</gCBSCredPres></gCredPresOper></detEvento>"),
         ""},
    };
    const QString schemas = QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/");
    // No certificate is loaded, since this test only validates and does not sign.
    TDFeSSL ssl;
    for (const auto &c : casos)
    {
        TEventoNFe lote;
        lote.idLote = 1;
        lote.Versao = QStringLiteral("1.00");
        TInfEvento &e = evento(lote, c.tipo, c.chNFe);
        c.preencher(e.detEvento);
        lote.GerarXml();
        const QString det = detalhe(lote);
        EXPECT_EQ(det, c.esperado) << int(c.tipo);
        // An empty name has the terminator as its first character, so those rows skip validation
        // and rely on the text comparison.
        if (*c.schema)
        {
            QString erro;
            QString comNs = det;
            // The namespace is declared on the outer elements, so the cut-out block has lost it.
            // It is put back before the first closing bracket, the end of the detEvento start tag;
            // without it the schema would not recognise the element.
            comNs.insert(comNs.indexOf(u'>'), QStringLiteral(" xmlns=\"") + NsEventoWriterTest + QLatin1Char('"'));
            EXPECT_TRUE(ssl.Validar(comNs, schemas + QString::fromLatin1(c.schema), erro))
                << c.schema << ": " << erro.toStdString();
        }
    }
}
} // namespace
