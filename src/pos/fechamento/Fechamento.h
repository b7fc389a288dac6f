#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StringGrid;

// What the operator closing reads of a terminal's coupon and cash-event files, apart from its windows.
namespace fechamento
{
// One tender total of the operator.
struct TReg_Fin
{
    QString INDICE; // tender code; "000" for change
    QString DESCR;  // upper case ("Troco" for change)
    Money VL_FIN;
    QString NOTA;
};

// One tender line of the operator's coupons, in file order; 0 for a cancelled coupon.
struct TReg_FinAn
{
    QString NOTA;
    QString FINALIZADORA;
    Money VL_FIN;
};
using TReg_FinAn2 = TReg_FinAn;
using TReg_FinAn22 = TReg_FinAn;

// The operator's name as the coupons and cash events write it: trimmed, padded with blanks to 25.
QString operador25(const QString &nome);

// The tender lines of the coupons whose change line names the operator (25 characters): the totals per
// description (first seen first) and the analytic rows.
void leFinalizadoras(const QStringList &linhas, const QString &operador, QList<TReg_Fin> &regFin,
                     QList<TReg_FinAn> &regFinAn);
// Cash less change when both totals exist.
void descontaTroco(QList<TReg_Fin> &regFin);

// One row of the cash-event grid and how it is drawn.
struct LinhaFlash
{
    QStringList celulas; // status, time, function, kind, value
    enum Estilo
    {
        Evento,
        Total,
        Anterior
    } estilo = Evento;
};

struct GradeFlash
{
    QList<LinhaFlash> linhas;
    std::optional<int> linhaNula; // first line (1-based) holding a NUL character
    QString erro;                 // the "ERR" line that ended the reading
};

// The terminal's cash events of the day with the operator's shifts, running balances and totals.
GradeFlash jogaGrade(const QStringList &linhas, const QString &operador);
// The store's terminal operators (id_usu_pdv, nome) by name, bound by :lj; the central module's reads answer them.
extern const QString SqlOperadores;
// An operator's closing of a day (data_fecha, usu_fecha), bound by :ope and :data.
extern const QString SqlFechado;
} // namespace fechamento
