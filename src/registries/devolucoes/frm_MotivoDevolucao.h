#pragma once

#include "registries/devolucoes/CadastroBase.h"

class QLineEdit;

// Return reasons with their credit and debit accounts; alterations and deletions are logged.
class TfrmMotivoDevolucao : public TCadastroDevolucoes
{
    Q_OBJECT
public:
    explicit TfrmMotivoDevolucao(QWidget *parent = nullptr);
    ~TfrmMotivoDevolucao() override;

    QLineEdit *edtCC;
    QLineEdit *edtCD;

    void btnEditarClick() override;
    void btnDeletarClick() override;

private:
    bool incluir() override;
    bool alterar() override;
};
