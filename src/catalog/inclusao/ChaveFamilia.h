#pragma once

#include <QString>
#include <QStringList>

// The family key of a product: its base-name, brand and sale-unit codes, each zero-filled to 7 digits, followed
// by the quantity in the unit formatted "###,###,###0.00", so that 2 and 2,00 name one family. The program's one
// home of that text (inclusion, alteration, complement standardisation); the database's twin is familia_chave /
// familia_normal, and the family searches compare familia = familia_normal(key).
namespace inclusao
{
QString quantidadeFamilia(const QString &quantidade);
QString chaveFamilia(const QString &nome, const QString &marca, const QString &unidade, const QString &quantidade);

// Position of the first list entry whose code (the text after the entry's last "-") is the given code, both
// read as whole numbers so that 12 and 0000012 match; -1 when none is, and for an empty code. The code must
// match whole: 12 never finds FEIJAO-112.
int posicaoPorCodigo(const QStringList &lista, const QString &codigo);
} // namespace inclusao
