#pragma once

#include "core/janelas/CadastroSimples.h"

class QPushButton;

// Destinations of goods transfers, each with an expense of the chart chosen through the expense look-up.
class TfrmDestinos : public TCadastroSimples
{
    Q_OBJECT
public:
    explicit TfrmDestinos(QWidget *parent = nullptr);
    ~TfrmDestinos() override;

    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QPushButton *btnBuscaDesp;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnBuscaDespClick();
    void Habilita() override;
    void Desabilita() override;

protected:
    QList<QLineEdit *> camposDaLinha() const override;

private:
    bool incluir();
    bool alterar();
};
