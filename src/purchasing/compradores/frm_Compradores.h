#pragma once

#include "core/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QGridLayout;
class QToolButton;
class QTreeWidget;

namespace purchasing
{
class CompradoresSql;
}

// What the buyers registry and the buyer password window share: the buyer fields, the list, the password
// change with its change log, the opening check and the closing.
class TCompradoresBase : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    QLineEdit *edt_IdComprador;
    QLineEdit *edt_NomeComprador;
    QLineEdit *edtCodUsuario;
    QLineEdit *edt_Senha;
    QLineEdit *edtConfSenha;
    QLineEdit *edt_email;
    QToolButton *btnSenha;
    QLabel *lbl17;
    QLabel *img_Aguarde;
    QLabel *lbl_Aguarde;

    void FormShow();
    void FormClose();
    bool preencheTabelaNoGrid();
    void StringGridClick();
    virtual void btnSenhaClick();
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;

protected:
    TCompradoresBase(const QString &nome, const QString &titulo, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    virtual void inicializaGrid() = 0;
    virtual QString complemento() const = 0;
    virtual bool gravaEstado() { return false; }
    // The window's own fields of the clicked grid row, after the shared ones.
    virtual void linhaEscolhida(int) {}
    // Remembers the chosen buyer's row for the change log.
    bool lembraParaLog();
    // The change and its log rows together; false after showing why nothing was saved.
    bool gravaComLog(const std::function<bool()> &muda, const QString &local, const QString &erro);
    void aguarde(bool on);
    void desconecta();
    QString idTexto() const;
    purchasing::CompradoresSql sql();
    // The buyer fields in the table's order (id, name, user code; password and its confirmation; e-mail).
    QList<CampoCrud> camposComprador();
    // The table, and its fields laid out in m_campos under the buttons.
    void poeCampos(QList<CampoCrud> campos);

    QGridLayout *m_campos;
    QString m_nome;
    QString m_titulo;
    bool m_mostrada = false;
};

// Buyers: inclusion, alteration, deletion, password change and the links to product lines.
class TfrmCompradores : public TCompradoresBase
{
    Q_OBJECT
public:
    explicit TfrmCompradores(QWidget *parent = nullptr);
    ~TfrmCompradores() override;

    QLineEdit *edt_Limite;
    QComboBox *cbbGrupoProdutos;
    QToolButton *btnVincula;
    QToolButton *btnDesvincula;
    QTreeWidget *tvGruposEspeciais;
    QToolButton *btnIncluiGrupo;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSenhaClick() override;
    void btnVinculaClick();
    void btnDesvinculaClick();
    void btnIncluiGrupoClick();
    void Desabilita() override;
    void ChangeExit(QObject *Sender) override;
    bool carregaComboGrupoProdutos();
    void recarregaTreeView();

protected:
    void inicializaGrid() override;
    QString complemento() const override;
    bool gravaEstado() override;
    void linhaEscolhida(int row) override;

private:
    bool vinculoEscolhido(qint64 &linha, qint64 &comprador);
    void listaAtiva(bool on);
};

// Password change only, for users given this window and not the registry.
class TfrmAltSenhaCompradores : public TCompradoresBase
{
    Q_OBJECT
public:
    explicit TfrmAltSenhaCompradores(QWidget *parent = nullptr);
    ~TfrmAltSenhaCompradores() override;

    void btnSenhaClick() override;
    void Desabilita() override;

protected:
    void inicializaGrid() override;
    QString complemento() const override;
};
