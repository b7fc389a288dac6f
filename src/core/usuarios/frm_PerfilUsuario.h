#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLineEdit;
class StringGrid;

namespace usuarios
{
enum class Gravacao;
}

// The access profiles: every user belongs to one, and program rights are granted per profile.
class TfrmPerfilUsuario : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes, janelas::Leituras> m_faces;

public:
    explicit TfrmPerfilUsuario(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m);
    ~TfrmPerfilUsuario() override;

    QLineEdit *edtId;
    QLineEdit *edtDesc;
    ::StringGrid *StringGrid; // the list's grid

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edtDescKeyPress(QObject *Sender, QChar &Key);
    void StringGridClick();

    bool Validacoes();
    // an include, alter or delete; result "OK" or a text beginning with "ERR"
    void Gravar(usuarios::Gravacao gravacao, janelas::Estado operacao, QString &resultado);
    void Clicou();

private:
    void setupUi();
    void recarrega();
    bool descricaoCurta() const;
};
