#pragma once

#include <QString>
#include <QStringList>

// The collector product file "Produtos.Txt": one line per barcode, the barcode field followed by the description.
namespace coletor
{
// The barcode cell as the grid shows it: the 14 stored characters, or the last 13.
QString celulaEan(const QString &ean14, bool treze);
// The barcode field from a grid cell. Zero-padded: the cell as it is. Left-aligned: the cell's digits without
// leading zeros, padded with blanks to 14 or 13. Empty when the line is not written: a cell of 2 characters or
// fewer, a left-aligned code that is all zeros or holds anything but digits.
QString campoEan(const QString &celula, bool treze, bool alinhadoEsquerda);
// Writes the lines (Windows-1252, CR LF) under a temporary name and puts the file in place when complete; the old
// file stays when the write fails. Empty on success, else the reason.
QString grava(const QString &caminho, const QStringList &linhas);
// The folder setting ([Inventario] PastaExporta of Config_Velquor.Ini), by default the program folder's Exporta/.
QString pastaExporta();
} // namespace coletor
