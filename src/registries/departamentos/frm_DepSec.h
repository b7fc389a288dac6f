#pragma once

#include "core/Crud_Padrao.h"
#include "registries/janelas/Consulta.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TColorButton;

// Departments (NN.000) and their sections (NN.SSS): registry and, shown modally, the product windows' section
// picker, which hands back the code and description in edtCategoria and edtDescCategoria.
class TfrmDepSec : public TCrudPadrao, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmDepSec(QWidget *parent = nullptr);
    ~TfrmDepSec() override;

    // Pictures from this size on are refused.
    static constexpr qint64 TamanhoMaximoImagem = 140000;

    QLineEdit *edtBusca;
    QPushButton *btnBusca;
    QListWidget *tvBusca;
    QLabel *lbl1;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QPushButton *btnColapse;
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QLabel *Img_Produto01;
    TColorButton *btc_Imagem;
    QCheckBox *chk1;
    QString pSelectText;
    bool expandiu = false;
    QString caminhoImagem;     // the picture chosen for the next save; empty when none
    QByteArray imagemPendente; // its bytes, as read when it was chosen

    void FormShow();
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnBuscaClick();
    void btnColapseClick();
    void btc_ImagemClick();
    void tvCategoriaClick();
    void tvBuscaClick();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    bool recarregaTreeView();
    void NovosCampos();

    QString codigo() const; // the code as typed, point kept
    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void fimOperacao();
    bool incluir();
    bool alterar();
    void mostraImagem(const QByteArray &bytes);
    void limpaImagem();
};
