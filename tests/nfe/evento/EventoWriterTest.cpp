#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "platform/dfessl/DFeSSL.h"
#include "support/TestCertificados.h"

#include <gtest/gtest.h>

namespace
{
const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString chave(int uf, const QString &doc, int serie)
{
    return DOVaDFeUtil::GerarChaveAcesso(uf, QDateTime(QDate(2024, 6, 1), QTime(8, 0)), doc, serie, 123, 1,
                                         12345678, 55);
}

class EventoWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        antes = DOVaTimeZone::GetTimeZoneConf();
        DOVaTimeZone::SetTimeZoneConf({tzPCN, {}});
    }
    void TearDown() override { DOVaTimeZone::SetTimeZoneConf(antes); }

    TInfEvento &evento(TEventoNFe &lote, TDOVaTipoEvento tipo, const QString &ch, int seq = 1)
    {
        TInfEvento &e = lote.Evento.New().InfEvento;
        e.tpEvento = tipo;
        e.chNFe = ch;
        e.nSeqEvento = seq;
        e.tpAmb = taHomologacao;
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
    e.CNPJ = QStringLiteral("12.345.678/0001-95");
    e.detEvento.xCorrecao = QStringLiteral("Endereço  do destinatário:\r\nRua Nova, 10\nsala 2");
    e.detEvento.setXCondUso(QString());
    ASSERT_TRUE(lote.GerarXml());

    const QString esperado =
        QStringLiteral("<envEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote>"
                       "<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID110110%2%4\"><cOrgao>35</cOrgao>"
                       "<tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>%2</chNFe>"
                       "<dhEvento>2024-06-10T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                       "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                       "<descEvento>Carta de Correcao</descEvento>"
                       "<xCorrecao>Endereco do destinatario:;Rua Nova, 10;sala 2</xCorrecao>"
                       "<xCondUso>%3</xCondUso></detEvento></infEvento></evento></envEvento>")
            .arg(Ns, k, CondicoesUsoCCe, QStringLiteral("01"));
    EXPECT_EQ(lote.XmlEnvio, esperado);
    EXPECT_EQ(e.id, QStringLiteral("ID110110") + k + QStringLiteral("01"));
    EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << lote.ListaDeAlertas.join(u'\n').toStdString();
    EXPECT_EQ(lote.ObterNomeArquivo(teCCe), QStringLiteral("1-cce.xml"));
}

TEST_F(EventoWriter, IdentifierBySequenceAndKeyLiteral)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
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
    const QString serie920 = chave(35, QStringLiteral("000") + cpf, 920);
    const QString comum = chave(35, QStringLiteral("12345678000195"), 1);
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
        const int esperado = c.cOrgao ? c.cOrgao : c.uf;
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<cOrgao>%1</cOrgao>").arg(esperado)));
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("T10:00:00%1</dhEvento>").arg(QString::fromUtf8(c.fim))))
            << c.uf << lote.XmlEnvio.toStdString();
    }
}

TEST_F(EventoWriter, TaxReformEventKeepsAccentsOfLaterEvents)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    TEventoNFe lote;
    lote.Versao = QStringLiteral("1.00");
    evento(lote, teImobilizacaoItem, k).detEvento.gImobilizacao.New().nItem = 3;
    TInfEvento &canc = evento(lote, teCancelamento, k);
    canc.detEvento.xJust = QStringLiteral("Operação não realizada por erro");
    canc.detEvento.nProt = QStringLiteral("135240000000001");
    lote.GerarXml();
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<descEvento>Imobilização de Item</descEvento>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<xJust>Operação não realizada por erro</xJust>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<gImobilizacao nItem=\"3\">")));

    TEventoNFe so;
    so.Versao = QStringLiteral("1.00");
    evento(so, teCancelamento, k).detEvento.xJust = QStringLiteral("Operação não realizada por erro");
    so.GerarXml();
    EXPECT_TRUE(so.XmlEnvio.contains(QStringLiteral("<xJust>Operacao nao realizada por erro</xJust>")));
    EXPECT_TRUE(so.XmlEnvio.contains(QStringLiteral("<nProt></nProt>")));
}

TEST_F(EventoWriter, BatchOverTwentyIsWrittenWithAnAlert)
{
    const QString k = chave(35, QStringLiteral("12345678000195"), 1);
    TEventoNFe lote;
    lote.Versao = QStringLiteral("1.00");
    for (int i = 1; i <= 21; ++i)
        evento(lote, teCCe, k, i);
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<evento ")), 21);
    EXPECT_TRUE(lote.ListaDeAlertas.join(u'\n').contains(
        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20")));
    EXPECT_THROW(lote.ObterNomeArquivo(teImobilizacaoItem), EventoException);
}

TEST_F(EventoWriter, SignedMessagesAreSchemaValid)
{
    const auto &cert = testsefaz::certificados();
    TDFeSSL ssl;
    ssl.SetArquivoPFX(cert.clientePfx);
    ssl.SetSenha(cert.senha);
    const QString k = chave(35, cert.cnpj, 1);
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
        e.detEvento.xCorrecao = QStringLiteral("Correção do endereço de entrega");
        e.detEvento.setXCondUso(QString());
        e.detEvento.nProt = QStringLiteral("135240000000001");
        e.detEvento.xJust = QStringLiteral("Cancelamento por erro de digitacao");
        lote.GerarXml();
        const QString assinado =
            ssl.Assinar(lote.XmlEnvio, QStringLiteral("evento"), QStringLiteral("infEvento"));
        QString erro;
        EXPECT_TRUE(ssl.Validar(assinado, schemas + QString::fromUtf8(c.schema), erro))
            << c.schema << ": " << erro.toStdString();
        EXPECT_TRUE(ssl.Validar(assinado, schemas + QStringLiteral("envEvento_v1.00.xsd"), erro))
            << erro.toStdString();
    }
}
} // namespace
