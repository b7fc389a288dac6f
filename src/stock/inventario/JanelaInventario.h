#pragma once

#include <QString>

struct SessaoUsuario;
namespace janelas
{
class Banco;
}

class QComboBox;
class QWidget;

// What the count windows do alike.
namespace inventario
{
// Every store of the chain into the combo, none chosen.
void carregaLojas(QComboBox *lojas, const SessaoUsuario &sessao);
// Closing: the shared query's fetch block back to 2000 rows, the query closed, the connection dropped and the
// window released.
void fechaJanela(QWidget *janela, janelas::Banco &banco);
// The list column chosen by a press in the title band (y 3 to 17 from the grid's top); `atual` elsewhere.
int colunaDoTitulo(int x, int y, int atual);
} // namespace inventario
