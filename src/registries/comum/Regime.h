#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A partner's tax regime, one meaning everywhere: the CRT code of the NF-e, 1 Simples Nacional, 2 Simples over
// the gross-revenue sublimit, 3 Regime Normal. FornecClientes.crt keeps the list position (the code minus one);
// Pedidos.crt and Nota.crt of a received note keep the code.
namespace registries
{
// "1=Simples Nacional", "2=Simples menos sublimite receita bruta", "3=Regime Normal", by position.
const QStringList &regimes();
// The list entry of a CRT code; empty for a code outside 1 to 3.
QString textoRegime(int crt);

// A store's own regime (Lojas.regime, and Nota.crt of the notes it issued) is another list: 1 Simples, 2 Lucro
// Presumido, 3 Lucro Real; the NF-e's CRT of codes 2 and 3 is the normal regime.
const QStringList &regimesLoja();  // "1 - Simples", "2 - Lucro Presumido", "3 - Lucro Real"
// "Simples", "Lucro Presumido" or "Lucro Real" for 1 to 3; empty otherwise.
QString textoRegimeLoja(int regime);

// Width in pixels that shows the longest regime text whole in an edit of the given widget's font.
int larguraRegime(const QWidget *campo);
} // namespace registries
