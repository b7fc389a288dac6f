#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"
#include "core/usuarios/dados/UsuariosSql.h"

class QComboBox;
class QPainter;
class QRect;
class QToolButton;
class StringGrid;

// Grants or refuses each known program to one access profile.
class TfrmPerfilAcessos : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmPerfilAcessos(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPerfilAcessos() override;

    // Grid columns.
    enum Coluna
    {
        ColMarca = 0,  // "1" allowed, anything else refused
        ColIdItem = 1, // id_perfitens of the profile's right, empty without one
        ColPerfil = 2,
        ColPrograma = 3,
        ColDescricao = 4
    };

    QComboBox *cbPerfil;
    ::StringGrid *StringGrid;
    QToolButton *btnEditar;
    QToolButton *btnSalvar;
    QToolButton *btnDesfaz;
    janelas::Estado pBotao = janelas::Estado::Nenhum;

    void FormShow() override;
    void FormClose();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void StringGridDrawCell(QPainter &painter, int col, int row, const QRect &rect);
    void StringGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // X and Y in the list's cell area.
    void StringGridMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    void CoordenaBotoes(janelas::Estado s);
    // The profiles into the choice, the programs into the list, the chosen profile's marks onto it; false when
    // the read failed (the failure already said).
    bool carregaPerfis();
    bool carregaProgramas();
    bool carregaDireitos();
    // The list's unmarked rights to revoke and marked programs to grant.
    void mudancas(QList<usuarios::MudancaDireito> &revoga, QList<usuarios::MudancaDireito> &concede) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void inicializaGrid();
    QString perfilEscolhido() const;
    void alternaMarca(int row, const QString &desmarcada);
};
