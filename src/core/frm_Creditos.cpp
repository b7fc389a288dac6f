#include "core/frm_Creditos.h"

#include "core/Imagens.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmCreditos::TfrmCreditos(QWidget *parent) : QDialog(parent)
{
    setupUi();
}

void TfrmCreditos::setupUi()
{
    setWindowTitle(QStringLiteral("Créditos"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(735, 512);

    Image1 = new QLabel(this);
    Image1->setPixmap(imagens::marca(QSize(715, 190), QStringLiteral("Retaguarda")));
    Image1->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral(
        "Imagens usadas pelas janelas do sistema\n"
        "\n"
        "Marca Velquor (janela de entrada e esta janela): desenhada pelo próprio programa.\n"
        "Fundo da janela de rotinas em manutenção: degradê desenhado pelo próprio programa.\n"
        "Botões de cadastro (Novo, Alterar, Excluir, Gravar, Desfazer): ícones padrão do ambiente gráfico.\n"
        "Fundos do menu principal: arquivos da pasta Imagens ao lado do programa, escolhidos por cada "
        "instalação.\n"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(Image1);
    layout->addWidget(Memo1, 1);
}
