#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

namespace janelas
{
struct Falha;
}

class QComboBox;
class QLineEdit;

// The terminal operators of every store (table usu_pdv): name, numeric password and function. Only the password
// of an existing operator can be changed.
class TfrmUsuariosPdv : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmUsuariosPdv(QWidget *parent, const janelas::Com<janelas::Cifra> &m);

    QComboBox *cb_Lojas;
    QLineEdit *edtNome;
    QLineEdit *edtSenha1;
    QLineEdit *edtSenha2;
    QComboBox *cmbFuncao;
    QLineEdit *edtId;

    void FormShow() override;
    void FormClose();
    void cb_LojasChange();
    void StringGridClick();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    // The operators into the grid; false when they could not be read.
    bool carregaGrade();
    bool Valida();

    // The stored form of a typed password: zeros to 14 digits, then the scrambler of stored passwords.
    static QString senhaGravada(const janelas::Cifra &cifra, const QString &senha);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool lojaPermitida();
    void semPermissao();
    int posicaoDaLoja() const;
    // A failed write: the message, `fim` after it, and the log of the window's own words.
    janelas::Falha semGravar(const QString &fim);
    bool m_preenchendo = false;
    const janelas::Com<janelas::Cifra> m_faces;
};
