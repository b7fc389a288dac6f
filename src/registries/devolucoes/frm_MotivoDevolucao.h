#pragma once

#include "core/janelas/CadastroSimples.h"

// Return reasons with their credit and debit accounts; alterations and deletions are logged.
class TfrmMotivoDevolucao : public TCadastroSimples
{
    Q_OBJECT
public:
    explicit TfrmMotivoDevolucao(QWidget *parent = nullptr);
    ~TfrmMotivoDevolucao() override;

    QLineEdit *edtCC;
    QLineEdit *edtCD;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    QList<QLineEdit *> camposDaLinha() const override;

private:
    bool incluir();
    bool alterar();
};
