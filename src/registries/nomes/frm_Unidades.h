/*
 * Gives the shared registry window's widgets and handlers names specific to units.
 */
#pragma once

#include "registries/nomes/CadastroNomes.h"

// The units, weights and measures, keyed by their abbreviation.
class TfrmUnidades : public TCadastroNomes
{
    Q_OBJECT
public:
    explicit TfrmUnidades(QWidget *parent = nullptr);
    ~TfrmUnidades() override;

    // Copied once, after the base constructor has run; a widget replaced later would leave these
    // pointers stale.
    QListWidget *lstUnidade = lista;
    QLineEdit *edtUnidade = edtDescricao;
    QLineEdit *edtSiglaUnidade = edtChave;

    void lstUnidadeClick() { listaClick(); }
    void edtUnidadeKeyPress(QObject *Sender, QChar &Key) { edtKeyPress(Sender, Key); }
};
