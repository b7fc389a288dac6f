#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLineEdit;

// Return reasons with their credit and debit accounts; alterations and deletions are logged.
class TfrmMotivoDevolucao : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmMotivoDevolucao(QWidget *parent = nullptr);
    ~TfrmMotivoDevolucao() override;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtCC;
    QLineEdit *edtCD;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

private:
    bool incluir();
    bool alterar();
};
