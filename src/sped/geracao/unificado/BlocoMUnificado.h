#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// Block M of the unified file: the block M lines of every store file, grouped by register and key, their values
// added up and, outside the cumulative-only regime, the credits set against the contribution again.
namespace unificado
{
// A value field as text: digits, commas and a minus sign; empty reads as 0.
Money valorCampo(const QString &campo);
// Shortest form: decimal comma, no trailing zeros, no comma for whole numbers (1500,5; 100; 0; -3,25).
QString textoCurto(Money valor);

class BlocoMUnificado
{
public:
    struct Gathered
    {
        QString linha;
        QString chave; // sort and match key; lines that are never merged carry their gathering order in it
    };

    // A new file starts: its parents are not those of the previous file.
    void novoArquivo();
    // One block M line of the file being read.
    void JogaBlocoM(const QString &linha);
    // The position in the merged list of the line with the same key (bAchouBlocoM true), or of the line just
    // appended there (bAchouBlocoM false).
    int BuscaRegistro(const Gathered &g);

    struct Resultado
    {
        QStringList linhas;
        Money saldoPis;
        Money saldoCofins;
    };
    // The merged lines and the two balances; regime "2" (cumulative only) merges without recomputing.
    Resultado recalcula(const QString &regimeMatriz, QStringList &log);

    QList<Gathered> pBlocoM;
    QList<Gathered> pBlocoM_Gerado;
    bool bAchouBlocoM = false;

private:
    QString m_paiCred[2]; // last M100 / M500 key of the file
    QString m_paiRec[2];  // last M400 / M800 key of the file
    int m_seq = 0;
};
} // namespace unificado
