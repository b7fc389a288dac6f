#pragma once

#include <QString>

class QComboBox;
class StringGrid;

// What the terminal-exchange windows share besides the window kit.
namespace pos
{
// Every store of the chain (the logged-in list of all stores, from its first real entry), none chosen. The
// entry's position is the store's position in the chain's list, counted from 0.
void preencheLojas(QComboBox *combo);
// Two-digit code of the chosen store; empty when none is chosen.
QString lojaEscolhida(const QComboBox *combo);
// Index of the entry whose code is the store id padded to two digits; -1 when none.
int indiceDaLoja(const QComboBox *combo, int idLoja);
// "Usuário sem Permissão para Acessar a Loja " + code.
QString semPermissao(const QString &codigo);
// Shared title-row look and cell painter of the folder's grids.
void desenhaGrade(StringGrid *grid);
} // namespace pos
