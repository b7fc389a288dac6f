// The DANFE and the event print draw the texts the XML carries, and generated texts of every class that matters
// keep the note and the events schema-valid, replaced character by character by the one rule of text leaving the
// program.

#include "DanfeTestSupport.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/ComponenteTestBase.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/componente/TextoNFe.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "platform/report/Report.h"
#include "platform/sys/TextoSaida.h"
#include "support/TestCertificados.h"

#include <QBuffer>
#include <QProcess>
#include <QXmlStreamReader>
#include <random>

namespace
{
// The text of the first element `nome` inside an element `pai`.
QString noXml(const QString &xml, const QString &pai, const QString &nome)
{
    // The flag is raised at the start of pai and lowered at its end, so an element nome elsewhere
    // in the document is passed over; inside pai it is found at any depth. The reader is at its
    // end after a parse error too, so broken XML also gives the absent mark.
    QXmlStreamReader r(xml);
    bool dentro = false;
    while (!r.atEnd())
    {
        r.readNext();
        if (r.isStartElement() && r.name() == pai)
            dentro = true;
        else if (r.isEndElement() && r.name() == pai)
            dentro = false;
        else if (dentro && r.isStartElement() && r.name() == nome)
            return r.readElementText();
    }
    // A visible mark instead of an empty string lets a failed comparison tell a missing element
    // from an empty one.
    return QStringLiteral("(ausente)");
}

// Joins a component holding the notes and events to a DANFE that prints from it, so that one text
// can be followed into the XML and into the print. A test takes a fresh note from nota(), signs
// it, and compares the XML with the datasets reached through modulo().
class TextoComoNoXml : public ComponenteTest
{
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown: the paths below are built from home(),
        // and the DANFE lets go of the component before the base clears up.
        ComponenteTest::SetUp();
        TConfiguracoesNFe &c = m_nfe.Configuracoes();
        c.Arquivos().SetPathSalvar(home() + QStringLiteral("/salvar"));
        c.Arquivos().Salvar = false;
        c.Arquivos().SetPathSchemas(schemasDoPrograma());
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        const auto &cert = testsefaz::certificados();
        c.Certificados().SetArquivoPFX(cert.clientePfx);
        c.Certificados().SetSenha(cert.senha);
        m_danfe.SetDOVaNFe(&m_nfe);
        m_danfe.MostraPreview = false;
    }
    void TearDown() override
    {
        m_danfe.SetDOVaNFe(nullptr);
        ComponenteTest::TearDown();
    }
    // Gives a newly loaded note each time. The list is cleared first, so index 0 is the new note,
    // and a reference from an earlier call must not be used after the next one.
    NotaFiscal &nota()
    {
        m_nfe.NotasFiscais().Clear();
        m_nfe.NotasFiscais().LoadFromFile(fixtureNFe(QStringLiteral("nfe-normal-400.xml")));
        NotaFiscal &n = m_nfe.NotasFiscais()[0];
        // The note is signed with the test certificate, so its issuer has to carry the CNPJ of
        // that certificate and not the one in the fixture.
        n.NFe().Emit.CNPJCPF = testsefaz::certificados().cnpj;
        // The signed content changes, so the protocol number read with the fixture no longer
        // belongs to this note.
        n.NFe().procNFe.nProt.clear();
        n.NomeArq.clear();
        return n;
    }
    TDOVaNFeFRClass &modulo() { return m_danfe.FDOVaNFeFRClass(); }

    TDOVaNFe m_nfe;
    TDOVaNFeDANFEFR m_danfe;
};

TEST_F(TextoComoNoXml, TheDanfeShowsTheTextsOfTheXml)
{
    NotaFiscal &n = nota();
    TNFe &nfe = n.NFe();
    // The three texts cover different replacements: accents, a sign that becomes three letters and
    // an ordinal; then a tab, a line break and a control character; then an emoji, which is two
    // UTF-16 units but must become a single "?".
    nfe.Det.Items(0).Prod.xProd = QStringLiteral("CHÁ VERDE €5 1ª");
    nfe.Dest.xNome = QStringLiteral("Cliente\tde\nTeste\x01Sul");
    nfe.InfAdic.infCpl = QStringLiteral("Pedido 🎂 entregue");
    n.Assinar();
    const QString xml = n.XMLOriginal();
    // These stop the test on failure, because comparing the print with the XML means little unless
    // the XML holds the expected texts.
    ASSERT_EQ(noXml(xml, QStringLiteral("prod"), QStringLiteral("xProd")), QStringLiteral("CHA VERDE EUR5 1a"));
    ASSERT_EQ(noXml(xml, QStringLiteral("dest"), QStringLiteral("xNome")), QStringLiteral("Cliente de|Teste Sul"));
    ASSERT_EQ(noXml(xml, QStringLiteral("infAdic"), QStringLiteral("infCpl")), QStringLiteral("Pedido ? entregue"));

    m_danfe.SetFastFile(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/DANFeRetrato.fr3"));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    n.ImprimirPDF(pdf);
    // The datasets are read after printing, so they hold the values the PDF was drawn from.
    EXPECT_EQ(danfeteste::campo(modulo(), QStringLiteral("DadosProdutos"), QStringLiteral("XProd")),
              QStringLiteral("CHA VERDE EUR5 1a"));
    EXPECT_EQ(danfeteste::campo(modulo(), QStringLiteral("Destinatario"), QStringLiteral("XNome")),
              QStringLiteral("Cliente de|Teste Sul"));
    // the note in memory keeps what was typed
    EXPECT_EQ(nfe.Det.Items(0).Prod.xProd, QStringLiteral("CHÁ VERDE €5 1ª"));

    // The converter reads from a path, so the PDF held in memory is written out first; the "-"
    // argument sends its text to standard output.
    const QString arquivo = home() + QStringLiteral("/danfe.pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf.data());
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Runs of blanks and line ends become one blank, so a text wrapped over two lines of a box is
    // still found.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString &t : {QStringLiteral("CHA VERDE EUR5 1a"), QStringLiteral("Cliente de|Teste Sul"),
                             QStringLiteral("Pedido ? entregue")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // The search covers the whole page, so one of these characters in a label of the template
    // would fail the test as well.
    for (const QString &t : {QStringLiteral("CHÁ"), QStringLiteral("€"), QStringLiteral("1ª")})
        EXPECT_FALSE(texto.contains(t)) << t.toStdString();
}

// Code points by class: what folds to a delimiter or separator of any target, controls, line and paragraph
// separators, surrogates lone and paired, combining marks, format characters, 2-, 3- and 4-byte characters and
// what XML escapes.
const std::vector<std::vector<char32_t>> Classes = {
    {U'a', U'Z', U'7', U' ', U'.', U'-'},
    {U'|', U';', 0xFF5C, 0x00A6, 0xFFE4, 0x037E, 0xFE14, 0xFE54, 0xFF1B},
    {0x01, 0x09, 0x0A, 0x0D, 0x1F, 0x7F, 0x80, 0x85, 0x9F},
    {0x2028, 0x2029},
    {0xD800, 0xDC00, 0x1F382, 0x1F600, 0x10000},
    {0x0301, 0x0327, 0x20DD},
    {0x200B, 0x200D, 0xFEFF, 0xFE0F, 0x00AD},
    {U'é', U'ç', U'ª', U'ß', 0x0141, U'©', U'×', 0x20AC, 0x2014, 0x201C, 0x2026, 0xFB01, 0xFF21, 0x4E2D, 0x1D538},
    {U'&', U'<', U'>', U'"', U'\''},
};

// Draws the texts for both generated tests. The seed fixes the sequence, so a failing round can be
// repeated, but one more or one fewer draw changes every text after it.
class Gerador
{
public:
    explicit Gerador(unsigned semente) : m_rng(semente) {}
    // Gives 0 to n - 1, so n must be at least 1.
    int ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // A text starting with two letters (every field's minimum): converted, within the width, at it or, when
    // excede, over it (by a letter or by a sign that folds to three).
    QString texto(int largura, bool excede, const std::function<QString(const QString &)> &converte)
    {
        QString t = QStringLiteral("Ab");
        // At most 39 characters are drawn at random; wider fields reach their width through the
        // letters added at the end.
        const int n = ate(std::min(largura, 40));
        for (int i = 0; i < n; ++i)
        {
            // The class is drawn before the character, so a class of two entries comes up as often
            // as one of eleven.
            const auto &classe = Classes[std::size_t(ate(int(Classes.size())))];
            const char32_t c = classe[std::size_t(ate(int(classe.size())))];
            // A lone half is added as a raw unit because fromUcs4 would not keep it. When 0xD800
            // happens to be followed by 0xDC00 the two form a valid pair, which is a case worth
            // having too.
            if (c >= 0xD800 && c <= 0xDFFF)
                t += QChar(char16_t(c));
            else
                t += QString::fromUcs4(&c, 1);
        }
        // About half of the texts meant to fit stay as drawn; the others go on to be filled to
        // exactly the width.
        if (!excede && ate(2) == 0)
            return converte(t).size() <= largura ? t : QStringLiteral("Ab");
        // ending in a letter, each letter more adds one
        t += u'x';
        // The gap is measured on the converted text, since one typed character may become several
        // or be merged away. With a width of 60 and 12 converted characters, 48 letters are added.
        const qsizetype falta = largura - converte(t).size();
        // The drawn part alone is already too wide: right for a text meant to exceed, while one
        // meant to fit falls back to the shortest text.
        if (falta < 0)
            return excede ? t : QStringLiteral("Ab");
        t += QString(falta, u'x');
        // From exactly 60, the letter leads to 61 and the euro sign to 63, so a check that counted
        // typed characters would miss the second case.
        if (excede)
            t += ate(2) ? QStringLiteral("x") : QStringLiteral("€");
        return t;
    }

private:
    std::mt19937 m_rng;
};

// The rule character by character, as every target replaces it: composed, line breaks as the chosen break,
// each character kept or replaced by its substitute, runs of blanks made one, trimmed.
QString regra(const QString &digitado, const QString &quebra, saida::Repertorio alvo)
{
    // Written apart from the code that produces the XML, so that the two can be compared. Lines
    // are split before any character is replaced; otherwise a break would be treated as one more
    // control character.
    QString t = digitado.trimmed();
    // The pair is replaced before the lone "\r", so that a Windows line end counts as one break
    // and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList partes;
    for (const QString &parte : t.split(u'\n'))
    {
        QString r;
        // a lone surrogate half reads as U+FFFD, which goes as "?" the same
        for (const char32_t c : parte.normalized(QString::NormalizationForm_C).toUcs4())
            r += saida::contem(c, alvo) ? QString(QChar(char16_t(c))) : saida::substituto(c, alvo);
        partes << r;
    }
    QString r = partes.join(quebra);
    // One pass is not enough: four blanks become two, and the next pass makes them one.
    while (r.contains(QStringLiteral("  ")))
        r.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Trimmed again because a control character at either end may have become a blank after the
    // first trim.
    return r.trimmed();
}

// One row of the comparison: where the text stands in the XML, how many converted characters it
// may hold, the member to fill and the dataset field that prints it.
struct Campo
{
    const char *grupo, *tag;
    int largura;
    // Returns the member itself, which the test writes through; the lambdas in the table state
    // QString & so that they do not return a copy.
    std::function<QString &(TNFe &)> em;
    const char *dataset, *campo; // where the DANFE shows it; none when it is not shown on its own
};

TEST_F(TextoComoNoXml, GeneratedTextsKeepTheNoteValidAndTheDanfeEqualToTheXml)
{
    // The row of infCpl must stay last, because the check of the additional information takes the
    // last typed text as that field.
    const Campo campos[] = {
        {"emit", "xNome", 60, [](TNFe &n) -> QString & { return n.Emit.xNome; }, nullptr, nullptr},
        {"enderEmit", "xLgr", 60, [](TNFe &n) -> QString & { return n.Emit.EnderEmit.xLgr; }, "Emitente", "XLgr"},
        {"enderEmit", "xBairro", 60, [](TNFe &n) -> QString & { return n.Emit.EnderEmit.xBairro; }, "Emitente",
         "XBairro"},
        {"dest", "xNome", 60, [](TNFe &n) -> QString & { return n.Dest.xNome; }, "Destinatario", "XNome"},
        {"enderDest", "xLgr", 60, [](TNFe &n) -> QString & { return n.Dest.EnderDest.xLgr; }, "Destinatario", "XLgr"},
        {"enderDest", "xCpl", 60, [](TNFe &n) -> QString & { return n.Dest.EnderDest.xCpl; }, "Destinatario", "XCpl"},
        {"ide", "natOp", 60, [](TNFe &n) -> QString & { return n.Ide.natOp; }, "Identificacao", "NatOp"},
        {"prod", "xProd", 120, [](TNFe &n) -> QString & { return n.Det.Items(0).Prod.xProd; }, "DadosProdutos",
         "XProd"},
        {"det", "infAdProd", 500, [](TNFe &n) -> QString & { return n.Det.Items(0).infAdProd; }, nullptr, nullptr},
        {"transporta", "xNome", 60, [](TNFe &n) -> QString & { return n.Transp.Transporta.xNome; }, "Transportador",
         "XNome"},
        {"vol", "esp", 60, [](TNFe &n) -> QString & { return n.Transp.Vol.Items(0).esp; }, "Volumes", "Esp"},
        {"infAdic", "infAdFisco", 2000, [](TNFe &n) -> QString & { return n.InfAdic.infAdFisco; }, nullptr, nullptr},
        {"infAdic", "infCpl", 5000, [](TNFe &n) -> QString & { return n.InfAdic.infCpl; }, nullptr, nullptr},
    };
    m_danfe.SetFastFile(danfeteste::modeloMinimo);
    const QString quebra = m_nfe.Configuracoes().WebServices().QuebradeLinha;
    // every other note keeps accents: printable Latin-1 instead of ASCII
    saida::Repertorio alvo = saida::Repertorio::Ascii;
    // Holds alvo by reference, so it follows the repertoire chosen for each round.
    const auto converte = [&](const QString &t) { return regra(t, quebra, alvo); };
    constexpr unsigned Semente = 169;
    constexpr int Notas = 150;
    Gerador g(Semente);
    int validas = 0, recusadas = 0;
    for (int k = 0; k < Notas; ++k)
    {
        // The setting of the component and alvo must change together and before the texts are
        // drawn, since their lengths are measured with converte.
        m_nfe.Configuracoes().Geral().RetirarAcentos = k % 2 == 0;
        alvo = k % 2 == 0 ? saida::Repertorio::Ascii : saida::Repertorio::Latin1;
        NotaFiscal &n = nota();
        QStringList digitados;
        bool cabe = true;
        // one note in three has a field over its width
        const int excede = k % 3 == 0 ? g.ate(int(std::size(campos))) : -1;
        for (const Campo &c : campos)
        {
            // The distance from the start of the array is the row's index, compared with the one
            // drawn above.
            const QString t = g.texto(c.largura, &c - campos == excede, converte);
            c.em(n.NFe()) = t;
            digitados << t;
            // The expected verdict comes from the widths alone and is later held against the
            // schema's own.
            cabe = cabe && converte(t).size() <= c.largura;
        }
        n.Assinar();
        const QString xml = n.XMLOriginal();
        const QString erro = ::mensagemDe([&] { n.Validar(); });
        EXPECT_EQ(erro.isEmpty(), cabe) << k << ": " << erro.toStdString();
        (cabe ? validas : recusadas)++;
        if (!cabe)
        {
            EXPECT_TRUE(n.Alertas.contains(QStringLiteral("Tamanho maior que o máximo permitido"))) << k;
        }

        ASSERT_TRUE(modulo().PrepareReport(&n.NFe()));
        for (int i = 0; i < int(std::size(campos)); ++i)
        {
            const Campo &c = campos[i];
            const QString grupo = QLatin1String(c.grupo), tag = QLatin1String(c.tag);
            const QString esperado = converte(digitados.at(i));
            // Checked for refused notes too: a text that is too long must reach the XML whole, not
            // cut to the width.
            EXPECT_EQ(noXml(xml, grupo, tag), esperado) << k << " " << c.tag << " [" << digitados.at(i).toStdString()
                                                       << "]";
            // a note over a width is refused before it is sent or printed
            if (c.dataset && cabe)
            {
                QString impresso = danfeteste::campo(modulo(), QLatin1String(c.dataset), QLatin1String(c.campo)).toString();
                // The product column carries its line breaks as "\r", so the XML's break mark is
                // put back before comparing.
                if (tag == u"xProd")
                    impresso.replace(u'\r', quebra);
                EXPECT_EQ(impresso, esperado) << k << " " << c.tag;
            }
        }
        const QString obs =
            danfeteste::campo(modulo(), QStringLiteral("InformacoesAdicionais"), QStringLiteral("OBS")).toString();
        // the box of the additional information holds 6900 characters: a longer one is cut there
        const QString infCpl = converte(digitados.last()).replace(quebra, QStringLiteral("\r\n"));
        if (cabe && obs.size() < 6900)
        {
            EXPECT_TRUE(obs.contains(infCpl)) << k << obs.toStdString();
        }
    }
    // both outcomes were drawn
    EXPECT_GT(validas, 20);
    // Without these two limits the loop could pass with notes of one outcome alone and prove
    // nothing about the other.
    EXPECT_GT(recusadas, 10);
    std::cout << "[texto NF-e] semente " << Semente << ", " << Notas << " notas, " << validas << " válidas, "
              << recusadas << " recusadas pelo schema com o alerta do campo\n";
}

TEST_F(TextoComoNoXml, GeneratedTextsKeepTheEventsValidAndTheirPrintEqualToTheXml)
{
    const auto &cert = testsefaz::certificados();
    const QString schemas = schemasDoPrograma() + u'/';
    m_danfe.SetFastFileEvento(danfeteste::modeloMinimo);
    const QString quebra = m_nfe.Configuracoes().WebServices().QuebradeLinha;
    saida::Repertorio alvo = saida::Repertorio::Ascii;
    const auto converte = [&](const QString &t) { return regra(t, quebra, alvo); };
    // The key is built with the certificate's CNPJ, the same one the events carry as their author.
    const QString chave = DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 1), QTime(8, 0)), cert.cnpj, 1,
                                                        123, 1, 42540505, 55);
    constexpr unsigned Semente = 1690;
    constexpr int Eventos = 200;
    Gerador g(Semente);
    int validos = 0, recusados = 0;
    for (int k = 0; k < Eventos; ++k)
    {
        const bool carta = k % 2 == 0;
        // The repertoire changes every two rounds and the kind of event every round, so four
        // rounds cover all pairs: letter and cancellation in ASCII, then both in Latin-1.
        m_nfe.Configuracoes().Geral().RetirarAcentos = k % 4 < 2;
        alvo = k % 4 < 2 ? saida::Repertorio::Ascii : saida::Repertorio::Latin1;
        const int largura = carta ? 1000 : 255;
        // The opening put in front below has 16 characters, so the generator gets 984 of 1000 or
        // 239 of 255 and the whole still lands on the intended side of the limit.
        QString digitado = g.texto(largura - 16, k % 3 == 0, converte);
        // both texts hold at least 15 characters
        digitado = QStringLiteral("Texto do evento ") + digitado;
        // The list is emptied each round, so the print below shows this event and no earlier one.
        m_nfe.EventoNFe().Evento.Clear();
        TInfEvento &e = m_nfe.EventoNFe().Evento.New().InfEvento;
        e.chNFe = chave;
        e.CNPJ = cert.cnpj;
        e.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
        e.tpEvento = carta ? teCCe : teCancelamento;
        e.nSeqEvento = 1;
        e.detEvento.nProt = QStringLiteral("135260000012345");
        e.detEvento.setXCondUso(QString());
        (carta ? e.detEvento.xCorrecao : e.detEvento.xJust) = digitado;

        // written as the event service writes it
        TEventoNFe lote;
        lote.Versao = QStringLiteral("1.00");
        lote.idLote = 1;
        // Copied once the text is in place. The batch converts its own text, while the component's
        // event keeps what was typed, so the print further down has to apply the rule itself.
        lote.Evento.New().InfEvento = e;
        const textonfe::Opcoes o = textonfe::doEvento(m_nfe.Configuracoes(), e.tpEvento);
        // The options have to be set before GerarXml, which writes the text with them.
        lote.Opcoes().RetirarAcentos = o.retirarAcentos;
        lote.Opcoes().RetirarEspacos = o.retirarEspacos;
        lote.Opcoes().QuebraLinha = o.quebraLinha;
        lote.GerarXml();
        const QString esperado = converte(digitado);
        const QString tag = carta ? QStringLiteral("xCorrecao") : QStringLiteral("xJust");
        EXPECT_EQ(noXml(lote.XmlEnvio, QStringLiteral("detEvento"), tag), esperado) << k;
        // The event is signed before the schema check, which receives the signed batch.
        const QString assinado = m_nfe.SSL().Assinar(lote.XmlEnvio, QStringLiteral("evento"), QStringLiteral("infEvento"));
        QString erro;
        const bool valido = m_nfe.SSL().Validar(
            assinado, schemas + (carta ? QStringLiteral("envCCe_v1.00.xsd") : QStringLiteral("envEventoCancNFe_v1.00.xsd")),
            erro);
        // Validity follows the converted length, opening included, and not the number of
        // characters typed.
        EXPECT_EQ(valido, esperado.size() <= largura) << k << ": " << erro.toStdString();
        (valido ? validos : recusados)++;

        // No note is given: the events come from the component attached to the DANFE.
        ASSERT_TRUE(modulo().PrepareReportEvento(nullptr));
        QString impresso = danfeteste::campo(modulo(), QStringLiteral("Eventos"), tag).toString();
        impresso.replace(u'\r', quebra);
        EXPECT_EQ(impresso, esperado) << k;
    }
    EXPECT_GT(validos, 10);
    EXPECT_GT(recusados, 5);
    std::cout << "[texto eventos] semente " << Semente << ", " << Eventos << " eventos, " << validos << " válidos, "
              << recusados << " recusados pelo schema\n";
}
} // namespace
