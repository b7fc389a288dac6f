#pragma once

#include "core/Meios.h"
#include "core/janelas/Crud_Padrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace bancos
{
struct Conta;
}

// Bank accounts as a tree of banks and their agency/account rows: inclusion with checks that fill known bank and
// agency names, alteration of names, accounting accounts and document kind (logged), and logged deletion.
class TfrmBancos : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmBancos(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmBancos() override;

    QLineEdit *edtId_Banco;
    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtDebito;
    QLineEdit *edtCredito;
    QComboBox *cmbTipo;
    QToolButton *btnConsulta;
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QString pSelectText; // key of the account chosen in the tree; empty for a bank node

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnConsultaClick();
    void tvCategoriaChange();
    // Enter in the bank and agency codes: a known code fills and locks its name.
    void edtBancoEnter();
    void edtAgenciaEnter();
    // Leaving the account number: a number already registered is refused.
    void edtContaExit(QObject *Sender);
    void Habilita() override;
    void Desabilita() override;
    bool recarregaTreeView();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes> m_faces;
    void setupUi();
    void conectaSinais();
    void voltaRepouso(bool limpa);
    void mostraConta(const QString &chave);
    QString chaveMostrada() const;
    bancos::Conta campos() const;
    bool incluir();
    bool alterar();
    // the account as its alteration started, for the change log of its save
    AntesAlteracao m_antes;
};
