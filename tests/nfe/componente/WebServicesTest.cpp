#include "ComponenteTestBase.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/model/pcnNFe.h"
#include "platform/sys/Relogio.h"
#include "support/SefazStandIn.h"
#include "support/TestCertificados.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest-spi.h>
#include <random>

using testsefaz::RespostaSefaz;
using testsefaz::SefazStandIn;

namespace
{
// Start of the message raised when an answer cannot be read; the tests expect a line break and the
// raw answer after it.
const QString SemResposta = QStringLiteral("Erro ao obter resposta do webservice.");


// Replaces the whole file. The ASSERT needs a void function and leaves only this one, so after a
// failed open the caller carries on with the failure recorded. The file is closed on return, which
// puts the text on disk before the caller runs a service that reads it.
void escrever(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}


// Writes the same instant at the fixed offset -03:00, whatever zone the argument is in: 12:00 UTC
// becomes 09:00:00-03:00. ISODate has no milliseconds, so a value compared with a parsed answer
// must have whole seconds too.
QString dh(const QDateTime &quando)
{
    return quando.toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

// Describes an answer by its kind, with a delay in milliseconds. The delay is what provokes a
// time-out: 700 against a limit of 200, for example.
RespostaSefaz tipo(RespostaSefaz::Tipo t, int atrasoMs = 0)
{
    RespostaSefaz r;
    r.tipo = t;
    r.atrasoMs = atrasoMs;
    return r;
}

// A body no authority sends.
RespostaSefaz foraDoPadrao(const QString &texto)
{
    // The kind has to be set apart from an ordinary body, because scripting an ordinary body that
    // is no valid answer is itself reported as a test failure.
    RespostaSefaz r = tipo(RespostaSefaz::ForaDoPadrao);
    r.corpo = texto;
    return r;
}

// The extra text lands after dhRecbto, just before the closing tag, which is where the tests put
// tMed or xObs. All values go into one arg call, so a percent sign inside a value is not taken for
// another place marker.
QString retStatus(const QString &cStat, const QString &xMotivo, const QString &dhRecbto, const QString &extra = {})
{
    return QStringLiteral("<retConsStatServ xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4"
                          "</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF><dhRecbto>%4</dhRecbto>%5"
                          "</retConsStatServ>")
        .arg(Ns, cStat, xMotivo, dhRecbto, extra);
}

// Builds the protocol of one note. An empty nProt drops the whole element instead of leaving an
// empty one, as the rejection case needs. The digest must equal the one in the note's signature
// for the note to be authorised; the mismatch case passes another value on purpose.
QString protNFe(const QString &chave, const QString &cStat, const QString &xMotivo, const QString &digVal,
                const QString &nProt = QStringLiteral("135260000012345"))
{
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto>%2<digVal>%3</digVal>"
                          "<cStat>%4</cStat><xMotivo>%5</xMotivo></infProt></protNFe>")
        .arg(chave, nProt.isEmpty() ? QString() : QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt>"),
             digVal, cStat, xMotivo);
}

// There are two levels of status here: cStat is that of the batch, while the note's own status
// sits inside prot. A normal authorisation is therefore 104 outside and 100 inside. The reason
// text is fixed, so a case with another batch status has to replace it.
QString retEnviSincrono(const QString &prot, const QString &cStat = QStringLiteral("104"))
{
    return QStringLiteral("<retEnviNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4"
                          "</verAplic><cStat>%2</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto>%3</retEnviNFe>")
        .arg(Ns, cStat, prot);
}

class ServicosTest : public ComponenteTest
{
protected:
    // file names and folders carry the day and the second
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 31), QTime(10, 0))};

    // The base comes first because home() is used right after it. The endpoint table is written
    // before the component exists, yet a test may still replace it before its first service call,
    // as the header test does.
    void SetUp() override
    {
        ComponenteTest::SetUp();
        m_sefaz = std::make_unique<SefazStandIn>();
        m_sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        m_nfe = std::make_unique<TDOVaNFe>();
        TConfiguracoesNFe &c = m_nfe->Configuracoes();
        c.Arquivos().SetPathSalvar(pastaSalvar());
        c.Arquivos().SetPathSchemas(schemasDoPrograma());
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        c.WebServices().Ambiente = taProducao;
        // Both save switches are on because many tests check files under pastaSalvar(); a status
        // call, for one, is expected to leave four of them.
        c.WebServices().Salvar = true;
        c.Geral().Salvar = true;
        const auto &cert = testsefaz::certificados();
        c.Certificados().SetArquivoPFX(cert.clientePfx);
        c.Certificados().SetSenha(cert.senha);
        m_nfe->SSL().CaBundle = cert.caPem;
        // The callback holds this and writes to m_log, so the component must be gone before the
        // fixture's members are destroyed. The bool argument is left as it came.
        m_nfe->OnGerarLog = [this](const QString &msg, bool &) { m_log << msg; };
    }
    void TearDown() override
    {
        m_nfe.reset();
        m_sefaz.reset();
        ComponenteTest::TearDown();
    }
    QString pastaSalvar() const { return home() + QStringLiteral("/xml"); }

    // The reference sale issued by the certificate's company, signed as Enviar will sign it again.
    NotaFiscal &notaAssinada()
    {
        // Emptying the list makes the loaded note number 0. The reference returned below points
        // into this list, so a later call of this method ends the use of an earlier reference.
        m_nfe->NotasFiscais().Clear();
        m_nfe->NotasFiscais().LoadFromFile(fixtureNFe(QStringLiteral("nfe-normal-400.xml")));
        NotaFiscal &nota = m_nfe->NotasFiscais()[0];
        // The issuer has to change before Assinar, since the signature's digest covers it. Changed
        // afterwards, the digest would no longer match the content.
        nota.NFe().Emit.CNPJCPF = testsefaz::certificados().cnpj;
        // No file name from the loaded fixture is carried over into the later saves.
        nota.NomeArq.clear();
        nota.Assinar();
        return nota;
    }
    QString arquivoDaNota(NotaFiscal &nota) { return nota.CalcularNomeArquivoCompleto(); }
    // Needs at least one recorded request, because last() must not be called on an empty list.
    QString ultimoCorpo() const { return m_sefaz->pedidos().last().corpo; }

    std::unique_ptr<SefazStandIn> m_sefaz;
    std::unique_ptr<TDOVaNFe> m_nfe;
    QStringList m_log;
};

// Follows one status call from start to end: wait time, fields, status changes, log, envelope,
// content type and files. A second call then takes the path of an authority that is not in
// operation.
TEST_F(ServicosTest, StatusInOperationTunesTheWaitLogsFourFilesAndPostsNoHeaderIn400)
{
    TConfiguracoesNFe &c = m_nfe->Configuracoes();
    c.WebServices().AjustaAguardaConsultaRet = true;
    // Collects every status change in order, so the comparison below also shows that the component
    // goes back to idle and passes through nothing else.
    QList<TStatusDOVaNFe> vistos;
    m_nfe->OnStatusChange = [&] { vistos << m_nfe->Status(); };
    const QString recebido = dh(QDateTime::currentDateTime());
    m_sefaz->roteirizar(corpo(retStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"), recebido,
                                        QStringLiteral("<tMed>3</tMed>"))));
    TNFeStatusServico &s = m_nfe->WebServices().StatusServico();

    ASSERT_TRUE(s.Executar());
    // With the adjustment switched on, the answer's mean time becomes the wait before a receipt
    // query, turned from seconds into milliseconds: tMed 3 gives 3000.
    EXPECT_EQ(c.WebServices().AguardarConsultaRet, 3000u);
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.TMed, 3);
    // The message is the reason, a line break and the observation. With no xObs in the answer the
    // line break still stands at the end; the second call below shows the text that follows it.
    EXPECT_EQ(s.Msg(), QStringLiteral("Servico em Operacao\r\n"));
    EXPECT_EQ(vistos, (QList<TStatusDOVaNFe>{stNFeStatusServico, stIdle}));
    EXPECT_EQ(m_log.first(), QStringLiteral("Inicio TNFeStatusServico"));
    // The second log entry is the answer laid out line by line. Retorno and Observação keep their
    // labels with nothing after them when the answer brings no value.
    EXPECT_EQ(m_log.at(1), QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: 1\r\nVersão Aplicativo: SP_NFE_PL009_V4 "
                                          "\r\nStatus Código: 107\r\nStatus Descrição: Servico em Operacao\r\nUF: SP"
                                          "\r\nRecebimento: ") +
                              s.dhRecbto.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                              QStringLiteral("\r\nTempo Médio: 3\r\nRetorno: \r\nObservação: \r\n"));

    // The service's namespace is used twice: as the namespace of nfeDadosMsg in the envelope and,
    // with the method name added, as the action in the content type.
    const QString wsdl = Ns + QStringLiteral("/wsdl/NFeStatusServico4");
    const QString pedido = QStringLiteral("<consStatServ xmlns=\"") + Ns +
                           QStringLiteral("\" versao=\"4.00\"><tpAmb>1</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"
                                          "</consStatServ>");
    EXPECT_EQ(s.EnvelopeSoap(),
              QStringLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
                             "xmlns=\"") +
                  wsdl + QStringLiteral("\">") + pedido +
                  QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>"));
    EXPECT_TRUE(ultimoCorpo().contains(s.EnvelopeSoap()));
    // SOAP 1.2 has no separate action header; the action travels as a parameter of the content
    // type, so that is where it is looked for.
    EXPECT_TRUE(m_sefaz->pedidos().last().contentType.contains(wsdl + QStringLiteral("/nfeStatusServicoNF")));

    const QStringList nomes = arquivosSob(pastaSalvar());
    ASSERT_EQ(nomes.size(), 4) << nomes.join(u' ').toStdString();
    const QStringList sufixos = {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-ped-sta.xml"),
                                 QStringLiteral("-sta-soap.xml"), QStringLiteral("-sta.xml")};
    // The names start with a time stamp of 14 digits, and the length check tells similar endings
    // apart. Both -sta.xml and -ped-sta.xml end in -sta.xml, but the first gives 14 + 8 = 22
    // characters and the second 14 + 12 = 26.
    for (const QString &sufixo : sufixos)
    {
        const auto achado = std::find_if(nomes.begin(), nomes.end(),
                                         [&](const QString &n)
                                         { return n.endsWith(sufixo) && n.size() == 14 + sufixo.size(); });
        ASSERT_NE(achado, nomes.end()) << sufixo.toStdString();
        if (sufixo == u"-ped-sta.xml")
        {
            // The plain request file holds the declaration and the request alone, without the
            // envelope, which has its own -soap file.
            EXPECT_EQ(lerTextoUtf8(pastaSalvar() + QLatin1Char('/') + *achado), Declaracao + pedido);
        }
    }

    // Another status is no error: the run answers false with the authority's text. With Visualizar the log text
    // goes to the window layer.
    QStringList vistas;
    m_nfe->OnVisualizar = [&](const QString &msg) { vistas << msg; };
    c.WebServices().Visualizar = true;
    m_sefaz->roteirizar(corpo(retStatus(QStringLiteral("108"), QStringLiteral("Servico Paralisado Momentaneamente"),
                                        recebido, QStringLiteral("<xObs>Manutencao</xObs>"))));
    EXPECT_FALSE(s.Executar());
    EXPECT_EQ(s.Msg(), QStringLiteral("Servico Paralisado Momentaneamente\r\nManutencao"));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas.first().endsWith(QStringLiteral("Observação: Manutencao\r\n")));
}

// Covers what the layout version and the endpoint table decide: the 3.10 envelope carries a
// nfeCabecMsg header, which the 4.00 one lacks, and the table may override both the namespace and
// the action.
TEST_F(ServicosTest, HeaderAndActionFollowTheLayoutAndTheEndpointTable)
{
    // The section name holds the state and the environment, so SP in production is NFe_SP_P, and
    // the key joins the service name with the layout version. This replaces the table from SetUp
    // and has to happen before the first call.
    escrever(home() + QStringLiteral("/DOVaNFeServicos.ini"),
             QStringLiteral("[NFe_SP_P]\r\nNfeStatusServico_3.10=") +
                 m_sefaz->url(QStringLiteral("NfeStatusServico2")) + QStringLiteral("\r\n"));
    m_nfe->Configuracoes().Geral().VersaoDF = ve310;
    TNFeStatusServico &s = m_nfe->WebServices().StatusServico();
    ASSERT_TRUE(s.Executar());
    // The 3.10 namespace ends in NfeStatusServico2, not in NFeStatusServico4 as for 4.00. It must
    // appear on the header element as well as on nfeDadosMsg.
    const QString wsdl = Ns + QStringLiteral("/wsdl/NfeStatusServico2");
    EXPECT_TRUE(s.EnvelopeSoap().contains(QStringLiteral("<soap12:Header><nfeCabecMsg xmlns=\"") + wsdl +
                                          QStringLiteral("\"><cUF>35</cUF><versaoDados>3.10</versaoDados>"
                                                         "</nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg "
                                                         "xmlns=\"") +
                                          wsdl + QStringLiteral("\"><consStatServ")))
        << s.EnvelopeSoap().toStdString();
    EXPECT_EQ(s.VersaoServico(), QStringLiteral("3.10"));
    EXPECT_EQ(s.HeaderElement(), QStringLiteral("nfeCabecMsg"));

    // An action of "*" in the table posts without one; the table's namespace replaces the default.
    escrever(home() + QStringLiteral("/DOVaNFeServicos.ini"),
             QStringLiteral("[NFe_SP_P]\r\nNfeStatusServico_4.00=") + m_sefaz->url(QStringLiteral("Status")) +
                 QStringLiteral("\r\nWSDL=NS\r\nSoapAction=ACOES\r\n[NS]\r\nNfeStatusServico_4.00=urn:status\r\n"
                                "[ACOES]\r\nNfeStatusServico_4.00=*\r\n"));
    // The first component has already worked with the earlier table, so a new one, configured by
    // hand much as in SetUp, runs against the rewritten table. WSDL and SoapAction there name
    // other sections, in which the same service key is looked up again.
    TDOVaNFe outro;
    outro.Configuracoes().Arquivos().SetPathSalvar(pastaSalvar());
    outro.Configuracoes().Arquivos().SetPathSchemas(schemasDoPrograma());
    outro.Configuracoes().WebServices().Ambiente = taProducao;
    outro.Configuracoes().Certificados().SetArquivoPFX(testsefaz::certificados().clientePfx);
    outro.Configuracoes().Certificados().SetSenha(testsefaz::certificados().senha);
    outro.SSL().CaBundle = testsefaz::certificados().caPem;
    TNFeStatusServico &semAcao = outro.WebServices().StatusServico();
    ASSERT_TRUE(semAcao.Executar());
    // The asterisk is a marker and not an action: the property reads as empty and the content type
    // has no action parameter at all.
    EXPECT_EQ(semAcao.SoapAction(), QString());
    EXPECT_EQ(semAcao.Servico(), QStringLiteral("urn:status"));
    EXPECT_FALSE(m_sefaz->pedidos().last().contentType.contains(QLatin1String("action")))
        << m_sefaz->pedidos().last().contentType.toStdString();
}

// An answer far ahead of the local clock loses one hour, provided that the service address belongs
// to the domain configured in DominioSVRS. The cases place the limit somewhere between 40 and 70
// minutes.
TEST_F(ServicosTest, VirtualAuthorityClockIsCorrectedOnlyBeyondFiftyMinutes)
{
    struct Caso
    {
        const char *dominio;
        int minutos;
        int correcao; // seconds
    };
    // Traced from 23:30: 70 minutes ahead is 00:40 on 1 January, corrected to 23:40; 40 minutes
    // ahead is 00:10 and stays. In the third case the clock is just as far ahead, but the
    // configured domain is not the one answering, so the time stays as well.
    const Caso casos[] = {{"127.0.0.1", 70, -3600}, {"127.0.0.1", 40, 0}, {"svrs.rs.gov.br", 70, 0}};
    // the authority's answer 70 minutes ahead is already the next year
    const QDateTime agora(QDate(2026, 12, 31), QTime(23, 30));
    // Takes over from the fixture's clock, which stands at 10:00 on the same day and would not
    // bring the year change into play.
    const relogio::Fixo virada(agora);
    m_nfe->Configuracoes().WebServices().SetUF(QStringLiteral("SC"));
    for (const Caso &c : casos)
    {
        // The same component serves the whole loop, so the test relies on this setting being read
        // again on each run.
        escrever(home() + QStringLiteral("/Config_Velquor.Ini"),
                 QStringLiteral("[NFe]\r\nDominioSVRS=") + QLatin1String(c.dominio) + QStringLiteral("\r\n"));
        // Going through text and back gives the time as the service will parse it, with its offset
        // and in whole seconds, so the comparison below is exact.
        const QDateTime resposta =
            QDateTime::fromString(dh(agora.addSecs(c.minutos * 60)), Qt::ISODate);
        m_sefaz->roteirizar(corpo(retStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"),
                                            dh(resposta))));
        TNFeStatusServico &s = m_nfe->WebServices().StatusServico();
        ASSERT_TRUE(s.Executar());
        EXPECT_EQ(s.dhRecbto, resposta.addSecs(c.correcao)) << c.dominio << " " << c.minutos;
    }
}

// An answer that cannot be read must raise an error and leave the component idle; it must not
// count as a status. The one exception comes first: a complete result that is merely escaped is
// accepted.
TEST_F(ServicosTest, AnswersThatCannotBeReadNeverPass)
{
    TNFeStatusServico &s = m_nfe->WebServices().StatusServico();
    // Escaping turns the result's tags into plain text, so the XML parser sees a single text and
    // no elements until that text is parsed again.
    const QString escapado = retStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"),
                                       dh(QDateTime::currentDateTime()))
                                 .toHtmlEscaped();
    m_sefaz->roteirizar(foraDoPadrao(escapado));
    EXPECT_TRUE(s.Executar()) << "a result held as escaped text is read as a document of its own";

    struct Caso
    {
        RespostaSefaz resposta;
        QString inicio;
    };
    // The first two answers are broken XML and a well-formed document without the expected result.
    // The third is escaped like the accepted one above, but its elements are never closed. An HTTP
    // error has its own message and does not reach the reading of the answer.
    const Caso casos[] = {
        {tipo(RespostaSefaz::XmlMalFormado), SemResposta + QStringLiteral("\r\n<?xml")},
        {foraDoPadrao(QStringLiteral("<outro/>")), SemResposta + QStringLiteral("\r\n<?xml")},
        {foraDoPadrao(QStringLiteral("&lt;retConsStatServ&gt;&lt;cStat&gt;107")), SemResposta + QStringLiteral("\r\n")},
        {tipo(RespostaSefaz::Http500), QStringLiteral("Erro HTTP: 500")},
    };
    for (const Caso &c : casos)
    {
        // Under the fixed clock each run produces the same file names. Without emptying the
        // folder, files left by the previous case would satisfy the count of four.
        QDir(pastaSalvar()).removeRecursively();
        m_sefaz->roteirizar(c.resposta);
        const QString msg = mensagemDe([&] { s.Executar(); });
        EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
        EXPECT_EQ(m_nfe->Status(), stIdle);
        // The HTTP case is left out because its message carries the status code and not the raw
        // answer.
        if (c.resposta.tipo != RespostaSefaz::Http500)
        {
            EXPECT_TRUE(msg.endsWith(s.RetornoWS())) << "the raw answer follows the message";
            EXPECT_EQ(arquivosSob(pastaSalvar()).size(), 4) << "the answer files are still written";
        }
    }

    m_nfe->Configuracoes().WebServices().SetTimeOut(200);
    // The limit is set in the service settings and in the connection layer alike; 200 ms against
    // an answer held back for 700 ms.
    m_nfe->SSL().TimeOut = 200;
    // Set explicitly so that the check below can show that a failed call does not alter the chosen
    // protocol.
    m_nfe->SSL().SSLType = LT_TLSv1_3;
    m_sefaz->roteirizar(tipo(RespostaSefaz::Normal, 700));
    EXPECT_EQ(mensagemDe([&] { s.Executar(); }), QStringLiteral("Connection Time Out"));
    EXPECT_EQ(m_nfe->Status(), stIdle);
    EXPECT_EQ(m_nfe->SSL().SSLType, LT_TLSv1_3);
    // The element name can be read even in 4.00, where the envelope carries no header.
    EXPECT_EQ(s.HeaderElement(), QStringLiteral("nfeCabecMsg"));

    // A state without a section fails before anything is written or the status changes.
    QDir(pastaSalvar()).removeRecursively();
    m_nfe->Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
    EXPECT_TRUE(mensagemDe([&] { s.Executar(); }).startsWith(QStringLiteral("Sessão \"NFe_MG_P\"")));
    EXPECT_FALSE(QDir(pastaSalvar()).exists());
}

// In synchronous mode the authority's single answer already holds the protocol. The note must then
// become a processed document that validates against its schema and is the same in memory and on
// disk.
TEST_F(ServicosTest, SynchronousBatchAuthorisesTheNoteIntoAValidProcessedNote)
{
    NotaFiscal &nota = notaAssinada();
    const QString chave = nota.NumID();
    // The digest is taken from the note before Enviar signs it again. This works because the
    // content does not change between the two signatures, so the digest stays the same.
    m_sefaz->roteirizar(corpo(retEnviSincrono(protNFe(chave, QStringLiteral("100"),
                                                      QStringLiteral("Autorizado o uso da NF-e"),
                                                      nota.NFe().signature.DigestValue))));
    // The first argument is the batch number, which returns as idLote and at the start of the file
    // names. The third asks for synchronous processing and is sent as indSinc 1.
    ASSERT_TRUE(m_nfe->Enviar(1, true, true, false));

    TNFeRecepcao &env = m_nfe->WebServices().Enviar();
    // The batch answered 104, yet the service reports 100: once the note's protocol is accepted,
    // its status, reason and number replace those of the batch.
    EXPECT_EQ(env.cStat, 100);
    EXPECT_EQ(env.Protocolo, QStringLiteral("135260000012345"));
    EXPECT_EQ(env.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(m_sefaz->pedidos().size(), 1) << "no polling";
    EXPECT_TRUE(ultimoCorpo().contains(QStringLiteral("<enviNFe xmlns=\"") + Ns +
                                       QStringLiteral("\" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>"
                                                      "<NFe xmlns=\"") +
                                       Ns + QStringLiteral("\"><infNFe Id=\"NFe") + chave));

    EXPECT_TRUE(nota.Confirmada());
    EXPECT_EQ(nota.NFe().procNFe.nProt, QStringLiteral("135260000012345"));
    EXPECT_TRUE(nota.XMLOriginal().startsWith(Declaracao + QStringLiteral("<nfeProc xmlns=\"") + Ns));
    QString erro;
    // The validator is given the document without the XML declaration, hence the cut at the
    // declaration's length.
    const QString proc = nota.XMLOriginal().mid(Declaracao.size());
    EXPECT_TRUE(m_nfe->SSL().Validar(proc, schemasDoPrograma() + QStringLiteral("/procNFe_v4.00.xsd"), erro))
        << erro.toStdString();
    EXPECT_EQ(lerTextoUtf8(arquivoDaNota(nota)), nota.XMLOriginal());
    for (const char *nome : {"/1-env-lot.xml", "/1-env-lot-soap.xml", "/1-pro-lot.xml", "/1-pro-lot-soap.xml"})
        EXPECT_TRUE(QFile::exists(pastaSalvar() + QLatin1String(nome))) << nome;
}

// Unscripted, each service answers as the authority does; a scripted answer the authority never gives fails the
// test that scripts it.
TEST_F(ServicosTest, UnscriptedEachServiceAnswersAsTheAuthority)
{
    TWebServices &ws = m_nfe->WebServices();
    ASSERT_TRUE(ws.StatusServico().Executar());
    EXPECT_EQ(ws.StatusServico().cStat, 107);

    NotaFiscal &nota = notaAssinada();
    ASSERT_TRUE(m_nfe->Enviar(1, false, true, false));
    const QString protocolo = ws.Enviar().Protocolo;
    EXPECT_EQ(ws.Enviar().cStat, 100);
    EXPECT_EQ(protocolo.size(), 15);
    EXPECT_TRUE(nota.Confirmada());
    ASSERT_TRUE(m_nfe->Consultar());
    EXPECT_EQ(ws.Consulta().Protocolo, protocolo);

    // A batch sent asynchronously: the receipt, then its query authorises the note.
    notaAssinada();
    ASSERT_TRUE(m_nfe->Enviar(2, false, false, false));
    EXPECT_EQ(ws.Enviar().Recibo().size(), 15);
    // The note is fetched from the list again, because the second notaAssinada() cleared the list
    // that the earlier reference pointed into.
    EXPECT_TRUE(m_nfe->NotasFiscais()[0].Confirmada());
    EXPECT_TRUE(m_sefaz->pedidos().last().corpo.contains(QStringLiteral("<consReciNFe")));

    const QString doc = testsefaz::certificados().cnpj;
    ASSERT_TRUE(ws.Inutiliza(doc, QStringLiteral("Numeracao pulada"), 2024, 55, 1, 10, 12));
    EXPECT_EQ(ws.Inutilizacao().Protocolo.size(), 15);

    const QString tempoNegativo = retStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"),
                                           dh(QDateTime::currentDateTime()), QStringLiteral("<tMed>-1</tMed>"));
    // The macro demands exactly one non-fatal failure with this text, raised on the test's own
    // thread. The answer is therefore checked while it is being scripted and not when it is
    // served.
    EXPECT_NONFATAL_FAILURE(m_sefaz->roteirizar(corpo(tempoNegativo)), "is no valid answer");
    m_sefaz->limpar();
}

// Whatever goes wrong, the note must keep its signed text, status 0 and no protocol, in memory and
// on disk, so that it can be sent again. The service's own cStat still tells how far the answer
// was read.
TEST_F(ServicosTest, SynchronousBatchThatIsNotAuthorisedLeavesTheNoteAsItWas)
{
    const QString outraChave = QStringLiteral("35250312345678000195550010000099991425405057");
    struct Caso
    {
        const char *nome;
        // A function, because the key and the digest exist only after the note has been signed
        // inside the loop.
        std::function<RespostaSefaz(const QString &chave, const QString &digest)> resposta;
        QString mensagem; // empty: the message starts with the text in `inicio`
        QString inicio;
        // Shows the stage reached: 539 and 100 come from the note's protocol, 104 and 103 from the
        // batch, and 0 means that no answer was read.
        int cStat;
    };
    const Caso casos[] = {
        {"rejection",
         [](const QString &k, const QString &d)
         {
             // The last argument is empty, so the rejected note's protocol has no nProt element.
             return corpo(retEnviSincrono(protNFe(k, QStringLiteral("539"),
                                                  QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na "
                                                                 "Chave de Acesso"),
                                                  d, QString())));
         },
         QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso"), {}, 539},
        {"protocol of another key",
         [&](const QString &, const QString &d)
         { return corpo(retEnviSincrono(protNFe(outraChave, QStringLiteral("100"), QStringLiteral("Autorizado"), d))); },
         QStringLiteral("O protocolo da resposta (chave ") + outraChave +
             QStringLiteral(") não corresponde a nenhuma NF-e do lote; nenhuma nota foi autorizada."),
         {}, 104},
        {"digest mismatch",
         [](const QString &k, const QString &)
         {
             // The status says authorised and the key is right, but the digest is not the note's
             // own. The service keeps 100 while the note must stay unauthorised, which is why
             // status alone cannot confirm a note.
             return corpo(retEnviSincrono(protNFe(k, QStringLiteral("100"), QStringLiteral("Autorizado"),
                                                  QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="))));
         },
         {}, QStringLiteral("DigestValue do documento "), 100},
        {"batch received only",
         [](const QString &, const QString &)
         { return corpo(retEnviSincrono(QString(), QStringLiteral("103")).replace(QLatin1String("Lote processado"), QLatin1String("Lote recebido com sucesso"))); },
         QStringLiteral("Lote recebido com sucesso"), {}, 103},
        {"malformed", [](const QString &, const QString &) { return tipo(RespostaSefaz::XmlMalFormado); }, {},
         SemResposta + QStringLiteral("\r\n"), 0},
        {"HTTP 500", [](const QString &, const QString &) { return tipo(RespostaSefaz::Http500); }, {},
         QStringLiteral("Erro HTTP: 500"), 0},
        {"time-out", [](const QString &, const QString &) { return tipo(RespostaSefaz::Normal, 3000); },
         QStringLiteral("Connection Time Out"), {}, 0},
    };
    for (const Caso &c : casos)
    {
        // Only the time-out case may run out of time: a loaded machine must not turn the others into time-outs.
        const int limite = QByteArray(c.nome) == "time-out" ? 300 : 20000;
        m_nfe->Configuracoes().WebServices().SetTimeOut(limite);
        m_nfe->SSL().TimeOut = limite;
        // Every case starts from a freshly loaded and signed note; its text is kept in the next
        // line as the reference for the comparisons below.
        NotaFiscal &nota = notaAssinada();
        const QString assinado = nota.XMLOriginal();
        m_sefaz->roteirizar(c.resposta(nota.NumID(), nota.NFe().signature.DigestValue));
        const QString msg = mensagemDe([&] { m_nfe->Enviar(1, true, true, false); });
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(msg.startsWith(c.inicio)) << c.nome << ": " << msg.toStdString();
        else
            EXPECT_EQ(msg, c.mensagem) << c.nome;
        // The component is shared by all cases, so this also shows that a new send clears the last
        // status: the malformed case expects 0 right after one that ended with 103.
        EXPECT_EQ(m_nfe->WebServices().Enviar().cStat, c.cStat) << c.nome;
        EXPECT_EQ(nota.cStat(), 0) << c.nome;
        EXPECT_TRUE(nota.NFe().procNFe.nProt.isEmpty()) << c.nome;
        EXPECT_EQ(nota.XMLOriginal(), assinado) << c.nome;
        EXPECT_EQ(lerTextoUtf8(arquivoDaNota(nota)), assinado) << c.nome;
        EXPECT_EQ(m_nfe->Status(), stIdle) << c.nome;
    }
}

// The batch answer brings only a receipt, and the result has to be fetched with it. Two queries
// find the batch still in process and the third brings the protocol, which uses up the three
// attempts allowed.
TEST_F(ServicosTest, AsynchronousBatchPollsTheReceiptAtLeastASecondApart)
{
    NotaFiscal &nota = notaAssinada();
    TWebServicesConf &ws = m_nfe->Configuracoes().WebServices();
    // No fixed wait is asked for here; what the test measures is the interval between attempts,
    // set to 1000 ms below.
    ws.AguardarConsultaRet = 0;
    ws.SetTentativas(3);
    ws.SetIntervaloTentativas(1000);
    const QString recibo = QStringLiteral("351000000012345");
    m_sefaz->roteirizar(corpo(QStringLiteral("<retEnviNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP"
                                             "</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso"
                                             "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto>"
                                             "<infRec><nRec>%2</nRec><tMed>1</tMed></infRec></retEnviNFe>")
                                  .arg(Ns, recibo)));
    // Answers to the receipt query. The protocol is added only with 104; under 105 the batch is
    // still being processed and there is none to give.
    const auto reci = [&](const QString &cStat, const QString &xMotivo, const QString &prot)
    {
        return corpo(QStringLiteral("<retConsReciNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP"
                                    "</verAplic><nRec>%2</nRec><cStat>%3</cStat><xMotivo>%4</xMotivo><cUF>35</cUF>"
                                    "<dhRecbto>2026-12-14T10:00:01-03:00</dhRecbto>%5</retConsReciNFe>")
                         .arg(Ns, recibo, cStat, xMotivo, prot));
    };
    m_sefaz->roteirizar(reci(QStringLiteral("105"), QStringLiteral("Lote em processamento"), {}));
    m_sefaz->roteirizar(reci(QStringLiteral("105"), QStringLiteral("Lote em processamento"), {}));
    m_sefaz->roteirizar(reci(QStringLiteral("104"), QStringLiteral("Lote processado"),
                             protNFe(nota.NumID(), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                     nota.NFe().signature.DigestValue)));

    ASSERT_TRUE(m_nfe->Enviar(1, false, false, false));
    const QList<testsefaz::PedidoSefaz> pedidos = m_sefaz->pedidos();
    ASSERT_EQ(pedidos.size(), 4);
    // Request 0 is the batch and 1 to 3 are the queries, so the loop compares 1 with 2 and 2 with
    // 3. The gap between the batch and the first query is not checked.
    for (int i = 2; i < 4; ++i)
        EXPECT_GE(pedidos[i].recebidoEm - pedidos[i - 1].recebidoEm, 1000) << i;
    EXPECT_TRUE(pedidos[1].corpo.contains(QStringLiteral("<consReciNFe xmlns=\"") + Ns +
                                          QStringLiteral("\" versao=\"4.00\"><tpAmb>1</tpAmb><nRec>") + recibo));
    TNFeRetRecepcao &ret = m_nfe->WebServices().Retorno();
    // As in the synchronous case, the note's 100 replaces the batch's 104 once the protocol has
    // been matched.
    EXPECT_EQ(ret.cStat, 100);
    EXPECT_EQ(ret.Protocolo, QStringLiteral("135260000012345"));
    EXPECT_EQ(ret.ChaveNFe, nota.NumID());
    EXPECT_TRUE(nota.XMLOriginal().contains(QLatin1String("<nfeProc")));
    // Files of the sending are named after the batch number, those of the query after the receipt.
    for (const QString &nome : {QStringLiteral("1-env-lot.xml"), QStringLiteral("1-rec.xml"),
                                recibo + QStringLiteral("-ped-rec.xml"), recibo + QStringLiteral("-pro-rec.xml")})
        EXPECT_TRUE(QFile::exists(pastaSalvar() + QLatin1Char('/') + nome)) << nome.toStdString();
    EXPECT_EQ(m_nfe->Status(), stIdle);
}

// One query service, three outcomes: a protocol for a loaded note, a cancellation found by key
// alone, and a key unknown to the authority.
TEST_F(ServicosTest, QueryBringsTheProtocolOrTheCancellationOrAnswersNotFound)
{
    NotaFiscal &nota = notaAssinada();
    const QString chave = nota.NumID();
    const QString digest = nota.NFe().signature.DigestValue;
    // The last argument follows chNFe and holds the protocol, with the events after it; left
    // empty, it gives the answer for a note that was not found.
    const auto retSit = [&](const QString &cStat, const QString &xMotivo, const QString &resto)
    {
        return corpo(QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP"
                                    "</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF>"
                                    "<dhRecbto>2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%4</chNFe>%5"
                                    "</retConsSitNFe>")
                         .arg(Ns, cStat, xMotivo, chave, resto));
    };

    // The loaded note gets its protocol.
    m_sefaz->roteirizar(retSit(QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                               protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                       digest)));
    // Called without a key, the component queries the note that is loaded.
    ASSERT_TRUE(m_nfe->Consultar());
    TNFeConsulta &q = m_nfe->WebServices().Consulta();
    EXPECT_TRUE(ultimoCorpo().contains(QStringLiteral("<consSitNFe xmlns=\"") + Ns +
                                       QStringLiteral("\" versao=\"4.00\"><tpAmb>1</tpAmb><xServ>CONSULTAR</xServ>"
                                                      "<chNFe>") +
                                       chave + QStringLiteral("</chNFe></consSitNFe>")));
    EXPECT_EQ(q.Protocolo, QStringLiteral("135260000012345"));
    // The time comes from the protocol, 10:00, and not from the answer itself, which says 11:00.
    EXPECT_EQ(q.DhRecbto, QDateTime::fromString(QStringLiteral("2026-12-14T10:00:00-03:00"), Qt::ISODate));
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(nota.XMLOriginal().startsWith(Declaracao + QStringLiteral("<nfeProc")));
    EXPECT_EQ(lerTextoUtf8(arquivoDaNota(nota)), nota.XMLOriginal());
    EXPECT_TRUE(QFile::exists(pastaSalvar() + QLatin1Char('/') + chave + QStringLiteral("-ped-sit.xml")));

    // A cancelled note: the cancellation event's protocol; the event is the author's, signed.
    const QString assinado = SefazStandIn::eventoAssinado(
        QStringLiteral("<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"ID110111%2%4\"><cOrgao>35</cOrgao>"
                       "<tpAmb>1</tpAmb><CNPJ>%3</CNPJ><chNFe>%2</chNFe><dhEvento>2026-12-14T10:30:00-03:00</dhEvento>"
                       "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
                       "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135260000012345"
                       "</nProt><xJust>Erro na digitacao da nota</xJust></detEvento></infEvento></evento>")
            .arg(Ns, chave, testsefaz::certificados().cnpj, QStringLiteral("01")));
    // Wraps the issuer's signed event together with the authority's registration. The registration
    // has a protocol number and a time of its own, different from those of the authorisation, so
    // the checks below can tell which of the two was taken.
    const QString evento =
        QStringLiteral("<procEventoNFe versao=\"1.00\">%2<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb>"
                       "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e "
                       "vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento"
                       "</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-14T10:31:00-03:00</dhRegEvento>"
                       "<nProt>135260000099999</nProt></infEvento></retEvento></procEventoNFe>")
            .arg(chave, assinado);
    // With no note loaded, the query has to work from the key set below.
    m_nfe->NotasFiscais().Clear();
    m_nfe->Configuracoes().Arquivos().SalvarEvento = true;
    // Extraction and the SalvarEvento switch above are both on for this step, which expects the
    // event in the list and also as a file.
    q.ExtrairEventos = true;
    q.SetNFeChave(chave);
    m_sefaz->roteirizar(retSit(QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado"),
                               protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                       digest) +
                                   evento));
    ASSERT_TRUE(q.Executar());
    // The answer holds two protocols, that of the authorisation and that of the cancellation
    // event; for a cancelled note the event's number, text and time are the ones reported.
    EXPECT_EQ(q.Protocolo, QStringLiteral("135260000099999"));
    EXPECT_EQ(q.Msg(), QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(q.DhRecbto, QDateTime::fromString(QStringLiteral("2026-12-14T10:31:00-03:00"), Qt::ISODate));
    ASSERT_EQ(q.procEventoNFe.size(), 1);
    const QStringList eventos = arquivosSob(pastaSalvar()).filter(QStringLiteral("-procEventoNFe.xml"));
    ASSERT_EQ(eventos.size(), 1);
    // The file name repeats the event's identifier without its ID prefix: the type 110111, the key
    // and the two-digit sequence 01.
    EXPECT_TRUE(eventos.first().endsWith(QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.xml")))
        << eventos.first().toStdString();

    // Not found: false from the service, a raise from the component.
    const QString naoConsta = QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ");
    m_sefaz->roteirizar(retSit(QStringLiteral("217"), naoConsta, {}));
    EXPECT_FALSE(q.Executar());
    EXPECT_EQ(q.XMotivo, naoConsta);
    // The same answer is queued a second time because the component's call sends a request of its
    // own.
    m_sefaz->roteirizar(retSit(QStringLiteral("217"), naoConsta, {}));
    EXPECT_EQ(mensagemDe([&] { m_nfe->Consultar(chave); }), naoConsta);

    // Only the check digit changes, to the next one with 9 wrapping to 0, so the key keeps its 44
    // digits and fails on the check alone.
    const QString ruim = chave.left(43) + QString::number((chave.right(1).toInt() + 1) % 10);
    EXPECT_EQ(mensagemDe([&] { q.SetNFeChave(ruim); }), QStringLiteral("Chave \"") + ruim + QStringLiteral("\" inválida."));
    // A refused key does not replace the one set before.
    EXPECT_EQ(q.NFeChave(), chave);
}

// Builds the request without any server. The identifier is fixed in width, so shorter values are
// padded with zeros on the left, and the document decides between the CNPJ and CPF elements.
TEST_F(ServicosTest, VoidingIdentifierAndRequestForCnpjAndForCpf)
{
    TinutNFe cnpj;
    cnpj.cUF = 35;
    // A four-digit year is cut to its last two digits, while the second request gives 24 directly;
    // both end up as 24.
    cnpj.ano = 2024;
    // The punctuation is removed in the identifier as well as in the element.
    cnpj.CNPJ = QStringLiteral("12.345.678/0001-95");
    cnpj.modelo = 55;
    cnpj.serie = 1;
    cnpj.nNFIni = 10;
    cnpj.nNFFin = 12;
    cnpj.Versao = QStringLiteral("4.00");
    cnpj.tpAmb = taProducao;
    cnpj.xJust = QStringLiteral("Numeracao pulada");
    EXPECT_EQ(cnpj.GerarXML(),
              QStringLiteral("<inutNFe xmlns=\"") + Ns +
                  QStringLiteral("\" versao=\"4.00\"><infInut Id=\"ID" "35" "24" "12345678000195" "55" "001"
                                 "000000010" "000000012" "\"><tpAmb>1</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>24</ano><CNPJ>"
                                 "12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12"
                                 "</nNFFin><xJust>Numeracao pulada</xJust></infInut></inutNFe>"));
    // ID and its parts: 2 + 2 for the state + 2 for the year + 14 for the document + 2 for the
    // model + 3 for the series + 9 + 9 for the range = 43.
    EXPECT_EQ(cnpj.ID.size(), 43);

    TinutNFe cpf;
    cpf.cUF = 51;
    cpf.ano = 24;
    cpf.CNPJ = QStringLiteral("529.982.247-25");
    cpf.modelo = 55;
    cpf.serie = 1;
    cpf.nNFIni = 10;
    cpf.nNFFin = 12;
    const QString xml = cpf.GerarXML();
    // A CPF has 11 digits, so 000 goes in front to fill the 14 places of the document and keep the
    // identifier's length. The element itself holds the 11 digits without padding.
    EXPECT_EQ(cpf.ID, QStringLiteral("ID" "51" "24" "000" "52998224725" "55" "001" "000000010" "000000012"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ano>24</ano><CPF>52998224725</CPF>")));
}

// A voiding is signed, sent and stored together with its answer as one processed document. The
// test follows the accepted case, the repeated range that is stored but still raises, and the
// inputs stopped before sending.
TEST_F(ServicosTest, VoidingAcceptedOrRefusedWritesTheProcessedVoidingInTheCnpjFolder)
{
    const QString doc = testsefaz::certificados().cnpj;
    // Puts the processed voiding into a folder named after the CNPJ. The request file is expected
    // directly in the save folder all the same.
    m_nfe->Configuracoes().Arquivos().SepararPorCNPJ = true;
    TWebServices &ws = m_nfe->WebServices();
    const auto retInut = [&](const QString &cStat, const QString &xMotivo)
    {
        return corpo(QStringLiteral("<retInutNFe xmlns=\"%1\" versao=\"4.00\"><infInut Id=\"ID135240000054321\">"
                                    "<tpAmb>1</tpAmb><verAplic>SP</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo>"
                                    "<cUF>35</cUF><ano>24</ano><CNPJ>%4</CNPJ><mod>55</mod><serie>1</serie>"
                                    "<nNFIni>10</nNFIni><nNFFin>12</nNFFin><dhRecbto>2026-12-14T10:00:00-03:00"
                                    "</dhRecbto><nProt>135240000054321</nProt></infInut></retInutNFe>")
                         .arg(Ns, cStat, xMotivo, doc));
    };
    m_sefaz->roteirizar(retInut(QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado")));
    ASSERT_TRUE(ws.Inutiliza(doc, QStringLiteral("  Numeracao pulada  "), 2024, 55, 1, 10, 12));
    TNFeInutilizacao &inu = ws.Inutilizacao();
    // State 35 and year 24, the document, model 55, series 001, then numbers 10 and 12 in nine
    // digits each. The same digits serve as the identifier, after ID, and as the file name.
    const QString prefixo = QStringLiteral("3524") + doc + QStringLiteral("55001000000010000000012");
    EXPECT_EQ(inu.ID, QStringLiteral("ID") + prefixo);
    // The surrounding spaces are removed before the text is used, which matters again for the
    // minimum length below.
    EXPECT_EQ(inu.Justificativa(), QStringLiteral("Numeracao pulada"));
    EXPECT_EQ(inu.Protocolo, QStringLiteral("135240000054321"));
    EXPECT_TRUE(inu.NomeArquivo.endsWith(QLatin1Char('/') + prefixo + QStringLiteral("-procInutNFe.xml")));
    EXPECT_TRUE(inu.NomeArquivo.contains(QLatin1Char('/') + doc + QLatin1Char('/')));
    EXPECT_EQ(lerTextoUtf8(inu.NomeArquivo), inu.XML_ProcInutNFe);
    EXPECT_TRUE(inu.XML_ProcInutNFe.startsWith(Declaracao + QStringLiteral("<ProcInutNFe versao=\"4.00\" xmlns=\"") +
                                               Ns + QStringLiteral("\"><inutNFe")));
    EXPECT_TRUE(QFile::exists(pastaSalvar() + QLatin1Char('/') + prefixo + QStringLiteral("-ped-inu.xml")));
    QString erro;
    // The signature is checked on the message that was sent and covers the infInut element, hence
    // the name passed.
    EXPECT_TRUE(m_nfe->SSL().VerificarAssinatura(inu.DadosMsg(), erro, QStringLiteral("infInut")))
        << erro.toStdString();

    // The stored voiding reads back for its print.
    TinutNFe &lido = m_nfe->InutNFe();
    ASSERT_TRUE(lido.LerXMLFromString(inu.XML_ProcInutNFe));
    EXPECT_EQ(lido.ID, inu.ID);
    EXPECT_EQ(lido.RetInutNFe.cStat, 102);
    EXPECT_EQ(lido.RetInutNFe.nProt, QStringLiteral("135240000054321"));
    // The answer has no xJust, so this value can only come from the request stored in the same
    // document.
    EXPECT_EQ(lido.RetInutNFe.xJust, QStringLiteral("Numeracao pulada"));
    EXPECT_FALSE(lido.signature.DigestValue.isEmpty());

    // 563 keeps the processed voiding and still raises.
    QFile::remove(inu.NomeArquivo);
    const QString ja = QStringLiteral("Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao");
    m_sefaz->roteirizar(retInut(QStringLiteral("563"), ja));
    EXPECT_EQ(mensagemDe([&] { ws.Inutiliza(doc, QStringLiteral("Numeracao pulada"), 2024, 55, 1, 10, 12); }), ja);
    // The file was deleted before this second run, so its presence shows that the refused voiding
    // was written again under the same name.
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo));

    // Inputs refused before anything is sent.
    const int enviados = m_sefaz->pedidos().size();
    struct Caso
    {
        QString cnpj, justificativa;
        int modelo;
        QString mensagem;
    };
    // The third text is 14 characters once trimmed, one short of the minimum, though it has 18
    // with its spaces; this shows that the length is taken after trimming. The first fails on its
    // check digits, and its message shows the number without punctuation.
    const Caso casos[] = {
        {QStringLiteral("12.345.678/0001-00"), QStringLiteral("Numeracao pulada"), 55,
         QStringLiteral("CNPJ: 12345678000100, inválido.")},
        {doc, QStringLiteral("   "), 55,
         QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica")},
        {doc, QStringLiteral("  Numeracao pula  "), 55,
         QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo "
                        "15 caracteres")},
        {doc, QStringLiteral("Numeracao pulada"), 57, QStringLiteral("Modelo Inválido: 57")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(mensagemDe([&] { ws.Inutiliza(c.cnpj, c.justificativa, 2024, c.modelo, 1, 10, 12); }), c.mensagem);
    // An unchanged count of requests shows that each of these inputs was stopped locally.
    EXPECT_EQ(m_sefaz->pedidos().size(), enviados);
}

// Damages valid answers at random and gives them to the readers. What is demanded is that each
// reader returns, with true or false, and that some texts can still be read.
TEST(RetornosNFe, MutatedAnswersGiveAFalseReadOrASoundOne)
{
    const QString chave = QStringLiteral("35250312345678000195550010000012341425405058");
    // The first text is a batch answer whose root is renamed, in the opening and the closing tag,
    // to make a query answer that carries a protocol.
    const QString textos[] = {
        retEnviSincrono(protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("abc=")))
            .replace(QLatin1String("retEnviNFe"), QLatin1String("retConsSitNFe")),
        retStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"),
                  QStringLiteral("2026-12-14T10:00:00-03:00"), QStringLiteral("<tMed>1</tMed>")),
        QStringLiteral("<retConsReciNFe xmlns=\"%1\" versao=\"4.00\"><cStat>104</cStat>%2</retConsReciNFe>")
            .arg(Ns, protNFe(chave, QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("abc="))),
        QStringLiteral("<retInutNFe xmlns=\"%1\" versao=\"4.00\"><infInut><cStat>102</cStat><ano>24</ano>"
                       "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto></infInut></retInutNFe>")
            .arg(Ns),
    };
    // The seed is fixed and the standard defines this generator's sequence, so a failing round
    // happens again on the next run.
    std::mt19937 gerador(54);
    // Mostly characters with a meaning in XML, plus some that occur in numbers and dates, so that
    // a change is likely to hit the structure or a value being converted.
    const QString alfabeto = QStringLiteral("<>/=\"&;x0-9:T ");
    int lidos = 0;
    // The four texts take turns, which gives 750 rounds to each.
    for (int i = 0; i < 3000; ++i)
    {
        QString t = textos[i % 4];
        const int mudancas = 1 + int(gerador() % 4);
        for (int m = 0; m < mudancas; ++m)
        {
            // The text must not be empty here, or the modulo would divide by zero. Four changes
            // remove at most 32 characters, and every starting text is far longer than that.
            const int pos = int(gerador() % uint(t.size()));
            switch (gerador() % 3)
            {
            case 0:
                // A length reaching past the end is no problem, since remove then just cuts the
                // text at pos.
                t.remove(pos, 1 + int(gerador() % 8));
                break;
            case 1:
                t.insert(pos, alfabeto.at(int(gerador() % uint(alfabeto.size()))));
                break;
            default:
                t[pos] = alfabeto.at(int(gerador() % uint(alfabeto.size())));
            }
        }
        // Every reader gets every text, so each one also meets documents with a root it does not
        // expect.
        TRetConsSitNFe sit(QStringLiteral("4.00"));
        sit.XmlRetorno = t;
        TRetConsStatServ sta;
        sta.XmlRetorno = t;
        TRetConsReciDFe reci;
        reci.XmlRetorno = t;
        TRetInutNFe inu;
        inu.XmlRetorno = t;
        TinutNFe pedido;
        lidos += int(sit.LerXml()) + int(sta.LerXml()) + int(reci.LerXml()) + int(inu.LerXml()) +
                 int(pedido.LerXMLFromString(t));
    }
    // If nothing could be read any more, the damage would be too heavy and the readers' deeper
    // steps would go untested.
    EXPECT_GT(lidos, 0);
}
} // namespace
