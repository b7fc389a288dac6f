/*
 * Exercises the NF-e component and its list of notes from loading and generating through signing,
 * validating, saving and printing, using fixture files and a folder under home(). Each test starts
 * on a new component built by the fixture class, so list, configuration and handlers never carry
 * over from one test to the next. The tests that sign set the certificate first, then load the
 * reference sale and put the certificate's CNPJ in it, because signing refuses a note of another
 * company. Expected failures go through mensagemDe, which hands back the text of the error raised,
 * or an empty string when the call ends normally. Two tests feed randomly damaged XML to the
 * loader from fixed seeds, so a failure can be repeated.
 */
#include "ComponenteTestBase.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/xml/DOVaXmlDom.h"
#include "support/TestCertificados.h"

#include <QBuffer>
#include <QFile>
#include <random>

namespace
{

// An empty name gives the fixture folder itself, with its trailing slash; the test on renamed
// files builds its expected path that way.
QString fixtureNotasFiscaisTest(const QString &nome)
{
    // The macro is joined to the next literal at compile time, so it must expand to a plain string
    // literal.
    return QStringLiteral(VELQUOR_RESOURCES_DIR "/../tests/fixtures/nfe/") + nome;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file. Tests that would
// pass on empty input have to check for that themselves.
QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An XML declaration may stand only at the very start of a document, so it has to go before a
// file's text is put inside a batch or compared after another declaration.
QString semDeclaracao(const QByteArray &bytes)
{
    QString texto = QString::fromUtf8(bytes);
    if (texto.startsWith(QLatin1String("<?xml")))
        texto = texto.mid(texto.indexOf(QLatin1String("?>")) + 2);
    return texto.trimmed();
}

// A print component that records what it was asked.
class DanfeDeTeste : public TDOVaDFeDANFeReport
{
public:
    explicit DanfeDeTeste(QString classe = QStringLiteral("TDOVaNFeDANFEFR")) : m_classe(std::move(classe)) {}
    // The component picks the base of the print index by this name: the second note is asked for
    // as #2 under the default name and as #1 under TOutroDANFE.
    QString ClassName() const override { return m_classe; }
    // Requests in the order they arrived, so a test can compare the whole sequence at once.
    QStringList pedidos;
    // A null note is recorded as number 0 instead of being dereferenced.
    void ImprimirDANFE(TNFe *n) override { pedidos << QStringLiteral("DANFE %1").arg(n ? n->Ide.nNF : 0); }
    void ImprimirDANFECancelado(TNFe *) override { pedidos << QStringLiteral("cancelado"); }
    void ImprimirDANFEResumido(TNFe *) override { pedidos << QStringLiteral("resumido"); }
    void ImprimirDANFEPDF(TNFe *n) override
    {
        pedidos << QStringLiteral("PDF %1 #%2").arg(n ? n->Ide.nNF : 0).arg(IndexImpressaoIndividual);
    }
    // The stream form leaves a fixed mark in the device instead of a record, which lets a test see
    // that the caller's own device was reached.
    void ImprimirDANFEPDF(QIODevice &s, TNFe *) override { s.write("%PDF"); }
    void ImprimirDANFEResumidoPDF(TNFe *) override { pedidos << QStringLiteral("resumido PDF"); }
    void ImprimirDANFEResumidoPDF(QIODevice &, TNFe *) override {}
    void ImprimirEVENTO() override { pedidos << QStringLiteral("evento"); }
    void ImprimirEVENTOPDF() override {}
    void ImprimirINUTILIZACAO() override {}
    void ImprimirINUTILIZACAOPDF() override {}

private:
    QString m_classe;
};

class NotasTest : public ComponenteTest
{
protected:
    void SetUp() override
    {
        // The base goes first because home() and schemasDoPrograma(), used just below, come from
        // it.
        ComponenteTest::SetUp();
        m_nfe = std::make_unique<TDOVaNFe>();
        TConfiguracoesNFe &c = m_nfe->Configuracoes();
        // The folder is only named here, not created. Several tests take its absence as proof that
        // a refused note was not saved, so nothing in this setup may create it.
        c.Arquivos().SetPathSalvar(home() + QStringLiteral("/xml"));
        c.Arquivos().SetPathSchemas(schemasDoPrograma());
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        c.WebServices().Ambiente = taProducao;
    }
    void TearDown() override
    {
        // The component is destroyed before the base is torn down, the reverse of the order in
        // SetUp.
        m_nfe.reset();
        ComponenteTest::TearDown();
    }
    void usarCertificado()
    {
        const auto &cert = testsefaz::certificados();
        m_nfe->Configuracoes().Certificados().SetArquivoPFX(cert.clientePfx);
        m_nfe->Configuracoes().Certificados().SetSenha(cert.senha);
    }
    // The reference sale, issued by the test certificate's company.
    NotaFiscal &notaDoCertificado()
    {
        m_nfe->NotasFiscais().LoadFromFile(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml")));
        NotaFiscal &nota = m_nfe->NotasFiscais()[0];
        // Signing compares the issuer's CNPJ with the certificate's and refuses a difference, and
        // the fixture was issued under another number.
        nota.NFe().Emit.CNPJCPF = testsefaz::certificados().cnpj;
        // A note keeps the folder of the file it was loaded from. Without this, saving after the
        // signature would aim at the fixture folder; with an empty name the path comes from
        // PathSalvar and the key.
        nota.NomeArq.clear();
        return nota;
    }
    QString pastaSalvar() const { return home() + QStringLiteral("/xml/"); }

    std::unique_ptr<TDOVaNFe> m_nfe;
};

TEST_F(NotasTest, GravarWritesUtf8WithOneDeclarationThroughItsFolderRule)
{
    struct Caso
    {
        QString nome, conteudo, pasta, arquivo;
        QByteArray esperado;
    };
    const QString outra = home() + QStringLiteral("/outra");
    // The four cases are: a text without declaration gets one; a UTF-8 declaration stays as
    // written, even in lower case; an ISO-8859-1 declaration is replaced, since the bytes written
    // are UTF-8; and a name that already has a path wins over the folder argument, while the <->
    // marks are taken out of the text.
    const Caso casos[] = {
        {QStringLiteral("a.xml"),
         QStringLiteral("<a/>"),
         {},
         pastaSalvar() + QStringLiteral("a.xml"),
         (Declaracao + QStringLiteral("<a/>")).toUtf8()},
        {QStringLiteral("b.xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><b>ação</b>"),
         {},
         pastaSalvar() + QStringLiteral("b.xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><b>ação</b>").toUtf8()},
        {QStringLiteral("c.xml"), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c>é</c>"), outra,
         outra + QStringLiteral("/c.xml"), (Declaracao + QStringLiteral("<c>é</c>")).toUtf8()},
        {outra + QStringLiteral("/d.xml"), QStringLiteral("<d><-><->x<-><-></d>"), QStringLiteral("/nao/usada"),
         outra + QStringLiteral("/d.xml"), (Declaracao + QStringLiteral("<d>x</d>")).toUtf8()},
    };
    for (const Caso &c : casos)
    {
        EXPECT_TRUE(m_nfe->Gravar(c.nome, c.conteudo, c.pasta)) << c.nome.toStdString();
        EXPECT_EQ(lerBytes(c.arquivo), c.esperado) << c.nome.toStdString();
    }
    EXPECT_EQ(mensagemDe([&] { m_nfe->Gravar(QString(), QStringLiteral("<a/>")); }),
              QStringLiteral("Nome de arquivo não informado"));
    // A path ending in a slash has a folder but no file name, so it is refused just like an empty
    // name.
    EXPECT_EQ(mensagemDe([&] { m_nfe->Gravar(outra + QStringLiteral("/"), QStringLiteral("<a/>")); }),
              QStringLiteral("Nome de arquivo não informado"));
}

TEST_F(NotasTest, ErrorRuleLogsFirstAndRaisesUnlessTheHandlerTakesIt)
{
    QStringList log;
    bool tomar = false;
    // The handler decides through tratado: left false, the error is raised after being logged; set
    // true, the log entry is all that happens.
    m_nfe->OnGerarLog = [&](const QString &msg, bool &tratado)
    {
        log << msg;
        tratado = tomar;
    };
    EXPECT_EQ(mensagemDe([&] { m_nfe->Enviar(1); }), QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    // The doubled prefix is expected. The message already starts with "ERRO: " and the log puts
    // its own in front, while the raised text has only the first.
    EXPECT_EQ(log, QStringList{QStringLiteral("ERRO: ERRO: Nenhuma NF-e adicionada ao Lote")});

    const std::runtime_error causa("disco cheio");
    tomar = true;
    // With the handler taking the error nothing is raised, so the message is empty. The cause's
    // text still reaches the log, on a second line after CR LF.
    EXPECT_EQ(mensagemDe([&] { m_nfe->GerarException(QStringLiteral("Erro ao salvar."), &causa); }), QString());
    EXPECT_EQ(log.last(), QStringLiteral("ERRO: Erro ao salvar.\r\ndisco cheio"));
}

TEST_F(NotasTest, NewNoteTakesTheConfigurationAndTheLinkedDanfe)
{
    TConfiguracoesNFe &c = m_nfe->Configuracoes();
    // These values differ from those of the setup or are set here on purpose, so the new note can
    // only show them by copying the configuration; taHomologacao, for one, replaces the taProducao
    // of SetUp.
    c.Geral().SetModeloDF(moNFCe);
    c.Geral().FormaEmissao = teOffLine;
    c.WebServices().Ambiente = taHomologacao;
    DanfeDeTeste danfe;
    danfe.TipoDANFE = tiNFCe;
    // The local print component dies before the fixture's m_nfe, which is allowed because its
    // destruction clears the link on the other side.
    m_nfe->SetDANFE(&danfe);

    const TNFe &n = m_nfe->NotasFiscais().Add().NFe();
    EXPECT_EQ(n.Ide.tpNF, tnSaida);
    EXPECT_EQ(n.Ide.indPag, ipVista);
    EXPECT_EQ(n.Ide.verProc, QStringLiteral("DOVaNFe"));
    EXPECT_EQ(n.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    // Model 65 is the NFC-e, following moNFCe above; an ordinary NF-e is model 55.
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.00);
    EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
    EXPECT_EQ(n.Ide.tpEmis, teOffLine);
    EXPECT_EQ(n.Ide.tpImp, tiNFCe);
    const NotaFiscal *inserida = &m_nfe->NotasFiscais().Insert(0);
    // Insert has to return the note now standing at the given position, not the one it pushed
    // along.
    EXPECT_EQ(inserida, &m_nfe->NotasFiscais()[0]);
    EXPECT_EQ(m_nfe->NotasFiscais().Count(), 2);
}

TEST_F(NotasTest, ProcessedNoteLoadsAsOneNoteWithItsProtocolAndFile)
{
    const QString caminho = fixtureNotasFiscaisTest(QStringLiteral("nfeproc-400.xml"));
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    ASSERT_TRUE(notas.LoadFromFile(caminho));
    ASSERT_EQ(notas.Count(), 1);
    NotaFiscal &n = notas[0];
    // The kept text is the whole processed document, protocol included, with the program's
    // declaration in place of the file's own.
    EXPECT_EQ(n.XMLOriginal(), Declaracao + semDeclaracao(lerBytes(caminho)));
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
    EXPECT_EQ(n.cStat(), 100);
    EXPECT_EQ(n.Msg(), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_TRUE(n.Confirmada());
    EXPECT_FALSE(n.Cancelada());
    EXPECT_EQ(n.NomeArq, caminho);
    EXPECT_EQ(n.NumID(), QStringLiteral("35260112345678000195550010000056781425405057"));
}

TEST_F(NotasTest, BatchGivesOneNotePerNoteInFileOrder)
{
    // The batch is put together from three separate fixtures, each stripped of its declaration,
    // because one inside the root element would make the text ill-formed.
    QString lote = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                  "<idLote>1</idLote><indSinc>1</indSinc>");
    for (const char *f : {"nfe-normal-400.xml", "nfe-ipi-st-400.xml", "nfe-produtos-especiais-400.xml"})
        lote += semDeclaracao(lerBytes(fixtureNotasFiscaisTest(QLatin1String(f))));
    lote += QStringLiteral("</enviNFe>");
    const QString caminho = home() + QStringLiteral("/lote.xml");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lote.toUtf8());
    f.close();

    TNotasFiscais &notas = m_nfe->NotasFiscais();
    ASSERT_TRUE(notas.LoadFromFile(caminho));
    ASSERT_EQ(notas.Count(), 3);
    // The keys follow the order of the fixtures in the loop above, so a reader that reordered the
    // notes would fail here.
    const QStringList chaves = {QStringLiteral("35250312345678000195550010000012341425405058"),
                                QStringLiteral("35250312345678000195550010000055011425405051"),
                                QStringLiteral("35250312345678000195550010000902101425405054")};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(notas[i].NumID(), chaves[i]);
        // All three notes share the batch's file name, since they came from one file; cStat stays
        // 0 because a batch carries no protocol.
        EXPECT_EQ(notas[i].NomeArq, caminho);
        EXPECT_EQ(notas[i].cStat(), 0);
    }
}

TEST_F(NotasTest, BrokenOrForeignFilesAddNoNote)
{
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    const QByteArray nota = lerBytes(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml")));

    // Truncated: the parser's error, nothing added.
    EXPECT_FALSE(mensagemDe([&] { notas.LoadFromString(QString::fromUtf8(nota.left(nota.size() / 2))); }).isEmpty());
    EXPECT_EQ(notas.Count(), 0);

    // No note in it.
    EXPECT_FALSE(notas.LoadFromString(QStringLiteral("<evento><infEvento/></evento>")));
    EXPECT_EQ(notas.Count(), 0);
    notas.Add();
    EXPECT_TRUE(notas.LoadFromString(QStringLiteral("<evento><infEvento/></evento>")));
    notas.Clear();

    // The reader stops at the second note: the first stays, the half-read one is taken out.
    QString lote = QStringLiteral("<lote>") + semDeclaracao(nota) +
                   QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"/></NFe>"
                                  "</lote>");
    EXPECT_FALSE(mensagemDe([&] { notas.LoadFromString(lote); }).isEmpty());
    EXPECT_EQ(notas.Count(), 1);
    EXPECT_EQ(notas[0].NFe().Ide.nNF, 1234);

    const QString ausente = home() + QStringLiteral("/nao-existe.xml");
    EXPECT_EQ(mensagemDe([&] { notas.LoadFromFile(ausente); }),
              QStringLiteral("Arquivo: ") + ausente + QStringLiteral(" não encontrado."));
    // A document type with an entity is refused with an error, and the note already in the list
    // stays.
    EXPECT_EQ(
        mensagemDe([&] { notas.LoadFromString(QStringLiteral("<!DOCTYPE x [<!ENTITY e \"1\">]><NFe>&e;</NFe>")); })
            .isEmpty(),
        false);
    EXPECT_EQ(notas.Count(), 1);
}

TEST_F(NotasTest, FileNamesComeOnlyFromARealKey)
{
    NotaFiscal &n = m_nfe->NotasFiscais().Add();
    // Refused are an empty ID, one that would climb out of the folder, and one with 43 digits,
    // where a key has 44. The ID becomes a file name, so it has to be a complete key before it may
    // form a path.
    for (const char *id : {"", "NFe../../../etc/passwd", "NFe3525031234567800019555001000001234112345678"})
    {
        n.NFe().infNFe.ID = QLatin1String(id);
        EXPECT_EQ(mensagemDe([&] { n.CalcularNomeArquivoCompleto(); }),
                  QStringLiteral("ID Inválido. Impossível Salvar XML"))
            << id;
    }
    n.NFe().infNFe.ID = QStringLiteral("NFe35250312345678000195550010000012341425405058");
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(),
              pastaSalvar() + QStringLiteral("35250312345678000195550010000012341425405058-nfe.xml"));
    // A given name is joined to the given folder, but a name with its own path, as in the next
    // check, ignores the folder.
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("x.xml"), QStringLiteral("/tmp/p")),
              QStringLiteral("/tmp/p/x.xml"));
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("/a/b.xml"), QStringLiteral("/tmp/p")),
              QStringLiteral("/a/b.xml"));
}

TEST_F(NotasTest, GenerationAfterAKeyChangeMovesTheFileNameInItsFolder)
{
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    ASSERT_TRUE(notas.LoadFromFile(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml"))));
    NotaFiscal &n = notas[0];
    // The note number is part of the access key, so generating again yields a new key and with it
    // a new file name.
    n.NFe().Ide.nNF = 1235;
    n.GerarXML();
    // Only the name changes: the note keeps the folder it was loaded from, here the fixture
    // folder, and does not move to PathSalvar.
    EXPECT_EQ(n.NomeArq, fixtureNotasFiscaisTest(QString()) + n.NumID() + QStringLiteral("-nfe.xml"));
    // The key begins with state (2), year and month (4), CNPJ (14), model (2) and series (3),
    // which makes 25 digits; the nine that follow are the number, padded with zeros.
    EXPECT_TRUE(n.NumID().mid(25, 9) == QStringLiteral("000001235"));
}

TEST_F(NotasTest, SignedNoteIsValidVerifiesAndIsSaved)
{
    usarCertificado();
    NotaFiscal &n = notaDoCertificado();
    n.Assinar();
    EXPECT_TRUE(n.XMLAssinado().contains(QLatin1String("<Signature")));
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
    EXPECT_FALSE(n.NFe().signature.DigestValue.isEmpty());
    // The signature points at the signed element by its Id, so the URI must be # followed by the
    // infNFe ID.
    EXPECT_EQ(n.NFe().signature.URI, QLatin1Char('#') + n.NFe().infNFe.ID);
    EXPECT_EQ(mensagemDe([&] { n.Validar(); }), QString());
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao.toStdString();
    QString erros;
    EXPECT_TRUE(m_nfe->NotasFiscais().VerificarAssinatura(erros));
    // Signing also saves the note, under its key in the configured folder; no separate save was
    // called.
    EXPECT_EQ(QString::fromUtf8(lerBytes(pastaSalvar() + n.NumID() + QStringLiteral("-nfe.xml"))), n.XMLAssinado());
    // Generating again writes the same signed text.
    EXPECT_EQ(n.GerarXML(), n.XMLAssinado());

    // A changed value breaks the signature.
    NotaFiscal &alterada = m_nfe->NotasFiscais().Add();
    // Only the text of one value changes, while digest and signature stay as they were, so the
    // digest computed from the text no longer matches the stored one.
    alterada.LerXML(
        QString(n.XMLAssinado()).replace(QStringLiteral("<nNF>1234</nNF>"), QStringLiteral("<nNF>1299</nNF>")));
    EXPECT_FALSE(alterada.VerificarAssinatura());
    EXPECT_TRUE(alterada.ErroValidacao.startsWith(QStringLiteral("Falha na validação da assinatura da nota: 1299\r\n")))
        << alterada.ErroValidacao.toStdString();
    // One bad note fails the whole list. The text holds only that note's message, closed by CR LF;
    // the good note adds nothing.
    EXPECT_FALSE(m_nfe->NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, alterada.ErroValidacao + QStringLiteral("\r\n"));
}

// The note the program writes is parsed once for its sums, its signature and its validation: the same signed text,
// signature and validation messages as signing and validating the text.
TEST_F(NotasTest, SigningInPlaceGivesWhatSigningTheTextGives)
{
    usarCertificado();
    NotaFiscal &n = notaDoCertificado();
    n.NFe().Ide.natOp.clear(); // the schema refuses it; the sums still agree, so it is signed
    n.Assinar();
    const QString assinado = n.XMLAssinado();
    const QString digest = n.NFe().signature.DigestValue, valor = n.NFe().signature.SignatureValue;
    const QString emLugar = mensagemDe([&] { n.Validar(); });
    const QString doTexto = mensagemDe([&] { n.Validar(); }); // the kept document went with the first
    EXPECT_FALSE(emLugar.isEmpty());
    EXPECT_EQ(emLugar, doTexto);

    // the text path: a hook on the text before signing makes the signature read the text
    m_nfe->SSL().AntesDeAssinar = [](QString &) {};
    n.Assinar();
    m_nfe->SSL().AntesDeAssinar = nullptr;
    // Text, digest and signature value can be compared exactly because the same content signed
    // with the same key gives the same signature here. A signature scheme with a random part would
    // break this check.
    EXPECT_EQ(n.XMLAssinado(), assinado);
    EXPECT_EQ(n.NFe().signature.DigestValue, digest);
    EXPECT_EQ(n.NFe().signature.SignatureValue, valor);
    EXPECT_EQ(mensagemDe([&] { n.Validar(); }), emLugar);
    EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao.toStdString();
}

TEST_F(NotasTest, SigningRefusesANoteOfAnotherCompany)
{
    usarCertificado();
    NotaFiscal &n = notaDoCertificado();
    // The fixture's own CNPJ is put back, so it is the only thing that can clash with the
    // certificate.
    n.NFe().Emit.CNPJCPF = QStringLiteral("12345678000195");
    const QString antes = n.XMLOriginal();
    EXPECT_EQ(mensagemDe([&] { n.Assinar(); }),
              QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    // A refused signature must leave the note as it was: same text, and no folder because nothing
    // was saved.
    EXPECT_EQ(n.XMLOriginal(), antes);
    EXPECT_FALSE(QDir(pastaSalvar()).exists());
}

// Every header total the items give, moved alone, and those that make up vNF also moved with vNF and the payment to
// match: the signing refuses the note with the total, its value and the items' sum, and signs nothing.
TEST_F(NotasTest, SigningRefusesANoteWhoseHeaderTotalDisagreesWithItsItems)
{
    usarCertificado();
    const QString nota = QString::fromUtf8(lerBytes(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml"))));
    // Tags such as vProd and vICMS also occur in the items, which come earlier in the file.
    // Searching from the totals block changes the header and leaves the items alone.
    const qsizetype tot = nota.indexOf(QStringLiteral("<ICMSTot>"));
    ASSERT_GT(tot, 0);
    const struct
    {
        const char *tag, *valor, *movido, *nome;
        // In the fixture vNF is vProd 128.29 - vDesc 1.00 + vST 4.84 + vFCPST 1.31 = 133.44; the
        // other totals that enter it are zero.
        int noTotal; // how the total enters vNF: +1, -1, or 0 when it does not
    } casos[] = {
        {"vBC", "74.06", "75.06", "Total da BC do ICMS", 0},
        {"vICMS", "13.33", "14.33", "Total do ICMS", 0},
        {"vICMSDeson", "7.26", "0.00", "Total do ICMS Desonerado", 0},
        {"vFCP", "0.20", "0.00", "Total do FCP", 0},
        {"vBCST", "65.26", "66.26", "Total da BC do ICMS ST", 0},
        {"vST", "4.84", "5.84", "Total do ICMS ST", 1},
        {"vFCPST", "1.31", "2.31", "Total do FCP ST", 1},
        {"vFCPSTRet", "0.00", "1.00", "Total do FCP ST Retido Anteriormente", 0},
        {"vProd", "128.29", "129.29", "Total dos Produtos", 1},
        {"vFrete", "0.00", "1.00", "Total do Frete", 1},
        {"vSeg", "0.00", "1.00", "Total do Seguro", 1},
        {"vDesc", "1.00", "2.00", "Total do Desconto", -1},
        {"vII", "0.00", "1.00", "Total do II", 1},
        {"vIPI", "0.00", "1.00", "Total do IPI", 1},
        {"vIPIDevol", "0.00", "1.00", "Total do IPI Devolvido", 1},
        {"vPIS", "0.16", "0.00", "Total do PIS", 0},
        {"vCOFINS", "0.76", "0.00", "Total da COFINS", 0},
        {"vOutro", "0.00", "1.00", "Total de Outras Despesas", 1},
        {"vTotTrib", "3.25", "4.25", "Total dos Tributos", 0},
    };
    // Replaces the first match at or after the given position and reports whether there was one.
    // The callers assert the result, so a fixture whose values changed fails loudly instead of
    // testing an unaltered note.
    const auto troca = [](QString &xml, qsizetype desde, const QString &de, const QString &para)
    {
        const qsizetype em = xml.indexOf(de, desde);
        if (em >= 0)
            xml.replace(em, de.size(), para);
        return em >= 0;
    };
    const auto elemento = [](const char *tag, const QString &valor)
    { return u'<' + QLatin1String(tag) + u'>' + valor + QStringLiteral("</") + QLatin1String(tag) + u'>'; };
    for (const auto &c : casos)
        for (const bool comTotal : {false, true})
        {
            // A total that does not enter vNF has no second variant, as there is nothing to adjust
            // along with it.
            if (comTotal && c.noTotal == 0)
                continue;
            // Each pass starts from the untouched text, so exactly one total is moved at a time.
            QString xml = nota;
            ASSERT_TRUE(troca(xml, tot, elemento(c.tag, QLatin1String(c.valor)), elemento(c.tag, QLatin1String(c.movido))))
                << c.tag;
            // The strings come from the table above and are valid amounts, so the optional results
            // can be used without a check.
            const Money diferenca = *Money::fromString(QLatin1String(c.movido)) - *Money::fromString(QLatin1String(c.valor));
            if (comTotal)
            {
                // The discount counts against the total: vDesc going from 1.00 to 2.00 takes vNF
                // from 133.44 to 132.44, while vST going from 4.84 to 5.84 brings it to 134.44.
                // Moving vPag as well keeps vNF and payment consistent, so the item sum is the
                // only check left to object.
                const QString vNF =
                    (*Money::fromString(QStringLiteral("133.44")) + (c.noTotal > 0 ? diferenca : -diferenca)).toString(2);
                ASSERT_TRUE(troca(xml, tot, QStringLiteral("<vNF>133.44</vNF>"), elemento("vNF", vNF)));
                ASSERT_TRUE(troca(xml, 0, QStringLiteral("<vPag>133.44</vPag>"), elemento("vPag", vNF)));
            }
            m_nfe->NotasFiscais().Clear();
            ASSERT_TRUE(m_nfe->NotasFiscais().LoadFromString(xml));
            NotaFiscal &n = m_nfe->NotasFiscais()[0];
            // Without the certificate's CNPJ the note could be refused for its company instead of
            // its totals.
            n.NFe().Emit.CNPJCPF = testsefaz::certificados().cnpj;
            n.NomeArq.clear();
            // The digest from before the attempt is kept for comparison, since a refused note must
            // not receive a new signature.
            const QString digestAntes = n.NFe().signature.DigestValue;
            // The items were not touched, so their sum is still the fixture's original value of
            // this total.
            const Money itens = *Money::fromString(QLatin1String(c.valor));
            // Amounts appear in the message with a decimal comma. For vBC the text ends in "nota
            // 75,06, itens 74,06".
            EXPECT_EQ(mensagemDe([&] { n.Assinar(); }),
                      QString::fromUtf8(c.nome) + QStringLiteral(" (") + QLatin1String(c.tag) +
                          QStringLiteral(") não confere com os itens: nota ") +
                          QString(QLatin1String(c.movido)).replace(u'.', u',') + QStringLiteral(", itens ") +
                          itens.toString(2).replace(u'.', u','))
                << c.tag << (comTotal ? " with vNF and payment" : "");
            EXPECT_EQ(n.NFe().signature.DigestValue, digestAntes) << c.tag;
            EXPECT_FALSE(QDir(pastaSalvar()).exists()) << c.tag;
        }
}

TEST_F(NotasTest, ValidationMessageShowsTheSchemaTextOnlyWhenAsked)
{
    m_nfe->NotasFiscais().LoadFromFile(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml")));
    NotaFiscal &n = m_nfe->NotasFiscais()[0];
    // An empty natOp breaks a rule of the schema, and generating the XML then fills Alertas, from
    // which the short message is built.
    n.NFe().Ide.natOp.clear();
    n.GerarXML();
    ASSERT_FALSE(n.Alertas.isEmpty());
    const QString curta = QStringLiteral("Falha na validação dos dados da nota: 1234\r\n") + n.Alertas;

    m_nfe->Configuracoes().Geral().ExibirErroSchema = false;
    EXPECT_EQ(mensagemDe([&] { n.Validar(); }), curta);
    EXPECT_EQ(n.ErroValidacao, curta);

    m_nfe->Configuracoes().Geral().ExibirErroSchema = true;
    const QString completa = mensagemDe([&] { n.Validar(); });
    EXPECT_EQ(completa, n.ErroValidacaoCompleto);
    EXPECT_TRUE(completa.startsWith(curta + QStringLiteral("\r\n")));
    // The 2 is the CR LF after the short message, so this demands that some schema text really
    // follows it.
    EXPECT_GT(completa.size(), curta.size() + 2);
}

TEST_F(NotasTest, ProcessedNoteBuiltFromTheSignedNoteIsValidAndStillVerifies)
{
    usarCertificado();
    NotaFiscal &n = notaDoCertificado();
    n.Assinar();
    // The builder is given the text with its declaration but has to leave it out, because the note
    // ends up inside nfeProc.
    const QString assinado = n.XMLAssinado().mid(Declaracao.size());

    TProcDFe proc(QStringLiteral("4.00"), QStringLiteral("NFe"), QStringLiteral("nfeProc"),
                  QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    proc.XML_DFe = n.XMLAssinado();
    proc.XML_prot = QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135250000098765\"><tpAmb>1</tpAmb>"
                                   "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1</chNFe>"
                                   "<dhRecbto>2025-03-10T14:31:00-03:00</dhRecbto><nProt>135250000098765</nProt>"
                                   "<digVal>%2</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                   "</infProt></protNFe>")
                        .arg(n.NumID(), n.NFe().signature.DigestValue);
    const QString proc_xml = proc.GerarXML();
    EXPECT_EQ(proc_xml, QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                            assinado + proc.XML_prot + QStringLiteral("</nfeProc>"));

    QString erro;
    EXPECT_TRUE(m_nfe->SSL().Validar(proc_xml, schemasDoPrograma() + QStringLiteral("/procNFe_v4.00.xsd"), erro))
        << erro.toStdString();
    // The signature covers infNFe, whose text is joined unchanged, and the wrapper declares the
    // same namespace the note already uses, so the digest still matches.
    EXPECT_TRUE(m_nfe->SSL().VerificarAssinatura(proc_xml, erro, QStringLiteral("infNFe"))) << erro.toStdString();

    m_nfe->NotasFiscais().Clear();
    ASSERT_TRUE(m_nfe->NotasFiscais().LoadFromString(proc_xml));
    EXPECT_TRUE(m_nfe->NotasFiscais()[0].Processada());
}

TEST_F(NotasTest, ProcessedNoteBuilderRefusesWhatItCannotJoin)
{
    TProcDFe proc(QStringLiteral("4.00"), QStringLiteral("NFe"), QStringLiteral("nfeProc"),
                  QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    // With both parts empty the builder raises. Once the protocol alone is set, as below, it
    // returns an empty text without an error.
    EXPECT_EQ(mensagemDe([&] { proc.GerarXML(); }), QStringLiteral("Arquivo não encontrado"));
    proc.XML_prot = QStringLiteral("<protNFe/>");
    EXPECT_EQ(proc.GerarXML(), QString());
    // The builder looks for an NFe element with its namespace; a bare one is refused instead of
    // being wrapped.
    proc.XML_DFe = QStringLiteral("<NFe><infNFe Id=\"NFe1\"/></NFe>");
    EXPECT_EQ(mensagemDe([&] { proc.GerarXML(); }),
              QStringLiteral("O XML do documento não contém o elemento <NFe> com o seu namespace; o documento "
                             "processado não foi gerado."));
    proc.XML_DFe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>");
    // The note is acceptable this time, and it is the unclosed protocol that makes the joined text
    // ill-formed, so the result is parsed before it is handed over.
    proc.XML_prot = QStringLiteral("<protNFe>");
    EXPECT_TRUE(mensagemDe([&] { proc.GerarXML(); })
                    .startsWith(QStringLiteral("O documento processado gerado não é um XML válido: ")));
}

TEST_F(NotasTest, BatchOfMoreThanFiftyFailsBeforeSigning)
{
    usarCertificado();
    // The limit is 50, so 51 is the smallest batch that must fail.
    for (int i = 0; i < 51; ++i)
        m_nfe->NotasFiscais().Add();
    EXPECT_EQ(mensagemDe([&] { m_nfe->Enviar(1); }),
              QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
    for (int i = 0; i < 51; ++i)
        EXPECT_TRUE(m_nfe->NotasFiscais()[i].XMLOriginal().isEmpty());
    EXPECT_FALSE(QDir(pastaSalvar()).exists());
}

TEST_F(NotasTest, DanfeLinkGoesBothWaysAndPrintsNeedIt)
{
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    notas.LoadFromFile(fixtureNotasFiscaisTest(QStringLiteral("nfeproc-400.xml")));
    // The two messages differ in the spelling of DANFe and DANFE, depending on whether a single
    // note or the list is asked to print.
    EXPECT_EQ(mensagemDe([&] { notas[0].Imprimir(); }), QStringLiteral("Componente DANFe não associado."));
    EXPECT_EQ(mensagemDe([&] { notas.Imprimir(); }), QStringLiteral("Componente DANFE não associado."));
    EXPECT_EQ(mensagemDe([&] { m_nfe->ImprimirEvento(); }), QStringLiteral("Componente DANFE não associado."));

    auto danfe = std::make_unique<DanfeDeTeste>();
    m_nfe->SetDANFE(danfe.get());
    // Linking the same print component twice must leave the link in place, not drop it as a
    // replaced one.
    m_nfe->SetDANFE(danfe.get());
    EXPECT_EQ(danfe->DOVaNFe(), m_nfe.get());
    notas.Add().NFe().Ide.nNF = 7;
    notas[1].ImprimirPDF();
    notas[0].Imprimir();
    // The list holds two notes, yet the record has a single "resumido": the component is asked
    // once for the whole list, not once per note.
    notas.ImprimirResumido();
    m_nfe->ImprimirEvento();
    EXPECT_EQ(danfe->pedidos, (QStringList{QStringLiteral("PDF 7 #2"), QStringLiteral("DANFE 5678"),
                                           QStringLiteral("resumido"), QStringLiteral("evento")}));
    DanfeDeTeste outroTipo(QStringLiteral("TOutroDANFE"));
    m_nfe->SetDANFE(&outroTipo);
    // Linking another print component has to clear the old one's pointer back to this NF-e
    // component.
    EXPECT_EQ(danfe->DOVaNFe(), nullptr);
    notas[1].ImprimirPDF();
    EXPECT_EQ(outroTipo.pedidos, QStringList{QStringLiteral("PDF 7 #1")});
    QBuffer pdf;
    pdf.open(QIODevice::ReadWrite);
    EXPECT_TRUE(notas[0].ImprimirPDF(pdf));
    EXPECT_EQ(pdf.data(), QByteArray("%PDF"));

    // A second NF-e component taking the print component leaves the first without it.
    TDOVaNFe outro;
    outro.SetDANFE(&outroTipo);
    EXPECT_EQ(m_nfe->DANFE(), nullptr);
    m_nfe->SetDANFE(danfe.get());
    // A print component that is destroyed first takes itself out of the NF-e component, which
    // would otherwise keep a dangling pointer.
    danfe.reset();
    EXPECT_EQ(m_nfe->DANFE(), nullptr);
}

TEST_F(NotasTest, StatusChangeFiresOnlyOnChangeAndMailIsNotAvailable)
{
    QList<TStatusDOVaNFe> vistos;
    m_nfe->OnStatusChange = [&] { vistos << m_nfe->Status(); };
    // The component starts idle, so this call fires nothing. Of the four calls here only the
    // second and the fourth change the status.
    m_nfe->SetStatus(stIdle);
    m_nfe->SetStatus(stNFeConsulta);
    m_nfe->SetStatus(stNFeConsulta);
    m_nfe->SetStatus(stIdle);
    EXPECT_EQ(mensagemDe([&] { m_nfe->EnviarEmail(); }), QStringLiteral("Componente DOVaMail não associado"));
    // The last two entries come from the mail attempt: the status goes to stNFeEmail and returns
    // to stIdle even though the call raises.
    EXPECT_EQ(vistos, (QList<TStatusDOVaNFe>{stNFeConsulta, stIdle, stNFeEmail, stIdle}));
}

TEST_F(NotasTest, QueryNeedsANoteOrAKeyAndAKeyEmptiesTheList)
{
    EXPECT_EQ(mensagemDe([&] { m_nfe->Consultar(); }),
              QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
    m_nfe->NotasFiscais().LoadFromFile(fixtureNotasFiscaisTest(QStringLiteral("nfeproc-400.xml")));
    EXPECT_EQ(mensagemDe([&] { m_nfe->Consultar(QStringLiteral("3526")); }),
              QStringLiteral("Chave \"3526\" inválida."));
    // The list is emptied before the key is checked, so even an invalid key costs the notes
    // already loaded.
    EXPECT_EQ(m_nfe->NotasFiscais().Count(), 0);
}

TEST_F(NotasTest, StreamLoadAndListSave)
{
    QBuffer buffer;
    buffer.setData(lerBytes(fixtureNotasFiscaisTest(QStringLiteral("nfeproc-400.xml"))));
    buffer.open(QIODevice::ReadOnly);
    // The device is left in the middle on purpose: loading has to start from its beginning,
    // whatever the position.
    buffer.seek(100);
    TNotasFiscais &notas = m_nfe->NotasFiscais();
    ASSERT_TRUE(notas.LoadFromStream(buffer));
    ASSERT_EQ(notas.Count(), 1);
    // A stream has no file name, so saving further down must build one from the folder and the
    // key.
    EXPECT_TRUE(notas[0].NomeArq.isEmpty());

    // Each note under its own name, or every note under the one name given.
    EXPECT_TRUE(notas.GravarXML());
    const QString proprio = pastaSalvar() + notas[0].NumID() + QStringLiteral("-nfe.xml");
    EXPECT_EQ(notas[0].NomeArq, proprio);
    EXPECT_EQ(QString::fromUtf8(lerBytes(proprio)), notas[0].XMLOriginal());
    const QString dado = home() + QStringLiteral("/saida/nota.xml");
    EXPECT_TRUE(notas.GravarXML(dado));
    EXPECT_EQ(lerBytes(dado), lerBytes(proprio));

    QBuffer saida;
    saida.open(QIODevice::ReadWrite);
    // Leaves old content and an advanced position in the device; afterwards it may hold nothing
    // but the note's XML.
    saida.write("resto antigo");
    EXPECT_TRUE(notas[0].GravarStream(saida));
    EXPECT_EQ(saida.data(), notas[0].XMLOriginal().toUtf8());
}

TEST_F(NotasTest, TextExportWritesTheCountLine)
{
    // An empty list writes nothing and says so with false.
    EXPECT_FALSE(m_nfe->NotasFiscais().GravarTXT());
    m_nfe->NotasFiscais().Add();
    m_nfe->NotasFiscais().Add();
    EXPECT_TRUE(m_nfe->NotasFiscais().GravarTXT());
    EXPECT_EQ(lerBytes(pastaSalvar() + QStringLiteral("NFe.TXT")), QByteArray("NOTA FISCAL|2\r\n"));
}

TEST_F(NotasTest, MutatedFilesGiveAClearErrorOrASoundRead)
{
    const QByteArray original = lerBytes(fixtureNotasFiscaisTest(QStringLiteral("nfeproc-400.xml")));
    ASSERT_FALSE(original.isEmpty());
    // The standard fixes the sequence of mt19937 for a given seed, and taking remainders directly
    // instead of using a distribution keeps the damage the same on every library.
    std::mt19937 gerador(53);
    // The pieces aim at tag structure, entities and encoding; \xC3 alone is the start of a
    // two-byte UTF-8 character without its second byte.
    const char pedacos[][12] = {"<", ">", "</NFe>", "<NFe", "</nfeProc>", "&", "\"", "\xC3", "<!DOCTYPE", "]]>"};
    int lidas = 0, recusadas = 0;
    for (int i = 0; i < 1000; ++i)
    {
        QByteArray m = original;
        const int passos = 1 + int(gerador() % 4);
        // Truncating at position 0 empties the text. The check stops the loop then, as a remainder
        // by a size of zero is undefined.
        for (int p = 0; p < passos && !m.isEmpty(); ++p)
        {
            const qsizetype pos = qsizetype(gerador() % quint32(m.size()));
            switch (gerador() % 4)
            {
            case 0:
                m[pos] = char(gerador() % 256);
                break;
            case 1:
                // Removes 1 to 40 bytes; near the end, QByteArray removes only what is there.
                m.remove(pos, 1 + gerador() % 40);
                break;
            case 2:
                m.insert(pos, pedacos[gerador() % std::size(pedacos)]);
                break;
            default:
                m.truncate(pos);
                break;
            }
        }
        const QString caminho = home() + QStringLiteral("/m.xml");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m);
        f.close();
        m_nfe->NotasFiscais().Clear();
        try
        {
            m_nfe->NotasFiscais().LoadFromFile(caminho);
            // Counts loads that ended without an error, whether or not they produced a note.
            ++lidas;
        }
        catch (const EDOVaException &e)
        {
            EXPECT_FALSE(e.Message().isEmpty());
            ++recusadas;
        }
        for (int k = 0; k < m_nfe->NotasFiscais().Count(); ++k)
            EXPECT_FALSE(m_nfe->NotasFiscais()[k].XMLOriginal().isEmpty());
    }
    // Both outcomes must occur, otherwise the loop would have tested only one side.
    EXPECT_GT(lidas, 0);
    EXPECT_GT(recusadas, 0);
}
// A text of one note document is read without first checking the whole text as a batch; the read must take only
// what that check takes, and refuse in the check's words whatever the check refuses.
TEST_F(NotasTest, OneNoteTextIsTakenAndRefusedAsTheWholeTextCheckDoes)
{
    const QString original = semDeclaracao(lerBytes(fixtureNotasFiscaisTest(QStringLiteral("nfe-normal-400.xml"))));
    ASSERT_TRUE(original.startsWith(QLatin1String("<NFe")));
    std::mt19937 gerador(71);
    // Comments, processing instructions and CDATA are legal in some places and not in others, so
    // the same piece can lead to either outcome; \x01 is not a legal character in XML 1.0.
    const char *const pedacos[] = {"<", ">", "</NFe>", "<NFe>", "&", "\"", "<!--", "-->", "<?pi x?>", "<?xml?>",
                                   "<![CDATA[", "]]>", "<a>", "</a>", "\x01"};
    int lidas = 0, recusadas = 0;
    for (int i = 0; i < 2000; ++i)
    {
        QByteArray m = original.toUtf8();
        for (int t = 1 + int(gerador() % 3); t > 0 && !m.isEmpty(); --t)
        {
            const qsizetype pos = qsizetype(gerador() % quint32(m.size()));
            switch (gerador() % 3)
            {
            case 0:
                // The literal has twelve characters and its terminating zero, so index 12 writes a
                // NUL byte as one of the 13 choices.
                m[pos] = "<>/&\"'=!?-a "[gerador() % 13];
                break;
            case 1:
                m.remove(pos, 1 + gerador() % 6);
                break;
            default:
                m.insert(pos, pedacos[gerador() % std::size(pedacos)]);
                break;
            }
        }
        // Damage can split a multi-byte character, and fromUtf8 puts a replacement character
        // there. Both readings below get this same text, so the conversion cannot make them
        // differ.
        const QString texto = QString::fromUtf8(m).trimmed();
        const QString doLote = mensagemDe(
            [&]
            {
                TDOVaXmlDocument lote;
                // This is the reference: the whole text is wrapped in a root element and parsed,
                // after the program's own semDeclaracao, not the helper at the top, has removed
                // the declaration.
                lote.parse(QStringLiteral("<lote>") + dovadeclaracao::semDeclaracao(texto).trimmed() +
                           QStringLiteral("</lote>"));
            });
        m_nfe->NotasFiscais().Clear();
        bool leu = false;
        const QString daLeitura = mensagemDe([&] { leu = m_nfe->NotasFiscais().LoadFromString(texto); });
        if (!doLote.isEmpty())
        {
            // The messages must be equal, not merely present, so a position given in the error has
            // to agree between the two ways of reading.
            EXPECT_EQ(daLeitura, doLote) << texto.toStdString();
            ++recusadas;
        }
        else if (leu && daLeitura.isEmpty())
            ++lidas;
        if (!daLeitura.isEmpty())
        {
            // An error must leave the list empty, without a half-read note in it.
            EXPECT_EQ(m_nfe->NotasFiscais().Count(), 0);
        }
    }
    // The floors make sure that, out of 2000 rounds, a fair number reach each side of the
    // comparison.
    EXPECT_GT(lidas, 100);
    EXPECT_GT(recusadas, 100);
}
} // namespace
