#pragma once

#include "support/Logado.h"
#include "platform/ui/StringGrid.h"

#include <QProcess>

// Windows that work through the global data module, logged in as user 11 "Ana" of the all-access profile; the
// users 11 and 12 exist.
class JanelaLogadaDbTest : public testsupport::Logado
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"), {}, 11};
    }
    void SetUp() override
    {
        Logado::SetUp();
        exec(QStringLiteral("INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) "
                            "VALUES (11, 'Ana', 'ana'), (12, 'Bia', 'bia')"));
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
