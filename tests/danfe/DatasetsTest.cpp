/*
 * Fills the DANFE datasets from each fixture note and compares a full text dump of them with a
 * stored file, so a change in one field of one row shows up as a difference. The module is given
 * the note first and loads its datasets from it second; the note stays owned by the test and must
 * outlive both steps.
 */
#include "DanfeTestSupport.h"

#include <QDir>

using namespace danfeteste;

namespace
{
// One dump per fixture; VELQUOR_DANFE_REGRAVAR=1 writes the expected files anew (then read them before committing).
class DespejoTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(DespejoTest, EveryRowOfEveryDatasetMatchesTheExpectedFile)
{
    const QString nome = QString::fromLatin1(GetParam());
    auto nfe = lerNota(nome);
    TDOVaNFeDANFEFR danfe;
    danfe.Site = QStringLiteral("www.loja.com.br");
    TDOVaNFeFRClass &m = danfe.FDOVaNFeFRClass();
    m.SetNFe(nfe.get());
    m.CarregaDadosNFe();
    const QString obtido = despejo(m);
    // nfe-normal-400.xml is compared with danfe/nfe-normal-400.txt. The copy is needed because
    // replace changes the string in place.
    const QString esperado = fixture(QStringLiteral("danfe/") + QString(nome).replace(QStringLiteral(".xml"), QStringLiteral(".txt")));
    // Unset, or not a number, counts as 0. When writing, the inner file closes at the end of the
    // block, so the read below sees the whole dump and the comparison passes.
    if (qEnvironmentVariableIntValue("VELQUOR_DANFE_REGRAVAR"))
    {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido.toUtf8());
    }
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << esperado.toStdString();
    EXPECT_EQ(obtido, QString::fromUtf8(f.readAll()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DespejoTest,
                         ::testing::Values("nfe-normal-400.xml", "nfce-simples-400.xml",
                                           "nfe-produtos-especiais-400.xml", "nfe-ibs-cbs-400.xml"));
}
