#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLineEdit;
class QPushButton;

// Destinations of goods transfers, each with an expense of the chart chosen through the expense look-up.
class TfrmDestinos : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmDestinos(QWidget *parent = nullptr);
    ~TfrmDestinos() override;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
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

private:
    bool incluir();
    bool alterar();
};
