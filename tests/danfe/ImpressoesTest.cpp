/*
 * Prints notes, events and voidings through the DANFE component and checks the prepared pages, the
 * PDF files and the error messages. An Impressao ties a TDOVaNFe to a TDOVaNFeDANFEFR and a
 * temporary folder; results are read either from the report in memory or by running pdftotext and
 * pdfinfo on the output. Tests that need the real layout use the templates of the resources
 * folder, the others a tiny template passed as text. The component keeps its datasets and settings
 * between prints, so some tests print an ordinary note first to prove that the next print drops
 * its data.
 */
#include "DanfeTestSupport.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace danfeteste;

namespace
{
QString modelo(const QString &nome)
{
    return QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + nome;
}

// The exit code and the error output are not looked at: a tool that fails on its input mostly
// shows up as missing text in the caller's checks. One that cannot start, or runs past 30 seconds,
// fails here.
QString rodar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, blanks and line ends folded to one blank.
QString textoPdf(const QString &arquivo)
{
    return rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
        .simplified();
}

// The colon is part of the match, so "Pages" does not pick up the "Page size" line. A missing
// field gives "(sem Pages)", which makes the failed comparison readable.
QString infoPdf(const QString &arquivo, const QString &campo)
{
    for (const QString &linha : rodar(QStringLiteral("pdfinfo"), {arquivo}).split(u'\n'))
        if (linha.startsWith(campo + u':'))
            return linha.mid(campo.size() + 1).trimmed();
    return QStringLiteral("(sem %1)").arg(campo);
}

// The print component of the windows: templates beside the program, margins of the templates.
struct Impressao
{
    // Declared first, so it is destroyed last: the folder and its PDFs are removed after the
    // component is gone.
    QTemporaryDir pasta;
    TDOVaNFe nfe;
    TDOVaNFeDANFEFR danfe;
    Impressao()
    {
        danfe.SetDOVaNFe(&nfe);
        // QTemporaryDir creates just its own folder, so the Relatorios folder below it has to come
        // from the print.
        danfe.SetPathPDF(pasta.path() + QStringLiteral("/Relatorios"));
        danfe.SetFastFile(modelo(QStringLiteral("DANFeRetrato.fr3")));
        danfe.SetFastFileEvento(modelo(QStringLiteral("EVENTOS.fr3")));
        danfe.SetFastFileInutilizacao(modelo(QStringLiteral("INUTILIZACAO.fr3")));
        danfe.MargemSuperior = danfe.MargemInferior = danfe.MargemEsquerda = danfe.MargemDireita = 0;
        danfe.MostraPreview = false;
    }
    // The report belongs to the component; the reference is good while this Impressao lives.
    report::Report &rel() { return danfe.FDOVaNFeFRClass().Report(); }
    QString pdf() { return danfe.FDOVaNFeFRClass().ArquivoPDFExportado(); }
};

// A copy of the reference sale with n items, each with its own code.
std::unique_ptr<TNFe> notaComItens(int n)
{
    // The fixture must hold at least four items, as Det[3] is the pattern. An n below its item
    // count removes nothing, and the totals of the note are left as read whatever n is.
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    // Every item one line high: the rice of the reference sale.
    for (int i = nota->Det.Count(); i < n; ++i)
        nota->Det.New() = nota->Det[3];
    for (int i = 0; i < 3; ++i)
        nota->Det[i] = nota->Det[3];
    for (int i = 0; i < n; ++i)
    {
        nota->Det[i].Prod.nItem = i + 1;
        // Padding to three digits keeps the codes from containing one another: IT1 would also be
        // counted inside IT10 to IT19, IT001 is not.
        nota->Det[i].Prod.cProd = QStringLiteral("IT%1").arg(i + 1, 3, 10, QChar(u'0'));
    }
    return nota;
}

TEST(DanfeImpressao, DanfeShowsKeyNumberEmitterProtocolAndMetadata)
{
    Impressao i;
    ASSERT_TRUE(i.nfe.NotasFiscais().LoadFromFile(fixture(QStringLiteral("nfeproc-400.xml"))));
    i.danfe.ImprimirDANFEPDF(&i.nfe.NotasFiscais().Items(0).NFe());
    const QString pdf = i.danfe.ArquivoPDF;
    // The temporary folder vanishes with the test, so this keeps a copy to look at. QFile::copy
    // does not overwrite, so an older file at that place stays as it was.
    if (qEnvironmentVariableIsSet("VELQUOR_DANFE_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VELQUOR_DANFE_PDF"));
    // The name is the 44-digit key followed by "-nfe.pdf".
    EXPECT_EQ(pdf, i.pasta.path() + QStringLiteral("/Relatorios/35260112345678000195550010000056781425405057-nfe.pdf"));
    const QString texto = textoPdf(pdf);
    // The number printed as 000.005.678 is the same one that sits in the key as 000005678, from
    // its 26th digit on.
    for (const QString &esperado :
         {QStringLiteral("3526 0112 3456 7800 0195 5500 1000 0056 7814 2540 5057"), QStringLiteral("Nº 000.005.678"),
          QStringLiteral("SÉRIE 1"), QStringLiteral("Mercado Exemplo Ltda"), QStringLiteral("DANFE"),
          QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("135260000056789 15/01/2026 10:20:30"),
          QStringLiteral("PAO FRANCES KG"), QStringLiteral("FOLHA 1/1")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Title")), "Nota Fiscal Eletrônica");
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Subject")), "Nota Fiscal Eletrônica");
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Keywords")), "Nota Fiscal Eletrônica");
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Author")), i.danfe.Sistema);
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Creator")), i.danfe.Sistema);
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Producer")), i.danfe.Sistema);
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595 x 842.
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Page size")), "595 x 842 pts (A4)");
}

TEST(DanfeImpressao, FortyItemsRunOnToASecondPage)
{
    Impressao i;
    auto nota = notaComItens(40);
    i.danfe.ImprimirDANFEPDF(nota.get());
    const QString pdf = i.danfe.ArquivoPDF;
    EXPECT_EQ(infoPdf(pdf, QStringLiteral("Pages")), "2");
    const QString texto = textoPdf(pdf);
    // Exactly one match for each code proves that the page break neither loses nor repeats an
    // item.
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(texto.count(QStringLiteral("IT%1").arg(k, 3, 10, QChar(u'0'))), 1) << k;
    // The first page already names the total, so the page count has to be known before its text is
    // final.
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA 1/2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA 2/2")));
    // The columns' heading is repeated on the second page, the stub is not.
    EXPECT_EQ(texto.count(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("RECEBEMOS DE")), 1);
}

TEST(DanfeImpressao, ListOfNotesPrintsInOrderInOneReport)
{
    Impressao i;
    // Each load adds to the list, so indexes 0 to 2 follow this order.
    for (const char *arq : {"nfe-normal-400.xml", "nfeproc-400.xml", "nfe-ipi-st-400.xml"})
        ASSERT_TRUE(i.nfe.NotasFiscais().LoadFromFile(fixture(QString::fromLatin1(arq))));
    i.danfe.SetFastFile(modeloMinimo);
    // With no note given, the whole list goes into the report.
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(nullptr));
    QStringList chaves;
    const report::PreparedReport &p = i.rel().prepared();
    // modeloMinimo has one memo per note, so the prepared items form one entry per note; a note
    // left out or printed twice makes the lists differ in length.
    for (const report::PreparedPage &pag : p.pages)
        for (const report::PreparedItem &it : pag.items)
            chaves << it.text.left(9);
    QStringList esperadas;
    // Nine characters are two groups of four digits and the blank between them, such as "3526
    // 0112".
    for (int k = 0; k < 3; ++k)
        esperadas << DOVaDFeUtil::FormatarChaveAcesso(i.nfe.NotasFiscais().Items(k).NFe().infNFe.ID).left(9);
    EXPECT_EQ(chaves, esperadas);

    i.danfe.ImprimirDANFEPDF();
    // Unlike the single report prepared above, the PDF export writes a separate file for each
    // note.
    EXPECT_EQ(QDir(i.pasta.path() + QStringLiteral("/Relatorios")).entryList(QDir::Files).size(), 3);
}

TEST(DanfeImpressao, TemplateMessages)
{
    QTemporaryDir pasta;
    const QString quebrado = pasta.path() + QStringLiteral("/Quebrado.fr3");
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxScript/></TfrxReportPage></TfrxReport>");
    // Closing flushes the file, so the component reads the complete template.
    f.close();
    const QString inexistente = pasta.path() + QStringLiteral("/nao/EVENTOS.fr3");
    struct Caso
    {
        // Which print is tried: 0 the DANFE, 1 the event, 2 the voiding.
        int impressao;
        // The template setting for that print. Blanks alone count as not assigned, and a value
        // ending in ".Fr3" is still taken as a file name and not as template text.
        QString valor;
        // For a broken file the message carries its bare name, without the folder, and the line of
        // the fault. The value "(texto)" is a marker, not a message to compare.
        QString mensagem;
    } casos[] = {
        {0, QStringLiteral("  "), QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado.")},
        {1, QString(), QStringLiteral("Caminho do arquivo de impressão do EVENTO não assinalado.")},
        {2, QString(), QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado.")},
        {1, inexistente,
         QStringLiteral("Caminho do arquivo de impressão do EVENTO \"") + inexistente + QStringLiteral("\" inválido.")},
        {2, QStringLiteral("/x/INUTILIZACAO.Fr3"),
         QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO \"/x/INUTILIZACAO.Fr3\" inválido.")},
        {0, quebrado, QStringLiteral("Modelo de relatório inválido (Quebrado.fr3): Banda não suportada: TfrxScript (linha 1)")},
        {0, QStringLiteral("<TfrxReport>"), QStringLiteral("(texto)")},
    };
    for (const Caso &c : casos)
    {
        // A new component for each case, so a template loaded by one case cannot hide the error of
        // the next.
        Impressao i;
        TNFe nota;
        // The two prints not under test get a valid template, so the message can come from the
        // chosen one alone.
        i.danfe.SetFastFile(c.impressao == 0 ? c.valor : modeloMinimo);
        i.danfe.SetFastFileEvento(c.impressao == 1 ? c.valor : modeloMinimo);
        i.danfe.SetFastFileInutilizacao(c.impressao == 2 ? c.valor : modeloMinimo);
        TDOVaNFeFRClass &m = i.danfe.FDOVaNFeFRClass();
        const QString msg = danfeteste::mensagemDe(
            [&]
            {
                if (c.impressao == 0)
                    m.PrepareReport(&nota);
                else if (c.impressao == 1)
                    m.PrepareReportEvento(&nota);
                else
                    m.PrepareReportInutilizacao();
            });
        if (c.mensagem == QStringLiteral("(texto)"))
            EXPECT_FALSE(msg.isEmpty()); // a template given as text that does not parse
        else
            EXPECT_EQ(msg, c.mensagem);
    }
}

TEST(DanfeImpressao, TemplateAsTextDocumentNameAndMargins)
{
    Impressao i;
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    i.danfe.SetFastFile(modeloMinimo);
    i.danfe.SetNomeDocumento(QStringLiteral("DANFE-Loja01"));
    i.danfe.ImprimirDANFEPDF(nota.get());
    // The document name replaces both the key and the "-nfe" ending; ".pdf" is added to it.
    EXPECT_EQ(i.danfe.ArquivoPDF, i.pasta.path() + QStringLiteral("/Relatorios/DANFE-Loja01.pdf"));
    EXPECT_TRUE(textoPdf(i.danfe.ArquivoPDF).contains(QStringLiteral("3525 0312 3456 7800 0195")));
    EXPECT_EQ(i.rel().fileName(), "DANFE-Loja01.pdf");

    // The template's margins stay with owner margins of zero; 8 mm replaces them.
    const QMarginsF &m = i.rel().templatePage(0)->marginsMm;
    // modeloMinimo states no margins, so 10 mm on each side is what the page gets by default.
    EXPECT_EQ(m, QMarginsF(10, 10, 10, 10));
    i.danfe.MargemSuperior = 8;
    i.danfe.MargemEsquerda = 8;
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(nota.get()));
    // QMarginsF takes left, top, right, bottom. The two sides still at zero keep their 10 mm, so
    // each side is decided separately. The page is fetched again after the preparation instead of
    // being read through m.
    EXPECT_EQ(i.rel().templatePage(0)->marginsMm, QMarginsF(8, 8, 10, 10));

    // Printer options come from the owner at each preparation.
    i.danfe.Impressora = QStringLiteral("Balcao");
    i.danfe.SetNumCopias(2);
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(nota.get()));
    EXPECT_EQ(i.rel().printOptions.printerName, "Balcao");
    EXPECT_EQ(i.rel().printOptions.copies, 2);
    EXPECT_FALSE(i.rel().printOptions.showDialog);
}

TEST(DanfeImpressao, PdfIntoAStream)
{
    Impressao i;
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    QBuffer b;
    // The buffer is opened by the caller before the print writes to it.
    b.open(QIODevice::WriteOnly);
    i.danfe.ImprimirDANFEPDF(b, nota.get());
    EXPECT_TRUE(b.data().startsWith("%PDF-"));
    // A hexadecimal string that starts with the mark FEFF holds UTF-16 text in a PDF, which
    // carries accents like the one in "Eletrônica".
    EXPECT_TRUE(b.data().contains("/Subject <FEFF"));
    // Printing to a stream leaves no file behind. isEmpty is also true when the folder does not
    // exist.
    EXPECT_TRUE(QDir(i.pasta.path() + QStringLiteral("/Relatorios")).isEmpty());
}

TEST(DanfeImpressao, PrinterThatWritesPdfPrintsTheDanfe)
{
    Impressao i;
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    const QString saida = i.pasta.path() + QStringLiteral("/impressora.pdf");
    // Set before the print; the preparation inside it copies printer options from the owner but
    // has to leave this one alone.
    i.rel().printOptions.outputFileName = saida;
    i.danfe.ImprimirDANFE(nota.get());
    EXPECT_TRUE(textoPdf(saida).contains(QStringLiteral("Refrigerante 2L")));
    // The note was handed over directly and not picked from the list, and the index ends at -1.
    EXPECT_EQ(i.danfe.IndexImpressaoIndividual, -1);
}

TEST(DanfeImpressao, QrCodePictureIsTheNotesQrCode)
{
    // Two pictures in one band: the first has the name that receives the QR code, the second shows
    // that a picture with another name is left empty.
    const QString qrModelo = QStringLiteral(
        "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
        "<TfrxMasterData Name=\"M\" Top=\"0\" Height=\"120\" DataSetName=\"Identificacao\">"
        "<TfrxPictureView Name=\"ImgQrCodeLateral\" Width=\"100\" Height=\"100\"/>"
        "<TfrxPictureView Name=\"OutraImagem\" Left=\"200\" Width=\"100\" Height=\"100\"/>"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>");
    Impressao i;
    i.danfe.SetFastFile(qrModelo);
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    // The blanks at both ends are deliberate: the image is expected to match the trimmed text.
    nota->infNFeSupl.qrCode = QStringLiteral(" https://www.fazenda.sp.gov.br/qrcode?p=35250312345678000195|2|1 ");
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(nota.get()));
    const auto &itens = i.rel().prepared().pages.front().items;
    // Stops the test here if a picture is missing, since the lines below index both.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].image, TDOVaNFeFRClass::ImagemQrCode(nota->infNFeSupl.qrCode.trimmed(), QSizeF(100, 100)));
    // The 100 x 100 picture is drawn at 400 x 400 pixels, four to a unit.
    EXPECT_EQ(itens[0].image, report::barcodeImage(report::BarcodeType::QrCode, nota->infNFeSupl.qrCode.trimmed(),
                                                   QSize(400, 400)));
    EXPECT_TRUE(itens[1].image.isNull());
    // A note without a QR code does not keep the one painted before.
    nota->infNFeSupl.qrCode.clear();
    // The same component is used again on purpose. The result is read through a new call, as itens
    // refers to the pages of the first preparation.
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(nota.get()));
    EXPECT_TRUE(i.rel().prepared().pages.front().items[0].image.isNull());
}

// A registered correction letter for the key of a note.
TInfEventoCollectionItem &cartaCorrecao(TDOVaNFe &nfe, const QString &chave)
{
    // The item belongs to the event list of nfe; callers may change it further through the
    // returned reference.
    TInfEventoCollectionItem &e = nfe.EventoNFe().Evento.New();
    // "ID", the event type 110110, the 44-digit key and a two-digit sequence. The PDF of the event
    // is named after this id without its first two letters.
    e.InfEvento.id = QStringLiteral("ID110110") + chave + QStringLiteral("01");
    e.InfEvento.chNFe = chave;
    e.InfEvento.tpAmb = taHomologacao;
    e.InfEvento.tpEvento = teCCe;
    e.InfEvento.nSeqEvento = 1;
    e.InfEvento.versaoEvento = QStringLiteral("1.00");
    e.InfEvento.dhEvento = QDateTime(QDate(2026, 1, 16), QTime(9, 30));
    e.InfEvento.detEvento.setXCondUso(QString());
    // The bar marks a line break: the dataset delivers it as a carriage return and the print
    // starts a new line there.
    e.InfEvento.detEvento.xCorrecao = QStringLiteral("Onde se le: Rua das Flores|Leia-se: Rua das Rosas");
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e.RetInfEvento.nProt = QStringLiteral("135260000099999");
    // One minute after the event itself, so the two times can be told apart.
    e.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 1, 16), QTime(9, 31));
    return e;
}

TEST(DanfeEvento, CorrectionLetterPrintsWithItsNote)
{
    Impressao i;
    ASSERT_TRUE(i.nfe.NotasFiscais().LoadFromFile(fixture(QStringLiteral("nfe-normal-400.xml"))));
    // The event belongs to this second note, so the print has to find its note by key; taking the
    // first of the list would be wrong.
    ASSERT_TRUE(i.nfe.NotasFiscais().LoadFromFile(fixture(QStringLiteral("nfeproc-400.xml"))));
    const QString chave = QStringLiteral("35260112345678000195550010000056781425405057");
    cartaCorrecao(i.nfe, chave);
    i.danfe.ImprimirEVENTOPDF();
    if (qEnvironmentVariableIsSet("VELQUOR_DANFE_PDF"))
        QFile::copy(i.danfe.ArquivoPDF, qEnvironmentVariable("VELQUOR_DANFE_PDF") + QStringLiteral(".evento.pdf"));
    EXPECT_EQ(i.danfe.ArquivoPDF,
              i.pasta.path() + QStringLiteral("/Relatorios/110110") + chave + QStringLiteral("01-procEventoNFe.pdf"));
    EXPECT_EQ(i.danfe.IndexImpressaoIndividual, 2);
    EXPECT_EQ(i.danfe.IndexImpressaoEventosIndividual, 0);
    // "S" tells the template that the note of the event was found.
    EXPECT_EQ(i.rel().variable(QStringLiteral("PossuiNFe")).toString(), "S");
    const TDOVaNFeFRClass &m = i.danfe.FDOVaNFeFRClass();
    EXPECT_EQ(campo(m, QStringLiteral("Eventos"), QStringLiteral("xCorrecao")).toString(),
              "Onde se le: Rua das Flores\rLeia-se: Rua das Rosas");
    // The event was given no text for this field, yet the dataset holds the standard conditions of
    // use, with breaks between the clauses.
    EXPECT_TRUE(campo(m, QStringLiteral("Eventos"), QStringLiteral("xCondUso"))
                    .toString()
                    .contains(QStringLiteral("relacionado com:\r I - as variaveis")));
    EXPECT_EQ(campo(m, QStringLiteral("Eventos"), QStringLiteral("MesAno")).toString(), "01/26");
    // cartaCorrecao sets neither a number nor an issuing body. Both values agree with the key:
    // 000005678 from its 26th digit on, and 35 as its first two.
    EXPECT_EQ(campo(m, QStringLiteral("Eventos"), QStringLiteral("Numero")).toString(), "000005678");
    EXPECT_EQ(campo(m, QStringLiteral("Eventos"), QStringLiteral("cOrgao")).toInt(), 35);

    // Lines are kept apart here, without the folding of textoPdf, because the checks below are
    // about where a line begins and ends.
    const QStringList linhas = rodar(QStringLiteral("pdftotext"), {i.danfe.ArquivoPDF, QStringLiteral("-")}).split(u'\n');
    EXPECT_TRUE(linhas.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"))) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Onde se le: Rua das Flores")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Leia-se: Rua das Rosas")));
    bool quebraAntesDoI = false;
    // A carriage return merely swallowed by the print would leave this clause in the middle of a
    // line, and no line would start with it.
    for (const QString &l : linhas)
        quebraAntesDoI = quebraAntesDoI || l.startsWith(QStringLiteral("I - as variaveis"));
    EXPECT_TRUE(quebraAntesDoI) << linhas.join(u'\n').toStdString();
    const QString texto = linhas.join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("Mercado Exemplo Ltda")));
    EXPECT_TRUE(texto.contains(QStringLiteral("3526 0112 3456 7800 0195 5500 1000 0056 7814 2540 5057")));
    EXPECT_EQ(infoPdf(i.danfe.ArquivoPDF, QStringLiteral("Title")), "Eventos Nota Fiscal Eletrônica");
}

TEST(DanfeEvento, BatchOfTwoEventsPrintsBothInOrder)
{
    Impressao i;
    const QString saida = i.pasta.path() + QStringLiteral("/impressora.pdf");
    i.rel().printOptions.outputFileName = saida;
    // No note is loaded in this test, so both events print on the strength of their own data.
    cartaCorrecao(i.nfe, QStringLiteral("35260112345678000195550010000056781425405057"));
    TInfEventoCollectionItem &segundo = cartaCorrecao(i.nfe, QStringLiteral("35260112345678000195550010000099991425405051"));
    segundo.InfEvento.nSeqEvento = 2;
    // The call is made on the TDOVaNFe and reaches i.danfe through the link set up by SetDOVaNFe.
    i.nfe.ImprimirEvento();
    EXPECT_EQ(i.danfe.IndexImpressaoEventosIndividual, 2);
    EXPECT_EQ(infoPdf(saida, QStringLiteral("Pages")), "2");
    const QString texto = textoPdf(saida);
    // The key is printed in groups of four, so nine digits in a row can match the Numero field but
    // not the key.
    const qsizetype primeiro = texto.indexOf(QStringLiteral("000005678"));
    EXPECT_GE(primeiro, 0) << texto.toStdString();
    // A missing second number gives -1, which fails as well because the first position is at least
    // 0.
    EXPECT_GT(texto.indexOf(QStringLiteral("000009999")), primeiro);
}

TEST(DanfeEvento, EventWithoutItsNoteShowsNoNoteData)
{
    Impressao i;
    auto anterior = lerNota(QStringLiteral("nfe-normal-400.xml"));
    // Fills the datasets with an ordinary note, so there is old data that the event print could
    // wrongly show.
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(anterior.get()));
    cartaCorrecao(i.nfe, QStringLiteral("35260112345678000195550010000056781425405057"));
    i.danfe.IndexImpressaoEventosIndividual = 1;
    // No note is passed and none is loaded in i.nfe, so the key of the event leads nowhere.
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReportEvento(nullptr));
    const TDOVaNFeFRClass &m = i.danfe.FDOVaNFeFRClass();
    EXPECT_EQ(i.rel().variable(QStringLiteral("PossuiNFe")).toString(), "N");
    // The datasets of the note must be empty, not just unused by the template: a row left from the
    // earlier note would show up here.
    EXPECT_EQ(campo(m, QStringLiteral("Emitente"), QStringLiteral("XNome")).toString(), "(sem linha)");
    EXPECT_EQ(campo(m, QStringLiteral("DadosProdutos"), QStringLiteral("XProd")).toString(), "(sem linha)");
    QString texto;
    // Reads the prepared items of the first page directly, so no PDF is needed.
    for (const report::PreparedItem &it : i.rel().prepared().pages.front().items)
        texto += it.text + u' ';
    EXPECT_FALSE(texto.contains(QStringLiteral("Mercado Exemplo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")));
}

TEST(DanfeEvento, VoidingPrintReadsTheProcessedVoiding)
{
    Impressao i;
    auto anterior = lerNota(QStringLiteral("nfe-normal-400.xml"));
    // Leaves the data of a note in the datasets, to be cleared by the voiding print.
    ASSERT_TRUE(i.danfe.FDOVaNFeFRClass().PrepareReport(anterior.get()));
    // A request and its reply in one document: the reason comes from the request, while the status
    // and the protocol number come from the reply.
    const QString xml = QStringLiteral(
        "<procInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe versao=\"4.00\">"
        "<infInut Id=\"ID35251234567800019555001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
        "<cUF>35</cUF><ano>25</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
        "<nNFFin>20</nNFFin><xJust>Falha no sistema de emissao das notas</xJust></infInut></inutNFe>"
        "<retInutNFe versao=\"4.00\"><infInut Id=\"ID135250000000123\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
        "<cUF>35</cUF><ano>25</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
        "<nNFFin>20</nNFFin><dhRecbto>2025-03-10T10:00:00-03:00</dhRecbto><nProt>135250000000123</nProt>"
        "</infInut></retInutNFe></procInutNFe>");
    ASSERT_TRUE(i.nfe.InutNFe().LerXMLFromString(xml));
    i.danfe.ImprimirINUTILIZACAOPDF();
    if (qEnvironmentVariableIsSet("VELQUOR_DANFE_PDF"))
        QFile::copy(i.danfe.ArquivoPDF, qEnvironmentVariable("VELQUOR_DANFE_PDF") + QStringLiteral(".inut.pdf"));
    // mid(2) drops the letters "ID" from the front of the identifier.
    EXPECT_EQ(i.danfe.ArquivoPDF, i.pasta.path() + QStringLiteral("/Relatorios/") +
                                      i.nfe.InutNFe().ID.mid(2) + QStringLiteral("-procInutNFe.pdf"));
    const TDOVaNFeFRClass &m = i.danfe.FDOVaNFeFRClass();
    // The dataset holds values ready to print: state code 35 becomes SP and the CNPJ gets its
    // punctuation.
    EXPECT_EQ(campo(m, QStringLiteral("Inutilizacao"), QStringLiteral("cUF")).toString(), "SP");
    EXPECT_EQ(campo(m, QStringLiteral("Inutilizacao"), QStringLiteral("CNPJ")).toString(), "12.345.678/0001-95");
    EXPECT_EQ(campo(m, QStringLiteral("Inutilizacao"), QStringLiteral("ID")).toString(), "135250000000123");
    EXPECT_EQ(campo(m, QStringLiteral("Identificacao"), QStringLiteral("Id")).toString(), "(sem linha)");
    const QString texto = textoPdf(i.danfe.ArquivoPDF);
    // The notice about having no fiscal value follows from tpAmb 2, and the last text joins cStat
    // and xMotivo of the reply.
    for (const QString &esperado :
         {QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
          QStringLiteral("Falha no sistema de emissao das notas"), QStringLiteral("102 - Inutilizacao de numero homologado")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Mercado Exemplo")));
    EXPECT_EQ(infoPdf(i.danfe.ArquivoPDF, QStringLiteral("Title")), "Inutilização de Numeração");
}

// A few thousand mutations of the DANFE template: a clear error or a sound print, never a crash or a hang.
TEST(DanfeImpressao, MutatedTemplatesFailCleanly)
{
    QFile f(modelo(QStringLiteral("DANFeRetrato.fr3")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    auto nota = lerNota(QStringLiteral("nfe-normal-400.xml"));
    Impressao i;
    // A fixed seed repeats the same mutations on each run, so a failure can be reproduced.
    QRandomGenerator rng(57);
    // Characters with a meaning in XML or in template expressions such as [Identificacao."Chave"].
    // The ending is the three characters 0, - and 9, not a range of digits.
    const QByteArray especiais = "<>\"&=/[]. 0-9";
    int preparados = 0;
    for (int k = 0; k < 2000; ++k)
    {
        QByteArray m = original;
        // bounded(4) gives 0 to 3, so each template gets one to four changes, applied one on top
        // of another.
        const int mudancas = 1 + int(rng.bounded(4));
        for (int j = 0; j < mudancas; ++j)
        {
            const int pos = int(rng.bounded(m.size()));
            switch (rng.bounded(3))
            {
            case 0:
                m[pos] = especiais[int(rng.bounded(especiais.size()))];
                break;
            case 1:
                // Cuts 1 to 40 bytes; near the end of the text remove takes just what is left.
                m.remove(pos, 1 + int(rng.bounded(40)));
                break;
            default:
                // Copies up to 59 bytes from a random place to pos, which can repeat or wrongly
                // nest pieces of tags. A length of 0 changes nothing.
                m.insert(pos, m.mid(int(rng.bounded(m.size())), int(rng.bounded(60))));
                break;
            }
        }
        // A change can split a character of several bytes; fromUtf8 puts a replacement character
        // there, so the parser still gets valid text.
        i.danfe.SetFastFile(QString::fromUtf8(m));
        try
        {
            // The same component takes all 2000 templates, so a rejected one must not spoil the
            // next. A plain false result is accepted too.
            if (i.danfe.FDOVaNFeFRClass().PrepareReport(nota.get()))
                ++preparados;
        }
        catch (const EDOVaNFeDANFEFR &e)
        {
            // An exception of another type is not caught and fails the test; one of this type must
            // carry a message.
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
    // Without this the test would also pass if each template were rejected and none reached the
    // print.
    EXPECT_GT(preparados, 0);
}
}
