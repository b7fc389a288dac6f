#pragma once

#include "sped/execucao/comum/ExecucaoSped.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The credit a return of goods bought takes back: the credit its goods took on entry, found from the entry notes
// the return refers to; free of the database (the run reads the entries and hands them in).
namespace sped::geracao
{
// An item of a return of goods bought, as the month's read found it.
struct ItemDevolvido
{
    QString chave; // the return note's key: partner, number, series
    QString NUM_DOC, SER, NUM_ITEM, COD_ITEM;
    QDate DT_DOC;
    Money QTD;
    Money PIS, COFINS; // what the return note itself carries
};

// An item of an entry note a returned item may have come from (the same product), as the note stored it.
struct ItemEntrada
{
    QString chaveDevolucao, itemDevolucao; // the returned item it answers (ItemDevolvido::chave, NUM_ITEM)
    QString modelo, cst, cfop, cstPis;
    Money QTD, VL_BC_PIS, ALIQ_PIS, VL_BC_COFINS, ALIQ_COFINS;
};

// The credit one return note takes back (M110/M510).
struct EstornoNota
{
    QString NUM_DOC;
    QDate DT_REF;
    Money VL_PIS, VL_COFINS;
};

// What the returns of the month take back, note by note in the order read, and the findings of the notes whose
// entry was not found (taken back at the return's own values).
struct Estornos
{
    QList<EstornoNota> notas;
    QStringList achados;
};

// The base of the credit an entry item of the product gave, as the read counts a received item (none when its
// code gives no credit).
struct CreditoEntrada
{
    Money basePis, baseCofins;
};
CreditoEntrada creditoDaEntrada(const ItemEntrada &e, const ProdutoSped &produto, const ExecucaoSped &run);

// Each returned item takes back, in the returned quantity's share of the entry items of its product (in the order
// given), the credit they took at the month's rates; what no entry covers, the return's own PIS/COFINS in the same
// share, with a finding naming the note. The products come from the run's table.
Estornos estornosDasDevolucoes(const QList<ItemDevolvido> &devolvidos, const QList<ItemEntrada> &entradas,
                               ExecucaoSped &run);

// The findings when the month's returns take back more than the goods' credit or there is no such credit: the
// notes and the amounts, never a silent drop.
QString estornoMaiorQueCredito(const QList<EstornoNota> &notas, Money pis, Money cofins, Money creditoPis,
                               Money creditoCofins);
QString estornoSemCredito(const QList<EstornoNota> &notas, Money pis, Money cofins);
} // namespace sped::geracao
