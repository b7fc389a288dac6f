#pragma once

#include "core/Meios.h"
#include "core/janelas/Crud_Padrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class QToolButton;
class StringGrid;

namespace usuarios
{
class UsuariosSql;
struct Loja;
}

// Registry of the people who may log in: creates a user with the first store link, changes name and profile,
// sets a password (the administrator only), deletes a user and opens the store links.
class TfrmUsuarios : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes, janelas::Leituras> m_faces;

public:
    explicit TfrmUsuarios(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m);
    ~TfrmUsuarios() override;

    QLineEdit *edtCodigo;
    QLineEdit *edtNomeUsuario;
    QLineEdit *edtLoginUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtConfirmaSenha;
    QComboBox *cbbLojas;
    QComboBox *cbPerfil;
    StringGrid *stgUsuarios;
    QLabel *lblTotal;
    QToolButton *btnSenha;
    QToolButton *btnLojas;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnSenhaClick();
    void btnLojasClick();
    void stgUsuariosClick();
    void stgUsuariosDrawCell(QPainter &painter, int col, int row, const QRect &rect);

    void Habilita() override;
    void Desabilita() override;
    bool validaCampos();
    void inicializaGrid();
    bool preencheTabelaNoGrid();
    void tamanhoDoGrid();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void recarrega();
    usuarios::UsuariosSql consultas() const;
    void mostraLojas(const QList<usuarios::Loja> &lojas);
    bool carregaLojas(const QString &titulo, const QString &local);
    bool carregaPerfis();
    bool carregaLojasDoUsuario(const QString &codigo);
    QString perfilEscolhido() const;
    bool incluir();
    bool alterar();
    bool gravarSenha();
    bool m_preenchendo = false;
    AntesAlteracao m_antes; // the user as its alteration started, for the change log of its save
};
