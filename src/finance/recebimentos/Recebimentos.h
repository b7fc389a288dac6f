#pragma once

#include <QString>

class QLineEdit;
class QToolButton;
class TFormBase;
namespace janelas
{
struct Meios;
struct MeiosJanela;
class Leituras;
}

namespace finance::recebimentos
{
// The customer field of the receivable windows: typed with its mask or not (19 characters), it keeps its digits
// ("0" when none) left-padded to 14 when left; Enter pads it and shows the customer's name, or says "Cnpj/CPF não
// Cadastrado" (caption "Cliente"); F2 presses `consulta`, the button of the customer look-up, which opens on
// `meios` (kept by the window for as long as it lives).
void ligaCliente(TFormBase *janela, const janelas::Meios &meios, QLineEdit *cnpj, QLineEdit *razao,
                 QToolButton *consulta);
// The field's digits left-padded to 14.
QString chaveCliente(const QLineEdit *cnpj, const janelas::MeiosJanela &m);
// The customer's name, or an empty text with found false when the registry has no such customer (a database
// failure counts as not found).
QString nomeCliente(janelas::Leituras &leituras, const QString &chave, bool &achou);
} // namespace finance::recebimentos
