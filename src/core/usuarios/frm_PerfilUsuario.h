#pragma once

#include "core/janelas/CadastroSimples.h"

namespace usuarios
{
enum class Gravacao;
}

// The access profiles: every user belongs to one, and program rights are granted per profile.
class TfrmPerfilUsuario : public TCadastroSimples
{
    Q_OBJECT
public:
    explicit TfrmPerfilUsuario(QWidget *parent = nullptr);
    ~TfrmPerfilUsuario() override;

    QLineEdit *edtDesc; // the base's edtDescricao

    void FormClose() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edtDescKeyPress(QObject *Sender, QChar &Key);
    void StringGridClick() override;

    bool Validacoes();
    // an include, alter or delete; result "OK" or a text beginning with "ERR"
    void Gravar(usuarios::Gravacao gravacao, janelas::Estado operacao, QString &resultado);
    void Clicou();

protected:
    // No check of its own: the menu's is the one.
    bool confereAcesso() override { return true; }
    void aposAcesso() override { Clicou(); }

private:
    void setupUi();
    void recarrega();
    bool descricaoCurta() const;
};
