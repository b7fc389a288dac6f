#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What the revenue, hour-band and operator enquiries take from the terminals' lines, kept apart from the windows so
// the same reading serves the file and the stored coupon lines.
namespace relatorios
{
// The ten hour bands of a sale's "hhmm": above the lower limit and up to the upper one, compared as texts. The first
// band also takes "0000", so every valid time of the day falls in one band.
struct Faixa
{
    const char *titulo; // grid column title (UTF-8)
    const char *de;     // excluded
    const char *ate;    // included
};
constexpr int NumFaixas = 10;
extern const std::array<Faixa, NumFaixas> Faixas;
using Bandas = std::array<Money, NumFaixas>;
// Index of the band of a "hhmm" text; -1 when none takes it (a time above "2400" or no time).
int faixaDe(const QString &hhmm);

// Cash-event ("Flash") lines: sales ("V") minus cancellations ("C") of columns 21-30; other lines ignored.
Money faturamento(const QStringList &linhas);
// The same sales and cancellations spread over the bands (a cancellation lowers the band of its own time); every
// one of them also goes into the total.
void somaFaixas(const QStringList &linhas, Bandas &bandas, Money &total);

// The operator key: the chosen name trimmed, cut or right-filled with blanks to 25 characters.
QString chaveOperador(const QString &nome);
// The operator named on a change line ("9999"), keyed as chaveOperador.
QString operadorDaLinha(const QString &linha);
// Positions of the lines of the operator's coupons, each from its header ("H" at column 5) to its change line naming
// the operator, in order; a coupon closed by another operator is left out.
QList<qsizetype> cuponsDoOperador(const QStringList &linhas, const QString &chave);

// One tender of the operator summary: code, description and amount.
struct RegFin
{
    QString INDICE;
    QString DESCR;
    Money VL_FIN;
};
// A tender ("9998") or change ("9999") line added to the entry of the same description, or appended as a new one;
// the change is entered as code "000", "Troco". Other lines are ignored.
void juntaFinalizadora(QList<RegFin> &lista, const QString &linha);
// Cash net of the change: the last "001" entry loses the last "000" entry's amount.
void descontaTroco(QList<RegFin> &lista);

// One line of the global summary: a tender of a block, or a marker (empty code, no amount).
struct LinhaResumo
{
    QString primeiro;
    QString segundo;
    Money valor;
    bool finalizadora = false;
};
// The operator's shifts at the terminal: each run of the operator's coupons, opened by "Primeiro Cupom as" and closed
// by the block's tenders (change left out), "Último Cupom as" and a separator line.
QList<LinhaResumo> blocosDoOperador(const QStringList &linhas, const QString &chave);
} // namespace relatorios
