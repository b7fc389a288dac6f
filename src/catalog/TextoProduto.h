#pragma once

#include <QString>

// What a product's texts must hold to leave the program whole: the description goes to the terminals, the scales,
// the NF-e (in ASCII when "Retirar Acentos" is on) and the SPED files; the terminal message to the terminals.
// A character none of them can carry (not even by folding it, as "é" to "e" or "€" to "EUR") is refused where
// it is typed. Empty when the text may be saved.
namespace catalog
{
QString recusaDescricao(const QString &descricao);
QString recusaMensagem(const QString &mensagem);
} // namespace catalog
