// Protocol query and service status: the authority's record of a note, a note it does not know, the certificate
// checks before asking, the time-out texts and the reply kept in temp.xml.

#include "EventoTeste.h"
#include "invoicing/gestao/eventos/frm_NFeConsulta.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTextBrowser>

namespace
{
class NFeConsulta : public EventoTeste
{
protected:
    std::unique_ptr<TfrmNFeConsulta> abre()
    {
        auto w = std::make_unique<TfrmNFeConsulta>(raiz(), meios());
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        testsupport::mostra(*w);
        w->cb_Loja->setCurrentIndex(0);
        w->edt_Nota->setText(QStringLiteral("000000123"));
        w->edt_Serie->setText(QStringLiteral("001"));
        return w;
    }
    std::unique_ptr<TfrmTestaStatus> status()
    {
        auto w = std::make_unique<TfrmTestaStatus>(raiz(), meios());
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        exec(QStringLiteral("UPDATE lojas SET serie = '0123456789ABCDEF'"));
        return w;
    }
};

TEST_F(NFeConsulta, AuthorisedNoteAndUnknownNote)
{
    sefaz->roteirizar(corpo(
        QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>100</cStat>"
                       "<xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF><dhRecbto>2026-12-14T11:00:00-03:00</dhRecbto>"
                       "<chNFe>%2</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                       "<chNFe>%2</chNFe><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><nProt>135260000054321</nProt>"
                       "<digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                       "</protNFe></retConsSitNFe>")
            .arg(Ns, chave)));
    auto w = abre();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Velquor | Autorizado o uso da NF-e")}));
    EXPECT_EQ(w->edt_Status->text(), QStringLiteral("100"));
    EXPECT_EQ(w->edt_Protocolo->text(), QStringLiteral("135260000054321"));
    EXPECT_EQ(w->edt_Destinatario->text(), QStringLiteral("98765432000198 CLIENTE EXEMPLO LTDA"));
    EXPECT_EQ(w->edt_Chave->text(), chave);

    dialogs.clear();
    sefaz->roteirizar(corpo(
        QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>217</cStat>"
                       "<xMotivo>Rejeicao: NF-e nao consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
            .arg(Ns, chave)));
    w = abre();
    w->Btc1Click();
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t.first().startsWith(QStringLiteral("Velquor | ERR.Rejeicao: NF-e nao consta na base de dados da SEFAZ")))
        << t.first().toStdString();
    EXPECT_EQ(w->edt_Status->text(), QString());
    EXPECT_EQ(w->edt_Protocolo->text(), QString());

    // A number typed without Enter names no stored note.
    dialogs.clear();
    w = abre();
    w->edt_Nota->setText(QStringLiteral("123"));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Acesso ao Banco de NFe Emitidas | Não Achei a Nota na Loja em nosso Banco de Dados")}));
    EXPECT_EQ(sefaz->pedidos().size(), 2);
}

TEST_F(NFeConsulta, StatusChecksTheCertificateFirst)
{
    struct Caso
    {
        QString validade, texto;
    };
    const Caso casos[] = {
        {QStringLiteral("30/12/2026"),
         QStringLiteral("Seleção de Certificado Digital | Data do Certificado Venceu")},
        {QStringLiteral("31/02/2030"), QStringLiteral("Seleção de Certificado Digital | Validade do Certificado Inválida: 31/02/2030")},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        auto w = status();
        exec(QStringLiteral("UPDATE lojas SET validade = '%1'").arg(c.validade));
        testsupport::mostra(*w);
        w->Btc1Click();
        EXPECT_EQ(textos(), QStringList({c.texto}));
    }
    EXPECT_TRUE(sefaz->pedidos().isEmpty());

    // Valid until today: the authority is asked; its reply is kept and shown.
    dialogs.clear();
    auto w = status();
    exec(QStringLiteral("UPDATE lojas SET validade = '31/12/2026'"));
    testsupport::mostra(*w);
    EXPECT_EQ(w->edt_Fantasia->text(), QStringLiteral("LOJA 01"));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Velquor | Servico em Operacao")}));
    QFile f(home() + QStringLiteral("/temp.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<xMotivo>Servico em Operacao</xMotivo>")));
    EXPECT_TRUE(w->wbRespWeb->toPlainText().contains(QStringLiteral("Servico em Operacao")));
    EXPECT_TRUE(w->wbRespWeb->isReadOnly());
}

TEST_F(NFeConsulta, StatusTimeOutTexts)
{
    auto w = status();
    exec(QStringLiteral("UPDATE lojas SET validade = '31/12/2030'"));
    testsefaz::RespostaSefaz lenta;
    lenta.atrasoMs = 9000;
    sefaz->roteirizar(lenta);
    testsupport::mostra(*w);
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Conexão com Secretaria de Fazendo | Não obtivemos Resposta da Sefaz"),
                                     QStringLiteral("Envio de Solicitação Web Service | Time Out. Tente novamente, por gentileza")}));
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/temp.xml")));
}

// Mutated status replies: the reply shown and kept is always the declaration and the reply's text, never a crash or
// a hang.
TEST_F(NFeConsulta, MutatedStatusRepliesAreShown)
{
    const QString base = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><tMed>1</tMed><obs/><!-- c --></retConsStatServ>");
    const QString pedacos[] = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("</"), QStringLiteral("/>"),
                               QStringLiteral("<?x"), QStringLiteral("<!--"), QStringLiteral("\xC3\xA9"), QString(QChar(0))};
    auto w = status();
    QRandomGenerator rng(95);
    for (int i = 0; i < 2000; ++i)
    {
        QString t = base;
        const int mudancas = 1 + static_cast<int>(rng.bounded(4));
        for (int m = 0; m < mudancas; ++m)
        {
            const int pos = static_cast<int>(rng.bounded(t.size()));
            switch (rng.bounded(3))
            {
            case 0: t.remove(pos, static_cast<int>(rng.bounded(8))); break;
            case 1: t.insert(pos, pedacos[rng.bounded(8)]); break;
            default: t[pos] = QChar(static_cast<char16_t>(32 + rng.bounded(95))); break;
            }
        }
        w->LoadXML(t);
        QString mostrado = w->wbRespWeb->toPlainText();
        ASSERT_TRUE(mostrado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << t.toStdString();
        // Only blanks and the leading declaration are added.
        static const QRegularExpression brancos(QStringLiteral("\\s"));
        EXPECT_LE(mostrado.remove(brancos).size(), QString(t).remove(brancos).size() + 40) << t.toStdString();
    }
}
} // namespace
