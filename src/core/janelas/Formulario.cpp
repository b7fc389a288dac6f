#include "core/janelas/Formulario.h"

#include "core/janelas/Crud_Padrao.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace janelas
{
QLabel *rotulo(const QString &texto, QWidget *parent)
{
    return new QLabel(texto, parent);
}

void larguraParaTexto(QLineEdit *campo, const QString &amostra)
{
    const QString texto = amostra.isEmpty() ? campo->displayText() : amostra;
    // what the frame, the text margins and QLineEdit's own two pixels a side take from the width
    QStyleOptionFrame opt;
    opt.initFrom(campo);
    opt.rect = QRect(0, 0, 1000, 30);
    opt.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, campo) : 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins m = campo->textMargins();
    const int perda = 1000 - campo->style()->subElementRect(QStyle::SE_LineEditContents, &opt, campo).width() +
                      m.left() + m.right() + 4;
    campo->setMinimumWidth(qMax(campo->minimumWidth(), campo->fontMetrics().horizontalAdvance(texto) + perda + 1));
}

QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // never narrower than its caption
    b->setMinimumWidth(qMax(90, b->sizeHint().width()));
    return b;
}

void montaTitulos(StringGrid *grid, std::initializer_list<ColunaGrade> colunas)
{
    montaTitulos(grid, 0, colunas);
}

void montaTitulos(StringGrid *grid, int primeira, std::initializer_list<ColunaGrade> colunas)
{
    QFont negrito = grid->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    int c = primeira;
    for (const ColunaGrade &coluna : colunas)
    {
        const QString titulo = QString::fromUtf8(coluna.titulo);
        grid->setCells(c, 0, titulo);
        grid->setColWidth(c, coluna.largura > 0 ? qMax(coluna.largura, medida.horizontalAdvance(titulo) + 10) : 0);
        grid->setColumnHidden(c, coluna.largura == 0);
        ++c;
    }
}

StringGrid *gradeComTotal(TCrudPadrao *janela, const QString &nome, QLabel *&total)
{
    auto *grid = new StringGrid(janela);
    grid->setObjectName(nome);
    janela->layoutPrincipal()->addWidget(grid, 1);
    total = new QLabel(janela);
    janela->layoutPrincipal()->addWidget(total);
    return grid;
}

int acrescentaLinhas(StringGrid *grid, db::DbQuery &q, int colunas)
{
    int n = 0;
    for (; !q.Eof(); q.Next())
    {
        ++n;
        grid->setRowCount(grid->RowCount() + 1);
        QStringList linha;
        for (int c = 0; c < colunas; ++c)
            linha << q.Fields(c).AsString();
        grid->setRows(n, linha);
    }
    return n;
}
void abrePorClasse(TFormBase &quem, const Meios &meios, const QString &classe, QString &mensagemPendente,
                   bool exclusiva, const std::function<void(QWidget *)> &prepara)
{
    const auto cls = forms::findClass(classe);
    if (!cls)
    {
        ui::showMessage(QStringLiteral("Classe / Form não Registrado !"), QString(), ui::MsgKind::Plain, &quem);
        return;
    }
    if (QWidget *aberta = forms::findOpenWindow(cls->className))
    {
        if (!mensagemPendente.isEmpty())
            quem.Mensagem(mensagemPendente, QStringLiteral("Formulários"));
        mensagemPendente.clear();
        aberta->show();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    mensagemPendente.clear();
    // Not owned by the caller, so it outlives the window that opened it: owned by the modal window on top (the main
    // menu), so it takes input under it; without one, by the outermost window above the caller.
    QWidget *dono = QApplication::activeModalWidget();
    if (!dono)
    {
        dono = &quem;
        while (dono->parentWidget())
            dono = dono->parentWidget();
    }
    TFuncGerais::CriaForm(cls->className, exclusiva, dono, meios, prepara);
}
} // namespace janelas
