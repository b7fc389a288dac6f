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

QList<Codigo> produtosEntregues(QWidget *dono, const janelas::Meios &meios, ModoProdutos modo)
{
    QList<Codigo> linhas;
    registries::abreConsulta(
        QStringLiteral("TfrmConsProd"), dono, meios,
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

class EnterComoDuploClique : public QObject
{
public:
    explicit EnterComoDuploClique(QAbstractItemView *lista) : QObject(lista), m_lista(lista) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex atual = m_lista->currentIndex();
        if (atual.isValid())
        {
            emit m_lista->clicked(atual);
            emit m_lista->doubleClicked(atual);
        }
        return true;
    }

private:
    QAbstractItemView *m_lista;
};
} // namespace

void enterComoDuploClique(QAbstractItemView *lista)
{
    lista->installEventFilter(new EnterComoDuploClique(lista));
}

void fechaPelaLista(QDialog *consulta, QAbstractItemView *lista)
{
    QObject::connect(lista, &QAbstractItemView::doubleClicked, consulta, &QWidget::close);
    lista->installEventFilter(new FechaComEsc(consulta));
}
} // namespace consulta
