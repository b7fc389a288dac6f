#include "ComponenteTestBase.h"
#include "nfe/model/pcnNFe.h"
#include "platform/fiscal/CheckDigits.h"
#include "support/TestCertificados.h"

#include <QCryptographicHash>

namespace
{
QString sha1(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

class CodigosTest : public ComponenteTest
{
protected:
    void SetUp() override
    {
        ComponenteTest::SetUp();
        m_nfe = std::make_unique<TDOVaNFe>();
        TConfiguracoesNFe &c = m_nfe->Configuracoes();
        c.WebServices().Params = QStringList{QStringLiteral("[NFCe_SP_H]"),
                                             QStringLiteral("URL-QRCode=https://qr.sp/qrcode"),
                                             QStringLiteral("URL-ConsultaNFCe=https://qr.sp/consulta"),
                                             QStringLiteral("[NFCe_RJ_H]"),
                                             QStringLiteral("URL-QRCode=https://qr.rj/qr?x=1"),
                                             QStringLiteral("[NFCe_PR_H]"),
                                             QStringLiteral("URL-QRCode=https://qr.pr/qrcode?p="),
                                             QStringLiteral("[NFe_SP_H]"),
                                             QStringLiteral("URL-QRCode=https://qr.sp/nfe"),
                                             QStringLiteral("URL-ConsultaNFe=https://nfe.sp/consulta")};
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        DOVaTimeZone::SetTimeZoneConf(c.WebServices().TimeZoneConf);
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("SEGREDO"));
    }

    // An NFC-e of state cUF in homologation; the 35th key digit is the emission type.
    TNFe nfce(int cUF, char tpEmis = '1', double versao = 4.00)
    {
        TNFe n;
        QString chave = QString::number(cUF) + QStringLiteral("25031234567800019565001000001234") +
                        QLatin1Char(tpEmis) + QStringLiteral("42540505");
        chave += QString::number(fiscal::digitoModulo11(chave));
        n.infNFe.ID = QStringLiteral("NFe") + chave;
        n.infNFe.Versao = versao;
        n.Ide.cUF = cUF;
        n.Ide.modelo = 65;
        n.Ide.tpAmb = taHomologacao;
        n.Ide.dEmi = QDateTime(QDate(2025, 3, 10), QTime(14, 30));
        n.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
        n.Total.ICMSTot.vNF = *Money::fromString(QStringLiteral("100.5"));
        n.Total.ICMSTot.vICMS = *Money::fromString(QStringLiteral("18.09"));
        n.signature.DigestValue = QStringLiteral("abc=");
        return n;
    }
    static QString chave(const TNFe &n) { return n.infNFe.ID.mid(3); }

    std::unique_ptr<TDOVaNFe> m_nfe;
};

TEST(CodigosNFe, StatusClassesAndAuthorisationChoice)
{
    for (int c : {100, 101, 110, 120, 135, 150, 151, 155, 204})
    {
        const bool confirmada = c == 100 || c == 120 || c == 150;
        EXPECT_EQ(TDOVaNFe::CstatConfirmada(c), confirmada) << c;
        EXPECT_EQ(TDOVaNFe::CstatProcessado(c), confirmada) << c;
        EXPECT_EQ(TDOVaNFe::CstatCancelada(c), c == 101 || c == 135 || c == 151 || c == 155) << c;
    }
    struct Caso
    {
        TpcnVersaoDF versao;
        TpcnModeloDF modelo;
        int uf;
        bool autorizacao;
    };
    const Caso casos[] = {{ve310, moNFCe, 13, false}, {ve310, moNFCe, 35, true}, {ve310, moNFe, 13, true},
                          {ve400, moNFCe, 13, true},  {ve400, moNFe, 35, true},  {ve300, moNFe, 35, false},
                          {ve200, moNFCe, 35, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(TDOVaNFe::EhAutorizacao(c.versao, c.modelo, c.uf), c.autorizacao) << c.versao << c.modelo << c.uf;
}

TEST(CodigosNFe, SchemaOfAnXmlText)
{
    const auto evento = [](const char *tipo)
    {
        return QStringLiteral("<evento><infEvento><tpEvento> %1 </tpEvento></infEvento></evento>")
            .arg(QLatin1String(tipo));
    };
    const std::pair<QString, TSchemaNFe> casos[] = {
        {QStringLiteral("<NFe><infNFe Id=\"x\"/></NFe>"), schNfe},
        {QStringLiteral("<cancNFe><infCanc/></cancNFe>"), schcancNFe},
        {QStringLiteral("<inutNFe><infInut/></inutNFe>"), schInutNFe},
        {QStringLiteral("<consStatServ/>"), schNfe},
        {evento("110110"), schEnvCCe},
        {evento("110111"), schEnvEventoCancNFe},
        {evento("210200"), schEnvConfRecebto},
        {evento("210240"), schEnvConfRecebto},
        {evento("110140"), schEnvEPEC},
        {evento("999999"), schEnvCCe},
    };
    for (const auto &[xml, schema] : casos)
        EXPECT_EQ(TDOVaNFe::IdentificaSchema(xml), schema) << xml.toStdString();
}

TEST_F(CodigosTest, EventSchemaFileName)
{
    m_nfe->Configuracoes().Arquivos().SetPathSchemas(QStringLiteral("/opt/schemas"));
    EXPECT_EQ(m_nfe->GerarNomeArqSchemaEvento(schEnvCCe, 0), QString());
    EXPECT_EQ(m_nfe->GerarNomeArqSchemaEvento(schEnvCCe, 1), QStringLiteral("/opt/schemas/e110110_v1.00.xsd"));
    EXPECT_EQ(m_nfe->GerarNomeArqSchemaEvento(schEnvEPEC, 1), QStringLiteral("/opt/schemas/e110140NFe_v1.00.xsd"));
    m_nfe->Configuracoes().Geral().SetModeloDF(moNFCe);
    EXPECT_EQ(m_nfe->GerarNomeArqSchemaEvento(schEnvEPEC, 1), QStringLiteral("/opt/schemas/e110140NFCe_v1.00.xsd"));
}

TEST_F(CodigosTest, QRCodeVersionOneForm)
{
    m_nfe->Configuracoes().Geral().VersaoQRCode = veqr100;
    const QString dhEmi = QStringLiteral("2025-03-10T14:30:00-03:00");
    struct Caso
    {
        int cUF;
        bool comDestinatario;
        QString url, separador;
        bool minusculo;
    };
    const Caso casos[] = {{35, true, QStringLiteral("https://qr.sp/qrcode"), QStringLiteral("?"), true},
                          {35, false, QStringLiteral("https://qr.sp/qrcode"), QStringLiteral("?"), true},
                          {33, true, QStringLiteral("https://qr.rj/qr?x=1"), QStringLiteral("&"), false}};
    for (const Caso &c : casos)
    {
        TNFe n = nfce(c.cUF);
        if (!c.comDestinatario)
            n.Dest.CNPJCPF.clear();
        QString dh = QString::fromLatin1(dhEmi.toLatin1().toHex().toUpper());
        QString dig = QStringLiteral("6162633D");
        if (c.minusculo)
        {
            dh = dh.toLower();
            dig = dig.toLower();
        }
        const QString entrada = QStringLiteral("chNFe=") + chave(n) + QStringLiteral("&nVersao=100&tpAmb=2") +
                                (c.comDestinatario ? QStringLiteral("&cDest=12345678909") : QString()) +
                                QStringLiteral("&dhEmi=") + dh + QStringLiteral("&vNF=100.50&vICMS=18.09&digVal=") +
                                dig + QStringLiteral("&cIdToken=");
        EXPECT_EQ(m_nfe->GetURLQRCode(n), c.url + c.separador + entrada + QStringLiteral("000001&cHashQRCode=") +
                                              sha1(entrada + QStringLiteral("000001SEGREDO")))
            << c.cUF;
    }
    // A layout below 4.00 always takes this form, whatever version is configured.
    m_nfe->Configuracoes().Geral().VersaoQRCode = veqr200;
    EXPECT_TRUE(m_nfe->GetURLQRCode(nfce(35, '1', 3.10)).contains(QLatin1String("&nVersao=100&")));
}

TEST_F(CodigosTest, QRCodeVersionTwoForm)
{
    m_nfe->Configuracoes().Geral().VersaoQRCode = veqr200;
    const TNFe normal = nfce(35);
    const QString entrada = chave(normal) + QStringLiteral("|2|2|");
    EXPECT_EQ(m_nfe->GetURLQRCode(normal), QStringLiteral("https://qr.sp/qrcode?p=") + entrada + QStringLiteral("1|") +
                                               sha1(entrada + QStringLiteral("1SEGREDO")));

    const TNFe offline = nfce(41, '9');
    const QString entradaOff = chave(offline) + QStringLiteral("|2|2|10|100.50|6162633d|");
    EXPECT_EQ(m_nfe->GetURLQRCode(offline), QStringLiteral("https://qr.pr/qrcode?p=") + entradaOff +
                                                QStringLiteral("1|") + sha1(entradaOff + QStringLiteral("1SEGREDO")));

    m_nfe->Configuracoes().Geral().SetCSC(QString());
    EXPECT_EQ(mensagemDe([&] { m_nfe->GetURLQRCode(normal); }),
              QStringLiteral("CSC não informado: o QR-Code da NFC-e exige o Código de Segurança do Contribuinte (CSC) "
                             "e o seu identificador (IdCSC)."));
}

TEST_F(CodigosTest, QRCodeOfAModel55NoteIsTheVersionThreeForm)
{
    m_nfe->Configuracoes().Geral().SetCSC(QString());
    TNFe n = nfce(35);
    n.Ide.modelo = 55;
    EXPECT_EQ(m_nfe->GetURLQRCode(n), QStringLiteral("https://qr.sp/nfe?p=") + chave(n) + QStringLiteral("|3|2"));

    // Offline: the recipient and a signature of the entry with the certificate's key.
    const auto &cert = testsefaz::certificados();
    m_nfe->Configuracoes().Certificados().SetArquivoPFX(cert.clientePfx);
    m_nfe->Configuracoes().Certificados().SetSenha(cert.senha);
    TNFe off = nfce(35, '9');
    off.Ide.modelo = 55;
    const QString entrada = chave(off) + QStringLiteral("|3|2|10|100.50|2|12345678909");
    const QString qr = m_nfe->GetURLQRCode(off);
    EXPECT_EQ(qr, QStringLiteral("https://qr.sp/nfe?p=") + entrada + QLatin1Char('|') +
                      m_nfe->SSL().CalcHashSHA1Assinado(entrada.toUtf8()));
    EXPECT_GT(qr.size(), entrada.size() + 100);
}

TEST_F(CodigosTest, ConsultationAddressFollowsTheConfiguredModel)
{
    EXPECT_EQ(m_nfe->GetURLConsultaNFCe(35, taHomologacao, 4.00), QStringLiteral("https://nfe.sp/consulta"));
    m_nfe->Configuracoes().Geral().SetModeloDF(moNFCe);
    EXPECT_EQ(m_nfe->GetURLConsultaNFCe(35, taHomologacao, 4.00), QStringLiteral("https://qr.sp/consulta"));
    EXPECT_EQ(TDOVaNFe::AjustarVersaoQRCode(veqr000, ve400), veqr100);
    EXPECT_EQ(TDOVaNFe::AjustarVersaoQRCode(veqr300, ve400), veqr300);
    EXPECT_EQ(TDOVaNFe::AjustarVersaoQRCode(veqr300, ve310), veqr000);
}

TEST(CodigosNFe, ContingencyKey)
{
    struct Caso
    {
        TTipoNFe tpNF;
        TDOVaTipoEmissao tpEmis;
        QString ufDest, doc, vNF, vICMS, vST;
        int dia;
        QString chave;
    };
    const Caso casos[] = {
        // An outgoing note in FS-DA; half a cent goes to the even cent; the sum leaves 1, so the digit is 0.
        {tnSaida, teFSDA, QStringLiteral("SP"), QStringLiteral("11222333000181"), QStringLiteral("1234.565"),
         QStringLiteral("10"), QStringLiteral("0"), 10, QStringLiteral("355112223330001810000000012345612100")},
        // A recipient abroad.
        {tnSaida, teContingencia, QStringLiteral("EX"), QStringLiteral("11222333000181"), QStringLiteral("500"),
         QStringLiteral("0"), QStringLiteral("0"), 5, QStringLiteral("992000000000000000000000005000022055")},
        // An incoming note takes the emitter's state; a normal emission writes 0; a CPF is zero-filled.
        {tnEntrada, teNormal, QStringLiteral("PR"), QStringLiteral("12345678909"), QStringLiteral("1"),
         QStringLiteral("1"), QStringLiteral("1"), 5, QStringLiteral("410000123456789090000000000010011050")},
    };
    for (const Caso &c : casos)
    {
        TNFe n;
        n.Ide.tpNF = c.tpNF;
        n.Ide.tpEmis = c.tpEmis;
        n.Ide.dEmi = QDateTime(QDate(2025, 3, c.dia), QTime(9, 0));
        n.Dest.EnderDest.UF = c.ufDest;
        n.Dest.EnderDest.cMun = 3550308;
        n.Emit.EnderEmit.cMun = 4106902;
        n.Dest.CNPJCPF = c.doc;
        n.Total.ICMSTot.vNF = *Money::fromString(c.vNF);
        n.Total.ICMSTot.vICMS = *Money::fromString(c.vICMS);
        n.Total.ICMSTot.vST = *Money::fromString(c.vST);
        const QString chave = TDOVaNFe::GerarChaveContingencia(n);
        EXPECT_EQ(chave, c.chave);
        EXPECT_EQ(chave.size(), 36);
    }
}
} // namespace
