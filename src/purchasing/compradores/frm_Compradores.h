#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QGridLayout;
class QToolButton;
class QTreeWidget;

namespace purchasing
{
class CompradoresSql;

// One of the buyers' two windows, as the menu and the stored rows know it.
struct JanelaCompradores
{
    QString nome;   // registered name
    QString perfil; // the profile check's name on opening
    QString titulo;
    bool soSenha;   // the password change alone: no inclusion, alteration, deletion, limit or product lines
};
// Buyers: inclusion, alteration, deletion, password change and the links to product lines.
inline const JanelaCompradores CadastroCompradores{QStringLiteral("TfrmCompradores"), QStringLiteral("frmCompradores"),
                                                   QStringLiteral(" Manutenção Cadastro de Compradores"), false};
// Password change only, for users given this window and not the registry.
inline const JanelaCompradores SenhaCompradores{QStringLiteral("TfrmAltSenhaCompradores"),
                                                QStringLiteral("frmAltSenhaCompradores"),
                                                QStringLiteral("Alteração de Senha de Compradores"), true};
} // namespace purchasing

// The buyer fields over the list, the password change with its change log, the opening check and the closing;
// the registry adds the purchase limit and the product lines.
class TfrmCompradores : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmCompradores(QWidget *parent, const janelas::Meios &m,
                             const purchasing::JanelaCompradores &janela = purchasing::CadastroCompradores);
    ~TfrmCompradores() override;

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
    // the registry's alone (null in the password window)
    QLineEdit *edt_Limite = nullptr;
    QComboBox *cbbGrupoProdutos = nullptr;
    QToolButton *btnVincula = nullptr;
    QToolButton *btnDesvincula = nullptr;
    QTreeWidget *tvGruposEspeciais = nullptr;
    QToolButton *btnIncluiGrupo = nullptr;

    void FormShow() override;
    void FormClose();
    bool preencheTabelaNoGrid();
    void StringGridClick();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSenhaClick();
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;
    void Desabilita() override;
    void ChangeExit(QObject *Sender) override;
    void btnVinculaClick();
    void btnDesvinculaClick();
    void btnIncluiGrupoClick();
    bool carregaComboGrupoProdutos();
    void recarregaTreeView();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void montaCadastro();
    void montaSenha();
    void inicializaGrid();
    QString complemento() const;
    bool gravaEstado();
    // The password state: the password fields alone open.
    void abreSenha();
    // Remembers the chosen buyer's row for the change log.
    bool lembraParaLog();
    // The change and its log rows together; false after showing why nothing was saved.
    bool gravaAlteracao(const std::function<ResultadoLog()> &grava, const QString &local, const QString &erro);
    void aguarde(bool on);
    void desconecta();
    QString idTexto() const;
    purchasing::CompradoresSql sql();
    // The buyer fields in the table's order (id, name, user code; password and its confirmation; e-mail).
    QList<CampoCrud> camposComprador();
    // The table, and its fields laid out in m_campos under the buttons.
    void poeCampos(QList<CampoCrud> campos);
    bool vinculoEscolhido(qint64 &linha, qint64 &comprador);
    void listaAtiva(bool on);

    QGridLayout *m_campos = nullptr;
    const bool m_soSenha;
    QString m_nome;
    QString m_titulo;
    AntesAlteracao m_antes; // the buyer as its alteration or password change found it, until it ends
    const janelas::Meios m_faces;
};
