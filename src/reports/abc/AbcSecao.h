#pragma once

#include "reports/base/RelatorioBase.h"

class QLineEdit;
class QToolButton;
class TRadioGroup;

// The period's ABC curve arranged by category: the classes are those of every product sold in the period and
// store, before any category range. The detailed window lists a range of categories, the synthetic one every
// category for a template that totals each section.
class TAbcSecao : public TRelatorioBase
{
    Q_OBJECT
public:
    TRadioGroup *rgOrdem;

    // The statement for a store (0: all stores); `faixa` adds the category range and the units sold.
    static QString comando(int loja, bool faixa);

protected:
    TAbcSecao(QWidget *parent, const QString &titulo);
    // Prints with the range given (both ends empty: every category).
    void imprimeSecao(const QString &modelo, bool atualiza, const QString &faltaModelo, const QString &cat1,
                      const QString &cat2);
};
