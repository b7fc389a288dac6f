/*
 * Signs a sample NF-e once for the suite, then validates it against the schema, verifies its
 * signature and checks how damaged copies are refused. The signed text is shared through a static
 * pointer, and tests that alter it work on a copy, so their order does not matter. Validar() looks
 * at the schema and VerificarAssinatura() at the signature; both return false and put the reason
 * in erro.
 */
#include "platform/dfessl/DFeSSL.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{
using testsefaz::certificados;

const QString kSchemaNFe = QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/nfe_v4.00.xsd");

// VELQUOR_FIXTURES must name the fixtures folder; when it is not set, the path becomes
// "/nfe/nfe-normal-400.xml" at the root.
QString notaFixture()
{
    return QString::fromUtf8(
        testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/nfe-normal-400.xml")));
}

class DFeSSLXml : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TDFeSSL ssl;
        ssl.SetArquivoPFX(certificados().clientePfx);
        ssl.SetSenha(certificados().senha);
        assinada = new QString(ssl.Assinar(notaFixture(), QStringLiteral("NFe"), QStringLiteral("infNFe")));
    }
    static void TearDownTestSuite()
    {
        delete assinada;
        assinada = nullptr;
    }
    static QString *assinada;
    // Gets no certificate, unlike the object that signs in SetUpTestSuite. Verification therefore
    // has to work from what the XML itself carries.
    TDFeSSL ssl;
};
QString *DFeSSLXml::assinada = nullptr;

TEST_F(DFeSSLXml, NotaAssinadaValidaNoSchemaEConfere)
{
    const QString &xml = *assinada;
    EXPECT_EQ(xml.count(QLatin1String("<Signature ")), 1); // the fixture's old signature was replaced
    // The empty Transform is expected as a start tag and an end tag, the way canonical XML writes
    // it, not as a self-closing tag.
    EXPECT_TRUE(xml.contains(
        QLatin1String("<Reference URI=\"#NFe35250312345678000195550010000012341425405058\"><Transforms>"
                      "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>")));
    EXPECT_TRUE(xml.endsWith(QLatin1String("</X509Data></KeyInfo></Signature></NFe>")));
    QString erro;
    EXPECT_TRUE(ssl.Validar(xml, kSchemaNFe, erro)) << erro.toStdString();
    EXPECT_TRUE(ssl.VerificarAssinatura(xml, erro, QStringLiteral("infNFe"))) << erro.toStdString();
    EXPECT_EQ(erro, QString());
}

TEST_F(DFeSSLXml, UmCaracterAlteradoFalhaAVerificacao)
{
    struct Caso
    {
        QString de, para, mensagem;
    };
    const QString sigValue = assinada->section(QLatin1String("<SignatureValue>"), 1).left(10);
    // Each case breaks a different link. A 9 put before the total changes the signed content, so
    // the digest no longer fits. A new first character in SignatureValue leaves the digest right
    // but the signature wrong; 'A' becomes 'B' and anything else becomes 'A', so it does change. A
    // renamed URI no longer points at infNFe.
    const Caso casos[] = {
        {QStringLiteral("<vNF>"), QStringLiteral("<vNF>9"),
         QStringLiteral("Valor do DigestValue não confere com o conteúdo assinado.")},
        {QStringLiteral("<SignatureValue>") + sigValue,
         QStringLiteral("<SignatureValue>") +
             (sigValue.startsWith(QLatin1Char('A')) ? QLatin1Char('B') : QLatin1Char('A')) + sigValue.mid(1),
         QStringLiteral("Valor da assinatura (SignatureValue) inválido.")},
        {QStringLiteral("URI=\"#NFe"), QStringLiteral("URI=\"#Outro"),
         QStringLiteral("A assinatura não se refere ao elemento infNFe.")},
    };
    for (const Caso &caso : casos)
    {
        QString xml = *assinada;
        // Without this check a missing text would give replace() a position of -1, and the case
        // would run on unaltered XML.
        ASSERT_TRUE(xml.contains(caso.de)) << caso.de.toStdString();
        xml.replace(xml.indexOf(caso.de), caso.de.size(), caso.para);
        QString erro;
        EXPECT_FALSE(ssl.VerificarAssinatura(xml, erro, QStringLiteral("infNFe")));
        EXPECT_EQ(erro, caso.mensagem);
    }
}

TEST_F(DFeSSLXml, ValidarDaAMensagemDoSchema)
{
    QString xml = *assinada;
    // This also breaks the signature, but the expected message is the schema's: Validar() does not
    // report on the signature.
    xml.replace(QLatin1String("<mod>55</mod>"), QLatin1String("<mod>56</mod>"));
    QString erro;
    EXPECT_FALSE(ssl.Validar(xml, kSchemaNFe, erro));
    EXPECT_EQ(erro, QStringLiteral("Campo mod (em ide), valor \"56\" não é um dos valores que o schema da NF-e "
                                   "aceita."));
    // a character the schema refuses, named with its item, field and value, in Portuguese
    QString comEuro = *assinada;
    // "<xProd>" has 7 characters, so x is where the value starts. If the tag were missing,
    // indexOf() would give -1 and x would be 6, which the next line rejects.
    const qsizetype x = comEuro.indexOf(QLatin1String("<xProd>")) + 7;
    ASSERT_GT(x, 7);
    const QString xProd = comEuro.mid(x, comEuro.indexOf(u'<', x) - x);
    comEuro.insert(x, QStringLiteral("€ "));
    EXPECT_FALSE(ssl.Validar(comEuro, kSchemaNFe, erro));
    EXPECT_EQ(erro, QStringLiteral("Item 1, campo xProd (em prod), valor \"€ %1\" tem caracteres ou formato que o "
                                   "schema da NF-e não aceita.")
                        .arg(xProd));
    EXPECT_FALSE(ssl.Validar(xml, QStringLiteral("/nao/existe.xsd"), erro));
    EXPECT_EQ(erro, QStringLiteral("Arquivo de schema não encontrado: /nao/existe.xsd"));
    EXPECT_FALSE(ssl.Validar(QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"),
                             kSchemaNFe, erro));
    EXPECT_EQ(erro, QStringLiteral("XML com declaração de tipo de documento (DOCTYPE) não é aceito."));
    QString muitos = QStringLiteral("<x>\n<y");
    for (int i = 0; i < 20000; ++i)
        muitos += QStringLiteral(" a%1=\"1\"").arg(i);
    EXPECT_FALSE(ssl.Validar(muitos + QStringLiteral("/></x>"), kSchemaNFe, erro));
    EXPECT_EQ(erro, QStringLiteral("XML com mais de 64 atributos em um elemento (linha 2) não é aceito."));
}

// Signed XML comes back from outside (authority replies, stored files): mutations give an answer, never a crash.
TEST_F(DFeSSLXml, MutacoesNaoDerrubamAVerificacao)
{
    // A fixed seed repeats the same mutations on every run, so a failure can be reproduced.
    QRandomGenerator rng(5202);
    const QByteArray base = assinada->toUtf8();
    const char trocas[] = "<>/=\"&#;x0 \n";
    int validas = 0;
    for (int i = 0; i < 1500; ++i)
    {
        QByteArray m = base;
        const int n = 1 + int(rng.bounded(4));
        for (int k = 0; k < n; ++k)
        {
            const int pos = int(rng.bounded(m.size()));
            switch (rng.bounded(3))
            {
            case 0:
                // sizeof counts the terminating zero, so 1 is taken off: 12 characters, indexes 0
                // to 11.
                m[pos] = trocas[rng.bounded(int(sizeof trocas) - 1)];
                break;
            case 1:
                // Takes out 1 to 20 bytes; near the end remove() just cuts what is left. Such
                // edits can split a UTF-8 sequence, which fromUtf8() later replaces instead of
                // failing.
                m.remove(pos, 1 + int(rng.bounded(20)));
                break;
            default:
                // Copies up to 29 bytes from elsewhere in the text. The length can be 0, so a
                // mutation may change nothing.
                m.insert(pos, m.mid(int(rng.bounded(m.size())), int(rng.bounded(30))));
                break;
            }
        }
        QString erro;
        // A mutant may still verify, for instance when nothing changed, so success is only
        // counted. A refusal must give its reason.
        if (ssl.VerificarAssinatura(QString::fromUtf8(m), erro, QStringLiteral("infNFe")))
            ++validas;
        else
            EXPECT_FALSE(erro.isEmpty());
        // The result is ignored on purpose: damaged input only has to come back from the schema
        // check.
        ssl.Validar(QString::fromUtf8(m), kSchemaNFe, erro);
    }
    EXPECT_LT(validas, 1500);
}
} // namespace
