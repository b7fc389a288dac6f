/*
 * Declares the card register window, which puts its own show, new, edit, delete, save, undo, clear
 * and enable steps in place of the virtual ones of TCrudPadraoGrid. The widgets are public
 * members, while building the window, inserting, changing and reloading stay private.
 */
#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace extrato
{
class ContaBancaria;
}

// "Cadastro de Cartões": the card and tender operators (cartoes): what each charges, when and into which account it
// pays, its revenue category, accounting accounts, store and the name the terminals report it under.
class TfrmCartoes : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmCartoes(QWidget *parent, const janelas::Meios &m);
    // Has to be defined where extrato::ContaBancaria is a complete type, because destroying
    // m_conta deletes that object and this header only forward-declares its class.
    ~TfrmCartoes() override;

    QLineEdit *edtId;
    QLineEdit *edtDesc;
    QLineEdit *edtTaxa;
    QLineEdit *edtVencDias;
    QComboBox *cbbDiaSemana;
    QComboBox *cmbLoja;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtBco;
    QLineEdit *edtAge;
    QToolButton *btnConsulta;
    QComboBox *cbbTipo;
    QLineEdit *edtOb;
    QLineEdit *edtReceita;
    QLineEdit *edtRec;
    QToolButton *btnReceitas;
    QLineEdit *edtCcCrPr;
    QLineEdit *edtCcDePr;
    QLineEdit *edtCcCrEf;
    QLineEdit *edtCcDeEf;
    QLineEdit *edtTEF;
    QComboBox *cbbTipoCartao;
    QLabel *lblTotal;
    QString pLoja;

    void FormShow() override;
    void FormClose();
    void StringGridClick();
    void cmbLojaChange();
    bool validaCampos();
    void preencheTabelaNoGrid();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void voltaAoRepouso();
    void recarrega();
    bool inclui();
    bool altera();
    // Held by value and const, so it must be set in the constructor's initialiser list and stays
    // the same for the window's life.
    const janelas::Meios m_faces;
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};
