#include "registries/janelas/Consulta.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>

namespace consulta
{
Escolha::Escolha(QWidget *consulta) : QObject(consulta)
{
    for (QAbstractItemView *v : consulta->findChildren<QAbstractItemView *>())
    {
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
    }
}

namespace detalhe
{
Escolha *observa(QWidget *consulta)
{
    return new Escolha(consulta);
}

bool escolheu(const Escolha *escolha)
{
    return escolha && escolha->escolheu();
}
} // namespace detalhe

QList<Codigo> produtosEntregues(TFormBase *dono, ModoProdutos modo)
{
    QList<Codigo> linhas;
    registries::abreConsulta(
        QStringLiteral("TfrmConsProd"), dono, dono->meios(),
        [modo](QWidget *w)
        {
            if (auto *p = dynamic_cast<ProdutosEntregues *>(w))
                p->defineModo(modo);
        },
        [&linhas](QWidget *w)
        {
            if (const auto *p = dynamic_cast<const ProdutosEntregues *>(w))
                linhas = p->entregues();
        });
    return linhas;
}

bool Escolha::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        m_escolheu = true;
    else if (event->type() == QEvent::KeyPress)
        switch (static_cast<QKeyEvent *>(event)->key())
        {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            m_escolheu = true;
            break;
        default:
            break;
        }
    return false;
}

namespace
{
class FechaComEsc : public QObject
{
public:
    explicit FechaComEsc(QDialog *consulta) : QObject(consulta), m_consulta(consulta) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        m_consulta->close();
        return true;
    }

private:
    QDialog *m_consulta;
};
} // namespace

void fechaPelaLista(QDialog *consulta, QAbstractItemView *lista)
{
    QObject::connect(lista, &QAbstractItemView::doubleClicked, consulta, &QWidget::close);
    lista->installEventFilter(new FechaComEsc(consulta));
}
} // namespace consulta
