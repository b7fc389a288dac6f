#pragma once

#include "registries/comum/CadastroArvore.h"
#include "registries/janelas/Consulta.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class TColorButton;

// Departments (NN.000) and their sections (NN.SSS): registry and, shown modally, the product windows' section
// picker, which hands back the code and description in edtCategoria and edtDescCategoria.
class TfrmDepSec : public TCadastroArvore, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmDepSec(QWidget *parent = nullptr);
    ~TfrmDepSec() override;

    // Pictures from this size on are refused.
    static constexpr qint64 TamanhoMaximoImagem = 140000;

    QLabel *Img_Produto01;
    TColorButton *btc_Imagem;
    QCheckBox *chk1;
    QString caminhoImagem;     // the picture chosen for the next save; empty when none
    QByteArray imagemPendente; // its bytes, as read when it was chosen

    void btnDesfazClick() override;
    void btc_ImagemClick();
    void tvCategoriaClick() override;
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    void NovosCampos();

    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QStringList busca(const QString &texto) override;
    std::function<qsizetype()> leArvore() override;
    void iniciaAlteracao(const QString &codigo) override;
    std::pair<bool, bool> confereExclusao(const QString &codigo) override;
    void exclui(const QString &codigo) override;
    bool incluir() override;
    bool alterar() override;

private:
    void setupUi();
    void mostraImagem(const QByteArray &bytes);
    void limpaImagem();
};
