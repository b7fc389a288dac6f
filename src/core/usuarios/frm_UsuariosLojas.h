#pragma once

#include "core/janelas/Crud_Padrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class StringGrid;

// The links between users and stores, which decide the stores a user may work in. Opened modally from the users
// window.
class TfrmUsuariosLojas : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes, janelas::Leituras> m_faces;

public:
    explicit TfrmUsuariosLojas(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m);
    ~TfrmUsuariosLojas() override;

    QComboBox *cbbUsuarios;
    QComboBox *cmbLoja;
    QLineEdit *edtId;
    QLineEdit *edtUsuario;
    QLineEdit *edtLogin;
    QLineEdit *edtLoja;
    StringGrid *stgVinculos;
    QLabel *lblTotal;
    QString pLoja;

    void FormShow() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void cmbLojaChange();
    void stgVinculosClick();
    void stgVinculosDrawCell(QPainter &painter, int col, int row, const QRect &rect);

    bool atualizaCombos();
    void Habilita() override;
    void Desabilita() override;
    void inicializaGrid();
    bool preencheTabelaNoGrid();
    void tamanhoDoGrid();

protected:

private:
    void setupUi();
    void recarrega();
    bool incluir();
};
