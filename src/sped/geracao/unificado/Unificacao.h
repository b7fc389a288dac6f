#pragma once

#include "sped/geracao/unificado/BlocoMUnificado.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The EFD-Contribuições files of one month of a head office and its branches (CNPJs of one root) made into one
// file: block 0 of the head office with every store's 0140 groups and accounts, the store groups of blocks A, C,
// D and F, one block M re-summed, blocks I, P and 1 empty, closings and block 9 counted again. No database.
namespace unificado
{
// A SPED text file: the encoding of its byte-order mark, otherwise Windows-1252; lines split on CR LF, LF or CR.
// nullopt when it cannot be read.
std::optional<QStringList> leArquivo(const QString &caminho);

class UnificacaoSped
{
public:
    // What the window shows of the accepted files: period "dd/mm/yyyy", root and name of the last one.
    QString edtIni, edtFim, edtCnpj, edtRazao;
    QStringList pMatriz_Cnpj;     // 14 digits per accepted file
    QStringList pMatriz_Arquivos; // their paths, same order
    QString pCnpjMatriz;
    QString pRegimeMatriz;

    // Checks one more file against those accepted: empty when accepted, otherwise the refusal (caption "Sped").
    QString BuscaValida(const QString &caminho);
    // The refusal of a run before it starts (caption "Sped"), empty when it may run.
    QString confereInicio() const;

    // Modal warnings of a run that goes on (caption "Sped").
    std::function<void(const QString &)> aviso;
    // Progress lines.
    std::function<void(const QString &)> log;

    struct Resultado
    {
        QString erro;    // empty when the file was written
        QString caminho; // the unified file
        QStringList linhas;
    };
    // Builds the unified file and writes it into the folder (created when missing) under a temporary name,
    // renamed when complete. Nothing is written when an input file cannot be read.
    Resultado unifica(const QString &pasta);

    // The unified lines alone, or the refusal.
    std::optional<QStringList> montaLinhas(QString &erro);

private:
    // One reading of a file for a pass; false when the file cannot be read.
    bool UnificaSped(const QString &lBlocoInicial, const QString &lBlocoFinal, const QString &lArquivo, int lI,
                     int passe, int total);
    void escreveLog(const QString &l)
    {
        if (log)
            log(l);
    }

    QStringList m_memo1;
    QString m_blocoFinal;
    BlocoMUnificado m_blocoM;
    Money m_saldoPis, m_saldoCofins;
};

// Closing lines counted again, opening lines told whether their block has data, and block 9: one 9900 per
// register type present, in order of first appearance, then 9990 and 9999.
QStringList fechaArquivo(const QStringList &linhas);
} // namespace unificado
