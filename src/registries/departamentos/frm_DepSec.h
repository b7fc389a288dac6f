#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/comum/Arvore.h"
#include "registries/janelas/Consulta.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class TColorButton;

namespace departamentos
{
struct DepSec;
}

// Departments (NN.000) and their sections (NN.SSS): registry and, shown modally, the product windows' section
// picker, which hands back the code and description in edtCategoria and edtDescCategoria.
class TfrmDepSec : public TCrudPadrao, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmDepSec(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDepSec() override;

    // Pictures from this size on are refused.
    static constexpr qint64 TamanhoMaximoImagem = 140000;

    registros::Arvore arvore;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QLabel *Img_Produto01;
    TColorButton *btc_Imagem;
    QCheckBox *chk1;
    QString caminhoImagem;     // the picture chosen for the next save; empty when none
    QByteArray imagemPendente; // its bytes, as read when it was chosen

    void btnNovoClick() override { arvore.btnNovoClick(); }
    void btnEditarClick() override { arvore.btnEditarClick(); }
    void btnDeletarClick() override { arvore.btnDeletarClick(); }
    void btnSalvarClick() override { arvore.btnSalvarClick(); }
    void btnDesfazClick() override;
    void btc_ImagemClick();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    void NovosCampos();

    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    registros::Arvore::Forma forma();
    // Each section under its own department; the count of rows.
    qsizetype montaArvore(const QList<departamentos::DepSec> &linhas);
    bool incluir();
    bool alterar();
    void setupUi();
    void mostraImagem(const QByteArray &bytes);
    void limpaImagem();
};
