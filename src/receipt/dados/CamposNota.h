#pragma once

#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QLineEdit;

// What the windows that type a received note by hand share: how their fields read, and the ICMS and PIS/COFINS
// code tables they show.
namespace receipt
{
// Money typed or shown in a field: digits and decimal comma; 0 when it does not read.
Money valorDe(const QString &texto);
Money valorDe(const QLineEdit *campo);
// A date field's text ("dd/mm/yyyy") as a date; invalid when it is none.
QDate dataDe(const QString &texto);
// Money as the fields and messages show it: decimal comma, no grouping, shortest form.
QString textoValor(Money valor);
// Cut (not rounded) to two decimals.
Money truncaCentavos(Money valor);
QString digitos(const QString &texto);

// The quantities of a note item (nota_items), one meaning for every writer and reader: qcom is the note's
// commercial quantity (the NF-e's qCom, the packages typed on a hand-typed note), qtrib its taxable quantity (the
// NF-e's qTrib, the units of a hand-typed note), qtd_entrada the units that moved the stock. The units in one
// package are qtd_entrada over qcom, to four decimals; 0 when qcom is 0.
Money unidadesPorEmbalagem(Money qtdEntrada, Money qcom);

// Description of an ICMS CST ("00" ... "90") or CSOSN ("101" ... "900"); empty for any other code.
QString descricaoCst(const QString &codigo);
// Descriptions of the goods' origins 0 to 8, by code.
const QStringList &origens();
// The supplier's regime list, by the position FornecClientes.crt keeps.
const QStringList &regimes();
// The PIS/COFINS CST list; a row's code is its first two characters.
const QStringList &cstPisCofins();
} // namespace receipt
