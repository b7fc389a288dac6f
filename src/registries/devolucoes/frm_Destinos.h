#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/devolucoes/Cadastro.h"

class QLineEdit;
class QPushButton;

// Destinations of goods transfers, each with an expense of the chart chosen through the expense look-up.
class TfrmDestinos : public TCrudPadrao
{
    Q_OBJECT
    // held first: the record's reading, built next, works through it; everything, for the expense look-up opened by
    // name
    const janelas::Meios m_faces;

public:
    TfrmDestinos(QWidget *parent, const janelas::Meios &m);
    ~TfrmDestinos() override;

    devolucoes::Cadastro cadastro;
    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QPushButton *btnBuscaDesp;

    void btnNovoClick() override { cadastro.btnNovoClick(); }
    void btnEditarClick() override { cadastro.btnEditarClick(); }
    void btnDeletarClick() override;
    void btnSalvarClick() override { cadastro.btnSalvarClick(); }
    void btnDesfazClick() override { cadastro.btnDesfazClick(); }
    void btnBuscaDespClick();
    void Habilita() override { cadastro.Habilita(); }
    void Desabilita() override { cadastro.Desabilita(); }

private:
    bool incluir();
    bool alterar();
};
