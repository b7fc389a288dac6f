#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Text and date helpers that need nothing but QtCore: the windows reach them through TFuncGerais, the runs
// without windows directly.
namespace texto
{
QString So_NumerosT(const QString &wString); // the digits; "0" when there are none
QString So_Numerosv(const QString &wString); // a number text with one decimal comma at most
// fill added on the left up to width characters, at most maxFill of them
QString preencheEsquerda(const QString &s, int width, QChar fill, int maxFill);
QString ZeroEsquerda(const QString &lString, int lTamanho);       // at most 53 zeros added
QString completaZerosEsquerda(const QString &valor, int tamanho); // no limit
QString RemoveAcento(const QString &pText);                       // 7-bit ASCII by the best-fit mapping, "?" otherwise

const QStringList &VetMeses();              // "Janeiro" .. "Desembro"
QString Dat_Car(const QDate &dData);        // "yymmdd"; "000000" for an invalid date
QString StrToDataInv(const QString &lData); // "dd/mm/yy" or "dd/mm/yyyy" -> "yymmdd"

// The separator walk behind every field reader of packed texts "|a|b|c|": value n with the separator that closed
// it (or the last character of an unclosed one).
QString valorComSeparador(int wanted, const QString &text, QChar separator);
QString Le_Campo(int nNumCampo, const QString &lString); // value n (from 1), untrimmed
} // namespace texto
