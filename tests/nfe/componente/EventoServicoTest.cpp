#include "ComponenteTestBase.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"
#include "support/SefazStandIn.h"
#include "support/TestCertificados.h"

using testsefaz::RespostaSefaz;
using testsefaz::SefazStandIn;

namespace
{

// The result of one event. An empty nProt leaves the whole tag out, as the refusals below need.
// The fixed time 10:20:30 is what the tests expect back. All values go into one arg call, so a
// percent sign inside one of them is not taken for a placeholder.
QString retEvento(const QString &chave, const QString &tpEvento, int seq, const QString &cStat,
                  const QString &xMotivo, const QString &nProt)
{
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100"
                          "</verAplic><cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe>"
                          "<tpEvento>%4</tpEvento><xEvento>Registrado</xEvento><nSeqEvento>%5</nSeqEvento>"
                          "<dhRegEvento>2026-12-14T10:20:30-03:00</dhRegEvento>%6</infEvento></retEvento>")
        .arg(cStat, xMotivo, chave, tpEvento, QString::number(seq),
             nProt.isEmpty() ? QString() : QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt>"));
}

// Wraps the results of the events in a batch answer; without resultados it is a batch refused as a
// whole. The namespace is declared only here and the inner results inherit it. Its idLote stays 1
// even where a test sends batch 7 or 3.
QString retEnvEvento(const QString &cStat, const QString &xMotivo, const QString &resultados = {})
{
    return QStringLiteral("<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote><tpAmb>1</tpAmb>"
                          "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>%2</cStat>"
                          "<xMotivo>%3</xMotivo>%4</retEnvEvento>")
        .arg(Ns, cStat, xMotivo, resultados);
}

const QString Registrado = QStringLiteral("Evento registrado e vinculado a NF-e");

class EventoServicoTest : public ComponenteTest
{
protected:
    // The base runs first, because home() reads the folder it creates. The services table is
    // written into that folder before the component is built.
    void SetUp() override
    {
        ComponenteTest::SetUp();
        m_sefaz = std::make_unique<SefazStandIn>();
        m_sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        m_nfe = std::make_unique<TDOVaNFe>();
        TConfiguracoesNFe &c = m_nfe->Configuracoes();
        c.Arquivos().SetPathSalvar(pasta(QStringLiteral("xml")));
        // Kept apart from the general folder, so a test can count the processed events without
        // meeting the logged messages.
        c.Arquivos().PathEvento = pasta(QStringLiteral("eventos"));
        // The temporary home has no schemas, so the program's own folder is named here.
        c.Arquivos().SetPathSchemas(schemasDoPrograma());
        c.Arquivos().SalvarEvento = true;
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        // The default is taHomologacao. Production is chosen here and must show as 1 in the
        // messages.
        c.WebServices().Ambiente = taProducao;
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.Geral().Salvar = true;
        const auto &cert = testsefaz::certificados();
        c.Certificados().SetArquivoPFX(cert.clientePfx);
        c.Certificados().SetSenha(cert.senha);
        m_nfe->SSL().CaBundle = cert.caPem;
    }
    void TearDown() override
    {
        m_nfe.reset();
        m_sefaz.reset();
        ComponenteTest::TearDown();
    }
    QString pasta(const QString &nome) const { return home() + QLatin1Char('/') + nome; }

    // All but the number is fixed, so chave(1) gives the same key on each call and chave(2) a
    // different one. The CNPJ is the one of the test certificate.
    static QString chave(int numero)
    {
        return DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                             testsefaz::certificados().cnpj, 1, numero, 1, 42540505, 55);
    }

    // Adds a correction letter to the component's own list and returns the stored event, so a test
    // can still change it before sending. Calls accumulate until the list is cleared.
    TInfEvento &cce(const QString &ch, int seq = 1)
    {
        TInfEvento &e = m_nfe->EventoNFe().Evento.New().InfEvento;
        e.tpEvento = teCCe;
        e.chNFe = ch;
        e.CNPJ = testsefaz::certificados().cnpj;
        e.nSeqEvento = seq;
        e.tpAmb = taProducao;
        // Earlier than the 10:20:30 of the scripted answers, so the moment of the event and that
        // of its registration cannot be confused.
        e.dhEvento = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
        e.detEvento.xCorrecao = QStringLiteral("Endereço de entrega: Rua Nova, 10");
        return e;
    }

    // The reference sale, kept apart from its fixture file so nothing is written over it.
    NotaFiscal &carregarNota()
    {
        m_nfe->NotasFiscais().LoadFromFile(fixtureNFe(QStringLiteral("nfe-normal-400.xml")));
        NotaFiscal &nota = m_nfe->NotasFiscais()[0];
        nota.NomeArq.clear();
        return nota;
    }

    TNFeEnvEvento &servico() { return m_nfe->WebServices().EnvEvento(); }
    // Cuts the batch out of the envelope of the last request. At least one request must have been
    // made, because last() needs a non-empty list.
    QString mensagemEnviada() const
    {
        const QString corpo = m_sefaz->pedidos().last().corpo;
        // The tag is left open because attributes follow it.
        const qsizetype ini = corpo.indexOf(QLatin1String("<envEvento"));
        const qsizetype fim = corpo.indexOf(QLatin1String("</envEvento>"));
        // 12 is the length of the closing tag, which belongs to the message.
        return corpo.mid(ini, fim + 12 - ini);
    }

    std::unique_ptr<SefazStandIn> m_sefaz;
    std::unique_ptr<TDOVaNFe> m_nfe;
};

TEST_F(EventoServicoTest, RegisteredCorrectionLetterGetsItsResultAndAVerifyingFile)
{
    const QString k = chave(1);
    cce(k);
    // Two levels of status: 128 says that the batch was processed, 135 that this event was
    // registered.
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                           retEvento(k, QStringLiteral("110110"), 1, QStringLiteral("135"),
                                                     Registrado, QStringLiteral("135260000000001")))));
    QStringList log;
    // The handler captures log by reference and stays set for the second sending below, so log
    // must live as long as the calls do.
    m_nfe->OnGerarLog = [&](const QString &msg, bool &) { log << msg; };
    TNFeEnvEvento &s = servico();
    s.idLote = 1;
    ASSERT_TRUE(s.Executar());

    // The batch answer has no date of its own; the Recebimento shown is the registration time of
    // the event.
    EXPECT_TRUE(log.contains(QStringLiteral("Versão Layout: 1.00 \r\nAmbiente: 1 \r\nVersão Aplicativo: "
                                            "SP_EVENTOS_PL_100 \r\nStatus Código: 128 \r\nStatus Descrição: Lote de "
                                            "evento processado \r\nRecebimento: 14/12/2026 10:20:30 \r\n")))
        << log.join(u'|').toStdString();
    EXPECT_EQ(s.cStat, 128);
    EXPECT_EQ(s.Msg(), QStringLiteral("Lote de evento processado"));
    // A reference into the list, so after the second sending the same name shows the new result.
    const TInfEventoCollectionItem &item = m_nfe->EventoNFe().Evento[0];
    // The identifier is ID, the event type, the key and the sequence in two digits: 110110, then
    // the key, then 01.
    EXPECT_EQ(item.InfEvento.id, QStringLiteral("ID110110") + k + QStringLiteral("01"));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.xMotivo, Registrado);
    EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(item.RetInfEvento.dhRegEvento, QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
    EXPECT_EQ(m_nfe->EventoNFe().idLote, 1);

    // One signed evento, valid against the batch and the correction letter's schemas.
    const QString enviado = mensagemEnviada();
    // The space after the name keeps SignatureMethod and SignatureValue out of the count.
    EXPECT_EQ(enviado.count(QLatin1String("<Signature ")), 1);
    // The text posted must be the very text the service keeps, since a change after signing could
    // break the signature.
    EXPECT_EQ(enviado, s.DadosMsg());
    QString erro;
    EXPECT_TRUE(m_nfe->SSL().Validar(enviado, schemasDoPrograma() + QStringLiteral("/envCCe_v1.00.xsd"), erro))
        << erro.toStdString();

    // The processed event, in the correction letter's folder, named after the identifier.
    const QString nome = QStringLiteral("110110") + k + QStringLiteral("01-procEventoNFe.xml");
    EXPECT_TRUE(item.RetInfEvento.NomeArquivo.endsWith(QLatin1Char('/') + nome)) << item.RetInfEvento.NomeArquivo.toStdString();
    // Only the start is compared, because the folder rules add levels below the base.
    EXPECT_TRUE(item.RetInfEvento.NomeArquivo.startsWith(pasta(QStringLiteral("eventos"))));
    const QString arquivo = lerTextoUtf8(item.RetInfEvento.NomeArquivo);
    // The stored XML has no declaration; the file is that text with the declaration in front. A
    // missing file would read as empty and fail here too.
    EXPECT_EQ(arquivo, Declaracao + item.RetInfEvento.XML);
    EXPECT_TRUE(m_nfe->SSL().Validar(arquivo, schemasDoPrograma() + QStringLiteral("/procEventoNFe_v1.00.xsd"), erro))
        << erro.toStdString();
    // Checked on the wrapped file: putting the event inside procEventoNFe must leave the signed
    // infEvento as it was.
    EXPECT_TRUE(m_nfe->SSL().VerificarAssinatura(arquivo, erro, QStringLiteral("infEvento"))) << erro.toStdString();
    // The service's parsed answer gets the same file name as the event in the component's list.
    EXPECT_EQ(s.EventoRetorno().retEvento[0].RetInfEvento.NomeArquivo, item.RetInfEvento.NomeArquivo);

    const QStringList logs = arquivosSob(pasta(QStringLiteral("xml")));
    EXPECT_TRUE(logs.contains(QStringLiteral("1-ped-eve.xml")) && logs.contains(QStringLiteral("1-eve.xml")))
        << logs.join(u' ').toStdString();

    // Event saving off: the processed event is built all the same, but no file is written.
    m_nfe->Configuracoes().Arquivos().SalvarEvento = false;
    // Must come before the next sending, which empties NomeArquivo. With the first file gone, the
    // folder check at the end can only find what the second sending writes.
    QFile::remove(item.RetInfEvento.NomeArquivo);
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                           retEvento(k, QStringLiteral("110110"), 1, QStringLiteral("135"),
                                                     Registrado, QStringLiteral("135260000000001")))));
    ASSERT_TRUE(s.Executar());
    EXPECT_TRUE(item.RetInfEvento.XML.startsWith(QStringLiteral("<procEventoNFe versao=\"1.00\"")));
    EXPECT_TRUE(item.RetInfEvento.NomeArquivo.isEmpty());
    EXPECT_TRUE(arquivosSob(pasta(QStringLiteral("eventos"))).isEmpty());
}

TEST_F(EventoServicoTest, RefusalsAndBatchStatusesOtherThanProcessed)
{
    const QString k = chave(1);
    cce(k);
    TNFeEnvEvento &s = servico();
    s.idLote = 1;

    // The batch processed, the event refused: true, the refusal in the event's result, no file.
    m_sefaz->roteirizar(corpo(retEnvEvento(
        QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
        retEvento(k, QStringLiteral("110110"), 1, QStringLiteral("573"), QStringLiteral("Rejeicao: Duplicidade de Evento"),
                  QString()))));
    // True speaks for the batch alone. A caller has to look at the cStat of each event to learn
    // whether it was registered.
    ASSERT_TRUE(s.Executar());
    const TRetInfEvento &ret = m_nfe->EventoNFe().Evento[0].RetInfEvento;
    EXPECT_EQ(ret.cStat, 573);
    EXPECT_EQ(ret.xMotivo, QStringLiteral("Rejeicao: Duplicidade de Evento"));
    // A refused event has no processed XML, which is also why the folder stays empty.
    EXPECT_TRUE(ret.XML.isEmpty());
    EXPECT_TRUE(arquivosSob(pasta(QStringLiteral("eventos"))).isEmpty());

    // Another batch status: false with its text; the component raises with it.
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("491"), QStringLiteral("Rejeicao: O tpEvento informado invalido"))));
    // The answer carries no event results, only the batch status and its text.
    EXPECT_FALSE(s.Executar());
    EXPECT_EQ(s.Msg(), QStringLiteral("Rejeicao: O tpEvento informado invalido"));
    // Queued again because the sending above used up the first answer. This time the same refusal
    // goes through EnviarEvento, which raises instead of returning false.
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("491"), QStringLiteral("Rejeicao: O tpEvento informado invalido"))));
    EXPECT_EQ(mensagemDe([&] { m_nfe->EnviarEvento(1); }), QStringLiteral("Rejeicao: O tpEvento informado invalido"));

    // A type without a schema is refused before anything is posted.
    m_sefaz->limpar();
    // Only the type changes on the event already in the list; the failure then comes from the
    // missing schema.
    m_nfe->EventoNFe().Evento[0].InfEvento.tpEvento = teRegistroCTe;
    EXPECT_EQ(mensagemDe([&] { s.Executar(); }),
              QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"));
    // limpar above also emptied the list of requests, so this sees only the last attempt.
    EXPECT_TRUE(m_sefaz->pedidos().isEmpty());
}

TEST_F(EventoServicoTest, EachEventGetsItsOwnResult)
{
    // Two notes, and two letters of the second note: results come back in another order.
    const QString k1 = chave(1), k2 = chave(2);
    // The events stand as k1/1, k2/1, k2/2 and the answer lists k2/2, k2/1, k1/1. Matching by
    // position would give the first event the protocol ending in 3; matching by key alone would
    // mix up the two letters of k2.
    cce(k1);
    cce(k2, 1);
    cce(k2, 2);
    m_sefaz->roteirizar(corpo(retEnvEvento(
        QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
        retEvento(k2, QStringLiteral("110110"), 2, QStringLiteral("135"), Registrado, QStringLiteral("135260000000003")) +
            retEvento(k2, QStringLiteral("110110"), 1, QStringLiteral("573"), QStringLiteral("Rejeicao: Duplicidade de Evento"), QString()) +
            retEvento(k1, QStringLiteral("110110"), 1, QStringLiteral("135"), Registrado, QStringLiteral("135260000000001")))));
    TNFeEnvEvento &s = servico();
    s.idLote = 7;
    ASSERT_TRUE(s.Executar());
    // Each event is signed on its own, not the batch as a whole.
    EXPECT_EQ(mensagemEnviada().count(QLatin1String("<Signature ")), 3);

    const TInfEventoCollection &ev = m_nfe->EventoNFe().Evento;
    EXPECT_EQ(ev[0].RetInfEvento.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(ev[1].RetInfEvento.cStat, 573);
    EXPECT_EQ(ev[2].RetInfEvento.nProt, QStringLiteral("135260000000003"));
    QString erro;
    // Event 1 was refused with 573 and has no file, so only 0 and 2 are opened, and two files are
    // expected in all.
    for (int i : {0, 2})
    {
        const QString xml = lerTextoUtf8(ev[i].RetInfEvento.NomeArquivo);
        // The identifier comes from the request and the protocol from the answer. Finding both in
        // one file shows that the event was joined with its own result.
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"") + ev[i].InfEvento.id + QLatin1Char('"')));
        EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>") + ev[i].RetInfEvento.nProt + QStringLiteral("</nProt>")));
        EXPECT_TRUE(m_nfe->SSL().VerificarAssinatura(xml, erro, QStringLiteral("infEvento"))) << erro.toStdString();
    }
    EXPECT_EQ(arquivosSob(pasta(QStringLiteral("eventos"))).size(), 2);
}

// The answer to a status query for an authorised note. The key goes in twice, while the protocol
// stands only inside infProt, from where a cancellation takes it.
QString retConsSit(const QString &chave, const QString &nProt)
{
    return QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
                          "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%2</chNFe><protNFe versao=\"4.00\">"
                          "<infProt><tpAmb>1</tpAmb><verAplic>SP</verAplic><chNFe>%2</chNFe>"
                          "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><nProt>%3</nProt><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsSitNFe>")
        .arg(Ns, chave, nProt);
}

// The text between the tags of the first element named in a text.
QString valor(const QString &xml, const QString &tag)
{
    // Matches only a tag without attributes. For <nProt>135</nProt> the opening tag starts at 0
    // with 7 characters and the closing one at 10, so 3 characters are taken from 7.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype ini = xml.indexOf(abre);
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini);
    // A missing opening or closing tag gives an empty text.
    return ini < 0 || fim < 0 ? QString() : xml.mid(ini + abre.size(), fim - ini - abre.size());
}

TEST_F(EventoServicoTest, SendingChecksTheCountBeforeAnythingIsCompletedOrSent)
{
    EXPECT_EQ(mensagemDe([&] { m_nfe->EnviarEvento(1); }), QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    // One event over the limit of 20, each with sequence 0, which completion would turn into 1.
    for (int i = 0; i < 21; ++i)
        cce(chave(1), 0);
    EXPECT_EQ(mensagemDe([&] { m_nfe->EnviarEvento(1); }),
              QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));
    // Still 0, so the count was checked before any event was completed.
    EXPECT_EQ(m_nfe->EventoNFe().Evento[0].InfEvento.nSeqEvento, 0);
    EXPECT_TRUE(m_sefaz->pedidos().isEmpty());
}

TEST_F(EventoServicoTest, SendingCompletesEventsFromTheLoadedNote)
{
    NotaFiscal &nota = carregarNota();
    const QString k = nota.NumID();

    // Blank key and author take the note's; sequence 0 goes as 1; the environment is the configured one.
    TInfEvento &e = cce(QString(), 0);
    // A CNPJ of spaces counts as blank and is replaced like an empty one.
    e.CNPJ = QStringLiteral("  ");
    // Set against the configured production on purpose: the event's own value must lose.
    e.tpAmb = taHomologacao;
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                           retEvento(k, QStringLiteral("110110"), 1, QStringLiteral("135"),
                                                     Registrado, QStringLiteral("135260000000001")))));
    ASSERT_TRUE(m_nfe->EnviarEvento(1));
    // Completion writes into the stored events themselves, not only into the message, so e already
    // shows the filled values.
    EXPECT_EQ(e.chNFe, k);
    EXPECT_EQ(e.CNPJ, nota.NFe().Emit.CNPJCPF);
    EXPECT_EQ(e.nSeqEvento, 1);
    EXPECT_EQ(e.tpAmb, taProducao);
    const QString enviado = mensagemEnviada();
    EXPECT_EQ(valor(enviado, QStringLiteral("chNFe")), k);
    EXPECT_EQ(valor(enviado, QStringLiteral("CNPJ")), nota.NFe().Emit.CNPJCPF);
    // The answer names key k and sequence 1, so this match depends on the completion above.
    EXPECT_EQ(m_nfe->EventoNFe().Evento[0].RetInfEvento.cStat, 135);

    // A key of no loaded note.
    e.chNFe = chave(9);
    // The check applies when notes are loaded. With none loaded, an event with a key of its own is
    // sent as it is, as the refusal test does with chave(1).
    EXPECT_EQ(mensagemDe([&] { m_nfe->EnviarEvento(1); }),
              QStringLiteral("Não existe NFe com a chave [") + chave(9) + QStringLiteral("] carregada"));

    // A cancellation without protocol, of a note without one, queries it first.
    m_sefaz->limpar();
    // Removes the event with the unknown key, which would stop this sending too. The reference e
    // is not used after this.
    m_nfe->EventoNFe().Evento.Clear();
    TInfEvento &c = m_nfe->EventoNFe().Evento.New().InfEvento;
    c.tpEvento = teCancelamento;
    c.dhEvento = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    c.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente");
    // The answers are taken in the order of the requests: the status query first, then the event.
    m_sefaz->roteirizar(corpo(retConsSit(k, QStringLiteral("135260000000777"))));
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                           retEvento(k, QStringLiteral("110111"), 1, QStringLiteral("135"),
                                                     Registrado, QStringLiteral("135260000000002")))));
    ASSERT_TRUE(m_nfe->EnviarEvento(1));
    ASSERT_EQ(m_sefaz->pedidos().size(), 2);
    EXPECT_TRUE(m_sefaz->pedidos()[0].corpo.contains(QLatin1String("<consSitNFe")));
    // The protocol ending in 777 is the note's, learnt from the query. The one ending in 002
    // belongs to the registered cancellation and comes only with the answer.
    EXPECT_EQ(valor(mensagemEnviada(), QStringLiteral("nProt")), QStringLiteral("135260000000777"));
    QString erro;
    // A cancellation has a batch schema of its own, apart from the correction letter's.
    EXPECT_TRUE(m_nfe->SSL().Validar(mensagemEnviada(),
                                     schemasDoPrograma() + QStringLiteral("/envEventoCancNFe_v1.00.xsd"), erro))
        << erro.toStdString();
}

TEST_F(EventoServicoTest, CancellationRaisesUnlessTheEventIsRegistered)
{
    const QString k = carregarNota().NumID();
    const auto cancelar = [&] { m_nfe->Cancelamento(QStringLiteral("Pedido cancelado pelo cliente"), 1); };
    // Scripts one whole cancellation: the answer to the query and then the event's. Both are
    // needed for each call, because the query is made again each time here. With one missing, the
    // event's answer would go to the query.
    const auto roteiro = [&](const QString &cStat, const QString &xMotivo)
    {
        m_sefaz->roteirizar(corpo(retConsSit(k, QStringLiteral("135260000000777"))));
        m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                               retEvento(k, QStringLiteral("110111"), 1, cStat, xMotivo,
                                                         QStringLiteral("135260000000002")))));
    };

    roteiro(QStringLiteral("135"), Registrado);
    // An empty message means that nothing was raised.
    EXPECT_EQ(mensagemDe(cancelar), QString());
    const TInfEvento &e = m_nfe->EventoNFe().Evento[0].InfEvento;
    EXPECT_EQ(e.chNFe, k);
    EXPECT_EQ(e.cOrgao(), 35);
    // The note's protocol is in the request, while the event's own, ending in 002, is in the
    // result checked next.
    EXPECT_EQ(e.detEvento.nProt, QStringLiteral("135260000000777"));
    EXPECT_EQ(m_nfe->EventoNFe().Evento[0].RetInfEvento.nProt, QStringLiteral("135260000000002"));

    // Refused inside a processed batch: no success, the event's own text.
    roteiro(QStringLiteral("218"), QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ"));
    // Executar returns true for a refusal inside a processed batch, but Cancelamento raises with
    // the event's text. Its caller need not look at the event status.
    EXPECT_EQ(mensagemDe(cancelar), QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ"));

    // A batch refused: the authority's text replaces the error.
    m_sefaz->roteirizar(corpo(retConsSit(k, QStringLiteral("135260000000777"))));
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("491"), QStringLiteral("Rejeicao: O tpEvento informado invalido"))));
    EXPECT_EQ(mensagemDe(cancelar), QStringLiteral("Rejeicao: O tpEvento informado invalido"));

    // No answer at all: the transport's own message stays.
    m_nfe->Configuracoes().WebServices().SetTimeOut(200);
    m_nfe->SSL().TimeOut = 200;
    m_sefaz->roteirizar(corpo(retConsSit(k, QStringLiteral("135260000000777"))));
    RespostaSefaz lenta;
    // The delay of 700 ms is well past the 200 ms limit set above. The query before it is answered
    // without delay, so the timeout falls on the event.
    lenta.atrasoMs = 700;
    m_sefaz->roteirizar(lenta);
    EXPECT_EQ(mensagemDe(cancelar), QStringLiteral("Connection Time Out"));

    // With the list empty there is no note to cancel, and the call ends with a message of its own.
    // No answer is scripted for it.
    m_nfe->NotasFiscais().Clear();
    EXPECT_EQ(mensagemDe(cancelar), QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
}

TEST_F(EventoServicoTest, PreparedCorrectionLettersAreSentAsCorrectionLetters)
{
    const QString k = chave(1);
    // Letters are prepared in the list of CartaCorrecao, apart from EventoNFe, where the sending
    // puts them and where the results are read.
    TInfEvento &p = m_nfe->CartaCorrecao().CCe.Evento.New().InfEvento;
    // A wrong type on purpose: sending must turn it into teCCe.
    p.tpEvento = teCancelamento;
    p.chNFe = k;
    p.CNPJ = testsefaz::certificados().cnpj;
    // A sequence already given is kept; only 0 is replaced by 1. The scripted answer has to name 2
    // as well.
    p.nSeqEvento = 2;
    p.dhEvento = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    p.detEvento.xCorrecao = QStringLiteral("Quantidade de volumes: 3");
    m_sefaz->roteirizar(corpo(retEnvEvento(QStringLiteral("128"), QStringLiteral("Lote de evento processado"),
                                           retEvento(k, QStringLiteral("110110"), 2, QStringLiteral("135"),
                                                     Registrado, QStringLiteral("135260000000001")))));
    // The argument is the batch number and must appear as idLote in the message.
    ASSERT_TRUE(m_nfe->EnviarCartaCorrecao(3));
    const TInfEventoCollectionItem &item = m_nfe->EventoNFe().Evento[0];
    EXPECT_EQ(item.InfEvento.tpEvento, teCCe);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    const QString enviado = mensagemEnviada();
    EXPECT_EQ(valor(enviado, QStringLiteral("idLote")), QStringLiteral("3"));
    EXPECT_EQ(valor(enviado, QStringLiteral("nSeqEvento")), QStringLiteral("2"));
    // The test never sets the conditions of use. They are filled in on the way to the message,
    // with the text of CondicoesUsoCCe.
    EXPECT_EQ(valor(enviado, QStringLiteral("xCondUso")), CondicoesUsoCCe);
}
} // namespace
