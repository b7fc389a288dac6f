#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class TRadioGroup;

// The period's ABC curve arranged by category: the classes are those of every product sold in the period and
// store, before any category range. The detailed window lists a range of categories, the synthetic one every
// category for a template that totals each section.
namespace abc
{
// The statement for a store (0: all stores); `faixa` adds the category range and the units sold.
QString comandoSecao(int loja, bool faixa);
// The print order box both windows carry, made before their own controls; the row limit's field and its note
// hidden (its caption stays).
TRadioGroup *ordemSecao(QWidget *janela, janelas::BaseRelatorio &partes);
// The print for a store over ini .. fim (yymmdd), of the categories cat1 .. cat2 (both empty: every category).
janelas::Impressao secao(int loja, const QString &ini, const QString &fim, const QString &cat1, const QString &cat2);
} // namespace abc
