#include "NFeXmlWriterNotas.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaDateTime.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/NFeXmlReader.h"
#include "platform/dfessl/DFeSSL.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using notas::m;

using notas::alerta;
using notas::grupo;
using notas::ocorrencias;

namespace
{
// ---------------------------------------------------------------------------------------------------------------
// Golden notes: the text written, and what the official schema says of it.

// One tag a line, so that a change reads well; an element's start and end tags stay together, so the file keeps
// the empty contents and still passes xmllint against the schema. The signature stays on one line: its signed part
// is read as written, blanks included.
QString umaTagPorLinha(const QString &xml)
{
    QString out;
    out.reserve(xml.size() + xml.size() / 8);
    bool depoisDeAbertura = false;
    bool assinatura = false;
    for (qsizetype i = 0; i < xml.size(); ++i)
    {
        const QChar c = xml[i];
        if (c == u'<' && i + 1 < xml.size())
        {
            const QChar proximo = xml[i + 1];
            const bool fechamento = proximo == u'/';
            if ((fechamento || proximo.isLetter()) && !assinatura)
            {
                if (i > 0 && xml[i - 1] == u'>' && !(fechamento && depoisDeAbertura))
                    out += u'\n';
                depoisDeAbertura = !fechamento;
            }
            const QStringView resto = QStringView(xml).mid(i + 1, 10);
            if (resto.startsWith(u"Signature") && (resto.size() < 10 || !resto[9].isLetter()))
                assinatura = true;
            if (QStringView(xml).mid(i, 12) == u"</Signature>")
            {
                assinatura = false;
                depoisDeAbertura = false;
            }
        }
        out += c;
    }
    return out;
}

QString valorDe(const QString &xml, const QString &tag)
{
    const qsizetype inicio = xml.indexOf(u'<' + tag + u'>');
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + u'>', inicio);
    return inicio < 0 || fim < 0 ? QString() : xml.mid(inicio + tag.size() + 2, fim - inicio - tag.size() - 2);
}

// The signature values (and the protocol's digest) of a signed text, into the note.
void assinaturaDe(TNFe &nfe, const QString &assinado)
{
    nfe.signature.DigestValue = valorDe(assinado, QStringLiteral("DigestValue"));
    nfe.signature.SignatureValue = valorDe(assinado, QStringLiteral("SignatureValue"));
    nfe.signature.X509Certificate = valorDe(assinado, QStringLiteral("X509Certificate"));
    if (!nfe.procNFe.digVal.isEmpty())
        nfe.procNFe.digVal = nfe.signature.DigestValue;
}

struct Golden
{
    const char *arquivo;
    std::function<void(TNFe &)> preparar;
    std::function<void(TNFeXmlWriter &)> escritor; // what the note component sets besides the options
};

void PrintTo(const Golden &g, std::ostream *os)
{
    *os << g.arquivo;
}

class NotasDeReferencia : public ::testing::TestWithParam<Golden>
{
};

TEST_P(NotasDeReferencia, TextoIgualAoDeReferenciaEValidoNoEsquema)
{
    TNFe nfe;
    GetParam().preparar(nfe);
    const QString caminho = notas::Fixture(QString::fromLatin1(GetParam().arquivo));
    TDFeSSL ssl;
    if (qEnvironmentVariableIsSet("VELQUOR_UPDATE_GOLDEN"))
    {
        // The file is signed as it is laid out, with the tests' certificate.
        ssl.SetArquivoPFX(testsefaz::certificados().clientePfx);
        ssl.SetSenha(testsefaz::certificados().senha);
        const QString texto = umaTagPorLinha(notas::EscreverCom(nfe, GetParam().escritor).xml);
        assinaturaDe(nfe, ssl.Assinar(texto, QStringLiteral("NFe"), QStringLiteral("infNFe")));
        ASSERT_TRUE(
            testfiles::writeBytes(caminho, umaTagPorLinha(notas::EscreverCom(nfe, GetParam().escritor).xml).toUtf8() + '\n'));
    }
    const QString esperado = QString::fromUtf8(testfiles::readBytes(caminho)).trimmed();
    ASSERT_FALSE(esperado.isEmpty()) << caminho.toStdString();
    // The signature's values are the file's own; everything else is written here.
    assinaturaDe(nfe, esperado);
    const notas::Escrita escrita = notas::EscreverCom(nfe, GetParam().escritor);
    EXPECT_EQ(escrita.alertas, QStringList());
    const QString linhas = umaTagPorLinha(escrita.xml);
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(notas::ErrosEsquema(escrita.xml), QString());
    EXPECT_EQ(notas::ErrosEsquema(esperado), QString()); // the file as anyone checks it with xmllint
    QString erro;
    EXPECT_TRUE(ssl.VerificarAssinatura(esperado, erro, QStringLiteral("infNFe"))) << erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Writer, NotasDeReferencia,
                         ::testing::Values(Golden{"nfe-normal-400.xml", notas::Normal, notas::ResponsavelComCSRT},
                                           Golden{"nfce-simples-400.xml", notas::NFCeSimples, {}},
                                           Golden{"nfe-produtos-especiais-400.xml", notas::ProdutosEspeciais, {}},
                                           Golden{"nfe-ipi-st-400.xml", notas::IPIeST, {}},
                                           Golden{"nfe-ibs-cbs-400.xml", notas::IBSCBS, {}},
                                           Golden{"nfeproc-devolucao-400.xml", notas::Devolucao, {}},
                                           Golden{"nfe-grupos-2025-400.xml", notas::GruposDe2025, {}},
                                           Golden{"nfe-monofasia-2025-400.xml", notas::Monofasia2025, {}}),
                         [](const auto &info)
                         {
                             std::string n = info.param.arquivo;
                             n = n.substr(0, n.find('.'));
                             for (char &c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

// What the writer writes, the reader reads back into a document that is written the same way.
TEST_P(NotasDeReferencia, LidaDeVoltaEscreveOMesmoTexto)
{
    TNFe nfe;
    GetParam().preparar(nfe);
    const QString escrito = notas::EscreverCom(nfe, GetParam().escritor).xml;
    TNFe lida;
    TNFeXmlReader reader(&lida);
    reader.Arquivo = escrito;
    ASSERT_TRUE(reader.LerXml());
    EXPECT_EQ(notas::EscreverCom(lida, GetParam().escritor).xml, escrito);
}

// The note file as a supplier sends it: every element is read (no alert) and written back byte for byte.
TEST_P(NotasDeReferencia, OArquivoLidoNaoPerdeNadaAoSerEscrito)
{
    const QString caminho = notas::Fixture(QString::fromLatin1(GetParam().arquivo));
    TNFe lida;
    TNFeXmlReader reader(&lida);
    reader.CarregarArquivo(caminho);
    ASSERT_TRUE(reader.LerXml());
    EXPECT_EQ(reader.ListaDeAlertas, QStringList());
    const QString escrito = umaTagPorLinha(notas::EscreverCom(lida, GetParam().escritor).xml);
    EXPECT_EQ(escrito, QString::fromUtf8(testfiles::readBytes(caminho)).trimmed());
}

// The check itself: a 4.00 note without any payment breaks the schema's payment group.
TEST(NFeXmlWriter, SchemaCheckFindsAnEmptyPaymentGroup)
{
    TNFe nfe;
    notas::UmItem(nfe);
    EXPECT_TRUE(notas::ErrosEsquema(notas::Escrever(nfe).xml).contains(QStringLiteral("pag")));
}

TEST(NFeXmlWriter, ReferenceNotesRaiseNoAlerts)
{
    for (const auto &preparar : {notas::Normal, notas::ProdutosEspeciais})
    {
        TNFe nfe;
        preparar(nfe);
        EXPECT_EQ(notas::Escrever(nfe).alertas, QStringList());
    }
}

TEST(NFeXmlWriter, XmlSpecialCharactersOfTheDocumentAreEscaped)
{
    TNFe nfe;
    notas::Normal(nfe);
    const QString xml = notas::Escrever(nfe).xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<natOp>VENDA &lt;ATACADO&gt; &amp; VAREJO</natOp>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>Cliente &amp; Filhos &lt;Atacado&gt; \"Sul\"</xNome>")));
    // Line breaks become the configured text, accents are dropped.
    EXPECT_TRUE(xml.contains(QStringLiteral("<infAdProd>Garrafa retornavel;Troca no balcao</infAdProd>")));
}

// ---------------------------------------------------------------------------------------------------------------
// Frame: key, root, supplementary group, signature.

TEST(NFeXmlWriter, ARandomCodeGoesIntoTheKeyAndBackIntoTheDocument)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Ide.cNF = 0;
    const QString xml = notas::Escrever(nfe).xml;
    const QString chave = DOVaDFeUtil::RemoverLiteralChave(nfe.infNFe.ID);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(DOVaDFeUtil::ValidarChave(chave));
    EXPECT_NE(nfe.Ide.cNF, 0);
    EXPECT_EQ(nfe.Ide.cNF, DOVaDFeUtil::ExtrairCodigoChaveAcesso(chave));
    EXPECT_EQ(nfe.Ide.cDV, DOVaDFeUtil::ExtrairDigitoChaveAcesso(chave));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cNF>%1</cNF>").arg(nfe.Ide.cNF, 8, 10, QLatin1Char('0'))));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cDV>%1</cDV>").arg(nfe.Ide.cDV)));
    EXPECT_TRUE(xml.contains(QStringLiteral("<infNFe Id=\"NFe%1\" versao=\"4.00\">").arg(chave)));

    // The stored code makes a second run give the same key.
    const QString primeira = nfe.infNFe.ID;
    notas::Escrever(nfe);
    EXPECT_EQ(nfe.infNFe.ID, primeira);

    TNFeXmlWriter writer(nfe);
    EXPECT_EQ(writer.ObterNomeArquivo(), chave + QStringLiteral("-nfe.xml"));
}

TEST(NFeXmlWriter, TheTaxOfficeCnpjTakesTheIssuersPlaceInTheKey)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Avulsa.CNPJ = QStringLiteral("99887766000105");
    nfe.Avulsa.xOrgao = QStringLiteral("SEFAZ");
    notas::Escrever(nfe);
    EXPECT_EQ(nfe.infNFe.ID.mid(9, 14), QStringLiteral("99887766000105"));
}

TEST(NFeXmlWriter, RootIsNfeProcOnlyWithAProtocolNumber)
{
    TNFe nfe;
    notas::UmItem(nfe);
    EXPECT_TRUE(notas::Escrever(nfe).xml.startsWith(
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe ")));
    nfe.procNFe.nProt = QStringLiteral("135250000012345");
    EXPECT_TRUE(notas::Escrever(nfe).xml.startsWith(
        QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe ")));
}

TEST(NFeXmlWriter, SignatureTemplateFollowsTheOption)
{
    struct Caso
    {
        TDOVaTagAssinatura opcao;
        bool assinada;
        bool escreve;
    };
    for (const Caso &caso : {Caso{taSomenteSeAssinada, false, false}, Caso{taSomenteSeAssinada, true, true},
                             Caso{taSomenteParaNaoAssinada, true, false}, Caso{taSomenteParaNaoAssinada, false, true},
                             Caso{taSempre, false, true}, Caso{taNunca, true, false}})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        if (caso.assinada)
        {
            nfe.signature.DigestValue = QStringLiteral("ZA==");
            nfe.signature.SignatureValue = QStringLiteral("cw==");
            nfe.signature.X509Certificate = QStringLiteral("Yw==");
        }
        TNFeXmlWriter writer(nfe);
        writer.Opcoes().GerarTagAssinatura = caso.opcao;
        writer.GerarXml();
        const QString xml = writer.Document().toString();
        EXPECT_EQ(xml.contains(QStringLiteral("<Signature ")), caso.escreve) << int(caso.opcao);
        if (caso.escreve)
        {
            EXPECT_EQ(nfe.signature.URI, u'#' + nfe.infNFe.ID);
            EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#%1\">").arg(nfe.infNFe.ID)));
        }
    }
}

TEST(NFeXmlWriter, QrCodeIsCdataUnlessItCarriesTheParameterForm)
{
    TNFe nfe;
    notas::NFCeSimples(nfe);
    nfe.infNFeSupl.qrCode = QStringLiteral(
        "https://nfce.fazenda.sp.gov.br/qrcode?p=35250312345678000195650010000005011425405051|2|2|1|ABC");
    const QString xml = notas::Escrever(nfe).xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<qrCode>https://nfce.fazenda.sp.gov.br/qrcode?p=")));
    EXPECT_FALSE(xml.contains(QStringLiteral("CDATA")));

    nfe.infNFe.Versao = 3.10;
    const QString antigo = notas::Escrever(nfe).xml;
    EXPECT_TRUE(antigo.contains(QStringLiteral("<infNFeSupl><qrCode>")));
    EXPECT_FALSE(antigo.contains(QStringLiteral("<urlChave>")));
}

TEST(NFeXmlWriter, DateTimesCarryTheOffsetOfTheConfiguredZone)
{
    struct Caso
    {
        TTimeZoneConf conf;
        int cUF;
        QDateTime quando;
        const char *texto;
    };
    const QDateTime marco(QDate(2025, 3, 10), QTime(14, 30, 5));
    const Caso casos[] = {
        {{tzPCN, QString()}, 35, marco, "2025-03-10T14:30:05-03:00"},
        {{tzPCN, QString()}, 13, marco, "2025-03-10T14:30:05-04:00"},
        {{tzPCN, QString()}, 12, marco, "2025-03-10T14:30:05-05:00"},
        // Summer time of the years it was kept.
        {{tzPCN, QString()}, 35, QDateTime(QDate(2017, 1, 15), QTime(10, 0)), "2017-01-15T10:00:00-02:00"},
        {{tzManual, QStringLiteral("-03:30")}, 35, marco, "2025-03-10T14:30:05-03:30"},
    };
    for (const Caso &c : casos)
    {
        DOVaTimeZone::SetTimeZoneConf(c.conf);
        EXPECT_EQ(DOVaDateTime::DateTimeWithTimeZone(c.quando, c.cUF), QLatin1String(c.texto));
    }
    DOVaTimeZone::SetTimeZoneConf({});
    EXPECT_EQ(DOVaDateTime::DateTimeTodh(marco), QStringLiteral("2025-03-10T14:30:05"));
    EXPECT_EQ(pcnConversao::CodigoUFparaUF(91), QStringLiteral("DF"));
    EXPECT_EQ(pcnConversao::CodigoUFparaUF(43), QStringLiteral("RS"));
    EXPECT_EQ(pcnConversao::CodigoUFparaUF(99), QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Identification by version.

TEST(NFeXmlWriter, IdentificationOfVersion310)
{
    TNFe nfe;
    notas::Normal(nfe);
    nfe.infNFe.Versao = 3.10;
    nfe.Ide.dhCont = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
    nfe.Ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ");
    const QString ide = grupo(notas::Escrever(nfe).xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<natOp>VENDA &lt;ATACADO&gt; &amp; VAREJO</natOp><indPag>0</indPag>")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<dhEmi>2025-03-10T14:30:00-03:00</dhEmi>")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<idDest>1</idDest>")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>")));
    EXPECT_FALSE(ide.contains(QStringLiteral("indIntermed")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<dhCont>2025-03-10T09:00:00-03:00</dhCont><xJust>Falha de comunicacao "
                                            "com a SEFAZ</xJust><NFref>")));
}

TEST(NFeXmlWriter, IdentificationOfVersion200)
{
    TNFe nfe;
    notas::Normal(nfe);
    nfe.infNFe.Versao = 2.00;
    nfe.Ide.hSaiEnt = QDateTime(QDate(2025, 3, 10), QTime(16, 5, 7));
    const QString ide = grupo(notas::Escrever(nfe).xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<nNF>1234</nNF><dEmi>2025-03-10</dEmi><dSaiEnt>2025-03-10</dSaiEnt>"
                                            "<hSaiEnt>16:05:07</hSaiEnt>")));
    EXPECT_FALSE(ide.contains(QStringLiteral("idDest")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<cMunFG>3550308</cMunFG><NFref>")));

    // Without a departure date there is no departure time.
    nfe.Ide.dSaiEnt = QDateTime();
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("hSaiEnt")));
}

TEST(NFeXmlWriter, IdentificationCodesOfVersion400)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Ide.cIndOp = QStringLiteral("123");
    nfe.Ide.indIntermed = iiSemOperacao;
    nfe.Ide.finNFe = fnDebito;
    nfe.Ide.tpNFDebito = tdMultaJuros;
    const QString ide = grupo(notas::Escrever(nfe).xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>6</finNFe><tpNFDebito>04</tpNFDebito><indFinal>")));
    EXPECT_TRUE(ide.contains(QStringLiteral("<indPres>1</indPres><cIndOp>000123</cIndOp><procEmi>")));
    EXPECT_FALSE(ide.contains(QStringLiteral("indIntermed")));
    EXPECT_FALSE(ide.contains(QStringLiteral("indPag")));
}

TEST(NFeXmlWriter, NfceWithoutConsumerHasNoRecipientAndNoDeparture)
{
    TNFe nfe;
    notas::NFCeSimples(nfe);
    nfe.Dest.CNPJCPF.clear();
    nfe.Ide.dSaiEnt = QDateTime(QDate(2025, 3, 10), QTime(15, 0));
    const QString xml = notas::Escrever(nfe).xml;
    EXPECT_FALSE(xml.contains(QStringLiteral("<dest>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("dhSaiEnt")));
}

TEST(NFeXmlWriter, DocumentReferences)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TNFrefCollectionItem &ambas = nfe.Ide.NFref.New();
    // A deliberate negative: the key's check digit is wrong (1 is right).
    ambas.refNFe = QStringLiteral("NFe35250312345678000195550010000000011425405052");
    ambas.refNFeSig = QStringLiteral("35250312345678000195550010000000021425405059");
    TNFrefCollectionItem &produtor = nfe.Ide.NFref.New();
    produtor.RefNFP = {
        35, QStringLiteral("2513"), QStringLiteral("123.456.789-09"), QStringLiteral("ISENTO"), QStringLiteral("4"), 1,
        55};
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_TRUE(
        e.xml.contains(QStringLiteral("<NFref><refNFe>35250312345678000195550010000000011425405052</refNFe></NFref>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<NFref><refNFP><cUF>35</cUF><AAMM>2513</AAMM><CPF>12345678909</CPF>"
                                              "<IE>ISENTO</IE><mod>04</mod><serie>1</serie><nNF>55</nNF></refNFP>"
                                              "</NFref>")));
    EXPECT_EQ(e.alertas,
              (QStringList{alerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido"),
                           alerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido")}));
}

TEST(NFeXmlWriter, AThousandReferencesAreAllWrittenWithOneAlert)
{
    TNFe nfe;
    notas::UmItem(nfe);
    const QString chave = DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2025, 1, 5), QTime()),
                                                        QStringLiteral("12345678000195"), 1, 9, 1, 11223344, 55);
    for (int i = 0; i < 1000; ++i)
        nfe.Ide.NFref.New().refNFe = chave;
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<NFref>")), 1000);
    EXPECT_EQ(e.alertas, QStringList{ocorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999)});
}

// ---------------------------------------------------------------------------------------------------------------
// Parties and places.

TEST(NFeXmlWriter, IssuerRegistrationsAndCountry)
{
    struct Caso
    {
        const char *ie;
        const char *escrito;
    };
    for (const Caso &c : {Caso{"ISENTO", "<IE>ISENTO</IE>"}, Caso{"110.042.490-114", "<IE>110042490114</IE>"},
                          Caso{"isento", "<IE></IE>"}})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.Emit.IE = QString::fromLatin1(c.ie);
        nfe.Emit.EnderEmit.cPais = 0;
        nfe.Emit.IM = QStringLiteral("999");
        const QString emitente = grupo(notas::Escrever(nfe).xml, QStringLiteral("emit"));
        EXPECT_TRUE(emitente.contains(QLatin1String(c.escrito))) << emitente.toStdString();
        EXPECT_TRUE(emitente.contains(QStringLiteral("<cPais>1058</cPais>")));
        EXPECT_TRUE(emitente.contains(QStringLiteral("<IM>999</IM><CRT>3</CRT>"))); // no empty CNAE
    }
    TNFe semIM;
    notas::UmItem(semIM);
    semIM.Emit.CNAE = QStringLiteral("4711302");
    EXPECT_FALSE(notas::Escrever(semIM).xml.contains(QStringLiteral("CNAE")));
}

TEST(NFeXmlWriter, RegistrationChecksOnlyWhenAsked)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Emit.IE = QStringLiteral("110042490115");
    nfe.Dest.ISUF = QStringLiteral("123456780");
    EXPECT_EQ(notas::Escrever(nfe).alertas, QStringList());

    TNFeXmlWriter writer(nfe);
    writer.Opcoes().ValidarInscricoes = true;
    writer.GerarXml();
    writer.GerarXml(); // a run starts from an empty document and alert list
    EXPECT_EQ(writer.Document().toString().count(QStringLiteral("<infNFe ")), 1);
    EXPECT_EQ(writer.ListaDeAlertas, (QStringList{alerta("C17", "IE", "Inscrição Estadual", "Conteúdo inválido"),
                                                  alerta("E18", "ISUF", "Inscrição na SUFRAMA", "Conteúdo inválido")}));
}

TEST(NFeXmlWriter, RecipientRules)
{
    {
        // Homologation renames the recipient, in the document too; an exempt recipient writes no IE.
        TNFe nfe;
        notas::Normal(nfe);
        nfe.Ide.tpAmb = taHomologacao;
        nfe.Dest.indIEDest = inIsento;
        const QString dest = grupo(notas::Escrever(nfe).xml, QStringLiteral("dest"));
        const QString nome = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
        EXPECT_TRUE(dest.contains(QStringLiteral("<xNome>") + nome + QStringLiteral("</xNome>")));
        EXPECT_EQ(nfe.Dest.xNome, nome);
        EXPECT_TRUE(dest.contains(QStringLiteral("<indIEDest>2</indIEDest><email>")));
    }
    {
        // An NFC-e consumer with a CPF only.
        TNFe nfe;
        notas::NFCeSimples(nfe);
        nfe.Ide.tpAmb = taProducao;
        EXPECT_EQ(grupo(notas::Escrever(nfe).xml, QStringLiteral("dest")),
                  QStringLiteral("<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest></dest>"));
    }
    {
        // A foreign recipient without an identification still gets the element.
        TNFe nfe;
        notas::ProdutosEspeciais(nfe);
        nfe.Dest.idEstrangeiro.clear();
        const QString dest = grupo(notas::Escrever(nfe).xml, QStringLiteral("dest"));
        EXPECT_TRUE(dest.startsWith(QStringLiteral("<dest><idEstrangeiro></idEstrangeiro><xNome>")));
        EXPECT_TRUE(dest.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));
        EXPECT_TRUE(dest.contains(QStringLiteral("<cPais>639</cPais>")));
    }
    {
        // Below 3.10 the indicator is not written and the document's becomes a taxpayer's.
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.infNFe.Versao = 3.00;
        nfe.Dest.indIEDest = inNaoContribuinte;
        const QString dest = grupo(notas::Escrever(nfe).xml, QStringLiteral("dest"));
        EXPECT_FALSE(dest.contains(QStringLiteral("indIEDest")));
        EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
    }
}

TEST(NFeXmlWriter, PickUpPlaceAndDownloaders)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Retirada.xLgr = QStringLiteral("   ");
    for (int i = 0; i < 11; ++i)
        nfe.autXML.New().CNPJCPF = QStringLiteral("99887766000105");
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<retirada>")));
    EXPECT_EQ(e.xml.count(QStringLiteral("<autXML>")), 11);
    EXPECT_EQ(e.alertas, QStringList{ocorrencias("G50", "autXML", "", 10)});

    nfe.autXML.Clear();
    nfe.Retirada.xLgr = QStringLiteral("Rua A");
    nfe.Retirada.CNPJCPF = QStringLiteral("1234567890");
    e = notas::Escrever(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<retirada><CPF>1234567890</CPF><xLgr>Rua A</xLgr>")));
    EXPECT_TRUE(e.alertas.contains(alerta("F02a", "CPF", "CPF", "Conteúdo inválido")));
    EXPECT_TRUE(e.alertas.contains(alerta("F02-F02a", "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido")));
}

TEST(NFeXmlWriter, FarmProductsPrescriptionsWinOverTheTransitGuide)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.agropecuario.guiaTransito = {QStringLiteral("SP"), tpgGTA, QStringLiteral("A"), QStringLiteral("123")};
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(
        QStringLiteral("<agropecuario><guiaTransito><tpGuia>1</tpGuia><UFGuia>SP</UFGuia><serieGuia>A</serieGuia>"
                       "<nGuia>123</nGuia></guiaTransito></agropecuario>")));
    nfe.agropecuario.defensivo.New() = {QStringLiteral("R-1"), QStringLiteral("12345678909")};
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(
        QStringLiteral("<agropecuario><defensivo><nReceituario>R-1</nReceituario><CPFRespTec>12345678909"
                       "</CPFRespTec></defensivo></agropecuario>")));
}

TEST(NFeXmlWriter, MunicipalityCompletedFromTheTable)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Emit.EnderEmit.cMun = 0;
    nfe.Emit.EnderEmit.xMun = QStringLiteral("Campinas");
    TNFeXmlWriter writer(nfe);
    writer.Opcoes().NormatizarMunicipios = true;
    EXPECT_EQ(writer.AjustarMunicipioUF(0, QStringLiteral("Campinas"), QStringLiteral("SP"), 1058).cMun, 3509502);
    const auto porCodigo = writer.AjustarMunicipioUF(3304557, QString(), QStringLiteral("SP"), 0);
    EXPECT_EQ(porCodigo.xMun.toUpper(), QStringLiteral("RIO DE JANEIRO"));
    EXPECT_EQ(porCodigo.UF, QStringLiteral("RJ"));
    const auto exterior = writer.AjustarMunicipioUF(3550308, QStringLiteral("São Paulo"), QStringLiteral("SP"), 639);
    EXPECT_EQ(exterior.cMun, 9999999);
    EXPECT_EQ(exterior.xMun, QStringLiteral("EXTERIOR"));
    EXPECT_EQ(exterior.UF, QStringLiteral("EX"));
}

// ---------------------------------------------------------------------------------------------------------------
// Items.

TEST(NFeXmlWriter, SemGtinFromDecember2018)
{
    for (const int dia : {1, 2})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.Ide.dEmi = QDateTime(QDate(2018, 12, dia), QTime(23, 59));
        nfe.Det[0].Prod.cEAN = QStringLiteral(" ");
        const QString prod = grupo(notas::Escrever(nfe).xml, QStringLiteral("prod"));
        const bool semGtin = dia == 2;
        EXPECT_EQ(prod.contains(QStringLiteral("<cEAN>SEM GTIN</cEAN>")), semGtin);
        EXPECT_EQ(prod.contains(QStringLiteral("<cEAN></cEAN>")), !semGtin);
        EXPECT_EQ(nfe.Det[0].Prod.cEAN == u"SEM GTIN", semGtin);
    }
}

TEST(NFeXmlWriter, ProductValuesAndGtinAlert)
{
    // The barcode's right check digit is 7: no alert.
    TNFe certa;
    notas::UmItem(certa);
    certa.Det[0].Prod.cEAN = QStringLiteral("7891000315507");
    EXPECT_EQ(notas::Escrever(certa).alertas, QStringList());

    TNFe nfe;
    notas::UmItem(nfe);
    TProd &p = nfe.Det[0].Prod;
    p.cEAN = QStringLiteral("7891000315508"); // wrong check digit on purpose: the writer must warn
    p.qCom = m("2");
    p.vUnCom = 1.5;
    p.vProd = Money();
    p.vFrete = Money();
    p.indEscala = ieRelevante;
    p.CNPJFab = QStringLiteral("12345678000195");
    p.cBenef = QStringLiteral("SP000123");
    p.indBemMovelUsado = tieNao;
    const notas::Escrita e = notas::Escrever(nfe);
    const QString prod = grupo(e.xml, QStringLiteral("prod"));
    EXPECT_TRUE(prod.contains(QStringLiteral("<qCom>2.0000</qCom><vUnCom>1.5000000000</vUnCom><vProd>0.00</vProd>")));
    EXPECT_FALSE(prod.contains(QStringLiteral("vFrete")));
    EXPECT_FALSE(prod.contains(QStringLiteral("CEST")));
    EXPECT_FALSE(prod.contains(QStringLiteral("indEscala")));
    EXPECT_FALSE(prod.contains(QStringLiteral("CNPJFab")));
    EXPECT_FALSE(prod.contains(QStringLiteral("indBemMovelUsado")));
    EXPECT_TRUE(prod.contains(QStringLiteral("<NCM>22021000</NCM><cBenef>SP000123</cBenef><CFOP>5102</CFOP>")));
    EXPECT_EQ(e.alertas,
              QStringList{alerta("I03", "cEAN", "Código de Barra do Item", "Dígito verificador do GTIN inválido")});
}

TEST(NFeXmlWriter, ProductGroupsOfVersion310)
{
    TNFe nfe;
    notas::Normal(nfe);
    nfe.infNFe.Versao = 3.10;
    nfe.Det[0].Prod.cBenef = QStringLiteral("SP000123");
    nfe.Det[2].Prod.med[0] = {QString(),
                              QString(),
                              QStringLiteral("L1"),
                              m("5"),
                              QDateTime(QDate(2025, 1, 2), QTime()),
                              QDateTime(QDate(2026, 1, 2), QTime()),
                              m("9.9")};
    const QString xml = notas::Escrever(nfe).xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<NCM>22021000</NCM><CEST>0300700</CEST><CFOP>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("cBenef")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<rastro>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<med><nLote>L1</nLote><qLote>5.000</qLote><dFab>2025-01-02</dFab>"
                                            "<dVal>2026-01-02</dVal><vPMC>9.90</vPMC></med>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vUnCom>5.5000000000</vUnCom>")));
    nfe.infNFe.Versao = 1.10;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("<vUnCom>5.5000</vUnCom>")));
}

TEST(NFeXmlWriter, ImportAndMedicineRules)
{
    TNFe nfe;
    notas::ProdutosEspeciais(nfe);
    TDICollectionItem &di = nfe.Det[0].Prod.DI[0];
    EXPECT_TRUE(grupo(notas::Escrever(nfe).xml, QStringLiteral("DI"))
                    .contains(QStringLiteral("<tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM><tpIntermedio>1")));
    di.tpViaTransp = tvAerea;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("vAFRMM")));

    nfe.Det[1].Prod.med.New().cProdANVISA = QStringLiteral("123456");
    nfe.Det[1].Prod.med.New().cProdANVISA = QStringLiteral("654321");
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<med>")), 2);
    EXPECT_EQ(e.alertas, QStringList{ocorrencias("K01", "med", "Numero do item", 1)});
}

TEST(NFeXmlWriter, FuelRules)
{
    TNFe nfe;
    notas::ProdutosEspeciais(nfe);
    TComb &comb = nfe.Det[1].Prod.comb;
    comb.cProdANP = 210203001;
    comb.descANP = QStringLiteral("GLP");
    comb.pGLP = m("100");
    comb.pGNn = Money();
    comb.pGNi = m("12.5");
    comb.UFcons.clear();
    const notas::Escrita e = notas::Escrever(nfe);
    const QString c = grupo(e.xml, QStringLiteral("comb"));
    EXPECT_TRUE(c.contains(QStringLiteral("<descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>0.0000</pGNn>"
                                          "<pGNi>12.5000</pGNi><UFCons></UFCons>")));
    EXPECT_FALSE(c.contains(QStringLiteral("qTemp")));
    EXPECT_EQ(e.alertas, (QStringList{alerta("L120", "UFCons", "Sigla da UF de consumo", "Nenhum valor informado"),
                                      alerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido")}));
}

TEST(NFeXmlWriter, VehicleAndFuelTogether)
{
    TNFe nfe;
    notas::ProdutosEspeciais(nfe);
    nfe.Det[0].Prod.comb = nfe.Det[1].Prod.comb;
    const QString det = grupo(notas::Escrever(nfe).xml, QStringLiteral("det"));
    EXPECT_TRUE(det.contains(QStringLiteral("</veicProd><comb>")));
}

TEST(NFeXmlWriter, AnItemWithoutTaxesStillHasItsFrame)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Det[0].Imposto.vTotTrib = m("12.5");
    nfe.Det[0].Imposto.ICMS.CST = cst45;
    // An NF-e always carries PIS and COFINS, zeros included.
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(
        QStringLiteral("<imposto><vTotTrib>12.50</vTotTrib><ICMS><ICMS><orig>0</orig><CST>45</CST></ICMS></ICMS>"
                       "<PIS><PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISAliq></PIS>"
                       "<COFINS><COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00"
                       "</vCOFINS></COFINSAliq></COFINS></imposto>")));
}

// Which tax groups a special-purpose document keeps.
TEST(NFeXmlWriter, TaxFrameOfCreditAndDebitNotes)
{
    struct Caso
    {
        TpcnFinalidadeNFe fin;
        TtpNFCredito credito;
        TtpNFDebito debito;
        bool icms;
    };
    for (const Caso &c : {Caso{fnCredito, tcMultaJuros, tdNenhum, false}, Caso{fnCredito, tcRetorno, tdNenhum, true},
                          Caso{fnDebito, tcNenhum, tdPagamentoAntecipado, false},
                          Caso{fnDebito, tcNenhum, tdPerdaEmEstoque, true}, Caso{fnNormal, tcNenhum, tdNenhum, true}})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.Ide.finNFe = c.fin;
        nfe.Ide.tpNFCredito = c.credito;
        nfe.Ide.tpNFDebito = c.debito;
        nfe.Det[0].Imposto.ICMS.CST = cst41;
        EXPECT_EQ(notas::Escrever(nfe).xml.contains(QStringLiteral("<ICMS>")), c.icms) << int(c.fin);
    }
    // A service item has no ICMS from 3.10 on; in 3.00 only its situation code makes it a service.
    TNFe servico;
    notas::UmItem(servico);
    servico.Det[0].Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    EXPECT_FALSE(notas::Escrever(servico).xml.contains(QStringLiteral("<ICMS>")));
    servico.infNFe.Versao = 3.00;
    EXPECT_TRUE(notas::Escrever(servico).xml.contains(QStringLiteral("<ICMS>")));
    servico.Det[0].Imposto.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
    EXPECT_FALSE(notas::Escrever(servico).xml.contains(QStringLiteral("<ICMS>")));
}
} // namespace
