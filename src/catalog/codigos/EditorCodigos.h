#pragma once

#include <QChar>
#include <QString>

class CamposEan;
class CamposFornec;
class QLayout;
class QObject;
class QSize;
class StringGrid;
class TCrudPadraoGrid;
namespace janelas
{
class Leituras;
struct Meios;
}

// What the code editors of a product share: each edits a copy of its caller's grid (barcodes or supplier codes)
// with the boxes of one row over it. The grid editor of a new product only writes the grid; the table editor of an
// existing one also writes the table at each step, so their buttons are their own.
namespace codigos
{
// The editor's frame: the boxes under the buttons, the instruction under them, the grid formed by `forma` and the
// window's size.
void montaEditor(TCrudPadraoGrid &janela, QLayout *caixas, void (*forma)(StringGrid &), const QSize &tamanho);
// The grid row clicked, a data row, into the boxes (the window's Transfere).
void linhaClicada(TCrudPadraoGrid &janela);
// The first show: the first row into the boxes at rest, then the profile check under `lugar`; without access the
// window closes.
void primeiraMostra(TCrudPadraoGrid &janela, const QString &lugar);
// New: the boxes emptied and open, the grid locked until the row is saved or dropped.
void novaLinha(TCrudPadraoGrid &janela);
// Whether a data row of the grid holds `texto` in `coluna`.
bool naGrade(const StringGrid &grade, int coluna, const QString &texto);

// The barcode editors: the boxes in their field table (the prices computed, the web-shop flag never locked),
// the frame and the boxes' own keys.
void montaEditorEan(TCrudPadraoGrid &janela, CamposEan &campos);
// Enter on the code: its check digit (generated on request below the bound), then the grid and the table must not
// hold it. The grid editor gives its messages titles.
void eanDigitado(TCrudPadraoGrid &janela, janelas::Leituras &leituras, CamposEan &campos, QChar &key,
                 const QString &tituloVerificacao = {},
                 const QString &tituloConsulta = {});
// Esc or Enter on the web-shop flag: close or save, once confirmed.
void teclaEcommerce(TCrudPadraoGrid &janela, QChar &key);

// The supplier-code editors: the boxes in their field table (the name never typed), the frame, the look-up on
// its button or F2.
void montaEditorFornec(TCrudPadraoGrid &janela, const janelas::Meios &meios, CamposFornec &campos);
// The supplier look-up: its number and name into the boxes.
void consultaFornecedor(TCrudPadraoGrid &janela, const janelas::Meios &meios, CamposFornec &campos);
// Enter on the number: the registry's supplier, masked by its kind, with its name; the focus to the code.
void cnpjDigitado(TCrudPadraoGrid &janela, CamposFornec &campos, QChar &key);
// Whether the table already holds the pair (the CNPJ in any stored form). A failed look-up is told with the
// database's text, or (`semTexto`) as a lost connection.
bool parNaTabela(TCrudPadraoGrid &janela, const QString &cnpj, const QString &codigo, bool semTexto);
} // namespace codigos
