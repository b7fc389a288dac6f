/*
 * Shows the parts of a composed product in a grid and totals them. RecalculaComposto unpacks the
 * detail text into rows, and SomaComposto then walks those rows, rewrites their cells for display
 * and returns the totals as a packed record. The grid is the only state between the two, so it has
 * to be filled before it is summed. Row 0 is left alone by both.
 */
#include "core/FuncoesGeraisDoc.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

namespace
{
// These are the grid's positions, not the order of the values in the detail text;
// RecalculaComposto maps one to the other.
enum Column
{
    ColId = 0,
    ColDescricao = 1,
    ColQuantidade = 2,
    ColNivel = 3,
    ColTipo = 4,
    ColPeso = 5,
    ColCusto = 6,
    ColEstoque = 7
};

// The next value of a detail text: the text up to the separator; the rest continues after it. A missing
// separator ends the text, so a cut-off answer cannot loop.
QString takeValue(QString &rest, const QString &separator)
{
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
    {
        QString value = rest;
        rest.clear();
        return value;
    }
    QString value = rest.left(at);
    // The separator is dropped with its spaces: "A | B" gives "A" and leaves "B". A bar without
    // the spaces stays part of the value.
    rest.remove(0, at + separator.size());
    return value;
}
}

void TFuncGeraisDoc::RecalculaComposto(StringGrid *lStringGrid, const QString &ldetComposto)
{
    static const QString Bar = QStringLiteral(" | ");
    static const QString Star = QStringLiteral(" * ");
    LimpaGrid(*lStringGrid, lStringGrid->RowCount() - 1);
    QString rest = ldetComposto;
    int row = 1;
    // Blank text after the last star makes no extra row. Each pass removes a separator or empties
    // the text, so the loop ends.
    while (!rest.trimmed().isEmpty())
    {
        QStringList values;
        // A record has ten values, nine closed by a bar and the tenth by a star. The first two
        // have no column, but must be taken to reach the others.
        for (int i = 0; i < 9; ++i)
            values << takeValue(rest, Bar);
        values << takeValue(rest, Star);
        // One row more whenever the next record does not fit.
        if (row >= lStringGrid->RowCount())
            lStringGrid->setRowCount(row + 1);
        lStringGrid->setCells(ColId, row, values[2]);
        lStringGrid->setCells(ColQuantidade, row, So_Numerosv(values[3].trimmed()));
        lStringGrid->setCells(ColNivel, row, values[4]);
        lStringGrid->setCells(ColTipo, row, values[5]);
        // Passing through Money evens out the notation and turns an unreadable weight into zero.
        lStringGrid->setCells(ColPeso, row, moneyText(moneyOf(values[6].trimmed())));
        lStringGrid->setCells(ColDescricao, row, values[7]);
        lStringGrid->setCells(ColEstoque, row, values[8]);
        lStringGrid->setCells(ColCusto, row, values[9]);
        ++row;
    }
}

QString TFuncGeraisDoc::SomaComposto(StringGrid *lStringGrid, Money lGanho, int lTipo)
{
    static const char *const Kinds[] = {"0.Produto Normal", "1.Recarga", "2.Medicamento", "3.Kit", "4.Composto"};
    Money weight;
    Money cost;
    for (int row = 1; row < lStringGrid->RowCount(); ++row)
    {
        // A row whose description has at most one character counts as empty: it is not reformatted
        // and adds nothing to the totals.
        if (lStringGrid->Cells(ColDescricao, row).size() <= 1)
            continue;
        lStringGrid->setCells(ColNivel, row,
                              lStringGrid->Cells(ColNivel, row).startsWith(u'1') ? QStringLiteral("1-Produto Simples")
                                                                                  : QStringLiteral("2-Produto Composto"));
        // The cost cell goes in as the cost of one unit and comes out as the cost of the line:
        // quantity 3 at 2.5 gives 7.5, which is also added to the total.
        const Money line =
            moneyOf(lStringGrid->Cells(ColQuantidade, row)) * moneyOf(lStringGrid->Cells(ColCusto, row));
        cost += line;

        bool ok = false;
        const qlonglong kind = So_NumerosT(lStringGrid->Cells(ColTipo, row)).toLongLong(&ok);
        // The range check keeps the index inside Kinds; a cell with another number or none keeps
        // its text.
        if (ok && kind >= 0 && kind <= 4)
            lStringGrid->setCells(ColTipo, row, QString::fromUtf8(Kinds[kind]));

        lStringGrid->setCells(ColCusto, row, moneyText(line));

        // The stock cell may already be shown with thousands dots (a second call): read it as displayed first.
        const QString stockText = lStringGrid->Cells(ColEstoque, row);
        const Money stock = br::parseMoney(stockText).value_or(moneyOf(stockText));
        // raw() counts ten-thousandths, so 12.5 is 125000 and leaves 5000, which shows four
        // decimals, while 12 leaves 0 and shows as a whole number.
        const bool fractional = stock.raw() % Money::Scale != 0;
        lStringGrid->setCells(ColEstoque, row,
                              br::formatFloat(fractional ? QStringLiteral("###,###,##0.0000")
                                                         : QStringLiteral("###,###,##0"),
                                              stock));

        // The weight is added as it stands in the cell, not multiplied by the quantity.
        weight += moneyOf(lStringGrid->Cells(ColPeso, row));
    }
    return u'|' + moneyText(weight) + u'|' + moneyText(cost) + QStringLiteral("|0|");
}
