#pragma once

#include <QString>

// The whole-catalog revision file: the XML's name expected inside the downloaded ZIP and its extraction.
namespace revisao
{
// From the first "PRODUTOS" of the address (case ignored) to its end, the last three characters replaced by
// "xml"; the whole address when "PRODUTOS" is absent. Only the last path segment is kept: a plain file name.
QString nomeXmlEsperado(const QString &endereco);

// extraiEsperado's text when the ZIP holds no entry of that name.
QString semEntrada(const QString &nome);
// Writes only the entry named `nome` (a plain name ending in ".xml") of the ZIP into `pasta`, under the name
// `gravarComo` when given, through a temporary name, refusing an entry larger than `limite` bytes. No other entry is
// written. Empty on success, otherwise the error text.
QString extraiEsperado(const QString &zip, const QString &pasta, const QString &nome, qint64 limite,
                       const QString &gravarComo = {});
} // namespace revisao
