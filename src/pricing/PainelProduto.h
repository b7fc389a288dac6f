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

// A store picked in a list: the user's right on it is checked; refused, the list is left without a store and
// drops down. False when refused.
bool confereLojaEscolhida(TFormBase &janela, QComboBox *lojas);

// What the windows that gather products into a list share (labels, offers).
namespace painel
{
// The central module connected; false after the lost-connection notice when there is no connection.
bool conectaCentral(TFormBase &janela);
// A read step of the window's `modulo` ("Etiquetas", "Ofertas"): a database error shows the reading failure of the
// operation.
bool leitura(TFormBase &janela, const QString &modulo, const QString &operacao, const std::function<void()> &passo);
// The barcode field: Enter runs `enter`, F2 the product look-up.
void ligaCodigoBarras(TFormBase &janela, QLineEdit *ean, const std::function<void()> &enter,
                      const std::function<void()> &busca);
// No product of the code typed: the message, the barcode emptied and focused.
void semProduto(TFormBase &janela, QLineEdit *ean);
// The product look-up: a chosen product's id, description and barcode into the fields; the barcode focused.
void buscaProduto(TFormBase &janela, const janelas::Meios &meios, QLineEdit *id, QLineEdit *descricao, QLineEdit *ean);
// The first row from 1 whose cell in the column is empty; a full list gets one more row.
int linhaVaga(StringGrid &grade, int coluna);
} // namespace painel
