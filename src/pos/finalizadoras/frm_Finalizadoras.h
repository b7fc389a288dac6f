#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TRadioGroup;

// Register of the chain's tenders (table finalizadoras): the ways customers pay at the terminals.
class TfrmFinalizadoras : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmFinalizadoras(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmFinalizadoras() override;

    QLineEdit *edtCodigo;
    QLineEdit *edtFinalizadora;
    QLineEdit *edtDescricao;
    QComboBox *cmbTipo;
    QLineEdit *edtTeclaRelacionada;
    TRadioGroup *rgTroco;      // hidden: "Permite Troco?"
    TRadioGroup *rgContraVale; // hidden: "Emite Contra Vale"
    QLabel *lblTotal;

    void FormShow() override;
    void FormClose();
    void StringGridClick();
    void TransDados();
    void edtFinalizadoraExit(QObject *Sender);
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool LeFinalizadoras();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void releGrade();
    void falha(const QString &local, const QString &mensagem);
    bool m_preenchendo = false;
    AntesAlteracao m_antes; // the tender as its alteration found it, until the alteration ends
    const janelas::Com<janelas::Alteracoes> m_faces;
};
