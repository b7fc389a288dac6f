#pragma once

#include "core/Meios.h"
#include "core/janelas/Crud_Padrao.h"
#include "registries/lojas/dados/LojasSql.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// The chain's stores: the list, inclusion through the server function that also links the creating user,
// logged alteration, and the store's terminal folders copied into the workstation's configuration file after
// each save. Only the administrator login uses it; stores are never deleted here.
class TfrmLojas : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TfrmLojas(QWidget *parent, const janelas::Meios &m);
    ~TfrmLojas() override;

    QLineEdit *edtId;
    QLineEdit *edtCNPJ;
    QLineEdit *edtInscricao;
    QLineEdit *edtRazSoc;
    QLineEdit *edtFantasia;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QComboBox *cmbUF;
    QLineEdit *edtCEP;
    QLineEdit *edtFone;
    QLineEdit *edtCodigoUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtNumFun;
    QLineEdit *edtNumCheck;
    QLineEdit *edtMetros;
    QComboBox *cmbRegime;
    QLineEdit *edtEmail;
    QLineEdit *edtGerente;
    QLineEdit *edtLocalLei;
    QLineEdit *edtLocalGrav;
    QLineEdit *edtSerie;
    QCheckBox *Ck_CD;
    QToolButton *btnLocalLei;
    QToolButton *btnLocalGrav;
    QToolButton *btnMunicipio;
    QToolButton *btnVincular;
    ::StringGrid *stgLoja;
    QLabel *lbl26;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;
    void btnLocalLeiClick();
    void btnLocalGravClick();
    void btnMunicipioClick();
    void btnVincularClick();
    void stgLojaClick();
    void Habilita() override;
    void Desabilita() override;
    bool carregaLista();

    // The refusal of a login other than the administrator's was shown at creation.
    bool recusada() const { return m_recusada; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    bool administrador();
    void fimGravacao();
    lojas::Loja campos() const;
    bool incluir(const lojas::Loja &l);
    bool alterar(const lojas::Loja &l);
    bool duplicados(const lojas::Loja &l, int excetoLoja);
    void gravaIni(const lojas::Loja &l);
    bool m_recusada = false;
    bool m_completaDocumentos = false; // altering a store whose CNPJ was never stored
    AntesAlteracao m_antes;            // the store as its alteration started, for the change log of its save
};
