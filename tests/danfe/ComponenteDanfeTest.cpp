/*
 * Exercises the DANFE component as its callers see it: the link to the NF-e component, the error
 * texts, the PDF files it writes and the bar code of the access key. The link is held on both
 * sides, and every change must leave the two in agreement. Error cases compare the message that
 * mensagemDe returns for a failing call. The printing tests need a template set through
 * SetFastFile first and write into a temporary folder that disappears with the test.
 */
#include "DanfeTestSupport.h"

#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "platform/report/Barcode.h"

#include <QTemporaryDir>

using namespace danfeteste;

namespace
{
TEST(DanfeComponente, LinksBothWaysAndRefusesOtherComponents)
{
    TDOVaNFe nfe1, nfe2;
    TDOVaNFeDANFEFR danfe;
    danfe.SetDOVaNFe(&nfe1);
    EXPECT_EQ(nfe1.DANFE(), &danfe);
    EXPECT_EQ(danfe.DOVaNFe(), &nfe1);
    // An NF-e component has one DANFE at a time and the reverse, so moving to nfe2 must also clear
    // the pointer held by nfe1.
    danfe.SetDOVaNFe(&nfe2);
    EXPECT_EQ(nfe1.DANFE(), nullptr);
    EXPECT_EQ(nfe2.DANFE(), &danfe);

    TDOVaDFe outro;
    // The wrong type compiles and is refused only at run time. The check has to come before the
    // old link is dropped, since danfe must still point to nfe2 afterwards.
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.SetDOVaNFe(&outro); }), "DOVaDANFE.NFE deve ser do tipo TDOVaNFe");
    EXPECT_EQ(danfe.DOVaNFe(), &nfe2);

    // The NF-e side moves the link too, and a destroyed component leaves it empty.
    TDOVaNFeDANFEFR outroDanfe;
    nfe2.SetDANFE(&outroDanfe);
    EXPECT_EQ(danfe.DOVaNFe(), nullptr);
    {
        TDOVaNFe curto;
        danfe.SetDOVaNFe(&curto);
    }
    EXPECT_EQ(danfe.DOVaNFe(), nullptr);
    danfe.SetDOVaNFe(&nfe1);
    danfe.SetDOVaNFe(nullptr);
    EXPECT_EQ(nfe1.DANFE(), nullptr);
}

TEST(DanfeComponente, UnimplementedPrintsNameTheClass)
{
    TDOVaNFeDANFEFR danfe;
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.ImprimirDANFEResumidoPDF(); }),
              "ImprimirDANFEResumidoPDF não implementado em: TDOVaNFeDANFEFR");
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.ImprimirCupomVerde(QString(), QString()); }),
              "ImprimirCupomVerde não implementado em: TDOVaNFeDANFEFR");
    // The message names the class of the object in use: the base class reports itself, while the
    // derived class above reports its own name for methods it does not provide.
    TDOVaNFeDANFEClass base;
    EXPECT_EQ(danfeteste::mensagemDe([&] { base.ImprimirDANFE(); }),
              "ImprimirDANFE não implementado em: TDOVaNFeDANFEClass");
}

TEST(DanfeComponente, CancelledPrintClearsTheFlagWhenThePrintFails)
{
    TDOVaNFeDANFEFR danfe;
    TNFe nfe;
    // The three failures follow the order of the checks: no template set, template not found, then
    // no linked component and no note. The flag must be reset on the error path as well, or it
    // would carry over to the next print.
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.ImprimirDANFECancelado(&nfe); }),
              "Caminho do arquivo de impressão do DANFE não assinalado.");
    EXPECT_FALSE(danfe.Cancelada);
    danfe.SetFastFile(QStringLiteral("/nao/existe/DANFeRetrato.FR3"));
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.ImprimirDANFECancelado(&nfe); }),
              "Caminho do arquivo de impressão do DANFE \"/nao/existe/DANFeRetrato.FR3\" inválido.");
    EXPECT_FALSE(danfe.NFeCancelada);
    danfe.SetFastFile(modeloMinimo);
    EXPECT_EQ(danfeteste::mensagemDe([&] { danfe.ImprimirDANFE(); }), "Propriedade DOVaNFe não assinalada.");
    EXPECT_EQ(danfeteste::mensagemDe([] { TDOVaNFeFRClass semDono(nullptr); }),
              "AOwner deve ser do tipo TDOVaDFeDANFeReport");
}

TEST(DanfeComponente, PdfOfTheWholeListLeavesTheSelectionAsItWas)
{
    QTemporaryDir pasta;
    TDOVaNFe nfe;
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromFile(fixture(QStringLiteral("nfe-normal-400.xml"))));
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromFile(fixture(QStringLiteral("nfce-simples-400.xml"))));
    TDOVaNFeDANFEFR danfe;
    danfe.SetDOVaNFe(&nfe);
    danfe.SetPathPDF(pasta.path());
    danfe.SetFastFile(modeloMinimo);
    // The value 3 makes an unwanted reset to 0 visible after the print.
    danfe.IndexImpressaoEventosIndividual = 3;
    danfe.ImprimirDANFEPDF();
    // mid(3) drops the NFe prefix, leaving the key that forms the file name. ArquivoPDF names the
    // last file written, hence the second note.
    const QString segunda = nfe.NotasFiscais().Items(1).NFe().infNFe.ID.mid(3);
    EXPECT_EQ(danfe.ArquivoPDF, pasta.path() + u'/' + segunda + QStringLiteral("-nfe.pdf"));
    EXPECT_TRUE(QFile::exists(pasta.path() + u'/' + nfe.NotasFiscais().Items(0).NFe().infNFe.ID.mid(3) +
                              QStringLiteral("-nfe.pdf")));
    EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);
    EXPECT_EQ(danfe.IndexImpressaoEventosIndividual, 3);
}

TEST(DanfeComponente, PdfNameStaysInsideTheFolder)
{
    QTemporaryDir pasta;
    TDOVaNFeDANFEFR danfe;
    // QTemporaryDir creates only the parent, so the pdf subfolder has to be made along the way.
    danfe.SetPathPDF(pasta.path() + QStringLiteral("/pdf"));
    danfe.SetFastFile(modeloMinimo);
    TNFe nfe;
    // Slashes, dots and letters after the prefix must not reach the file name; only 35 is left of
    // this ID.
    nfe.infNFe.ID = QStringLiteral("NFe35/../../fora");
    danfe.ImprimirDANFEPDF(&nfe);
    EXPECT_EQ(danfe.ArquivoPDF, pasta.path() + QStringLiteral("/pdf/35-nfe.pdf"));
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF));
}

TEST(DanfeComponente, SeparatorFollowsTheLinkedConfiguration)
{
    TDOVaNFe nfe;
    TDOVaNFeDANFEFR danfe;
    EXPECT_EQ(danfe.CaractereQuebraDeLinha(), "|");
    nfe.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    // Until a component is linked the separator is |; from here on its configuration decides.
    danfe.SetDOVaNFe(&nfe);
    EXPECT_EQ(danfe.CaractereQuebraDeLinha(), ";");
}

TEST(DanfeCodigoDeBarras, KeyIsCode128SetCThroughout)
{
    // Start C, 22 digit pairs, check symbol: 11 modules each; stop: 13.
    const auto tipo = report::barcodeTypeFromName(QStringLiteral("bcCode128C"));
    // The lookup result is dereferenced below, so an unknown name has to stop the test here.
    ASSERT_TRUE(tipo);
    const report::BarcodeShape forma =
        report::encodeBarcode(*tipo, QStringLiteral("35240312345678000195550010000012341301960619"), false);
    ASSERT_FALSE(forma.isEmpty());
    // Start values beyond any real coordinate, so the first bar replaces all three.
    double esquerda = 1e9, direita = -1e9, modulo = 1e9;
    for (const QRectF &b : forma.bars)
    {
        esquerda = qMin(esquerda, b.left());
        direita = qMax(direita, b.right());
        modulo = qMin(modulo, b.width());
    }
    // Dividing by the narrowest bar, one module wide, makes the result independent of scale: 24 ×
    // 11 + 13 = 277. One symbol per digit would give 46 × 11 + 13 = 519, so the width shows that
    // the digits are paired.
    EXPECT_DOUBLE_EQ((direita - esquerda) / modulo, 277);
}
}
