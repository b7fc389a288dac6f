#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// Reading the similar product of sel_Produtos_006, shared by the inclusion windows.
namespace inclusao
{
// The first record of retProduto as its "|" fields, field n at index n (trimmed); empty without a record.
QStringList registroSimilar(const QString &retProduto);
// Field n of such a record; empty beyond its end.
QString campoSimilar(const QStringList &registro, int n);
// True when every listed field is empty or a whole number (the fields that are list positions).
bool posicoesInteiras(const QStringList &registro, std::initializer_list<int> campos);
// The text after the last "-" of a field (the whole field without one).
QString ultimaParte(const QString &campo);
// The similar product's complement: each unit abbreviation of the list, in order, with a blank on each side, is
// sought in the description, and the text after it becomes the description searched next; empty when none is.
QString complementoSimilar(const QString &descricao, const QStringList &unidades);
// The last record of an answer's " * " list (each record's " | " fields); empty when there is none.
QStringList ultimoRegistro(const QString &texto);
} // namespace inclusao
