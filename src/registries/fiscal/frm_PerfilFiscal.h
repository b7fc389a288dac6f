#pragma once

#include "core/janelas/Crud_Padrao.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// ICMS fiscal profiles: shows one profile at a time, creates profiles and deletes them. Profiles are never
// altered here: Alter stays disabled in every state.
class TfrmPerfilFiscal : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes> m_faces;

public:
    explicit TfrmPerfilFiscal(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmPerfilFiscal() override;

    QComboBox *cmbDescPerfil;
    QLineEdit *edtId;
    QLabel *lblId;
    QLineEdit *edtDescricaoPerfil;
    QLineEdit *edtICMS;
    QComboBox *cmbCST;
    QLineEdit *edtReducICMS;
    QLineEdit *edtFECP;
    QGroupBox *rdgPermiteCredIcms;
    QLineEdit *edtExportacao;
    QComboBox *cmbICMSNormal;

    void FormShow() override;
    void CarregaPerfis();
    void cmbDescPerfilChange();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    void Reinicia(); // back to rest with the chooser reloaded

    // The credit choice's item index: 0 "N - Não", 1 "S - Sim".
    int credito() const;
    void setCredito(int item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void semAlterar();
    bool validaCampos();
    QButtonGroup *m_credito;
    bool m_preenchendo = false;
};
