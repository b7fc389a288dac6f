#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/devolucoes/Cadastro.h"

class QLineEdit;

// Return reasons with their credit and debit accounts; alterations and deletions are logged.
class TfrmMotivoDevolucao : public TCrudPadrao
{
    Q_OBJECT
    // held first: the record's reading, built next, works through it
    const janelas::Com<janelas::Alteracoes> m_faces;

public:
    TfrmMotivoDevolucao(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmMotivoDevolucao() override;

    devolucoes::Cadastro cadastro;
    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtCC;
    QLineEdit *edtCD;

    void btnNovoClick() override { cadastro.btnNovoClick(); }
    void btnEditarClick() override { cadastro.btnEditarClick(); }
    void btnDeletarClick() override;
    void btnSalvarClick() override { cadastro.btnSalvarClick(); }
    void btnDesfazClick() override { cadastro.btnDesfazClick(); }
    void Habilita() override { cadastro.Habilita(); }
    void Desabilita() override { cadastro.Desabilita(); }

private:
    bool incluir();
    bool alterar();
};
