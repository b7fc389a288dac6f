/*
 * Gives the generic word registry window brand-specific names that lead to the widgets and
 * handlers of its base.
 */
#pragma once

#include "registries/nomes/CadastroNomes.h"

// The brands of the products.
class TfrmMarcas : public TCadastroNomes
{
    Q_OBJECT
public:
    explicit TfrmMarcas(QWidget *parent = nullptr);
    ~TfrmMarcas() override;

    // Copied once, after the base's constructor has run; a later change of the base's pointer
    // would not reach it.
    QListWidget *lstMarcas = lista;
    QLineEdit *edtNomeMarca = edtChave;

    void lstMarcasClick() { listaClick(); }
    void edtNomeMarcaKeyPress(QObject *Sender, QChar &Key) { edtKeyPress(Sender, Key); }
};
