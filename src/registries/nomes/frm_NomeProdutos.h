#pragma once

#include "registries/nomes/CadastroNomes.h"

// The product base names from which product descriptions are built.
class TfrmNomeProdutos : public TCadastroNomes
{
    Q_OBJECT
public:
    explicit TfrmNomeProdutos(QWidget *parent = nullptr);
    ~TfrmNomeProdutos() override;

    QListWidget *lstNomeProdutos = lista;
    QLineEdit *edtNomeProduto = edtChave;

    void lstNomeProdutosClick() { listaClick(); }
    void edtNomeProdutoKeyPress(QObject *Sender, QChar &Key) { edtKeyPress(Sender, Key); }
};
