#pragma once

#include "DataModuloTestBase.h"
#include "platform/ui/StringGrid.h"

#include <QProcess>

// Windows that work through the global data module, on a fresh database, with a logged-in user (id 11, "Ana")
// of the all-access profile and the dialogs scripted.
class JanelaLogadaDbTest : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        DataModulo1 = &dm;
        exec(QStringLiteral("INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) "
                            "VALUES (11, 'Ana', 'ana'), (12, 'Bia', 'bia')"));
        PublicIdUsuario = 11;
        PublicNomeUsuario = QStringLiteral("Ana");
        PublicId_perfil_fk = QStringLiteral("8416");
    }
    void TearDown() override
    {
        DataModulo1 = nullptr;
        DataModuloDbTest::TearDown();
    }
};

// The text of a PDF, blanks simplified.
inline QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The filled cells of a grid column, data rows only.
inline QStringList colunaDoGrid(const StringGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r)
        if (!g.Cells(col, r).isEmpty())
            out << g.Cells(col, r);
    return out;
}
