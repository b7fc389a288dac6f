#pragma once

#include "platform/sys/Money.h"

class QLineEdit;
class QWidget;

// What the product views (and the alteration windows built like them) share besides the window.
namespace catalog::visao
{
// Which view a window is, by the chain's store count; each carries its own name ("TfrmProdutos",
// "TfrmProdutosMono").
enum class Lojas
{
    Varias, // the stores in two grids, a double click opening the per-store window of the store
    Uma     // that store's prices, costs, stock and statistics in boxes, its shelf and storage data on a page of
            // their own, and the recalculation of its statistics
};

// A read-only, disabled box of the product views, named as the window names it.
QLineEdit *caixa(QWidget *pai, const char *nome);

// Cost per kilogram of a composite: weight W corrected by the loss or gain G % (type 0 loss, 1 gain, 2 neutral,
// -1 none: 0 kg), cost C divided by it, rounded to four decimals and cut to cents; 0 when the corrected weight
// is 0.
struct Totais
{
    Money pesoCorrigido;
    Money custoKg;
};
Totais totaisComposto(Money peso, Money custo, Money percentual, int tipo);
} // namespace catalog::visao
