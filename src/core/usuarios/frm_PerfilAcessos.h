#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Estado.h"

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
    explicit TfrmPerfilAcessos(QWidget *parent = nullptr);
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

    void FormShow();
    void FormClose();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void StringGridDrawCell(QPainter &painter, int col, int row, const QRect &rect);
    void StringGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // X and Y in the list's cell area.
    void StringGridMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    void CoordenaBotoes(janelas::Estado s);
    // command "Perf" fills the profiles, "Grid" the programs, "Grid2" the profile's marks; result "OK" or "ERR"
    void BuscaSql(const QString &sql, const QString &comando, QString &resultado);
    // kind "0" revokes, "1" grants; result "OK" or the database's text. Runs inside the caller's transaction.
    void GravaLotes(const QString &tipo, QString &resultado);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void inicializaGrid();
    QString perfilEscolhido() const;
    void alternaMarca(int row, const QString &desmarcada);
};

extern TfrmPerfilAcessos *frmPerfilAcessos;
