/*
 * Declares a grid-based maintenance window with an id and a description field, whose button
 * handlers override the ones of TCrudPadraoGrid.
 */
#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QLabel;
class QLineEdit;

// The reasons of damages and exchanges.
class TfrmAvariasTrocas : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmAvariasTrocas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmAvariasTrocas() override;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLabel *lbl17;

    void FormShow() override;
    // Unlike FormShow, this is not an override, so a call through a base pointer does not reach
    // it.
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    void StringGridClick();
    void Habilita() override;
    void Desabilita() override;
    void inicializaGrid();
    bool preencheTabelaNoGrid();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void aposGravar();
    AntesAlteracao m_antes; // the reason as its alteration found it, until the alteration ends
    // Set once by the constructor and const from then on.
    const janelas::Com<janelas::Alteracoes> m_faces;
};
