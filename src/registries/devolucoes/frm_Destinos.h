#pragma once

#include "registries/devolucoes/CadastroBase.h"

class QLineEdit;
class QPushButton;

// Destinations of goods transfers, each with an expense of the chart chosen through the expense look-up.
class TfrmDestinos : public TCadastroDevolucoes
{
    Q_OBJECT
public:
    explicit TfrmDestinos(QWidget *parent = nullptr);
    ~TfrmDestinos() override;

    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QPushButton *btnBuscaDesp;

    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnBuscaDespClick();

private:
    bool incluir() override;
    bool alterar() override;
};
