#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The files a terminal leaves in the store's write folder for one business date, read without the database.
namespace recepcao
{
// Outside files larger than this are refused before they are decoded.
constexpr qint64 TamanhoMaximo = 256ll * 1024 * 1024;

// A terminal text file: UTF-8 after a byte-order mark, otherwise Windows-1252; lines split on CR LF, LF or CR.
// nullopt with the reason in *erro when it cannot be read or is larger than the limit.
std::optional<QStringList> leLinhas(const QString &caminho, QString *erro = nullptr, qint64 limite = TamanhoMaximo);

// The same for bytes already read.
QStringList linhasDe(const QByteArray &bytes);

// Day folder "<gravacao>/<yymmdd>" (a stored final "/" or "\" dropped).
QString pastaDoDia(const QString &gravacao, const QString &data);
// Names of the day's files of a terminal.
QString nomeCupons(const QString &data, const QString &pdv); // Cupons_<yymmdd>_<nnn>.Log
QString nomeFlash(const QString &data, const QString &pdv);  // Flash-<yymmdd>-<nnn>.Log
QString nomeZ(const QString &data, const QString &pdv);      // Z-<yymmdd>-<nnn>.Log

// A money field as the terminal writes it (decimal comma, blanks); empty or unreadable reads as 0.
Money valorDoCampo(const QString &campo);
// Plain decimal text with "." and no trailing zeros: 150.75, -3.5, 80.
QString numeroPonto(Money valor);

// The coupon file of one terminal and date (lines of 103 characters, fixed columns): what the reception stores
// and counts.
struct LeituraCupons
{
    QStringList vendas;  // "barcode|quantity|value" per sale or discount row, numbers with "."
    QStringList somadas; // the same summed per barcode (vendasPorCodigo): what the reception sends
    QStringList linhas; // "key|line" per line of the file
    Money total;        // coupons not cancelled
    Money cancelados;   // cancelled coupons and cancelled items
    Money descontos;
    int cupons = 0;
    bool completo = true; // false: a line beginning "ERR" or a malformed line stopped the reading
    QString erro;         // the abort text of a malformed line (empty after "ERR")
};

// loja two digits, data "yymmdd", pdv three digits: the first parts of every line key.
LeituraCupons leCupons(const QStringList &linhas, const QString &loja, const QString &data, const QString &pdv);

// The "barcode|quantity|value" rows summed per barcode, in the order each barcode first appears; MoneyOverflow
// when a sum leaves the money range. The sales function
// adds rows up per product anyway; sending each barcode once keeps a product's row from being rewritten by every
// call of a long file.
QStringList vendasPorCodigo(const QStringList &vendas);

// Emitter CNPJ inside the access key of the first coupon header (columns 43-56); empty when there is none.
QString cnpjDoCupom(const QStringList &linhas);

// One tender of a terminal's cash-event file.
struct Finalizadora
{
    QString ind; // tender code, three digits; "000" counts as "001"
    QString desc;
    int qtde = 0;
    Money val;
};

// The tender list of a cash-event file ("P", "T" and "C" lines); nullopt when a line begins "ERR".
std::optional<QList<Finalizadora>> leFlash(const QStringList &linhas);
// Packed text for the tender function: key (store + date + terminal + code), description, count and amount.
QString tripaFinalizadoras(const QList<Finalizadora> &lista, const QString &loja, const QString &data,
                           const QString &pdv);
} // namespace recepcao
