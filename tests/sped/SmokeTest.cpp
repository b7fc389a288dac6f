/*
 * Saves a January 2024 file with no register filled in and prints its text; building and running
 * is the whole check.
 */
#include "sped/efd/DOVaSpedFiscal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Smoke, Builds)
{
    QTemporaryDir dir;
    efd::TDOVaSPEDFiscal f;
    f.SetPath(dir.path());
    f.SetArquivo("x.txt");
    f.SetDT_INI(QDate(2024, 1, 1));
    f.SetDT_FIN(QDate(2024, 1, 31));
    f.SaveFileTXT();
    QFile file(dir.filePath("x.txt"));
    file.open(QIODevice::ReadOnly);
    printf("%s\n", file.readAll().constData());
}
