#pragma once

#include <QString>
#include <QStringList>

// The answer of a central-module step that reports its failure instead of throwing: whether it ran, the
// database's text when it did not, and what it answers (Acesso_Sql's text). It tests true when the step ran.
struct ResultadoBanco
{
    bool ok = true;
    QString erro;
    QString resposta;
    QStringList linhas; // the records a list read answers (Acesso_Sql's "Cupom", "TodasLj", "Deptos", "Secao")

    operator bool() const { return ok; }
    // Acesso_Sql's read found its record: it ran and did not answer "EOF" (no row, or a statement that failed).
    bool achou() const { return ok && resposta != u"EOF"; }
    static ResultadoBanco falha(const QString &erro, const QString &resposta = {})
    {
        return {false, erro, resposta, {}};
    }
};
