// Every NF-e file under the fixtures, and every authorised event, is one the authority would take: valid against
// the layout's schema, its access key's check digit right and its parts those of the note, the tax numbers' check
// digits right, its numeric code one the authority takes, its totals adding up (the signing's own check), the
// signature holding and, when authorised, the protocol naming the note and its digest (testsupport::recusasNFe, the
// check the notes tests build at run time pass as well). A file that is wrong on purpose says so in its name
// ("negativa"). With VELQUOR_UPDATE_GOLDEN set, a file whose
// signature does not hold is signed again with the tests' certificate.

#include "platform/dfessl/DFeSSL.h"
#include "support/ConfereNFe.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
QString fixtures()
{
    return qEnvironmentVariable("VELQUOR_FIXTURES");
}

struct Nota
{
    QString caminho;
    QString raiz; // NFe, nfeProc or procEventoNFe
};

QList<Nota> notasDasFixtures()
{
    QList<Nota> out;
    QDirIterator it(fixtures(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString caminho = it.next();
        if (!caminho.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            continue;
        if (const QString raiz = testsupport::raizNFe(QString::fromUtf8(testfiles::readBytes(caminho)));
            !raiz.isEmpty())
            out.append({caminho, raiz});
    }
    std::sort(out.begin(), out.end(), [](const Nota &a, const Nota &b) { return a.caminho < b.caminho; });
    return out;
}

bool negativa(const QString &caminho)
{
    return QFileInfo(caminho).fileName().contains(QLatin1String("negativa"), Qt::CaseInsensitive);
}

// What the authority would refuse in the file; empty when nothing.
QStringList recusas(const Nota &nota)
{
    return testsupport::recusasNFe(QString::fromUtf8(testfiles::readBytes(nota.caminho)));
}

// Signs the file's note again, keeping its text; the protocol's digest follows.
void assinarDeNovo(const Nota &nota)
{
    QString xml = testsupport::assinadaDeNovo(QString::fromUtf8(testfiles::readBytes(nota.caminho)));
    if (const qsizetype fim = xml.startsWith(QLatin1String("<?xml")) ? xml.indexOf(QLatin1String("?>")) + 2 : -1;
        fim > 0 && xml.mid(fim, 1) != QLatin1String("\n"))
        xml.insert(fim, u'\n');
    ASSERT_TRUE(testfiles::writeBytes(nota.caminho, xml.toUtf8() + '\n'));
}

TEST(FixturesNFe, CadaNotaEUmaQueAAutoridadeAceitaria)
{
    const QList<Nota> notas = notasDasFixtures();
    ASSERT_GE(notas.size(), 10);
    for (const Nota &nota : notas)
    {
        if (negativa(nota.caminho))
        {
            EXPECT_NE(recusas(nota), QStringList()) << nota.caminho.toStdString() << " is named a negative";
            continue;
        }
        if (qEnvironmentVariableIsSet("VELQUOR_UPDATE_GOLDEN"))
        {
            QString erro;
            if (!TDFeSSL().VerificarAssinatura(QString::fromUtf8(testfiles::readBytes(nota.caminho)), erro,
                                               nota.raiz == QLatin1String("procEventoNFe") ? QStringLiteral("infEvento")
                                                                                           : QStringLiteral("infNFe")))
                assinarDeNovo(nota);
        }
        EXPECT_EQ(recusas(nota), QStringList()) << nota.caminho.toStdString();
    }
}

// The check itself: a registration digit, a CNPJ digit, the note number, a signed value, a numeric code the
// authority refuses (a run of digits, the note's number), a payment that is not the note's total and a barcode's
// check digit are each found.
TEST(FixturesNFe, ACheckFindsEachFault)
{
    const Nota base{fixtures() + QStringLiteral("/nfe/nfe-400.xml"), QStringLiteral("NFe")};
    ASSERT_EQ(recusas(base), QStringList());
    const QByteArray original = testfiles::readBytes(base.caminho);
    const struct
    {
        const char *de, *para, *recusa;
    } casos[] = {
        {"<IE>12345674</IE>", "<IE>12345675</IE>", "IE 12345675 (RJ) em dest"},
        {"<CNPJ>11222333000181</CNPJ>", "<CNPJ>11222333000182</CNPJ>", "CNPJ 11222333000182"},
        {"<nNF>1234</nNF>", "<nNF>1235</nNF>", "chave nNF: 000001234, nota 000001235"},
        {"<xProd>ARROZ TIPO 1 5KG</xProd>", "<xProd>ARROZ TIPO 2 5KG</xProd>", "assinatura: "},
        {"<cNF>42540505</cNF>", "<cNF>12345678</cNF>", "código numérico 12345678 recusado"},
        {"<cNF>42540505</cNF>", "<cNF>00001234</cNF>", "código numérico 00001234 recusado"},
        {"<vPag>443.79</vPag>", "<vPag>453.79</vPag>", "totais: Pagamento (vPag) não confere com o Total da Nota"},
        {"<cEAN>7891234567895</cEAN>", "<cEAN>7891234567896</cEAN>", "GTIN 7891234567896"},
    };
    QTemporaryDir pasta;
    for (const auto &c : casos)
    {
        QByteArray mudado = original;
        ASSERT_TRUE(mudado.contains(c.de)) << c.de;
        mudado.replace(c.de, c.para);
        const Nota n{pasta.filePath(QStringLiteral("nota.xml")), base.raiz};
        ASSERT_TRUE(testfiles::writeBytes(n.caminho, mudado));
        const QStringList r = recusas(n);
        EXPECT_TRUE(std::any_of(r.begin(), r.end(),
                                [&](const QString &e) { return e.startsWith(QString::fromUtf8(c.recusa)); }))
            << c.para << ": " << r.join(" / ").toStdString();
    }
}
} // namespace
