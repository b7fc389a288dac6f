#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class StringGrid;
class TFormBase;
namespace janelas
{
struct Meios;
}

// The three sub-record buttons of the product windows: barcodes, supplier codes and kit items, each edited in its
// modal editor. A new product's editors edit a copy of the window's grid; an existing product's write their table
// themselves, each logging its own changes against its own before-image.
namespace inclusao
{
struct SubRegistros
{
    TFormBase *janela = nullptr;
    const janelas::Meios *meios = nullptr; // the window's, handed to the editors it opens
    bool alteracao = false; // an existing product: the table editors
    StringGrid *Grid_Ean = nullptr, *Grid_Fornec = nullptr, *Grid_Kit = nullptr;
    QLineEdit *edt_PrecoPadrao = nullptr;
    QComboBox *Cb_TipoProduto = nullptr, *Cb_GanhoPerda = nullptr;
    QLineEdit *edt_GanhoPerda = nullptr;
    // The product as the editors show it: its id (alteration) and its description.
    std::function<QString()> id, descricao;
    // Alteration: exported to the web shop (the barcode editor's "S" or "N").
    std::function<bool()> ecommerce;
    // Alteration: after the kit editor closes (the store list's first entry and the recalculation).
    std::function<void()> depoisKit;

    void btc_IncluiEanClick() const;
    void btc_IncFornecClick() const;
    void btc_KitClick() const;
};
} // namespace inclusao
