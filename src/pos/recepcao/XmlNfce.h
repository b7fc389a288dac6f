#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the reception takes from a terminal's NFC-e XML: the identified recipient and the card payments that the
// terminal printed into the complementary information ("Rede:" acquirer "|NSU" ... "|Cod.Autor:" ... "Valor :").
namespace recepcao
{
// Outside XML larger than this is refused before parsing.
constexpr qint64 TamanhoMaximoXml = 4ll * 1024 * 1024;

struct Cartao
{
    QString rede;
    QString nsu;         // one blank when empty
    QString autorizacao; // one blank when empty
    QString valor;       // digits, comma and minus of the printed amount
};

struct LeituraNfce
{
    QString documento; // recipient's CNPJ or CPF; empty when none
    QList<Cartao> cartoes;
};

// Parses the XML bytes with the safe reader (no DTD, no network, size cap); nullopt with the reason in *erro when
// it is not well-formed XML or too large.
std::optional<LeituraNfce> leNfce(const QByteArray &xml, QString *erro = nullptr);
std::optional<LeituraNfce> leNfceArquivo(const QString &caminho, QString *erro = nullptr);
// The complementary information (infCpl) of an NFC-e file, empty when it has none; nullopt with the reason in
// *erro when it is not well-formed XML or too large.
std::optional<QString> infCplArquivo(const QString &caminho, QString *erro = nullptr);
// The text of the first vNF element of an NFC-e file, empty when it has none; nullopt with the reason in *erro
// when it is not well-formed XML or too large.
std::optional<QString> vNFArquivo(const QString &caminho, QString *erro = nullptr);
// The card payments of a complementary-information text.
QList<Cartao> cartoesDoTexto(const QString &infCpl);
} // namespace recepcao
