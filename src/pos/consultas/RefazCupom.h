#pragma once

#include <QString>
#include <QStringList>

// The card tender lines of a rebuilt coupon file replaced by the card payments the terminal printed into each
// coupon's NFC-e XML.
namespace consultas
{
struct Refeito
{
    bool concluido = false; // the coupon file was replaced by the rewritten one
    QStringList mensagens;  // what the user is told, in order
};

// Rewrites the coupon file through "<name>.Tmp" beside it, renamed over it only when every line was written.
// pastaDia holds the XML files; pdv is the terminal's three digits.
Refeito refazCupom(const QString &arquivo, const QString &pastaDia, const QString &pdv);

// One replacement tender line: "9998F005", the network in 17 characters, the value; 103 characters.
QString linhaCartao(const QString &rede, const QString &valor);
// The replacement lines of the card payments of a complementary-information text (at most 101).
QStringList linhasCartoes(const QString &infCpl);
} // namespace consultas
